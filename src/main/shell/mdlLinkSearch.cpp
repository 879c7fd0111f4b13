// The broken-link search. Each category folder is listed once, so a project with thousands of
// drawings costs one folder listing, not a search of the disk per name; a stored name that is not a
// plain name of that folder (a separator, "..") cannot be there and counts as missing.
#include "shell/mdlLinkSearch.h"

#include "categories/CategoryData.h"
#include "categories/mdlRuleBuild.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <memory>

namespace dt {

namespace {

// The plain files of one folder, by exact name and by name without regard to case.
class FolderFiles
{
public:
    explicit FolderFiles(const QString &storedFolder)
    {
        if (storedFolder.isEmpty())
            return;
        const QDir dir(NativePath(storedFolder));
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            exact_.insert(name);
            folded_.insert(name.toCaseFolded());
        }
    }

    bool holds(const QString &name) const
    {
        if (name.isEmpty() || !IsNameInsideFolder(name))
            return false;
        return exact_.contains(name) || folded_.contains(name.toCaseFolded());
    }

private:
    QSet<QString> exact_;
    QSet<QString> folded_;
};

void AddEntry(SearchResults &results, int ruleType, std::int32_t id, const QString &text, const QString &fileName)
{
    if (SearchResult *r = results.Add(QString(), ruleType, id)) {
        r->Text = text;
        r->FileName = fileName;
    }
}

// Runs a query over the project and hands each row to the step; a query that cannot be read
// contributes nothing.
template <typename Step>
void EachRow(const QString &sql, Step step)
{
    Ignoring([&] {
        const dao::DatabasePtr db = GetProjectDB();
        if (!db)
            return;
        for (auto rs = db->OpenRecordset(sql); !rs->Eof(); rs->MoveNext())
            step(*rs);
    });
}

// One entry per row whose file (column `fileColumn`) is missing from the folder.
void CheckRows(SearchResults &results, const QString &sql, const FolderFiles &folder, int ruleType, int idColumn,
               int textColumn, int fileColumn, bool textIsFileName = false)
{
    EachRow(sql, [&](const dao::Recordset &rs) {
        const QString file = DBText(rs.Value(fileColumn)).trimmed();
        if (folder.holds(file))
            return;
        const QString text = textIsFileName ? QStringLiteral("(") + file + QStringLiteral(")") : DBText(rs.Value(textColumn));
        AddEntry(results, ruleType, ValLong(DBText(rs.Value(idColumn))), text, file);
    });
}

QString JoinedOrgQuery(const char *table, const char *idField, const char *fields, const char *join)
{
    const QString t = QLatin1String(table);
    const QString org = t + QStringLiteral("_ORGFILES");
    const QString id = QLatin1String(idField);
    return QStringLiteral("SELECT %1, %2.FileName, %2.vno FROM %3 %4 JOIN %2 ON %3.%5 = %2.%5 ORDER BY %3.%5, %2.vno;")
        .arg(QLatin1String(fields), org, t, QLatin1String(join), id);
}

struct KindLabel
{
    int ruleType;
    const char *key;
    const char16_t *label02;
    const char16_t *label03;
};

constexpr KindLabel kKinds[] = {
    {1, "drawings", u"発注図面", u"発注図"},
    {2, "spec", u"発注図面(特記仕様書)", u"発注図(特記仕様書)"},
    {3, "meet", u"打合せ簿", u"打合せ簿"},
    {4, "plan", u"施工計画書", u"施工計画書"},
    {5, "drawingf", u"完成図面", u"完成図"},
    {7, "othrs", u"その他資料", u"その他資料"},
    {8, "facility", u"設備図書", u"設備図書"},
    {9, "b_plan", u"施工計画書", u"施工計画書"},
    {10, "b_sched", u"工程表", u"工程表"},
    {11, "b_meet", u"打合せ簿", u"打合せ簿"},
    {12, "b_mater", u"機材関係資料", u"機材関係資料"},
    {13, "b_proce", u"施工関係資料", u"施工関係資料"},
    {14, "b_inspe", u"検査関係資料", u"検査関係資料"},
    {15, "b_salva", u"発生材関係資料", u"発生材関係資料"},
    {16, "b_drawf", u"完成図", u"完成図"},
    {17, "b_maint", u"保全に関する資料", u"保全に関する資料"},
    {18, "b_othrs", u"その他資料", u"その他資料"},
};

const KindLabel *FindKind(int ruleType)
{
    for (const KindLabel &k : kKinds)
        if (k.ruleType == ruleType)
            return &k;
    return nullptr;
}

} // namespace

