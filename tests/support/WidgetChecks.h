// Checks of a window as the user reads it that several window tests share.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QScreen>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace dt::test {

// The text a tooltip shows: the tip itself where Qt takes it as plain, else what its rich text reads.
inline QString ToolTipShows(const QString &tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// The label of the tip Qt shows; nullptr while none shows.
inline QLabel *ShownToolTip()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    return nullptr;
}

// The label of the tip shown over `widget` as the pointer resting at `at` (in its coordinates) asks
// for it; nullptr where none shows.
inline QLabel *ToolTipOver(QWidget *widget, QPoint at)
{
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return ShownToolTip();
}

// The labels of a window whose access key shows as a plain "&": a label marks its key for the control
// it names (its buddy), and without one Qt prints the ampersand.
inline QStringList LabelsShowingAmpersands(const QWidget *window)
{
    static const QRegularExpression key(QStringLiteral("&[^&\\s]"));
    QStringList shown;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->textFormat() != Qt::RichText && !label->buddy() && label->text().contains(key))
            shown << label->text();
    return shown;
}

// A caption as it is drawn: the access key's ampersand gone, a doubled one kept as one.
inline QString ShownCaption(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The captions of the visible labels, check boxes and buttons under `page` that are drawn cut short:
// narrower or lower than their text needs, cut by the edge of a parent, or partly under a visible
// sibling. Each is named with what it lacks.
inline QStringList ClippedCaptions(const QWidget *page)
{
    QStringList clipped;
    const auto nameOf = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    const auto check = [&](const QWidget *w, const QString &text, int needed, int has) {
        if (has < needed)
            clipped << QStringLiteral("%1 \"%2\": %3 of %4 pixels").arg(nameOf(w), text).arg(has).arg(needed);
        const int lines = int(text.count(u'\n')) + 1;
        if (w->height() < w->fontMetrics().height() * lines)
            clipped << QStringLiteral("%1 \"%2\": %3 of %4 pixels high")
                           .arg(nameOf(w), text)
                           .arg(w->height())
                           .arg(w->fontMetrics().height() * lines);
        const QWidget *parent = w->parentWidget();
        if (!parent)
            return;
        // A child drawn past its parent's edge is cut there, and so on up to the window.
        QRect drawn = w->geometry();
        for (const QWidget *p = parent; p && !p->isWindow(); p = p->parentWidget())
            drawn = drawn.intersected(p->rect()).translated(p->pos());
        if (drawn.size() != w->size())
            clipped << QStringLiteral("%1 \"%2\" cut by its parents to %3x%4")
                           .arg(nameOf(w), text)
                           .arg(drawn.width())
                           .arg(drawn.height());
        for (const QObject *o : parent->children()) {
            const auto *sibling = qobject_cast<const QWidget *>(o);
            if (sibling && sibling != w && sibling->isVisible() && !sibling->isWindow()
                && sibling->geometry().intersects(w->geometry()))
                clipped << QStringLiteral("%1 \"%2\" under %3").arg(nameOf(w), text, nameOf(sibling));
        }
    };
    for (const QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText
                || Qt::mightBeRichText(label->text()))
                continue;
            const QString text = label->buddy() ? ShownCaption(label->text()) : label->text();
            int needed = 0;
            for (const QString &line : text.split(u'\n'))
                needed = std::max(needed, label->fontMetrics().horizontalAdvance(line));
            check(w, text, needed, label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent()));
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (button->text().isEmpty() || (!qobject_cast<const QCheckBox *>(w) && !qobject_cast<const QPushButton *>(w)))
                continue;
            const QString text = ShownCaption(button->text());
            int needed = button->fontMetrics().horizontalAdvance(text);
            if (qobject_cast<const QCheckBox *>(w))
                needed += w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w)
                          + w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
            else
                needed += w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
            check(w, text, needed, w->width());
        }
    }
    return clipped;
}

