// A list of a route that has no data holds one empty element, so that the grid always shows a row.
#include "info/construction/record/RouteEditor.h"

#include <algorithm>

namespace dt {

// An index outside 0 to RouteCount() - 1 is ignored and the former route stays current; with no
// routes, every index is refused.
void RouteEditor::setCurrentRoute(int index)
{
    if (index >= 0 && index < RouteCount())
        current_ = index;
}

// The pointer leads into the list itself, so it must not be kept across AddRoute or
// DeleteCurrentRoute, which may move the elements.
RouteEntry *RouteEditor::Current()
{
    return current_ >= 0 && current_ < RouteCount() ? &(*routes_)[current_] : nullptr;
}

void RouteEditor::AddRoute()
{
    routes_->append(RouteEntry{});
    current_ = RouteCount() - 1;
}

void RouteEditor::DeleteCurrentRoute()
{
    if (!Current())
        return;
    routes_->removeAt(current_);
    // When the last remaining route goes, index 0 lies outside the empty list and Current() gives
    // null, which the row methods test for.
    current_ = 0;
}

QStringList &RouteEditor::Codes(CodeList which)
{
    static QStringList none;
    RouteEntry *route = Current();
    if (!route) {
        none = QStringList{QString()};
        return none;
    }
    return which == CodeList::River ? route->riverCodes : route->lrCodes;
}

bool RouteEditor::AddCodeRow(CodeList which)
{
    if (!Current())
        return false;
    QStringList &codes = Codes(which);
    if (codes.isEmpty())
        codes.append(QString());
    // {""} stays as it is and gives false, {"12"} becomes {"12", ""}, and {"", ""} gets a third
    // row, since only a lone blank row stops the append.
    if (codes.size() == 1 && codes[0].isEmpty())
        return false;
    codes.append(QString());
    return true;
}

void RouteEditor::DeleteCodeRow(CodeList which, int row)
{
    if (!Current())
        return;
    QStringList &codes = Codes(which);
    // The last row is blanked whatever `row` says; the index is checked only when there are
    // several rows.
    if (codes.size() <= 1) {
        codes = QStringList{QString()};
        return;
    }
    if (row >= 0 && row < codes.size())
        codes.removeAt(row);
}

QList<PlaceRangeEntry> &RouteEditor::Ranges(RangeKind kind)
{
    static QList<PlaceRangeEntry> none;
    RouteEntry *route = Current();
    if (!route) {
        none = QList<PlaceRangeEntry>{PlaceRangeEntry{}};
        return none;
    }
    return kind == RangeKind::Station ? route->stations : route->markers;
}

bool RouteEditor::AddRangeRow(RangeKind kind)
{
    if (!Current())
        return false;
    QList<PlaceRangeEntry> &ranges = Ranges(kind);
    if (ranges.isEmpty())
        ranges.append(PlaceRangeEntry{});
    // An empty list has just been given its one blank range, so it ends here too and the caller
    // gets false.
    if (ranges.size() == 1 && ranges[0].isEmpty())
        return false;
    ranges.append(PlaceRangeEntry{});
    return true;
}

void RouteEditor::DeleteRangeRow(RangeKind kind, int row)
{
    if (!Current())
        return;
    QList<PlaceRangeEntry> &ranges = Ranges(kind);
    if (ranges.size() <= 1) {
        ranges = QList<PlaceRangeEntry>{PlaceRangeEntry{}};
        return;
    }
    if (row >= 0 && row < ranges.size())
        ranges.removeAt(row);
}

void RouteEditor::ClearRangeEnd(RangeKind kind, int row, bool start)
{
    QList<PlaceRangeEntry> &ranges = Ranges(kind);
    if (!Current() || row < 0 || row >= ranges.size())
        return;
    if (start)
        ranges[row].startNumber.clear(), ranges[row].startMetres.clear();
    else
        ranges[row].endNumber.clear(), ranges[row].endMetres.clear();
}

void RouteEditor::StoreRangeCell(RangeKind kind, int row, bool start, const QString &cellText)
{
    QList<PlaceRangeEntry> &ranges = Ranges(kind);
    if (!Current() || row < 0 || row >= ranges.size())
        return;
    const bool station = kind == RangeKind::Station;
    // A station needs at least 8 characters, as in "0012+345", and a marker at least 7.
    if (cellText.size() <= (station ? 7 : 6))
        return;
    const qsizetype plus = cellText.indexOf(u'+');
    const int numberWidth = station ? 4 : markerDigits_;
    // Takes up to numberWidth characters just before the plus: for a station, "No0012+345" has its
    // plus at 6 and gives mid(2, 4) = "0012", while "12+34567" gives mid(0, 2) = "12". Without a
    // plus the number is emptied, yet the metres still come from the last three characters.
    const QString number = plus < 0 ? QString() : cellText.mid(std::max<qsizetype>(0, plus - numberWidth), std::min<qsizetype>(plus, numberWidth)).trimmed();
    const QString metres = cellText.right(3).trimmed();
    if (start)
        ranges[row].startNumber = number, ranges[row].startMetres = metres;
    else
        ranges[row].endNumber = number, ranges[row].endMetres = metres;
}

QString RouteEditor::StationCellText(const QString &part1, const QString &part2, int length1, int length2)
{
    if (part1.isEmpty() && part2.isEmpty())
        return QString();
    // With length 4, "12" becomes "000012" and then "0012", while "12345" is cut to "2345". If
    // just one part is empty, it comes out as all zeros.
    const auto fill = [](const QString &part, int length) { return (QString(length, u'0') + part).right(length); };
    return fill(part1, length1) + u'+' + fill(part2, length2);
}

QPair<QString, QString> RouteEditor::SplitStationCell(const QString &cellText)
{
    qsizetype plus = -1;
    for (qsizetype i = 0; i < cellText.size(); ++i)
        if (cellText[i] == u'+' || cellText[i] == u'＋') {
            plus = i;
            break;
        }
    // Text without a plus counts wholly as the number, with an empty distance.
    if (plus < 0)
        return {cellText.trimmed(), QString()};
    return {cellText.left(plus).trimmed(), cellText.mid(plus + 1).trimmed()};
}

} // namespace dt
