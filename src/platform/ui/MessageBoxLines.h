// The message box of the Qt answerer: Qt's own box, made wider wherever Qt's width would break a
// paragraph where a Japanese reader takes it for a cut word: before the last characters of a sentence
// ("…チェックしま" / "す。", "…見つかりま" / "せん。"), inside a button name in brackets ("[続" / "行]")
// or inside a name of a path ("…提出ファイル一" / "覧.xlsx"). The message of the program's own dialogs
// is kept in the same way, and a label whose width its window sets by wrapping it narrower.
#pragma once

#include <QList>
#include <QMessageBox>
#include <utility>

class QFont;
class QLabel;

namespace dt::ui {

// The fewest characters, closing punctuation aside, the last line of a paragraph that wraps keeps.
inline constexpr int kLeastLastLine = 3;

// The width nearest to `width`, from `width` towards `limit` (pixels, wider or narrower), at which
// every paragraph of the plain `text`, wrapped at word boundaries in `font` as a label wraps it, reads
// whole: it is one line, or its last line keeps kLeastLastLine characters, no line breaks inside a
// button name in brackets, and a path breaks only after one of its separators. Where no width
// between them is such, the nearest at which the last lines and the button names are kept, else the
// nearest at which the last lines are; else `width`.
int WidthKeepingLastLines(const QString &text, const QFont &font, int width, int limit);

// Where the lines of `paragraph` after its first start, wrapped at word boundaries at `width` in
// `font` as a label wraps it.
QList<qsizetype> WrappedLineStarts(const QString &paragraph, const QFont &font, int width);

// The word-wrapped plain message `label` of one of the program's own dialogs keeps its lines as a
// message box does: each time the dialog is shown, the label is widened as far as its paragraphs
// need, the dialog growing no wider than Qt makes a message box, and the dialog is sized anew.
void KeepLastLinesWhenShown(QLabel *label);

// The word-wrapped plain `label`, whose width its window sets, keeps its lines by wrapping narrower:
// as it is drawn, its text wraps at the widest width up to its own (down to two thirds of it) at which
// its paragraphs read whole, and the rest of its width is left empty on the right.
void KeepLastLinesInItsWidth(QLabel *label);

// Narrows the text of a `label` set up with KeepLastLinesInItsWidth at once for its present text, font
// and width, as drawing it would: for a window that sizes the label by its height for its width
// before it is drawn. Nothing for a label not set up so.
void KeepLastLinesNow(QLabel *label);

// Its text is plain: a message quotes names from users and deliveries, none of them markup to draw.
class LineKeepingMessageBox : public QMessageBox
{
public:
    template <typename... Args>
    explicit LineKeepingMessageBox(Args &&...args) : QMessageBox(std::forward<Args>(args)...)
    {
        setTextFormat(Qt::PlainText);
    }

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace dt::ui
