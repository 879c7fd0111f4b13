// The building-works kinds: what a kind key stands for, the counts, tree nodes and document list of
// a kind, the candidate caches the property grid offers, new items and the 図面総数 that the
// completion drawings keep in step, and the registration of the module with the main window's views.
#include "mdlRuleBuild.h"

#include "BuildKinds.h"
#include "CategoryRecords.h"
#include "CategoryViews.h"
#include "mdlRuleCommon.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "views/mdlDTFolderView.h"

#include <QTreeWidget>
#include <array>

namespace dt {

namespace build {

namespace {

constexpr Kind kKinds[] = {
    {u"b_plan", u"施工計画書", 42, 43, 44, 45, 46, 47, 48, 0, &GetBuildPlanFolder, &GetBuildPlanOrgFolder},
    {u"b_sched", u"工程表", 45, 49, 50, 51, 52, 53, 54, 0, &GetBuildScheduleFolder, &GetBuildScheduleOrgFolder},
    {u"b_meet", u"打合せ簿", 48, 55, 56, 57, 58, 59, 60, 0, &GetBuildMeetFolder, &GetBuildMeetOrgFolder},
    {u"b_mater", u"機材関係資料", 51, 61, 62, 63, 64, 65, 66, 0, &GetBuildMaterialFolder,
     &GetBuildMaterialOrgFolder},
    {u"b_proce", u"施工関係資料", 54, 67, 68, 69, 70, 71, 72, 0, &GetBuildProcessFolder,
     &GetBuildProcessOrgFolder},
    {u"b_inspe", u"検査関係資料", 57, 73, 74, 75, 76, 77, 78, 0, &GetBuildInspectFolder,
     &GetBuildInspectOrgFolder},
    {u"b_salva", u"発生材関係資料", 60, 79, 80, 81, 82, 83, 84, 0, &GetBuildSalvageFolder,
     &GetBuildSalvageOrgFolder},
    {u"b_maint", u"保全に関する資料", 63, 85, 86, 87, 88, 89, 90, 0, &GetBuildMaintFolder,
     &GetBuildMaintOrgFolder},
    {u"b_othrs", u"", 66, 91, 92, 93, 94, 95, 96, 0, &GetBuildOthrsFolder, &GetBuildOthrsOrgFolder},
    {u"b_drawf", u"", 69, 0, 0, 97, 0, 99, 100, 98, &GetBuildDrawfFolder, &GetBuildDrawfOrgFolder},
};

std::array<QString, 6> &caches()
{
    static std::array<QString, 6> c;
    return c;
}

} // namespace

const Kind *Find(const QString &key)
{
    for (const Kind &k : kKinds)
        if (key == QStringView(k.key))
            return &k;
    return nullptr;
}

QString DataFilePath(const QString &kind, const QString &storedName, bool reportRefusal)
{
    return CategoryFilePath(GetBuildDataFolder(kind), storedName, reportRefusal);
}

dao::RecordsetPtr ReadItem(const QString &kind, std::int32_t id)
{
    return OpenTableByCode(GetBuildDataTableCode(kind), QStringLiteral("*"), QStringLiteral("[DataID]=?"), QString(),
                           QVariantList{id});
}

QString Convert(const QString &text, int type, int bytes)
{
    const QString converted = ConvertText(text, ConvertTypeOption(type), bytes, ConvertStringFlags::rsNormal);
    if (!GetConversionMessages().isEmpty())
        SetConversionPending(true);
    return converted;
}

void OfferCandidate(int listCode, const QString &name, std::optional<BuildCache> reload)
{
    if (listCode <= 0 || name.isEmpty())
        return;
    try {
        if (AddCandidateName(listCode, name) && reload)
            caches()[std::size_t(*reload)] = GetCandidateList(listCode, QStringLiteral("|"));
    } catch (const RuntimeError &) {
    }
}

void SetCache(BuildCache cache, const QString &text) { caches()[std::size_t(cache)] = text; }

} // namespace build

using build::Find;

// ---- Mappings -------------------------------------------------------------------------------------

bool IsBuildDrawfKind(const QString &kind) { return kind == u"b_drawf"; }

int GetBuildDataTableCode(const QString &kind)
{
    const build::Kind *k = Find(kind);
    return k ? k->dataTable : 0;
}

int GetBuildOrgTableCode(const QString &kind)
{
    const build::Kind *k = Find(kind);
    return k ? k->dataTable + 1 : 0;
}

int GetBuildReserveTableCode(const QString &kind)
{
    const build::Kind *k = Find(kind);
    return k ? k->dataTable + 2 : 0;
}

QString GetBuildDataTableName(const QString &kind)
{
    const int code = GetBuildDataTableCode(kind);
    return code ? GetTableNameByCode(code) : QString();
}

QString GetBuildOrgTableName(const QString &kind)
{
    const int code = GetBuildOrgTableCode(kind);
    return code ? GetTableNameByCode(code) : QString();
}

QString GetBuildReserveTableName(const QString &kind)
{
    const int code = GetBuildReserveTableCode(kind);
    return code ? GetTableNameByCode(code) : QString();
}

QString GetBuildDataFolder(const QString &kind)
{
    const build::Kind *k = Find(kind);
    return k ? k->dataFolder() : QString();
}

QString GetBuildOrgFolder(const QString &kind)
{
    const build::Kind *k = Find(kind);
    return k ? k->orgFolder() : QString();
}

QString GetBuildNodeKeyPrefix(const QString &kind) { return Find(kind) ? QStringLiteral("dir") + kind : QString(); }
QString GetBuildRowKeyPrefix(const QString &kind) { return Find(kind) ? QStringLiteral("doc") + kind : QString(); }
QString GetBuildFileKeyPrefix(const QString &kind) { return Find(kind) ? QStringLiteral("file") + kind : QString(); }

#define DT_BUILD_LIST_CODE(fn, member)           \
    int fn(const QString &kind)                  \
    {                                            \
        const build::Kind *k = Find(kind);       \
        return k ? k->member : 0;                \
    }
DT_BUILD_LIST_CODE(GetBuildGroup1ListCode, group1List)
DT_BUILD_LIST_CODE(GetBuildGroup2ListCode, group2List)
DT_BUILD_LIST_CODE(GetBuildNameListCode, nameList)
DT_BUILD_LIST_CODE(GetBuildSubNameListCode, subNameList)
DT_BUILD_LIST_CODE(GetBuildSoftwareListCode, softwareList)
DT_BUILD_LIST_CODE(GetBuildOrgSoftwareListCode, orgSoftwareList)
DT_BUILD_LIST_CODE(GetBuildScaleListCode, scaleList)
#undef DT_BUILD_LIST_CODE

QString GetBuildKindInitialGroup(const QString &kind)
{
    const build::Kind *k = Find(kind);
    return k ? QString::fromUtf16(k->initialGroup) : QString();
}

// ---- Counts, tree and list ------------------------------------------------------------------------

std::int32_t CountBuildDataItems(const QString &kind)
{
    const int code = GetBuildDataTableCode(kind);
    return code ? CountByCode(code) : 0;
}

std::int32_t CountBuildOrgFiles(const QString &kind, std::int32_t dataId)
{
    const int code = GetBuildOrgTableCode(kind);
    return code ? CountByCode(code, QStringLiteral("[DataID]=?"), {dataId}) : 0;
}

Documents GetBuildDataNodes(const QString &kind)
{
    Documents nodes;
    const int code = GetBuildDataTableCode(kind);
    if (!code)
        return nodes;
    try {
        auto rs = OpenTableByCode(code, QStringLiteral("[DataID], [DataName]"), QString(), QStringLiteral("[DataID]"));
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            const std::int32_t id = DBLong(rs->Value(0));
            nodes.Add(GetBuildNodeKeyPrefix(kind) + QString::number(id), DBText(rs->Value(1)), id);
        }
    } catch (const RuntimeError &) {
    }
    return nodes;
}

