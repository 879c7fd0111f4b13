// Path texts: separators only, no disk access.
#include "platform/fs/PathText.h"

#include <QDir>

namespace dt::fs {

QString NativeSeparators(const QString &path) { return QDir::toNativeSeparators(QString(path).replace(u'\\', u'/')); }

} // namespace dt::fs
