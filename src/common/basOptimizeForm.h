// The frame of a form: growing a window until its inner area holds a layout given in twips,
// whatever the frame the window system draws around it, and the fixed frame of a dialog.
#pragma once

class QDialog;
class QWidget;

namespace dt {

// Makes the window's inner area at least width × height twips; a size that is not above 0 is left
// as it is. Never shrinks the window.
void FitClientArea(QWidget *form, double width, double height);

// A fixed dialog frame: no minimise or maximise box, not resizable, its size from its layout.
void MakeFixedDialog(QDialog *dialog);

} // namespace dt
