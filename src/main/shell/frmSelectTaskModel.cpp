// Task-menu rules. Project summaries are read from a connection of their own, read-only, so that
// listing projects never joins the open project's transactions.
#include "shell/frmSelectTaskModel.h"
#include "categories/FileJournal.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "database/ProjectRecord.h"
#include "database/mdlDTDB.h"
#include "platform/dao/Dao.h"
#include "platform/shell/Trash.h"
#include "platform/ui/MessageSeam.h"
#include "shell/mdlRecent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dt {

// A page's place in this list is its number, and a link's place in its page is the link number.
// LinkTask and LinkDescription match on those numbers, so moving an entry here means changing
// both. Pages 1 and 2 carry no titles or links because they are the project lists.
QList<TaskPage> TaskPages()
{
    const QString choose = QStringLiteral("・ 作業を選択してください。");
    return {
        {QStringLiteral("新規作成"), QStringLiteral("新規作成"), choose, {QStringLiteral(" 新しくデータを作成する")}},
        {QStringLiteral("データを開く"), {}, {}, {}},
        {QStringLiteral("最近のデータ"), {}, {}, {}},
        {QStringLiteral("インポート"), QStringLiteral("インポート"), choose,
         {QStringLiteral(" 提出データ(INDEX_C.XML)を読み込む"), QStringLiteral(" 写真提出データ(PHOTO.XML)のみ読み込む"),
          QStringLiteral(" Lumenark データを読み込む")}},
        {QStringLiteral("エクスポート"), QStringLiteral("エクスポート"), choose, {QStringLiteral(" 提出データを作成する")}},
        {QStringLiteral("トピックス"), QStringLiteral("トピックス"), QStringLiteral("・ 新機能、便利な使い方などの紹介です。"), {}},
        {QStringLiteral("リンク"), QStringLiteral("リンク"), QStringLiteral("・ CALS/EC に関連したホームページへのリンク集です。"), {}},
    };
}

// The remembered page wins only when both pages are project lists: requested 1 with restored 2
// gives 2, while requested 0 with restored 2 stays 0. A restored -1 also leaves the request in
// force.
int InitialTaskPage(int requested, int restored)
{
    const auto isListPage = [](int page) { return page == 1 || page == 2; };
    return isListPage(requested) && isListPage(restored) ? restored : requested;
}

int LinkTask(int page, int link)
{
    if (page == 0 && link == 0)
        return seltask::CreateProject;
    // Adds the link number to the first import task, so the three import tasks must keep
    // consecutive values in the order of the links on page 3.
    if (page == 3 && link >= 0 && link <= 2)
        return seltask::ImportDelivered + link;
    if (page == 4 && link == 0)
        return seltask::Export;
    return seltask::None;
}

QString LinkDescription(int page, int link)
{
    const QString title = GetAppTitle();
    // Page and link are folded into one key, so page 3 with link 1 becomes 31. This stays
    // unambiguous while link numbers run from 0 to 9.
    switch (page * 10 + link) {
    case 0:
        return QStringLiteral("新規作成ウィザードを使用して、新しい工事データを作成します。");
    case 30:
        return QStringLiteral("提出データ読み込みウィザードを使用して、他社ソフトウェアで作成された提出データ（INDEX_C.XML）から、") +
               title + QStringLiteral(" のデータを作成します。") + QStringLiteral("INDEX_C.XML ファイル以下の全ての提出データを読み込みます。");
    case 31:
        return QStringLiteral("写真提出データ読み込みウィザードを使用して、他社ソフトウェアで作成された写真提出データ（PHOTO.XML）から、") +
               title + QStringLiteral(" のデータを作成します。") + QStringLiteral("写真に関するデータのみの読み込みを行います。");
    case 32:
        return QStringLiteral("Lumenarkデータ読み込みウィザードを使用して、") + title + QStringLiteral(" のデータを作成します。");
    case 40:
        return QStringLiteral("提出データ作成ウィザードを使用して、発注者に提出するための XML データを作成します。");
    default:
        return {};
    }
}

// ---- Project folders and their summaries ------------------------------------------------------

QString FormatSummaryDate(const QString &yyyymmdd)
{
    // Text too short to be a full date is shown as stored, which also covers an empty date. A full
    // one such as 20240315 becomes 2024/03/15.
    if (yyyymmdd.size() < 8)
        return yyyymmdd;
    return yyyymmdd.left(4) + u'/' + yyyymmdd.mid(4, 2) + u'/' + yyyymmdd.right(2);
}

