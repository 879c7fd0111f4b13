// The window keeps only what the widgets need: the content of the shown list (with each row's
// value for the jump) and which list had the focus last. Column widths are stored the moment the
// user drags them; placement, splitter and error-list widths are shared with the civil window.
#include "xmlcc/viewer/frmCheckReportB.h"

#include "common/basMSComctlLib.h"
#include "common/basScreen.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/settings/mdlCheckSettings.h"
#include "xmlcc/viewer/ResultWindowFrame.h"
#include "xmlcc/viewer/cOutlookLikeTree.h"
#include "xmlcc/viewer/frmSelectSave.h"
#include "xmlcc/viewer/frmSetColsB.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace dt::xmlcc::viewer {

frmCheckReportB::frmCheckReportB(QWidget *owner) : QMainWindow(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("チェック結果"));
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
    IDM_PopCopy = new QAction(QStringLiteral("コピー(&C)"), this);
    IDM_PopCopy->setObjectName(QStringLiteral("IDM_PopCopy"));
    connect(IDM_CLOSE, &QAction::triggered, this, &frmCheckReportB::CloseList);
    connect(IDM_JUMP, &QAction::triggered, this, &frmCheckReportB::RaiseBuildJump);
    connect(IDM_SAVEDATA, &QAction::triggered, this, &frmCheckReportB::SaveBuildResults);
    connect(IDM_COPYDATA, &QAction::triggered, this, &frmCheckReportB::CopyBuildSelection);
    connect(IDM_PopCopy, &QAction::triggered, this, &frmCheckReportB::CopyBuildSelection);
    connect(IDM_EXPAND, &QAction::triggered, this, &frmCheckReportB::ExpandAll);
    connect(IDM_COLLAPSE, &QAction::triggered, this, &frmCheckReportB::Collapse);
    connect(IDM_OPTION, &QAction::triggered, this, &frmCheckReportB::ColumnSettings);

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
    faReport0->horizontalHeader()->hide();
    faReport0->verticalHeader()->hide();
    faReport0->setSelectionMode(QAbstractItemView::NoSelection);
    for (QTableWidget *grid : {faReport1, faReport2}) {
        grid->verticalHeader()->hide();
        grid->installEventFilter(this);
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid] {
            focusList_ = grid;
            RaiseBuildJump();
        });
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &pos) {
            QMenu menu(this);
            menu.addAction(IDM_PopCopy);
            focusList_ = grid;
            menu.exec(grid->viewport()->mapToGlobal(pos));
        });
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this, grid] {
            if (!filling_) {
                grid->resizeRowsToContents();
                storeColumnWidths(grid);
            }
        });
    }
    tvwMain->installEventFilter(this);
    setCentralWidget(splitter_);
    connect(tvwMain, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { nodeSelected(item); });
    connect(splitter_, &QSplitter::splitterMoved, this, [](int pos) {
        SaveCheckSetting(kCheckSection, QStringLiteral("SplitterLeft"), qRound(PixelsToTwipsX(pos)));
    });

    askSaveType = [this]() -> std::optional<int> {
        frmSelectSave dialog(this);
        dialog.exec();
        return dialog.Edit() ? std::optional<int>(dialog.SaveType()) : std::nullopt;
    };
    runColumnSettings = [](frmSetColsB &dialog) { dialog.exec(); };
    for (QAction *tool : {IDM_JUMP, IDM_SAVEDATA, IDM_COPYDATA, IDM_OPTION})
        tool->setEnabled(false);
    RestoreResultPlacement(*this, *splitter_);
    placementRestored_ = true;
}

frmCheckReportB::~frmCheckReportB()
{
    if (placementRestored_)
        StoreResultPlacement(*this);
}

void frmCheckReportB::setRecords(int kind, view::BuildRecordRows rows) { model_.setRecords(kind, std::move(rows)); }

void frmCheckReportB::setKojiName(const QString &name) { model_.setKojiName(name); }

void frmCheckReportB::setErrorLogs(std::shared_ptr<const CErrorLogs> logs)
{
    model_.setErrorLogs(std::move(logs));
    buildTree();
}

