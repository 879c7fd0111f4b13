// The view of a tab always lists the entries of the list its chooser shows, in the working copy's
// order, each row keyed by its entry's key: row i and entry i are the same entry.
#include "master/forms/frmCandidate.h"

#include "common/basMSComctlLib.h"
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basScreen.h"
#include "master/forms/TabStrip.h"
#include "master/forms/frmLineText1.h"
#include "master/forms/frmLineText2.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace dt::master {

namespace {

// The list view is 5550 twips wide: one column of 4885, or two of (5550 - 400) / 2.
constexpr double kListWidth = 5550;
constexpr double kOneColumnWidth = 4885;

// Makes a button that Enter does not press merely because it has the focus; the window's default
// is OK alone.
QPushButton *newButton(QWidget *parent, const QString &text, const char *name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setMinimumSize(TwipsToPixelsX(1230), TwipsToPixelsY(345));
    return button;
}

} // namespace

frmCandidate::frmCandidate(const VariantDescriptor &variant, CandidateEditorModel::DatabaseOf databases, QWidget *owner)
    : QDialog(owner)
{
    setObjectName(variant.formName);
    setWindowTitle(QStringLiteral("マスター編集"));
    // The model raises its questions through ask, so they come up over whichever dialog is open.
    // The callback holds this window, which is sound because the window owns the model.
    model_ = std::make_unique<CandidateEditorModel>(variant, std::move(databases),
                                                    [this](const ui::MessageRequest &r) { return ask(r); }, windowTitle());

    QStringList captions;
    // Hidden tabs are included, so one index t means the same tab in the strip, choosers_, lists_,
    // both stacks and the model.
    for (const TabDescriptor &tab : variant.tabs)
        captions << tab.caption;
    tabMain_ = new TabStrip(captions, variant.tabRows, this);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    lblClass_ = new QLabel(QStringLiteral("入力項目(&I):"), panel);
    lblClass_->setObjectName(QStringLiteral("lblClass"));
    chooserStack_ = new QStackedWidget(panel);
    listStack_ = new QStackedWidget(panel);
    for (int t = 0; t < model_->TabCount(); ++t) {
        auto *chooser = new QComboBox(chooserStack_);
        chooser->setObjectName(QStringLiteral("cboClass%1").arg(t));
        chooser->setMinimumWidth(TwipsToPixelsX(4140));
        chooser->setMaxVisibleItems(20);
        int k = 1;
        // The item's data counts from 1 while its index counts from 0: the third list has index 2
        // and data 3. showList takes the index.
        for (const ListDescriptor &list : model_->Tab(t).lists)
            chooser->addItem(list.chooserText, k++);
        chooserStack_->addWidget(chooser);
        choosers_ << chooser;
        // activated comes only from the user's choice. Code that sets the index itself, as
        // setCurrentCombo does, has to call showList as well.
        connect(chooser, &QComboBox::activated, this, [this, t](int item) { showList(t, item, true); });

        auto *view = new QTreeWidget(listStack_);
        view->setObjectName(QStringLiteral("lvwList%1").arg(t));
        view->setRootIsDecorated(false);
        view->setUniformRowHeights(true);
        view->setAllColumnsShowFocus(true);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setMinimumSize(TwipsToPixelsX(kListWidth), TwipsToPixelsY(3000));
        view->header()->setStretchLastSection(false);
        view->setColumnCount(1);
        view->setHeaderLabels({QStringLiteral("名前")});
        view->setColumnWidth(0, TwipsToPixelsX(kOneColumnWidth));
        view->setHeaderHidden(true);
        MakeListViewHeaderFlat(view);
        view->header()->setSectionsClickable(false);
        // Lets eventFilter see the Delete key before the tree does.
        view->installEventFilter(this);
        listStack_->addWidget(view);
        lists_ << view;
        // Needed beside currentItemChanged, which stays silent when the row clicked is the current
        // one already.
        connect(view, &QTreeWidget::itemClicked, this, [this] { updateButtons(); });
        connect(view, &QTreeWidget::currentItemChanged, this, [this] {
            // Clearing and filling a view also changes its current item; the buttons wait until
            // the refill is over.
            if (!loading_)
                updateButtons();
        });
        connect(view, &QTreeWidget::itemDoubleClicked, this, [this, view] {
            // cmdEdit_Click works on the selected row, so a double-click that leaves none selected
            // does nothing.
            if (!view->selectedItems().isEmpty())
                cmdEdit_Click();
        });
    }
    lblClass_->setBuddy(chooserStack_);

    auto *buttons = new QVBoxLayout;
    cmdAdd_ = newButton(panel, QStringLiteral("追加(&A)..."), "cmdAdd");
    cmdEdit_ = newButton(panel, QStringLiteral("編集(&E)..."), "cmdEdit");
    cmdDel_ = newButton(panel, QStringLiteral("削除(&R)"), "cmdDel");
    cmdUp_ = newButton(panel, QStringLiteral("上へ(&U)"), "cmdUp");
    cmdDown_ = newButton(panel, QStringLiteral("下へ(&D)"), "cmdDown");
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdEdit_);
    buttons->addWidget(cmdDel_);
    buttons->addSpacing(TwipsToPixelsY(255));
    buttons->addWidget(cmdUp_);
    buttons->addWidget(cmdDown_);
    buttons->addStretch();
    // Adding needs no selection, so 追加 is left out here, as it is in updateButtons.
    for (QPushButton *b : {cmdEdit_, cmdDel_, cmdUp_, cmdDown_})
        b->setEnabled(false);

    lblList_ = new QLabel(panel);
    lblList_->setObjectName(QStringLiteral("lblList"));
    grid->addWidget(lblClass_, 0, 0);
    grid->addWidget(chooserStack_, 0, 1);
    grid->addWidget(listStack_, 1, 0, 1, 2);
    grid->addLayout(buttons, 1, 2);
    grid->addWidget(lblList_, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    auto *bottom = new QHBoxLayout;
    cmdOK_ = newButton(this, QStringLiteral("OK"), "cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = newButton(this, QStringLiteral("キャンセル"), "cmdCancel");
    bottom->addStretch();
    bottom->addWidget(cmdOK_);
    bottom->addWidget(cmdCancel_);

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->addWidget(tabMain_);
    outer->addWidget(panel);
    outer->addSpacing(TwipsToPixelsY(120));
    outer->addLayout(bottom);

    connect(cmdAdd_, &QPushButton::clicked, this, &frmCandidate::cmdAdd_Click);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmCandidate::cmdEdit_Click);
    connect(cmdDel_, &QPushButton::clicked, this, &frmCandidate::cmdDel_Click);
    connect(cmdUp_, &QPushButton::clicked, this, &frmCandidate::cmdUp_Click);
    connect(cmdDown_, &QPushButton::clicked, this, &frmCandidate::cmdDown_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmCandidate::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmCandidate::cmdCancel_Click);

    // Opening: both input dialogs, the hidden tabs, every chooser on its first list, and the first
    // list of every tab shown, the first tab's last.
    lineText1_ = new frmLineText1(this);
    lineText2_ = new frmLineText2(this);
    // Enter hands over references, and the slots write cancel back through them. The connections
    // must therefore run directly inside the emit, not queued.
    connect(lineText1_, &frmLineText1::Enter, this, &frmCandidate::onLineText1Enter);
    connect(lineText2_, &frmLineText2::Enter, this, &frmCandidate::onLineText2Enter);
    for (int t = 0; t < model_->TabCount(); ++t)
        tabMain_->setTabVisible(t, !model_->Tab(t).hidden);
    // Counting down makes tab 0 the last one shown, so the model's current list, the labels and
    // the one enabled chooser all belong to the tab selected next.
    for (int t = model_->TabCount() - 1; t >= 0; --t) {
        choosers_[t]->setCurrentIndex(0);
        showList(t, 0, true);
    }
    // currentChanged is connected only further down, so this selection does not reach the handler
    // and the two stacks are set by hand.
    tabMain_->setCurrentIndex(0);
    chooserStack_->setCurrentIndex(0);
    listStack_->setCurrentIndex(0);
    connect(tabMain_, &TabStrip::currentChanged, this, [this](int t) {
        chooserStack_->setCurrentIndex(t);
        listStack_->setCurrentIndex(t);
        // The views were all filled on opening and follow each edit, so a change of tab does not
        // refill. showList is still needed to move the model, the labels and the buttons to the
        // new tab.
        showList(t, std::max(0, choosers_[t]->currentIndex()), false);
    });
    loading_ = false;
    updateButtons();
    MakeFixedDialog(this);
}

