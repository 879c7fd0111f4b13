// What follows every question the user answered, whoever answered it: the seam's Qt dialogs and its
// scripted answerer call it, and so does a window of the program's own that asks with buttons of its
// own once it is answered. The folder listings kept without a watch are dropped, since the user may
// have changed the disk while the question stood.
#pragma once

namespace dt::ui {

void UserAnswered();

} // namespace dt::ui
