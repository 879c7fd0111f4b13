// The loaded component libraries, one QPluginLoader per library file, and the count of live objects
// each has created: a library is never unloaded under an object whose code it holds.
#include "platform/components/ComponentRegistry.h"

#include "platform/components/ComponentPlugin.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <map>

namespace dt::components {

namespace {

struct Library
{
    QString path;
    // Dropped on unregistering: a fresh loader reads the file anew instead of Qt's cached verdict.
    std::unique_ptr<QPluginLoader> loader;
    int liveObjects = 0;
};

// Entries are never erased, and the map outlives static destruction on purpose: objects created
// from a library may be destroyed late, and their destroyed-signal handlers refer to the entries.
std::map<QString, std::unique_ptr<Library>> &libraries()
{
    static auto *map = new std::map<QString, std::unique_ptr<Library>>;
    return *map;
}

QString filePath(const QString &libraryPath)
{
    QString p = libraryPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(p);
}

Library &libraryAt(const QString &path)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    auto &slot = libraries()[key];
    if (!slot) {
        slot = std::make_unique<Library>();
        slot->path = key;
    }
    return *slot;
}

ComponentFactory *factoryOf(Library &lib)
{
    if (!lib.loader)
        lib.loader = std::make_unique<QPluginLoader>(lib.path);
    if (!lib.loader->isLoaded() && !lib.loader->load())
        return nullptr;
    return qobject_cast<ComponentFactory *>(lib.loader->instance());
}

} // namespace

QString LibraryFileName(const QString &libraryName)
{
#ifdef Q_OS_WIN
    return libraryName + QStringLiteral(".dll");
#else
    return libraryName + QStringLiteral(".so");
#endif
}

QString LibraryPart(const QString &className)
{
    const qsizetype dot = className.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : className.left(dot);
}

QString ClassPart(const QString &className)
{
    const qsizetype dot = className.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : className.mid(dot + 1);
}

bool LibraryExists(const QString &libraryPath)
{
    if (libraryPath.isEmpty())
        return false;
    const QFileInfo info(filePath(libraryPath));
    return info.exists() && !info.isDir();
}

std::unique_ptr<QObject> CreateObject(const QString &className, const QString &libraryPath)
{
    const QString cls = ClassPart(className);
    if (cls.isEmpty() || !LibraryExists(libraryPath))
        return nullptr;
    const QString path = filePath(libraryPath);
    // A class name belongs to one library: "DTXCHG3.XMLExport" is not created from DTTMPL3.
    if (QFileInfo(path).completeBaseName().compare(LibraryPart(className), Qt::CaseInsensitive) != 0)
        return nullptr;
    Library &lib = libraryAt(path);
    ComponentFactory *factory = factoryOf(lib);
    if (!factory)
        return nullptr;
    QObject *object = nullptr;
    try {
        object = factory->create(cls);
    } catch (...) {
        object = nullptr; // a failing constructor in a library is a failed creation, nothing more
    }
    if (!object)
        return nullptr;
    ++lib.liveObjects;
    Library *counted = &lib;
    QObject::connect(object, &QObject::destroyed, [counted] { --counted->liveObjects; });
    return std::unique_ptr<QObject>(object);
}

bool UnregisterLibrary(const QString &libraryPath)
{
    if (!LibraryExists(libraryPath))
        return false;
    Library &lib = libraryAt(filePath(libraryPath));
    if (lib.liveObjects > 0 || !lib.loader)
        return true;
    if (lib.loader->isLoaded())
        lib.loader->unload();
    lib.loader.reset();
    return true;
}

bool RegisterLibrary(const QString &libraryPath)
{
    if (!LibraryExists(libraryPath))
        return false;
    return factoryOf(libraryAt(filePath(libraryPath))) != nullptr;
}

} // namespace dt::components
