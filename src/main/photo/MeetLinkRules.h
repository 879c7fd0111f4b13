// The rules of the meeting record's link dialogs, kept apart from their windows: the photo serial
// list read from and written to the grid cell and laid out three to a row, the drawing rows with
// their link keys and "No" texts, and the meeting types offered when a related meeting is chosen.
#pragma once

#include "common/CString.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dt::photo {

// ---- Photo links ------------------------------------------------------------------------------------

// The cell text split at ",": each part trimmed and read by its leading number rounded to a whole
// number; zeros and numbers listed already are dropped.
CString ParseSerialList(const QString &cellText);
// The numbers in list order joined by ", " (empty for none).
QString JoinSerialList(const CString &serials);

inline constexpr int kThumbColumns = 3;
struct GridCell
{
    int row = 0;
    int column = 0;
    friend bool operator==(const GridCell &, const GridCell &) = default;
};
// Where the item at 1-based position i sits: row (i − 1) div 3, column (i − 1) mod 3.
GridCell CellOfPosition(int position);
// The 1-based position of a cell (0 for a cell outside the list of `count` items).
int PositionOfCell(GridCell cell, int count);
// Rows the grid needs for `count` items.
int ThumbRowsFor(int count);

// ---- Drawing links ----------------------------------------------------------------------------------

inline constexpr std::int32_t kOrderingDrawing = 1;   // tDRAWING_S, "発注図"
inline constexpr std::int32_t kCompletionDrawing = 2; // tDRAWING_F, "完成図"

struct DrawingLinkRow
{
    QString linkKey; // "type.id"
    std::int32_t zumenType = 0;
    std::int32_t zumenId = 0;
    QString kind, number, name, outputName, fileName; // the five columns
    QString ItemKey() const { return QStringLiteral("K") + linkKey; }
};

// "発注図" for type 1, "完成図" for type 2, empty for any other.
QString DrawingKindText(std::int32_t zumenType);
// The id padded on the left with spaces to at least three characters.
QString DrawingNumberText(std::int32_t zumenId);
// The row of a linked drawing; nothing when the key names no drawing that exists.
std::optional<DrawingLinkRow> ReadLinkedDrawing(const QString &linkKey);
// Every drawing: the ordering drawings, then the completion drawings, each in display order.
std::vector<DrawingLinkRow> ReadAllDrawings();
// The path of a drawing's file in its category folder; empty for a name that would leave it.
QString DrawingLinkFile(const DrawingLinkRow &row);

// ---- Related meeting ---------------------------------------------------------------------------------

struct MeetTypeChoice
{
    QString text;
    std::int32_t type = 0;
};
// "(すべて)", 指示 … 通知 and "(その他)"; 提示 only when not under an agricultural index standard.
std::vector<MeetTypeChoice> MeetTypeChoices(bool agriculture);
inline const QString kSelfMeetMessage =
    QStringLiteral("編集対象の打合せ簿は選択できません。他の打合せ簿を選択して下さい。");
// True when the chosen serial number (trimmed) is the edited record's own.
bool IsOwnSerialNo(const QString &chosen, const QString &own);

} // namespace dt::photo
