#pragma once

#include "yorbi_ui/yorbi_dialog_frame.h"

#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace yorbi {

// A route result as T, or none when the route closed without one (or with another type).
template<typename T>
std::optional<T> resultAs(const QVariant &result)
{
    if (!result.isValid() || !result.canConvert<T>())
        return std::nullopt;
    return result.value<T>();
}

struct YorbiDialogOptions
{
    // The whole dialog; without it a YorbiDialogFrame of the parts below.
    std::function<QWidget *()> builder;
    std::optional<YorbiDialogIcon> icon;
    QString title;
    std::function<QWidget *()> content;
    std::function<QList<QWidget *>()> actions;
    // A press on the dimmed area (or Escape, or back) closes it without a result.
    bool dismissible = true;
};

// Shows a modal dialog on the root navigator of `context`; completes with the value it was
// closed with (closeRouteOf from inside it), or an invalid QVariant. Nothing opens, and the
// result is none at once, when the context is shown by no navigator.
QCoro::Task<QVariant> yorbiDialog(QWidget *context, YorbiDialogOptions options);

struct YorbiConfirmOptions
{
    QString words;
    std::function<QWidget *()> content; // used instead of words when given
    std::optional<YorbiGlyph> icon;
    bool destructive = false;
    QString cancelLabel = QStringLiteral("Cancel");
};

// A yes/no question: true only when the confirming button was pressed.
QCoro::Task<bool> yorbiConfirm(QWidget *context, QString confirmLabel, QString title, YorbiConfirmOptions options = {});

enum class YorbiTextKind { message, name, number, password, phone, pin, plain, publicPin, url };

struct YorbiAskTextOptions
{
    bool allowEmpty = false;
    std::function<QWidget *()> below;
    QString explain;
    QString hint;
    std::optional<YorbiGlyph> icon;
    QString initial;
    QString label;
    std::optional<int> maxLength; // in user-visible characters
    std::function<std::optional<QString>(const QString &)> validate;
};

// Asks for one text; the typed text prepared by kind, or none when cancelled or dismissed.
// A number comes back as its decimal text.
QCoro::Task<std::optional<QString>> askText(QWidget *context, YorbiTextKind kind, QString confirmLabel, QString title,
                                            YorbiAskTextOptions options = {});

// The dialog askText shows: the field, its error once touched, Cancel and the confirming button.
class YorbiTextDialog : public QWidget
{
    Q_OBJECT
public:
    YorbiTextDialog(YorbiTextKind kind, QString confirmLabel, QString title, YorbiAskTextOptions options,
                    QWidget *parent = nullptr);

    // The text as answered: a password as typed, a public pin in its pin form, else trimmed.
    static QString prepared(YorbiTextKind kind, const QString &text);
    // Why the prepared text cannot be confirmed, or none.
    static std::optional<QString> errorFor(YorbiTextKind kind, const QString &prepared, bool allowEmpty,
                                           const std::function<std::optional<QString>(const QString &)> &validate);

    QString text() const;
    bool isTouched() const { return m_touched; }
    bool isMasked() const { return m_masked; }
    // Confirms as the button or Enter does: shows the error, or closes with the prepared text.
    void confirm();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildField();
    void touch();
    void refresh();
    void setMasked(bool masked);

    YorbiTextKind m_kind;
    YorbiAskTextOptions m_options;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_lines = nullptr;
    QAction *m_eye = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_counter = nullptr;
    QPushButton *m_confirm = nullptr;
    bool m_touched = false;
    bool m_masked = false;
};

} // namespace yorbi
