// The list view only shows the model: every command changes the model and the view is drawn again
// from it, so what OK stores is exactly what the user saw.
#include "dialogs/frmSubList.h"

#include "common/basMSComctlLib.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/mdlDTHelp.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/frmFieldDialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace dt {

namespace {

// Shows one editable list with buttons to add, edit, delete and move rows, and runs the item
// dialog in which a row is entered. model_ holds the rows, the selection and the row being edited:
// commands go to it first, any refusal text it returns is shown, and refresh then rebuilds the
// view and the button states. The user's selection flows the other way, into model_, except while
// filling_ is set. OK hides the dialog only after save succeeds. frmDrawingSubList replaces the
// whole spec when its link or folder type changes.
QPushButton *newButton(QWidget *parent, const QString &text, const char *name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // An auto-default button would become the default on taking focus, and Enter would then press
    // it instead of OK.
    button->setAutoDefault(false);
    return button;
}

// The widgets of a layout and of the layouts inside it, in the order they stand there.
void collectWidgets(const QLayout *layout, QList<QWidget *> &widgets)
{
    for (int i = 0; i < layout->count(); ++i) {
        // An item may also be a spacer, which is neither widget nor layout and is passed over.
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            widgets << widget;
        else if (const QLayout *inner = item->layout())
            collectWidgets(inner, widgets);
    }
}

} // namespace

frmSubList::frmSubList(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *middle = new QHBoxLayout;
    listColumn_ = new QVBoxLayout;
    auto *listColumn = listColumn_;
    lblList_ = new QLabel(this);
    lvwList_ = new QTreeWidget(this);
    lvwList_->setObjectName(QStringLiteral("lvwList"));
    lvwList_->setRootIsDecorated(false);
    lvwList_->setUniformRowHeights(true);
    lvwList_->setAllColumnsShowFocus(true);
    lvwList_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwList_->setMinimumSize(TwipsToPixelsX(5400), TwipsToPixelsY(2400));
    MakeListViewHeaderFlat(lvwList_);
    lblList_->setBuddy(lvwList_);
    listColumn->addWidget(lblList_);
    listColumn->addWidget(lvwList_);
    middle->addLayout(listColumn, 1);

    rightButtons_ = new QVBoxLayout;
    cmdAdd_ = newButton(this, QStringLiteral("追加(&A)..."), "cmdAdd");
    cmdEdit_ = newButton(this, QStringLiteral("編集(&E)..."), "cmdEdit");
    cmdDelete_ = newButton(this, QStringLiteral("削除(&R)"), "cmdDelete");
    cmdUp_ = newButton(this, QStringLiteral("上へ(&U)"), "cmdUp");
    cmdDown_ = newButton(this, QStringLiteral("下へ(&D)"), "cmdDown");
    // A gap as high as the label puts the first button beside the list and not beside its caption.
    rightButtons_->addSpacing(lblList_->sizeHint().height());
    for (QPushButton *b : {cmdAdd_, cmdEdit_, cmdDelete_, cmdUp_, cmdDown_})
        rightButtons_->addWidget(b);
    rightButtons_->addStretch();
    middle->addLayout(rightButtons_);
    outer->addLayout(middle);

    lblInfo_ = new QLabel(this);
    lblInfo_->setObjectName(QStringLiteral("lblInfo"));
    lblInfo_->setWordWrap(true);
    outer->addWidget(lblInfo_);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    auto *bottom = new QHBoxLayout;
    cmdHelp_ = newButton(this, QStringLiteral("ヘルプ(&H)"), "cmdHelp");
    cmdOK_ = newButton(this, QStringLiteral("OK"), "cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = newButton(this, QStringLiteral("キャンセル"), "cmdCancel");
    bottom->addWidget(cmdHelp_);
    bottom->addStretch();
    bottom->addWidget(cmdOK_);
    bottom->addWidget(cmdCancel_);
    outer->addLayout(bottom);

    connect(cmdAdd_, &QPushButton::clicked, this, &frmSubList::cmdAdd_Click);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmSubList::cmdEdit_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmSubList::cmdDelete_Click);
    connect(cmdUp_, &QPushButton::clicked, this, &frmSubList::cmdUp_Click);
    connect(cmdDown_, &QPushButton::clicked, this, &frmSubList::cmdDown_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmSubList::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSubList::cmdCancel_Click);
    connect(cmdHelp_, &QPushButton::clicked, this, &frmSubList::cmdHelp_Click);
    connect(lvwList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (filling_)
            return;
        // No current item is passed on as -1, the model's value for no selection.
        model_->Select(current ? lvwList_->indexOfTopLevelItem(current) : -1);
        updateButtons();
    });
    connect(lvwList_, &QTreeWidget::itemDoubleClicked, this, [this] {
        // The handler is called directly, so a disabled or hidden edit button has to block the
        // double click here.
        if (cmdEdit_->isEnabled() && cmdEdit_->isVisible())
            cmdEdit_Click();
    });
    lvwList_->installEventFilter(this);
    MakeFixedDialog(this);
}

void frmSubList::setSpec(SubListSpec spec)
{
    model_->setSpec(std::move(spec));
    showSpec();
}

