// The three lists a drawing record carries in tables of their own: its new layers, its reference
// points by latitude and longitude, and by plane rectangular coordinates. Each is a description for
// the list model: the table of the folder type, the columns, the texts, and a save that rewrites the
// drawing's rows and tells the window that the drawing's row and grid changed.
#pragma once

#include "dialogs/SubListModel.h"

#include <cstdint>

namespace dt {

// Folder type 0 the ordering drawings, any other value the completion drawings; linkId the
// drawing's zumenid.
SubListSpec LayerListSpec(int folderType, std::int32_t linkId);
SubListSpec CoordinateBLListSpec(int folderType, std::int32_t linkId);
SubListSpec CoordinateXYListSpec(int folderType, std::int32_t linkId);

// A point's row shows both values as degrees, minutes and seconds; the item dialog and the table
// hold the stored form.
QStringList CoordinateBLRow(const QString &latitude, const QString &longitude);
QString RowLatitude(const SubListRow &row);
QString RowLongitude(const SubListRow &row);

// The drawing's row and grid are shown again (after one of its lists was saved).
void AnnounceDrawingListChange(int folderType, std::int32_t linkId);

} // namespace dt
