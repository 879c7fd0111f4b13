// The viewer never writes the photo database: it opens it read-only in the program's workspace
// and only reads. Picture files are looked for inside the project's photo folders only; a metafile
// or DXF companion cannot be drawn here, so the raster file is shown and the status bar says why.
#include "photo/frmPicInfo.h"

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "photo/PhotoDialogSupport.h"
#include "photo/PictureDisplay.h"
#include "photo/frmMeetPhotoLinkSelect.h"
#include "photo/mdlPhotoDB.h"
#include "photo/mdlPictureInfo.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace dt::photo {

namespace {

// Shows one photo record at a time, picked by position from a list of record ids that another form
// may supply, with the picture on the left and its properties or drawing values on the right. A
// new position runs through showPhoto, which loads the record and fills the rows, then
// refreshWindow, which sets the tools and tabs, and ends in showTab, which finds and decodes the
// file. zoom_ and the checked state of IDM_PICVIEW together decide the size of the picture. The
// key list and the database path must be set before the position, since setting the position loads
// at once. Sizes are kept as twips in the settings, read on construction and written on closing.
struct ToolDef
{
    const char *key;
    const char16_t *caption;
    const char16_t *tip;
    bool checkable;
    bool separatorBefore;
};

// The table order is the toolbar order. The keys are also the lookup names in tools_, and the
// handlers use the result of a lookup without a null test, so a renamed key must be changed
// everywhere it is looked up.
constexpr ToolDef kLeftTools[] = {
    {"IDM_CLOSE", u"閉じる(&C) ", u"", false, false},
    {"IDM_ADD", u"追加(&A)", u"表示されている写真を関連資料に追加します", false, true},
    {"IDM_MOVE_FIRST", u"先頭(&F)", u"先頭へ移動", false, true},
    {"IDM_MOVE_PREVIOUS", u"前へ(&P)", u"前へ移動", false, false},
    {"IDM_MOVE_NEXT", u"次へ(&N)", u"次へ移動", false, false},
    {"IDM_MOVE_LAST", u"最後(&L)", u"最後へ移動", false, false},
    {"IDM_ZOOM_UP", u"拡大(&U)", u"写真を拡大", false, true},
    {"IDM_ZOOM_DOWN", u"縮小(&D)", u"写真を縮小", false, false},
    {"IDM_PICVIEW", u"写真全体表示", u"写真を常に全体表示させます", true, false},
    {"IDM_MOUSESCROLL", u"ドラッグ移動(&D)", u"写真をドラッグで移動します", true, false},
};

// showTab tries these in order and stops at the first file found, so an .EMF is named before a
// .WMF or .DXF.
constexpr const char *kCompanionExtensions[] = {".EMF", ".WMF", ".DXF"};

QString setting(const QString &name, const QVariant &fallback)
{
    return ReadAppSetting(kLayoutSection, name, fallback).toString();
}

// A missing, unreadable, zero or negative value gives the fallback, so callers always get a usable
// size as long as their fallback is one.
double settingTwips(const QString &name, double fallback)
{
    bool ok = false;
    const double v = setting(name, fallback).trimmed().toDouble(&ok);
    return ok && v > 0 ? v : fallback;
}

} // namespace

