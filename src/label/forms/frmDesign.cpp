// The designer window: building the frame, its placement, opening and saving the project's layout,
// showing a sheet, the save question, and the print commands. The layout and its state live in the
// designer's state; this window shows them and asks the user.
#include "label/forms/frmDesign.h"

#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/mdlAppCommon.h"
#include "common/mdlUserData.h"
#include "label/forms/DesignCanvas.h"
#include "label/forms/DesignCanvasOverlays.h"
#include "label/forms/DesignRuler.h"
#include "label/forms/DesignerDialogs.h"
#include "label/forms/DesignerMessages.h"
#include "label/forms/frmOption.h"
#include "label/forms/frmPreviewSheet.h"
#include "label/forms/frmProperty.h"
#include "label/forms/frmPrtPos.h"
#include "label/forms/frmPrtStatus.h"
#include "label/model/DesignerPlacement.h"
#include "label/model/DesignerState.h"
#include "label/model/LabelDataRefresh.h"
#include "label/model/LayoutFile.h"
#include "label/print/PageRenderer.h"
#include "platform/fs/SaveFile.h"
#include "platform/ui/MessageSeam.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QComboBox>

namespace dt::label {

namespace {

// Carries a layout from file to screen and back: the constructor builds the widgets around a
// canvas controller, the first show queues the opening of the layout file, and a chosen sheet is
// then sized, painted and enabled for commands. The sheet on show follows state_.CurrentSheetName,
// which SetDsgnFormName turns into shownSheetName_ for sizing and painting. state_.LayoutChanged
// is the signal between the closing steps: if it is still set after ConfirmCloseLayout, the caller
// has to stop. The tag below stands in CurrentSheetName for "no sheet shown".
const QString kDesignTag = QStringLiteral("DESIGN");

// Where the window keeps the arrangement of its toolbars.
QString ToolbarArrangementPath()
{
    // The constructor reads this file and closeEvent writes it, so both take the path from here.
    return NativePath(GetUserDataFile(QStringLiteral("TVLBDATB.ATB")));
}

DesignRuler *Ruler(RulerOrientation orientation, QWidget *canvas, QWidget *parent, const char *name)
{
    auto *ruler = new DesignRuler(orientation, canvas, parent);
    ruler->setObjectName(QString::fromLatin1(name));
    return ruler;
}

} // namespace

// The order of the steps matters: the canvas comes before the rulers and the controller that use
// it, and the commands before the saved toolbar arrangement and the first command state. The
// window keeps a reference to the state, which must outlive it.
frmDesign::frmDesign(DesignerState &state, QWidget *parent) : QMainWindow(parent), state_(state)
{
    PointerHourglass hourglass;
    setObjectName(QStringLiteral("frmDesign"));
    SetDsgnFormName();

    // The grey frame around the canvas, and the canvas in its scrolling viewport between the rulers.
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("DesignFrame"));
    frame->setAutoFillBackground(true);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    frame->setPalette(grey);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    cmdCorner_ = new QPushButton(frame);
    cmdCorner_->setObjectName(QStringLiteral("cmdCorner"));
    cmdCorner_->setEnabled(false);
    // The same 400 twips as the rulers' thickness, so the button fills the corner where they meet.
    // At 15 twips to a pixel (96 dpi) that is a little under 27 pixels.
    cmdCorner_->setFixedSize(TwipsToPixelsX(400), TwipsToPixelsY(400));
    vpBack_ = new QScrollArea(frame);
    vpBack_->setObjectName(QStringLiteral("vpBack"));
    vpBack_->setBackgroundRole(QPalette::Dark);
    vpBack_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Created without a parent because the rulers need it first; setWidget further down hands it
    // to the scroll area, which then owns it.
    picEdit_ = new DesignCanvas;
    picTop2_ = Ruler(RulerOrientation::Horizontal, picEdit_, frame, "picTop2");
    picTop2_->setFixedHeight(TwipsToPixelsY(400));
    picLeft_ = Ruler(RulerOrientation::Vertical, picEdit_, frame, "picLeft");
    picLeft_->setFixedWidth(TwipsToPixelsX(400));
    // The rulers follow the canvas as the viewport scrolls it.
    connect(vpBack_->horizontalScrollBar(), &QScrollBar::valueChanged, picTop2_, qOverload<>(&QWidget::update));
    connect(vpBack_->verticalScrollBar(), &QScrollBar::valueChanged, picLeft_, qOverload<>(&QWidget::update));
    // The canvas calls back here whenever it needs its image, so the page is drawn from the
    // current state and not from a copy kept in the window.
    picEdit_->setPainter([this](QImage &image) { paintPage(image); });
    // CanvasHost is a private base, so the conversion has to be written here, inside the class;
    // make_unique could not do it for itself.
    canvas_ = std::make_unique<CanvasController>(state_, static_cast<CanvasHost &>(*this));
    canvas_->setTwipsPerPixel(float(TwipsPerPixelX()));
    canvas_->setUndoFolder(GetUserDataFolder());
    picEdit_->setController(canvas_.get());
    picEdit_->installEventFilter(this);
    // A double click shows the property window when it is not up; an open one only follows the
    // selection, and the keys stay with the canvas that was clicked.
    connect(picEdit_, &DesignCanvas::doubleClicked, this, [this] {
        if (state_.PropertyWindowShown)
            RefreshPropertyWindow(*this);
        else
            ShowPropertyWindow();
    });
    // A child of the canvas, so the box scrolls along with the label it lies over.
    txtLabelEdit_ = new QPlainTextEdit(picEdit_);
    txtLabelEdit_->setObjectName(QStringLiteral("txtLabelEdit"));
    txtLabelEdit_->setAttribute(Qt::WA_InputMethodEnabled);
    txtLabelEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtLabelEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtLabelEdit_->hide();
    txtLabelEdit_->installEventFilter(this);
    connect(txtLabelEdit_, &QPlainTextEdit::textChanged, this, [this] {
        // Text put into the box while it is hidden is not an edit and must not reach the label.
        if (txtLabelEdit_->isVisible())
            canvas_->SetEditedLabelText(txtLabelEdit_->toPlainText());
    });
    vpBack_->setWidget(picEdit_);
    // SetSize gives the canvas its size from the sheet and the zoom; a resizable widget would be
    // stretched to the viewport instead.
    vpBack_->setWidgetResizable(false);
    grid->addWidget(cmdCorner_, 0, 0);
    grid->addWidget(picTop2_, 0, 1);
    grid->addWidget(picLeft_, 1, 0);
    grid->addWidget(vpBack_, 1, 1);
    // All spare room goes to the viewport's cell, so the rulers keep their thickness as the window
    // grows.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    setCentralWidget(frame);

