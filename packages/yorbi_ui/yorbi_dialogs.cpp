/*
 * Opens modal dialogs on the root navigator and builds the standard confirm and text-entry dialogs
 * on top of YorbiDialogFrame. yorbiDialog turns options into a route builder, pushes it through
 * showDialogRoute and completes with whatever the dialog was closed with. yorbiConfirm and askText
 * then map that QVariant to a bool or an optional string through resultAs. YorbiTextDialog owns
 * one field, a QLineEdit or a QPlainTextEdit depending on kind, and refresh keeps the confirm
 * button, error label and character counter in step with it. Errors are computed from the start
 * but shown only after the first edit, cursor move or failed confirm.
 */
#include "yorbi_ui/yorbi_dialogs.h"

#include "yorbi_ui/kit_colours.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/public_pin_text.h"
#include "yorbi_ui/root_navigator.h"
#include "yorbi_ui/text_input_formatter.h"
#include "yorbi_ui/user_characters.h"
#include "yorbi_ui/yorbi_emoji.h"

#include "toolkit/modal_route.h"
#include "toolkit/navigator.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace yorbi {

namespace {

// When the context has no navigator, nothing is pushed and the task ends at once with an invalid
// QVariant, which every caller below reads as no answer.
QCoro::Task<QVariant> showDialogRoute(QWidget *context, toolkit::Route::Builder builder, bool dismissible)
{
    toolkit::Navigator *navigator = rootNavigatorOf(context);
    if (!navigator)
        co_return QVariant();
    auto route = std::make_unique<toolkit::ModalRoute>(toolkit::Route::Kind::Dialog, std::move(builder));
    route->setDismissible(dismissible);
    co_return co_await navigator->push(std::move(route));
}

// Message and name get emoji colouring. Number admits only digits and '-', so a lone '-' or '3-4'
// can still be typed; errorFor catches those. Kinds not listed get no formatter.
TextInputFormatters formattersFor(YorbiTextKind kind)
{
    switch (kind) {
    case YorbiTextKind::message:
    case YorbiTextKind::name:
        return {YorbiEmoji::formatter()};
    case YorbiTextKind::number:
        return {allowOnly([](QChar c) { return (c >= u'0' && c <= u'9') || c == u'-'; })};
    case YorbiTextKind::pin:
        return {digitsOnly()};
    case YorbiTextKind::publicPin:
        return PublicPinInput::formatters();
    default:
        return {};
    }
}

// These are keyboard hints for on-screen input; password and url also turn off prediction and
// auto-capitals, and kinds not listed get no hint.
Qt::InputMethodHints hintsFor(YorbiTextKind kind)
{
    switch (kind) {
    case YorbiTextKind::number:
    case YorbiTextKind::pin:
    case YorbiTextKind::publicPin:
        return Qt::ImhDigitsOnly | Qt::ImhNoAutoUppercase;
    case YorbiTextKind::phone:
        return Qt::ImhDialableCharactersOnly;
    case YorbiTextKind::password:
        return Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    case YorbiTextKind::url:
        return Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    default:
        return Qt::ImhNone;
    }
}

} // namespace

QCoro::Task<QVariant> yorbiDialog(QWidget *context, YorbiDialogOptions options)
{
    // dismissible and builder are read before options is moved into the lambda below, since
    // options is empty after that move.
    const bool dismissible = options.dismissible;
    toolkit::Route::Builder builder = options.builder;
    if (!builder) {
        // The default builder calls content and actions anew on each build, so every build gets
        // its own widgets; a missing part passes null content or an empty button list.
        builder = [options = std::move(options)]() -> QWidget * {
            return new YorbiDialogFrame(options.icon, options.title, options.content ? options.content() : nullptr,
                                        options.actions ? options.actions() : QList<QWidget *>());
        };
    }
    return showDialogRoute(context, std::move(builder), dismissible);
}

