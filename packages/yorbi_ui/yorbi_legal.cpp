/*
 * Builds the legal page addresses from the service base URL and opens them through the platform
 * URL launcher, showing a banner when that fails. YorbiAgreeLine is a rich-text label whose two
 * links map to those pages. It keeps the action text and rebuilds its HTML from the current theme
 * colours at construction and on every palette change.
 */
#include "yorbi_ui/yorbi_legal.h"

#include "yorbi_ui/notification_bar.h"
#include "yorbi_ui/text_style.h"
#include "yorbi_ui/theme.h"

#include "platform/url_launcher.h"
#include "yorbi_api_client/services/service_origin.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace yorbi {

namespace {
const QString termsWords = QStringLiteral("Terms of use");
const QString privacyWords = QStringLiteral("Privacy policy");
// Private hrefs that are checked only in linkActivated. Any link other than termsLink opens the
// privacy page.
const QString termsLink = QStringLiteral("yorbi-legal:terms");
const QString privacyLink = QStringLiteral("yorbi-legal:privacy");
} // namespace

QUrl YorbiLegal::terms()
{
    return QUrl(ServiceOrigin::baseUrl() + QStringLiteral("/terms/"));
}

QUrl YorbiLegal::privacy()
{
    return QUrl(ServiceOrigin::baseUrl() + QStringLiteral("/privacy/"));
}

QCoro::Task<> YorbiLegal::open(QWidget *context, QUrl address)
{
    // After the await the widget may be gone; the guard keeps the banner from being shown on a
    // deleted widget. An exception from the launcher is treated as a failed open.
    QPointer<QWidget> guard(context);
    bool opened = false;
    try {
        opened = co_await platform::UrlLauncher::instance().open(address);
    } catch (...) {
        opened = false;
    }
    if (!opened && guard)
        NotificationBar::show(guard, QStringLiteral("Could not open ") + address.toString());
}

YorbiAgreeLine::YorbiAgreeLine(QString action, QWidget *parent)
    : QLabel(parent), m_action(std::move(action))
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The accessible name is the plain sentence, so assistive tools do not read the link markup.
    setAccessibleName(words(m_action));
    useTextStyle(this, TextStyle::BodySmall);
    connect(this, &QLabel::linkActivated, this, [this](const QString &link) {
        YorbiLegal::open(this, link == termsLink ? YorbiLegal::terms() : YorbiLegal::privacy());
    });
    render();
}

QString YorbiAgreeLine::words(const QString &action)
{
    return QStringLiteral("By ") + action + QStringLiteral(" you agree to the ") + termsWords + QStringLiteral(" and ")
        + privacyWords + QStringLiteral(".");
}

void YorbiAgreeLine::changeEvent(QEvent *event)
{
    // The base handler runs first so the palette change is applied, and then the text is rebuilt
    // with the theme's current colours.
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        render();
}

void YorbiAgreeLine::render()
{
    const ColorScheme &scheme = AppTheme::current().scheme();
    const auto link = [&](const QString &href, const QString &text) {
        return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline\">%3</a>")
            .arg(href, scheme.primary.name(), text.toHtmlEscaped());
    };
    // The action text is HTML-escaped, so characters such as "<" in it appear literally. The
    // sentence uses onSurfaceVariant, and the links use primary with an underline.
    setText(QStringLiteral("<span style=\"color:%1\">").arg(scheme.onSurfaceVariant.name())
            + (QStringLiteral("By ") + m_action + QStringLiteral(" you agree to the ")).toHtmlEscaped()
            + link(termsLink, termsWords) + QStringLiteral(" and ") + link(privacyLink, privacyWords)
            + QStringLiteral(".</span>"));
}

} // namespace yorbi
