// The list window shows the model after every change; the item window converts what was typed into
// an upper-case extension a file name may hold before it asks the list whether it may be taken.
#include "xmlcc/viewer/frmSetFileTypes.h"

#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/mdlStringConv.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/engine/mdlCheckLibrary.h"
#include "xmlcc/viewer/SettingButtons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dt::xmlcc::viewer {

namespace {

const QString kListTitle = QStringLiteral("許可する図面ファイルの種類一覧");
const QString kItemTitle = QStringLiteral("許可する図面ファイルの種類");

// The window's size in twips, grown where its contents need more room on this screen.
void FixSize(QWidget *window, double widthTwips, double heightTwips)
{
    // The hint comes from the layout, so this has to be called after the window's contents are in
    // place.
    const QSize hint = window->sizeHint();
    window->setFixedSize(std::max(TwipsToPixelsX(widthTwips), hint.width()),
                         std::max(TwipsToPixelsY(heightTwips), hint.height()));
}

} // namespace

// ---- The item window -------------------------------------------------------------------------

frmSetFileType::frmSetFileType(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(kItemTitle);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    auto *extLabel = new QLabel(QStringLiteral("拡張子(&E) :"), this);
    cboExt = new QComboBox(this);
    cboExt->setEditable(true);
    // Keeps Enter from adding a typed extension to the drop-down entries.
    cboExt->setInsertPolicy(QComboBox::NoInsert);
    cboExt->addItems({QStringLiteral("P21"), QStringLiteral("SFC")});
    // addItems() makes the first entry current; this undoes it, so the window starts with an empty
    // extension.
    cboExt->setCurrentIndex(-1);
    cboExt->lineEdit()->setMaxLength(255);
    // The characters a file name cannot hold never get in.
    cboExt->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\\\/:*?\"<>|]*")), cboExt));
    extLabel->setBuddy(cboExt);
    txtFileType = new QLineEdit(this);
    txtFileType->setReadOnly(true);
    txtFileType->setFocusPolicy(Qt::NoFocus);
    txtFileType->setStyleSheet(QStringLiteral("background: palette(window);"));
    auto *useLabel = new QLabel(QStringLiteral("ファイルの利用(&A) :"), this);
    optPermit[0] = new QRadioButton(QStringLiteral("許可する"), this);
    optPermit[1] = new QRadioButton(QStringLiteral("許可しない"), this);
    optPermit[0]->setChecked(true);
    useLabel->setBuddy(optPermit[0]);
    grid->addWidget(extLabel, 0, 0);
    grid->addWidget(cboExt, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ファイルの種類 :"), this), 1, 0);
    grid->addWidget(txtFileType, 1, 1, 1, 2);
    grid->addWidget(useLabel, 2, 0);
    grid->addWidget(optPermit[0], 2, 1);
    grid->addWidget(optPermit[1], 2, 2);
    layout->addLayout(grid);
    auto *buttons = new QDialogButtonBox(this);
    // The action role leaves the closing to ok(), which can refuse and keep the window open.
    cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::ActionRole);
    cmdCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cmdOK->setDefault(true);
    layout->addWidget(buttons);

    connect(cboExt, &QComboBox::currentTextChanged, this, &frmSetFileType::textChanged);
    // Runs on Enter or when the box loses the focus. The notice waits 10 ms, so the message box
    // isn't opened from inside the change of focus.
    connect(cboExt->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        convert();
        if (noticePending_)
            QTimer::singleShot(10, this, &frmSetFileType::showConversionNotice);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmSetFileType::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Puts OK into its starting state, disabled, as the box is still empty.
    textChanged();
    FixSize(this, 6285, 1860);
    CenterFormInWorkArea(this);
}

// Outer blanks are dropped here and not in the box. The text is upper case only once convert() has
// run.
QString frmSetFileType::Ext() const
{
    return cboExt->currentText().trimmed();
}

void frmSetFileType::setExt(const QString &ext)
{
    cboExt->setEditText(ext);
    // Called directly because setting the same text again raises no change signal.
    textChanged();
}

bool frmSetFileType::Permission() const
{
    return optPermit[0]->isChecked();
}

void frmSetFileType::setPermission(bool permitted)
{
    // The two options exclude each other, so the one that applies is switched on and Qt clears the
    // other.
    optPermit[permitted ? 0 : 1]->setChecked(true);
}

void frmSetFileType::textChanged()
{
    txtFileType->setText(SetFileTypesModel::TypeName(Ext()));
    // Ext() is trimmed, so a box holding only blanks counts as empty and keeps OK disabled.
    cmdOK->setEnabled(!Ext().isEmpty());
}