    panel1_ = new QLabel(this);
    panel1_->setObjectName(QStringLiteral("stsBarPanel1"));
    panel2_ = new QLabel(this);
    panel2_->setObjectName(QStringLiteral("stsBarPanel2"));
    statusBar()->setObjectName(QStringLiteral("stsBar"));
    statusBar()->addWidget(panel1_, 1);
    statusBar()->addWidget(panel2_, 1);

    restorePlacement();
    BuildWindowToolbar();
    buildCommands();
    // restoreState finds toolbars by their object names, so it has to run after they are built and
    // named. Without a readable file the arrangement just built stays.
    QFile arrangement(ToolbarArrangementPath());
    if (arrangement.open(QIODevice::ReadOnly))
        restoreState(arrangement.readAll());
    // The restored arrangement can bring back a visible window toolbar, but no sheet is open yet;
    // OpenSheetInDesigner shows it again.
    tlb_->setVisible(false);
    ApplyCommandState(StateStartup);

    // Both names depend on the show type and are needed by mnuStyleOpen_Click: the project name
    // for the file to open, the default name for the file to copy when that one does not exist.
    state_.DefaultLayoutName = DefaultLayoutNameFor(state_.ShowType);
    state_.ProjectLayoutName = ProjectLayoutNameFor(state_.ShowType);
    state_.LayoutChanged = false;
    // The canvas area stays hidden until a sheet is opened; the grey frame is what shows until
    // then.
    for (QWidget *w : std::initializer_list<QWidget *>{vpBack_, picTop2_, picLeft_, cmdCorner_})
        w->setVisible(false);
    ShowPrintPositionsResult(LoadPrintPositions(positions_), this);
}

frmDesign::~frmDesign()
{
    // The boxes lose the focus as the window goes: nothing of theirs applies to a window half gone.
    for (QComboBox *box : {fontBox_, fontSizeBox_, zoomBox_})
        if (box)
            box->disconnect(this);
    // The preview was given a reference to this window, so it goes while the members it may reach
    // still exist. The pointer is null if the preview is already gone.
    if (preview_)
        delete preview_.data();
}

