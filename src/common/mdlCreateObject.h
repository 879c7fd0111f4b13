// The component factory: every class of the component libraries is created here, by its class name
// ("DTXCHG3.XMLExport") and its library file in the install folder. A class that cannot be created
// gets one more try after its library is registered anew; then the user is told which file to
// reinstall. The caller owns what it gets and reports a missing object in its own words.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace dt {

// The object of the class, or nothing (a message has been shown when the library file exists but
// still fails after re-registering; none when the file is missing). Raises nothing.
std::unique_ptr<QObject> CreateComponent(const QString &className, const QString &libraryPath);
// True when the class can be created, at once or after re-registering its library.
bool RegisterComponent(const QString &className, const QString &libraryPath);
// Unregisters (unloads) or registers (loads) the library; true when the library file exists and
// the step has run, whatever its outcome.
bool RunRegSvr32(const QString &libraryPath, bool unregister);

// The path of a component library in the install folder, as stored paths are written:
// GetAppPath() + "\" + "DTXCHG3.so" (".dll" on Windows).
QString ComponentLibraryPath(const QString &libraryName);

// One creator per class; each gives a new object or nothing.
std::unique_ptr<QObject> CreateInfoEditor();           // DTINFO3.Info
std::unique_ptr<QObject> CreateMasterEditor();         // DTMASTER3.MasterEditor
std::unique_ptr<QObject> CreateTemplateMaster();       // DTTMPL3.Master
std::unique_ptr<QObject> CreateTemplateFileSelector(); // DTTMPL3.SelectFile
std::unique_ptr<QObject> CreateXmlExport();            // DTXCHG3.XMLExport
std::unique_ptr<QObject> CreateXmlCheck();             // DTXCHG3.XMLCheck
std::unique_ptr<QObject> CreateXmlImport();            // DTXCHG3.XMLImport
std::unique_ptr<QObject> CreatePhotoImport();          // DTXCHG3.PhotoImport
std::unique_ptr<QObject> CreateLabelDesigner();        // DTLABEL3.CDesign
std::unique_ptr<QObject> CreatePhotoLauncher();        // DTPHOTO3.LKStart
std::unique_ptr<QObject> CreateStringCtrl();           // DTSTRLIB3.StringCtrl
std::unique_ptr<QObject> CreateBackupObject();         // DTBACKUP3.Backup (outside the delivered files)

} // namespace dt
