#pragma once

#include "pages/PageHost.h"
#include "pages/Pages.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QVBoxLayout;

namespace hb {

class Messages;

// A page whose log comes in a later version: its caption and a plain line saying so, and the
// buttons that lead on to the pages reached from it.
class PlaceholderPage : public QWidget, public HostedPage
{
    Q_OBJECT
public:
    PlaceholderPage(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
    // Adds a button leading on; returns it so the caller can connect and hide it.
    QPushButton* addButton(const QString& text);

    // HostedPage
    QWidget* widget() override { return this; }
    std::vector<std::pair<Page, QPushButton*>> pageButtons() const override { return m_leads; }

private:
    friend std::unique_ptr<HostedPage> placeholderPage(Page, PageHost&, Messages&);
    QVBoxLayout* m_buttons;
    std::vector<std::pair<Page, QPushButton*>> m_leads;
};

// The page to come for `page`, with buttons to the pages reached from it.
std::unique_ptr<HostedPage> placeholderPage(Page page, PageHost& host, Messages& messages);

} // namespace hb
