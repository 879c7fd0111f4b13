// Inserting the hyphens into an eight-digit date, with or without the calendar.
#include "exchange/mdlChangeDate.h"

#include "common/mdlValueRules.h"

#include <iterator>

namespace dt {

QString ToHyphenDate(const QString &text)
{
    if (text.size() != 8)
        return text;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return text;
    }
    return text.left(4) + u'-' + text.mid(4, 2) + u'-' + text.mid(6, 2);
}

QString ToCalendarDate(const QString &text)
{
    if (text.size() != 8)
        return text;
    const std::optional<QDate> date = DateFromCompactText(text);
    if (!date || !date->isValid())
        return text;
    // Written digit by digit: a photo file asks this of every photo, and the formatter of the date
    // class reads its pattern anew each time. Years outside four digits keep that formatter's form.
    const int year = date->year();
    if (year < 1000 || year > 9999)
        return date->toString(QStringLiteral("yyyy-MM-dd"));
    const int month = date->month();
    const int day = date->day();
    const char16_t digits[] = {char16_t(u'0' + year / 1000),      char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10),   char16_t(u'0' + year % 10),
                               u'-',                              char16_t(u'0' + month / 10),
                               char16_t(u'0' + month % 10),       u'-',
                               char16_t(u'0' + day / 10),         char16_t(u'0' + day % 10)};
    return QString(reinterpret_cast<const QChar *>(digits), qsizetype(std::size(digits)));
}

QString ToShootingDate(const QString &text)
{
    if (text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-')
        return ToCalendarDate(text.left(4) + text.mid(5, 2) + text.mid(8, 2));
    return ToCalendarDate(text);
}

} // namespace dt
