// The facility documents: every operation is the construction plans' twin function on tFACILITY.
#include "mdlRuleFacility.h"

namespace dt {

using plantwin::Facilities;

std::int32_t CountFacilityItems() { return plantwin::CountItems(Facilities()); }
std::int32_t CountFacilityOrgFiles(std::int32_t facilityid) { return plantwin::CountOrgFiles(Facilities(), facilityid); }
ListContent FillFacilityList() { return plantwin::FillList(Facilities()); }
std::optional<ListRow> RefreshFacilityListItem(std::int32_t facilityid)
{
    return plantwin::RefreshListItem(Facilities(), facilityid);
}
Documents GetFacilityNodes() { return plantwin::GetNodes(Facilities()); }
Document GetFirstFacilityNode() { return plantwin::GetFirstNode(Facilities()); }
void LoadFacilityCandidates() { plantwin::LoadCandidates(Facilities()); }
QString SetFacilityGridComboList(int row) { return plantwin::GridComboList(Facilities(), row); }
GridContent FillFacilityGrid(std::int32_t facilityid) { return plantwin::FillGrid(Facilities(), facilityid); }
GridSave SaveFacilityGrid(std::int32_t facilityid, int row, const QString &value)
{
    return plantwin::SaveGrid(Facilities(), facilityid, row, value);
}
RecordChange NewFacility(const QString &name) { return plantwin::New(Facilities(), name); }
RecordChange DeleteFacility(std::int32_t facilityid) { return plantwin::Delete(Facilities(), facilityid); }
RecordChange RenumberFacility(const RenumberMap &newIds, const ShownRows &shown)
{
    return plantwin::Renumber(Facilities(), newIds, shown);
}

void RegisterFacilityModule()
{
    RegisterCategoryModule(QLatin1String(category::Facility), plantwin::MakeModule(Facilities()));
}

} // namespace dt
