// The main window's frame: its controls, the load steps, the first greeting, the shut-down and its
// small services. What each pane shows is filled in by the view classes; the pane geometry comes
// from PaneLayout, the tools from the tool table, their availability from ToolStates.
#include "shell/frmMain.h"

#include "categories/CategoryRows.h"
#include "categories/CivilRecordCategory.h"
#include "categories/DrawingCategory.h"
#include "categories/mdlRuleBuild.h"
#include "common/CString.h"
#include "common/UVertSplitter.h"
#include "common/basErrTrap.h"
#include "common/basMSComctlLib.h"
#include "common/basDeviceBits.h"
#include "common/basFileIO.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/basShell.h"
#include "common/frmTimer.h"
#include "common/mdlAppCommon.h"
#include "common/mdlDTHelp.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "common/mdlStringConvMsg.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "photo/MeetLinkEditors.h"
#include "dialogs/RecordDialogs.h"
#include "platform/ui/MessageBoxLines.h"
#include "platform/ui/MessageSeam.h"
#include "shell/CommandDispatcher.h"
#include "shell/ComponentLaunch.h"
#include "shell/MainCommandBar.h"
#include "shell/RecordCommands.h"
#include "shell/RibbonOverflowLayout.h"
#include "shell/ToolIcons.h"
#include "shell/UHorzSplitter.h"
#include "shell/frmLabelPrintDummy.h"
#include "shell/frmSplash.h"
#include "shell/mdlMain.h"
#include "shell/mdlMainSubClass.h"
#include "shell/mdlOpenFile.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "views/DocumentList.h"
#include "views/GridEditorRules.h"
#include "views/MainViewsWiring.h"
#include "views/mdlDTFolderView.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <exception>
#include <functional>

