/*
 * Builds the Contacts settings page: a scrolling column with an optional top section supplied by
 * the topSection callback, above a fold card holding two radio buttons for the sort order. A click
 * writes the sort to ContactsSettings. Its changed signal calls refresh(), which rebuilds the top
 * section and sets the card summary and the checked button from the stored setting. So the widgets
 * show the setting rather than the click.
 */
#include "yorbi_contact_stores/ui/contacts_settings_page.h"

#include "yorbi_contact_stores/services/contacts_settings.h"
#include "yorbi_contact_stores/ui/page_column.h"
#include "yorbi_ui/yorbi_app_bar.h"
#include "yorbi_ui/yorbi_fold_card.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace yorbi {

namespace {

constexpr char32_t tuneGlyph = 0xE429;
// Pixels of spacing inserted between the top section and the sort card.
constexpr int topSectionGap = 8;

QWidget *sortRows(QButtonGroup *choices)
{
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    for (ContactSort sort : {ContactSort::firstName, ContactSort::lastName}) {
        auto *row = new QRadioButton(QStringLiteral("Sort by ") + ContactsSettings::labelOf(sort).toLower());
        // Each button's id is int(sort), so idClicked can cast the id back and refresh() can find
        // the button for the current setting.
        choices->addButton(row, int(sort));
        column->addWidget(row);
    }
    return rows;
}

} // namespace

ContactsSettingsPage::ContactsSettingsPage(QWidget *parent)
    : QWidget(parent)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(12, 4, 12, 12);
    // Zero spacing leaves topSectionGap as the only gap between items.
    m_list->setSpacing(0);

    m_sortChoices = new QButtonGroup(this);
    m_sortCard = new YorbiFoldCard(QStringLiteral("contacts.settings.the_list"), YorbiGlyph::material(tuneGlyph),
                                   QStringLiteral("The list"), sortRows(m_sortChoices));
    m_list->addWidget(m_sortCard);
    // The stretch keeps the cards at the top when the page is taller than they are.
    m_list->addStretch(1);
    scroll->setWidget(content);
    layOutPage(this, new YorbiAppBar({.title = QStringLiteral("Contacts settings")}), scroll);

    connect(m_sortChoices, &QButtonGroup::idClicked, this,
            [](int id) { ContactsSettings::instance().setSort(ContactSort(id)); });
    connect(&ContactsSettings::instance(), &ContactsSettings::changed, this, &ContactsSettingsPage::refresh);
    // The first refresh() checks the button and sets the summary before any change arrives.
    refresh();
}

void ContactsSettingsPage::refresh()
{
    showTopSection();
    const ContactSort sort = ContactsSettings::instance().sort();
    m_sortCard->setSummary(QStringLiteral("Sorted by ") + ContactsSettings::labelOf(sort).toLower());
    m_sortChoices->button(int(sort))->setChecked(true);
}

void ContactsSettingsPage::showTopSection()
{
    // The old section may be the one whose switch changed the settings: it goes once that is done.
    if (m_top) {
        // Removes every layout item above the sort card: the old section and its spacing. Deleting
        // a widget item does not delete its widget, so the old section is hidden and deleted
        // later.
        while (m_list->count() > 0 && m_list->itemAt(0)->widget() != m_sortCard)
            delete m_list->takeAt(0);
        m_top->hide();
        m_top->deleteLater();
        m_top = nullptr;
    }
    // With no callback, or a callback that returns null, the page shows no top section.
    QWidget *top = topSection ? topSection(this) : nullptr;
    if (!top)
        return;
    m_top = top;
    // Index 0 for the section and 1 for the gap put both above the sort card.
    m_list->insertWidget(0, top);
    m_list->insertSpacing(1, topSectionGap);
}

} // namespace yorbi
