// The rules of the grid's special editors that need no window: which codes may be cut, pasted or
// deleted, where a pop-up opens beside its cell, how a cell text is split into the pop-up's parts
// and how the parts the pop-up returns are joined into the stored value.
#pragma once

#include <QRectF>
#include <QString>
#include <cstdint>

namespace dt {

namespace editor {
inline constexpr std::int32_t NotEditable = -1;
inline constexpr std::int32_t Date = std::int32_t(0x80000001u);
inline constexpr std::int32_t Station43 = std::int32_t(0x80000002u);
inline constexpr std::int32_t Station33 = std::int32_t(0x80000003u);
inline constexpr std::int32_t Degrees = std::int32_t(0x80000004u);
inline constexpr std::int32_t DrawFileName = std::int32_t(0x80000005u);
inline constexpr std::int32_t OrgFile = std::int32_t(0x80000006u);
inline constexpr std::int32_t SerialNo = std::int32_t(0x80002001u);
} // namespace editor

// The editor code of a cell data value (a decimal text); 0 and ok false for anything else.
std::int32_t EditorCodeOf(const QVariant &cellData, bool *ok = nullptr);
// Cut and paste: 0 and above, 0x80000001 … 0x80000005, 0x80002001.
bool CanCutOrPaste(std::int32_t code);
// Delete of a grid cell: 0 and above, 0x80000001 … 0x80000008, 0x80002001, 0x80002004, 0x80002005.
bool CanDeleteGridValue(std::int32_t code);

// Where a pop-up opens (twips): below the cell, shifted left to end at the main window's right
// edge (not below 0), above the cell when it would pass the screen's bottom.
QPointF PopupPosition(const QRectF &cellInGrid, const QPointF &gridScreenTopLeftTwips, const QSizeF &popupSize,
                      double mainWindowRight, double screenHeight);

// A date typed or pasted into a date cell in another form of a real date ("2026/05/20", "2026-5-1",
// "2026年5月20日") in the grid's form "2026-05-20"; any other text as it is, for the cell's conversion
// and date check to judge.
QString TypedDateText(const QString &text);

// A station text "0012 + 034" or "12 ＋ 34" → ("0012", "034"), ("12", "34"), at the first plus of
// either width; without a plus the whole trimmed text and "".
void SplitStationText(const QString &text, QString *part1, QString *part2);
// A degrees text "35度30分12" → ("35", "30", "12").
void SplitDegreesText(const QString &text, QString *degrees, QString *minutes, QString *seconds);
// The last `length` characters of the text zero-filled on the left.
QString ZeroPad(const QString &text, int length);
// The stored value of pop-up parts: "" when every part is empty, else each part zero-padded to its
// length and joined without separators ("0012345" for 12, 345 with lengths 4, 3).
QString JoinPopupParts(const QStringList &parts, const QList<int> &lengths);

} // namespace dt
