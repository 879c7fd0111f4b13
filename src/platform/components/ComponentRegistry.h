// Creating component classes by name ("DTXCHG3.XMLExport") from the component libraries of the
// install folder. A library is "registered" while its plugin is loaded; re-registering unloads it
// and loads the file again, so a library replaced on disk is picked up. Nothing here shows a
// message or throws: the common library's factory decides what the user is told.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace dt::components {

// The file of a component library on this platform: "DTXCHG3.so", or "DTXCHG3.dll" on Windows.
QString LibraryFileName(const QString &libraryName);

// "DTXCHG3" and "XMLExport" of "DTXCHG3.XMLExport"; empty texts when there is no point.
QString LibraryPart(const QString &className);
QString ClassPart(const QString &className);

// True when the library path names an existing file (backslashes are taken as separators).
bool LibraryExists(const QString &libraryPath);

// A new object of the class from the library file, loading the library on first use; nullptr when
// the file does not load, exports no component factory, is not the library the class name names,
// or does not create that class. The caller owns the object.
std::unique_ptr<QObject> CreateObject(const QString &className, const QString &libraryPath);

// Unloads the library so that the next load reads the file again. While objects created from it
// are alive its code stays loaded (they still run in it) and the call changes nothing.
// False when the file does not exist.
bool UnregisterLibrary(const QString &libraryPath);
// Loads the library; true when it loaded and exports a component factory.
bool RegisterLibrary(const QString &libraryPath);

} // namespace dt::components
