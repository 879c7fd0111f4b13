// What the grid does with the result of a dialog opened from a cell's "..." button, where the main
// window adds a step of its own: the related serial number of a meeting record, which also sets the
// back link in the other record (asking before it overwrites one).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace dt {

class DetailGridController;

// The related-serial-number dialog is offered under index standards 6, 7, 10 and 11 only.
bool MeetSerialNoDialogOffered(int indexRule);

// The other record's back link, read and written by serial number (mdlRuleMeet by default).
struct MeetSerialLinks
{
    std::function<QString(std::int32_t)> getUpper, getLower;
    std::function<void(std::int32_t, const QString &)> setUpper, setLower;
};
MeetSerialLinks DefaultMeetSerialLinks();

// After the dialog closed with a choice: row index 1 (上位シリアル番号) makes this record the lower
// serial number of the chosen one, row index 2 (下位) the upper; an existing link is overwritten only
// after OK. The chosen number is saved into the cell whatever was answered.
void ApplyMeetSerialNoResult(DetailGridController &grid, int row, int col, const QString &selSerialNo,
                             const MeetSerialLinks &links = DefaultMeetSerialLinks());

} // namespace dt
