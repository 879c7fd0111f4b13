// Statements of the work-type folder database, written per level from one table of the levels'
// tables and columns.
#include "master/data/mdlFolderDB.h"

#include "common/mdlValueRules.h"

#include <array>

namespace dt::master {

namespace {

// Turns a level number, parent codes and a name or pattern into SQL over the three folder tables.
// Every list and name lookup ends in readEntries; the WHERE text and its bound values are built
// side by side, so the values must be appended in the order in which their ? marks stand in the
// statement. NextFolderCode only works out a code and InsertFolderEntry stores the code it is
// given, so a caller adding an entry asks for the code first. Renaming finds its row by parent and
// name, while deleting a work type or kind first turns the name into a code. No state is kept
// between calls.
struct LevelColumns
{
    const char *table;
    const char *code; // the level's own code
    const char *name;
    const char *kana;
};

// Indexed by level, so the order of the rows matters. These fixed names are the only texts put
// into the SQL itself.
constexpr std::array<LevelColumns, 3> kLevels = {{
    {"tFolder1", "code1", "folder1", "folder1kana"},
    {"tFolder2", "code2", "folder2", "folder2kana"},
    {"tFolder3", "code3", "folder3", "folder3kana"},
}};

// Range check for every level-driven statement: a level outside 0 to 2 raises error 5 before any
// SQL is run.
const LevelColumns &columnsOf(int level)
{
    if (level < 0 || level > 2)
        throw RuntimeError(5, QStringLiteral("mdlFolderDB"), QStringLiteral("階層の指定が正しくありません。"));
    return kLevels[std::size_t(level)];
}

// A Null name or reading becomes an empty text and never reaches VariantToText.
QString text(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? VariantToText(value) : QString();
}

// "[code1] = ? AND [code2] = ?" for the parents of the level, with their values appended to params.
QString parentCondition(int level, FolderParent parent, QVariantList &params)
{
    // Level 0 has no parent, so the condition stays empty and params is untouched. The level is
    // not range-checked here; callers also go through columnsOf before running a statement.
    QString where;
    if (level >= 1) {
        where = QStringLiteral("[code1] = ?");
        params << parent.code1;
    }
    // Kind codes are unique only under their work type, so level 2 needs both codes: for parent
    // {3, 2} the values appended are 3, then 2.
    if (level >= 2) {
        where += QStringLiteral(" AND [code2] = ?");
        params << parent.code2;
    }
    return where;
}

// Joins two conditions with AND, leaving AND out when either side is empty, as the parent
// condition is at level 0.
QString withCondition(const QString &where, const QString &more)
{
    if (where.isEmpty())
        return more;
    return more.isEmpty() ? where : where + QStringLiteral(" AND ") + more;
}

QList<FolderEntry> readEntries(const dao::DatabasePtr &db, int level, const QString &where, const QVariantList &params)
{
    const LevelColumns &c = columnsOf(level);
    // The column order code, name, reading is what the loop below relies on when it reads values
    // 0, 1 and 2.
    QString sql = QStringLiteral("SELECT [%1], [%2], [%3] FROM [%4]").arg(QLatin1String(c.code), QLatin1String(c.name),
                                                                          QLatin1String(c.kana), QLatin1String(c.table));
    // Without a condition the whole table is read; a bare WHERE would be a syntax error.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY [%1];").arg(QLatin1String(c.kana));
    QList<FolderEntry> entries;
    const dao::RecordsetPtr rs = db->OpenRecordset(sql, params);
    for (; !rs->Eof(); rs->MoveNext())
        entries.append({VariantToText(rs->Value(0)).toInt(), text(rs->Value(1)), text(rs->Value(2))});
    return entries;
}

} // namespace

QList<FolderEntry> ReadWorkTypes(const dao::DatabasePtr &db)
{
    return readEntries(db, 0, QString(), {});
}

QList<FolderEntry> ReadKinds(const dao::DatabasePtr &db, int code1)
{
    QVariantList params;
    // Level 1 uses only code1, so the 0 given for code2 never reaches the statement.
    const QString where = parentCondition(1, {code1, 0}, params);
    return readEntries(db, 1, where, params);
}

QList<FolderEntry> ListFolderEntries(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &pattern)
{
    QVariantList params;
    QString where = parentCondition(level, parent, params);
    // The pattern's ? comes after the parents' marks, so its value is appended after theirs. For
    // level 1 the text is "[code1] = ? AND [folder2kana] LIKE ?" with the values code1, pattern.
    if (!pattern.isEmpty()) {
        where = withCondition(where, QStringLiteral("[%1] LIKE ?").arg(QLatin1String(columnsOf(level).kana)));
        params << pattern;
    }
    return readEntries(db, level, where, params);
}

// Codes are counted per parent. With 1, 2 and 5 present the result is 6, so gaps are not filled;
// once 5 is deleted the next is 3. A highest code can therefore come back after a deletion, which
// is why DeleteFolderEntry must also remove the rows below: they would otherwise appear under the
// new entry.
int NextFolderCode(const dao::DatabasePtr &db, int level, FolderParent parent)
{
    const LevelColumns &c = columnsOf(level);
    QVariantList params;
    const QString where = parentCondition(level, parent, params);
    QString sql = QStringLiteral("SELECT MAX([%1]) FROM [%2]").arg(QLatin1String(c.code), QLatin1String(c.table));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const dao::RecordsetPtr rs = db->OpenRecordset(sql, params);
    // MAX over no rows gives one row holding Null, not an empty recordset, so the Null test below
    // is what yields 1 for the first entry.
    const QVariant highest = rs->Eof() ? QVariant() : rs->Value(0);
    return highest.isValid() && !highest.isNull() ? VariantToText(highest).toInt() + 1 : 1;
}

namespace {

// Shared by the existence test and the code lookup, so both find the same rows for a name.
QList<FolderEntry> entriesNamed(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &name)
{
    QVariantList params;
    const QString where = withCondition(parentCondition(level, parent, params),
                                        QStringLiteral("[%1] = ?").arg(QLatin1String(columnsOf(level).name)));
    params << name;
    return readEntries(db, level, where, params);
}

} // namespace

bool FolderNameExists(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &name)
{
    return !entriesNamed(db, level, parent, name).isEmpty();
}

int FolderCodeOfName(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &name)
{
    const QList<FolderEntry> found = entriesNamed(db, level, parent, name);
    // If several entries share the name, the first by reading is taken.
    return found.isEmpty() ? 0 : found.first().code;
}

void InsertFolderEntry(const dao::DatabasePtr &db, int level, FolderParent parent, const FolderEntry &entry)
{
    switch (level) {
    case 0:
        db->Execute(QStringLiteral("INSERT INTO [tFolder1] ([code1], [folder1], [folder1kana]) VALUES (?, ?, ?);"),
                    {entry.code, entry.name, entry.kana});
        break;
    case 1:
        db->Execute(QStringLiteral("INSERT INTO [tFolder2] ([code1], [code2], [folder2], [folder2kana]) VALUES (?, ?, ?, ?);"),
                    {parent.code1, entry.code, entry.name, entry.kana});
        break;
    default:
        // Called only for its range check: level 2 passes, any other level reaching this branch
        // raises before the insert.
        columnsOf(level);
        db->Execute(QStringLiteral("INSERT INTO [tFolder3] ([code1], [code2], [code3], [folder3], [folder3kana]) "
                                   "VALUES (?, ?, ?, ?, ?);"),
                    {parent.code1, parent.code2, entry.code, entry.name, entry.kana});
        break;
    }
}

void RenameFolderEntry(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &oldName,
                       const QString &newName, const QString &kana)
{
    const LevelColumns &c = columnsOf(level);
    // Values follow the order of the ? marks: the SET pair, then the parent codes, then the old
    // name. For level 1 the statement is UPDATE [tFolder2] SET [folder2] = ?, [folder2kana] = ?
    // WHERE [code1] = ? AND [folder2] = ?.
    QVariantList params{newName, kana};
    const QString where = withCondition(parentCondition(level, parent, params), QStringLiteral("[%1] = ?").arg(QLatin1String(c.name)));
    params << oldName;
    db->Execute(QStringLiteral("UPDATE [%1] SET [%2] = ?, [%3] = ? WHERE %4;")
                    .arg(QLatin1String(c.table), QLatin1String(c.name), QLatin1String(c.kana), where),
                params);
}

void DeleteFolderEntry(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &name)
{
    switch (level) {
    case 0: {
        // The code must be read before the rows go, since the lower tables know their work type
        // only by code1.
        const int code1 = FolderCodeOfName(db, 0, parent, name);
        for (const char *table : {"tFolder1", "tFolder2", "tFolder3"})
            db->Execute(QStringLiteral("DELETE FROM [%1] WHERE [code1] = ?;").arg(QLatin1String(table)), {code1});
        break;
    }
    case 1: {
        // Kinds in other work types can have the same code2, so both codes are needed in the
        // condition below.
        const int code2 = FolderCodeOfName(db, 1, parent, name);
        for (const char *table : {"tFolder2", "tFolder3"})
            db->Execute(QStringLiteral("DELETE FROM [%1] WHERE [code1] = ? AND [code2] = ?;").arg(QLatin1String(table)),
                        {parent.code1, code2});
        break;
    }
    default:
        // Range check again, so that a wrong level deletes nothing. Details have no rows below
        // them and can be deleted directly by name.
        columnsOf(level);
        db->Execute(QStringLiteral("DELETE FROM [tFolder3] WHERE [code1] = ? AND [code2] = ? AND [folder3] = ?;"),
                    {parent.code1, parent.code2, name});
        break;
    }
}

} // namespace dt::master
