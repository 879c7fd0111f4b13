// Number codes and delivery names.
#include "xmlxc/export/mdlDeliveryName.h"

#include "common/basFileIO.h"

#include <algorithm>

namespace dt {

// Turns numbers into fixed-width codes and joins them with a prefix, a separator and the
// upper-case extension into file names. There are two coders: MakeNumberCode returns nothing for a
// number it cannot express, and the names built on it then come back as nothing too, while
// FormatNumberCode answers with text in every case, so MakeOthrsOrgFileName has no failure result.
// For that last name, OthrsNamingOf supplies the prefix, separator and widths, and
// OthrsFolderNumber the folder number.
std::optional<QString> MakeNumberCode(std::int64_t number, int width)
{
    // The upper bound on the width keeps limit at 10^9 or less, well inside 64 bits.
    if (number < 0 || width < 1 || width > 9)
        return std::nullopt;
    std::int64_t limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    if (number < limit)
        return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    const std::int64_t step = limit / 10;
    // With width 2, 125 gives limit 100, step 10 and letter 2, so the code is C5; 359 is Z9, and
    // 360 gives letter 26 and no code.
    const std::int64_t letter = (number - limit) / step;
    if (letter > 25)
        return std::nullopt;
    // In one place the letter is the whole code (10 is A), so there are no digits to append.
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

std::optional<QString> MakeSpecFileName(const QString &storedName, std::int64_t sequenceNo)
{
    const std::optional<QString> code = MakeNumberCode(sequenceNo, 2);
    if (!code)
        return std::nullopt;
    return QStringLiteral("SPEC") + *code + u'.' + GetExtensionPart(storedName).toUpper();
}

QString FormatNumberCode(std::int64_t number, int width)
{
    if (width <= 0)
        return QString();
    // A negative number is coded as zero here, where MakeNumberCode would return nothing.
    number = std::max<std::int64_t>(number, 0);
    // A 64-bit number has at most 19 digits, so it needs no letter here, and 10^19 would overflow
    // limit in the loop below.
    if (width > 18) // every number fits
        return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    std::int64_t limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    if (number < limit)
        return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    const std::int64_t step = limit / 10;
    // k counts from 1: in two places 100 gives 1 (A0), 359 gives 26 (Z9) and 360 gives 27, which
    // becomes ZZ.
    const std::int64_t k = (number - limit) / step + 1;
    if (k > 26)
        return QString(width, u'Z');
    const QChar letter(u'A' + int(k - 1));
    if (width == 1)
        return letter;
    return letter + QStringLiteral("%1").arg(number % step, width - 1, 10, QLatin1Char('0'));
}

OthrsNaming OthrsNamingOf(std::int64_t mode, const QString &prefix, const QString &separator, std::int64_t folderWidth,
                          std::int64_t fileWidth)
{
    if (mode != 2)
        return OthrsNaming();
    // Clamping comes before the cast so that a huge stored width cannot wrap into an unrelated
    // int; -1 and 0 both make FormatNumberCode return an empty code.
    auto width = [](std::int64_t w) { return int(std::clamp<std::int64_t>(w, -1, 255)); };
    return {prefix, separator, width(folderWidth), width(fileWidth)};
}

std::int64_t OthrsFolderNumber(const QString &folderName, std::int64_t folderId)
{
    if (!folderName.startsWith(QStringLiteral("ORG")))
        return folderId;
    std::int64_t number = 0;
    // Reading stops at the first non-digit: ORG012 gives 12, ORG1A gives 1, and ORG1234 gives 123
    // because the fourth digit is not looked at.
    for (QChar ch : folderName.mid(3, 3)) {
        if (ch < u'0' || ch > u'9')
            break;
        number = number * 10 + (ch.unicode() - u'0');
    }
    return number;
}

QString MakeOthrsOrgFileName(const OthrsNaming &naming, const QString &storedName, std::int64_t folderNo,
                             std::int64_t sequenceNo)
{
    return naming.prefix + FormatNumberCode(folderNo, naming.folderWidth) + naming.separator +
           FormatNumberCode(sequenceNo, naming.fileWidth) + u'.' + GetExtensionPart(storedName).toUpper();
}

std::optional<QString> MakeOthrs02OrgFileName(const QString &storedName, const QString &kindPrefix,
                                              std::int64_t documentNo, std::int64_t sequenceNo)
{
    // Trimmed before the test below, so a prefix of blanks counts as empty.
    const QString prefix = kindPrefix.trimmed();
    const QString extension = GetExtensionPart(storedName).toUpper();
    const std::optional<QString> document = MakeNumberCode(documentNo, 2);
    const std::optional<QString> sequence = MakeNumberCode(sequenceNo, 2);
    if (prefix.isEmpty() || extension.isEmpty() || !document || !sequence)
        return std::nullopt;
    return prefix + *document + u'_' + *sequence + u'.' + extension;
}

} // namespace dt