void RefreshBuildDataTreeNode(QTreeWidget *tree, const QString &kind, std::int32_t dataId)
{
    if (!tree || !Find(kind))
        return;
    try {
        auto rs = build::ReadItem(kind, dataId);
        if (!rs || rs->Eof())
            return;
        if (QTreeWidgetItem *node = FindNodeByKey(tree, GetBuildNodeKeyPrefix(kind) + QString::number(dataId)))
            node->setText(0, DBText(rs->Value(QStringLiteral("DataName"))));
    } catch (const RuntimeError &) {
    }
}

namespace {

constexpr ListColumnDef kDataColumns[] = {
    {u"DataName", u"名称", 2700, false},      {u"DataSubName", u"副題", 2700, false},
    {u"DataFileName", u"ファイル名", 2700, false}, {u"FileSize", u"サイズ", 1050, true},
    {u"FileType", u"種類", 2400, false},      {u"Date", u"更新日", 1620, false},
    {u"vno", u"No", 555, true},               {u"filecount", u"ファイル数", 990, false},
};
constexpr ListColumnDef kDrawfColumns[] = {
    {u"DataName", u"名称", 2700, false},  {u"DataFileName", u"ファイル名", 2700, false},
    {u"FileSize", u"サイズ", 1050, true}, {u"FileType", u"種類", 2400, false},
    {u"Date", u"更新日", 1620, false},    {u"vno", u"No", 555, true},
    {u"filecount", u"ファイル数", 990, false},
};

QTreeWidgetItem *addDataRow(QTreeWidget *list, const QString &kind, const dao::Recordset &rs)
{
    const std::int32_t id = DBLong(rs.Value(QStringLiteral("DataID")));
    auto *row = AddListRow(list, GetBuildRowKeyPrefix(kind) + QString::number(id), QStringLiteral("DOCUMENT"));
    FillBuildDataListItem(row, list, rs, build::DataFilePath(kind, DBText(rs.Value(QStringLiteral("DataFileName"))), false),
                          kind);
    return row;
}

} // namespace

