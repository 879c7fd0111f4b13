// The print preview window. The page is drawn as on the printer (not in design mode) at the zoom,
// on a picture the size of the printer's paper.
#include "label/forms/frmPreviewSheet.h"

#include "common/PointerGuard.h"
#include "common/basIMEMode.h"
#include "common/basScreen.h"
#include "label/forms/DesignerDialogs.h"
#include "label/forms/frmDesign.h"
#include "label/forms/frmProperty.h"
#include "label/forms/frmPageSet.h"
#include "label/forms/frmPrtStatus.h"
#include "label/model/DesignerState.h"
#include "label/model/PrintPositionGrid.h"
#include "label/print/LabelPrintRun.h"
#include "label/print/PageRenderer.h"
#include "platform/ui/MessageSeam.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace dt::label {

// The page of the preview: the sheet's preview page drawn into a picture of its size.
class PreviewPage : public QWidget
{
public:
    // The page paints every pixel itself, so WA_OpaquePaintEvent lets Qt skip clearing the
    // background. This holds because paintEvent fills the whole picture before it draws anything.
    explicit PreviewPage(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("picPrev"));
        setCursor(Qt::SizeAllCursor);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Draws the page's content into the given picture. It may be empty, in which case the page
    // shows as blank base colour.
    std::function<void(QImage &)> paint;
    QImage picture;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The picture is made anew at each paint in the widget's current size, so a zoom step
        // needs no more than a resize and an update.
        picture = QImage(size(), QImage::Format_RGB32);
        picture.fill(palette().color(QPalette::Base));
        // The renderer takes the device's measures from the image, so the image must carry the
        // screen's resolution. At 96 dpi this is 96 / 0.0254 = 3779.5, rounded to 3780 dots per
        // metre.
        picture.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        picture.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        if (paint)
            paint(picture);
        QPainter(this).drawImage(QPoint(0, 0), picture);
    }
};

namespace {

// The style has no picture of a printer: the print button's is the desktop theme's, else the one Qt's
// own print preview shows.
constexpr QStyle::StandardPixmap kPrinterPicture = QStyle::SP_CustomBase;

QIcon PrinterIcon()
{
    // Two sizes are added, printer-24.png and printer-32.png, so that the icon can choose the
    // nearer one for the toolbar. They serve just as the fallback when the theme has no
    // "document-print".
    QIcon own;
    for (int side : {24, 32})
        own.addFile(QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/printer-%1.png").arg(side),
                    QSize(side, side));
    return QIcon::fromTheme(QStringLiteral("document-print"), own);
}

// One toolbar button. The key becomes the action's object name, its entry in buttons_ and the
// command given to tlb_ButtonClick.
struct ToolButton
{
    const char *key, *caption, *tip;
    QStyle::StandardPixmap icon;
    bool separatorBefore;
};

// The order here is the order on the toolbar. The keys must match the strings in tlb_ButtonClick
// and updateButtons: updateButtons uses the looked-up action without a null test, so a renamed
// page or zoom key would crash there.
constexpr ToolButton kButtons[] = {
    {"close", "閉じる", "ウィンドウを閉じます", QStyle::SP_DialogCloseButton, false},
    {"print", "印刷", "表示データを印刷します", kPrinterPicture, true},
    {"pageset", "設定", "ページ設定ダイアログを表示します", QStyle::SP_FileDialogDetailedView, true},
    {"page0", "先頭へ", "先頭ページを表示します", QStyle::SP_MediaSkipBackward, true},
    {"page1", "前へ", "前のページを表示します", QStyle::SP_MediaSeekBackward, false},
    {"page2", "次へ", "次のページを表示します", QStyle::SP_MediaSeekForward, false},
    {"page3", "最後へ", "最終ページを表示します", QStyle::SP_MediaSkipForward, false},
    {"zoom0", "拡大", "表示を拡大します", QStyle::SP_ArrowUp, true},
    {"zoom1", "縮小", "表示を縮小します", QStyle::SP_ArrowDown, false},
};

} // namespace

