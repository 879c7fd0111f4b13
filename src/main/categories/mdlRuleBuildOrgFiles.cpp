// The original files of a building-works item: copied into the kind's ORG folder under free names,
// one row each in the kind's original-file table (IDs 1..M over the whole table, vno 1..k within
// the item), the rows of the file list, deleted to the trash, put in a new order, and their software.
#include "categories/BuildKinds.h"
#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "categories/FileJournal.h"
#include "common/basErrTrap.h"
#include "common/CString.h"
#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "categories/mdlRuleCommon.h"

namespace dt {

namespace {


// ID is unique over the whole table, so this finds one row at most. The recordset may be null or
// already at its end, and callers test both before they read a field.
dao::RecordsetPtr readFile(const QString &kind, std::int32_t id)
{
    return OpenTableByCode(GetBuildOrgTableCode(kind), QStringLiteral("*"), QStringLiteral("[ID]=?"),
                           QStringLiteral("[vno]"), QVariantList{id});
}

QString orgFilePath(const QString &kind, const dao::Recordset &rs)
{
    // An empty result means that no path could be formed from the stored name. The delete then
    // gives the journal nothing and removes only the row.
    return CategoryFilePath(GetBuildOrgFolder(kind), DBText(rs.Value(QStringLiteral("FileName"))), nullptr);
}

ListRow fileRow(const ListLayout &layout, const QString &kind, const dao::Recordset &rs)
{
    const std::int32_t id = DBLong(rs.Value(QStringLiteral("ID")));
    ListRow row;
    // The key is built from the file's ID, so it changes whenever a renumbering or a closed gap
    // moves that ID. That is why changes carry a map of moved ids.
    row.key = GetBuildFileKeyPrefix(kind) + QString::number(id);
    // The reference starts as that of the owning item and is then turned into a file reference, so
    // it names both the item and the file.
    row.ref = BuildItemRef(kind, DBLong(rs.Value(QStringLiteral("DataID"))));
    row.ref.kind = ItemKind::File;
    row.ref.fileId = id;
    row.file = CategoryRowFile(GetBuildOrgFolder(kind), DBText(rs.Value(QStringLiteral("FileName"))));
    // Each column gets exactly one text, in layout order. A fact of the file gets an empty string
    // instead of being skipped, since skipping it would shift the texts of the columns after it.
    for (const ListColumnDef &column : layout.columns) {
        const QString key = QString::fromUtf16(column.key);
        if (key == u"vno")
            row.texts << RightAlign(RecordFieldText(rs, key).value_or(QString()), 3);
        else if (IsFileFactColumn(key))
            row.texts << QString();
        else
            row.texts << RecordFieldText(rs, key).value_or(QString());
    }
    return row;
}

// The item's files changed: its row shows their count, the file list shows them again.
RecordChange filesChange(const QString &kind, std::int32_t dataId)
{
    // The item's row is read again here, so build the change only after the transaction has been
    // committed. Built earlier, it could show a count that is then rolled back.
    RecordChange change;
    change.kind = RecordChange::Kind::FilesChanged;
    change.record = BuildItemRef(kind, dataId);
    change.row = RefreshBuildDataListItem(kind, dataId);
    return change;
}

} // namespace


// The order of the columns decides the order of the texts in fileRow. The full fill and the
// refresh of a single row both take their layout from here, so their rows fit the same list.
ListLayout BuildOrgFileListLayout()
{
    static constexpr ListColumnDef columns[] = {
        {u"FileName", u"ファイル名", 2100, false}, {u"vno", u"No", 555, true},
        {u"FileSize", u"サイズ", 1050, true},      {u"FileType", u"種類", 2400, false},
        {u"Date", u"更新日", 1620, false},         {u"SoftwareName", u"作成ソフトバージョン", 2400, false},
    };
    ListLayout layout;
    layout.columns.assign(std::begin(columns), std::end(columns));
    layout.firstKey = QStringLiteral("vno");
    layout.paddedKeys = QStringList{QStringLiteral("vno"), QStringLiteral("FileSize")};
    return layout;
}

ListContent FillBuildOrgFileList(std::int32_t dataId, const QString &kind)
{
    ListContent content;
    content.layout = BuildOrgFileListLayout();
    const int code = GetBuildOrgTableCode(kind);
    // A kind without a table still gets its columns, just no rows.
    if (!code)
        return content;
    // A failure midway keeps the rows collected so far. Ordering by ID also gives the order of
    // vno, because renumbering hands out vno by ascending ID within the item.
    Ignoring([&] {
        auto rs = OpenTableByCode(code, QStringLiteral("*"), QStringLiteral("[DataID]=?"), QStringLiteral("[ID]"),
                                  QVariantList{dataId});
        for (; rs && !rs->Eof(); rs->MoveNext())
            content.rows.push_back(fileRow(content.layout, kind, *rs));
    });
    return content;
}

// Without a value the row could not be shown: the id or kind is invalid, the file's row is gone,
// or the read failed.
std::optional<ListRow> RefreshBuildOrgFileListItem(const QString &kind, std::int32_t id)
{
    if (id <= 0 || !build::Find(kind))
        return std::nullopt;
    std::optional<ListRow> row;
    Ignoring([&] {
        auto rs = readFile(kind, id);
        if (rs && !rs->Eof())
            row = fileRow(BuildOrgFileListLayout(), kind, *rs);
    });
    return row;
}

RecordChange AddBuildOrgFiles(ui::Feedback &feedback, std::int32_t dataId, const CString &files, const QString &kind,
                              const std::optional<ConfirmedRecord> &target)
{
    const int code = GetBuildOrgTableCode(kind);
    const QString folder = GetBuildOrgFolder(kind);
    if (!code || folder.isEmpty() || dataId <= 0)
        return {};
    // With a target, the step checks that the item in the data table is still the one the user
    // chose. Without one, an empty step is passed on.
    const ConfirmStep confirm =
        target ? ConfirmRecordStep(GetBuildDataTableCode(kind), QStringLiteral("DataID"), *target) : ConfirmStep();
    const auto added = AddOriginalFiles(feedback, {code, QStringLiteral("ID"), QStringLiteral("DataID"), folder, 128, {}}, dataId,
                                        QStringList(files.begin(), files.end()), confirm);
    if (!added)
        return {};
    const QStringList &softwareNames = added->softwareNames;
    for (const QString &software : softwareNames)
        build::OfferCandidate(GetBuildOrgSoftwareListCode(kind), software, std::nullopt);
    // The software names were offered before this test, so a result without new ids can still feed
    // the candidate list, but nothing is announced.
    if (added->ids.empty())
        return {};
    return RecordEvents::Announce(filesChange(kind, dataId));
}

RecordChange DeleteBuildOrgFiles(ui::Feedback &feedback, const QString &kind, std::int32_t id)
{
    const int code = GetBuildOrgTableCode(kind);
    if (!code || id <= 0)
        return {};
    // These values are kept from before the question to the user, because they are compared with
    // the row again inside the transaction.
    QString fileName, path;
    std::int32_t dataId = 0;
    try {
        auto rs = readFile(kind, id);
        if (!rs || rs->Eof())
            return {};
        fileName = DBText(rs->Value(QStringLiteral("FileName")));
        path = orgFilePath(kind, *rs);
        dataId = DBLong(rs->Value(QStringLiteral("DataID")));
    } catch (const RuntimeError &) {
        return {};
    }
    if (!ConfirmFileDelete(feedback, {fileName.isEmpty() ? QStringLiteral("(名称なし)") : fileName}))
        return {};
    std::map<int, int> moved;
    try {
        // The file goes to the trash once no row names it any more.
        FileJournal journal;
        if (!path.isEmpty())
            journal.Leaving({NativePath(path)}, {GetBuildOrgTableName(kind), QStringLiteral("FileName"), fileName});
        // Declared after the journal, so when an exception leaves the block the transaction ends
        // first and the journal last.
        ProjectTransaction trans;
        // The ID alone does not identify the file: while the question was open, another program
        // may have closed a gap, so that ID 5 now belongs to a different file. Name and item must
        // therefore both still match.
        CheckConfirmedRecords(code, QStringLiteral("ID"),
                              {{id, {{QStringLiteral("FileName"), fileName}, {QStringLiteral("DataID"), QString::number(dataId)}}}});
        DeleteByCode(code, QString(), QStringLiteral("[ID]=?"), {id});
        // IDs run over the whole table, so deleting 3 out of 1 to 5 moves 4 to 3 and 5 to 4, even
        // for files of other items. vno counts within an item and must not be taken from the ID,
        // hence the flag and the separate renumbering of the item's files below.
        RecordTableDef def;
        def.code = code;
        def.idField = QStringLiteral("ID");
        def.vnoFollowsId = false;
        moved = CloseIdGap(def, id);
        if (dataId > 0)
            RenumberRecordFiles(code, QStringLiteral("ID"), QStringLiteral("DataID"), dataId);
        // The journal hears of the commit only after it has succeeded. If the commit throws, the
        // line after it is skipped.
        trans.Commit();
        journal.Committed();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    RecordChange change = filesChange(kind, dataId);
    // The map can hold files of other items too, since closing the gap shifts every higher ID in
    // the table.
    change.moved = std::move(moved);
    return RecordEvents::Announce(std::move(change));
}

RecordChange RenumberBuildOrgFiles(ui::Feedback &feedback, const QString &kind, std::int32_t dataId, std::vector<std::int32_t> newIds,
                                   const ShownRows &shown)
{
    const int code = GetBuildOrgTableCode(kind);
    if (!code)
        return {};
    // Counted over the whole table and not just the item, because all items of the kind share one
    // range of IDs and the offset is derived from this count.
    const std::int32_t count = CountByCode(code);
    if (count <= 0)
        return {};
    const std::int32_t offset = RenumberOffset(count);
    const std::map<int, int> map = NewIdMap(newIds);
    if (map.empty())
        return {};
    std::map<int, int> moved;
    try {
        ProjectTransaction trans;
        // The rows as shown are checked by file name, and the item's id is added to each, so a
        // file that now belongs to another item is not accepted as the one the user saw.
        std::vector<ConfirmedRecord> seen = ConfirmedFromShown(shown, {QStringLiteral("FileName")});
        for (ConfirmedRecord &file : seen)
            file.fields.emplace_back(QStringLiteral("DataID"), QString::number(dataId));
        CheckConfirmedRecords(code, QStringLiteral("ID"), seen);
        auto db = GetProjectDB();
        const QString table = GetBuildOrgTableName(kind);
        // The files of the item that the table names move; the others stay where they are.
        for (auto rs = OpenTableByCode(code, QStringLiteral("[ID]"), QStringLiteral("[DataID]=?"), QString(), QVariantList{dataId});
             rs && !rs->Eof(); rs->MoveNext())
            if (const auto it = map.find(DBLong(rs->Value(0))); it != map.end())
                moved.insert(*it);
        // Every moved file passes through the offset, so no two rows ever share an ID on the way;
        // one statement per phase, whatever the number of files.
        if (!moved.empty()) {
            // To swap 2 and 3 with an offset of, say, 100, this phase makes them 102 and 103, and
            // the next makes 102 into 3 and 103 into 2. flags1 marks the lifted rows.
            ExecuteWithMoves(QStringLiteral("UPDATE [%1] SET [ID]=[ID]+?, [flags1]=1 WHERE [ID] IN (SELECT [oldId] FROM [moves]) AND [DataID]=?")
                                 .arg(table),
                             moved, {offset, dataId});
            // The flag limits this phase to rows lifted just before; a row that merely has a
            // matching ID is left alone.
            ExecuteWithMoves(QStringLiteral("UPDATE [%1] SET [ID]=[moves].[newId] FROM [moves] WHERE [%1].[ID]=[moves].[oldId]+? AND [%1].[flags1]<>0")
                                 .arg(table),
                             moved, {offset});
        }
        // The display order of the item's files follows their IDs, whether or not they moved.
        db->Execute(QStringLiteral("UPDATE [%1] SET [vno]=[ordered].[n], [flags1]=0 FROM "
                                   "(SELECT [ID] AS [fileId], ROW_NUMBER() OVER (ORDER BY [ID]) AS [n] FROM [%1] WHERE [DataID]=?) "
                                   "AS [ordered] WHERE [%1].[ID]=[ordered].[fileId]")
                        .arg(table),
                    {dataId});
        db->Execute(QStringLiteral("UPDATE [%1] SET [flags1]=0 WHERE [flags1]<>0").arg(table), {});
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    RecordChange change = filesChange(kind, dataId);
    // A file mapped to its own ID went through both phases but ends where it began, so views are
    // not told of it. From 2 to 3, 3 to 2 and 4 to 4, only the first two are reported.
    for (const auto &[oldId, newId] : moved)
        if (oldId != newId)
            change.moved.emplace(oldId, newId);
    return RecordEvents::Announce(std::move(change));
}

RecordChange EditBuildOrgFileInfo(ui::Feedback &feedback, const OrgFileInfoDialog &dialog, const QString &kind, std::int32_t id,
                                  const DBWatchSwitch &dbWatch)
{
    const int code = GetBuildOrgTableCode(kind);
    if (!code || id <= 0 || !dialog)
        return {};
    OrgFileInfo info;
    QString storedTitle;
    std::int32_t dataId = 0;
    // Name and item are remembered as they were before the dialog opens, to be checked again
    // before writing.
    ConfirmedRecord seen{id, {}};
    {
        PointerHourglass hourglass;
        try {
            auto rs = readFile(kind, id);
            if (!rs || rs->Eof())
                return {};
            dataId = DBLong(rs->Value(QStringLiteral("DataID")));
            seen.fields = {{QStringLiteral("FileName"), DBText(rs->Value(QStringLiteral("FileName")))},
                           {QStringLiteral("DataID"), QString::number(dataId)}};
            info.path = orgFilePath(kind, *rs);
            storedTitle = DBText(rs->Value(QStringLiteral("FileNameJP")));
            info.fileNameJP = storedTitle;
            info.softwareName = DBText(rs->Value(QStringLiteral("SoftwareName")));
        } catch (const RuntimeError &) {
            return {};
        }
        info.tableCode = code;
        info.dialogKind = 1;
        Ignoring([&] {
            // A list that starts with a separator would give an empty first line, so one leading
            // separator is removed. If the list cannot be read, the dialog still opens without
            // candidates.
            QString lines = GetCandidateList(GetBuildOrgSoftwareListCode(kind), QStringLiteral("\r\n"));
            if (lines.startsWith(QStringLiteral("\r\n")))
                lines.remove(0, 2);
            info.softwareCandidates = lines;
        });
    }
    bool saved = false;
    {
        PointerDefault normal;
        saved = dialog(info);
    }
    if (!saved)
        return {};
    // The watch and the write bracket are restored after the try block, which catches the
    // RuntimeError itself. Do not add a return between here and there, or both would stay
    // switched.
    SwitchDBWatch(dbWatch, false);
    BeginDBWrite();
    // Stays false when the row is gone or the commit throws; then no candidate is offered and no
    // change is announced.
    bool written = false;
    try {
        ProjectTransaction trans;
        // The dialog was open while other programs may have closed up the file ids.
        CheckConfirmedRecords(code, QStringLiteral("ID"), {seen});
        auto rs = readFile(kind, id);
        if (rs && !rs->Eof()) {
            rs->Edit();
            rs->SetValue(QStringLiteral("FileNameJP"), storedTitle);
            rs->SetValue(QStringLiteral("SoftwareName"), info.softwareName);
            rs->Update();
            trans.Commit();
            written = true;
        }
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
    }
    EndDBWrite();
    SwitchDBWatch(dbWatch, true);
    if (!written)
        return {};
    build::OfferCandidate(GetBuildOrgSoftwareListCode(kind), info.softwareName, std::nullopt);
    RecordChange change = filesChange(kind, dataId);
    change.row.reset(); // the count of the item's files stays
    change.selectFileId = id;
    return RecordEvents::Announce(std::move(change));
}

} // namespace dt