// Runs before buildCommands, when the command table is still empty. That works because the
// handlers look their commands up when they are triggered, not when they are connected.
void frmDesign::BuildWindowToolbar()
{
    tlb_ = new QToolBar(this);
    tlb_->setObjectName(QStringLiteral("tlb"));
    tlb_->setWindowTitle(QStringLiteral("ウィンドウ"));
    addToolBar(Qt::TopToolBarArea, tlb_);
    QAction *close = tlb_->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("close"));
    close->setToolTip(QStringLiteral("閉じる"));
    connect(close, &QAction::triggered, this, [this] {
        QCoreApplication::processEvents();
        CloseShownSheet();
    });
    tlb_->addSeparator();
    labeledit_ = tlb_->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("ラベル直接編集"));
    labeledit_->setObjectName(QStringLiteral("labeledit"));
    labeledit_->setCheckable(true);
    // triggered comes from the user's click and not from setChecked, so OpenSheetInDesigner can
    // reset the button without running this handler.
    connect(labeledit_, &QAction::triggered, this, [this](bool on) {
        // The menu's check mark is brought in line before the command runs, so that the button and
        // the menu entry agree.
        command(QStringLiteral("IDM_MNUFMTLABEL"))->setChecked(on);
        mnuFormatLabelEdit_Click();
    });
    picview_ = tlb_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("図の表示切り替え"));
    picview_->setObjectName(QStringLiteral("picview"));
    picview_->setCheckable(true);
    connect(picview_, &QAction::triggered, this, [this](bool on) {
        command(QStringLiteral("IDM_MNUFMTVIEWPIC"))->setChecked(on);
        Form_Paint();
    });
}

// Stores the state and enables each command by the table's rule for it. A table entry without an
// action is passed over.
void frmDesign::ApplyCommandState(CommandState state)
{
    commandState_ = state;
    if (state == StateStartup && moveBar_)
        moveBar_->close();
    for (const DesignCommand &c : DesignCommands())
        if (QAction *action = commands_.value(QString::fromLatin1(c.Key)))
            action->setEnabled(CommandEnabledIn(c, state));
}

// ---- Placement ------------------------------------------------------------------------------------

void frmDesign::restorePlacement()
{
    const DesignerPlacement placement =
        FitDesignerPlacement(ReadDesignerPlacement(), GetScreenWidthTwips(), GetScreenHeightTwips());
    // The rectangle is set in the normal state first, so that a window maximized afterwards has
    // these bounds to return to.
    setWindowState(Qt::WindowNoState);
    SetFormRectTwips(this, TwipsRect{placement.Left, placement.Top, placement.Width, placement.Height});
    if (placement.State != 0)
        setWindowState(Qt::WindowMaximized);
}

// Writes what restorePlacement reads. The state is 2 for maximized and 0 otherwise, so a window
// closed while minimized from its normal size opens at that size and not minimized.
void frmDesign::savePlacement()
{
    DesignerPlacement placement;
    const Qt::WindowStates windowStates = windowState();
    placement.State = windowStates & Qt::WindowMaximized ? 2 : 0;
    if (windowStates & (Qt::WindowMaximized | Qt::WindowMinimized)) {
        // The bounds the window takes again when it is made normal.
        const QRect normal = normalGeometry();
        placement.Left = PixelsToTwipsX(normal.x());
        placement.Top = PixelsToTwipsY(normal.y());
        placement.Width = PixelsToTwipsX(normal.width());
        placement.Height = PixelsToTwipsY(normal.height());
        // Without usable normal bounds the whole screen is stored, so that no empty rectangle is
        // read back at the next start.
        if (!normal.isValid() || normal.isEmpty()) {
            placement.Left = placement.Top = 0;
            placement.Width = GetScreenWidthTwips();
            placement.Height = GetScreenHeightTwips();
        }
    } else {
        const TwipsRect rect = FormRectTwips(this);
        placement.Left = rect.left;
        placement.Top = rect.top;
        placement.Width = rect.width;
        placement.Height = rect.height;
    }
    WriteDesignerPlacement(placement);
}

// ---- Activation and the layout ----------------------------------------------------------------------

