// A tip's lines are laid out as a label lays out a word-wrapped paragraph, and held so: a plain tip
// keeps the lines it is given, and a rich one keeps them under white-space:pre, which Qt's narrow
// column cannot wrap again.
#include "platform/ui/WholeToolTip.h"

#include "platform/ui/MessageBoxLines.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace dt::ui {

namespace {

// The lines of `paragraph` wrapped at `width` as a label wraps it, each with the blanks it ends on.
QStringList wrapped(const QString &paragraph, const QFont &font, int width)
{
    QStringList lines;
    qsizetype from = 0;
    for (const qsizetype start : WrappedLineStarts(paragraph, font, width)) {
        lines << paragraph.mid(from, start - from);
        from = start;
    }
    lines << paragraph.mid(from);
    return lines;
}

} // namespace

QString WholeToolTip(const QString &text, const QFont &font, int width)
{
    const QStringList paragraphs = text.split(u'\n');
    const QFontMetrics metrics(font);
    const bool fits = std::all_of(paragraphs.begin(), paragraphs.end(),
                                  [&](const QString &paragraph) { return metrics.horizontalAdvance(paragraph) <= width; });
    QStringList lines;
    if (fits || width <= 0) {
        lines = paragraphs;
    } else {
        const int kept = WidthKeepingLastLines(text, font, width, width * 2 / 3);
        for (const QString &paragraph : paragraphs)
            lines << wrapped(paragraph, font, kept);
    }
    const QString plain = lines.join(u'\n');
    if (!Qt::mightBeRichText(plain))
        return plain;
    QStringList escaped;
    for (const QString &line : lines)
        escaped << line.toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">") + escaped.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

QString WholeToolTip(const QString &text, const QWidget *widget)
{
    const QScreen *screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return WholeToolTip(text, QToolTip::font(), 0);
    // What a tip takes beside its text: its margin on either side, the indent and the pixel Qt adds.
    const int frame = 1 + QApplication::style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
    return WholeToolTip(text, QToolTip::font(), screen->geometry().width() - 2 * frame - 2);
}

} // namespace dt::ui
