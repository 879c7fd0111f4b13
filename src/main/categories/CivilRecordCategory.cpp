// The record operations the meeting records, plans, facility documents and other documents share:
// lists, nodes, new, delete and renumbering on one record table with its file and reserve rows, and
// the commands on their original files. Changes come back as data; the public operations of each
// category announce them once they are committed.
#include "categories/CivilRecordCategory.h"

#include "categories/CategoryRows.h"
#include "categories/FileJournal.h"
#include "categories/GridRowDefs.h"
#include "common/CString.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "categories/mdlRuleFacility.h"
#include "categories/mdlRuleFiles.h"
#include "categories/mdlRuleMeet.h"
#include "categories/mdlRuleOthrs.h"
#include "categories/mdlRulePlan.h"

#include <algorithm>

namespace dt {

// Carries out the shared record work on one record table and its file and reserve tables, all
// named by a CivilCategoryDef, while callbacks in CivilRecords supply the texts and places that
// differ by category. Reads turn a record into a ListRow through CivilListRow, both for whole
// lists and for the single row inside a RecordChange. Deleting and renumbering hand over a check
// that compares the records with what the user saw or confirmed. An empty RecordChange means that
// nothing was done, which the module's commands test with Changed() before they add scope or row
// and announce the change.
RecordTableDef CivilCategoryDef::Table() const
{
    RecordTableDef def;
    def.code = recordCode;
    def.idField = IdField();
    def.serialField = QStringLiteral("serialno");
    // Matches MakeCivilRecord, which stores the new id as vno too.
    def.vnoFollowsId = true;
    // File and reserve rows refer to their record by a column with the same name as the record's
    // own id field. DeleteRecords and RenumberRecords learn of these tables only through this
    // list.
    def.children = {{orgCode, {}, IdField()}, {reserveCode, {}, IdField()}};
    return def;
}

CategoryItem CivilCategoryDef::Item(std::int32_t id, const CategoryScope &scope) const
{
    return CategoryItem{CategoryName(category), ItemKind::Record, scope, id, 0};
}

std::int32_t CountCivilRecords(const CivilCategoryDef &def, const RecordFilter &filter)
{
    return CountByCode(def.recordCode, filter.where, filter.values);
}

std::int32_t CountCivilOrgFiles(const CivilCategoryDef &def, std::int32_t id)
{
    return CountByCode(def.orgCode, QStringLiteral("[%1]=?").arg(def.IdField()), {id});
}

Documents GetCivilNodes(const CivilCategoryDef &def, const RecordFilter &filter)
{
    Documents nodes;
    Ignoring([&] {
        auto rs = OpenTableByCode(def.recordCode, QStringLiteral("[%1], [%2]").arg(def.IdField(), def.NameField()),
                                  filter.where, QStringLiteral("[%1]").arg(def.IdField()), filter.values);
        // The values are read by position, so 0 and 1 must keep to the order of the field list
        // above. The node key is prefix and id: a prefix "x" and id 12 give "x12".
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            const std::int32_t id = DBLong(rs->Value(0));
            nodes.Add(def.NodePrefix() + QString::number(id), DBText(rs->Value(1)), id);
        }
    });
    return nodes;
}

// Returns a recordset, not a record: it stands at its end when no record has the id, and writers
// then add one through it. Callers test for null before they use it.
dao::RecordsetPtr ReadCivilRecord(const CivilCategoryDef &def, std::int32_t id)
{
    return OpenTableByCode(def.recordCode, QStringLiteral("*"), QStringLiteral("[%1]=?").arg(def.IdField()), QString(),
                           QVariantList{id});
}

namespace {

// A category without a place callback gets a default place, so callers need no test of their own.
RecordPlace placeOf(const CivilRecords &records, const dao::Recordset &record)
{
    return records.place ? records.place(record) : RecordPlace{};
}

} // namespace

