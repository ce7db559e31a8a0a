/*
 * Tests DesktopUrlLauncher against a fake xdg-mime script placed first on PATH, which logs each
 * call and names a handler only for mailto:. canOpen asks once per link, and open asks again
 * before opening. A missing xdg-mime means no, and schemes that fail isPlainScheme never reach the
 * script. The recording test double is also checked.
 */
#include "platform/recording_url_launcher.h"
#include "platform/url_launcher.h"

#include "tests/support/async.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yorbi {
namespace {

using platform::DesktopUrlLauncher;

// A stand-in for the desktop's xdg-mime that knows a handler for mailto: only, and records
// what it was asked.
class FakeDesktop
{
public:
    FakeDesktop()
    {
        const QString script = m_dir.filePath(QStringLiteral("xdg-mime"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The script appends its arguments as one line to the file asked beside it; its third
        // argument is the x-scheme-handler type, and only the mailto one gets any output.
        file.write("#!/bin/sh\n"
                   "echo \"$@\" >> \"$(dirname \"$0\")/asked\"\n"
                   "if [ \"$3\" = \"x-scheme-handler/mailto\" ]; then echo mail.desktop; fi\n");
        file.close();
        // The owner-execute bit lets the process run the script by name.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        // The folder goes first on PATH so its xdg-mime is found before any other; the destructor
        // puts the saved PATH back.
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_path);
    }
    ~FakeDesktop() { qputenv("PATH", m_path); }

    QString asked() const
    {
        QFile file(m_dir.filePath(QStringLiteral("asked")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

TEST(UrlLauncherTest, AsksTheDesktopForTheSchemesHandler)
{
    FakeDesktop desktop;
    DesktopUrlLauncher launcher;
    EXPECT_TRUE(test::await(launcher.canOpen(QUrl(QStringLiteral("mailto:ann@example.com")))));
    EXPECT_FALSE(test::await(launcher.canOpen(QUrl(QStringLiteral("sms:+15551234")))));
    // Without a handler nothing is started and the answer is a true "no".
    EXPECT_FALSE(test::await(launcher.open(QUrl(QStringLiteral("sms:+15551234")))));
    // open() runs canOpen() first, so the sms query appears twice.
    EXPECT_EQ(desktop.asked(), QStringLiteral("query default x-scheme-handler/mailto\n"
                                              "query default x-scheme-handler/sms\n"
                                              "query default x-scheme-handler/sms\n"));
}

TEST(UrlLauncherTest, NoDesktopToolMeansNothingCanBeOpened)
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    // With only an empty folder on PATH, xdg-mime cannot start, which canOpen() treats as no
    // handler.
    qputenv("PATH", empty.path().toLocal8Bit());
    DesktopUrlLauncher launcher;
    EXPECT_FALSE(test::await(launcher.canOpen(QUrl(QStringLiteral("https://example.com/")))));
    qputenv("PATH", path);
}

TEST(UrlLauncherTest, OddSchemesAreNeverHandedOn)
{
    EXPECT_TRUE(platform::UrlLauncher::isPlainScheme(QStringLiteral("x-scheme+1.a")));
    EXPECT_FALSE(platform::UrlLauncher::isPlainScheme(QStringLiteral("a b")));
    EXPECT_FALSE(platform::UrlLauncher::isPlainScheme(QStringLiteral("1tel")));
    EXPECT_FALSE(platform::UrlLauncher::isPlainScheme(QString()));
    FakeDesktop desktop;
    DesktopUrlLauncher launcher;
    // A string without a colon has an empty scheme and is rejected before any process starts, so
    // nothing is logged.
    EXPECT_FALSE(test::await(launcher.canOpen(QUrl(QStringLiteral("no-scheme-here")))));
    EXPECT_EQ(desktop.asked(), QString());
}

TEST(UrlLauncherTest, TheTestDoubleStandsInForTheDesktop)
{
    platform::RecordingUrlLauncher recording;
    EXPECT_EQ(&platform::UrlLauncher::instance(), &recording);
    EXPECT_TRUE(test::await(platform::UrlLauncher::instance().open(QUrl(QStringLiteral("tel:+15551234")))));
    // Once tel is no longer handled, open() fails and the link is not added to opened.
    recording.handledSchemes.remove(QStringLiteral("tel"));
    EXPECT_FALSE(test::await(platform::UrlLauncher::instance().open(QUrl(QStringLiteral("tel:+15559999")))));
    EXPECT_EQ(recording.opened, QList<QUrl>{QUrl(QStringLiteral("tel:+15551234"))});
}

} // namespace
} // namespace yorbi
