// The photo list is a model over the rows read for one folder, so a folder of thousands of photos
// shows its first rows at once; the tree's counts are read in one pass. The photo database is
// opened read-only and released with the dialog.
#include "photo/frmMeetPhotoLinkSelect.h"

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "photo/PhotoDialogSupport.h"
#include "photo/frmPicInfo.h"

#include "database/mdlDTDB.h"

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace dt::photo {

namespace {

// Runs the dialog that picks one photo from a folder tree. setDataFileName opens the database and
// buildTree fills the tree. A click on a folder stores its key and starts a short timer, whose end
// reads that folder's photos into the list. Whenever the current row changes, the frame below is
// filled from the database and the buttons are switched. Choose, called directly or after the
// viewer asks for the photo, keeps the record id and hides the dialog with edit_ set.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kCountRole = Qt::UserRole + 1;
// The depth is 0 for the root and 1 for the folders directly under it. It decides what opens at
// the start, how far ExpandTree goes and where CollapseTree stops.
constexpr int kDepthRole = Qt::UserRole + 2;

struct PhotoColumn
{
    const char16_t *header;
    int widthTwips;
    bool right;
};
// The order must match the switch in PhotoListModel::data, and the count must match the 5 used by
// the model and the constructor.
constexpr PhotoColumn kPhotoColumns[] = {{u"シリアル番号", 630, true},
                                         {u"写真タイトル", 2100, false},
                                         {u"撮影箇所", 2100, false},
                                         {u"撮影年月日", 1200, false},
                                         {u"施工管理値", 2100, false}};

// Both the smallest and the opening size, in twips: 9900 by 6090 is 660 by 406 pixels at 96 dpi.
constexpr double kMinWidthTwips = 9900;
constexpr double kMinHeightTwips = 6090;

// "K12" gives 12. The root's key "koji" starts with a small k, so it gives 0, as does a key whose
// rest is not a number.
std::int32_t folderIdOf(const QString &key) { return key.startsWith(u'K') ? key.mid(1).toInt() : 0; }

} // namespace

// The rows of one folder; each row keeps its photo's record id.
class PhotoListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<PhotoRow> rows)
    {
        // The reset makes the view drop its current row, so the caller has to set a new one and
        // refresh what depends on it.
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    const std::vector<PhotoRow> &rows() const { return rows_; }
    // Returns 0 for a row outside the list, including the -1 that currentPhotoRow gives when
    // nothing is current. The dialog reads 0 as no photo.
    std::int32_t idAt(int row) const { return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].picInfoId : 0; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // The row is not checked against the list, so the index must be one this model made since
        // its last reset.
        const PhotoRow &row = rows_[size_t(index.row())];
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case 0: return row.serialNo;
            case 1: return row.title;
            case 2: return row.place;
            case 3: return row.shootDate;
            case 4: return row.managedVal;
            default: return {};
            }
        }
        if (role == Qt::TextAlignmentRole)
            return int((kPhotoColumns[index.column()].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (role == Qt::UserRole)
            return row.picInfoId;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
            return QString::fromUtf16(kPhotoColumns[section].header);
        // An empty text replaces the row numbers Qt would show, leaving the vertical header as a
        // plain narrow strip.
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return QString();
        return {};
    }

private:
    std::vector<PhotoRow> rows_;
};

