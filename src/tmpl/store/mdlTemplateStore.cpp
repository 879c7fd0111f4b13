// The category table is data: one row per key with its caption, parent and folder. The trees pick
// their rows by the guideline type, so no guideline code is compared here. The store is worked on in
// the user's data folder, since the install folder stays read-only while the program runs.
#include "tmpl/store/mdlTemplateStore.h"

#include "common/Guideline.h"
#include "common/basFileIO.h"
#include "common/basShell.h"
#include "common/mdlUserData.h"
#include "platform/fs/SaveFile.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace dt::tmpl {

namespace {

// Resolves category keys to folders below the template root and does every listing, count, copy
// and delete straight on the disk, so a result shows the folder as it is at that moment. A key
// goes through findCategory to its row, and GetTemplateRoot supplies the path in front of the
// row's folder. The trees take another path: a guideline chooses a list of keys, and nodeOf joins
// each key with its row. The constant tables are the only shared data. No set-up call is needed,
// because the first request for the root makes the user's copy.
struct Category
{
    const char *key;
    // Not unique: plan and b_plan share a caption, as do meet and b_meet, so rows are told apart
    // by key alone.
    const char16_t *caption;
    const char *parent;
    const char *folder; // below the Template folder
};

// Keys, captions and folders of every category. The folder of meet_houkoku is meet/hokoku, and the
// two folders of othrs lie in othrs/hokoku and othrs/dankai.
constexpr Category kCategories[] = {
    {"root", u"テンプレート フォルダ", "", ""},
    {"drawings", u"発注図面", "root", "drawings"},
    {"spec", u"特記仕様書", "drawings", "drawings/spec"},
    {"meet", u"打合せ簿", "root", "meet"},
    {"meet_shiji", u"指示", "meet", "meet/shiji"},
    {"meet_shodaku", u"承諾", "meet", "meet/shodaku"},
    {"meet_kyogi", u"協議", "meet", "meet/kyogi"},
    {"meet_teishutsu", u"提出", "meet", "meet/teishutsu"},
    {"meet_teiji", u"提示", "meet", "meet/teiji"},
    {"meet_houkoku", u"報告", "meet", "meet/hokoku"},
    {"meet_tsuchi", u"通知", "meet", "meet/tsuchi"},
    {"plan", u"施工計画書", "root", "plan"},
    {"drawingf", u"完成図面", "root", "drawingf"},
    {"othrs", u"その他資料", "root", "othrs"},
    {"othrs_folder1", u"工事履行報告書", "othrs", "othrs/hokoku"},
    {"othrs_folder2", u"段階確認書", "othrs", "othrs/dankai"},
    {"facility", u"設備図書", "root", "facility"},
    {"b_plan", u"施工計画書", "root", "b_plan"},
    {"b_sched", u"工程表", "root", "b_sched"},
    {"b_meet", u"打合せ簿", "root", "b_meet"},
    {"b_mater", u"機材関係資料", "root", "b_mater"},
    {"b_proce", u"施工関係資料", "root", "b_proce"},
    {"b_inspe", u"検査関係資料", "root", "b_inspe"},
    {"b_salva", u"発生材関係資料", "root", "b_salva"},
    {"b_drawf", u"完成図", "root", "b_drawf"},
    {"b_maint", u"保全に関する資料", "root", "b_maint"},
    {"b_othrs", u"その他資料", "root", "b_othrs"},
    {"report", u"報告書", "root", "report"},
    {"drawing", u"図面", "root", "drawing"},
    {"survey", u"測量", "root", "survey"},
    {"survey_kiten", u"基準点測量", "survey", "survey/kiten"},
    {"survey_suijun", u"水準測量", "survey", "survey/suijun"},
    {"survey_chikei", u"地形測量", "survey", "survey/chikei"},
    {"survey_rosen", u"路線測量", "survey", "survey/rosen"},
    {"survey_kasen", u"河川測量", "survey", "survey/kasen"},
    {"survey_youchi", u"用地測量", "survey", "survey/youchi"},
    {"survey_doc", u"ドキュメント", "survey", "survey/doc"},
    {"boring", u"地質", "root", "boring"},
    {"boring_data", u"ボーリング柱状図", "boring", "boring/data"},
    {"corepic", u"コア写真", "boring", "boring/corepic"},
    {"boring_gtst", u"土質試験及び地盤調査", "boring", "boring/gtst"},
    {"boring_othrs", u"その他の地質調査資料", "boring", "boring/othrs"},
};

// The match is exact, so "Meet" finds nothing. The pointer leads into the constant table and stays
// valid; nullptr means an unknown key.
const Category *findCategory(const QString &key)
{
    for (const Category &c : kCategories)
        if (key == QLatin1StringView(c.key))
            return &c;
    return nullptr;
}

// The key must have a row in kCategories, since the lookup result is used without a test. A key
// added to one of the tree lists therefore needs its table row too.
TemplateNode nodeOf(const char *key, bool expanded, bool counted)
{
    const Category *c = findCategory(QLatin1StringView(key));
    return TemplateNode{QString::fromLatin1(c->key), QString::fromUtf16(c->caption), QString::fromLatin1(c->parent),
                        expanded, counted};
}

// The tree nodes in order, each with whether it starts expanded.
struct TreeRow
{
    const char *key;
    bool expanded;
};

// The widest civil tree, 17 rows; TemplateCategoryTree leaves out meet_teiji or facility where the
// guideline calls for it. Keep parents ahead of their children, as TemplateNode promises.
constexpr TreeRow kConstructionTree[] = {
    {"root", true},          {"drawings", true},     {"spec", false},          {"meet", true},
    {"meet_shiji", false},   {"meet_shodaku", false}, {"meet_kyogi", false},   {"meet_teishutsu", false},
    {"meet_teiji", false},   {"meet_houkoku", false}, {"meet_tsuchi", false},  {"plan", false},
    {"drawingf", false},     {"othrs", true},         {"othrs_folder1", false}, {"othrs_folder2", false},
    {"facility", false},
};
// Plain keys are enough here, because each of these nodes starts collapsed and is counted.
constexpr const char *kBuildingCategories[] = {"b_plan",  "b_sched", "b_meet",  "b_mater", "b_proce",
                                               "b_inspe", "b_salva", "b_drawf", "b_maint", "b_othrs"};
constexpr TreeRow kDesignTree[] = {
    {"root", true},           {"report", true},         {"drawing", true},       {"survey", true},
    {"survey_kiten", false},  {"survey_suijun", false}, {"survey_chikei", false}, {"survey_rosen", false},
    {"survey_kasen", false},  {"survey_youchi", false}, {"survey_doc", false},   {"boring", true},
    {"boring_data", false},   {"corepic", false},       {"boring_gtst", false},  {"boring_othrs", false},
};

// Walks files only and makes folders as files need them, so an empty shipped folder is not carried
// over. AddTemplateFile makes such a category folder when the first template goes in.
void copyShippedTree(const QString &shipped, const QString &user)
{
    QDirIterator it(shipped, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // For the shipped file Template/meet/shiji/a.doc the relative path is meet/shiji/a.doc,
        // which lands at user + "/meet/shiji/a.doc".
        const QString target = user + QDir(shipped).relativeFilePath(file).prepend(u'/');
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy takes over the source's permissions, so a copy of a read-only file needs the
        // write bits added before the user can change it.
        if (QFile::copy(file, target))
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
}

} // namespace

QString GetTemplateRoot()
{
    const QString shipped = NativePath(GetShippedFilePath(QStringLiteral("Template")));
    const QString folder = GetUserDataFolder();
    if (folder.isEmpty())
        return shipped;
    const QString user = folder + QStringLiteral("/Template");
    if (!QFileInfo::exists(user) && QFileInfo(shipped).isDir()) {
        // Made once; what the user deletes later is not brought back.
        const QString temp = user + QStringLiteral(".seed");
        // Clears what an interrupted earlier run left, as QFile::copy does not overwrite existing
        // files.
        QDir(temp).removeRecursively();
        copyShippedTree(shipped, temp);
        // The rename gives the tree its final name only after the copying has ended. A run stopped
        // before this leaves just the .seed folder, and the next call starts over.
        if (!QDir().rename(temp, user))
            QDir(temp).removeRecursively();
    }
    // The path comes back even when no such folder exists, so callers test for the directory
    // themselves.
    return user;
}

QString GetTemplateCategoryFolder(const QString &key)
{
    const Category *c = findCategory(key);
    if (!c)
        return QString();
    const QString root = GetTemplateRoot();
    // The root row has an empty folder and yields the root without a trailing slash; meet_houkoku
    // yields root + "/meet/hokoku".
    return *c->folder ? root + u'/' + QString::fromLatin1(c->folder) : root;
}

// The construction code takes precedence: the design code matters only when the construction code
// is neither civil nor building works.
QList<TemplateNode> TemplateCategoryTree(std::int32_t stdTypeC, std::int32_t stdTypeD)
{
    const Guideline construction = Guideline::OfIndexC(stdTypeC);
    const Guideline design = Guideline::OfIndexD(stdTypeD);
    QList<TemplateNode> nodes;
    if (construction.IsCivilWorks()) {
        for (const TreeRow &row : kConstructionTree) {
            const QLatin1StringView key(row.key);
            if (key == QLatin1StringView("meet_teiji") && construction.IsAgricultural())
                continue;
            if (key == QLatin1StringView("facility") && !construction.HasFacility())
                continue;
            TemplateNode node = nodeOf(row.key, row.expanded, true);
            // Only the caption changes; key and folder stay those of facility. An agricultural
            // guideline with facilities thus gets 16 nodes, without meet_teiji.
            if (key == QLatin1StringView("facility") && construction.IsAgricultural())
                node.caption = QStringLiteral("完成図書");
            nodes << node;
        }
    } else if (construction.IsBuildingWorks()) {
        // Here the root is only a heading, so files lying directly in it are not counted, unlike
        // in the civil and design trees.
        nodes << nodeOf("root", true, false);
        for (const char *key : kBuildingCategories)
            nodes << nodeOf(key, false, true);
    } else if (design.IsDesignWork()) {
        for (const TreeRow &row : kDesignTree)
            nodes << nodeOf(row.key, row.expanded, true);
    } else {
        nodes << nodeOf("root", false, false);
    }
    return nodes;
}

QStringList EnumerateTemplates(const QString &folder)
{
    QStringList paths;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return paths;
    // A copy into the folder that was stopped half-way is no template: it goes now, and one still
    // being written is not listed.
    fs::RemoveAbandonedSaves(folder);
    QDir dir(folder);
    QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        if (!IsHiddenFile(path) && !IsSystemFile(path) && !fs::IsSaveInProgressName(name) && QFileInfo(path).isFile())
            paths << path;
    }
    return paths;
}

