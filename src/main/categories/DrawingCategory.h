// Registers the drawing folders ("drawings": table codes 27 and 31 in the scope) and the special-
// special-provision files ("spec") with the category registry the main window calls, with what the
// window hands them.
#pragma once

#include "categories/CategoryServices.h"

namespace dt {

void RegisterDrawingModules(const CategoryServices &services);

} // namespace dt
