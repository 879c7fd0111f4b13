// The node-tag painter for any tree view: after a node is drawn, its Tag text (a count, a note)
// follows the caption in blue up to the tree's right edge. The painting is the folder tree's own
// (NodeCountDelegate); HookTreeNodeTags puts it on one tree at a time and UnhookTreeNodeTags gives
// the tree its earlier delegate back.
#pragma once

#include "common/basMSComctlLib.h"

class QTreeView;

namespace dt {

// The item data role under which a tree node keeps its Tag text.
inline constexpr int NodeTagRole = kItemTagRole;

// Forgets any earlier hook, then (when a tree is given) paints that tree's node tags, keeping the
// tree's earlier delegate to give back.
void HookTreeNodeTags(QTreeView *tree);
// Gives the hooked tree its earlier delegate back (when the tree still exists) and forgets both.
void UnhookTreeNodeTags();
// The tree hooked now, or nothing.
QTreeView *HookedTree();

} // namespace dt
