// The meeting records: type nodes and filters, the document list, the property grid of blocks 1000,
// 11000 and 15000, new, delete and renumbering. Their links are in mdlRuleMeetLinks.cpp.
#include "categories/mdlRuleMeet.h"

#include "categories/GridRowDefs.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"

#include <QDate>
#include <QDateTime>
#include <array>
#include <span>

namespace dt {

namespace {

// A record stores only the name, in its field "meettypename". Scopes and folders carry the code,
// and the tree uses nodeKey. The functions below turn one into another by searching kTypes, so a
// new type needs all three values.
struct MeetType
{
    std::int32_t code;
    // Compared exactly with the stored text and put between single quotes in the filters, so it
    // must hold no quote and no outer blanks.
    const char16_t *name;
    const char *nodeKey;
};
// The codes must stay within 1 to 7, the range typeOfFolder lets through. Code 5 is singled out by
// GetMeetTypeFilter and GetMeetTypeNodeKey.
constexpr MeetType kTypes[] = {
    {1, u"指示", "meet_shiji"},     {2, u"承諾", "meet_shodaku"}, {3, u"協議", "meet_kyogi"},
    {4, u"提出", "meet_teishutsu"}, {5, u"提示", "meet_teiji"},   {6, u"報告", "meet_houkoku"},
    {7, u"通知", "meet_tsuchi"},
};

// Under the agricultural standards 提示 is no type of its own.
bool noPresentationType() { return ProjectGuideline().IsAgricultural(); }

// Switches the grid rows and the list columns together: "meetno" is shown in both when true and in
// neither when false.
bool older() { return ProjectGuideline().IsFamily02(); }

// The cached drop-down texts of candidate lists 6 to 10.
std::array<QString, 5> &candidates()
{
    // One set of texts for the whole program. List n sits at index n - 6, so list 7 is at index 1.
    static std::array<QString, 5> texts;
    return texts;
}

void reloadCandidate(int list)
{
    // Keeps the index below inside the five entries; any other list number is ignored.
    if (list < 6 || list > 10)
        return;
    // When the read raises, the assignment is not reached and the earlier text stays in the cache.
    Ignoring([&] { candidates()[list - 6] = GetCandidateList(list, QStringLiteral("|")); });
}

// What each row of a block shows and writes: a field, or a special value (reserve lines, links).
enum class Special { None, Reserve, DrawLinks, PhotoLinks };
// The position in the table is the grid row number. Filling, choosing and saving all index the
// same table, and SaveMeetGrid takes the rule of the same row from the grid block, so the order
// here must match that block.
struct MeetRow
{
    // May be nullptr only when special is not None, because the reading and writing of plain rows
    // use it unchecked.
    const char *field;   // nullptr for a special row
    Special special;
    // Otherwise 6 to 10: SetMeetGridComboList subtracts 6 and indexes the cache without a further
    // check.
    int candidateList;   // 0: none
    bool editorButton;   // "..." instead of a list
};

// Rows 0 to 12. The same field can have another number in the other table: "meetname" is row 2
// here and row 4 in kNewerRows.
constexpr MeetRow kOlderRows[] = {
    {"serialno", Special::None, 0, false},     {"meettypename", Special::None, 6, false},
    {"meetname", Special::None, 7, false},     {"kanrikubun", Special::None, 8, false},
    {"meetno", Special::None, 0, false},       {"maker", Special::None, 9, false},
    {"ordername", Special::None, 10, false},   {"issuedate", Special::None, 0, true},
    {"acceptdate", Special::None, 0, true},    {"completedate", Special::None, 0, true},
    {"compnote", Special::None, 0, false},     {"ordernote", Special::None, 0, false},
    {nullptr, Special::Reserve, 0, false},
};

// Rows 0 to 15. Compared with kOlderRows it has the upper and lower serial numbers and the two
// link rows, and lacks "meetno".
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

// Asked afresh on each use, so a row number is only meaningful under the guideline the grid was
// filled with.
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

// Drops the time of day: a QDateTime of 2024-05-07 13:20 gives "2024-05-07". A value of another
// type, text and null included, gives an empty string.
QString dateText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    return QString();
}

// The last-write time of the first file of an add, the issue and acceptance date of the record it
// makes; nothing when there is no file or its times cannot be read.
QVariant fileModifiedDate(const QString &path)
{
    QDateTime created, accessed, written;
    // The empty path is tested first, so the file system is not asked about a record made without
    // a file.
    if (path.isEmpty() || !GetFileTimes(NativePath(path), created, accessed, written) || !written.isValid())
        return {};
    return written;
}

// The meeting type a new record of a folder gets: that of a type folder (a record node stands in
// one), none for "meet" and "(その他)".
std::int32_t typeOfFolder(const CategoryItem &folder)
{
    // A selector such as -1 becomes 0, which matches no entry of kTypes, so makeMeet leaves the
    // type name empty.
    const std::int32_t type = folder.scope.selector;
    return type >= 1 && type <= 7 ? type : 0;
}

// The place follows from the stored type text alone: the text gives the node key, and the key
// gives the selector. Editing the type can therefore put the record under another node.
RecordPlace placeOf(const dao::Recordset &record)
{
    const QString key = GetMeetTypeNodeKey(DBText(record.Value(QStringLiteral("meettypename"))));
    return RecordPlace{CategoryScope{0, MeetTypeOfNode(key), {}}, key};
}

// A new record, not yet announced.
RecordChange makeMeet(ui::Feedback &feedback, std::int32_t type, const QString &name, const QVariant &issueDate, const QVariant &acceptDate,
                      const QVariant &completeDate)
{
    QString typeName;
    for (const MeetType &t : kTypes)
        if (t.code == type)
            typeName = QString::fromUtf16(t.name);
    // The callback captures the local type name and the dates by reference, so it may only run
    // during this call.
    RecordChange change = MakeCivilRecord(feedback, MeetRecords(), name, [&](dao::Recordset &row, std::int32_t newId) {
        // One free key goes into both link fields, so a new record starts with the same number for
        // its drawing links and its photo links.
        const std::int32_t linkId = meet::FreeLinkKey(newId);
        row.SetValue(QStringLiteral("DrawLinkID"), linkId);
        row.SetValue(QStringLiteral("PhotoLinkID"), linkId);
        row.SetValue(QStringLiteral("meettypename"), typeName);
        row.SetValue(QStringLiteral("issuedate"), dateText(issueDate));
        row.SetValue(QStringLiteral("acceptdate"), dateText(acceptDate));
        row.SetValue(QStringLiteral("completedate"), dateText(completeDate));
    });
    // List 7 belongs to the "meetname" row. A record made without a name adds nothing to it, so
    // the cache is left alone.
    if (change.Changed() && !name.isEmpty())
        reloadCandidate(7);
    return change;
}

} // namespace

