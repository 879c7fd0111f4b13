// The rules of the print-position dialog without its window: the rows it shows (name, vertical
// and horizontal offset in centimetres with three decimals; the grid shows the vertical offset
// first, the file the horizontal), which buttons a row allows, the name of a new row, the limits
// of a typed number, the duplicate check of OK and the list OK makes of the rows.
#pragma once

#include "label/model/PrintPositions.h"

#include <QList>
#include <QString>
#include <optional>

namespace dt::label {

struct PositionRow
{
    QString Name, Vertical, Horizontal;
    friend bool operator==(const PositionRow &, const PositionRow &) = default;
};

inline const QString kPositionsFullMessage = QStringLiteral("これ以上追加できません。");
inline const QString kPositionsLastMessage = QStringLiteral("これ以上削除できません。");
inline const QString kDuplicatePositionMessage = QStringLiteral("登録名が重複しています。違う登録名に変更してください。");
inline const QString kStandardNameFixedMessage = kStandardPositionName + QStringLiteral("の登録名は編集できません。");

QList<PositionRow> PositionRowsOf(const CPrintPositions &positions);

// Twips as centimetres with three decimals, and a cell's text as twips (0 when not a number).
QString CentimetreText(double twips);
std::int32_t CentimetreTextToTwips(const QString &text);
// A typed number cell: its number (0 when not one) limited to -300 ... 300, three decimals.
QString LimitedCentimetreText(const QString &text);

struct PositionButtons
{
    bool Delete = false, Add = false, Insert = false, Up = false, Down = false;
    friend bool operator==(const PositionButtons &, const PositionButtons &) = default;
};
// currentRow counts from 1 for the standard position.
PositionButtons PositionButtonStates(int currentRow, int rowCount);

// "印刷位置", or it followed by the first of 1, 2, 3 ... that no row's name equals; with 100 rows
// or more "印刷位置" without a check.
QString NewPositionName(const QList<PositionRow> &rows);

// The row (from 0) whose name cell OK selects when two names are equal (exact comparison): the
// earlier of the first equal pair, or the later when the name is the standard one.
std::optional<int> DuplicatePositionRow(const QList<PositionRow> &rows);

// The list the rows make: Margin.y from the vertical and Margin.X from the horizontal cell; a name
// longer than a position keeps is cut.
CPrintPositions PositionsOfRows(const QList<PositionRow> &rows);

} // namespace dt::label
