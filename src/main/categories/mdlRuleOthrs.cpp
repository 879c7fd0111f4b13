// The other documents: sub-folders by kind (index standards 1 and 2) or by tOTHRS_SUBFOLDER row,
// their lists, nodes, grid, new documents inside a sub-folder, delete and renumbering.
#include "mdlRuleOthrs.h"

#include "mdlRuleFiles.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "platform/ui/MessageSeam.h"
#include "views/DetailGrid.h"
#include "views/GridRowDefs.h"

#include <QTreeWidget>

namespace dt {

namespace {

const QString kReport = QStringLiteral("工事履行報告書");
const QString kStage = QStringLiteral("段階確認書");
const QString kSubFolderTable = QStringLiteral("tOTHRS_SUBFOLDER");

struct Candidates
{
    QString names, kinds, storage, subFolders;
};
Candidates &candidates()
{
    static Candidates c;
    return c;
}

bool older() { return IsOlderIndexRule(GetIndexRule()); }

QString subFolderText(const QString &nameJP, const QString &name)
{
    return nameJP + QStringLiteral(" <") + name + QLatin1Char('>');
}

// The sub-folder text of a FolderID; empty for 0 or less and for an id no row has.
QString subFolderTextOf(std::int32_t folderId)
{
    if (folderId <= 0)
        return QString();
    try {
        auto rs = GetProjectDB()->OpenRecordset(
            QStringLiteral("SELECT [FolderName], [FolderNameJP] FROM [%1] WHERE [FolderID]=?").arg(kSubFolderTable),
            {folderId});
        if (!rs->Eof())
            return subFolderText(DBText(rs->Value(1)), DBText(rs->Value(0)));
    } catch (const RuntimeError &) {
    }
    return QString();
}

std::optional<QString> extraField(const QString &key, const dao::Recordset &record)
{
    if (key == QLatin1String("othrstypename") && !older())
        return subFolderTextOf(DBLong(record.Value(QStringLiteral("SubFolderID"))));
    return std::nullopt;
}

// The key of the sub-folder node a document belongs under.
QString parentKeyOf(const dao::Recordset &record)
{
    if (older()) {
        const QString kind = DBText(record.Value(QStringLiteral("othrstypename"))).trimmed();
        return kind == kReport ? QStringLiteral("othrs_folder1")
               : kind == kStage ? QStringLiteral("othrs_folder2")
                                : QStringLiteral("othrs_folder-1");
    }
    return QStringLiteral("othrs_folder") + QString::number(DBLong(record.Value(QStringLiteral("SubFolderID"))));
}

void reload(QString &cache, int list)
{
    try {
        cache = GetCandidateList(list, QStringLiteral("|"));
    } catch (const RuntimeError &) {
    }
}

} // namespace

const CivilCategoryDef &OthrsCategory()
{
    static const CivilCategoryDef def{34, 35, 36, u"othrsid", u"othrsname", u"othrs", u"その他資料", u"資料",
                                      u"新しい資料", 22};
    return def;
}

Documents GetOthrsSubFolderNodes()
{
    if (older())
        return GetOthrsSubFolderNodes(GetIndexRule());
    Documents folders;
    try {
        auto rs = GetProjectDB()->OpenRecordset(
            QStringLiteral("SELECT [FolderID], [FolderName], [FolderNameJP] FROM [%1] ORDER BY [vno], [FolderID]")
                .arg(kSubFolderTable));
        for (; !rs->Eof(); rs->MoveNext()) {
            const std::int32_t id = DBLong(rs->Value(0));
            folders.Add(QStringLiteral("othrs_folder") + QString::number(id),
                        subFolderText(DBText(rs->Value(2)), DBText(rs->Value(1))), id);
        }
    } catch (const RuntimeError &) {
    }
    return folders;
}

RecordFilter GetOthrsSubFolderFilter(std::int32_t subFolderId)
{
    if (older()) {
        switch (subFolderId) {
        case 1: return {QStringLiteral("othrstypename='工事履行報告書'"), {}};
        case 2: return {QStringLiteral("othrstypename='段階確認書'"), {}};
        case -1: return {QStringLiteral("othrstypename<>'工事履行報告書' AND othrstypename<>'段階確認書'"), {}};
        default: return {};
        }
    }
    if (subFolderId >= 1)
        return {QStringLiteral("SubFolderID=?"), {subFolderId}};
    return {};
}

Documents GetOthrsNodes(std::int32_t subFolderId)
{
    return GetCivilNodes(OthrsCategory(), GetOthrsSubFolderFilter(subFolderId));
}

std::int32_t CountOthrsItems(std::int32_t subFolderId)
{
    return CountCivilRecords(OthrsCategory(), GetOthrsSubFolderFilter(subFolderId));
}

std::int32_t CountOthrsOrgFiles(std::int32_t othrsid) { return CountCivilOrgFiles(OthrsCategory(), othrsid); }

namespace {

constexpr ListColumnDef kOlderColumns[] = {
    {u"othrsname", u"資料名", 2100, false},  {u"serialno", u"シリアル番号", 1200, true},
    {u"othrstypename", u"種類", 1500, false}, {u"storage", u"保管場所", 2000, false},
    {u"filecount", u"ファイル数", 990, false},
};
constexpr ListColumnDef kNewerColumns[] = {
    {u"othrsname", u"資料名", 2400, false},
    {u"othrstypename", u"サブフォルダ名", 2400, false},
    {u"filecount", u"ファイル数", 990, false},
};

} // namespace

void SetOthrsListColumns(QTreeWidget *list)
{
    if (older())
        SetListColumns(list, kOlderColumns, QStringLiteral("serialno"));
    else
        SetListColumns(list, kNewerColumns, QString());
}

void FillOthrsListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record)
{
    FillCivilListItem(OthrsCategory(), row, list, record, extraField);
}