frmCandidate::~frmCandidate() = default;

void frmCandidate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred at the first showing only; a later show event does not move the window back.
    if (!placed_) {
        placed_ = true;
        CenterFormInWorkArea(this, 2, 2.8);
    }
}

ui::Answer frmCandidate::ask(const ui::MessageRequest &request)
{
    // A question raised while an input dialog is open is owned by that dialog, so it does not end
    // up behind it. With no modal window active, this window is the owner.
    QWidget *owner = QApplication::activeModalWidget();
    return ui::answerer().message(owner ? owner : this, request);
}

int frmCandidate::CurrentTab() const
{
    const int t = tabMain_->currentIndex();
    // Callers count tabs from 1, the strip from 0; -1 stands for no current tab.
    return t < 0 ? -1 : t + 1;
}

void frmCandidate::setCurrentTab(int tab)
{
    // A number outside 1 to TabCount is ignored, and so is the tab already current. After opening,
    // setCurrentTab(1) therefore changes nothing.
    if (tab >= 1 && tab <= model_->TabCount() && tab != CurrentTab())
        tabMain_->setCurrentIndex(tab - 1);
}

void frmCandidate::setCurrentCombo(int item)
{
    // With no current tab, CurrentTab gives -1 and t becomes -2, which the next test catches
    // before choosers_ is indexed.
    const int t = CurrentTab() - 1;
    if (t < 0 || item < 1 || item > choosers_[t]->count())
        return;
    // Item 2 selects index 1. Setting the index in code does not emit activated, so the list is
    // shown by the call below.
    choosers_[t]->setCurrentIndex(item - 1);
    showList(t, item - 1, true);
}

