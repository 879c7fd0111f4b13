// Column widths of this window are stored the moment the user drags them; placement, splitter and
// error-list widths are shared with the civil window.
#include "xmlcc/viewer/frmCheckReportB.h"

#include "xmlcc/viewer/frmSetColsB.h"

#include <QApplication>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace dt::xmlcc::viewer {

// Listens to the error list and the record grid alone, as the summary's widths are not stored.
// Widths set while a list is being filled are skipped, or filling would overwrite the stored ones.
// A drag changes how text wraps, so the rows are fitted again.
frmCheckReportB::frmCheckReportB(QWidget *owner) : ResultWindowFrame(owner)
{
    for (QTableWidget *grid : {faReport1, faReport2})
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this, grid] {
            if (!filling_) {
                grid->resizeRowsToContents();
                storeColumnWidths(grid);
            }
        });
    runColumnSettings = [](frmSetColsB &dialog) { dialog.exec(); };
}

frmCheckReportB::~frmCheckReportB() = default;

void frmCheckReportB::setRecords(int kind, view::BuildRecordRows rows) { model_.setRecords(kind, std::move(rows)); }

// The name is needed twice: by the model and by the frame, which proposes the saved list under it.
void frmCheckReportB::setKojiName(const QString &name)
{
    model_.setKojiName(name);
    kojiName_ = name;
}

void frmCheckReportB::setErrorLogs(std::shared_ptr<const CErrorLogs> logs)
{
    // The model must have the logs before buildTree, which reads the tree from it.
    model_.setErrorLogs(std::move(logs));
    buildTree();
}

void frmCheckReportB::nodeShown(const view::ReportNode *)
{
    // The focus is moved only once the window and its tree are visible.
    if (isVisible() && tvwMain->isVisible())
        tvwMain->setFocus();
}

void frmCheckReportB::showSummary(const view::ReportNode *node)
{
    const std::pair<int, int> block = model_.SummaryBlock(node ? node->key : QString());
    // A block that starts at row 3 scrolls back to row 0, bringing the rows above it into view;
    // one that starts at row 12 scrolls back to row 12.
    showSummaryRows(model_.SummaryRows(), {16, 795, 315, QColor(221, 248, 255)}, block, {-1, -1},
                    block.first == 3 ? 0 : block.first);
}

QString frmCheckReportB::resultText(int saveType) const
{
    // Override cursors stack, so each one set needs its restore; a return added in between would
    // leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = saveType == 0 ? model_.ShownText(SelectedKey(), shown_) : model_.AllText();
    QApplication::restoreOverrideCursor();
    return text;
}

void frmCheckReportB::storeColumnWidths(QTableWidget *grid)
{
    if (grid == faReport2 && shown_.recordGrid) {
        // Entries keep their place and visibility; a shown column's entry takes the dragged width.
        const int kind = shown_.recordCategory;
        QStringList entries = view::ReadBuildColumnEntries(kind);
        for (QString &text : entries) {
            view::ColumnEntry entry = view::ParseColumnEntry(text);
            // Columns are matched by id, not position: with ids 0 and 2 shown, the second column's
            // width goes to entry 2, and hidden entry 1 keeps its own.
            for (int c = 0; c < int(shown_.columns.size()) && c < grid->columnCount(); ++c)
                if (shown_.columns[std::size_t(c)].id == entry.id)
                    entry.widthText = QString::number(grid->columnWidth(c));
            text = entry.text();
        }
        view::WriteBuildColumnEntries(kind, entries);
    } else if (grid == faReport1 && grid->columnCount() == 2) {
        // The stored error list widths count from 1, the grid's columns from 0.
        view::SetErrorListWidth(1, grid->columnWidth(0));
        view::SetErrorListWidth(2, grid->columnWidth(1));
    }
}

void frmCheckReportB::ColumnSettings()
{
    QString caption;
    const view::ReportNode *node = ListNode(caption);
    if (!node)
        return;
    const bool record = shown_.recordGrid;
    const int kind = shown_.recordCategory;
    frmSetColsB dialog(this);
    if (record) {
        QStringList titles;
        // The titles are listed by column id, 0 to 5, whatever order the stored entries are in.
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
    // Unless the dialog reports an edit, nothing is stored and the list is not rebuilt.
    if (!dialog.Edit())
        return;
    const QStringList data = dialog.ListData();
    if (record) {
        view::WriteBuildColumnEntries(kind, data);
    } else {
        // toInt gives 0 for a missing or non-numeric entry.
        view::SetErrorListWidth(1, data.value(0).toInt());
        view::SetErrorListWidth(2, data.value(1).toInt());
    }
    // The list is rebuilt from what was just stored.
    SelectNode(node->key);
}

} // namespace dt::xmlcc::viewer
