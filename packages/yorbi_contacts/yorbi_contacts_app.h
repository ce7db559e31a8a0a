#pragma once

#include <QString>
#include <QWidget>

namespace yorbi {

class ContactStores;
class ContactsCache;

namespace toolkit {
class Navigator;
}

// The root view: the hold-to-magnify loupe around everything, the themes that follow the
// system, the one navigator with its back and forward history, the text size and the account's
// frame around it, and the account gate as its first page with the home screen behind it.
class YorbiContactsApp : public QWidget
{
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Yorbi Contacts");

    YorbiContactsApp(ContactsCache &cache, QString callingCode, ContactStores &stores, QWidget *parent = nullptr);

    toolkit::Navigator *navigator() const { return m_navigator; }

private:
    toolkit::Navigator *m_navigator;
};

} // namespace yorbi