// Brings the typed text into its final form: "sfc" is handed to ConvertText() as "SFC", with the
// same limit of 255 that the box has.
void frmSetFileType::convert()
{
    const QString converted = ConvertText(cboExt->currentText().toUpper(), ConvertTypeOption::WindowsFileNameString, 255,
                                          ConvertStringFlags(0), true);
    // The box is written only when the text differs, as setting it would move the cursor.
    if (converted != cboExt->currentText())
        cboExt->setEditText(converted);
    textChanged();
    // Read straight after the conversion, since the messages belong to it. The flag is set anew
    // each time and may also fall back to false.
    noticePending_ = !GetConversionMessages().isEmpty();
}

void frmSetFileType::showConversionNotice()
{
    // The delayed call may come after ok() has shown the notice or a later convert() has cleared
    // the flag, so it is tested again.
    if (!noticePending_)
        return;
    // Cleared before the message opens. The box takes the focus and its event loop runs other
    // timers, which could otherwise show the same notice twice.
    noticePending_ = false;
    ShowConversionMessage(ui::Seam());
}

// Converts, then checks, then asks the list, and closes only if nothing objects. The order
// matters, because the list must compare the converted extension and not the typed one.
void frmSetFileType::ok()
{
    convert();
    showConversionNotice();
    // The button was enabled for the text before its conversion, so the result is tested again.
    if (Ext().isEmpty()) {
        ui::MsgBox(QStringLiteral("拡張子を入力して下さい。"), windowTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        cboExt->setFocus();
        return;
    }
    bool cancel = false;
    // The receiver answers through a pointer to a local variable, so it must be connected directly
    // and run before emit returns. If nobody is connected, cancel stays false and the window
    // closes.
    emit OKClick(&cancel);
    if (cancel) {
        cboExt->setFocus();
        return;
    }
    accept();
}

// ---- The list window -------------------------------------------------------------------------

frmSetFileTypes::frmSetFileTypes(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(kListTitle);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    auto *listLabel = new QLabel(QStringLiteral("ファイルの種類一覧(&L)"), this);
    layout->addWidget(listLabel);
    auto *row = new QHBoxLayout;
    lvwList = new QTreeWidget(this);
    lvwList->setColumnCount(2);
    lvwList->setHeaderLabels({QStringLiteral(" 拡張子"), QStringLiteral("種類")});
    lvwList->setRootIsDecorated(false);
    lvwList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwList->header()->setSectionsClickable(false);
    lvwList->setColumnWidth(0, 82);
    // The list normally has the focus and would handle the keys itself, so eventFilter() gets them
    // first.
    lvwList->installEventFilter(this);
    listLabel->setBuddy(lvwList);
    row->addWidget(lvwList, 1);
    auto *side = new QVBoxLayout;
    cmdAdd = new QPushButton(QStringLiteral("追加(&A)"), this);
    cmdEdit = new QPushButton(QStringLiteral("編集(&E)"), this);
    cmdDelete = new QPushButton(QStringLiteral("削除(&D)"), this);
    cmdUp = new QPushButton(QStringLiteral("上へ(&U)"), this);
    cmdDown = new QPushButton(QStringLiteral("下へ(&W)"), this);
    cmdReset = new QPushButton(QStringLiteral("リセット(&R)"), this);
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDelete, cmdUp, cmdDown})
        side->addWidget(b);
    side->addSpacing(16);
    side->addWidget(cmdReset);
    side->addStretch();
    row->addLayout(side);
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("※ファイルの利用を許可する項目にチェックを付けてください。"), this));
    const SettingButtons buttons = AddSettingButtons(this, layout, [this] { model_.Save(); }, &edit_);
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;

    connect(cmdAdd, &QPushButton::clicked, this, &frmSetFileTypes::add);
    connect(cmdEdit, &QPushButton::clicked, this, &frmSetFileTypes::edit);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSetFileTypes::remove);
    connect(cmdUp, &QPushButton::clicked, this, [this] { move(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { move(1); });
    connect(cmdReset, &QPushButton::clicked, this, &frmSetFileTypes::reset);
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdEdit->isEnabled())
            edit();
    });
    connect(lvwList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        // Model rows count from 1, so the list's row 0 is row 1 there. The guard skips the check
        // marks that showModel() sets itself.
        if (!guard_)
            model_.setPermitted(lvwList->indexOfTopLevelItem(item) + 1, item->checkState(0) == Qt::Checked);
    });
    connect(lvwList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (guard_)
            return;
        // 0 stands for no selection, which is why the rows count from 1.
        model_.select(item ? lvwList->indexOfTopLevelItem(item) + 1 : 0);
        showModel();
    });
    // The list is loaded as the window is made, so a caller's setPermitFileTypes() works on rows
    // that are already there.
    model_.Load();
    showModel();
    FixSize(this, 5670, 4095);
    CenterFormInWorkArea(this);
}

void frmSetFileTypes::setPermitFileTypes(const QString &types)
{
    model_.setPermitFileTypes(types);
    showModel();
}

