// Windows and macOS versions come from QOperatingSystemVersion; on Linux, whose distributions
// number themselves each their own way, the kernel's version (6.1.0-18-amd64 → 6, 1, 0) is the
// one number every system has.
#include "common/OSVersion.h"

#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>

namespace dt {

OSVersion::OSVersion()
{
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    if (current.type() != QOperatingSystemVersion::Unknown && current.majorVersion() >= 0) {
        major_ = current.majorVersion();
        minor_ = std::max(0, current.minorVersion());
        build_ = std::max(0, current.microVersion());
        platformId_ = 2;
        return;
    }
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = numbers.match(QSysInfo::kernelVersion());
    if (!m.hasMatch())
        return;
    major_ = m.captured(1).toInt();
    minor_ = m.captured(2).toInt();
    build_ = m.captured(3).toInt();
    platformId_ = 2;
}

} // namespace dt