void frmDesign::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!firstActivation_)
        return;
    // The layout is opened once the component's Show has returned and stored the project folder.
    QTimer::singleShot(0, this, [this] {
        // The window can be shown more than once before the timer fires, and each show queues a
        // call. The first call clears the flag and the others end here, so the layout is opened
        // once.
        if (!firstActivation_)
            return;
        firstActivation_ = false;
        // On a plain start no sheet is shown yet and the tag is stored, which SetDsgnFormName
        // reads as no sheet.
        state_.CurrentSheetName = shownSheetName_.isEmpty() ? kDesignTag : shownSheetName_;
        mnuStyleOpen_Click(true);
    });
}

void frmDesign::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The page status belongs to the active window.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        panel1_->clear();
}

// Works through fixed stages: find the file, copy it from a template if it does not exist, check
// its header, ask about the layout now open, load. Each stage that fails returns before the next,
// so until the load starts the open layout is still in place.
void frmDesign::mnuStyleOpen_Click(bool selectAfter)
{
    QString target;
    if (!state_.ProjectFolder.isEmpty()) {
        // The target keeps its backslash form, and that form is what CurrentLayoutFile stores; it
        // goes through NativePath each time the disk is touched.
        target = AddTrailingBackslash(state_.ProjectFolder) + QStringLiteral("style\\") + state_.ProjectLayoutName;
    } else {
        ui::FileRequest request;
        request.kind = ui::FileRequest::Open;
        request.title = QStringLiteral("スタイルを開く");
        request.filter = QStringLiteral("voduvaruスタイル (*.tvd);;すべてのファイル (*)");
        const ui::FileAnswer chosen = ui::answerer().file(this, request);
        if (chosen.isEmpty())
            return;
        target = chosen.first();
    }
    PointerHourglass hourglass;
    const QString disk = NativePath(target);
    bool isNew = false;
    if (!QFileInfo::exists(disk)) {
        // A new project may have no style folder yet, and the copy needs it to exist.
        CreateFolderPath(GetParentPath(disk));
        // A template file set in the state comes before the default layout in the program's own
        // style folder.
        const QString source = NativePath(!state_.TemplateFile.isEmpty()
                                              ? state_.TemplateFile
                                              : AddTrailingBackslash(GetAppPath()) + QStringLiteral("style\\") +
                                                    state_.DefaultLayoutName);
        // Saved whole, so that a program stopped in the middle leaves no copy beside it that the
        // next opening of the folder does not remove.
        if (QFileInfo(source).isFile())
            fs::SaveCopyOf(source, disk, false);
        isNew = true;
    }
    // Checked before the save question, so that a file that cannot be used does not first make the
    // user decide about the open layout.
    const LayoutFileResult header = CheckLayoutFileHeader(disk);
    if (!header.ok()) {
        ShowLayoutFileResult(header, this);
        return;
    }
    // 0xFFFF includes bit 2, which turns the save question on.
    ConfirmCloseLayout(true, 0xFFFF);
    if (state_.LayoutChanged)
        return;
    // The file becomes the open layout only once it was read whole: a save never writes a layout
    // that was read only in part over the file.
    const LayoutFileResult loaded = LoadLayoutFile(state_, disk);
    if (!loaded.ok()) {
        ShowLayoutFileResult(loaded, this);
        return;
    }
    state_.CurrentLayoutFile = target;
    // A fresh copy still holds the template's project data, so that data is initialized and the
    // file saved at once.
    if (isNew) {
        InitLabelProjectData(state_.LabelData);
        ShowLayoutFileResult(SaveLayoutFile(state_, disk), this);
    }
    // A failed refresh gives a warning and no more: the layout has been loaded and stays open.
    const RefreshResult refreshed = RefreshLabelDataFromProject(state_);
    if (refreshed.outcome == RefreshResult::Failed)
        DesignerWarning(refreshed.Message, this);
    // With a sheet still on the canvas the commands keep their state; StateLayoutOpen is for a
    // layout without a shown sheet.
    if (selectAfter)
        mnuSelectLayout_Click();
    else if (!sheetShown_)
        ApplyCommandState(StateLayoutOpen);
}

void frmDesign::mnuSelectLayout_Click()
{
    SelectLayoutCommand(*this);
}

