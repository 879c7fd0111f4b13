// Tool tips that show a whole name however long it is. Qt lays a tip it takes as rich text (and so
// every name that looks like markup, escaped to show as written) in a narrow column of its own
// choosing, a short name on three lines split inside its words, and a plain tip wider than the screen
// the same way. Here the tip says where its lines break: nowhere while the name fits the screen, else
// where a message box would break them.
#pragma once

#include <QString>

class QFont;
class QWidget;

namespace dt::ui {

// The tip that shows `text` as written, each of its paragraphs on lines no wider than `width` pixels
// in `font`: a paragraph that fits is one line; where one does not, every paragraph is broken at the
// width nearest `width` (down to two thirds of it) at which its lines read whole as a message box's
// do. Taken out again, the breaks leave `text`.
QString WholeToolTip(const QString &text, const QFont &font, int width);

// The same for a tip shown over `widget`: in the tips' font, as wide as the widget's screen lets a tip.
QString WholeToolTip(const QString &text, const QWidget *widget);

} // namespace dt::ui
