// The print-position dialog over its grid rules.
#include "label/forms/frmPrtPos.h"

#include "common/basIMEMode.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "label/forms/DesignerMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dt::label {

namespace {

// Edits the caller's list of named print positions in a three-column grid and writes it back only
// on OK. The constructor fills the grid from the list, the buttons and the key filter then work on
// the grid's cells alone, and cmdOK_Click reads the rows back, checks them, replaces the list and
// saves it. Row 0 is the standard position: it is not moved, deleted or renamed here. filling_
// marks changes made by the code, so that cellEdited corrects only what the user typed.
const QString kCaption = QStringLiteral("印刷位置の設定");

QPushButton *Button(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    // A dialog's push buttons are auto-default unless told otherwise, and a focused one would take
    // Enter from the OK button.
    b->setAutoDefault(false);
    return b;
}

// Names are typed in Japanese, at most as long as a position keeps them; the number cells leave the
// input method as it is.
class PositionCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (index.column() == 0) {
            SetImeMode(editor, ImeHiragana);
            if (auto *line = qobject_cast<QLineEdit *>(editor))
                line->setMaxLength(kMaxPositionNameLength);
        }
        return editor;
    }
};

} // namespace

// Keeps a reference to the list, which must therefore outlive the dialog. The signals are
// connected before the first fill, so that fill relies on filling_ to keep cellEdited from
// touching the stored texts.
frmPrtPos::frmPrtPos(CPrintPositions &positions, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), positions_(positions)
{
    setObjectName(QStringLiteral("frmPrtPos"));
    setWindowTitle(kCaption);
    setModal(true);

    auto *label1 = new QLabel(QStringLiteral("印刷位置の設定を登録します。"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto *label2 = new QLabel(QStringLiteral("位置の設定"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto *hint = new QLabel(QStringLiteral("単位：ｃｍ\n上：－　下：＋\n左：－　右：＋"), this);
    hint->setObjectName(QStringLiteral("lblHint"));

    vfaPos_ = new QTableWidget(0, 3, this);
    vfaPos_->setObjectName(QStringLiteral("vfaPos"));
    vfaPos_->setHorizontalHeaderLabels({QStringLiteral("登録名"), QStringLiteral("上位置"), QStringLiteral("右位置")});
    vfaPos_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vfaPos_->setColumnWidth(0, TwipsToPixelsX(4000));
    vfaPos_->setColumnWidth(1, TwipsToPixelsX(1000));
    vfaPos_->setColumnWidth(2, TwipsToPixelsX(1000));
    vfaPos_->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(300));
    vfaPos_->setSelectionMode(QAbstractItemView::SingleSelection);
    vfaPos_->setSelectionBehavior(QAbstractItemView::SelectItems);
    vfaPos_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    vfaPos_->setMinimumWidth(TwipsToPixelsX(6400));
    // The filter sees the grid's keys before the grid does, and so ahead of the AnyKeyPressed
    // trigger that would open an editor.
    vfaPos_->installEventFilter(this);
    // The view does not take ownership of a delegate, so the grid is made its parent to delete it.
    vfaPos_->setItemDelegate(new PositionCellDelegate(vfaPos_));

    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"), QStringLiteral("設定を登録します"));
    cmdOK_->setDefault(true);
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("キャンセル"), QStringLiteral("登録をキャンセルして閉じます"));
    cmdAdd_ = Button(this, "cmdAdd", QStringLiteral("追加(&A)"), QStringLiteral("新しい行を追加します"));
    cmdInsert_ = Button(this, "cmdInsert", QStringLiteral("挿入(&I)"), QStringLiteral("新しい行を挿入します"));
    cmdDel_ = Button(this, "cmdDel", QStringLiteral("削除(&D)..."), QStringLiteral("選択している行を削除します"));
    cmdUP_ = Button(this, "cmdUP", QStringLiteral("上へ(&U)"), QStringLiteral("選択している行を上に移動します"));
    cmdDown_ = Button(this, "cmdDown", QStringLiteral("下へ(&B)"), QStringLiteral("選択している行を下に移動します"));

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(label1, 1);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {cmdAdd_, cmdInsert_, cmdDel_, cmdUP_, cmdDown_})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(hint);
    auto *middle = new QHBoxLayout;
    middle->addWidget(vfaPos_, 1);
    middle->addLayout(side);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOK_);
    bottom->addWidget(cmdCancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(label2);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    connect(cmdOK_, &QPushButton::clicked, this, &frmPrtPos::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmPrtPos::cmdAdd_Click);
    connect(cmdInsert_, &QPushButton::clicked, this, &frmPrtPos::cmdInsert_Click);
    connect(cmdDel_, &QPushButton::clicked, this, &frmPrtPos::cmdDel_Click);
    connect(cmdUP_, &QPushButton::clicked, this, &frmPrtPos::cmdUP_Click);
    connect(cmdDown_, &QPushButton::clicked, this, &frmPrtPos::cmdDown_Click);
    connect(vfaPos_, &QTableWidget::currentCellChanged, this, [this] { UpdatePositionButtons(); });
    connect(vfaPos_, &QTableWidget::cellChanged, this, &frmPrtPos::cellEdited);

    FillPositionGrid(PositionRowsOf(positions_));
    if (vfaPos_->rowCount() > 0)
        vfaPos_->setCurrentCell(0, 0);
    // An empty list sets no current cell and so sends no currentCellChanged; this call gives the
    // buttons their state in that case too.
    UpdatePositionButtons();
    resize(sizeHint());
    CenterFormInWorkArea(this, 2, 2.8);
}

QPushButton *frmPrtPos::button(const char *name) const
{
    return findChild<QPushButton *>(QString::fromLatin1(name));
}

// Replaces the items of an existing row; the table owns the new ones and deletes the old. The
// earlier value of filling_ is put back rather than false, because FillPositionGrid calls this in
// a loop and must stay guarded between rows.
void frmPrtPos::setRow(int row, const PositionRow &values)
{
    const bool wasFilling = filling_;
    filling_ = true;
    const QString texts[3] = {values.Name, values.Vertical, values.Horizontal};
    for (int c = 0; c < 3; ++c) {
        auto *item = new QTableWidgetItem(texts[c]);
        item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        // The standard position keeps its name.
        if (row == 0 && c == 0)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        vfaPos_->setItem(row, c, item);
    }
    filling_ = wasFilling;
}

void frmPrtPos::FillPositionGrid(const QList<PositionRow> &rows)
{
    filling_ = true;
    vfaPos_->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        setRow(r, rows[r]);
    filling_ = false;
}

QList<PositionRow> frmPrtPos::Rows() const
{
    QList<PositionRow> rows;
    const auto text = [this](int r, int c) { return vfaPos_->item(r, c) ? vfaPos_->item(r, c)->text() : QString(); };
    for (int r = 0; r < vfaPos_->rowCount(); ++r)
        rows.append({text(r, 0), text(r, 1), text(r, 2)});
    return rows;
}

void frmPrtPos::setCellQuietly(QTableWidgetItem *item, const QString &text)
{
    // Pasted and cleared cells keep their text as it is: only typing is limited.
    filling_ = true;
    item->setText(text);
    filling_ = false;
}

void frmPrtPos::UpdatePositionButtons()
{
    // The rule counts rows from 1, so the current row is passed one higher and no current row (-1)
    // arrives as 0.
    const PositionButtons b = PositionButtonStates(vfaPos_->currentRow() + 1, vfaPos_->rowCount());
    cmdDel_->setEnabled(b.Delete);
    cmdAdd_->setEnabled(b.Add);
    cmdInsert_->setEnabled(b.Insert);
    cmdUP_->setEnabled(b.Up);
    cmdDown_->setEnabled(b.Down);
}

// Runs after a cell change and cuts an offset down to what LimitedCentimetreText allows. Names
// pass unchanged, as their length is limited in the editor.
void frmPrtPos::cellEdited(int row, int column)
{
    if (filling_ || column == 0)
        return;
    QTableWidgetItem *item = vfaPos_->item(row, column);
    if (!item)
        return;
    const QString limited = LimitedCentimetreText(item->text());
    if (limited != item->text()) {
        // setText sends cellChanged again; the flag stops that second call at the top.
        filling_ = true;
        item->setText(limited);
        filling_ = false;
    }
}

// Inserts a row with a new name and zero offsets and makes it current; an index equal to the row
// count appends. At kMaxPositionRows rows it warns and leaves the grid alone.
void frmPrtPos::newRow(int at)
{
    if (vfaPos_->rowCount() >= kMaxPositionRows) {
        DesignerWarning(kPositionsFullMessage, this, kCaption);
        return;
    }
    // The name is chosen before the insertion, so the new blank row is not among the rows handed
    // over.
    const QString name = NewPositionName(Rows());
    vfaPos_->insertRow(at);
    setRow(at, {name, QStringLiteral("0.000"), QStringLiteral("0.000")});
    vfaPos_->setCurrentCell(at, 0);
    UpdatePositionButtons();
}

void frmPrtPos::cmdAdd_Click()
{
    newRow(vfaPos_->rowCount());
}

void frmPrtPos::cmdInsert_Click()
{
    // Row 0 is excluded because a row inserted there would push the standard position down; no
    // current row (-1) is excluded too.
    if (vfaPos_->currentRow() >= 1)
        newRow(vfaPos_->currentRow());
}

void frmPrtPos::cmdDel_Click()
{
    if (vfaPos_->rowCount() <= 1) {
        DesignerWarning(kPositionsLastMessage, this, kCaption);
        return;
    }
    const int row = vfaPos_->currentRow();
    // Row 0, the standard position, and a missing current row are left alone without a message.
    if (row < 1)
        return;
    vfaPos_->removeRow(row);
    // The removal can move the current cell while the old row count still holds, so the buttons
    // are worked out again afterwards.
    UpdatePositionButtons();
}

// Both rows are read before either is written, since the first setRow overwrites texts the second
// needs.
void frmPrtPos::swapRows(int a, int b)
{
    const QList<PositionRow> rows = Rows();
    setRow(a, rows[b]);
    setRow(b, rows[a]);
}

void frmPrtPos::cmdUP_Click()
{
    const int row = vfaPos_->currentRow();
    // Row 1 cannot go higher: a swap with row 0 would displace the standard position.
    if (row < 2)
        return;
    swapRows(row, row - 1);
    vfaPos_->setCurrentCell(row - 1, vfaPos_->currentColumn());
}

void frmPrtPos::cmdDown_Click()
{
    const int row = vfaPos_->currentRow();
    // With four rows, rows 1 and 2 can move down; row 3 is the last and row 0 is fixed.
    if (row < 1 || row >= vfaPos_->rowCount() - 1)
        return;
    swapRows(row, row + 1);
    vfaPos_->setCurrentCell(row + 1, vfaPos_->currentColumn());
}

// On a duplicate name the dialog stays open with the caller's list untouched and that row's name
// current. Otherwise the list is replaced first and then saved, and the dialog closes after the
// save's result has been handed to ShowPrintPositionsResult.
void frmPrtPos::cmdOK_Click()
{
    const QList<PositionRow> rows = Rows();
    if (const auto duplicate = DuplicatePositionRow(rows)) {
        DesignerWarning(kDuplicatePositionMessage, this, kCaption);
        vfaPos_->setCurrentCell(*duplicate, 0);
        return;
    }
    positions_ = PositionsOfRows(rows);
    ShowPrintPositionsResult(SavePrintPositions(positions_), this);
    accept();
}

// Handles copy, paste and clearing on the grid's current cell. Returning true keeps the key from
// the grid, so it opens no editor.
bool frmPrtPos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != vfaPos_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int row = vfaPos_->currentRow(), column = vfaPos_->currentColumn();
    QTableWidgetItem *item = vfaPos_->item(row, column);
    const bool standardName = row == 0 && column == 0;
    const auto refuse = [this] { DesignerWarning(kStandardNameFixedMessage, this, kCaption); };
    if (key->matches(QKeySequence::Copy) || (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier)) {
        if (item && !item->text().isEmpty())
            QApplication::clipboard()->setText(item->text());
        return true;
    }
    if (key->matches(QKeySequence::Paste) || (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier)) {
        if (standardName)
            refuse();
        else if (item)
            setCellQuietly(item, QApplication::clipboard()->text());
        return true;
    }
    if (key->matches(QKeySequence::Cut)) {
        if (standardName)
            refuse();
        return true;
    }
    if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) && key->modifiers() == Qt::NoModifier) {
        if (standardName)
            refuse();
        else if (item)
            setCellQuietly(item, QString());
        return true;
    }
    // Typing into the standard name starts no editing.
    if (standardName && !key->text().isEmpty() && key->text().at(0).isPrint()) {
        refuse();
        return true;
    }
    // Keys without printable text, such as arrows, Enter and F2, reach the grid even on the
    // standard name, whose item flag keeps F2 from editing it.
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::label
