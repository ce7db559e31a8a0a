/*
 * Tests ContactGeography::of, which tallies contacts into countries, regions and cities. The
 * helpers build contacts with numbers and optional postal addresses and flatten tallies to
 * "name=count" strings or contact names. Cases cover an empty list, placing a contact once by
 * number before address, country order, and name sorting.
 */
#include "yorbi_device/services/contact_geography.h"

#include <gtest/gtest.h>

using namespace yorbi;

namespace {

ContactEntry contact(const char *name, QStringList numbers, QList<PostalAddress> addresses = {})
{
    // Without addresses the info pointer stays empty, so a contact with only numbers carries no
    // ContactInfo.
    ContactInfoPtr info;
    if (!addresses.isEmpty())
        info = std::make_shared<const ContactInfo>(ContactInfo::Texts{}, QList<LabeledPhone>{}, QList<LabeledEmail>{}, addresses);
    return ContactEntry{QString::fromUtf8(name), QString::fromUtf8(name), std::move(numbers), std::nullopt, std::move(info)};
}

PostalAddress address(const char *country, const char *region, const char *city, const char *street = "")
{
    // Every address gets postal code "1000" and an empty last field, so cases differ only in
    // street, city, region and country.
    return PostalAddress{QString::fromUtf8(street), QString::fromUtf8(city), QString::fromUtf8(region), QStringLiteral("1000"),
                         QString::fromUtf8(country), std::nullopt};
}

QStringList names(const auto &tallies)
{
    QStringList result;
    for (const auto &tally : tallies)
        result.append(tally.name + u'=' + QString::number(tally.count));
    return result;
}

QStringList contactNames(const QList<ContactEntry> &contacts)
{
    QStringList result;
    for (const ContactEntry &entry : contacts)
        result.append(entry.name);
    return result;
}

} // namespace

TEST(ContactGeography, AnEmptyListHasNothing)
{
    const ContactGeography geography = ContactGeography::of({});
    EXPECT_TRUE(geography.countries().isEmpty());
    EXPECT_EQ(geography.total(), 0);
    EXPECT_TRUE(geography.pie().isEmpty());
}

TEST(ContactGeography, PlacesEachContactOnceByNumberThenAddress)
{
    // Ann counts once despite two numbers; Lyon's unplaceable +999 number gives way to its French
    // address; "later" has no country but its city Paris is still counted; "nowhere" falls to
    // Unknown.
    const ContactGeography geography = ContactGeography::of({
        contact("Ann", {"+15550001111", "+442079460958"}),                   // the +1 number sorts first
        contact("free", {"+18005550000"}),
        contact("Lyon", {"+9991234567"}, {address("France", "", "Lyon")}),
        contact("later", {}, {address("", "", "", "Main St"), address("", "", "Paris")}),
        contact("nowhere", {"+9991234567"}),
        contact("blank", {}, {address(" ", "", "")}),                        // a blank counts as text
    });
    EXPECT_EQ(geography.total(), 6);
    // Six contacts, one entry each; the " " country sorts among the named ones, and Unknown comes
    // last despite a count of 2.
    EXPECT_EQ(names(geography.countries()), (QStringList{"United States=2", " =1", "France=1", "Unknown=2"}));

    const CountryTally &us = geography.countries()[0];
    EXPECT_EQ(names(us.regions), (QStringList{"Toll-free/Non-geographic=1", "Unknown=1"}));
    EXPECT_TRUE(us.regions[1].cities.isEmpty()); // its only city is "Unknown"
    EXPECT_EQ(contactNames(us.regions[1].contacts), QStringList{"Ann"});

    const CountryTally &france = geography.countries()[2];
    ASSERT_EQ(france.regions.size(), 1);
    EXPECT_EQ(names(france.regions[0].cities), QStringList{"Lyon=1"}); // a real city keeps the list

    const CountryTally &unknown = geography.countries()[3];
    EXPECT_EQ(names(unknown.regions), QStringList{"Unknown=2"});
    // Named cities come before Unknown; "nowhere" has no address, so it lands in the Unknown city.
    EXPECT_EQ(names(unknown.regions[0].cities), (QStringList{"Paris=1", "Unknown=1"}));
    EXPECT_EQ(contactNames(unknown.regions[0].contacts), (QStringList{"later", "nowhere"}));
}

TEST(ContactGeography, OrdersUnknownLastThenByCountThenByName)
{
    QList<ContactEntry> contacts;
    const auto add = [&](const char *country, const char *city, int count) {
        for (int at = 0; at < count; ++at)
            contacts.append(contact(country, {}, {address(country, "Texas", city)}));
    };
    // The literal country "Unknown" goes with unplaced contacts and sorts last although it has the
    // highest count.
    add("Unknown", "", 9);
    add("canada", "", 5);
    add("Brazil", "", 5);
    add("Mexico", "Dallas", 2);
    add("Mexico", "", 1);
    const ContactGeography geography = ContactGeography::of(contacts);
    // Brazil and canada tie at 5 and sort by name; Mexico's contacts with and without a city join
    // one country of 3.
    EXPECT_EQ(names(geography.countries()), (QStringList{"Brazil=5", "canada=5", "Mexico=3", "Unknown=9"}));
    EXPECT_EQ(names(geography.countries()[2].regions[0].cities), (QStringList{"Dallas=2", "Unknown=1"}));
    const QList<PieSlice> pie = geography.pie();
    ASSERT_EQ(pie.size(), 4);
    EXPECT_EQ(pie[3].label, QStringLiteral("Unknown"));
    EXPECT_EQ(pie[3].count, 9);
}

TEST(ContactGeography, SortsContactsByNameIgnoringCase)
{
    const ContactGeography geography = ContactGeography::of(
        {contact("bo", {"+12125550100"}), contact("Ann", {"+12125550101"}), contact("Cy", {"+12125550102"})});
    const RegionTally &newYork = geography.countries()[0].regions[0];
    EXPECT_EQ(newYork.name, QStringLiteral("New York"));
    // "bo" sorts between "Ann" and "Cy", so the comparison ignores case; the city's contact list
    // keeps the same order.
    EXPECT_EQ(contactNames(newYork.contacts), (QStringList{"Ann", "bo", "Cy"}));
    EXPECT_EQ(contactNames(newYork.cities[0].contacts), (QStringList{"Ann", "bo", "Cy"}));
}
