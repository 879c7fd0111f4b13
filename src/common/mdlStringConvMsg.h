// Showing the automatic-conversion notice after an edit was saved, unless the user chose not to
// see it again (Options\AutoConvertNoMessage).
#pragma once

class QWidget;

namespace dt {

// Shows the notes of the last conversion modally (owned by the owner when given, which gets the
// focus back afterwards). Nothing when there are no notes, nor, unless forced, when the user
// chose not to see the notice again. Ticking "do not show again" stores that choice.
void ShowConversionNotice(QWidget *owner = nullptr, bool force = false);

} // namespace dt
