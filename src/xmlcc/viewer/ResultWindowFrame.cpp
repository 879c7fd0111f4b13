// The frame keeps only what the widgets need: the content of the shown list (with each row's value
// for the jump), on whose current row the jump and the copy act. The placement rules are the civil
// window's and the building window's alike: a stored position off the screen falls back to the
// origin, a size beyond it to 12100 x 9000 twips.
#include "xmlcc/viewer/ResultWindowFrame.h"

#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "common/basScreen.h"
#include "common/mdlStringConv.h"
#include "platform/fs/SaveFile.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/settings/mdlCheckSettings.h"
#include "xmlcc/viewer/cOutlookLikeTree.h"
#include "xmlcc/viewer/frmSelectSave.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace dt::xmlcc::viewer {

namespace {

// Pins the role under which fillList stores a row's value and RaiseJump reads it. Changing the
// constant stops the build here.
static_assert(kRowValueRole == Qt::UserRole + 10);

// A setting that could not be read gives the fallback, whatever value the call returned.
std::int32_t ReadLong(const QString &name, std::int32_t fallback)
{
    bool ok = true;
    const std::int32_t value = GetCheckSettingLong(kCheckSection, name, fallback, &ok);
    return ok ? value : fallback;
}

// The bar creates and owns the action. The object name lets the action be found by name
// independently of its caption.
QAction *AddResultTool(QToolBar *bar, const char *name, const QString &caption, const QString &tip)
{
    QAction *action = bar->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(tip);
    action->setStatusTip(tip);
    return action;
}


// Places the window and its splitter from the stored values.
void RestoreResultPlacement(QMainWindow &window, QSplitter &splitter)
{
    // Without a primary screen a 1024 x 768 area is assumed, so the arithmetic below still has a
    // usable size.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    const double screenW = GetScreenWidthTwips(), screenH = GetScreenHeightTwips();
    // Four zeros count as nothing stored, which selects the default size and the first placement
    // below.
    std::int32_t left = ReadLong(QStringLiteral("WndLeft"), 0), top = ReadLong(QStringLiteral("WndTop"), 0);
    std::int32_t width = ReadLong(QStringLiteral("WndWidth"), 0), height = ReadLong(QStringLiteral("WndHeight"), 0);
    const bool stored = left != 0 || top != 0 || width != 0 || height != 0;
    // The settings are in twips, so these checks come before the conversion to pixels.
    if (left < 0 || left > screenW)
        left = 0;
    if (top < 0 || top > screenH)
        top = 0;
    if (width < 0 || width > screenW)
        width = 12100;
    if (height < 0 || height > screenH)
        height = 9000;
    if (!stored) {
        width = 12100;
        height = 9000;
    }
    QRect r(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
    // The available area leaves out task bars and the like, so the size is capped once more, now
    // in pixels.
    r.setWidth(std::min(r.width(), screen.width()));
    r.setHeight(std::min(r.height(), screen.height()));
    // The first placement leaves a third of the free space beside an 8880 x 5490 twips window to
    // its left and above. At 15 twips per pixel on a 1920 x 1080 area, that is (1920 - 592) / 3 =
    // 442 and (1080 - 366) / 3 = 238. On a smaller screen the offset stops at 0.
    if (!stored)
        r.moveTopLeft(screen.topLeft()
                      + QPoint(std::max(0, (screen.width() - TwipsToPixelsX(8880)) / 3),
                               std::max(0, (screen.height() - TwipsToPixelsY(5490)) / 3)));
    // QRect::right() is left + width - 1, so a window as wide as a 1920 pixel screen would get the
    // upper bound 1919 - 1920 = -1. The inner max lifts it to the screen's left edge, because
    // std::clamp needs a lower bound no greater than the upper one.
    r.moveLeft(std::clamp(r.left(), screen.left(), std::max(screen.left(), screen.right() - r.width())));
    r.moveTop(std::clamp(r.top(), screen.top(), std::max(screen.top(), screen.bottom() - r.height())));
    // Set before maximizing, so that the window has this normal size to return to.
    window.setGeometry(r);
    if (ReadLong(QStringLiteral("WndState"), 0) == 2)
        window.setWindowState(Qt::WindowMaximized);

    // The splitter keeps a margin of 2500 twips (half the width in a narrow window) on each side.
    const double inner = PixelsToTwipsX(r.width());
    // A window of 12000 twips lets the splitter stand between 2500 and 9500. One of 4000 gets the
    // margin 2000, which leaves 2000 as the only position.
    const double margin = inner < 5000 ? inner / 2 : 2500;
    const double position = std::clamp<double>(ReadLong(QStringLiteral("SplitterLeft"), 3000), margin,
                                               std::max(margin, inner - margin));
    // The right pane gets at least one pixel, since a size of 0 would collapse it.
    splitter.setSizes({TwipsToPixelsX(position), std::max(1, r.width() - TwipsToPixelsX(position))});
}

// Writes in twips what RestoreResultPlacement reads, with 2 for a maximized window and 0 for any
// other state. The normal geometry is preferred, so a maximized window does not store the full
// screen as its size.
void StoreResultPlacement(const QMainWindow &window)
{
    SaveCheckSetting(kCheckSection, QStringLiteral("WndState"), window.isMaximized() ? 2 : 0);
    const QRect r = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    SaveCheckSetting(kCheckSection, QStringLiteral("WndLeft"), qRound(PixelsToTwipsX(r.left())));
    SaveCheckSetting(kCheckSection, QStringLiteral("WndTop"), qRound(PixelsToTwipsY(r.top())));
    SaveCheckSetting(kCheckSection, QStringLiteral("WndWidth"), qRound(PixelsToTwipsX(r.width())));
    SaveCheckSetting(kCheckSection, QStringLiteral("WndHeight"), qRound(PixelsToTwipsY(r.height())));
}

} // namespace

// Read-only rows of 400 to 3000 twips that wrap their text, whole rows selected.
void PrepareResultGrid(QTableWidget *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setWordWrap(true);
    // The lower limit of 1 keeps the section sizes positive even if the conversion rounds to 0.
    grid->verticalHeader()->setMinimumSectionSize(std::max(1, TwipsToPixelsY(400)));
    grid->verticalHeader()->setMaximumSectionSize(std::max(1, TwipsToPixelsY(3000)));
    // With this policy the grid emits customContextMenuRequested instead of opening a menu itself.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Qt::Window makes this a separate window even when it has an owner. The constructor builds and
// connects the widgets but leaves the tree empty; buildTree must be called afterwards to fill it
// and show the first page.
ResultWindowFrame::ResultWindowFrame(QWidget *owner) : QMainWindow(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("チェック結果"));
    // Closing must not destroy the window, since it is hidden and shown again later.
    setAttribute(Qt::WA_DeleteOnClose, false);

    QToolBar *bar = addToolBar(QStringLiteral("Functions"));
    bar->setObjectName(QStringLiteral("atbMain"));
    bar->setMovable(false);
    IDM_CLOSE = AddResultTool(bar, "IDM_CLOSE", QStringLiteral("閉じる"), QStringLiteral("このダイアログを閉じます"));
    bar->addSeparator();
    IDM_JUMP = AddResultTool(bar, "IDM_JUMP", QStringLiteral("ジャンプ"), QStringLiteral("エラー箇所にジャンプします"));
    bar->addSeparator();
    IDM_SAVEDATA = AddResultTool(bar, "IDM_SAVEDATA", QStringLiteral("保存"), QStringLiteral("一覧を CSV ファイルに保存します"));
    IDM_COPYDATA = AddResultTool(bar, "IDM_COPYDATA", QStringLiteral("コピー"), QStringLiteral("選択した項目をコピーします"));
    bar->addSeparator();
    IDM_EXPAND = AddResultTool(bar, "IDM_EXPAND", QStringLiteral("フォルダ展開(&+)"), QStringLiteral("フォルダ展開"));
    IDM_COLLAPSE = AddResultTool(bar, "IDM_COLLAPSE", QStringLiteral("フォルダ省略(&-)"), QStringLiteral("フォルダ省略"));
    bar->addSeparator();
    IDM_OPTION = AddResultTool(bar, "IDM_OPTION", QStringLiteral("列の設定..."), QStringLiteral("列の設定"));
    // This action appears only in the lists' context menu, so the window owns it, not the bar. It
    // is not switched on and off with the tools; CopySelection itself returns when there is
    // nothing to copy.
    IDM_PopCopy = new QAction(QStringLiteral("コピー(&C)"), this);
    IDM_PopCopy->setObjectName(QStringLiteral("IDM_PopCopy"));
    connect(IDM_CLOSE, &QAction::triggered, this, &ResultWindowFrame::CloseList);
    connect(IDM_JUMP, &QAction::triggered, this, &ResultWindowFrame::RaiseJump);
    connect(IDM_SAVEDATA, &QAction::triggered, this, &ResultWindowFrame::SaveResults);
    connect(IDM_COPYDATA, &QAction::triggered, this, &ResultWindowFrame::CopySelection);
    connect(IDM_PopCopy, &QAction::triggered, this, &ResultWindowFrame::CopySelection);
    connect(IDM_EXPAND, &QAction::triggered, this, &ResultWindowFrame::ExpandAll);
    connect(IDM_COLLAPSE, &QAction::triggered, this, &ResultWindowFrame::Collapse);
    connect(IDM_OPTION, &QAction::triggered, this, [this] { ColumnSettings(); });

    splitter_ = new QSplitter(Qt::Horizontal, this);
    tvwMain = new QTreeWidget(splitter_);
    tvwMain->setObjectName(QStringLiteral("tvwMain"));
    tvwMain->setHeaderHidden(true);
    tvwMain->setIndentation(TwipsToPixelsX(300));
    tvwMain->setItemDelegate(new cOutlookLikeTree(tvwMain));
    stack_ = new QStackedWidget(splitter_);
    faReport0 = new QTableWidget(stack_);
    faReport1 = new QTableWidget(stack_);
    faReport2 = new QTableWidget(stack_);
    faReport0->setObjectName(QStringLiteral("faReport0"));
    faReport1->setObjectName(QStringLiteral("faReport1"));
    faReport2->setObjectName(QStringLiteral("faReport2"));
    for (QTableWidget *grid : {faReport0, faReport1, faReport2}) {
        PrepareResultGrid(grid);
        stack_->addWidget(grid);
    }
    // The summary carries its title and headings as ordinary rows, so it needs no headers, and its
    // rows cannot be selected.
    faReport0->horizontalHeader()->hide();
    faReport0->verticalHeader()->hide();
    faReport0->setSelectionMode(QAbstractItemView::NoSelection);
    for (QTableWidget *grid : {faReport1, faReport2}) {
        grid->verticalHeader()->hide();
        connect(grid, &QTableWidget::cellDoubleClicked, this, &ResultWindowFrame::RaiseJump);
        // The position arrives in viewport coordinates, so the viewport, not the grid, maps it to
        // the screen.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &pos) {
            QMenu menu(this);
            menu.addAction(IDM_PopCopy);
            menu.exec(grid->viewport()->mapToGlobal(pos));
        });
        connect(grid, &QTableWidget::currentCellChanged, this, &ResultWindowFrame::updateRowTools);
    }
    // Another page means another shown list, or none, so the tools are set again even if no
    // current cell changed.
    connect(stack_, &QStackedWidget::currentChanged, this, &ResultWindowFrame::updateRowTools);
    setCentralWidget(splitter_);
    connect(tvwMain, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { nodeSelected(item); });
    // The position is saved as the splitter is dragged, not with the rest of the placement in
    // StoreResultPlacement.
    connect(splitter_, &QSplitter::splitterMoved, this, [](int pos) {
        SaveCheckSetting(kCheckSection, QStringLiteral("SplitterLeft"), qRound(PixelsToTwipsX(pos)));
    });

    // Kept as a replaceable function, so the choice can be made without the dialog. No value means
    // the user cancelled, and SaveResults then stops.
    askSaveType = [this]() -> std::optional<int> {
        frmSelectSave dialog(this);
        dialog.exec();
        return dialog.Edit() ? std::optional<int>(dialog.SaveType()) : std::nullopt;
    };
    // Nothing is listed yet; nodeSelected and updateRowTools switch these on once a list is shown.
    for (QAction *tool : {IDM_JUMP, IDM_SAVEDATA, IDM_COPYDATA, IDM_OPTION})
        tool->setEnabled(false);
    RestoreResultPlacement(*this, *splitter_);
    placementRestored_ = true;
}

