// The pictures of the tools (toolbars, menus, ribbons) and of the main window itself (its icon "FORM",
// the hint picture "HELP", the strips' overflow button "OVERFLOW"): the style's standard icons stand
// in for the image lists. The style decodes every size it ships of a picture when it hands one out,
// so the pictures are kept, at the sizes the window shows them, in one file of the user's cache
// folder; a later start under the same Qt, style and screen reads that file instead of asking the style.
#pragma once

#include <QIcon>
#include <QString>

namespace dt {

// The picture stored under an image name; an empty icon for a name without one.
QIcon ToolIcon(const QString &imageName);

namespace detail {

// Where the pictures are kept between starts.
QString ToolIconCacheFile();
// Forgets the pictures read in this process, so that the next ToolIcon reads or draws them anew.
void ResetToolIcons();

} // namespace detail

} // namespace dt
