// The program's one working window: the frame around the folder tree, the document list, the
// detail grid and the file list, its menus and toolbars, its start state and its shut-down, and the
// small services other parts ask of it (database-watch switch, delayed conversion notice).
#pragma once

#include "common/basMoveForm.h"
#include "common/frmTimer.h"
#include "shell/HintArea.h"
#include "shell/PaneLayout.h"
#include "shell/MainSearch.h"
#include "shell/mdlBackup.h"
#include "shell/PaneLayoutDriver.h"
#include "shell/ProjectController.h"
#include "shell/ToolStates.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QStatusBar;
class QTableView;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace dt {

class RecordCommands;
class frmLabelPrintDummy;

class CommandDispatcher;
struct LaunchContext;
class DetailGrid;
class MainCommandBar;
class MainViewsWiring;
class UHorzSplitter;
class UVertSplitter;

class frmMain : public QMainWindow, public ProjectWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The load steps: menus and toolbars, the window's rectangle and state from section Window,
    // the views, the no-project state; hides the splash at the end. Each step ignores its failure.
    void Load();

    // ---- Controls --------------------------------------------------------------------------------
    MainCommandBar *atbMain() const { return atbMain_; }
    CommandDispatcher *commands() const { return dispatcher_; }
    QTreeWidget *tvwFolderView() const { return tvwFolderView_; }
    // The rules the four views follow (selection, grid editing, display order).
    MainViewsWiring *viewRules() const { return viewRules_.get(); }
    QTreeWidget *lvwDocView() const { return lvwDocView_; }
    QTreeWidget *lvwFileView() const { return lvwFileView_; }
    DetailGrid *vfaDetailView() const { return vfaDetailView_; }
    QStatusBar *sbrMain() const { return sbrMain_; }
    QFrame *fraFolderView() const { return fraFolderView_; }
    QFrame *fraDocView() const { return fraDocView_; }
    QFrame *fraDetailView() const { return fraDetailView_; }
    QFrame *fraFileView() const { return fraFileView_; }
    QFrame *pnlLK() const { return pnlLK_; }
    QComboBox *cboFolderView() const { return cboFolderView_; }
    QLabel *imgInfo() const { return imgInfo_; }
    QLabel *lblInfoTitle() const { return lblInfoTitle_; }
    QLabel *lblInfoDetail() const { return lblInfoDetail_; }
    // The heading and the scrolled text of the hint under the folder tree.
    HintArea *hintArea() const { return hintArea_; }
    QLabel *lblHeader1Title() const { return lblHeader[0]; }
    QLabel *lblHeader1() const { return lblHeader[1]; }
    QLabel *lblHeader2Title() const { return lblHeader[2]; }
    QLabel *lblHeader2() const { return lblHeader[3]; }
    QToolButton *rbnAttach() const { return rbnAttach_; }
    QToolButton *rbnFile(int index) const;
    QToolButton *rbnFolder(int index) const;
    // The hidden drawing surface of the small file-type icons (basDrawIcon).
    QLabel *picSmallIcon() const { return picSmallIcon_; }
    // The folder the shell's Open dialogs start in: My Documents.
    QString cmdlgInitDir() const { return cmdlgInitDir_; }

    // ---- Window state ----------------------------------------------------------------------------
    bool layoutActive() const { return layoutActive_; }
    void setLayoutActive(bool active) { layoutActive_ = active; }
    int visiblePanes() const { return visiblePanes_; }
    void setVisiblePanes(int panes) { visiblePanes_ = panes; }
    PaneSizes &paneSizes() { return paneSizes_; }
    // Lays the panes out for the present state and size.
    void LayoutPanes();
    // True from a successful project open until the project is closed.
    bool projectOpen() const { return projects_->projectOpen(); }
    // Opening, closing and creating projects, the task menu and the applied standards.
    ProjectController *projects() const { return projects_; }
    // The record commands (new, add files, delete, open, file information) of the selection.
    RecordCommands *records() const { return records_.get(); }

    // Applies availability changes to the tools and keeps them for anyone who asks.
    void ApplyToolStates(const ToolStatePatch &patch);
    const ToolStateTable &toolStates() const { return toolStates_; }

