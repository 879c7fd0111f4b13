// The tables follow the folder type through the drawing module's kinds, so these lists and the
// drawing's grid texts always read the same table.
#include "dialogs/DrawingSubLists.h"

#include "categories/CategoryData.h"
#include "categories/mdlRuleCommon.h"
#include "categories/mdlRuleDrawing.h"
#include "dialogs/SubListTables.h"

#include <memory>
#include <optional>
#include <utility>

namespace dt {

namespace {

// Builds what the three drawing lists share, the loading and saving; the callers add captions and
// columns. `shown` turns a stored value into its displayed form and `stored` turns it back, so
// they must be given as a pair. Left empty, both go on as empty functions.
SubListSpec linkedSpec(const LinkedListTable &table, int folderType, std::int32_t linkId,
                       const std::function<QString(int, const QString &)> &shown = {},
                       const std::function<QString(int, const QString &)> &stored = {})
{
    SubListSpec spec;
    // The drawing as it was when its rows were read: while the list is open another program may
    // close up the drawing ids, and the rows must not go to the drawing that took this one's id.
    const auto seen = std::make_shared<std::optional<ConfirmedRecord>>();
    // The lambdas below capture by value, which copies the Kind itself and not the reference, so
    // they do not depend on the original object after this function returns.
    const drawing::Kind &kind = drawing::KindOfFolder(folderType);
    // The state of the drawing is taken before its rows are read; taken afterwards, a change
    // falling between the two would already count as seen. `seen` is shared by pointer, so the
    // save compares with the latest load even when the spec has been copied.
    spec.load = [=] {
        *seen = drawing::Seen(kind, linkId);
        return LoadLinkedRows(table, linkId, shown);
    };
    spec.save = [=](const std::vector<SubListRow> &rows) {
        // Captures by reference, so it may be used only while SaveLinkedRows runs. When the load
        // recorded no drawing there is nothing to compare, and it does nothing.
        const auto confirm = [&] {
            if (*seen)
                drawing::CheckSeen(kind, **seen);
        };
        // A save that answers false announces nothing, so listeners hear only of rows that were
        // written.
        if (!SaveLinkedRows(table, linkId, rows, stored, confirm))
            return false;
        AnnounceDrawingListChange(folderType, linkId);
        return true;
    };
    return spec;
}

} // namespace

// Reports the change as an edit of the owning drawing, not of the list rows, and asks for the grid
// to be refreshed because it shows texts made from these lists.
void AnnounceDrawingListChange(int folderType, std::int32_t linkId)
{
    RecordChange change = drawing::Change(RecordChange::Kind::Edited, drawing::KindOfFolder(folderType), linkId);
    change.refreshGrid = true;
    RecordEvents::Announce(std::move(change));
}

SubListSpec LayerListSpec(int folderType, std::int32_t linkId)
{
    SubListSpec spec = linkedSpec(DrawingLayerTable(folderType), folderType, linkId);
    spec.caption = QStringLiteral("その他/新規レイヤ");
    spec.listLabel = QStringLiteral("新規レイヤ一覧(&L):");
    spec.notSelected = QStringLiteral("レイヤが選択されていません。");
    spec.helpId = 104;
    // The columns must stand in the order of the table's value fields, LayerName then LayerNote,
    // since rows are matched by position. The widths are shares that add up to 1.
    spec.columns = {{QStringLiteral("レイヤ名"), 1.0 / 3}, {QStringLiteral("レイヤ概要"), 2.0 / 3}};
    return spec;
}

// Gives the two texts in the same displayed form that loading produces, latitude first, so a new
// row looks like the loaded ones.
QStringList CoordinateBLRow(const QString &latitude, const QString &longitude)
{
    return {FormatLatLongDMS(latitude), FormatLatLongDMS(longitude)};
}

// Rows hold the displayed form, so these two bring a value back with the same conversion the save
// uses.
QString RowLatitude(const SubListRow &row) { return NormalizeLatLongText(row.column(0)); }
QString RowLongitude(const SubListRow &row) { return NormalizeLatLongText(row.column(1)); }

SubListSpec CoordinateBLListSpec(int folderType, std::int32_t linkId)
{
    // Both columns share one format, so the converters ignore the column number: degrees, minutes
    // and seconds on loading, the normalized text on saving.
    SubListSpec spec = linkedSpec(
        DrawingCoordinateBLTable(folderType), folderType, linkId,
        [](int, const QString &stored) { return FormatLatLongDMS(stored); },
        [](int, const QString &shown) { return NormalizeLatLongText(shown); });
    spec.caption = QStringLiteral("基準点情報/緯度経度");
    spec.listLabel = QStringLiteral("緯度経度一覧(&L):");
    spec.note = QStringLiteral("※位置図、平面図、一般図では緯度経度または平面直角座標を必ず記入して下さい。");
    spec.notSelected = QStringLiteral("緯度経度が選択されていません。");
    spec.helpId = 101;
    spec.columns = {{QStringLiteral("緯度"), 0.5}, {QStringLiteral("経度"), 0.5}};
    return spec;
}

SubListSpec CoordinateXYListSpec(int folderType, std::int32_t linkId)
{
    // No converters are given: zone number, X and Y are shown and saved without a change of form
    // here.
    SubListSpec spec = linkedSpec(DrawingCoordinateXYTable(folderType), folderType, linkId);
    spec.caption = QStringLiteral("基準点情報/平面直角座標");
    spec.listLabel = QStringLiteral("平面直角座標一覧(&L):");
    spec.note = QStringLiteral("※位置図、平面図、一般図では経度緯度または平面直角座標を必ず記入して下さい。");
    spec.notSelected = QStringLiteral("平面直角座標が選択されていません。");
    spec.helpId = 102;
    spec.columns = {{QStringLiteral("系番号"), 1.0 / 7}, {QStringLiteral("X 座標"), 3.0 / 7}, {QStringLiteral("Y 座標"), 3.0 / 7}};
    return spec;
}

} // namespace dt
