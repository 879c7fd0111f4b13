// The list shows the model's rows with a check box each (ticked: the setting is used; unticked rows
// are grey); every button and key acts on the model and the list is drawn again from it.
#include "services/frmAppLinkList.h"

#include "common/PointerGuard.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "platform/ui/MessageSeam.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

namespace dt {

namespace {

// Typed letters of an extension become capitals; pasted text keeps its case.
class UpperTypedLetters : public QObject
{
public:
    using QObject::QObject;
    // The watched object is cast without a check, so this filter may be installed on a QLineEdit
    // only.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            // Ctrl and Alt combinations are let through, so that shortcuts and menu keys keep
            // working.
            if (text.size() == 1 && text[0] >= u'a' && text[0] <= u'z' &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                // insert replaces a selection and respects the length limit just as typing does.
                // Returning true then swallows the key press; otherwise the box would add the
                // small letter as well, and "d" would give "Dd".
                static_cast<QLineEdit *>(watched)->insert(text.toUpper());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Makes a button that Enter does not trigger by itself: push buttons in a dialog are auto-default
// unless told otherwise, and one with the focus would take Enter away from OK.
QPushButton *Button(const QString &text, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---- Row dialog ------------------------------------------------------------------------------------

frmAppLinkEdit::frmAppLinkEdit(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAppLinkEdit"));
    txtFileExt = new QLineEdit(this);
    txtFileExt->setMaxLength(8);
    // The filter is a child of the box it watches and is deleted with it.
    txtFileExt->installEventFilter(new UpperTypedLetters(txtFileExt));
    txtSoftwareMaker = new QLineEdit(this);
    txtSoftwareName = new QLineEdit(this);
    txtSoftwareVersion = new QLineEdit(this);
    txtFileName = new QLineEdit(this);
    for (QLineEdit *e : {txtSoftwareMaker, txtSoftwareName, txtSoftwareVersion, txtFileName})
        e->setMaxLength(127);
    cmdRefer = Button(QStringLiteral("参照(&R)..."), QString(), this);
    chkSettingEnabled = new QCheckBox(QStringLiteral("この設定を有効にする(&O)"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = Button(QStringLiteral("キャンセル"), QString(), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("拡張子(&E):"), txtFileExt);
    form->addRow(QStringLiteral("メーカ名(&M):"), txtSoftwareMaker);
    form->addRow(QStringLiteral("ソフトウェア名(&N):"), txtSoftwareName);
    form->addRow(QStringLiteral("バージョン情報(&V):"), txtSoftwareVersion);
    auto *program = new QHBoxLayout;
    program->addWidget(txtFileName);
    program->addWidget(cmdRefer);
    // A row around a layout gets a label without a control: its key is given to the box by hand.
    auto *programLabel = new QLabel(QStringLiteral("実行ファイル(&F):"), this);
    programLabel->setBuddy(txtFileName);
    form->addRow(programLabel, program);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkSettingEnabled);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(TwipsToPixelsX(7035), TwipsToPixelsY(3015));

    connect(txtFileExt, &QLineEdit::textChanged, this, &frmAppLinkEdit::extensionChanged);
    // The extension is tested again although extensionChanged disables the button when it is
    // empty. edit_ must be set before accept, because askRow reads the outcome as soon as the
    // dialog has closed.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (txtFileExt->text().trimmed().isEmpty())
            return;
        edit_ = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Hooked to the signal rather than to the Cancel button, so Escape and the window's close
    // button also count as a refusal.
    connect(this, &QDialog::rejected, this, [this] { edit_ = false; });
    connect(cmdRefer, &QPushButton::clicked, this, [this] {
        ui::FileRequest request;
        request.kind = ui::FileRequest::Open;
        request.title = QStringLiteral("実行ファイルの参照");
        const QFileInfo current(txtFileName->text().trimmed());
        // The file request starts at the current program only if that file exists; otherwise
        // folder and name keep the request's defaults.
        if (!txtFileName->text().trimmed().isEmpty() && current.exists()) {
            request.folder = current.absolutePath();
            request.fileName = current.fileName();
        }
        request.filter = QStringLiteral("実行ファイル (*.exe *.com *.pif *.bat *.cmd *.sh);;すべてのファイル (*)");
        const ui::FileAnswer chosen = ui::answerer().file(this, request);
        // A cancelled request gives an empty answer and leaves the box as it was.
        if (!chosen.isEmpty())
            txtFileName->setText(chosen.first());
    });
    // The empty box has sent no textChanged yet, so the title and the disabled OK button are set
    // up by hand.
    extensionChanged();
    CenterFormInWorkArea(this, 2, 2.8);
}

// Reads the boxes as they stand, whether or not the dialog was confirmed; askRow relies on this to
// carry maker and program over to a new row. The values are listed in the field order of
// SoftwareRow.
SoftwareRow frmAppLinkEdit::Row() const
{
    return {chkSettingEnabled->isChecked(), txtFileExt->text().trimmed(), txtSoftwareMaker->text().trimmed(),
            txtSoftwareName->text().trimmed(), txtSoftwareVersion->text().trimmed(), txtFileName->text().trimmed()};
}

// Loads the dialog for its next showing. Text set here does not pass through the key filter, so an
// extension keeps its stored case.
void frmAppLinkEdit::setRow(const SoftwareRow &row)
{
    txtFileExt->setText(row.fileExt.trimmed());
    txtSoftwareMaker->setText(row.maker.trimmed());
    txtSoftwareName->setText(row.name.trimmed());
    txtSoftwareVersion->setText(row.version.trimmed());
    txtFileName->setText(row.fileName.trimmed());
    chkSettingEnabled->setChecked(row.enabled);
    // Clears the outcome of the previous showing, since the same dialog object is used again and
    // again.
    edit_ = false;
}

// The dialog is reused, so the focus would otherwise stay where the last showing left it.
void frmAppLinkEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtFileExt->setFocus();
    txtFileExt->selectAll();
}

// The single place that ties OK and the title to the extension. An extension of blanks only counts
// as empty, matching the trimming in Row.
void frmAppLinkEdit::extensionChanged()
{
    const QString ext = txtFileExt->text().trimmed();
    cmdOK->setEnabled(!ext.isEmpty());
    setWindowTitle(u'\'' + (ext.isEmpty() ? QStringLiteral("(拡張子なし)") : ext) + QStringLiteral("' の設定"));
}

// ---- The list window -------------------------------------------------------------------------------

frmAppLinkList::frmAppLinkList(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAppLinkList"));
    setWindowTitle(QStringLiteral("ファイル作成ソフトウェア名とバージョンの設定"));

    lvwList = new QTreeWidget(this);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    lvwList->setRootIsDecorated(false);
    // takeSelection and the model work with one selected row at most.
    lvwList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwList->setHeaderLabels({QStringLiteral("　拡張子"), QStringLiteral("メーカ名"), QStringLiteral("ソフトウェア名"),
                              QStringLiteral("バージョン情報"), QStringLiteral("実行ファイル")});
    lvwList->setColumnWidth(0, TwipsToPixelsX(990));

    cmdAdd = Button(QStringLiteral("追加(&A)..."), QStringLiteral("追加 (Shift+Insert)"), this);
    cmdInsert = Button(QStringLiteral("挿入(&S)..."), QStringLiteral("挿入 (Insert)"), this);
    cmdCopy = Button(QStringLiteral("コピー(&C)"), QStringLiteral("コピー (Ctrl+Insert)"), this);
    cmdEdit = Button(QStringLiteral("編集(&E)..."), QStringLiteral("編集 (F2)"), this);
    cmdDelete = Button(QStringLiteral("削除(&D)"), QStringLiteral("削除 (Delete)"), this);
    cmdAllEnable = Button(QStringLiteral("全て有効(&L)"), QString(), this);
    cmdMoveTop = Button(QStringLiteral("先頭へ(&T)"), QStringLiteral("先頭へ (Ctrl+Shift+Up)"), this);
    cmdMoveUp = Button(QStringLiteral("上へ(&U)"), QStringLiteral("上へ (Shift+Up)"), this);
    cmdMoveDown = Button(QStringLiteral("下へ(&W)"), QStringLiteral("下へ (Shift+Down)"), this);
    cmdMoveBottom = Button(QStringLiteral("最後へ(&B)"), QStringLiteral("最後へ (Ctrl+Shift+Down)"), this);
    txtSeparator = new QLineEdit(this);
    txtSeparator->setMaxLength(1);
    chkReplaceSpace = new QCheckBox(QStringLiteral("半角スペースを置き換える(&H)"), this);
    txtReplaceSpace = new QLineEdit(this);
    txtReplaceSpace->setMaxLength(1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdClose = Button(QStringLiteral("キャンセル"), QString(), this);

    auto *column = new QVBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdInsert, cmdCopy, cmdEdit, cmdDelete, cmdAllEnable, cmdMoveTop, cmdMoveUp, cmdMoveDown,
                           cmdMoveBottom})
        column->addWidget(b);
    column->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(lvwList, 1);
    middle->addLayout(column);
    auto *settings = new QHBoxLayout;
    auto *separatorLabel = new QLabel(QStringLiteral("区切り文字(&P):"), this);
    separatorLabel->setBuddy(txtSeparator);
    settings->addWidget(separatorLabel);
    settings->addWidget(txtSeparator);
    settings->addSpacing(24);
    settings->addWidget(chkReplaceSpace);
    settings->addWidget(txtReplaceSpace);
    settings->addStretch();
    auto *ending = new QHBoxLayout;
    ending->addStretch();
    ending->addWidget(cmdOK);
    ending->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ファイル登録時に、その種類に応じて作成ソフトバージョン名などを自動記入できます。"), this));
    layout->addWidget(new QLabel(QStringLiteral("リストにチェックを付けた設定が有効になります。"), this));
    layout->addLayout(middle, 1);
    layout->addLayout(settings);
    layout->addLayout(ending);
    resize(TwipsToPixelsX(9195), TwipsToPixelsY(6015));

    // The keys act in the list only.
    const auto key = [this](QKeySequence sequence, QPushButton *button) {
        auto *action = new QAction(lvwList);
        action->setShortcut(sequence);
        // Fires only while the list itself has the focus, so Insert, Delete and Shift+arrows keep
        // their editing meaning in the text boxes.
        action->setShortcutContext(Qt::WidgetShortcut);
        // The key goes through the button, so it obeys the enabled state set by updateButtons and
        // runs the same operation as a click.
        connect(action, &QAction::triggered, button, [button] {
            if (button->isEnabled())
                button->click();
        });
        // Being the list's child is not enough: the shortcut works only once the action has been
        // added to the widget.
        lvwList->addAction(action);
    };
    key(QKeySequence(Qt::SHIFT | Qt::Key_Insert), cmdAdd);
    key(QKeySequence(Qt::Key_Insert), cmdInsert);
    key(QKeySequence(Qt::CTRL | Qt::Key_Insert), cmdCopy);
    key(QKeySequence(Qt::Key_F2), cmdEdit);
    key(QKeySequence(Qt::Key_Delete), cmdDelete);
    key(QKeySequence(Qt::Key_F4), cmdAllEnable);
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), cmdMoveTop);
    key(QKeySequence(Qt::SHIFT | Qt::Key_Up), cmdMoveUp);
    key(QKeySequence(Qt::SHIFT | Qt::Key_Down), cmdMoveDown);
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), cmdMoveBottom);