frmPicInfo::frmPicInfo(QWidget *parent) : QDialog(parent), record_(std::make_unique<CPicInfo2>())
{
    // While this is set, resizeEvent leaves the splitter and lastWidth_ alone.
    loading_ = true;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("写真情報"));
    setSizeGripEnabled(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    // The bar follows the pointer and the panes move when it is let go.
    splitter_->setOpaqueResize(false);
    splitter_->setChildrenCollapsible(false);
    outer->addWidget(splitter_, 1);

    auto *left = new QWidget(splitter_);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(2);
    leftTools_ = new QToolBar(left);
    leftTools_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    leftLayout->addWidget(leftTools_);
    tabs_ = new QTabBar(left);
    tabs_->addTab(kPhotoTabCaption);
    tabs_->setTabData(0, QStringLiteral("photo"));
    leftLayout->addWidget(tabs_);
    display_ = new PictureDisplay(left);
    display_->setObjectName(QStringLiteral("imgDisplay"));
    leftLayout->addWidget(display_, 1);

    rightPane_ = new QStackedWidget(splitter_);
    auto *photoPage = new QWidget(rightPane_);
    auto *photoLayout = new QVBoxLayout(photoPage);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    photoLayout->setSpacing(0);
    rightTools_ = new QToolBar(photoPage);
    rightTools_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    photoLayout->addWidget(rightTools_);
    photoList_ = new QTreeWidget(photoPage);
    photoLayout->addWidget(photoList_, 1);
    // The photo rows become page 0 and the drawing table page 1; showTab switches by these
    // numbers.
    rightPane_->addWidget(photoPage);
    drawingList_ = new QTableWidget(rightPane_);
    rightPane_->addWidget(drawingList_);

    auto *bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    status_ = new QLabel(bar);
    note_ = new QLabel(bar);
    status_->setTextFormat(Qt::PlainText);
    note_->setTextFormat(Qt::PlainText);
    bar->addWidget(status_, 1);
    bar->addWidget(note_, 2);
    outer->addWidget(bar);

    CenterFormInWorkArea(this, 2, 2.8);
    buildTools();
    buildLists();
    connect(tabs_, &QTabBar::currentChanged, this, [this](int) { showTab(); });
    connect(splitter_, &QSplitter::splitterMoved, this, [this](int, int) { placeSplitter(SplitterPosition()); });
    // Needs the rows made by buildLists, because it restores their heights and expansion.
    restoreLayout();
    zoom_ = 1.0;
    // Runs the toggled handler connected in buildTools. No picture is loaded yet, so zoom_ keeps
    // its 1.0 and only the display is switched to fitted.
    tools_.value(QStringLiteral("IDM_PICVIEW"))->setChecked(true);
    refreshWindow();
    loading_ = false;
}

frmPicInfo::~frmPicInfo()
{
    // The child widgets are destroyed later, by the base class, so display_ is still valid here.
    clearDisplay();
    record_.reset();
    ClosePhotoDB(db_);
}

void frmPicInfo::buildTools()
{
    for (const ToolDef &def : kLeftTools) {
        if (def.separatorBefore)
            leftTools_->addSeparator();
        QAction *action = leftTools_->addAction(QString::fromUtf16(def.caption));
        action->setObjectName(QLatin1String(def.key));
        if (*def.tip)
            action->setToolTip(QString::fromUtf16(def.tip));
        action->setCheckable(def.checkable);
        tools_.insert(QLatin1String(def.key), action);
    }
    // Stays hidden until setOwnerForm is given a photo picker.
    tools_.value(QStringLiteral("IDM_ADD"))->setVisible(false);
    for (const auto &[key, caption] : {std::pair{"IDM_EXPAND", u"全て展開(&E)"}, std::pair{"IDM_COLLAPSE", u"全て省略(&C)"}}) {
        QAction *action = rightTools_->addAction(QString::fromUtf16(caption));
        action->setObjectName(QLatin1String(key));
        tools_.insert(QLatin1String(key), action);
    }
    // Uses triggered, which a setChecked call does not emit. The two checkable tools are connected
    // to toggled instead, so that changes made in code, as in zoomBy and CloseByUser, take effect
    // too.
    const auto on = [this](const char *key, auto handler) {
        connect(tools_.value(QLatin1String(key)), &QAction::triggered, this, handler);
    };
    on("IDM_CLOSE", [this] { CloseByUser(); });
    on("IDM_ADD", [this] {
        if (picInfoKey_ == 0)
            return;
        // Set before closing, because CloseByUser takes the result code of the dialog from it.
        picAdd_ = true;
        CloseByUser();
    });
    on("IDM_MOVE_FIRST", [this] { Step(MoveTool::First); });
    on("IDM_MOVE_PREVIOUS", [this] { Step(MoveTool::Previous); });
    on("IDM_MOVE_NEXT", [this] { Step(MoveTool::Next); });
    on("IDM_MOVE_LAST", [this] { Step(MoveTool::Last); });
    on("IDM_ZOOM_UP", [this] { zoomBy(kZoomStep); });
    on("IDM_ZOOM_DOWN", [this] { zoomBy(1.0 / kZoomStep); });
    connect(tools_.value(QStringLiteral("IDM_PICVIEW")), &QAction::toggled, this, [this](bool down) {
        // zoom_ takes over the fitted factor, so a later zoom step starts from that size and not
        // from an older one. With a fit of 0.4, zooming in gives 0.4 times kZoomStep, before
        // clamping.
        if (down && display_->hasPicture())
            zoom_ = display_->fitFactor();
        display_->setZoom(zoom_);
        display_->setFitted(down);
    });
    connect(tools_.value(QStringLiteral("IDM_MOUSESCROLL")), &QAction::toggled, display_, &PictureDisplay::setDragMode);
    on("IDM_EXPAND", [this] { photoList_->expandAll(); });
    on("IDM_COLLAPSE", [this] { photoList_->collapseAll(); });
}