void FillOthrsList(QTreeWidget *list, std::int32_t subFolderId)
{
    const RecordFilter filter = GetOthrsSubFolderFilter(subFolderId);
    if (older())
        FillCivilList(OthrsCategory(), list, kOlderColumns, QStringLiteral("serialno"), filter, extraField);
    else
        FillCivilList(OthrsCategory(), list, kNewerColumns, QString(), filter, extraField);
}

void RefreshOthrsListItem(std::int32_t othrsid, QTreeWidget *list)
{
    RefreshCivilListItem(OthrsCategory(), othrsid, list, extraField);
}

void RefreshOthrsTreeNode(std::int32_t othrsid, QTreeWidget *tree, bool select)
{
    if (!tree)
        return;
    try {
        auto rs = ReadCivilRecord(OthrsCategory(), othrsid);
        if (!rs || rs->Eof())
            return;
        PlaceRecordNode(tree, OthrsCategory().NodePrefix() + QString::number(othrsid),
                        DBText(rs->Value(QStringLiteral("othrsname"))), parentKeyOf(*rs), select);
    } catch (const RuntimeError &) {
    }
}

void LoadOthrsCandidates()
{
    Candidates &c = candidates();
    reload(c.names, 22);
    if (older()) {
        reload(c.kinds, 23);
        reload(c.storage, 24);
        return;
    }
    QStringList texts;
    for (const Document &folder : GetOthrsSubFolderNodes())
        texts << folder.Text;
    c.subFolders = texts.join(QLatin1Char('|'));
}

void SetOthrsGridComboList(DetailGrid *grid)
{
    if (!grid)
        return;
    const int k = grid->Row() - grid->FixedRows();
    const Candidates &c = candidates();
    QString list;
    if (older())
        list = k == 1 ? c.names : k == 2 ? c.kinds : k == 3 ? c.storage : QString();
    else
        list = k == 0 ? c.names : k == 1 ? c.subFolders : QString();
    SetGridComboList(grid, list);
}

