#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace yorbi {

class YorbiFoldCard;

// The fold card of friends and friend requests above the contacts list, filtered by the same
// search field as the list. Its friends, requests and filtering come with the members issue;
// until then the card stands empty.
class MembersPanel : public QWidget
{
    Q_OBJECT
public:
    static inline const QString foldKey = QStringLiteral("contacts.home.members");

    MembersPanel(const QString &title, QLineEdit *search, QWidget *parent = nullptr);

    QLineEdit *search() const { return m_search; }
    YorbiFoldCard *card() const { return m_card; }

private:
    QPointer<QLineEdit> m_search;
    YorbiFoldCard *m_card;
};

} // namespace yorbi
