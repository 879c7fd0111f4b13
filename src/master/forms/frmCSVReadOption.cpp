// The first showing asks for the file at once; a cancelled first choice closes the window, so the
// caller sees Finished false. What 完了 writes is always what the preview shows, beyond its 99 rows.
#include "master/forms/frmCSVReadOption.h"

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "platform/ui/MessageSeam.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace dt::master {

namespace {

// Both the fixed number of grid rows and the most rows the preview asks the parser for.
constexpr int kPreviewRows = 99;
// In twips, as the other sizes here are before TwipsToPixelsX and TwipsToPixelsY.
constexpr double kGridWidth = 8100;

} // namespace

frmCSVReadOption::frmCSVReadOption(QWidget *owner) : QDialog(owner)
{
    PointerHourglass hourglass;
    setObjectName(QStringLiteral("frmCSVReadOption"));
    setWindowTitle(QStringLiteral("大系ファイルの読み込み"));

    auto *format = new QGroupBox(QStringLiteral("ファイル形式"), this);
    auto *formatRow = new QHBoxLayout(format);
    formatRow->addWidget(new QLabel(QStringLiteral("区切り文字"), format));
    optComma_ = new QRadioButton(QStringLiteral("カンマ(&C)"), format);
    optComma_->setObjectName(QStringLiteral("optSep0"));
    optTab_ = new QRadioButton(QStringLiteral("タブ(&T)"), format);
    optTab_->setObjectName(QStringLiteral("optSep1"));
    formatRow->addWidget(optComma_);
    formatRow->addWidget(optTab_);
    formatRow->addSpacing(TwipsToPixelsX(300));
    auto *startLabel = new QLabel(QStringLiteral("取り込み開始行(&R):"), format);
    txtStartRow_ = new QLineEdit(format);
    txtStartRow_->setObjectName(QStringLiteral("txtStartRow"));
    // Three digits, which fits the upper limit of 999 in stepStartRow.
    txtStartRow_->setMaxLength(3);
    txtStartRow_->setFixedWidth(TwipsToPixelsX(600));
    // Focus changes of the box reach eventFilter, which rereads the number on leaving and selects
    // the text on entering.
    txtStartRow_->installEventFilter(this);
    startLabel->setBuddy(txtStartRow_);
    auto *upDown = new QVBoxLayout;
    upDown->setSpacing(0);
    udUp_ = new QToolButton(format);
    udUp_->setArrowType(Qt::UpArrow);
    udDown_ = new QToolButton(format);
    udDown_->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {udUp_, udDown_}) {
        b->setFixedSize(TwipsToPixelsX(255), TwipsToPixelsY(150));
        b->setAutoRepeat(true);
        // The arrows take no focus, so a click on them does not pull it out of the start row box.
        b->setFocusPolicy(Qt::NoFocus);
        upDown->addWidget(b);
    }
    formatRow->addWidget(startLabel);
    formatRow->addWidget(txtStartRow_);
    formatRow->addLayout(upDown);
    formatRow->addStretch();

    lblTable_ = new QLabel(this);
    lblTable_->setObjectName(QStringLiteral("lblTable"));
    lblTable_->setTextFormat(Qt::PlainText);
    vfaTable_ = new QTableWidget(kPreviewRows, 5, this);
    vfaTable_->setObjectName(QStringLiteral("vfaTable"));
    vfaTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vfaTable_->setHorizontalHeaderLabels({QStringLiteral("事業区分(レベル0)"), QStringLiteral("工事区分(レベル1)"),
                                          QStringLiteral("工種(レベル2)"), QStringLiteral("種別(レベル3)"),
                                          QStringLiteral("細別(レベル4)")});
    vfaTable_->setWordWrap(false);
    // Each column as wide as its share of the grid, or as its heading needs where that is more.
    int columns = 0;
    for (int c = 0; c < 5; ++c) {
        // The share is (8100 - 300) / 5 = 1560 twips for each of the five columns.
        const int width = std::max(TwipsToPixelsX(std::floor((kGridWidth - 300) / 5)),
                                   vfaTable_->horizontalHeader()->sectionSizeHint(c));
        vfaTable_->setColumnWidth(c, width);
        columns += width;
    }
    // Wide enough for all five columns together with the row headings, the scroll bar and the
    // frame, so widened headings do not force sideways scrolling.
    vfaTable_->setMinimumSize(std::max(TwipsToPixelsX(kGridWidth), columns + vfaTable_->verticalHeader()->sizeHint().width()
                                                                        + vfaTable_->verticalScrollBar()->sizeHint().width()
                                                                        + 2 * vfaTable_->frameWidth()),
                              TwipsToPixelsY(2400));

    cmdFileOpen_ = new QPushButton(QStringLiteral("ファイル選択(&S)..."), this);
    cmdFileOpen_->setObjectName(QStringLiteral("cmdFileOpen"));
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdFinish_ = new QPushButton(QStringLiteral("完了(&F)"), this);
    cmdFinish_->setObjectName(QStringLiteral("cmdFinish"));
    cmdFinish_->setDefault(true);
    // Without this a focused push button in a dialog becomes the one Enter presses; Enter is to
    // stay with 完了.
    for (QPushButton *b : {cmdFileOpen_, cmdCancel_}) {
        b->setAutoDefault(false);
    }
    for (QPushButton *b : {cmdFileOpen_, cmdCancel_, cmdFinish_})
        b->setMinimumSize(TwipsToPixelsX(1230), TwipsToPixelsY(345));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdFileOpen_);
    buttons->addStretch();
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdFinish_);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(format);
    outer->addWidget(lblTable_);
    outer->addWidget(vfaTable_, 1);
    outer->addLayout(buttons);

    // One connection serves both choices: the radio buttons share a parent and exclude each other,
    // so choosing either one toggles the comma button.
    connect(optComma_, &QRadioButton::toggled, this, [this] {
        PointerHourglass wait;
        showPreview();
    });
    connect(cmdFileOpen_, &QPushButton::clicked, this, [this] { ChooseTaikeiCsv(false); });
    connect(cmdCancel_, &QPushButton::clicked, this, &frmCSVReadOption::cmdCancel_Click);
    connect(cmdFinish_, &QPushButton::clicked, this, &frmCSVReadOption::cmdFinish_Click);
    // textEdited comes only from the user's typing, not from setText, so the number written by
    // stepStartRow does not come back through startRowEdited.
    connect(txtStartRow_, &QLineEdit::textEdited, this, [this] { startRowEdited(); });
    connect(udUp_, &QToolButton::clicked, this, [this] { stepStartRow(1); });
    connect(udDown_, &QToolButton::clicked, this, [this] { stepStartRow(-1); });
    // The filter changes the key through its reference: backspace (8) is left as it is, a digit
    // stays, and anything else is set to 0.
    AttachKeyFilter(txtStartRow_, [](QLineEdit *box, int &key) {
        if (key == 8)
            return;
        if (key < '0' || key > '9') {
            key = 0;
            return;
        }
        // A digit typed over 0 or nothing takes the box's place.
        if (box->text().isEmpty() || box->text() == u"0")
            box->clear();
    });

    // Preparing: the documents folder first, comma, the up-down's start row, no file yet.
    const QString documents = GetSpecialFolderPath(csidl::Personal);
    if (!documents.isEmpty())
        initialFolder_ = documents;
    // This already toggles the connected button and so runs showPreview once. The grid, both radio
    // buttons and the empty csv_ must exist by now; the call leaves a blank item in each cell.
    optComma_->setChecked(true);
    startRow_ = upDownValue_;
    txtStartRow_->setText(QString::number(upDownValue_));
    lblTable_->setText(QStringLiteral("ファイルのプレビュー"));
    MakeFixedDialog(this);
    CenterFormInWorkArea(this, 2, 2.8);
}

