// The listing is deferred and fed in small steps, so that moving through the tree and opening a large
// category never blocks the window: a category is listed once its node has been selected for 300 ms
// with no arrow key held, and its rows are made ten at a time per timer tick from a queue ordered by
// name. The size column is padded to one width, so that sorting its text orders the rows by size.
#include "tmpl/forms/frmTemplate.h"

#include "common/NodeCountDelegate.h"
#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/basShell.h"
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/MessageSeam.h"
#include "tmpl/store/mdlTemplateStore.h"

#include <QApplication>
#include <QCollator>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dt::tmpl {

namespace {

// Runs the template dialog: a category tree on the left, the files of the chosen category on the
// right, and commands that act on the selected file. A change of node starts tmrSelectFolder_,
// whose handler finds the folder and lets ListTemplateFiles fill fileQueue_; tmrAddFiles_ then
// turns the queued paths into rows. Each row carries its path in its tag, and the commands read
// the selection from there. Opening, referring and closing record their outcome in edit_, refer_
// and fileName_ before HideTemplateWindow ends the dialog, so the caller can read it afterwards.
constexpr int kRowsPerTick = 10;
// Name, size, type and date. The header labels, the widths and the sort state of each column must
// agree with this count.
constexpr int kColumns = 4;

// The open-folder picture is added for the Selected state, so the view swaps the icon by itself
// when the node is selected.
QIcon nodeIcon(bool root)
{
    QStyle *style = QApplication::style();
    if (root)
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    QIcon icon(style->standardPixmap(QStyle::SP_DirClosedIcon));
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    return icon;
}

// The keypad flag is not tested, so Enter on the numeric keypad still counts as unmodified.
bool noModifiers(const QInputEvent *event)
{
    return !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// A template's last change as a short date and time.
QString modifiedText(const QDateTime &modified)
{
    // The program's own locale (Japanese), not the desktop's: the list speaks as the window does.
    const QLocale locale;
    return locale.toString(modified.date(), QLocale::ShortFormat) + u' ' + locale.toString(modified.time(), QLocale::ShortFormat);
}

// The row's path, kept in its tag.
QString rowPath(const QTreeWidgetItem *row) { return row ? ItemTag(row).trimmed() : QString(); }

} // namespace

// buildWidgets already connects the tree to nodeClicked, which starts tmrSelectFolder_. The timers
// must therefore exist before the tree gets its first current node.
frmTemplate::frmTemplate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTemplate"));
    setWindowTitle(QStringLiteral("テンプレート管理"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildWidgets();
    buildMenu();

    tmrSelectFolder_ = new QTimer(this);
    tmrSelectFolder_->setSingleShot(true);
    tmrSelectFolder_->setInterval(300);
    connect(tmrSelectFolder_, &QTimer::timeout, this, &frmTemplate::onSelectFolderTimer);
    tmrAddFiles_ = new QTimer(this);
    // Not single-shot, but onAddFilesTimer stops it on entry and starts it again only while paths
    // are left.
    tmrAddFiles_->setInterval(1);
    connect(tmrAddFiles_, &QTimer::timeout, this, &frmTemplate::onAddFilesTimer);
    tmrSetEaqualStrLen_ = new QTimer(this);
    tmrSetEaqualStrLen_->setSingleShot(true);
    tmrSetEaqualStrLen_->setInterval(1);
    connect(tmrSetEaqualStrLen_, &QTimer::timeout, this, &frmTemplate::onEqualWidthTimer);

    // Loading: selection mode, the root alone, the first node selected.
    setDialogMode(1);
    BuildTemplateCategoryTree();
    if (!tvwFolder_->currentItem() && tvwFolder_->topLevelItemCount() > 0)
        tvwFolder_->setCurrentItem(tvwFolder_->topLevelItem(0));
    // The tree is built with its signals blocked, so the listing is asked for here explicitly. If
    // setCurrentItem has already started the timer, this merely restarts it.
    nodeClicked();
    CenterFormInWorkArea(this, 2, 2.8);
}

frmTemplate::~frmTemplate() = default;

// Finds a button by the object name that makeButton gave it, such as "cmdAdd"; the result is null
// when no child has that name.
QPushButton *frmTemplate::button(const QString &name) const { return findChild<QPushButton *>(name); }

void frmTemplate::buildWidgets()
{
    lblFolder_ = new QLabel(QStringLiteral("ファイル分類(&S):"), this);
    tvwFolder_ = new QTreeWidget(this);
    tvwFolder_->setObjectName(QStringLiteral("tvwFolder"));
    tvwFolder_->setHeaderHidden(true);
    tvwFolder_->setIndentation(TwipsToPixelsX(300));
    tvwFolder_->setRootIsDecorated(true);
    tvwFolder_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwFolder_->setSortingEnabled(false);
    tvwFolder_->setItemDelegate(new NodeCountDelegate(tvwFolder_));
    tvwFolder_->setContextMenuPolicy(Qt::CustomContextMenu);
    tvwFolder_->setMinimumSize(TwipsToPixelsX(2400), TwipsToPixelsY(3000));
    lblFolder_->setBuddy(tvwFolder_);

    lblFileList_ = new QLabel(QStringLiteral("ファイル一覧(&L):"), this);
    lvwFileList_ = new QTreeWidget(this);
    lvwFileList_->setObjectName(QStringLiteral("lvwFileList"));
    lvwFileList_->setRootIsDecorated(false);
    lvwFileList_->setUniformRowHeights(true);
    lvwFileList_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwFileList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwFileList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With sorting on, the view would place each new row itself. Off, rows stay in the order of
    // the queue until a header click calls sortByColumn.
    lvwFileList_->setSortingEnabled(false);
    lvwFileList_->setContextMenuPolicy(Qt::CustomContextMenu);
    lvwFileList_->setHeaderLabels({QStringLiteral("名前"), QStringLiteral("サイズ"), QStringLiteral("種類"), QStringLiteral("更新日")});
    lvwFileList_->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // Widths in twips, turned into pixels below.
    const int widths[kColumns] = {1950, 1050, 2250, 1590};
    for (int c = 0; c < kColumns; ++c)
        lvwFileList_->setColumnWidth(c, TwipsToPixelsX(widths[c]));
    // The date and time show whole in whatever font the desktop gives the list.
    ui::WidenColumnFor(lvwFileList_, 3, modifiedText(ui::LongestDateTime()));
    lvwFileList_->header()->setSectionsClickable(true);
    lvwFileList_->setMinimumSize(TwipsToPixelsX(5000), TwipsToPixelsY(3000));
    lblFileList_->setBuddy(lvwFileList_);
    // Each column keeps its own next direction, and the first click on any of them sorts
    // ascending.
    for (int c = 0; c < kColumns; ++c) {
        nextOrder_ << Qt::AscendingOrder;
        columnClicked_ << false;
    }

    const auto makeButton = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press whichever has the focus. The default button is left to setDialogMode.
        b->setAutoDefault(false);
        return b;
    };
    cmdAdd_ = makeButton("cmdAdd", QStringLiteral("追加(&A)..."));
    cmdEdit_ = makeButton("cmdEdit", QStringLiteral("編集(&E)..."));
    cmdDelete_ = makeButton("cmdDelete", QStringLiteral("削除(&D)"));
    cmdRefer_ = makeButton("cmdRefer", QStringLiteral("別のファイルを参照(&R)..."));
    cmdOK_ = makeButton("cmdOK", QStringLiteral("開く(&O)"));
    cmdCancel_ = makeButton("cmdCancel", QStringLiteral("閉じる(&C)"));
    cmdEdit_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    cmdOK_->setEnabled(false);

    auto *left = new QVBoxLayout;
    left->addWidget(lblFolder_);
    left->addWidget(tvwFolder_, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(lblFileList_);
    right->addWidget(lvwFileList_, 1);
    auto *panes = new QHBoxLayout;
    // The stretch factors share the width at 3090 to 7185, about 30 to 70 percent.
    panes->addLayout(left, 3090);
    panes->addLayout(right, 7185);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {cmdAdd_, cmdEdit_, cmdDelete_, cmdRefer_, cmdOK_, cmdCancel_})
        buttons->addWidget(b);
    auto *all = new QVBoxLayout(this);
    all->addLayout(panes, 1);
    all->addLayout(buttons);

    // The size hint wins where larger fonts need more room than the nominal size. The result is
    // then frozen, so everything must be laid out before this point.
    resize(QSize(TwipsToPixelsX(10380), TwipsToPixelsY(5475)).expandedTo(sizeHint()));
    setFixedSize(size());

    connect(tvwFolder_, &QTreeWidget::currentItemChanged, this, [this] { nodeClicked(); });
    connect(tvwFolder_, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *node) {
        // The root stays open.
        if (!node->parent())
            node->setExpanded(true);
    });
    connect(tvwFolder_, &QTreeWidget::customContextMenuRequested, this, &frmTemplate::showTreeMenu);
    connect(lvwFileList_, &QTreeWidget::customContextMenuRequested, this, &frmTemplate::showListMenu);
    connect(lvwFileList_, &QTreeWidget::itemClicked, this, [this] { updateButtons(HasSelectedTemplate()); });
    connect(lvwFileList_->header(), &QHeaderView::sectionClicked, this, &frmTemplate::sortByColumn);
    tvwFolder_->installEventFilter(this);
    lvwFileList_->installEventFilter(this);
    // Mouse events arrive at the viewport and key events at the view itself, so the list needs the
    // filter on both.
    lvwFileList_->viewport()->installEventFilter(this);