void frmCheckReportB::buildTree()
{
    const QSignalBlocker block(tvwMain);
    tvwMain->clear();
    QHash<QString, QTreeWidgetItem *> items;
    for (const view::ReportNode &node : model_.Nodes()) {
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
    for (const view::ReportNode &node : model_.Nodes())
        items.value(node.key)->setExpanded(node.expanded);
    if (QTreeWidgetItem *root = items.value(QStringLiteral("root")))
        tvwMain->setCurrentItem(root);
    nodeSelected(tvwMain->currentItem());
}

QString frmCheckReportB::SelectedKey() const
{
    QTreeWidgetItem *item = tvwMain->currentItem();
    return item ? ItemKey(item) : QString();
}

void frmCheckReportB::SelectNode(const QString &key)
{
    if (QTreeWidgetItem *item = FindNodeByKey(tvwMain, key)) {
        if (tvwMain->currentItem() == item)
            nodeSelected(item);
        else
            tvwMain->setCurrentItem(item);
    }
}

void frmCheckReportB::nodeSelected(QTreeWidgetItem *item)
{
    const view::ReportNode *node = item ? model_.Node(ItemKey(item)) : nullptr;
    const bool summary = !node || node->kind == view::NodeKind::Root || node->kind == view::NodeKind::Category;
    IDM_SAVEDATA->setEnabled(!summary);
    IDM_OPTION->setEnabled(!summary);
    if (summary) {
        IDM_COPYDATA->setEnabled(false);
        IDM_JUMP->setEnabled(false);
        shown_ = {};
        showSummary(node ? node->key : QString());
    } else {
        CreateLog();
    }
    if (isVisible() && tvwMain->isVisible())
        tvwMain->setFocus();
}

void frmCheckReportB::showSummary(const QString &nodeKey)
{
    const std::vector<view::SummaryRow> rows = model_.SummaryRows();
    faReport0->setUpdatesEnabled(false);
    faReport0->clearSpans();
    faReport0->clear();
    faReport0->setColumnCount(6);
    faReport0->setRowCount(int(rows.size()));
    const int widths[6] = {0, 2000, 3000, 1500, 1500, 0};
    for (int c = 0; c < 6; ++c)
        faReport0->setColumnWidth(c, TwipsToPixelsX(widths[c]));
    const auto [blockFirst, blockLast] = model_.SummaryBlock(nodeKey);
    for (int r = 0; r < int(rows.size()); ++r) {
        const view::SummaryRow &row = rows[std::size_t(r)];
        for (int c = 1; c <= 4; ++c) {
            auto *cell = new QTableWidgetItem(row.cells[std::size_t(c)]);
            cell->setTextAlignment(c == 2 && r >= 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            if (r == 0)
                cell->setBackground(QColor(224, 224, 224));
            else if (r == 1)
                cell->setBackground(QColor(255, 255, 153));
            else if (r >= blockFirst && r <= blockLast)
                cell->setBackground(QColor(221, 248, 255));
            faReport0->setItem(r, c, cell);
        }
        faReport0->setRowHeight(r, row.separator ? 0 : TwipsToPixelsY(r == 0 ? 795 : 315));
    }
    faReport0->setSpan(0, 1, 1, 4);
    // The block's text and its total span the block's rows.
    for (int r = 2; r < int(rows.size());) {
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
    if (QTableWidgetItem *title = faReport0->item(0, 1)) {
        QFont font = title->font();
        font.setPointSize(16);
        font.setUnderline(true);
        title->setFont(font);
    }
    if (blockLast >= 0) {
        faReport0->scrollToItem(faReport0->item(blockLast, 2));
        faReport0->scrollToItem(faReport0->item(blockFirst == 3 ? 0 : blockFirst, 2));
    } else {
        faReport0->scrollToTop();
    }
    faReport0->setUpdatesEnabled(true);
    stack_->setCurrentWidget(faReport0);
}

void frmCheckReportB::CreateLog()
{
    const QString key = SelectedKey();
    const view::ReportNode *node = model_.Node(key);
    if (!node || node->kind == view::NodeKind::Root || node->kind == view::NodeKind::Category)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shown_ = model_.CreateLog(key);
    QTableWidget *grid = shown_.recordGrid ? faReport2 : faReport1;
    fillList(grid, shown_);
    stack_->setCurrentWidget(grid);
    QApplication::restoreOverrideCursor();
}

void frmCheckReportB::fillList(QTableWidget *grid, const view::ListContent &content)
{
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
        if (QTableWidgetItem *first = grid->item(r, 0))
            first->setData(kRowValueRole, content.rowValues.value(r));
    }
    if (content.recordGrid) {
        for (int c = 0; c < int(content.columns.size()); ++c)
            grid->setColumnWidth(c, content.columns[std::size_t(c)].width);
    } else {
        // A stored width no narrower than the room beside the tree falls back to its default.
        const int room = std::max(0, stack_->width());
        for (int c = 1; c <= 2; ++c) {
            const int width = view::ErrorListWidth(c);
            grid->setColumnWidth(c - 1, room > 0 && width >= room ? (c == 1 ? 200 : 300) : width);
        }
    }
    grid->resizeRowsToContents();
    grid->setUpdatesEnabled(true);
    if (!content.rows.empty())
        grid->setCurrentCell(0, 0);
    filling_ = false;
}

void frmCheckReportB::storeColumnWidths(QTableWidget *grid)
{
    if (grid == faReport2 && shown_.recordGrid) {
        // Entries keep their place and visibility; a shown column's entry takes the dragged width.
        const int kind = shown_.recordCategory;
        QStringList entries = view::ReadBuildColumnEntries(kind);
        for (QString &text : entries) {
            view::ColumnEntry entry = view::ParseColumnEntry(text);
            for (int c = 0; c < int(shown_.columns.size()) && c < grid->columnCount(); ++c)
                if (shown_.columns[std::size_t(c)].id == entry.id)
                    entry.widthText = QString::number(grid->columnWidth(c));
            text = entry.text();
        }
        view::WriteBuildColumnEntries(kind, entries);
    } else if (grid == faReport1 && grid->columnCount() == 2) {
        view::SetErrorListWidth(1, grid->columnWidth(0));
        view::SetErrorListWidth(2, grid->columnWidth(1));
    }
}

QTableWidget *frmCheckReportB::shownList() const
{
    QWidget *current = stack_->currentWidget();
    return current == faReport1 || current == faReport2 ? static_cast<QTableWidget *>(current) : nullptr;
}

void frmCheckReportB::setListFocus(QTableWidget *grid)
{
    focusList_ = grid;
    const bool rows = grid && grid->rowCount() > 0;
    IDM_COPYDATA->setEnabled(rows);
    IDM_JUMP->setEnabled(rows);
}

bool frmCheckReportB::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == faReport1 || watched == faReport2)
            setListFocus(static_cast<QTableWidget *>(watched));
        else if (watched == tvwMain)
            setListFocus(nullptr);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmCheckReportB::RaiseBuildJump()
{
    QTableWidget *grid = focusList_ && focusList_ == shownList() ? focusList_ : nullptr;
    if (!grid)
        return;
    const int row = grid->currentRow();
    const QString value = row >= 0 && grid->item(row, 0) ? grid->item(row, 0)->data(kRowValueRole).toString() : QString();
    const view::JumpRequest request = model_.Jump(SelectedKey(), value, grid == faReport2);
    if (request.raise)
        emit Jump(request.Palam1, request.Palam2, request.Palam3, request.Palam4, request.Palam5);
}

void frmCheckReportB::SaveBuildResults()
{
    const std::optional<int> type = askSaveType ? askSaveType() : std::nullopt;
    if (!type)
        return;
    QString text;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        text = *type == 0 ? model_.ShownText(SelectedKey(), shown_) : model_.AllText();
        QApplication::restoreOverrideCursor();
    }
    if (text.isEmpty()) {
        ui::MsgBox(QStringLiteral("保存するデータがありません。"), QStringLiteral("データがありません"), ui::Icon::Warning,
                   ui::Buttons::Ok, 0, this);
        return;
    }
    ui::FileRequest request;
    request.kind = ui::FileRequest::Save;
    request.filter = QStringLiteral("CSV ファイル (*.csv);;すべてのファイル (*.*)");
    const ui::FileAnswer answer = ui::answerer().file(this, request);
    if (answer.isEmpty())
        return;
    QString path = answer.first();
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".CSV");
    // Written whole beside the old file and put in its place, so a failed save leaves the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(view::SavedFileBytes(text)) < 0 || !file.commit())
        ui::MsgBox(QStringLiteral("チェック結果をファイル「%1」に保存できませんでした。\n"
                                  "保存先のフォルダに書き込めるか、ファイルが他のプログラムで開かれていないかを確かめて、"
                                  "もう一度保存してください。")
                       .arg(QDir::toNativeSeparators(path)),
                   QStringLiteral("チェック結果の保存"), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
}