// The clipped captions of each page of a shown window's tabs, each page shown in turn and named first.
inline QStringList ClippedCaptionsOfPages(QTabWidget *tabs)
{
    QStringList clipped;
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        for (const QString &caption : ClippedCaptions(tabs->window()))
            clipped << tabs->tabText(page) + QStringLiteral(": ") + caption;
    }
    clipped.removeDuplicates();
    return clipped;
}

// The lines of each paragraph of a laid out `document`.
inline QList<QStringList> LinesOf(const QTextDocument *document)
{
    QList<QStringList> paragraphs;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        QStringList lines;
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            lines << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
        paragraphs << lines;
    }
    return paragraphs;
}

// The lines of each paragraph of a word-wrapped label's text as the label draws them, the label drawn
// first as on the screen (a label not drawn yet may still hold a layout of a size it had before): a
// label that lays its text out itself (a message box's, whose text can be selected) as its document
// holds them, any other as its painter wraps the text, which a document of the label's font and width
// wraps alike.
inline QList<QStringList> ShownLines(QLabel *label)
{
    label->grab();
    QTextDocument drawn;
    const QTextDocument *document = label->findChild<QTextDocument *>();
    if (!document) {
        drawn.setDefaultFont(label->font());
        drawn.setDocumentMargin(0);
        QTextOption option = drawn.defaultTextOption();
        option.setWrapMode(QTextOption::WordWrap);
        drawn.setDefaultTextOption(option);
        drawn.setPlainText(QString(label->text()).remove(u'\r'));
        drawn.setTextWidth(label->contentsRect().width() - 2 * label->margin());
        (void)drawn.size(); // lays the text out
        document = &drawn;
    }
    return LinesOf(document);
}

// A name of words half as wide again as a screen `screen` pixels wide, in the tips' font.
inline QString NameWiderThanTheScreen(int screen)
{
    const QFontMetrics metrics(QToolTip::font());
    QString wide = QStringLiteral("令和8年度");
    while (metrics.horizontalAdvance(wide) < screen * 3 / 2)
        wide += QStringLiteral(" 一級河川鳴瀬川水系吉田川 堤防強化及び河道掘削工事");
    return wide + QStringLiteral(" 第三版");
}

// What a user would find wrong with the shown `tip` of `text`: its lines do not give the text back,
// it is wider than its screen, a text the screen holds on one line is broken, or one it does not is
// broken narrower than half the screen or leaves a character or two on its last line.
inline QStringList ToolTipFaults(QLabel *tip, const QString &text)
{
    if (!tip)
        return {QStringLiteral("no tip shows ") + text};
    QStringList lines;
    for (const QStringList &paragraph : ShownLines(tip))
        for (const QString &line : paragraph)
            lines << QString(line).remove(QChar::LineSeparator);
    const QString shown = lines.join(QStringLiteral(" / "));
    const QFontMetrics metrics(tip->font());
    const int screen = tip->screen()->geometry().width();
    QStringList faults;
    if (lines.join(QString()) != text)
        faults << QStringLiteral("the tip shows ") + shown;
    if (tip->width() > screen)
        faults << QStringLiteral("wider than the screen (%1 px): ").arg(tip->width()) + shown;
    if (lines.size() == 1) {
        if (tip->contentsRect().width() < metrics.horizontalAdvance(text))
            faults << QStringLiteral("cut: ") + shown;
        return faults;
    }
    if (metrics.horizontalAdvance(text) < screen * 2 / 3)
        faults << QStringLiteral("broken though the screen holds it: ") + shown;
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()));
    if (widest <= screen / 2)
        faults << QStringLiteral("lines of %1 px on a screen of %2 px: ").arg(widest).arg(screen) + shown;
    if (lines.last().trimmed().size() < 3)
        faults << QStringLiteral("a short last line: ") + shown;
    return faults;
}

// The lines of each paragraph of a shown plain text box as it lays them out.
inline QList<QStringList> ShownLines(QPlainTextEdit *box)
{
    box->grab();
    return LinesOf(box->document());
}