void frmPicInfo::buildLists()
{
    photoList_->setColumnCount(2);
    photoList_->setHeaderHidden(true);
    photoList_->setRootIsDecorated(true);
    photoList_->setUniformRowHeights(false);
    photoList_->setWordWrap(true);
    photoList_->setSelectionMode(QAbstractItemView::SingleSelection);
    QTreeWidgetItem *group = nullptr;
    // A negative mode marks a group heading, and the rows after it become its children, so the
    // table has to begin with a heading. Headings are put in rows_ as well, which keeps index r
    // the same in rows_ and PropertyRows(); the fill, restore and save loops depend on that.
    for (const PropertyRowDef &def : PropertyRows()) {
        QTreeWidgetItem *item = nullptr;
        if (def.mode < 0) {
            item = new QTreeWidgetItem(photoList_);
            QFont bold = item->font(0);
            bold.setBold(true);
            for (int c = 0; c < 2; ++c) {
                item->setFont(c, bold);
                item->setBackground(c, QColor(0xC0, 0xC0, 0xFF));
            }
            group = item;
        } else {
            item = new QTreeWidgetItem(group);
            item->setData(0, Qt::UserRole, def.mode);
        }
        item->setText(0, PropertyLabel(def));
        rows_.push_back(item);
    }
    photoList_->expandAll();
    photoList_->resizeColumnToContents(0);

    drawingList_->setColumnCount(2);
    drawingList_->setRowCount(6);
    drawingList_->horizontalHeader()->hide();
    drawingList_->verticalHeader()->hide();
    drawingList_->horizontalHeader()->setStretchLastSection(true);
    drawingList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    drawingList_->setSpan(0, 0, 1, 2);
    auto *header = new QTableWidgetItem(kDrawingHeader);
    header->setTextAlignment(Qt::AlignCenter);
    drawingList_->setItem(0, 0, header);
    // Row 0 is the header, so definition i sits in row i + 1. The empty value cells must be
    // created here, since showTab writes to them without a null test.
    for (int i = 0; i < 5; ++i) {
        const DrawingRowDef &def = DrawingRows()[size_t(i)];
        drawingList_->setItem(i + 1, 0, new QTableWidgetItem(QString::fromUtf16(def.mark) + u' ' + QString::fromUtf16(def.label)));
        drawingList_->setItem(i + 1, 1, new QTableWidgetItem());
    }
    drawingList_->setColumnWidth(0, photoList_->columnWidth(0));
    drawingList_->setRowHeight(0, rightTools_->sizeHint().height());
}

QAction *frmPicInfo::tool(const QString &key) const { return tools_.value(key); }

QString frmPicInfo::StatusText() const { return status_->text(); }
QString frmPicInfo::NoteText() const { return note_->text(); }

QString frmPicInfo::PhotoListValue(int row) const
{
    // The row number counts group headings too; a number outside the table gives an empty string.
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)]->text(1) : QString();
}

