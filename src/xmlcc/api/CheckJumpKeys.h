// The category keys of a jump to a record: the check result windows send them with their Jump
// event, the main window's search and broken-link list use them too, and the main window looks
// every one up here. One table, so that a key one side sends is a key the other side knows.
#pragma once

#include <QStringView>

namespace dt::jump {

// What the main window does for a key: open the construction information at a field, open the
// building layer list, or select the category node and the record's row (rowPrefix + id).
enum class JumpKind { ProjectInfo, BuildLayerList, Record };

struct JumpKey
{
    const char *key;
    JumpKind kind;
    const char *rowPrefix; // the document list's row keys of the category (Record only)
};

inline constexpr JumpKey kJumpKeys[] = {
    {"index", JumpKind::ProjectInfo, nullptr},
    {"index_c", JumpKind::ProjectInfo, nullptr},
    {"index_d", JumpKind::ProjectInfo, nullptr},
    {"b_drfcom", JumpKind::BuildLayerList, nullptr},
    {"drawings", JumpKind::Record, "docdrws"},
    {"spec", JumpKind::Record, "docspec"},
    {"meet", JumpKind::Record, "docmeet"},
    {"plan", JumpKind::Record, "docplan"},
    {"drawingf", JumpKind::Record, "docdrwf"},
    {"othrs", JumpKind::Record, "docothrs"},
    {"facility", JumpKind::Record, "docfacility"},
    {"b_plan", JumpKind::Record, "docb_plan"},
    {"b_sched", JumpKind::Record, "docb_sched"},
    {"b_meet", JumpKind::Record, "docb_meet"},
    {"b_mater", JumpKind::Record, "docb_mater"},
    {"b_proce", JumpKind::Record, "docb_proce"},
    {"b_inspe", JumpKind::Record, "docb_inspe"},
    {"b_salva", JumpKind::Record, "docb_salva"},
    {"b_drawf", JumpKind::Record, "docb_drawf"},
    {"b_maint", JumpKind::Record, "docb_maint"},
    {"b_othrs", JumpKind::Record, "docb_othrs"},
};

// The entry of the key (compared exactly, as both sides write them in lower case); nullptr when
// the key is none of the table's.
inline const JumpKey *FindJumpKey(QStringView key)
{
    for (const JumpKey &entry : kJumpKeys)
        if (key == QLatin1String(entry.key))
            return &entry;
    return nullptr;
}

} // namespace dt::jump
