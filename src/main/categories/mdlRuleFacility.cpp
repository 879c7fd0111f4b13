// The facility documents: every operation is the construction plans' twin function on tFACILITY.
#include "categories/mdlRuleFacility.h"

namespace dt {

using plantwin::Facilities;

// Binds the shared plantwin functions to the facility documents by passing Facilities() in every
// call, so the rules for counting, listing, editing and renumbering live in plantwin, and a change
// there reaches every document table that uses them.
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
GridSave SaveFacilityGrid(ui::Feedback &feedback, std::int32_t facilityid, int row, const QString &value)
{
    // The result goes back unchanged, so a refused value and any other rows to refresh are
    // reported just as plantwin reports them.
    return plantwin::SaveGrid(feedback, Facilities(), facilityid, row, value);
}
RecordChange NewFacility(ui::Feedback &feedback, const QString &name) { return plantwin::New(feedback, Facilities(), name); }
RecordChange DeleteFacility(ui::Feedback &feedback, std::int32_t facilityid) { return plantwin::Delete(feedback, Facilities(), facilityid); }
RecordChange RenumberFacility(ui::Feedback &feedback, const RenumberMap &newIds, const ShownRows &shown)
{
    return plantwin::Renumber(feedback, Facilities(), newIds, shown);
}

// Has to run before the facility category is used through its registered module. The module gets
// its table from the same Facilities() as the functions above, so both work on the same records.
void RegisterFacilityModule(const CategoryServices &services)
{
    RegisterCategoryModule(QLatin1String(category::Facility), plantwin::MakeModule(services, Facilities()));
}

} // namespace dt
