// The building-works kinds: what a kind key stands for, the counts, tree nodes and document list of
// a kind, the candidate caches the property grid offers, new items and the 図面総数 that the
// completion drawings keep in step, where the files a user adds go, and the module the views ask.
#include "categories/mdlRuleBuild.h"

#include "categories/BuildKinds.h"
#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "common/basErrTrap.h"
#include "common/CString.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "categories/mdlRuleCommon.h"

#include <array>
#include <iterator>

namespace dt {

namespace build {

namespace {

// Serves the building-works kinds from this one table: a kind key is looked up by Find, and the
// entry supplies the table codes, candidate-list codes and folder functions that the reading and
// writing code shares. An unknown key leads to 0, an empty text, nullopt or an empty change.
// BuildCategory takes calls from the views and passes the scope's kindKey to the free functions.
// New items are written in one transaction first; candidate lists, drawing totals and the
// announcement follow the commit. The candidate caches are shared by the kinds, so
// LoadBuildCandidateLists has to run for a kind before its choices are read.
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

// One slot per BuildCache value, indexed by casting the enumerator, so a new enumerator needs a
// larger array. The reference lets callers write the slot, and the local static is built on first
// use.
std::array<QString, 6> &caches()
{
    static std::array<QString, 6> c;
    return c;
}

} // namespace

// The comparison is exact and case-sensitive. The pointer leads into the constant table, so it
// stays valid for the whole run and is never to be freed; callers test it for nullptr first.
const Kind *Find(const QString &key)
{
    for (const Kind &k : kKinds)
        if (key == QStringView(k.key))
            return &k;
    return nullptr;
}

QString DataFilePath(const QString &kind, const QString &storedName)
{
    return CategoryFilePath(GetBuildDataFolder(kind), storedName, nullptr);
}

// Selects the one record by a bound id. Callers check both for a null recordset and for Eof, since
// the record may have gone. MakeItem also calls this with an id not yet stored, to get a recordset
// it can add to.
dao::RecordsetPtr ReadItem(const QString &kind, std::int32_t id)
{
    return OpenTableByCode(GetBuildDataTableCode(kind), QStringLiteral("*"), QStringLiteral("[DataID]=?"), QString(),
                           QVariantList{id});
}

QString Convert(const QString &text, int type, int bytes)
{
    const QString converted = ConvertText(text, ConvertTypeOption(type), bytes, ConvertStringFlags::rsNormal);
    // The messages belong to the conversion just made, so they are read directly after it. The
    // pending flag is only raised here, not cleared, so a clean conversion does not hide an
    // earlier one's messages.
    if (!GetConversionMessages().isEmpty())
        SetConversionPending(true);
    return converted;
}

void OfferCandidate(int listCode, const QString &name, std::optional<BuildCache> reload)
{
    // Code 0 in the kind table means that the kind has no such list, and an empty name is no
    // candidate.
    if (listCode <= 0 || name.isEmpty())
        return;
    Ignoring([&] {
        // The list is read again only when AddCandidateName returns true and the caller named a
        // slot. The "|" separator must match the one used in LoadBuildCandidateLists, as both fill
        // the same slots.
        if (AddCandidateName(listCode, name) && reload)
            caches()[std::size_t(*reload)] = GetCandidateList(listCode, QStringLiteral("|"));
    });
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

// A kind owns three consecutive table codes, of which the entry stores the first. For b_plan that
// is 42, so its files are in 43 and its reserve texts in 44; the next kind starts at 45.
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
    // Code 0 marks an unknown kind and is answered here with an empty name, without asking for a
    // table name.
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

// The three prefixes keep keys of tree nodes, list rows and files apart for the same id: item 12
// of b_plan has the node key "dirb_plan12" and the row key "docb_plan12".
QString GetBuildNodeKeyPrefix(const QString &kind) { return Find(kind) ? QStringLiteral("dir") + kind : QString(); }
QString GetBuildRowKeyPrefix(const QString &kind) { return Find(kind) ? QStringLiteral("doc") + kind : QString(); }
QString GetBuildFileKeyPrefix(const QString &kind) { return Find(kind) ? QStringLiteral("file") + kind : QString(); }

// Generates one lookup per list member, differing only in the member read. They return 0 both for
// an unknown kind and for a list the kind lacks, and OfferCandidate does nothing for such a code.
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
    // The text is empty for b_othrs and b_drawf, the same answer as for an unknown kind.
    return k ? QString::fromUtf16(k->initialGroup) : QString();
}

// ---- Counts, tree and list ------------------------------------------------------------------------

CategoryItem BuildItemRef(const QString &kind, std::int32_t dataId)
{
    // A DataID is numbered within its kind's own table, so the same number can occur in two kinds.
    // The kind key in the scope is what makes the reference unambiguous.
    return CategoryItem{CategoryName(category::Build), ItemKind::Record, CategoryScope{0, 0, kind}, dataId, 0};
}

std::int32_t CountBuildDataItems(const QString &kind)
{
    const int code = GetBuildDataTableCode(kind);
    return code ? CountByCode(code) : 0;
}

std::int32_t CountBuildOrgFiles(const QString &kind, std::int32_t dataId)
{
    const int code = GetBuildOrgTableCode(kind);
    // The id is bound as a parameter and limits the count to the files of that one item.
    return code ? CountByCode(code, QStringLiteral("[DataID]=?"), {dataId}) : 0;
}

Documents GetBuildDataNodes(const QString &kind)
{
    Documents nodes;
    const int code = GetBuildDataTableCode(kind);
    if (!code)
        return nodes;
    Ignoring([&] {
        // The values are read by position below, so the id must stay first and the name second in
        // this field list.
        auto rs = OpenTableByCode(code, QStringLiteral("[DataID], [DataName]"), QString(), QStringLiteral("[DataID]"));
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            const std::int32_t id = DBLong(rs->Value(0));
            nodes.Add(GetBuildNodeKeyPrefix(kind) + QString::number(id), DBText(rs->Value(1)), id);
        }
    });
    return nodes;
}

// Tells a missing record from an unnamed one: nullopt means an unknown kind or no such item, while
// an item with an empty name gives an empty text.
std::optional<QString> RefreshBuildDataTreeNode(const QString &kind, std::int32_t dataId)
{
    if (!Find(kind))
        return std::nullopt;
    std::optional<QString> text;
    Ignoring([&] {
        auto rs = build::ReadItem(kind, dataId);
        if (rs && !rs->Eof())
            text = DBText(rs->Value(QStringLiteral("DataName")));
    });
    return text;
}

namespace {

// The keys also serve as field names: ReadBuildDataList puts them in its query, apart from
// "filecount" and the file facts. A new column must therefore be a field of the table or be
// handled there and in FillBuildDataListItem.
constexpr ListColumnDef kDataColumns[] = {
    {u"DataName", u"名称", 2700, false},      {u"DataSubName", u"副題", 2700, false},
    {u"DataFileName", u"ファイル名", 2700, false}, {u"FileSize", u"サイズ", 1050, true},
    {u"FileType", u"種類", 2400, false},      {u"Date", u"更新日", 1620, false},
    {u"vno", u"No", 555, true},               {u"filecount", u"ファイル数", 990, false},
};
// Completion drawings have their own set without DataSubName, so that field is not asked of their
// table.
constexpr ListColumnDef kDrawfColumns[] = {
    {u"DataName", u"名称", 2700, false},  {u"DataFileName", u"ファイル名", 2700, false},
    {u"FileSize", u"サイズ", 1050, true}, {u"FileType", u"種類", 2400, false},
    {u"Date", u"更新日", 1620, false},    {u"vno", u"No", 555, true},
    {u"filecount", u"ファイル数", 990, false},
};

} // namespace

ListLayout BuildDataListLayout(const QString &kind)
{
    ListLayout layout;
    if (IsBuildDrawfKind(kind))
        layout.columns.assign(std::begin(kDrawfColumns), std::end(kDrawfColumns));
    else
        layout.columns.assign(std::begin(kDataColumns), std::end(kDataColumns));
    layout.firstKey = QStringLiteral("vno");
    // The list sorts columns as text: sizes padded in front keep their numeric order.
    layout.paddedKeys = QStringList{QStringLiteral("FileSize")};
    return layout;
}

void ReadBuildDataList(const QString &kind, ListSink &sink)
{
    const ListLayout layout = BuildDataListLayout(kind);
    // The sink gets the layout before any row, even for an unknown kind, which then shows headings
    // and no rows.
    sink.Layout(layout);
    Ignoring([&] {
        const int code = GetBuildDataTableCode(kind);
        // The columns the list shows and the record's id and file, not every column of the table.
        QStringList fields{QStringLiteral("[DataID]"), QStringLiteral("[DataFileName]")};
        // DataFileName is skipped because it is already in the list, "filecount" because it is
        // counted from the file table, and file facts because they are not read from the record.
        for (const ListColumnDef &column : layout.columns) {
            const QString key = QString::fromUtf16(column.key);
            if (key != u"filecount" && key != u"DataFileName" && !IsFileFactColumn(key))
                fields << QStringLiteral("[%1]").arg(key);
        }
        // With code 0 the recordset is null and the loop ends at once. Ordering by DataID gives
        // the rows a fixed sequence.
        auto rs = code ? OpenTableByCode(code, fields.join(QStringLiteral(", ")), QString(), QStringLiteral("[DataID]")) : nullptr;
        for (; rs && !rs->Eof(); rs->MoveNext())
            sink.Row(FillBuildDataListItem(layout, *rs, kind));
    });
}

// Uses the same reader as the streaming path, so both ways of filling the list give equal rows.
ListContent FillBuildDataList(const QString &kind)
{
    return CollectList([&kind](ListSink &sink) { ReadBuildDataList(kind, sink); });
}

// The record must carry DataID, DataFileName and the layout's own fields. Both the short field
// list of ReadBuildDataList and the "*" of ReadItem meet this, so a refreshed row matches a listed
// one.
ListRow FillBuildDataListItem(const ListLayout &layout, const dao::Recordset &record, const QString &kind)
{
    const std::int32_t id = DBLong(record.Value(QStringLiteral("DataID")));
    ListRow row;
    row.key = GetBuildRowKeyPrefix(kind) + QString::number(id);
    row.ref = BuildItemRef(kind, id);
    row.iconKey = QStringLiteral("DOCUMENT");
    row.file = CategoryRowFile(GetBuildDataFolder(kind), DBText(record.Value(QStringLiteral("DataFileName"))));
    // Exactly one text is appended per column, in layout order, because cells are matched to
    // columns by position; file facts therefore get an empty placeholder. Numbers are
    // right-aligned to three places so that they sort properly as text: "  7" comes before " 12".
    // The file count costs one query for each row.
    for (const ListColumnDef &column : layout.columns) {
        const QString key = QString::fromUtf16(column.key);
        if (key == u"vno")
            row.texts << RightAlign(RecordFieldText(record, key).value_or(QString()), 3);
        else if (key == u"filecount")
            row.texts << RightAlign(QString::number(CountBuildOrgFiles(kind, id)), 3);
        else if (IsFileFactColumn(key))
            row.texts << QString();
        else
            row.texts << RecordFieldText(record, key).value_or(QString());
    }
    return row;
}

// nullopt means there is no such item any more, or no such kind, so there is no row to show.
std::optional<ListRow> RefreshBuildDataListItem(const QString &kind, std::int32_t dataId)
{
    if (!Find(kind))
        return std::nullopt;
    std::optional<ListRow> row;
    Ignoring([&] {
        auto rs = build::ReadItem(kind, dataId);
        if (rs && !rs->Eof())
            row = FillBuildDataListItem(BuildDataListLayout(kind), *rs, kind);
    });
    return row;
}

// ---- Candidate caches -----------------------------------------------------------------------------

void LoadBuildCandidateLists(const QString &kind)
{
    const build::Kind *k = Find(kind);
    if (!k)
        return;
    // A list code of 0 leaves its slot as it was rather than emptying it.
    auto load = [](BuildCache cache, int code) {
        if (code > 0)
            build::SetCache(cache, GetCandidateList(code, QStringLiteral("|")));
    };
    Ignoring([&] {
        load(BuildCache::Name, k->nameList);
        load(BuildCache::Software, k->softwareList);
        // Drawings load the scale list and the other kinds the group and subtitle lists. Slots not
        // loaded for this kind keep their earlier text, so a reader should ask only for slots that
        // belong to the current kind.
        if (IsBuildDrawfKind(kind)) {
            load(BuildCache::Scale, k->scaleList);
        } else {
            load(BuildCache::Group1, k->group1List);
            load(BuildCache::Group2, k->group2List);
            load(BuildCache::SubName, k->subNameList);
        }
    });
}

QString BuildCandidateCache(BuildCache cache) { return build::caches()[std::size_t(cache)]; }

// ---- New items ------------------------------------------------------------------------------------

std::int32_t build::MakeItem(ui::Feedback &feedback, const QString &kind, const QString &name, const QString &softwareName, QString *storedName)
{
    // Returns the new id, or 0 for an unknown kind or a failed write. Nothing is announced here:
    // the callers do that once the item is complete.
    const build::Kind *k = Find(kind);
    if (!k)
        return 0;
    const bool drawf = IsBuildDrawfKind(kind);
    // These are declared outside the try block because the steps after the commit still need them.
    std::int32_t id = 0;
    QString convertedSoftware;
    std::int32_t before = 0;
    try {
        // Opened before the id is drawn, so that choosing the number and adding the record belong
        // to one transaction. An error before Commit skips it and leads to the catch below.
        ProjectTransaction trans;
        id = NextRecordId(k->dataTable, QStringLiteral("DataID"));
        // The default name contains the id, which is why the id is drawn first: item 12 becomes
        // "新しい資料12".
        const QString shownName = name.isEmpty() ? QStringLiteral("新しい資料") + QString::number(id) : name;
        // A completion drawing's name is cut to 64 bytes, the length its delivery allows.
        const QString convertedName = ConvertText(shownName, ConvertTypeOption::WideCharAlphabetNumber,
                                                  drawf ? 64 : 128, ConvertStringFlags::rsNormal);
        convertedSoftware = ConvertText(softwareName, ConvertTypeOption::WideCharAlphabetNumber, 128,
                                        ConvertStringFlags::rsNormal);
        // Must be counted before the record is added, since IncreaseDrawfZumenCount looks for rows
        // that still hold the old total.
        if (drawf)
            before = CountRecords(GetProjectDB(), GetBuildDataTableName(kind), QString(), QString());
        // No record has this id yet, so the recordset is wanted for its fields only and not for a
        // row.
        auto rs = build::ReadItem(kind, id);
        if (!rs)
            throw RuntimeError(3078, QStringLiteral("Dovetrace"), QStringLiteral("表が見つかりません。"));
        rs->AddNew();
        rs->SetValue(QStringLiteral("DataID"), id);
        // Drawings have no initial group, and DataGroup1 is not written for them.
        if (!drawf)
            rs->SetValue(QStringLiteral("DataGroup1"), GetBuildKindInitialGroup(kind));
        rs->SetValue(QStringLiteral("DataName"), convertedName);
        // Hands back the converted text and not the caller's, so that AddBuildDataFiles can
        // describe the record as it was stored. It is set before the commit, so it counts only
        // when the returned id is above 0.
        if (storedName)
            *storedName = convertedName;
        rs->SetValue(QStringLiteral("DataFileNameJP"), QString());
        rs->SetValue(QStringLiteral("SoftwareName"), convertedSoftware);
        if (drawf)
            rs->SetValue(QStringLiteral("Floor"), QStringLiteral("0"));
        // The shown number starts equal to the id.
        rs->SetValue(QStringLiteral("vno"), id);
        rs->Update();
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return 0;
    }
    // The list receives the name as the user gave it, not as it was cut for the record.
    if (!name.isEmpty())
        build::OfferCandidate(k->nameList, name, BuildCache::Name);
    // Offered after the commit, so trouble with a candidate list cannot undo the new item. Unlike
    // the name, the software goes in as converted for the record.
    build::OfferCandidate(k->softwareList, convertedSoftware, BuildCache::Software);
    // The new drawing's own total was left unset, so this update fills it as well: with 4 drawings
    // before, rows holding "4" or nothing now hold "5".
    if (drawf)
        IncreaseDrawfZumenCount(kind, before);
    return id;
}

// When the item cannot be read, the change still carries its kind and reference, but row and
// nodeText stay unset.
RecordChange build::ItemChange(RecordChange::Kind kind, const QString &kindKey, std::int32_t dataId)
{
    RecordChange change;
    change.kind = kind;
    change.record = BuildItemRef(kindKey, dataId);
    // One read of the item gives its row and its node's text.
    Ignoring([&] {
        auto rs = build::ReadItem(kindKey, dataId);
        if (rs && !rs->Eof()) {
            change.row = FillBuildDataListItem(BuildDataListLayout(kindKey), *rs, kindKey);
            change.nodeText = DBText(rs->Value(QStringLiteral("DataName")));
        }
    });
    return change;
}

namespace {

// The new item shown under its kind's folder node, and in the list where that shows the kind.
RecordChange newItemChange(const QString &kind, std::int32_t id)
{
    RecordChange change = build::ItemChange(RecordChange::Kind::Added, kind, id);
    change.folderKey = kind;
    change.showRecord = true;
    return change;
}

} // namespace

// Makes the item first and announces it only on success; a failure has already been reported and
// returns an empty change.
RecordChange NewBuildData(ui::Feedback &feedback, const QString &kind, const QString &name, const QString &softwareName)
{
    const std::int32_t id = build::MakeItem(feedback, kind, name, softwareName);
    if (id <= 0)
        return {};
    return RecordEvents::Announce(newItemChange(kind, id));
}

namespace {

void updateZumenCount(const QString &kind, std::int32_t from, std::int32_t to)
{
    const QString table = GetBuildDataTableName(kind);
    if (table.isEmpty())
        return;
    Ignoring([&] {
        ProjectTransaction trans;
        // The total is stored as text, so both numbers are passed as strings, the new one first to
        // match the order of the placeholders. Going from 4 to 5, rows holding "4", an empty text
        // or NULL change, while a differing entry such as "12" is kept.
        GetProjectDB()->Execute(
            QStringLiteral("UPDATE [%1] SET [ZumenCount]=? WHERE [ZumenCount]=? OR [ZumenCount]='' OR [ZumenCount] IS NULL")
                .arg(table),
            {QString::number(to), QString::number(from)});
        trans.Commit();
    });
}

} // namespace

// Here n is the number of drawings before the addition, not after it.
void IncreaseDrawfZumenCount(const QString &kind, std::int32_t n) { updateZumenCount(kind, n, n + 1); }

// Here n is the number before the removal, so 5 turns into 4. The lower bound keeps a call with 0
// from writing "-1".
void DecreaseDrawfZumenCount(const QString &kind, std::int32_t n) { updateZumenCount(kind, n, std::max(0, n - 1)); }

// ---- Files the user adds ----------------------------------------------------------------------------

bool IsBuildDataFileRow(const QString &kind, int gridRow)
{
    if (!Find(kind) || !ProjectGuideline().IsBuildingWorks())
        return false;
    // These numbers must follow the position of the file name row in the grid of each kind; moving
    // that row means changing them here too.
    return gridRow == (IsBuildDrawfKind(kind) ? 10 : 5);
}

namespace {

// The item the files go to (its node, or the selected row of its kind's list); 0 in the node case.
std::int32_t targetItem(const AddFilesRequest &request)
{
    if (!request.rowCase)
        return 0;
    // A record node names the item itself. On any other node the selected list row decides, and
    // its id may be 0 when nothing is selected.
    return request.node.kind == ItemKind::Record ? request.node.recordId : request.row.recordId;
}

bool replacesDataFile(const AddFilesRequest &request)
{
    // With the file list focused the same grid row does not count, and the files are added to the
    // item's file list instead of replacing its data file.
    return request.rowCase && IsBuildDataFileRow(request.node.scope.kindKey, request.gridRow) &&
           !request.fileListFocused;
}

} // namespace

std::optional<ConfirmedRecord> BuildFilesTarget(const AddFilesRequest &request)
{
    return BuildItemSeen(request.node.scope.kindKey, targetItem(request));
}

// Notes the item's name and file name as they are now. The result is later handed to the saving or
// file-adding code, which can compare it with the record to see that the id still means the item
// the user saw.
std::optional<ConfirmedRecord> BuildItemSeen(const QString &kind, std::int32_t id)
{
    if (id <= 0 || !Find(kind))
        return std::nullopt;
    std::optional<ConfirmedRecord> seen;
    Ignoring([&] {
        auto rs = build::ReadItem(kind, id);
        if (rs && !rs->Eof())
            seen = build::SeenItem(id, DBText(rs->Value(QStringLiteral("DataName"))),
                                   DBText(rs->Value(QStringLiteral("DataFileName"))));
    });
    return seen;
}

bool BuildAddTakesOneFile(const AddFilesRequest &request)
{
    // Must agree with AddBuildDataFiles, which uses just the first file when it makes a new item
    // or replaces a data file.
    return !request.rowCase || replacesDataFile(request);
}

RecordChange AddBuildDataFiles(ui::Feedback &feedback, const AddFilesRequest &request)
{
    const QString kind = request.node.scope.kindKey;
    if (!Find(kind))
        return {};
    // value(0) gives an empty text for an empty list, where indexing would be out of range.
    const QString first = request.files.value(0);
    if (request.rowCase) {
        const std::int32_t id = targetItem(request);
        if (id <= 0)
            return {};
        // Tested before the general case, because a request on the file row would otherwise add
        // its files to the item's list.
        if (replacesDataFile(request))
            return ReplaceBuildDataFile(feedback, kind, id, first, request.target);
        CString files;
        for (const QString &file : request.files)
            files.Add(file);
        return AddBuildOrgFiles(feedback, id, files, kind, request.target);
    }
    // A new item of the kind, named after the first file, which becomes its data file.
    const QFileInfo source = SourceFileInfo(first);
    // Without a file the software and name stay empty, and MakeItem supplies its default name.
    // With one, the name drops just the last suffix: "a.b.pdf" gives "a.b".
    const QString software = first.isEmpty() ? QString() : GetSoftwareNameOfFile(source.filePath(), -1);
    QString storedName;
    const std::int32_t id = build::MakeItem(feedback, kind, first.isEmpty() ? QString() : source.completeBaseName(), software, &storedName);
    if (id <= 0)
        return {};
    // The file goes to the item just made, even when another program has moved the ids since.
    if (!first.isEmpty())
        build::ReplaceDataFile(feedback, kind, id, first, build::SeenItem(id, storedName, QString()));
    // Announced after the file step, because newItemChange reads the record again and its row
    // should already show the data file.
    return RecordEvents::Announce(newItemChange(kind, id));
}

// ---- Registration -----------------------------------------------------------------------------------

namespace {

// One object serves the whole category: it keeps no state but the services, and the kind comes
// with each call in the scope, or in the scope of the item or request.
class BuildCategory : public CategoryModule
{
public:
    explicit BuildCategory(const CategoryServices &services) : services_(services) {}

