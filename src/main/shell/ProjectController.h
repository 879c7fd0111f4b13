// The main window's project operations: opening, closing and creating a project, the task menu and
// the applied standards. These are the only places that change whether and which project is open.
// The window's own steps (tree, tools, layout, backup, the check object) are asked through
// ProjectWindow, so the operations run and are tested without the main window.
#pragma once

#include "common/RuntimeError.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace dt {

// What the main window does around the database work. Every step is optional: the defaults do
// nothing, and a step that fails is skipped.
class ProjectWindow
{
public:
    virtual ~ProjectWindow() = default;
    // The window that owns the dialogs and carries the caption.
    virtual QWidget *projectOwner() = 0;

    virtual void StopAutoBackup() {}
    virtual void ArmAutoBackup() {}
    // Creates the database-watch timer on first use and switches watching on or off.
    virtual void SetDBWatch(bool on) { (void)on; }
    // Releases the check object with its result and result list.
    virtual void ReleaseCheckObject() {}
    // Drops the check object's result (when the window holds one).
    virtual void ResetDataCheck() {}
    // A project was opened: build the folder tree, enable the project tools, lay the window out
    // for a project, select the root node and run its click handling; repaint.
    virtual void PresentProject() {}
    // The project was closed: refresh the node description, disable the project tools, lay the
    // window out without a project.
    virtual void PresentNoProject() {}
    // The applied standards changed: show or hide the tools that depend on the index standard,
    // rebuild the folder tree and select its root node.
    virtual void PresentStandards() {}
    // Fills the views for the selected node at once, without waiting for the tree-click timer.
    virtual void RunTreeClick() {}
    // The construction-information window with the cursor on the given field.
    virtual void ShowProjectInfo(int cursorPosition) { (void)cursorPosition; }
    // The tasks of the task menu carried out by other parts of the window.
    virtual void StartExportWizard() {}
    virtual void StartImportWizard() {}
    virtual void StartPhotoXmlImportWizard() {}
    virtual void StartPhotoAppImportWizard() {}
};

// ---- The photo application started by this program -------------------------------------------

// The one launcher object, kept until the program ends; created through the component factory on
// the first photo command (create = true). Nothing when it cannot be created.
QObject *GetPhotoLauncher(bool create);
// Replaces the kept launcher (nullptr releases it).
void SetPhotoLauncher(std::unique_ptr<QObject> launcher);
// The launcher's Busy: false without a launcher object or when it does not answer.
bool IsPhotoLauncherBusy();

class ProjectController : public QObject
{
    Q_OBJECT

public:
    explicit ProjectController(ProjectWindow &window, QObject *parent = nullptr);
    ~ProjectController() override;

    bool projectOpen() const { return projectOpen_; }

    // True while the photo application still runs after waiting up to about 3 seconds; window
    // input is held back while waiting, so no command can start in the middle.
    bool WaitForPhotoApplication();
    void OpenProject(const QString &folder);
    // Opens the project in a folder in place of the open one: a folder that is not there is told
    // and changes nothing (the open project stays); else the open project is closed first, and
    // nothing is opened when it cannot be.
    void SwitchToProject(const QString &folder);
    // False (nothing closed) while the photo application runs.
    bool CloseProject();
    void CreateNewProject();
    // The task menu on a page (1 opens on the project list) and carrying out its choice.
    void ShowTaskMenu(int page);
    // The applied-standards dialog; afterwards the window follows the record whenever the dialog wrote it.
    void SelectStandards();
    // The check object's request to choose standards: the dialog, then the record's index,
    // ordering-drawing, completion-drawing and photo codes, changed or not.
    void SelectStandardRequest(std::int32_t &indexC, std::int32_t &drawingS, std::int32_t &drawingF, std::int32_t &photo);

    // The caption: the application title, with a project " - " and its name.
    QString Caption() const;

    // How a modal dialog is shown (exec unless replaced; tests drive the dialog instead).
    using ModalRunner = std::function<void(QDialog *dialog)>;
    void setModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }
    // The pause between two questions to the photo application (100 ms).
    void setPhotoWaitStep(int milliseconds) { photoWaitStepMs_ = milliseconds; }

signals:
    void projectOpened(const QString &folder);
    void projectClosed();

private:
    void showModal(QDialog *dialog);
    void warnPhotoApplicationRuns();
    // Whether a project folder is there; when not, the user is told which one is missing.
    bool projectFolderFound(const QString &folder);
    // Opens the project of a folder that is there. A failure is told, or with `fault` handed back
    // and the database's first write tried as well (a new project); false when nothing opened.
    bool openProject(const QString &folder, std::optional<RuntimeError> *fault);
    // The one message of a new project that could not be opened: its folder and the fault.
    void tellNewProjectFailed(const QString &folder, const RuntimeError &fault);
    void setCaption();

    ProjectWindow &window_;
    bool projectOpen_ = false;
    ModalRunner runModal_;
    int photoWaitStepMs_ = 100;
};

} // namespace dt