QCoro::Task<bool> yorbiConfirm(QWidget *context, QString confirmLabel, QString title, YorbiConfirmOptions options)
{
    YorbiDialogOptions dialog;
    // A destructive confirm tints the icon with the theme's error colour; otherwise the colour
    // stays empty, so the frame uses the primary one.
    if (options.icon) {
        YorbiDialogIcon icon{*options.icon, std::nullopt};
        if (options.destructive)
            icon.colour = AppTheme::current().scheme().error;
        dialog.icon = icon;
    }
    dialog.title = std::move(title);
    // The body text is centred only when there is an icon above it.
    const bool centred = dialog.icon.has_value();
    dialog.content = [content = options.content, words = options.words, centred]() -> QWidget * {
        return content ? content() : YorbiDialogFrame::bodyText(words, centred);
    };
    dialog.actions = [confirmLabel, cancelLabel = options.cancelLabel, destructive = options.destructive] {
        QPushButton *cancel = yorbiDialogButton(cancelLabel, YorbiButtonStyle::Text);
        QPushButton *confirm = yorbiDialogButton(confirmLabel, YorbiButtonStyle::Filled, destructive);
        // Each button closes the route it is shown in with its own answer: false for Cancel, true
        // for the confirming button.
        QObject::connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeRouteOf(cancel, false); });
        QObject::connect(confirm, &QPushButton::clicked, confirm, [confirm] { closeRouteOf(confirm, true); });
        return QList<QWidget *>{cancel, confirm};
    };
    const QVariant result = co_await yorbiDialog(context, std::move(dialog));
    // A dismissal, or a result that is not a bool, counts as false.
    co_return resultAs<bool>(result).value_or(false);
}

QCoro::Task<std::optional<QString>> askText(QWidget *context, YorbiTextKind kind, QString confirmLabel, QString title,
                                            YorbiAskTextOptions options)
{
    YorbiDialogOptions dialog;
    // The whole dialog is a YorbiTextDialog, so the default frame builder is bypassed; kind,
    // labels and options are copied in, so each build starts from the initial text.
    dialog.builder = [kind, confirmLabel, title, options]() -> QWidget * {
        return new YorbiTextDialog(kind, confirmLabel, title, options);
    };
    const QVariant result = co_await yorbiDialog(context, std::move(dialog));
    // Cancel and dismissal close without a string, which resultAs turns into none.
    co_return resultAs<QString>(result);
}

