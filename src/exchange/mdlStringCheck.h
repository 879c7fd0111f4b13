// The character checks of delivered texts: which characters of a text fall outside what a field
// allows, how long it is in Shift_JIS bytes, and the message for each finding. The data check calls
// them for every checked field; the results are bit sets, one bit per kind of finding.
#pragma once

#include <QString>
#include <cstdint>

namespace dt {

namespace check_bit {
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t Empty = 1;
inline constexpr std::int32_t TooLong = 2;
inline constexpr std::int32_t WrongLength = 4;
inline constexpr std::int32_t ForbiddenChar = 8;
inline constexpr std::int32_t BadParameter = 16;
inline constexpr std::int32_t MustBeBlank = 32;
inline constexpr std::int32_t WrongValue = 64;
inline constexpr std::int32_t DateOrder = 128;
inline constexpr std::int32_t NotAllWide = 256;
inline constexpr std::int32_t XmlReserved = 512;
inline constexpr std::int32_t Tab = 1024;
inline constexpr std::int32_t LineBreak = 2048;
inline constexpr std::int32_t NarrowDigit = 4096;
inline constexpr std::int32_t NarrowLower = 8192;
inline constexpr std::int32_t NarrowOther = 16384;
inline constexpr std::int32_t NarrowKana = 32768;
inline constexpr std::int32_t WideDigit = 65536;
inline constexpr std::int32_t WideLatin = 131072;
inline constexpr std::int32_t WideSymbol = 262144;
inline constexpr std::int32_t NecSpecial = 524288;
inline constexpr std::int32_t NecSelectedIbm = 1048576;
inline constexpr std::int32_t IbmExtension = 2097152;
inline constexpr std::int32_t UserDefined = 4194304;
inline constexpr std::int32_t FileNameChar = 8388608;
} // namespace check_bit

// The findings of a text in a character class (1 to 10) with a byte limit. The symbol flag counts
// the full-width forms of ASCII symbols (classes 4 to 7); the exact-length flag asks for the limit
// exactly. An empty text gives Empty alone, a class outside 1 to 10 BadParameter alone.
std::int32_t CheckStringClass(const QString &text, std::int32_t charClass, std::int32_t limit, bool exactLength,
                              bool symbols);

// The message of one finding bit: the item name followed by the joined form, or the bare sentence
// when the name is empty. A value that is not one bit of the table gives an empty text.
QString GetStringCheckMessage(std::int32_t code, const QString &itemName);

} // namespace dt