void SetBuildDataListColumns(QTreeWidget *list) { SetListColumns(list, kDataColumns, QStringLiteral("vno")); }
void SetBuildDrawfListColumns(QTreeWidget *list) { SetListColumns(list, kDrawfColumns, QStringLiteral("vno")); }

void FillBuildDataList(QTreeWidget *list, const QString &kind)
{
    if (!list)
        return;
    const bool visible = list->isVisible();
    list->setVisible(false);
    list->clear();
    if (IsBuildDrawfKind(kind))
        SetBuildDrawfListColumns(list);
    else
        SetBuildDataListColumns(list);
    try {
        const int code = GetBuildDataTableCode(kind);
        auto rs = code ? OpenTableByCode(code, QStringLiteral("*"), QString(), QStringLiteral("[DataID]")) : nullptr;
        for (; rs && !rs->Eof(); rs->MoveNext())
            addDataRow(list, kind, *rs);
    } catch (const RuntimeError &) {
    }
    PadBuildSizeColumn(list);
    list->setVisible(visible);
}

void FillBuildDataListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record, const QString &path,
                           const QString &kind)
{
    const std::int32_t id = DBLong(record.Value(QStringLiteral("DataID")));
    WriteListRowTexts(
        list, row,
        [&record](const QString &key) { return RecordFieldText(record, key); },
        path, 3, [&kind, id] { return RightAlign(QString::number(CountBuildOrgFiles(kind, id)), 3); });
}

