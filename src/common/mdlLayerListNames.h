// The fixed file names of the two PDF layer lists of a building-works delivery: one definition for
// the main program that registers them, the export that delivers them and the check that looks for
// them in FileList.log.
#pragma once

#include <QString>

namespace dt {

// "LAYERL_O.PDF" for the list of the drawing original files, else "LAYERL_S.PDF".
QString GetLayerListFileName(bool originalFiles);

} // namespace dt