char frmCSVReadOption::Separator() const
{
    return optTab_->isChecked() ? '\t' : ',';
}

void frmCSVReadOption::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come more than once in a window's life; the file is asked for only at the
    // first.
    if (activated_)
        return;
    activated_ = true;
    // The first file is asked for once the window is up; without one the window goes at once.
    QTimer::singleShot(0, this, [this] {
        if (!ChooseTaikeiCsv(true))
            cmdCancel_Click();
    });
}

bool frmCSVReadOption::ChooseTaikeiCsv(bool first)
{
    // The notice belongs to the automatic first request; the file button and Escape go straight to
    // the file dialog.
    if (first)
        ui::MsgBox(QStringLiteral("表計算ソフト等で作成された CSV ファイルを取り込みます。\n"), QStringLiteral("大系データの読み込み"),
                   ui::Icon::Information, ui::Buttons::Ok, 0, this);
    ui::FileRequest request;
    request.kind = ui::FileRequest::Open;
    request.folder = initialFolder_;
    request.filter = QStringLiteral("CSV ファイル (*.CSV *.csv);;すべてのファイル (*)");
    const ui::FileAnswer chosen = ui::answerer().file(this, request);
    // An empty answer is a cancelled dialog. The folder, the data and the preview are left as they
    // were.
    if (chosen.isEmpty())
        return false;
    const QString path = chosen.first();
    initialFolder_ = QFileInfo(path).absolutePath(); // the next dialog opens where this one was
    // A file that cannot be read is told and changes nothing: the file read before stays, and at the
    // first activation the window goes.
    try {
        PointerHourglass hourglass;
        // Read into a local first: if reading throws, csv_, the label and the grid still belong to
        // the file before.
        TaikeiCsv read = ReadTaikeiCsv(path);
        lblTable_->setText(QStringLiteral("ファイル '") + QFileInfo(path).fileName() + QStringLiteral("' のプレビュー"));
        csv_ = std::move(read);
        showPreview();
    } catch (const RuntimeError &e) {
        ReportRuntimeError(e);
        return false;
    }
    return true;
}

