// The copy pairs are a table; the rows are read whole before anything is written, so that a replacing
// photo import can read them from its work database and write them after the swap.
#include "xmlxc/photo/mdlManageTables.h"

#include "database/mdlDTDB.h"

namespace dt {

namespace {

// Moves project information from the photo database into index.dt by way of an in-memory snapshot.
// ReadManageTables walks the pairs below and turns each source table into field names, counter
// flags and rows; WriteKojiTables needs just that snapshot, so the photo database may be closed or
// moved between the two calls. The order of the pairs is the order of reading and writing.
// CopyMatchingFields does not use the snapshot and shares only the counter test and the Long
// conversion with it.
constexpr struct
{
    const char *project, *source;
} kKojiPairs[] = {
    {"tKOJI", "tManageInfo"},
    {"tKOJI_ADDR", "tManageAddr"},
    {"tKOJI_KOSYU", "tManageKosyu"},
    {"tKOJI_RESERVE", "tManageReserve"},
    {"tKOJI_ROSENINFO", "tManageRosen"},
    {"tKOJI_SOFT", "tManageSoft"},
    {"tKOJI_ROSENINFO_KASENCODE", "tManageKasenCode"},
    {"tKOJI_ROSENINFO_LRCODE", "tManageLRCode"},
    {"tKOJI_ROSENINFO_SOKUTEN", "tManageSokuten"},
    {"tKOJI_ROSENINFO_KYORIHYO", "tManageKyorihyo"},
};

bool IsCounter(const dao::FieldPtr &field) { return field->Type() == dao::DataType::Long && (field->Attributes() & dao::dbAutoIncrField); }

QVariant Converted(const dao::FieldPtr &field, const QVariant &value)
{
    // Null and invalid values bypass DBLong, so an empty number field stays empty.
    if (field->Type() == dao::DataType::Long && value.isValid() && !value.isNull())
        return DBLong(value);
    return value;
}

} // namespace

ManageSnapshot ReadManageTables(const dao::DatabasePtr &photoDb)
{
    ManageSnapshot snapshot;
    for (const auto &pair : kKojiPairs) {
        const QString source = QLatin1String(pair.source);
        const dao::TableDefPtr def = photoDb->GetTableDef(source);
        if (!def)
            continue;
        ManageTableRows table;
        table.projectTable = QLatin1String(pair.project);
        table.sourceTable = source;
        QList<dao::FieldPtr> fields = def->Fields();
        // Names, counter flags and every row's values follow this one field list, so index i means
        // the same column in all three.
        for (const dao::FieldPtr &field : fields) {
            table.fields << field->Name();
            table.counters.push_back(IsCounter(field));
        }
        for (auto rs = photoDb->OpenRecordset(QStringLiteral("SELECT * FROM ") + source); !rs->Eof(); rs->MoveNext()) {
            QVariantList row;
            for (const dao::FieldPtr &field : fields)
                row << Converted(field, rs->Value(field->Name()));
            table.rows.push_back(row);
        }
        snapshot.push_back(std::move(table));
    }
    return snapshot;
}

void WriteKojiTables(const dao::DatabasePtr &indexDb, const ManageSnapshot &snapshot)
{
    for (const ManageTableRows &table : snapshot) {
        const dao::TableDefPtr def = indexDb->GetTableDef(table.projectTable);
        // Has to stand before the DELETE: an empty source would otherwise wipe the project's rows.
        if (!def || table.rows.empty())
            continue;
        const bool header = table.projectTable == QStringLiteral("tKOJI");
        if (!header)
            indexDb->Execute(QStringLiteral("DELETE FROM ") + table.projectTable);
        auto rs = indexDb->OpenRecordset(QStringLiteral("SELECT * FROM ") + table.projectTable);
        for (const QVariantList &row : table.rows) {
            // With two header rows and an empty tKOJI, the first row is added and the second then
            // edits that same row, so its values win.
            if (header && !rs->Eof()) {
                rs->MoveFirst();
                rs->Edit();
            } else {
                rs->AddNew();
            }
            for (int i = 0; i < table.fields.size(); ++i) {
                const dao::FieldPtr target = def->GetField(table.fields[i]);
                if (!target)
                    continue;
                if (table.counters[i]) {
                    // An edited row keeps the number it has; just an added one is given a new
                    // number.
                    if (rs->EditMode() == dao::dbEditAdd)
                        rs->SetValue(target->Name(), GetNextID(indexDb, table.projectTable, u'[' + target->Name() + u']'));
                    continue;
                }
                // The second conversion goes by the project field's type, which may be Long where
                // the source field was not.
                rs->SetValue(target->Name(), Converted(target, row[i]));
            }
            rs->Update();
            // Reopened so that the next header row finds the row just written instead of the old
            // end of the recordset.
            if (header)
                rs = indexDb->OpenRecordset(QStringLiteral("SELECT * FROM ") + table.projectTable);
        }
    }
}

void CopyKojiFromManageTables(const dao::DatabasePtr &indexDb, const dao::DatabasePtr &photoDb)
{
    WriteKojiTables(indexDb, ReadManageTables(photoDb));
}

// The caller starts the edit or addition and calls Update afterwards. Which fields are counters
// and which are made whole is judged by the source definition, not by the target's.
void CopyMatchingFields(const dao::Recordset &source, const dao::TableDefPtr &sourceDef, dao::Recordset &target)
{
    for (const dao::FieldPtr &field : sourceDef->Fields()) {
        if (IsCounter(field) || !target.HasField(field->Name()))
            continue;
        target.SetValue(field->Name(), Converted(field, source.Value(field->Name())));
    }
}

} // namespace dt