void frmPicInfo::setOwnerForm(QWidget *owner)
{
    ownerForm_ = owner;
    // The cast gives null for a null owner or another kind of form, and the add tool is then
    // hidden.
    tools_.value(QStringLiteral("IDM_ADD"))->setVisible(qobject_cast<frmMeetPhotoLinkSelect *>(owner) != nullptr);
}

// Only the pointer is kept, so the caller's list must outlive its use here. Null switches to the
// viewer's own list.
void frmPicInfo::setStockKeys(CString *keys) { stockKeys_ = keys ? keys : &ownKeys_; }

void frmPicInfo::setDataFileName(const QString &path)
{
    ReopenPhotoDBReadOnly(db_, dataFileName_, path);
}

void frmPicInfo::setPicInfoKey(int position)
{
    picInfoKey_ = position;
    showPhoto();
}

// ---- Loading and showing a photo ------------------------------------------------------------------

void frmPicInfo::showPhoto()
{
    PointerHourglass hourglass;
    const std::int32_t id = StockKeyId(*stockKeys_, picInfoKey_);
    // The photo already shown is not read or drawn again. An id of 0 never counts as already
    // shown, so it still goes through the load and the refresh.
    if (id != 0 && id == record_->picid)
        return;
    // A fresh record is put in place before reading, so a failed read cannot leave the values of
    // the previous photo on screen. After the error report the window is refreshed all the same.
    record_ = std::make_unique<CPicInfo2>();
    try {
        LoadPicInfoRecord(db_, id, *record_);
    } catch (const RuntimeError &e) {
        ReportRuntimeError(e);
    }
    fillPhotoList();
    refreshWindow();
}

void frmPicInfo::fillPhotoList()
{
    const int lineHeight = photoList_->fontMetrics().lineSpacing();
    for (size_t r = 0; r < rows_.size(); ++r) {
        const PropertyRowDef &def = PropertyRows()[r];
        if (def.mode < 0)
            continue;
        const QString value = record_->picid > 0 ? PropertyValue(*record_, def.mode) : QString();
        rows_[r]->setText(1, value);
        // A note of several lines shows them all; the stored height is the least a row takes.
        const int stored = TwipsToPixelsY(settingTwips(QStringLiteral("DetailsRowHeight%1").arg(r), kDefaultRowHeight));
        // One line per line break plus one, with 4 pixels to spare. At a line height of 15, a note
        // with two breaks needs 3 * 15 + 4 = 49 pixels and wins over a stored 20, while a single
        // line needs 19 and the stored 20 stays.
        const int needed = int(value.count(u'\n') + 1) * lineHeight + 4;
        rows_[r]->setSizeHint(1, QSize(-1, std::max(stored, needed)));
    }
    photoList_->viewport()->update();
}

void frmPicInfo::refreshWindow()
{
    leftTools_->setUpdatesEnabled(false);
    // Read before tabs are added or removed, because removing the current tab changes the index.
    const int selected = tabs_->currentIndex();
    const int count = stockKeys_->Count();
    const MoveStates states = MoveToolStates(picInfoKey_, count);
    tools_.value(QStringLiteral("IDM_MOVE_FIRST"))->setEnabled(states.first);
    tools_.value(QStringLiteral("IDM_MOVE_PREVIOUS"))->setEnabled(states.previous);
    tools_.value(QStringLiteral("IDM_MOVE_NEXT"))->setEnabled(states.next);
    tools_.value(QStringLiteral("IDM_MOVE_LAST"))->setEnabled(states.last);
    const bool any = count > 0;
    for (const char *key : {"IDM_ZOOM_UP", "IDM_ZOOM_DOWN", "IDM_PICVIEW", "IDM_MOUSESCROLL"})
        tools_.value(QLatin1String(key))->setEnabled(any);
    tabs_->setEnabled(any);
    // Without this, adding, removing or selecting tabs could call showTab halfway through. It is
    // called once below, when the tabs match the record.
    const QSignalBlocker quiet(tabs_);
    if (!any) {
        setWindowTitle(QStringLiteral("写真情報"));
        clearDisplay();
        while (tabs_->count() > 1)
            tabs_->removeTab(tabs_->count() - 1);
        tabs_->setCurrentIndex(0);
    } else {
        setWindowTitle(QStringLiteral("写真情報 - ") + NativeSeparators(record_->PicFileName));
        // The photo tab plus one per drawing: two drawings give three tabs, and the tab indexes 1
        // and 2 are what showTab uses to fetch the drawing.
        const int wanted = 1 + record_->DraFiles.Count();
        while (tabs_->count() > wanted)
            tabs_->removeTab(tabs_->count() - 1);
        while (tabs_->count() < wanted) {
            const int n = tabs_->count();
            tabs_->setTabData(tabs_->addTab(DrawingTabCaption(n)), DrawingTabKey(n));
        }
        // A drawing tab that is gone leaves the photo tab selected.
        tabs_->setCurrentIndex(selected >= 0 && selected < tabs_->count() ? selected : 0);
    }
    showTab();
    // Lets pending paints through but holds back user input, so that a click cannot start another
    // move before the refresh is finished.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    leftTools_->setUpdatesEnabled(true);
}