frmMeetPhotoLinkSelect::frmMeetPhotoLinkSelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMeetPhotoLinkSelect"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("写真選択"));
    setMinimumSize(TwipsToPixelsX(kMinWidthTwips), TwipsToPixelsY(kMinHeightTwips));

    auto *grid = new QGridLayout(this);
    auto *treeHead = new QHBoxLayout;
    auto *treeLabel = new QLabel(QStringLiteral("区分(&F):"), this);
    treeHead->addWidget(treeLabel, 1);
    auto *expand = new QPushButton(QStringLiteral("+"), this);
    auto *collapse = new QPushButton(QStringLiteral("-"), this);
    expand->setToolTip(QStringLiteral("全て展開"));
    collapse->setToolTip(QStringLiteral("全て省略"));
    for (QPushButton *b : {expand, collapse}) {
        b->setFixedSize(TwipsToPixelsX(330), TwipsToPixelsY(300));
        b->setAutoDefault(false);
        treeHead->addWidget(b);
    }
    grid->addLayout(treeHead, 0, 0);
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    tree_->setIndentation(TwipsToPixelsX(300));
    tree_->setStyleSheet(QStringLiteral("QTreeView::item { padding-top: 2px; padding-bottom: 2px; }"));
    treeLabel->setBuddy(tree_);
    // The tree spans three grid rows, down beside both the list and the frame with the buttons.
    grid->addWidget(tree_, 1, 0, 3, 1);

    auto *listLabel = new QLabel(QStringLiteral("写真一覧(&L):"), this);
    grid->addWidget(listLabel, 0, 1, 1, 2);
    list_ = new QTableView(this);
    model_ = new PhotoListModel(list_);
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->setFixedWidth(TwipsToPixelsX(150));
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    // Fixed heights spare the view from measuring the rows, which counts in a folder with
    // thousands of photos.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < 5; ++c)
        list_->setColumnWidth(c, TwipsToPixelsX(kPhotoColumns[c].widthTwips));
    listLabel->setBuddy(list_);
    list_->installEventFilter(this);
    grid->addWidget(list_, 1, 1, 1, 2);

    auto *frame = new QGroupBox(QStringLiteral("写真情報"), this);
    auto *frameGrid = new QGridLayout(frame);
    // The captions, the labels pushed to values_ and the texts in currentRowChanged share one
    // order. A change in one place must be made in the others.
    const char16_t *captions[] = {u"写真タイトル :", u"撮影箇所 :", u"撮影年月日 :", u"施工管理値 :"};
    for (int i = 0; i < 4; ++i) {
        frameGrid->addWidget(new QLabel(QString::fromUtf16(captions[i]), frame), i, 0, Qt::AlignRight);
        auto *value = new QLabel(frame);
        // The texts come from the photo records, so they are shown as typed even where they look
        // like markup.
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        frameGrid->addWidget(value, i, 1);
        values_.push_back(value);
    }
    frameGrid->setColumnStretch(1, 1);
    grid->addWidget(frame, 2, 1);

    auto *buttons = new QVBoxLayout;
    cmdSelect_ = new QPushButton(QStringLiteral("選択(&S)"), this);
    cmdDetail_ = new QPushButton(QStringLiteral("詳細表示(&D)..."), this);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    for (QPushButton *b : {cmdSelect_, cmdDetail_, cmdCancel_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(1, 1);

    folderTimer_ = new QTimer(this);
    // One mouse click on another folder raises both currentItemChanged and itemClicked, and both
    // call ClickFolder. Starting the timer again just puts off its end, so the folder is read
    // once. Running through the tree with the arrow keys skips folders passed within the interval.
    folderTimer_->setSingleShot(true);
    folderTimer_->setInterval(10);
    connect(folderTimer_, &QTimer::timeout, this, &frmMeetPhotoLinkSelect::FillPendingFolder);
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { ClickFolder(node); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        // The node is null when the tree loses its current item, for instance while it is cleared.
        if (node)
            ClickFolder(node);
    });
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { currentRowChanged(); });
    // A double click opens the viewer, while Enter in the list chooses the photo, see eventFilter.
    connect(list_, &QTableView::doubleClicked, this, [this] {
        if (cmdDetail_->isEnabled())
            ShowDetails();
    });
    connect(cmdSelect_, &QPushButton::clicked, this, &frmMeetPhotoLinkSelect::Choose);
    connect(cmdDetail_, &QPushButton::clicked, this, &frmMeetPhotoLinkSelect::ShowDetails);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmMeetPhotoLinkSelect::reject);
    connect(expand, &QPushButton::clicked, this, &frmMeetPhotoLinkSelect::ExpandTree);
    connect(collapse, &QPushButton::clicked, this, &frmMeetPhotoLinkSelect::CollapseTree);

    resize(TwipsToPixelsX(kMinWidthTwips), TwipsToPixelsY(kMinHeightTwips));
    CenterFormInWorkArea(this, 2, 2.8);
    // No photo is current yet, so this blanks the frame and switches both buttons off.
    currentRowChanged();
}

