// The photo database upgrade as three table steps of one frame. The river codes are moved only into
// an empty river-code table: a table that an earlier release made and filled but that lacks a field
// gets the field and keeps its rows, so the codes are never there twice.
#include "xmlxc/import/mdlPhotoDBUpgrade.h"

#include "common/basErrTrap.h"
#include "database/SchemaCatalogue.h"
#include "database/mdlDTDB.h"

#include <span>

namespace dt {

namespace {

enum class Kind { Long0, Long, Text };

struct PhotoField
{
    const char *name;
    Kind kind; // Long0: default "0"; Long: no default (existing rows stay empty); Text: 255, zero length allowed
};

constexpr PhotoField kKasenCodeFields[] = {
    {"KasenCodeID", Kind::Long0}, {"RosenID", Kind::Long0}, {"KasenCode", Kind::Text}, {"vno", Kind::Long0}};
constexpr PhotoField kManageInfoFields[] = {
    {"NNOrderCode", Kind::Text}, {"UseKKOrderCode", Kind::Long0}, {"ContractPrice", Kind::Text}};
constexpr PhotoField kPicInfoFields[] = {{"FolderID1", Kind::Long}, {"FolderID2", Kind::Long}};

void AppendPhotoField(const dao::TableDefPtr &table, const PhotoField &spec)
{
    const QString name = QLatin1String(spec.name);
    dao::FieldPtr field;
    if (spec.kind == Kind::Text) {
        field = table->CreateField(name, dao::DataType::Text, 255);
        field->setAllowZeroLength(true);
        field->setDefaultValue(QStringLiteral("\"\""));
    } else {
        field = table->CreateField(name, dao::DataType::Long);
        field->setAttributes(dao::dbFixedField);
        if (spec.kind == Kind::Long0)
            field->setDefaultValue(QStringLiteral("0"));
    }
    table->AppendField(field);
}

void AddKasenIndexes(const dao::TableDefPtr &table)
{
    AddFieldIndex(table, QStringLiteral("KasenCodeID"));
    AddPrimaryKeyIndex(table, QStringLiteral("KasenCodeID"));
    AddFieldIndex(table, QStringLiteral("vno"));
}

// The river codes of the routes, in the routes' display order; vno counts rows of one route that
// follow each other.
void MoveRiverCodes(const dao::DatabasePtr &db)
{
    if (CountRecords(db, QStringLiteral("tManageKasenCode"), QString(), QString()) > 0)
        return;
    auto routes = db->OpenRecordset(QStringLiteral("SELECT id, KasenCode FROM tManageRosen ORDER BY vno"));
    auto codes = db->OpenRecordset(QStringLiteral("SELECT * FROM tManageKasenCode"));
    QVariant previous;
    std::int32_t run = 0;
    for (; !routes->Eof(); routes->MoveNext()) {
        const QVariant id = routes->Value(QStringLiteral("id"));
        run = (run > 0 && previous == id) ? run + 1 : 1;
        previous = id;
        codes->AddNew();
        codes->SetValue(QStringLiteral("KasenCodeID"), GetNextID(db, QStringLiteral("tManageKasenCode"), QStringLiteral("[KasenCodeID]")));
        codes->SetValue(QStringLiteral("RosenID"), id);
        codes->SetValue(QStringLiteral("KasenCode"), routes->Value(QStringLiteral("KasenCode")));
        codes->SetValue(QStringLiteral("vno"), run);
        codes->Update();
    }
}

struct Step
{
    const char *table;
    std::span<const PhotoField> fields;
    void (*newTable)(const dao::TableDefPtr &);
    void (*data)(const dao::DatabasePtr &);
};

bool RunStep(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const Step &step, ui::Feedback &feedback)
{
    const QString name = QLatin1String(step.table);
    dao::TableDefPtr table = GetTableDef(db, name);
    std::vector<const PhotoField *> missing;
    for (const PhotoField &f : step.fields)
        if (!table || !table->GetField(QLatin1String(f.name)))
            missing.push_back(&f);
    if (table && missing.empty())
        return true;
    bool begun = false;
    try {
        if (ws) {
            ws->BeginTrans();
            begun = true;
        }
        const bool isNew = !table;
        if (isNew)
            table = db->CreateTableDef(name);
        for (const PhotoField *f : missing)
            AppendPhotoField(table, *f);
        if (isNew) {
            if (step.newTable)
                step.newTable(table);
            db->AppendTableDef(table);
        }
        if (step.data)
            step.data(db);
        if (begun)
            ws->CommitTrans();
        return true;
    } catch (const RuntimeError &e) {
        if (begun) {
            try {
                ws->Rollback();
            } catch (const RuntimeError &) {
                // The step's own fault is the one reported below; the level goes with the workspace.
            }
        }
        ReportRuntimeError(feedback, e);
        return false;
    }
}

} // namespace

bool UpgradePhotoDatabase(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, ui::Feedback &feedback)
{
    if (!db)
        return false;
    const Step steps[] = {
        {"tManageKasenCode", kKasenCodeFields, AddKasenIndexes, MoveRiverCodes},
        {"tManageInfo", kManageInfoFields, nullptr, nullptr},
        {"tPicInfo", kPicInfoFields, nullptr, nullptr},
    };
    // A step whose table the catalogue, read before the first step, lists with all its fields reads
    // and writes nothing; what the catalogue lacks is looked up on the file itself.
    const SchemaCatalogue known(db);
    for (const Step &step : steps)
        if (!known.HasAllFields(QLatin1String(step.table), step.fields) && !RunStep(db, ws, step, feedback))
            return false;
    return true;
}

} // namespace dt