void frmDesign::OpenSheetInDesigner()
{
    PointerHourglass hourglass;
    statusBar()->clearMessage();
    // Sets shownSheetName_ from CurrentSheetName. It has to come first, because the canvas,
    // SetSize and the page count below all go by that name.
    SetDsgnFormName();
    // Read from the zoom box before the canvas is opened and sized, so that the controller, the
    // canvas and the rulers work with one factor.
    zoomFactor_ = ZoomFactorFromText(zoomBox_->currentText());
    picview_->setChecked(true);
    command(QStringLiteral("IDM_MNUFMTVIEWPIC"))->setChecked(true);
    labeledit_->setChecked(false);
    command(QStringLiteral("IDM_MNUFMTLABEL"))->setChecked(false);
    command(QStringLiteral("IDM_MNUFMTROCK"))->setChecked(true);
    command(QStringLiteral("IDM_MNUINSCTRL0"))->setChecked(true);
    canvas_->OpenSheet(shownSheetName_, float(zoomFactor_));
    // Called directly once the sheet is open, so that the lock checked above is applied to this
    // sheet.
    mnuFormatLockControl_Click();
    SetSize();
    const auto sheet = state_.LayoutSheets.Item(shownSheetName_);
    // A sheet of three pages shows as "1/3ページ"; a name not found in the layout counts as one page.
    // The first number is fixed because paintPage draws page 1.
    const int pages = sheet ? sheet->MaxPage() : 1;
    panel1_->setText(QStringLiteral("1/%1ページ").arg(pages));
    panel2_->clear();
    ApplyCommandState(StateSheetOpen);
    for (QWidget *w : std::initializer_list<QWidget *>{vpBack_, picTop2_, picLeft_, cmdCorner_})
        w->setVisible(true);
    tlb_->setVisible(true);
    sheetShown_ = true;
    Form_Paint();
}

void frmDesign::CloseShownSheet()
{
    {
        // The hourglass lives in this inner block, so the normal pointer is back before the layout
        // selection opens.
        PointerHourglass hourglass;
        canvas_->MakeSheetCurrent();
        if (frmProperty *property = PropertyWindowOf(*this))
            property->close();
        if (moveBar_)
            moveBar_->close();
        // 3 & 2 is not zero, so a changed layout brings up the save question.
        ConfirmCloseLayout(true, 3);
        if (state_.LayoutChanged)
            return;
        for (QWidget *w : std::initializer_list<QWidget *>{vpBack_, picTop2_, picLeft_, cmdCorner_})
            w->setVisible(false);
        tlb_->setVisible(false);
        canvas_->CloseSheet();
        // Must be empty before SetDsgnFormName runs, which then clears shownSheetName_ and leaves
        // paintPage nothing to draw.
        state_.CurrentSheetName.clear();
        ApplyCommandState(StateLayoutOpen);
        SetDsgnFormName();
        panel1_->clear();
        // Cleared after ConfirmCloseLayout has closed the preview. Had it been cleared earlier,
        // the preview's closed handler would queue the layout selection as well, on top of the
        // call below.
        sheetShown_ = false;
    }
    // Back to the layout selection, as after a preview chosen in it.
    mnuSelectLayout_Click();
}

// Reloads the project's label data and then writes the layout over its file. A failed reload warns
// but does not stop the save. LayoutChanged is cleared on success alone, and that is how
// ConfirmCloseLayout learns that the save failed.
void frmDesign::mnuStyleOverWrite_Click()
{
    if (state_.CurrentLayoutFile.isEmpty())
        return;
    PointerHourglass hourglass;
    const RefreshResult reloaded = ReloadLabelDataFromProject(state_);
    if (reloaded.outcome == RefreshResult::Failed)
        DesignerWarning(reloaded.Message, this);
    const LayoutFileResult saved = SaveLayoutFile(state_, NativePath(state_.CurrentLayoutFile));
    if (saved.ok())
        state_.LayoutChanged = false;
    else
        ShowLayoutFileResult(saved, this);
}

void frmDesign::ConfirmCloseLayout(bool closeOthers, int flags)
{
    // The question needs closeOthers, bit 2 of the flags and a changed layout: flags of 3 or
    // 0xFFFF ask, 1 would not. The preview below is closed whether or not the question was asked.
    if (closeOthers && (flags & 2) && state_.LayoutChanged) {
        const ui::Answer answer = ui::MsgBox(CloseLayoutQuestion(state_.CurrentSheetName), kDesignerTitle,
                                             ui::Icon::Warning, ui::Buttons::YesNoCancel, 0, this);
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            mnuStyleOverWrite_Click();
            // The save did not succeed. The flag stays set for the caller, and the preview stays
            // open.
            if (state_.LayoutChanged)
                return;
        }
        // Reached after a good save and also after No, where the flag is dropped without writing
        // anything.
        state_.LayoutChanged = false;
    }
    // The designer's other windows close with the layout.
    if (preview_)
        preview_->close();
}

