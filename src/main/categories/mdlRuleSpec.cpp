// The special-provision files: list, add, delete and renumber, with the shared record steps.
#include "categories/mdlRuleSpec.h"

#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "categories/FileJournal.h"
#include "common/CString.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "categories/mdlRuleCommon.h"

#include <iterator>

namespace dt {

namespace {

// Opens, counts, id allocation and checks in this file go through this one code, which keeps them
// on the same table.
constexpr int kSpecCode = 28;
const QString kPrefix = QStringLiteral("docspec");

RecordTableDef specTable()
{
    RecordTableDef def;
    def.code = kSpecCode;
    def.idField = QStringLiteral("id");
    return def;
}

CategoryItem specItem(std::int32_t id)
{
    // An id of 0 or less stands for the category's folder itself; RenumberSpecFiles uses that to
    // address the whole list.
    return CategoryItem{CategoryName(category::Spec), id > 0 ? ItemKind::Record : ItemKind::Folder, {}, id, 0};
}

QString rowPath(const dao::Recordset &rs)
{
    // The record holds a file name only, so the path is put together with the current folder on
    // each call.
    return CategoryFilePath(GetSpecFolder(), DBText(rs.Value(QStringLiteral("FileName"))), nullptr);
}

dao::RecordsetPtr readSpecFile(std::int32_t id)
{
    return OpenTableByCode(kSpecCode, QStringLiteral("*"), QStringLiteral("[id]=?"), QString(), QVariantList{id});
}

// A file's row: the icon of its file's type, the file-name column from its path, "vno" and the
// other columns the record's fields as stored.
ListRow specRow(const ListLayout &layout, const dao::Recordset &rs)
{
    const std::int32_t id = DBLong(rs.Value(QStringLiteral("id")));
    ListRow row;
    row.key = kPrefix + QString::number(id);
    row.ref = specItem(id);
    row.file = CategoryRowFile(GetSpecFolder(), DBText(rs.Value(QStringLiteral("FileName"))));
    // Each branch adds exactly one text, an empty one if need be. Skipping a column would shift
    // the texts after it under the wrong headings.
    for (const ListColumnDef &column : layout.columns) {
        const QString key = QString::fromUtf16(column.key);
        // When no file could be made out for the row, the name stored in the record is shown
        // instead.
        if (key == u"FileName")
            row.texts << GetFileNamePart(row.file.isEmpty() ? DBText(rs.Value(key)) : row.file.name);
        else if (IsFileFactColumn(key))
            row.texts << QString(); // the views read them from the file
        else
            row.texts << RecordFieldText(rs, key).value_or(QString());
    }
    return row;
}

} // namespace

std::int32_t CountSpecFiles()
{
    return CountByCode(kSpecCode);
}

ListLayout SpecListLayout()
{
    static constexpr ListColumnDef columns[] = {
        {u"FileName", u"ファイル名", 1800, false}, {u"vno", u"No", 555, true},     {u"FileSize", u"サイズ", 990, true},
        {u"FileType", u"種類", 2400, false},       {u"Date", u"更新日", 1620, false},
    };
    return ListLayout{{std::begin(columns), std::end(columns)}, QStringLiteral("vno"), {QStringLiteral("FileSize")}};
}

void ReadSpecFileList(ListSink &sink)
{
    const ListLayout layout = SpecListLayout();
    // Sent before the read, so the view gets its columns even when there are no records or the
    // table cannot be opened.
    sink.Layout(layout);
    Ignoring([&] {
        // The columns the list shows (the file facts come from the file) and the record's id.
        auto rs = OpenTableByCode(kSpecCode, QStringLiteral("[id], [FileName], [vno]"), QString(), QStringLiteral("[id]"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            sink.Row(specRow(layout, *rs));
    });
}

ListContent FillSpecFileList() { return CollectList(ReadSpecFileList); }

std::optional<ListRow> RefreshSpecListItem(std::int32_t id)
{
    std::optional<ListRow> row;
    Ignoring([&] {
        auto rs = readSpecFile(id);
        if (rs && !rs->Eof())
            row = specRow(SpecListLayout(), *rs);
    });
    return row;
}

RecordChange AddSpecFiles(ui::Feedback &feedback, const CString &paths)
{
    const QString folder = GetSpecFolder();
    if (folder.isEmpty())
        return {};
    std::vector<std::int32_t> added;
    try {
        // Declared before the transaction, so on an error the transaction is closed first and the
        // journal after it.
        FileJournal journal;
        // The bytes travel before the project is held, so that another program waits only while
        // the copies are given their names.
        std::vector<FolderCopy> copies;
        for (const QString &source : paths)
            if (std::optional<FolderCopy> copy = CopyToTemporary(folder, source, journal))
                copies.push_back(std::move(*copy));
        if (copies.empty())
            return {};
        ProjectTransaction trans;
        // Two programs adding at once would otherwise read the same next id and free names.
        HoldProjectForWrites(kSpecCode);
        std::int32_t next = NextRecordId(kSpecCode, QStringLiteral("id"));
        // Opened for adding: records have ids above 0, so the condition brings no existing rows
        // along.
        auto rs = OpenTableByCode(kSpecCode, QStringLiteral("*"), QStringLiteral("[id]=0"), QString());
        for (const FolderCopy &copy : copies) {
            const QString target = PlaceCopy(folder, copy, journal, GetTableNameByCode(kSpecCode));
            // A copy that gets no name uses up no number. With next at 5 and the second of three
            // copies skipped, the records get ids 5 and 6.
            if (target.isEmpty())
                continue;
            rs->AddNew();
            rs->SetValue(QStringLiteral("id"), next);
            rs->SetValue(QStringLiteral("FileName"), GetFileNamePart(target));
            // A new file's display number starts out equal to its id.
            rs->SetValue(QStringLiteral("vno"), next);
            rs->Update();
            added.push_back(next++);
        }
        trans.Commit();
        // Told only after the commit, so the journal does not count the files as settled while the
        // rows could still fail.
        journal.Committed();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    if (added.empty())
        return {};
    RecordChange change;
    change.kind = RecordChange::Kind::Added;
    change.record = specItem(added.front());
    change.showRecord = true;
    for (const std::int32_t id : added) {
        // The rows are read back from the table, so they show what was stored. The first one found
        // goes into row and the rest into moreRows.
        std::optional<ListRow> row = RefreshSpecListItem(id);
        if (!row)
            continue;
        if (change.row)
            change.moreRows.push_back(std::move(*row));
        else
            change.row = std::move(row);
    }
    return RecordEvents::Announce(std::move(change));
}

RecordChange DeleteSpecFiles(ui::Feedback &feedback, const std::vector<std::int32_t> &ids)
{
    QStringList paths;
    std::vector<std::int32_t> found;
    std::vector<ConfirmedRecord> confirmed;
    for (const std::int32_t id : ids) {
        if (id <= 0)
            continue;
        // Records are read one by one, so one that is gone is left out and the others still go
        // ahead. The three lists grow together and stay in the same order.
        Ignoring([&] {
            auto rs = readSpecFile(id);
            if (!rs || rs->Eof())
                return;
            paths << rowPath(*rs);
            found.push_back(id);
            // The name is kept as read before the question is put to the user, to be compared
            // again when the deletion runs.
            confirmed.push_back({id, {{QStringLiteral("FileName"), DBText(rs->Value(QStringLiteral("FileName")))}}});
        });
    }
    if (found.empty())
        return {};
    QStringList names;
    for (const QString &path : paths)
        names << GetFileNamePart(path);
    if (!ConfirmFileDelete(feedback, names))
        return {};
    // The files go to the trash once no row names them any more.
    std::optional<FileJournal> journal;
    try {
        // Created inside the try block so that a failure to set up the journal is reported and
        // stops the deletion before any row is touched.
        journal.emplace();
        for (const ConfirmedRecord &record : confirmed)
            if (const QString path = CategoryFilePath(GetSpecFolder(), record.fields.front().second, nullptr); !path.isEmpty())
                journal->Leaving({NativePath(path)}, {GetTableNameByCode(kSpecCode), QStringLiteral("FileName"), record.fields.front().second});
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    // The check is handed in as a step because the user may take a while to answer, and the
    // records may have changed meanwhile.
    const auto moved = DeleteRecords(feedback, specTable(), found, {}, [&] { CheckConfirmedRecords(kSpecCode, QStringLiteral("id"), confirmed); });
    if (!moved)
        return {};
    // Reached only when the rows are gone. The reset then finishes the journal before listeners
    // hear of the deletion.
    journal->Committed();
    journal.reset();
    RecordChange change;
    change.kind = RecordChange::Kind::Deleted;
    change.record = specItem(found.front());
    // The first id is already in record, so found {3, 5, 8} leaves 5 and 8 here. The early return
    // on an empty list makes begin() + 1 valid.
    change.moreDeleted.assign(found.begin() + 1, found.end());
    change.moved = *moved;
    change.numberKey = QStringLiteral("vno"); // the moved rows show their new number as plain digits
    return RecordEvents::Announce(std::move(change));
}

RecordChange RenumberSpecFiles(ui::Feedback &feedback, std::vector<std::int32_t> newIds, const ShownRows &shown)
{
    auto done = RenumberRecords(feedback, specTable(), std::move(newIds), {}, [&] {
        // Compares the file names the user saw with the records, so an order chosen on an outdated
        // list is not applied to other files.
        CheckShownRecords(kSpecCode, QStringLiteral("id"), shown, {QStringLiteral("FileName")});
    });
    if (!done)
        return {};
    RecordChange change;
    change.kind = RecordChange::Kind::Renumbered;
    // The change concerns the list as a whole, so it names the folder; the single records are in
    // the old-to-new map.
    change.record = specItem(0);
    change.moved = std::move(done->oldToNew);
    change.numberKey = QStringLiteral("vno");
    return RecordEvents::Announce(std::move(change));
}

} // namespace dt
