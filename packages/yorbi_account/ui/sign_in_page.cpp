/*
 * A log-in page with two modes. In normal mode it sends login number, handle and passwords to the
 * account service; when the service answers that more passwords are needed, it asks for them one
 * at a time, keeps them in m_typed and resends the whole list. Practice mode checks the details
 * without changing the sign-in, shows a verdict, then counts down ten seconds and closes the page.
 * Social providers hand over a token to sign in with, and can lead to the sign-up page. Network
 * work runs in static coroutines holding a QPointer and checking isShown after each await;
 * handlers change state fields and then call refresh, which redraws every widget from them.
 */
#include "yorbi_account/ui/sign_in_page.h"

#include "platform/clock.h"
#include "yorbi_account/services/login_practice.h"
#include "yorbi_account/services/social_providers.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_account/ui/account_look.h"
#include "yorbi_account/ui/account_pages.h"
#include "yorbi_account/ui/quenta_passwords_page.h"
#include "yorbi_account/ui/recover_page.h"
#include "yorbi_account/ui/social_button.h"
#include "yorbi_account/ui/widgets/lockout_countdown.h"
#include "yorbi_account/ui/widgets/take_over_dialog.h"
#include "yorbi_api_client/services/api_client.h"
#include "yorbi_api_client/services/service_origin.h"
#include "yorbi_ui/friendly_error.h"
#include "yorbi_ui/notification_bar.h"
#include "yorbi_ui/password_eye.h"
#include "yorbi_ui/root_navigator.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_app_bar.h"
#include "yorbi_ui/yorbi_busy_dot.h"
#include "yorbi_ui/yorbi_dialogs.h"
#include "yorbi_ui/yorbi_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace yorbi {

namespace {

constexpr char32_t schoolGlyph = 0xE80C;
constexpr char32_t checkCircleGlyph = 0xE86C;
constexpr char32_t infoGlyph = 0xE88E;
constexpr char32_t addGlyph = 0xE145;
// The count starts here and reads Continue (10) down to Continue (1); the next tick closes the
// page, about ten seconds after the verdict.
constexpr int practiceSeconds = 10;
constexpr int columnWidth = 520;
const QColor worksGreen(0x2E, 0x7D, 0x32);

QLineEdit *field(const QString &label)
{
    auto *line = new QLineEdit;
    line->setAccessibleName(label);
    // No predictive text or automatic capitals, so login details reach the field as typed.
    line->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    useTextStyle(line, TextStyle::BodyLarge);
    return line;
}

QLabel *iconLabel(char32_t glyph, const QColor &colour, int pixels)
{
    auto *icon = new QLabel;
    icon->setPixmap(YorbiGlyph::material(glyph).icon(pixels, colour).pixmap(pixels, pixels));
    return icon;
}

// Only the item at stretchAt takes spare width; an index past the end leaves every item at its
// size.
QWidget *row(std::initializer_list<QWidget *> items, int stretchAt)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    int index = 0;
    for (QWidget *item : items)
        layout->addWidget(item, index++ == stretchAt ? 1 : 0);
    return line;
}

// How a log-in call ended: nothing set when it succeeded.
struct LogInOutcome
{
    // Set for an ApiException; failure holds any other exception; both empty means the log-in
    // succeeded.
    std::optional<ApiException> refusal;
    std::exception_ptr failure;
};

