// Number codes and delivery names.
#include "xmlxc/export/mdlDeliveryName.h"

#include "common/basFileIO.h"

namespace dt {

std::optional<QString> MakeNumberCode(std::int64_t number, int width)
{
    if (number < 0 || width < 1 || width > 9)
        return std::nullopt;
    std::int64_t limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    if (number < limit)
        return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    const std::int64_t step = limit / 10;
    const std::int64_t letter = (number - limit) / step;
    if (letter > 25)
        return std::nullopt;
    const QString rest = width > 1 ? QStringLiteral("%1").arg(number % step, width - 1, 10, QLatin1Char('0')) : QString();
    return QChar(u'A' + int(letter)) + rest;
}

std::optional<QString> MakeDeliveryFileName(const QString &storedName, std::int64_t serialNo, std::int64_t sequenceNo,
                                            const QString &prefix, int serialWidth, int sequenceWidth)
{
    const std::optional<QString> serial = MakeNumberCode(serialNo, serialWidth);
    const std::optional<QString> sequence = MakeNumberCode(sequenceNo, sequenceWidth);
    if (!serial || !sequence)
        return std::nullopt;
    return prefix + *serial + u'_' + *sequence + u'.' + GetExtensionPart(storedName).toUpper();
}

} // namespace dt
