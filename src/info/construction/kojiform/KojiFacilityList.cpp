// The facility list's rules; the tab strips of the window follow them.
#include "info/construction/kojiform/KojiFacilityList.h"

#include <cmath>

namespace dt {

// Keeps the two indexes facility_ and building_ valid for the nested lists, so that the accessors
// and the store methods can use them without a check. setFacilities fills empty lists with blank
// entries, the add methods append and select, and the delete methods refuse the last entry and
// then pull the index back into range. A change of facility sets building_ to 0, because the old
// index may lie past the end of the other facility's buildings.
void KojiFacilityList::setFacilities(const QList<FacilityEntry> &facilities)
{
    facilities_ = facilities;
    if (facilities_.isEmpty())
        facilities_.append(FacilityEntry{});
    for (FacilityEntry &f : facilities_)
        if (f.buildings.isEmpty())
            f.buildings.append(BuildingEntry{});
    facility_ = building_ = 0;
}

int KojiFacilityList::BuildingCount() const { return int(facilities_[facility_].buildings.size()); }

void KojiFacilityList::setCurrentFacility(int index)
{
    if (index < 0 || index >= FacilityCount())
        return;
    facility_ = index;
    building_ = 0;
}

void KojiFacilityList::setCurrentBuilding(int index)
{
    if (index >= 0 && index < BuildingCount())
        building_ = index;
}

void KojiFacilityList::AddFacility()
{
    facilities_.append(FacilityEntry{{}, {}, {}, {}, {BuildingEntry{}}});
    facility_ = FacilityCount() - 1;
    building_ = 0;
}

void KojiFacilityList::AddBuilding()
{
    facilities_[facility_].buildings.append(BuildingEntry{});
    building_ = BuildingCount() - 1;
}

bool KojiFacilityList::DeleteFacility()
{
    if (FacilityCount() <= 1)
        return false;
    facilities_.removeAt(facility_);
    // The same index now names the facility that followed. Only after removing the last one is it
    // too high: with three facilities and index 2 removed, min(2, 1) selects 1.
    facility_ = std::min(facility_, FacilityCount() - 1);
    building_ = 0;
    return true;
}

bool KojiFacilityList::DeleteBuilding()
{
    if (BuildingCount() <= 1)
        return false;
    facilities_[facility_].buildings.removeAt(building_);
    building_ = std::min(building_, BuildingCount() - 1);
    return true;
}

void KojiFacilityList::StoreFacilityField(Field field, const QString &text)
{
    FacilityEntry &f = facilities_[facility_];
    switch (field) {
    case Field::Code: f.ShisetsuCode = text; break;
    case Field::Name: f.ShisetsuName = text; break;
    case Field::Latitude: f.ShisetsuLat = text; break;
    case Field::Longitude: f.ShisetsuLon = text; break;
    case Field::Address: break;
    }
}

void KojiFacilityList::StoreBuildingField(Field field, const QString &text)
{
    BuildingEntry &b = facilities_[facility_].buildings[building_];
    switch (field) {
    case Field::Code: b.BuildingCode = text; break;
    case Field::Name: b.BuildingName = text; break;
    case Field::Address: b.BuildingAddr = text; break;
    case Field::Latitude: b.BuildingLat = text; break;
    case Field::Longitude: b.BuildingLon = text; break;
    }
}

QString KojiFacilityList::ReferencePointText(double value)
{
    // Halves round upwards, for negative values too. Trailing zeros are kept, so 35.5 becomes
    // "35.500000".
    return QString::number(std::floor(value * 1000000.0 + 0.5) / 1000000.0, 'f', 6);
}

} // namespace dt