    connect(cmdAdd_, &QPushButton::clicked, this, &frmTemplate::AddTemplate);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmTemplate::EditSelected);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmTemplate::DeleteSelected);
    connect(cmdRefer_, &QPushButton::clicked, this, &frmTemplate::ReferOther);
    connect(cmdOK_, &QPushButton::clicked, this, &frmTemplate::OpenSelected);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmTemplate::CloseWindow);
}

void frmTemplate::buildMenu()
{
    // One menu serves both panes. showListMenu and showTreeMenu set the visibility of its actions
    // before each popup, so a new action must be handled in both.
    mnuPopup_ = new QMenu(this);
    mnuPopup_->setObjectName(QStringLiteral("mnuPopup"));
    mnuOpen_ = mnuPopup_->addAction(QStringLiteral("開く(&O)"), this, &frmTemplate::OpenSelected);
    mnuEdit_ = mnuPopup_->addAction(QStringLiteral("編集(&E)"), this, &frmTemplate::EditSelected);
    mnuSep1_ = mnuPopup_->addSeparator();
    mnuRefer_ = mnuPopup_->addAction(QStringLiteral("別のファイルを参照(&R)..."), this, &frmTemplate::ReferOther);
    mnuAdd_ = mnuPopup_->addAction(QStringLiteral("テンプレート追加(&A)..."), this, &frmTemplate::AddTemplate);
    mnuSep2_ = mnuPopup_->addSeparator();
    mnuDelete_ = mnuPopup_->addAction(QStringLiteral("削除(&D)"), this, &frmTemplate::DeleteSelected);
    mnuSep3_ = mnuPopup_->addSeparator();
    mnuProperty_ = mnuPopup_->addAction(QStringLiteral("プロパティ(&R)"), this, &frmTemplate::ShowProperties);
}

