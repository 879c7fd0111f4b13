// The maintenance tools of the Tools menu: compacting and repairing a project or photo database,
// the user's virus checker and the delivery-disc check program. No widgets: questions, warnings and
// file choices go through the message seam, and what the main window must do around a compaction
// (closing and reopening the project) is asked through MaintenanceHost.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace dt {

// ---- Compaction ----------------------------------------------------------------------------------

// The work files of one compaction in the database's folder: "~dtN.bak" receives the compacted
// copy, "~dtM.tmp" holds the old file while the two are swapped (N the first free number from 1, M
// the first free one after N).
struct CompactWorkNames
{
    QString bak;
    QString tmp;
};
CompactWorkNames ChooseCompactWorkNames(const QString &folder);

// The file operations of a compaction, replaceable so that a test can make any of them fail. Each
// raises a RuntimeError on failure. `rename` replaces a file under the new name where the file
// system can do that in one step. `keepAside`, where there is one, gives the file a second name
// (a hard link) and answers whether it could: the old file then stands under its work name without
// ever leaving its own, and the compacted copy replaces it in one step, so that a program killed in
// the middle of the swap leaves the database under its name.
struct CompactFileOps
{
    std::function<void(const QString &source, const QString &destination)> compact;
    std::function<void(const QString &from, const QString &to)> rename;
    std::function<void(const QString &path)> remove;
    std::function<bool(const QString &file, const QString &secondName)> keepAside;
    // The bytes free on the disk that holds the folder (none on a disc or a read-only image).
    std::function<qint64(const QString &folder)> freeBytes;
};
CompactFileOps DefaultCompactFileOps();

// Compacts the database file (native path) through the work names and puts the compacted copy
// under the file's own name. A failure at any step is raised after what was done is undone as far
// as it goes, so that a database always stands under the file's name and no work file is left.
void CompactDatabaseFile(const QString &target, const CompactWorkNames &names,
                         const CompactFileOps &ops = DefaultCompactFileOps());

// Why a database file (native path) cannot be compacted where it lies: its folder or the file itself
// is read-only. Empty when it can.
QString CompactRefusal(const QString &target);

// What the compaction asks of the main window.
struct MaintenanceHost
{
    QWidget *owner = nullptr;
    std::function<bool()> projectOpen;
    // Closes the project (true when it is closed) and opens the one in a folder again.
    std::function<bool()> closeProject;
    std::function<void(const QString &folder)> openProject;
    std::function<void()> repaint;
    CompactFileOps ops = DefaultCompactFileOps();
};

// TOOL_COMPACT.
void CompactProjectData(const MaintenanceHost &host);
// The file the user chooses to compact when no project is open; empty when cancelled or missing.
QString ChooseCompactTarget(QWidget *owner);

// ---- Outside checkers ----------------------------------------------------------------------------

// The delivery-disc check program of an index standard ("xmlckc2.exe" …); empty for none.
QString DiskCheckProgram(int indexRule);

// TOOL_VIRUSCHK: starts the configured checker, or offers to set it up; `showOptions` opens the
// options on the given page.
void RunVirusCheck(QWidget *owner, const std::function<void(const QString &page)> &showOptions);
// TOOL_DISKCHK.
void RunDiskCheck(QWidget *owner, int indexRule);

} // namespace dt
