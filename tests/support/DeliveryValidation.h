// The validation of a delivery's XML files against the DTDs beside them, apart from the rest of the
// driver tests' support so that the main window's tests can ask for it too (the exchange library's
// headers and the main program's do not mix in one file).
#pragma once

#include <QString>
#include <QStringList>

namespace dt::test {

// Every XML file below the folder validated against the DTD its document type line names, taken
// from the XML file's own folder: the messages of each file that fails.
QStringList ValidateTree(const QString &folder);

} // namespace dt::test
