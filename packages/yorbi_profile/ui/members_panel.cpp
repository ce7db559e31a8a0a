/*
 * Lays out a fold card inside 16 by 8 margins. The card is keyed by foldKey and shows the title, a
 * verified-user glyph and a fixed hint label. The search field is only kept as a guarded pointer
 * that turns null if the field is destroyed.
 */
#include "yorbi_profile/ui/members_panel.h"

#include "yorbi_ui/yorbi_fold_card.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace yorbi {

MembersPanel::MembersPanel(const QString &title, QLineEdit *search, QWidget *parent)
    : QWidget(parent)
    , m_search(search)
    , m_card(new YorbiFoldCard(foldKey, YorbiGlyph::material(MaterialGlyph::verifiedUser), title,
                               new QLabel(QStringLiteral("Your Yorbi friends and friend requests show here."))))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->addWidget(m_card);
}

} // namespace yorbi
