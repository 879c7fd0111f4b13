// Table access by table code: the codes' table names, the statements built from the callers'
// fragments, row counts and next ids, value conversions, the counted nested transactions and the
// field and index operations of the schema upgrades.
#include "database/mdlDTDBState.h"

#include "common/basErrTrap.h"
#include "common/mdlAppCommon.h"
#include "common/mdlValueRules.h"

#include <QDateTime>
#include <algorithm>
#include <optional>

namespace dt {

using dtdb::state;
using dtdb::State;

namespace {

// One fixed code and its table name. The codes that kBuildKinds covers are computed instead and
// have no entry here.
struct CodeName
{
    int code;
    const char *table;
};

// The numbering has gaps: 5 to 9 and 78 to 100 stand for no table, and 42 to 71 are worked out in
// GetTableNameByCode. Codes 101 to 104 repeat the names of 1 to 4, so a name alone does not tell
// which group a code came from; IsPhotoTableCode does.
constexpr CodeName kTables[] = {
    {1, "tSYSINFO"}, {2, "tSYSLOGS"}, {3, "tSYSUSERS"}, {4, "tSYSOPTION"},
    {10, "tKOJI_BASE"}, {11, "tKOJI_SOFT"}, {12, "tKOJI"}, {13, "tKOJI_KOSYU"}, {14, "tKOJI_ADDR"}, {15, "tKOJI_RESERVE"},
    {16, "tMEET_SOFT"}, {17, "tMEET"}, {18, "tMEET_ORGFILES"}, {19, "tMEET_RESERVE"}, {20, "tMEET_REFERRER_DRAW"},
    {21, "tMEET_REFERRER_PHOTO"}, {22, "tPLAN_SOFT"}, {23, "tPLAN"}, {24, "tPLAN_ORGFILES"}, {25, "tPLAN_RESERVE"},
    {26, "tDRAWING_S_SOFT"}, {27, "tDRAWING_S"}, {28, "tDRAWING_S_SPECFILES"}, {29, "tDRAWING_S_RESERVE"},
    {30, "tDRAWING_F_SOFT"}, {31, "tDRAWING_F"}, {32, "tDRAWING_F_RESERVE"}, {33, "tOTHRS_SOFT"}, {34, "tOTHRS"},
    {35, "tOTHRS_ORGFILES"}, {36, "tOTHRS_RESERVE"}, {37, "tFACILITY_SOFT"}, {38, "tFACILITY"},
    {39, "tFACILITY_ORGFILES"}, {40, "tFACILITY_RESERVE"}, {41, "tOTHRS_SUBFOLDER"},
    {72, "tDRAWING_S_COORDINATEBL"}, {73, "tDRAWING_S_COORDINATEXY"}, {74, "tDRAWING_S_LAYER"},
    {75, "tDRAWING_F_COORDINATEBL"}, {76, "tDRAWING_F_COORDINATEXY"}, {77, "tDRAWING_F_LAYER"},
    {101, "tSYSINFO"}, {102, "tSYSLOGS"}, {103, "tSYSUSERS"}, {104, "tSYSOPTION"}, {105, "tPHOTO_BASE"},
    {106, "tPHOTO_SOFT"}, {107, "tManageInfo"}, {108, "tPicInfo"}, {109, "tPicInfoDra"}, {110, "tPicInfoFolder"},
    {111, "tPicInfoFolderNote"}, {112, "tPicInfoManageNote"}, {113, "tPicInfoNote"}, {114, "tPicInfoShootNote"},
};

// Codes 42 to 71: three per building-works kind (data, original files, reserve rows).
constexpr const char *kBuildKinds[] = {"PLAN", "SCHEDULE", "MEET", "MATERIAL", "PROCESS",
                                       "INSPECT", "SALVAGE", "MAINT", "OTHRS", "DRAWF"};

// Raises instead of returning null, so the callers below use the result without a check of their
// own.
dao::DatabasePtr projectDBOrRaise()
{
    dtdb::RequireProjectDB();
    return state().projectDB;
}

} // namespace

// Gives an empty string for a code that stands for no table. The statement builders rely on that
// to refuse the code.
QString GetTableNameByCode(int code)
{
    if (code >= 42 && code <= 71) {
        // The quotient picks the kind and the remainder the suffix: code 50 gives 8 / 3 = 2 and 8
        // % 3 = 2, so tBUILD_MEET_RESERVE; code 71 gives 9 and 2, so tBUILD_DRAWF_RESERVE. The
        // order of kBuildKinds is therefore part of the numbering, and a kind added anywhere but
        // at its end would shift the later ones.
        const int kind = (code - 42) / 3;
        static const char *const suffix[] = {"", "_ORGFILES", "_RESERVE"};
        return QStringLiteral("tBUILD_") + QLatin1String(kBuildKinds[kind]) + QLatin1String(suffix[(code - 42) % 3]);
    }
    for (const CodeName &c : kTables) {
        if (c.code == code)
            return QLatin1String(c.table);
    }
    return QString();
}

// The builders below refuse these codes. Without that, 101 to 104 would address the project's own
// tables of the same names.
bool IsPhotoTableCode(int code)
{
    return code >= 101 && code <= 114;
}

// The fragments go into the statement as they stand, without their keywords: where "ID = ?"
// becomes " WHERE ID = ?". Values belong in placeholders, filled from the whereValues of the
// callers. An empty result means the code has no table here.
QString BuildSelectByCode(int code, const QString &fields, const QString &where, const QString &order)
{
    const QString table = GetTableNameByCode(code);
    if (table.isEmpty() || IsPhotoTableCode(code))
        return QString();
    QString sql = fields.isEmpty() ? QStringLiteral("SELECT * FROM ") + table
                                   : QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

// Works like BuildSelectByCode, with the Access form "DELETE * FROM" when no fields are given. An
// empty where yields a statement that deletes every row of the table.
QString BuildDeleteByCode(int code, const QString &fields, const QString &where)
{
    const QString table = GetTableNameByCode(code);
    if (table.isEmpty() || IsPhotoTableCode(code))
        return QString();
    QString sql = fields.isEmpty() ? QStringLiteral("DELETE * FROM ") + table
                                   : QStringLiteral("DELETE ") + fields + QStringLiteral(" FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return sql;
}

// Returns null for a code without a statement, and this is decided before the project is looked
// at. Error 60001 for a closed project is therefore raised only for a usable code.
dao::RecordsetPtr OpenTableByCode(int code, const QString &fields, const QString &where, const QString &order)
{
    const QString sql = BuildSelectByCode(code, fields, where, order);
    if (sql.isEmpty())
        return nullptr;
    return projectDBOrRaise()->OpenRecordset(sql);
}

dao::RecordsetPtr OpenTableByCode(int code, const QString &fields, const QString &where, const QString &order,
                                  const QVariantList &whereValues)
{
    const QString sql = BuildSelectByCode(code, fields, where, order);
    if (sql.isEmpty())
        return nullptr;
    // The values are passed beside the statement, not inside its text, so quotes in them need no
    // escaping.
    return projectDBOrRaise()->OpenRecordset(sql, whereValues);
}

void DeleteByCode(int code, const QString &fields, const QString &where)
{
    DeleteByCode(code, fields, where, QVariantList());
}

void DeleteByCode(int code, const QString &fields, const QString &where, const QVariantList &whereValues)
{
    const QString sql = BuildDeleteByCode(code, fields, where);
    // An unknown or photo code deletes nothing and raises nothing; the caller gets no sign of it.
    if (sql.isEmpty())
        return;
    projectDBOrRaise()->Execute(sql, whereValues);
}

// A result of 0 can mean no rows, no database or a statement the engine refused, so it does not
// prove that the table is empty.
std::int32_t CountRecords(const dao::DatabasePtr &db, const QString &table, const QString &where, const QString &order,
                          const QVariantList &whereValues)
{
    if (!db)
        return 0;
    // The alias only names the count column for the read below; both places must use the same
    // word.
    QString sql = QStringLiteral("SELECT COUNT(*) AS [poipoipoi] FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(sql, whereValues);
        if (!rs || rs->Eof())
            return 0;
        return DBLong(rs->Value(QStringLiteral("poipoipoi")));
    } catch (const RuntimeError &) {
        return 0;
    }
}

// Takes the highest value in the field and adds one: 41 gives 42, an empty table gives 1. The
// number is not reserved, so a second call before the new row is stored returns the same one.
// Engine errors pass to the caller, unlike in CountRecords.
std::int32_t GetNextID(const dao::DatabasePtr &db, const QString &table, const QString &field)
{
    if (!db)
        return 1;
    const QString sql = QStringLiteral(" SELECT TOP 1 ") + field + QStringLiteral(" FROM ") + table
                        + QStringLiteral(" ORDER BY ") + field + QStringLiteral(" DESC;");
    dao::RecordsetPtr rs = db->OpenRecordset(sql);
    if (!rs)
        return 1;
    std::int32_t last = 0;
    if (!rs->Eof()) {
        // The statement may need the field as "[ID]", but the recordset knows the column as "ID".
        const QVariant v = rs->Value(StripBrackets(field));
        if (!v.isValid() || v.isNull())
            throw RuntimeError(94, GetAppTitle(), QStringLiteral("Null の使い方が不正です。(%1 の %2)").arg(table, field));
        bool ok = false;
        last = CLngRound(v.toDouble(&ok), &ok);
        if (!ok)
            throw RuntimeError(13, GetAppTitle(), QStringLiteral("型が一致しません。(%1 の %2)").arg(table, field));
    }
    return last + 1;
}

// "[ID]" and " [ ID ] " both become "ID". Text without a bracket pair, and "[]" with nothing
// inside, comes back exactly as given, outer spaces included.
QString StripBrackets(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() > 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return text;
}

// Null and unset values become an empty string, so the callers need no test for Null.
QString DBText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return VariantToText(value);
}

// Converts whatever a field holds and falls back to 0 for Null, for text or types without a number
// and for values that do not fit.
std::int32_t DBLong(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    bool ok = true;
    switch (value.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int *>(value.constData()); // what a Long field reads back as
    case QMetaType::Bool:
        // True counts as -1, as in Visual Basic and Access, so a caller comparing with 1 would
        // miss it.
        return value.toBool() ? -1 : 0;
    case QMetaType::QString: {
        const QString s = value.toString();
        if (s.isEmpty())
            return 0;
        bool whole = false;
        const double d = s.trimmed().toDouble(&whole);
        // The flag "whole" says that the entire text parsed as a number, not that it is an
        // integer: "12.6" is rounded by CLngRound, while "12 m" goes to ValLong.
        const std::int32_t v = whole ? CLngRound(d, &ok) : ValLong(s, &ok);
        return ok ? v : 0;
    }
    case QMetaType::QDateTime: {
        // A date counts in days from 30 December 1899, as the older programs stored it.
        const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
        // Milliseconds divided by those of one day: 1 January 1900 at midnight gives 2. A time of
        // day becomes a fraction, which the rounding then removes.
        const std::int32_t v = CLngRound(double(base.msecsTo(value.toDateTime())) / 86400000.0, &ok);
        return ok ? v : 0;
    }
    default: {
        bool number = false;
        const double d = value.toDouble(&number);
        if (!number)
            return 0;
        const std::int32_t v = CLngRound(d, &ok);
        return ok ? v : 0;
    }
    }
}

namespace {

// Called after each change of the depth, but acts only when the outermost level has ended. One
// inner level rolled back makes allCommitted false even when the outer commit succeeded.
void levelEnded()
{
    State &s = state();
    if (s.transDepth != 0)
        return;
    const bool allCommitted = !s.levelRolledBack;
    // Both flags are cleared before the hook runs, so a transaction that the hook might start
    // begins with a clean state.
    s.levelRolledBack = false;
    s.failureShown = false;
    if (s.hooks.transactionsEnded) {
        // A fault in the hook is swallowed, because the transaction is already settled and its
        // result must still reach the caller.
        Ignoring([&] {
            s.hooks.transactionsEnded(allCommitted);
        });
    }
}

} // namespace

// Each true result must be matched by one CommitProjectTrans or RollbackProjectTrans. After false
// no level is open or counted, so the caller must not end one.
bool BeginProjectTrans()
{
    State &s = state();
    if (!s.workspace)
        return false;
    try {
        s.workspace->BeginTrans();
    } catch (const RuntimeError &e) {
        ReportRuntimeError(dtdb::Feedback(), e);
        return false;
    }
    // A change of the project takes the project's write lock as it begins: another program's
    // change is waited for (a few seconds, the busy timeout) instead of refusing this one at its
    // first write, and only one that holds the project longer keeps this change out.
    if (s.transDepth == 0) {
        try {
            // Without an open project the level still begins; there is just no write lock to take.
            // The master lists can then be extended with no project loaded.
            if (const dao::DatabasePtr db = GetProjectDB())
                db->BeginWriting();
        } catch (const RuntimeError &e) {
            // The workspace level was begun but not yet counted, so it is undone here directly;
            // RollbackProjectTrans would lower a depth that was never raised.
            Ignoring([&] { s.workspace->Rollback(); });
            ReportRuntimeError(dtdb::Feedback(), e);
            return false;
        }
    }
    ++s.transDepth;
    return true;
}

namespace {
// Ends the innermost counted level through the workspace call given (commit or roll back). The
// level ends also when the engine raises: a refused or failed commit has rolled the transaction
// back in every file, and a level kept open would take in the next command's work, which then
// nobody commits. The user hears of a failed transaction once, however many levels report it.
bool endProjectLevel(void (dao::Workspace::*end)())
{
    State &s = state();
    // An end without a matching begin is refused and leaves depth and flags as they are.
    if (!s.workspace || s.transDepth <= 0)
        return false;
    bool ended = true;
    try {
        ((*s.workspace).*end)();
    } catch (const RuntimeError &e) {
        ended = false;
        if (!s.failureShown) {
            s.failureShown = true;
            ReportRuntimeError(dtdb::Feedback(), e);
        }
    }
    --s.transDepth;
    // Must be set before levelEnded, which reads it and hands the outcome to the hook.
    if (!ended || end == &dao::Workspace::Rollback)
        s.levelRolledBack = true;
    levelEnded();
    return ended;
}
} // namespace

namespace dtdb {

// The rollback stands first in the condition below so that it runs even when a failure was already
// shown; only the message depends on failureShown.
void RollbackOpenLevels()
{
    State &s = state();
    // The owner of the level never got to commit it; its own report may never come.
    if (RollbackWorkspaceLevels(s.workspace) && !s.failureShown)
        dtdb::Feedback().message(QStringLiteral("工事データを閉じる時点で、保存が終わっていない変更がありました。この変更は保存していません。"
                                                "工事データを開き直して、もう一度操作してください。"),
                                 GetAppTitle(), ui::Icon::Warning);
    // However many levels were counted, they end in one step, so the hook runs once and is told
    // that not everything was committed.
    if (s.transDepth > 0) {
        s.transDepth = 0;
        s.levelRolledBack = true;
        levelEnded();
    }
    s.failureShown = false;
}

} // namespace dtdb

// Goes by the engine's own depth, not the layer's count, and leaves the count to the caller.
// Returns whether changes were lost.
bool RollbackWorkspaceLevels(const dao::WorkspacePtr &workspace)
{
    if (!workspace || workspace->TransactionDepth() <= 0)
        return false;
    // Asked before the loop, since nothing is held any more once the levels are rolled back.
    const bool held = workspace->HoldsChanges();
    while (workspace->TransactionDepth() > 0) {
        // A fault at one level must not keep the levels around it from being rolled back.
        Ignoring([&] {
            workspace->Rollback();
        });
    }
    return held;
}

// False means that no level was open or that the commit failed; in the second case the level has
// ended, so the caller must not roll it back as well.
bool CommitProjectTrans() { return endProjectLevel(&dao::Workspace::CommitTrans); }

bool RollbackProjectTrans() { return endProjectLevel(&dao::Workspace::Rollback); }

std::int32_t GetTransDepth()
{
    return state().transDepth;
}

// ---- table definitions ---------------------------------------------------------------------------

dao::TableDefPtr GetTableDef(const dao::DatabasePtr &db, const QString &table)
{
    if (!db)
        return nullptr;
    // A table that cannot be read gives null, which the Add functions below accept and skip.
    try {
        return db->GetTableDef(table);
    } catch (const RuntimeError &) {
        return nullptr;
    }
}

namespace {

// Creates and appends the field, then sets its properties one by one on whichever field of that
// name the table has afterwards, each step on its own, as the upgrades expect of an existing field.
void addField(const dao::TableDefPtr &table, const QString &name, dao::DataType type, int size, int attributes,
              std::optional<bool> allowZeroLength, std::optional<QString> defaultValue)
{
    if (!table)
        return;
    // Appending fails when the field already exists. That is ignored, and GetField then finds the
    // old field, so running an upgrade again still brings its properties up to date.
    Ignoring([&] { table->AppendField(table->CreateField(name, type, size)); });
    const dao::FieldPtr field = table->GetField(name);
    if (!field)
        return;
    // Zero means that the caller has no wish about attributes, not that they should be cleared.
    if (attributes) {
        Ignoring([&] {
            if (field->Attributes() != attributes)
                field->setAttributes(attributes);
        });
    }
    if (allowZeroLength)
        Ignoring([&] { field->setAllowZeroLength(*allowZeroLength); });
    if (defaultValue)
        Ignoring([&] { field->setDefaultValue(*defaultValue); });
}

void addIndex(const dao::TableDefPtr &table, const QString &name, const QString &field, bool primary)
{
    if (!table)
        return;
    // The steps share one guard, unlike those in addField: a fault in any of them leaves the index
    // out entirely, and an existing index of that name is not altered.
    Ignoring([&] {
        dao::IndexPtr index = table->CreateIndex(name);
        // The plus sign is the DAO notation for ascending order.
        index->setFields(QStringLiteral("+") + field);
        index->setPrimary(primary);
        index->setRequired(primary);
        index->setUnique(primary);
        table->AppendIndex(index);
    });
}

} // namespace

void AddLongField(const dao::TableDefPtr &table, const QString &name, const QString &defaultValue)
{
    addField(table, name, dao::DataType::Long, 0, dao::dbFixedField, false, defaultValue);
}

void AddAutoNumberField(const dao::TableDefPtr &table, const QString &name, const QString &defaultValue)
{
    // Differs from AddLongField only in the auto-increment attribute, which makes the engine
    // number the rows.
    addField(table, name, dao::DataType::Long, 0, dao::dbFixedField | dao::dbAutoIncrField, false, defaultValue);
}

void AddDateField(const dao::TableDefPtr &table, const QString &name, const QString &defaultValue)
{
    addField(table, name, dao::DataType::Date, 0, dao::dbFixedField, false, defaultValue);
}

void AddBooleanField(const dao::TableDefPtr &table, const QString &name, const QString &defaultValue)
{
    addField(table, name, dao::DataType::Boolean, 0, dao::dbFixedField, false, defaultValue);
}

void AddLongBinaryField(const dao::TableDefPtr &table, const QString &name)
{
    // Neither zero length nor a default is set for binary data, so both properties stay as the
    // engine made them.
    addField(table, name, dao::DataType::LongBinary, 0, dao::dbVariableField, std::nullopt, std::nullopt);
}

void AddTextField(const dao::TableDefPtr &table, const QString &name, int size, bool allowZeroLength)
{
    // The default is an expression, so it is passed as two quote characters, which stand for an
    // empty text.
    addField(table, name, dao::DataType::Text, size, 0, allowZeroLength, QStringLiteral("\"\""));
}

void AddMemoField(const dao::TableDefPtr &table, const QString &name, bool allowZeroLength)
{
    addField(table, name, dao::DataType::Memo, 0, 0, allowZeroLength, QStringLiteral("\"\""));
}

void AddFieldIndex(const dao::TableDefPtr &table, const QString &field)
{
    // The index takes the name of its field, and it allows duplicates and Null.
    addIndex(table, field, field, false);
}

void AddPrimaryKeyIndex(const dao::TableDefPtr &table, const QString &field)
{
    addIndex(table, QStringLiteral("PrimaryKey"), field, true);
}

} // namespace dt
