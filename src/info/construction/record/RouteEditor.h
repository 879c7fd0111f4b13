// The route lists of the information forms without a window: the routes of a record with the one
// shown, and the rules of the route page's four grids (river codes, bank or lane codes, stations,
// distance markers). The construction form and the design-work form edit their routes through it.
#pragma once

#include "info/construction/record/KojiRecord.h"

#include <QPair>

namespace dt {

class RouteEditor
{
public:
    // Edits `routes`, which must outlive the editor.
    explicit RouteEditor(QList<RouteEntry> &routes, int markerDigits = kMarkerWidthC3) : routes_(&routes), markerDigits_(markerDigits) {}
    RouteEditor(const RouteEditor &) = delete;
    RouteEditor &operator=(const RouteEditor &) = delete;

    int RouteCount() const { return int(routes_->size()); }
    // The current route's index (0-based); meaningful while there is a route.
    int CurrentRoute() const { return current_; }
    void setCurrentRoute(int index);
    const RouteEntry &Route(int index) const { return (*routes_)[index]; }
    // The current route, or none while there is no route.
    RouteEntry *Current();
    // A new empty route at the end, made current.
    void AddRoute();
    // Removes the current route; the first route becomes current.
    void DeleteCurrentRoute();
    // The first route current again (after a load).
    void Reset() { current_ = 0; }

    // The code lists of the current route: river codes or bank/lane codes.
    enum class CodeList { River, LR };
    QStringList &Codes(CodeList which);
    // "行追加": a new empty code when the list has more than one row or its only one is filled in;
    // false (no row added, the only row to be edited) otherwise.
    bool AddCodeRow(CodeList which);
    // "行削除": the row's code removed (with one row: emptied).
    void DeleteCodeRow(CodeList which, int row);

    QList<PlaceRangeEntry> &Ranges(RangeKind kind);
    // "行追加": a new empty range when there are several or the last one holds something.
    bool AddRangeRow(RangeKind kind);
    void DeleteRangeRow(RangeKind kind, int row);
    // Delete or Backspace in a cell: the start (or end) number and metres of the row emptied.
    void ClearRangeEnd(RangeKind kind, int row, bool start);
    // A cell's text stored into the row's start (or end) when it is long enough to hold a number, a
    // plus sign and three digits of metres; shorter texts leave the values as they were.
    void StoreRangeCell(RangeKind kind, int row, bool start, const QString &cellText);
    int MarkerDigits() const { return markerDigits_; }

    // The cell text of the station dialog's two parts: each zero-filled to its length and cut to its
    // last digits, joined by "+"; empty when both parts are.
    static QString StationCellText(const QString &part1, const QString &part2, int length1, int length2);
    // A cell's text split at its first plus sign (full or half width) into number and distance.
    static QPair<QString, QString> SplitStationCell(const QString &cellText);

private:
    QList<RouteEntry> *routes_;
    int markerDigits_;
    int current_ = 0;
};

} // namespace dt