// ---- Title, sizes and painting ---------------------------------------------------------------------

void frmDesign::SetDsgnFormName()
{
    const QString current = state_.CurrentSheetName;
    // An empty name, the tag and a name the layout does not hold all end as no sheet, so a stale
    // CurrentSheetName gives the plain title and an empty canvas.
    const auto sheet = current.isEmpty() || current == kDesignTag ? nullptr : state_.LayoutSheets.Item(current);
    if (sheet) {
        setProperty("Tag", current);
        setWindowTitle(QStringLiteral("ラベル作成 －［デザイン　－　") + sheet->Name() + QStringLiteral("]"));
        shownSheetName_ = current;
    } else {
        setProperty("Tag", kDesignTag);
        setWindowTitle(kDesignerTitle);
        shownSheetName_.clear();
    }
}

// Turns the sheet's size in twips into canvas pixels. At 15 twips to a pixel, 14400 twips wide
// with a zoom of 0.5 becomes 7200 twips, or 480 pixels. Call it after the shown sheet or the zoom
// changes.
void frmDesign::SetSize()
{
    const auto sheet = state_.LayoutSheets.Item(shownSheetName_);
    if (!sheet)
        return;
    const int width = TwipsToPixelsX(sheet->SIZE().cx * zoomFactor_);
    const int height = TwipsToPixelsY(sheet->SIZE().cy * zoomFactor_);
    // A very small sheet or zoom can round down to 0, so the canvas is kept at least one pixel
    // each way.
    picEdit_->setFixedSize(std::max(1, width), std::max(1, height));
    picTop2_->setZoom(zoomFactor_);
    picLeft_->setZoom(zoomFactor_);
}

void frmDesign::SetGrabPos()
{
    for (const auto &handle : canvas_->Handles())
        handle->SetGrabPos();
    canvas_->CalcSelCtrlRgn();
}

// update() marks the canvas for a later repaint and returns at once; several calls in a row can
// end in one run of paintPage.
void frmDesign::Form_Paint()
{
    picEdit_->update();
}

QStringList frmDesign::PictureFolders() const
{
    // The program's folder is in the list from the start; the project's and the layout's folders
    // join it when they are set, so no empty path is searched.
    QStringList folders{NativePath(GetAppPath())};
    if (!state_.ProjectFolder.isEmpty())
        folders << NativePath(state_.ProjectFolder);
    if (!state_.CurrentLayoutFile.isEmpty())
        folders << NativePath(GetParentPath(state_.CurrentLayoutFile));
    return folders;
}

// Draws from back to front: background picture, page elements, then the selection overlays, which
// must come last to stay visible. Without a shown sheet the image is left as it came.
void frmDesign::paintPage(QImage &image)
{
    if (shownSheetName_.isEmpty())
        return;
    const auto sheet = state_.LayoutSheets.Item(shownSheetName_);
    if (!sheet)
        return;
    QPainter painter(&image);
    if (picview_->isChecked()) {
        if (const auto page = sheet->DPages().Item(1)) {
            // A picture that cannot be loaded is left out, and the page is still drawn.
            const auto &picture = page->LoadBackPicture(PictureFolders());
            if (picture && picture->IsValid()) {
                // The picture's own zoom is in percent and multiplies with the window's: 50 at a
                // window zoom of 2.0 gives 1.0, so a picture 3000 twips wide is drawn 3000 twips
                // wide. The offsets below take the window zoom alone.
                const double s = page->PicFileZoom() / 100.0 * zoomFactor_;
                const QSize twips = picture->TwipsSize();
                const QRect target(TwipsToPixelsX(page->PicFileOffX() * zoomFactor_),
                                   TwipsToPixelsY(page->PicFileOffY() * zoomFactor_), TwipsToPixelsX(twips.width() * s),
                                   TwipsToPixelsY(twips.height() * s));
                painter.drawImage(target, picture->Image());
            }
        }
    }
    PageDrawOptions options;
    options.DesignMode = true;
    options.Zoom = zoomFactor_;
    DrawSheetPage(painter, DeviceCapsOf(image), state_.LayoutSheets, state_.LabelData, shownSheetName_, 1, options);
    // The property window may have moved or sized elements: the grabs follow what is drawn.
    for (const auto &handle : canvas_->Handles())
        handle->SetGrabPos();
    DrawCanvasOverlays(painter, *canvas_);
}

