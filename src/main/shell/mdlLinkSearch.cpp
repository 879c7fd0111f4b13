// The broken-link search. Each category folder is listed once, so a project with thousands of
// drawings costs one folder listing, not a search of the disk per name; a stored name that is not a
// plain name of that folder (a separator, "..") cannot be there and counts as missing. The stored
// names come from the searches' data module.
#include "shell/mdlLinkSearch.h"

#include "categories/CategoryData.h"
#include "categories/mdlRuleBuild.h"
#include "categories/mdlSearchDB.h"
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

// The stored names a folder does not hold, asked of the searches' data module.
FileNameFilter MissingFrom(const FolderFiles &folder)
{
    return [&folder](const QString &file) { return !folder.holds(file); };
}

// One entry per named file missing from the folder; `fileAsName` lists it by its file name.
void AddMissing(SearchResults &results, const std::vector<NamedFile> &missing, int ruleType, bool fileAsName = false)
{
    for (const NamedFile &f : missing) {
        const QString text = fileAsName ? QStringLiteral("(") + f.fileName + QStringLiteral(")") : f.name;
        AddEntry(results, ruleType, ValLong(f.number), text, f.fileName);
    }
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

    const FolderFiles drawingS(GetDrawingSFolder()), spec(GetSpecFolder()), meetOrg(GetMeetOrgFolder()),
        planOrg(GetPlanOrgFolder()), drawingF(GetDrawingFFolder()), othrsOrg(GetOthrsOrgFolder()),
        facilityOrg(GetFacilityOrgFolder());
    AddMissing(results, ReadDrawingFiles(27, MissingFrom(drawingS)), 1);
    AddMissing(results, ReadSpecFiles(MissingFrom(spec)), 2, true);
    AddMissing(results, ReadMeetOriginalFiles(MissingFrom(meetOrg)), 3);
    AddMissing(results, ReadPlanOriginalFiles(MissingFrom(planOrg)), 4);
    AddMissing(results, ReadDrawingFiles(31, MissingFrom(drawingF)), 5);
    // An other document without original files is no broken link: the files are all it delivers.
    AddMissing(results, ReadOthrsOriginalFiles(family02, MissingFrom(othrsOrg)), 7);
    AddMissing(results, ReadFacilityOriginalFiles(MissingFrom(facilityOrg)), 8);
    return results;
}

SearchResults FindBrokenBuildLinks()
{
    SearchResults results;
    int ruleType = 9;
    for (const char *k : kBuildingKinds) {
        const QString kind = QLatin1String(k);
        const FolderFiles data(GetBuildDataFolder(kind)), org(GetBuildOrgFolder(kind));
        AddMissing(results, ReadBuildDataFiles(kind, MissingFrom(data)), ruleType);
        AddMissing(results, ReadBuildOriginalFiles(kind, MissingFrom(org)), ruleType);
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
