// The vertical bar between two panes. It draws an optional groove (a dark and a light one-pixel
// line just left of its middle), shows its own mouse cursor and passes its mouse events on; the
// host window moves the bar and resizes the panes in its handlers.
#pragma once

#include <QColor>
#include <QCursor>
#include <QWidget>

namespace dt {

class UVertSplitter : public QWidget
{
    Q_OBJECT
public:
    // Mouse pointers of a control; 99 shows MouseIcon.
    static constexpr int kCustomPointer = 99;

    // One groove line, in twips from the control's top-left corner.
    struct Line
    {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QColor color;
    };

    explicit UVertSplitter(QWidget *parent = nullptr);

    bool LineVisible() const { return lineVisible_; }
    void setLineVisible(bool visible);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    QCursor MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QCursor &icon);

    // The groove lines for the control's present size.
    Line Line1() const;
    Line Line2() const;

signals:
    // Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt; x and y in twips.
    void MouseDown(int Button, int Shift, float x, float y);
    void MouseMove(int Button, int Shift, float x, float y);
    void MouseUp(int Button, int Shift, float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // x of the dark line in twips: half the width in whole pixels, less one pixel.
    double grooveX() const;
    void applyCursor();

    bool lineVisible_ = false;
    int mousePointer_ = kCustomPointer;
    QCursor mouseIcon_;
    QColor shadow_;
    QColor highlight_;
};

} // namespace dt