// Builds one text per layout column, in layout order. The texts carry no keys, so a column without
// a value must still add an empty text, or all later ones would shift to the left.
ListRow CivilListRow(const CivilRecords &records, const dao::Recordset &record,
                     const QHash<std::int32_t, std::int32_t> *fileCounts)
{
    const CivilCategoryDef &def = records.def;
    const std::int32_t id = DBLong(record.Value(def.IdField()));
    ListRow row;
    row.key = def.RowPrefix() + QString::number(id);
    row.ref = def.Item(id, placeOf(records, record).scope);
    row.iconKey = QStringLiteral("DOCUMENT");
    for (const ListColumnDef &column : records.layout.columns) {
        const QString key = QString::fromUtf16(column.key);
        if (key == u"filecount") {
            // A list passes the counts it read in one go, where a missing id means 0 files.
            // Without them the count is queried for this one record.
            row.texts << QString::number(fileCounts ? fileCounts->value(id) : CountCivilOrgFiles(def, id));
            continue;
        }
        // The category's own text comes first; nullopt means it has none for this column, and the
        // record's field of that name is used. An empty string from the callback counts as an
        // answer and is kept.
        std::optional<QString> text = records.field ? records.field(key, record) : std::nullopt;
        if (!text)
            text = RecordFieldText(record, key);
        // Padding to four characters makes numbers compare correctly as text: "   7" comes before
        // "  12", while "7" would come after "12".
        row.texts << (key == u"serialno" ? RightAlign(text.value_or(QString()), 4) : text.value_or(QString()));
    }
    return row;
}

namespace {

// The fields a list reads: the record's id, the columns that are fields of the record and what the
// category's texts and places read, each once.
QString listFields(const CivilRecords &records)
{
    QStringList names{records.def.IdField()};
    for (const ListColumnDef &column : records.layout.columns) {
        const QString key = QString::fromUtf16(column.key);
        // The file count is worked out separately and file facts are not requested as fields, so
        // neither may appear in the SELECT.
        if (key != u"filecount" && !IsFileFactColumn(key))
            names << key;
    }
    names << records.readFields;
    QStringList fields;
    QStringList seen;
    for (const QString &name : names) {
        // Field names are compared without case: "serialno" as a column and "SerialNo" in
        // readFields give one entry, in the spelling met first.
        if (seen.contains(name, Qt::CaseInsensitive))
            continue;
        seen << name;
        fields << QStringLiteral("[%1]").arg(name);
    }
    return fields.join(QStringLiteral(", "));
}

// The number of original files of every record that has any, in one pass over the file table.
QHash<std::int32_t, std::int32_t> orgFileCounts(const CivilCategoryDef &def)
{
    QHash<std::int32_t, std::int32_t> counts;
    const QString table = GetTableNameByCode(def.orgCode);
    if (table.isEmpty())
        return counts;
    // A record without files forms no group and so has no entry here; CivilListRow reads that as
    // 0.
    auto rs = GetProjectDB()->OpenRecordset(
        QStringLiteral("SELECT [%1], COUNT(*) FROM [%2] GROUP BY [%1]").arg(def.IdField(), table));
    for (; !rs->Eof(); rs->MoveNext())
        counts.insert(DBLong(rs->Value(0)), DBLong(rs->Value(1)));
    return counts;
}

bool showsFileCount(const ListLayout &layout)
{
    // The string_view makes this a comparison of text; two bare char16_t pointers would be
    // compared by address.
    return std::any_of(layout.columns.begin(), layout.columns.end(),
                       [](const ListColumnDef &column) { return column.key == std::u16string_view(u"filecount"); });
}

} // namespace

void ReadCivilList(const CivilRecords &records, const RecordFilter &filter, ListSink &sink)
{
    // Sent before the read and outside Ignoring, so the sink has its columns even when no row
    // follows.
    sink.Layout(records.layout);
    Ignoring([&] {
        // Without a file count column the query is spared, and the empty table is never consulted.
        const QHash<std::int32_t, std::int32_t> counts =
            showsFileCount(records.layout) ? orgFileCounts(records.def) : QHash<std::int32_t, std::int32_t>{};
        auto rs = OpenTableByCode(records.def.recordCode, listFields(records), filter.where,
                                  QStringLiteral("[%1]").arg(records.def.IdField()), filter.values);
        for (; rs && !rs->Eof(); rs->MoveNext())
            sink.Row(CivilListRow(records, *rs, &counts));
    });
}