ResultWindowFrame::~ResultWindowFrame()
{
    // The window's own part is gone by now: the children dying after this must not call into it.
    for (QObject *child : std::initializer_list<QObject *>{tvwMain, stack_, faReport1, faReport2})
        child->disconnect(this);
    // The placement is stored when the window is destroyed, not each time it is hidden, and only
    // if it was restored before.
    if (placementRestored_)
        StoreResultPlacement(*this);
}

void ResultWindowFrame::buildTree()
{
    // Clearing and filling would fire currentItemChanged and run nodeSelected on a half-built
    // tree. With the signals blocked, it runs once, by the direct call at the end.
    const QSignalBlocker block(tvwMain);
    tvwMain->clear();
    QHash<QString, QTreeWidgetItem *> items;
    for (const view::ReportNode &node : tree().Nodes()) {
        // The parent is looked up among the items made so far, so Nodes() must list a parent
        // before its children. A key not found gives null, and the node goes to the top level.
        QTreeWidgetItem *parent = items.value(node.parentKey);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvwMain);
        item->setText(0, node.text);
        SetItemKey(item, node.key);
        SetItemTag(item, node.tag);
        if (node.hasFindings) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        }
        items.insert(node.key, item);
    }
    // Expanded in a second pass, when every item already has its children.
    for (const view::ReportNode &node : tree().Nodes())
        items.value(node.key)->setExpanded(node.expanded);
    if (QTreeWidgetItem *root = items.value(QStringLiteral("root")))
        tvwMain->setCurrentItem(root);
    nodeSelected(tvwMain->currentItem());
}

