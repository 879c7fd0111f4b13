// The document and file lists of the main window (report-style QTreeWidgets): set-up, the small
// icons ("DOCUMENT", "UNKNOWN", file types by upper-case extension), the column and row services the
// category modules use, clearing, and the row moves of the display order.
#pragma once

#include <QIcon>
#include <QString>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

inline constexpr int kListIconKeyRole = Qt::UserRole + 4; // small-icon key of a row

void SetUpDocumentList(QTreeWidget *list);
void SetUpFileList(QTreeWidget *list);
// Removes all columns and rows; the list is hidden while it works.
void ClearListView(QTreeWidget *list);

// Adds a column: key (kept in the header's data), caption, width in twips, alignment; returns its
// index.
int AddListColumn(QTreeWidget *list, const QString &key, const QString &caption, double widthTwips,
                  Qt::Alignment alignment = Qt::AlignLeft);
// The index of the column with the key, -1 when none.
int ListColumnIndex(const QTreeWidget *list, const QString &key);
// Adds a row at the end with the key and small-icon key.
QTreeWidgetItem *AddListRow(QTreeWidget *list, const QString &key, const QString &iconKey, const QString &text);
void SetListRowIcon(QTreeWidgetItem *row, const QString &iconKey);

// The icon of a small-icon key: "DOCUMENT", "UNKNOWN", or an upper-case extension registered with
// the file's icon; an unregistered key gives "UNKNOWN".
QIcon ListSmallIcon(const QString &key);
// The key of a file's icon: its upper-case extension, registered from the file's shell icon on
// first use; "UNKNOWN" when the file does not exist or has no icon.
QString FileIconKey(const QString &path);
// The file's small icon, or a null icon when the file does not exist.
QIcon GetSmallFileTypeIcon(const QString &path);

// Exchanges the selected row with the one above / below (texts, tag, icon, key) and moves the
// selection with it; false when nothing moved.
bool MoveListItemUp(QTreeWidget *list);
bool MoveListItemDown(QTreeWidget *list);

} // namespace dt