void frmCandidate::showList(int tab, int item, bool refill)
{
    // Must come first: refillView, setColumns and updateButtons all ask the model for its current
    // tab and list, and would otherwise work on the former one.
    model_->ShowList(tab, item);
    if (refill)
        refillView(tab);
    // Only the chooser of the shown tab is enabled; the others lie behind it in the stack.
    for (int t = 0; t < choosers_.size(); ++t)
        choosers_[t]->setEnabled(t == tab);
    const TabDescriptor &d = model_->Tab(tab);
    lblClass_->setText(d.classLabel);
    lblList_->setText(ExplanationLine(d, model_->List(tab, item)));
    updateButtons();
}

// Fits the headings to the model's current list, so that list must be set already. One tab may
// hold both kinds of list, hence both branches set everything the other one changes.
void frmCandidate::setColumns(int tab)
{
    QTreeWidget *view = lists_[tab];
    if (model_->ShowsTwoColumns(tab, model_->CurrentItem())) {
        const ListDescriptor &list = model_->CurrentList();
        view->setColumnCount(2);
        view->setHeaderLabels({list.header1, list.header2});
        // (5550 - 400) / 2 = 2575 twips for each column.
        const int width = TwipsToPixelsX(std::round((kListWidth - 400) / 2));
        view->setColumnWidth(0, width);
        view->setColumnWidth(1, width);
        view->setHeaderHidden(false);
    } else {
        view->setColumnCount(1);
        view->setHeaderLabels({QStringLiteral("名前")});
        view->setColumnWidth(0, TwipsToPixelsX(kOneColumnWidth));
        view->setHeaderHidden(true);
    }
}

void frmCandidate::refillView(int tab)
{
    QTreeWidget *view = lists_[tab];
    // The former value is put back at the end instead of false, so that refills during opening
    // leave loading_ as the constructor needs it.
    const bool wasLoading = loading_;
    loading_ = true;
    // Painting is held back until the new rows are in and one is selected.
    view->setUpdatesEnabled(false);
    // The columns come before the rows, because the list before may have had a different number of
    // them.
    setColumns(tab);
    view->clear();
    // The rows made apart and handed to the view at once: one insertion, not one per entry.
    const bool twoColumns = model_->ShowsTwoColumns(tab, model_->CurrentItem());
    QList<QTreeWidgetItem *> items;
    const QList<ViewRow> rows = model_->CurrentRows();
    items.reserve(rows.size());
    for (const ViewRow &row : rows) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, row.first);
        if (twoColumns)
            item->setText(1, row.second);
        // The key ties the row to its entry; the order of CurrentRows makes row i entry i.
        SetItemKey(item, row.key);
        items.append(item);
    }
    view->addTopLevelItems(items);
    // The first row is selected so the buttons have something to act on. An empty list has no
    // selection, and selectedRow then gives -1.
    if (view->topLevelItemCount() > 0)
        selectRow(view, 0);
    view->setUpdatesEnabled(true);
    loading_ = wasLoading;
}

