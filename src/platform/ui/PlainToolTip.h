// Tool tips that show a name as it is written. Qt draws any tip that looks like markup as rich text,
// and a tip has no text format of its own to set: a project, folder or file named "<b>工事</b>" by a
// user or a delivery would show in bold, and "<img src=x>" as a missing picture.
#pragma once

#include <QString>

namespace dt::ui {

// The tip that shows `text` literally: `text` itself where Qt takes it as plain, else the text
// escaped as rich text on lines of its own.
QString PlainToolTip(const QString &text);

} // namespace dt::ui