// Turns the exceptions of signInTakingOver into values, so the caller checks the page is still
// shown before handling any of them.
QCoro::Task<LogInOutcome> logInTakingOver(QPointer<QWidget> page, std::function<QCoro::Task<DeviceAccount>(bool)> attempt)
{
    LogInOutcome outcome;
    try {
        co_await signInTakingOver<DeviceAccount>(page, attempt);
    } catch (const ApiException &error) {
        outcome.refusal = error;
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

} // namespace

SignInPage::SignInPage(bool practice, YorbiAccount *account, QWidget *parent)
    : QWidget(parent)
    , m_practice(practice)
    , m_account(account ? account : &YorbiAccount::instance())
{
    auto *column = new QWidget;
    column->setMaximumWidth(columnWidth);
    auto *cards = new QVBoxLayout(column);
    cards->setContentsMargins(16, 12, 16, 24);
    cards->setSpacing(12);
    // buildForm creates m_number, m_main and the other widgets, so it must run before the connects
    // below.
    cards->addWidget(new YorbiCard(buildForm(), QMargins(20, 20, 20, 20), QMargins()));
    if (m_practice)
        cards->addWidget(new YorbiCard(buildPracticeNote(), QMargins(20, 16, 20, 16), QMargins()));
    cards->addStretch(1);

    QScrollArea *scroll = centredScroll(column, false);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new YorbiAppBar({.title = m_practice ? QStringLiteral("Practice logging in") : QStringLiteral("Log in")}));
    page->addWidget(scroll, 1);

    connect(m_number, &QLineEdit::textChanged, this, &SignInPage::loginDetailsChanged);
    connect(m_handle, &QLineEdit::textChanged, this, &SignInPage::loginDetailsChanged);
    connect(m_password, &QLineEdit::returnPressed, this, &SignInPage::start);
    connect(m_main, &QPushButton::clicked, this, &SignInPage::start);
    // The countdown stops first so its tick cannot close the route a second time.
    connect(m_continue, &QPushButton::clicked, this, [this] {
        stopCountdown();
        closeRouteOf(this);
    });
    connect(m_addPassword, &QPushButton::clicked, this, [this] {
        stopCountdown();
        addPassword(this);
    });
    connect(m_tryAgain, &QPushButton::clicked, this, &SignInPage::tryAgain);
    // Only normal mode has a forgot button.
    if (m_forgot)
        connect(m_forgot, &QPushButton::clicked, this, [this] { recover(this, m_account, m_number->text().trimmed(), m_handle->text().trimmed()); });
    // Sets the first texts and visibility, such as the Log in label and the hidden verdict row.
    refresh();
}

SignInPage::~SignInPage() = default;

QString SignInPage::webLogInAddress()
{
    return ServiceOrigin::host() + QStringLiteral("/login");
}

QWidget *SignInPage::buildForm()
{
    auto *form = new QWidget;
    auto *items = new QVBoxLayout(form);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(10);
    const ColorScheme &scheme = AppTheme::current().scheme();
    QLabel *heading = accountText(m_practice ? QStringLiteral("Practice: you stay logged in") : QStringLiteral("Log in to your Quenta account"),
                                  TextStyle::TitleMedium, std::nullopt, QFont::DemiBold);
    heading->setObjectName(QStringLiteral("heading"));
    items->addWidget(row({iconLabel(m_practice ? schoolGlyph : MaterialGlyph::logIn, scheme.primary, 24), heading}, 1));
    QLabel *explain = accountText(m_practice ? QStringLiteral("Check you could log in from someone else's phone or a computer if you lost "
                                                             "yours: type them as you would there. Nothing here changes.")
                                             : QStringLiteral("All three are needed."),
                                  TextStyle::BodySmall, mutedTextColour());
    explain->setObjectName(QStringLiteral("explain"));
    items->addWidget(explain);

    m_number = field(QStringLiteral("Login number"));
    // Adds digits only to the hints that field already set.
    m_number->setInputMethodHints(m_number->inputMethodHints() | Qt::ImhDigitsOnly);
    m_handle = field(QStringLiteral("Login handle"));
    m_handle->setObjectName(QStringLiteral("username"));
    m_password = field(QStringLiteral("Password"));
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setInputMethodHints(m_password->inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhHiddenText);
    m_eye = new PasswordEye(m_password);
    m_passwordLabel = accountText(QString(), TextStyle::LabelMedium, mutedTextColour());
    m_passwordHelp = accountText(QString(), TextStyle::BodySmall, mutedTextColour());
    // The help text keeps at most two lines plus 2 px.
    m_passwordHelp->setMaximumHeight(m_passwordHelp->fontMetrics().lineSpacing() * 2 + 2);
    items->addWidget(accountText(QStringLiteral("Login number"), TextStyle::LabelMedium, mutedTextColour()));
    items->addWidget(m_number);
    items->addWidget(accountText(QStringLiteral("Login handle"), TextStyle::LabelMedium, mutedTextColour()));
    items->addWidget(m_handle);
    items->addWidget(m_passwordLabel);
    items->addWidget(m_password);
    items->addWidget(m_passwordHelp);

    // Holds the lock-out countdown while one runs; refreshLockout adds and removes it.
    m_lockoutSlot = new QVBoxLayout;
    m_lockoutSlot->setContentsMargins(0, 0, 0, 0);
    items->addLayout(m_lockoutSlot);
    m_errorLine = accountErrorLine();
    items->addWidget(m_errorLine);
    items->addWidget(buildPractisedCard());

    m_main = accountButton(QString(), AccountButton::filled);
    m_main->setObjectName(QStringLiteral("mainButton"));
    // The dot is a child of the main button, centred by a layout on it, and shows in place of the
    // label while working.
    m_busy = new YorbiBusyDot(18, scheme.onPrimary, 2, m_main);
    auto *busyCentre = new QHBoxLayout(m_main);
    busyCentre->addWidget(m_busy, 0, Qt::AlignCenter);
    items->addWidget(m_main);
    m_continue = accountButton(QString(), AccountButton::filled);
    m_addPassword = accountButton(QStringLiteral("Add another password"), AccountButton::outlined, YorbiGlyph::material(addGlyph));
    items->addWidget(m_continue);
    items->addWidget(m_addPassword);

    if (!m_practice) {
        for (const SocialProvider &provider : SocialProvider::available()) {
            // Ignores clicks while another attempt runs; the returned task is not awaited, and the
            // coroutine reports back through the page.
            auto *button = new SocialButton(provider, QStringLiteral("Continue with ") + provider.label, [this, provider] {
                if (m_working)
                    return;
                m_working = true;
                m_error.reset();
                refresh();
                socialSignIn(this, m_account, provider);
            });
            m_socialButtons.append(button);
            items->addWidget(button);
        }
        m_forgot = accountButton(QStringLiteral("Forgot your password?"), AccountButton::text);
        items->addWidget(m_forgot, 0, Qt::AlignRight);
    }
    return form;
}