// ---- Print, preview, positions, options ------------------------------------------------------------

bool frmDesign::warnWithoutPrinter(QWidget *owner)
{
    // True means the user was warned. The print and preview commands ignore the result and carry
    // on.
    if (PrintDlg::HasInstalledPrinter())
        return false;
    DesignerWarning(QStringLiteral("プリンタが追加されていません。"), owner);
    return true;
}

int frmDesign::PrintSheet(QWidget *owner, bool sheetPaper)
{
    // Without a printer the user is told so, and the sheet can still be printed to a PDF file.
    warnWithoutPrinter(owner);
    // The print command passes true to start from the sheet's own paper. With false the printer
    // keeps the paper it has now.
    if (sheetPaper)
        ApplySheetPaperToPrinter(pdlg_, state_, owner);
    // The printer object lives as long as the window, so a copy count left on it would otherwise
    // carry over into the next dialog.
    pdlg_.ResetCopies();
    const int result = PrintCurrentSheet(pdlg_, state_, owner);
    // An open preview shows the paper the printer dialog left.
    if (result != 0 && preview())
        preview()->SetPic();
    return result;
}

void frmDesign::mnuFilePrint_Click()
{
    if (PrintSheet(this, true) != 0 && preview())
        preview()->raise();
}

frmPreviewSheet *frmDesign::preview() const
{
    // The member is a QPointer to a plain QWidget that becomes null when the preview is destroyed;
    // casting null gives null, so callers need one check.
    return qobject_cast<frmPreviewSheet *>(preview_.data());
}

void frmDesign::mnuFilePreview_Click()
{
    warnWithoutPrinter(this);
    if (state_.LayoutSheets.Count() < 1)
        return;
    // The window is kept and used again. Its closed signal is connected here, at creation, so
    // reopening the preview does not add a second handler.
    if (!preview_) {
        auto *window = new frmPreviewSheet(*this);
        preview_ = window;
        connect(window, &frmPreviewSheet::closed, this, [this] {
            show();
            // A preview chosen in the layout selection returns to it.
            if (!sheetShown_ && !closing_)
                QTimer::singleShot(1, this, [this] {
                    // Checked again because the state can change before the timer fires. When the
                    // designer closes with no sheet shown, ConfirmCloseLayout closes the preview
                    // before closing_ is set; by the time this runs the flag is set and no
                    // selection opens over a closing window.
                    if (!sheetShown_ && !closing_)
                        mnuSelectLayout_Click();
                });
        });
    }
    preview_->show();
    preview_->raise();
    // The designer steps aside while the preview is up.
    hide();
}

void frmDesign::mnuFilePrtPos_Click()
{
    frmPrtPos dialog(positions_, this);
    dialog.exec();
    // Repainted however the dialog ended, as it works on the window's own positions.
    Form_Paint();
}

void frmDesign::mnuToolOption_Click()
{
    frmOption dialog(state_, this);
    dialog.exec();
    activateWindow();
}

// ---- Closing ----------------------------------------------------------------------------------------

void frmDesign::closeEvent(QCloseEvent *event)
{
    PointerHourglass hourglass;
    // The property window and the move bar close first and keep their placement.
    if (frmProperty *property = PropertyWindowOf(*this))
        property->close();
    if (moveBar_)
        moveBar_->close();
    ConfirmCloseLayout(true, 3);
    if (state_.LayoutChanged) {
        // The user cancelled or the save failed: the designer stays open, though the property
        // window and the move bar are already closed.
        event->ignore();
        return;
    }
    // Set once the close is certain, so that a preview handler still waiting does not bring the
    // layout selection back.
    closing_ = true;
    fs::SaveFile arrangement(ToolbarArrangementPath());
    // The folder must exist before the file is opened. If opening still fails, the arrangement is
    // not stored and the closing goes on.
    CreateFolderPath(GetParentPath(ToolbarArrangementPath()));
    if (arrangement.open(QIODevice::WriteOnly)) {
        arrangement.write(saveState());
        arrangement.commit();
    }
    savePlacement();
    SaveDesignerOptions(state_);
    event->accept();
    QMainWindow::closeEvent(event);
    // Sent last, after the arrangement, placement and options have been saved, because the
    // designer ends on this signal.
    emit Unloaded();
}

} // namespace dt::label
