// The facilities and buildings of the building-works form between load and save, without the window:
// always at least one facility holding at least one building, the facility and building shown, adding
// and deleting (never the last one), and a box's text kept into the one shown. The window's two tab
// strips mirror the counts and the current indexes.
#pragma once

#include "info/construction/record/KojiRecord.h"

namespace dt {

class KojiFacilityList
{
public:
    // The list as loaded, completed to one facility with one building where it is short.
    void setFacilities(const QList<FacilityEntry> &facilities);
    const QList<FacilityEntry> &Facilities() const { return facilities_; }

    int FacilityCount() const { return int(facilities_.size()); }
    // The buildings of the current facility.
    int BuildingCount() const;
    int CurrentFacility() const { return facility_; }
    int CurrentBuilding() const { return building_; }
    // Showing another facility shows its first building.
    void setCurrentFacility(int index);
    void setCurrentBuilding(int index);
    const FacilityEntry &Facility() const { return facilities_[facility_]; }
    const BuildingEntry &Building() const { return facilities_[facility_].buildings[building_]; }

    // An empty facility with one empty building at the end, made current.
    void AddFacility();
    // An empty building at the end of the current facility, made current.
    void AddBuilding();
    // Removes the current facility (building); false when it is the only one. The one now at its
    // place (or the last) becomes current.
    bool DeleteFacility();
    bool DeleteBuilding();

    enum class Field { Code, Name, Address, Latitude, Longitude };
    // A box's text into the current facility or building (a facility has no address).
    void StoreFacilityField(Field field, const QString &text);
    void StoreBuildingField(Field field, const QString &text);

    // A reference point from the coordinate dialog as its box shows it: rounded to six decimals.
    static QString ReferencePointText(double value);

private:
    QList<FacilityEntry> facilities_{FacilityEntry{{}, {}, {}, {}, {BuildingEntry{}}}};
    int facility_ = 0;
    int building_ = 0;
};

} // namespace dt
