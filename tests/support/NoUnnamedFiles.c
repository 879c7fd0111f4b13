/* Preloaded into the kill campaigns' children: the file system then answers as FAT media and network
   shares do, which have no files without a name. Opening such a file (O_TMPFILE) fails with
   EOPNOTSUPP, for Qt and SQLite as much as for our own file layer; every other open goes on as
   asked. */
#undef _FILE_OFFSET_BITS
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>

/* Variadic like the C library's own prototype: the real function has to be called through a type
   that matches it. */
typedef int (*open_function)(const char *, int, ...);
typedef int (*openat_function)(int, const char *, int, ...);

/* All bits of O_TMPFILE are compared because it includes the O_DIRECTORY bit. A plain open of a
   folder with O_DIRECTORY shares that bit alone, so the masked value differs from O_TMPFILE and
   the open goes on. */
static int unnamed(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

/* Callers pass a mode only along with O_CREAT or O_TMPFILE. Reading one in other cases would take
   an argument that was never given, so 0 stands in for it. */
static int modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || unnamed(flags) ? va_arg(arguments, int) : 0;
}

/* The argument serves twice: as the name of the function defined and, through #name, as the text
   dlsym looks up. RTLD_NEXT finds the next definition after this library; an ordinary lookup could
   find this function again and recurse without end. The pointer is static in each function, so
   open and open64 keep their own. It is looked up at the first call that is not refused. */
#define DT_OPEN(name)                                                                                  \
    int name(const char *path, int flags, ...)                                                         \
    {                                                                                                  \
        static open_function real;                                                                     \
        va_list arguments;                                                                             \
        va_start(arguments, flags);                                                                    \
        const int mode = modeOf(flags, arguments);                                                     \
        va_end(arguments);                                                                             \
        if (unnamed(flags)) {                                                                          \
            errno = EOPNOTSUPP;                                                                        \
            return -1;                                                                                 \
        }                                                                                              \
        if (!real)                                                                                     \
            real = (open_function)dlsym(RTLD_NEXT, #name);                                             \
        return real(path, flags, mode);                                                                \
    }

/* The same for a path relative to an open folder: the descriptor is handed on untouched. */
#define DT_OPENAT(name)                                                                                \
    int name(int folder, const char *path, int flags, ...)                                             \
    {                                                                                                  \
        static openat_function real;                                                                   \
        va_list arguments;                                                                             \
        va_start(arguments, flags);                                                                    \
        const int mode = modeOf(flags, arguments);                                                     \
        va_end(arguments);                                                                             \
        if (unnamed(flags)) {                                                                          \
            errno = EOPNOTSUPP;                                                                        \
            return -1;                                                                                 \
        }                                                                                              \
        if (!real)                                                                                     \
            real = (openat_function)dlsym(RTLD_NEXT, #name);                                           \
        return real(folder, path, flags, mode);                                                        \
    }

/* Programs built with 64-bit file offsets call the names ending in 64, so both forms are defined.
   The #undef above keeps the header from turning open into open64, which would make two
   definitions of one symbol. */
DT_OPEN(open)
DT_OPEN(open64)
DT_OPENAT(openat)
DT_OPENAT(openat64)