void frmPicInfo::clearDisplay() { display_->clearPicture(); }

void frmPicInfo::showTab()
{
    PointerHourglass hourglass;
    // Cleared first, because several of the paths below set no note and would leave the one of the
    // previous picture.
    note_->clear();
    if (stockKeys_->Count() == 0) {
        clearDisplay();
        status_->clear();
        return;
    }
    const int tab = tabs_->currentIndex();
    QString folder, stored, missingWord;
    // Also covers -1, the index of a tab bar without a current tab.
    if (tab <= 0) {
        rightPane_->setCurrentIndex(0);
        folder = GetPhotoPicFolder();
        stored = record_->PicFileName;
        missingWord = QStringLiteral("写真ファイル");
    } else {
        const CPicInfo2Dra *drawing = record_->DraFiles.Item(tab);
        // A drawing that is not found gives five empty values and an empty file name, so the old
        // texts are still overwritten.
        const QStringList values = drawing ? DrawingValues(*drawing) : QStringList(5, QString());
        for (int i = 0; i < 5; ++i)
            drawingList_->item(i + 1, 1)->setText(values.value(i));
        rightPane_->setCurrentIndex(1);
        folder = GetPhotoDraFolder();
        stored = drawing ? drawing->DraFileName : QString();
        missingWord = QStringLiteral("参考図");
    }
    bool refused = false;
    const QString path = PhotoFilePath(folder, stored, &refused);
    // The user is warned, and the picture and status are cleared before this method tries to
    // decode a file.
    if (refused) {
        WarnInDialog(this, RefusedPhotoNameMessage(stored));
        clearDisplay();
        status_->clear();
        return;
    }
    // No path is not an error: the display is emptied without a warning.
    if (path.isEmpty()) {
        clearDisplay();
        status_->clear();
        return;
    }
    // Goes on after the warning. The read below then fails, which clears the display, and the
    // status text is still set for this path.
    if (!PathOrFileExists(path))
        WarnInDialog(this, missingWord + DisplayPath(path) + QStringLiteral("が見つかりません。"));
    const QString native = NativePath(path);
    QString companion;
    // Looks beside the picture for a file of the same base name: for P0001.JPG it tries P0001.EMF,
    // P0001.WMF and P0001.DXF. The name found is used only in the note.
    for (const char *ext : kCompanionExtensions) {
        const QString candidate = GetParentPath(path) + u'\\' + GetBaseName(path) + QLatin1String(ext);
        if (FileExists(candidate)) {
            companion = GetFileNamePart(NativePath(candidate));
            break;
        }
    }
    QImageReader reader(native);
    // Orientation data inside the file is ignored, so the only turn applied is the one stored in
    // the record. With both, a picture could be turned twice.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    // The file may be absent, damaged or of a kind Qt cannot read. Its header is read separately,
    // so that a vector format gets an explanation.
    if (image.isNull()) {
        clearDisplay();
        const auto header = ReadPictureHeader(native);
        if (header && IsVectorFormat(header->format))
            note_->setText(PictureFormatName(header->format) +
                           QStringLiteral("のファイルはこの画面では表示できません。作成したソフトで開いて下さい。"));
    } else {
        if (!companion.isEmpty())
            note_->setText(companion + QStringLiteral(" (メタファイル・DXF) はこの画面では表示できないため、") +
                           GetFileNamePart(native) + QStringLiteral(" を表示しています。"));
        // Counts clockwise quarter turns: 1 is 90 degrees, 2 is 180 and 3 is 270. Other values
        // leave the picture as it was read.
        if (const int turns = record_->PicFileRotate; turns >= 1 && turns <= 3)
            image = image.transformed(QTransform().rotate(90.0 * turns));
        display_->setBackground(palette().color(QPalette::Dark));
        display_->setPicture(image);
        // The fit factor is asked for after setPicture, so that it belongs to the new picture.
        // With the whole view off, zoom_ carries over from one photo to the next.
        if (tools_.value(QStringLiteral("IDM_PICVIEW"))->isChecked()) {
            zoom_ = display_->fitFactor();
            display_->setFitted(true);
        } else {
            display_->setFitted(false);
            display_->setZoom(zoom_);
        }
    }
    status_->setText(PictureStatusText(native));
}

