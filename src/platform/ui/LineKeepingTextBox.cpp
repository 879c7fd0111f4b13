// The box's text wraps at its viewport's width, so the viewport is narrowed by a right margin of the
// box's own; the box paints that margin in the text's background, so that it reads as empty room.
#include "platform/ui/LineKeepingTextBox.h"

#include "platform/ui/MessageBoxLines.h"

#include <QEvent>
#include <QtMath>

namespace dt::ui {

LineKeepingTextBox::LineKeepingTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    // The line rules are measured for breaks at word boundaries, as a label makes them.
    setWordWrapMode(QTextOption::WordWrap);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(this, &QPlainTextEdit::textChanged, this, &LineKeepingTextBox::keepLines);
}

void LineKeepingTextBox::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    keepLines();
}

void LineKeepingTextBox::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        keepLines();
}

void LineKeepingTextBox::keepLines()
{
    const QString text = toPlainText();
    if (width() == width_ && text == text_ && font() == font_)
        return;
    width_ = width();
    text_ = text;
    font_ = font();
    const int full = viewport()->width() + rightMargin_ - 2 * qCeil(document()->documentMargin());
    const int kept = full > 0 ? WidthKeepingLastLines(text, document()->defaultFont(), full, full * 2 / 3) : full;
    if (full - kept == rightMargin_)
        return;
    rightMargin_ = full - kept;
    setViewportMargins(0, 0, rightMargin_, 0);
}

} // namespace dt::ui