    // Wraps each row operation in the same order: the list's selection goes into the model, the
    // operation changes the model, and the list is rebuilt from it. An operation that skipped the
    // first step could act on an outdated row. The rebuild also runs when the user cancelled.
    const auto rowOp = [this](QPushButton *button, std::function<void()> op) {
        connect(button, &QPushButton::clicked, this, [this, op] {
            PointerHourglass hourglass;
            takeSelection();
            op();
            showRows();
        });
    };
    rowOp(cmdAdd, [this] {
        SoftwareRow row;
        if (askRow(row, true))
            model_.Add(row);
    });
    // Differs from Add only in the model call; the row starts out blank because askRow fills the
    // dialog from its own last contents.
    rowOp(cmdInsert, [this] {
        SoftwareRow row;
        if (askRow(row, true))
            model_.Insert(row);
    });
    rowOp(cmdCopy, [this] { model_.Copy(); });
    rowOp(cmdEdit, [this] {
        // With nothing selected the index is -1 and must not reach the vector access below.
        if (!model_.HasSelection())
            return;
        // A copy is edited, so cancelling leaves the model's row untouched.
        SoftwareRow row = model_.rows[std::size_t(model_.selected)];
        if (askRow(row, false))
            model_.Edit(row);
    });
    rowOp(cmdDelete, [this] { model_.Delete(); });
    // Works as a switch: if all rows are enabled they are all disabled, otherwise all are enabled.
    // updateButtons fetches the matching caption.
    rowOp(cmdAllEnable, [this] { model_.SetAllEnabled(!model_.AllEnabled()); });
    rowOp(cmdMoveTop, [this] { model_.MoveTop(); });
    rowOp(cmdMoveUp, [this] { model_.MoveUp(); });
    rowOp(cmdMoveDown, [this] { model_.MoveDown(); });
    rowOp(cmdMoveBottom, [this] { model_.MoveBottom(); });
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item == lvwList->currentItem() && cmdEdit->isEnabled())
            cmdEdit->click();
    });
    // While showRows rebuilds the list, the selection changes are its own. Passing them on would
    // let the emptied list overwrite model_.selected with -1 before showRows had restored the
    // selection from it.
    connect(lvwList, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (showing_)
            return;
        takeSelection();
        updateButtons();
    });
    // The signal comes for changes of any item data, colours included, so the handler ignores what
    // showRows does itself and anything outside the check-box column.
    connect(lvwList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        const int index = lvwList->indexOfTopLevelItem(item);
        if (showing_ || column != 0 || index < 0)
            return;
        // Item positions and model rows share one index, because showRows adds the items in row
        // order and nothing else fills the list.
        model_.rows[std::size_t(index)].enabled = item->checkState(0) == Qt::Checked;
        // The tick also changes the row's colour and possibly the caption of the enable-all
        // button, so everything is drawn afresh.
        showRows();
    });
    connect(chkReplaceSpace, &QCheckBox::toggled, txtReplaceSpace, &QLineEdit::setEnabled);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Rows that could not be written stay in the window, so that nothing typed is lost.
        if (save())
            accept();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // The model is loaded before the boxes and the list are filled from it; from here on the model
    // holds the rows, and the list is only their picture.
    model_.LoadSoftwareRows();
    model_.LoadSoftInfoSettings();
    txtSeparator->setText(model_.separator);
    chkReplaceSpace->setChecked(model_.replaceSpace);
    txtReplaceSpace->setText(model_.replaceText);
    // Set explicitly, because setChecked sends no toggled signal when the box already has that
    // state: a stored false would leave the text box enabled.
    txtReplaceSpace->setEnabled(model_.replaceSpace);
    showRows();
    CenterFormInWorkArea(this, 2, 2.8);
}