void RefreshBuildDataListItem(QTreeWidget *list, const QString &kind, std::int32_t dataId)
{
    if (!list)
        return;
    try {
        auto rs = Find(kind) ? build::ReadItem(kind, dataId) : nullptr;
        QTreeWidgetItem *row = FindListRow(list, GetBuildRowKeyPrefix(kind) + QString::number(dataId));
        if (rs && !rs->Eof() && row)
            FillBuildDataListItem(row, list, *rs,
                                  build::DataFilePath(kind, DBText(rs->Value(QStringLiteral("DataFileName"))), false), kind);
    } catch (const RuntimeError &) {
    }
    PadBuildSizeColumn(list);
}

void PadBuildSizeColumn(QTreeWidget *list) { PadListColumns(list, {QStringLiteral("FileSize")}); }

// ---- Candidate caches -----------------------------------------------------------------------------

void LoadBuildCandidateLists(const QString &kind)
{
    const build::Kind *k = Find(kind);
    if (!k)
        return;
    auto load = [](BuildCache cache, int code) {
        if (code > 0)
            build::SetCache(cache, GetCandidateList(code, QStringLiteral("|")));
    };
    try {
        load(BuildCache::Name, k->nameList);
        load(BuildCache::Software, k->softwareList);
        if (IsBuildDrawfKind(kind)) {
            load(BuildCache::Scale, k->scaleList);
        } else {
            load(BuildCache::Group1, k->group1List);
            load(BuildCache::Group2, k->group2List);
            load(BuildCache::SubName, k->subNameList);
        }
    } catch (const RuntimeError &) {
    }
}

QString BuildCandidateCache(BuildCache cache) { return build::caches()[std::size_t(cache)]; }

// ---- New items ------------------------------------------------------------------------------------

std::int32_t NewBuildData(QTreeWidget *tree, QTreeWidget *list, const QString &kind, const QString &name,
                          const QString &softwareName)
{
    const build::Kind *k = Find(kind);
    if (!k)
        return 0;
    const bool drawf = IsBuildDrawfKind(kind);
    std::int32_t id = 0;
    QString convertedName, convertedSoftware;
    std::int32_t before = 0;
    try {
        ProjectTransaction trans;
        id = NextRecordId(k->dataTable, QStringLiteral("DataID"));
        const QString shownName = name.isEmpty() ? QStringLiteral("新しい資料") + QString::number(id) : name;
        // A completion drawing's name is cut to 64 bytes, the length its delivery allows.
        convertedName = ConvertText(shownName, ConvertTypeOption::WideCharAlphabetNumber, drawf ? 64 : 128,
                                    ConvertStringFlags::rsNormal);
        convertedSoftware = ConvertText(softwareName, ConvertTypeOption::WideCharAlphabetNumber, 128,
                                        ConvertStringFlags::rsNormal);
        if (drawf)
            before = CountRecords(GetProjectDB(), GetBuildDataTableName(kind), QString(), QString());
        auto rs = build::ReadItem(kind, id);
        if (!rs)
            throw RuntimeError(3078, QStringLiteral("Dovetrace"), QStringLiteral("表が見つかりません。"));
        rs->AddNew();
        rs->SetValue(QStringLiteral("DataID"), id);
        if (!drawf)
            rs->SetValue(QStringLiteral("DataGroup1"), GetBuildKindInitialGroup(kind));
        rs->SetValue(QStringLiteral("DataName"), convertedName);
        rs->SetValue(QStringLiteral("DataFileNameJP"), QString());
        rs->SetValue(QStringLiteral("SoftwareName"), convertedSoftware);
        if (drawf)
            rs->SetValue(QStringLiteral("Floor"), QStringLiteral("0"));
        rs->SetValue(QStringLiteral("vno"), id);
        rs->Update();
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        return 0;
    }
    // The list receives the name as the user gave it, not as it was cut for the record.
    if (!name.isEmpty())
        build::OfferCandidate(k->nameList, name, BuildCache::Name);
    build::OfferCandidate(k->softwareList, convertedSoftware, BuildCache::Software);
    if (drawf)
        IncreaseDrawfZumenCount(kind, before);

    QTreeWidgetItem *node = nullptr;
    if (tree) {
        if (QTreeWidgetItem *parent = FindNodeByKey(tree, kind))
            node = AddFolderNode(tree, parent, GetBuildNodeKeyPrefix(kind) + QString::number(id), convertedName,
                                 QStringLiteral("docclose"));
    }
    QTreeWidgetItem *row = nullptr;
    if (list) {
        try {
            auto rs = build::ReadItem(kind, id);
            if (rs && !rs->Eof())
                row = addDataRow(list, kind, *rs);
        } catch (const RuntimeError &) {
        }
    }
    ShowNewRecord(tree, node, list, row);
    return id;
}