// Gives the selected node only while a list is shown and the node has a parent. The caption is
// then "[parent text - node text]"; on null it is left unchanged.
const view::ReportNode *ResultWindowFrame::ListNode(QString &caption) const
{
    const view::ReportNode *node = tree().Node(SelectedKey());
    const view::ReportNode *parent = node ? tree().Node(node->parentKey) : nullptr;
    if (!node || !parent || !shownList())
        return nullptr;
    caption = u'[' + parent->text + QStringLiteral(" - ") + node->text + u']';
    return node;
}

QString ResultWindowFrame::SelectedKey() const
{
    QTreeWidgetItem *item = tvwMain->currentItem();
    return item ? ItemKey(item) : QString();
}

// Selecting the item that is already current emits no signal, so nodeSelected is called directly
// to refresh the page. An unknown key changes nothing.
void ResultWindowFrame::SelectNode(const QString &key)
{
    if (QTreeWidgetItem *item = FindNodeByKey(tvwMain, key)) {
        if (tvwMain->currentItem() == item)
            nodeSelected(item);
        else
            tvwMain->setCurrentItem(item);
    }
}

// The order matters: leavingNode runs while shown_ and the grids still hold the previous node's
// content, and nodeShown runs when the new page and its tools are in place.
void ResultWindowFrame::nodeSelected(QTreeWidgetItem *item)
{
    leavingNode();
    const view::ReportNode *selected = item ? tree().Node(ItemKey(item)) : nullptr;
    // No item, or a key without a node, counts as the summary too, so the code after this uses
    // selected only through a check or a call that accepts null.
    const bool summary = !selected || selected->kind == view::NodeKind::Root || selected->kind == view::NodeKind::Category;
    IDM_SAVEDATA->setEnabled(!summary);
    IDM_OPTION->setEnabled(!summary);
    if (summary) {
        // Emptied so that no rows of the previous list stay behind the summary.
        shown_ = {};
        showSummary(selected);
    } else {
        CreateLog();
    }
    // Needed although the grid signals changes itself: those arrive while the grid is being
    // filled, possibly before it is the shown page, and no page change is signalled when the same
    // grid is reused.
    updateRowTools();
    nodeShown(selected);
}