// ---- Mode and codes -------------------------------------------------------------------------------

void frmTemplate::setDialogMode(int mode)
{
    // Mode 0 manages, and any other value gets the selection buttons; the menus and the list's
    // keys and double clicks compare with 1 exactly. Hiding cmdOK_ also disables OpenSelected,
    // which tests its visibility.
    dialogMode_ = mode;
    const bool manage = mode == 0;
    cmdAdd_->setVisible(manage);
    cmdEdit_->setVisible(manage);
    cmdDelete_->setVisible(manage);
    cmdRefer_->setVisible(!manage);
    cmdOK_->setVisible(!manage);
    cmdOK_->setDefault(!manage);
    cmdCancel_->setText(manage ? QStringLiteral("閉じる(&C)") : QStringLiteral("キャンセル"));
}

// An unchanged code returns early, because a rebuild empties the list and drops the selection.
// When both codes change, the tree is built twice, the first time with the new construction code
// and the old design code.
void frmTemplate::setStdTypeC(std::int32_t code)
{
    if (code == stdTypeC_)
        return;
    stdTypeC_ = code;
    BuildTemplateCategoryTree();
}

void frmTemplate::setStdTypeD(std::int32_t code)
{
    if (code == stdTypeD_)
        return;
    stdTypeD_ = code;
    BuildTemplateCategoryTree();
}

// An unknown key leaves the current node as it is. A found node goes through currentItemChanged,
// so its files are listed after the usual delay.
void frmTemplate::SetSelectFolder(const QString &key)
{
    if (QTreeWidgetItem *node = FindNodeByKey(tvwFolder_, key))
        tvwFolder_->setCurrentItem(node);
}

