// The create dialog and the two layout lists.
#include "label/forms/frmLayoutDialogs.h"

#include "common/PointerGuard.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "label/model/DesignerState.h"
#include "label/model/LayoutManagement.h"
#include "platform/ui/MessageSeam.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <span>

namespace dt::label {

// ---- frmCreateLayout --------------------------------------------------------------------------------

frmCreateLayout::frmCreateLayout(DesignerState &state, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state)
{
    PointerHourglass hourglass;
    setObjectName(QStringLiteral("frmCreateLayout"));
    setWindowTitle(QStringLiteral("新規レイアウト作成"));
    setModal(true);
    // Emptied on opening and filled again only by cmdOK_Click, so after a cancel the state holds
    // no sheet name.
    state_.CurrentSheetName.clear();

    txtLayout_ = new QLineEdit(state_.LayoutSheets.CreateName(), this);
    txtLayout_->setObjectName(QStringLiteral("txtLayout"));
    txtLayout_->setMaxLength(kLayoutTextLimit);
    cboSheet_ = new QComboBox(this);
    cboSheet_->setObjectName(QStringLiteral("cboSheet"));
    // The order of these names carries meaning: SheetType() returns the chosen index as the
    // sheet's type.
    cboSheet_->addItems(SheetKindNames());
    cboSheet_->setCurrentIndex(0);
    txtComment_ = new QLineEdit(this);
    txtComment_->setObjectName(QStringLiteral("txtComment"));
    txtComment_->setMaxLength(kLayoutTextLimit);
    txtLayout_->installEventFilter(this);
    txtComment_->installEventFilter(this);

    auto *grid = new QGridLayout;
    const std::pair<QString, QWidget *> rows[] = {{QStringLiteral("レイアウト名(&N):"), txtLayout_},
                                                  {QStringLiteral("レイアウト種類(&S):"), cboSheet_},
                                                  {QStringLiteral("コメント(&C):"), txtComment_}};
    int r = 0;
    // Each caption gets the widget next to it as its buddy, so its Alt shortcut moves the focus
    // there.
    for (const auto &[caption, widget] : rows) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(widget);
        grid->addWidget(label, r, 0);
        grid->addWidget(widget, r++, 1);
    }
    txtLayout_->setMinimumWidth(TwipsToPixelsX(3600));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cmdCancel"));
    // Connected to the check rather than straight to accept(), so a refused name keeps the dialog
    // open.
    connect(ok, &QPushButton::clicked, this, &frmCreateLayout::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        result_ = 0;
        reject();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("作成するレイアウトの情報を設定します。"), this));
    layout->addLayout(grid);
    layout->addWidget(buttons);
    CenterFormInWorkArea(this, 2, 2.8);
}

int frmCreateLayout::SheetType() const
{
    // The position in SheetKindNames(), 0 being the kind preselected on opening.
    return cboSheet_->currentIndex();
}

QString frmCreateLayout::Comment() const
{
    return txtComment_->text();
}