void frmCandidate::selectRow(QTreeWidget *view, int row)
{
    // A row that does not exist, including -1, gives null and is passed over; cmdDel_Click relies
    // on this when it removes the last entry.
    QTreeWidgetItem *item = view->topLevelItem(row);
    if (!item)
        return;
    view->setCurrentItem(item);
    // Selected explicitly as well as made current, since selectedRow goes by the selection and not
    // by the current item.
    item->setSelected(true);
    view->scrollToItem(item);
}

// Looks at the view of the model's current tab. The result is both the view row and the entry
// index passed to the model, -1 when nothing is selected.
int frmCandidate::selectedRow() const
{
    const QTreeWidget *view = lists_[model_->CurrentTab()];
    const QList<QTreeWidgetItem *> selected = view->selectedItems();
    return selected.isEmpty() ? -1 : view->indexOfTopLevelItem(selected.first());
}

// Works the four buttons out from the selected row and the number of rows. It has to follow each
// change of either, as cmdUp_ and cmdDown_ depend on where the row stands.
void frmCandidate::updateButtons()
{
    const QTreeWidget *view = lists_[model_->CurrentTab()];
    const ButtonStates s = ButtonsForSelection(selectedRow(), view->topLevelItemCount());
    cmdEdit_->setEnabled(s.edit);
    cmdDel_->setEnabled(s.del);
    cmdUp_->setEnabled(s.up);
    cmdDown_->setEnabled(s.down);
}

// The two input dialogs are reused for every list, so each setting is written before each showing;
// one left out would keep the value of the list edited before.
void frmCandidate::prepareDialog(bool editMode)
{
    const ListDescriptor &list = model_->CurrentList();
    const QString caption = editMode ? QStringLiteral("名前の変更") : QStringLiteral("新しい名前の追加");
    const int row = selectedRow();
    // EntryCaption is asked only in edit mode, where cmdEdit_Click has already made sure that a
    // row is selected.
    const QString entry = editMode ? model_->EntryCaption(row) : QString();
    if (!list.twoPart()) {
        lineText1_->setTextIMEMode(list.rule.ime);
        lineText1_->setStringTypeText(list.rule.type);
        lineText1_->setStrLenText(list.rule.bytes);
        lineText1_->setNoAlpha(false);
        lineText1_->setWindowTitle(caption);
        lineText1_->setText(entry);
        lineText1_->setEditMode(editMode);
        return;
    }
    lineText2_->setTextLabel(list.label1);
    lineText2_->setKanaLabel(list.label2);
    lineText2_->setTextIMEMode(list.rule.ime);
    lineText2_->setKanaIMEMode(list.rule2.ime);
    lineText2_->setStringTypeText(list.rule.type);
    lineText2_->setStrLenText(list.rule.bytes);
    lineText2_->setStringTypeKana(list.rule2.type);
    lineText2_->setStrLenKana(list.rule2.bytes);
    lineText2_->setWindowTitle(caption);
    // A two-part entry has a single caption in the model; it is split here into the dialog's two
    // boxes. When adding, the caption is empty.
    lineText2_->setText(CaptionFirstPart(entry));
    lineText2_->setKana(CaptionSecondPart(entry));
    lineText2_->setEditMode(editMode);
}

void frmCandidate::cmdAdd_Click()
{
    prepareDialog(false);
    // exec's result is not looked at: entries are taken over while the dialog is open, through its
    // Enter signal.
    if (model_->CurrentList().twoPart())
        lineText2_->exec();
    else
        lineText1_->exec();
}

void frmCandidate::cmdEdit_Click()
{
    // The double-click and the button both end here, and the row is tested again before the dialog
    // is filled from it.
    if (selectedRow() < 0)
        return;
    prepareDialog(true);
    if (model_->CurrentList().twoPart())
        lineText2_->exec();
    else
        lineText1_->exec();
}

// Repeats in the view a change the model has already made, without refilling the list.
void frmCandidate::applyEdit(const ListEdit &edit)
{
    QTreeWidget *view = lists_[model_->CurrentTab()];
    if (edit.kind == ListEdit::Added) {
        // Made with the view as parent, the item goes in as the last row. Row and entry stay
        // paired only while the model also adds at its end.
        auto *item = new QTreeWidgetItem(view, {edit.row.first, edit.row.second});
        SetItemKey(item, edit.row.key);
        selectRow(view, edit.position);
    } else if (QTreeWidgetItem *item = view->topLevelItem(edit.position)) {
        // A changed entry keeps its place and its key; only the texts are replaced.
        item->setText(0, edit.row.first);
        item->setText(1, edit.row.second);
    }
    updateButtons();
}

