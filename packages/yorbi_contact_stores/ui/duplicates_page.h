#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace yorbi {

class ContactsCache;
class ContactsTabs;

// The Duplicates tab: for now only its app bar and tab bar.
class DuplicatesPage : public QWidget
{
    Q_OBJECT
public:
    DuplicatesPage(ContactsCache &cache, QString callingCode, std::shared_ptr<ContactsTabs> tabs,
                   QWidget *parent = nullptr);

private:
    ContactsCache &m_cache;
    QString m_callingCode;
    std::shared_ptr<ContactsTabs> m_tabs;
};

} // namespace yorbi
