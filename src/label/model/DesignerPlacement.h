// Where the designer window opens and what it keeps of its placement (Label\Window: Left, Top,
// Width, Height in twips and State, 0 normal and 2 maximised). A stored placement that does not
// fit the screen is pulled back onto it, so the window always starts where the user can see it.
#pragma once

namespace dt::label {

struct DesignerPlacement
{
    double Left = 0, Top = 0, Width = 12000, Height = 8010;
    long State = 2;
    friend bool operator==(const DesignerPlacement &, const DesignerPlacement &) = default;
};

// The normal bounds a stored placement gives on a screen of the size (twips): a left or top at or
// below 0 or beyond the screen becomes 0, a width or height at or below 0 or beyond the screen
// 12000 or 8010; a window that would reach past the screen's right or bottom edge is moved back.
DesignerPlacement FitDesignerPlacement(const DesignerPlacement &stored, double screenWidth, double screenHeight);

// The stored placement (defaults for missing values, 0 for a value that is not a number), and its
// store.
DesignerPlacement ReadDesignerPlacement();
void WriteDesignerPlacement(const DesignerPlacement &placement);

} // namespace dt::label