// Of the paragraphs' `shown` lines, those that break `path`, found in their text, elsewhere than after
// one of its separators: at a space of a folder's name or inside a name. Each is told with its lines.
inline QStringList PathBrokenInside(const QList<QStringList> &shown, const QString &path)
{
    QStringList paragraphs;
    for (const QStringList &lines : shown)
        paragraphs << lines.join(QString());
    const qsizetype from = paragraphs.join(u'\n').indexOf(path);
    if (from < 0)
        return {QStringLiteral("not shown: ") + path};
    QStringList broken;
    qsizetype at = 0;
    for (const QStringList &lines : shown) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0 && at > from && at < from + path.size() && path[at - from - 1] != u'/' && path[at - from - 1] != u'\\')
                broken << lines.join(QStringLiteral(" / "));
            at += lines[i].size();
        }
        ++at; // the paragraph's break
    }
    broken.removeDuplicates();
    return broken;
}

// Of the paragraphs' `shown` lines, those whose last line holds fewer than three characters besides
// its closing punctuation ("…全" / "角'").
inline QStringList ShortLastLines(const QList<QStringList> &shown)
{
    static const QRegularExpression closing(QStringLiteral("[。、，．,.!?！？'\"」』）)]+$"));
    QStringList cut;
    for (const QStringList &lines : shown)
        if (lines.size() > 1 && lines.last().trimmed().remove(closing).size() < 3)
            cut << lines.join(QStringLiteral(" / "));
    return cut;
}

// Where the lines a label shows break a word as a Japanese reader sees one broken: a paragraph whose
// last line holds fewer than three characters besides its closing punctuation ("…見つかりま" /
// "せん。"), a button name in brackets split over two lines ("[続" / "行]"), a path broken elsewhere
// than after one of its separators ("…提出ファイル一" / "覧.xlsx", or at the space of a folder's name:
// "…/提出 " / "データ/…"). Each is told with the paragraph's lines and the label's width.
inline QStringList BrokenWords(QLabel *label)
{
    static const QRegularExpression closing(QStringLiteral("[。、，．,.!?！？」』）)]+$"));
    static const QRegularExpression openButtonName(QStringLiteral("[\\[［][^\\]］]*$"));
    static const QRegularExpression pathWordEnd(QStringLiteral("[^\\s'\"「」『』]+$"));
    static const QRegularExpression pathWordStart(QStringLiteral("^[^\\s'\"「」『』]+"));
    static const QRegularExpression separator(QStringLiteral("[/\\\\]"));
    // What of a line a path between quotes or a sentence's ends may take.
    static const QRegularExpression pathTail(QStringLiteral("[^'\"「」『』“”。]*$"));
    static const QRegularExpression pathHead(QStringLiteral("^[^'\"「」『』“”。]*"));
    QStringList broken;
    for (const QStringList &lines : ShownLines(label)) {
        const auto tell = [&](const char *what) {
            broken << QStringLiteral("%1 (%2 px): %3")
                          .arg(QString::fromUtf8(what))
                          .arg(label->contentsRect().width())
                          .arg(lines.join(QStringLiteral(" / ")));
        };
        if (lines.size() < 2)
            continue;
        if (lines.last().trimmed().remove(closing).size() < 3)
            tell("a short last line");
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (lines[i - 1].contains(openButtonName))
                tell("a button name split");
            // The word the break falls in, when the break falls in a word.
            const QString before = pathWordEnd.match(lines[i - 1]).captured();
            const QString after = pathWordStart.match(lines[i]).captured();
            if (!before.isEmpty() && !after.isEmpty() && (before + after).contains(separator)
                && !before.endsWith(u'/') && !before.endsWith(u'\\'))
                tell("a path broken inside a name");
            // A break between two separators of one path, at a space of a folder's name ("提出 " / "データ/").
            else if (const QString tail = pathTail.match(lines[i - 1]).captured(); tail.contains(separator)
                     && pathHead.match(lines[i]).captured().contains(separator) && !tail.endsWith(u'/') && !tail.endsWith(u'\\'))
                tell("a path broken at a space inside a name");
        }
    }
    return broken;
}

} // namespace dt::test
