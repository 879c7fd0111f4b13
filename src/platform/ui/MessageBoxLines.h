// The message box of the Qt answerer: Qt's own box, made wider wherever Qt's width would leave the
// last one or two characters of a paragraph on a line of their own ("…チェックしま" / "す。"), which
// a Japanese reader takes for a cut word; the message of the program's own dialogs kept in the same way.
#pragma once

#include <QMessageBox>

class QFont;
class QLabel;

namespace dt::ui {

// The fewest characters the last line of a paragraph that wraps keeps.
inline constexpr int kLeastLastLine = 3;

// The narrowest text width from `width` up to `limit` (pixels) at which every paragraph of the plain
// `text`, wrapped at word boundaries in `font` as a label wraps it, is one line or ends on a line of at
// least kLeastLastLine characters; `width` when no width up to `limit` is such.
int WidthKeepingLastLines(const QString &text, const QFont &font, int width, int limit);

// The word-wrapped plain message `label` of one of the program's own dialogs keeps its last lines as
// a message box does: each time the dialog is shown, the label is widened as far as its paragraphs
// need, the dialog growing no wider than Qt makes a message box, and the dialog is sized anew.
void KeepLastLinesWhenShown(QLabel *label);

class LineKeepingMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace dt::ui