namespace dt {

namespace {

// Builds the main window's controls in the constructor and what acts on them in Load: dispatcher
// and command bar first, then the placement, the views with their hooks and the state without a
// project. A command runs from its key through the dispatcher to a handler, which passes it to the
// project controller, the record commands or the view wiring; these reach back through hooks. Tool
// availability comes in as patches through ApplyToolStates, pane geometry through LayoutPanes,
// which reads layoutActive_, visiblePanes_ and paneSizes_. closeEvent undoes this in a fixed
// order: project, placement, owned objects, then the database.
const QString kWindow = QStringLiteral("Window");

// Runs one load or shut-down step; a step that fails leaves the window as far as it got.
void Step(const char *name, const std::function<void()> &step)
{
    // Nothing thrown by a step gets past here, so the following steps run on whatever the failed
    // one left. A step whose outcome matters has to hand it out itself, as closeEvent does with
    // its closed variable.
    try {
        step();
    } catch (const std::exception &e) {
        qWarning() << "main window step" << name << "failed:" << e.what();
    } catch (...) {
        qWarning() << "main window step" << name << "failed";
    }
}

// Sizes in this file are written in twips, 1440 to the inch: at 96 dots per inch 75 twips are 5
// pixels and 480 twips are 32.
int Px(double twips) { return TwipsToPixelsX(twips); }
int Py(double twips) { return TwipsToPixelsY(twips); }

QFrame *NewFrame(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

QLabel *NewLabel(QWidget *parent, const QString &text, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Left to itself a QLabel guesses the format, and a text that looks like markup would be drawn
    // as rich text instead of as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QToolButton *NewRibbon(QWidget *parent, const QString &text, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    // The style is chosen once, from the text at creation: a button made without text shows its
    // icon alone, and giving it a text later would not show that text.
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    // A click on a ribbon leaves the keyboard focus in the grid or list, so the command still
    // finds the place the user was working in.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QTreeWidget *NewReportList(QWidget *parent, const char *name)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    // Lets the tree take one row's height for all rows instead of measuring them one by one, which
    // holds only while the rows really are equally high.
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setAllColumnsShowFocus(true);
    return list;
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(GetAppTitle());
    // Designed size; section Window replaces it at load.
    resize(Px(11880), Py(7890));
    // Made before the controls; CloseProject, ShowTaskMenu and the command handlers use projects_
    // without testing it for null.
    projects_ = new ProjectController(*this, this);
    createControls();
}

frmMain::~frmMain()
{
    // closeEvent has normally unhooked the tree already. This covers a window destroyed without
    // that, and the comparison leaves a hook on some other tree alone.
    if (HookedTree() == tvwFolderView_)
        UnhookTreeNodeTags();
}

QToolButton *frmMain::rbnFile(int index) const
{
    // An index outside the array gives nullptr, so a caller with a computed index has to test the
    // result: 12 is the last ribbon, 13 and -1 give null.
    return index >= 0 && index < int(rbnFile_.size()) ? rbnFile_[index] : nullptr;
}

QToolButton *frmMain::rbnFolder(int index) const
{
    return index >= 0 && index < int(rbnFolder_.size()) ? rbnFolder_[index] : nullptr;
}

void frmMain::createControls()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    // Smaller than this the panes would lose the folder tree or the lists; the window's own minimum
    // follows from its client area, menus, toolbars and status bar.
    const QSizeF least = MinimumClientSize();
    client_->setMinimumSize(Px(least.width()), Py(least.height()));
    setCentralWidget(client_);
    // The panes stand in no Qt layout. A resize of this widget reaches eventFilter, which places
    // them again through LayoutPanes.
    client_->installEventFilter(this);

    // Left pane: folder label, hidden combo, expand/collapse, tree, its splitter, hint area.
    fraFolderView_ = NewFrame(client_, "fraFolderView");
    // The pane is a frame of the button face with its texts in the button text's colour, over
    // whatever the window shows: where no view is shown (the project root, 写真管理) the window takes
    // the workspace colour, and the pane's labels would take the light text meant for that ground.
    fraFolderView_->setAutoFillBackground(true);
    fraFolderView_->setBackgroundRole(QPalette::Button);
    lblFolderView_ = NewLabel(fraFolderView_, QStringLiteral("フォルダ:"), "lblFolderView");
    lblFolderView_->setGeometry(Px(60), Py(90), lblFolderView_->sizeHint().width(), Py(240));
    cboFolderView_ = new QComboBox(fraFolderView_);
    cboFolderView_->setObjectName(QStringLiteral("cboFolderView"));
    cboFolderView_->setEnabled(false);
    cboFolderView_->hide();
    // Made without text, so they are icon buttons. Their commands are tied to them by index in
    // setUpCommands, and the pane layout is given the first two.
    for (int i = 0; i < int(rbnFolder_.size()); ++i)
        rbnFolder_[i] = NewRibbon(fraFolderView_, QString(), QStringLiteral("rbnFolder%1").arg(i));
    tvwFolderView_ = new QTreeWidget(fraFolderView_);
    tvwFolderView_->setObjectName(QStringLiteral("tvwFolderView"));
    tvwFolderView_->setHeaderHidden(true);
    uhsFolder_ = new UHorzSplitter(fraFolderView_);
    uhsFolder_->setObjectName(QStringLiteral("uhsFolder"));
    uhsFolder_->resize(Px(1000), Py(75));
    imgInfo_ = NewLabel(fraFolderView_, QString(), "imgInfo");
    imgInfo_->setGeometry(Px(120), 0, Px(480), Py(480));
    imgInfo_->setAlignment(Qt::AlignCenter);
    lblInfoTitle_ = new HintHeading(fraFolderView_);
    lblInfoTitle_->setObjectName(QStringLiteral("lblInfoTitle"));
    QFont bold = lblInfoTitle_->font();
    bold.setBold(true);
    lblInfoTitle_->setFont(bold);
    lblInfoTitle_->setGeometry(Px(720), 0, Px(1000), Py(300));
    lblInfoDetail_ = NewLabel(fraFolderView_, QString(), "lblInfoDetail");
    lblInfoDetail_->setGeometry(Px(720), 0, Px(1000), Py(600));
    lblInfoDetail_->setWordWrap(true);
    lblInfoDetail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The pane's width is the user's; a hint wraps narrower rather than end on "す。" alone.
    ui::KeepLastLinesInItsWidth(lblInfoDetail_);
    // A hint longer than the area is high scrolls; a heading or text cut shows whole as a tooltip.
    hintArea_ = new HintArea(lblInfoTitle_, lblInfoDetail_, fraFolderView_);
    linThumbnail_ = NewFrame(fraFolderView_, "linThumbnail");
    linThumbnail_->setFrameShape(QFrame::HLine);
    linThumbnail_->setFrameShadow(QFrame::Sunken);

    uvsCenter_ = new UVertSplitter(client_);
    uvsCenter_->setObjectName(QStringLiteral("uvsCenter"));
    uvsCenter_->resize(Px(75), Py(1000));

    // Document list header and list.
    fraDocView_ = NewFrame(client_, "fraDocView");
    fraDocView_->resize(Px(4000), Py(405));
    // The position in this table is the ribbon number that connectFileRibbon ties to a command, so
    // entries must not be reordered to change the display. Numbers 4, 5, 7 and 8 have no text and
    // become icon buttons.
    static const char *const kFileRibbonTexts[13] = {"標題追加", "ファイル追加", "テンプレート", "削除", "", "",
                                                     "並び順確定", "", "", "並び順確定", "ファイル情報",
                                                     "プロパティ", "レイヤリスト"};
    for (int i = 0; i < int(rbnFile_.size()); ++i) {
        // Ribbons 7 to 11 belong to the file list's header, which does not exist yet, so they
        // start without a parent and get one when that header is made. 0 to 6 and 12 go straight
        // into the document header.
        const bool onFileHeader = i >= 7 && i <= 11;
        rbnFile_[i] = NewRibbon(onFileHeader ? nullptr : fraDocView_, QString::fromUtf8(kFileRibbonTexts[i]),
                                QStringLiteral("rbnFile%1").arg(i));
    }
    auto *docRow = new RibbonOverflowLayout(fraDocView_);
    docRow->setContentsMargins(Px(60), 1, Px(60), 1);
    docRow->setSpacing(Px(30));
    // The order of display differs from the numbering: 12 stands between 2 and 3. The numbers stay
    // as they are because the commands are tied to them.
    for (int i : {0, 1, 2, 12, 3, 4, 5, 6})
        docRow->addButton(rbnFile_[i]);
    rbnFile_[12]->hide();

    lvwDocView_ = NewReportList(client_, "lvwDocView");
    uhsCenter_ = new UHorzSplitter(client_);
    uhsCenter_->setObjectName(QStringLiteral("uhsCenter"));
    uhsCenter_->resize(Px(1000), Py(75));

    // Detail header strip behind the grid, and the grid.
    fraDetailView_ = NewFrame(client_, "fraDetailView");
    static const char *const kHeaderNames[4] = {"lblHeader1Title", "lblHeader1", "lblHeader2Title", "lblHeader2"};
    for (int i = 0; i < 4; ++i) {
        lblHeader[i] = NewLabel(fraDetailView_, QString(), kHeaderNames[i]);
        lblHeader[i]->hide();
        // A mouse press on a header text is caught in eventFilter and moves the focus to the grid,
        // as does a press on the strip itself.
        lblHeader[i]->installEventFilter(this);
    }
    fraDetailView_->installEventFilter(this);
    rbnAttach_ = NewRibbon(fraDetailView_, QString(), QStringLiteral("rbnAttach"));
    rbnAttach_->hide();
    rbnAttach_->installEventFilter(this);
    vfaDetailView_ = new DetailGrid(client_);
    vfaDetailView_->setObjectName(QStringLiteral("vfaDetailView"));
    vfaDetailView_->horizontalHeader()->hide();
    vfaDetailView_->verticalHeader()->hide();

    uhsBottom_ = new UHorzSplitter(client_);
    uhsBottom_->setObjectName(QStringLiteral("uhsBottom"));
    uhsBottom_->resize(Px(1000), Py(75));
    uhsBottom_->setLineVisible(true);

    // File list header and list.
    fraFileView_ = NewFrame(client_, "fraFileView");
    fraFileView_->resize(Px(4000), Py(375));
    auto *fileRow = new RibbonOverflowLayout(fraFileView_);
    fileRow->setContentsMargins(Px(60), 1, Px(60), 1);
    fileRow->setSpacing(Px(30));
    for (int i : {10, 11, 7, 8, 9}) {
        // Until this call nothing owned these five buttons. The row shows 10 and 11 first, then 7,
        // 8 and 9; a ribbon added to the 7 to 11 range above must be listed here too, or it stays
        // without a parent.
        rbnFile_[i]->setParent(fraFileView_);
        fileRow->addButton(rbnFile_[i]);
    }
    lvwFileView_ = NewReportList(client_, "lvwFileView");

    sbrMain_ = new QStatusBar(this);
    sbrMain_->setObjectName(QStringLiteral("sbrMain"));
    setStatusBar(sbrMain_);

    pnlLK_ = NewFrame(client_, "pnlLK");
    // Stays hidden until the view wiring asks for it through the photoNotice hook.
    pnlLK_->hide();
    picSmallIcon_ = NewLabel(this, QString(), "picSmallIcon");
    picSmallIcon_->resize(Px(255), Py(255));
    picSmallIcon_->hide();

    tmrShowStrConvMessage_ = new QTimer(this);
    tmrShowStrConvMessage_->setObjectName(QStringLiteral("tmrShowStrConvMessage"));
    tmrShowStrConvMessage_->setInterval(100);
    // Single shot, so one request gives one notice; ShowConversionNoticeLater relies on this to
    // gather several requests.
    tmrShowStrConvMessage_->setSingleShot(true);
    connect(tmrShowStrConvMessage_, &QTimer::timeout, this, [] { ShowConversionNotice(nullptr, false); });

    tmrBackup_ = new QTimer(this);
    tmrBackup_->setObjectName(QStringLiteral("tmrBackup"));
    // One tick a minute. The constructor sets only the interval and the link to onBackupTimer and
    // does not start the timer.
    tmrBackup_->setInterval(60000);
    connect(tmrBackup_, &QTimer::timeout, this, &frmMain::onBackupTimer);

    // Gathers the widgets the layout functions place. It has to be complete before PaneSplitters
    // is built from it and before the first LayoutPanes; a pane added to the window but not
    // entered here would never be placed by them.
    paneWidgets_.client = client_;
    paneWidgets_.statusBar = sbrMain_;
    paneWidgets_.folderPane = fraFolderView_;
    paneWidgets_.folderLabel = lblFolderView_;
    paneWidgets_.folderCombo = cboFolderView_;
    paneWidgets_.folderRibbons = {rbnFolder_[0], rbnFolder_[1]};
    paneWidgets_.thumbnailLine = linThumbnail_;
    paneWidgets_.folderTree = tvwFolderView_;
    paneWidgets_.folderSplitter = uhsFolder_;
    paneWidgets_.hintPicture = imgInfo_;
    paneWidgets_.hintTitle = lblInfoTitle_;
    // The title is placed as the label itself, the detail text through its scroll area, so that a
    // long hint scrolls instead of growing out of the pane.
    paneWidgets_.hintDetail = hintArea_->scroller();
    paneWidgets_.verticalSplitter = uvsCenter_;
    paneWidgets_.docHeader = fraDocView_;
    paneWidgets_.docList = lvwDocView_;
    paneWidgets_.centerSplitter = uhsCenter_;
    paneWidgets_.detailHeader = fraDetailView_;
    paneWidgets_.attachButton = rbnAttach_;
    paneWidgets_.detailGrid = vfaDetailView_;
    paneWidgets_.bottomSplitter = uhsBottom_;
    paneWidgets_.fileHeader = fraFileView_;
    paneWidgets_.fileList = lvwFileView_;
    paneWidgets_.photoPanel = pnlLK_;
    // The splitters work on the window's paneSizes_ and get LayoutPanes as their callback, so a
    // moved bar takes the same way to the screen as a resized window.
    splitters_ = std::make_unique<PaneSplitters>(paneWidgets_, paneSizes_, [this] { LayoutPanes(); });
    splitters_->connectBar(uhsFolder_, SplitterBar::Folder);
    splitters_->connectBar(uhsCenter_, SplitterBar::Center);
    splitters_->connectBar(uhsBottom_, SplitterBar::Bottom);
    splitters_->connectBar(uvsCenter_, SplitterBar::Vertical);
}

// Has to run after construction and before the window is used, since the dispatcher, the command
// bar, the record commands and the view rules are made here and not in the constructor. The
// commands come ahead of step 1 because the context menus are taken from atbMain_ and the views
// add handlers to dispatcher_. CloseProject comes after the views, so that the tools and panes it
// affects exist.
void frmMain::Load()
{
    // 6 (first part). The tools exist before anything refers to them.
    Step("commands", [this] { setUpCommands(); });
    // 1. The context menus live on the menu bar but only open on a right click.
    Step("context menus", [this] {
        for (const char *key : {"POPUP_TREE", "POPUP_LIST", "POPUP_GRID", "POPUP_FILE"}) {
            // Hiding the menu's action takes its title off the menu bar, while the menu itself can
            // still be opened by the popupMenu hook. A key without a menu is passed over.
            if (QMenu *menu = atbMain_->menu(QString::fromLatin1(key)))
                menu->menuAction()->setVisible(false);
        }
    });
    // 2. Pictures by the desktop's colour depth.
    Step("pictures", [this] {
        const int side = Px(480);
        // A depth of 8 leaves the window icon unset, 16, 24 or 32 sets it. The help picture of the
        // hint area is set either way.
        if (GetScreenColorDepth() >= 9)
            setWindowIcon(ToolIcon(QStringLiteral("FORM")));
        imgInfo_->setPixmap(ToolIcon(QStringLiteral("HELP")).pixmap(side, side));
    });
    // 3. The rectangle and state of the last run.
    Step("placement", [this] { restorePlacement(); });
    // 4. Start values of the window state.
    layoutActive_ = false;
    visiblePanes_ = 0;
    paneSizes_ = PaneSizes{};
    // 5.
    Step("dialog folder", [this] {
        cmdlgInitDir_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    });
    // 6. The views.
    Step("views", [this] { createViews(); });
    // 7. No project yet.
    Step("no project", [this] { CloseProject(); });
    // 8. The node counts of the folder tree are painted by its own delegate, set up in step 6.
    // 9.
    if (frmSplash *splash = GetSplashForm()) {
        splash->hide();
        // Lets the splash window vanish now instead of when the event loop is next reached. Other
        // events that the steps above have queued may run here as well.
        QCoreApplication::processEvents();
    }
}

// Makes the dispatcher, then the bar that is built on it, then ties the ribbons by number and sets
// the handlers that need no view. createViews adds further handlers to the same dispatcher, so a
// command of the record or view classes has none until then.
void frmMain::setUpCommands()
{
    dispatcher_ = new CommandDispatcher(this);
    atbMain_ = new MainCommandBar(this, dispatcher_, ToolIcon);
    InstallFrameCommands(*dispatcher_, *atbMain_, this);
    for (int i = 0; i < int(rbnFile_.size()); ++i)
        atbMain_->connectFileRibbon(rbnFile_[i], i);
    for (int i = 0; i < int(rbnFolder_.size()); ++i)
        atbMain_->connectFolderRibbon(rbnFolder_[i], i);

    // Commands of the frame and of the common library.
    const auto handle = [this](const char *key, CommandDispatcher::Handler handler) {
        dispatcher_->setHandler(QString::fromLatin1(key), std::move(handler));
    };
    handle("FILE_NEW", [this] { projects_->CreateNewProject(); });
    handle("FILE_OPEN", [this] { ShowTaskMenu(1); });
    handle("FILE_CLOSE", [this] { CloseProject(); });
    handle("DATA_STANDARD", [this] { projects_->SelectStandards(); });
    handle("FILE_XMLEXPORT", [this] { StartExportWizard(); });
    handle("FILE_XMLIMPORT", [this] { StartImportWizard(); });
    handle("FILE_PHOTOXMLIMPORT", [this] { StartPhotoXmlImportWizard(); });
    handle("FILE_LKIMPORT", [this] { StartPhotoAppImportWizard(); });
    handle("TOOL_PHOTO", [this] { StartPhotoLauncher(launchContext()); });
    // Without a file manager the user is told what is missing rather than left with nothing.
    handle("SHELL_EXPLORER", [this] { OpenExplorer(this, true); });
    handle("HELP_CONTENTS", [this] { ShowHelpContents(this); });
    handle("HELP_DEMO", [this] { ShowDemoMovie(this); });
    handle("IDM_MANUAL", [this] { ShowManual(this); });
    handle("WEB_PELVORN", [this] { OpenMakerHomePage(this); });
    handle("WEB_DOWNLOAD", [this] { OpenDownloadPage(this); });
    handle("WEB_SUPPORT", [this] { OpenSupportPage(this); });
    handle("HELP_VERSION", [this] { ShowVersionInfo(this); });
    // F1: the help topic of the grid's current row, held in its second column (0: the contents).
    handle("HELP_DEPENDENT", [this] {
        // Stays 0, the contents page, when the grid has no rows or fewer than two columns; the
        // test also keeps the cell read below from asking for a column that is not there.
        long topic = 0;
        if (vfaDetailView_ && vfaDetailView_->Rows() >= 1 && vfaDetailView_->Cols() >= 2)
            topic = ValLong(vfaDetailView_->CellData(vfaDetailView_->Row(), 1).toString());
        ShowHelpTopic(this, topic);
    });
    // Every other command whose feature this version lacks says so.
    dispatcher_->setUnhandledCallback([this](const QString &key) { ReportUnavailableCommand(key, this); });
    // A value still being typed in the grid is stored before a command's handler runs, so that the
    // handler works on what the user sees and not on the previous value.
    dispatcher_->setBeforeCommand([this] { commitGridEdit(); });
}

// Sets up the tree and the lists first, then the record commands, then the view rules, and the
// tools last, when there are handlers behind them. The record commands and the view rules refer to
// each other, so their hooks look the other one up when called and test it for null; if one of the
// two steps fails, the other can still work.
void frmMain::createViews()
{
    Step("folder tree", [this] { SetUpFolderTree(tvwFolderView_); });
    Step("document list", [this] { SetUpDocumentList(lvwDocView_); });
    Step("file list", [this] { SetUpFileList(lvwFileView_); });
    Step("record commands", [this] {
        // The categories ask and tell through the message seam over this window and show the
        // record dialogs' original-file windows over it.
        ui::SetOwnerWindow(this);
        // The grid's "..." editors and the sub-lists; they and the category modules switch this
        // window's database watch while they write, and only while the window lives.
        InstallRecordDialogs(this, [window = QPointer<frmMain>(this)](bool on) {
            if (window)
                window->setDBWatchEnabled(on);
        });
        const CategoryServices services = RecordDialogServices();
        RegisterDrawingModules(services);
        RegisterBuildCategory(services);
        RegisterCivilDocumentModules(services);
        // The three folder lists pass true because their entries are nodes of the tree, which has
        // to be built again. The two KOSYU lists below pass false and merely show the root again.
        // In both kinds 0 goes with DRAWS and 1 with DRAWF.
        dispatcher_->setHandler(QStringLiteral("DATA_DRAWS_FOLDERS"), [this] { editSubList([this] { return EditDrawFolders(this, 0); }, true); });
        dispatcher_->setHandler(QStringLiteral("DATA_DRAWF_FOLDERS"), [this] { editSubList([this] { return EditDrawFolders(this, 1); }, true); });
        dispatcher_->setHandler(QStringLiteral("DATA_OTHRS_FOLDERS"), [this] { editSubList([this] { return EditOthrsFolders(this); }, true); });
        // Not run through editSubList: there is no result to test, and neither the tree nor the
        // selection is touched, so a repaint is enough.
        dispatcher_->setHandler(QStringLiteral("DATA_LAYERLIST"), [this] {
            ShowBuildLayerList(this);
            update();
        });
        dispatcher_->setHandler(QStringLiteral("DATA_DRAWS_KOSYU"), [this] { editSubList([this] { return EditAddedKoshu(this, 0); }, false); });
        dispatcher_->setHandler(QStringLiteral("DATA_DRAWF_KOSYU"), [this] { editSubList([this] { return EditAddedKoshu(this, 1); }, false); });
        RecordCommandHooks hooks;
        hooks.dbWatch = [this](bool on) { setDBWatchEnabled(on); };
        hooks.openFile = [](const QString &path, QWidget *owner) { OpenFileWithProgram(path, owner); };
        // The view rules are made in the next step; a command runs only once both exist.
        hooks.refreshCommandStates = [this] {
            if (viewRules_)
                viewRules_->RefreshSelectionStates();
        };
        hooks.gridDelete = [this] {
            if (viewRules_)
                viewRules_->grid().DeleteGridCell();
        };
        hooks.markGridRow = [this](int row) {
            if (viewRules_)
                viewRules_->grid().MoveRowMarker(row);
        };
        // If anything before this line throws, Step ends the step and records_ stays null; the
        // hooks of the next step test it for that reason.
        records_ = std::make_unique<RecordCommands>(
            MainViews{tvwFolderView_, lvwDocView_, lvwFileView_, vfaDetailView_, this}, std::move(hooks));
        records_->Install(*dispatcher_);
        photo::InstallMeetLinkEditors(
            {IsPhotoLauncherBusy, [](const QString &path, QWidget *owner) { OpenFileWithProgram(path, owner); }});
    });
    Step("view rules", [this] {
        MainViewsHooks hooks;
        // The number of the wanted panes is kept in visiblePanes_, so that a later resize or
        // splitter move lays out the same panes without asking the wiring again.
        hooks.layOut = [this](int panes) {
            visiblePanes_ = panes;
            LayoutPanes();
        };
        hooks.photoNotice = [this](bool shown) { pnlLK_->setVisible(shown); };
        hooks.applyTools = [this](const ToolStatePatch &patch) { ApplyToolStates(patch); };
        // The states that follow the selected node and the grid's cell: adding records and files
        // (none on the root or the photo node), the mail, and the clipboard.
        hooks.generalStates = [this] {
            CommandState state;
            state.projectOpen = projectOpen();
            // The index rule is read only while a project is open. An error in reading it is
            // ignored and leaves the value that CommandState starts with.
            Ignoring([&] { state.indexRule = state.projectOpen ? GetIndexRule() : 0; });
            state.selectedNodeKey = ItemKey(SelectedNode(tvwFolderView_));
            if (DetailGrid *g = vfaDetailView_) {
                state.grid.gridIsActiveControl = viewRules_ && viewRules_->grid().gridIsActive();
                state.grid.row = g->Row();
                state.grid.column = g->Col();
                state.grid.rowCount = g->Rows();
                state.grid.columnCount = g->Cols();
                bool ok = false;
                // The code is taken over only when the cell really yields one; otherwise
                // editorCode keeps its start value, which the clipboard rule then sees.
                const std::int32_t code = EditorCodeOf(g->CellData(g->Row(), g->Col()), &ok);
                if (ok)
                    state.grid.editorCode = code;
                state.grid.text = g->TextMatrix(g->Row(), g->Col());
                state.grid.clipboardHasText = !QApplication::clipboard()->text().isEmpty();
            }
            ToolStatePatch patch;
            // Without a project the patch goes back empty, so the states applied by
            // PresentNoProject stay in force and are not switched on again by a selection change.
            if (state.projectOpen) {
                patch.merge(UpdateAddToolStates(state.selectedNodeKey, state.indexRule));
                patch.merge(UpdateMailToolState(state.selectedNodeKey));
                patch.merge(UpdateClipboardToolStates(state.grid));
            }
            return patch;
        };
        hooks.dbWatch = [this](bool on) { setDBWatchEnabled(on); };
        hooks.conversionNotice = [this] { ShowConversionNoticeLater(); };
        hooks.projectOpen = [this] { return projectOpen(); };
        hooks.deleteSelection = [this] {
            if (records_)
                records_->DeleteSelection();
        };
        hooks.openFile = [this] {
            if (records_)
                records_->RunShellFileCommand(0, false);
        };
        hooks.addFilesToRow = [this](int row) {
            if (records_)
                records_->AddFilesToCategory(false, row, nullptr);
        };
        hooks.dropFiles = [this](const QStringList &files) {
            // Dropped files travel as a ready list in the third argument, where addFilesToRow
            // passes nullptr, and with row 0 instead of a given row. The list is a local variable,
            // so AddFilesToCategory must be finished with it when it returns.
            CString dropped;
            for (const QString &f : files)
                dropped.Add(f);
            if (records_)
                records_->AddFilesToCategory(false, 0, &dropped);
        };
        hooks.popupMenu = [this](const QString &key, const QPoint &at) {
            // popup returns at once, unlike exec, so the mouse handling that asked for the menu is
            // not held in a nested event loop while the menu is open.
            if (QMenu *menu = atbMain_->menu(key))
                menu->popup(at);
        };
        hooks.searchRestart = [this] {
            if (search_)
                search_->SearchRestart();
        };
        hooks.gridDataChanged = [this] {
            if (search_)
                search_->MarkDataChanged();
        };
        hooks.hintShown = [this] { hintArea_->Fit(); };
        hooks.imgInfo = imgInfo_;
        hooks.lblInfoTitle = lblInfoTitle_;
        hooks.lblInfoDetail = lblInfoDetail_;
        viewRules_ = std::make_unique<MainViewsWiring>(
            MainViews{tvwFolderView_, lvwDocView_, lvwFileView_, vfaDetailView_, this}, std::move(hooks));
        // The handlers below keep this plain pointer and do not test it. viewRules_ must therefore
        // not be reset or made anew while the dispatcher can still run them; releaseOwnedObjects
        // leaves it alone.
        MainViewsWiring *rules = viewRules_.get();
        dispatcher_->setHandler(QStringLiteral("MOVE_UP"), [rules] { rules->MoveSelectionUp(); });
        dispatcher_->setHandler(QStringLiteral("MOVE_DOWN"), [rules] { rules->MoveSelectionDown(); });
        dispatcher_->setHandler(QStringLiteral("COMMIT_SORT_ORDER"), [rules] { rules->CommitSortOrder(); });
        dispatcher_->setHandler(QStringLiteral("VIEW_EXPAND"), [rules] { rules->ExpandFolderTree(); });
        dispatcher_->setHandler(QStringLiteral("VIEW_COLLAPSE"), [rules] { rules->CollapseFolderTree(); });
        dispatcher_->setHandler(QStringLiteral("EDIT_COPY"), [rules] { rules->grid().CopyGridCell(); });
        dispatcher_->setHandler(QStringLiteral("EDIT_CUT"), [rules] { rules->grid().CutGridCell(); });
        dispatcher_->setHandler(QStringLiteral("EDIT_PASTE"), [rules] { rules->grid().PasteGridCell(); });
    });
    Step("tools", [this] { installTools(); });
}

// Values are in twips and describe the outer rectangle, as savePlacement writes them. With nothing
// stored the window gets 12000 by 8010 twips at the top left, 800 by 534 pixels at 96 dots per
// inch, and State 2, so a first run starts maximised.
void frmMain::restorePlacement()
{
    const double left = ReadAppSettingLong(kWindow, QStringLiteral("Left"), 0);
    const double top = ReadAppSettingLong(kWindow, QStringLiteral("Top"), 0);
    const double width = ReadAppSettingLong(kWindow, QStringLiteral("Width"), 12000);
    const double height = ReadAppSettingLong(kWindow, QStringLiteral("Height"), 8010);
    if (windowState() != Qt::WindowNoState)
        setWindowState(Qt::WindowNoState);
    // The stored rectangle includes the frame: the native window must exist for its size to be known.
    winId();
    // Placed before it is maximised, so that the stored rectangle is the one the window returns to
    // when the user restores it.
    MoveFormIntoWorkArea(this, left, top, width, height);
    if (ReadAppSettingLong(kWindow, QStringLiteral("State"), 2) == 2) {
        setWindowState(Qt::WindowMaximized);
    } else {
        // Kept for showEvent, and only for a window that starts normal. The frame size beside it
        // is what is known before the first show, which on some systems is still nothing.
        restoredRect_ = TwipsRect{left, top, width, height};
        restoredFrame_ = frameGeometry().size() - geometry().size();
    }
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Some window systems tell the frame's size only once the window is shown: when it turns out
    // other than at load, place a normal window again, so that it does not grow by a frame per run.
    if (restoredRect_) {
        const TwipsRect wanted = *restoredRect_;
        const QSize frameAtLoad = restoredFrame_;
        // Cleared before the check is queued, so that only the first show after Load places the
        // window; later ones keep what the user has done with it.
        restoredRect_.reset();
        // Queued rather than done here, so that the show is finished and the frame has had a
        // chance to get its real size.
        QTimer::singleShot(0, this, [this, wanted, frameAtLoad] {
            const QSize frame = frameGeometry().size() - geometry().size();
            // Suppose 800 by 534 pixels were wanted and the frame counted 0 at load. Once a frame
            // of 16 by 39 appears, the window is 816 by 573 outside, and savePlacement would store
            // that. A window maximised or minimised meanwhile is left alone.
            if (frame != frameAtLoad && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                MoveFormIntoWorkArea(this, wanted.left, wanted.top, wanted.width, wanted.height);
        });
    }
}

void frmMain::savePlacement()
{
    const Qt::WindowStates state = windowState();
    const bool maximised = state & Qt::WindowMaximized;
    // The restored rectangle, taken before restoring: the window system moves the window back later.
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    QRect normal = normalGeometry();
    // For a window that is neither maximised nor minimised the current geometry is the one to
    // store. It also stands in when Qt has no valid normal geometry.
    if (!normal.isValid() || !(state & (Qt::WindowMaximized | Qt::WindowMinimized)))
        normal = inner;
    // The state is stored as 2 or 0. A window minimised from its normal state gives 0, so the next
    // run does not start minimised.
    WriteAppSetting(kWindow, QStringLiteral("State"), maximised ? 2 : 0);
    if (state & (Qt::WindowMaximized | Qt::WindowMinimized))
        setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    // Reached when the window remains maximised despite the request above; the whole screen is
    // then stored as its rectangle.
    if (windowState() & Qt::WindowMaximized) {
        WriteAppSetting(kWindow, QStringLiteral("Left"), 0);
        WriteAppSetting(kWindow, QStringLiteral("Top"), 0);
        WriteAppSetting(kWindow, QStringLiteral("Width"), qRound(GetScreenWidthTwips()));
        WriteAppSetting(kWindow, QStringLiteral("Height"), qRound(GetScreenHeightTwips()));
        return;
    }
    // Qt's normal geometry leaves out the frame, while restorePlacement expects it included, so
    // the margins are added here. With an inner rectangle at 108,139 of 784 by 495 and an outer
    // one at 100,100 of 800 by 534, the margins are 8 and 39 and the sizes grow by 16 and 39. For
    // a normal window this gives the outer rectangle again: 1500 twips for Left and 12000 for
    // Width at 96 dots per inch.
    const int frameLeft = inner.x() - outer.x();
    const int frameTop = inner.y() - outer.y();
    const int frameWidth = outer.width() - inner.width();
    const int frameHeight = outer.height() - inner.height();
    const QRect rect(normal.x() - frameLeft, normal.y() - frameTop, normal.width() + frameWidth,
                     normal.height() + frameHeight);
    WriteAppSetting(kWindow, QStringLiteral("Left"), qRound(PixelsToTwipsX(rect.x())));
    WriteAppSetting(kWindow, QStringLiteral("Top"), qRound(PixelsToTwipsY(rect.y())));
    WriteAppSetting(kWindow, QStringLiteral("Width"), qRound(PixelsToTwipsX(rect.width())));
    WriteAppSetting(kWindow, QStringLiteral("Height"), qRound(PixelsToTwipsY(rect.height())));
}

// Resizes, splitter moves, the layOut hook and the opening or closing of a project all end here. A
// change to one of the three state members shows on screen only after this call.
void frmMain::LayoutPanes() { ApplyPaneLayout(paneWidgets_, layoutActive_, visiblePanes_, paneSizes_); }

void frmMain::ApplyToolStates(const ToolStatePatch &patch)
{
    // The patch goes to the kept states and to the bar alike, so the two agree. Before the bar
    // exists only the kept states take it.
    toolStates_.apply(patch);
    if (atbMain_)
        atbMain_->apply(patch);
}

bool frmMain::DBWatchEnabled() const { return mTimer_ ? mTimer_->TimerEnabled() : false; }

void frmMain::setDBWatchEnabled(bool enabled)
{
    // Without a timer the request is dropped: switching the watch on here does not make one.
    // SetDBWatch is the way that does.
    if (mTimer_)
        mTimer_->setTimerEnabled(enabled);
}

frmTimer *frmMain::CreateWatchTimer()
{
    if (!mTimer_)
        mTimer_ = new frmTimer(this);
    return mTimer_;
}

// Starting a running timer begins its 100 ms anew, so requests in quick succession end in one
// notice: calls at 0 and 60 ms show it once, at about 160 ms.
void frmMain::ShowConversionNoticeLater() { tmrShowStrConvMessage_->start(); }

// Decides from its arguments alone. With depth 0, no modal window and level 1 the tick is allowed;
// an open transaction (depth 1), a modal window or level 2 is enough by itself to hold it back.
bool frmMain::BackupTickAllowed(int transactionDepth, bool modalWindowOpen, int eventLoopLevel)
{
    // The main event loop is level 1; anything deeper is a dialog or a wait run from a command.
    return transactionDepth <= 0 && !modalWindowOpen && eventLoopLevel <= 1;
}

void frmMain::onBackupTimer()
{
    if (BackupTickAllowed(GetTransDepth(), QApplication::activeModalWidget() != nullptr,
                          QThread::currentThread()->loopLevel())) {
        emit BackupTick();
        return;
    }
    // The minute is not lost: it is counted as soon as the work in progress is over.
    if (backupTickWaiting_)
        return;
    // The flag keeps a single retry under way. While a dialog stays open for several minutes, the
    // further ticks of the timer return above instead of each starting a chain of retries, and one
    // BackupTick follows when the dialog is gone.
    backupTickWaiting_ = true;
    QTimer::singleShot(1000, this, [this] {
        // Cleared before the call below, since onBackupTimer would otherwise return without
        // setting up the next retry and the tick would be lost.
        backupTickWaiting_ = false;
        // When the timer was stopped during the wait, the tick that was put off is dropped with
        // it.
        if (tmrBackup_->isActive())
            onBackupTimer();
    });
}

bool frmMain::CloseProject()
{
    // The open editor is stored first, while the project it belongs to is still open. The result
    // comes from the project controller; closeEvent takes false as a refusal and keeps the window
    // open.
    commitGridEdit();
    return projects_->CloseProject();
}

void frmMain::commitGridEdit()
{
    if (vfaDetailView_)
        vfaDetailView_->CommitEdit();
}

void frmMain::ShowTaskMenu(int page) { projects_->ShowTaskMenu(page); }

void frmMain::StopAutoBackup()
{
    if (backup_)
        backup_->StopAutoBackup();
    else
        tmrBackup_->stop();
}

void frmMain::SetDBWatch(bool on)
{
    // Switching on makes the timer if there is none yet; switching off without one does nothing.
    if (on)
        CreateWatchTimer();
    setDBWatchEnabled(on);
}

// The tree is filled first because ShowRootNode looks for the node with the key root in it. The
// layout is switched on before the root is shown, so the views are filled into panes that already
// have their place.
void frmMain::PresentProject()
{
    Step("folder tree", [this] { BuildFolderTree(tvwFolderView_); });
    ApplyToolStates(UpdateToolStates(1, GetIndexRule()));
    layoutActive_ = true;
    LayoutPanes();
    Step("root node", [this] { ShowRootNode(); });
    update();
}

// Brings tree, lists, hint and tool states back to one common starting point after the tree's
// content may have changed. It selects the node in the widget first and then passes it to the
// selection rules, because the rules and not the widget fill the views. Without view rules it
// stops after the selection.
void frmMain::ShowRootNode()
{
    if (tvwFolderView_->isEnabled())
        tvwFolderView_->setFocus();
    QTreeWidgetItem *root = FindNodeByKey(tvwFolderView_, QStringLiteral("root"));
    if (root) {
        tvwFolderView_->setCurrentItem(root);
        root->setSelected(true);
    }
    if (!viewRules_)
        return;
    // At once, not after the click's delay: the views never show a tree's records under another tree.
    SelectionController &selection = viewRules_->selection();
    selection.NodeClick(root);
    selection.HandleTreeClick();
    // The tree's got-focus handling, also when the tree held the focus already.
    selection.ShowTreeNodeHint();
    viewRules_->RefreshSelectionStates();
}

void frmMain::RunTreeClick()
{
    // Brings forward a tree click still waiting for its delay, so that the views match the tree
    // from here on. With no click waiting nothing happens, and the views are not filled twice.
    if (viewRules_ && viewRules_->selection().treeClickPending())
        viewRules_->selection().HandleTreeClick();
}

LaunchContext frmMain::launchContext()
{
    // Built anew for each launch. The callbacks hold this window, so a context must not be kept
    // beyond the window's life.
    return {this, projects_, [this](bool on) { setDBWatchEnabled(on); }, [this] { return ensureCheckObject(); },
            [this] { RunDataCheck(); }};
}

// The dt:: is needed: inside the class the bare name finds this member, which takes no argument,
// and hides the free function.
void frmMain::StartExportWizard() { dt::StartExportWizard(launchContext()); }

void frmMain::StartImportWizard() { dt::StartImportWizard(launchContext()); }

// Both photo imports share one wizard, and the number tells it the source: 0 for the XML import
// here, 1 for the photo application below.
void frmMain::StartPhotoXmlImportWizard() { StartPhotoImportWizard(launchContext(), 0); }

void frmMain::StartPhotoAppImportWizard() { StartPhotoImportWizard(launchContext(), 1); }

void frmMain::editSubList(const std::function<bool()> &edit, bool rebuildTree)
{
    // A false result means nothing was changed. The window is repainted, but the tree and the
    // selection stay where they are instead of jumping to the root.
    const bool edited = edit();
    update();
    if (!edited)
        return;
    // The tree shows the new sub-folders; the root is shown again as a click on it shows it.
    if (rebuildTree)
        Step("folder tree", [this] { BuildFolderTree(tvwFolderView_); });
    ShowRootNode();
}

void frmMain::PresentNoProject()
{
    // Both arguments are 0 because without a project there is no index rule to ask for;
    // PresentProject passes 1 and the real rule.
    ApplyToolStates(UpdateToolStates(0, 0));
    layoutActive_ = false;
    LayoutPanes();
}

// Used while the project stays open, so layoutActive_ is not touched and only the tool states that
// depend on the index rule are applied. The tree is built again and the root shown, since the node
// selected before may no longer exist.
void frmMain::PresentStandards()
{
    ApplyToolStates(UpdateFamilyToolStates(GetIndexRule()));
    Step("folder tree", [this] { BuildFolderTree(tvwFolderView_); });
    Step("root node", [this] { ShowRootNode(); });
}

void frmMain::firstActivation()
{
    // A missing setting counts as 1, so the task menu opens unless it was switched off with 0.
    if (ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("ShowFirstOpen"), 1) == 0)
        return;
    // Asks for the keys held down at this moment, not those of the last event handled; holding
    // Shift during the start skips the menu.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier)
        return;
    // The window is drawn completely and the waiting events are handled before the task menu opens
    // over it, so that the menu does not stand over a half-painted window.
    repaint();
    QCoreApplication::processEvents();
    ShowTaskMenu(1);
}

bool frmMain::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        // Set before the step runs. firstActivation handles events and opens a menu, and the
        // window may be activated again in the meantime; with the flag still false that would
        // start a second greeting.
        activatedOnce_ = true;
        Step("first activation", [this] { firstActivation(); });
    }
    return handled;
}

