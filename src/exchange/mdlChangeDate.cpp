// Inserting the hyphens into an eight-digit date.
#include "exchange/mdlChangeDate.h"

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

} // namespace dt