void frmCandidate::onLineText1Enter(QString &text, int &cancel)
{
    // The dialog is modal, so the selection is still the row it was opened for. The model decides
    // on the text, and cancel carries its answer back to the dialog.
    const EntryOutcome out = model_->AcceptOnePart(text, lineText1_->EditMode(), selectedRow());
    cancel = out.cancel;
    // Without an edit the view stays as it is.
    if (out.edit)
        applyEdit(*out.edit);
}

void frmCandidate::onLineText2Enter(QString &text, QString &kana, int &cancel)
{
    // As with one part, but both texts go to the model together, so they are accepted or refused
    // as one entry.
    const EntryOutcome out = model_->AcceptTwoPart(text, kana, lineText2_->EditMode(), selectedRow());
    cancel = out.cancel;
    if (out.edit)
        applyEdit(*out.edit);
}

void frmCandidate::cmdDel_Click()
{
    QTreeWidget *view = lists_[model_->CurrentTab()];
    const int row = selectedRow();
    if (row < 0 || view->topLevelItemCount() == 0)
        return;
    // The model goes first: when it does not delete, the view keeps its row and the two stay in
    // step.
    if (!model_->Delete(row))
        return;
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete view->takeTopLevelItem(row);
    // The row that moves up into the gap is selected, or the new last one. Of 5 rows, deleting row
    // 1 selects row 1 again, deleting row 4 selects min(4, 3) = 3, and deleting a sole row gives
    // -1 and selects nothing.
    selectRow(view, std::min(row, view->topLevelItemCount() - 1));
    updateButtons();
}

void frmCandidate::cmdUp_Click()
{
    QTreeWidget *view = lists_[model_->CurrentTab()];
    const int row = selectedRow();
    // The limits are left to the model: on False nothing has moved and the view is not touched.
    if (!model_->MoveUp(row))
        return;
    QTreeWidgetItem *upper = view->topLevelItem(row - 1);
    QTreeWidgetItem *lower = view->topLevelItem(row);
    // The texts are exchanged and the items stay where they are. Going by columnCount covers
    // one-column and two-column lists alike.
    for (int c = 0; c < view->columnCount(); ++c) {
        const QString text = upper->text(c);
        upper->setText(c, lower->text(c));
        lower->setText(c, text);
    }
    // The selection follows the entry: moved up from row 3, it is selected at row 2, so repeated
    // clicks carry the same entry further.
    selectRow(view, row - 1);
    updateButtons();
}

void frmCandidate::cmdDown_Click()
{
    QTreeWidget *view = lists_[model_->CurrentTab()];
    const int row = selectedRow();
    if (!model_->MoveDown(row))
        return;
    // The mirror of cmdUp_Click: the selected row is the upper of the pair here. From row 2, the
    // texts of rows 2 and 3 change places and row 3 is selected.
    QTreeWidgetItem *upper = view->topLevelItem(row);
    QTreeWidgetItem *lower = view->topLevelItem(row + 1);
    for (int c = 0; c < view->columnCount(); ++c) {
        const QString text = upper->text(c);
        upper->setText(c, lower->text(c));
        lower->setText(c, text);
    }
    selectRow(view, row + 1);
    updateButtons();
}

void frmCandidate::cmdOK_Click()
{
    // Up to here edits live only in the model. When any list fails, the failures are told together
    // and the window stays open, so the user can try again or cancel.
    const QList<SaveFailure> failures = model_->Save();
    if (!failures.isEmpty()) {
        ask({model_->SaveFailureMessage(failures), windowTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0});
        return;
    }
    done(QDialog::Accepted);
}

void frmCandidate::cmdCancel_Click()
{
    // Save is not called, so the edits held by the model go with the window.
    done(QDialog::Rejected);
}

void frmCandidate::reject()
{
    // QDialog calls reject for Escape and for the close box, so both end the window just as the
    // button does.
    cmdCancel_Click();
}

bool frmCandidate::eventFilter(QObject *watched, QEvent *event)
{
    // An object that is not a tree casts to null, which lists_ does not hold, so other objects'
    // keys pass through.
    if (event->type() == QEvent::KeyPress && lists_.contains(qobject_cast<QTreeWidget *>(watched))) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the plain key deletes, and only while the button is enabled, so the key can do no
        // more than a click could.
        if (key->key() == Qt::Key_Delete && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            && cmdDel_->isEnabled()) {
            cmdDel_Click();
            // The key counts as used and does not go on to the tree.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::master
