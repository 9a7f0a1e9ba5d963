/*
 * Builds a row of navigation and edit buttons with a caption line under it, and works out every
 * button's visibility and enabled state, and the caption, from five flags. Each setter and
 * follow() store their flag and then call update(), so the order of calls does not matter; the
 * constructor calls update() once so the bar starts out matching the default flags. Button clicks
 * come out as clicked(Button), and the step buttons as stepClicked(-1 or +1).
 */
#include "pages/EditBar.h"

#include "logdb/RecordSet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace hb {

EditBar::EditBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EditBar"));
    setAccessibleName(QStringLiteral("Edit bar"));
    struct Def
    {
        const char* name;
        QStyle::StandardPixmap icon;
    };
    // The order must match the Button enum, because defs[i] is paired with Button(i) below.
    const Def defs[] = {
        {"First", QStyle::SP_MediaSkipBackward},
        {"Last", QStyle::SP_MediaSkipForward},
        {"New", QStyle::SP_FileIcon},
        {"Delete", QStyle::SP_TrashIcon},
        {"Edit", QStyle::SP_FileDialogDetailedView},
        {"Save", QStyle::SP_DialogSaveButton},
        {"Cancel", QStyle::SP_DialogCancelButton},
    };
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    auto make = [row](const QString& name, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(QApplication::style()->standardIcon(icon), QString());
        b->setObjectName(name);
        b->setAccessibleName(name);
        b->setToolTip(name);
        b->setFocusPolicy(Qt::TabFocus);
        row->addWidget(b);
        return b;
    };
    for (int i = 0; i < 7; ++i) {
        // Prior and Next are made just before Last, so the row reads First, Prior, Next, Last.
        if (i == Last) {
            m_prior = make(QStringLiteral("Prior"), QStyle::SP_MediaSeekBackward);
            m_next = make(QStringLiteral("Next"), QStyle::SP_MediaSeekForward);
            connect(m_prior, &QPushButton::clicked, this, [this] { Q_EMIT stepClicked(-1); });
            connect(m_next, &QPushButton::clicked, this, [this] { Q_EMIT stepClicked(+1); });
        }
        m_buttons[i] = make(QString::fromLatin1(defs[i].name), defs[i].icon);
        const Button which = Button(i);
        connect(m_buttons[i], &QPushButton::clicked, this,
                [this, which] { Q_EMIT clicked(which); });
    }
    // The constructor's update() call replaces this text with the names of the buttons actually
    // shown.
    m_caption = new QLabel(QStringLiteral("First  Last   New  Delete  Edit   Save  Cancel"));
    m_caption->setObjectName(QStringLiteral("EditBarCaption"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(row);
    box->addWidget(m_caption);
    update();
}

void EditBar::setStepButtons(bool shown)
{
    m_steps = shown;
    update();
}

void EditBar::setOffered(Button b, bool offered)
{
    m_offered[b] = offered;
    update();
}

void EditBar::setEditing(bool editing)
{
    m_editing = editing;
    update();
}

void EditBar::setChangesAllowed(bool allowed)
{
    m_changesAllowed = allowed;
    update();
}

void EditBar::setRowsPresent(bool present)
{
    m_rowsPresent = present;
    update();
}

void EditBar::follow(const RecordSet& set)
{
    const RecordSet::State s = set.state();
    m_editing = s == RecordSet::State::Insert || s == RecordSet::State::Edit;
    // Rows count as present only while the set is open and not empty.
    m_rowsPresent = set.isOpen() && !set.isEmpty();
    update();
}

void EditBar::update()
{
    for (int i = 0; i < 7; ++i) {
        const bool saveOrCancel = i == Save || i == Cancel;
        // While editing only Save and Cancel may show; a button that is not offered never shows.
        m_buttons[i]->setVisible(m_offered[i] && (!m_editing || saveOrCancel));
        const bool changes = i == New || i == Delete || i == Edit;
        const bool needsRow = i == Delete || i == Edit;
        // For example, browsing with changes not allowed and a row present leaves only First and
        // Last enabled; New, Delete, Edit, Save and Cancel stay visible but disabled.
        m_buttons[i]->setEnabled(m_editing ? saveOrCancel
                                           : (!saveOrCancel && (!changes || m_changesAllowed) &&
                                              (!needsRow || m_rowsPresent)));
    }
    for (QPushButton* b : {m_prior, m_next}) {
        b->setVisible(m_steps && !m_editing);
        b->setEnabled(!m_editing);
    }
    // The captions of the buttons shown, two blanks apart and three between the groups.
    const std::vector<std::vector<QPushButton*>> groups = {
        {m_buttons[First], m_prior, m_next, m_buttons[Last]},
        {m_buttons[New], m_buttons[Delete], m_buttons[Edit]},
        {m_buttons[Save], m_buttons[Cancel]}};
    QStringList parts;
    for (const auto& group : groups) {
        QStringList names;
        for (QPushButton* b : group) {
            // isHidden() rather than isVisible() keeps the caption right even before the bar
            // itself is on screen.
            if (!b->isHidden())
                names << b->objectName();
        }
        if (!names.isEmpty())
            parts << names.join(QStringLiteral("  "));
    }
    // While editing this gives "Save  Cancel"; browsing with step buttons gives "First  Prior
    // Next  Last   New  Delete  Edit   Save  Cancel".
    m_caption->setText(parts.join(QStringLiteral("   ")));
}

} // namespace hb