void frmCheckReportB::CopyBuildSelection()
{
    QTableWidget *grid = shownList();
    if (!grid || shown_.rows.empty())
        return;
    int first = grid->currentRow(), last = first;
    for (const QTableWidgetSelectionRange &range : grid->selectedRanges()) {
        first = std::min(first < 0 ? range.topRow() : first, range.topRow());
        last = std::max(last, range.bottomRow());
    }
    const QString text = view::BuildResultModel::CopyText(shown_, first, last);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void frmCheckReportB::ExpandAll()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QTreeWidgetItemIterator it(tvwMain); *it; ++it)
        (*it)->setExpanded(true);
    if (QTreeWidgetItem *item = tvwMain->currentItem() ? tvwMain->currentItem() : tvwMain->topLevelItem(0))
        tvwMain->scrollToItem(item);
    QApplication::restoreOverrideCursor();
}

void frmCheckReportB::Collapse()
{
    QTreeWidgetItem *item = tvwMain->currentItem();
    if (!item)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    while (item->parent() && item->parent()->parent())
        item = item->parent();
    if (QTreeWidgetItem *root = tvwMain->topLevelItem(0))
        for (int i = 0; i < root->childCount(); ++i)
            root->child(i)->setExpanded(false);
    SelectNode(ItemKey(item));
    QApplication::restoreOverrideCursor();
}

