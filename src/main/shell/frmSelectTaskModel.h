// The rules of the task menu that need no window: its pages and links, which project folders a
// folder holds and what each project's summary says, the topic pages, and deleting a project.
#pragma once

#include "common/RuntimeError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace dt {

// What the menu asks its caller to do (SelTask).
namespace seltask {
inline constexpr int None = 0;
inline constexpr int CreateProject = 1;
inline constexpr int OpenProject = 2;
inline constexpr int Export = 3;
inline constexpr int ImportDelivered = 4;
inline constexpr int ImportDeliveredPhoto = 5;
inline constexpr int ImportPhotoApplication = 6;
} // namespace seltask

inline constexpr int kTaskPageCount = 7;
inline constexpr int kTopicsPage = 5;
inline constexpr QStringView kMenuTitle = u"メニュー";
inline constexpr QStringView kNoProjectName = u"(工事名称なし)";

struct TaskPage
{
    QString caption;     // the page button's caption (shown after blanks)
    QString heading;     // empty on the two list pages
    QString prompt;
    QStringList links;
};
QList<TaskPage> TaskPages();

// The page the menu opens on: a requested list page (1 or 2) gives way to the list page shown
// last; any other request is shown as asked.
int InitialTaskPage(int requested, int restored);
// The task a link chooses (seltask), and the description shown while the pointer is over it.
int LinkTask(int page, int link);
QString LinkDescription(int page, int link);

// ---- Project folders and their summaries ------------------------------------------------------

struct ProjectSummary
{
    QString Name;
    QString Year;
    QString Number;
    QString Place;
    QString Begin; // "yyyy/mm/dd"
    QString End;
};

// "yyyymmdd" as "yyyy/mm/dd" (characters 1-4, 5-6 and the last two); shorter texts stay as read.
QString FormatSummaryDate(const QString &yyyymmdd);

// False, silently, for a missing file or one whose tSYSINFO has no row; a file that cannot be
// opened or read gives false and its fault. An empty name reads as "(工事名称なし)".
bool TryReadProjectSummary(const QString &indexPath, ProjectSummary &summary, std::optional<RuntimeError> &fault);
// The same, showing a fault in the common error box.
bool ReadProjectSummary(const QString &indexPath, ProjectSummary &summary);

// The folders directly inside the folder that hold an index.dt, in name order.
QStringList ListProjectFolders(const QString &folder);

struct ProjectListing
{
    QString folder;        // the folder listed (no trailing backslash)
    QStringList projects;  // its project folders
};
// The projects of the folder; when it holds none and its parent does, the parent's (a project
// folder chosen as the place lists its neighbours).
ProjectListing FindProjectFolders(const QString &folder);

// ---- Topic pages --------------------------------------------------------------------------------

// Install folder + "\doc\id" + the number in four digits + ".htm".
QString TopicPagePath(int number);
// The number read from the four characters before ".htm" of an address; -1 when there are none.
int TopicNumberFromAddress(const QString &address);
// The next number after current in the step's direction (+1 up, -1 down) for which the page
// exists, wrapping between 9999 and 0; -1 when none is found in 10000 tries.
int NextTopicPage(int current, int step, const std::function<bool(int)> &exists);

// ---- Deleting a project -------------------------------------------------------------------------

struct ProjectDeletionPlan
{
    bool wholeFolder = false;
    QStringList items; // what goes to the trash, as stored paths
};
// The whole folder when it holds nothing but a project's own items; else only those items (a
// user's own files stay), none when the folder holds none of them or is a drive root with none.
ProjectDeletionPlan PlanProjectDeletion(const QString &folder);

// Asks, then moves the project into the trash. Refused for the open project and for a missing
// folder; when the trash cannot take every item, what was moved comes back and nothing is deleted.
// True when the project went to the trash.
bool DeleteProject(const QString &folder, const QString &name, QWidget *owner);

} // namespace dt