// Passes no counts, so a file count column is queried afresh; the commands use such a row to show
// the count after files were added or removed.
std::optional<ListRow> CivilRow(const CivilRecords &records, std::int32_t id)
{
    std::optional<ListRow> row;
    Ignoring([&] {
        auto rs = ReadCivilRecord(records.def, id);
        if (rs && !rs->Eof())
            row = CivilListRow(records, *rs);
    });
    return row;
}

// Kind and record are set before the read, so the change names its record even if that can no
// longer be read. Row, node text and folder key then stay unset, and AddFiles tests nodeText for
// this reason.
RecordChange CivilRecordChange(const CivilRecords &records, RecordChange::Kind kind, std::int32_t id)
{
    RecordChange change;
    change.kind = kind;
    change.record = records.def.Item(id);
    Ignoring([&] {
        auto rs = ReadCivilRecord(records.def, id);
        if (!rs || rs->Eof())
            return;
        const RecordPlace place = placeOf(records, *rs);
        change.record.scope = place.scope;
        change.row = CivilListRow(records, *rs);
        change.nodeText = DBText(rs->Value(records.def.NameField()));
        change.folderKey = place.folderKey;
    });
    return change;
}

// A failure to store the candidate comes back as false, not as an exception. MakeCivilRecord calls
// this inside its transaction, where an exception would cost the user the new record.
bool OfferCandidate(int list, const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    try {
        return AddCandidateName(list, name);
    } catch (const RuntimeError &) {
        return false;
    }
}

// The row counts from 0, the definitions from 1: base 4000 and row 2 look up 4030. A row without a
// definition gets the default rule.
GridRowRule GridRowRuleAt(int base, int row)
{
    GridRowRule rule;
    if (const GridRowDef *def = FindGridRow(base + 10 * (row + 1))) {
        rule.bytes = def->bytes;
        rule.type = def->type;
    }
    return rule;
}

QString ConvertGridValue(const QString &value, const GridRowRule &rule)
{
    const QString converted = ConvertText(value, ConvertTypeOption(rule.type), rule.bytes, ConvertStringFlags::rsNormal);
    // The messages are read directly after the conversion they belong to. The pending mark is only
    // set here, never taken back.
    if (!GetConversionMessages().isEmpty())
        SetConversionPending(true);
    return converted;
}

// Writes one field and creates the record if the id has none, in which case only the id and this
// field are filled. A missing table raises an error here, since returning quietly would lose the
// user's input.
void WriteCivilField(const CivilCategoryDef &def, std::int32_t id, const QString &field, const QString &value)
{
    auto rs = ReadCivilRecord(def, id);
    if (!rs)
        throw RuntimeError(3078, QStringLiteral("Dovetrace"), QStringLiteral("表が見つかりません。"));
    if (rs->Eof()) {
        rs->AddNew();
        rs->SetValue(def.IdField(), id);
    } else {
        rs->Edit();
    }
    rs->SetValue(field, value);
    rs->Update();
}

GridContent CivilGridContent(int base, const QStringList &values, bool exists)
{
    GridContent content;
    content.base = base;
    content.exists = exists;
    // For a missing record only base and exists are filled in; values and hints stay empty.
    if (!exists)
        return content;
    content.values = values;
    const int rows = GridBlockRowCount(base);
    for (int row = 0; row < rows; ++row)
        content.hints << CivilGridHelpText(base, row);
    return content;
}

