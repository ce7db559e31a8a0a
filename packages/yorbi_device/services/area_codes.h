#pragma once

#include <QString>

#include <optional>

namespace yorbi {

// Where a telephone number belongs: a country, and for the North American plan a region and city.
struct GeoPlace
{
    QString country;               // "Unknown" when the number is not placed
    std::optional<QString> region; // for toll-free codes "Toll-free/Non-geographic"
    std::optional<QString> city;

    static const GeoPlace &unknown();
    static const GeoPlace &unitedStates();

    // The filled fields joined by " / ", such as "United States / Alabama / Birmingham".
    QString toString() const;
    bool operator==(const GeoPlace &) const = default;
};

size_t qHash(const GeoPlace &place, size_t seed = 0);

// Places a number in international form by its calling code and, in the North American plan,
// its area code. Stateless; the tables are built on first use.
class AreaCodeGeography
{
public:
    // Never fails: at worst the "Unknown" place.
    GeoPlace lookup(QStringView number) const;

    static const AreaCodeGeography &shared();

    // The sizes of the built-in tables.
    static qsizetype areaCodeCount();
    static qsizetype callingCodeCount();

private:
    static GeoPlace nanp(QStringView digits);
};

} // namespace yorbi
