/*
 * Turns attachment names into paths inside the configured folder, stores picked pictures and
 * documents there, counts how often the log still names a file, and reads pictures no larger than
 * a bound. Every name is first checked to be a plain file name, then joined to the folder's
 * canonical path, and an existing entry or link must resolve inside that folder. List columns hold
 * several names as CRLF-separated text, split by attachmentList and rebuilt by attachmentListText.
 * storeFittedPicture and the thumbnail cache both read through readPicture, which scales while
 * decoding, and the cache keys each entry on path, bound, modification time and size.
 */
#include "pages/Attachments.h"

#include "common/CheckedFile.h"

#include "common/FileCopy.h"
#include "logdb/LogConnection.h"
#include "logdb/RecordSet.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace hb {

namespace {

// The single attachment columns and the attachment lists of the log.
struct AttachmentColumn
{
    const char* table;
    const char* column;
    bool list;
};
// Each entry is a table and column holding attachment names; list entries hold one name per line,
// the others a single name, and attachmentUses checks all nine.
const AttachmentColumn AttachmentColumns[] = {
    {"TripLog", "TripPic", false},  {"Fuel", "FuelPic", false},    {"Fuel", "FuelDoc", false},
    {"Inventory", "InvPic", false}, {"Contact", "ContPic", false}, {"Maint", "Pics", true},
    {"Maint", "Docs", true},        {"SchedMaint", "Pics", true},  {"SchedMaint", "Docs", true},
};

// Names a desktop would run rather than show.
const char* const RunnableSuffixes[] = {
    "desktop", "sh",  "bash", "zsh", "csh", "ksh", "py",  "pl",       "rb",     "php",
    "js",      "jar", "exe",  "com", "bat", "cmd", "msi", "appimage", "run",    "bin",
    "deb",     "rpm", "elf",  "so",  "ps1", "vbs", "lnk", "scr",      "command"};

// The added slash keeps a sibling such as "/pics2/a" from passing for folder "/pics", and the
// folder itself does not count as inside.
bool insideFolder(const QString& folderCanonical, const QString& path)
{
    return path.startsWith(folderCanonical + QLatin1Char('/'));
}

} // namespace

QString attachmentFolder(IniFile& settings)
{
    return settings.IniRead(QStringLiteral("Paths"), QStringLiteral("picDocPath"), {}).trimmed();
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Names with leading or trailing whitespace are refused rather than trimmed.
    if (name.trimmed() != name)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString attachmentPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !isPlainFileName(name))
        return {};
    // The canonical path is empty when the folder does not exist, so a missing folder yields an
    // empty result.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty() || !QFileInfo(canonicalFolder).isDir())
        return {};
    const QString path = canonicalFolder + QLatin1Char('/') + name;
    // A link under the name may point anywhere: what it leads to must be inside too.
    const QFileInfo info(path);
    // A name not present yet passes as it is, so a path for a new file can be returned; a dangling
    // link has an empty canonical path and is refused.
    if (info.isSymLink() || info.exists()) {
        const QString target = info.canonicalFilePath();
        if (target.isEmpty() || !insideFolder(canonicalFolder, target))
            return {};
    }
    return path;
}

QStringList attachmentList(const QString& text)
{
    QStringList names;
    // Chopping a trailing CR accepts both LF and CRLF text, and empty lines are dropped, so
    // "a\r\n\r\nb" gives a and b.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            names << line;
    }
    return names;
}

QString attachmentListText(const QStringList& names)
{
    QString text;
    // Each name gets its own CRLF, so non-empty names without line breaks come back unchanged
    // through attachmentList.
    for (const QString& n : names)
        text += n + QLatin1String("\r\n");
    return text;
}

QSize fittedSize(const QSize& size, const QSize& bound)
{
    // A size that already fits is kept, so pictures are only shrunk.
    if (size.width() <= bound.width() && size.height() <= bound.height())
        return size;
    // For 4000x3000 in 1000x1000 the scale is min(0.25, 0.333) = 0.25, giving 1000x750; boundedTo
    // catches rounding overshoot and expandedTo keeps a very thin picture at least 1x1.
    const double scale =
        std::min(double(bound.width()) / size.width(), double(bound.height()) / size.height());
    return QSize(qRound(size.width() * scale), qRound(size.height() * scale))
        .boundedTo(bound)
        .expandedTo(QSize(1, 1));
}

QString refusalToOpen(const QString& path)
{
    const QFileInfo info(path);
    // A link is judged by what it leads to, not by the link itself.
    if (info.isSymLink() && !QFileInfo(info.canonicalFilePath()).isFile())
        return QStringLiteral("not a file");
    if (!info.isFile() || !isRegularFile(path))
        return QStringLiteral("not a file");
    // Any execute bit is enough to refuse, whatever the suffix.
    if (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser))
        return QStringLiteral("a program");
    const QString suffix = info.suffix().toLower();
    for (const char* s : RunnableSuffixes) {
        if (suffix == QLatin1String(s))
            return QStringLiteral("a program or script");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // Only the first 64 bytes are examined, for a script line, an ELF or MZ header, or a desktop
    // entry section.
    const QByteArray head = file.read(64);
    if (head.startsWith("#!") ||
        head.startsWith("\x7f"
                        "ELF") ||
        head.startsWith("MZ") || head.contains("[Desktop Entry]"))
        return QStringLiteral("a program or script");
    // An empty text means the file may be opened.
    return {};
}

