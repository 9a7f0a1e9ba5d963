#pragma once

#include <QObject>
#include <QStringList>

namespace hb {

struct AppContext;
class RecordSet;

// Files a row gave up while it was edited; they are removed once the row is saved and no row
// of the log names them any more, and forgotten when the edit is cancelled.
class PendingRemovals : public QObject
{
    Q_OBJECT
public:
    PendingRemovals(AppContext& app, RecordSet& set, QObject* parent = nullptr);
    void add(const QString& name);
    QStringList names() const { return m_names; }

private:
    void rowSaved();

    AppContext& m_app;
    QStringList m_names;
};

} // namespace hb
