/*
 * Builds the logged-out welcome page: a centred, scrollable column at most 460 pixels wide with
 * the app's icon, name and blurb, a refusal line, and the Sign up and Log in buttons. refresh
 * reads the shared YorbiAccount instance to show or hide the owner's refusal and to disable
 * sign-up when the owner logged this device out. The constructor calls refresh once; after that
 * the widget's owner must call it again. The two buttons open the sign-up and sign-in pages over
 * this widget.
 */
#include "yorbi_account/ui/welcome_screen.h"

#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_account/ui/account_look.h"
#include "yorbi_account/ui/account_pages.h"
#include "yorbi_ui/yorbi_look.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace yorbi {

namespace {

constexpr int columnWidth = 460;

} // namespace

WelcomeScreen::WelcomeScreen(const QString &appName, const YorbiGlyph &icon, const QString &description, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QWidget;
    column->setMaximumWidth(columnWidth);
    auto *items = new QVBoxLayout(column);
    items->setContentsMargins(24, 24, 24, 24);
    items->setSpacing(12);
    items->addWidget(new NeonIcon(icon, 72), 0, Qt::AlignHCenter);
    QLabel *name = accountText(appName, TextStyle::HeadlineSmall, std::nullopt, QFont::Bold);
    name->setObjectName(QStringLiteral("appName"));
    name->setAlignment(Qt::AlignCenter);
    items->addWidget(name);
    QLabel *blurb = accountText(description, TextStyle::BodyLarge, mutedTextColour());
    blurb->setObjectName(QStringLiteral("blurb"));
    blurb->setAlignment(Qt::AlignCenter);
    items->addWidget(blurb);
    // The refusal line sits above the buttons and starts empty; refresh fills it and decides
    // whether it shows.
    m_refusal = accountErrorLine();
    m_refusal->setAlignment(Qt::AlignCenter);
    items->addWidget(m_refusal);
    items->addSpacing(12);
    m_signUp = accountButton(QStringLiteral("Sign up"), AccountButton::filled, YorbiGlyph::material(MaterialGlyph::personAdd));
    m_logIn = accountButton(QStringLiteral("Log in"), AccountButton::outlined, YorbiGlyph::material(MaterialGlyph::logIn));
    items->addWidget(m_signUp);
    items->addWidget(m_logIn);

    QScrollArea *scroll = centredScroll(column, true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);

    connect(m_signUp, &QPushButton::clicked, this, &WelcomeScreen::openSignUp);
    connect(m_logIn, &QPushButton::clicked, this, &WelcomeScreen::openLogIn);
    refresh();
}

void WelcomeScreen::refresh()
{
    const YorbiAccount &account = YorbiAccount::instance();
    // The text and the visibility both come from ownerRefusal, so when there is no refusal, the
    // old text is cleared and the line is hidden.
    m_refusal->setText(account.ownerRefusal().value_or(QString()));
    m_refusal->setVisible(account.ownerRefusal().has_value());
    // Only sign-up is locked while the owner's log-out holds; Log in stays enabled.
    m_signUp->setEnabled(!account.loggedOutByOwner());
}

// The gate changes its face when the account notifies, so the pages' results are not needed.
void WelcomeScreen::openSignUp()
{
    openSignUpPage(this, &YorbiAccount::instance());
}

void WelcomeScreen::openLogIn()
{
    openSignInPage(this, false, &YorbiAccount::instance());
}

} // namespace yorbi
