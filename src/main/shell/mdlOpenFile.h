// Opening a data file of the project for the user: with the viewer the software table registers
// for its type when that program is there, else with the program the desktop associates with it.
#pragma once

#include <QString>

class QWidget;

namespace dt {

// Non-zero when a program was started for the file; 0 for a missing file (no message: callers
// test for the file first and say so themselves). A registered viewer gets the file as its one
// argument and the file's folder as working folder; when it is missing or does not start, the
// desktop opens the file (ShellOpenFile with parameters, working folder and its error message).
long OpenFileWithProgram(const QString &path, QWidget *owner = nullptr, const QString &parameters = {},
                         const QString &workingFolder = {});

} // namespace dt