// False has two meanings, told apart by fault: it stays empty when the file is missing or holds no
// program record, and carries the error when opening or reading throws.
bool TryReadProjectSummary(const QString &indexPath, ProjectSummary &summary, std::optional<RuntimeError> &fault)
{
    fault.reset();
    if (!FileExists(indexPath))
        return false;
    try {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        const dao::DatabasePtr db = ws->OpenDatabase(NativePath(GetShortPath(indexPath)), false, true,
                                                     QStringLiteral("MS Access;"));
        // The program record alone decides whether the database counts as a project. A missing
        // project record still gives true, with a summary that holds just the placeholder name.
        const bool ours = ReadProgramRecord(db).has_value();
        if (ours) {
            ProjectSummary read;
            if (const std::optional<ProjectRecord> koji = ReadProjectRecord(db)) {
                read.Name = koji->name;
                read.Year = koji->year;
                read.Number = koji->number;
                read.Place = koji->place;
                read.Begin = FormatSummaryDate(koji->begin);
                read.End = FormatSummaryDate(koji->end);
            }
            if (read.Name.isEmpty())
                read.Name = kNoProjectName.toString();
            // Filled in a local first, so an error while reading the records leaves the caller's
            // summary as it was.
            summary = read;
        }
        db->Close();
        ws->Close();
        return ours;
    } catch (const RuntimeError &e) {
        fault = e;
        return false;
    }
}

// Same result as TryReadProjectSummary, but a runtime error is reported here. A missing file or a
// database without a program record returns false silently.
bool ReadProjectSummary(const QString &indexPath, ProjectSummary &summary)
{
    std::optional<RuntimeError> fault;
    const bool read = TryReadProjectSummary(indexPath, summary, fault);
    if (fault)
        ReportRuntimeError(*fault);
    return read;
}

// Looks one level down and takes the subfolders that hold an index.dt, whether or not it can be
// read. The paths returned keep the backslash form; NativePath is applied just for the directory
// scan.
QStringList ListProjectFolders(const QString &folder)
{
    QStringList projects;
    const QString base = RemoveTrailingBackslash(folder);
    const QDir dir(NativePath(base));
    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const QString project = base + QLatin1Char('\\') + name;
        if (FileExists(project + QStringLiteral("\\index.dt")))
            projects.append(project);
    }
    return projects;
}

// When the folder has no projects below it, its parent is tried once, which helps when the folder
// given is itself a project. With D:\Works\A as input and a project in A, the listing comes back
// for D:\Works, so callers must take the folder from the result.
ProjectListing FindProjectFolders(const QString &folder)
{
    ProjectListing listing{RemoveTrailingBackslash(folder), ListProjectFolders(folder)};
    if (!listing.projects.isEmpty())
        return listing;
    const QString parent = GetParentPath(listing.folder);
    // At the top of a path there may be no parent, or the parent may equal the folder itself; the
    // empty listing is then returned for the folder asked for.
    if (parent.isEmpty() || parent == listing.folder || !IsExistingFolder(parent))
        return listing;
    const QStringList siblings = ListProjectFolders(parent);
    if (!siblings.isEmpty())
        listing = {parent, siblings};
    return listing;
}

// ---- Topic pages --------------------------------------------------------------------------------

QString TopicPagePath(int number)
{
    // The number is padded to four digits, so 7 gives id0007.htm. TopicNumberFromAddress relies on
    // that width to read it back.
    return GetAppPath() + QStringLiteral("\\doc\\id") + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) +
           QStringLiteral(".htm");
}

int TopicNumberFromAddress(const QString &address)
{
    const int dot = address.lastIndexOf(QStringLiteral(".htm"), -1, Qt::CaseInsensitive);
    // Covers both an address without .htm, where the index is -1, and one with fewer than four
    // characters before it.
    if (dot < 4)
        return -1;
    bool ok = false;
    const int number = address.mid(dot - 4, 4).toInt(&ok);
    return ok ? number : -1;
}

// Walks from current in the direction of step and wraps at both ends. With a step of 1 or -1 every
// number is tried once and current itself last, so a lone page finds itself; -1 means no page
// exists.
int NextTopicPage(int current, int step, const std::function<bool(int)> &exists)
{
    constexpr int kPages = 10000;
    int number = current;
    for (int tries = 0; tries < kPages; ++tries) {
        // The remainder of a negative number is negative in C++, hence the second round: from 0
        // with step -1, -1 becomes 9999.
        number = ((number + step) % kPages + kPages) % kPages;
        if (exists(number))
            return number;
    }
    return -1;
}

// ---- Deleting a project -------------------------------------------------------------------------