    std::int32_t Count(const CategoryScope &s) override { return CountBuildDataItems(s.kindKey); }
    Documents Nodes(const CategoryScope &s) override { return GetBuildDataNodes(s.kindKey); }

    void List(const CategoryScope &s, ListSink &sink) override { ReadBuildDataList(s.kindKey, sink); }
    std::optional<ListRow> Row(std::int32_t id, const CategoryScope &s) override
    {
        return RefreshBuildDataListItem(s.kindKey, id);
    }
    ListContent FileList(std::int32_t id, const CategoryScope &s) override { return FillBuildOrgFileList(id, s.kindKey); }
    GridContent Grid(std::int32_t id, const CategoryScope &s) override { return FillBuildDataGrid(s.kindKey, id); }
    // The item id is not used, since the choices depend on the kind and the grid row alone.
    QString GridChoices(std::int32_t, int row, const CategoryScope &s) override
    {
        return SetBuildDataGridComboList(s.kindKey, row);
    }
    void ReloadChoices(const CategoryScope &s) override { LoadBuildCandidateLists(s.kindKey); }
    // The caller keeps this result and passes it back to SaveGridValue as "seen".
    std::optional<ConfirmedRecord> GridTarget(std::int32_t id, const CategoryScope &s) override
    {
        return BuildItemSeen(s.kindKey, id);
    }
    GridSave SaveGridValue(std::int32_t id, int row, const QString &value, const CategoryScope &s,
                           const std::optional<ConfirmedRecord> &seen) override
    {
        // A check is built only when an item was noted and the kind is known, so ConfirmRecordStep
        // never gets table code 0. Otherwise an empty step is passed on.
        const ConfirmStep confirm = seen && Find(s.kindKey)
                                        ? ConfirmRecordStep(GetBuildDataTableCode(s.kindKey), QStringLiteral("DataID"), *seen)
                                        : ConfirmStep();
        return SaveBuildDataGrid(services_.feedback, s.kindKey, id, row, value, confirm);
    }

