// Inserting the hyphens into an eight-digit date, with or without the calendar.
#include "exchange/mdlChangeDate.h"

#include "common/mdlValueRules.h"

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
    return date->toString(QStringLiteral("yyyy-MM-dd"));
}

QString ToShootingDate(const QString &text)
{
    if (text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-')
        return ToCalendarDate(text.left(4) + text.mid(5, 2) + text.mid(8, 2));
    return ToCalendarDate(text);
}

} // namespace dt
