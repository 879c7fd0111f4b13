// The document and file lists of the main window (report-style QTreeWidgets): set-up, the small
// icons drawn from the rows' icon keys ("DOCUMENT", "UNKNOWN", file types by upper-case extension),
// and the row moves of the display order. The category modules answer the rows (CategoryContentView.h).
#pragma once

#include <QIcon>
#include <QString>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

void SetUpDocumentList(QTreeWidget *list);
void SetUpFileList(QTreeWidget *list);

// The picture of a row's small-icon key (CategoryContentView's kRowIconRole): "DOCUMENT", "UNKNOWN", or
// an upper-case extension, drawn as the desktop's icon of that file type.
QIcon ListSmallIcon(const QString &key);

// Exchanges the selected row with the one above / below (texts, tag, icon, key) and moves the
// selection with it; false when nothing moved.
bool MoveListItemUp(QTreeWidget *list);
bool MoveListItemDown(QTreeWidget *list);

} // namespace dt
