// The service's page shows each side as "東端: 139°45′39″"; the reader looks only at the direction
// character and the three marks, so labels and spacing around them may change without harm.
#include "info/construction/inputs/BoundaryCoordinateRules.h"

#include <QStringList>

namespace dt {

namespace {

// Only the ten ASCII digits count; QChar::isDigit would also accept full-width and other scripts'
// digits, which would then be copied into the result.
bool isAsciiDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

QString trimBlanks(const QString &text)
{
    // Both loops test from < to, so a text of nothing but blanks ends with an empty result and no
    // index leaves the string.
    qsizetype from = 0, to = text.size();
    const auto blank = [](QChar ch) { return ch == u' ' || ch == u'\t' || ch == u'\u3000'; };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

std::optional<BoundarySide> sideOf(QChar ch)
{
    // Maps the direction character to its side; nullopt tells the parser to skip the line.
    switch (ch.unicode()) {
    case u'東':
        return BoundarySide::East;
    case u'西':
        return BoundarySide::West;
    case u'北':
        return BoundarySide::North;
    case u'南':
        return BoundarySide::South;
    default:
        return std::nullopt;
    }
}

std::optional<QString> padded(std::optional<QString> digits, int width)
{
    // A missing part stays missing, so it never turns into zeros. rightJustified only lengthens:
    // "35" becomes "035" at width 3, and a longer run is kept whole.
    if (digits)
        *digits = digits->rightJustified(width, QLatin1Char('0'));
    return digits;
}

} // namespace

bool BoundaryPaste::any() const
{
    for (const BoundaryValues &v : sides)
        if (v.any())
            return true;
    return false;
}

std::optional<QString> BoundaryPartBefore(const QString &line, QChar mark)
{
    const qsizetype at = line.indexOf(mark);
    // Without its mark the line has no such part, whatever digits it holds.
    if (at < 0)
        return std::nullopt;
    // Blanks between the number and its mark are dropped here, so "139 °" still gives 139.
    const QString before = trimBlanks(line.left(at));
    qsizetype end = before.size();
    qsizetype start = end;
    while (start > 0 && isAsciiDigit(before[start - 1]))
        --start;
    // A decimal part: the whole number is the run in front of the point (0 when there is none).
    if (start > 0 && start < end && before[start - 1] == u'.') {
        // For "39.5" the first scan stops at the 5 with a point before it; the end moves back to
        // the point and the second scan collects 39. With ".5" nothing stands before the point and
        // the answer is 0.
        end = start - 1;
        start = end;
        while (start > 0 && isAsciiDigit(before[start - 1]))
            --start;
        if (start == end)
            return QStringLiteral("0");
    }
    if (start == end)
        return std::nullopt;
    // The scan stops at the first character that is no digit, so for the minutes of "139°45′" it
    // halts at the degree mark and returns 45.
    return before.mid(start, end - start);
}

BoundaryPaste ParseBoundaryText(const QString &text)
{
    BoundaryPaste paste;
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString &raw : normal.split(QLatin1Char('\n'))) {
        // Trimming comes before the direction test, so an indented line still counts, and the
        // empty check below keeps front() off an empty string.
        const QString line = trimBlanks(raw);
        if (line.isEmpty())
            continue;
        const std::optional<BoundarySide> side = sideOf(line.front());
        if (!side)
            continue;
        // The enum's order is the array's index. Each part is assigned only when found, so a line
        // with degrees alone leaves the minutes and seconds of an earlier line of that side in
        // place.
        BoundaryValues &v = paste.sides[std::size_t(*side)];
        if (auto d = padded(BoundaryPartBefore(line, u'°'), 3))
            v.degrees = d;
        if (auto m = padded(BoundaryPartBefore(line, u'′'), 2))
            v.minutes = m;
        if (auto s = padded(BoundaryPartBefore(line, u'″'), 2))
            v.seconds = s;
    }
    return paste;
}

std::array<QString, 3> BoundaryBoxNames(BoundarySide side)
{
    // Indexed by BoundarySide, so the letters must stay in the order of the enum. North gives
    // txtPlaceDNDo, txtPlaceDNFun and txtPlaceDNByou.
    static const char *const letters[] = {"E", "W", "N", "S"};
    const QString stem = QStringLiteral("txtPlaceD") + QLatin1String(letters[std::size_t(side)]);
    return {stem + QStringLiteral("Do"), stem + QStringLiteral("Fun"), stem + QStringLiteral("Byou")};
}

QString BoundaryServiceUrl() { return QStringLiteral("https://psgsv2.gsi.go.jp/koukyou/rect/index.html"); }

QString BoundaryServiceTitle() { return QStringLiteral("境界座標入力支援サービス"); }

QString BoundaryServicePrompt()
{
    return QStringLiteral("測量成果電子納品「業務管理項目」境界座標入力支援サービスのホームページを開いて境界座標を取得します。\r\n"
                          "(Web ブラウザにて %1 を開きます。)")
        .arg(BoundaryServiceUrl());
}

QString BoundaryPasteTitle() { return QStringLiteral("境界座標の貼り付け"); }

QString BoundaryPasteEmptyText()
{
    return QStringLiteral("境界座標入力支援サービスのホームページにて経度緯度をコピーしてからおこなって下さい。");
}

QString BoundaryPasteFormatText()
{
    // The four sample lines can themselves be read by ParseBoundaryText, which strips their
    // full-width indent; keep them in step with the parser. The empty entry makes a blank line in
    // the message.
    const QStringList lines{
        QStringLiteral("境界座標入力支援サービスのホームページにて境界座標をコピーして下さい。"),
        QString(),
        QStringLiteral("境界座標はコピーされた内容が次のような書式であれば貼り付けることができます。"),
        QStringLiteral("　東端: 139°45′39″"),
        QStringLiteral("　西端: 139°45′36″"),
        QStringLiteral("　北端: 35°40′45″"),
        QStringLiteral("　南端: 35°40′42″"),
    };
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString BoundaryPasteConfirmText()
{
    return QStringLiteral("境界座標入力支援サービスのホームページにてコピーした経度緯度を貼り付けます。");
}

} // namespace dt