namespace {

void updateZumenCount(const QString &kind, std::int32_t from, std::int32_t to)
{
    const QString table = GetBuildDataTableName(kind);
    if (table.isEmpty())
        return;
    try {
        ProjectTransaction trans;
        GetProjectDB()->Execute(
            QStringLiteral("UPDATE [%1] SET [ZumenCount]=? WHERE [ZumenCount]=? OR [ZumenCount]='' OR [ZumenCount] IS NULL")
                .arg(table),
            {QString::number(to), QString::number(from)});
        trans.Commit();
    } catch (const RuntimeError &) {
    }
}

} // namespace

void IncreaseDrawfZumenCount(const QString &kind, std::int32_t n) { updateZumenCount(kind, n, n + 1); }

void DecreaseDrawfZumenCount(const QString &kind, std::int32_t n) { updateZumenCount(kind, n, std::max(0, n - 1)); }

// ---- Registration -----------------------------------------------------------------------------------

namespace {

class BuildCategory : public CategoryModule
{
public:
    std::int32_t Count(const CategoryScope &s) override { return CountBuildDataItems(s.kindKey); }
    Documents Nodes(const CategoryScope &s) override { return GetBuildDataNodes(s.kindKey); }
    void FillList(QTreeWidget *list, const CategoryScope &s) override { FillBuildDataList(list, s.kindKey); }
    void FillFileList(QTreeWidget *list, std::int32_t id, const CategoryScope &s) override
    {
        FillBuildOrgFileList(id, list, s.kindKey);
    }
    void FillGrid(DetailGrid *grid, std::int32_t id, const CategoryScope &s) override
    {
        FillBuildDataGrid(grid, s.kindKey, id);
    }
    void SetGridComboList(DetailGrid *grid, const CategoryScope &s) override { SetBuildDataGridComboList(s.kindKey, grid); }
    void SaveGrid(DetailGrid *grid, std::int32_t id, int row, QString &value, bool &refused,
                  const CategoryScope &s) override
    {
        SaveBuildDataGrid(grid, s.kindKey, id, row, value, refused);
    }
    void RefreshListItem(std::int32_t id, QTreeWidget *list, const CategoryScope &s) override
    {
        RefreshBuildDataListItem(list, s.kindKey, id);
    }
    void RefreshTreeNode(std::int32_t id, QTreeWidget *tree, bool, bool, const CategoryScope &s) override
    {
        RefreshBuildDataTreeNode(tree, s.kindKey, id);
    }
    void Renumber(const RenumberMap &map, QTreeWidget *list, QTreeWidget *tree, const CategoryScope &s) override
    {
        RenumberBuildData(list, tree, s.kindKey, map);
    }
    void RenumberOrgFiles(std::int32_t id, const RenumberMap &map, QTreeWidget *list, const CategoryScope &s) override
    {
        RenumberBuildOrgFiles(s.kindKey, id, map, list);
    }
};

} // namespace

void RegisterBuildCategory()
{
    RegisterCategoryModule(QLatin1String(category::Build), std::make_shared<BuildCategory>());
    SetBuildOrgFileRefresh([](const QString &kind, const QString &rowKey, QTreeWidget *list) {
        const std::int32_t id = BuildDataFileKeyToID(kind, rowKey);
        if (id > 0)
            RefreshBuildOrgFileListItem(list, kind, id);
    });
}

} // namespace dt
