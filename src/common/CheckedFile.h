#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace hb {

// Helmbook's temporary files: ".<name>.helmbook-XXXXXX" beside the file they become, locked
// (flock) by the process writing them. A file of that naming that nobody holds locked was left
// by a write that was killed.

// Creates a new temporary file beside `target`, with the permissions a new file of the user
// gets, open for writing and locked; returns its descriptor and sets `name`, or returns -1
// with `error` set. Stale temporary files in the folder are removed first.
int createTemporaryBeside(const QString& target, QByteArray& name, QString& error);

// Removes the temporary files of Helmbook's naming in `folder` that no running write holds
// (regular files of this user only), and the settings file's copies an earlier version left
// there ("Helmbk.ini.XXXXXX"). Returns how many were removed.
int removeStaleTemporaries(const QString& folder);

// Creates a folder and the folders above it; returns why it could not, empty when it exists.
QString createFolder(const QString& path);

// A file written whole or not at all: the data goes to a temporary file beside the target;
// every write, the flush to the disk and the close are checked; commit() renames it over the
// target only when all of it is on the disk. On any failure the target stays as it was, the
// temporary file is removed and errorText() says why ("No space left on device", "File too
// large"). A symbolic link under the target's name is replaced, never written through.
class CheckedFile : public QIODevice
{
    Q_OBJECT
public:
    explicit CheckedFile(const QString& path, QObject* parent = nullptr);
    ~CheckedFile() override;

    // Write-only; the temporary file is made here.
    bool open(OpenMode mode) override;
    bool commit();
    // Drops what was written; the target stays as it was.
    void discard();
    QString errorText() const { return m_error; }

    // Writes `data` as the whole file; returns the error text, empty on success.
    static QString writeWhole(const QString& path, const QByteArray& data);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QString m_path;
    QByteArray m_temp;
    int m_fd = -1;
    QString m_error;
};

} // namespace hb