QWidget *SignInPage::buildPractisedCard()
{
    m_verdictIcon = new QLabel;
    m_verdict = accountText(QString(), TextStyle::BodyMedium, std::nullopt, QFont::Bold);
    m_verdict->setObjectName(QStringLiteral("verdict"));
    m_tryAgain = accountButton(QStringLiteral("Try again"), AccountButton::text);
    m_practisedCard = row({m_verdictIcon, m_verdict, m_tryAgain}, 1);
    return m_practisedCard;
}

QWidget *SignInPage::buildPracticeNote()
{
    QLabel *words = accountText(QStringLiteral("Write your login number, login handle and password somewhere safe. With them you can log in on "
                                               "any phone with a Yorbi app, or on any computer at ")
                                    + webLogInAddress() + QStringLiteral("."),
                                TextStyle::BodyMedium);
    words->setObjectName(QStringLiteral("practiceNote"));
    return row({iconLabel(infoGlyph, AppTheme::current().scheme().primary, 22), words}, 1);
}

void SignInPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus goes to the number field only on the first show, and never in practice.
    if (!m_focusedOnce && !m_practice)
        m_number->setFocus();
    m_focusedOnce = true;
}

void SignInPage::refresh()
{
    for (QLineEdit *line : {m_number, m_handle, m_password})
        line->setEnabled(!m_working);
    // Several passwords asked: with m_needed 3 and one typed, the label reads Password 2 of 3 and
    // the button Next; with two typed, Log in.
    const bool several = m_needed >= 2;
    m_passwordLabel->setText(several ? QStringLiteral("Password %1 of %2").arg(m_typed.size() + 1).arg(m_needed) : QStringLiteral("Password"));
    m_password->setAccessibleName(m_passwordLabel->text());
    m_passwordHelp->setText(several ? QStringLiteral("This device is new to your account: another of your Quenta passwords.")
                                    : QStringLiteral("Your backup password works here too."));
    refreshLockout();
    m_errorLine->setText(m_error.value_or(QString()));
    m_errorLine->setVisible(m_error.has_value());

    m_practisedCard->setVisible(m_practised.has_value());
    if (m_practised) {
        const bool works = *m_practised == Practised::works;
        const QColor colour = works ? worksGreen : errorColour();
        m_verdictIcon->setPixmap(YorbiGlyph::material(works ? checkCircleGlyph : MaterialGlyph::errorOutline).icon(22, colour).pixmap(22, 22));
        m_verdict->setText(works                                       ? QStringLiteral("You've got it: that would log you in.")
                           : *m_practised == Practised::wrongPassword ? QStringLiteral("That's not the right password.")
                                                                        : QStringLiteral("That's a different account."));
    }

    // A working practice verdict swaps the main button for Continue and Add another password.
    const bool continuing = m_practice && m_practised == Practised::works;
    m_continue->setVisible(continuing);
    m_addPassword->setVisible(continuing);
    m_continue->setText(m_secondsLeft > 0 ? QStringLiteral("Continue (%1)").arg(m_secondsLeft) : QStringLiteral("Continue"));
    m_main->setVisible(!continuing);
    const QString label = m_practice                     ? QStringLiteral("Check it")
                          : m_typed.size() + 1 < m_needed ? QStringLiteral("Next")
                                                          : QStringLiteral("Log in");
    m_main->setAccessibleName(label);
    m_main->setText(m_working ? QString() : label);
    m_busy->setVisible(m_working);
    // Also off during a lock-out, until the countdown's callback clears m_lockedUntil.
    m_main->setEnabled(!m_working && !m_lockedUntil);
    for (QWidget *button : std::as_const(m_socialButtons))
        button->setEnabled(!m_working);
    if (m_forgot)
        m_forgot->setEnabled(!m_working);
}

