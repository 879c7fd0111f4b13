// The desktop seam: QDesktopServices and detached processes, and the recording double for tests.
#include "platform/shell/Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace dt::shell {

namespace {
QtDesktop g_qt;
Desktop *g_current = nullptr;
} // namespace

Desktop &desktop() { return g_current ? *g_current : g_qt; }
void setDesktop(Desktop *d) { g_current = d; }

int QtDesktop::open(const QUrl &target)
{
    if (target.isLocalFile()) {
        const QFileInfo fi(target.toLocalFile());
        if (!fi.exists())
            return fi.dir().exists() ? code::FileNotFound : code::PathNotFound;
        if (!fi.isReadable())
            return code::AccessDenied;
    }
    // Qt does not tell why the desktop refused; a missing association is by far the usual cause.
    return QDesktopServices::openUrl(target) ? code::Opened : code::NoAssociation;
}

qint64 QtDesktop::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    qint64 pid = 0;
    return QProcess::startDetached(program, arguments, workingFolder, &pid) ? pid : 0;
}

RecordingDesktop::RecordingDesktop() : previous_(g_current) { g_current = this; }
RecordingDesktop::~RecordingDesktop() { g_current = previous_; }

int RecordingDesktop::open(const QUrl &target)
{
    opened.append(target);
    return openResults.isEmpty() ? code::Opened : openResults.takeFirst();
}

qint64 RecordingDesktop::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    started.append(Start{program, arguments, workingFolder});
    return startResults.isEmpty() ? 4242 : startResults.takeFirst();
}

} // namespace dt::shell
