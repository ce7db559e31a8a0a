#pragma once

#include "yorbi_ui/text_size.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace yorbi {

class YorbiFoldCard;

// The "Text size" fold card: one row per size, each title previewing its own size, and an example.
class TextSizeCard : public QWidget
{
    Q_OBJECT
public:
    explicit TextSizeCard(const QString &foldKey, QWidget *parent = nullptr);

    YorbiFoldCard *foldCard() const { return m_card; }
    QRadioButton *choice(TextSize::Value value) const;
    QLabel *rowTitle(TextSize::Value value) const;
    QLabel *example() const { return m_example; }

private:
    void refresh();

    YorbiFoldCard *m_card;
    QButtonGroup *m_choices;
    std::array<QLabel *, std::size(TextSize::values)> m_titles{};
    QLabel *m_example;
};

} // namespace yorbi
