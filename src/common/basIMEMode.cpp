// Modes map to the widget's WA_InputMethodEnabled switch and its input-method hints; the input
// method in use is told of the change at once when the widget has the focus.
#include "common/basIMEMode.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

namespace dt {

int SetImeMode(QWidget *window, int mode)
{
    if (!window || mode < ImeOn || mode > ImeAlpha)
        return 0;
    const bool open = mode != ImeOff && mode != ImeDisable;
    Qt::InputMethodHints hints = window->inputMethodHints();
    hints &= ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly);
    if (mode == ImeAlphaFull || mode == ImeAlpha)
        hints |= Qt::ImhPreferLatin;
    window->setInputMethodHints(hints);
    window->setAttribute(Qt::WA_InputMethodEnabled, open);
    if (window->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
    return 1;
}

int GetImeOpenMode(const QWidget *window)
{
    return window && window->testAttribute(Qt::WA_InputMethodEnabled) ? 1 : 2;
}

} // namespace dt
