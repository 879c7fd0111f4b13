// The two moments the label data follows the project database: after the project's layout was
// opened (RefreshLabelDataFromProject) and before it is saved over its file
// (ReloadLabelDataFromProject). Both read the designer's project and report a failure, which the
// designer shows; the label data is then as it was.
#pragma once

#include "label/model/DesignerState.h"

#include <QDate>

namespace dt::label {

RefreshResult RefreshLabelDataFromProject(DesignerState &state, const QDate &today = QDate::currentDate());
RefreshResult ReloadLabelDataFromProject(DesignerState &state, const QDate &today = QDate::currentDate());

} // namespace dt::label
