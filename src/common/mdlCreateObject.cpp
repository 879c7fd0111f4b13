// The component factory over the component registry of the platform layer: create, re-register
// and create once more, and the message that names the library file to reinstall.
#include "common/mdlCreateObject.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/ui/MessageSeam.h"

namespace dt {

namespace {

// Creates component objects by class name, with one repair attempt when the first try fails. The
// named creators at the end go through createInInstallFolder, which derives the library path from
// the class name and calls CreateComponent; that in turn relies on createByName and
// RegisterComponent. Paths keep their stored form until they are converted with NativePath for the
// registry calls. No object is kept here: ownership leaves through the unique_ptr.
std::unique_ptr<QObject> createByName(const QString &className, const QString &libraryPath)
{
    return components::CreateObject(className, NativePath(libraryPath));
}

std::unique_ptr<QObject> createInInstallFolder(const QString &className)
{
    return CreateComponent(className, ComponentLibraryPath(components::LibraryPart(className)));
}

} // namespace

QString ComponentLibraryPath(const QString &libraryName)
{
    return GetAppPath() + QLatin1Char('\\') + components::LibraryFileName(libraryName);
}

std::unique_ptr<QObject> CreateComponent(const QString &className, const QString &libraryPath)
{
    if (auto object = createByName(className, libraryPath))
        return object;
    // RegisterComponent only reports success and destroys its trial objects, so the class is
    // created once more below. After a successful repair its constructor has thus run twice: for
    // the trial and for the caller.
    if (!RegisterComponent(className, libraryPath))
        return nullptr;
    return createByName(className, libraryPath);
}

bool RegisterComponent(const QString &className, const QString &libraryPath)
{
    // The trial object dies at the end of this condition. Within CreateComponent this repeats the
    // attempt that has just failed, but a direct caller needs it to avoid re-registering a working
    // library.
    if (createByName(className, libraryPath))
        return true;
    // A missing file is the caller's to report, in the words of the command that needed it.
    if (!FileExists(libraryPath))
        return false;
    // The library is unregistered first, so that registering loads it anew. Both return values are
    // ignored because the creation that follows is the real test.
    RunRegSvr32(libraryPath, true);
    RunRegSvr32(libraryPath, false);
    if (createByName(className, libraryPath))
        return true;
    ui::MsgBox(QStringLiteral("このアプリケーションを正常に動作させるために必要なファイル '") + GetFileNamePart(libraryPath) +
                   QStringLiteral("' が見つからないか登録されていません。\r\nアプリケーションを再インストールして下さい。"),
               GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok);
    return false;
}

bool RunRegSvr32(const QString &libraryPath, bool unregister)
{
    if (!FileExists(libraryPath))
        return false;
    const QString path = NativePath(libraryPath);
    if (unregister)
        components::UnregisterLibrary(path);
    else
        components::RegisterLibrary(path);
    return true;
}

// The text before the dot also selects the library file: "DTINFO3.Info" is looked for in the file
// of DTINFO3, so changing that part changes the class name and the path together.
std::unique_ptr<QObject> CreateInfoEditor() { return createInInstallFolder(QStringLiteral("DTINFO3.Info")); }
std::unique_ptr<QObject> CreateMasterEditor() { return createInInstallFolder(QStringLiteral("DTMASTER3.MasterEditor")); }
std::unique_ptr<QObject> CreateTemplateMaster() { return createInInstallFolder(QStringLiteral("DTTMPL3.Master")); }
std::unique_ptr<QObject> CreateTemplateFileSelector() { return createInInstallFolder(QStringLiteral("DTTMPL3.SelectFile")); }
std::unique_ptr<QObject> CreateXmlExport() { return createInInstallFolder(QStringLiteral("DTXCHG3.XMLExport")); }
std::unique_ptr<QObject> CreateXmlCheck() { return createInInstallFolder(QStringLiteral("DTXCHG3.XMLCheck")); }
std::unique_ptr<QObject> CreateXmlImport() { return createInInstallFolder(QStringLiteral("DTXCHG3.XMLImport")); }
std::unique_ptr<QObject> CreatePhotoImport() { return createInInstallFolder(QStringLiteral("DTXCHG3.PhotoImport")); }
std::unique_ptr<QObject> CreateLabelDesigner() { return createInInstallFolder(QStringLiteral("DTLABEL3.CDesign")); }
std::unique_ptr<QObject> CreatePhotoLauncher() { return createInInstallFolder(QStringLiteral("DTPHOTO3.LKStart")); }
std::unique_ptr<QObject> CreateStringCtrl() { return createInInstallFolder(QStringLiteral("DTSTRLIB3.StringCtrl")); }
std::unique_ptr<QObject> CreateBackupObject() { return createInInstallFolder(QStringLiteral("DTBACKUP3.Backup")); }

} // namespace dt
