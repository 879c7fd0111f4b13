// The construction plans and their twins, the facility documents: lists, nodes, the property grid
// with its one name drop-down, new, delete and renumbering over the shared civil record operations.
#include "mdlRulePlan.h"

#include "mdlRuleFacility.h"
#include "mdlRuleFiles.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "views/DetailGrid.h"
#include "views/GridRowDefs.h"

#include <QHash>
#include <QTreeWidget>

namespace dt {

namespace plantwin {

const Twin &Plans()
{
    static const Twin twin{{23, 24, 25, u"planid", u"planname", u"plan", u"施工計画書", u"施工計画書",
                            u"新しい施工計画書", 13},
                           u"plan", int(RecordKind::Plan)};
    return twin;
}

const Twin &Facilities()
{
    static const Twin twin{{38, 39, 40, u"facilityid", u"facilityname", u"facility", u"設備図書", u"設備図書",
                            u"新しい設備図書", 27},
                           u"facility", int(RecordKind::Facility)};
    return twin;
}

namespace {

// The name drop-down of each twin, kept between calls as the only state of the module.
QString &candidateCache(const Twin &t)
{
    static QHash<int, QString> cache;
    return cache[t.def.recordCode];
}

int gridBase(const Twin &t)
{
    return GridBlockFor(RecordKind(t.recordKind), GetIndexRule());
}

} // namespace

std::int32_t CountItems(const Twin &t) { return CountCivilRecords(t.def); }
std::int32_t CountOrgFiles(const Twin &t, std::int32_t id) { return CountCivilOrgFiles(t.def, id); }

void SetListColumns(const Twin &t, QTreeWidget *list)
{
    const ListColumnDef columns[] = {
        {t.def.nameField, u"名称", 2700, false},
        {u"serialno", u"シリアル番号", 1200, true},
        {u"filecount", u"ファイル数", 990, false},
    };
    SetListColumns(list, columns, QStringLiteral("serialno"));
}

void FillListItem(const Twin &t, QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record)
{
    FillCivilListItem(t.def, row, list, record);
}

void FillList(const Twin &t, QTreeWidget *list)
{
    const ListColumnDef columns[] = {
        {t.def.nameField, u"名称", 2700, false},
        {u"serialno", u"シリアル番号", 1200, true},
        {u"filecount", u"ファイル数", 990, false},
    };
    FillCivilList(t.def, list, columns, QStringLiteral("serialno"), {});
}

void RefreshListItem(const Twin &t, std::int32_t id, QTreeWidget *list) { RefreshCivilListItem(t.def, id, list); }

void RefreshTreeNode(const Twin &t, std::int32_t id, QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree ? FindNodeByKey(tree, t.def.NodePrefix() + QString::number(id)) : nullptr;
    if (!node)
        return;
    try {
        auto rs = ReadCivilRecord(t.def, id);
        if (rs && !rs->Eof())
            node->setText(0, DBText(rs->Value(t.def.NameField())));
    } catch (const RuntimeError &) {
    }
}

Documents GetNodes(const Twin &t) { return GetCivilNodes(t.def); }

Document GetFirstNode(const Twin &t)
{
    const Documents all = GetNodes(t);
    return all.Count() > 0 ? *all.Item(1) : Document{};
}

void LoadCandidates(const Twin &t)
{
    try {
        candidateCache(t) = GetCandidateList(t.def.nameCandidateList, QStringLiteral("|"));
    } catch (const RuntimeError &) {
    }
}

QString CandidateText(const Twin &t) { return candidateCache(t); }

void SetGridComboList(const Twin &t, DetailGrid *grid)
{
    if (!grid)
        return;
    const int k = grid->Row() - grid->FixedRows();
    dt::SetGridComboList(grid, k == 1 ? candidateCache(t) : QString());
}

void FillGrid(const Twin &t, DetailGrid *grid, std::int32_t id)
{
    if (!grid)
        return;
    QStringList values;
    bool exists = false;
    try {
        auto rs = ReadCivilRecord(t.def, id);
        if (rs && !rs->Eof()) {
            exists = true;
            for (const QString &field : {QStringLiteral("serialno"), t.def.NameField(), QStringLiteral("compnote"),
                                         QStringLiteral("ordernote")})
                values << DBText(rs->Value(field));
            values << ReadReserveLines(t.def.reserveCode, t.def.IdField(), id);
        }
    } catch (const RuntimeError &) {
    }
    FillPropertyGrid(grid, gridBase(t), values, exists);
    ApplyCivilGridHelpTexts(grid, gridBase(t));
    LoadCandidates(t);
}

void SaveGrid(const Twin &t, DetailGrid *grid, std::int32_t id, int row, QString &value, bool &cancel)
{
    static const char16_t *const fields[] = {u"serialno", nullptr, u"compnote", u"ordernote"};
    if (row < 0 || row > 4)
        return;
    const GridRowRule rule = GridRowRuleOf(grid, row);
    try {
        ProjectTransaction trans;
        if (row == 4) {
            WriteReserveLines(t.def.reserveCode, t.def.IdField(), id, value, rule.type, rule.bytes);
        } else {
            value = ConvertGridValue(value, rule);
            WriteCivilField(t.def, id, row == 1 ? t.def.NameField() : QString::fromUtf16(fields[row]), value);
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        cancel = true;
        return;
    }
    if (row == 1 && !value.isEmpty() && OfferCandidate(t.def.nameCandidateList, value))
        LoadCandidates(t);
}

std::int32_t New(const Twin &t, QTreeWidget *tree, QTreeWidget *list, const QString &name)
{
    const std::int32_t id = NewCivilRecord(t.def, tree, list, QString::fromUtf16(t.folderKey), name, {});
    if (id > 0 && !name.isEmpty())
        LoadCandidates(t);
    return id;
}

bool Delete(const Twin &t, std::int32_t id, QTreeWidget *tree, QTreeWidget *list)
{
    return DeleteCivilRecord(t.def, id, tree, list);
}

void Renumber(const Twin &t, const RenumberMap &map, QTreeWidget *list, QTreeWidget *tree)
{
    RenumberCivilRecords(t.def, map, list, tree);
}

namespace {

class TwinModule : public CategoryModule
{
public:
    explicit TwinModule(const Twin &t) : t_(t) {}
    std::int32_t Count(const CategoryScope &) override { return CountItems(t_); }
    Documents Nodes(const CategoryScope &) override { return GetNodes(t_); }
    void FillList(QTreeWidget *docList, const CategoryScope &) override { plantwin::FillList(t_, docList); }
    void FillFileList(QTreeWidget *fileList, std::int32_t id, const CategoryScope &) override
    {
        FillOrgFileList(t_.def.orgCode, id, fileList);
    }
    void FillGrid(DetailGrid *grid, std::int32_t id, const CategoryScope &) override { plantwin::FillGrid(t_, grid, id); }
    void SetGridComboList(DetailGrid *grid, const CategoryScope &) override { plantwin::SetGridComboList(t_, grid); }
    void SaveGrid(DetailGrid *grid, std::int32_t id, int rowIndex, QString &value, bool &refused,
                  const CategoryScope &) override
    {
        plantwin::SaveGrid(t_, grid, id, rowIndex, value, refused);
    }
    void RefreshListItem(std::int32_t id, QTreeWidget *docList, const CategoryScope &) override
    {
        plantwin::RefreshListItem(t_, id, docList);
    }
    void RefreshTreeNode(std::int32_t id, QTreeWidget *tree, bool, bool, const CategoryScope &) override
    {
        plantwin::RefreshTreeNode(t_, id, tree);
    }
    void Renumber(const RenumberMap &map, QTreeWidget *docList, QTreeWidget *tree, const CategoryScope &) override
    {
        plantwin::Renumber(t_, map, docList, tree);
    }
    void RenumberOrgFiles(std::int32_t id, const RenumberMap &map, QTreeWidget *fileList, const CategoryScope &) override
    {
        dt::RenumberOrgFiles(t_.def.orgCode, id, map, fileList);
    }

private:
    const Twin &t_;
};

} // namespace

std::shared_ptr<CategoryModule> MakeModule(const Twin &t) { return std::make_shared<TwinModule>(t); }

} // namespace plantwin

using plantwin::Plans;

std::int32_t CountPlanItems() { return plantwin::CountItems(Plans()); }
std::int32_t CountPlanOrgFiles(std::int32_t planid) { return plantwin::CountOrgFiles(Plans(), planid); }
void SetPlanListColumns(QTreeWidget *list) { plantwin::SetListColumns(Plans(), list); }
void FillPlanListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record)
{
    plantwin::FillListItem(Plans(), row, list, record);
}
void FillPlanList(QTreeWidget *list) { plantwin::FillList(Plans(), list); }
void RefreshPlanListItem(std::int32_t planid, QTreeWidget *list) { plantwin::RefreshListItem(Plans(), planid, list); }
void RefreshPlanTreeNode(std::int32_t planid, QTreeWidget *tree) { plantwin::RefreshTreeNode(Plans(), planid, tree); }
Documents GetPlanNodes() { return plantwin::GetNodes(Plans()); }
Document GetFirstPlanNode() { return plantwin::GetFirstNode(Plans()); }
void LoadPlanCandidates() { plantwin::LoadCandidates(Plans()); }
void SetPlanGridComboList(DetailGrid *grid) { plantwin::SetGridComboList(Plans(), grid); }
void FillPlanGrid(DetailGrid *grid, std::int32_t planid) { plantwin::FillGrid(Plans(), grid, planid); }
void SavePlanGrid(DetailGrid *grid, std::int32_t planid, int row, QString &value, bool &cancel)
{
    plantwin::SaveGrid(Plans(), grid, planid, row, value, cancel);
}
std::int32_t NewPlan(QTreeWidget *tree, QTreeWidget *list, const QString &name)
{
    return plantwin::New(Plans(), tree, list, name);
}
bool DeletePlan(std::int32_t planid, QTreeWidget *tree, QTreeWidget *list)
{
    return plantwin::Delete(Plans(), planid, tree, list);
}
void RenumberPlan(const RenumberMap &newIds, QTreeWidget *list, QTreeWidget *tree)
{
    plantwin::Renumber(Plans(), newIds, list, tree);
}

void RegisterPlanModule()
{
    RegisterCategoryModule(QLatin1String(category::Plan), plantwin::MakeModule(Plans()));
}

} // namespace dt
