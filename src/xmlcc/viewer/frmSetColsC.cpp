// The list is redrawn from the model after every change; the model keeps the selection, so a
// moved column stays selected where it went.
#include "xmlcc/viewer/frmSetColsC.h"

#include "platform/ui/MessageSeam.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace dt::xmlcc::viewer {

// Builds and connects an empty window. InitRecordList() or InitWidthList() must fill it before it
// is shown, and OK stores nothing itself: the caller looks at Edit() and then fetches ListData().
frmSetColsC::frmSetColsC(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("列の設定"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QGridLayout(this);
    auto *listLabel = new QLabel(QStringLiteral("列の設定(&L)"), this);
    layout->addWidget(listLabel, 0, 0);
    lvwList = new QTreeWidget(this);
    listLabel->setBuddy(lvwList);
    lvwList->setRootIsDecorated(false);
    lvwList->setHeaderLabels({QStringLiteral("項目名"), QStringLiteral("幅")});
    lvwList->header()->setSectionsMovable(false);
    lvwList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list spans eight rows, one for each widget beside it: four buttons, the width label, the
    // width box, OK and Cancel. A widget added to that column needs a larger span.
    layout->addWidget(lvwList, 1, 0, 8, 1);
    cmdUp = new QPushButton(QStringLiteral("上へ(&U)"), this);
    cmdDown = new QPushButton(QStringLiteral("下へ(&D)"), this);
    cmdShow = new QPushButton(QStringLiteral("表示(&S)"), this);
    cmdHide = new QPushButton(QStringLiteral("非表示(&H)"), this);
    txtWidth = new QLineEdit(QStringLiteral("0"), this);
    txtWidth->setMaxLength(3);
    // Allows up to three digits, so 0 to 999. An empty box is valid too, and SetWidth() is then
    // handed an empty text.
    txtWidth->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), txtWidth));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdOK->setDefault(true);
    int row = 1;
    for (QWidget *w : {static_cast<QWidget *>(cmdUp), static_cast<QWidget *>(cmdDown),
                       static_cast<QWidget *>(cmdShow), static_cast<QWidget *>(cmdHide)})
        layout->addWidget(w, row++, 1);
    auto *widthLabel = new QLabel(QStringLiteral("列の幅(&W)"), this);
    widthLabel->setBuddy(txtWidth);
    layout->addWidget(widthLabel, row++, 1);
    layout->addWidget(txtWidth, row++, 1);
    layout->addWidget(cmdOK, row++, 1);
    layout->addWidget(cmdCancel, row++, 1);

    connect(lvwList, &QTreeWidget::currentItemChanged, this, [this] {
        // Clearing and refilling the list also changes the current item. Without this test
        // showItems() would overwrite the selection it is about to restore.
        if (!filling_) {
            model_.Select(lvwList->indexOfTopLevelItem(lvwList->currentItem()));
            itemClicked();
        }
    });
    connect(lvwList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        if (filling_ || !model_.DetailMode())
            return;
        const int position = lvwList->indexOfTopLevelItem(item);
        const bool shown = item->checkState(0) == Qt::Checked;
        // itemChanged reports a change of any kind to a row, so only a real difference from the
        // model's visibility goes on. The row comes from the item, since a check box can belong to
        // a row other than the selected one.
        if (shown == model_.Items()[std::size_t(position)].shown)
            return;
        const bool any = model_.SetShown(position, shown);
        if (!any)
            ui::MsgBox(view::kAllHiddenMessage, QStringLiteral("表示列の設定"), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        // OK stays disabled while no column is shown and comes back as soon as one is. The row
        // already shows its new check mark, so refreshing the buttons is enough and the list isn't
        // rebuilt inside its own signal.
        cmdOK->setEnabled(any);
        itemClicked();
    });
    connect(cmdUp, &QPushButton::clicked, this, [this] {
        model_.MoveUp();
        showItems();
    });
    connect(cmdDown, &QPushButton::clicked, this, [this] {
        model_.MoveDown();
        showItems();
    });
    connect(cmdShow, &QPushButton::clicked, this, [this] { setShown(true, true); });
    connect(cmdHide, &QPushButton::clicked, this, [this] { setShown(false, true); });
    // textEdited comes only from typing, so the setText() in itemClicked() does not come back here
    // as a new width.
    connect(txtWidth, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.SetWidth(model_.Selected(), text);
        if (QTreeWidgetItem *item = lvwList->topLevelItem(model_.Selected())) {
            // Writing the width into the row would raise itemChanged, so the list's signals are
            // held back for this one call.
            const QSignalBlocker block(lvwList);
            item->setText(1, model_.Items()[std::size_t(model_.Selected())].width);
        }
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Set before the window closes, so that Edit() is already true when exec() returns. Cancel
        // leaves it false.
        edit_ = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSetColsC::InitRecordList(int recordCategory, const view::StandardCodes &codes, const QStringList &entries,
                                 const QString &caption)
{
    setWindowTitle(QStringLiteral("列の設定 ") + caption);
    model_.InitRecordList(recordCategory, codes, entries);
    showItems();
}

// Used for the two widths of the error list. The suffix is added here, so a caption "X" gives the
// title "列の設定 X(共通)" and the caller must not add it as well.
void frmSetColsC::InitWidthList(const QStringList &widths, const QString &caption)
{
    setWindowTitle(QStringLiteral("列の設定 ") + caption + QStringLiteral("(共通)"));
    model_.InitWidthList(widths);
    showItems();
}

// Rebuilds the rows from the model. filling_ silences the list's handlers meanwhile, because both
// clear() and setCheckState() raise their signals.
void frmSetColsC::showItems()
{
    filling_ = true;
    lvwList->clear();
    for (const view::SetColsItem &entry : model_.Items()) {
        auto *item = new QTreeWidgetItem(lvwList, {entry.name, entry.width});
        // Only detail mode has check boxes; the two width rows cannot be hidden.
        if (model_.DetailMode())
            item->setCheckState(0, entry.shown ? Qt::Checked : Qt::Unchecked);
    }
    // topLevelItem() gives nullptr for a position outside the list, so an empty list or a missing
    // selection is passed over.
    if (QTreeWidgetItem *item = lvwList->topLevelItem(model_.Selected())) {
        lvwList->setCurrentItem(item);
        lvwList->scrollToItem(item);
    }
    filling_ = false;
    // The selection handler was silenced during the fill, so the buttons and the width box are
    // brought up to date by hand.
    itemClicked();
}

// Sets the buttons and the width box for the selected row and leaves the model alone. In width
// mode both show and hide are disabled. Without a valid row the width box keeps its last text.
void frmSetColsC::itemClicked()
{
    const int position = model_.Selected();
    const bool detail = model_.DetailMode();
    const bool shown = position >= 0 && position < int(model_.Items().size()) && model_.Items()[std::size_t(position)].shown;
    cmdShow->setEnabled(detail && !shown);
    cmdHide->setEnabled(detail && shown);
    cmdUp->setEnabled(model_.CanMoveUp());
    cmdDown->setEnabled(model_.CanMoveDown());
    if (position >= 0 && position < int(model_.Items().size()))
        txtWidth->setText(model_.Items()[std::size_t(position)].width);
}

// Serves the two buttons and acts on the selected row. Hiding the last shown column is carried out
// and not undone: the user gets the message, and OK stays disabled until a column is shown again.
void frmSetColsC::setShown(bool shown, bool warn)
{
    const bool any = model_.SetShown(model_.Selected(), shown);
    if (!any && warn)
        ui::MsgBox(view::kAllHiddenMessage, QStringLiteral("表示列の設定"), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
    cmdOK->setEnabled(any);
    showItems();
}

} // namespace dt::xmlcc::viewer