frmAppLinkList::~frmAppLinkList() = default;

// Copies the list's selection into the model, with -1 for none. The first item is enough, since
// the list allows only a single selection.
void frmAppLinkList::takeSelection()
{
    const QList<QTreeWidgetItem *> chosen = lvwList->selectedItems();
    model_.selected = chosen.isEmpty() ? -1 : lvwList->indexOfTopLevelItem(chosen.first());
}

// Rebuilds the whole list from the model, and restores the selection from model_.selected because
// clear throws the old one away with its items. An operation that moves a row therefore only has
// to update the model's index for the highlight to follow.
void frmAppLinkList::showRows()
{
    // Mutes the selection and item handlers until the list is complete.
    showing_ = true;
    lvwList->clear();
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (const SoftwareRow &row : model_.rows) {
        auto *item = new QTreeWidgetItem(lvwList, {row.fileExt, row.maker, row.name, row.version, row.fileName});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.enabled ? Qt::Checked : Qt::Unchecked);
        for (int c = 0; c < 5; ++c)
            item->setForeground(c, row.enabled ? palette().color(QPalette::Text) : grey);
    }
    if (model_.HasSelection()) {
        QTreeWidgetItem *item = lvwList->topLevelItem(model_.selected);
        lvwList->setCurrentItem(item);
        item->setSelected(true);
        lvwList->scrollToItem(item);
    }
    showing_ = false;
    // Called directly because the selection handler, which normally does it, was muted during the
    // rebuild.
    updateButtons();
}

