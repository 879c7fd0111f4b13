// The folder tree of the main window: the fixed category nodes of the applied index standard, the
// record and sub-folder nodes the category modules give, and the record counts kept in the node
// tags (painted by NodeCountDelegate). Every step ignores its own failure: a node or list that
// cannot be made is skipped and the rest of the tree is still built.
#pragma once

#include "categories/CategoryData.h"

#include <QIcon>
#include <QString>
#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

inline constexpr int kImageKeyRole = Qt::UserRole + 3; // "koji", "close", "docclose" of a node

// One-time set-up of the tree: look, indentation 360 twips, the count painter, item height.
void SetUpFolderTree(QTreeWidget *tree);

// The icon of an image key ("koji", "close", "docclose"); the selected look ("open", "docopen")
// is the icon's Selected mode.
QIcon FolderTreeIcon(const QString &imageKey);
// Adds a node as the last child of parent (top level for none) with the key, text and image key
// ("koji", "close" folders, "docclose" records). The node, or nullptr for no tree.
QTreeWidgetItem *AddFolderNode(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &key,
                               const QString &text, const QString &imageKey);

// Caption of a fixed node for an index standard ("drawings" → "発注図面 <DRAWINGS>" for 1 and 2).
QString FolderCaption(const QString &key, int indexRule);
// True when the index standard has the `facility` node (2, 7 and 11).
bool HasFacilityFolder(int indexRule);

void BuildFolderTree(QTreeWidget *tree);
void BuildCivilFolderTree(QTreeWidget *tree);
void BuildBuildingFolderTree(QTreeWidget *tree);
void AddBuildingFolderNode(QTreeWidget *tree, const QString &kindKey, const QString &caption);

// "" for n ≤ 0, else "(n)".
QString FormatNodeCount(std::int32_t count);
void UpdateFolderNodeCounts(QTreeWidget *tree);
void UpdateCivilNodeCounts(QTreeWidget *tree);
void UpdateBuildingNodeCounts(QTreeWidget *tree);

void RefreshPlanFolderNode(QTreeWidget *tree);
void RefreshSpecFolderNode(QTreeWidget *tree);
void RefreshDrawingSFolderNode(QTreeWidget *tree);
void RefreshDrawingFFolderNode(QTreeWidget *tree);
void RefreshFacilityFolderNode(QTreeWidget *tree);
void RefreshOthrsFolderNodes(QTreeWidget *tree);
void RefreshMeetFolderNodes(QTreeWidget *tree);
void RedrawFolderTree(QTreeWidget *tree);
// The counts of the folder nodes of one category, the one a change touched.
void RefreshCategoryFolderNodes(QTreeWidget *tree, const CategoryItem &item);

// Number of ancestors: root 0, a category node 1; 0 for no node.
int GetNodeDepth(const QTreeWidgetItem *node);
// Expands every node of depth ≤ depth, then scrolls root (or the selected node) into view.
void ExpandFolderTree(QTreeWidget *tree, int depth = 2);
// Collapses every node of exactly depth; returns the selected node's ancestor (or itself) of depth
// ≤ depth, now selected, for which the caller handles a node click; nullptr when there is none.
QTreeWidgetItem *CollapseFolderTree(QTreeWidget *tree, int depth = 1);

} // namespace dt
