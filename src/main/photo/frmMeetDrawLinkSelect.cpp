// Both drawing tables are listed, ordering drawings first; a drawing linked already is listed too
// (choosing it again changes nothing in the list dialog).
#include "photo/frmMeetDrawLinkSelect.h"

#include "categories/mdlRuleMeet.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "photo/PhotoDialogSupport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dt::photo {

namespace {

// Lays out the drawing tables and runs the dialog that picks one drawing. The constructor lists
// what ReadAllDrawings returns, and a row's item key carries the identity of its drawing. Choose
// cuts the type and id out of that key, copies the name and file from the row, sets edit_ and
// hides the dialog. The object outlives its window, so the caller reads the result after the modal
// run, and only when Edit() is true.
struct Column
{
    const char16_t *header;
    int widthTwips;
    bool right;
};
// The order is a contract: AddDrawingItem supplies its texts in this order, Choose reads columns 2
// and 4 back, and OpenDrawingItemFile reads column 4. Widths are in twips, 1440 to the inch, so
// 990 is 66 pixels at 96 dpi.
constexpr Column kColumns[] = {{u"種類", 990, false},
                               {u"No", 540, true},
                               {u"図面名", 1590, false},
                               {u"図面ファイル名", 1590, false},
                               {u"オリジナルファイル名", 1800, false}};

} // namespace

void SetUpDrawingList(QTreeWidget *list)
{
    list->setColumnCount(5);
    QStringList headers;
    for (const Column &c : kColumns)
        headers << QString::fromUtf16(c.header);
    list->setHeaderLabels(headers);
    for (int i = 0; i < 5; ++i) {
        list->setColumnWidth(i, TwipsToPixelsX(kColumns[i].widthTwips));
        if (kColumns[i].right)
            list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row and use that height for the rest. This holds because the rows
    // have the same icon and one line of text.
    list->setUniformRowHeights(true);
}

QTreeWidgetItem *AddDrawingItem(QTreeWidget *list, const DrawingLinkRow &row)
{
    auto *item = new QTreeWidgetItem(list, {row.kind, row.number, row.name, row.outputName, row.fileName});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setIcon(0, list->style()->standardIcon(QStyle::SP_FileIcon));
    SetItemKey(item, row.ItemKey());
    // The type is kept as a plain number too. Choose and OpenDrawingItemFile take it from the key
    // instead.
    item->setData(0, Qt::UserRole + 10, row.zumenType);
    return item;
}

QString DrawingItemLinkKey(const QTreeWidgetItem *item)
{
    // A null item, or a key that does not start with "K", gives an empty string. Just the first
    // character is cut off, so later ones pass through unchanged.
    const QString key = item ? ItemKey(item) : QString();
    return key.startsWith(u'K') ? key.mid(1) : QString();
}

void OpenDrawingItemFile(const QTreeWidgetItem *item, QWidget *owner)
{
    if (!item)
        return;
    // Only the type, taken from the key, and the file name, taken from column 4, are filled in.
    // DrawingLinkFile has to find the path from these two.
    DrawingLinkRow row;
    const QString key = DrawingItemLinkKey(item);
    row.zumenType = GetDrawLinkZumenType(key);
    row.fileName = item->text(4);
    const QString path = DrawingLinkFile(row);
    if (!path.isEmpty() && FileExists(path))
        OpenWithProgram(NativePath(path), owner);
}

frmMeetDrawLinkSelect::frmMeetDrawLinkSelect(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("図面選択"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *label = new QLabel(QStringLiteral("図面一覧(&L):"), this);
    list_ = new QTreeWidget(this);
    SetUpDrawingList(list_);
    list_->setMinimumSize(TwipsToPixelsX(6600), TwipsToPixelsY(3600));
    label->setBuddy(list_);
    left->addWidget(label);
    left->addWidget(list_);
    layout->addLayout(left, 1);
    auto *buttons = new QVBoxLayout;
    auto *cmdShow = new QPushButton(QStringLiteral("表示(&P)..."), this);
    cmdSelect_ = new QPushButton(QStringLiteral("選択(&S)"), this);
    auto *cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    // With autoDefault on, Enter in the dialog could press one of these buttons. The list's Enter
    // key is handled in eventFilter instead.
    for (QPushButton *b : {cmdShow, cmdSelect_, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    for (const DrawingLinkRow &row : ReadAllDrawings())
        AddDrawingItem(list_, row);
    // A row can be current without being selected, for instance after Ctrl+click clears the
    // selection, so both are tested. Choose repeats the test for callers that do not come through
    // the button.
    const auto states = [this] { cmdSelect_->setEnabled(list_->currentItem() && list_->currentItem()->isSelected()); };
    connect(list_, &QTreeWidget::itemSelectionChanged, this, states);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdSelect_->isEnabled())
            Choose();
    });
    connect(cmdSelect_, &QPushButton::clicked, this, &frmMeetDrawLinkSelect::Choose);
    // This button is not switched off with the selection, so the handler does its own test.
    connect(cmdShow, &QPushButton::clicked, this, [this] {
        QTreeWidgetItem *item = list_->currentItem();
        if (item && item->isSelected())
            OpenDrawingItemFile(item, this);
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmMeetDrawLinkSelect::reject);
    list_->installEventFilter(this);
    states();
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmMeetDrawLinkSelect::Choose()
{
    QTreeWidgetItem *item = list_->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString key = DrawingItemLinkKey(item);
    selZumenType_ = GetDrawLinkZumenType(key);
    selZumenId_ = GetDrawLinkZumenID(key);
    selName_ = item->text(2);
    selFileName_ = item->text(4);
    edit_ = true;
    // Hiding ends the modal run but sets no dialog result, so Edit() is what tells a choice from a
    // cancel.
    hide();
}

void frmMeetDrawLinkSelect::reject()
{
    // The sel members keep what an earlier Choose put there, so they mean nothing while edit_ is
    // false.
    edit_ = false;
    hide();
}

bool frmMeetDrawLinkSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            if (cmdSelect_->isEnabled() && cmdSelect_->isVisible())
                Choose();
            // Enter is swallowed even when nothing can be chosen, so neither the tree nor the
            // dialog acts on it. Shift+Enter takes the normal route.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::photo
