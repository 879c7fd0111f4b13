// The application's mouse pointer over Qt's override cursor: the default pointer is "no override",
// any other pointer is one override level that this module alone pushes, changes and pops.
#include "common/PointerGuard.h"

#include <QCursor>
#include <QGuiApplication>

namespace dt {

namespace {
MousePointer g_pointer = MousePointer::Default;
bool g_overridden = false;

Qt::CursorShape shapeOf(MousePointer pointer)
{
    switch (pointer) {
    case MousePointer::Hourglass: return Qt::WaitCursor;
    case MousePointer::Default: break;
    }
    return Qt::ArrowCursor;
}
} // namespace

MousePointer ScreenMousePointer() { return g_pointer; }

void SetScreenMousePointer(MousePointer pointer)
{
    g_pointer = pointer;
    // Without a GUI application (command-line tools, plain tests) there is no cursor to change.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (pointer == MousePointer::Default) {
        if (g_overridden)
            QGuiApplication::restoreOverrideCursor();
        g_overridden = false;
    } else if (g_overridden) {
        QGuiApplication::changeOverrideCursor(QCursor(shapeOf(pointer)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(pointer)));
        g_overridden = true;
    }
}

} // namespace dt