    // ---- Services --------------------------------------------------------------------------------
    // The database watch: False and unchangeable until a project open made the watch object.
    bool DBWatchEnabled() const;
    void setDBWatchEnabled(bool enabled);
    // The watch object, made by the first project open (stays until shut-down).
    frmTimer *CreateWatchTimer();
    frmTimer *watchTimer() const { return mTimer_; }

    // The conversion notice, shown 100 ms later so that the grid finishes its edit first.
    void ShowConversionNoticeLater();
    QTimer *tmrShowStrConvMessage() const { return tmrShowStrConvMessage_; }

    // The minute timer of the automatic backup (switched by the backup); each tick is handed on as
    // BackupTick only when no transaction is open and no modal wait runs, else once they are over.
    QTimer *tmrBackup() const { return tmrBackup_; }
    static bool BackupTickAllowed(int transactionDepth, bool modalWindowOpen, int eventLoopLevel);

    // Ends the open project and puts the window into the no-project state; false (nothing closed)
    // while the project cannot be closed (the photo application still runs).
    bool CloseProject();

    // The task menu on one of its pages (1: the project list).
    void ShowTaskMenu(int page);

    // ---- Search, jump, maintenance, backup, options, data check and launches (frmMainTools.cpp) ----
    // Brings a record into view: its node, its row and its properties (see RecordJump).
    void JumpToRecord(const QString &categoryKey, const QString &id, const QString &name, bool fromSearch,
                      const QString &field = QString());
    MainSearch *search() const { return search_.get(); }
    // Releases the result list's toolbar button and hides the data check's result list.
    void HideCheckResultList();
    // How the tools show their modal dialogs (exec unless replaced; tests drive the dialog instead).
    using ModalRunner = std::function<void(QDialog *dialog)>;
    void setModalRunner(ModalRunner runner);
    // The options dialog, on a page when the key names one (StopAutoBackup before, ArmAutoBackup after).
    void ShowOptions(const QString &pageKey);
    AutoBackup *autoBackup() const { return backup_.get(); }
    // TOOL_COMPACT: compaction of the open project (closed and opened again) or of a chosen file.
    void CompactProjectData();
    // TOOL_DATACHK, TOOL_DATACHKSET and TOOL_CHKLIST.
    void RunDataCheck();
    void EditCheckSettings();
    void ToggleCheckResultList();
    QObject *checkObject() const { return checkObject_.get(); }
    // The components of TOOL_CANDIDATE, MASTER_TEMPLATE and TOOL_LABELPRINT.
    void ShowMasterEditor();
    void ShowTemplateMaster();
    void StartLabelDesigner();
    // The template a command starts from (see ChooseFileTemplate): the chooser is shown over the
    // window when several are registered; std::nullopt when the user cancelled it.
    std::optional<QString> ChooseTemplate(std::int32_t listType);
    // The hidden window that hosts the running label designer; nullptr while none runs.
    frmLabelPrintDummy *labelHost() const { return labelHost_.get(); }
    // TOOL_EXPFILELIST: the last export's file list saved as a workbook where the user chooses.
    void ExportSubmittedFiles();
    // IDM_UPDATECHECK: the update check; an installer it downloaded is handed to the desktop once the
    // window has shut down. While the window may not close (the photo application runs) the user is
    // told and nothing is started.
    void RunUpdateCheck();

