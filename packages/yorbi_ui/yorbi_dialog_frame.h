#pragma once

#include "yorbi_ui/yorbi_glyph.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace yorbi {

// The icon above a dialog's title; without a colour it takes the theme's primary colour.
struct YorbiDialogIcon
{
    YorbiGlyph glyph;
    std::optional<QColor> colour;
};

enum class YorbiButtonStyle { Text, Filled, Outlined };

// A pill-shaped dialog button at least 48 high: Text for the secondary choice, Filled for the main one.
QPushButton *yorbiDialogButton(const QString &label, YorbiButtonStyle style, bool destructive = false,
                               QWidget *parent = nullptr);

// The buttons of a dialog: one or two side by side at equal widths, three or more stacked.
class YorbiDialogActions : public QWidget
{
    Q_OBJECT
public:
    explicit YorbiDialogActions(const QList<QWidget *> &actions, QWidget *parent = nullptr);
};

// Every dialog's one look: optional icon circle, bold title, scrolling content, buttons.
// At most 460 wide with rounded corners; title and buttons stay visible while the content scrolls.
class YorbiDialogFrame : public QWidget
{
    Q_OBJECT
public:
    YorbiDialogFrame(std::optional<YorbiDialogIcon> icon, const QString &title, QWidget *content,
                     const QList<QWidget *> &actions, QWidget *parent = nullptr);

    // A content of plain words, in the dialog's body style.
    static QLabel *bodyText(const QString &words, bool centred);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
};

} // namespace yorbi
