// The screen's mouse pointer and the guard that changes it for the life of one object: long
// operations hold an hourglass guard, dialogs a default-pointer guard, and each guard puts back the
// pointer it found when it goes, so nested guards unwind in reverse order.
#pragma once

namespace dt {

// Pointer codes as stored settings and older callers know them.
enum class MousePointer : int { Default = 0, Hourglass = 11 };

// The pointer the whole application shows. Only this module changes the application's override
// cursor; code that wants another pointer for a while holds a guard.
MousePointer ScreenMousePointer();
void SetScreenMousePointer(MousePointer pointer);

// Shows the given pointer from creation to release, then sets the pointer it found again (the one
// remembered, not the default, so releasing guards out of order leaves what the last release set).
template <MousePointer Shown>
class ScreenPointerGuard
{
public:
    ScreenPointerGuard() : previous_(ScreenMousePointer()) { SetScreenMousePointer(Shown); }
    ~ScreenPointerGuard() { SetScreenMousePointer(previous_); }
    ScreenPointerGuard(const ScreenPointerGuard &) = delete;
    ScreenPointerGuard &operator=(const ScreenPointerGuard &) = delete;

private:
    MousePointer previous_;
};

using PointerHourglass = ScreenPointerGuard<MousePointer::Hourglass>;
using PointerDefault = ScreenPointerGuard<MousePointer::Default>;
// The name the component libraries give the hourglass guard.
using Hourglass = ScreenPointerGuard<MousePointer::Hourglass>;

} // namespace dt
