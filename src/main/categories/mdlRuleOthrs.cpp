// The other documents: sub-folders by kind (index standards 1 and 2) or by tOTHRS_SUBFOLDER row,
// their lists, nodes, grid, new documents inside a sub-folder, delete and renumbering.
#include "categories/mdlRuleOthrs.h"

#include "categories/CategoryRows.h"
#include "categories/GridRowDefs.h"
#include "common/basErrTrap.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlOthrsKind.h"

#include <iterator>

namespace dt {

namespace {

// These two kind texts decide which fixed sub-folder a document falls into under the older
// standards. GetOthrsSubFolderFilter spells the same texts inside its SQL conditions, so a change
// here has to be made there too, or nodes and filters would part.
const QString kReport = QStringLiteral("工事履行報告書");
const QString kStage = QStringLiteral("段階確認書");
const QString kSubFolderTable = QStringLiteral("tOTHRS_SUBFOLDER");

// The grid's drop-down texts, with the choices joined by "|". LoadOthrsCandidates fills names
// under either standard, kinds and storage under the older ones and subFolders under the newer
// ones.
struct Candidates
{
    QString names, kinds, storage, subFolders;
};
Candidates &candidates()
{
    // A function-local static, so the lists live as long as the program and are shared by the
    // grid, save and new-document code.
    static Candidates c;
    return c;
}

// Asked afresh at each use rather than remembered, so a project with another standard is followed
// without a reset. True means the kind text places a document, false means its SubFolderID does.
bool older() { return ProjectGuideline().IsFamily02(); }

// GetOthrsSubFolderIDFromText reads the name back out of the angle brackets, so both must keep the
// same shape. For example "A" and "REP01" give "A <REP01>".
QString subFolderText(const QString &nameJP, const QString &name)
{
    return nameJP + QStringLiteral(" <") + name + QLatin1Char('>');
}

// The sub-folder text of a FolderID; empty for 0 or less and for an id no row has.
QString subFolderTextOf(std::int32_t folderId)
{
    if (folderId <= 0)
        return QString();
    QString text;
    Ignoring([&] {
        auto rs = GetProjectDB()->OpenRecordset(
            QStringLiteral("SELECT [FolderName], [FolderNameJP] FROM [%1] WHERE [FolderID]=?").arg(kSubFolderTable),
            {folderId});
        // The text is set only after a row has been read, so a read that ends early leaves it
        // empty. The query puts FolderName first, hence the swapped column numbers.
        if (!rs->Eof())
            text = subFolderText(DBText(rs->Value(1)), DBText(rs->Value(0)));
    });
    return text;
}

// A hook handed to the shared record code by OthrsRecords. Under the newer standards the
// othrstypename column shows the sub-folder's text, looked up with one query per call; nullopt
// means this category has no text of its own for the key.
std::optional<QString> extraField(const QString &key, const dao::Recordset &record)
{
    if (key == QLatin1String("othrstypename") && !older())
        return subFolderTextOf(DBLong(record.Value(QStringLiteral("SubFolderID"))));
    return std::nullopt;
}

// The key of the sub-folder node a document belongs under.
QString parentKeyOf(const dao::Recordset &record)
{
    // The kind is trimmed before the comparison, so padding does not change the folder. A kind
    // that is neither of the two texts, an empty one included, goes under "othrs_folder-1".
    if (older()) {
        const QString kind = DBText(record.Value(QStringLiteral("othrstypename"))).trimmed();
        return kind == kReport ? QStringLiteral("othrs_folder1")
               : kind == kStage ? QStringLiteral("othrs_folder2")
                                : QStringLiteral("othrs_folder-1");
    }
    // Must give the same key as GetOthrsSubFolderNodes does for the folder's row: SubFolderID 3
    // gives "othrs_folder3" in both.
    return QStringLiteral("othrs_folder") + QString::number(DBLong(record.Value(QStringLiteral("SubFolderID"))));
}

void reload(QString &cache, int list)
{
    // The assignment happens after the list has been read, so a read that throws keeps the
    // previous choices.
    Ignoring([&] { cache = GetCandidateList(list, QStringLiteral("|")); });
}

} // namespace

const CivilCategoryDef &OthrsCategory()
{
    // The codes 34 and 22 appear again as plain numbers in ReadOthrsIdBySubFolderAndName and in
    // the name-candidate code below, so a change here has to be carried there.
    static const CivilCategoryDef def{category::Othrs, 34, 35, 36, u"othrsid", u"othrsname", u"othrs",
                                      u"その他資料", u"資料", u"新しい資料", 22};
    return def;
}

Documents GetOthrsSubFolderNodes()
{
    // The older standards have no folder rows to read; their fixed folders come from the overload
    // that takes the index rule.
    if (older())
        return GetOthrsSubFolderNodes(GetIndexRule());
    Documents folders;
    Ignoring([&] {
        // Sorted by vno for display, with FolderID settling equal numbers so that the order stays
        // stable.
        auto rs = GetProjectDB()->OpenRecordset(
            QStringLiteral("SELECT [FolderID], [FolderName], [FolderNameJP] FROM [%1] ORDER BY [vno], [FolderID]")
                .arg(kSubFolderTable));
        for (; !rs->Eof(); rs->MoveNext()) {
            const std::int32_t id = DBLong(rs->Value(0));
            folders.Add(QStringLiteral("othrs_folder") + QString::number(id),
                        subFolderText(DBText(rs->Value(2)), DBText(rs->Value(1))), id);
        }
    });
    return folders;
}

RecordFilter GetOthrsSubFolderFilter(std::int32_t subFolderId)
{
    if (older()) {
        // The ids are those of the fixed folders: 1 and 2 select one kind, -1 selects what is
        // neither. Another id, such as the 0 of the category node, gives an empty filter and so
        // the whole category.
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

std::int32_t ReadOthrsIdBySubFolderAndName(std::int32_t subFolderId, const QString &name)
{
    // Nothing here traps an error, so a caller can tell a failed read from a name that is not
    // there. A null or empty recordset gives 0.
    auto rs = OpenTableByCode(34, QStringLiteral("[othrsid]"), QStringLiteral("[SubFolderID] = ? AND [othrsname] = ?"),
                              QString(), {subFolderId, name});
    return rs && !rs->Eof() ? DBLong(rs->Value(0)) : 0;
}

std::int32_t CountOthrsItems(std::int32_t subFolderId)
{
    // Uses the same filter as GetOthrsNodes and ReadOthrsList, which keeps the count in step with
    // what they show.
    return CountCivilRecords(OthrsCategory(), GetOthrsSubFolderFilter(subFolderId));
}

std::int32_t CountOthrsOrgFiles(std::int32_t othrsid) { return CountCivilOrgFiles(OthrsCategory(), othrsid); }

namespace {

constexpr ListColumnDef kOlderColumns[] = {
    {u"othrsname", u"資料名", 2100, false},  {u"serialno", u"シリアル番号", 1200, true},
    {u"othrstypename", u"種類", 1500, false}, {u"storage", u"保管場所", 2000, false},
    {u"filecount", u"ファイル数", 990, false},
};
// The othrstypename key does not show the stored kind here: extraField replaces it with the
// sub-folder's text.
constexpr ListColumnDef kNewerColumns[] = {
    {u"othrsname", u"資料名", 2400, false},
    {u"othrstypename", u"サブフォルダ名", 2400, false},
    {u"filecount", u"ファイル数", 990, false},
};

RecordPlace placeOf(const dao::Recordset &record)
{
    // The id in the scope is taken back out of the key, so the two parts of the place cannot name
    // different sub-folders.
    const QString key = parentKeyOf(record);
    return RecordPlace{CategoryScope{0, KeyToID(key, QStringLiteral("othrs_folder")), {}}, key};
}

// A new document, not yet announced.
RecordChange makeOthrs(ui::Feedback &feedback, std::int32_t subFolderId, const QString &name)
{
    // Read once, so that the range check, the folder number and the kind all follow the same
    // standard.
    const bool olderRule = older();
    if (!olderRule && (subFolderId < 1 || subFolderId > 999)) {
        feedback.message(QStringLiteral("標題を追加できません。"), QStringLiteral("その他フォルダ"), ui::Icon::Warning,
                         ui::Buttons::Ok, 0);
        return {};
    }
    std::int32_t folder = subFolderId;
    QString kind;
    if (olderRule) {
        // Selectors other than 1 and 2 become -1 with an empty kind, so a document made from
        // selector 0 is placed by parentKeyOf under "othrs_folder-1".
        folder = subFolderId == 1 || subFolderId == 2 ? subFolderId : -1;
        kind = folder == 1 ? kReport : folder == 2 ? kStage : QString();
    } else {
        kind = GetOthrsSubFolderKind(subFolderId);
    }
    // Both placing fields are written together while the record is being made, so the new document
    // can be placed under either standard's rule.
    RecordChange change = MakeCivilRecord(feedback, OthrsRecords(), name, [&](dao::Recordset &row, std::int32_t) {
        row.SetValue(QStringLiteral("SubFolderID"), folder);
        row.SetValue(QStringLiteral("othrstypename"), kind);
    });
    // A given name may be new to the name list, so the cached choices are read again; a refused or
    // failed creation leaves them alone.
    if (change.Changed() && !name.isEmpty())
        reload(candidates().names, 22);
    return change;
}

} // namespace

ListLayout OthrsListLayout()
{
    // Only the older columns include serialno, so the newer layout passes an empty key in its
    // place.
    if (older())
        return ListLayout{{std::begin(kOlderColumns), std::end(kOlderColumns)}, QStringLiteral("serialno"), {}};
    return ListLayout{{std::begin(kNewerColumns), std::end(kNewerColumns)}, QString(), {}};
}

CivilRecords OthrsRecords()
{
    // Built anew on each call so that layout and hooks match the applied standard. The two fields
    // at the end are the ones parentKeyOf and extraField read from the record.
    return CivilRecords{OthrsCategory(), OthrsListLayout(), extraField, placeOf,
                        {QStringLiteral("SubFolderID"), QStringLiteral("othrstypename")}};
}

void ReadOthrsList(std::int32_t subFolderId, ListSink &sink)
{
    ReadCivilList(OthrsRecords(), GetOthrsSubFolderFilter(subFolderId), sink);
}

ListContent FillOthrsList(std::int32_t subFolderId)
{
    return CollectList([subFolderId](ListSink &sink) { ReadOthrsList(subFolderId, sink); });
}

std::optional<ListRow> RefreshOthrsListItem(std::int32_t othrsid) { return CivilRow(OthrsRecords(), othrsid); }

void LoadOthrsCandidates()
{
    Candidates &c = candidates();
    reload(c.names, 22);
    if (older()) {
        reload(c.kinds, 23);
        reload(c.storage, 24);
        return;
    }
    // Only the texts are kept. The FolderID is found again from the chosen text when the grid row
    // is saved.
    QStringList texts;
    for (const Document &folder : GetOthrsSubFolderNodes())
        texts << folder.Text;
    c.subFolders = texts.join(QLatin1Char('|'));
}

QString SetOthrsGridComboList(int row)
{
    const Candidates &c = candidates();
    // Row numbers are those of the field arrays in SaveOthrsGrid: under the older standards row 0
    // is the serial number, so the names start at row 1. An empty result means the row has no
    // list.
    if (older())
        return row == 1 ? c.names : row == 2 ? c.kinds : row == 3 ? c.storage : QString();
    return row == 0 ? c.names : row == 1 ? c.subFolders : QString();
}

GridContent FillOthrsGrid(std::int32_t othrsid)
{
    const CivilCategoryDef &def = OthrsCategory();
    const bool olderRule = older();
    QStringList values;
    bool exists = false;
    Ignoring([&] {
        auto rs = ReadCivilRecord(def, othrsid);
        // This leaves the lambda, not the method: the candidates are still loaded and the grid is
        // returned with exists false.
        if (!rs || rs->Eof())
            return;
        exists = true;
        auto text = [&](const char *field) { return DBText(rs->Value(QLatin1String(field))); };
        if (olderRule) {
            // The order of these values defines the row numbers SaveOthrsGrid and
            // SetOthrsGridComboList use. The reserve lines come last, as row 6, and are read
            // separately by id.
            values << text("serialno") << text("othrsname") << text("othrstypename") << text("storage")
                   << text("compnote") << text("ordernote") << ReadReserveLines(def.reserveCode, def.IdField(), othrsid);
        } else {
            values << text("othrsname") << subFolderTextOf(DBLong(rs->Value(QStringLiteral("SubFolderID"))))
                   << text("compnote") << text("ordernote");
        }
    });
    // Loaded with the grid, so that SetOthrsGridComboList, which only reads the cache, offers
    // current choices.
    LoadOthrsCandidates();
    return CivilGridContent(GridBlockFor(RecordKind::Othrs, GetIndexRule()), values, exists);
}

GridSave SaveOthrsGrid(ui::Feedback &feedback, std::int32_t othrsid, int row, const QString &value, const ConfirmStep &confirm)
{
    const CivilCategoryDef &def = OthrsCategory();
    const bool olderRule = older();
    // Indexed by grid row. The older array stops at six entries because row 6, the reserve lines,
    // is not a field of this record.
    static const char *const olderFields[] = {"serialno", "othrsname", "othrstypename", "storage", "compnote", "ordernote"};
    static const char *const newerFields[] = {"othrsname", "SubFolderID", "compnote", "ordernote"};
    GridSave saved{false, value, {}};
    const int rows = olderRule ? 7 : 4;
    // A row outside the grid writes nothing and announces nothing; the value goes back unchanged
    // and without the failure flag.
    if (row < 0 || row >= rows)
        return saved;
    const GridRowRule rule = GridRowRuleAt(GridBlockFor(RecordKind::Othrs, GetIndexRule()), row);
    int offered = 0;
    try {
        ProjectTransaction trans;
        // Runs inside the transaction and before the first write, so a RuntimeError from the check
        // ends the save with nothing committed.
        if (confirm)
            confirm();
        if (olderRule && row == 6) {
            WriteReserveLines(def.reserveCode, def.IdField(), othrsid, saved.value, rule.type, rule.bytes);
        } else {
            // The converted value is both stored and returned, so the grid can show what the
            // record now holds instead of what was typed.
            saved.value = ConvertGridValue(value, rule);
            auto rs = ReadCivilRecord(def, othrsid);
            if (!rs)
                throw RuntimeError(3078, QStringLiteral("Dovetrace"), QStringLiteral("表が見つかりません。"));
            // An id without a record gets one here, carrying that id and the edited field.
            if (rs->Eof()) {
                rs->AddNew();
                rs->SetValue(def.IdField(), othrsid);
            } else {
                rs->Edit();
            }
            // Row 1 holds the display text while the record holds a number, so "A <REP01>" is
            // turned back into the FolderID of REP01.
            if (!olderRule && row == 1)
                rs->SetValue(QStringLiteral("SubFolderID"), GetOthrsSubFolderIDFromText(saved.value));
            else
                rs->SetValue(QLatin1String(olderRule ? olderFields[row] : newerFields[row]), saved.value);
            rs->Update();
            const bool nameRow = olderRule ? row == 1 : row == 0;
            // The offer is made within the transaction, but only the list's code is noted; the
            // cache is read again after the commit.
            if (!saved.value.isEmpty() && nameRow && OfferCandidate(22, saved.value))
                offered = 22;
            else if (!saved.value.isEmpty() && olderRule && row == 3 && OfferCandidate(24, saved.value))
                offered = 24;
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        // The save left the block before Commit, so the caller gets the typed value back with the
        // failure flag set, and nothing is announced.
        ReportCategoryError(feedback, e);
        return GridSave{true, value, {}};
    }
    if (offered == 22)
        reload(candidates().names, 22);
    else if (offered == 24)
        reload(candidates().storage, 24);
    // Comes after the commit, so listeners hear only of an edit that was stored.
    RecordEvents::Announce(CivilRecordChange(OthrsRecords(), RecordChange::Kind::Edited, othrsid));
    return saved;
}

std::int32_t GetOthrsSubFolderIDFromText(const QString &text)
{
    // The last brackets count, so a "<" inside the Japanese name does no harm. In "A <REP01>" they
    // stand at 2 and 8, which leaves 8 - 2 - 1 = 5 characters from position 3.
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = text.lastIndexOf(QLatin1Char('>'));
    // Fewer than two characters between the brackets give 0, as "A <B>" does with 4 - 2 - 1 = 1.
    // Brackets in the wrong order give a negative length and end here too.
    if (open < 0 || close < 0 || close - open - 1 < 2)
        return 0;
    const QString folderName = text.mid(open + 1, close - open - 1);
    std::int32_t id = 0;
    Ignoring([&] {
        auto rs = GetProjectDB()->OpenRecordset(
            QStringLiteral("SELECT [FolderID] FROM [%1] WHERE [FolderName]=?").arg(kSubFolderTable), {folderName});
        if (!rs->Eof())
            id = DBLong(rs->Value(0));
    });
    return id;
}

QString GetOthrsSubFolderKind(std::int32_t folderId)
{
    // A missing folder and a failed read both give an empty kind, so makeOthrs goes on to create
    // the document without one.
    try {
        auto rs = GetProjectDB()->OpenRecordset(
            QStringLiteral("SELECT [FolderNameJP] FROM [%1] WHERE [FolderID]=?").arg(kSubFolderTable), {folderId});
        if (rs->Eof())
            return QString();
        return OthrsKindOfSubFolder(DBText(rs->Value(0)));
    } catch (const RuntimeError &) {
        return QString();
    }
}

RecordChange NewOthrs(ui::Feedback &feedback, std::int32_t subFolderId, const QString &name)
{
    // makeOthrs stays silent so that the module's MakeRecord can return the change unannounced;
    // callers of this function get the announcement with it.
    return RecordEvents::Announce(makeOthrs(feedback, subFolderId, name));
}

RecordChange DeleteOthrs(ui::Feedback &feedback, std::int32_t othrsid)
{
    return RecordEvents::Announce(DeleteCivilRecord(feedback, OthrsRecords(), othrsid));
}

RecordChange RenumberOthrs(ui::Feedback &feedback, const RenumberMap &newIds, const ShownRows &shown)
{
    return RecordEvents::Announce(RenumberCivilRecords(feedback, OthrsRecords(), newIds, {}, shown));
}

namespace {

// Adapts the functions above to the category interface. The scope's selector carries the
// sub-folder id; operations on a single record go by its id and ignore the scope.
class OthrsModule : public CivilRecordModule
{
public:
    explicit OthrsModule(const CategoryServices &services) : CivilRecordModule(services, OthrsCategory()) {}

    std::int32_t Count(const CategoryScope &scope) override { return CountOthrsItems(scope.selector); }
    Documents Nodes(const CategoryScope &scope) override { return GetOthrsNodes(scope.selector); }
    Documents SubFolders() override { return GetOthrsSubFolderNodes(); }
    void List(const CategoryScope &scope, ListSink &sink) override { ReadOthrsList(scope.selector, sink); }
    std::optional<ListRow> Row(std::int32_t id, const CategoryScope &) override { return RefreshOthrsListItem(id); }
    GridContent Grid(std::int32_t id, const CategoryScope &) override { return FillOthrsGrid(id); }
    QString GridChoices(std::int32_t, int row, const CategoryScope &) override { return SetOthrsGridComboList(row); }
    void ReloadChoices(const CategoryScope &) override { LoadOthrsCandidates(); }
    GridSave SaveGridValue(std::int32_t id, int row, const QString &value, const CategoryScope &,
                           const std::optional<ConfirmedRecord> &seen) override
    {
        // gridConfirm turns the record as the user saw it into the check that SaveOthrsGrid runs
        // inside its transaction.
        return SaveOthrsGrid(feedback(), id, row, value, gridConfirm(seen));
    }
    RecordChange RenumberRecords(const RenumberMap &map, const CategoryScope &, const ShownRows &shown) override
    {
        return RenumberOthrs(feedback(), map, shown);
    }

    // A new title needs a sub-folder: "othrs" itself makes one only under index standards 1 and 2
    // (as a document of "(その他)"), and a record node directly under it makes none.
    RecordChange NewRecord(const CategoryItem &folder) override
    {
        // Selector 0 means no sub-folder was chosen. Under the newer standards makeOthrs would
        // answer it with a warning, so the request ends quietly here.
        if (folder.scope.selector == 0 && (folder.kind == ItemKind::Record || !older()))
            return {};
        return CivilRecordModule::NewRecord(folder);
    }

protected:
    RecordChange MakeRecord(const CategoryItem &folder, const QString &name, const QString &) override
    {
        return makeOthrs(feedback(), folder.scope.selector, name);
    }
    // Unlike MakeRecord, this goes through the announcing function.
    RecordChange DeleteRecord(std::int32_t id) override { return DeleteOthrs(feedback(), id); }
};

} // namespace

void RegisterOthrsModule(const CategoryServices &services)
{
    RegisterCategoryModule(QLatin1String(category::Othrs), std::make_shared<OthrsModule>(services));
}

} // namespace dt
