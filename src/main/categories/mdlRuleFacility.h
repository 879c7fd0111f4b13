// The facility documents (設備図書; 完成図書 under the agricultural electric-communication edition,
// FACILITY): the twins of the construction plans, on tFACILITY and its file and reserve tables.
#pragma once

#include "categories/mdlRulePlan.h"

namespace dt {

std::int32_t CountFacilityItems();
std::int32_t CountFacilityOrgFiles(std::int32_t facilityid);
ListContent FillFacilityList();
std::optional<ListRow> RefreshFacilityListItem(std::int32_t facilityid);
Documents GetFacilityNodes();
Document GetFirstFacilityNode();
void LoadFacilityCandidates();
QString SetFacilityGridComboList(int row);
GridContent FillFacilityGrid(std::int32_t facilityid);
GridSave SaveFacilityGrid(ui::Feedback &feedback, std::int32_t facilityid, int row, const QString &value);
RecordChange NewFacility(ui::Feedback &feedback, const QString &name);
RecordChange DeleteFacility(ui::Feedback &feedback, std::int32_t facilityid);
RecordChange RenumberFacility(ui::Feedback &feedback, const RenumberMap &newIds, const ShownRows &shown = {});

void RegisterFacilityModule(const CategoryServices &services);

} // namespace dt
