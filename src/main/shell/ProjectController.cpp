// Project operations of the main window. Every path that opens a project closes the open one
// first, so a project is never shown with the previous project's check results; closing waits for
// the photo application, which writes photo.dt while it runs.
#include "shell/ProjectController.h"

#include "categories/FileJournal.h"
#include "categories/mdlRuleCommon.h"
#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "shell/frmCreateNewC.h"
#include "shell/frmSelectStandardC.h"
#include "shell/frmSelectTask.h"
#include "shell/frmSelectTaskModel.h"
#include "shell/mdlRecent.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QThread>
#include <QVariant>
#include <QWidget>

namespace dt {

namespace {

std::unique_ptr<QObject> &launcherSlot()
{
    static std::unique_ptr<QObject> launcher;
    return launcher;
}

constexpr int kPhotoWaitTries = 31;

// Re-enables the owner when the operation ends, however it ends.
class DisabledWhile
{
public:
    explicit DisabledWhile(QWidget *w) : w_(w)
    {
        if (w_)
            w_->setEnabled(false);
    }
    ~DisabledWhile()
    {
        if (w_)
            w_->setEnabled(true);
    }
    DisabledWhile(const DisabledWhile &) = delete;
    DisabledWhile &operator=(const DisabledWhile &) = delete;

private:
    QWidget *w_;
};

} // namespace

QObject *GetPhotoLauncher(bool create)
{
    std::unique_ptr<QObject> &slot = launcherSlot();
    if (!slot && create)
        slot = CreatePhotoLauncher();
    return slot.get();
}

void SetPhotoLauncher(std::unique_ptr<QObject> launcher)
{
    launcherSlot() = std::move(launcher);
}

bool IsPhotoLauncherBusy()
{
    const QObject *launcher = GetPhotoLauncher(false);
    return launcher && launcher->property("Busy").toBool();
}

ProjectController::ProjectController(ProjectWindow &window, QObject *parent) : QObject(parent), window_(window) {}

ProjectController::~ProjectController() = default;

void ProjectController::showModal(QDialog *dialog)
{
    if (runModal_)
        runModal_(dialog);
    else
        dialog->exec();
}

QString ProjectController::Caption() const
{
    return projectOpen_ ? GetAppTitle() + QStringLiteral(" - ") + GetKojiName() : GetAppTitle();
}

void ProjectController::setCaption()
{
    if (QWidget *owner = window_.projectOwner())
        owner->setWindowTitle(Caption());
}

bool ProjectController::WaitForPhotoApplication()
{
    {
        PointerHourglass hourglass;
        for (int i = 0; i < kPhotoWaitTries && IsPhotoLauncherBusy(); ++i) {
            // Painting and timers go on; clicks and keys wait, so no command starts meanwhile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(photoWaitStepMs_);
        }
    }
    return IsPhotoLauncherBusy();
}

void ProjectController::warnPhotoApplicationRuns()
{
    ui::MsgBox(QStringLiteral("Lumenark が実行中です。先に Lumenark を終了して下さい。"), GetAppTitle(), ui::Icon::Warning,
               ui::Buttons::Ok, 0, window_.projectOwner());
}

void ProjectController::tellNewProjectFailed(const QString &folder, const RuntimeError &fault)
{
    ui::MsgBox(QStringLiteral("新しい工事データを開けませんでした。\n") + DisplayPath(folder) + QStringLiteral("\n\n") +
                   RuntimeErrorPrompt(fault),
               GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, window_.projectOwner());
}

bool ProjectController::projectFolderFound(const QString &folder)
{
    if (IsExistingFolder(folder))
        return true;
    QWidget *owner = window_.projectOwner();
    ui::MsgBox(QStringLiteral("ファイルが見つかりません。\n") + DisplayPath(folder),
               owner ? owner->windowTitle() : GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
    return false;
}

void ProjectController::OpenProject(const QString &folder)
{
    if (projectFolderFound(folder))
        openProject(folder, nullptr);
}

bool ProjectController::openProject(const QString &folder, std::optional<RuntimeError> *fault)
{
    bool opened = false;
    {
        PointerHourglass hourglass;
        opened = fault ? OpenProjectDB(folder, *fault) : OpenProjectDB(folder);
        // What a program stopped half-way left of its files is settled before anything is shown.
        if (opened)
            SettleFileJournals();
    }
    if (!opened) {
        window_.StopAutoBackup();
        if (!fault)
            ui::MsgBox(QStringLiteral("ファイルの読み込みに失敗しました。"), GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0,
                       window_.projectOwner());
        return false;
    }
    projectOpen_ = true;
    window_.StopAutoBackup();
    window_.ArmAutoBackup();
    AddRecentFile(folder);
    AddRecentFolder(GetParentPath(folder));
    setCaption();
    window_.PresentProject();
    window_.SetDBWatch(true);
    emit projectOpened(folder);
    return true;
}

void ProjectController::SwitchToProject(const QString &folder)
{
    // The folder is looked for before the open project is closed: a project that has gone leaves
    // the open one as it was.
    if (projectFolderFound(folder) && CloseProject())
        OpenProject(folder);
}

bool ProjectController::CloseProject()
{
    if (WaitForPhotoApplication()) {
        warnPhotoApplicationRuns();
        return false;
    }
    const bool wasOpen = projectOpen_;
    projectOpen_ = false;
    window_.StopAutoBackup();
    window_.SetDBWatch(false);
    window_.ReleaseCheckObject();
    CloseProjectDB();
    setCaption();
    window_.PresentNoProject();
    if (wasOpen)
        emit projectClosed();
    return true;
}

void ProjectController::CreateNewProject()
{
    if (WaitForPhotoApplication()) {
        warnPhotoApplicationRuns();
        return;
    }
    QWidget *owner = window_.projectOwner();
    DisabledWhile disabled(owner);
    std::unique_ptr<frmCreateNewC> dialog;
    {
        PointerHourglass hourglass;
        dialog = std::make_unique<frmCreateNewC>(owner);
    }
    showModal(dialog.get());
    if (owner)
        owner->repaint();
    if (dialog->Create()) {
        // The new project exists on disk either way. It is tried as it will be used, reading and
        // writing, before the open project is closed: a new project that would not serve is no
        // reason to close the one the user works in. Should its opening fail after all, the
        // project that was open is opened again; either way the user reads one message.
        const QString folder = RemoveTrailingBackslash(dialog->FolderPath());
        const QString previous = projectOpen_ ? GetProjectFolder() : QString();
        std::optional<RuntimeError> fault = TryProjectDB(folder);
        if (fault) {
            tellNewProjectFailed(folder, *fault);
        } else if (CloseProject()) {
            if (openProject(folder, &fault)) {
                SelectStandards();
                window_.RunTreeClick();
                window_.ShowProjectInfo(0);
            } else {
                tellNewProjectFailed(folder, *fault);
                if (!previous.isEmpty())
                    OpenProject(previous);
            }
        }
    }
    PointerHourglass hourglass;
    dialog.reset();
}

void ProjectController::ShowTaskMenu(int page)
{
    QWidget *owner = window_.projectOwner();
    DisabledWhile disabled(owner);
    std::unique_ptr<frmSelectTask> menu;
    {
        PointerHourglass hourglass;
        menu = std::make_unique<frmSelectTask>(owner);
    }
    menu->setViewIndex(InitialTaskPage(page, menu->ViewIndex()));
    showModal(menu.get());
    if (owner)
        owner->repaint();
    switch (menu->SelTask()) {
    case seltask::CreateProject:
        CreateNewProject();
        break;
    case seltask::OpenProject:
        SwitchToProject(RemoveTrailingBackslash(menu->SelPathName()));
        break;
    case seltask::Export:
        window_.StartExportWizard();
        break;
    case seltask::ImportDelivered:
        window_.StartImportWizard();
        break;
    case seltask::ImportDeliveredPhoto:
        window_.StartPhotoXmlImportWizard();
        break;
    case seltask::ImportPhotoApplication:
        window_.StartPhotoAppImportWizard();
        break;
    default:
        break;
    }
}

void ProjectController::SelectStandards()
{
    QWidget *owner = window_.projectOwner();
    frmSelectStandardC dialog(owner);
    showModal(&dialog);
    if (owner)
        owner->repaint();
    // A new project's record is filled as the dialog opens, even when the user then cancels: the
    // tree, the commands and the check must not go on showing the empty record's civil works.
    if (dialog.RecordWritten()) {
        window_.PresentStandards();
        window_.ResetDataCheck();
    }
}

void ProjectController::SelectStandardRequest(std::int32_t &indexC, std::int32_t &drawingS, std::int32_t &drawingF,
                                              std::int32_t &photo)
{
    SelectStandards();
    Ignoring([&] {
        const StandardTypes record = GetStandardTypes();
        indexC = record[standard::IndexC];
        drawingS = record[standard::DrawingS];
        drawingF = record[standard::DrawingF];
        photo = record[standard::Photo];
    });
}

} // namespace dt