void SignInPage::refreshLockout()
{
    // A countdown for a lock-out that has ended or changed its end is dropped; a new end then gets
    // a fresh countdown below.
    if (m_countdown && (!m_lockedUntil || m_countdown->until() != *m_lockedUntil)) {
        // It may be the countdown's own tick that ended the lock-out.
        m_countdown->hide();
        m_countdown->deleteLater();
        m_countdown = nullptr;
    }
    if (m_lockedUntil && !m_countdown) {
        // When time runs out the lock clears and refresh enables the main button and removes this
        // countdown.
        m_countdown = new LockoutCountdown(*m_lockedUntil, [this] {
            m_lockedUntil.reset();
            refresh();
        });
        m_lockoutSlot->addWidget(m_countdown);
    }
}

void SignInPage::loginDetailsChanged()
{
    // Number and handle joined with '|'; an edit that leaves both as they were changes nothing.
    const QString key = m_number->text() + QLatin1Char('|') + m_handle->text();
    if (key == m_loginKey)
        return;
    m_loginKey = key;
    // No extra passwords in play, so nothing to reset.
    if (m_typed.isEmpty() && m_needed <= 1)
        return;
    // Collected passwords belong to the old details; the page goes back to one password.
    m_typed.clear();
    m_needed = 1;
    refresh();
}

void SignInPage::start()
{
    if (m_working || m_lockedUntil)
        return;
    const QString number = m_number->text().trimmed();
    const QString handle = m_handle->text().trimmed();
    // Normal mode needs only the handle; practice needs both.
    if (handle.isEmpty() || (m_practice && number.isEmpty())) {
        m_error = QStringLiteral("Your login number and your login handle: both go here.");
        refresh();
        return;
    }
    m_working = true;
    m_error.reset();
    if (m_practice) {
        refresh();
        checkPractice(this, m_account, handle, number, m_password->text());
        return;
    }
    // Each press adds the current password to m_typed; logIn sends the whole list.
    m_typed.append(m_password->text());
    refresh();
    logIn(this, m_account, handle, number, m_typed);
}