    // A kind's folder node and an item's node both make a new item of the kind.
    RecordChange NewRecord(const CategoryItem &folder) override
    {
        return NewBuildData(services_.feedback, folder.scope.kindKey, QString(), QString());
    }
    RecordChange AddFiles(const AddFilesRequest &request) override { return AddBuildDataFiles(services_.feedback, request); }
    std::optional<ConfirmedRecord> FilesTarget(const AddFilesRequest &request) override { return BuildFilesTarget(request); }
    RecordChange Delete(const CategoryItem &item) override
    {
        // An item and one of its files are deleted by different functions and ids: recordId for
        // the item, fileId for the file. Any other reference, or a file without a positive id,
        // returns an empty change.
        if (item.kind == ItemKind::Record)
            return DeleteBuildData(services_.feedback, item.scope.kindKey, item.recordId);
        if (item.kind == ItemKind::File && item.fileId > 0)
            return DeleteBuildOrgFiles(services_.feedback, item.scope.kindKey, item.fileId);
        return {};
    }
    RecordChange EditFileInfo(const CategoryItem &file) override
    {
        return EditBuildOrgFileInfo(services_.feedback, services_.editBuildOrgFileInfo, file.scope.kindKey, file.fileId,
                                    services_.dbWatch);
    }
    RecordChange RenumberRecords(const RenumberMap &map, const CategoryScope &s, const ShownRows &shown) override
    {
        return RenumberBuildData(services_.feedback, s.kindKey, map, shown);
    }
    RecordChange RenumberFiles(std::int32_t id, const RenumberMap &map, const CategoryScope &s, const ShownRows &shown) override
    {
        return RenumberBuildOrgFiles(services_.feedback, s.kindKey, id, map, shown);
    }

private:
    CategoryServices services_;
};

} // namespace

void RegisterBuildCategory(const CategoryServices &services)
{
    // Registered under the same category name that BuildItemRef writes into its references, so the
    // two must stay equal for an item to find its module.
    RegisterCategoryModule(QLatin1String(category::Build), std::make_shared<BuildCategory>(services));
}

} // namespace dt
