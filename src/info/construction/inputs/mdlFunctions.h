// The information forms' two commands for the survey authority's boundary-coordinate service: open
// its page in the web browser, and paste the coordinates the user copied there into the form's twelve
// boundary boxes (found by name: txtPlaceDEDo, txtPlaceDEFun, txtPlaceDEByou, … for 東, 西, 北, 南).
// Both speak through the feedback their form hands them.
#pragma once

#include "platform/ui/Feedback.h"

class QWidget;

namespace dt {

// Says what is about to happen and, on OK, opens the page (a failure to open it is told). This
// message and the two of the paste that say how to copy the coordinates have a ヘルプ button that
// opens the service's help topic.
void OpenBoundaryService(QWidget *owner, ui::Feedback &feedback);
// Reads the clipboard's text; without text or without any coordinate in it, says how to copy them
// and changes nothing. Otherwise asks, and on OK writes every part found into its box; boxes whose
// part was not found keep their text. True when the boxes were written.
bool PasteBoundaryCoordinates(QWidget *form, ui::Feedback &feedback);
// The same with the text given instead of the clipboard's.
bool PasteBoundaryText(QWidget *form, const QString &text, ui::Feedback &feedback);

} // namespace dt
