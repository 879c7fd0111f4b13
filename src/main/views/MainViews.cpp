// Selection keys of the main window's views, read the same way by every view rule.
#include "views/MainViews.h"

#include "categories/CategoryModule.h"
#include "common/basMSComctlLib.h"

#include <QTreeWidget>

namespace dt {

QTreeWidgetItem *SelectedNode(const QTreeWidget *tree)
{
    if (!tree)
        return nullptr;
    QTreeWidgetItem *current = tree->currentItem();
    if (current && current->isSelected())
        return current;
    const auto selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem *SelectedRow(const QTreeWidget *list) { return SelectedNode(list); }

SelectionKeys CurrentKeys(const MainViews &views)
{
    SelectionKeys keys;
    if (QTreeWidgetItem *node = SelectedNode(views.tree)) {
        keys.K = ItemKey(node);
        keys.P = ItemKey(node->parent());
    }
    keys.D = ItemKey(SelectedRow(views.docList));
    keys.F = ItemKey(SelectedRow(views.fileList));
    return keys;
}

std::int32_t GetDrawingFolderType(const MainViews &views)
{
    return ItemKey(SelectedNode(views.tree)) == u"drawingf" ? -1 : 0;
}

std::int32_t GetSelectedDrawingID(const MainViews &views)
{
    const SelectionKeys keys = CurrentKeys(views);
    if (keys.K == u"drawings")
        return KeyToID(keys.D, QStringLiteral("docdrws"));
    if (keys.K == u"drawingf")
        return KeyToID(keys.D, QStringLiteral("docdrwf"));
    return 0;
}

namespace {
struct MeetType
{
    const char *key;
    std::int32_t type;
};
constexpr MeetType kMeetTypes[] = {{"meet_shiji", 1},   {"meet_shodaku", 2}, {"meet_kyogi", 3},
                                   {"meet_teishutsu", 4}, {"meet_teiji", 5},  {"meet_houkoku", 6},
                                   {"meet_tsuchi", 7},  {"meet_etc", -1}};
} // namespace

bool IsMeetTypeNode(const QString &key)
{
    for (const MeetType &m : kMeetTypes)
        if (key == QLatin1String(m.key))
            return true;
    return false;
}

std::int32_t MeetTypeOfNode(const QString &key)
{
    for (const MeetType &m : kMeetTypes)
        if (key == QLatin1String(m.key))
            return m.type;
    return 0;
}

} // namespace dt
