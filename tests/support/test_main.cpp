// Every test executable starts here: an offscreen QApplication and a private app-data folder,
// so tests never touch the user's files and may run side by side.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Yorbi"));
    QApplication::setApplicationName(QStringLiteral("Yorbi Contacts"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
