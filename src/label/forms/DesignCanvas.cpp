// The canvas draws into an image of its own size and shows it: the designer's mixing of lines and
// fills needs a raster picture under it. Pointer positions become canvas twips for the controller.
#include "label/forms/DesignCanvas.h"

#include "common/basScreen.h"
#include "label/model/CanvasController.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace dt::label {

namespace {

// There are 1440 twips to the inch, so on a 96 dpi screen a pixel is 15 twips and position 10
// becomes 150.
float TwipsX(double pixels) { return float(pixels * TwipsPerPixelX()); }
float TwipsY(double pixels) { return float(pixels * TwipsPerPixelY()); }

Qt::CursorShape CursorOf(CanvasPointer pointer)
{
    switch (pointer) {
    case CanvasPointer::Arrow: return Qt::ArrowCursor;
    case CanvasPointer::SizeAll: return Qt::SizeAllCursor;
    case CanvasPointer::MoveLock: return Qt::ForbiddenCursor;
    case CanvasPointer::MoveCopy: return Qt::DragCopyCursor;
    case CanvasPointer::SizeNWSE: return Qt::SizeFDiagCursor;
    case CanvasPointer::SizeWE: return Qt::SizeHorCursor;
    case CanvasPointer::SizeNESW: return Qt::SizeBDiagCursor;
    case CanvasPointer::SizeNS: return Qt::SizeVerCursor;
    case CanvasPointer::Cross: return Qt::CrossCursor;
    }
    // Reached only by a value outside the cases above. The switch has no default, which lets a
    // compiler warn when a new pointer shape is not handled.
    return Qt::ArrowCursor;
}

} // namespace

int DesignerModifiers(Qt::KeyboardModifiers modifiers)
{
    // The numbers are bits that add up: Shift with Ctrl gives 3.
    return (modifiers & Qt::ShiftModifier ? kShift : 0) | (modifiers & Qt::ControlModifier ? kCtrl : 0) |
           (modifiers & Qt::AltModifier ? kAlt : 0);
}

int DesignerKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Control: return 17;
    // keyPressEvent takes 0 as a key that is not the designer's and hands it to QWidget.
    default: return 0;
    }
}

DesignCanvas::DesignCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picEdit"));
    // Qt does not clear the background before painting, so paintEvent must cover the whole widget;
    // the full-size image does that without flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and the pointer shape could not
    // follow what lies under the mouse.
    setMouseTracking(true);
    setAcceptDrops(true);
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    // The whole canvas is drawn anew whatever part was exposed, so Picture() hands out a complete
    // page.
    picture_ = QImage(size(), QImage::Format_RGB32);
    // The canvas's white (&HFFFEFE).
    picture_.fill(QColor(254, 254, 255));
    // The image takes the screen's resolution so that fonts sized in points come out as on the
    // widget: 96 dpi is 96 / 0.0254, rounded to 3780 dots per metre.
    picture_.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    picture_.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    if (paint_)
        paint_(picture_);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

void DesignCanvas::showPointer()
{
    if (controller_)
        setCursor(CursorOf(controller_->Pointer()));
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    // The keys that move and delete what was clicked come to the canvas, even where the desktop
    // leaves the activation with the tool window beside the designer.
    if (!window()->isActiveWindow())
        window()->activateWindow();
    setFocus(Qt::MouseFocusReason);
    // Sent before the controller sees the press, so directly connected slots run while the earlier
    // selection still stands.
    emit pressed();
    if (controller_)
        controller_->MouseDown(event->button(), DesignerModifiers(event->modifiers()), TwipsX(event->position().x()),
                               TwipsY(event->position().y()));
    showPointer();
}

QScrollArea *DesignCanvas::viewport() const
{
    // A QScrollArea puts its widget inside a viewport widget, so the area is the grandparent. The
    // result is null when the canvas sits elsewhere, and callers test for it.
    return qobject_cast<QScrollArea *>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // A drag that reaches the edge of the view scrolls it, 500 twips ahead on the right.
    if ((event->buttons() & Qt::LeftButton) && viewport())
        viewport()->ensureVisible(int(event->position().x()), int(event->position().y()), TwipsToPixelsX(500), 0);
    if (controller_)
        controller_->MouseMove(event->buttons(), DesignerModifiers(event->modifiers()), TwipsX(event->position().x()),
                               TwipsY(event->position().y()));
    showPointer();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (controller_)
        controller_->MouseUp(event->button(), DesignerModifiers(event->modifiers()), TwipsX(event->position().x()),
                             TwipsY(event->position().y()));
    showPointer();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    // QWidget's default handling calls mousePressEvent, so the controller gets a second press
    // before doubleClicked is sent.
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    const int code = DesignerKeyCode(event->key());
    if (controller_ && code != 0 && controller_->KeyDown(code, DesignerModifiers(event->modifiers()))) {
        showPointer();
        // The selection moved by a key stays in view.
        const dwRECT &r = controller_->SelCtrlRgn();
        const float z = controller_->ZoomFactor();
        if (viewport() && controller_->CalcSelCtrlRgn()) {
            // The region is multiplied by the zoom to reach canvas positions: Right 3000 at zoom 2
            // and 15 twips a pixel is pixel 400. The top left corner is asked for last, so it is
            // the one in view when the selection is larger than the view.
            viewport()->ensureVisible(TwipsToPixelsX(r.Right * z), TwipsToPixelsY(r.Bottom * z), 0, 0);
            viewport()->ensureVisible(TwipsToPixelsX(r.Left * z), TwipsToPixelsY(r.Top * z), 0, 0);
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DesignCanvas::keyReleaseEvent(QKeyEvent *event)
{
    if (controller_ && event->key() == Qt::Key_Control) {
        // 17 is the code DesignerKeyCode gives for Ctrl. The release still goes on to QWidget
        // afterwards.
        controller_->KeyUp(17);
        showPointer();
    }
    QWidget::keyReleaseEvent(event);
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends no further moves and no drop to a widget that has not accepted the enter event.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void DesignCanvas::dropEvent(QDropEvent *event)
{
    // Only plain text makes a grid; files and pictures are refused.
    if (!controller_ || !event->mimeData()->hasText() || event->mimeData()->hasUrls())
        return;
    controller_->DropText(event->mimeData()->text(), TwipsX(event->position().x()), TwipsY(event->position().y()));
    event->acceptProposedAction();
}

} // namespace dt::label