namespace {

// What a project folder holds of its own; anything else in it belongs to the user.
const QStringList kProjectFiles = {QStringLiteral("index.dt"), QStringLiteral("photo.dt"), QStringLiteral("工事納品書.xls"),
                                   QStringLiteral("工事納品書.xlsx")};
// A name added here is treated as the project's own, so that folder goes to the trash with
// everything in it, and no longer keeps the project folder alive.
const QStringList kProjectFolders = {QStringLiteral("DRAWINGS"), QStringLiteral("MEET"), QStringLiteral("PLAN"),
                                     QStringLiteral("DRAWINGF"), QStringLiteral("PHOTO"), QStringLiteral("OTHRS"),
                                     QStringLiteral("FACILITY"), QStringLiteral("Style"),
                                     QLatin1String(kProjectWorkFolder)};

void warn(const QString &text, const QString &title, QWidget *owner)
{
    ui::MsgBox(text, title, ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
}

// Puts an entry that went to the trash back where it was, with its trash record removed.
void restoreFromTrash(const QString &inTrash, const QString &original)
{
    const QFileInfo trashed(inTrash);
    // If the entry cannot be moved back, its trash record is kept, so the trash can still tell
    // where it came from.
    if (!QDir().rename(inTrash, original))
        return;
    // The record lies in the info folder beside the one holding the trashed entry: files/index.dt
    // belongs to info/index.dt.trashinfo.
    QFile::remove(trashed.dir().absolutePath() + QStringLiteral("/../info/") + trashed.fileName() +
                  QStringLiteral(".trashinfo"));
}

} // namespace

// Plans without touching the disk. A folder with index.dt, PHOTO and memo.txt gives the first two
// as items and leaves memo.txt; without memo.txt the single item is the folder itself.
ProjectDeletionPlan PlanProjectDeletion(const QString &folder)
{
    ProjectDeletionPlan plan;
    const QString base = RemoveTrailingBackslash(folder);
    const QDir dir(NativePath(base + u'\\'));
    // Every entry counts, hidden ones and those whose names no code page can show included: a
    // user's file must keep its folder alive.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // A root is never planned as a whole, whichever form of the path reveals it; its known entries
    // are still listed one by one.
    bool onlyProjectItems = !IsRootPath(base) && !IsRootPath(NativePath(base));
    for (const QString &entry : entries) {
        // Files and folders are checked against separate lists, so a plain file named PHOTO counts
        // as the user's.
        const bool isFile = QFileInfo(dir.filePath(entry)).isFile();
        const QStringList &own = isFile ? kProjectFiles : kProjectFolders;
        const bool known = own.contains(entry, Qt::CaseInsensitive);
        if (known)
            plan.items.append(base + u'\\' + entry);
        else
            onlyProjectItems = false;
    }
    // An empty folder also ends up here, since no foreign entry was met.
    if (onlyProjectItems) {
        plan.wholeFolder = true;
        plan.items = {base};
    }
    return plan;
}

// True means every planned item reached the trash. Declining the question returns false without a
// message; the other refusals and a failed move warn first.
bool DeleteProject(const QString &folder, const QString &name, QWidget *owner)
{
    const QString shown = name.isEmpty() ? kNoProjectName.toString() : name;
    // Nothing is ever deleted for good here, so the question always names the trash.
    const QString question = QStringLiteral("'") + shown + QStringLiteral("' を削除してもよろしいですか?\r\n") +
                             QStringLiteral("(削除された工事データは 'ごみ箱' へ移動されます)");
    if (ui::MsgBox(question, QStringLiteral("工事の削除"), ui::Icon::Question, ui::Buttons::YesNo, 1, owner) != ui::Answer::Yes)
        return false;

    const QString base = RemoveTrailingBackslash(folder);
    const QString open = GetProjectFolder();
    // Compared in normalised form, so another spelling of the open project's path is still caught.
    // The empty check covers the case of no open project.
    if (!open.isEmpty() && ComparablePath(open) == ComparablePath(base)) {
        warn(QStringLiteral("開いている工事を削除することはできません。"), kMenuTitle.toString(), owner);
        return false;
    }
    if (!IsExistingFolder(base + u'\\')) {
        warn(QStringLiteral("削除するフォルダが見つかりません。"), GetAppTitle(), owner);
        return false;
    }
    const ProjectDeletionPlan plan = PlanProjectDeletion(base);
    // Reached when everything in the folder is foreign to the project, or when a root holds
    // nothing known.
    if (plan.items.isEmpty()) {
        warn(QStringLiteral("削除するファイルが見つかりません。"), GetAppTitle(), owner);
        return false;
    }

    QList<QPair<QString, QString>> moved; // original, place in the trash
    for (const QString &item : plan.items) {
        const QString original = NativePath(item);
        QString inTrash;
        if (!shell::MoveToTrash(original, &inTrash)) {
            // A failed move undoes the earlier ones, latest first: if the third item fails, the
            // second goes back and then the first. This needs the trash location that MoveToTrash
            // reported for each.
            for (auto it = moved.crbegin(); it != moved.crend(); ++it)
                restoreFromTrash(it->second, it->first);
            warn(QStringLiteral("工事データをごみ箱に移動できなかったため、削除を取りやめました。工事データはそのまま残っています。\r\n"
                                "ごみ箱を使用できる場所にあるか、ほかのプログラムが工事データを使用していないか確認してください。"),
                 GetAppTitle(), owner);
            return false;
        }
        moved.append({original, inTrash});
    }
    return true;
}

} // namespace dt
