// The station pop-up of the route page's station and distance-marker grids: opened under the current
// cell with what the cell holds, and its answer written back into the cell.
#include "info/construction/forms/frmKojiInfoC3.h"

#include "common/basScreen.h"
#include "common/frmInputSokuten.h"
#include "info/construction/record/KojiFieldItems.h"

#include <QTableWidget>

namespace dt {

void frmKojiInfoC3::OpenStationInput(RangeKind kind)
{
    QTableWidget *grid = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    if (!grid->isVisible() || row < 1 || column < 1 || !model_.Current())
        return;
    if (!stationInput_) {
        stationInput_ = new frmInputSokuten(this);
        stationInput_->setMode(StationInputMode::Information);
        connect(stationInput_, &frmInputSokuten::Click, this, [this](int infoNo, const QString &part1, const QString &part2) {
            StationEntered(infoNo == 0 ? RangeKind::Station : RangeKind::Marker, part1, part2, stationInput_->Palam1Len(),
                           stationInput_->Palam2Len());
        });
    }
    const bool station = kind == RangeKind::Station;
    const QTableWidgetItem *cell = grid->item(row, column);
    const auto [number, distance] = KojiInfoModel::SplitStationCell(cell ? cell->text() : QString());
    stationInput_->setInfoNo(station ? 0 : 1);
    stationInput_->setPalam1Len(station ? 4 : model_.MarkerDigits());
    stationInput_->setPalam2Len(3);
    const int numberItem = station ? (column == 1 ? 37 : 39) : (column == 1 ? 42 : 44);
    stationInput_->setPalam1(ConvertKojiFieldC3(number, numberItem).left(stationInput_->Palam1Len()));
    stationInput_->setPalam2(ConvertKojiFieldC3(distance, numberItem + 1).left(3));

    // Under the cell, or above it when the screen ends below; never past the screen's right edge.
    const QRect rect = grid->visualRect(grid->model()->index(row, column));
    QPoint at = grid->viewport()->mapToGlobal(rect.bottomLeft());
    const int screenWidth = GetScreenWidthPixels();
    const int screenHeight = GetScreenHeightPixels();
    const QSize size = stationInput_->sizeHint();
    if (screenWidth > 0 && at.x() + size.width() > screenWidth)
        at.setX(screenWidth - size.width());
    if (screenHeight > 0 && at.y() + size.height() > screenHeight)
        at.setY(grid->viewport()->mapToGlobal(rect.topLeft()).y() - size.height());
    stationInput_->ShowModal(at);
}

} // namespace dt
