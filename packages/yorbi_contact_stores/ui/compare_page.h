#pragma once

#include <QWidget>

#include <memory>

namespace yorbi {

class ContactStores;
class ContactsTabs;

// The Compare tab: for now only its app bar, with the tab bar when it is opened as a tab.
class ComparePage : public QWidget
{
    Q_OBJECT
public:
    explicit ComparePage(ContactStores &stores, std::shared_ptr<ContactsTabs> tabs = nullptr, QWidget *parent = nullptr);

private:
    ContactStores &m_stores;
    std::shared_ptr<ContactsTabs> m_tabs;
};

} // namespace yorbi
