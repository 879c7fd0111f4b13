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
bool isQuote(QChar c) { return QStringView(u"'\"「」『』“”（）").contains(c); }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiLetterOrDigit(QChar c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

// An apostrophe or a double quote between letters is part of a name ("O'Brien"), not a quote.
bool insideName(const QString &paragraph, qsizetype at)
{
    return (paragraph[at] == u'\'' || paragraph[at] == u'"') && at > 0 && at + 1 < paragraph.size()
           && isAsciiLetterOrDigit(paragraph[at - 1]) && isAsciiLetterOrDigit(paragraph[at + 1]);
}

// Whether the quote or bracket at `at` closes, or opens, what it quotes; "'" and '"' do either.
bool closesQuote(const QString &paragraph, qsizetype at)
{
    return !QStringView(u"「『“（").contains(paragraph[at]) && !insideName(paragraph, at);
}
bool opensQuote(const QString &paragraph, qsizetype at)
{
    return !QStringView(u"」』”）").contains(paragraph[at]) && !insideName(paragraph, at);
}

// A "/" between two digits writes a number (a scale "1/500", a date "2024/04/01"), not a folder: it
// starts no path.
bool writesNumber(const QString &paragraph, qsizetype at)
{
    return paragraph[at] == u'/' && at > 0 && at + 1 < paragraph.size() && paragraph[at - 1].isDigit()
           && paragraph[at + 1].isDigit();
}

// Where the name in [from, to) ends as a file's name, after its extension (".P21", ".xlsx"); -1 where
// it has none. A sentence may go on right after a file's name ("A.P21に保存しました", "A.P21, ",
// "A.P21 を"): the name ends where the extension meets a character that is no part of a name written
// in ASCII.
qsizetype fileNameEnd(const QString &paragraph, qsizetype from, qsizetype to)
{
    constexpr qsizetype kLongestExtension = 8;
    for (qsizetype dot = from + 1; dot < to; ++dot) {
        if (paragraph[dot] != u'.')
            continue;
        qsizetype end = dot + 1;
        bool letter = false;
        while (end < to && isAsciiLetterOrDigit(paragraph[end]))
            letter |= isAsciiLetter(paragraph[end++]);
        if (letter && end - dot - 1 <= kLongestExtension
            && (end == to || paragraph[end].isSpace() || paragraph[end].unicode() >= 0x80
                || QStringView(u",;:!?)]").contains(paragraph[end])))
            return end;
    }
    return -1;
}

// The particles a sentence goes on with after a name it names unquoted ("%1 を開けません", "%1 には"),
// the longer first; none of them is followed by more kana within a word it ends.
constexpr std::array<const char16_t *, 18> kParticles = {u"からは", u"には", u"では", u"とは", u"へは", u"から", u"まで",
                                                         u"より", u"が",     u"に",   u"は",   u"を",   u"の",   u"へ",
                                                         u"で",   u"と",     u"も",   u"や"};

bool isHiragana(QChar c) { return c >= u'ぁ' && c <= u'ゖ'; }

// Whether the word at `at` is a particle that goes on a sentence after a name.
bool startsWithParticle(const QString &paragraph, qsizetype at)
{
    const QStringView rest = QStringView(paragraph).mid(at);
    return std::any_of(kParticles.begin(), kParticles.end(), [&](const char16_t *particle) {
        const QStringView p(particle);
        return rest.startsWith(p) && (rest.size() == p.size() || !isHiragana(rest[p.size()]));
    });
}

// Where the text of a path that its separator at `separator` is part of ends. Between quotes or
// brackets it ends where they close; otherwise also after a file's name, or at a space followed by a
// particle of the sentence. Either way it ends at "。" and at the end of the text, and never at a space
// inside a name ("提出 データ", "第二版 最終 テスト").
qsizetype pathTextEnd(const QString &paragraph, qsizetype separator, bool quoted)
{
    const qsizetype size = paragraph.size();
    qsizetype end = separator + 1;
    while (end < size && paragraph[end] != u'。' && !(isQuote(paragraph[end]) && closesQuote(paragraph, end))
           && !(!quoted && paragraph[end] == u'、')
           && !(!quoted && paragraph[end].isSpace() && startsWithParticle(paragraph, end + 1)))
        ++end;
    if (quoted)
        return end;
    // A name followed by a separator is a folder's, whatever its dots.
    for (qsizetype name = separator + 1; name < end;) {
        qsizetype next = name;
        while (next < end && !isSeparator(paragraph[next]))
            ++next;
        const qsizetype file = fileNameEnd(paragraph, name, next);
        if (file >= 0 && file < next)
            return file;
        if (file == next && next == end)
            return end;
        name = next + 1;
    }
    return end;
}

// Whether the text [from, to) with a separator is a path rather than words written with a slash
// ("最適化/修復", "有/無"): it starts at a root ("/", "~", "C:", "…" for a shortened one, "."), or it
// holds two separators or more, or it names a file.
bool isPath(const QString &paragraph, qsizetype from, qsizetype to)
{
    const QStringView text = QStringView(paragraph).mid(from, to - from);
    if (text.isEmpty())
        return false;
    if (isSeparator(text[0]) || QStringView(u"~….").contains(text[0])
        || (text.size() > 2 && isAsciiLetter(text[0]) && text[1] == u':' && isSeparator(text[2])))
        return true;
    if (std::count_if(text.begin(), text.end(), isSeparator) >= 2)
        return true;
    const qsizetype last = std::distance(std::find_if(text.rbegin(), text.rend(), isSeparator), text.rend());
    return fileNameEnd(paragraph, from + last, to) == to;
}

// The paths `paragraph` names, each from the start of its first name to the end of its last, [from, to).
// A path starts after a space, a quote or bracket, or a sentence's punctuation, and a folder's name may
// hold spaces ("提出 データ"), so its text goes on to where pathTextEnd ends it.
QList<std::pair<qsizetype, qsizetype>> pathsNamed(const QString &paragraph)
{
    QList<std::pair<qsizetype, qsizetype>> paths;
    const qsizetype size = paragraph.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (!isSeparator(paragraph[i]) || writesNumber(paragraph, i))
            continue;
        const qsizetype before = paths.isEmpty() ? 0 : paths.last().second;
        qsizetype from = i;
        while (from > before && !paragraph[from - 1].isSpace()
               && !(isQuote(paragraph[from - 1]) && !insideName(paragraph, from - 1))
               && !QStringView(u"、。：").contains(paragraph[from - 1]))
            --from;
        const bool quoted = from > 0 && isQuote(paragraph[from - 1]) && opensQuote(paragraph, from - 1);
        const qsizetype to = pathTextEnd(paragraph, i, quoted);
        if (!isPath(paragraph, from, to))
            continue;
        paths.append({from, to});
        i = to;
    }
    return paths;
}

