// The main window's tools beyond its frame and its record commands: search and the broken-link list,
// the record jump, the maintenance tools, the backup, the options, the data check and the launches
// of the other components. Each lives in a module of its own; here the window makes their objects,
// answers what they ask of it and hands their commands to the dispatcher.
#include "shell/frmMain.h"

#include "categories/CategoryModule.h"
#include "categories/mdlRuleCommon.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/PointerGuard.h"
#include "common/basMSComctlLib.h"
#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "platform/ui/MessageSeam.h"
#include "services/frmAppLinkList.h"
#include "services/frmSelectFileTemplate.h"
#include "services/mdlFileTemplate.h"
#include "services/mdlExcelExport.h"
#include "services/mdlQuestionMail.h"
#include "services/mdlSendMail.h"
#include "services/mdlUpdate.h"
#include "shell/CommandDispatcher.h"
#include "shell/ComponentLaunch.h"
#include "shell/MainCommandBar.h"
#include "shell/RecordJump.h"
#include "shell/frmLabelPrintDummy.h"
#include "shell/frmOptionC.h"
#include "shell/frmSelectCheck.h"
#include "shell/mdlDataCheck.h"
#include "shell/mdlMaintenance.h"
#include "views/MainViews.h"
#include "views/MainViewsWiring.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