// Derives every button state from the model rather than from the list, so the selection must have
// been taken over before this runs.
void frmAppLinkList::updateButtons()
{
    const bool row = model_.HasSelection();
    for (QPushButton *b : {cmdCopy, cmdEdit, cmdDelete})
        b->setEnabled(row);
    // Acts on all rows, so it needs a non-empty list but no selection.
    cmdAllEnable->setEnabled(!model_.rows.empty());
    cmdAllEnable->setText(model_.AllEnableCaption());
    cmdAllEnable->setToolTip(model_.AllEnableCaption() + QStringLiteral(" (F4)"));
    cmdMoveUp->setEnabled(model_.CanMoveUp());
    cmdMoveTop->setEnabled(model_.CanMoveUp());
    cmdMoveDown->setEnabled(model_.CanMoveDown());
    cmdMoveBottom->setEnabled(model_.CanMoveDown());
}

// Shows the row dialog and writes to row only when it was confirmed. With keepLast the incoming
// row is not read at all; without it, its values fill the dialog.
bool frmAppLinkList::askRow(SoftwareRow &row, bool keepLast)
{
    // Made on first use and then kept, which is what lets values carry over between rows. The
    // dialog has both a parent and this pointer as owner; the pointer goes first, as a member, and
    // the dialog then leaves the parent's child list, so it is deleted once.
    if (!rowDialog_)
        rowDialog_ = std::make_unique<frmAppLinkEdit>(this);
    if (keepLast) {
        // A new row: maker and program stay as the dialog last held them.
        SoftwareRow start = rowDialog_->Row();
        // The carried-over values come from the last showing of any kind: after editing a row, or
        // even after a cancelled entry, the next new row starts with the maker and program left in
        // the boxes.
        start.fileExt.clear();
        start.name.clear();
        start.version.clear();
        start.enabled = true;
        rowDialog_->setRow(start);
    } else {
        rowDialog_->setRow(row);
    }
    // A runner, if set, takes the place of the modal loop and receives the dialog to operate.
    if (rowRunner_)
        rowRunner_(rowDialog_.get());
    else
        rowDialog_->exec();
    // The dialog's own flag decides, not the result of exec, so the outcome is read the same way
    // with a runner.
    if (!rowDialog_->Edit())
        return false;
    row = rowDialog_->Row();
    return true;
}

// Takes the boxes below the list into the model and stores settings and rows. The rows need no
// collecting, as each change has already reached the model.
bool frmAppLinkList::save()
{
    // Held in an optional so that it can be ended before the function returns.
    std::optional<PointerHourglass> hourglass(std::in_place);
    model_.separator = txtSeparator->text();
    model_.replaceSpace = chkReplaceSpace->isChecked();
    model_.replaceText = txtReplaceSpace->text();
    // Runs before the rows are written, so it has already been carried out when they fail;
    // pressing OK again repeats both steps.
    model_.SaveSoftInfoSettings();
    if (model_.SaveSoftwareRows())
        return true;
    // Ends the hourglass before the message waits for the user.
    hourglass.reset();
    ui::MsgBox(QStringLiteral("ソフトウェアの設定を保存できませんでした。\n"
                              "設定ファイル (SoftInfo.dat) が他のプログラムで使用されていないか確認してから、もう一度 [OK] を押してください。"),
               windowTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
    // Tells the OK handler not to close the window.
    return false;
}

} // namespace dt
