// The facility documents: every operation is the construction plans' twin function on tFACILITY.
#include "mdlRuleFacility.h"

namespace dt {

using plantwin::Facilities;

std::int32_t CountFacilityItems() { return plantwin::CountItems(Facilities()); }
std::int32_t CountFacilityOrgFiles(std::int32_t facilityid) { return plantwin::CountOrgFiles(Facilities(), facilityid); }
void SetFacilityListColumns(QTreeWidget *list) { plantwin::SetListColumns(Facilities(), list); }
void FillFacilityListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record)
{
    plantwin::FillListItem(Facilities(), row, list, record);
}
void FillFacilityList(QTreeWidget *list) { plantwin::FillList(Facilities(), list); }
void RefreshFacilityListItem(std::int32_t facilityid, QTreeWidget *list)
{
    plantwin::RefreshListItem(Facilities(), facilityid, list);
}
void RefreshFacilityTreeNode(std::int32_t facilityid, QTreeWidget *tree)
{
    plantwin::RefreshTreeNode(Facilities(), facilityid, tree);
}
Documents GetFacilityNodes() { return plantwin::GetNodes(Facilities()); }
Document GetFirstFacilityNode() { return plantwin::GetFirstNode(Facilities()); }
void LoadFacilityCandidates() { plantwin::LoadCandidates(Facilities()); }
void SetFacilityGridComboList(DetailGrid *grid) { plantwin::SetGridComboList(Facilities(), grid); }
void FillFacilityGrid(DetailGrid *grid, std::int32_t facilityid) { plantwin::FillGrid(Facilities(), grid, facilityid); }
void SaveFacilityGrid(DetailGrid *grid, std::int32_t facilityid, int row, QString &value, bool &cancel)
{
    plantwin::SaveGrid(Facilities(), grid, facilityid, row, value, cancel);
}
std::int32_t NewFacility(QTreeWidget *tree, QTreeWidget *list, const QString &name)
{
    return plantwin::New(Facilities(), tree, list, name);
}
bool DeleteFacility(std::int32_t facilityid, QTreeWidget *tree, QTreeWidget *list)
{
    return plantwin::Delete(Facilities(), facilityid, tree, list);
}
void RenumberFacility(const RenumberMap &newIds, QTreeWidget *list, QTreeWidget *tree)
{
    plantwin::Renumber(Facilities(), newIds, list, tree);
}

void RegisterFacilityModule()
{
    RegisterCategoryModule(QLatin1String(category::Facility), plantwin::MakeModule(Facilities()));
}

} // namespace dt