frmMeetPhotoLinkSelect::~frmMeetPhotoLinkSelect() { ClosePhotoDB(db_); }

void frmMeetPhotoLinkSelect::setDataFileName(const QString &path)
{
    if (ReopenPhotoDBReadOnly(db_, dataFileName_, path))
        buildTree();
}

void frmMeetPhotoLinkSelect::buildTree()
{
    PointerHourglass hourglass;
    tree_->clear();
    model_->setRows({});
    // Without a database the tree and the list stay empty, since both were cleared above.
    if (!db_)
        return;
    // Placed after clear() and held to the end of the method, so that building the tree does not
    // start folder reads through the signals.
    const QSignalBlocker quiet(tree_);
    auto *root = new QTreeWidgetItem(tree_, {PhotoRootText(db_)});
    // This key is not a folder key: folderIdOf turns it into 0, which is also the parentId of the
    // top folders.
    root->setData(0, kKeyRole, QStringLiteral("koji"));
    root->setData(0, kDepthRole, 0);
    root->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    QHash<std::int32_t, QTreeWidgetItem *> nodes;
    for (const PhotoFolder &f : ReadPhotoFolders(db_)) {
        // Parents are looked up among the nodes made so far, so a folder must come after its
        // parent in the list read. One that comes earlier is passed over, and its own subfolders
        // with it.
        QTreeWidgetItem *parent = f.parentId == 0 ? root : nodes.value(f.parentId, nullptr);
        if (!parent) // a folder whose parent is missing is passed over
            continue;
        auto *node = new QTreeWidgetItem(parent, {f.name});
        node->setData(0, kKeyRole, QStringLiteral("K") + QString::number(f.folderId));
        node->setData(0, kCountRole, f.photoCount);
        node->setData(0, kDepthRole, parent->data(0, kDepthRole).toInt() + 1);
        node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        nodes.insert(f.folderId, node);
    }
    root->setExpanded(true);
    for (QTreeWidgetItem *node : std::as_const(nodes))
        node->setExpanded(node->data(0, kDepthRole).toInt() <= 2);
    tree_->setCurrentItem(root);
    // The tree's signals are blocked here, so setting the current item does not start the read,
    // and it has to be asked for directly.
    ClickFolder(root);
}

void frmMeetPhotoLinkSelect::ClickFolder(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // The key is kept rather than the node, because the tree may be rebuilt and the node deleted
    // before the timer ends.
    pendingKey_ = node->data(0, kKeyRole).toString();
    folderTimer_->start();
}

void frmMeetPhotoLinkSelect::FillPendingFolder()
{
    // Matters when this is called directly with the timer still running: the folder would
    // otherwise be read a second time.
    folderTimer_->stop();
    fillPhotos(folderIdOf(pendingKey_));
    // The reset drops the current row without a signal, and an empty folder sets no new one.
    // Without this call the frame would go on showing the previous folder's photo.
    currentRowChanged();
}

void frmMeetPhotoLinkSelect::fillPhotos(std::int32_t folderId)
{
    PointerHourglass hourglass;
    model_->setRows(ReadFolderPhotos(db_, folderId));
    if (model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0, 0));
}

void frmMeetPhotoLinkSelect::setCurrentPhotoRow(int row)
{
    list_->setUpdatesEnabled(false);
    // The row counts from 0, unlike the viewer's key.
    list_->setCurrentIndex(model_->index(row, 0));
    list_->setUpdatesEnabled(true);
    // Called outright as well, because no signal comes when the row was already current.
    currentRowChanged();
}

int frmMeetPhotoLinkSelect::currentPhotoRow() const
{
    const QModelIndex current = list_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void frmMeetPhotoLinkSelect::currentRowChanged()
{
    const std::int32_t id = model_->idAt(currentPhotoRow());
    // The frame is read afresh from the database by record id, not copied from the list row.
    // Without a photo an empty row blanks the four labels.
    const PhotoRow summary = id != 0 ? ReadPhotoSummary(db_, id) : PhotoRow{};
    const QString texts[] = {summary.title, summary.place, summary.shootDate, summary.managedVal};
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i]->setText(texts[i]);
    cmdSelect_->setEnabled(id != 0);
    cmdDetail_->setEnabled(id != 0);
}

