#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QVBoxLayout;

namespace yorbi {

class YorbiFoldCard;

// The "Contacts settings" page: the section the application puts first, then the list's order.
class ContactsSettingsPage : public QWidget
{
    Q_OBJECT
public:
    // Builds the first section for the page given as context, or gives nullptr for none. Set once
    // by the application's entry; asked again whenever the contacts settings change.
    using TopSection = std::function<QWidget *(QWidget *context)>;
    static inline TopSection topSection;

    explicit ContactsSettingsPage(QWidget *parent = nullptr);

    QWidget *topSectionShown() const { return m_top; }
    YorbiFoldCard *sortCard() const { return m_sortCard; }
    QButtonGroup *sortChoices() const { return m_sortChoices; }

private:
    void refresh();
    void showTopSection();

    QVBoxLayout *m_list;
    QPointer<QWidget> m_top;
    YorbiFoldCard *m_sortCard;
    QButtonGroup *m_sortChoices;
};

} // namespace yorbi