QCoro::Task<> SignInPage::logIn(QPointer<SignInPage> page, YorbiAccount *account, QString handle, QString number, QStringList typed)
{
    std::function<QCoro::Task<DeviceAccount>(bool)> attempt = [account, handle, number, typed](bool takeOver) {
        // The first password goes as the main one and the rest as further ones; the list is copied
        // into the lambda, so each call of the attempt sends the same list.
        return account->signIn(handle, number, typed.first(), takeOver, typed.mid(1));
    };
    const LogInOutcome outcome = co_await logInTakingOver(page.data(), attempt);
    // Also false once the page is deleted, as the null QPointer gives a null page.
    if (!isShown(page))
        co_return;
    if (outcome.failure) {
        page->failed(outcome.failure);
        co_return;
    }
    if (outcome.refusal) {
        page->refused(*outcome.refusal);
        co_return;
    }
    NotificationBar::show(page, QStringLiteral("Logged in"));
    closeRouteOf(page, true);
}

void SignInPage::refused(const ApiException &error)
{
    // Status 0 or 500 and above is no verdict on the details: only the last password is dropped,
    // so the same step is asked again.
    if (error.status == 0 || error.status >= 500) {
        m_working = false;
        if (!m_typed.isEmpty())
            m_typed.removeLast();
        m_error = error.detail();
        refresh();
        return;
    }
    const std::optional<QDateTime> lockEnd = lockedOutUntil(error);
    const Json *neededValue = json::member(error.body, "passwordsNeeded");
    const std::optional<qint64> needed = neededValue ? ApiClient::asInt(*neededValue) : std::nullopt;
    const bool wrongPassword = error.serverMessage == QLatin1String("wrong login or password") || error.serverMessage == QLatin1String("wrong password");
    // A wrong password with 401, or a lock-out, counts as a failed log-in.
    if ((error.status == 401 && wrongPassword) || lockEnd)
        YorbiAccount::logInFailed();
    m_working = false;
    m_lockedUntil = lockEnd;
    // The service wants several: the first `given` passwords are kept and the next is asked.
    // Needed 2, given 1, m_typed ["a"] stays ["a"] and the label reads Password 2 of 2; a missing
    // given counts as 1 and a negative one clears the list.
    if (needed && *needed > 1) {
        const Json *givenValue = json::member(error.body, "passwordsGiven");
        const qint64 given = (givenValue ? ApiClient::asInt(*givenValue) : std::nullopt).value_or(1);
        while (m_typed.size() > qMax<qint64>(given, 0))
            m_typed.removeLast();
        m_needed = int(*needed);
        m_password->clear();
        const Json *detail = json::member(error.body, "detail");
        // The body's own detail string comes before error.detail().
        m_error = detail && detail->is_string() ? json::toQString(detail->get<std::string>()) : error.detail();
    } else {
        m_typed.clear();
        m_needed = 1;
        // A lock-out shows its countdown instead of an error line.
        m_error = lockEnd ? std::nullopt : std::optional<QString>(error.detail());
    }
    refresh();
}

// Not a refusal of the service: the step is asked again, as after a lost connection.
void SignInPage::failed(std::exception_ptr error)
{
    m_working = false;
    // Practice never adds to m_typed.
    if (!m_practice && !m_typed.isEmpty())
        m_typed.removeLast();
    m_error = friendlyError(error);
    refresh();
}

QCoro::Task<> SignInPage::checkPractice(QPointer<SignInPage> page, YorbiAccount *account, QString handle, QString number, QString password)
{
    std::optional<QString> reason;
    std::exception_ptr failure;
    try {
        reason = co_await account->practiceLogin(handle, number, password);
    } catch (const ApiException &error) {
        // A practice refusal is only shown: there is no password list to trim.
        if (isShown(page)) {
            page->m_working = false;
            page->m_error = error.detail();
            page->refresh();
        }
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (isShown(page))
            page->failed(failure);
        co_return;
    }
    // No reason means the details are right; the shared flag is set even when the page is gone.
    if (!reason)
        LoginPractice::passed().set(true);
    if (isShown(page))
        page->showPractised(reason);
}

void SignInPage::showPractised(const std::optional<QString> &reason)
{
    m_working = false;
    // "wrong_password" gives a wrong-password verdict; any other reason counts as a different
    // account.
    m_practised = !reason                                         ? Practised::works
                  : *reason == QLatin1String("wrong_password") ? Practised::wrongPassword
                                                                 : Practised::otherAccount;
    if (m_practised == Practised::works)
        startCountdown();
    refresh();
}

