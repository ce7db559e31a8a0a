/*
 * Tests how a contact's name is shown, avatar initials and sizes, and the host's dial and text
 * calls, which the fixture observes through a recording URL launcher.
 */
#include "yorbi_device_contacts/contact_avatar.h"
#include "yorbi_device_contacts/contact_host.h"

#include "platform/recording_url_launcher.h"
#include "yorbi_sms_request/tests/broken_url_launcher.h"

#include "tests/support/async.h"

#include <QWidget>
#include <gtest/gtest.h>


namespace yorbi {
namespace {

// When a name equals one of the contact's own numbers, the number is shown in display form.
// Matching any of the numbers counts, not just the first. The +44 case expects the name back
// unchanged even though it matches its own number.
TEST(ShownContactName, ANameThatIsOneOfItsNumbersShowsInDisplayForm)
{
    const QString number = QStringLiteral("+15551234567");
    const struct {
        QString name;
        QStringList numbers;
        QString shown;
    } cases[] = {
        {number, {number}, QStringLiteral("+1 (555) 123-4567")},
        {number, {QStringLiteral("+15550000000"), number}, QStringLiteral("+1 (555) 123-4567")},
        {QStringLiteral("Ann"), {number}, QStringLiteral("Ann")},
        // Only the contact's own numbers count.
        {number, {}, number},
        {QStringLiteral("+442071234567"), {QStringLiteral("+442071234567")}, QStringLiteral("+442071234567")},
    };
    for (const auto &c : cases) {
        ContactEntry entry;
        entry.name = c.name;
        entry.numbers = c.numbers;
        EXPECT_EQ(shownContactName(entry), c.shown) << c.name.toStdString();
    }
}

// Initials come from the first and last words only, upper-cased. Blank or empty names give "?". A
// character outside the Basic Multilingual Plane is kept as its full surrogate pair. The glyph
// size is 0.8 of the avatar size (56 gives 44.8), and the size hint is twice the given 56.
TEST(ContactAvatar, InitialsAndTheirSize)
{
    const struct {
        QString name;
        QString initials;
    } cases[] = {
        {QString(), QStringLiteral("?")},
        {QStringLiteral(" \t  "), QStringLiteral("?")},
        {QStringLiteral("ann"), QStringLiteral("A")},
        {QStringLiteral("  ann   lee  "), QStringLiteral("AL")},
        {QStringLiteral("ann marie lee"), QStringLiteral("AL")},
        {QStringLiteral("\U0001D49C bc"), QStringLiteral("\U0001D49CB")}, // a whole code point
    };
    for (const auto &c : cases)
        EXPECT_EQ(initialsOf(c.name), c.initials) << c.name.toStdString();

    EXPECT_DOUBLE_EQ(initialsPixels(56), 44.8);
    EXPECT_DOUBLE_EQ(initialsPixels(20), 16.0);
    ContactAvatar *avatar = contactAvatar(QString(), QStringLiteral("Ann"), QByteArray(), std::nullopt, 56);
    EXPECT_EQ(avatar->sizeHint(), QSize(112, 112));
    EXPECT_TRUE(avatar->look().photo.isNull()); // empty bytes are no photo
    // The avatar was made without a parent, so the test deletes it.
    delete avatar;
}

class ContactHostTest : public ::testing::Test
{
protected:
    // The hook is cleared so later tests take the default path.
    ~ContactHostTest() override { YorbiDeviceContacts::onTextTo = nullptr; }

    // Records the context's object name and the number as one string, so a single comparison
    // checks both.
    static QCoro::Task<> hooked(QStringList *seen, QWidget *context, QString number)
    {
        seen->append(context->objectName() + QLatin1Char(' ') + number);
        co_return;
    }
    QStringList opened() const
    {
        QStringList links;
        for (const QUrl &link : desktop.opened)
            links.append(link.toString(QUrl::FullyEncoded));
        return links;
    }

    platform::RecordingUrlLauncher desktop;
};


// Without a hook, texting opens an sms: link. With a hook, the hook receives the screen and
// number, and nothing more is opened, so the recorded count stays at one.
TEST_F(ContactHostTest, TextingGoesThroughTheHookWhenSetElseToTheSmsLink)
{
    QWidget screen;
    screen.setObjectName(QStringLiteral("screen"));
    test::await(YorbiDeviceContacts::textTo(&screen, QStringLiteral("+15551234567")));
    EXPECT_EQ(opened(), QStringList{QStringLiteral("sms:+15551234567")});

    QStringList seen;
    YorbiDeviceContacts::onTextTo = [&seen](QWidget *context, QString number) {
        return hooked(&seen, context, std::move(number));
    };
    test::await(YorbiDeviceContacts::textTo(&screen, QStringLiteral("+15557654321")));
    EXPECT_EQ(seen, QStringList{QStringLiteral("screen +15557654321")});
    EXPECT_EQ(opened().size(), 1);
}

TEST_F(ContactHostTest, DialOpensATelLinkAndPassesOnAFailingOpener)
{
    test::await(YorbiDeviceContacts::dial(QStringLiteral("+15551234567")));
    EXPECT_EQ(opened(), QStringList{QStringLiteral("tel:+15551234567")});

    // While the broken launcher exists, opening fails, and dial passes the failure on as
    // std::runtime_error rather than swallowing it.
    test::BrokenUrlLauncher broken("refused");
    EXPECT_THROW(test::await(YorbiDeviceContacts::dial(QStringLiteral("+15551234567"))), std::runtime_error);
}

} // namespace
} // namespace yorbi
