// The thin horizontal bar the user drags to move a border between the main window's panes. It only
// draws its groove and reports the mouse, in twips inside the bar; the window decides where the bar
// may go (SplitterDrag) and lays the panes out when it is released.
#pragma once

#include <QCursor>
#include <QWidget>

namespace dt {

class UHorzSplitter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCustomPointer = 99;

    explicit UHorzSplitter(QWidget *parent = nullptr);

    bool LineVisible() const { return lineVisible_; }
    void setLineVisible(bool visible);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);       // 99: MouseIcon; anything else the ordinary arrow
    QCursor MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QCursor &icon);

    // Tops of the two groove lines in twips inside the bar: the first on a whole pixel in the
    // middle, the second one pixel lower.
    double Line1Y() const;
    double Line2Y() const;

signals:
    // Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt; X and Y in twips in the bar.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateCursor();

    bool lineVisible_ = false;
    int mousePointer_ = kCustomPointer;
    QCursor mouseIcon_{Qt::SizeVerCursor};
};

} // namespace dt
