// A disk that refuses writes, for tests: a file layer put in front of SQLite's own, which fails every
// write to the files under one folder (a database, its journal and its log) as a failing disk does,
// once a given number of them went through. Connections opened while it stands go through it; their
// writes pass again once it is gone. It can instead refuse only the write-ahead log's shared index,
// as a FAT stick read through a user-space driver does, and take every write.
#pragma once

#include "platform/dao/Dao.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstring>
#include <mutex>
#include <sqlite3.h>

namespace dt::test {

class RefusedWrites
{
public:
    enum class Refused
    {
        Writes,
        LogIndex
    };

    // Writes to files under `folder` fail once `passing` of them went through; or, with
    // Refused::LogIndex, only the write-ahead log's shared index is refused there.
    explicit RefusedWrites(const QString &folder, int passing = 0, Refused what = Refused::Writes)
    {
        Layer &l = layer();
        const std::lock_guard lock(l.mutex);
        // SQLite names files by their real path, links resolved.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        l.folder = QFile::encodeName(canonical.isEmpty() ? QDir::cleanPath(folder) : canonical) + '/';
        l.passing = passing;
        l.refused = 0;
        l.what = what;
        sqlite3_vfs_register(&l.vfs, 1);
    }
    ~RefusedWrites()
    {
        Layer &l = layer();
        const std::lock_guard lock(l.mutex);
        l.folder.clear();
        if (l.what == Refused::LogIndex)
            dao::detail::ForgetFileSystemsWithoutLog();
        sqlite3_vfs_unregister(&l.vfs);
        sqlite3_vfs_register(l.real, 1); // SQLite's own layer is the default again, not any other
    }
    RefusedWrites(const RefusedWrites &) = delete;
    RefusedWrites &operator=(const RefusedWrites &) = delete;

    // How many writes were refused.
    int refused() const
    {
        const std::lock_guard lock(layer().mutex);
        return layer().refused;
    }

private:
    // The layer lives as long as the program: connections opened through it may outlive the test.
    struct Layer
    {
        std::mutex mutex;
        QByteArray folder;
        int passing = 0;
        int refused = 0;
        Refused what = Refused::Writes;
        sqlite3_vfs *real = nullptr;
        sqlite3_vfs vfs{};
        sqlite3_io_methods methods{};
    };
    struct File
    {
        sqlite3_file base;
        const char *name;
        sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
    };
    static sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real(); }

    static Layer &layer()
    {
        static Layer *l = [] {
            auto *made = new Layer;
            made->real = sqlite3_vfs_find(nullptr);
            made->vfs = *made->real;
            made->vfs.zName = "dt-refused-writes";
            made->vfs.szOsFile = int(sizeof(File)) + made->real->szOsFile;
            made->vfs.pNext = nullptr;
            made->vfs.xOpen = &open;
            sqlite3_io_methods &m = made->methods;
            m.iVersion = 3;
            m.xClose = [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); };
            m.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); };
            m.xWrite = &write;
            m.xTruncate = [](sqlite3_file *f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); };
            m.xSync = [](sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
            m.xFileSize = [](sqlite3_file *f, sqlite3_int64 *s) { return real(f)->pMethods->xFileSize(real(f), s); };
            m.xLock = [](sqlite3_file *f, int k) { return real(f)->pMethods->xLock(real(f), k); };
            m.xUnlock = [](sqlite3_file *f, int k) { return real(f)->pMethods->xUnlock(real(f), k); };
            m.xCheckReservedLock = [](sqlite3_file *f, int *r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
            m.xFileControl = [](sqlite3_file *f, int op, void *a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
            m.xSectorSize = [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
            m.xShmMap = &shmMap;
            m.xShmLock = [](sqlite3_file *f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
            m.xShmBarrier = [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); };
            m.xShmUnmap = [](sqlite3_file *f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
            m.xFetch = [](sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return real(f)->pMethods->xFetch(real(f), o, n, p); };
            m.xUnfetch = [](sqlite3_file *f, sqlite3_int64 o, void *p) { return real(f)->pMethods->xUnfetch(real(f), o, p); };
            return made;
        }();
        return *l;
    }

    static int open(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
    {
        Layer &l = layer();
        auto *file = reinterpret_cast<File *>(f);
        file->name = name; // SQLite keeps the name until the file is closed
        const int rc = l.real->xOpen(l.real, name, file->real(), flags, outFlags);
        f->pMethods = rc == SQLITE_OK && file->real()->pMethods ? &l.methods : nullptr;
        return rc;
    }

    // Whether the file is under the folder; the layer's lock is held.
    static bool underFolder(const Layer &l, sqlite3_file *f)
    {
        const char *name = reinterpret_cast<File *>(f)->name;
        return !l.folder.isEmpty() && name && std::strncmp(name, l.folder.constData(), size_t(l.folder.size())) == 0;
    }

    static int shmMap(sqlite3_file *f, int page, int size, int extend, void volatile **map)
    {
        Layer &l = layer();
        {
            const std::lock_guard lock(l.mutex);
            if (l.what == Refused::LogIndex && underFolder(l, f)) {
                ++l.refused;
                return SQLITE_IOERR_SHMOPEN;
            }
        }
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, map);
    }

    static int write(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
    {
        Layer &l = layer();
        {
            const std::lock_guard lock(l.mutex);
            if (l.what == Refused::Writes && underFolder(l, f)) {
                if (l.passing == 0) {
                    ++l.refused;
                    return SQLITE_IOERR_WRITE;
                }
                --l.passing;
            }
        }
        return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
    }
};

} // namespace dt::test
