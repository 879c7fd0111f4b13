// The era table and the date-picture formatter.
#include "label/model/JapaneseEra.h"

#include <array>

namespace dt::label {

namespace {

// Turns a date into its era and year by scanning a table of start dates, and renders date pictures
// by walking them in runs of equal characters. The formatter looks the era up only when a picture
// asks for it, so pictures without an era also work for dates before the table begins.
struct Era
{
    const char *name;
    int year, month, day;
};

// Newest first.
constexpr std::array<Era, 5> kEras = {{
    {"令和", 2019, 5, 1},
    {"平成", 1989, 1, 8},
    {"昭和", 1926, 12, 25},
    {"大正", 1912, 7, 30},
    {"明治", 1868, 1, 1},
}};

} // namespace

std::optional<EraYear> EraOf(const QDate &date)
{
    if (!date.isValid())
        return std::nullopt;
    for (const Era &era : kEras) {
        // The first start not after the date wins, which is why the table must run from newest to
        // oldest. 1989-01-07 misses 平成 and gives 昭和 1989 - 1926 + 1 = 64; the next day gives 平成 1.
        if (date >= QDate(era.year, era.month, era.day))
            return EraYear{QString::fromUtf8(era.name), date.year() - era.year + 1};
    }
    return std::nullopt;
}

QString FormatDatePicture(const QDate &date, const QString &picture)
{
    if (!date.isValid())
        return {};
    QString out;
    std::optional<EraYear> era;
    // Looks the era up once and keeps it for later runs of the same picture.
    const auto needEra = [&]() -> bool {
        if (!era)
            era = EraOf(date);
        return era.has_value();
    };
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i];
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        switch (c.unicode()) {
        case u'g':
            if (!needEra())
                return {};
            out += era->era;
            break;
        case u'e':
            if (!needEra())
                return {};
            if (run >= 2)
                out += QStringLiteral("%1").arg(era->year, 2, 10, QLatin1Char('0'));
            else
                out += era->year == 1 ? QStringLiteral("元") : QString::number(era->year);
            break;
        case u'y':
            // One or two letters both give two digits: 2005 becomes "05".
            out += run >= 3 ? QString::number(date.year()) : QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
            break;
        case u'm':
            out += run >= 2 ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) : QString::number(date.month());
            break;
        case u'd':
            out += run >= 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString::number(date.day());
            break;
        default:
            // Literals keep their full run, since the index jumps past all of it.
            out += QString(run, c);
            break;
        }
        i += run;
    }
    return out;
}

} // namespace dt::label