void FillOthrsGrid(DetailGrid *grid, std::int32_t othrsid)
{
    if (!grid)
        return;
    const CivilCategoryDef &def = OthrsCategory();
    const bool olderRule = older();
    QStringList values;
    bool exists = false;
    try {
        auto rs = ReadCivilRecord(def, othrsid);
        if (rs && !rs->Eof()) {
            exists = true;
            auto text = [&](const char *field) { return DBText(rs->Value(QLatin1String(field))); };
            if (olderRule) {
                values << text("serialno") << text("othrsname") << text("othrstypename") << text("storage")
                       << text("compnote") << text("ordernote")
                       << ReadReserveLines(def.reserveCode, def.IdField(), othrsid);
            } else {
                values << text("othrsname") << subFolderTextOf(DBLong(rs->Value(QStringLiteral("SubFolderID"))))
                       << text("compnote") << text("ordernote");
            }
        }
    } catch (const RuntimeError &) {
    }
    const int base = GridBlockFor(RecordKind::Othrs, GetIndexRule());
    FillPropertyGrid(grid, base, values, exists);
    ApplyCivilGridHelpTexts(grid, base);
    LoadOthrsCandidates();
}

void SaveOthrsGrid(DetailGrid *grid, std::int32_t othrsid, int row, QString &value, bool &cancel)
{
    const CivilCategoryDef &def = OthrsCategory();
    const bool olderRule = older();
    static const char *const olderFields[] = {"serialno", "othrsname", "othrstypename", "storage", "compnote", "ordernote"};
    static const char *const newerFields[] = {"othrsname", "SubFolderID", "compnote", "ordernote"};
    const int rows = olderRule ? 7 : 4;
    if (row < 0 || row >= rows)
        return;
    const GridRowRule rule = GridRowRuleOf(grid, row);
    int offered = 0;
    try {
        ProjectTransaction trans;
        if (olderRule && row == 6) {
            WriteReserveLines(def.reserveCode, def.IdField(), othrsid, value, rule.type, rule.bytes);
        } else {
            value = ConvertGridValue(value, rule);
            auto rs = ReadCivilRecord(def, othrsid);
            if (!rs)
                throw RuntimeError(3078, QStringLiteral("Dovetrace"), QStringLiteral("表が見つかりません。"));
            if (rs->Eof()) {
                rs->AddNew();
                rs->SetValue(def.IdField(), othrsid);
            } else {
                rs->Edit();
            }
            if (!olderRule && row == 1)
                rs->SetValue(QStringLiteral("SubFolderID"), GetOthrsSubFolderIDFromText(value));
            else
                rs->SetValue(QLatin1String(olderRule ? olderFields[row] : newerFields[row]), value);
            rs->Update();
            const bool nameRow = olderRule ? row == 1 : row == 0;
            if (!value.isEmpty() && nameRow && OfferCandidate(22, value))
                offered = 22;
            else if (!value.isEmpty() && olderRule && row == 3 && OfferCandidate(24, value))
                offered = 24;
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        cancel = true;
        return;
    }
    if (offered == 22)
        reload(candidates().names, 22);
    else if (offered == 24)
        reload(candidates().storage, 24);
}

std::int32_t GetOthrsSubFolderIDFromText(const QString &text)
{
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = text.lastIndexOf(QLatin1Char('>'));
    if (open < 0 || close < 0 || close - open - 1 < 2)
        return 0;
    const QString folderName = text.mid(open + 1, close - open - 1);
    try {
        auto rs = GetProjectDB()->OpenRecordset(
            QStringLiteral("SELECT [FolderID] FROM [%1] WHERE [FolderName]=?").arg(kSubFolderTable), {folderName});
        if (!rs->Eof())
            return DBLong(rs->Value(0));
    } catch (const RuntimeError &) {
    }
    return 0;
}

QString GetOthrsSubFolderKind(std::int32_t folderId)
{
    try {
        auto rs = GetProjectDB()->OpenRecordset(
            QStringLiteral("SELECT [FolderNameJP] FROM [%1] WHERE [FolderID]=?").arg(kSubFolderTable), {folderId});
        if (rs->Eof())
            return QString();
        const QString name = DBText(rs->Value(0)).trimmed();
        if (name.contains(kReport))
            return kReport;
        if (name.contains(kStage))
            return kStage;
        return name;
    } catch (const RuntimeError &) {
        return QString();
    }
}

std::int32_t NewOthrs(std::int32_t subFolderId, QTreeWidget *tree, QTreeWidget *list, const QString &name)
{
    const bool olderRule = older();
    if (!olderRule && (subFolderId < 1 || subFolderId > 999)) {
        ui::MsgBox(QStringLiteral("標題を追加できません。"), QStringLiteral("その他フォルダ"), ui::Icon::Warning,
                   ui::Buttons::Ok, 0, CategoryOwnerWindow());
        return 0;
    }
    std::int32_t folder = subFolderId;
    QString kind;
    if (olderRule) {
        folder = subFolderId == 1 || subFolderId == 2 ? subFolderId : -1;
        kind = folder == 1 ? kReport : folder == 2 ? kStage : QString();
    } else {
        kind = GetOthrsSubFolderKind(subFolderId);
    }
    const QString parentKey = QStringLiteral("othrs_folder") + QString::number(folder);
    const std::int32_t id = NewCivilRecord(
        OthrsCategory(), tree, list, parentKey, name,
        [&](dao::Recordset &row, std::int32_t) {
            row.SetValue(QStringLiteral("SubFolderID"), folder);
            row.SetValue(QStringLiteral("othrstypename"), kind);
        },
        extraField);
    if (id > 0 && !name.isEmpty())
        reload(candidates().names, 22);
    return id;
}

bool DeleteOthrs(std::int32_t othrsid, QTreeWidget *tree, QTreeWidget *list)
{
    return DeleteCivilRecord(OthrsCategory(), othrsid, tree, list);
}

void RenumberOthrs(const RenumberMap &newIds, QTreeWidget *list, QTreeWidget *tree)
{
    RenumberCivilRecords(OthrsCategory(), newIds, list, tree);
}

namespace {

class OthrsModule : public CategoryModule
{
public:
    std::int32_t Count(const CategoryScope &scope) override { return CountOthrsItems(scope.selector); }
    Documents Nodes(const CategoryScope &scope) override { return GetOthrsNodes(scope.selector); }
    Documents SubFolders() override { return GetOthrsSubFolderNodes(); }
    void FillList(QTreeWidget *docList, const CategoryScope &scope) override { FillOthrsList(docList, scope.selector); }
    void FillFileList(QTreeWidget *fileList, std::int32_t id, const CategoryScope &) override
    {
        FillOrgFileList(35, id, fileList);
    }
    void FillGrid(DetailGrid *grid, std::int32_t id, const CategoryScope &) override { FillOthrsGrid(grid, id); }
    void SetGridComboList(DetailGrid *grid, const CategoryScope &) override { SetOthrsGridComboList(grid); }
    void SaveGrid(DetailGrid *grid, std::int32_t id, int rowIndex, QString &value, bool &refused,
                  const CategoryScope &) override
    {
        SaveOthrsGrid(grid, id, rowIndex, value, refused);
    }
    void RefreshListItem(std::int32_t id, QTreeWidget *docList, const CategoryScope &) override
    {
        RefreshOthrsListItem(id, docList);
    }
    void RefreshTreeNode(std::int32_t id, QTreeWidget *tree, bool, bool reselect, const CategoryScope &) override
    {
        RefreshOthrsTreeNode(id, tree, reselect);
    }
    void Renumber(const RenumberMap &map, QTreeWidget *docList, QTreeWidget *tree, const CategoryScope &) override
    {
        RenumberOthrs(map, docList, tree);
    }
    void RenumberOrgFiles(std::int32_t id, const RenumberMap &map, QTreeWidget *fileList, const CategoryScope &) override
    {
        dt::RenumberOrgFiles(35, id, map, fileList);
    }
};

} // namespace

void RegisterOthrsModule()
{
    RegisterCategoryModule(QLatin1String(category::Othrs), std::make_shared<OthrsModule>());
}

} // namespace dt
