// The meeting records: type nodes and filters, the document list, the property grid of blocks 1000,
// 11000 and 15000, new, delete and renumbering. Their links are in mdlRuleMeetLinks.cpp.
#include "mdlRuleMeet.h"

#include "mdlRuleFiles.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "views/DetailGrid.h"
#include "views/GridRowDefs.h"

#include <QDate>
#include <QDateTime>
#include <QTreeWidget>
#include <array>

namespace dt {

namespace {

struct MeetType
{
    std::int32_t code;
    const char16_t *name;
    const char *nodeKey;
};
constexpr MeetType kTypes[] = {
    {1, u"指示", "meet_shiji"},     {2, u"承諾", "meet_shodaku"}, {3, u"協議", "meet_kyogi"},
    {4, u"提出", "meet_teishutsu"}, {5, u"提示", "meet_teiji"},   {6, u"報告", "meet_houkoku"},
    {7, u"通知", "meet_tsuchi"},
};

// Under the agricultural standards 提示 is no type of its own.
bool noPresentationType()
{
    const std::int32_t rule = GetIndexRule();
    return rule == 10 || rule == 11;
}

bool older() { return IsOlderIndexRule(GetIndexRule()); }

// The cached drop-down texts of candidate lists 6 to 10.
std::array<QString, 5> &candidates()
{
    static std::array<QString, 5> texts;
    return texts;
}

void reloadCandidate(int list)
{
    if (list < 6 || list > 10)
        return;
    try {
        candidates()[list - 6] = GetCandidateList(list, QStringLiteral("|"));
    } catch (const RuntimeError &) {
    }
}

// What each row of a block shows and writes: a field, or a special value (reserve lines, links).
enum class Special { None, Reserve, DrawLinks, PhotoLinks };
struct MeetRow
{
    const char *field;   // nullptr for a special row
    Special special;
    int candidateList;   // 0: none
    bool editorButton;   // "..." instead of a list
};

constexpr MeetRow kOlderRows[] = {
    {"serialno", Special::None, 0, false},     {"meettypename", Special::None, 6, false},
    {"meetname", Special::None, 7, false},     {"kanrikubun", Special::None, 8, false},
    {"meetno", Special::None, 0, false},       {"maker", Special::None, 9, false},
    {"ordername", Special::None, 10, false},   {"issuedate", Special::None, 0, true},
    {"acceptdate", Special::None, 0, true},    {"completedate", Special::None, 0, true},
    {"compnote", Special::None, 0, false},     {"ordernote", Special::None, 0, false},
    {nullptr, Special::Reserve, 0, false},
};

constexpr MeetRow kNewerRows[] = {
    {"serialno", Special::None, 0, false},     {"UpperSerialNo", Special::None, 0, true},
    {"LowerSerialNo", Special::None, 0, true}, {"meettypename", Special::None, 6, false},
    {"meetname", Special::None, 7, false},     {"kanrikubun", Special::None, 8, false},
    {nullptr, Special::DrawLinks, 0, true},    {nullptr, Special::PhotoLinks, 0, true},
    {"maker", Special::None, 9, false},        {"ordername", Special::None, 10, false},
    {"issuedate", Special::None, 0, true},     {"acceptdate", Special::None, 0, true},
    {"completedate", Special::None, 0, true},  {"compnote", Special::None, 0, false},
    {"ordernote", Special::None, 0, false},    {nullptr, Special::Reserve, 0, false},
};

std::span<const MeetRow> rowsOfRule()
{
    if (older())
        return kOlderRows;
    return kNewerRows;
}

constexpr ListColumnDef kColumnsWithNumber[] = {
    {u"meetname", u"名称", 2100, false},       {u"serialno", u"シリアル番号", 1200, true},
    {u"meettypename", u"種類", 600, false},    {u"kanrikubun", u"管理区分", 1350, false},
    {u"meetno", u"番号", 900, false},          {u"maker", u"作成者", 1200, false},
    {u"ordername", u"提出先", 1200, false},    {u"issuedate", u"発行日付", 1200, false},
    {u"acceptdate", u"受理日付", 1200, false}, {u"completedate", u"完了日付", 1200, false},
    {u"filecount", u"ファイル数", 990, false},
};
constexpr ListColumnDef kColumns[] = {
    {u"meetname", u"名称", 2100, false},       {u"serialno", u"シリアル番号", 1200, true},
    {u"meettypename", u"種類", 600, false},    {u"kanrikubun", u"管理区分", 1350, false},
    {u"maker", u"作成者", 1200, false},        {u"ordername", u"提出先", 1200, false},
    {u"issuedate", u"発行日付", 1200, false},  {u"acceptdate", u"受理日付", 1200, false},
    {u"completedate", u"完了日付", 1200, false}, {u"filecount", u"ファイル数", 990, false},
};

std::span<const ListColumnDef> columnsOfRule()
{
    if (older())
        return kColumnsWithNumber;
    return kColumns;
}

QString dateText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    return QString();
}

} // namespace