// Watches the client area, the detail header with its texts, and the attach button. What it sees
// is acted on and then passed to the base class, so the watched widgets still get their own
// events.
bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client_ && event->type() == QEvent::Resize) {
        LayoutPanes();
    } else if (event->type() == QEvent::MouseButtonPress &&
               (watched == fraDetailView_ || std::find(lblHeader.begin(), lblHeader.end(), watched) != lblHeader.end())) {
        // The strip lies behind the grid and has nothing to edit itself, so a press on it counts
        // as one on the grid, provided the grid is shown.
        if (vfaDetailView_->isVisible())
            vfaDetailView_->setFocus();
    } else if (watched == rbnAttach_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        rbnAttach_->setIcon(style()->standardIcon(event->type() == QEvent::Enter ? QStyle::SP_FileLinkIcon
                                                                                  : QStyle::SP_FileIcon));
    }
    return QMainWindow::eventFilter(watched, event);
}

// Runs after the project is closed and before ShutdownDatabase, so that nothing which may still
// use the database outlives it. The hooks and methods that use search_, backup_ or mTimer_ test
// them first and so do nothing, or take their fallback, afterwards.
void frmMain::releaseOwnedObjects()
{
    search_.reset();
    backup_.reset();
    checkObject_.reset();
    // The host's destructor drops its designer and, if it had been loaded, enables this window and
    // sets the remembered window state again.
    labelHost_.reset();
    // The window owns the timer and would delete it later anyway; deleting it now keeps a watch
    // tick from arriving once the database is shut down.
    delete mTimer_.data();
    mTimer_ = nullptr;
}

