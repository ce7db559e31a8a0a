/*
 * Paints and sizes every row of the contacts list by asking the model for the row's kind. The
 * section head and its contact rows share one rounded card, drawn in slices: each row paints only
 * its part, clipped to its rect, and the last slice closes the card. Contact rows are painted by
 * the inherited row tile inside the card, and the sentence row is wrapped text. Header rows are
 * widgets placed by the view, so only their height comes from here.
 */
#include "yorbi_device_contacts/contacts_list_delegate.h"

#include "yorbi_device_contacts/contacts_list_model.h"
#include "yorbi_device_contacts/contacts_list_view.h"

#include "yorbi_ui/text_size.h"
#include "yorbi_ui/text_style.h"
#include "yorbi_ui/theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace yorbi {

namespace {

using Kind = ContactsListModel::Kind;

constexpr int sentencePadding = 32;

QRect sentenceArea(const QRect &row)
{
    return row.adjusted(sentencePadding, sentencePadding, -sentencePadding, -sentencePadding);
}

} // namespace

ContactsListDelegate::ContactsListDelegate(ContactsListView *view, ContactsListModel *model)
    : ContactRowTile(view)
    , m_view(view)
    , m_model(model)
{
}

int ContactsListDelegate::contactRowHeight() const
{
    // The height is cached and recomputed only when the text size factor changes. It is always
    // measured with a subtitle, so every contact row has the same height whether or not it has a
    // number.
    if (m_rowHeightFactor != TextSize::effectiveFactor()) {
        m_rowHeightFactor = TextSize::effectiveFactor();
        m_rowHeight = heightOf(avatarRadius, true);
    }
    return m_rowHeight;
}

void ContactsListDelegate::paintCard(QPainter &painter, const QRect &row, bool first, bool last) const
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    const QMargins side = ContactsListView::marginsOf(Kind::SectionHead);
    // The card's rounded ends lie beyond the rows in between; each row draws its slice.
    QRectF card = QRectF(row.marginsRemoved(side)).adjusted(0.5, 0.5, -0.5, -0.5);
    // A slice that is not the card's top stretches upward by twice the radius, and one that is not
    // its bottom stretches downward. The rounded corners then fall outside the clip, and only
    // straight sides show.
    if (!first)
        card.setTop(card.top() - 2 * cardRadius);
    // The closing slice pulls its bottom up 2 pixels. This leaves room inside the row for the
    // shadow, which is drawn 2 pixels lower.
    if (!last)
        card.setBottom(card.bottom() + 2 * cardRadius);
    else
        card.setBottom(card.bottom() - 2);
    painter.save();
    painter.setClipRect(row);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor shadow = scheme.shadow;
    shadow.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawRoundedRect(card.translated(0, 2), cardRadius, cardRadius);
    painter.setBrush(scheme.surfaceContainerLow);
    QColor border = scheme.primary;
    border.setAlphaF(0.35);
    painter.setPen(QPen(border, 1));
    painter.drawRoundedRect(card, cardRadius, cardRadius);
    painter.restore();
}

void ContactsListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = index.row();
    switch (m_model->kindAt(row)) {
    case Kind::SectionHead:
        // The head is the card's first slice. It is also the last when no contact follows, as when
        // the section is closed, because kindAt reads any row past the contacts as EndGap.
        paintCard(*painter, option.rect, true, m_model->kindAt(row + 1) != Kind::Contact);
        return;
    case Kind::Contact: {
        const bool last = m_model->kindAt(row + 1) != Kind::Contact;
        paintCard(*painter, option.rect, false, last);
        const QMargins side = ContactsListView::marginsOf(Kind::SectionHead);
        // The tile sits 4 pixels inside the card's sides. The last contact also loses 6 pixels at
        // the bottom, the same 6 that sizeHint adds for it.
        const QRect tile = option.rect.marginsRemoved(side).adjusted(4, 0, -4, last ? -6 : 0);
        paintRow(*painter, tile, index.data(RowRole).value<ContactRow>(), option.state);
        return;
    }
    case Kind::Sentence: {
        painter->save();
        painter->setFont(yorbiFont(TextStyle::BodyLarge));
        painter->setPen(AppTheme::current().scheme().onSurface);
        painter->drawText(sentenceArea(option.rect), Qt::AlignCenter | Qt::TextWordWrap, index.data().toString());
        painter->restore();
        return;
    }
    default:
        return;
    }
}

QSize ContactsListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int width = m_view->viewport()->width();
    const int row = index.row();
    switch (const Kind kind = m_model->kindAt(row)) {
    case Kind::CallerHeader:
    case Kind::BuiltHeader:
    case Kind::SectionHead:
        // Widget rows take their height from the view's widget for that kind, or 0 when none is
        // set.
        return {width, m_view->rowWidgetHeight(kind, width)};
    case Kind::Contact: {
        // The same for every contact row, so laying out many rows builds none of them.
        const bool last = m_model->kindAt(row + 1) != Kind::Contact;
        return {width, contactRowHeight() + (last ? 6 : 0)};
    }
    case Kind::Sentence: {
        const QFontMetrics metrics(yorbiFont(TextStyle::BodyLarge));
        // The 10000-pixel-tall area only lets the wrapped text take its natural height at the
        // row's width.
        const QRect text = metrics.boundingRect(sentenceArea(QRect(0, 0, width, 10000)), Qt::AlignCenter | Qt::TextWordWrap,
                                                index.data().toString());
        return {width, text.height() + 2 * sentencePadding};
    }
    case Kind::EndGap:
        return {width, endGap};
    }
    Q_UNUSED(option);
    return {};
}

} // namespace yorbi