const CivilCategoryDef &MeetCategory()
{
    static const CivilCategoryDef def{17, 18, 19, u"meetid", u"meetname", u"meet", u"打合せ簿", u"打合せ簿",
                                      u"新しい打合せ簿", 7};
    return def;
}

QString GetMeetTypeFilter(std::int32_t type)
{
    const bool skipPresentation = noPresentationType();
    if (type == -1) {
        QStringList parts;
        for (const MeetType &t : kTypes)
            if (!(t.code == 5 && skipPresentation))
                parts << QStringLiteral("meettypename<>'%1'").arg(QString::fromUtf16(t.name));
        return parts.join(QStringLiteral(" AND "));
    }
    for (const MeetType &t : kTypes)
        if (t.code == type)
            return t.code == 5 && skipPresentation ? QString()
                                                   : QStringLiteral("meettypename='%1'").arg(QString::fromUtf16(t.name));
    return QString();
}

QString GetMeetTypeNodeKey(const QString &typeName)
{
    const QString trimmed = typeName.trimmed();
    for (const MeetType &t : kTypes)
        if (trimmed == QString::fromUtf16(t.name) && !(t.code == 5 && noPresentationType()))
            return QLatin1String(t.nodeKey);
    return QStringLiteral("meet_etc");
}

std::int32_t CountMeetItems(std::int32_t type)
{
    return CountCivilRecords(MeetCategory(), {GetMeetTypeFilter(type), {}});
}

Documents GetMeetNodes(std::int32_t type)
{
    return GetCivilNodes(MeetCategory(), {GetMeetTypeFilter(type), {}});
}

void SetMeetListColumnsWithNumber(QTreeWidget *list)
{
    SetListColumns(list, kColumnsWithNumber, QStringLiteral("serialno"));
}

void SetMeetListColumns(QTreeWidget *list) { SetListColumns(list, kColumns, QStringLiteral("serialno")); }

void FillMeetListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record)
{
    FillCivilListItem(MeetCategory(), row, list, record);
}

std::int32_t CountMeetOrgFiles(std::int32_t meetid) { return CountCivilOrgFiles(MeetCategory(), meetid); }

void FillMeetList(QTreeWidget *list, std::int32_t type)
{
    FillCivilList(MeetCategory(), list, columnsOfRule(), QStringLiteral("serialno"), {GetMeetTypeFilter(type), {}});
}

void RefreshMeetListItem(std::int32_t meetid, QTreeWidget *list) { RefreshCivilListItem(MeetCategory(), meetid, list); }