    // ---- What the project operations ask of the window -------------------------------------------
    QWidget *projectOwner() override { return this; }
    void StopAutoBackup() override;
    void ArmAutoBackup() override;
    void ShowProjectInfo(int cursorPosition) override;
    void ReleaseCheckObject() override;
    void ResetDataCheck() override;
    void SetDBWatch(bool on) override;
    void PresentProject() override;
    void PresentNoProject() override;
    void PresentStandards() override;
    void RunTreeClick() override;
    void StartExportWizard() override;
    void StartImportWizard() override;
    void StartPhotoXmlImportWizard() override;
    void StartPhotoAppImportWizard() override;

signals:
    // One minute of the automatic backup has passed (see tmrBackup).
    void BackupTick();
    // The window has been shut down (after the settings were written and the objects released).
    void shutDown();

private slots:
    // The label designer was closed by the user.
    void onLabelDesignerTerminate();
    // Events of the check object.
    void onCheckStartDataCheck();
    void onCheckListHide();
    void onCheckJump(const QString &key, const QString &id, const QString &name, const QString &, const QString &);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    LaunchContext launchContext();
    // A sub-list command: the dialog shown; after OK the tree (rebuilt when asked) shows its root again.
    void editSubList(const std::function<bool()> &edit, bool rebuildTree);
    void createControls();
    void createViews();
    void setUpCommands();
    // The tree's root selected and focused, and the views filled for it at once, as a click on it
    // fills them: after a project opens, its standards change or its sub-folders were edited.
    void ShowRootNode();
    // Ends an edit in progress in the grid, its value stored (see DetailGrid::CommitEdit).
    void commitGridEdit();
    void restorePlacement();
    void savePlacement();
    void firstActivation();
    void onBackupTimer();
    void releaseOwnedObjects();
    // Makes the tools' objects and hands their commands to the dispatcher (frmMainTools.cpp).
    void installTools();

    MainCommandBar *atbMain_ = nullptr;
    CommandDispatcher *dispatcher_ = nullptr;

    QWidget *client_ = nullptr;
    QFrame *fraFolderView_ = nullptr;
    QLabel *lblFolderView_ = nullptr;
    QComboBox *cboFolderView_ = nullptr;
    std::array<QToolButton *, 2> rbnFolder_{};
    QTreeWidget *tvwFolderView_ = nullptr;
    std::unique_ptr<MainViewsWiring> viewRules_;
    UHorzSplitter *uhsFolder_ = nullptr;
    QLabel *imgInfo_ = nullptr;
    HintHeading *lblInfoTitle_ = nullptr;
    QLabel *lblInfoDetail_ = nullptr;
    HintArea *hintArea_ = nullptr;
    QFrame *linThumbnail_ = nullptr;
    UVertSplitter *uvsCenter_ = nullptr;
    QFrame *fraDocView_ = nullptr;
    std::array<QToolButton *, 13> rbnFile_{};
    QTreeWidget *lvwDocView_ = nullptr;
    UHorzSplitter *uhsCenter_ = nullptr;
    QFrame *fraDetailView_ = nullptr;
    std::array<QLabel *, 4> lblHeader{};
    QToolButton *rbnAttach_ = nullptr;
    DetailGrid *vfaDetailView_ = nullptr;
    UHorzSplitter *uhsBottom_ = nullptr;
    QFrame *fraFileView_ = nullptr;
    QTreeWidget *lvwFileView_ = nullptr;
    QStatusBar *sbrMain_ = nullptr;
    QFrame *pnlLK_ = nullptr;
    QLabel *picSmallIcon_ = nullptr;
    QTimer *tmrShowStrConvMessage_ = nullptr;
    QTimer *tmrBackup_ = nullptr;
    QString cmdlgInitDir_;

    MainPaneWidgets paneWidgets_;
    std::unique_ptr<PaneSplitters> splitters_;
    ToolStateTable toolStates_;
    ProjectController *projects_ = nullptr;
    std::unique_ptr<RecordCommands> records_;
    std::unique_ptr<MainSearch> search_;
    std::unique_ptr<AutoBackup> backup_;
    std::unique_ptr<QObject> checkObject_;
    // The label designer runs beside the window, which waits disabled and minimised until it ends.
    std::unique_ptr<frmLabelPrintDummy> labelHost_;
    // The project database could not be opened again after a tool closed it.
    void projectLost();
    // The check object, made and listened to on first use; nullptr when it cannot be made.
    QObject *ensureCheckObject();
    // The documents to check: the stored switches, or the user's choice when asked at every check.
    bool GetCheckTargets(std::int32_t &flags);
    ModalRunner modalRunner_;

    bool layoutActive_ = false;
    int visiblePanes_ = 0;
    PaneSizes paneSizes_;
    bool activatedOnce_ = false;
    bool backupTickWaiting_ = false;
    bool shutDown_ = false;
    QPointer<frmTimer> mTimer_;
    std::optional<TwipsRect> restoredRect_;
    QSize restoredFrame_;
};

} // namespace dt