// ---- The tree -------------------------------------------------------------------------------------

void frmTemplate::BuildTemplateCategoryTree()
{
    // Clearing and filling would otherwise report changes of the current node and start the
    // listing timer for a tree that is still being built.
    const QSignalBlocker block(tvwFolder_);
    tvwFolder_->clear();
    QList<QTreeWidgetItem *> counted;
    for (const TemplateNode &n : TemplateCategoryTree(stdTypeC_, stdTypeD_)) {
        // Looks only among the nodes added so far, so a parent has to come before its children in
        // the category list. A node whose parent is not found lands at the top level.
        QTreeWidgetItem *parent = n.parent.isEmpty() ? nullptr : FindNodeByKey(tvwFolder_, n.parent);
        QTreeWidgetItem *node = AddNode(tvwFolder_, parent, parent ? NodeRelationship::Child : NodeRelationship::Last,
                                        n.key, n.caption);
        node->setIcon(0, nodeIcon(!parent));
        if (n.counted)
            counted << node;
        if (n.expanded)
            node->setExpanded(true);
    }
    for (QTreeWidgetItem *node : counted)
        UpdateTemplateCount(node);
    // The list belonged to a node that is gone.
    lvwFileList_->clear();
    // Paths still waiting belong to the old category. A tick that is already due then finds
    // nothing to do.
    fileQueue_.clear();
    updateButtons(false);
}

// A null node is accepted, so callers may pass currentItem() unchecked. When no count text is
// obtained, the tag keeps its former text.
void frmTemplate::UpdateTemplateCount(QTreeWidgetItem *node)
{
    QString text;
    if (node && TemplateCountText(ItemKey(node), text))
        SetItemTag(node, text);
}

void frmTemplate::nodeClicked()
{
    if (!tvwFolder_->currentItem()) {
        cmdOK_->setEnabled(false);
        return;
    }
    // Starting a running timer begins its wait anew. Three nodes passed 100 ms apart therefore
    // cause one listing, 300 ms after the last.
    tmrSelectFolder_->start();
}

void frmTemplate::onSelectFolderTimer()
{
    // Keeps a second timeout from starting a listing inside one that is still running.
    if (listing_)
        return;
    listing_ = true;
    PointerHourglass hourglass;
    QTreeWidgetItem *node = tvwFolder_->currentItem();
    if (node) {
        // At either end of the tree a held arrow key has nowhere further to go, so the first and
        // the last node are listed without waiting for its release.
        const bool first = !node->parent() && tvwFolder_->indexOfTopLevelItem(node) == 0;
        // The casts are needed only because Qt's index lookups take non-const pointers; nothing is
        // modified.
        const auto hasNextSibling = [this](const QTreeWidgetItem *n) {
            const QTreeWidgetItem *p = n->parent();
            return p ? p->indexOfChild(const_cast<QTreeWidgetItem *>(n)) < p->childCount() - 1
                     : tvwFolder_->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(n)) < tvwFolder_->topLevelItemCount() - 1;
        };
        // Looks at the node and its parent only: neither may have a following sibling. Levels
        // above the parent are not considered.
        const bool last = !hasNextSibling(node) && (!node->parent() || !hasNextSibling(node->parent()));
        if (!first && !last && arrowHeld_) {
            // Still moving through the tree: list where the user stops.
            tmrSelectFolder_->start();
        } else {
            const QString folder = GetTemplateCategoryFolder(ItemKey(node));
            if (!folder.isEmpty())
                ListTemplateFiles(folder);
            updateButtons(HasSelectedTemplate());
        }
    }
    listing_ = false;
}

// ---- The list -------------------------------------------------------------------------------------

void frmTemplate::ListTemplateFiles(const QString &folder)
{
    // The widest size number is found in a pass over all paths before any row exists, so the first
    // row is already padded to the final width.
    lvwFileList_->clear();
    fileQueue_.clear();
    sizeWidth_ = 0;
    for (const QString &path : EnumerateTemplates(folder)) {
        sizeWidth_ = std::max(sizeWidth_, int(TemplateSizeNumber(QFileInfo(path).size()).size()));
        fileQueue_ << path;
    }
    if (!fileQueue_.isEmpty())
        tmrAddFiles_->start();
}

