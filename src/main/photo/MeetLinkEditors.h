// The detail grid's "..." editors of a meeting record: the related serial number, the drawing
// links and the photo links, each opening its dialog and putting the result into the cell.
#pragma once

#include "photo/PhotoDialogSupport.h"

namespace dt::photo {

// Registers the three editors with the grid (codes 0x80002001, 0x80002002, 0x80002003) and keeps
// the main window's services for the dialogs.
void InstallMeetLinkEditors(DialogServices services);

} // namespace dt::photo