void frmCreateLayout::cmdOK_Click()
{
    // The name is checked and stored without its outer blanks: " A4 " is tested, and later kept,
    // as "A4".
    const QString name = txtLayout_->text().trimmed();
    // A refusal comes back as the message to show; no value means that the name is acceptable.
    // After a refusal neither the state nor the result has changed, and the focus returns to the
    // name for another try.
    if (const auto refusal = LayoutNameRefusal(state_.LayoutSheets, name)) {
        ui::MsgBox(*refusal, windowTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        txtLayout_->setFocus();
        return;
    }
    // The name and the result are set before accept() closes the dialog, so a caller resuming from
    // exec() finds both in place.
    state_.CurrentSheetName = name;
    result_ = 1;
    accept();
}

bool frmCreateLayout::eventFilter(QObject *watched, QEvent *event)
{
    // Selects the whole text on entry, by a zero timer so that the mouse press which gave the
    // focus does not clear the selection again.
    if (event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

// ---- The layout lists ---------------------------------------------------------------------------------

namespace {

// One button of a layout list. IsDefault marks the one Enter presses, and NeedsRow those that are
// greyed while the list is empty.
struct ListButton
{
    const char *Name, *Caption, *Tip;
    std::int16_t Action; // -1: delete
    bool IsDefault, NeedsRow;
};

constexpr ListButton kSelectButtons[] = {
    {"cmdNew", "新規(&N)...", "新規レイアウトを作成します", kActionNew, false, false},
    {"cmdEdit", "編集(&E)", "選択しているレイアウトを編集します", kActionEdit, true, true},
    {"cmdDel", "削除(&D)", "選択しているレイアウトを削除します", -1, false, true},
    {"cmdPrev", "プレビュー(&V)", "選択しているレイアウトをプレビュー表示します", kActionPreview, false, true},
    {"cmdCancel", "キャンセル", "このダイアログを閉じます", kActionCancel, false, false}};
// Loading reports kActionEdit, the same action as 編集 in the other list. The double click can
// therefore finish with that one action in both dialogs.
constexpr ListButton kReferButtons[] = {
    {"cmdSelect", "読み込み(&I)...", "レイアウトを読み込みます", kActionEdit, true, true},
    {"cmdCancel", "キャンセル", "この画面を閉じ、読み込みをキャンセルします。", kActionCancel, false, false}};

// Maps the row's icon key to a stock icon. Anything other than "mo" and "case", an empty key
// included, gets the CD icon.
QIcon KindIcon(const QString &icon, const QStyle *style)
{
    if (icon == u"mo")
        return style->standardIcon(QStyle::SP_DriveFDIcon);
    if (icon == u"case")
        return style->standardIcon(QStyle::SP_DirIcon);
    return style->standardIcon(QStyle::SP_DriveCDIcon);
}

} // namespace

LayoutListDialog::LayoutListDialog(Kind kind, DesignerState &state, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), kind_(kind), state_(state)
{
    PointerHourglass hourglass;
    setObjectName(kind == Select ? QStringLiteral("frmSelectLayout") : QStringLiteral("frmReferSelectLayout"));
    setWindowTitle(QStringLiteral("レイアウトの選択"));
    setModal(true);
    // Preset so that closing by the title bar or Escape, which does not pass through finish(),
    // still reads as a cancel.
    state_.DialogAction = kActionCancel;

    lvFile_ = new QTreeWidget(this);
    lvFile_->setObjectName(QStringLiteral("lvFile"));
    lvFile_->setRootIsDecorated(false);
    lvFile_->setColumnCount(2);
    lvFile_->setHeaderLabels({QStringLiteral("レイアウト名"), QStringLiteral("コメント")});
    lvFile_->setColumnWidth(0, TwipsToPixelsX(2500));
    lvFile_->setColumnWidth(1, TwipsToPixelsX(3680));
    // Automatic sorting stays off, so fill() shows the rows in the order it receives them until a
    // header is clicked.
    lvFile_->setSortingEnabled(false);
    lvFile_->header()->setSectionsClickable(true);
    lvFile_->header()->setSortIndicatorShown(true);
    connect(lvFile_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        const Qt::SortOrder order = lvFile_->header()->sortIndicatorSection() == column &&
                                            lvFile_->header()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        lvFile_->sortItems(column, order);
        lvFile_->header()->setSortIndicator(column, order);
    });
    // The mouse events of an item view arrive at its viewport, so a filter on the tree itself
    // would not see them.
    lvFile_->viewport()->installEventFilter(this);
    lvFile_->setMinimumSize(TwipsToPixelsX(6400), TwipsToPixelsY(3000));

    auto *buttons = new QVBoxLayout;
    // The two tables differ in length; the span lets one loop build either.
    for (const ListButton &b : kind == Select ? std::span<const ListButton>(kSelectButtons)
                                              : std::span<const ListButton>(kReferButtons)) {
        auto *button = new QPushButton(QString::fromUtf8(b.Caption), this);
        button->setObjectName(QString::fromLatin1(b.Name));
        button->setToolTip(QString::fromUtf8(b.Tip));
        button->setDefault(b.IsDefault);
        button->setAutoDefault(b.IsDefault);
        if (b.NeedsRow)
            rowButtons_ << button;
        const std::int16_t action = b.Action;
        // A negative action marks deletion, which has to leave the dialog open and so gets its own
        // slot. The others go through finish().
        if (action < 0)
            connect(button, &QPushButton::clicked, this, &LayoutListDialog::cmdDel_Click);
        else
            connect(button, &QPushButton::clicked, this, [this, action] { finish(action); });
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto *body = new QHBoxLayout;
    body->addWidget(lvFile_, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kind == Select ? QStringLiteral("レイアウトを選択し、［編集］をクリックしてください。")
                                                : QStringLiteral("レイアウトを選択し、［読み込み］をクリックしてください。"),
                                 this));
    layout->addLayout(body);
    // Runs after the buttons exist, because fill() ends by enabling or greying the ones collected
    // in rowButtons_. Selecting works on the label's own layouts, referring on those held for
    // import.
    fill(kind == Select ? state_.LayoutSheets : state_.ImportSheets);
    CenterFormInWorkArea(this, 2, 2.8);
}

void LayoutListDialog::fill(const CDesignSheets &sheets)
{
    lvFile_->clear();
    for (const LayoutListRow &row : LayoutListRows(sheets)) {
        auto *item = new QTreeWidgetItem(lvFile_, {row.Name, row.Comment});
        item->setIcon(0, KindIcon(row.Icon, style()));
        item->setData(0, Qt::UserRole, row.Icon);
    }
    // The first row is made current so that the default button has something to act on at once.
    if (lvFile_->topLevelItemCount() > 0)
        lvFile_->setCurrentItem(lvFile_->topLevelItem(0));
    updateButtons();
}

void LayoutListDialog::updateButtons()
{
    // Depends on there being rows, not on one being current; finish() and cmdDel_Click test the
    // current row themselves.
    const bool any = lvFile_->topLevelItemCount() > 0;
    for (QPushButton *b : rowButtons_)
        b->setEnabled(any);
}

QPushButton *LayoutListDialog::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

QString LayoutListDialog::SelectedName() const
{
    // Empty when no row is current.
    return lvFile_->currentItem() ? lvFile_->currentItem()->text(0) : QString();
}

int LayoutListDialog::SelectedIndex() const
{
    // The position as displayed, or -1 with no current row. After a header click has sorted the
    // list it need not match the sheet's place in the collection, whereas the name still
    // identifies it.
    return lvFile_->currentItem() ? lvFile_->indexOfTopLevelItem(lvFile_->currentItem()) : -1;
}

std::int16_t LayoutListDialog::DialogAction() const
{
    return state_.DialogAction;
}

void LayoutListDialog::finish(std::int16_t action)
{
    // Cancelling and creating need no row. For any other action without one, the call does nothing
    // and the dialog stays open.
    if (action != kActionCancel && action != kActionNew && !lvFile_->currentItem())
        return;
    // Stored before closing, so the caller finds the action in the state once exec() returns.
    state_.DialogAction = action;
    if (action == kActionCancel)
        reject();
    else
        accept();
}

void LayoutListDialog::cmdDel_Click()
{
    QTreeWidgetItem *item = lvFile_->currentItem();
    if (!item)
        return;
    const ui::Answer answer = ui::MsgBox(item->text(0) + QStringLiteral("を削除します。よろしいですか？"), windowTitle(),
                                         ui::Icon::Warning, ui::Buttons::OkCancel, 0, this);
    if (answer != ui::Answer::Ok)
        return;
    // The sheet is removed from the state while the item still exists, since the name is read from
    // it. Deleting the item then takes it out of the tree, and updateButtons() greys the row
    // buttons if it was the last.
    DeleteLayoutSheet(state_, item->text(0));
    delete item;
    updateButtons();
}

bool LayoutListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvFile_->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            // Remembers whether the latest release was over a row. A double click arrives after
            // the release of its first click, so both clicks have to hit a row: one on blank space
            // followed by one on a row finishes nothing.
            lastUpHitRow_ = lvFile_->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()) != nullptr;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // A double click activates the default button, but only over a row.
            if (lvFile_->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()) && lastUpHitRow_)
                finish(kActionEdit);
            // Consumed whether or not a row was hit, so the tree does not react to the double
            // click in its own way.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::label
