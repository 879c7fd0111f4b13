// The columns are those of QFileSystemModel: name, size, type, date modified. Only the texts shown
// change; the dialog still sorts and selects by the file system's own values.
#include "platform/ui/FileDialogTexts.h"

#include <QFileDialog>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QTreeView>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

namespace dt::ui {

namespace {

enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

const QLocale &japanese()
{
    static const QLocale locale(QLocale::Japanese, QLocale::Japan);
    return locale;
}

} // namespace

QVariant JapaneseFileColumns::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || index.column() == NameColumn)
        return QIdentityProxyModel::data(index, role);
    const QString path = QIdentityProxyModel::data(index.siblingAtColumn(NameColumn), QFileSystemModel::FilePathRole).toString();
    if (path.isEmpty())
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info(path);
    switch (index.column()) {
    case SizeColumn:
        return info.isDir() ? QString() : japanese().formattedDataSize(info.size(), 0, QLocale::DataSizeTraditionalFormat);
    case TypeColumn:
        if (info.isDir())
            return QStringLiteral("フォルダー");
        return info.suffix().isEmpty() ? QStringLiteral("ファイル") : info.suffix().toUpper() + QStringLiteral(" ファイル");
    case DateColumn:
        return japanese().toString(info.lastModified(), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

void JapaneseFileDialog::setVisible(bool visible)
{
    QFileDialog::setVisible(visible);
    // The dialog makes its widgets when first shown, unless the desktop's own dialog stands in.
    if (!visible || proxyModel() || !findChild<QAbstractItemView *>())
        return;
    setProxyModel(new JapaneseFileColumns(this));
    // The type column is as wide as the longest usual name, which is wider than Qt's English one.
    if (auto *details = findChild<QTreeView *>()) {
        const int wide = details->fontMetrics().horizontalAdvance(QStringLiteral("XLSX ファイル")) + 24;
        if (details->header()->sectionSize(TypeColumn) < wide)
            details->header()->resizeSection(TypeColumn, wide);
    }
}

} // namespace dt::ui
