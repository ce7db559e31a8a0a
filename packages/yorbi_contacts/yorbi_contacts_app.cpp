/*
 * Builds the root view. It fixes the locale and installs the theme and scroll behaviour. It ties
 * the navigator to the shared navigation history, wraps it in the account frame and text size
 * under a hold loupe, and pushes the account gate, which builds the home screen.
 */
#include "yorbi_contacts/yorbi_contacts_app.h"

#include "yorbi_contacts/ui/contacts_home.h"

#include "toolkit/navigator.h"
#include "toolkit/page_route.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_account/ui/account_gate.h"
#include "yorbi_ui/always_scrollbar.h"
#include "yorbi_ui/nav_buttons.h"
#include "yorbi_ui/text_size.h"
#include "yorbi_ui/theme.h"
#include "yorbi_ui/yorbi_thumb_loupe.h"

#include <QLocale>
#include <QVBoxLayout>

namespace yorbi {

namespace {

// How long a press is held, in milliseconds, before the loupe appears.
constexpr int loupeHoldMs = 500;

} // namespace

YorbiContactsApp::YorbiContactsApp(ContactsCache &cache, QString callingCode, ContactStores &stores, QWidget *parent)
    : QWidget(parent)
    , m_navigator(new toolkit::Navigator)
{
    // The home screen below is always built with calling code "1" instead.
    Q_UNUSED(callingCode);
    setWindowTitle(title);
    // Fixes the default locale to US English for every later QLocale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AppTheme::install();
    AppScrollBehavior::install();

    m_navigator->setKey(&NavHistory::navigatorKey());
    m_navigator->addObserver(&NavHistory::instance());

    // The account builder wraps the navigator; the text size then applies to that frame.
    QWidget *framed = YorbiAccount::builder(m_navigator);
    TextSize::apply(framed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new YorbiHoldLoupe(framed, loupeHoldMs));

    // Cache and stores are captured by reference, so they must outlive every page the navigator
    // builds.
    m_navigator->push(std::make_unique<toolkit::PageRoute>([&cache, &stores] {
        // The gate calls this builder for its signed-in child.
        return new YorbiAccountGate([&cache, &stores] { return new ContactsHome(cache, stores, QStringLiteral("1")); },
                                    title, YorbiGlyph::material(MaterialGlyph::contacts),
                                    QStringLiteral("Your Yorbi account brings your Yorbi friends here, with your "
                                                   "phone's contacts."));
    }));
}

} // namespace yorbi
