#pragma once

#include <QWidget>

class QCheckBox;

namespace yorbi {

class YorbiFoldCard;

// The "Yorbi Contacts" card of the contacts settings: one switch that shows the members panel
// above the contacts. Its summary and switch follow the setting.
class MembersSettingCard : public QWidget
{
    Q_OBJECT
public:
    static inline const QString foldKey = QStringLiteral("contacts.settings.members");

    explicit MembersSettingCard(QWidget *parent = nullptr);

    YorbiFoldCard *card() const { return m_card; }
    QCheckBox *toggle() const { return m_switch; }
    QString summary() const { return m_summary; }

private:
    void follow();

    QCheckBox *m_switch;
    YorbiFoldCard *m_card;
    QString m_summary;
};

// The section the contacts settings page shows first: the members card.
QWidget *contactsSettingsTopSection(QWidget *context);

} // namespace yorbi
