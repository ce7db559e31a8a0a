/*
 * Builds the members settings card: a fold card holding a switch and a subtitle. A click on the
 * switch writes the setting. A change of the setting updates the switch's state and the card's
 * "On"/"Off" summary. `contactsSettingsTopSection` builds a fresh section holding one card for the
 * settings page.
 */
#include "yorbi_contacts/ui/members_setting_card.h"

#include "yorbi_contact_stores/services/contacts_settings.h"
#include "yorbi_ui/text_style.h"
#include "yorbi_ui/yorbi_fold_card.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace yorbi {

namespace {

// The card's content: the switch over a small wrapped subtitle.
QWidget *switchRow(QCheckBox *toggle)
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(toggle);
    auto *subtitle = new QLabel(QStringLiteral("Your Yorbi friends and friend requests, above your contacts."));
    subtitle->setWordWrap(true);
    useTextStyle(subtitle, TextStyle::BodySmall);
    column->addWidget(subtitle);
    return row;
}

} // namespace

MembersSettingCard::MembersSettingCard(QWidget *parent)
    : QWidget(parent)
    , m_switch(new QCheckBox(QStringLiteral("Yorbi Contacts")))
    , m_card(new YorbiFoldCard(foldKey, YorbiGlyph::material(MaterialGlyph::verifiedUser), QStringLiteral("Yorbi Contacts"),
                               switchRow(m_switch)))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_card);
    // clicked, not toggled: following the setting must not write it back.
    connect(m_switch, &QCheckBox::clicked, this,
            [](bool on) { ContactsSettings::instance().setShowMembers(on); });
    connect(&ContactsSettings::instance(), &ContactsSettings::changed, this, &MembersSettingCard::follow);
    // Syncs the switch and summary to the stored setting from the start.
    follow();
}

void MembersSettingCard::follow()
{
    const bool on = ContactsSettings::instance().showMembers();
    // setChecked does not emit clicked, so following the setting never writes it again.
    m_switch->setChecked(on);
    // Kept in a member so `summary()` returns the text the card shows.
    m_summary = on ? QStringLiteral("On") : QStringLiteral("Off");
    m_card->setSummary(m_summary);
}

// Each call builds a new section with its own card; the caller takes the widget.
QWidget *contactsSettingsTopSection(QWidget *context)
{
    Q_UNUSED(context);
    // A phone build puts its address-book permissions card first; the desktop asks for none.
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new MembersSettingCard);
    return section;
}

} // namespace yorbi
