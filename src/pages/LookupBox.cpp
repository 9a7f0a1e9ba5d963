#include "pages/LookupBox.h"

#include "common/AppContext.h"
#include "common/Messages.h"
#include "logdb/LogConnection.h"
#include "logdb/LogError.h"
#include "pages/FieldKeys.h"
#include "pages/Lookups.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace hb {

const QString LookupBox::AddQuestion = QStringLiteral("Would you like to add this to the list?");
const QString LookupBox::AddFailed =
    QStringLiteral("Unable to add this item to the drop down list!");

LookupBox::LookupBox(AppContext& app, LookupBinding binding, QWidget* parent)
    : QComboBox(parent), m_app(app), m_binding(std::move(binding)),
      m_maxLength(lookupMaxLength(m_binding.table, m_binding.column, m_binding.targetTable,
                                  m_binding.targetColumn))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Typing does not complete to an entry: the check compares the whole text.
    setCompleter(nullptr);
    // Typing is held to the limit by keyPressEvent(), not by the line edit's maximum length,
    // which would cut a longer text read from the row when it is shown.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_pending = true; });
}

void LookupBox::refill()
{
    // Read first: a list that cannot be read leaves the box as it was.
    QStringList items;
    if (m_app.log && m_app.log->isOpen()) {
        items = readLookup(*m_app.log, m_binding.table, m_binding.column);
        if (m_binding.sorted)
            std::sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
                return QString::localeAwareCompare(a, b) < 0;
            });
    }
    const QString text = currentText();
    const bool blocked = blockSignals(true);
    clear();
    addItems(items);
    const int at = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (at >= 0)
        setCurrentIndex(at);
    else
        setEditText(text);
    blockSignals(blocked);
}

void LookupBox::exitCheck()
{
    m_pending = false;
    // A text longer than the limit can only have been read from the row: it is kept whole.
    const QString text = currentText().toUpper();
    int at = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (at < 0 && !text.isEmpty()) {
        // Another box over the same list (a leg's destination, the next leg's origin) may have
        // added the entry since this one read it: the list is read afresh before asking (a
        // list that cannot be read is asked about as it stands).
        try {
            refill();
        } catch (const LogError&) {
        }
        at = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    }
    if (at >= 0) {
        setCurrentIndex(at);
        setEditText(text);
        Q_EMIT checked(text, true);
        return;
    }
    setEditText(text);
    // Nothing typed is nothing to add, nor is a text the list cannot hold.
    if (text.isEmpty() || (m_maxLength > 0 && text.size() > m_maxLength)) {
        Q_EMIT checked(text, false);
        return;
    }
    const auto answer =
        m_app.messages.show(Messages::Kind::Information, AddQuestion, Messages::Buttons::YesNo);
    bool added = false;
    if (answer == Messages::Answer::Yes) {
        try {
            if (!m_app.log || !m_app.log->isOpen())
                throw LogError(AddFailed);
            addLookupEntry(*m_app.log, m_binding.table, m_binding.column, text);
            added = true;
        } catch (const LogError& e) {
            m_app.messages.error(m_binding.check == LookupBinding::Check::Inventory ? e.text()
                                                                                    : AddFailed);
        }
        if (added) {
            refill();
            // The entry just added: the last in table order, in its place when sorted.
            setCurrentIndex(m_binding.sorted
                                ? findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive)
                                : count() - 1);
        }
    } else {
        setCurrentIndex(-1);
    }
    setEditText(text);
    Q_EMIT checked(text, added);
}

void LookupBox::checkPending()
{
    if (m_pending && isEnabled() && !lineEdit()->isReadOnly())
        exitCheck();
}

void LookupBox::keyPressEvent(QKeyEvent* event)
{
    // The box has the focus and hands keys on to its line edit: what a key would insert is
    // measured here. A text may not grow past the limit, nor past its own length when it came
    // longer from the row; a paste is cut to the room left.
    if (m_maxLength > 0 && !lineEdit()->isReadOnly()) {
        QString typed;
        if (event->matches(QKeySequence::Paste))
            typed = QGuiApplication::clipboard()->text();
        else if (!event->text().isEmpty() && event->text().at(0).isPrint())
            typed = event->text();
        const QString now = lineEdit()->text();
        const qsizetype kept = now.size() - lineEdit()->selectedText().size();
        const qsizetype room = std::max<qsizetype>(m_maxLength, now.size()) - kept;
        if (typed.size() > room) {
            if (room > 0)
                lineEdit()->insert(typed.left(room));
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void LookupBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (!focusPassing(event))
        m_pending = true;
}

void LookupBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (!focusPassing(event))
        checkPending();
}

void LookupBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // The binder enables the box when editing starts and disables it when the row is saved or
    // cancelled: nothing is left to check either way.
    if (event->type() == QEvent::EnabledChange)
        m_pending = false;
}

} // namespace hb