// Whether a line starting at `at` splits a name of a path: a line starts only after one of its
// separators. Between two separators a folder's name may hold spaces ("提出 データ"), and the break
// is inside the path wherever it falls there.
bool splitsPathName(const QList<std::pair<qsizetype, qsizetype>> &paths, const QString &paragraph, qsizetype at)
{
    if (isSeparator(paragraph[at - 1]))
        return false;
    return std::any_of(paths.begin(), paths.end(), [at](const auto &path) { return path.first < at && at < path.second; });
}

// A paragraph with the paths it names.
struct Paragraph
{
    QString text;
    QList<std::pair<qsizetype, qsizetype>> paths;
};

// What every paragraph keeps whole at `width`.
unsigned keptAt(const QList<Paragraph> &paragraphs, const QFont &font, int width)
{
    unsigned kept = LastLine | ButtonNames | PathNames;
    for (const Paragraph &paragraph : paragraphs) {
        const QList<qsizetype> starts = WrappedLineStarts(paragraph.text, font, width);
        if (starts.isEmpty())
            continue;
        if (!keepsLastLine(paragraph.text, starts.last()))
            kept &= ~unsigned(LastLine);
        for (const qsizetype at : starts) {
            if (splitsButtonName(paragraph.text, at))
                kept &= ~unsigned(ButtonNames);
            if (splitsPathName(paragraph.paths, paragraph.text, at))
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

QList<qsizetype> WrappedLineStarts(const QString &paragraph, const QFont &font, int width)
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

int WidthKeepingLastLines(const QString &text, const QFont &font, int width, int limit)
{
    QList<Paragraph> paragraphs;
    for (QString &paragraph : text.split(u'\n')) {
        if (paragraph.endsWith(u'\r'))
            paragraph.chop(1);
        paragraphs.append({paragraph, pathsNamed(paragraph)});
    }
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