void frmSubList::showSpec()
{
    const SubListSpec &spec = model_->spec();
    setWindowTitle(spec.caption);
    lblList_->setText(spec.listLabel);
    lblInfo_->setText(spec.note);
    applyColumns();
    refresh();
}

void frmSubList::setRows(std::vector<SubListRow> rows)
{
    model_->SetRows(std::move(rows));
    refresh();
}

// Column widths are shares of the list's inner width, worked out in twips and rounded down: an
// inner width of 5001 and a share of 0.35 give 1750. A share of zero or less hides the column but
// keeps its index, so the texts of a row still line up with the columns.
void frmSubList::applyColumns()
{
    const auto &columns = model_->spec().columns;
    lvwList_->setColumnCount(int(columns.size()));
    QStringList captions;
    for (const SubListColumn &c : columns)
        captions << c.caption;
    lvwList_->setHeaderLabels(captions);
    const double inner = GetListViewInnerWidth(lvwList_);
    for (int i = 0; i < int(columns.size()); ++i) {
        const double share = columns[std::size_t(i)].widthShare;
        lvwList_->setColumnHidden(i, share <= 0);
        if (share > 0)
            lvwList_->setColumnWidth(i, TwipsToPixelsX(std::floor(inner * share)));
    }
}

void frmSubList::refresh()
{
    // Clearing the list and setting the current item both report a change of the current item.
    // Without the flag the clearing would pass -1 to the model and lose the selection that is
    // restored below.
    filling_ = true;
    lvwList_->clear();
    for (const SubListRow &row : model_->rows()) {
        auto *item = new QTreeWidgetItem(lvwList_, row.columns);
        SetItemTag(item, QString::number(row.tag));
    }
    if (model_->selected() >= 0) {
        // The rows were added in the model's order, so the model's index is also the item's index.
        // Sorting the view would break this, here and in the selection handler.
        QTreeWidgetItem *item = lvwList_->topLevelItem(model_->selected());
        lvwList_->setCurrentItem(item);
        item->setSelected(true);
        lvwList_->scrollToItem(item);
    }
    filling_ = false;
    // The selection handler was held back during the fill, so the buttons are brought up to date
    // by hand.
    updateButtons();
}

void frmSubList::updateButtons()
{
    const SubListButtons b = model_->Buttons();
    cmdEdit_->setEnabled(b.edit);
    cmdDelete_->setEnabled(b.remove);
    cmdUp_->setEnabled(b.up);
    cmdDown_->setEnabled(b.down);
}

void frmSubList::showItemDialog(const SubListRow *row)
{
    // The item dialog is made on first use and kept for later rows. Connecting it only here keeps
    // onItemOK from running twice for one OK.
    if (!item_) {
        item_ = createItemDialog();
        connect(item_, &frmFieldDialog::OKClick, this, &frmSubList::onItemOK);
    }
    // Runs before every showing, since the dialog may still hold the previous row's input. A null
    // row means that a new one is being added.
    prepareItem(item_, row);
    RunModal(item_);
}

void frmSubList::cmdAdd_Click()
{
    // An empty string means the model agrees; otherwise the text is shown and no item dialog
    // opens.
    const QString refusal = model_->BeginAdd();
    if (!refusal.isEmpty()) {
        WarnInDialog(this, refusal);
        return;
    }
    showItemDialog(nullptr);
}

void frmSubList::cmdEdit_Click()
{
    if (!model_->BeginEdit()) {
        WarnInDialog(this, model_->spec().notSelected);
        return;
    }
    // A copy, because onItemOK can change the model's rows while the item dialog is still open.
    const SubListRow row = *model_->selectedRow();
    showItemDialog(&row);
}

void frmSubList::onItemOK(bool *cancel)
{
    const int editing = model_->editing();
    // A negative index stands for adding, so there is no old row to pass. The pointer leads into
    // the model's own rows and is used only to build the columns, before Accept can change them.
    const SubListRow *row = editing >= 0 ? &model_->rows()[std::size_t(editing)] : nullptr;
    const QString refusal = model_->Accept(itemColumns(item_, row));
    if (!refusal.isEmpty()) {
        WarnInDialog(this, refusal);
        *cancel = true;
        return;
    }
    refresh();
}

void frmSubList::cmdDelete_Click()
{
    const QString refusal = model_->DeleteSelected();
    if (!refusal.isEmpty())
        WarnInDialog(this, refusal);
    refresh();
}

void frmSubList::cmdUp_Click()
{
    if (model_->MoveUp())
        refresh();
}

void frmSubList::cmdDown_Click()
{
    if (model_->MoveDown())
        refresh();
}

void frmSubList::closeItemDialog()
{
    // Deleting null does nothing, so this also works if no item was ever opened. The reset to null
    // makes showItemDialog create and connect a new dialog next time.
    delete item_;
    item_ = nullptr;
}

void frmSubList::cmdOK_Click()
{
    // The item dialog goes even if the save then fails; the next add or edit makes a new one.
    closeItemDialog();
    // A save that failed keeps the dialog and the user's rows: the user has been told why, and may
    // try again or cancel.
    if (!save())
        return;
    edit_ = true;
    hide();
}

