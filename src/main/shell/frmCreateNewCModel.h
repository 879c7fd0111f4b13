// The rules of the new-project dialog that need no window: the folder name derived from the
// project name, the two conversions of the boxes, and writing the project record of a new project.
#pragma once

#include <QDate>
#include <QString>

namespace dt {

// The longest derived folder name, in Shift_JIS bytes: 200 less the creation place's bytes, at
// least 8, so that the project's deepest paths stay short enough.
int FolderNameLimit(const QString &creationPlace);
// The name cut to the limit (whole characters only) and passed through the folder conversion.
// Leaves no conversion notice waiting: deriving runs on every keystroke.
QString DeriveFolderName(const QString &name, int limit);

// The conversions applied when a box is left: the name as a name field (254 bytes, only with
// automatic conversion on), the folder as a file name (255 bytes, always).
QString ConvertProjectName(const QString &name);
QString ConvertFolderName(const QString &folder);

// Writes the project record of the new project in its index.dt: the first tKOJI row (a new one
// when the table is empty) gets the next free ID, this year as fiscal year, today as begin and
// end, and the name. False, after the common error box, when the file does not open or the row
// cannot be written (the write is rolled back).
bool WriteNewProjectRecord(const QString &folder, const QString &name, const QDate &today = QDate::currentDate());

} // namespace dt
