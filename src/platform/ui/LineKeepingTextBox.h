// A read-only box of plain text, such as a wizard's summary of what it is about to do, that breaks its
// lines as a message box does: no paragraph leaves a character or two on a line of its own, and a
// path breaks only after one of its separators. It wraps narrower where its width would not.
#pragma once

#include <QPlainTextEdit>

namespace dt::ui {

class LineKeepingTextBox : public QPlainTextEdit
{
public:
    explicit LineKeepingTextBox(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Wraps the text at the widest width up to the box's (down to two thirds of it) at which its
    // paragraphs read whole, the rest of the width left empty on the right.
    void keepLines();

    int rightMargin_ = 0;
    // What the lines were kept for: the box's own width, its text and font. A scroll bar that comes or
    // goes with the narrower lines changes none of them, so that the box does not narrow again for it.
    int width_ = -1;
    QString text_;
    QFont font_;
};

} // namespace dt::ui
