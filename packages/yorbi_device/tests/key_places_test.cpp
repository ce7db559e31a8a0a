#include "yorbi_device/services/key_places.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace yorbi;

namespace {

// Keys kept in a list of entries, each a list of items, as the contacts index keeps numbers.
struct Keys
{
    QList<QStringList> entries;

    QStringView operator()(KeyPlaces::Place place) const { return entries[place.entry][place.item]; }

    // Every key into `places`, the first place of a repeated key kept.
    void insertAll(KeyPlaces &places) const
    {
        for (qsizetype entry = 0; entry < entries.size(); ++entry) {
            for (qsizetype item = 0; item < entries[entry].size(); ++item)
                places.insert(entries[entry][item], {quint32(entry), quint32(item)}, *this);
        }
    }
};

} // namespace

TEST(KeyPlaces, FindsEveryKeyAtItsFirstPlaceAndNothingElse)
{
    const Keys keys{{{"+15551234567", "+442079460958"}, {"+15551234567"}, {"", "+4915551234567"}, {"vcf1"}}};
    KeyPlaces places(4); // fewer than the keys given: it grows
    keys.insertAll(places);
    EXPECT_EQ(places.size(), 5);
    const struct
    {
        const char16_t *key;
        int entry; // -1: not found
        int item;
    } cases[] = {
        {u"+15551234567", 0, 0}, // a repeated key stays with its first place
        {u"+442079460958", 0, 1},
        {u"", 2, 0},
        {u"+4915551234567", 2, 1},
        {u"vcf1", 3, 0},
        {u"+1555123456", -1, 0}, // a prefix of a key
        {u"+155512345678", -1, 0},
        {u"VCF1", -1, 0},
    };
    for (const auto &test : cases) {
        const KeyPlaces::Place *place = places.find(QStringView(test.key), keys);
        const std::string key = QString::fromUtf16(test.key).toStdString();
        if (test.entry < 0) {
            EXPECT_FALSE(place) << key;
            continue;
        }
        ASSERT_TRUE(place) << key;
        EXPECT_EQ(place->entry, quint32(test.entry)) << key;
        EXPECT_EQ(place->item, quint32(test.item)) << key;
    }
}

TEST(KeyPlaces, InsertTellsWhetherTheKeyWasNewAndGivesItsStoredPlace)
{
    const Keys keys{{{"a", "b", "a"}}};
    KeyPlaces places;
    EXPECT_TRUE(places.insert(u"a", {0, 0}, keys).second);
    const auto [stored, added] = places.insert(u"a", {0, 2}, keys);
    EXPECT_FALSE(added);
    EXPECT_EQ(stored->item, 0u);
    stored->item = 2; // a caller may move a key to a later place
    EXPECT_EQ(places.find(u"a", keys)->item, 2u);
    EXPECT_EQ(places.size(), 1);
}

TEST(KeyPlaces, ManyKeysGrowingFromNothingAreAllFound)
{
    Keys keys;
    for (int entry = 0; entry < 5000; ++entry)
        keys.entries.append({QString::number(entry * 7919), QStringLiteral("shared")});
    KeyPlaces places;
    keys.insertAll(places);
    EXPECT_EQ(places.size(), 5001);
    for (int entry = 0; entry < 5000; ++entry) {
        const KeyPlaces::Place *place = places.find(QString::number(entry * 7919), keys);
        ASSERT_TRUE(place) << entry;
        EXPECT_EQ(place->entry, quint32(entry));
    }
    EXPECT_EQ(places.find(u"shared", keys)->entry, 0u);
    EXPECT_FALSE(places.find(u"7918", keys));
}