// False leaves the text untouched, while true with an empty text tells the caller to clear the old
// count.
bool TemplateCountText(const QString &key, QString &text)
{
    const QString folder = GetTemplateCategoryFolder(key);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const qsizetype count = EnumerateTemplates(folder).size();
    text = count > 0 ? QStringLiteral("(%1)").arg(count) : QString();
    return true;
}

QString TemplateSizeNumber(qint64 bytes)
{
    // Rounds up without adding to bytes first, which could overflow near the type's limit: 1 and
    // 1024 give 1, 1025 gives 2.
    const qint64 kb = bytes <= 0 ? 0 : (bytes - 1) / 1024 + 1;
    // The fixed English locale groups with commas whatever the user's settings: 1234567 bytes
    // become "1,206".
    return QLocale(QLocale::English).toString(kb);
}

// The width covers the number alone: 1025 bytes at width 5 give four spaces and "2 KB". A longer
// number is not cut.
QString TemplateSizeText(qint64 bytes, int width)
{
    return TemplateSizeNumber(bytes).rightJustified(width, u' ') + QStringLiteral(" KB");
}

QString FolderNotCreatedMessage()
{
    return QStringLiteral("フォルダが作成できなかったためファイルはコピーされませんでした。");
}

AddTemplateResult AddTemplateFile(const QString &key, const QString &source, QWidget *owner)
{
    AddTemplateResult result;
    const QString folder = GetTemplateCategoryFolder(key);
    const QString from = NativePath(source);
    if (folder.isEmpty() || !QFileInfo(from).isFile())
        return result;
    result.target = folder + u'/' + QFileInfo(from).fileName();
    // Must be read before the copy, since afterwards a file of that name is there in both cases.
    const bool existed = QFileInfo::exists(result.target);
    if (!CreateFolderPath(folder) || !QFileInfo(folder).isDir()) {
        result.kind = AddTemplateResult::FolderFailed;
        return result;
    }
    // The outcome is read from the disk: if no file was there before and none is there now, as
    // after a cancelled copy, the kind stays Nothing although target is set.
    ShellCopyFiles(from, result.target, fof::AllowUndo, owner);
    if (existed)
        result.kind = AddTemplateResult::Existed;
    else if (QFileInfo(result.target).isFile())
        result.kind = AddTemplateResult::Added;
    return result;
}

bool DeleteTemplateFile(const QString &path, QWidget *owner)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // The shell takes a list of null-terminated paths closed by one more null, hence the added
    // character.
    ShellDeleteFiles(path + QChar(0), fof::AllowUndo, owner);
    // Looking at the disk also covers a declined confirmation, which leaves the file and gives
    // false.
    return !QFileInfo::exists(path);
}

} // namespace dt::tmpl
