// Qt sizes its box for the text (at least half the screen's width up to 500 pixels, wrapping what is
// longer); the box is then widened only as far as the lines need, measured as the label lays its
// plain text out: each paragraph a block wrapped at word boundaries, in the label's font.
#include "platform/ui/MessageBoxLines.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <optional>

namespace dt::ui {

namespace {

// What the lines of a paragraph keep whole.
enum Keeping : unsigned { LastLine = 1, ButtonNames = 2, PathNames = 4 };
// What is asked of a width, the most first: a width that keeps less is taken only where none keeps more.
constexpr std::array<unsigned, 3> kAsked = {LastLine | ButtonNames | PathNames, LastLine | ButtonNames, LastLine};

// Where the lines of `paragraph` after its first start, wrapped at `width` as a label wraps it.
QList<qsizetype> nextLineStarts(const QString &paragraph, const QFont &font, int width)
{
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    QList<qsizetype> starts;
    for (int i = 1; i < layout.lineCount(); ++i)
        starts << layout.lineAt(i).textStart();
    return starts;
}

// The punctuation that ends a sentence or a clause ("。", "」", "?") does not count as the end of a
// word that a last line keeps.
bool isClosing(QChar c)
{
    switch (c.category()) {
    case QChar::Punctuation_Close:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
        return true;
    default:
        return false;
    }
}

bool keepsLastLine(const QString &paragraph, qsizetype lastStart)
{
    QStringView last = QStringView(paragraph).mid(lastStart).trimmed();
    while (!last.isEmpty() && isClosing(last.back()))
        last.chop(1);
    return last.size() >= kLeastLastLine;
}

// Whether a line starting at `at` splits a button name in brackets ("[続行]").
bool splitsButtonName(const QString &paragraph, qsizetype at)
{
    for (const auto &[open, close] : {std::pair{u'[', u']'}, std::pair{u'［', u'］'}}) {
        const qsizetype opened = paragraph.lastIndexOf(QChar(open), at - 1);
        if (opened >= 0 && paragraph.indexOf(QChar(close), opened) >= at)
            return true;
    }
    return false;
}

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }
// Quotes end a path; a space ends its first and its last name, which may be followed or led by words.
bool isQuote(QChar c) { return QStringView(u"'\"「」『』“”").contains(c); }
bool endsPathWord(QChar c) { return c.isSpace() || isQuote(c); }

// Whether a separator lies from `at` on (step 1) or before `at` (step -1) with no quote and no end of
// a sentence between: two paths a sentence names apart are two, not one path.
bool separatorReached(const QString &paragraph, qsizetype at, int step)
{
    for (qsizetype i = step > 0 ? at : at - 1; i >= 0 && i < paragraph.size() && !isQuote(paragraph[i]) && paragraph[i] != u'。';
         i += step)
        if (isSeparator(paragraph[i]))
            return true;
    return false;
}

// Whether a line starting at `at` splits a name of a path: a line starts only after one of its
// separators. Between two separators a folder's name may hold spaces ("提出 データ"), and the break
// is inside the path wherever it falls there; its first and last names end at a space.
bool splitsPathName(const QString &paragraph, qsizetype at)
{
    if (isSeparator(paragraph[at - 1]))
        return false;
    if (separatorReached(paragraph, at, -1) && separatorReached(paragraph, at, 1))
        return true;
    if (endsPathWord(paragraph[at - 1]) || endsPathWord(paragraph[at]))
        return false;
    qsizetype from = at;
    while (from > 0 && !endsPathWord(paragraph[from - 1]))
        --from;
    qsizetype to = at;
    while (to < paragraph.size() && !endsPathWord(paragraph[to]))
        ++to;
    return std::any_of(paragraph.begin() + from, paragraph.begin() + to, isSeparator);
}

// What every paragraph keeps whole at `width`.
unsigned keptAt(const QStringList &paragraphs, const QFont &font, int width)
{
    unsigned kept = LastLine | ButtonNames | PathNames;
    for (const QString &paragraph : paragraphs) {
        const QList<qsizetype> starts = nextLineStarts(paragraph, font, width);
        if (starts.isEmpty())
            continue;
        if (!keepsLastLine(paragraph, starts.last()))
            kept &= ~unsigned(LastLine);
        for (const qsizetype at : starts) {
            if (splitsButtonName(paragraph, at))
                kept &= ~unsigned(ButtonNames);
            if (splitsPathName(paragraph, at))
                kept &= ~unsigned(PathNames);
        }
    }
    return kept;
}

// The width Qt never makes a message box on `screen` wider than, wrapping anywhere beyond it.
int widestMessageBox(const QScreen *screen)
{
    const int screenWidth = screen->availableGeometry().width();
    return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

bool keepsLinesOf(const QLabel *label)
{
    const bool plain = label->textFormat() == Qt::PlainText
                       || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    return label->wordWrap() && plain;
}

// The pixels `label` is to be widened by in its window for its lines' sake; 0 when none.
int wideningKeepingLastLines(const QLabel *label)
{
    if (!keepsLinesOf(label))
        return 0;
    const int width = label->contentsRect().width();
    const int room = std::max(0, widestMessageBox(label->screen()) - label->window()->width());
    return WidthKeepingLastLines(label->text(), label->font(), width, width + room) - width;
}

// Widens the dialog's message as it is shown: the dialog has its size and its layout has placed the
// label by then, and the dialog is placed over its owner only after its children are shown.
class LastLineKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *label = static_cast<QLabel *>(watched);
        if (event->type() == QEvent::Show && !event->spontaneous())
            if (const int more = wideningKeepingLastLines(label); more > 0) {
                label->setMinimumWidth(label->width() + more);
                label->window()->adjustSize();
            }
        return false;
    }
};

