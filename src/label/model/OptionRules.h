// The rules of the designer's two small set-up dialogs without their windows: an arrow-key step
// typed in millimetres (0.1 to 99.9, one decimal) and a page margin in millimetres (0 to 100; a
// text that is no number is taken as the default 12.7).
#pragma once

#include <QString>
#include <optional>

namespace dt::label {

// Twips per millimetre, the unit of the step boxes.
inline constexpr double kTwipsPerMm = 56.7;

// The number the text begins with (0 when none), limited to 0.1 ... 99.9, with one decimal.
QString CheckedMoveStepText(const QString &text);
// A step in twips as the box shows it.
QString MoveStepText(float twips);

inline const QString kDefaultMarginText = QStringLiteral("12.7");
inline const QString kMarginRangeMessage = QStringLiteral("余白の位置は 0 ～ 100 mm の範囲にしてください。");
// A margin box left by the user: the default for a text that is no number; nothing when the number
// lies outside 0 ... 100 (the box keeps the focus and the user is told kMarginRangeMessage); else
// the text as it is.
std::optional<QString> CheckedMarginText(const QString &text);

} // namespace dt::label
