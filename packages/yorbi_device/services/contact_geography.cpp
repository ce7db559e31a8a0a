/*
 * Groups contacts into a country, region and city tree and counts them. placeFor places each
 * contact once, and of() files the contacts into nested InOrder maps keyed by name, with a missing
 * region or city filed under "Unknown". It then turns the maps into tallies: members are sorted by
 * lower-case name, and every level is ordered by byCountThenName, so "Unknown" always comes last.
 * pie() turns the sorted countries into slices.
 */
#include "yorbi_device/services/contact_geography.h"

#include <QHash>

#include <algorithm>

namespace yorbi {

namespace {

const QString &unknownName()
{
    static const QString name = QStringLiteral("Unknown");
    return name;
}

// "Unknown" last, then the larger count, then the names in lower case.
template<typename Tally>
bool byCountThenName(const Tally &a, const Tally &b)
{
    const bool unknownA = a.name == unknownName();
    const bool unknownB = b.name == unknownName();
    // When only one side is "Unknown", a comes first exactly when b is the unknown one, so
    // "Unknown" sinks below even a larger count.
    if (unknownA != unknownB)
        return unknownB;
    if (a.count != b.count)
        return a.count > b.count;
    // Names that differ only in case compare equal here, so their relative order after std::sort
    // is not fixed.
    return a.name.toLower() < b.name.toLower();
}

void sortByName(QList<ContactEntry> &contacts)
{
    std::sort(contacts.begin(), contacts.end(),
              [](const ContactEntry &a, const ContactEntry &b) { return a.name.toLower() < b.name.toLower(); });
}

// A map that keeps the order in which its keys first came.
template<typename Value>
struct InOrder
{
    QList<std::pair<QString, Value>> items;
    QHash<QString, qsizetype> positions;

    // A new key is appended with a default Value and its position is recorded; the returned
    // reference points into items and is good only until the next new key in this same map.
    Value &operator[](const QString &key)
    {
        const auto found = positions.constFind(key);
        if (found != positions.constEnd())
            return items[*found].second;
        positions.insert(key, items.size());
        items.append({key, Value()});
        return items.back().second;
    }
};

using Cities = InOrder<QList<ContactEntry>>;
using Regions = InOrder<Cities>;

} // namespace

GeoPlace ContactGeography::placeFor(const ContactEntry &contact)
{
    // Numbers are tried in list order; the first one whose lookup gives a country other than
    // "Unknown" wins, and no address is consulted.
    for (const QString &number : contact.numbers) {
        GeoPlace place = AreaCodeGeography::shared().lookup(number);
        if (place.country != unknownName())
            return place;
    }
    if (contact.info) {
        for (const PostalAddress &address : contact.info->addresses()) {
            // An address counts only when at least one of its three fields is filled; the first
            // such address decides.
            if (address.country.isEmpty() && address.region.isEmpty() && address.city.isEmpty())
                continue;
            const auto filled = [](const QString &text) {
                return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
            };
            // A missing country becomes "Unknown" even when the region or city is filled; empty
            // region or city texts become nullopt.
            return GeoPlace{address.country.isEmpty() ? unknownName() : address.country, filled(address.region),
                            filled(address.city)};
        }
    }
    return GeoPlace::unknown();
}

ContactGeography ContactGeography::of(const QList<ContactEntry> &contacts)
{
    InOrder<Regions> grouped;
    for (const ContactEntry &contact : contacts) {
        const GeoPlace place = placeFor(contact);
        // Each [] creates the level on first use; for example, a place with a country but no
        // region or city is filed under that country / "Unknown" / "Unknown".
        grouped[place.country][place.region.value_or(unknownName())][place.city.value_or(unknownName())].append(contact);
    }

    ContactGeography geography;
    // The total counts every contact, including those placed nowhere, so it equals the sum of all
    // country counts.
    geography.m_total = int(contacts.size());
    for (auto &[countryName, regions] : grouped.items) {
        CountryTally country{countryName, 0, {}};
        for (auto &[regionName, cities] : regions.items) {
            RegionTally region{regionName, 0, {}, {}};
            for (auto &[cityName, members] : cities.items) {
                sortByName(members);
                region.count += int(members.size());
                region.contacts.append(members);
                region.cities.append(CityTally{cityName, int(members.size()), members});
            }
            sortByName(region.contacts);
            // For example, when every contact of a region lacks a city, its only city is "Unknown"
            // and the list is emptied, though region.contacts still holds them all.
            if (region.cities.size() == 1 && region.cities.front().name == unknownName())
                region.cities.clear();
            else
                std::sort(region.cities.begin(), region.cities.end(), byCountThenName<CityTally>);
            country.count += region.count;
            country.regions.append(std::move(region));
        }
        std::sort(country.regions.begin(), country.regions.end(), byCountThenName<RegionTally>);
        geography.m_countries.append(std::move(country));
    }
    std::sort(geography.m_countries.begin(), geography.m_countries.end(), byCountThenName<CountryTally>);
    return geography;
}

QList<PieSlice> ContactGeography::pie() const
{
    QList<PieSlice> slices;
    slices.reserve(m_countries.size());
    for (const CountryTally &country : m_countries)
        slices.append(PieSlice{country.count, country.name});
    return slices;
}

} // namespace yorbi
