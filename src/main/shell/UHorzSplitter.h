// The thin horizontal bar the user drags to move a border between the main window's panes (a
// SplitterControl whose groove runs across, on the middle pixel row); the window decides where the bar
// may go (SplitterDrag) and lays the panes out when it is released.
#pragma once

#include "common/SplitterControl.h"

namespace dt {

class UHorzSplitter : public SplitterControl
{
    Q_OBJECT

public:
    explicit UHorzSplitter(QWidget *parent = nullptr);

    // Tops of the two groove lines in twips inside the bar: the first on a whole pixel in the
    // middle, the second one pixel lower.
    double Line1Y() const;
    double Line2Y() const;

protected:
    double GrooveTwips() const override { return Line1Y(); }
};

} // namespace dt