// Refusals come first, before anything is given up: a label designer that stays open or a project
// that does not close leaves the window as usable as before. After that point each step is run
// even if an earlier one fails, and the close is accepted.
void frmMain::closeEvent(QCloseEvent *event)
{
    // A second close after a finished shut-down is accepted at once, without writing the settings
    // or releasing the services again.
    if (shutDown_) {
        event->accept();
        return;
    }
    // A label designer still running closes first, asking to save its label; it may refuse.
    if (labelHost_ && !labelHost_->CloseDesigner()) {
        event->ignore();
        return;
    }
    // 1. The only refusal: the project cannot be closed yet. A value still in the grid's editor is
    // stored first.
    commitGridEdit();
    // Starts as false, so that an exception while closing the project, which Step swallows, counts
    // as a refusal and not as a closed project.
    bool closed = false;
    Step("close project", [this, &closed] { closed = CloseProject(); });
    if (!closed) {
        event->ignore();
        return;
    }
    // 2. to 7.
    Step("help", [] { CloseHelp(); });
    Step("tree painter", [this] {
        if (HookedTree() == tvwFolderView_)
            UnhookTreeNodeTags();
    });
    Step("recent task", [] { WriteAppSetting(QStringLiteral("Common"), QStringLiteral("RecentTask"), 2); });
    // Stored before the owned objects go, because the label host's destructor may change the
    // window's state.
    Step("placement", [this] { savePlacement(); });
    // Must stay ahead of the database step: the timer and the helper objects end while the
    // database is still there.
    Step("owned objects", [this] { releaseOwnedObjects(); });
    Step("database", [] { ShutdownDatabase(); });
    Step("converter", [] { CloseStringConverter(); });
    Step("file system", [] { ReleaseFileSystemObject(); });
    // Set before the signal, so that a slot which closes this window again takes the early way out
    // at the top.
    shutDown_ = true;
    emit shutDown();
    event->accept();
}

} // namespace dt