void frmCheckReportB::CloseList()
{
    hide();
    emit ListHide();
}

void frmCheckReportB::ColumnSettings()
{
    const view::ReportNode *node = model_.Node(SelectedKey());
    const view::ReportNode *parent = node ? model_.Node(node->parentKey) : nullptr;
    if (!node || !parent || !shownList())
        return;
    const bool record = shown_.recordGrid;
    const int kind = shown_.recordCategory;
    QString caption = u'[' + parent->text + QStringLiteral(" - ") + node->text + u']';
    frmSetColsB dialog(this);
    if (record) {
        QStringList titles;
        for (int id = 0; id < 6; ++id)
            titles << view::BuildColumnHeader(kind, id);
        dialog.InitList(view::ReadBuildColumnEntries(kind), titles, caption, true);
    } else {
        caption += QStringLiteral("(共通)");
        dialog.InitList({QString::number(view::ErrorListWidth(1)), QString::number(view::ErrorListWidth(2))},
                        {QStringLiteral("項目名"), QStringLiteral("エラーメッセージ")}, caption, false);
    }
    if (runColumnSettings)
        runColumnSettings(dialog);
    if (!dialog.Edit())
        return;
    const QStringList data = dialog.ListData();
    if (record) {
        view::WriteBuildColumnEntries(kind, data);
    } else {
        view::SetErrorListWidth(1, data.value(0).toInt());
        view::SetErrorListWidth(2, data.value(1).toInt());
    }
    // The list is rebuilt from what was just stored.
    SelectNode(node->key);
}

void frmCheckReportB::closeEvent(QCloseEvent *event)
{
    // The close box hides the list; the check keeps it for the next showing.
    event->ignore();
    CloseList();
}

} // namespace dt::xmlcc::viewer
