// The drawing rows are read by the meeting links' data functions with bound ids; a drawing that
// cannot be read is simply not listed.
#include "photo/MeetLinkRules.h"

#include "categories/mdlRuleMeet.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"

namespace dt::photo {

// A cell text of "7, 0, 3" gives the entries "7" and "3" in that order; a blank cell gives an
// empty list.
CString ParseSerialList(const QString &cellText)
{
    CString serials;
    if (cellText.trimmed().isEmpty())
        return serials;
    for (const QString &part : cellText.split(QLatin1Char(','))) {
        // The number is turned back into plain text before it is added, so "7" and " 07" become
        // the same entry and the second one is dropped as a duplicate.
        const std::int32_t n = CLngRound(Val(part.trimmed()));
        if (n != 0)
            serials.Add(QString::number(n));
    }
    return serials;
}

// CString counts its items from 1, so the loop runs up to and including Count(). The space after
// each comma does no harm when the text is read back, because ParseSerialList trims every part.
QString JoinSerialList(const CString &serials)
{
    QStringList parts;
    for (int i = 1; i <= serials.Count(); ++i)
        parts << serials.Item(i);
    return parts.join(QStringLiteral(", "));
}

// Position 5 gives row 4 / 3 = 1 and column 4 % 3 = 1. Positions must start at 1: 0 would give
// column -1, which PositionOfCell turns away.
GridCell CellOfPosition(int position)
{
    return GridCell{(position - 1) / kThumbColumns, (position - 1) % kThumbColumns};
}

int PositionOfCell(GridCell cell, int count)
{
    // Without the column check, column 3 of row 0 would come out as position 4, which belongs to
    // the first cell of row 1.
    if (cell.row < 0 || cell.column < 0 || cell.column >= kThumbColumns)
        return 0;
    // Cell (1, 1) gives 1 * 3 + 1 + 1 = 5; with only 4 items that cell is blank and the answer is
    // 0.
    const int position = cell.row * kThumbColumns + cell.column + 1;
    return position <= count ? position : 0;
}

// Division rounded up: 7 items need (7 + 2) / 3 = 3 rows, 6 items need 2, and none need 0.
int ThumbRowsFor(int count) { return (count + kThumbColumns - 1) / kThumbColumns; }

QString DrawingKindText(std::int32_t zumenType)
{
    if (zumenType == kOrderingDrawing)
        return QStringLiteral("発注図");
    if (zumenType == kCompletionDrawing)
        return QStringLiteral("完成図");
    return QString();
}

// Id 7 becomes two spaces and "7", while 1234 stays whole, because rightJustified does not cut
// longer texts by default.
QString DrawingNumberText(std::int32_t zumenId) { return QString::number(zumenId).rightJustified(3, u' '); }

namespace {

// The caller passes the type it read the drawing with; link key and kind text are both made from
// it, so they cannot disagree.
DrawingLinkRow rowOf(const meet::LinkableDrawing &drawing, std::int32_t zumenType)
{
    DrawingLinkRow row;
    row.zumenType = zumenType;
    row.zumenId = drawing.zumenId;
    row.linkKey = MakeDrawLinkKey(zumenType, row.zumenId);
    row.kind = DrawingKindText(zumenType);
    row.number = DrawingNumberText(row.zumenId);
    row.name = drawing.name;
    row.outputName = drawing.outputName;
    row.fileName = drawing.fileName;
    return row;
}

} // namespace

std::optional<DrawingLinkRow> ReadLinkedDrawing(const QString &linkKey)
{
    const std::int32_t type = GetDrawLinkZumenType(linkKey);
    std::optional<DrawingLinkRow> row;
    // An error while reading leaves the row empty, so callers see the same result as for a drawing
    // that does not exist.
    Ignoring([&] {
        if (const auto drawing = meet::ReadLinkableDrawing(type, GetDrawLinkZumenID(linkKey)))
            row = rowOf(*drawing, type);
    });
    return row;
}

std::vector<DrawingLinkRow> ReadAllDrawings()
{
    std::vector<DrawingLinkRow> rows;
    // Each type is read under its own guard, so a failure with the ordering drawings still lets
    // the completion drawings be listed.
    for (const std::int32_t type : {kOrderingDrawing, kCompletionDrawing})
        Ignoring([&] {
            for (const meet::LinkableDrawing &drawing : meet::ReadLinkableDrawings(type))
                rows.push_back(rowOf(drawing, type));
        });
    return rows;
}

QString DrawingLinkFile(const DrawingLinkRow &row)
{
    if (!IsNameInsideFolder(row.fileName, false))
        return QString();
    // Any type other than the ordering one falls to the completion folder. An unset folder gives
    // an empty path rather than one that starts at the root.
    const QString folder = row.zumenType == kOrderingDrawing ? GetDrawingSFolder() : GetDrawingFFolder();
    return folder.isEmpty() ? QString() : folder + u'\\' + row.fileName;
}

std::vector<MeetTypeChoice> MeetTypeChoices(bool agriculture)
{
    std::vector<MeetTypeChoice> choices{{QStringLiteral("(すべて)"), 0}, {QStringLiteral("指示"), 1},
                                        {QStringLiteral("承諾"), 2},   {QStringLiteral("協議"), 3},
                                        {QStringLiteral("提出"), 4}};
    // The type numbers do not follow the list positions: without this entry, 報告 moves up to index
    // 5 but keeps type 6. Read a choice's type, not its index.
    if (!agriculture)
        choices.push_back({QStringLiteral("提示"), 5});
    choices.push_back({QStringLiteral("報告"), 6});
    choices.push_back({QStringLiteral("通知"), 7});
    choices.push_back({QStringLiteral("(その他)"), -1});
    return choices;
}

// The texts are compared, not the numbers: " 12 " matches "12", but "012" does not. Only the
// chosen side is trimmed.
bool IsOwnSerialNo(const QString &chosen, const QString &own) { return chosen.trimmed() == own; }

} // namespace dt::photo