// Parses the held text again with the present separator and start row and rewrites the whole grid.
// It must run after a change to csv_, the separator or startRow_, for the grid to show what would
// be written.
void frmCSVReadOption::showPreview()
{
    const QList<TaikeiRow> rows = ParseTaikeiRows(csv_, Separator(), startRow_, kPreviewRows);
    for (int r = 0; r < kPreviewRows; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Rows past the end of the data are blanked, so a short file does not leave the former
            // one's rows below it: with 10 rows, grid rows 10 to 98 are emptied.
            const QString text = r < rows.size() ? rows[r][std::size_t(c)] : QString();
            QTableWidgetItem *item = vfaTable_->item(r, c);
            // Items are made the first time a cell is filled and reused afterwards; the table owns
            // them.
            if (!item) {
                item = new QTableWidgetItem;
                vfaTable_->setItem(r, c, item);
            }
            item->setText(text);
        }
    }
}

// Runs at each edit of the box and again when it loses focus. upDownValue_ follows the box, so the
// next arrow click counts on from the typed number.
void frmCSVReadOption::startRowEdited()
{
    const int value = StartRowFromText(txtStartRow_->text(), upDownValue_);
    upDownValue_ = value;
    if (txtStartRow_->text().isEmpty())
        SelectAllText(txtStartRow_);
    // Parsing is repeated only for a new start row, so leaving the box with its number unchanged
    // costs nothing.
    if (value != startRow_) {
        startRow_ = value;
        PointerHourglass hourglass;
        showPreview();
    }
}

void frmCSVReadOption::stepStartRow(int step)
{
    // Held within 1 to 999: a step down from 1 gives 1 again, and the preview is not rebuilt.
    const int value = std::clamp(upDownValue_ + step, 1, 999);
    upDownValue_ = value;
    // Written even when the value did not change, which puts a number back into a box the user had
    // emptied.
    txtStartRow_->setText(QString::number(value));
    if (value != startRow_) {
        startRow_ = value;
        PointerHourglass hourglass;
        showPreview();
    }
}

void frmCSVReadOption::cmdFinish_Click()
{
    bool number = false;
    // The box may have been left empty, and empty text does not convert. The window then stays
    // open with the focus in the box.
    txtStartRow_->text().toInt(&number);
    if (!number) {
        ui::MsgBox(QStringLiteral("取り込み開始行を指定して下さい。"), windowTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        txtStartRow_->setFocus();
        return;
    }
    // Finished() reads this after exec has returned; it is what lets ShowMasterEx call
    // UpdateTaikeiData.
    finished_ = true;
    done(QDialog::Accepted);
}

void frmCSVReadOption::cmdCancel_Click()
{
    finished_ = false;
    // done and not reject, because reject is overridden here to open the file dialog and would
    // leave the window up.
    done(QDialog::Rejected);
}

void frmCSVReadOption::reject()
{
    // The answer is not needed: whether a file was chosen or not, Escape leaves the window open.
    ChooseTaikeiCsv(false);
}

// The close box is Cancel; the window stays for the caller.
void frmCSVReadOption::closeEvent(QCloseEvent *event)
{
    // QDialog's own handling of a close would call reject and so ask for a file. The event is
    // refused and the window is ended through Cancel instead.
    event->ignore();
    cmdCancel_Click();
}

bool frmCSVReadOption::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only watches: the focus events still go on to the box.
    if (watched == txtStartRow_) {
        if (event->type() == QEvent::FocusOut)
            startRowEdited();
        else if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtStartRow_, [this] { SelectAllText(txtStartRow_); });
    }
    return QDialog::eventFilter(watched, event);
}

int frmCSVReadOption::UpdateTaikeiData(const QString &fileName)
{
    // The rows follow the separator and start row the preview last showed.
    if (ParseTaikeiRows(csv_, Separator(), startRow_, 1).isEmpty()) {
        // One row was enough to ask for, since it only matters whether there is any. The target
        // file has not been touched at this point.
        ui::MsgBox(QStringLiteral("取り込みできる行がありません。取り込みはおこないませんでした。"), windowTitle(), ui::Icon::Warning,
                   ui::Buttons::Ok, 0, this);
        return 0;
    }
    try {
        // No row limit is passed, unlike the preview's 99, so a longer file is taken beyond what
        // the grid shows.
        WriteTaikeiFile(fileName, csv_, Separator(), startRow_);
    } catch (const RuntimeError &e) {
        // Told here and turned into 0, so the error does not travel on to the handler in
        // ShowMasterEx.
        ReportRuntimeError(e);
        return 0;
    }
    return -1;
}

} // namespace dt::master
