// The facility documents (設備図書; 完成図書 under the agricultural electric-communication edition,
// FACILITY): the twins of the construction plans, on tFACILITY and its file and reserve tables.
#pragma once

#include "categories/mdlRulePlan.h"

namespace dt {

std::int32_t CountFacilityItems();
std::int32_t CountFacilityOrgFiles(std::int32_t facilityid);
void SetFacilityListColumns(QTreeWidget *list);
void FillFacilityListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record);
void FillFacilityList(QTreeWidget *list);
void RefreshFacilityListItem(std::int32_t facilityid, QTreeWidget *list);
void RefreshFacilityTreeNode(std::int32_t facilityid, QTreeWidget *tree);
Documents GetFacilityNodes();
Document GetFirstFacilityNode();
void LoadFacilityCandidates();
void SetFacilityGridComboList(DetailGrid *grid);
void FillFacilityGrid(DetailGrid *grid, std::int32_t facilityid);
void SaveFacilityGrid(DetailGrid *grid, std::int32_t facilityid, int row, QString &value, bool &cancel);
std::int32_t NewFacility(QTreeWidget *tree, QTreeWidget *list, const QString &name);
bool DeleteFacility(std::int32_t facilityid, QTreeWidget *tree, QTreeWidget *list);
void RenumberFacility(const RenumberMap &newIds, QTreeWidget *list, QTreeWidget *tree);

void RegisterFacilityModule();

} // namespace dt
