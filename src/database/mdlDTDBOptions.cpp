// The project's settings records in tSYSOPTION: the applied standards (with the down-converted
// copies older program versions read), the option record and the work record, kept in memory while
// the project is open. A rewrite deletes and adds rows inside one transaction, so no record is lost.
#include "database/mdlDTDBState.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlRegConst.h"

#include <QtEndian>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace dt {

using dtdb::state;
using dtdb::State;

namespace {

// These numbers are stored in the DataType column of existing projects, so changing one cuts off
// the rows already written under it.
constexpr int kStandardsType = 9, kStandards4Type = 4, kStandards2Type = 2, kOptionType = 1, kWorkType = 3;

const QString kStandardsComment = QStringLiteral("適用要領・基準(案)設定");

template <size_t N>
QByteArray toBytes(const std::array<std::int32_t, N> &words)
{
    // Four bytes per word in little-endian order whatever the machine, so a two-word record takes
    // 8 bytes and the eight-word standards record 32; the value 6 is stored as 06 00 00 00.
    QByteArray out(int(N * 4), '\0');
    for (size_t i = 0; i < N; ++i)
        qToLittleEndian<std::int32_t>(words[i], out.data() + i * 4);
    return out;
}

// At most the record's size is taken; a shorter value leaves the rest zero.
template <size_t N>
std::array<std::int32_t, N> fromBytes(const QByteArray &bytes)
{
    QByteArray padded = bytes.left(int(N * 4));
    // left() never returns more than N * 4 bytes, so the padding length cannot be negative. A
    // 16-byte value read as eight words fills words 0 to 3 and leaves 4 to 7 zero.
    padded.append(QByteArray(int(N * 4) - padded.size(), '\0'));
    std::array<std::int32_t, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = qFromLittleEndian<std::int32_t>(padded.constData() + i * 4);
    return out;
}

// The stored bytes of a record type, or none when no row holds any.
std::optional<QByteArray> readRecordRow(const dao::RecordsetPtr &rs)
{
    if (!rs || rs->Eof())
        return std::nullopt;
    // Only the first row of the recordset is looked at. A row with an empty DataSource counts as
    // no row, which lets ReadStandardTypes go on to the next type.
    const QByteArray bytes = rs->Value(QStringLiteral("DataSource")).toByteArray();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

QString selectType(int type)
{
    return QStringLiteral("SELECT * FROM tSYSOPTION WHERE DataType=%1;").arg(type);
}

// Expects a recordset opened with selectType(type). The writers here delete the type's rows first
// and so normally reach AddNew; a row that is still there is edited in place. ID gets the same
// number as DataType.
void writeRecordRow(const dao::RecordsetPtr &rs, int type, const QByteArray &bytes, const QString &comment)
{
    if (rs->Eof())
        rs->AddNew();
    else
        rs->Edit();
    rs->SetValue(QStringLiteral("ID"), type);
    rs->SetValue(QStringLiteral("DataType"), type);
    rs->SetValue(QStringLiteral("DataSource"), bytes);
    rs->SetValue(QStringLiteral("Comments"), comment);
    rs->Update();
}

// Runs `work` in a transaction level of the database's workspace; a fault rolls it back.
template <typename F>
void inTransaction(const dao::DatabasePtr &db, F work)
{
    const dao::WorkspacePtr ws = db->GetWorkspace();
    // Begun outside the try block, because a begin that fails has opened no level to roll back.
    // Without a workspace the work runs with no transaction around it.
    if (ws)
        ws->BeginTrans();
    try {
        work();
    } catch (...) {
        if (ws) {
            // A fault of the rollback itself is swallowed so that the caller gets the original
            // fault, rethrown below.
            Ignoring([&] {
                ws->Rollback();
            });
        }
        throw;
    }
    if (ws)
        ws->CommitTrans();
}

// Shared by the option and work records. No database, no row, an empty value and an engine fault
// all give two zero words, so callers cannot tell these cases from a stored zero record.
OptionRecord readSmallRecord(const dao::DatabasePtr &db, int type)
{
    if (!db)
        return {};
    try {
        if (auto bytes = readRecordRow(db->OpenRecordset(selectType(type))))
            return fromBytes<2>(*bytes);
    } catch (const RuntimeError &) {
        // An unreadable option row reads as the defaults.
    }
    return {};
}

void writeSmallRecord(const dao::DatabasePtr &db, int type, const OptionRecord &record, const QString &comment)
{
    // A missing row reads as zeros, so a zero record is not written for a project that has no row
    // yet. An unchanged record starts no transaction.
    if (!db || readSmallRecord(db, type) == record)
        return;
    try {
        inTransaction(db, [&] {
            db->Execute(QStringLiteral("DELETE * FROM tSYSOPTION WHERE DataType=%1;").arg(type));
            writeRecordRow(db->OpenRecordset(selectType(type)), type, toBytes(record), comment);
        });
    } catch (const RuntimeError &) {
        // A read-only or locked project keeps its row; the record stays in memory.
    }
}

const QString kOptionComment = QStringLiteral("オプション設定");

} // namespace

// Any word other than DrawingF is answered from the ordering column. For index 14 that gives 0 for
// DrawingS and 9 for DrawingF, while an unlisted index such as 5 gives 5 for both.
std::int32_t DefaultDrawingRule(std::int32_t indexRule, int word)
{
    // Ordering and completion drawings by index standard; building works have no ordering drawings.
    struct Row
    {
        std::int32_t index, drawingS, drawingF;
    };
    static constexpr Row kRows[] = {{1, 2, 2}, {2, 3, 3}, {6, 5, 5}, {7, 6, 6}, {10, 7, 7}, {11, 8, 8}, {14, 0, 9}};
    for (const Row &row : kRows)
        if (row.index == indexRule)
            return word == standard::DrawingF ? row.drawingF : row.drawingS;
    return 5;
}

QByteArray RecordBytes(const StandardTypes &record)
{
    return toBytes(record);
}

QByteArray RecordBytes(const OptionRecord &record)
{
    return toBytes(record);
}

StandardTypes ReadStandardTypes(const dao::DatabasePtr &db)
{
    if (!db)
        return {};
    try {
        // The newest layout is tried first. The copies of types 4 and 2 are used only when no
        // earlier type holds bytes, and they are returned as stored, with their down-converted
        // codes.
        for (int type : {kStandardsType, kStandards4Type, kStandards2Type}) {
            if (auto bytes = readRecordRow(db->OpenRecordset(selectType(type))))
                return fromBytes<8>(*bytes);
        }
    } catch (const RuntimeError &) {
        // Unreadable rows read as the defaults.
    }
    return {};
}

// False means either that nothing needed writing or that the write failed; callers that must know
// the difference have to read the record back.
bool WriteStandardTypes(const dao::DatabasePtr &db, const StandardTypes &record, StandardTypesDowngrade to4,
                        StandardTypesDowngrade to2)
{
    if (!db || ReadStandardTypes(db) == record)
        return false;
    StandardTypes older = record;
    // The conversions are chained, and to2 works on the result of to4. Photo 11 becomes 6 in the
    // type 4 copy and then 5 in the type 2 copy; given 11 directly, DowngradeStandardTypes2 would
    // leave it at 11.
    to4(older);
    StandardTypes oldest = older;
    to2(oldest);
    try {
        // The rows are deleted and written again in one level: a fault leaves the old rows.
        inTransaction(db, [&] {
            for (int type : {kStandardsType, kStandards4Type, kStandards2Type})
                db->Execute(QStringLiteral("DELETE * FROM tSYSOPTION WHERE DataType=%1;").arg(type));
            writeRecordRow(db->OpenRecordset(selectType(kStandardsType)), kStandardsType, toBytes(record), kStandardsComment);
            writeRecordRow(db->OpenRecordset(selectType(kStandards4Type)), kStandards4Type, toBytes(older), kStandardsComment);
            writeRecordRow(db->OpenRecordset(selectType(kStandards2Type)), kStandards2Type, toBytes(oldest), kStandardsComment);
        });
    } catch (const RuntimeError &) {
        return false;
    }
    return true;
}

StandardTypes ReadProjectStandardTypes(const QString &folder, ui::Feedback &feedback)
{
    StandardTypes record{};
    try {
        // A workspace of its own keeps this read apart from the open project and its transaction
        // levels. If the file cannot be opened, the fault is reported and the record stays all
        // zero.
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        const QString path = NativePath(GetShortPath(RemoveTrailingBackslash(folder) + QStringLiteral("\\index.dt")));
        const dao::DatabasePtr db = ws->OpenDatabase(path, false, true, QStringLiteral("MS Access;pwd="));
        record = ReadStandardTypes(db);
        db->Close();
        ws->Close();
    } catch (const RuntimeError &e) {
        ReportRuntimeError(feedback, e);
    }
    return record;
}

// Changes only the record in memory; nothing is written to the database here.
void NormalizeStandardTypes()
{
    StandardTypes &r = state().standardTypes;
    using namespace standard;
    // A record with all four codes zero has no standards chosen, so it is left alone rather than
    // filled with defaults.
    if (r[IndexC] == 0 && r[Photo] == 0 && r[DrawingS] == 0 && r[DrawingF] == 0)
        return;
    // No index standard, or one of the older photo guidelines', stands for 5.
    static constexpr std::int32_t kIndexCodesTaken5[] = {0, 4, 5, 8, 9};
    if (std::find(std::begin(kIndexCodesTaken5), std::end(kIndexCodesTaken5), r[IndexC]) != std::end(kIndexCodesTaken5))
        r[IndexC] = 5;
    // The index is settled first because the drawing and photo defaults below depend on it. Index
    // 0 with DrawingS 3, DrawingF 1 and Photo 4 becomes index 5, DrawingS 3, DrawingF 5 and Photo
    // 5.
    const std::int32_t index = r[IndexC];
    // Codes 0 and 1 are replaced, other choices are kept. For index 14 the default is itself 0, so
    // DrawingS ends as 0.
    if (r[DrawingS] == 0 || r[DrawingS] == 1)
        r[DrawingS] = DefaultDrawingRule(index, standard::DrawingS);
    if (r[DrawingF] == 0 || r[DrawingF] == 1)
        r[DrawingF] = DefaultDrawingRule(index, standard::DrawingF);
    if (r[Photo] == 0 || r[Photo] == 1 || r[Photo] == 3 || r[Photo] == 4) {
        switch (index) {
        case 1: case 2: r[Photo] = 2; break;
        case 6: r[Photo] = 5; break;
        case 10: r[Photo] = 6; break;
        case 14: r[Photo] = 7; break;
        default: r[Photo] = 5; break;
        }
    }
}

void DowngradeStandardTypes4(StandardTypes &record)
{
    if (record[standard::Photo] == 11)
        record[standard::Photo] = 6;
}

void DowngradeStandardTypes2(StandardTypes &record)
{
    using namespace standard;
    // The older layout knows neither the agriculture ministry's editions nor building works.
    static constexpr std::pair<std::int32_t, std::int32_t> kIndexDown[] = {{10, 6}, {11, 7}, {12, 1}, {13, 1}, {14, 1}};
    // At most one pair applies, since no target code is also a source code; 14 becomes 1 and codes
    // not listed stay as they are.
    for (const auto &[from, to] : kIndexDown)
        if (record[IndexC] == from) {
            record[IndexC] = to;
            break;
        }
    for (int word : {DrawingS, DrawingF}) {
        switch (record[word]) {
        case 7: record[word] = 5; break;
        case 8: record[word] = 6; break;
        case 9: record[word] = 2; break;
        default: break;
        }
    }
    switch (record[Photo]) {
    case 6: record[Photo] = 5; break;
    case 7: case 8: record[Photo] = 2; break;
    case 9: record[Photo] = 5; break;
    default: break;
    }
}

StandardTypes GetStandardTypes()
{
    dtdb::RequireProjectDB();
    return state().standardTypes;
}

void SetStandardTypes(const StandardTypes &record)
{
    dtdb::RequireProjectDB();
    // Memory is updated before the write and the write's result is not checked, so the session
    // uses the new standards even when the row could not be saved. EnsureDesignWorkFile comes last
    // because it passes on the project's applied standards.
    state().standardTypes = record;
    WriteStandardTypes(state().projectDB, record);
    EnsureDesignWorkFile();
}

OptionRecord GetOptionRecord()
{
    dtdb::RequireProjectDB();
    return state().optionRecord;
}

void SetOptionRecord(const OptionRecord &record)
{
    dtdb::RequireProjectDB();
    // Changes memory only; the row is rewritten when WriteOptionRecord is called. SetWorkRecord,
    // by contrast, writes at once.
    state().optionRecord = record;
}

OptionRecord GetWorkRecord()
{
    dtdb::RequireProjectDB();
    return state().workRecord;
}

void SetWorkRecord(const OptionRecord &record)
{
    dtdb::RequireProjectDB();
    state().workRecord = record;
    WriteWorkRecord();
}

// Unlike GetStandardTypes, these getters do not raise without an open project but return 0.
std::int32_t GetIndexRule() { return state().projectDB ? state().standardTypes[standard::IndexC] : 0; }
std::int32_t GetPhotoRule() { return state().projectDB ? state().standardTypes[standard::Photo] : 0; }
std::int32_t GetDrawingSRule() { return state().projectDB ? state().standardTypes[standard::DrawingS] : 0; }
std::int32_t GetDrawingFRule() { return state().projectDB ? state().standardTypes[standard::DrawingF] : 0; }

Guideline ProjectGuideline() { return state().projectDB ? Guideline(state().standardTypes) : Guideline(); }

bool IsAgricultureIndexRule() { return ProjectGuideline().IsAgricultural(); }

void ReadOptionRecord()
{
    // Replaces the option record in memory, dropping changes not yet written; with no project open
    // it becomes all zero.
    state().optionRecord = readSmallRecord(state().projectDB, kOptionType);
}

void WriteOptionRecord()
{
    writeSmallRecord(state().projectDB, kOptionType, state().optionRecord, kOptionComment);
}

OptionRecord ReadOptionRecord(const dao::DatabasePtr &db)
{
    return readSmallRecord(db, kOptionType);
}

void WriteOptionRecord(const dao::DatabasePtr &db, const OptionRecord &record)
{
    writeSmallRecord(db, kOptionType, record, kOptionComment);
}

OptionRecord ReadWorkRecord()
{
    // Returns the stored record without putting it into the shared state, so the caller has to
    // keep it.
    return readSmallRecord(state().projectDB, kWorkType);
}

void WriteWorkRecord()
{
    writeSmallRecord(state().projectDB, kWorkType, state().workRecord, QStringLiteral("作業設定"));
}

bool IsAutoConvert()
{
    // The application-wide setting counts as on when it is absent. A nonzero first option word
    // switches conversion off for the open project; a zero there leaves the decision to this
    // setting and cannot turn it on.
    const std::int32_t setting = ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("AutoConvert"), 1);
    if (state().projectDB && state().optionRecord[0] != 0)
        return false;
    return setting != 0;
}

} // namespace dt