// The order of the steps matters. The toolbar comes before SetPic, which enables its buttons
// through resizePage, and the sheet's paper is applied to the printer before SetPic reads the
// paper size. The pager is started before SetPic too, as the status texts and button states come
// from it.
frmPreviewSheet::frmPreviewSheet(frmDesign &designer) : QMainWindow(nullptr), designer_(designer)
{
    PointerHourglass hourglass;
    setObjectName(QStringLiteral("frmPreviewSheet"));
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    setAttribute(Qt::WA_DeleteOnClose);

    vpPrev_ = new QScrollArea(this);
    vpPrev_->setObjectName(QStringLiteral("vpPrev"));
    vpPrev_->setAlignment(Qt::AlignCenter);
    vpPrev_->setBackgroundRole(QPalette::Dark);
    page_ = new PreviewPage(vpPrev_);
    // Runs at each paint and reads the designer's state afresh, so a changed margin or page number
    // shows after a plain update(). The pager counts zoom in percent and the renderer takes a
    // factor: 100 becomes 1.0.
    page_->paint = [this](QImage &image) {
        const DesignerState &state = designer_.state();
        PageDrawOptions options;
        options.Zoom = pager_.Zoom() / 100.0;
        options.PageTotal = GetLabelPageCount(state.LabelData);
        QPainter painter(&image);
        DrawSheetPage(painter, DeviceCapsOf(image), state.LayoutSheets, state.LabelData, state.CurrentSheetName,
                      pager_.LabelPage(), options);
    };
    // The filter gets the page's mouse events, from which eventFilter does the panning.
    page_->installEventFilter(this);
    vpPrev_->setWidget(page_);
    setCentralWidget(vpPrev_);
    panel1_ = new QLabel(this);
    panel1_->setObjectName(QStringLiteral("stsBarPanel1"));
    panel2_ = new QLabel(this);
    panel2_->setObjectName(QStringLiteral("stsBarPanel2"));
    statusBar()->setObjectName(QStringLiteral("stsBar"));
    statusBar()->addWidget(panel1_, 1);
    statusBar()->addWidget(panel2_, 1);

    BuildPreviewToolbar();
    FillPositionCombo();
    ApplySheetPaperToPrinter(designer_.pdlg(), designer_.state(), this);
    designer_.pdlg().ResetCopies();
    const auto sheet = designer_.state().LayoutSheets.Item(designer_.state().CurrentSheetName);
    // Without a current sheet the pager starts in the normal print mode.
    pager_.Start(GetLabelPageCount(designer_.state().LabelData), sheet ? sheet->PrtMode() : kPrintNormal);
    SetPic();
    cmdSetPosi_->setEnabled(false);
    updateButtons();
    updateStatus();
    setWindowState(Qt::WindowMaximized);
    // The designer's property window and move bar step aside with it.
    hiddenProperty_ = PropertyWindowOf(designer_);
    // A move bar that is already hidden is not remembered, so closing the preview does not bring
    // up a bar the user did not have open. Both windows are held in QPointers, which turn null if
    // a window is destroyed meanwhile.
    if (QWidget *bar = designer_.moveBar(); bar && bar->isVisible())
        hiddenMoveBar_ = bar;
    for (QWidget *tool : {hiddenProperty_.data(), hiddenMoveBar_.data()})
        if (tool)
            tool->hide();
}

frmPreviewSheet::~frmPreviewSheet() = default;

// Defined here and not in the header because the conversion to QWidget needs the full PreviewPage
// class, which the header just declares.
QWidget *frmPreviewSheet::picPrev() const
{
    return page_;
}