void RefreshMeetTreeNode(std::int32_t meetid, QTreeWidget *tree, bool move, bool select)
{
    const QString key = MeetCategory().NodePrefix() + QString::number(meetid);
    QTreeWidgetItem *node = tree ? FindNodeByKey(tree, key) : nullptr;
    if (!node)
        return;
    try {
        auto rs = ReadCivilRecord(MeetCategory(), meetid);
        if (!rs || rs->Eof())
            return;
        const QString name = DBText(rs->Value(QStringLiteral("meetname")));
        node->setText(0, name);
        if (move)
            PlaceRecordNode(tree, key, name, GetMeetTypeNodeKey(DBText(rs->Value(QStringLiteral("meettypename")))),
                            select);
    } catch (const RuntimeError &) {
    }
}

void LoadMeetCandidates()
{
    for (int list = 6; list <= 10; ++list)
        reloadCandidate(list);
}

void FillMeetGrid(DetailGrid *grid, std::int32_t meetid)
{
    if (!grid)
        return;
    const CivilCategoryDef &def = MeetCategory();
    QStringList values;
    bool exists = false;
    try {
        auto rs = ReadCivilRecord(def, meetid);
        if (rs && !rs->Eof()) {
            exists = true;
            for (const MeetRow &row : rowsOfRule()) {
                switch (row.special) {
                case Special::None:
                    values << (rs->HasField(QLatin1String(row.field)) ? DBText(rs->Value(QLatin1String(row.field))) : QString());
                    break;
                case Special::Reserve: values << ReadReserveLines(def.reserveCode, def.IdField(), meetid); break;
                case Special::DrawLinks: values << GetMeetDrawLinkText(meetid); break;
                case Special::PhotoLinks: values << GetMeetPhotoLinkText(meetid); break;
                }
            }
        }
    } catch (const RuntimeError &) {
    }
    const int base = GridBlockFor(RecordKind::Meet, GetIndexRule());
    FillPropertyGrid(grid, base, values, exists);
    ApplyCivilGridHelpTexts(grid, base);
    LoadMeetCandidates();
}

void SetMeetGridComboList(DetailGrid *grid)
{
    if (!grid)
        return;
    const int k = grid->Row() - grid->FixedRows();
    const auto rows = rowsOfRule();
    QString list;
    if (k >= 0 && k < int(rows.size())) {
        if (rows[k].editorButton)
            list = QStringLiteral("...");
        else if (rows[k].candidateList)
            list = candidates()[rows[k].candidateList - 6];
    }
    SetGridComboList(grid, list);
}

void SaveMeetGrid(DetailGrid *grid, std::int32_t meetid, int row, QString &value, bool &cancel)
{
    const auto rows = rowsOfRule();
    if (row < 0 || row >= int(rows.size()) || rows[row].special == Special::DrawLinks)
        return;
    const MeetRow &r = rows[row];
    const CivilCategoryDef &def = MeetCategory();
    const GridRowRule rule = GridRowRuleOf(grid, row);
    try {
        ProjectTransaction trans;
        if (r.special == Special::Reserve)
            WriteReserveLines(def.reserveCode, def.IdField(), meetid, value, rule.type, rule.bytes);
        else if (r.special == Special::PhotoLinks)
            meet::WritePhotoLinks(meetid, value, rule.type, rule.bytes);
        else
            WriteCivilField(def, meetid, QLatin1String(r.field), value = ConvertGridValue(value, rule));
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        cancel = true;
        return;
    }
    // The type row offers nothing to list 6.
    if (r.candidateList > 6 && !value.isEmpty() && OfferCandidate(r.candidateList, value))
        reloadCandidate(r.candidateList);
}