QStringList frmMeetPhotoLinkSelect::FrameValues() const
{
    QStringList texts;
    for (const QLabel *v : values_)
        texts << v->text();
    return texts;
}

void frmMeetPhotoLinkSelect::Choose()
{
    const std::int32_t id = model_->idAt(currentPhotoRow());
    if (id == 0)
        return;
    // The result is the row's record id, not the text shown in the first column.
    // frmMeetPhotoLinkList adds this number to its list.
    selSerialNo_ = id;
    edit_ = true;
    hide();
}

void frmMeetPhotoLinkSelect::ShowDetails()
{
    const int row = currentPhotoRow();
    if (row < 0)
        return;
    // Filled in row order, so that the viewer's key k, counted from 1, stands for row k - 1. The
    // list is a member and outlives the viewer, which gets a pointer to it.
    viewerKeys_.Clear();
    for (const PhotoRow &r : model_->rows())
        viewerKeys_.Add(QString::number(r.picInfoId));
    if (PhotoApplicationBusy()) {
        WarnInDialog(this, kPhotoAppBusyMessage);
        return;
    }
    // Declared outside the block so that the answer survives the viewer. Choose then runs once the
    // viewer is gone and the pointer is back to normal.
    bool add = false;
    {
        PointerHourglass hourglass;
        frmPicInfo viewer(this);
        viewer.setOwnerForm(this);
        viewer.setDataFileName(GetPhotoDBPath());
        viewer.setStockKeys(&viewerKeys_);
        // Row 0 becomes key 1; the Move handler subtracts the 1 again, so the list follows the
        // photo on view.
        viewer.setPicInfoKey(row + 1);
        connect(&viewer, &frmPicInfo::Move, this, [this](int k) { setCurrentPhotoRow(k - 1); });
        {
            PointerDefault pointer;
            RunModal(&viewer);
        }
        add = viewer.PicAdd();
    }
    // Choose takes the current row, which Move has kept in step with the viewer, so this may be
    // another photo than the one first opened.
    if (add && cmdSelect_->isEnabled() && cmdSelect_->isVisible())
        Choose();
}

void frmMeetPhotoLinkSelect::ExpandTree()
{
    // A std::function because the lambda calls itself by name. Nodes down to depth 4 are opened;
    // deeper ones are visited but keep their state.
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *node) {
        if (node->data(0, kDepthRole).toInt() <= 4)
            node->setExpanded(true);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        walk(tree_->topLevelItem(i));
    if (QTreeWidgetItem *root = tree_->topLevelItem(0))
        tree_->scrollToItem(root);
    else if (tree_->currentItem())
        tree_->scrollToItem(tree_->currentItem());
}

void frmMeetPhotoLinkSelect::CollapseTree()
{
    QTreeWidgetItem *node = tree_->currentItem();
    // Climbs from the current folder to its ancestor at depth 1: from depth 3 it goes up two
    // steps. The root, at depth 0, stays where it is.
    while (node && node->data(0, kDepthRole).toInt() > 1)
        node = node->parent();
    if (QTreeWidgetItem *root = tree_->topLevelItem(0))
        for (int i = 0; i < root->childCount(); ++i)
            root->child(i)->setExpanded(false);
    // The current item would otherwise stay hidden in a closed branch, so the ancestor becomes
    // current. Signals are blocked for the move and its photos are requested by one direct call.
    if (node) {
        const QSignalBlocker quiet(tree_);
        tree_->setCurrentItem(node);
        ClickFolder(node);
    }
}

bool frmMeetPhotoLinkSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            if (cmdSelect_->isEnabled() && cmdSelect_->isVisible())
                Choose();
            // Enter is swallowed even when the button is disabled, so the table does not act on
            // it. Shift+Enter passes on.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMeetPhotoLinkSelect::reject()
{
    // selSerialNo_ keeps an earlier choice, so the caller must test Edit() before reading it.
    edit_ = false;
    hide();
}

} // namespace dt::photo
