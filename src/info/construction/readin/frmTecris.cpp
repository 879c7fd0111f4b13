// The design-work check list: the shared window without the system lines.
#include "info/construction/readin/frmTecris.h"

namespace dt {

namespace {
// The designed size in twips.
constexpr double kWidth = 8610, kHeight = 8190;
} // namespace

frmTecris::frmTecris(QWidget *owner) : ReadCheckDialog(ReadCheckList::Kind::DesignWork, kWidth, kHeight, false, owner) {}

} // namespace dt