void frmPreviewSheet::BuildPreviewToolbar()
{
    auto *tlb = addToolBar(QStringLiteral("プレビュー"));
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const ToolButton &b : kButtons) {
        if (b.separatorBefore)
            tlb->addSeparator();
        const QString key = QString::fromLatin1(b.key);
        // kPrinterPicture is a marker and no real style picture, so it must be caught before
        // standardIcon is asked.
        const QIcon icon = b.icon == kPrinterPicture ? PrinterIcon() : style()->standardIcon(b.icon);
        QAction *action = tlb->addAction(icon, QString::fromUtf8(b.caption));
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(b.tip));
        connect(action, &QAction::triggered, this, [this, key] { tlb_ButtonClick(key); });
        buttons_.insert(key, action);
    }
    addToolBarBreak();
    auto *positions = addToolBar(QStringLiteral("印刷位置"));
    positions->setObjectName(QStringLiteral("tlbPrtPos"));
    cboPrtposi_ = new QComboBox(positions);
    cboPrtposi_->setObjectName(QStringLiteral("cboPrtposi"));
    cboPrtposi_->setToolTip(QStringLiteral("印刷位置を変更します"));
    cboPrtposi_->setMinimumWidth(TwipsToPixelsX(2400));
    positions->addWidget(cboPrtposi_);
    const QString captions[2][2] = {{QStringLiteral("上位置："), QStringLiteral("(上:－ 下:＋)")},
                                    {QStringLiteral("左位置："), QStringLiteral("(左:－ 右:＋)")}};
    // Box 0 is the top offset (y) and box 1 the left offset (X). positionChosen, applyBoxesToSheet
    // and cmdSetPosi_Click all rely on this order.
    for (int i = 0; i < 2; ++i) {
        positions->addWidget(new QLabel(QStringLiteral(" ") + captions[i][0], positions));
        auto *box = new QLineEdit(QStringLiteral("0.000"), positions);
        box->setObjectName(QStringLiteral("txtMargin%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        // Eight characters are enough for "-300.000", the lower limit with three decimals.
        box->setMaxLength(8);
        box->setFixedWidth(TwipsToPixelsX(1000));
        box->installEventFilter(this);
        SetImeMode(box, ImeDisable);
        positions->addWidget(box);
        positions->addWidget(new QLabel(QStringLiteral("cm ") + captions[i][1], positions));
        margins_[size_t(i)] = box;
    }
    cmdSetPosi_ = new QPushButton(QStringLiteral("登録"), positions);
    cmdSetPosi_->setObjectName(QStringLiteral("cmdSetPosi"));
    cmdSetPosi_->setToolTip(QStringLiteral("印刷位置を登録します"));
    positions->addWidget(cmdSetPosi_);
    // activated comes from a user's choice and not from setCurrentIndex, which is why
    // FillPositionCombo calls positionChosen itself.
    connect(cboPrtposi_, &QComboBox::activated, this, &frmPreviewSheet::positionChosen);
    connect(cmdSetPosi_, &QPushButton::clicked, this, &frmPreviewSheet::cmdSetPosi_Click);
}

// ---- Print positions ---------------------------------------------------------------------------------

void frmPreviewSheet::FillPositionCombo()
{
    // While filling_ is set, applyBoxesToSheet still writes to the sheet but asks for no repaint.
    filling_ = true;
    cboPrtposi_->clear();
    const auto sheet = designer_.state().LayoutSheets.Item(designer_.state().CurrentSheetName);
    // A sheet whose position name is not in the list gets the first position. The positionChosen
    // call below then writes that position's name and offsets into the sheet.
    int chosen = 0;
    int i = 0;
    for (const auto &p : designer_.PrintPositions()) {
        cboPrtposi_->addItem(p->Name());
        if (sheet && p->Name() == sheet->PosName() && chosen == 0)
            chosen = i;
        ++i;
    }
    if (cboPrtposi_->count() > 0) {
        cboPrtposi_->setCurrentIndex(chosen);
        positionChosen(chosen);
    }
    filling_ = false;
}

// Copies the chosen position's offsets into the boxes and from there into the sheet. Any fine
// adjustment the sheet had is replaced.
void frmPreviewSheet::positionChosen(int index)
{
    // The combo box counts from 0 and the positions from 1: the combo's row 2 is position 3.
    const auto position = designer_.PrintPositions().Item(index + 1);
    if (!position)
        return;
    margins_[0]->setText(CentimetreText(position->Margin().y));
    margins_[1]->setText(CentimetreText(position->Margin().X));
    applyBoxesToSheet();
}

// Writes the position name and both offsets to the current sheet, turning centimetres into twips.
// This changes the sheet at once; the shared print position keeps its own offsets until
// cmdSetPosi_Click.
void frmPreviewSheet::applyBoxesToSheet()
{
    const auto sheet = designer_.state().LayoutSheets.Item(designer_.state().CurrentSheetName);
    if (!sheet)
        return;
    sheet->setPosName(cboPrtposi_->currentText());
    sheet->Margin().y = CentimetreTextToTwips(margins_[0]->text());
    sheet->Margin().X = CentimetreTextToTwips(margins_[1]->text());
    if (!filling_)
        page_->update();
}

void frmPreviewSheet::ApplyMarginBox(int index)
{
    QLineEdit *box = margins_[size_t(index)];
    // A text that is no number stays and counts as 0.
    bool ok = false;
    // The parsed number itself is not used, just whether there is one. The text is rewritten in
    // its limited form if it parses.
    box->text().trimmed().toDouble(&ok);
    if (ok)
        box->setText(LimitedCentimetreText(box->text()));
    // The button is enabled whenever a box is applied, even if its value is the same as before.
    cmdSetPosi_->setEnabled(true);
    applyBoxesToSheet();
}

void frmPreviewSheet::cmdSetPosi_Click()
{
    const auto position = designer_.PrintPositions().Item(cboPrtposi_->currentIndex() + 1);
    if (!position)
        return;
    const QString text = QStringLiteral("'") + position->Name() + QStringLiteral("'の印刷位置を変更します。\nよろしいですか？");
    if (ui::MsgBox(text, QStringLiteral("印刷位置の登録"), ui::Icon::Warning, ui::Buttons::OkCancel, 0, this) != ui::Answer::Ok)
        return;
    // The texts are converted again from the boxes, so the position gets the same twips that
    // applyBoxesToSheet gave the sheet. The button then stays disabled until a margin box is
    // applied again.
    position->Margin().X = CentimetreTextToTwips(margins_[1]->text());
    position->Margin().y = CentimetreTextToTwips(margins_[0]->text());
    cmdSetPosi_->setEnabled(false);
}

// ---- Page, zoom and toolbar ---------------------------------------------------------------------------

void frmPreviewSheet::SetPic()
{
    // The paper size is kept in twips and unzoomed, so that resizePage can compute each zoom step
    // from it without adding up rounding errors.
    pageTwips_ = designer_.pdlg().PaperSizeTwips();
    pager_.ResetZoom();
    resizePage();
}

void frmPreviewSheet::resizePage()
{
    const double zoom = pager_.Zoom() / 100.0;
    // The lower bound of 1 keeps the page from collapsing to an empty widget, for which no picture
    // could be painted.
    page_->setFixedSize(std::max(1, TwipsToPixelsX(pageTwips_.width() * zoom)),
                        std::max(1, TwipsToPixelsY(pageTwips_.height() * zoom)));
    // The scroll steps follow the zoomed page: a page 1000 pixels wide scrolls by 50 for an arrow
    // and 200 for a page step. The bound of 1 keeps a tiny page scrollable.
    vpPrev_->horizontalScrollBar()->setSingleStep(std::max(1, page_->width() / 20));
    vpPrev_->horizontalScrollBar()->setPageStep(std::max(1, page_->width() / 5));
    vpPrev_->verticalScrollBar()->setSingleStep(std::max(1, page_->height() / 20));
    vpPrev_->verticalScrollBar()->setPageStep(std::max(1, page_->height() / 5));
    page_->update();
    updateButtons();
    updateStatus();
}

void frmPreviewSheet::updateButtons()
{
    buttons_.value(QStringLiteral("page0"))->setEnabled(pager_.FirstEnabled());
    buttons_.value(QStringLiteral("page1"))->setEnabled(pager_.PreviousEnabled());
    buttons_.value(QStringLiteral("page2"))->setEnabled(pager_.NextEnabled());
    buttons_.value(QStringLiteral("page3"))->setEnabled(pager_.LastEnabled());
    buttons_.value(QStringLiteral("zoom0"))->setEnabled(pager_.ZoomInEnabled());
    buttons_.value(QStringLiteral("zoom1"))->setEnabled(pager_.ZoomOutEnabled());
}

void frmPreviewSheet::updateStatus()
{
    panel1_->setText(pager_.PageText());
    panel2_->setText(pager_.ZoomText());
}

void frmPreviewSheet::RefreshPreviewPage()
{
    PointerHourglass hourglass;
    page_->update();
    updateButtons();
    updateStatus();
}

// After an accepted change the paper may have another size, so SetPic measures it again, which
// also puts the zoom back to 100. A dialog left without a change keeps the zoom.
void frmPreviewSheet::ShowPageSetupFromPreview()
{
    frmPageSet dialog(designer_.pdlg(), this);
    dialog.exec();
    if (dialog.Edit()) {
        designer_.pdlg().ResetCopies();
        SetPic();
    }
}

void frmPreviewSheet::tlb_ButtonClick(const QString &key)
{
    // A click on a toolbar button leaves the focus in the margin box, so no FocusOut has applied
    // its text yet. Without this step, printing would use the offsets from before the typing.
    for (int i = 0; i < 2; ++i)
        if (margins_[size_t(i)]->hasFocus())
            ApplyMarginBox(i);
    if (key == u"close") {
        close();
        // Returns without refreshing, since the window is on its way out.
        return;
    }
    if (key == u"zoom0" || key == u"zoom1") {
        key == u"zoom0" ? pager_.ZoomIn() : pager_.ZoomOut();
        // resizePage repaints and updates the buttons and status itself, so the common refresh at
        // the end is not needed for zooming.
        resizePage();
        return;
    }
    if (key == u"print") {
        designer_.PrintSheet(this, false);
        raise();
    } else if (key == u"pageset") {
        ShowPageSetupFromPreview();
    } else if (key == u"page0") {
        pager_.First();
    } else if (key == u"page1") {
        pager_.Previous();
    } else if (key == u"page2") {
        pager_.Next();
    } else if (key == u"page3") {
        pager_.Last();
    }
    RefreshPreviewPage();
}

// ---- Panning, margin boxes, closing ---------------------------------------------------------------

bool frmPreviewSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == page_) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            dragging_ = true;
            // Global coordinates are used because scrolling moves the page under the pointer,
            // which would shift positions measured within the page.
            dragStart_ = mouse->globalPosition().toPoint();
        } else if (event->type() == QEvent::MouseMove && dragging_) {
            const QPoint now = mouse->globalPosition().toPoint();
            // Start minus now makes the page follow the hand: a pointer moved 10 pixels left gives
            // +10, and the scroll bar goes 10 further right. The start is then moved along, so
            // each move event adds just its own distance.
            const QPoint delta = dragStart_ - now;
            vpPrev_->horizontalScrollBar()->setValue(vpPrev_->horizontalScrollBar()->value() + delta.x());
            vpPrev_->verticalScrollBar()->setValue(vpPrev_->verticalScrollBar()->value() + delta.y());
            dragStart_ = now;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragging_ = false;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != margins_[size_t(i)])
            continue;
        // The selection waits for the next turn of the event loop, because the mouse press that
        // gave the focus would otherwise clear it again by placing the caret.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, margins_[size_t(i)], &QLineEdit::selectAll);
        else if (event->type() == QEvent::FocusOut)
            ApplyMarginBox(i);
    }
    return QMainWindow::eventFilter(watched, event);
}

// The window has WA_DeleteOnClose, but the deletion is deferred, so the members can still be used
// after the base handler and the signal.
void frmPreviewSheet::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    emit closed();
    // Shown again only once the designer is back, so that they stay above it.
    for (QWidget *tool : {hiddenProperty_.data(), hiddenMoveBar_.data()})
        if (tool) {
            tool->show();
            tool->raise();
        }
}

} // namespace dt::label
