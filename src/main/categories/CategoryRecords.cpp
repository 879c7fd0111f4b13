// The record lifecycle every category repeats: transactions, gap closing, renumbering, reserve lines,
// copies into a category folder and the questions asked before a change.
#include "categories/CategoryRecords.h"

#include "categories/CategoryRows.h"
#include "categories/FileJournal.h"
#include "categories/basMultiString.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/basShell.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterSoftware.h"
#include "categories/mdlRuleCommon.h"
#include "platform/dao/Dao.h"
#include "platform/fs/FileOps.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <numeric>
#include <string>
#include <utility>

namespace dt {

QString LinkedTableName(const LinkedTable &t)
{
    return t.code ? GetTableNameByCode(t.code) : t.table;
}

ProjectTransaction::ProjectTransaction()
{
    if (!GetWorkspace() || !GetProjectDB())
        throw RuntimeError(3034, QStringLiteral("Dovetrace"), QStringLiteral("工事データが開かれていません。"));
    // A level that could not begin (another program held the project too long) has told why.
    if (!BeginProjectTrans())
        throw RuntimeError(0, QStringLiteral("Dovetrace"), QStringLiteral("変更を保存できませんでした。"));
    level_ = GetTransDepth();
}

ProjectTransaction::~ProjectTransaction()
{
    // Only a level still open is rolled back, with any left open inside it: one that a failed
    // commit or the project's close has ended is gone, and a rollback now would end the level
    // around it.
    while (level_ > 0 && GetTransDepth() >= level_ && RollbackProjectTrans()) {
    }
    SettleHeldFileJournals();
}

void ProjectTransaction::Commit()
{
    const std::int32_t level = std::exchange(level_, 0);
    if (level == 0)
        return;
    // Number 0: the common error box shows nothing, the user having been told already.
    const auto told = [] { return RuntimeError(0, QStringLiteral("Dovetrace"), QStringLiteral("変更を保存できませんでした。")); };
    if (GetTransDepth() < level)
        throw told(); // ended meanwhile by the project's close, which said so
    if (GetTransDepth() > level) {
        // Levels begun inside this one were never ended by their owners: nothing of it is kept.
        while (GetTransDepth() >= level && RollbackProjectTrans()) {
        }
        throw RuntimeError(3034, QStringLiteral("Dovetrace"),
                           QStringLiteral("操作が途中で終わったため、変更を保存できませんでした。もう一度操作してください。"));
    }
    // A commit that fails has rolled the change back and told the user why.
    const bool committed = CommitProjectTrans();
    SettleHeldFileJournals();
    if (!committed)
        throw told();
}

RuntimeError ChangedElsewhere()
{
    return RuntimeError(3197, QStringLiteral("Dovetrace"),
                        QStringLiteral("ほかのプログラムがこのデータを変更していたため、操作を中止しました。何も変更していません。\r\n"
                                       "フォルダーを選び直して最新の内容を確かめてから、もう一度操作してください。"));
}

namespace {

using SeenId = std::function<std::int32_t(std::size_t)>;
using SeenSame = std::function<bool(const dao::Recordset &, std::size_t)>;

// A few records are read one by one, a list's worth in one pass over the table.
constexpr std::size_t kReadOneByOne = 8;

// Checks the records seen against the table's rows read with `columns` (the id first): `idOf` gives
// the id of each seen record, `same` tells whether the row read into the recordset is still it. Of
// two records of one id the last stands for it; a list's worth is found by halving, not in a tree of
// nodes made and freed one by one.
void checkSeen(int code, const QString &idField, const QStringList &columns, std::size_t count, const SeenId &idOf,
               const SeenSame &same)
{
    std::vector<std::size_t> wanted(count);
    std::iota(wanted.begin(), wanted.end(), std::size_t(0));
    std::stable_sort(wanted.begin(), wanted.end(), [&](std::size_t a, std::size_t b) { return idOf(a) < idOf(b); });
    // Kept from the back, the last of each id; what is left stands at the end.
    const auto kept = std::unique(wanted.rbegin(), wanted.rend(), [&](std::size_t a, std::size_t b) { return idOf(a) == idOf(b); });
    wanted.erase(wanted.begin(), kept.base());
    const QString select = columns.join(QStringLiteral(", "));
    if (wanted.size() <= kReadOneByOne) {
        for (std::size_t seen : wanted) {
            auto rs = OpenTableByCode(code, select, QStringLiteral("[%1]=?").arg(idField), QString(), QVariantList{idOf(seen)});
            if (!rs || rs->Eof() || !same(*rs, seen))
                throw ChangedElsewhere();
        }
        return;
    }
    std::size_t found = 0;
    for (auto rs = OpenTableByCode(code, select, QString(), QString()); rs && !rs->Eof(); rs->MoveNext()) {
        const std::int32_t id = DBLong(rs->Value(0));
        const auto it = std::lower_bound(wanted.begin(), wanted.end(), id, [&](std::size_t seen, std::int32_t key) { return idOf(seen) < key; });
        if (it == wanted.end() || idOf(*it) != id)
            continue;
        if (!same(*rs, *it))
            throw ChangedElsewhere();
        ++found;
    }
    if (found != wanted.size())
        throw ChangedElsewhere();
}

// The columns of `fields` that the list showed, each with its place among the shown columns.
std::vector<std::pair<QString, qsizetype>> shownFields(const ShownRows &shown, const QStringList &fields)
{
    std::vector<std::pair<QString, qsizetype>> columns;
    if (shown.text)
        for (const QString &field : fields)
            if (const qsizetype column = shown.columnKeys.indexOf(field); column >= 0)
                columns.emplace_back(field, column);
    return columns;
}

} // namespace

void CheckConfirmedRecords(int code, const QString &idField, const std::vector<ConfirmedRecord> &records)
{
    if (records.empty())
        return;
    // The records of a list name the same fields in the same order: each field is matched against
    // the one in its place before the others are searched, and read by its column's place.
    QStringList fields;
    auto fieldAt = [&fields](std::size_t place, const QString &field) -> qsizetype {
        return qsizetype(place) < fields.size() && fields.at(qsizetype(place)) == field ? qsizetype(place) : fields.indexOf(field);
    };
    for (const ConfirmedRecord &record : records)
        for (std::size_t i = 0; i < record.fields.size(); ++i)
            if (fieldAt(i, record.fields[i].first) < 0)
                fields << record.fields[i].first;
    QStringList columns{QStringLiteral("[%1]").arg(idField)};
    for (const QString &field : fields)
        columns << QStringLiteral("[%1]").arg(field);
    checkSeen(
        code, idField, columns, records.size(), [&](std::size_t i) { return records[i].id; },
        [&](const dao::Recordset &rs, std::size_t seen) {
            const ConfirmedRecord &record = records[seen];
            for (std::size_t i = 0; i < record.fields.size(); ++i)
                if (DBText(rs.Value(int(fieldAt(i, record.fields[i].first)) + 1)) != record.fields[i].second)
                    return false;
            return true;
        });
}

void CheckShownRecords(int code, const QString &idField, const ShownRows &shown, const QStringList &fields)
{
    if (shown.ids.empty())
        return;
    // Each shown text is read where the check needs it: nothing is copied for a long list.
    const auto shownColumns = shownFields(shown, fields);
    QStringList columns{QStringLiteral("[%1]").arg(idField)};
    for (const auto &[field, column] : shownColumns)
        columns << QStringLiteral("[%1]").arg(field);
    checkSeen(
        code, idField, columns, shown.ids.size(), [&](std::size_t row) { return shown.ids[row]; },
        [&](const dao::Recordset &rs, std::size_t row) {
            for (std::size_t i = 0; i < shownColumns.size(); ++i)
                if (DBText(rs.Value(int(i) + 1)) != shown.text(row, shownColumns[i].second))
                    return false;
            return true;
        });
}

std::vector<ConfirmedRecord> ConfirmedFromShown(const ShownRows &shown, const QStringList &fields)
{
    // Each field's column is looked up once, not once for every row of a long list; rows without
    // their texts still name their records.
    const auto columns = shownFields(shown, fields);
    std::vector<ConfirmedRecord> records;
    records.reserve(shown.ids.size());
    for (std::size_t row = 0; row < shown.ids.size(); ++row) {
        ConfirmedRecord record{shown.ids[row], {}};
        record.fields.reserve(columns.size());
        for (const auto &[field, column] : columns)
            record.fields.emplace_back(field, shown.text(row, column));
        records.push_back(std::move(record));
    }
    return records;
}

ConfirmStep ConfirmRecordStep(int code, const QString &idField, ConfirmedRecord seen)
{
    return [code, idField, seen = std::move(seen)] { CheckConfirmedRecords(code, idField, {seen}); };
}

QStringList RecordFileNames(int code, const QString &recordField, std::int32_t recordId)
{
    QStringList names;
    for (auto rs = OpenTableByCode(code, QStringLiteral("[FileName]"), QStringLiteral("[%1]=?").arg(recordField),
                                   QStringLiteral("[vno]"), QVariantList{recordId});
         rs && !rs->Eof(); rs->MoveNext())
        names << DBText(rs->Value(0));
    return names;
}

void CheckConfirmedFiles(int code, const QString &recordField, std::int32_t recordId, const QStringList &fileNames)
{
    QStringList now = RecordFileNames(code, recordField, recordId);
    QStringList seen = fileNames;
    // Rows of one display number come in either order.
    now.sort();
    seen.sort();
    if (now != seen)
        throw ChangedElsewhere();
}

bool ProjectTableExists(const QString &table)
{
    auto db = GetProjectDB();
    try {
        return db && db->TableExists(table);
    } catch (const RuntimeError &) {
        return false;
    }
}

std::int32_t CountByCode(int code, const QString &where, const QVariantList &values)
{
    std::int32_t count = 0;
    Ignoring([&] {
        auto rs = OpenTableByCode(code, QStringLiteral("COUNT(*) AS [filecount] "), where, QString(), values);
        if (rs && !rs->Eof())
            count = DBLong(rs->Value(0));
    });
    return count;
}

std::int32_t NextRecordId(int code, const QString &idField)
{
    auto rs = OpenTableByCode(code, QStringLiteral("MAX([%1]) AS [lastid]").arg(idField), QString(), QString());
    if (!rs)
        throw RuntimeError(3078, QStringLiteral("Dovetrace"), QStringLiteral("表が見つかりません。"));
    return rs->Eof() ? 1 : DBLong(rs->Value(0)) + 1;
}

std::int32_t RenumberOffset(std::int32_t count)
{
    return (count / 10000) * 10000 + 10000;
}

namespace {

void execute(const QString &sql, const QVariantList &params)
{
    GetProjectDB()->Execute(sql, params);
}

// The pairs of a map as one JSON object, {"old":new,...}, bound as a single value.
QString movesText(const std::map<int, int> &moves)
{
    std::string text;
    text.reserve(moves.size() * 16 + 2);
    text += '{';
    char number[16];
    for (const auto &[oldId, newId] : moves) {
        if (text.size() > 1)
            text += ',';
        text += '"';
        text.append(number, std::to_chars(number, number + sizeof number, oldId).ptr);
        text += "\":";
        text.append(number, std::to_chars(number, number + sizeof number, newId).ptr);
    }
    text += '}';
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The map the table [moves] holds while a MovesTable made it; null when there is none.
const std::map<int, int> *g_movesInTable = nullptr;

void dropMovesTable()
{
    g_movesInTable = nullptr;
    // A level that ended meanwhile (rolled back, or dropped by the engine) has taken the table along.
    try {
        if (GetProjectDB())
            execute(QStringLiteral("DROP TABLE IF EXISTS temp.[moves]"), {});
    } catch (const RuntimeError &) {
    }
}

// Whether the table holds any row; one without has none to move.
bool hasRows(const QString &table, const QString &field)
{
    auto rs = GetProjectDB()->OpenRecordset(QStringLiteral("SELECT TOP 1 [%1] FROM [%2]").arg(field, table));
    return rs && !rs->Eof();
}

} // namespace

void ExecuteWithMoves(const QString &sql, const std::map<int, int> &moves, QVariantList params)
{
    if (g_movesInTable && (g_movesInTable == &moves || *g_movesInTable == moves)) {
        execute(sql, params);
        return;
    }
    // A common table of the same name comes before the temporary table, should one hold another map.
    static const QString source = QStringLiteral(
        "WITH [moves]([oldId], [newId]) AS (SELECT CAST([key] AS INTEGER), [value] FROM json_each(?)) ");
    params.prepend(movesText(moves));
    execute(source + sql, params);
}

MovesTable::MovesTable(const std::map<int, int> &moves)
{
    if (g_movesInTable || moves.empty())
        return;
    // Looked up by its key, the table costs each statement a fraction of reading the whole map
    // again from its text. A table that cannot be made leaves the statements to read the text.
    try {
        execute(QStringLiteral("CREATE TEMP TABLE [moves] ([oldId] INTEGER PRIMARY KEY, [newId] INTEGER NOT NULL)"), {});
    } catch (const RuntimeError &) {
        return;
    }
    try {
        execute(QStringLiteral("INSERT INTO temp.[moves] ([oldId], [newId]) SELECT CAST([key] AS INTEGER), [value] FROM json_each(?)"),
                {movesText(moves)});
    } catch (const RuntimeError &) {
        dropMovesTable();
        return;
    }
    g_movesInTable = &moves;
    made_ = true;
}

MovesTable::~MovesTable()
{
    if (made_)
        dropMovesTable();
}

void MoveLinkedRows(const LinkedTable &table, const std::map<int, int> &oldToNew)
{
    const QString name = LinkedTableName(table);
    if (oldToNew.empty() || !ProjectTableExists(name) || !hasRows(name, table.keyField))
        return;
    // One statement for every row: the rows to change and their new keys are found before any row
    // changes, so a key that moves onto another moved key is not moved twice. Child keys are not
    // unique, so no row is in another's way meanwhile.
    ExecuteWithMoves(QStringLiteral("UPDATE [%1] SET [%2]=[moves].[newId] FROM [moves] WHERE [%1].[%2]=[moves].[oldId]")
                         .arg(name, table.keyField),
                     oldToNew);
}

std::map<int, int> CloseIdGap(const RecordTableDef &def, std::int32_t fromId)
{
    const QString table = GetTableNameByCode(def.code);
    std::map<int, int> moved;
    std::vector<int> ids;
    {
        auto rs = OpenTableByCode(def.code, QStringLiteral("[%1]").arg(def.idField),
                                  QStringLiteral("[%1]>=?").arg(def.idField), QStringLiteral("[%1]").arg(def.idField),
                                  QVariantList{fromId});
        for (; rs && !rs->Eof(); rs->MoveNext())
            ids.push_back(DBLong(rs->Value(0)));
    }
    int next = fromId;
    for (int oldId : ids) {
        const int newId = next++;
        if (newId != oldId)
            moved[oldId] = newId;
    }
    if (moved.empty())
        return moved;
    // The ids are unique and one statement changes its rows in no set order: the moved rows first
    // step above every id in use (each one past the largest), then take their new ids, none of
    // which another row holds by then.
    const std::int32_t above = ids.back();
    const MovesTable movesTable(moved);
    execute(QStringLiteral("UPDATE [%1] SET [%2]=[%2]+? WHERE [%2]>=?").arg(table, def.idField), {above, moved.begin()->first});
    QString sets = QStringLiteral("[%1]=[moves].[newId]").arg(def.idField);
    if (def.vnoFollowsId)
        sets += QStringLiteral(", [vno]=[moves].[newId]");
    if (!def.serialField.isEmpty())
        sets += QStringLiteral(", [%1]=CAST([moves].[newId] AS TEXT)").arg(def.serialField);
    ExecuteWithMoves(QStringLiteral("UPDATE [%1] SET %2 FROM [moves] WHERE [%1].[%3]=[moves].[oldId]+?").arg(table, sets, def.idField),
                     moved, {above});
    for (const LinkedTable &child : def.children)
        MoveLinkedRows(child, moved);
    return moved;
}

bool NormalizeNewIds(std::vector<std::int32_t> &newIds)
{
    bool any = false;
    for (std::size_t i = 0; i < newIds.size(); ++i) {
        if (newIds[i] == std::int32_t(i))
            newIds[i] = 0;
        any = any || newIds[i] != 0;
    }
    return any;
}

std::map<int, int> NewIdMap(const std::vector<std::int32_t> &newIds)
{
    std::map<int, int> map;
    for (std::size_t i = 1; i < newIds.size(); ++i)
        if (newIds[i] != 0)
            map[int(i)] = newIds[i];
    return map;
}

namespace {

// Phase 1 parks every moved row at old + offset with flags1 = 1; phase 2 gives each parked row its
// new id (with vno and the serial number text where the table keeps them) and clears the mark.
void twoPhaseOnKey(const QString &table, const QString &keyField, const std::map<int, int> &map, std::int32_t offset,
                   bool withVno, const QString &serialField)
{
    // One statement per phase, whatever the number of rows.
    ExecuteWithMoves(QStringLiteral("UPDATE [%1] SET [%2]=[%2]+?, [flags1]=1 WHERE [%2] IN (SELECT [oldId] FROM [moves])")
                         .arg(table, keyField),
                     map, {offset});
    QString sets = QStringLiteral("[%1]=[moves].[newId]").arg(keyField);
    if (withVno)
        sets += QStringLiteral(", [vno]=[moves].[newId]");
    if (!serialField.isEmpty())
        sets += QStringLiteral(", [%1]=CAST([moves].[newId] AS TEXT)").arg(serialField);
    ExecuteWithMoves(QStringLiteral("UPDATE [%1] SET %2, [flags1]=0 FROM [moves] WHERE [%1].[%3]=[moves].[oldId]+? AND [%1].[flags1]<>0")
                         .arg(table, sets, keyField),
                     map, {offset});
    // Marks an older run left on rows that did not move.
    execute(QStringLiteral("UPDATE [%1] SET [flags1]=0 WHERE [flags1]<>0").arg(table), {});
}

} // namespace

void RenumberTwoPhase(const RecordTableDef &def, const std::map<int, int> &map, std::int32_t offset)
{
    if (map.empty())
        return;
    const MovesTable table(map);
    twoPhaseOnKey(GetTableNameByCode(def.code), def.idField, map, offset, def.vnoFollowsId, def.serialField);
    // Child keys are not unique: one statement moves each child row once, and a table without rows
    // is left alone.
    for (const LinkedTable &child : def.children)
        MoveLinkedRows(child, map);
}

std::optional<std::map<int, int>> DeleteRecords(ui::Feedback &feedback, const RecordTableDef &def, const std::vector<std::int32_t> &ids,
                                                const MovedRecordsStep &alsoInside, const ConfirmStep &confirm)
{
    if (ids.empty())
        return std::map<int, int>();
    try {
        ProjectTransaction trans;
        if (confirm)
            confirm();
        for (std::int32_t id : ids) {
            DeleteByCode(def.code, QString(), QStringLiteral("[%1]=?").arg(def.idField), {id});
            for (const LinkedTable &child : def.children)
                if (ProjectTableExists(LinkedTableName(child)))
                    execute(QStringLiteral("DELETE FROM [%1] WHERE [%2]=?").arg(LinkedTableName(child), child.keyField), {id});
        }
        std::map<int, int> moved = CloseIdGap(def, *std::min_element(ids.begin(), ids.end()));
        if (alsoInside)
            alsoInside(moved);
        trans.Commit();
        return moved;
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return std::nullopt;
    }
}

std::optional<RenumberedRecords> RenumberRecords(ui::Feedback &feedback, const RecordTableDef &def, std::vector<std::int32_t> newIds,
                                                 const RenumberStep &alsoInside, const ConfirmStep &confirm)
{
    RenumberedRecords done;
    done.count = CountByCode(def.code);
    if (done.count <= 0 || !NormalizeNewIds(newIds))
        return std::nullopt;
    done.offset = RenumberOffset(done.count);
    done.oldToNew = NewIdMap(newIds);
    try {
        ProjectTransaction trans;
        if (confirm)
            confirm();
        {
            // One table of the moves for the record table, its children and the steps inside.
            const MovesTable table(done.oldToNew);
            RenumberTwoPhase(def, done.oldToNew, done.offset);
            if (alsoInside)
                alsoInside(done.oldToNew, done.offset);
        }
        trans.Commit();
        return done;
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return std::nullopt;
    }
}

std::int32_t LastRecordFileNumber(int code, const QString &recordField, std::int32_t recordId)
{
    auto rs = OpenTableByCode(code, QStringLiteral("MAX([vno]) AS [lastvno]"), QStringLiteral("[%1]=?").arg(recordField),
                              QString(), QVariantList{recordId});
    return rs && !rs->Eof() ? DBLong(rs->Value(0)) : 0;
}

std::map<int, int> RenumberRecordFiles(int code, const QString &idField, const QString &recordField, std::int32_t recordId)
{
    std::map<int, int> numbers;
    auto rs = OpenTableByCode(code, QStringLiteral("[%1], [vno]").arg(idField), QStringLiteral("[%1]=?").arg(recordField),
                              QStringLiteral("[vno], [%1]").arg(idField), QVariantList{recordId});
    int vno = 0;
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        ++vno;
        numbers[DBLong(rs->Value(0))] = vno;
        if (DBLong(rs->Value(1)) != vno) {
            rs->Edit();
            rs->SetValue(QStringLiteral("vno"), vno);
            rs->Update();
        }
    }
    return numbers;
}

QString ReadReserveLines(int code, const QString &idField, std::int32_t id)
{
    QStringList lines;
    Ignoring([&] {
        auto rs = OpenTableByCode(code, QStringLiteral("[Reserve]"), QStringLiteral("[%1]=?").arg(idField),
                                  QStringLiteral("[vno]"), QVariantList{id});
        for (; rs && !rs->Eof(); rs->MoveNext())
            lines << DBText(rs->Value(0));
    });
    return lines.join(QStringLiteral("\r\n"));
}

void WriteReserveLines(int code, const QString &idField, std::int32_t id, QString &text, int type, int bytes)
{
    DeleteByCode(code, QString(), QStringLiteral("[%1]=?").arg(idField), QVariantList{id});
    QStringList kept;
    auto rs = OpenTableByCode(code, QStringLiteral("*"), QStringLiteral("[%1]=?").arg(idField), QString(),
                              QVariantList{id});
    // Reserve tables of the template carry a row id of their own as primary key.
    const bool ownId = rs->HasField(QStringLiteral("ID")) && idField.compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0;
    std::int32_t nextId = ownId ? GetNextID(GetProjectDB(), GetTableNameByCode(code), QStringLiteral("ID")) : 0;
    for (const QString &line : SplitMultiString(text, QStringLiteral("\r\n"))) {
        const QString converted = ConvertText(line, ConvertTypeOption(type), bytes, ConvertStringFlags::rsNormal);
        if (converted.isEmpty())
            continue;
        if (!GetConversionMessages().isEmpty())
            SetConversionPending(true);
        kept << converted;
        rs->AddNew();
        if (ownId)
            rs->SetValue(QStringLiteral("ID"), nextId++);
        rs->SetValue(idField, id);
        rs->SetValue(QStringLiteral("Reserve"), converted);
        rs->SetValue(QStringLiteral("vno"), int(kept.size()));
        if (rs->HasField(QStringLiteral("flags1")))
            rs->SetValue(QStringLiteral("flags1"), 0);
        rs->Update();
    }
    text = kept.join(QStringLiteral("\r\n"));
}

void HoldProjectForWrites(int code)
{
    // A write that matches no row still takes the project's write lock for the level.
    GetProjectDB()->Execute(QStringLiteral("DELETE FROM [%1] WHERE 1=0").arg(GetTableNameByCode(code)), {});
}

std::optional<FolderCopy> CopyToTemporary(const QString &folder, const QString &source, FileJournal &journal)
{
    const QFileInfo from = SourceFileInfo(source);
    const QString nativeFolder = NativePath(folder);
    if (!from.isFile() || !CreateFolderPath(nativeFolder))
        return std::nullopt;
    const QString temporary = journal.TemporaryName(nativeFolder);
    // The copy makes its name afresh: it keeps the source's date only so.
    if (temporary.isEmpty() || !QFile::remove(temporary) || !fs::CopyFileKeepingDate(from.filePath(), temporary))
        return std::nullopt;
    return FolderCopy{temporary, from.fileName()};
}

QString PlaceCopy(const QString &folder, const FolderCopy &copy, FileJournal &journal, const QString &table, const QString &field)
{
    const QString wanted = folder + QLatin1Char('\\') + MakeNameInsideFolder(copy.sourceName);
    // A row may still name a file that is gone from the folder: a copy under that name would become
    // that row's file too.
    const auto named = [&](const QString &candidate) { return IsFileKept({table, field, GetFileNamePart(candidate)}); };
    for (int tries = 0; tries < 8; ++tries) {
        const QString target = GetUniqueFileName(wanted, named);
        const QString native = DiskPath(target);
        journal.Placing({native}, {table, field, GetFileNamePart(target)});
        if (fs::MoveFileNoReplace(copy.temporary, native)) {
            fs::SyncFolder(QFileInfo(native).path());
            return target;
        }
        if (!fs::ExistsAsWritten(native, true))
            return {};
        // Another program took the name between the look and the rename.
        journal.TakenByAnother({native});
    }
    return {};
}

QString CopyIntoFolder(const QString &folder, const QString &source, FileJournal &journal, const QString &table,
                       const QString &field)
{
    const std::optional<FolderCopy> copy = CopyToTemporary(folder, source, journal);
    return copy ? PlaceCopy(folder, *copy, journal, table, field) : QString();
}

std::optional<AddedOriginalFiles> AddOriginalFiles(ui::Feedback &feedback, const OriginalFileTable &table, std::int32_t recordId,
                                                   const QStringList &sources, const ConfirmStep &confirm)
{
    AddedOriginalFiles added;
    try {
        FileJournal journal;
        ProjectTransaction trans;
        // Before any file is copied: the files were chosen while the record could change.
        if (confirm)
            confirm();
        std::int32_t lastVno = LastRecordFileNumber(table.code, table.recordField, recordId);
        std::int32_t next = NextRecordId(table.code, table.idField);
        auto rs = OpenTableByCode(table.code, QStringLiteral("*"), QStringLiteral("[%1]=0").arg(table.idField), QString());
        for (const QString &source : sources) {
            const QString target = CopyIntoFolder(table.folder, source, journal, GetTableNameByCode(table.code));
            if (target.isEmpty())
                continue;
            const QString software = ConvertText(GetSoftwareNameOfFile(SourceFileInfo(source).filePath(), -1),
                                                 ConvertTypeOption::WideCharAlphabetNumber, table.softwareBytes,
                                                 ConvertStringFlags::rsNormal);
            rs->AddNew();
            rs->SetValue(table.idField, next);
            rs->SetValue(table.recordField, recordId);
            rs->SetValue(QStringLiteral("FileName"), GetFileNamePart(target));
            rs->SetValue(QStringLiteral("SoftwareName"), software);
            rs->SetValue(QStringLiteral("vno"), ++lastVno);
            if (table.moreFields)
                table.moreFields(*rs, source);
            rs->Update();
            added.ids.push_back(next++);
            added.softwareNames << software;
        }
        trans.Commit();
        journal.Committed();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return std::nullopt;
    }
    return added;
}

void RecycleFiles(ui::Feedback &feedback, const QStringList &paths)
{
    QString list;
    for (const QString &path : paths) {
        const QString native = NativePath(path);
        if (!native.isEmpty() && PathOrFileExists(native))
            list += native + QChar(0);
    }
    if (list.isEmpty())
        return;
    ShellDeleteFiles(feedback, list, fof::Silent | fof::NoConfirmation | fof::AllowUndo);
}

namespace {

bool askDelete(ui::Feedback &feedback, const QString &question)
{
    return feedback.message(question, QStringLiteral("削除確認"), ui::Icon::Warning, ui::Buttons::YesNo, 1) == ui::Answer::Yes;
}

QString shownRecordName(const QString &noun, const QString &name)
{
    return name.isEmpty() ? QStringLiteral("(") + noun + QStringLiteral("名なし)") : name;
}

} // namespace

bool ConfirmRecordDelete(ui::Feedback &feedback, const QString &noun, const QString &fileNoun, const QString &name, const QStringList &files)
{
    QString question = QStringLiteral("選択された") + noun + QStringLiteral(" '") +
                       (name.isEmpty() ? QStringLiteral("(名称なし)") : name) +
                       QStringLiteral("' を削除してもよろしいですか?\r\n");
    if (files.size() == 1)
        question += QStringLiteral("\r\n(この") + fileNoun + QStringLiteral("に関連付けられたファイル '") +
                    GetFileNamePart(files.first()) + QStringLiteral("' はごみ箱へ移動します。)");
    else if (files.size() > 1)
        question += QStringLiteral("\r\n(この") + fileNoun + QStringLiteral("に関連付けられた ") +
                    QString::number(files.size()) + QStringLiteral(" 個のファイルはごみ箱へ移動します。)");
    return askDelete(feedback, question);
}

bool ConfirmFileDelete(ui::Feedback &feedback, const QStringList &fileNames)
{
    if (fileNames.isEmpty())
        return false;
    QString question = fileNames.size() > 1
                           ? QStringLiteral("選択された ") + QString::number(fileNames.size()) + QStringLiteral(" 個のファイルを削除してもよろしいですか?")
                           : QStringLiteral("選択されたファイル '") + fileNames.first() + QStringLiteral("' を削除してもよろしいですか?");
    question += QStringLiteral("\r\n\r\n(削除したファイルはごみ箱へ移動します。)");
    return askDelete(feedback, question);
}

bool ConfirmRecordFileRemoval(ui::Feedback &feedback, const QString &noun, const QString &name, const QString &file)
{
    return askDelete(feedback, QStringLiteral("選択された") + noun + QStringLiteral(" '") + shownRecordName(noun, name) +
                     QStringLiteral("' のファイル '") + GetFileNamePart(file) + QStringLiteral("' を削除しますか?\r\n\r\n") +
                     QStringLiteral("(削除したファイルはごみ箱へ移動します。)"));
}

bool ConfirmRecordFileReplace(ui::Feedback &feedback, const QString &noun, const QString &name, const QString &file)
{
    const QString question = QStringLiteral("選択された") + noun + QStringLiteral(" '") + shownRecordName(noun, name) +
                             QStringLiteral("' にはファイル '") + GetFileNamePart(file) + QStringLiteral("' が既に存在しています。\r\n") +
                             QStringLiteral("このファイルを置き換えますか?\r\n") +
                             QStringLiteral("(置き換えられるファイルはごみ箱へ移動します。)");
    return feedback.message(question, QStringLiteral("置き換え確認"), ui::Icon::Warning, ui::Buttons::OkCancel, 0) ==
           ui::Answer::Ok;
}

void ReportCategoryError(ui::Feedback &feedback, const RuntimeError &error)
{
    ReportRuntimeError(feedback, error);
}

} // namespace dt
