// The record grid's columns of the civil result window: which ids a category has, their headers by
// guideline version, their default widths and visibility, and the layout the user chose, kept per
// category and version under "xmlchk" as entries "id#VisibleTrue#width", one per position.
#pragma once

#include "xmlcc/view/mdlCivilReport.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace dt::xmlcc::view {

// Record categories by number: 1 drawings, 2 meetings, 3 plans, 4 completion drawings, 5 photos,
// 6 others, 7 facility (the tag's category minus one).
inline constexpr int kRecordDrawings = 1, kRecordMeet = 2, kRecordPlan = 3, kRecordDrawingF = 4, kRecordPhoto = 5,
                     kRecordOthrs = 6, kRecordFacility = 7;

// The record category of a record tag; 0 for any other.
int RecordCategoryOfTag(int tag);
// 3 when the category follows the newer guideline under the codes, else 2.
int ColumnVersion(int recordCategory, const StandardCodes &codes);
// "DSCol3_4": the value name of a position.
QString ColumnEntryName(int recordCategory, int version, int position);
// The default entries in id order.
QStringList DefaultColumnEntries(int recordCategory, int version);
// The header of a column id ("エラーメッセージ" for 0); empty for an id the category lacks.
QString ColumnHeader(int recordCategory, int version, int id);

// One parsed entry: visible only when the second part is exactly "VisibleTrue"; the width as stored.
struct ColumnEntry
{
    int id = 0;
    bool visible = false;
    QString widthText;
    int width() const; // bounded to 10..999 pixels
    QString text() const { return QString::number(id) + (visible ? "#VisibleTrue#" : "#VisibleFalse#") + widthText; }
};
ColumnEntry ParseColumnEntry(const QString &entry);
int BoundColumnWidth(int pixels);

// The stored entries of every position, a missing one taking its position's default.
QStringList ReadColumnEntries(int recordCategory, int version);
void WriteColumnEntries(int recordCategory, int version, const QStringList &entries);

// A shown column of the record grid.
struct RecordColumn
{
    int id = 0;
    QString header;
    int width = 0; // pixels
};
// The shown columns in stored order.
std::vector<RecordColumn> BuildRecordColumns(int recordCategory, int version, const QStringList &entries);

// The error list's two widths in pixels, shared with the building-works window (200 and 300 when
// missing or unreadable).
int ErrorListWidth(int column);
void SetErrorListWidth(int column, int pixels);

} // namespace dt::xmlcc::view
