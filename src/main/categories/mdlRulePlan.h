// The construction plans (施工計画書, PLAN) and, as their twin, the facility documents: the record
// operations of one record table with original files in its ORG folder and reserve lines. The
// facility documents' own names are in mdlRuleFacility.h; both run on the twin functions here.
#pragma once

#include "categories/CategoryData.h"
#include "categories/CategoryModule.h"
#include "categories/CivilRecordCategory.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace dt {

namespace plantwin {

// What differs between the plans and the facility documents.
struct Twin
{
    CivilCategoryDef def;
    const char16_t *folderKey; // the tree's category node: plan, facility
    int recordKind;            // RecordKind of the grid blocks
};
const Twin &Plans();
const Twin &Facilities();

// The twin's records: name, serial number and file count, each under the category's folder.
CivilRecords Records(const Twin &t);
std::int32_t CountItems(const Twin &t);
std::int32_t CountOrgFiles(const Twin &t, std::int32_t id);
// The twin's list, row by row; FillList holds it whole.
void ReadList(const Twin &t, ListSink &sink);
ListContent FillList(const Twin &t);
std::optional<ListRow> RefreshListItem(const Twin &t, std::int32_t id);
Documents GetNodes(const Twin &t);
// The node of the lowest id alone; an empty Key when there is none.
Document GetFirstNode(const Twin &t);
void LoadCandidates(const Twin &t);
QString CandidateText(const Twin &t);
// The name row offers the name candidates; the other rows are typed.
QString GridComboList(const Twin &t, int row);
GridContent FillGrid(const Twin &t, std::int32_t id);
// Stores one grid data row; when stored, announces the record's row and node text.
GridSave SaveGrid(ui::Feedback &feedback, const Twin &t, std::int32_t id, int row, const QString &value, const ConfirmStep &confirm = {});
// Announced; nothing on failure or refusal.
RecordChange New(ui::Feedback &feedback, const Twin &t, const QString &name);
RecordChange Delete(ui::Feedback &feedback, const Twin &t, std::int32_t id);
RecordChange Renumber(ui::Feedback &feedback, const Twin &t, const RenumberMap &map, const ShownRows &shown = {});

// The category module the main window calls for one twin.
std::shared_ptr<CategoryModule> MakeModule(const CategoryServices &services, const Twin &t);

} // namespace plantwin

std::int32_t CountPlanItems();
std::int32_t CountPlanOrgFiles(std::int32_t planid);
ListContent FillPlanList();
std::optional<ListRow> RefreshPlanListItem(std::int32_t planid);
Documents GetPlanNodes();
Document GetFirstPlanNode();
void LoadPlanCandidates();
QString SetPlanGridComboList(int row);
GridContent FillPlanGrid(std::int32_t planid);
GridSave SavePlanGrid(ui::Feedback &feedback, std::int32_t planid, int row, const QString &value);
RecordChange NewPlan(ui::Feedback &feedback, const QString &name);
RecordChange DeletePlan(ui::Feedback &feedback, std::int32_t planid);
RecordChange RenumberPlan(ui::Feedback &feedback, const RenumberMap &newIds, const ShownRows &shown = {});

// Registers the plans (and the facility documents) with the main window's category registry.
void RegisterPlanModule(const CategoryServices &services);

} // namespace dt
