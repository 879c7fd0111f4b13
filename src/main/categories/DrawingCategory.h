// Registers the drawing folders ("drawings": table codes 27 and 31 in the scope) and the special-
// special-provision files ("spec") with the category registry the main window calls.
#pragma once

namespace dt {

void RegisterDrawingModules();

} // namespace dt