YorbiTextDialog::YorbiTextDialog(YorbiTextKind kind, QString confirmLabel, QString title, YorbiAskTextOptions options,
                                 QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_options(std::move(options))
{
    // The column holds an optional explanation followed by 16 of space, an optional label, the
    // field, a row with the error and the counter, and then the optional widget from below.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_options.explain.isEmpty()) {
        column->addWidget(YorbiDialogFrame::bodyText(m_options.explain, false));
        column->addSpacing(16);
    }
    if (!m_options.label.isEmpty())
        column->addWidget(new QLabel(m_options.label, content));
    column->addWidget(buildField());
    auto *under = new QHBoxLayout;
    m_error = new QLabel(content);
    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setWordWrap(true);
    // The error is held to at most two lines plus 2 pixels, so a long validation message cannot
    // keep growing the dialog.
    m_error->setMaximumHeight(2 * m_error->fontMetrics().lineSpacing() + 2);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, AppTheme::current().scheme().error);
    m_error->setPalette(errorPalette);
    under->addWidget(m_error, 1);
    // The counter exists only when there is a limit; refresh checks m_counter before updating it.
    if (m_options.maxLength) {
        m_counter = new QLabel(content);
        m_counter->setObjectName(QStringLiteral("fieldCounter"));
        under->addWidget(m_counter, 0, Qt::AlignRight | Qt::AlignTop);
    }
    column->addLayout(under);
    if (m_options.below) {
        column->addSpacing(8);
        column->addWidget(m_options.below());
    }

    // Cancel closes the route with no value, so askText yields none.
    auto *cancel = yorbiDialogButton(QStringLiteral("Cancel"), YorbiButtonStyle::Text);
    connect(cancel, &QPushButton::clicked, this, [this] { closeRouteOf(this); });
    // m_confirm must exist before the refresh at the end of the constructor, which enables or
    // disables it.
    m_confirm = yorbiDialogButton(confirmLabel, YorbiButtonStyle::Filled);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    connect(m_confirm, &QPushButton::clicked, this, &YorbiTextDialog::confirm);

    std::optional<YorbiDialogIcon> icon;
    if (m_options.icon)
        icon = YorbiDialogIcon{*m_options.icon, std::nullopt};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new YorbiDialogFrame(icon, title, content, {cancel, m_confirm}, this));

    // Any change of the text or of the cursor from here on shows the errors.
    if (m_line) {
        // These connections come after buildField has filled and selected the initial text, so
        // that setup does not mark the field touched; a cursor move alone is enough to touch it.
        connect(m_line, &QLineEdit::textChanged, this, [this] { touch(); });
        connect(m_line, &QLineEdit::cursorPositionChanged, this, [this] { touch(); });
        connect(m_line, &QLineEdit::selectionChanged, this, [this] { touch(); });
    } else {
        // Exactly one of m_line and m_lines is set, so this branch has the multi-line field.
        connect(m_lines, &QPlainTextEdit::textChanged, this, [this] { touch(); });
        connect(m_lines, &QPlainTextEdit::cursorPositionChanged, this, [this] { touch(); });
    }
    // The first refresh sets the confirm button's state and the counter without showing an error,
    // because m_touched is still false.
    refresh();
}

QWidget *YorbiTextDialog::buildField()
{
    // The length limit, counted in user-visible characters, is added after the kind's own
    // formatters.
    TextInputFormatters formatters = formattersFor(m_kind);
    if (m_options.maxLength)
        formatters.append(limitUserCharacters(*m_options.maxLength));
    QWidget *field = nullptr;
    // Only message gets a multi-line field, 1 to 5 lines high plus 16 of padding. Tab moves focus
    // instead of inserting a tab, and Enter is not filtered, so Enter adds a new line.
    if (m_kind == YorbiTextKind::message) {
        m_lines = new QPlainTextEdit;
        m_lines->setTabChangesFocus(true);
        m_lines->setPlaceholderText(m_options.hint);
        const int line = m_lines->fontMetrics().lineSpacing();
        m_lines->setMinimumHeight(line + 16);
        m_lines->setMaximumHeight(5 * line + 16);
        m_lines->setPlainText(m_options.initial);
        m_lines->selectAll();
        attachFormatters(m_lines, formatters);
        field = m_lines;
    } else {
        m_line = new QLineEdit;
        m_line->setPlaceholderText(m_options.hint);
        m_line->setText(m_options.initial);
        // Selecting the initial text lets the first keystroke replace it.
        m_line->selectAll();
        attachFormatters(m_line, formatters);
        // The filter turns Return and Enter into confirm; see eventFilter.
        m_line->installEventFilter(this);
        if (m_kind == YorbiTextKind::password) {
            // m_eye must exist before setMasked, which sets its text and icon; a password starts
            // unmasked.
            m_eye = m_line->addAction(QIcon(), QLineEdit::TrailingPosition);
            connect(m_eye, &QAction::triggered, this, [this] { setMasked(!m_masked); });
            m_line->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
            setMasked(false);
        }
        field = m_line;
    }
    field->setInputMethodHints(hintsFor(m_kind));
    // Focus given to the dialog goes on to the field.
    setFocusProxy(field);
    if (m_kind != YorbiTextKind::publicPin)
        return field;
    // The letter of a public pin stands before the digits the user types.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *prefix = new QLabel(QStringLiteral("Y"), row);
    QFont bold = prefix->font();
    bold.setWeight(QFont::Bold);
    prefix->setFont(bold);
    layout->addWidget(prefix);
    layout->addWidget(field, 1);
    return row;
}

