// Column widths of the lists and file views that show texts of a known form (dates, sizes): wide
// enough for the whole text in the view's own font and item style, whatever font the desktop gives.
// The main window's lists and the file dialogs both use it.
#pragma once

#include <QDateTime>
#include <QString>

class QTreeView;

namespace dt::ui {

// Widens a column (never narrows it) so that a text of the sample's form shows whole in the view's
// font and item style: every digit counts as the font's widest, so that a date, a time or a size of
// that form fits whatever its digits are.
void WidenColumnFor(QTreeView *view, int column, const QString &sample);

// The date and time whose text is the longest of its form: two-digit month, day and hour.
inline QDateTime LongestDateTime() { return QDateTime(QDate(2000, 12, 31), QTime(23, 59)); }

} // namespace dt::ui
