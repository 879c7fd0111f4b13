// The designer's canvas (`picEdit`): one page of the shown sheet drawn in design mode at the zoom,
// with the page's background picture under it while the picture view is on. Its pointer, key and
// drop events go to the canvas controller in canvas twips; it shows the controller's pointer shape.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QScrollArea;

namespace dt::label {

class CanvasController;

class DesignCanvas : public QWidget
{
    Q_OBJECT

public:
    // `paint` draws the page onto the image it is handed (white, the canvas's size).
    explicit DesignCanvas(QWidget *parent = nullptr);
    void setPainter(std::function<void(QImage &)> paint) { paint_ = std::move(paint); }
    void setController(CanvasController *controller) { controller_ = controller; }

    // The last page drawn, as the user saw it.
    const QImage &Picture() const { return picture_; }

signals:
    // Any press on the canvas; a double click; a key the canvas did not use.
    void pressed();
    void doubleClicked();
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void showPointer();
    QScrollArea *viewport() const;

    std::function<void(QImage &)> paint_;
    CanvasController *controller_ = nullptr;
    QImage picture_;
};

// The designer's modifier numbers (Shift 1, Ctrl 2, Alt 4) of Qt's modifiers.
int DesignerModifiers(Qt::KeyboardModifiers modifiers);
// The key code the designer's key handling knows (37 to 40 the arrows, 46 Delete, 17 Ctrl); 0 else.
int DesignerKeyCode(int qtKey);

} // namespace dt::label