// ---- Tools ----------------------------------------------------------------------------------------

void frmPicInfo::Step(MoveTool tool)
{
    const int count = stockKeys_->Count();
    if (count == 0)
        return;
    const int position = MovedPosition(tool, picInfoKey_, count);
    // Painting of the rows is held until all of them have been refilled. Move is emitted last,
    // when the new photo is already in place.
    photoList_->setUpdatesEnabled(false);
    setPicInfoKey(position);
    photoList_->setUpdatesEnabled(true);
    emit Move(position);
}

void frmPicInfo::zoomBy(double factor)
{
    QAction *fit = tools_.value(QStringLiteral("IDM_PICVIEW"));
    // Unchecking runs the toggled handler at once, which leaves the fitted view at the present
    // zoom_. The factor is applied after that.
    if (fit->isChecked())
        fit->setChecked(false);
    zoom_ = ClampZoom(zoom_ * factor);
    display_->setZoom(zoom_);
}

// ---- Layout ---------------------------------------------------------------------------------------

int frmPicInfo::SplitterPosition() const
{
    const QList<int> sizes = splitter_->sizes();
    return sizes.isEmpty() ? 0 : int(std::lround(PixelsToTwipsX(sizes.first())));
}

void frmPicInfo::placeSplitter(double twips)
{
    const double windowWidth = PixelsToTwipsX(width());
    const double position = ClampSplitter(twips, windowWidth);
    const int left = std::max(TwipsToPixelsX(position), 1);
    // The splitter may not have been laid out yet, so the wider of it and the window counts. With
    // a total of 1000, a left pane of 600 and a handle of 5, the right pane gets 395; neither pane
    // goes below 1 pixel.
    const int total = std::max(splitter_->width(), width());
    const QSignalBlocker quiet(splitter_);
    splitter_->setSizes({left, std::max(total - left - splitter_->handleWidth(), 1)});
    // Stores the position after clamping, on each call, so a restore or a window resize updates
    // the setting as well as a drag.
    WriteAppSetting(kLayoutSection, QStringLiteral("DetailsPicWidth"), qRound64(position));
}