void frmSubList::cmdCancel_Click()
{
    closeItemDialog();
    // Rows changed in the model are not put back here; edit_ alone records that the changes were
    // not accepted.
    edit_ = false;
    hide();
}

void frmSubList::cmdHelp_Click()
{
    ShowHelpTopic(nullptr, model_->spec().helpId);
}

bool frmSubList::eventFilter(QObject *watched, QEvent *event)
{
    // With the focus in the list, the tree would get these keys first and use modified arrows for
    // its own navigation. Returning true ends the event here, so it does not reach keyPressEvent a
    // second time through the parent. Plain arrows go on to the tree and move the selection.
    if (watched == lvwList_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only these three modifiers count; others, such as the keypad flag, are dropped, so a key
        // on the numeric pad acts like its twin.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && mods != Qt::NoModifier) {
            keyPressEvent(key);
            return true;
        }
        if (key->key() == Qt::Key_Insert || key->key() == Qt::Key_F2 || key->key() == Qt::Key_Delete ||
            key->key() == Qt::Key_F1) {
            keyPressEvent(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSubList::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Keys call the handlers without going through the buttons, so the enabled test here holds
    // them to the same conditions as a click.
    const auto act = [](QPushButton *button, void (frmSubList::*slot)(), frmSubList *self) {
        if (button->isEnabled())
            (self->*slot)();
    };
    switch (event->key()) {
    case Qt::Key_Insert:
        if (mods == Qt::NoModifier)
            return act(cmdAdd_, &frmSubList::cmdAdd_Click, this);
        break;
    case Qt::Key_F2:
        if (mods == Qt::NoModifier)
            return act(cmdEdit_, &frmSubList::cmdEdit_Click, this);
        break;
    case Qt::Key_Delete:
        if (mods == Qt::NoModifier)
            return act(cmdDelete_, &frmSubList::cmdDelete_Click, this);
        break;
    case Qt::Key_F1:
        if (mods == Qt::NoModifier)
            return act(cmdHelp_, &frmSubList::cmdHelp_Click, this);
        break;
    case Qt::Key_Up:
        // Shift, Ctrl or Alt with the arrow moves the row itself; a plain arrow falls through to
        // QDialog.
        if (mods != Qt::NoModifier)
            return act(cmdUp_, &frmSubList::cmdUp_Click, this);
        break;
    case Qt::Key_Down:
        if (mods != Qt::NoModifier)
            return act(cmdDown_, &frmSubList::cmdDown_Click, this);
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void frmSubList::putButtonsLast()
{
    // The buttons are made before a named list adds its own controls (above the list, under Down):
    // the tab order follows the controls as they stand in the layout, then OK, キャンセル, ヘルプ.
    QList<QWidget *> order;
    collectWidgets(layout(), order);
    // Labels and the line take no Tab focus and drop out. The three bottom buttons are taken out
    // of their layout order, where help comes first, and added again at the end.
    order.removeIf([this](const QWidget *w) {
        return w == cmdOK_ || w == cmdCancel_ || w == cmdHelp_ || !(w->focusPolicy() & Qt::TabFocus);
    });
    order << cmdOK_ << cmdCancel_ << cmdHelp_;
    // Each call places the second widget after the first, so the pairs must run from front to
    // back: A to B, then B to C.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmSubList::showEvent(QShowEvent *event)
{
    // Done at showing time, when the constructors of derived lists have run and their controls
    // stand in the layout.
    putButtonsLast();
    QDialog::showEvent(event);
    CenterFormInWorkArea(this, 2, 2.8);
    // Widths set before the first showing were measured on a list not yet laid out, so they are
    // worked out again.
    applyColumns();
    // An empty list has no row to select, so the focus starts on the add button.
    if (model_->count() == 0)
        cmdAdd_->setFocus();
    else
        lvwList_->setFocus();
}

void frmSubList::closeEvent(QCloseEvent *event)
{
    // The close box is treated as cancel: the event is refused and the dialog only hidden, which
    // leaves edit_ false.
    event->ignore();
    cmdCancel_Click();
}

void frmSubList::reject()
{
    cmdCancel_Click();
}

// The spec comes from the function passed in, called once here with the starting folder type and
// link, so the list has its captions and columns before either setter is used.
frmDrawingSubList::frmDrawingSubList(SpecFor specFor, QWidget *parent) : frmSubList(parent), specFor_(specFor)
{
    setSpec(specFor_(folderType_, linkId_));
}

void frmDrawingSubList::setLinkID(std::int32_t id)
{
    // The same id again changes nothing and saves rebuilding the columns and the view.
    if (id == linkId_)
        return;
    linkId_ = id;
    setSpec(specFor_(folderType_, linkId_));
}

void frmDrawingSubList::setFolderType(std::int32_t folderType)
{
    if (folderType == folderType_)
        return;
    // Stored before the call, because specFor_ gets both values: setLinkID(5) followed by
    // setFolderType(2) ends in specFor_(2, 5).
    folderType_ = folderType;
    setSpec(specFor_(folderType_, linkId_));
}

} // namespace dt