// Narrows the label's text as it is drawn: its width is set by its window and its text by whoever
// shows it, and either may have changed since it was drawn last. The width left over is a right
// margin of the label's own, which the label then draws its text within.
class NarrowLineKeeper : public QObject
{
public:
    explicit NarrowLineKeeper(QLabel *label) : QObject(label) { setObjectName(QLatin1String(kName)); }

    static NarrowLineKeeper *of(QLabel *label)
    {
        for (QObject *child : label->children())
            if (child->objectName() == QLatin1String(kName))
                if (auto *keeper = dynamic_cast<NarrowLineKeeper *>(child))
                    return keeper;
        return nullptr;
    }

    void keep(QLabel *label)
    {
        const int full = label->contentsRect().width() - 2 * label->margin() + margin_;
        if (full == width_ && label->text() == text_ && label->font() == font_)
            return;
        width_ = full;
        text_ = label->text();
        font_ = label->font();
        const int kept = keepsLinesOf(label) && full > 0 ? WidthKeepingLastLines(text_, font_, full, full * 2 / 3) : full;
        QMargins margins = label->contentsMargins();
        margins.setRight(margins.right() - margin_ + full - kept);
        margin_ = full - kept;
        label->setContentsMargins(margins);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            keep(static_cast<QLabel *>(watched));
        return false;
    }

private:
    static constexpr const char *kName = "dtNarrowLineKeeper";
    int width_ = -1;
    QString text_;
    QFont font_;
    int margin_ = 0;
};

} // namespace

int WidthKeepingLastLines(const QString &text, const QFont &font, int width, int limit)
{
    QStringList paragraphs = text.split(u'\n');
    for (QString &paragraph : paragraphs)
        if (paragraph.endsWith(u'\r'))
            paragraph.chop(1);
    std::array<std::optional<int>, kAsked.size()> found;
    const int step = limit >= width ? 1 : -1;
    for (int w = width;; w += step) {
        const unsigned kept = keptAt(paragraphs, font, w);
        for (std::size_t i = 0; i < kAsked.size(); ++i)
            if (!found[i] && (kept & kAsked[i]) == kAsked[i])
                found[i] = w;
        if (found[0] || w == limit)
            break;
    }
    for (const std::optional<int> &w : found)
        if (w)
            return *w;
    return width;
}

void KeepLastLinesWhenShown(QLabel *label) { label->installEventFilter(new LastLineKeeper(label)); }

void KeepLastLinesInItsWidth(QLabel *label) { label->installEventFilter(new NarrowLineKeeper(label)); }

void KeepLastLinesNow(QLabel *label)
{
    if (NarrowLineKeeper *keeper = NarrowLineKeeper::of(label))
        keeper->keep(label);
}

void LineKeepingMessageBox::showEvent(QShowEvent *event)
{
    // Qt's width for the text, and the box placed over its owner.
    QMessageBox::showEvent(event);
    auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (event->spontaneous() || !label)
        return;
    layout()->activate();
    const int more = wideningKeepingLastLines(label);
    if (more <= 0)
        return;
    label->setMinimumWidth(label->width() + more);
    // Qt sizes the box anew around the wider label, and it is placed over its owner again.
    QEvent request(QEvent::LayoutRequest);
    QApplication::sendEvent(this, &request);
    QDialog::showEvent(event);
}

} // namespace dt::ui