RecordChange MakeCivilRecord(ui::Feedback &feedback, const CivilRecords &records, const QString &name, const InitialValuesFn &initial)
{
    const CivilCategoryDef &def = records.def;
    std::int32_t id = 0;
    try {
        ProjectTransaction trans;
        // The id is chosen and used within the same transaction.
        id = NextRecordId(def.recordCode, def.IdField());
        const int bytes = ProjectGuideline().IsFamily02() ? 80 : 254;
        // Without a name the record gets the default name and its id, so a default "x" and id 5
        // give "x5".
        const QString text = name.isEmpty() ? QString::fromUtf16(def.defaultName) + QString::number(id) : name;
        const QString shownName =
            ConvertText(text, ConvertTypeOption::WideCharAlphabetNumber, bytes, ConvertStringFlags::rsNormal);
        auto rs = ReadCivilRecord(def, id);
        rs->AddNew();
        rs->SetValue(def.IdField(), id);
        rs->SetValue(QStringLiteral("serialno"), QString::number(id));
        rs->SetValue(QStringLiteral("vno"), id);
        rs->SetValue(def.NameField(), shownName);
        // Runs after the common fields and before Update, so a category can replace the values set
        // above as well as add its own.
        if (initial)
            initial(*rs, id);
        rs->Update();
        // Only a name that was passed in is offered as a candidate, not the generated default.
        if (!name.isEmpty())
            OfferCandidate(def.nameCandidateList, name);
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    // Read back after the commit, so the change shows the record as it was stored.
    RecordChange change = CivilRecordChange(records, RecordChange::Kind::Added, id);
    change.showRecord = true;
    return change;
}

// Works in fixed steps: read the record and its files, ask the user, enter the files in the
// journal, delete the rows, then mark the journal committed. Nothing is written before the user
// agrees, and each step that fails returns an empty change.
RecordChange DeleteCivilRecord(ui::Feedback &feedback, const CivilRecords &records, std::int32_t id, const MovedRecordsFn &alsoInside)
{
    const CivilCategoryDef &def = records.def;
    if (id <= 0)
        return {};
    QString name;
    QStringList files, storedNames, fileNames;
    RecordPlace place;
    try {
        auto rs = ReadCivilRecord(def, id);
        if (!rs || rs->Eof())
            return {};
        name = DBText(rs->Value(def.NameField()));
        place = placeOf(records, *rs);
        const QString folder = GetOrgFolder(def.orgCode);
        fileNames = RecordFileNames(def.orgCode, def.IdField(), id);
        for (const QString &stored : fileNames) {
            // A name that leads out of the folder is told to the user and its file left alone.
            const QString path = CategoryFilePath(folder, stored, &feedback);
            // files and storedNames grow together, because the journal pairs them by index below.
            // fileNames keeps every name, including missing and refused files, since the later
            // check compares the record's full list.
            if (!path.isEmpty() && FileExists(NativePath(path))) {
                files << path;
                storedNames << stored;
            }
        }
    } catch (const RuntimeError &) {
        return {};
    }

    if (!ConfirmRecordDelete(feedback, QString::fromUtf16(def.noun), QString::fromUtf16(def.fileNoun), name, files))
        return {};

    // The files go to the trash once no row names them any more.
    std::optional<FileJournal> journal;
    // Each file is entered with the table, field and stored name that refer to it, before any row
    // is deleted. If the deletion does not go through, the function returns without calling
    // Committed().
    try {
        journal.emplace();
        for (qsizetype i = 0; i < files.size(); ++i)
            journal->Leaving({NativePath(files[i])}, {GetTableNameByCode(def.orgCode), QStringLiteral("FileName"), storedNames[i]});
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    // The last callback compares name and file list with what the user was shown, as another
    // program may have changed them while the question was open. The first passes the new numbers
    // of the remaining records on to the category.
    const auto moved = DeleteRecords(
        feedback, def.Table(), {id},
        [&](const std::map<int, int> &movedRecords) {
            if (alsoInside)
                alsoInside(id, movedRecords);
        },
        [&] {
            CheckConfirmedRecords(def.recordCode, def.IdField(), {{id, {{def.NameField(), name}}}});
            CheckConfirmedFiles(def.orgCode, def.IdField(), id, fileNames);
        });
    if (!moved)
        return {};
    // Reached only when DeleteRecords returned its moves. The reset ends the journal before the
    // change is put together.
    journal->Committed();
    journal.reset();

    RecordChange change;
    change.kind = RecordChange::Kind::Deleted;
    // The scope comes from the place read before the deletion, since the record is gone by now.
    change.record = def.Item(id, place.scope);
    change.moved = *moved;
    // Names the column whose numbers the views must rewrite by the moves; the width of 4 equals
    // the padding in CivilListRow.
    change.numberKey = QStringLiteral("serialno");
    change.numberWidth = 4;
    return change;
}

RecordChange RenumberCivilRecords(ui::Feedback &feedback, const CivilRecords &records, const RenumberMap &map, const RenumberedFn &alsoInside,
                                  const ShownRows &shown)
{
    const CivilCategoryDef &def = records.def;
    // The check compares the names the user saw in the list with the stored ones, so that an order
    // chosen from an outdated list is not applied to other records.
    auto done = RenumberRecords(feedback, def.Table(), map, alsoInside, [&] {
        CheckShownRecords(def.recordCode, def.IdField(), shown, {def.NameField()});
    });
    if (!done)
        return {};
    RecordChange change;
    change.kind = RecordChange::Kind::Renumbered;
    // Id 0, because the change concerns a set of records and not a single one.
    change.record = records.def.Item(0);
    change.moved = std::move(done->oldToNew);
    change.numberKey = QStringLiteral("serialno");
    change.numberWidth = 4;
    change.showRecord = true;
    return change;
}

// ---- Commands ---------------------------------------------------------------------------------------

ListContent CivilRecordModule::FileList(std::int32_t id, const CategoryScope &)
{
    return FillOrgFileList(def_.orgCode, id);
}

RecordChange CivilRecordModule::NewRecord(const CategoryItem &folder)
{
    // A record is accepted as well as a folder; MakeRecord receives whichever item it was.
    if (folder.kind != ItemKind::Folder && folder.kind != ItemKind::Record)
        return {};
    return RecordEvents::Announce(MakeRecord(folder, QString(), QString()));
}

// Finds the existing record that is to receive the files: the node itself if it is a record, else
// the selected row. A folder node without rowCase has none, as AddFiles makes a new record there.
// Another category's record or an id of 0 also gives an empty item.
CategoryItem CivilRecordModule::filesRecord(const AddFilesRequest &request) const
{
    if (request.node.kind == ItemKind::Folder && !request.rowCase)
        return {};
    CategoryItem record = request.node.kind == ItemKind::Record ? request.node : request.row;
    if (record.kind != ItemKind::Record || !record.Is(def_.category) || record.recordId == 0)
        return {};
    return record;
}

// Notes the id together with the current name. ConfirmRecordStep later compares both, so an id
// that has since passed to another record is noticed.
std::optional<ConfirmedRecord> CivilRecordModule::seenRecord(std::int32_t id) const
{
    if (id <= 0)
        return std::nullopt;
    std::optional<ConfirmedRecord> seen;
    Ignoring([&] {
        auto rs = ReadCivilRecord(def_, id);
        if (rs && !rs->Eof())
            seen = ConfirmedRecord{id, {{def_.NameField(), DBText(rs->Value(def_.NameField()))}}};
    });
    return seen;
}

std::optional<ConfirmedRecord> CivilRecordModule::FilesTarget(const AddFilesRequest &request)
{
    // An empty item has id 0, which seenRecord answers with nullopt, so the case of a new record
    // has no target.
    return seenRecord(filesRecord(request).recordId);
}

std::optional<ConfirmedRecord> CivilRecordModule::GridTarget(std::int32_t id, const CategoryScope &)
{
    return seenRecord(id);
}

RecordChange CivilRecordModule::AddFiles(const AddFilesRequest &request)
{
    CString files;
    for (const QString &path : request.files)
        files.Add(path);
    // value(0) gives an empty string for an empty list, where indexing would fail.
    const QString first = request.files.value(0);

    // A category folder in the node case: the first file makes a new record, all files become its
    // original files, and the record is shown as a new one.
    if (request.node.kind == ItemKind::Folder && !request.rowCase) {
        // Not announced yet: the files are added first, so that listeners hear of the record once,
        // with its final row.
        RecordChange change = MakeRecord(request.node, first.isEmpty() ? QString() : GetBaseName(first), first);
        if (!change.Changed())
            return change;
        // The files go to the record just made, and to no other that took its id meanwhile.
        const ConfirmStep confirm =
            change.nodeText ? ConfirmRecordStep(def_.recordCode, def_.IdField(),
                                                {change.record.recordId, {{def_.NameField(), *change.nodeText}}})
                            : ConfirmStep();
        // The row is read again because its file count has changed. If no file could be added, the
        // new record remains and is announced with the row it had.
        if (files.Count() > 0 && AddOrgFiles(feedback(), def_.orgCode, change.record.recordId, files, nullptr, confirm) > 0)
            change.row = Row(change.record.recordId, change.record.scope);
        return RecordEvents::Announce(std::move(change));
    }

    // A record node, or the selected row of a category folder: the files join its original files,
    // provided it is still the record the user chose them for.
    const CategoryItem record = filesRecord(request);
    if (record.recordId == 0)
        return {};
    std::vector<std::int32_t> added;
    // The target is the record as noted when the user chose the files; without one, no check is
    // made.
    const ConfirmStep confirm = request.target ? ConfirmRecordStep(def_.recordCode, def_.IdField(), *request.target) : ConfirmStep();
    if (AddOrgFiles(feedback(), def_.orgCode, record.recordId, files, &added, confirm) == 0)
        return {};
    RecordChange change;
    change.kind = RecordChange::Kind::FilesChanged;
    change.record = record;
    change.row = Row(record.recordId, record.scope);
    // front() relies on AddOrgFiles having filled the list whenever it returns a number other than
    // 0.
    change.selectFileId = added.front();
    return RecordEvents::Announce(std::move(change));
}

// A record goes to DeleteRecord, whose result is returned as it is; only the file branch announces
// here.
RecordChange CivilRecordModule::Delete(const CategoryItem &item)
{
    if (item.kind == ItemKind::Record)
        return item.recordId > 0 ? DeleteRecord(item.recordId) : RecordChange{};
    if (item.kind != ItemKind::File)
        return {};
    RecordChange change = DeleteOrgFiles(feedback(), def_.orgCode, item.fileId);
    if (!change.Changed())
        return change;
    // DeleteOrgFiles is given just the table and the file id, so the scope has to come from the
    // item.
    change.record.scope = item.scope;
    change.row = Row(change.record.recordId, item.scope);
    return RecordEvents::Announce(std::move(change));
}

RecordChange CivilRecordModule::EditFileInfo(const CategoryItem &file)
{
    if (file.kind != ItemKind::File)
        return {};
    const std::int32_t id = EditOrgFileInfo(feedback(), services_.editOrgFileInfo, def_.orgCode, file.fileId, services_.dbWatch);
    if (id == 0)
        return {};
    RecordChange change;
    change.kind = RecordChange::Kind::FilesChanged;
    // The file's item is copied for its record id and scope, then turned into one for the record.
    // The row stays unset, as editing the information does not alter the number of files.
    change.record = file;
    change.record.kind = ItemKind::Record;
    change.record.fileId = 0;
    change.selectFileId = id;
    return RecordEvents::Announce(std::move(change));
}

RecordChange CivilRecordModule::RenumberFiles(std::int32_t id, const RenumberMap &map, const CategoryScope &scope,
                                              const ShownRows &shown)
{
    RecordChange change = dt::RenumberOrgFiles(feedback(), def_.orgCode, id, map, shown);
    if (!change.Changed())
        return change;
    // The scope is not among the arguments of the shared renumbering, so it is added before
    // listeners see the change.
    change.record.scope = scope;
    return RecordEvents::Announce(std::move(change));
}

// CategoryServices holds the feedback by reference, so that object must outlive the modules
// registered here.
void RegisterCivilDocumentModules(const CategoryServices &services)
{
    RegisterMeetModule(services);
    RegisterPlanModule(services);
    RegisterFacilityModule(services);
    RegisterOthrsModule(services);
}

} // namespace dt
