// The order of the project database upgrade and its second phase: the construction-information
// tables, the export fields of the OTHRS sub-folders and the thirty building-works tables, each
// completed field by field inside a transaction of its own, and last the indexes on the keys that
// records are deleted, renumbered and listed by.
#include "database/mdlUpgradeProjectDB.h"

#include "common/basErrTrap.h"
#include "common/mdlAppCommon.h"
#include "database/mdlDTDB.h"
#include "database/mdlUpgradeLayout.h"

#include <vector>

namespace dt {

namespace upgrade {

void AddSpecField(const dao::TableDefPtr &table, const FieldSpec &field)
{
    if (!table)
        return;
    // Every property is set before the field is appended, so an existing table gets the column in
    // one statement instead of being rebuilt once per property.
    Try([&] {
        const QString name = QLatin1String(field.name);
        dao::FieldPtr f;
        switch (field.kind) {
        case Kind::Long:
        case Kind::Long1:
            f = table->CreateField(name, dao::DataType::Long);
            f->setAttributes(dao::dbFixedField);
            f->setDefaultValue(field.kind == Kind::Long1 ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case Kind::AutoNumber:
            f = table->CreateField(name, dao::DataType::Long);
            f->setAttributes(dao::dbFixedField | dao::dbAutoIncrField);
            break;
        case Kind::Text:
        case Kind::Memo:
            f = table->CreateField(name, field.kind == Kind::Text ? dao::DataType::Text : dao::DataType::Memo,
                                   field.kind == Kind::Text ? 255 : 0);
            f->setAllowZeroLength(true);
            f->setDefaultValue(QStringLiteral("\"\""));
            break;
        case Kind::Date:
            f = table->CreateField(name, dao::DataType::Date);
            f->setAttributes(dao::dbFixedField);
            break;
        }
        table->AppendField(f);
    });
}

dao::TableDefPtr BuildTableDef(const dao::DatabasePtr &db, const QString &name, const TableLayout &layout)
{
    if (!db)
        throw RuntimeError(91, GetAppTitle(),
                           QStringLiteral("工事データベースが開かれていないため、テーブル「%1」を作成できません。工事を開き直してください。").arg(name));
    dao::TableDefPtr table = db->CreateTableDef(name);
    for (const FieldSpec &f : layout.fields)
        AddSpecField(table, f);
    for (const IndexSpec &ix : layout.indexes) {
        if (ix.primary)
            AddPrimaryKeyIndex(table, QLatin1String(ix.field));
        else
            AddFieldIndex(table, QLatin1String(ix.field));
    }
    return table;
}

QList<bool> FieldFlags(const dao::TableDefPtr &table, std::span<const FieldSpec> fields)
{
    QList<bool> flags;
    flags.reserve(qsizetype(fields.size()));
    for (const FieldSpec &f : fields)
        flags << (table && table->GetField(QLatin1String(f.name)));
    return flags;
}

} // namespace upgrade

using namespace upgrade;

namespace {

// ---- layouts of the second phase ----------------------------------------------------------------

// The orderer's and the contractor's notes, which the label designer prints, stand in the template;
// a project record made without them gets them here.
constexpr FieldSpec kKojiOrderFields[] = {
    {"NNOrderCode", Kind::Text}, {"UseKKOrderCode", Kind::Long}, {"ContractPrice", Kind::Text},
    {"OrderNote", Kind::Text},   {"CompNote", Kind::Text}};

constexpr FieldSpec kShisetsuInfoFields[] = {
    {"ShisetsuID", Kind::Long}, {"ShisetsuCode", Kind::Text}, {"ShisetsuName", Kind::Text},
    {"ShisetsuLat", Kind::Text}, {"ShisetsuLon", Kind::Text}};
constexpr IndexSpec kShisetsuInfoIndexes[] = {{"ShisetsuID"}, {"ShisetsuID", true}};

constexpr FieldSpec kBuildingInfoFields[] = {
    {"BuildingID", Kind::Long}, {"ShisetsuID", Kind::Long}, {"BuildingCode", Kind::Text}, {"BuildingName", Kind::Text},
    {"BuildingAddr", Kind::Text}, {"BuildingLat", Kind::Text}, {"BuildingLon", Kind::Text}};
constexpr IndexSpec kBuildingInfoIndexes[] = {{"BuildingID"}, {"BuildingID", true}, {"ShisetsuID"}};

constexpr FieldSpec kSubFolderExportFields[] = {
    {"ExpFileNameStr1", Kind::Text}, {"ExpFileNameStr2", Kind::Text}, {"ExpFileNameStr3", Kind::Text},
    {"ExpFileNameFolderNo", Kind::Long}, {"ExpFileNameFileNo", Kind::Long}};

// Building works: xmlexport defaults to 0 here, unlike the civil tables.
constexpr FieldSpec kBuildDataFields[] = {
    {"DataID", Kind::Long}, {"DataGroup1", Kind::Text}, {"DataGroup2", Kind::Text}, {"DataName", Kind::Text},
    {"CreateDate", Kind::Text}, {"DataSubName", Kind::Text}, {"DataFileName", Kind::Text},
    {"DataFileNameJP", Kind::Text}, {"SoftwareName", Kind::Text}, {"OutputFileName", Kind::Text},
    {"CompNote", Kind::Text}, {"vno", Kind::Long}, {"xmlexport", Kind::Long},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};

constexpr FieldSpec kBuildDrawfFields[] = {
    {"DataID", Kind::Long}, {"DataName", Kind::Text}, {"ZumenType", Kind::Text}, {"Floor", Kind::Memo},
    {"ZumenCount", Kind::Text}, {"ZumenNo", Kind::Text}, {"ZumenSyakudo", Kind::Text}, {"ShisetsuCode", Kind::Text},
    {"BuildingCode", Kind::Text}, {"KojiType", Kind::Memo}, {"MediaType", Kind::Text}, {"DataFileName", Kind::Text},
    {"DataFileNameJP", Kind::Text}, {"SoftwareName", Kind::Text}, {"OutputFileName", Kind::Text},
    {"CompNote", Kind::Text}, {"vno", Kind::Long}, {"xmlexport", Kind::Long},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};

constexpr IndexSpec kBuildDataIndexes[] = {{"DataID"}, {"DataID", true}, {"vno"}, {"xmlexport"},
                                           {"flags1"}, {"flags2"}, {"flags3"}};

constexpr FieldSpec kBuildOrgFilesFields[] = {
    {"ID", Kind::Long}, {"DataID", Kind::Long}, {"FileName", Kind::Text}, {"FileNameJP", Kind::Text},
    {"SoftwareName", Kind::Text}, {"OutputFileName", Kind::Text}, {"vno", Kind::Long}, {"xmlexport", Kind::Long},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kBuildOrgFilesIndexes[] = {{"ID"}, {"ID", true}, {"DataID"}, {"vno"},
                                               {"xmlexport"}, {"flags1"}, {"flags2"}, {"flags3"}};

constexpr FieldSpec kBuildReserveFields[] = {
    {"ID", Kind::Long}, {"DataID", Kind::Long}, {"Reserve", Kind::Text}, {"vno", Kind::Long},
    {"xmlexport", Kind::Long}, {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kBuildReserveIndexes[] = {{"ID"}, {"ID", true}, {"DataID"}, {"vno"}};

constexpr const char *kBuildKinds[] = {"PLAN", "SCHEDULE", "MEET", "MATERIAL", "PROCESS",
                                       "INSPECT", "SALVAGE", "MAINT", "OTHRS"};

// Keys filtered by once per moved row when records are deleted or renumbered (drawings' child rows
// and meeting links, meetings' link keys and serial-number texts), when a list is filled (the
// documents of one OTHRS sub-folder), or once per file added (the drawings' file names, which a
// new file's name must not share). Each index is named after its field.
struct KeyIndex
{
    const char *table;
    const char *field;
};
constexpr KeyIndex kKeyIndexes[] = {
    {"tMEET", "DrawLinkID"}, {"tMEET", "PhotoLinkID"}, {"tMEET", "UpperSerialNo"}, {"tMEET", "LowerSerialNo"},
    {"tMEET_REFERRER_DRAW", "ZumenID"}, {"tMEET_REFERRER_PHOTO", "SerialNo"},
    {"tOTHRS", "SubFolderID"},
    {"tDRAWING_S_COORDINATEBL", "LinkID"}, {"tDRAWING_S_COORDINATEXY", "LinkID"}, {"tDRAWING_S_LAYER", "LinkID"},
    {"tDRAWING_F_COORDINATEBL", "LinkID"}, {"tDRAWING_F_COORDINATEXY", "LinkID"}, {"tDRAWING_F_LAYER", "LinkID"},
    {"tDRAWING_S", "ZumenFileName"}, {"tDRAWING_F", "ZumenFileName"},
};

// ---- the ensure-fields pattern --------------------------------------------------------------------

enum class WhenMissing { Create, LeaveAlone };

// Runs `change` in a transaction of its own (none without a workspace): committed when it ends,
// rolled back and reported when a statement fails.
template <class F>
bool changeInTransaction(const dao::WorkspacePtr &ws, ui::Feedback &feedback, F change)
{
    bool begun = false;
    try {
        if (ws) {
            ws->BeginTrans();
            begun = true;
        }
        change();
        if (begun) {
            ws->CommitTrans();
            begun = false;
        }
        return true;
    } catch (const RuntimeError &e) {
        if (begun)
            Try([&] { ws->Rollback(); });
        ReportRuntimeError(feedback, e);
        return false;
    }
}

// Adds to `name` the fields of the layout it lacks; a missing table is created with the layout's
// indexes (or, with LeaveAlone, nothing is done). Nothing is begun or written when all are there.
bool ensureFields(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known,
                  const QString &name, const TableLayout &layout, ui::Feedback &feedback,
                  WhenMissing whenMissing = WhenMissing::Create)
{
    if (known.HasAllFields(name, layout.fields))
        return true;
    dao::TableDefPtr table = GetTableDef(db, name); // ignores its faults: none when missing
    const QList<bool> flags = FieldFlags(table, layout.fields);
    if (table && !AnyFlagMissing(flags))
        return true;
    if (!table && whenMissing == WhenMissing::LeaveAlone)
        return true;

    return changeInTransaction(ws, feedback, [&] {
        if (!table) {
            db->AppendTableDef(BuildTableDef(db, name, layout));
            return;
        }
        for (qsizetype i = 0; i < flags.size(); ++i) {
            if (!flags[i])
                AddSpecField(table, layout.fields[size_t(i)]);
        }
    });
}

} // namespace

bool AnyFlagMissing(const QList<bool> &flags)
{
    for (bool present : flags) {
        if (!present)
            return true;
    }
    return false;
}

bool UpgradeKojiOrderFields(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known, ui::Feedback &feedback)
{
    return ensureFields(db, ws, known, QStringLiteral("tKOJI"), {kKojiOrderFields, {}}, feedback);
}

bool UpgradeShisetsuInfoSchema(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known, ui::Feedback &feedback)
{
    return ensureFields(db, ws, known, QStringLiteral("tKOJI_SHISETSUINFO"), {kShisetsuInfoFields, kShisetsuInfoIndexes}, feedback);
}

bool UpgradeBuildingInfoSchema(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known, ui::Feedback &feedback)
{
    return ensureFields(db, ws, known, QStringLiteral("tKOJI_BUILDINGINFO"), {kBuildingInfoFields, kBuildingInfoIndexes}, feedback);
}

bool UpgradeSubFolderExportFields(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known, ui::Feedback &feedback)
{
    // The table itself is the civil step's to create, with its own layout.
    return ensureFields(db, ws, known, QStringLiteral("tOTHRS_SUBFOLDER"), {kSubFolderExportFields, {}}, feedback, WhenMissing::LeaveAlone);
}

bool UpgradeBuildDataTable(const QString &table, const dao::DatabasePtr &db, const dao::WorkspacePtr &ws,
                           const SchemaCatalogue &known, ui::Feedback &feedback)
{
    return ensureFields(db, ws, known, table, {kBuildDataFields, kBuildDataIndexes}, feedback);
}

bool UpgradeBuildDrawfTable(const QString &table, const dao::DatabasePtr &db, const dao::WorkspacePtr &ws,
                            const SchemaCatalogue &known, ui::Feedback &feedback)
{
    return ensureFields(db, ws, known, table, {kBuildDrawfFields, kBuildDataIndexes}, feedback);
}

bool UpgradeBuildOrgFilesTable(const QString &table, const dao::DatabasePtr &db, const dao::WorkspacePtr &ws,
                               const SchemaCatalogue &known, ui::Feedback &feedback)
{
    return ensureFields(db, ws, known, table, {kBuildOrgFilesFields, kBuildOrgFilesIndexes}, feedback);
}

bool UpgradeBuildReserveTable(const QString &table, const dao::DatabasePtr &db, const dao::WorkspacePtr &ws,
                              const SchemaCatalogue &known, ui::Feedback &feedback)
{
    return ensureFields(db, ws, known, table, {kBuildReserveFields, kBuildReserveIndexes}, feedback);
}

bool UpgradeKeyIndexes(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known, ui::Feedback &feedback)
{
    if (!db || db->ReadOnly())
        return true;
    // An up-to-date file is checked by the indexes' names alone.
    std::vector<const KeyIndex *> missing;
    try {
        for (const KeyIndex &key : kKeyIndexes) {
            if (!known.HasIndex(QLatin1String(key.table), QLatin1String(key.field))
                && !db->IndexExists(QLatin1String(key.table), QLatin1String(key.field)))
                missing.push_back(&key);
        }
    } catch (const RuntimeError &e) {
        ReportRuntimeError(feedback, e);
        return false;
    }
    if (missing.empty())
        return true;
    return changeInTransaction(ws, feedback, [&] {
        dao::TableDefPtr table;
        for (const KeyIndex *key : missing) {
            if (!table || table->Name().compare(QLatin1String(key->table), Qt::CaseInsensitive) != 0)
                table = GetTableDef(db, QLatin1String(key->table)); // none when missing
            if (!table || !table->GetField(QLatin1String(key->field)))
                continue; // a layout the earlier steps leave without it
            dao::IndexPtr index = table->CreateIndex(QLatin1String(key->field));
            index->setFields(QLatin1String(key->field));
            table->AppendIndex(index);
        }
    });
}

namespace {

// One step of the first phase in a transaction of its own; the transaction's own faults are ignored
// like the step's statements, but a commit is only tried on a level that was really begun.
bool runFirstPhaseStep(const dao::WorkspacePtr &ws, bool (*step)(const dao::DatabasePtr &, const SchemaCatalogue &),
                       const dao::DatabasePtr &db, const SchemaCatalogue &known)
{
    const bool begun = ws && Try([&] { ws->BeginTrans(); });
    if (!step(db, known)) {
        if (begun)
            Try([&] { ws->Rollback(); });
        return false;
    }
    if (begun)
        Try([&] { ws->CommitTrans(); });
    return true;
}

} // namespace

bool UpgradeProjectDB(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, ui::Feedback &feedback)
{
    const SchemaCatalogue known(db);
    if (!runFirstPhaseStep(ws, UpgradeFacilitySchema, db, known))
        return false;
    if (!runFirstPhaseStep(ws, UpgradeOthrsDrawingSchema, db, known))
        return false;

    try {
        if (!UpgradeKojiOrderFields(db, ws, known, feedback) || !UpgradeShisetsuInfoSchema(db, ws, known, feedback)
            || !UpgradeBuildingInfoSchema(db, ws, known, feedback) || !UpgradeSubFolderExportFields(db, ws, known, feedback))
            return false;
        const QString prefix = QStringLiteral("tBUILD_");
        for (const char *kind : kBuildKinds) {
            if (!UpgradeBuildDataTable(prefix + QLatin1String(kind), db, ws, known, feedback))
                return false;
        }
        if (!UpgradeBuildDrawfTable(QStringLiteral("tBUILD_DRAWF"), db, ws, known, feedback))
            return false;
        QStringList allKinds;
        for (const char *kind : kBuildKinds)
            allKinds << prefix + QLatin1String(kind);
        allKinds << QStringLiteral("tBUILD_DRAWF");
        for (const QString &data : allKinds) {
            if (!UpgradeBuildOrgFilesTable(data + QStringLiteral("_ORGFILES"), db, ws, known, feedback))
                return false;
        }
        for (const QString &data : allKinds) {
            if (!UpgradeBuildReserveTable(data + QStringLiteral("_RESERVE"), db, ws, known, feedback))
                return false;
        }
        if (!UpgradeKeyIndexes(db, ws, known, feedback))
            return false;
    } catch (const RuntimeError &) {
        return false;
    }
    return true;
}

} // namespace dt