void SignInPage::startCountdown()
{
    // Deleting a running timer lets a second working verdict restart the count.
    delete m_timer;
    m_secondsLeft = practiceSeconds;
    m_timer = new platform::Timer(this);
    connect(m_timer, &platform::Timer::timeout, this, &SignInPage::tick);
    m_timer->start(std::chrono::seconds(1));
}

void SignInPage::tick()
{
    // The page was popped: the count stops without closing anything.
    if (!isShown(this)) {
        stopCountdown();
        return;
    }
    // Ten ticks from 10: the first nine count down to 1, the tenth closes.
    if (m_secondsLeft > 1) {
        --m_secondsLeft;
        refresh();
        return;
    }
    stopCountdown();
    closeRouteOf(this);
}

void SignInPage::stopCountdown()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    // Only refreshes when a count was shown, so stopping twice redraws once.
    if (m_secondsLeft != 0) {
        m_secondsLeft = 0;
        refresh();
    }
}

void SignInPage::tryAgain()
{
    stopCountdown();
    // Clears the verdict, error and all three fields for a fresh check.
    m_practised.reset();
    m_error.reset();
    for (QLineEdit *line : {m_number, m_handle, m_password})
        line->clear();
    refresh();
}

QCoro::Task<> SignInPage::socialSignIn(QPointer<SignInPage> page, YorbiAccount *account, SocialProvider provider)
{
    std::optional<QString> token;
    std::optional<QString> tokenFailure;
    try {
        token = co_await provider.token();
    } catch (const std::exception &error) {
        tokenFailure = QString::fromUtf8(error.what());
    }
    if (!isShown(page))
        co_return;
    // With no failure and no token the error is cleared, so a cancelled sign-in shows no error
    // line.
    if (tokenFailure || !token) {
        // No token: the user cancelled the provider's sign-in.
        page->m_working = false;
        page->m_error = tokenFailure;
        page->refresh();
        co_return;
    }
    // The token is copied into the lambda, so each call of the attempt sends it again.
    std::function<QCoro::Task<DeviceAccount>(bool)> attempt = [account, id = provider.id, token = *token](bool takeOver) {
        return account->socialSignIn(id, takeOver, token);
    };
    const LogInOutcome outcome = co_await logInTakingOver(page.data(), attempt);
    if (!isShown(page))
        co_return;
    if (outcome.failure) {
        page->failed(outcome.failure);
        co_return;
    }
    const std::optional<ApiException> &refusal = outcome.refusal;
    if (!refusal) {
        NotificationBar::show(page, QStringLiteral("Logged in with ") + provider.label);
        closeRouteOf(page, true);
        co_return;
    }
    page->m_working = false;
    // Only when the service says the member must sign up does the sign-up page open; any other
    // refusal is shown here.
    if (!YorbiAccount::needsSignUp(*refusal)) {
        page->m_error = refusal->status == 503
            ? provider.label + QStringLiteral(" sign-in isn’t switched on yet. Log in with your login number, handle and password.")
            : refusal->detail();
        page->refresh();
        co_return;
    }
    page->refresh();
    // A sign-up that ends with true closes this page as well.
    const QVariant signedUp = co_await openSignUpPage(page, account);
    if (isShown(page) && resultAs<bool>(signedUp) == true)
        closeRouteOf(page, true);
}

QCoro::Task<> SignInPage::recover(QPointer<SignInPage> page, YorbiAccount *account, QString number, QString handle)
{
    std::function<QWidget *()> build = [account, number, handle] { return new RecoverPage(account, number, handle); };
    // The trimmed number and handle go to the recovery page; a true result closes this page too.
    const QVariant result = co_await pushAccountPage(page, build);
    if (isShown(page) && resultAs<bool>(result) == true)
        closeRouteOf(page, true);
}

QCoro::Task<> SignInPage::addPassword(QPointer<SignInPage> page)
{
    std::function<QWidget *()> build = [] { return new QuentaPasswordsPage; };
    co_await pushAccountPage(page, build);
}

} // namespace yorbi