// Rebuilds the rows, the selection and the buttons from the model. The guard covers the whole
// rebuild, because clear(), setCheckState() and setCurrentItem() all raise signals connected
// above.
void frmSetFileTypes::showModel()
{
    guard_ = true;
    lvwList->clear();
    for (const SetFileTypesModel::Row &r : model_.Rows()) {
        auto *item = new QTreeWidgetItem(lvwList, {r.ext, SetFileTypesModel::TypeName(r.ext)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, r.permitted ? Qt::Checked : Qt::Unchecked);
    }
    // Selected row 2 is item 1 of the list, and 0 selects nothing. The model's selection must not
    // go past its last row, since the item is used without a test.
    if (model_.Selected() > 0) {
        QTreeWidgetItem *current = lvwList->topLevelItem(model_.Selected() - 1);
        lvwList->setCurrentItem(current);
        lvwList->scrollToItem(current);
    }
    cmdEdit->setEnabled(model_.EditEnabled());
    cmdDelete->setEnabled(model_.DeleteEnabled());
    cmdUp->setEnabled(model_.UpEnabled());
    cmdDown->setEnabled(model_.DownEnabled());
    guard_ = false;
}

void frmSetFileTypes::showItem(const QString &ext, bool permitted)
{
    // Made at the first use and kept hidden between uses; it goes with this window.
    if (!item_) {
        item_ = new frmSetFileType(this);
        // Connected once, together with the making of the window. Outside this block each use
        // would add a connection, and one OK would then run itemOk() several times.
        connect(item_, &frmSetFileType::OKClick, this, &frmSetFileTypes::itemOk);
    }
    // Both values are set on each use, as the kept window still holds those of the last one.
    item_->setExt(ext);
    item_->setPermission(permitted);
    if (runItem)
        runItem(*item_);
    else
        item_->exec();
}

void frmSetFileTypes::add()
{
    // 0 marks a new row. It must be set before the item window opens, because itemOk() reads it
    // while that window is still up.
    editedRow_ = 0;
    showItem(QString(), true);
}

void frmSetFileTypes::edit()
{
    if (model_.Selected() == 0)
        return;
    editedRow_ = model_.Selected();
    // A reference into the model's rows, which itemOk() may change while the item window is open.
    // showItem() reads both values before opening it and has to stay that way.
    const SetFileTypesModel::Row &row = model_.Rows()[std::size_t(editedRow_ - 1)];
    showItem(row.ext, row.permitted);
}

// Answers the item window's OK while that window is still open. If the model refuses the
// extension, cancel keeps the window up with the text in place, so the user can correct it.
void frmSetFileTypes::itemOk(bool *cancel)
{
    if (!model_.ApplyItem(editedRow_, item_->Ext(), item_->Permission())) {
        ui::MsgBox(QStringLiteral("拡張子は重複しない内容を記入して下さい。"), windowTitle(), ui::Icon::Warning,
                   ui::Buttons::Ok, 0, this);
        *cancel = true;
        return;
    }
    showModel();
}

void frmSetFileTypes::remove()
{
    model_.DeleteSelected();
    showModel();
}

void frmSetFileTypes::move(int step)
{
    // The modified arrow keys come here without passing the buttons, so the limits are asked of
    // the model and not left to the disabled buttons.
    if (step < 0 ? !model_.UpEnabled() : !model_.DownEnabled())
        return;
    model_.MoveSelected(step);
    showModel();
}

void frmSetFileTypes::reset()
{
    model_.Reset();
    showModel();
}

// Gives true when the key is used up. Both keyPressEvent() and eventFilter() rely on this to
// decide whether Qt still gets the key.
bool frmSetFileTypes::handleKey(QKeyEvent *event)
{
    // Only Shift, Ctrl and Alt count. The keypad flag is masked out, so Insert or Delete on the
    // numeric pad works like the main key.
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Insert: add(); return true;
        case Qt::Key_F2:
            if (cmdEdit->isEnabled())
                edit();
            // F2 is used up even when there is nothing to edit.
            return true;
        case Qt::Key_Delete: remove(); return true;
        // Plain arrow keys leave here unused, so the list still moves its selection with them.
        default: return false;
        }
    }
    // Reached only with a modifier held: Shift, Ctrl or Alt with an arrow moves the row itself.
    // The key counts as used even at the end of the list, so the selection does not wander off
    // instead.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        move(event->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    return false;
}

// Takes the keys while another widget has the focus. The rest, such as Esc, goes on to QDialog,
// which closes the window with it.
void frmSetFileTypes::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

bool frmSetFileTypes::eventFilter(QObject *watched, QEvent *event)
{
    // True stops the key before the list sees it. Keys that handleKey() declines take their normal
    // way.
    if (watched == lvwList && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::xmlcc::viewer
