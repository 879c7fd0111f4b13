// The columns are those of QFileSystemModel: name, size, type, date modified. Only the texts shown
// change; the dialog still sorts and selects by the file system's own values.
#include "platform/ui/FileDialogTexts.h"

#include "platform/fs/ProjectWork.h"
#include "platform/ui/ColumnWidths.h"

#include <QFileDialog>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QTreeView>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <vector>

namespace dt::ui {

namespace {

enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

const QLocale &japanese()
{
    static const QLocale locale(QLocale::Japanese, QLocale::Japan);
    return locale;
}

QString sizeText(qint64 bytes)
{
    return japanese().formattedDataSize(bytes, 0, QLocale::DataSizeTraditionalFormat);
}

QString dateText(const QDateTime &when)
{
    return japanese().toString(when, QLocale::ShortFormat);
}

// What the program keeps in a project folder for itself alone, nothing to open or save into: the
// folder of a project's unfinished changes, and the side files of an open database (a name that ends
// as one does but stands beside no file of its stem is the user's own).
bool programsOwn(const QFileSystemModel &files, const QModelIndex &entry)
{
    const QString name = files.fileName(entry);
    if (files.isDir(entry))
        return name == QLatin1String(kProjectWorkFolder);
    for (const char *suffix : kDatabaseSideSuffixes) {
        const QLatin1String side(suffix);
        if (name.size() > side.size() && name.endsWith(side)) {
            const QString path = files.filePath(entry);
            return QFileInfo(path.left(path.size() - side.size())).isFile();
        }
    }
    return false;
}

// Makes the dialog as much wider as its columns side by side need, with room for a vertical scroll
// bar, so that the last of them does not run past the view's edge; as far as the screen allows, the
// dialog kept centred where it opened.
void fitColumns(QDialog *dialog, QTreeView *details)
{
    QHeaderView *header = details->header();
    // The last column at its own width, not spread over the rest of the view.
    const bool stretched = header->stretchLastSection();
    header->setStretchLastSection(false);
    const int columns = header->length();
    header->setStretchLastSection(stretched);
    const int room = details->width() - 2 * details->frameWidth()
                     - details->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, details);
    if (columns <= room)
        return;
    const QRect frame = dialog->frameGeometry();
    const QRect screen = dialog->screen()->availableGeometry();
    const int grow = std::min(columns - room, screen.width() - frame.width());
    if (grow <= 0)
        return;
    const int left = std::clamp(frame.x() - grow / 2, screen.left(), std::max(screen.left(), screen.x() + screen.width() - frame.width() - grow));
    dialog->resize(dialog->width() + grow, dialog->height());
    dialog->move(left, frame.y());
}

} // namespace

QVariant JapaneseFileColumns::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || index.column() == NameColumn)
        return QSortFilterProxyModel::data(index, role);
    const QString path = QSortFilterProxyModel::data(index.siblingAtColumn(NameColumn), QFileSystemModel::FilePathRole).toString();
    if (path.isEmpty())
        return QSortFilterProxyModel::data(index, role);
    const QFileInfo info(path);
    switch (index.column()) {
    case SizeColumn:
        return info.isDir() ? QString() : sizeText(info.size());
    case TypeColumn:
        if (info.isDir())
            return QStringLiteral("フォルダー");
        return info.suffix().isEmpty() ? QStringLiteral("ファイル") : info.suffix().toUpper() + QStringLiteral(" ファイル");
    case DateColumn:
        return dateText(info.lastModified());
    default:
        return QSortFilterProxyModel::data(index, role);
    }
}

void JapaneseFileColumns::sort(int column, Qt::SortOrder order)
{
    // The rows keep the source's order, which the file system model sorts by its own values.
    if (sourceModel())
        sourceModel()->sort(column, order);
}

bool JapaneseFileColumns::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files)
        return true;
    return !programsOwn(*files, files->index(sourceRow, NameColumn, sourceParent));
}

void JapaneseFileDialog::setPrompt(const QString &prompt)
{
    prompt_ = prompt;
    if (!prompt.isEmpty())
        setOption(QFileDialog::DontUseNativeDialog);
    if (promptLabel_)
        promptLabel_->setText(prompt);
}

void JapaneseFileDialog::showPrompt()
{
    // The dialog lays its widgets out in one grid: each moves one row down, the prompt takes the top row.
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return;
    struct Placed
    {
        QLayoutItem *item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    while (grid->count() > 0) {
        Placed p{};
        grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        p.item = grid->takeAt(0);
        placed.push_back(p);
    }
    for (const Placed &p : placed)
        grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
    promptLabel_ = new QLabel(prompt_, this);
    promptLabel_->setWordWrap(true);
    grid->addWidget(promptLabel_, 0, 0, 1, grid->columnCount());
}

void JapaneseFileDialog::setVisible(bool visible)
{
    QFileDialog::setVisible(visible);
    if (visible && !prompt_.isEmpty() && !promptLabel_ && findChild<QAbstractItemView *>())
        showPrompt();
    // The dialog makes its widgets when first shown, unless the desktop's own dialog stands in.
    if (!visible || proxyModel() || !findChild<QAbstractItemView *>())
        return;
    // The views let go of the folder and rows they show before they take the new model, which does
    // not take indexes of the file system model; then the dialog shows its folder again (the name
    // typed stays).
    QList<std::pair<QAbstractItemView *, QPersistentModelIndex>> shown;
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
        if (view->selectionModel())
            view->selectionModel()->clear();
        shown.append({view, view->rootIndex()});
        view->setRootIndex(QModelIndex());
    }
    auto *columns = new JapaneseFileColumns(this);
    setProxyModel(columns);
    for (const auto &[view, root] : shown)
        if (view->model() == columns)
            view->setRootIndex(columns->mapFromSource(root));
    // The type column is as wide as the longest usual name, which is wider than Qt's English one; the
    // size and date columns show the longest size in bytes (larger sizes are written in KB and up, with
    // shorter units) and a date and time of two-digit month, day and hour whole in the view's font.
    if (auto *details = findChild<QTreeView *>()) {
        const int wide = details->fontMetrics().horizontalAdvance(QStringLiteral("XLSX ファイル")) + 24;
        if (details->header()->sectionSize(TypeColumn) < wide)
            details->header()->resizeSection(TypeColumn, wide);
        WidenColumnFor(details, SizeColumn, sizeText(1023));
        WidenColumnFor(details, DateColumn, dateText(LongestDateTime()));
        fitColumns(this, details);
    }
}

} // namespace dt::ui
