#pragma once

#include "yorbi_device/models/contact_entry.h"
#include "yorbi_device/services/area_codes.h"

#include <QList>
#include <QString>

namespace yorbi {

struct CityTally
{
    QString name; // or "Unknown"
    int count = 0;
    QList<ContactEntry> contacts; // by name
};

struct RegionTally
{
    QString name; // or "Unknown"
    int count = 0;
    QList<CityTally> cities;      // empty when the region's only city is "Unknown"
    QList<ContactEntry> contacts; // every contact of the region, by name
};

struct CountryTally
{
    QString name; // or "Unknown"
    int count = 0;
    QList<RegionTally> regions;
};

struct PieSlice
{
    int count = 0;
    QString label;
};

// Contacts broken down by country, region and city, each contact placed once: by its first
// number that can be placed, else by its first postal address that names a place.
class ContactGeography
{
public:
    static ContactGeography of(const QList<ContactEntry> &contacts);

    const QList<CountryTally> &countries() const { return m_countries; }
    int total() const { return m_total; }
    // One slice per country, in the order of countries().
    QList<PieSlice> pie() const;

private:
    static GeoPlace placeFor(const ContactEntry &contact);

    QList<CountryTally> m_countries;
    int m_total = 0;
};

} // namespace yorbi