namespace dt {

namespace {

// The mail's selection: the tree's selected node with its parent and the list's selected rows.
MailSelection MailSelectionOf(const QTreeWidget *tree, const QTreeWidget *list)
{
    // Without a selected node the result stays as constructed here: no keys, and the list's
    // selected rows are not gathered either.
    MailSelection selection;
    // In Qt the current item need not be selected. A current but unselected node is passed over
    // for the first selected one, and value(0) yields a null pointer when nothing is selected.
    const QTreeWidgetItem *node = tree->currentItem();
    if (!node || !node->isSelected())
        node = tree->selectedItems().value(0);
    if (!node)
        return selection;
    selection.nodeKey = ItemKey(node);
    selection.parentKey = ItemKey(node->parent());
    // Walking the rows from the top keeps the keys in display order, which selectedItems() would
    // not guarantee.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            selection.rowKeys << ItemKey(list->topLevelItem(i));
    return selection;
}

void Warn(const QString &text, QWidget *owner)
{
    ui::MsgBox(text, GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
}

// Disables the window for as long as it lives.
struct Disabled
{
    // The destructor enables the window whatever its state was before, so an inner Disabled on the
    // same window would enable it while an outer one is still alive.
    QWidget *w;
    explicit Disabled(QWidget *window) : w(window) { w->setEnabled(false); }
    ~Disabled() { w->setEnabled(true); }
};

} // namespace

// Runs after the controls exist: the view pointers are copied into MainSearch right here and
// dispatcher_ is used at once. The other lambdas capture only the window and read its members when
// they are called.
void frmMain::installTools()
{
    const MainViews views{tvwFolderView_, lvwDocView_, lvwFileView_, vfaDetailView_, this};
    search_ = std::make_unique<MainSearch>(
        views, [this](const QString &key, const QString &id, const QString &name, bool fromSearch) {
            JumpToRecord(key, id, name, fromSearch);
        });

    BackupHost backup;
    backup.owner = this;
    backup.projectOpen = [this] { return projectOpen(); };
    // A running timer is left alone, because QTimer::start() would begin its interval again and
    // repeated arming would keep pushing the next tick back.
    backup.setTimer = [this](bool on) {
        if (!on)
            tmrBackup_->stop();
        else if (!tmrBackup_->isActive())
            tmrBackup_->start();
    };
    backup.timerOn = [this] { return tmrBackup_->isActive(); };
    backup.statusText = [this] { return sbrMain_->currentMessage(); };
    backup.setStatusText = [this](const QString &text) { sbrMain_->showMessage(text); };
    // Closes the project without the message that frmMain::projectLost() shows first.
    backup.projectLost = [this] { projects_->CloseProject(); };
    backup_ = std::make_unique<AutoBackup>(backup);
    // Connected after backup_ is set, since the lambda uses the object unchecked. A tick therefore
    // needs backup_ to be alive whenever BackupTick is emitted.
    connect(this, &frmMain::BackupTick, this, [this] { backup_->Tick(); });

    const auto handle = [this](const char *key, CommandDispatcher::Handler handler) {
        dispatcher_->setHandler(QString::fromLatin1(key), std::move(handler));
    };
    handle("DATA_SEARCH", [this] { search_->ShowSearchDialog(); });
    handle("DATA_SEARCHNEXT", [this] { search_->FindNextSearchHit(); });
    handle("DATA_LINKSEARCH", [this] { search_->ShowBrokenLinks(); });
    handle("TOOL_COMPACT", [this] { CompactProjectData(); });
    handle("TOOL_VIRUSCHK", [this] { RunVirusCheck(this, [this](const QString &page) { ShowOptions(page); }); });
    handle("TOOL_DISKCHK", [this] {
        std::int32_t rule = 0;
        // The rule stays 0 when no project is open or when reading it fails, so the disk check can
        // be started without a project.
        Ignoring([&] { rule = projectOpen() ? GetIndexRule() : 0; });
        RunDiskCheck(this, rule);
    });
    handle("TOOL_OPTION", [this] { ShowOptions(QString()); });
    handle("TOOL_DATACHK", [this] { RunDataCheck(); });
    handle("TOOL_DATACHKSET", [this] { EditCheckSettings(); });
    handle("TOOL_CHKLIST", [this] { ToggleCheckResultList(); });
    handle("SHOW_KOJIINFO", [this] { ShowProjectInfo(0); });
    handle("TOOL_CANDIDATE", [this] { ShowMasterEditor(); });
    handle("MASTER_TEMPLATE", [this] { ShowTemplateMaster(); });
    handle("TOOL_LABELPRINT", [this] { StartLabelDesigner(); });
    handle("TOOL_EXPFILELIST", [this] { ExportSubmittedFiles(); });
    handle("IDM_UPDATECHECK", [this] { RunUpdateCheck(); });
    handle("IDM_QUESTIONMAIL", [this] { SendQuestionMail(this); });
    handle("TOOL_STATEMENT", [this] {
        // Only std::nullopt, the user's cancel, stops the command. An empty string counts as a
        // choice and goes on to the statement.
        const std::optional<QString> chosen = ChooseTemplate(kTemplateListStatement);
        if (chosen)
            CreateDeliveryStatement(this, *chosen);
    });
    handle("TOOL_SOFTINFO", [this] {
        frmAppLinkList dialog(this);
        if (modalRunner_)
            modalRunner_(&dialog);
        else
            dialog.exec();
        repaint();
    });
    handle("FILE_SENDMAIL", [this] {
        // The window is redrawn and takes the focus back only when the mail call reports success;
        // otherwise the focus stays where it is.
        if (SendSelectionMail(MailSelectionOf(tvwFolderView_, lvwDocView_))) {
            repaint();
            setFocus();
        }
    });
}

// The window and the project controller each keep their own runner, so dialogs opened from either
// go the same way. The first assignment copies because the second moves the argument away. An
// empty runner brings back exec().
void frmMain::setModalRunner(ModalRunner runner)
{
    modalRunner_ = runner;
    projects_->setModalRunner(std::move(runner));
}

void frmMain::projectLost()
{
    // Working on without the database would lose what the user registers next.
    Warn(QStringLiteral("工事データを開き直せませんでした。工事データを開き直してください。"), this);
    projects_->CloseProject();
}

// ---- Options and backup ---------------------------------------------------------------------------

void frmMain::ArmAutoBackup()
{
    // Project operations can ask for this through ProjectWindow; until installTools() has made
    // backup_ the request is simply dropped.
    if (backup_)
        backup_->ArmAutoBackup();
}

// The automatic backup rests while the dialog is open, so no tick works with settings that are
// being changed. The inner block destroys the dialog before the backup is armed again, and arming
// happens only with a project open.
void frmMain::ShowOptions(const QString &pageKey)
{
    StopAutoBackup();
    {
        // The first argument is true only if the project counts as open and its database is there
        // as well; the open state alone does not suffice.
        frmOptionC dialog(projectOpen() && GetProjectDB() != nullptr, this);
        if (!pageKey.isEmpty())
            dialog.setSelectedTabKey(pageKey);
        // Lets the user start a backup from within the dialog, although the automatic one has been
        // stopped above.
        connect(&dialog, &frmOptionC::StartBackup, this, [this] { backup_->StartBackupFromOptions(); });
        if (modalRunner_)
            modalRunner_(&dialog);
        else
            dialog.exec();
        repaint();
    }
    if (projectOpen())
        ArmAutoBackup();
}

// ---- Maintenance ----------------------------------------------------------------------------------

void frmMain::CompactProjectData()
{
    // The maintenance module knows nothing of the window; it closes, reopens and repaints through
    // these callbacks. closeProject hands back the controller's result, so the module can tell
    // when the project would not close.
    MaintenanceHost host;
    host.owner = this;
    host.projectOpen = [this] { return projectOpen(); };
    host.closeProject = [this] { return projects_->CloseProject(); };
    host.openProject = [this](const QString &folder) { projects_->OpenProject(folder); };
    host.repaint = [this] { repaint(); };
    // The dt:: is needed: inside this member the plain name would find the member itself, which
    // takes no argument.
    dt::CompactProjectData(host);
}

// ---- Data check -----------------------------------------------------------------------------------

void frmMain::ReleaseCheckObject() { checkObject_.reset(); }

void frmMain::ResetDataCheck()
{
    // With no check object there is no result to discard, and none is created just for the reset.
    if (!checkObject_)
        return;
    // The result window goes with the result it showed, and the list button no longer stands pressed
    // for it; the next export asks for a check again.
    Ignoring([&] { QMetaObject::invokeMethod(checkObject_.get(), "ResetDataCheck", Qt::DirectConnection); });
    if (atbMain_)
        atbMain_->setPressed(QStringLiteral("TOOL_CHKLIST"), false);
}

QObject *frmMain::ensureCheckObject()
{
    // One object serves until ReleaseCheckObject() drops it, so its result lasts from one command
    // to the next. A failed creation is not remembered: the next command tries again.
    if (checkObject_)
        return checkObject_.get();
    Ignoring([&] { checkObject_ = CreateXmlCheck(); });
    if (!checkObject_)
        return nullptr;
    // The events the window answers, where the component raises them.
    const QMetaObject *meta = checkObject_->metaObject();
    // The signature is passed twice because indexOfSignal() wants the normalized form without
    // spaces, while SIGNAL() adds a marker for connect(). Asking first avoids a failed connect,
    // and its runtime warning, for a component that lacks the signal.
    const auto listen = [&](const char *signal, const char *normalized, const char *slot) {
        if (meta->indexOfSignal(normalized) >= 0)
            connect(checkObject_.get(), signal, this, slot);
    };
    listen(SIGNAL(StartDataCheck()), "StartDataCheck()", SLOT(onCheckStartDataCheck()));
    listen(SIGNAL(ListHide()), "ListHide()", SLOT(onCheckListHide()));
    listen(SIGNAL(Jump(QString, QString, QString, QString, QString)), "Jump(QString,QString,QString,QString,QString)",
           SLOT(onCheckJump(QString, QString, QString, QString, QString)));
    return checkObject_.get();
}

void frmMain::onCheckStartDataCheck() { RunDataCheck(); }

void frmMain::onCheckListHide()
{
    if (!atbMain_)
        return;
    QAction *list = atbMain_->action(QStringLiteral("TOOL_CHKLIST"));
    // A button already released means there is nothing to do. That also covers
    // HideCheckResultList(), which releases the button before it asks the component to hide,
    // should the component answer with ListHide.
    if (!list || !list->isChecked())
        return;
    // The action is disabled while its pressed state changes and then gets back the state it had,
    // so a button that was greyed stays greyed.
    const bool enabled = list->isEnabled();
    list->setEnabled(false);
    atbMain_->setPressed(QStringLiteral("TOOL_CHKLIST"), false);
    list->setEnabled(enabled);
}

void frmMain::onCheckJump(const QString &key, const QString &id, const QString &name, const QString &field, const QString &)
{
    // Passed as a jump that does not come from the search, with the field to go to; the signal's
    // fifth value is not used.
    JumpToRecord(key, id, name, false, field);
}

void frmMain::EditCheckSettings()
{
    QObject *check = ensureCheckObject();
    if (!check) {
        Warn(QStringLiteral("データチェック機能がインストールされていません。"), this);
        return;
    }
    Ignoring([&] {
        // The component gets the project's present standards before its settings dialog opens, as
        // they may have changed since the object was made.
        SetCheckStandards(check, GetStandardTypes());
        QMetaObject::invokeMethod(check, "ShowCheckSetting", Qt::DirectConnection, Q_ARG(QObject *, this));
    });
}

void frmMain::ToggleCheckResultList()
{
    const QString path = GetProjectDBPath();
    // A path alone is not enough: the database file must still exist on disk, otherwise the
    // command ends here with the message.
    if (path.isEmpty() || !FileExists(path)) {
        Warn(QStringLiteral("データが開かれていません。"), this);
        return;
    }
    QObject *check = ensureCheckObject();
    if (!check) {
        if (atbMain_)
            atbMain_->setPressed(QStringLiteral("TOOL_CHKLIST"), false);
        Warn(QStringLiteral("データチェック機能がインストールされていません。"), this);
        return;
    }
    // The bar leaves the button's pressed state to the command: a click asks for the other state.
    const QAction *list = atbMain_ ? atbMain_->action(QStringLiteral("TOOL_CHKLIST")) : nullptr;
    // A missing bar or action counts as not pressed and leads to the showing branch.
    if (!list || !list->isChecked()) {
        // QObject::property() gives an invalid value for an unknown property, which reads as false
        // here; such a component is treated as not having checked yet.
        if (check->property("DataChecked").toBool()) {
            int shown = 0;
            Ignoring([&] {
                QMetaObject::invokeMethod(check, "ShowCheckList", Qt::DirectConnection, Q_RETURN_ARG(int, shown),
                                          Q_ARG(QObject *, this), Q_ARG(QString, QString()), Q_ARG(QString, QString()),
                                          Q_ARG(int, 0), Q_ARG(int, 0));
            });
            // The button follows what the component reports: 1 presses it, 0 releases it. If the
            // call fails, shown keeps its 0 and the button ends up released.
            if (atbMain_)
                atbMain_->setPressed(QStringLiteral("TOOL_CHKLIST"), shown != 0);
            return;
        }
        if (!atbMain_)
            return;
        // Released and redrawn through processEvents() before the question appears, so the button
        // does not look pressed while no list is shown. After a Yes the check sets the button
        // through setListButton.
        atbMain_->setPressed(QStringLiteral("TOOL_CHKLIST"), false);
        QCoreApplication::processEvents();
        if (ui::MsgBox(QStringLiteral("まだデータチェックが行なわれていません。データチェックを開始しますか?"),
                       QStringLiteral("データチェック"), ui::Icon::Warning, ui::Buttons::YesNo, 0, this) == ui::Answer::Yes)
            RunDataCheck();
        return;
    }
    // Reaching this point means the action was found and checked, so atbMain_ cannot be null here.
    atbMain_->setPressed(QStringLiteral("TOOL_CHKLIST"), false);
    Ignoring([&] { QMetaObject::invokeMethod(check, "HideCheckList", Qt::DirectConnection); });
    if (isVisible())
        setFocus();
}

// Returns false only when the user cancels. flags may then already hold the stored switches, so
// the caller has to go by the return value.
bool frmMain::GetCheckTargets(std::int32_t &flags)
{
    std::int32_t rule = 0;
    Ignoring([&] { rule = GetIndexRule(); });
    flags = ReadCheckTargetFlags(rule);
    // The dialog is skipped only if EveryCheck is stored as 0 and at least one document is
    // switched on. With no stored value the default 1 applies and the dialog opens; with
    // EveryCheck 0 and flags 0 it opens too, as there would be nothing to check.
    if (ReadAppSettingLong(QStringLiteral("xmlchk"), QStringLiteral("EveryCheck"), 1) == 0 && flags != 0)
        return true;
    // The dialog of the project's family; after the settings moved the project to the other
    // family, the other dialog opens where this one stood.
    QPoint position;
    // Each pass builds a new dialog from freshly read standards. The loop repeats only while the
    // dialog asks for a restart.
    for (;;) {
        StandardTypes record{};
        Ignoring([&] { record = GetStandardTypes(); });
        std::unique_ptr<frmSelectCheck> dialog;
        if (Guideline(record).IsBuildingWorks())
            dialog = std::make_unique<frmSelectCheckB>(this);
        else
            dialog = std::make_unique<frmSelectCheckC>(this);
        dialog->setStandardTypeIndexC(record[standard::IndexC]);
        dialog->setStandardTypePhoto(record[standard::Photo]);
        dialog->setStandardTypeDrawingS(record[standard::DrawingS]);
        dialog->setStandardTypeDrawingF(record[standard::DrawingF]);
        // On the first pass the position is still the null point, so the dialog keeps its default
        // placement.
        if (position.x() != 0 && position.y() != 0)
            dialog->move(position);
        // Called by the dialog while it is open: the settings are edited, then the standards are
        // read again so that the dialog receives the new codes. Their order is IndexC, DrawingS,
        // DrawingF, Photo, unlike the order of the setters above. If reading fails, default codes
        // go back.
        dialog->SelectCheckOption = [this] {
            EditCheckSettings();
            frmSelectCheck::Codes codes;
            Ignoring([&] {
                const StandardTypes now = GetStandardTypes();
                codes = {now[standard::IndexC], now[standard::DrawingS], now[standard::DrawingF], now[standard::Photo]};
            });
            return codes;
        };
        if (modalRunner_)
            modalRunner_(dialog.get());
        else
            dialog->exec();
        // Restart is tested before Cancel, so a dialog that is to be replaced never counts as
        // cancelled.
        if (!dialog->Restart()) {
            if (dialog->Cancel())
                return false;
            // The rule may have changed through the settings opened from the dialog, so it is read
            // again before the flags that depend on it. The choice comes back through the stored
            // switches, not from the dialog object.
            Ignoring([&] { rule = GetIndexRule(); });
            flags = ReadCheckTargetFlags(rule);
            return true;
        }
        // Taken now because the dialog is destroyed at the end of this pass.
        position = dialog->pos();
    }
}

void frmMain::RunDataCheck()
{
    DataCheckHost host;
    host.owner = this;
    // The check object is made when the module asks for it, so the list command and the check
    // share one object and its result.
    host.checkObject = [this] { return ensureCheckObject(); };
    host.targets = [this](std::int32_t &flags) { return GetCheckTargets(flags); };
    // The two states take different ways: enabled goes through ApplyToolStates(), which also
    // records it in the tool table, while pressed is set on the bar directly.
    host.setListButton = [this](bool enabled, bool pressed) {
        ToolStatePatch patch;
        patch.tools[QStringLiteral("TOOL_CHKLIST")].enabled = enabled;
        ApplyToolStates(patch);
        if (atbMain_)
            atbMain_->setPressed(QStringLiteral("TOOL_CHKLIST"), pressed);
    };
    dt::RunDataCheck(host);
}

void frmMain::HideCheckResultList()
{
    if (atbMain_)
        atbMain_->setPressed(QStringLiteral("TOOL_CHKLIST"), false);
    // Only an existing object is asked; hiding does not create one.
    if (checkObject_)
        Ignoring([&] { QMetaObject::invokeMethod(checkObject_.get(), "HideCheckList", Qt::DirectConnection); });
}

// ---- Components -----------------------------------------------------------------------------------

void frmMain::ShowProjectInfo(int cursorPosition)
{
    // The wait pointer covers the whole method, including the early returns; the warning below
    // brings the normal pointer back for as long as it is open.
    PointerHourglass hourglass;
    if (!GetProjectDB())
        return;
    QString before;
    // The name is kept to compare after the edit, so the window title and the tree's root are
    // touched only if it changed.
    Ignoring([&] { before = GetKojiName(); });
    std::unique_ptr<QObject> editor;
    Ignoring([&] { editor = CreateInfoEditor(); });
    if (!editor) {
        PointerDefault pointer;
        Warn(QStringLiteral("工事情報編集機能がインストールされていません。"), this);
        return;
    }
    // A design-work project's record is in its design-work data file.
    const QString path = GetInfoDataFile();
    // Path and folder are both fetched while the project database is still open; the folder is
    // what reopens it after the editor has finished.
    const QString folder = GetProjectFolder();
    bool reopened = false;
    {
        // The window stays disabled for as long as the database is closed, so the user cannot
        // start a command that needs it. The block ends before projectLost() runs, and its message
        // therefore meets an enabled window.
        Disabled disabled(this);
        CloseProjectDB();
        Ignoring([&] {
            editor->setProperty("DataFile", path);
            QMetaObject::invokeMethod(editor.get(), "Show", Qt::DirectConnection, Q_ARG(QObject *, this),
                                      Q_ARG(int, cursorPosition));
        });
        repaint();
        // The editor goes before the database is reopened, so that it no longer works on the data
        // file by then.
        editor.reset();
        Ignoring([&] { reopened = OpenProjectDB(folder); });
    }
    // reopened stays false if OpenProjectDB() returns false or fails outright; both end with the
    // message and a closed project.
    if (!reopened) {
        projectLost();
        return;
    }
    QString after;
    Ignoring([&] { after = GetKojiName(); });
    if (after != before) {
        setWindowTitle(GetAppTitle() + QStringLiteral(" - ") + after);
        if (QTreeWidgetItem *root = FindNodeByKey(tvwFolderView_, QStringLiteral("root")))
            root->setText(0, after);
    }
}

void frmMain::ShowMasterEditor()
{
    std::unique_ptr<QObject> editor;
    Ignoring([&] { editor = CreateMasterEditor(); });
    if (!editor) {
        Warn(QStringLiteral("マスター編集の開始に失敗しました。"), this);
        return;
    }
    std::int32_t rule = 0;
    Ignoring([&] { rule = GetIndexRule(); });
    // A building-works rule opens the editor on master 6, others on 1. If the rule cannot be read
    // it stays 0, and the guideline for 0 decides.
    const int master = Guideline::OfIndexC(rule).IsBuildingWorks() ? 6 : 1;
    // The program lets go of the master database because the editor opens the same path itself. It
    // is opened again below once the editor has been destroyed, also when the editor failed to
    // open it.
    Ignoring([] { CloseMasterDB(); });
    Ignoring([&] {
        editor->setProperty("Portal", false);
        bool opened = false;
        QMetaObject::invokeMethod(editor.get(), "OpenKojiInfo", Qt::DirectConnection, Q_RETURN_ARG(bool, opened),
                                  Q_ARG(QString, GetMasterDBPath()));
        // ShowMaster and CloseKojiInfo run only after a successful open; opened stays false if the
        // call does not get through.
        if (opened) {
            QMetaObject::invokeMethod(editor.get(), "ShowMaster", Qt::DirectConnection, Q_ARG(QObject *, this),
                                      Q_ARG(int, master), Q_ARG(int, 1));
            QMetaObject::invokeMethod(editor.get(), "CloseKojiInfo", Qt::DirectConnection);
        }
    });
    editor.reset();
    Ignoring([] { OpenMasterDB(true); });
    // The drop-downs of the record on screen offer at once what the editor left in the master.
    Ignoring([this] {
        // The choices are reloaded only when the selected node belongs to a category; other nodes
        // have none to refresh.
        const ViewSelection selection = CurrentSelection(viewRules_->grid().views());
        if (selection.node.IsCategory())
            CategoryModuleOf(selection.node.category).ReloadChoices(selection.node.scope);
    });
}

void frmMain::ShowTemplateMaster()
{
    std::unique_ptr<QObject> manager;
    Ignoring([&] { manager = CreateTemplateMaster(); });
    if (!manager) {
        Warn(QStringLiteral("テンプレート管理機能がインストールされていません。"), this);
        return;
    }
    Guideline guideline;
    Ignoring([&] { guideline = ProjectGuideline(); });
    Ignoring([&] {
        // StdType is set only if the guideline maps to a type; otherwise the component keeps its
        // own default. A guideline that cannot be read is passed on as a default-constructed one.
        if (const std::optional<int> type = TemplateStdType(guideline))
            manager->setProperty("StdType", *type);
        QMetaObject::invokeMethod(manager.get(), "Show", Qt::DirectConnection, Q_ARG(QObject *, this));
    });
    repaint();
}

std::optional<QString> frmMain::ChooseTemplate(std::int32_t listType)
{
    // Starts as an empty string, not as std::nullopt, so a failure while choosing lets the caller
    // go on without a template; only a cancel stops it.
    std::optional<QString> chosen = QString();
    Ignoring([&] {
        chosen = ChooseFileTemplate(listType, RegisteredFileTemplates(listType), [this](std::int32_t type) {
            frmSelectFileTemplate dialog(this);
            dialog.LoadData(type);
            if (modalRunner_)
                modalRunner_(&dialog);
            else
                dialog.exec();
            // Edit() tells whether the dialog was confirmed; without it the template name is
            // dropped and the choice counts as cancelled.
            return dialog.Edit() ? std::optional<QString>(dialog.FileTemplate()) : std::nullopt;
        });
    });
    return chosen;
}

void frmMain::StartLabelDesigner()
{
    // While a designer is running the command starts no second one and asks for no template; it
    // falls through to the failure test alone.
    if (!labelHost_) {
        // The project's label starts from the registered template, chosen when several are.
        const std::optional<QString> chosen = ChooseTemplate(kTemplateListLabel);
        if (!chosen)
            return;
        PointerHourglass hourglass;
        // Lets the closed chooser disappear from the screen before the designer is loaded.
        QCoreApplication::processEvents();
        labelHost_ = std::make_unique<frmLabelPrintDummy>(this);
        // Connected before Load(), so that an end reported during loading is heard too.
        connect(labelHost_.get(), &frmLabelPrintDummy::AppTerminate, this, &frmMain::onLabelDesignerTerminate);
        labelHost_->Load(*chosen);
    }
    if (labelHost_->LoadFailure()) {
        // Dropping the host lets the next command start afresh instead of finding a failed one.
        labelHost_.reset();
        Warn(QStringLiteral("CD ラベル作成機能がインストールされていません。"), this);
    }
}

// The window is the timer's context object, so the delayed release is dropped if the window is
// destroyed first. If the host has gone by then, the reset does nothing.
void frmMain::onLabelDesignerTerminate()
{
    // The host is still inside its own signal: it goes once that has returned.
    QTimer::singleShot(0, this, [this] { labelHost_.reset(); });
}

// ---- Services -------------------------------------------------------------------------------------

void frmMain::ExportSubmittedFiles()
{
    const QString folder = GetProjectFolder();
    // With no project folder the command ends silently; the message below is for a project that
    // has no export yet.
    if (folder.isEmpty() || !PathExists(folder))
        return;
    // The list is built from the last export, and this log in the project folder is the sign that
    // there was one.
    if (!FileExists(AddTrailingBackslash(folder) + QStringLiteral("xmlFileList.log"))) {
        ui::MsgBox(QStringLiteral("提出データが作成されていないため、提出ファイル一覧を出力できません。"),
                   QStringLiteral("提出ファイル一覧の出力"), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        return;
    }
    ui::FileRequest request;
    request.kind = ui::FileRequest::Save;
    request.title = QStringLiteral("名前を付けて提出ファイル一覧の保存");
    request.folder = DisplayPath(folder);
    request.fileName = ProposedSubmittedFileListName(folder);
    request.filter = QStringLiteral("提出ファイル一覧 (*.xlsx)");
    const ui::FileAnswer chosen = ui::answerer().file(this, request);
    if (chosen.isEmpty())
        return;
    StandardTypes record{};
    // If the standards cannot be read, the export still runs with the zero-initialised record.
    Ignoring([&] { record = GetStandardTypes(); });
    Ignoring([&] { dt::ExportSubmittedFileList(chosen.first(), record); });
}

void frmMain::RunUpdateCheck()
{
    CheckForUpdates(this, modalRunner_);
    const QString installer = GetDownloadedUpdateFile();
    if (installer.isEmpty() || !FileExists(installer))
        return;
    // The installer replaces the program's files, so it is opened only once this window has shut
    // down and the database engine has let the project go. Until then the program may not end by
    // itself, so that the user still hears of a desktop that cannot open the file.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    // Must come before close(): with the setting on, closing the last window would make Qt end the
    // application before the wait and the installer start below.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const bool closed = close();
    // Waits for the database engine to let go, handling events so that the shut-down can finish.
    // Each of the 21 turns sleeps 50 ms and may spend about 50 ms on events, so the wait lasts
    // roughly 1 to 2 seconds at most. If the window refused to close, the loop is not entered.
    for (int turn = 0; closed && GetWorkspace() && turn < 21; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    // The installer starts only if the window closed and the workspace is gone. In the other cases
    // the user is told where the file lies; the message has no owner once the window is closed.
    if (closed && !GetWorkspace())
        RunDownloadedUpdate();
    else
        ui::MsgBox(QStringLiteral("アプリケーションを終了できなかったため、アップデートファイルのインストールを開始しませんでした。"
                                  "アプリケーションを終了してから、次のファイルを実行してください。\n") +
                       DisplayPath(installer),
                   QStringLiteral("アップデートの通知"), ui::Icon::Warning, ui::Buttons::Ok, 0, closed ? nullptr : this);
    // The earlier setting is put back before the program ends or goes on.
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
    // The quit that closing the window would have caused was held back above, so it is made up for
    // here, but only if the program was set to end with its last window.
    if (closed && quitOnClose)
        QCoreApplication::quit();
}

// ---- Jump -----------------------------------------------------------------------------------------

void frmMain::JumpToRecord(const QString &categoryKey, const QString &id, const QString &name, bool fromSearch,
                           const QString &field)
{
    JumpHooks hooks;
    hooks.showProjectInfo = [this](int cursor) { ShowProjectInfo(cursor); };
    hooks.openBuildLayerList = [this] { dispatcher_->RunNow(QStringLiteral("DATA_LAYERLIST")); };
    // NodeClick() may leave the tree click pending; handling it here means the click has been
    // dealt with when the hook returns, and the jump can go on to the row.
    hooks.selectNode = [this](QTreeWidgetItem *node) {
        if (!viewRules_)
            return;
        viewRules_->selection().NodeClick(node);
        if (viewRules_->selection().treeClickPending())
            viewRules_->selection().HandleTreeClick();
    };
    hooks.rowClick = [this] {
        if (viewRules_)
            viewRules_->RowClick();
    };
    hooks.markGridRow = [this](int row) {
        if (viewRules_)
            viewRules_->grid().MoveRowMarker(row);
    };
    hooks.showHintOf = [this](QWidget *view) {
        if (viewRules_)
            viewRules_->ShowHintOf(view);
    };
    // Without a bar or action the list counts as not pressed.
    hooks.checkListPressed = [this] {
        const QAction *list = atbMain_ ? atbMain_->action(QStringLiteral("TOOL_CHKLIST")) : nullptr;
        return list && list->isChecked();
    };
    hooks.hideCheckList = [this] { HideCheckResultList(); };
    // A copy of the runner, empty if none was set.
    hooks.runModal = modalRunner_;
    Ignoring([&] {
        dt::JumpToRecord(MainViews{tvwFolderView_, lvwDocView_, lvwFileView_, vfaDetailView_, this}, hooks, categoryKey,
                         id, name, fromSearch, field);
    });
}

} // namespace dt