SearchResults FindBrokenLinks()
{
    SearchResults results;
    Guideline guideline;
    Ignoring([&] { guideline = ProjectGuideline(); });
    const bool family02 = guideline.IsFamily02();

    CheckRows(results, QStringLiteral("SELECT zumenid, ZumenName, ZumenFileName FROM tDRAWING_S ORDER BY zumenid"),
              FolderFiles(GetDrawingSFolder()), 1, 0, 1, 2);
    CheckRows(results, QStringLiteral("SELECT id, FileName FROM tDRAWING_S_SPECFILES ORDER BY id"),
              FolderFiles(GetSpecFolder()), 2, 0, 1, 1, true);
    CheckRows(results, JoinedOrgQuery("tMEET", "meetid", "tMEET.meetid, tMEET.serialno, tMEET.meetname", "LEFT"),
              FolderFiles(GetMeetOrgFolder()), 3, 1, 2, 3);
    CheckRows(results, JoinedOrgQuery("tPLAN", "planid", "tPLAN.planid, tPLAN.serialno, tPLAN.planname", "LEFT"),
              FolderFiles(GetPlanOrgFolder()), 4, 1, 2, 3);
    CheckRows(results, QStringLiteral("SELECT zumenid, ZumenName, ZumenFileName FROM tDRAWING_F ORDER BY zumenid"),
              FolderFiles(GetDrawingFFolder()), 5, 0, 1, 2);
    // An other document without original files is no broken link: the files are all it delivers.
    const FolderFiles othrsOrg(GetOthrsOrgFolder());
    if (family02)
        CheckRows(results,
                  JoinedOrgQuery("tOTHRS", "othrsid", "tOTHRS.othrsid, tOTHRS.serialno, tOTHRS.othrsname", "INNER"),
                  othrsOrg, 7, 1, 2, 3);
    else
        CheckRows(results,
                  JoinedOrgQuery("tOTHRS", "othrsid", "tOTHRS.othrsid, tOTHRS.othrsname, tOTHRS_ORGFILES.serialno",
                                 "INNER"),
                  othrsOrg, 7, 0, 1, 3);
    CheckRows(results,
              JoinedOrgQuery("tFACILITY", "facilityid",
                             "tFACILITY.facilityid, tFACILITY.serialno, tFACILITY.facilityname", "LEFT"),
              FolderFiles(GetFacilityOrgFolder()), 8, 1, 2, 3);
    return results;
}

SearchResults FindBrokenBuildLinks()
{
    SearchResults results;
    int ruleType = 9;
    for (const char *k : kBuildingKinds) {
        const QString kind = QLatin1String(k);
        const QString table = GetBuildDataTableName(kind);
        const QString org = GetBuildOrgTableName(kind);
        CheckRows(results, QStringLiteral("SELECT [DataID], [DataName], [DataFileName] FROM %1 ORDER BY [DataID]").arg(table),
                  FolderFiles(GetBuildDataFolder(kind)), ruleType, 0, 1, 2);
        CheckRows(results,
                  QStringLiteral("SELECT T.DataID, T.DataName, O.FileName, O.vno FROM %1 AS T LEFT JOIN %2 AS O "
                                 "ON T.DataID = O.DataID ORDER BY T.DataID, O.vno;")
                      .arg(table, org),
                  FolderFiles(GetBuildOrgFolder(kind)), ruleType, 0, 1, 2);
        ++ruleType;
    }
    return results;
}

SearchResults FindBrokenLinksOfProject(int indexRule)
{
    return Guideline::OfIndexC(indexRule).IsBuildingWorks() ? FindBrokenBuildLinks() : FindBrokenLinks();
}

QString BrokenLinkCategoryKey(int ruleType)
{
    const KindLabel *k = FindKind(ruleType);
    return k ? QString::fromLatin1(k->key) : QString();
}

QString BrokenLinkKindLabel(int ruleType, int indexRule)
{
    const KindLabel *k = FindKind(ruleType);
    if (!k)
        return QString();
    const bool family02 = Guideline::OfIndexC(indexRule).IsFamily02();
    return QString::fromUtf16(family02 ? k->label02 : k->label03);
}

QList<BrokenLinkRow> BrokenLinkRows(const SearchResults &entries, int indexRule)
{
    QList<BrokenLinkRow> rows;
    qsizetype widest = 0;
    for (const SearchResult &e : entries) {
        BrokenLinkRow row;
        row.kind = BrokenLinkKindLabel(e.RuleType, indexRule);
        row.number = QString::number(e.ID);
        row.name = e.Text;
        row.fileName = e.FileName.isEmpty() ? QStringLiteral("(ファイル未登録)") : e.FileName;
        row.categoryKey = BrokenLinkCategoryKey(e.RuleType);
        widest = std::max(widest, row.number.size());
        rows << row;
    }
    for (BrokenLinkRow &row : rows)
        row.number = row.number.rightJustified(widest, u' ');
    return rows;
}

} // namespace dt
