// The bar between two panes that the user drags, vertical or horizontal. It draws an optional groove
// (a dark and a light one-pixel line along its middle), shows its own mouse cursor and passes its mouse
// events on in twips; the host window moves the bar and lays the panes out in its handlers.
#pragma once

#include <QCursor>
#include <QWidget>

namespace dt {

class SplitterControl : public QWidget
{
    Q_OBJECT

public:
    // Mouse pointers of a control; 99 shows MouseIcon.
    static constexpr int kCustomPointer = 99;

    bool LineVisible() const { return lineVisible_; }
    void setLineVisible(bool visible);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    QCursor MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QCursor &icon);

signals:
    // Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt; x and y in twips in the bar.
    void MouseDown(int Button, int Shift, float x, float y);
    void MouseMove(int Button, int Shift, float x, float y);
    void MouseUp(int Button, int Shift, float x, float y);

protected:
    SplitterControl(Qt::Orientation orientation, const QCursor &icon, QWidget *parent);
    // Where the dark line of the groove lies across the bar, in twips; the light one is a pixel on.
    virtual double GrooveTwips() const = 0;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyCursor();

    Qt::Orientation orientation_;
    bool lineVisible_ = false;
    int mousePointer_ = kCustomPointer;
    QCursor mouseIcon_;
};

} // namespace dt
