/*
 * Builds the text-size fold card. It has one clickable row per TextSize value, with the radios in
 * a QButtonGroup whose ids are the enum values, plus an example sentence in a rounded box and a
 * note. Clicking a radio calls TextSize::set. The card listens to Current's changed signal, and
 * refresh then checks the matching radio, puts the chosen label in the card's summary and resizes
 * every row title. Each title gets the device factor times its own row's factor, so the titles
 * preview their sizes whatever is chosen.
 */
#include "yorbi_ui/text_size_card.h"

#include "yorbi_ui/text_style.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_fold_card.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace yorbi {

namespace {

// Codepoint passed to YorbiGlyph::material for the card's icon.
constexpr char32_t formatSizeGlyph = 0xE245;

// A radio with a title and a subtitle; a tap anywhere on the row chooses it.
class ChoiceRow : public QWidget
{
public:
    ChoiceRow(QRadioButton *radio, QLabel *title, const QString &subtitle)
        : m_radio(radio)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 4, 4, 4);
        row->setSpacing(12);
        row->addWidget(radio, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(title);
        auto *subtitleLine = new QLabel(subtitle);
        subtitleLine->setWordWrap(true);
        useTextStyle(subtitleLine, TextStyle::BodyMedium);
        texts->addWidget(subtitleLine);
        row->addLayout(texts, 1);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Accepting a left press makes this row receive the matching release. Other buttons are left
    // unaccepted and pass on to the parent.
    void mousePressEvent(QMouseEvent *event) override { event->setAccepted(event->button() == Qt::LeftButton); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The click counts only if the release is still inside the row, so dragging off cancels.
        // click() emits clicked, so the button group reacts just as it does to a tap on the radio
        // itself.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_radio->click();
    }

private:
    QRadioButton *m_radio;
};

// The rounded box the example sentence sits in.
class ExampleBox : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is read on each paint, so the box follows the theme current at the time of
        // drawing.
        painter.setBrush(AppTheme::current().scheme().surfaceContainerHighest);
        painter.drawRoundedRect(rect(), 12, 12);
    }
};

QLabel *styledLabel(const QString &text, TextStyle style)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    useTextStyle(label, style);
    return label;
}

} // namespace

TextSizeCard::TextSizeCard(const QString &foldKey, QWidget *parent)
    : QWidget(parent)
    , m_choices(new QButtonGroup(this))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (TextSize::Value value : TextSize::values) {
        auto *radio = new QRadioButton;
        // The enum value is the button id, which lets idClicked cast the id back to a value and
        // lets choice look the button up.
        m_choices->addButton(radio, int(value));
        auto *title = new QLabel(TextSize::label(value));
        // Indexed by enum value. The array has one slot per entry in TextSize::values.
        m_titles[value] = title;
        column->addWidget(new ChoiceRow(radio, title, TextSize::subtitle(value)));
    }

    column->addSpacing(4);
    auto *box = new ExampleBox;
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 12, 12, 12);
    boxColumn->setSpacing(4);
    boxColumn->addWidget(styledLabel(QStringLiteral("Example"), TextStyle::LabelMedium));
    m_example = styledLabel(QStringLiteral("Hi! Are we still on for lunch tomorrow at noon?"), TextStyle::BodyLarge);
    boxColumn->addWidget(m_example);
    column->addWidget(box);
    column->addSpacing(8);
    column->addWidget(styledLabel(QStringLiteral("Over ") + QStringLiteral("your device's")
                                      + QStringLiteral(" own text size, everywhere in the app."),
                                  TextStyle::BodySmall));

    // The content column goes into the fold card, which this widget's layout holds.
    m_card = new YorbiFoldCard(foldKey, YorbiGlyph::material(formatSizeGlyph), QStringLiteral("Text size"), content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    // The group's id is the enum value given to addButton above.
    connect(m_choices, &QButtonGroup::idClicked, this, [](int id) { TextSize::set(TextSize::Value(id)); });
    connect(&TextSize::current(), &ChangeNotifier::changed, this, &TextSizeCard::refresh);
    // The first refresh shows whatever value Current already holds when the card is built.
    refresh();
}

QRadioButton *TextSizeCard::choice(TextSize::Value value) const
{
    return static_cast<QRadioButton *>(m_choices->button(int(value)));
}

QLabel *TextSizeCard::rowTitle(TextSize::Value value) const
{
    return m_titles[value];
}

void TextSizeCard::refresh()
{
    const TextSize::Value current = TextSize::current().value();
    m_card->setSummary(TextSize::label(current));
    // Checking one radio in the exclusive group unchecks the others. setChecked does not emit
    // clicked, so it does not loop back into TextSize::set.
    choice(current)->setChecked(true);
    // Each title shows at its own size over the device's, whatever size is chosen.
    const double deviceFactor = TextSize::effectiveFactor() / TextSize::factor(current);
    // These labels carry no text-style property, so reapplyTextStyles leaves the fonts set here
    // untouched.
    for (TextSize::Value value : TextSize::values)
        m_titles[value]->setFont(yorbiFontAt(TextStyle::BodyLarge, deviceFactor * TextSize::factor(value)));
}

} // namespace yorbi
