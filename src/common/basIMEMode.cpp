// Modes map to the widget's WA_InputMethodEnabled switch and its input-method hints; the input
// method in use is told of the change at once when the widget has the focus. Item views are set
// again once the event that asked for the mode is over, since they switch the input method too.
#include "common/basIMEMode.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QInputMethod>
#include <QTimer>
#include <QWidget>

namespace dt {

namespace {

void apply(QWidget *window, int mode)
{
    const bool open = mode != ImeOff && mode != ImeDisable;
    Qt::InputMethodHints hints = window->inputMethodHints();
    hints &= ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly);
    if (mode == ImeAlphaFull || mode == ImeAlpha)
        hints |= Qt::ImhPreferLatin;
    window->setInputMethodHints(hints);
    window->setAttribute(Qt::WA_InputMethodEnabled, open);
    if (window->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

} // namespace

int SetImeMode(QWidget *window, int mode)
{
    if (!window || mode < ImeOn || mode > ImeAlpha)
        return 0;
    apply(window, mode);
    // An item view switches the input method itself, by whether its current cell is editable, when
    // it gets the focus or a new current cell, after the caller has been told of either: the mode is
    // set once more when that is done.
    if (qobject_cast<QAbstractItemView *>(window))
        QTimer::singleShot(0, window, [window, mode] { apply(window, mode); });
    return 1;
}

int GetImeOpenMode(const QWidget *window)
{
    return window && window->testAttribute(Qt::WA_InputMethodEnabled) ? 1 : 2;
}

} // namespace dt
