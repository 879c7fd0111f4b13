// The names original files are delivered under: prefix, serial code, "_", sequence code, "." and the
// upper-case extension (PLA05_01.PDF). A number too large for its width takes a letter for its
// leading digits (100 is A0 in two places), up to Z.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace dt {

// The code of the number in `width` places: zero-padded decimal below 10^width; above, one letter
// "A" + (n - 10^width) / 10^(width-1) and the last width-1 digits. Nothing past "Z" (or for a
// negative number).
std::optional<QString> MakeNumberCode(std::int64_t number, int width);

// The delivery name of a stored file name; nothing when either number has no code.
std::optional<QString> MakeDeliveryFileName(const QString &storedName, std::int64_t serialNo, std::int64_t sequenceNo,
                                            const QString &prefix, int serialWidth, int sequenceWidth);

} // namespace dt
