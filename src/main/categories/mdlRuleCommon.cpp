// Helpers every category module shares: record keys, the place texts of the grids.
#include "categories/mdlRuleCommon.h"

#include "categories/CategoryRecords.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "database/ProjectRecord.h"
#include "database/mdlDTDB.h"

#include <QDateTime>

namespace dt {

namespace {

// Digits only, padded with zeros in front to `width`, the last `width` characters kept.
QString numberPart(const QString &text, int width)
{
    // Zeros go in front before the cut, so even an empty piece fills the width: with width 3, "5"
    // becomes "0005" and then "005", and "" becomes "000".
    QString digits = ConvertText(text, ConvertTypeOption::NumberOnly, 0, ConvertStringFlags::rsNormal);
    digits = QString(width, QLatin1Char('0')) + digits;
    return digits.right(width);
}

} // namespace

QString GetKojiName()
{
    QString name;
    Ignoring([&] {
        if (const std::optional<ProjectRecord> koji = ReadOpenProjectRecord())
            name = koji->name;
    });
    return name.isEmpty() ? QStringLiteral("(工事名称なし)") : name;
}

QString JoinPlus(const QString &a, const QString &b)
{
    // Only two empty parts give an empty text; "12" with an empty second part still gives "12 + ".
    if (a.isEmpty() && b.isEmpty())
        return QString();
    return a + QStringLiteral(" + ") + b;
}

QString FormatDMSParts(const QString &degrees, const QString &minutes, const QString &seconds)
{
    if (degrees.isEmpty() && minutes.isEmpty() && seconds.isEmpty())
        return QString();
    return degrees + QStringLiteral(" 度 ") + minutes + QStringLiteral(" 分 ") + seconds + QStringLiteral(" 秒");
}

// Expects bare digits, three for degrees and two each for minutes and seconds: "0353045" gives
// "035", "30" and "45". Do not pass the rewritten text in again, as its positions no longer fit.
void SplitLatLongText(QString &text, QString &degrees, QString &minutes, QString &seconds)
{
    degrees.clear();
    minutes.clear();
    seconds.clear();
    if (text.isEmpty())
        return;
    // The sign shifts each position by one, and numberPart keeps digits only, so the minus is put
    // back by hand: "-0353045" gives "-035", "30" and "45".
    if (text.startsWith(QLatin1Char('-'))) {
        degrees = QLatin1Char('-') + numberPart(text.mid(1, 3), 3);
        minutes = numberPart(text.mid(4, 2), 2);
        seconds = numberPart(text.mid(6, 2), 2);
    } else {
        degrees = numberPart(text.left(3), 3);
        minutes = numberPart(text.mid(3, 2), 2);
        seconds = numberPart(text.mid(5, 2), 2);
    }
    text = FormatDMSParts(degrees, minutes, seconds);
}

void SplitStationText(QString &text, QString &number, QString &metres)
{
    number.clear();
    metres.clear();
    if (text.isEmpty())
        return;
    // Four digits, then three: "0012050" becomes "0012 + 050".
    number = numberPart(text.left(4), 4);
    metres = numberPart(text.mid(4, 3), 3);
    text = JoinPlus(number, metres);
}

void SplitDistanceMarkText(QString &text, QString &number, QString &metres)
{
    number.clear();
    metres.clear();
    if (text.isEmpty())
        return;
    // Here the number has three digits, not four as in a station: "012345" becomes "012 + 345".
    number = numberPart(text.left(3), 3);
    metres = numberPart(text.mid(3, 3), 3);
    text = JoinPlus(number, metres);
}

QString FormatLatLongDMS(const QString &text)
{
    QString sign, body;
    // Only seven characters, or eight with a minus, are formatted; other text comes back
    // unchanged.
    if (text.size() == 8 && text.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        body = text.mid(1);
    } else if (text.size() == 7) {
        body = text;
    } else {
        return text;
    }
    bool ok = false;
    // Reading the degrees as a number drops their leading zeros, while minutes and seconds keep
    // theirs: "0353045" becomes "35度30分45秒".
    const int degrees = body.left(3).toInt(&ok);
    if (!ok)
        return text;
    return sign + QString::number(degrees) + QStringLiteral("度") + body.mid(3, 2) + QStringLiteral("分") +
           body.mid(5, 2) + QStringLiteral("秒");
}

QString NormalizeLatLongText(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QString converted =
        ConvertText(text, ConvertTypeOption::SignNumberString, 0, ConvertStringFlags::rsNormal, true);
    // Padding and cutting to seven digits gives the length that FormatLatLongDMS accepts:
    // "-353045" becomes "-0353045". Of a longer number the last seven characters stay.
    const QString zeros(7, QLatin1Char('0'));
    if (converted.startsWith(QLatin1Char('-')))
        return QLatin1Char('-') + (zeros + converted.mid(1)).right(7);
    return (zeros + converted).right(7);
}

QString GetFileDateText(const QString &path)
{
    QDateTime created, accessed, written;
    // Times that were read but hold no valid last write also give an empty text.
    if (!GetFileTimes(NativePath(path), created, accessed, written) || !written.isValid())
        return QString();
    return written.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace dt