std::int32_t NewMeet(std::int32_t type, QTreeWidget *tree, QTreeWidget *list, const QString &name,
                     const QVariant &issueDate, const QVariant &acceptDate, const QVariant &completeDate)
{
    QString typeName;
    for (const MeetType &t : kTypes)
        if (t.code == type)
            typeName = QString::fromUtf16(t.name);
    const QString parentKey = GetMeetTypeNodeKey(typeName);
    const std::int32_t id = NewCivilRecord(MeetCategory(), tree, list, parentKey, name,
                                           [&](dao::Recordset &row, std::int32_t newId) {
                                               const std::int32_t linkId = meet::FreeLinkKey(newId);
                                               row.SetValue(QStringLiteral("DrawLinkID"), linkId);
                                               row.SetValue(QStringLiteral("PhotoLinkID"), linkId);
                                               row.SetValue(QStringLiteral("meettypename"), typeName);
                                               row.SetValue(QStringLiteral("issuedate"), dateText(issueDate));
                                               row.SetValue(QStringLiteral("acceptdate"), dateText(acceptDate));
                                               row.SetValue(QStringLiteral("completedate"), dateText(completeDate));
                                           });
    if (id <= 0)
        return 0;
    if (!name.isEmpty())
        reloadCandidate(7);
    // The tree keeps the type node's count in its tag; it is counted again when shown.
    if (QTreeWidgetItem *parent = tree ? FindNodeByKey(tree, parentKey) : nullptr)
        SetItemTag(parent, QString());
    return id;
}

bool DeleteMeet(std::int32_t meetid, QTreeWidget *tree, QTreeWidget *list)
{
    const meet::LinkKeys keys = meet::ReadLinkKeys(meetid);
    return DeleteCivilRecord(MeetCategory(), meetid, tree, list,
                             [&keys](std::int32_t deletedId, const std::map<int, int> &moved) {
                                 meet::ClearSerialTexts(deletedId);
                                 meet::DropLinksOfDeleted(keys);
                                 meet::MoveMeetLinks(moved);
                                 meet::RenumberSerialTexts(moved);
                             });
}

void RenumberMeet(const RenumberMap &newIds, QTreeWidget *list, QTreeWidget *tree)
{
    RenumberCivilRecords(MeetCategory(), newIds, list, tree, [](const std::map<int, int> &oldToNew, std::int32_t) {
        meet::MoveMeetLinks(oldToNew);
        meet::RenumberSerialTexts(oldToNew);
    });
}

namespace {

class MeetModule : public CategoryModule
{
public:
    std::int32_t Count(const CategoryScope &scope) override { return CountMeetItems(scope.selector); }
    Documents Nodes(const CategoryScope &scope) override { return GetMeetNodes(scope.selector); }
    void FillList(QTreeWidget *docList, const CategoryScope &scope) override { FillMeetList(docList, scope.selector); }
    void FillFileList(QTreeWidget *fileList, std::int32_t id, const CategoryScope &) override
    {
        FillOrgFileList(18, id, fileList);
    }
    void PrepareRecordDisplay(QWidget *mainWindow) override { ApplyPhotoRenameLog(mainWindow); }
    void FillGrid(DetailGrid *grid, std::int32_t id, const CategoryScope &) override { FillMeetGrid(grid, id); }
    void SetGridComboList(DetailGrid *grid, const CategoryScope &) override { SetMeetGridComboList(grid); }
    void SaveGrid(DetailGrid *grid, std::int32_t id, int rowIndex, QString &value, bool &refused,
                  const CategoryScope &) override
    {
        SaveMeetGrid(grid, id, rowIndex, value, refused);
    }
    void RefreshListItem(std::int32_t id, QTreeWidget *docList, const CategoryScope &) override
    {
        RefreshMeetListItem(id, docList);
    }
    void RefreshTreeNode(std::int32_t id, QTreeWidget *tree, bool move, bool reselect, const CategoryScope &) override
    {
        RefreshMeetTreeNode(id, tree, move, reselect);
    }
    void Renumber(const RenumberMap &map, QTreeWidget *docList, QTreeWidget *tree, const CategoryScope &) override
    {
        RenumberMeet(map, docList, tree);
    }
    void RenumberOrgFiles(std::int32_t id, const RenumberMap &map, QTreeWidget *fileList, const CategoryScope &) override
    {
        dt::RenumberOrgFiles(18, id, map, fileList);
    }
};

} // namespace

void RegisterMeetModule()
{
    RegisterCategoryModule(QLatin1String(category::Meet), std::make_shared<MeetModule>());
}

} // namespace dt