// Both pairs are first and last row numbers, inclusive. A negative last row in block means that
// nothing is highlighted, and the summary then opens at its top.
void ResultWindowFrame::showSummaryRows(const std::vector<view::SummaryRow> &rows, const SummaryLook &look,
                                        std::pair<int, int> block, std::pair<int, int> plainBlock, int scrollBackRow)
{
    faReport0->setUpdatesEnabled(false);
    // Spans of the previous summary go first, because the new blocks may lie on other rows.
    faReport0->clearSpans();
    faReport0->clear();
    faReport0->setColumnCount(6);
    faReport0->setRowCount(int(rows.size()));
    // Columns 0 and 5 have no width; only 1 to 4 get cells.
    const int widths[6] = {0, 2000, 3000, 1500, 1500, 0};
    for (int c = 0; c < 6; ++c)
        faReport0->setColumnWidth(c, TwipsToPixelsX(widths[c]));
    const auto [blockFirst, blockLast] = block;
    for (int r = 0; r < int(rows.size()); ++r) {
        const view::SummaryRow &row = rows[std::size_t(r)];
        for (int c = 1; c <= 4; ++c) {
            auto *cell = new QTableWidgetItem(row.cells[std::size_t(c)]);
            cell->setTextAlignment(c == 2 && r >= 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            // The first match decides: title row, heading row, plain block, then highlighted
            // block. A row in both blocks therefore gets the plain colour.
            if (r == 0)
                cell->setBackground(QColor(224, 224, 224));
            else if (r == 1)
                cell->setBackground(QColor(255, 255, 153));
            else if (r >= plainBlock.first && r <= plainBlock.second)
                cell->setBackground(palette().button());
            else if (r >= blockFirst && r <= blockLast)
                cell->setBackground(look.blockColor);
            faReport0->setItem(r, c, cell);
        }
        faReport0->setRowHeight(r, row.separator ? 0 : TwipsToPixelsY(r == 0 ? look.titleRowTwips : look.rowTwips));
    }
    faReport0->setSpan(0, 1, 1, 4);
    // The block's text and its total span the block's rows.
    for (int r = 2; r < int(rows.size());) {
        // If rows 2 to 4 share a category and row 5 is a separator, end stops at 4 and columns 1
        // and 4 each get a span of three rows. The next round starts at row 5. A block of one row
        // needs no span.
        int end = r;
        while (end + 1 < int(rows.size()) && rows[std::size_t(end + 1)].category == rows[std::size_t(r)].category
               && !rows[std::size_t(end + 1)].separator)
            ++end;
        if (!rows[std::size_t(r)].separator && end > r) {
            faReport0->setSpan(r, 1, end - r + 1, 1);
            faReport0->setSpan(r, 4, end - r + 1, 1);
        }
        r = end + 1;
    }
    // The item is missing when there are no rows at all.
    if (QTableWidgetItem *title = faReport0->item(0, 1)) {
        QFont font = title->font();
        font.setPointSize(look.titlePointSize);
        font.setUnderline(true);
        title->setFont(font);
    }
    if (blockLast >= 0) {
        // Scrolling to the last row first and then back to the given row brings as much of the
        // block into view as fits, with the given row sure to be visible.
        faReport0->scrollToItem(faReport0->item(blockLast, 2));
        if (scrollBackRow >= 0)
            faReport0->scrollToItem(faReport0->item(scrollBackRow, 2));
    } else {
        faReport0->scrollToTop();
    }
    faReport0->setUpdatesEnabled(true);
    stack_->setCurrentWidget(faReport0);
}

// Makes the list of the selected node anew and shows it in the grid its content asks for. On a
// summary node it returns before touching shown_ or the page.
void ResultWindowFrame::CreateLog()
{
    const QString key = SelectedKey();
    const view::ReportNode *selected = tree().Node(key);
    if (!selected || selected->kind == view::NodeKind::Root || selected->kind == view::NodeKind::Category)
        return;
    // Override cursors are stacked, so each one set needs its restore; a new early return must not
    // come between the two.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shown_ = createLog(key);
    QTableWidget *grid = shown_.recordGrid ? faReport2 : faReport1;
    // Filled before its page is brought to the front, so the rows of the previous node do not
    // appear first.
    fillList(grid, shown_);
    stack_->setCurrentWidget(grid);
    QApplication::restoreOverrideCursor();
}

void ResultWindowFrame::fillList(QTableWidget *grid, const view::ListContent &content)
{
    // Stays set until the first row has been made current, so it also covers the signals that
    // setCurrentCell sends.
    filling_ = true;
    grid->setUpdatesEnabled(false);
    grid->clear();
    grid->setColumnCount(int(content.headers.size()));
    grid->setHorizontalHeaderLabels(content.headers);
    grid->setRowCount(int(content.rows.size()));
    for (int r = 0; r < int(content.rows.size()); ++r) {
        const QStringList &cells = content.rows[std::size_t(r)];
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        // The value is attached to the item in column 0, where RaiseJump looks for it. A row
        // without any cells has no such item and so carries no value.
        if (QTableWidgetItem *first = grid->item(r, 0))
            first->setData(kRowValueRole, content.rowValues.value(r));
    }
    if (content.recordGrid) {
        for (int c = 0; c < int(content.columns.size()); ++c)
            grid->setColumnWidth(c, content.columns[std::size_t(c)].width);
    } else {
        // A stored width no narrower than the room beside the tree falls back to its default.
        const int room = std::max(0, stack_->width());
        // The settings number the columns from 1, the grid from 0. With a room of 500, a stored
        // width of 600 becomes 200 for the first column or 300 for the second. A room of 0, before
        // the pane has a width, leaves the stored width as it is.
        for (int c = 1; c <= 2; ++c) {
            const int width = view::ErrorListWidth(c);
            grid->setColumnWidth(c - 1, room > 0 && width >= room ? (c == 1 ? 200 : 300) : width);
        }
    }
    // Must follow the column widths, because the height of wrapped text depends on them.
    grid->resizeRowsToContents();
    grid->setUpdatesEnabled(true);
    // Making the first row current lets jump and copy work at once, without a click.
    if (!content.rows.empty())
        grid->setCurrentCell(0, 0);
    filling_ = false;
}

// Null means the summary page is in front; callers use this to tell whether there is a row to act
// on.
QTableWidget *ResultWindowFrame::shownList() const
{
    QWidget *current = stack_->currentWidget();
    return current == faReport1 || current == faReport2 ? static_cast<QTableWidget *>(current) : nullptr;
}

void ResultWindowFrame::updateRowTools()
{
    // The list shows its current row selected also while the tree has the focus (a node's list opens
    // on its first finding): the tools follow that row, so that what is shown is what they act on.
    QTableWidget *grid = shownList();
    const bool row = grid && grid->rowCount() > 0 && grid->currentRow() >= 0;
    IDM_COPYDATA->setEnabled(row);
    IDM_JUMP->setEnabled(row);
}

void ResultWindowFrame::RaiseJump()
{
    QTableWidget *grid = shownList();
    if (!grid)
        return;
    const int row = grid->currentRow();
    // Without a current row the value is empty; jump() is still asked, and its raise flag decides
    // whether the signal goes out.
    const QString value = row >= 0 && grid->item(row, 0) ? grid->item(row, 0)->data(kRowValueRole).toString() : QString();
    view::JumpRequest request = jump(SelectedKey(), value, grid == faReport2);
    // A finding names its item in brackets ("[作成者] 作成者を記入して下さい。"): the main window shows
    // the record at that item.
    const QString message = row >= 0 && grid->item(row, 0) ? grid->item(row, 0)->text() : QString();
    // In "[作成者] ..." the closing bracket is at index 4, so mid(1, 3) takes 作成者. An index of 1
    // would be an empty pair of brackets and is skipped. A Palam4 that jump() has already set is
    // kept.
    if (request.Palam4.isEmpty() && message.startsWith(u'[') && message.indexOf(u']') > 1)
        request.Palam4 = message.mid(1, message.indexOf(u']') - 1).trimmed();
    if (request.raise)
        emit Jump(request.Palam1, request.Palam2, request.Palam3, request.Palam4, request.Palam5);
}

// Asks for the kind of save, then makes the text, then asks for the file. A cancel at either
// question ends it without a message, and nothing is written before the path is known.
void ResultWindowFrame::SaveResults()
{
    const std::optional<int> type = askSaveType ? askSaveType() : std::nullopt;
    if (!type)
        return;
    const QString text = resultText(*type);
    // Checked before the file dialog, so the user is not asked for a name when there is nothing to
    // save.
    if (text.isEmpty()) {
        ui::MsgBox(QStringLiteral("保存するデータがありません。"), QStringLiteral("データがありません"), ui::Icon::Warning,
                   ui::Buttons::Ok, 0, this);
        return;
    }
    ui::FileRequest request;
    request.kind = ui::FileRequest::Save;
    request.title = saveDialogTitle_;
    request.filter = QStringLiteral("CSV ファイル (*.csv);;すべてのファイル (*.*)");
    // Proposed under the project's name, made a name the file system takes.
    QString name = ConvertText(kojiName_, ConvertTypeOption::WindowsFileNameString, 0, ConvertStringFlags(0), true).trimmed();
    // A project name that is empty after conversion and trimming gives way to a fixed one.
    request.fileName = (name.isEmpty() ? QStringLiteral("チェック結果") : name) + QStringLiteral(".csv");
    const ui::FileAnswer answer = ui::answerer().file(this, request);
    if (answer.isEmpty())
        return;
    QString path = answer.first();
    // Only a name without a suffix gets one: "list" becomes "list.CSV", while "list.txt" stays as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".CSV");
    // Written whole beside the old file and put in its place, so a failed save leaves the old one;
    // what an earlier save into the folder left when it was stopped goes first.
    fs::RemoveAbandonedSaves(QFileInfo(path).absolutePath());
    fs::SaveFile file(path);
    // The steps run in order and stop at the first failure, so commit is reached only after a
    // successful write. All three failures lead to the same message.
    if (!file.open(QIODevice::WriteOnly) || file.write(view::SavedFileBytes(text)) < 0 || !file.commit())
        ui::MsgBox(QStringLiteral("チェック結果をファイル「%1」に保存できませんでした。\n"
                                  "保存先のフォルダに書き込めるか、ファイルが他のプログラムで開かれていないかを確かめて、"
                                  "もう一度保存してください。")
                       .arg(DisplayPath(path)),
                   QStringLiteral("チェック結果の保存"), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
}

void ResultWindowFrame::CopySelection()
{
    QTableWidget *grid = shownList();
    if (!grid || shown_.rows.empty())
        return;
    // Starts from the current row and widens over the selected ranges. With current row 3 and
    // ranges 2 to 3 and 6 to 6, copyText gets 2 and 6. Without a current row, first begins at -1
    // and takes the top of the first range instead.
    int first = grid->currentRow(), last = first;
    for (const QTableWidgetSelectionRange &range : grid->selectedRanges()) {
        first = std::min(first < 0 ? range.topRow() : first, range.topRow());
        last = std::max(last, range.bottomRow());
    }
    const QString text = copyText(first, last);
    // An empty text leaves the clipboard as it was.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void ResultWindowFrame::ExpandAll()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QTreeWidgetItemIterator it(tvwMain); *it; ++it) {
        // The depth is the number of ancestors, 0 for a top item. Items deeper than expandDepth_
        // keep their present state.
        int depth = 0;
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++depth;
        if (depth <= expandDepth_)
            (*it)->setExpanded(true);
    }
    // Expanding shifts the rows, so the current item, or else the first one, is scrolled back into
    // view.
    if (QTreeWidgetItem *item = tvwMain->currentItem() ? tvwMain->currentItem() : tvwMain->topLevelItem(0))
        tvwMain->scrollToItem(item);
    QApplication::restoreOverrideCursor();
}

void ResultWindowFrame::Collapse()
{
    QTreeWidgetItem *item = tvwMain->currentItem();
    if (!item)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Climbs to the ancestor directly below the top item, which stays visible after collapsing. An
    // item already at that level, or the top item itself, is kept.
    while (item->parent() && item->parent()->parent())
        item = item->parent();
    // Only the children of the top item are closed; the top item stays open, so its categories
    // remain in view.
    if (QTreeWidgetItem *root = tvwMain->topLevelItem(0))
        for (int i = 0; i < root->childCount(); ++i)
            root->child(i)->setExpanded(false);
    // Goes through SelectNode so that the page is refreshed even when the item was already
    // current.
    SelectNode(ItemKey(item));
    QApplication::restoreOverrideCursor();
}

// closingList runs while the window is still visible, and ListHide goes out last, so its receivers
// find the window already hidden.
void ResultWindowFrame::CloseList()
{
    closingList();
    hide();
    emit ListHide();
}

void ResultWindowFrame::closeEvent(QCloseEvent *event)
{
    // The close box hides the list; the check keeps it for the next showing.
    event->ignore();
    // Takes the same path as the close tool, so ListHide is emitted whichever way the user closes
    // the list.
    CloseList();
}

} // namespace dt::xmlcc::viewer