void frmPicInfo::restoreLayout()
{
    const TwipsRect rect = RestoredFormRect(setting(QStringLiteral("DetailsForm"), QString()), GetScreenWidthTwips(),
                                            GetScreenHeightTwips());
    SetFormRectTwips(this, rect);
    // The first resizeEvent measures its change against this restored width.
    lastWidth_ = rect.width;
    // One digit per group heading, in table order, in the form saveLayout writes.
    const QString expand = setting(QStringLiteral("DetailsExpand"), QStringLiteral("0000000"));
    int group = 0;
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (PropertyRows()[r].mode >= 0)
            continue;
        rows_[r]->setExpanded(!GroupCollapsed(expand, group));
        ++group;
    }
    // These heights go to column 0, while fillPhotoList sets column 1. The tree uses the larger of
    // the two, so the stored height still holds for rows without a value.
    for (size_t r = 0; r < rows_.size(); ++r) {
        const double twips = settingTwips(QStringLiteral("DetailsRowHeight%1").arg(r), kDefaultRowHeight);
        rows_[r]->setSizeHint(0, QSize(-1, TwipsToPixelsY(twips)));
    }
    for (int r = 1; r <= 5; ++r)
        drawingList_->setRowHeight(r, TwipsToPixelsY(settingTwips(QStringLiteral("DetailsRowHeightDra%1").arg(r),
                                                                  kDefaultRowHeight)));
    // Gives the splitter the restored width by hand, so that the position below is not worked out
    // from an earlier one.
    splitter_->resize(width(), splitter_->height());
    placeSplitter(settingTwips(QStringLiteral("DetailsPicWidth"), rect.width - kRightPaneWidth));
}

void frmPicInfo::saveLayout()
{
    WriteAppSetting(kLayoutSection, QStringLiteral("DetailsForm"), DetailsFormText(FormRectTwips(this)));
    // 0 stands for an open group and 1 for a closed one: three groups with the middle one closed
    // give 010.
    QString expand;
    for (size_t r = 0; r < rows_.size(); ++r)
        if (PropertyRows()[r].mode < 0)
            expand += rows_[r]->isExpanded() ? u'0' : u'1';
    WriteAppSetting(kLayoutSection, QStringLiteral("DetailsExpand"), expand);
    // Must come after the string above is built, or each group would be saved as open.
    photoList_->expandAll();
    // These heights are not measured but read from the settings and written back rounded, so a
    // missing or unusable entry becomes kDefaultRowHeight. The heights of the drawing table are
    // taken from the widget.
    for (size_t r = 0; r < rows_.size(); ++r)
        WriteAppSetting(kLayoutSection, QStringLiteral("DetailsRowHeight%1").arg(r),
                        qRound64(settingTwips(QStringLiteral("DetailsRowHeight%1").arg(r), kDefaultRowHeight)));
    for (int r = 1; r <= 5; ++r)
        WriteAppSetting(kLayoutSection, QStringLiteral("DetailsRowHeightDra%1").arg(r),
                        qRound64(PixelsToTwipsY(drawingList_->rowHeight(r))));
    WriteAppSetting(kLayoutSection, QStringLiteral("DetailsPicWidth"), SplitterPosition());
}

void frmPicInfo::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A minimised window is left out, so its size neither moves the splitter nor replaces
    // lastWidth_.
    if (loading_ || isMinimized())
        return;
    const double widthTwips = PixelsToTwipsX(width());
    // Each pane takes half of the change: a window 3000 twips wider moves the splitter 1500 to the
    // right, before clamping.
    placeSplitter(SplitterPosition() + (widthTwips - lastWidth_) / 2);
    lastWidth_ = widthTwips;
}

// ---- Closing --------------------------------------------------------------------------------------

void frmPicInfo::CloseByUser()
{
    // Clearing comes first, so that checking the whole view below finds no picture and leaves
    // zoom_ at 1.0 for the next showing.
    clearDisplay();
    zoom_ = 1.0;
    tools_.value(QStringLiteral("IDM_PICVIEW"))->setChecked(true);
    saveLayout();
    // Hidden, not destroyed: the opener's modal showing returns and it reads PicAdd.
    QDialog::done(picAdd_ ? QDialog::Accepted : QDialog::Rejected);
}

// Escape arrives here, so it saves the layout in the same way as the close tool.
void frmPicInfo::reject() { CloseByUser(); }

void frmPicInfo::closeEvent(QCloseEvent *event)
{
    // Qt must not close the window itself; CloseByUser saves the layout and then hides it through
    // done.
    event->ignore();
    CloseByUser();
}

} // namespace dt::photo