QString YorbiTextDialog::prepared(YorbiTextKind kind, const QString &text)
{
    // A password is kept as typed, so leading and trailing spaces count. Kinds other than password
    // and public pin are trimmed, e.g. '  ab ' gives 'ab'.
    if (kind == YorbiTextKind::password)
        return text;
    if (kind == YorbiTextKind::publicPin)
        return PublicPinInput::pin(text);
    return text.trimmed();
}

std::optional<QString> YorbiTextDialog::errorFor(YorbiTextKind kind, const QString &prepared, bool allowEmpty,
                                                 const std::function<std::optional<QString>(const QString &)> &validate)
{
    // A number is checked even when allowEmpty is set. Empty text gives 'Type a number.', and text
    // toLongLong cannot parse, such as '-', '3-4' or a value beyond long long's range, gives 'A
    // whole number.'.
    if (kind == YorbiTextKind::number) {
        if (prepared.isEmpty())
            return QStringLiteral("Type a number.");
        bool whole = false;
        prepared.toLongLong(&whole);
        if (!whole)
            return QStringLiteral("A whole number.");
    } else if (prepared.isEmpty() && !allowEmpty) {
        return QStringLiteral("Type something.");
    }
    // The caller's validate runs only after the built-in checks pass, and it sees the prepared
    // text.
    return validate ? validate(prepared) : std::nullopt;
}

QString YorbiTextDialog::text() const
{
    // This is the raw text, before prepared is applied.
    return m_line ? m_line->text() : m_lines->toPlainText();
}

void YorbiTextDialog::confirm()
{
    const QString answer = prepared(m_kind, text());
    // A failed confirm marks the field touched, so the error shows even if the user never edited;
    // the dialog stays open.
    if (errorFor(m_kind, answer, m_options.allowEmpty, m_options.validate)) {
        m_touched = true;
        refresh();
        return;
    }
    if (m_kind == YorbiTextKind::number) {
        // A number is returned as normalised decimal text, e.g. '007' gives '7' and '-0' gives
        // '0'.
        closeRouteOf(this, QString::number(answer.toLongLong()));
        return;
    }
    closeRouteOf(this, answer);
}

bool YorbiTextDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only the single-line field is watched, and returning true keeps the key from reaching the
    // QLineEdit.
    if (watched == m_line && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirm();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void YorbiTextDialog::touch()
{
    m_touched = true;
    refresh();
}

void YorbiTextDialog::refresh()
{
    const QString current = text();
    const std::optional<QString> error = errorFor(m_kind, prepared(m_kind, current), m_options.allowEmpty, m_options.validate);
    // Confirm is disabled whenever there is an error, touched or not; only the error message waits
    // for the touch.
    m_confirm->setEnabled(!error);
    m_error->setText(m_touched && error ? *error : QString());
    m_error->setVisible(m_touched && error);
    if (m_counter)
        m_counter->setText(QStringLiteral("%1/%2").arg(userCharacterCount(current)).arg(*m_options.maxLength));
}

void YorbiTextDialog::setMasked(bool masked)
{
    // When masked, the action reads 'Show' with the visibility glyph; when unmasked, it reads
    // 'Hide' with visibilityOff. The icon is drawn at 20 in the widget's text colour.
    m_masked = masked;
    m_line->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->setText(masked ? QStringLiteral("Show") : QStringLiteral("Hide"));
    m_eye->setToolTip(masked ? QStringLiteral("Show") : QStringLiteral("Hide"));
    const YorbiGlyph glyph = YorbiGlyph::material(masked ? MaterialGlyph::visibility : MaterialGlyph::visibilityOff);
    m_eye->setIcon(glyph.icon(20, palette().color(QPalette::WindowText)));
}

} // namespace yorbi
