// The construction plans (施工計画書, PLAN) and, as their twin, the facility documents: the record
// operations of one record table with original files in its ORG folder and reserve lines. The
// facility documents' own names are in mdlRuleFacility.h; both run on the twin functions here.
#pragma once

#include "categories/CategoryModule.h"
#include "categories/CivilRecordCategory.h"

#include <QString>
#include <cstdint>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

class DetailGrid;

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

std::int32_t CountItems(const Twin &t);
std::int32_t CountOrgFiles(const Twin &t, std::int32_t id);
void SetListColumns(const Twin &t, QTreeWidget *list);
void FillListItem(const Twin &t, QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record);
void FillList(const Twin &t, QTreeWidget *list);
void RefreshListItem(const Twin &t, std::int32_t id, QTreeWidget *list);
void RefreshTreeNode(const Twin &t, std::int32_t id, QTreeWidget *tree);
Documents GetNodes(const Twin &t);
// The node of the lowest id alone; an empty Key when there is none.
Document GetFirstNode(const Twin &t);
void LoadCandidates(const Twin &t);
QString CandidateText(const Twin &t);
void SetGridComboList(const Twin &t, DetailGrid *grid);
void FillGrid(const Twin &t, DetailGrid *grid, std::int32_t id);
void SaveGrid(const Twin &t, DetailGrid *grid, std::int32_t id, int row, QString &value, bool &cancel);
std::int32_t New(const Twin &t, QTreeWidget *tree, QTreeWidget *list, const QString &name);
bool Delete(const Twin &t, std::int32_t id, QTreeWidget *tree, QTreeWidget *list);
void Renumber(const Twin &t, const RenumberMap &map, QTreeWidget *list, QTreeWidget *tree);

// The category module the main window calls for one twin.
std::shared_ptr<CategoryModule> MakeModule(const Twin &t);

} // namespace plantwin

std::int32_t CountPlanItems();
std::int32_t CountPlanOrgFiles(std::int32_t planid);
void SetPlanListColumns(QTreeWidget *list);
void FillPlanListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record);
void FillPlanList(QTreeWidget *list);
void RefreshPlanListItem(std::int32_t planid, QTreeWidget *list);
void RefreshPlanTreeNode(std::int32_t planid, QTreeWidget *tree);
Documents GetPlanNodes();
Document GetFirstPlanNode();
void LoadPlanCandidates();
void SetPlanGridComboList(DetailGrid *grid);
void FillPlanGrid(DetailGrid *grid, std::int32_t planid);
void SavePlanGrid(DetailGrid *grid, std::int32_t planid, int row, QString &value, bool &cancel);
std::int32_t NewPlan(QTreeWidget *tree, QTreeWidget *list, const QString &name);
bool DeletePlan(std::int32_t planid, QTreeWidget *tree, QTreeWidget *list);
void RenumberPlan(const RenumberMap &newIds, QTreeWidget *list, QTreeWidget *tree);

// Registers the plans (and the facility documents) with the main window's category registry.
void RegisterPlanModule();

} // namespace dt
