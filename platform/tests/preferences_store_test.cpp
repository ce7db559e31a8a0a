/*
 * Tests the JSON-file preferences store. Typed values survive reopening, and a value asked for as
 * the wrong type reads as nothing. An unreadable file is kept aside under a new name while a fresh
 * file replaces it. reload() picks up another writer's file, and a failed write leaves the held
 * value alone. Also covers the in-memory store's write-failure switch and the app data folder.
 */
#include "platform/json_preferences_store.h"

#include "platform/app_data.h"
#include "platform/memory_preferences_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yorbi;
using namespace yorbi::platform;

namespace {

// ASSERT_TRUE inside this void helper ends only the helper, not the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unopenable file reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(JsonPreferencesStore, ValuesSurviveReopeningWithTheirTypes)
{
    QTemporaryDir dir;
    // The folder sub does not exist yet, so the store must create it on its first write.
    const QString path = dir.filePath(QStringLiteral("sub/preferences.json"));
    {
        JsonPreferencesStore store(path);
        ASSERT_TRUE(store.setString(QStringLiteral("name"), QStringLiteral("Zoë")));
        // A value too big for 32 bits, so integers must be kept at full 64-bit width.
        ASSERT_TRUE(store.setInt(QStringLiteral("last"), 1767225600123));
        ASSERT_TRUE(store.setBool(QStringLiteral("on"), true));
        ASSERT_TRUE(store.setBool(QStringLiteral("gone"), true));
        ASSERT_TRUE(store.remove(QStringLiteral("gone")));
    }
    JsonPreferencesStore reopened(path);
    EXPECT_EQ(reopened.getString(QStringLiteral("name")), QStringLiteral("Zoë"));
    EXPECT_EQ(reopened.getInt(QStringLiteral("last")), 1767225600123);
    EXPECT_EQ(reopened.getBool(QStringLiteral("on")), true);
    // Keys come back in the order they were first set, with the removed key absent.
    EXPECT_EQ(reopened.keys(), (QStringList{QStringLiteral("name"), QStringLiteral("last"), QStringLiteral("on")}));
    // A value of another type reads as nothing, so callers get their default.
    EXPECT_FALSE(reopened.getInt(QStringLiteral("name")));
    EXPECT_FALSE(reopened.getBool(QStringLiteral("last")));
    EXPECT_EQ(reopened.intOr(QStringLiteral("on"), -1), -1);
}

TEST(JsonPreferencesStore, UnreadableFileIsMovedAsideNotOverwritten)
{
    // Cut-off JSON, a top-level array instead of an object, and raw bytes that are no JSON text.
    for (const QByteArray &broken : {QByteArray("{\"a\": tru"), QByteArray("[1,2]"), QByteArray("\xff\xfe")}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        writeFile(path, broken);
        JsonPreferencesStore store(path);
        EXPECT_TRUE(store.keys().isEmpty());
        ASSERT_TRUE(store.setBool(QStringLiteral("fresh"), true));
        // Exactly one moved-aside copy, named with the unreadable- suffix pattern, must hold the
        // broken bytes unchanged.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("preferences.json.unreadable-*")});
        ASSERT_EQ(aside.size(), 1) << broken.constData();
        EXPECT_EQ(readFile(dir.filePath(aside.first())), broken);
        // The new file holds only the key written after opening, in compact JSON.
        EXPECT_EQ(readFile(path), QByteArray(R"({"fresh":true})"));
    }
}

TEST(JsonPreferencesStore, ReloadSeesChangesOfAnotherWriter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    JsonPreferencesStore store(path);
    ASSERT_TRUE(store.setInt(QStringLiteral("n"), 1));
    writeFile(path, R"({"n":2})");
    // Until reload() the store answers from what it holds, not from the file.
    EXPECT_EQ(store.getInt(QStringLiteral("n")), 1);
    store.reload();
    EXPECT_EQ(store.getInt(QStringLiteral("n")), 2);
}

TEST(JsonPreferencesStore, FailedWriteKeepsThePreviousValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    JsonPreferencesStore store(path);
    ASSERT_TRUE(store.setInt(QStringLiteral("n"), 1));
    // A folder where the temporary file would go makes every write fail.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(store.setInt(QStringLiteral("n"), 2));
    // The failed setInt leaves the value held in memory at 1.
    EXPECT_EQ(store.getInt(QStringLiteral("n")), 1);
}

TEST(MemoryPreferencesStore, FailingWritesChangeNothing)
{
    MemoryPreferencesStore store;
    ASSERT_TRUE(store.setString(QStringLiteral("k"), QStringLiteral("v")));
    store.setFailWrites(true);
    EXPECT_FALSE(store.setString(QStringLiteral("k"), QStringLiteral("w")));
    EXPECT_FALSE(store.remove(QStringLiteral("k")));
    EXPECT_EQ(store.getString(QStringLiteral("k")), QStringLiteral("v"));
}

TEST(AppData, FolderIsNamedFromOrganisationAndApplication)
{
    EXPECT_TRUE(AppData::folder().endsWith(QStringLiteral("/Yorbi/Yorbi Contacts")));
    EXPECT_TRUE(QDir(AppData::folder()).exists());
}