// Stopping first keeps ticks from piling up behind a slow batch. With 25 queued files the rows
// appear as 10, 10 and 5 over three ticks.
void frmTemplate::onAddFilesTimer()
{
    tmrAddFiles_->stop();
    for (int i = 0; i < kRowsPerTick && !fileQueue_.isEmpty(); ++i) {
        const QString path = fileQueue_.takeFirst();
        const QFileInfo file(path);
        // A file that vanished after it was queued gets no row, though it still uses up one of the
        // ten turns.
        if (!file.isFile())
            continue;
        auto *row = new QTreeWidgetItem(lvwFileList_);
        row->setText(0, file.fileName());
        row->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
        row->setText(1, TemplateSizeText(file.size(), sizeWidth_));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setText(2, GetFileTypeName(path));
        row->setText(3, modifiedText(file.lastModified()));
        // The first column shows the bare file name, so the tag is the only place where the row
        // keeps its full path.
        SetItemTag(row, path);
        row->setSelected(false);
    }
    if (!fileQueue_.isEmpty())
        tmrAddFiles_->start();
}

// Adds one new file without listing the folder again. If its size number is wider than the rest,
// the existing rows are padded anew by a timer, while queued ones pick up the new width when they
// are made.
void frmTemplate::queueFile(const QString &path)
{
    const int width = int(TemplateSizeNumber(QFileInfo(path).size()).size());
    if (width > sizeWidth_) {
        sizeWidth_ = width;
        tmrSetEaqualStrLen_->start();
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const QString name = QFileInfo(path).fileName();
    // Goes before the first queued name that sorts after it, ignoring case: "b" lands between "a"
    // and "C". With an empty queue it goes to the end, so its row is appended below those already
    // shown.
    auto at = std::find_if(fileQueue_.begin(), fileQueue_.end(),
                           [&](const QString &queued) { return collator.compare(QFileInfo(queued).fileName(), name) > 0; });
    fileQueue_.insert(at, path);
    tmrAddFiles_->start();
}

void frmTemplate::onEqualWidthTimer()
{
    // With a width of 5, "  12 KB" loses its last three characters, is trimmed to "12" and becomes
    // "   12 KB". Without equal padding "9 KB" would sort after "10 KB" as text.
    for (int i = 0; i < lvwFileList_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwFileList_->topLevelItem(i);
        QString number = row->text(1);
        number.chop(3); // " KB"
        row->setText(1, number.trimmed().rightJustified(sizeWidth_, u' ') + QStringLiteral(" KB"));
    }
}

// Does at once what the timers would do later. The order matters: the folder step fills the queue,
// the loop empties it into rows, and the padding comes last.
void frmTemplate::FlushListing()
{
    if (tmrSelectFolder_->isActive()) {
        tmrSelectFolder_->stop();
        const bool held = arrowHeld_;
        // With an arrow key marked as held, onSelectFolderTimer could just restart its timer
        // instead of listing. The real state is put back afterwards.
        arrowHeld_ = false;
        onSelectFolderTimer();
        arrowHeld_ = held;
    }
    // Ends because each call takes at least one path off the queue, whether or not the file still
    // exists.
    while (!fileQueue_.isEmpty())
        onAddFilesTimer();
    tmrAddFiles_->stop();
    if (tmrSetEaqualStrLen_->isActive()) {
        tmrSetEaqualStrLen_->stop();
        onEqualWidthTimer();
    }
}

// Sorts the rows present now by their text; rows made later are appended unsorted. The direction
// flips for the clicked column alone, so a column not clicked before still starts ascending.
void frmTemplate::sortByColumn(int column)
{
    if (column < 0 || column >= kColumns)
        return;
    const Qt::SortOrder order = nextOrder_[column];
    lvwFileList_->sortItems(column, order);
    nextOrder_[column] = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvwFileList_->header()->setSortIndicatorShown(false);
}

QString frmTemplate::GetSelectedTemplatePath() const
{
    const QList<QTreeWidgetItem *> selected = lvwFileList_->selectedItems();
    return selected.isEmpty() ? QString() : rowPath(selected.first());
}

// Asks the disk as well, so a row whose file was removed elsewhere counts as no selection.
bool frmTemplate::HasSelectedTemplate() const
{
    const QString path = GetSelectedTemplatePath();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void frmTemplate::updateButtons(bool enabled)
{
    cmdOK_->setEnabled(enabled);
    cmdEdit_->setEnabled(enabled);
    cmdDelete_->setEnabled(enabled);
}

// ---- Commands -------------------------------------------------------------------------------------

void frmTemplate::OpenSelected()
{
    // The button, the menu, the Enter key and the double click all come here, so the state of
    // cmdOK_ is their common gate. isVisibleTo tests whether the button itself was hidden, even
    // while the dialog is not on screen.
    if (!cmdOK_->isVisibleTo(this) || !cmdOK_->isEnabled())
        return;
    edit_ = true;
    refer_ = false;
    fileName_ = GetSelectedTemplatePath();
    HideTemplateWindow(QDialog::Accepted);
}

void frmTemplate::ReferOther()
{
    // edit_ and refer_ are set as a pair, so at most one of them is true when the window closes.
    edit_ = false;
    refer_ = true;
    fileName_.clear();
    HideTemplateWindow(QDialog::Accepted);
}

void frmTemplate::CloseWindow()
{
    edit_ = false;
    refer_ = false;
    fileName_.clear();
    HideTemplateWindow(QDialog::Rejected);
}

// Escape and the title bar's close button reach a dialog through reject. Sending them to
// CloseWindow clears an earlier outcome just as the cancel button does.
void frmTemplate::reject() { CloseWindow(); }

void frmTemplate::AddTemplate()
{
    ui::FileRequest request;
    request.kind = ui::FileRequest::Open;
    request.filter = QStringLiteral("すべてのファイル (*)");
    const ui::FileAnswer chosen = ui::answerer().file(this, request);
    if (chosen.isEmpty())
        return;
    QTreeWidgetItem *node = tvwFolder_->currentItem();
    // Without a current node there is no category to add to, and the chosen file is not used.
    if (node) {
        PointerHourglass hourglass;
        const AddTemplateResult added = AddTemplateFile(ItemKey(node), chosen.first().trimmed(), this);
        QCoreApplication::processEvents();
        // Of the possible results, a failed folder brings up a message here and an added file
        // changes the list; any other result leaves both alone.
        if (added.kind == AddTemplateResult::FolderFailed) {
            PointerDefault pointer;
            ui::MsgBox(FolderNotCreatedMessage(), windowTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        } else if (added.kind == AddTemplateResult::Added) {
            queueFile(added.target);
            // The count is refreshed at once, while the row itself appears only with the next
            // timer tick.
            UpdateTemplateCount(node);
            tvwFolder_->viewport()->update();
        }
    }
    updateButtons(HasSelectedTemplate());
}

void frmTemplate::EditSelected()
{
    if (HasSelectedTemplate())
        ShellOpenFile(GetSelectedTemplatePath(), this);
}

void frmTemplate::DeleteSelected()
{
    const QString path = GetSelectedTemplatePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    DeleteTemplateFile(path, this);
    QCoreApplication::processEvents();
    // Success is judged by whether the file is gone, not by an answer from the call, so a deletion
    // that did not happen keeps its row.
    if (QFileInfo::exists(path))
        return;
    const QList<QTreeWidgetItem *> selected = lvwFileList_->selectedItems();
    // Deleting the item also takes it out of the list widget.
    if (!selected.isEmpty())
        delete selected.first();
    // The list would make the next row current and selected; the user chose none.
    lvwFileList_->setCurrentItem(nullptr);
    lvwFileList_->clearSelection();
    updateButtons(HasSelectedTemplate());
    UpdateTemplateCount(tvwFolder_->currentItem());
    tvwFolder_->viewport()->update();
}

void frmTemplate::ShowProperties()
{
    if (HasSelectedTemplate())
        ShowFileProperties(GetSelectedTemplatePath(), this);
}

void frmTemplate::HideTemplateWindow(int result)
{
    // Timers left running would go on filling the list of a closed window. The cleared flag makes
    // a later showing set the focus again, and done ends a running exec with the given result.
    tmrSelectFolder_->stop();
    tmrAddFiles_->stop();
    firstActivation_ = false;
    done(result);
}

// ---- Menus ----------------------------------------------------------------------------------------

void frmTemplate::showListMenu(const QPoint &pos)
{
    QTreeWidgetItem *hit = lvwFileList_->itemAt(pos);
    // A right click on empty space drops the selection, so the menu cannot act on a row the user
    // did not point at.
    if (!hit && !lvwFileList_->selectedItems().isEmpty())
        lvwFileList_->clearSelection();
    const bool onTemplate = hit && hit->isSelected() && HasSelectedTemplate();
    updateButtons(onTemplate);
    const bool select = dialogMode_ == 1;
    for (QAction *a : {mnuOpen_, mnuEdit_, mnuDelete_, mnuProperty_})
        a->setEnabled(onTemplate);
    // Opening and referring exist in selection mode only, and their separator goes with them. The
    // actions in the next loop are shown in both modes, since showTreeMenu may have hidden them.
    for (QAction *a : {mnuOpen_, mnuSep1_, mnuRefer_})
        a->setVisible(select);
    for (QAction *a : {mnuEdit_, mnuAdd_, mnuSep2_, mnuDelete_, mnuSep3_, mnuProperty_})
        a->setVisible(true);
    mnuRefer_->setEnabled(true);
    mnuAdd_->setEnabled(true);
    mnuPopup_->setDefaultAction(select ? mnuOpen_ : mnuEdit_);
    // The position is relative to the viewport, not to the whole view with its header. popup
    // returns at once, so the actions run later through their connections.
    mnuPopup_->popup(lvwFileList_->viewport()->mapToGlobal(pos));
}

void frmTemplate::showTreeMenu(const QPoint &pos)
{
    updateButtons(HasSelectedTemplate());
    // Hiding everything first means that only the refer and add actions need naming for the tree.
    for (QAction *a : mnuPopup_->actions())
        a->setVisible(false);
    mnuRefer_->setVisible(dialogMode_ == 1);
    mnuRefer_->setEnabled(true);
    mnuAdd_->setVisible(true);
    mnuAdd_->setEnabled(true);
    // The list menu's default action is hidden here and must not stay the default.
    mnuPopup_->setDefaultAction(nullptr);
    mnuPopup_->popup(tvwFolder_->viewport()->mapToGlobal(pos));
}

// ---- Events ---------------------------------------------------------------------------------------

void frmTemplate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs once per opening; HideTemplateWindow clears the flag.
    if (firstActivation_)
        return;
    firstActivation_ = true;
    tvwFolder_->setFocus();
    // A code set after construction rebuilds the tree and can leave it without a current node.
    // Choosing the first one also starts its listing.
    if (!tvwFolder_->currentItem() && tvwFolder_->topLevelItemCount() > 0)
        tvwFolder_->setCurrentItem(tvwFolder_->topLevelItem(0));
}

bool frmTemplate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvwFolder_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // A held key can produce repeated release events, so only a release that is not an
            // auto-repeat counts as letting go. Returning false lets the tree still move its
            // selection.
            if (event->type() == QEvent::KeyPress)
                arrowHeld_ = true;
            else if (!key->isAutoRepeat())
                arrowHeld_ = false;
        }
        return false;
    }
    if (watched == lvwFileList_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && noModifiers(key)) {
            if (dialogMode_ == 1 && cmdOK_->isEnabled())
                OpenSelected();
            // Plain Enter is consumed even when nothing was opened, so it does not travel on to
            // the dialog.
            return true;
        }
        return false;
    }
    if (watched == lvwFileList_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            QTreeWidgetItem *hit = lvwFileList_->itemAt(mouse->position().toPoint());
            // The row is selected on the press, before the view handles it, so the buttons and a
            // following context menu already see the new selection. This holds for every mouse
            // button.
            if (hit) {
                lvwFileList_->setCurrentItem(hit);
                hit->setSelected(true);
            } else {
                lvwFileList_->clearSelection();
                lvwFileList_->setCurrentItem(nullptr);
            }
            updateButtons(hit != nullptr);
            // A press on empty space stops here; one on a row goes on to the view for its normal
            // handling.
            return hit == nullptr;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            QTreeWidgetItem *hit = lvwFileList_->itemAt(mouse->position().toPoint());
            // The first press of the double click has already selected the row. Other mouse
            // buttons do nothing, and the event is consumed in every case.
            if (hit && hit->isSelected() && mouse->button() == Qt::LeftButton) {
                if (dialogMode_ == 1)
                    OpenSelected();
                else
                    EditSelected();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::tmpl