int attachmentUses(LogConnection& log, const QString& name)
{
    int uses = 0;
    for (const AttachmentColumn& c : AttachmentColumns) {
        // A fresh record set for each column, since each query has its own columns.
        RecordSet set(log);
        if (!c.list) {
            set.open(QStringLiteral("select count(*) as n from %1 where %2 = :name")
                         .arg(QLatin1String(c.table), QLatin1String(c.column)),
                     {{QStringLiteral("name"), name}});
            uses += set.integer(QStringLiteral("n"));
        } else {
            // instr only preselects rows whose text contains the name anywhere; the exact count
            // comes from comparing whole lines, so "a.jpg" inside "aa.jpg" is not counted.
            set.open(QStringLiteral("select %2 as list from %1 where instr(%2, :name) > 0")
                         .arg(QLatin1String(c.table), QLatin1String(c.column)),
                     {{QStringLiteral("name"), name}});
            for (int row = 0; row < set.recordCount(); ++row)
                uses += int(attachmentList(set.valueAt(row, 0).toString()).count(name));
        }
    }
    return uses;
}

QString copyIntoFolder(const QString& from, const QString& folder, const QString& name)
{
    const QString to = attachmentPath(folder, name);
    if (to.isEmpty())
        return QStringLiteral("%1 is not a name inside %2").arg(name, folder);
    return copyFileIfAbsent(from, to);
}

QString storeFittedPicture(const QString& from, const QString& folder, const QString& name)
{
    const QString to = attachmentPath(folder, name);
    if (to.isEmpty())
        return QStringLiteral("%1 is not a name inside %2").arg(name, folder);
    if (!isRegularFile(from))
        return QStringLiteral("%1 is not a picture file").arg(from);
    QImageReader reader(from);
    reader.setDecideFormatFromContent(true);
    // The size as the picture is seen: a quarter turn in its orientation tag swaps the sides.
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    // An unknown size or one that already fits is copied byte for byte instead of re-encoded.
    if (!size.isValid() || fittedSize(size) == size)
        return copyFileIfAbsent(from, to);
    const QImage image = readPicture(from, fittedSize(size));
    if (image.isNull())
        return reader.errorString();
    // An existing file at the target is refused rather than overwritten.
    if (QFileInfo::exists(to))
        return QStringLiteral("%1 exists").arg(to);
    CheckedFile file(to);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorText();
    // The format follows the name's suffix, falling back to PNG when no writer exists for it, so
    // the content may then not match the suffix.
    QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    if (format == "jpg" || format == "jpeg") {
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(90);
        if (!writer.write(image))
            return file.errorText().isEmpty() ? writer.errorString() : file.errorText();
    } else {
        QImageWriter writer(&file, format);
        if (!writer.write(image))
            return file.errorText().isEmpty() ? writer.errorString() : file.errorText();
    }
    // Any write error caught at commit is returned; the empty text below means success.
    if (!file.commit())
        return file.errorText();
    return {};
}

QImage readPicture(const QString& path, const QSize& bound)
{
    if (!isRegularFile(path))
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // An invalid bound, such as a default QSize, reads the picture at full size.
    if (bound.isValid()) {
        QSize size = reader.size();
        // The stored size is before turning; a quarter turn swaps the sides.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        if (size.isValid() && (size.width() > bound.width() || size.height() > bound.height())) {
            // A picture stored as 4000x3000 with a quarter turn is seen as 3000x4000; in 1000x1000
            // that scales to 750x1000, which is transposed back to 1000x750 because the scaled
            // size is given in stored orientation.
            QSize scaled = size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                scaled.transpose();
            reader.setScaledSize(scaled);
        }
    }
    return reader.read();
}

ThumbnailCache& ThumbnailCache::shared()
{
    static ThumbnailCache cache;
    return cache;
}

QImage ThumbnailCache::thumbnail(const QString& path, const QSize& bound)
{
    const QFileInfo info(path);
    // Modification time and size in the key make a changed file miss and be read again, while its
    // old entry ages out.
    const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(path)
                            .arg(bound.width())
                            .arg(bound.height())
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(info.size());
    if (auto it = m_index.find(key); it != m_index.end()) {
        // A hit is moved to the front, keeping the list ordered from most to least recently used.
        m_entries.splice(m_entries.begin(), m_entries, it.value());
        return m_entries.front().image;
    }
    const QImage image = readPicture(path, bound);
    // Failed reads are not cached, so the next call tries the file again.
    if (image.isNull())
        return image;
    m_entries.push_front({key, image});
    m_index.insert(key, m_entries.begin());
    // Least recently used entries are dropped from the back, keeping index and list in step.
    while (int(m_entries.size()) > m_capacity) {
        m_index.remove(m_entries.back().key);
        m_entries.pop_back();
    }
    return image;
}

} // namespace hb
