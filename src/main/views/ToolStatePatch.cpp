// Merging command-state changes: the later one wins per field.
#include "views/ToolStatePatch.h"

namespace dt {

// Lays a later patch over this one in place and returns it, so merges can be chained from oldest
// to newest.
ToolStatePatch &ToolStatePatch::merge(const ToolStatePatch &later)
{
    for (auto it = later.tools.cbegin(); it != later.tools.cend(); ++it) {
        ToolStateChange &mine = tools[it.key()];
        // An unset field means undecided and must not overwrite: enabled=false here and only
        // shortcut=0 later leave both set.
        if (it->enabled)
            mine.enabled = it->enabled;
        if (it->visible)
            mine.visible = it->visible;
        if (it->shortcut)
            mine.shortcut = it->shortcut;
    }
    for (auto it = later.fileRibbonEnabled.cbegin(); it != later.fileRibbonEnabled.cend(); ++it)
        fileRibbonEnabled[it.key()] = it.value();
    for (auto it = later.fileRibbonShown.cbegin(); it != later.fileRibbonShown.cend(); ++it)
        fileRibbonShown[it.key()] = it.value();
    return *this;
}

} // namespace dt
