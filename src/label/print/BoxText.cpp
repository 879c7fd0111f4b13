// Fonts and the three text paths of a box. Widths are measured with the device font on the device
// itself, so that what is measured is what is drawn.
#include "label/print/BoxText.h"

#include "common/mdlValueRules.h"
#include "platform/codepage/CodePage932.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace dt::label {

namespace {

// The characters of a text, a surrogate pair counting as one.
QStringList Characters(const QString &text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        out << text.mid(i, n);
        i += n;
    }
    return out;
}

int Round(double v)
{
    return CLngRound(v);
}

} // namespace

int GetAlignFormatFlags(std::int32_t align, bool wordWrap)
{
    int flags = 0;
    switch (align) {
    case 1: flags = Qt::AlignHCenter | Qt::AlignTop; break;
    case 2: flags = Qt::AlignRight | Qt::AlignTop; break;
    case 3: flags = Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignLeft; break;
    case 4: flags = Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignHCenter; break;
    case 5: flags = Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignRight; break;
    case 6: flags = Qt::TextSingleLine | Qt::AlignBottom | Qt::AlignLeft; break;
    case 7: flags = Qt::TextSingleLine | Qt::AlignBottom | Qt::AlignHCenter; break;
    case 8: flags = Qt::TextSingleLine | Qt::AlignBottom | Qt::AlignRight; break;
    default: flags = Qt::AlignLeft | Qt::AlignTop; break;
    }
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

QFont CreateDeviceFont(const QString &name, double height, bool bold, bool italic, bool underline, bool strikeOut,
                       int /*charset*/, int weight)
{
    QFont font(DrawnFaceName(codepage::CutToBytes(name, kMaxFaceNameBytes)));
    const int cell = std::max(1, Round(height));
    // Qt sizes a font by its em; the layout sizes it by its cell (ascent and descent), as the
    // Windows fonts it was made with were. Scale by the face's own proportion.
    QFont probe(font);
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe);
    const double cellPer1000 = metrics.ascent() + metrics.descent();
    font.setPixelSize(std::max(1, cellPer1000 > 0 ? int(std::lround(cell * 1000.0 / cellPer1000)) : cell));
    const int w = weight != 0 ? weight : (bold ? 700 : 400);
    font.setWeight(QFont::Weight(std::clamp(w, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QFont CreateFontFromStdFont(const CStdFont &font)
{
    return CreateDeviceFont(font.Name(), font.Size(), font.Bold(), font.Italic(), font.Underline(),
                            font.Strikethrough(), font.Charset(), font.Weight());
}

QFont CreateBoxFont(const CFont &font, double zoom, int logPixelsX)
{
    CStdFont std;
    std.setName(font.Name());
    std.setBold(font.Bold() != 0);
    std.setItalic(font.Italic() != 0);
    std.setUnderline(font.Underline() != 0);
    std.setCharset(1);
    std.setSize(double(font.SIZE()) * zoom * logPixelsX / 72.0);
    return CreateFontFromStdFont(std);
}

void DrawEvenlySpacedText(dwDeviceContext &dc, const QString &text, const dwRECT &rect)
{
    const QStringList chars = Characters(text);
    if (chars.isEmpty())
        return;
    if (chars.size() == 1) {
        dc.DrawText(text, rect, Qt::AlignHCenter | Qt::AlignTop);
        return;
    }
    const QFontMetrics metrics = dc.Painter().fontMetrics();
    const double first = metrics.horizontalAdvance(chars.first());
    const double last = metrics.horizontalAdvance(chars.last());
    const double step = (rect.Right - rect.Left - (first + last) / 2.0) / double(chars.size() - 1);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const double width = metrics.horizontalAdvance(chars[i]);
        dwRECT cell = rect;
        cell.Left = Round(rect.Left + (first - width) / 2.0 + step * double(i));
        dc.DrawText(chars[i], cell, Qt::AlignLeft | Qt::AlignTop);
    }
}

int DrawBoxText(const TextBoxElement &box, dwDeviceContext &dc, const QString &text, const dwRECT &rect)
{
    const int W = rect.Width(), H = rect.Height();
    const QFontMetrics metrics = dc.Painter().fontMetrics();
    const auto width = [&](const QString &s) { return metrics.horizontalAdvance(s); };
    const auto height = [&](const QString &s) {
        return metrics.boundingRect(QRect(0, 0, std::max(W, 1), 1 << 20), Qt::AlignLeft | Qt::AlignTop, s).height();
    };

    // Rows: the longest head of what is left that is no wider than the box. A head is never wider
    // than a longer one, so the longest is found by doubling, then halving, its length. Rows that
    // would start below the box are not broken off: they could not be seen.
    QStringList rows;
    const QStringList chars = Characters(text);
    if (chars.isEmpty())
        rows << QString();
    qsizetype from = 0;
    int below = 0; // heights of the rows after the first
    while (from < chars.size() && below < H) {
        const qsizetype left = chars.size() - from;
        const auto head = [&](qsizetype n) { return QStringList(chars.mid(from, n)).join(QString()); };
        qsizetype fits = 0, tooLong = 1;
        while (tooLong <= left && width(head(tooLong)) <= W) {
            fits = tooLong;
            tooLong *= 2;
        }
        tooLong = std::min(tooLong, left + 1);
        while (tooLong - fits > 1) {
            const qsizetype mid = (fits + tooLong) / 2;
            (width(head(mid)) <= W ? fits : tooLong) = mid;
        }
        if (fits == 0)
            break; // not even one character fits: the rest is not drawn
        rows << head(fits);
        if (rows.size() > 1)
            below += height(rows.last());
        from += fits;
    }

    const int align = box.Align();
    const int n = int(rows.size());
    const int h0 = rows.isEmpty() ? 0 : height(rows.first());
    dc.SetTextColor(box.Font().Color());
    int above = 0; // heights of rows 1 to j
    for (int j = 0; j < n; ++j) {
        const QString &row = rows[j];
        const int wj = width(row), hj = height(row);
        if (j > 0)
            above += hj;
        int left = rect.Left;
        if (align == 1 || align == 4 || align == 7)
            left = rect.Left + (W - wj) / 2;
        else if (align == 2 || align == 5 || align == 8)
            left = rect.Left + (W - wj);
        int top = rect.Top + above;
        if (align >= 3 && align <= 5)
            top = rect.Top + (H - h0 * n) / 2 + h0 * j;
        else if (align >= 6 && align <= 8)
            top = rect.Top + (H - h0 * n) + h0 * j;
        top = std::max(top, rect.Top + above);
        dwRECT cell{std::max(left, rect.Left), top, left + wj, std::min(top + hj, rect.Bottom)};
        if (!cell.IsRectEmpty())
            dc.DrawText(row, cell, Qt::AlignLeft | Qt::AlignTop);
    }
    return 1;
}

} // namespace dt::label
