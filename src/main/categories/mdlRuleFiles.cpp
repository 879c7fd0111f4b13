// The original files of the civil records: list, add, delete, renumber and their information; and
// a row shown again after its file's properties changed.
#include "categories/mdlRuleFiles.h"

#include "categories/CategoryModule.h"
#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "categories/FileJournal.h"
#include "categories/basMultiString.h"
#include "common/CString.h"
#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "categories/mdlRuleCommon.h"

#include <QFile>
#include <iterator>

namespace dt {

namespace {

// Keeps the original files attached to the records of four categories, with one set of functions
// driven by this table. A table code picks the entry, which gives the record field, the key prefix
// and the candidate lists; unknown codes end in an empty result. Files are listed by vno within
// their record, while ids run through the whole table and may move when files are deleted or
// renumbered. The editing functions therefore check, inside their transaction, that an id still
// means the file the user saw. Changes to rows go back as a RecordChange or as ids, so that the
// callers can refresh.
constexpr OrgFileTable kTables[] = {
    {18, category::Meet, u"meetid", u"filemeet", 11, 12, 31},
    {24, category::Plan, u"planid", u"fileplan", 14, 15, 32},
    {35, category::Othrs, u"othrsid", u"fileothrs", 25, 26, 33},
    {39, category::Facility, u"facilityid", u"filefacility", 28, 29, 34},
};
// The lines hang on a file through LinkID, which holds the file's ReserveLinkID or, where that is
// below 1, the file's id.
const QString kOthrsReserve = QStringLiteral("tOTHRS_ORGFILES_RESERVE");

// The order here is the order of a row's texts. A key is also the name of the field read, except
// for the facts taken from the file itself, so a new column needs a field of that name or a place
// among those facts.
constexpr ListColumnDef kFileColumns[] = {
    {u"FileName", u"ファイル名", 2100, false},      {u"vno", u"No", 555, true},
    {u"FileSize", u"サイズ", 1050, true},           {u"FileType", u"種類", 2400, false},
    {u"Date", u"更新日", 1620, false},              {u"SoftwareName", u"作成ソフトバージョン", 2400, false},
    {u"Naiyo", u"オリジナルファイル内容", 2400, false},
};


QString prefixOf(const OrgFileTable &t) { return QString::fromUtf16(t.prefix); }
QString recordFieldOf(const OrgFileTable &t) { return QString::fromUtf16(t.recordField); }

dao::RecordsetPtr readFile(int code, std::int32_t id)
{
    // Opens the complete row, as EditOrgFileInfo also writes through this recordset.
    return OpenTableByCode(code, QStringLiteral("*"), QStringLiteral("[id]=?"), QString(), QVariantList{id});
}

// The record a file belongs to, as the tree and the lists know it.
CategoryItem recordOf(const OrgFileTable &t, std::int32_t recordId)
{
    return CategoryItem{CategoryName(t.category), ItemKind::Record, {}, recordId, 0};
}

// A file's row: its texts by the file list's columns ("vno" right-aligned in 3; size, type and
// date are the views' to read from the file), the stored path of its file, its icon left to the
// file's type.
ListRow fileRow(const OrgFileTable &t, const dao::Recordset &rs)
{
    ListRow row;
    const std::int32_t id = DBLong(rs.Value(QStringLiteral("id")));
    // The prefix keeps keys of different tables apart: file 12 of table 24 becomes "fileplan12".
    row.key = prefixOf(t) + QString::number(id);
    row.ref = recordOf(t, DBLong(rs.Value(recordFieldOf(t))));
    // Starts as the reference of the owning record and is turned into one of the file, so the
    // record id stays known.
    row.ref.kind = ItemKind::File;
    row.ref.fileId = id;
    row.file = CategoryRowFile(GetOrgFolder(t.code), DBText(rs.Value(QStringLiteral("FileName"))));
    for (const ListColumnDef &column : kFileColumns) {
        const QString key = QString::fromUtf16(column.key);
        QString text;
        if (key == u"vno")
            text = RightAlign(DBText(rs.Value(key)), 3);
        else if (!IsFileFactColumn(key))
            text = RecordFieldText(rs, key).value_or(QString());
        // Added for file facts too, as an empty text, so that the texts stay in line with the
        // columns.
        row.texts << text;
    }
    return row;
}

// What a file's row reads: its id, its record, its stored name and the columns that are fields.
QString listFields(const OrgFileTable &t)
{
    // The first two are no columns of the list, but fileRow needs them for the key and the owner.
    // For the plans the result is "[id], [planid], [FileName], [vno], [SoftwareName], [Naiyo]".
    QStringList fields{QStringLiteral("[id]"), QStringLiteral("[%1]").arg(recordFieldOf(t))};
    for (const ListColumnDef &column : kFileColumns) {
        const QString key = QString::fromUtf16(column.key);
        if (!IsFileFactColumn(key))
            fields << QStringLiteral("[%1]").arg(key);
    }
    return fields.join(QStringLiteral(", "));
}

void addCandidate(int code, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    // The lists only help with typing, so a failure here must not disturb the save that came
    // before.
    Ignoring([&] { AddCandidateName(code, trimmed); });
}

QString candidateLines(int code)
{
    QString list = GetCandidateList(code, QStringLiteral("\r\n"));
    // A list that starts with the separator would show an empty first line: "\r\nA\r\nB" becomes
    // "A\r\nB".
    if (list.startsWith(QStringLiteral("\r\n")))
        list.remove(0, 2);
    return list;
}

} // namespace


// Gives a pointer into the constant table, which the caller does not own, or null for a code
// without original files.
const OrgFileTable *FindOrgFileTable(int tableCode)
{
    for (const OrgFileTable &t : kTables)
        if (t.code == tableCode)
            return &t;
    return nullptr;
}

QString GetOrgFolder(int tableCode)
{
    // Covers the same four codes as kTables; a new table has to be entered in both places, or
    // adding files to it ends at the empty folder.
    switch (tableCode) {
    case 18: return GetMeetOrgFolder();
    case 24: return GetPlanOrgFolder();
    case 35: return GetOthrsOrgFolder();
    case 39: return GetFacilityOrgFolder();
    default: return QString();
    }
}

ListLayout OrgFileListLayout()
{
    return ListLayout{{std::begin(kFileColumns), std::end(kFileColumns)},
                      QStringLiteral("vno"),
                      {QStringLiteral("vno"), QStringLiteral("FileSize")}};
}

ListContent FillOrgFileList(int tableCode, std::int32_t recordId)
{
    ListContent content;
    const OrgFileTable *t = FindOrgFileTable(tableCode);
    if (!t)
        return content;
    content.layout = OrgFileListLayout();
    // A record not stored yet gets the columns without rows, while an unknown table gets not even
    // the columns.
    if (recordId <= 0)
        return content;
    try {
        auto rs = OpenTableByCode(t->code, listFields(*t), QStringLiteral("[%1]=?").arg(recordFieldOf(*t)),
                                  QStringLiteral("[vno]"), QVariantList{recordId});
        for (; rs && !rs->Eof(); rs->MoveNext())
            content.rows.push_back(fileRow(*t, *rs));
    } catch (const RuntimeError &) {
        // The rows read so far are shown.
    }
    return content;
}

namespace {

// Above every reserve key and file id of the table and every line key of the reserve lines.
std::int32_t nextFreeReserveKey(int code)
{
    std::int32_t next = 0;
    // Ids count as well as keys, because a file without a key of its own uses its id as the key.
    auto keys = OpenTableByCode(code, QStringLiteral("MAX([ReserveLinkID]) AS [k], MAX([id]) AS [i]"), QString(), QString());
    if (keys && !keys->Eof())
        next = std::max(DBLong(keys->Value(0)), DBLong(keys->Value(1))) + 1;
    if (ProjectTableExists(kOthrsReserve)) {
        auto lines = GetProjectDB()->OpenRecordset(QStringLiteral("SELECT MAX([LinkID]) FROM [%1]").arg(kOthrsReserve));
        if (!lines->Eof())
            next = std::max(next, DBLong(lines->Value(0)) + 1);
    }
    return next;
}

} // namespace

// Returns the number of files added; 0 also stands for an unknown table, a missing folder or a
// failed or refused addition, and addedIds is then left untouched.
std::int32_t AddOrgFiles(ui::Feedback &feedback, int tableCode, std::int32_t recordId, const CString &paths,
                         std::vector<std::int32_t> *addedIds, const std::function<void()> &confirm)
{
    const OrgFileTable *t = FindOrgFileTable(tableCode);
    const QString folder = GetOrgFolder(tableCode);
    if (!t || folder.isEmpty())
        return 0;
    const int softwareBytes = ProjectGuideline().IsFamily02() ? 128 : 254;
    // A new file's reserve key must be one that no file of the table holds, so that it never picks up
    // the reserve lines of another file; it is found inside the level that adds the files.
    std::optional<std::int32_t> nextReserveKey;
    OriginalFileTable table{t->code, QStringLiteral("id"), recordFieldOf(*t), folder, softwareBytes, {}};
    // AddOriginalFiles calls this for the new rows. The fields are tested first, since not every
    // table has them.
    table.moreFields = [&](dao::Recordset &row, const QString &source) {
        if (row.HasField(QStringLiteral("ReserveLinkID"))) {
            // Looked up once for the whole batch and then counted on, so three files starting from
            // 13 get 13, 14 and 15.
            if (!nextReserveKey)
                nextReserveKey = nextFreeReserveKey(t->code);
            row.SetValue(QStringLiteral("ReserveLinkID"), (*nextReserveKey)++);
        }
        // Drops only the last extension: "plan.v2.pdf" gives "plan.v2". It serves as the first
        // title and as the first description of the contents.
        const QString plainName = SourceFileInfo(source).completeBaseName();
        if (row.HasField(QStringLiteral("FileNameJP")))
            row.SetValue(QStringLiteral("FileNameJP"), plainName);
        row.SetValue(QStringLiteral("Naiyo"), plainName);
    };
    const auto done = AddOriginalFiles(feedback, table, recordId, QStringList(paths.begin(), paths.end()), confirm);
    if (!done)
        return 0;
    const std::vector<std::int32_t> &added = done->ids;
    const QStringList &softwareNames = done->softwareNames;
    // Only reached once the files are in, so a failed addition leaves no names behind in the list.
    for (const QString &software : softwareNames)
        addCandidate(t->softwareList, software);
    if (addedIds)
        *addedIds = added;
    return std::int32_t(added.size());
}

RecordChange DeleteOrgFiles(ui::Feedback &feedback, int tableCode, std::int32_t fileId)
{
    const OrgFileTable *t = FindOrgFileTable(tableCode);
    if (!t || fileId <= 0)
        return {};
    // Read before the question is asked; the name and the record are compared again once the
    // transaction has begun.
    QString fileName, path;
    std::int32_t recordId = 0, reserveKey = 0;
    try {
        auto rs = readFile(t->code, fileId);
        if (!rs || rs->Eof())
            return {};
        fileName = DBText(rs->Value(QStringLiteral("FileName")));
        path = CategoryFilePath(GetOrgFolder(t->code), fileName, nullptr);
        recordId = DBLong(rs->Value(recordFieldOf(*t)));
        if (rs->HasField(QStringLiteral("ReserveLinkID"))) {
            reserveKey = DBLong(rs->Value(QStringLiteral("ReserveLinkID")));
            // The same fallback as in EditOrgFileInfo, so the lines stored there are found here.
            // Without the field the key stays 0 and no lines are deleted.
            if (reserveKey < 1)
                reserveKey = fileId;
        }
    } catch (const RuntimeError &) {
        return {};
    }
    // Asked outside the transaction, so the project is not held while the user decides.
    if (!ConfirmFileDelete(feedback, {fileName.isEmpty() ? QStringLiteral("(名称なし)") : fileName}))
        return {};
    RecordChange change;
    try {
        // The file goes to the trash once no row names it any more.
        FileJournal journal;
        if (!path.isEmpty())
            journal.Leaving({NativePath(path)}, {GetTableNameByCode(t->code), QStringLiteral("FileName"), fileName});
        ProjectTransaction trans;
        // While the question was open the ids may have moved; this throws unless the id still
        // belongs to the same file name and record.
        CheckConfirmedRecords(t->code, QStringLiteral("id"),
                              {{fileId, {{QStringLiteral("FileName"), fileName}, {recordFieldOf(*t), QString::number(recordId)}}}});
        DeleteByCode(t->code, QString(), QStringLiteral("[id]=?"), {fileId});
        // Uses the key read earlier, as the file's row is already gone.
        if (reserveKey > 0 && ProjectTableExists(kOthrsReserve))
            GetProjectDB()->Execute(QStringLiteral("DELETE FROM [%1] WHERE [LinkID]=?").arg(kOthrsReserve), {reserveKey});
        RecordTableDef def;
        def.code = t->code;
        def.idField = QStringLiteral("id");
        // vno counts within one record and the id through the whole table, so closing the id gap
        // must not touch vno; the record's files are numbered anew right after.
        def.vnoFollowsId = false;
        // The moved ids travel with the change, so that views can follow files whose id has
        // shifted.
        change.moved = CloseIdGap(def, fileId);
        RenumberRecordFiles(t->code, QStringLiteral("id"), recordFieldOf(*t), recordId);
        trans.Commit();
        // Only after the commit, since until then the row could still come back and need its file.
        journal.Committed();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    change.kind = RecordChange::Kind::FilesChanged;
    change.record = recordOf(*t, recordId);
    return change;
}

RecordChange RenumberOrgFiles(ui::Feedback &feedback, int tableCode, std::int32_t recordId, std::vector<std::int32_t> newIds, const ShownRows &shown)
{
    const OrgFileTable *t = FindOrgFileTable(tableCode);
    if (!t)
        return {};
    // Counts the files of the whole table, not of the record, because ids are shared by all
    // records.
    const std::int32_t count = CountByCode(t->code);
    if (count <= 0)
        return {};
    // The parking ids have to lie clear of those in use; that is why the offset comes from the
    // table's count.
    const std::int32_t offset = RenumberOffset(count);
    const std::map<int, int> map = NewIdMap(newIds);
    try {
        ProjectTransaction trans;
        // What the user saw must still hold for each shown file, both its name and its record, so
        // a file that now belongs to another record stops the renumbering.
        std::vector<ConfirmedRecord> seen = ConfirmedFromShown(shown, {QStringLiteral("FileName")});
        for (ConfirmedRecord &file : seen)
            file.fields.emplace_back(recordFieldOf(*t), QString::number(recordId));
        CheckConfirmedRecords(t->code, QStringLiteral("id"), seen);
        auto db = GetProjectDB();
        const QString table = GetTableNameByCode(t->code);
        const QString recordField = recordFieldOf(*t);
        // One statement per phase, whatever the number of files: the record's moved files park at
        // id + offset, marked, then take their new ids.
        ExecuteWithMoves(QStringLiteral("UPDATE [%1] SET [id]=[id]+?, [flags1]=1 WHERE [id] IN (SELECT [oldId] FROM [moves]) AND [%2]=?")
                             .arg(table, recordField),
                         map, {offset, recordId});
        // The mark limits this step to the rows parked just before.
        ExecuteWithMoves(QStringLiteral("UPDATE [%1] SET [id]=[moves].[newId] FROM [moves] WHERE [%1].[id]=[moves].[oldId]+? AND [%1].[flags1]<>0")
                             .arg(table),
                         map, {offset});
        // The display order of the marked files follows their new ids.
        db->Execute(QStringLiteral("UPDATE [%1] SET [vno]=[ordered].[n], [flags1]=0 FROM "
                                   "(SELECT [id] AS [fileId], ROW_NUMBER() OVER (ORDER BY [id]) AS [n] FROM [%1] "
                                   "WHERE [%2]=? AND [flags1]<>0) AS [ordered] WHERE [%1].[id]=[ordered].[fileId]")
                        .arg(table, recordField),
                    {recordId});
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    RecordChange change;
    change.kind = RecordChange::Kind::FilesChanged;
    change.record = recordOf(*t, recordId);
    change.moved = map;
    return change;
}

std::int32_t EditOrgFileInfo(ui::Feedback &feedback, const OrgFileInfoDialog &dialog, int tableCode, std::int32_t fileId,
                             const DBWatchSwitch &dbWatch)
{
    const OrgFileTable *t = FindOrgFileTable(tableCode);
    if (!t || !dialog)
        return 0;
    PointerHourglass hourglass;
    OrgFileInfo info;
    info.tableCode = tableCode;
    // The guideline family comes first: under family 02 even table 35 gets kind 1. Otherwise table
    // 35 gets 3 and the other tables 2.
    info.dialogKind = ProjectGuideline().IsFamily02() ? 1 : (tableCode == 35 ? 3 : 2);
    info.softwareCandidates = candidateLines(t->softwareList);
    info.contentsCandidates = candidateLines(t->contentsList);
    std::int32_t reserveKey = 0;
    // Remembers the file's name and record as read now, for the comparison after the dialog.
    ConfirmedRecord seen{fileId, {}};
    try {
        auto rs = readFile(t->code, fileId);
        if (fileId <= 0 || !rs || rs->Eof())
            return 0;
        seen.fields = {{QStringLiteral("FileName"), DBText(rs->Value(QStringLiteral("FileName")))},
                       {recordFieldOf(*t), DBText(rs->Value(recordFieldOf(*t)))}};
        info.path = CategoryFilePath(GetOrgFolder(t->code), DBText(rs->Value(QStringLiteral("FileName"))), nullptr);
        if (rs->HasField(QStringLiteral("FileNameJP")))
            info.fileNameJP = DBText(rs->Value(QStringLiteral("FileNameJP")));
        info.softwareName = DBText(rs->Value(QStringLiteral("SoftwareName")));
        info.contents = DBText(rs->Value(QStringLiteral("Naiyo")));
        // Only this table shows a serial number and reserve lines in its dialog; for the others
        // the key stays 0.
        if (tableCode == 35) {
            info.serialText = DBText(rs->Value(QStringLiteral("vno")));
            reserveKey = rs->HasField(QStringLiteral("ReserveLinkID")) ? DBLong(rs->Value(QStringLiteral("ReserveLinkID"))) : 0;
            if (reserveKey < 1)
                reserveKey = fileId;
            if (ProjectTableExists(kOthrsReserve)) {
                QStringList lines;
                auto lr = GetProjectDB()->OpenRecordset(
                    QStringLiteral(" SELECT [Reserve]  FROM %1 WHERE [LinkID]=? ORDER BY [vno], [id];").arg(kOthrsReserve),
                    QVariantList{reserveKey});
                // Joined with the separator that the save splits by, in vno order, so unchanged
                // lines come back in the same order.
                for (; !lr->Eof(); lr->MoveNext())
                    lines << DBText(lr->Value(0));
                info.reserveText = lines.join(QStringLiteral("\r\n"));
            }
        }
    } catch (const RuntimeError &) {
        return 0;
    }
    const QString originalTitle = info.fileNameJP;
    bool saved = false;
    {
        PointerDefault normal;
        // The dialog edits info in place; false means cancelled, and nothing has been written by
        // then. The block ends the normal pointer again before the save.
        saved = dialog(info);
    }
    if (!saved)
        return 0;
    // Whatever dialog kind 1 left in the title is dropped, and the stored title is written back
    // unchanged.
    if (info.dialogKind == 1)
        info.fileNameJP = originalTitle;
    // Off while this code writes. Each way out below has to switch it on again, the catch
    // included.
    SwitchDBWatch(dbWatch, false);
    try {
        ProjectTransaction trans;
        // The dialog was open while other programs may have closed up the file ids.
        CheckConfirmedRecords(t->code, QStringLiteral("id"), {seen});
        auto rs = readFile(t->code, fileId);
        // Thrown inside the try, so it takes the same way as a database error: watch on again,
        // message shown, 0 returned.
        if (!rs || rs->Eof())
            throw RuntimeError(3021, QStringLiteral("Dovetrace"), QStringLiteral("ファイルの情報が見つかりません。"));
        rs->Edit();
        if (rs->HasField(QStringLiteral("FileNameJP")))
            rs->SetValue(QStringLiteral("FileNameJP"), info.fileNameJP);
        rs->SetValue(QStringLiteral("SoftwareName"), info.softwareName);
        rs->SetValue(QStringLiteral("Naiyo"), info.contents);
        rs->Update();
        if (tableCode == 35 && reserveKey > 0 && ProjectTableExists(kOthrsReserve)) {
            auto db = GetProjectDB();
            // The lines are replaced as a whole instead of compared, so their ids and vno are
            // given anew from the edited text.
            db->Execute(QStringLiteral(" DELETE *  FROM %1 WHERE [LinkID]=?;").arg(kOthrsReserve), {reserveKey});
            int vno = 0;
            for (const QString &line : SplitMultiString(info.reserveText, QStringLiteral("\r\n"))) {
                // Asked for each line, since the insert before has used up the previous id.
                const std::int32_t id = GetNextID(db, kOthrsReserve, QStringLiteral("id"));
                db->Execute(QStringLiteral("INSERT INTO [%1] ([id], [LinkID], [Reserve], [vno]) VALUES (?, ?, ?, ?)").arg(kOthrsReserve),
                            {id, reserveKey, line, ++vno});
            }
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        SwitchDBWatch(dbWatch, true);
        ReportCategoryError(feedback, e);
        return 0;
    }
    SwitchDBWatch(dbWatch, true);
    // After the commit, so only stored values become candidates; addCandidate skips the empty
    // ones.
    addCandidate(t->titleList, info.fileNameJP);
    addCandidate(t->softwareList, info.softwareName);
    addCandidate(t->contentsList, info.contents);
    return fileId;
}

// Builds the change that makes the views show one row again and announces it. A reference that is
// neither a file nor a record with an id above 0 gives an empty change and no announcement.
RecordChange DispatchOrgFileAction(const CategoryItem &row)
{
    RecordChange change;
    if (row.kind == ItemKind::File && row.fileId > 0) {
        // The file list of its record is shown again with the file selected.
        change.kind = RecordChange::Kind::FilesChanged;
        // The copy is turned from the file into its record, so the file id has to be cleared and
        // goes into selectFileId instead.
        change.record = row;
        change.record.kind = ItemKind::Record;
        change.record.fileId = 0;
        change.selectFileId = row.fileId;
    } else if (row.kind == ItemKind::Record && row.recordId > 0) {
        // A record whose row stands for its file (a drawing) has its row written again.
        change.row = CategoryModuleOf(row.category).Row(row.recordId, row.scope);
        // The module found no row to show, so there is nothing to announce.
        if (!change.row)
            return {};
        change.kind = RecordChange::Kind::Edited;
        change.record = row;
    } else {
        return {};
    }
    return RecordEvents::Announce(std::move(change));
}

} // namespace dt
