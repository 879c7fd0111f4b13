// The rules of the photo information viewer without its window: the rows of its two property
// lists and the value each shows of a photo, the steps of the four move tools, the tabs a photo
// needs, and the window layout kept in the PicInfoDetails settings (placement, splitter limits).
#pragma once

#include "common/CString.h"
#include "common/basMoveForm.h"
#include "exchange/CPicInfo2.h"

#include <QString>
#include <QStringList>
#include <array>

namespace dt::photo {

// ---- Photo property list ------------------------------------------------------------------------

struct PropertyRowDef
{
    int group;            // 0 … 6
    int mode;             // the attribute's fixed number, -1 for a group row
    const char16_t *label;
    const char16_t *mark;
};
inline constexpr int kPropertyRows = 29;
inline constexpr int kPropertyGroups = 7;
// The 29 rows in order, the seven group rows among them (rows 0, 7, 15, 19, 21, 24, 26).
const std::array<PropertyRowDef, kPropertyRows> &PropertyRows();
QString GroupName(int group);
// "◎ シリアル番号": the mark, a space and the label.
QString PropertyLabel(const PropertyRowDef &row);
// The value of an attribute (by mode) of the photo: note lists as lines joined by CR LF, the
// shooting date formatted.
QString PropertyValue(const CPicInfo2 &record, int mode);

// ---- Reference-drawing property list -------------------------------------------------------------
inline const QString kDrawingHeader = QStringLiteral("付　加　情　報");
struct DrawingRowDef
{
    const char16_t *label;
    const char16_t *mark;
};
const std::array<DrawingRowDef, 5> &DrawingRows();
QStringList DrawingValues(const CPicInfo2Dra &drawing);

// ---- Tabs ----------------------------------------------------------------------------------------
inline const QString kPhotoTabCaption = QStringLiteral("写真(&P)");
// Drawing n (from 1): caption "参考図&n", key "dran".
QString DrawingTabCaption(int n);
QString DrawingTabKey(int n);

// ---- Moving --------------------------------------------------------------------------------------
enum class MoveTool { First, Previous, Next, Last };
// The position after the tool, from `position` in a list of `count` photos (unchanged when the
// list is empty).
int MovedPosition(MoveTool tool, int position, int count);
struct MoveStates
{
    bool first = false, previous = false, next = false, last = false;
    friend bool operator==(const MoveStates &, const MoveStates &) = default;
};
MoveStates MoveToolStates(int position, int count);
// The record id at a 1-based position of the browse list: its Long value, 0 when the list is empty,
// the position is outside it or the item is not a number.
std::int32_t StockKeyId(const CString &keys, int position);

// ---- Window layout (twips) -----------------------------------------------------------------------
inline const QString kLayoutSection = QStringLiteral("PicInfoDetails");
inline constexpr double kDefaultWidth = 12000;
inline constexpr double kDefaultHeight = 8010;
inline constexpr double kDefaultRowHeight = 300;
inline constexpr double kSplitterMargin = 2000;
inline constexpr double kRightPaneWidth = 5200;

// DetailsForm "left,top,width,height" read against a screen of that size: a part that is not a
// number takes its default; a window off the screen is centred again.
TwipsRect RestoredFormRect(const QString &detailsForm, double screenWidth, double screenHeight);
QString DetailsFormText(const TwipsRect &rect);
// The splitter within [2000, window width − 2000] (the upper limit wins in a narrow window).
double ClampSplitter(double position, double windowWidth);
// DetailsExpand: digit i (from 0) of the text, "1" (or anything but "0") collapsed.
bool GroupCollapsed(const QString &detailsExpand, int group);

} // namespace dt::photo