const CivilCategoryDef &MeetCategory()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const CivilCategoryDef def{category::Meet, 17, 18, 19, u"meetid", u"meetname", u"meet", u"打合せ簿",
                                      u"打合せ簿", u"新しい打合せ簿", 7};
    return def;
}

ListLayout MeetListLayout()
{
    // The columns are copied out of the constant table on each call, so the layout follows the
    // guideline in force at that moment.
    const auto columns = columnsOfRule();
    return ListLayout{{columns.begin(), columns.end()}, QStringLiteral("serialno"), {}};
}

// Listing, single rows, creating, deleting, renumbering and announcing all take this one bundle,
// so they agree on the columns and on how a record's place is found.
CivilRecords MeetRecords()
{
    return CivilRecords{MeetCategory(), MeetListLayout(), {}, placeOf, {QStringLiteral("meettypename")}};
}

// Type 1 gives meettypename='指示'. Type -1 excludes each known name in turn, joined with AND, which
// leaves the records of no known type. Type 0 or an unknown code gives an empty string.
QString GetMeetTypeFilter(std::int32_t type)
{
    const bool skipPresentation = noPresentationType();
    if (type == -1) {
        QStringList parts;
        // Where 提示 is no type of its own it is not excluded here, so those records count among the
        // others, just as GetMeetTypeNodeKey sends them to "meet_etc".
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

// Blanks around the text do not matter: " 協議 " gives "meet_kyogi". Empty or unknown text falls
// through to "meet_etc".
QString GetMeetTypeNodeKey(const QString &typeName)
{
    const QString trimmed = typeName.trimmed();
    for (const MeetType &t : kTypes)
        if (trimmed == QString::fromUtf16(t.name) && !(t.code == 5 && noPresentationType()))
            return QLatin1String(t.nodeKey);
    return QStringLiteral("meet_etc");
}

// Uses the same filter as GetMeetNodes and ReadMeetList, so the count and the contents of a type
// are chosen by the same condition.
std::int32_t CountMeetItems(std::int32_t type)
{
    return CountCivilRecords(MeetCategory(), {GetMeetTypeFilter(type), {}});
}

Documents GetMeetNodes(std::int32_t type)
{
    return GetCivilNodes(MeetCategory(), {GetMeetTypeFilter(type), {}});
}

std::int32_t CountMeetOrgFiles(std::int32_t meetid) { return CountCivilOrgFiles(MeetCategory(), meetid); }

void ReadMeetList(std::int32_t type, ListSink &sink) { ReadCivilList(MeetRecords(), {GetMeetTypeFilter(type), {}}, sink); }

// Collects what ReadMeetList sends to a sink, so both ways of reading the list give the same rows.
ListContent FillMeetList(std::int32_t type)
{
    return CollectList([type](ListSink &sink) { ReadMeetList(type, sink); });
}

std::optional<ListRow> RefreshMeetListItem(std::int32_t meetid) { return CivilRow(MeetRecords(), meetid); }

void LoadMeetCandidates()
{
    for (int list = 6; list <= 10; ++list)
        reloadCandidate(list);
}

// Appends one value per row in table order, so the value at index i belongs to grid row i. A
// record that is not found gives no values and exists = false.
GridContent FillMeetGrid(std::int32_t meetid)
{
    const CivilCategoryDef &def = MeetCategory();
    QStringList values;
    bool exists = false;
    Ignoring([&] {
        auto rs = ReadCivilRecord(def, meetid);
        if (!rs || rs->Eof())
            return;
        // Set before the rows are read: if a later read raises, the record still counts as
        // existing, with the values gathered so far.
        exists = true;
        for (const MeetRow &row : rowsOfRule()) {
            switch (row.special) {
            case Special::None:
                // A field the database lacks still adds an empty string, since skipping it would
                // shift all later values up one row.
                values << (rs->HasField(QLatin1String(row.field)) ? DBText(rs->Value(QLatin1String(row.field))) : QString());
                break;
            case Special::Reserve: values << ReadReserveLines(def.reserveCode, def.IdField(), meetid); break;
            case Special::DrawLinks: values << GetMeetDrawLinkText(meetid); break;
            case Special::PhotoLinks: values << GetMeetPhotoLinkText(meetid); break;
            }
        }
    });
    // Runs for a missing record too, and refreshes the texts that SetMeetGridComboList hands out
    // from the cache.
    LoadMeetCandidates();
    return CivilGridContent(GridBlockFor(RecordKind::Meet, GetIndexRule()), values, exists);
}

// Under kOlderRows, row 2 returns the cached text of list 7, row 7 (the issue date) returns "...",
// and row 0 returns an empty string. A row outside the table also gives an empty string.
QString SetMeetGridComboList(int row)
{
    const auto rows = rowsOfRule();
    if (row < 0 || row >= int(rows.size()))
        return QString();
    if (rows[row].editorButton)
        return QStringLiteral("...");
    return rows[row].candidateList ? candidates()[rows[row].candidateList - 6] : QString();
}

// The first member of the result is true only when the save raised an error. A row that is out of
// range or not saved here returns false with the value unchanged, and nothing is written or
// announced.
GridSave SaveMeetGrid(ui::Feedback &feedback, std::int32_t meetid, int row, const QString &value, const ConfirmStep &confirm)
{
    GridSave saved{false, value, {}};
    const auto rows = rowsOfRule();
    // The drawing links are stored by their own dialog.
    if (row < 0 || row >= int(rows.size()) || rows[row].special == Special::DrawLinks)
        return saved;
    const MeetRow &r = rows[row];
    const CivilCategoryDef &def = MeetCategory();
    // Looked up with the same row number as r, so the type and byte limit applied are those of the
    // field being written.
    const GridRowRule rule = GridRowRuleAt(GridBlockFor(RecordKind::Meet, GetIndexRule()), row);
    try {
        // Opened before confirm runs, so the check on the record and the write belong to one
        // transaction. An exception from either skips the commit.
        ProjectTransaction trans;
        if (confirm)
            confirm();
        // A plain field is converted by its rule first, and the converted text is kept in
        // saved.value, so the caller gets back what was stored rather than what was typed.
        if (r.special == Special::Reserve)
            WriteReserveLines(def.reserveCode, def.IdField(), meetid, saved.value, rule.type, rule.bytes);
        else if (r.special == Special::PhotoLinks)
            meet::WritePhotoLinks(meetid, saved.value, rule.type, rule.bytes);
        else
            WriteCivilField(def, meetid, QLatin1String(r.field), saved.value = ConvertGridValue(value, rule));
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        // Gives back the text as entered, not a converted one, and returns before the candidate
        // lists and the announcement.
        return GridSave{true, value, {}};
    }
    // The type row offers nothing to list 6.
    if (r.candidateList > 6 && !saved.value.isEmpty() && OfferCandidate(r.candidateList, saved.value))
        reloadCandidate(r.candidateList);
    // Comes after the commit, so whoever reads the record on hearing of the change finds the new
    // value.
    RecordEvents::Announce(CivilRecordChange(MeetRecords(), RecordChange::Kind::Edited, meetid));
    return saved;
}

// Announces the change itself, unlike MeetModule::MakeRecord, which returns the result of makeMeet
// unannounced.
RecordChange NewMeet(ui::Feedback &feedback, std::int32_t type, const QString &name, const QVariant &issueDate, const QVariant &acceptDate,
                     const QVariant &completeDate)
{
    return RecordEvents::Announce(makeMeet(feedback, type, name, issueDate, acceptDate, completeDate));
}

RecordChange DeleteMeet(ui::Feedback &feedback, std::int32_t meetid)
{
    // Must be read before the deletion, because the keys are stored in the record and the cleanup
    // below still needs them.
    const meet::LinkKeys keys = meet::ReadLinkKeys(meetid);
    return RecordEvents::Announce(DeleteCivilRecord(feedback, MeetRecords(), meetid,
                                                    [&keys](std::int32_t deletedId, const std::map<int, int> &moved) {
                                                        // The deleted record is cleaned up before the others
                                                        // move. If the map holds 4 → 3 after record 3 is
                                                        // deleted, clearing id 3 later would hit the texts
                                                        // of the record that has just taken it.
                                                        meet::ClearSerialTexts(deletedId);
                                                        meet::DropLinksOfDeleted(keys);
                                                        meet::MoveMeetLinks(moved);
                                                        meet::RenumberSerialTexts(moved);
                                                    }));
}

RecordChange RenumberMeet(ui::Feedback &feedback, const RenumberMap &newIds, const ShownRows &shown)
{
    return RecordEvents::Announce(RenumberCivilRecords(
        feedback, MeetRecords(), newIds,
        [](const std::map<int, int> &oldToNew, std::int32_t) {
            // Links and serial texts refer to records by id, so both must follow the same
            // old-to-new map as the records.
            meet::MoveMeetLinks(oldToNew);
            meet::RenumberSerialTexts(oldToNew);
        },
        shown));
}

namespace {

// Keeps no state of its own and passes each call to the functions above. The scope's selector is
// the meeting type; calls that name a record by id ignore the scope.
class MeetModule : public CivilRecordModule
{
public:
    explicit MeetModule(const CategoryServices &services) : CivilRecordModule(services, MeetCategory()) {}

    std::int32_t Count(const CategoryScope &scope) override { return CountMeetItems(scope.selector); }
    Documents Nodes(const CategoryScope &scope) override { return GetMeetNodes(scope.selector); }
    void List(const CategoryScope &scope, ListSink &sink) override { ReadMeetList(scope.selector, sink); }
    std::optional<ListRow> Row(std::int32_t id, const CategoryScope &) override { return RefreshMeetListItem(id); }
    void PrepareRecord() override { ApplyPhotoRenameLog(); }
    GridContent Grid(std::int32_t id, const CategoryScope &) override { return FillMeetGrid(id); }
    QString GridChoices(std::int32_t, int row, const CategoryScope &) override { return SetMeetGridComboList(row); }
    void ReloadChoices(const CategoryScope &) override { LoadMeetCandidates(); }
    GridSave SaveGridValue(std::int32_t id, int row, const QString &value, const CategoryScope &,
                           const std::optional<ConfirmedRecord> &seen) override
    {
        // The record the user saw becomes a confirm step, which SaveMeetGrid runs inside its
        // transaction before writing.
        return SaveMeetGrid(feedback(), id, row, value, gridConfirm(seen));
    }
    RecordChange RenumberRecords(const RenumberMap &map, const CategoryScope &, const ShownRows &shown) override
    {
        return RenumberMeet(feedback(), map, shown);
    }

protected:
    RecordChange MakeRecord(const CategoryItem &folder, const QString &name, const QString &firstFile) override
    {
        // The one date serves as issue and acceptance date, and the completion date stays empty.
        // Without a readable first file all three are stored as empty text.
        const QVariant date = fileModifiedDate(firstFile);
        return makeMeet(feedback(), typeOfFolder(folder), name, date, date, {});
    }
    RecordChange DeleteRecord(std::int32_t id) override { return DeleteMeet(feedback(), id); }
};

} // namespace

void RegisterMeetModule(const CategoryServices &services)
{
    // Registered under the same category constant that MeetCategory carries; the shared pointer
    // lets the registry keep the module alive after this call returns.
    RegisterCategoryModule(QLatin1String(category::Meet), std::make_shared<MeetModule>(services));
}

} // namespace dt
