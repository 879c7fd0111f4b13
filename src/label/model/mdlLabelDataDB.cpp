// Queries of the label data on the project database, with bound parameters where a value varies.
#include "label/model/mdlLabelDataDB.h"

#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "label/model/DesignerState.h"

namespace dt::label {

// Locates a project's database file and copies what the label designer needs from it into one
// LabelProjectSource. The same showType must go to the path lookup and to the read, since it picks
// the file in one and the tables in the other. The lookup answers with an empty path when there is
// nothing to open, and the read does not test for that itself.
dao::WorkspacePtr CreateLabelDataWorkspace()
{
    return dao::DBEngine::CreateWorkspace(QStringLiteral("DTLABEL3"), QStringLiteral("admin"), QString());
}

QString GetProjectDatabasePath(const QString &projectFolder, std::int32_t showType)
{
    if (projectFolder.isEmpty())
        return {};
    const QString path = AddTrailingBackslash(GetShortPath(projectFolder))
                         + (showType == kShowTypeDesignWork ? QStringLiteral("design.dt") : QStringLiteral("index.dt"));
    return FileExists(path) ? path : QString();
}

std::optional<LabelProjectSource> ReadLabelProjectSource(const dao::WorkspacePtr &workspace, const QString &databasePath,
                                                         std::int32_t showType, QString *error)
{
    const bool designWork = showType == kShowTypeDesignWork;
    LabelProjectSource source;
    source.Table = designWork ? QStringLiteral("tGYOMU") : QStringLiteral("tKOJI");
    const QString addressTable = designWork ? QStringLiteral("tGYOMU_ADDR") : QStringLiteral("tKOJI_ADDR");
    try {
        const auto db = workspace->OpenDatabase(NativePath(databasePath), false, true);
        source.Standards = Guideline(ReadStandardTypes(db));
        {
            // Table names are ours, never a value from outside.
            auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + source.Table);
            // An empty table is no failure: HasProjectRow keeps its initial value and the
            // addresses are still read.
            if (!rs->Eof()) {
                source.HasProjectRow = true;
                // Keys are case-folded column names, so a lookup has to fold its name too: a
                // column "Name" is stored under "name".
                for (int i = 0; i < rs->FieldCount(); ++i)
                    source.Row.insert(rs->Column(i).name.toCaseFolded(), DBText(rs->Value(i)));
            }
        }
        {
            auto rs = db->OpenRecordset(QStringLiteral("SELECT AddrCode, Addr FROM ") + addressTable
                                        + QStringLiteral(" ORDER BY vno,id"));
            for (; !rs->Eof(); rs->MoveNext())
                source.Addresses.append({DBText(rs->Value(0)), DBText(rs->Value(1))});
        }
        db->Close();
    } catch (const RuntimeError &fault) {
        if (error)
            *error = QStringLiteral("%1を工事データベースから読み込めませんでした。\r\n%2")
                         .arg(designWork ? QStringLiteral("業務情報") : QStringLiteral("工事情報"), fault.Description);
        // Whatever was read before the fault is dropped with source, so the caller gets everything
        // or nothing.
        return std::nullopt;
    }
    return source;
}

} // namespace dt::label
