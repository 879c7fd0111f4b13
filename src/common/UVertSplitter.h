// The vertical bar between two panes (a SplitterControl whose groove runs top to bottom, its dark line a
// pixel left of the middle).
#pragma once

#include "common/SplitterControl.h"

#include <QColor>

namespace dt {

class UVertSplitter : public SplitterControl
{
    Q_OBJECT
public:
    // One groove line, in twips from the control's top-left corner.
    struct Line
    {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QColor color;
    };

    explicit UVertSplitter(QWidget *parent = nullptr);

    // The groove lines for the control's present size.
    Line Line1() const;
    Line Line2() const;

protected:
    double GrooveTwips() const override;
};

} // namespace dt
