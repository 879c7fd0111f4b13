#include "info/construction/forms/frmKojiInfoC3.h"
namespace dt {
void frmKojiInfoC3::OpenStationInput(RangeKind) {}
}
