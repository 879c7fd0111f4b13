// The application is started with an argument list (the photo database path is one argument, blanks
// and all) and watched two ways: its end is noticed as it happens, and a one-second watch also asks
// whether it still runs, so that Busy never stays set when its exit code cannot be read. The process
// is released once it has ended.
#include "photoapp/forms/LKStart.h"

#include "common/basFileIO.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "photoapp/forms/frmSelectEditor.h"
#include "photoapp/launcher/mdlPhotoApps.h"
#include "platform/ui/MessageSeam.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#ifndef DT_PHOTO_DOWNLOAD_URL
#define DT_PHOTO_DOWNLOAD_URL ""
#endif

namespace dt::photoapp {

namespace {

// Start turns the installed programs into one path, questions its version, starts it with its
// arguments and hands the process to the watch. chooseApplication settles the path from the
// search, the kept setting or the dialog, and its flag separates a silent stop from an empty path,
// which brings up the not-found message. From then on process_, busy_ and the timer change
// together: Start sets them, and ended, reached by signal or by timer, clears them.
const QString kSection = QStringLiteral("Common");
constexpr int kWatchMs = 1000;
constexpr int kStartWaitMs = 10000;

} // namespace

LKStart::LKStart(QObject *parent) : QObject(parent)
{
    tmrLKStart_ = new QTimer(this);
    tmrLKStart_->setInterval(kWatchMs);
    connect(tmrLKStart_, &QTimer::timeout, this, &LKStart::watch);
}

LKStart::~LKStart()
{
    // The user's photo application outlives the launcher: it is let go, never stopped.
    if (process_ && process_->state() != QProcess::NotRunning) {
        // Signals are cut first so that none reaches a launcher being destroyed. The parent must
        // go too: QObject deletes its children, and the destructor of QProcess kills a program
        // that is still running.
        process_->disconnect(this);
        process_->setParent(nullptr);
        process_ = nullptr;
    }
}

QString LKStart::DownloadPage() { return QStringLiteral(DT_PHOTO_DOWNLOAD_URL); }

QString LKStart::chooseApplication(bool &cancelled)
{
    cancelled = false;
    const QStringList candidates = FindPhotoApplications();
    if (candidates.isEmpty())
        return QString();
    if (candidates.size() == 1) {
        // With a single candidate there is nothing to remember, so a path kept earlier is cleared;
        // if a second one is installed later, the dialog asks again.
        WriteAppSetting(kSection, QString::fromLatin1(kLKAppExe), QString());
        return candidates.first();
    }
    const QString kept = ReadAppSetting(kSection, QString::fromLatin1(kLKAppExe), QString()).toString();
    // The question is skipped only if the setting is 0 and the kept file still exists. The default
    // of 1 means that a missing setting asks.
    if (ReadAppSettingLong(kSection, QString::fromLatin1(kLKSelectAppExe), 1) == 0 && !kept.isEmpty() && FileExists(kept))
        return kept;
    frmSelectEditor dialog(candidates, ui::OwnerWindow());
    dialog.exec();
    if (!dialog.Edit()) {
        cancelled = true;
        return QString();
    }
    const QString chosen = dialog.AppExe();
    if (dialog.DefaultValue()) {
        WriteAppSetting(kSection, QString::fromLatin1(kLKAppExe), chosen);
        WriteAppSetting(kSection, QString::fromLatin1(kLKSelectAppExe), QStringLiteral("0"));
    } else {
        // The empty path alone brings the dialog back next time, even if the other setting still
        // holds 0.
        WriteAppSetting(kSection, QString::fromLatin1(kLKAppExe), QString());
    }
    if (chosen.isEmpty() || !FileExists(chosen))
        cancelled = true;
    return chosen;
}

bool LKStart::Start()
{
    bool cancelled = false;
    const QString path = chooseApplication(cancelled);
    if (cancelled)
        return false;
    if (path.isEmpty() || !FileExists(path)) {
        ui::MsgBox(NotFoundMessage(), QStringLiteral("Lumenark インストールの確認"), ui::Icon::Information, ui::Buttons::Ok);
        return false;
    }
    // A file without a readable version is started without a question. In the question, Cancel
    // goes on to start the program, while OK ends here with false.
    if (const std::optional<FileVersion> version = GetFileVersionParts(path)) {
        if (const std::optional<VersionWarning> warning = CheckPhotoAppVersion(*version)) {
            const ui::Answer answer = ui::MsgBox(
                warning->firstLine + QStringLiteral("\r\n[OK] ボタンを選択すると最新の Lumenark のダウンロードページを表示します。"),
                QStringLiteral("Lumenark のバージョン確認"), warning->warning ? ui::Icon::Warning : ui::Icon::Information,
                ui::Buttons::OkCancel);
            if (answer == ui::Answer::Ok) {
                if (!DownloadPage().isEmpty())
                    OpenUrl(DownloadPage());
                return false;
            }
        }
    }

    auto *process = new QProcess(this);
    const QString program = QFileInfo(NativePath(path)).absoluteFilePath();
    process->setProgram(program);
    process->setArguments(StartArguments(filePhotoPath_, startType_));
    process->setWorkingDirectory(QFileInfo(program).absolutePath());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    // The signals are connected only after this wait, so a failed start never reaches ended and
    // Busy does not flicker.
    if (!process->waitForStarted(kStartWaitMs)) {
        delete process;
        return false;
    }
    if (process_)
        process_->deleteLater();
    process_ = process;
    connect(process_, &QProcess::finished, this, &LKStart::ended);
    connect(process_, &QProcess::errorOccurred, this, [this] {
        // QProcess also reports read and write errors while the program runs; only an error that
        // leaves it stopped counts as its end.
        if (process_ && process_->state() == QProcess::NotRunning)
            ended();
    });
    tmrLKStart_->start();
    // Set before the signal, so that a receiver reading Busy already sees true.
    busy_ = true;
    emit BusyChanged(true);
    return true;
}

void LKStart::watch()
{
    if (!process_ || process_->state() == QProcess::NotRunning)
        ended();
}

void LKStart::ended()
{
    tmrLKStart_->stop();
    if (process_) {
        // A crash can raise both errorOccurred and finished. Disconnecting and clearing the
        // pointer make a second call harmless, and deleteLater is needed because this may run
        // inside a signal of the process itself.
        process_->disconnect(this);
        process_->deleteLater();
        process_ = nullptr;
    }
    if (busy_) {
        busy_ = false;
        emit BusyChanged(false);
    }
}

} // namespace dt::photoapp
