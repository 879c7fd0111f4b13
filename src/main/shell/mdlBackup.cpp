// The component is reached by the names of its three operations only, so any library that
// offers them serves. Every step passes over a failure, so the window is always enabled again.
// A manual backup ends with a word on what it came to, where the component can tell it.
#include "shell/mdlBackup.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "shell/frmOptionCModel.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace dt {

namespace {

// Section under which BackupAuto, BackupInterval and BackupFolder are read. They are read afresh
// at each use, so a changed option takes effect without a restart.
const QString kOptions = QStringLiteral("Options");
constexpr QStringView kBackupTitle = u"バックアップ";

void WarnMissing(QWidget *owner)
{
    ui::MsgBox(QStringLiteral("バックアップ作成機能を呼び出せませんでした。\n"
                              "この機能がインストールされていないか、実行するために必要なファイルが見つかりません。"),
               GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
}

// Disables the window and shows the hourglass for as long as it lives.
struct WindowBusy
{
    // May be null; then only the cursor changes.
    QWidget *owner;
    explicit WindowBusy(QWidget *w) : owner(w)
    {
        // Override cursors form a stack, so this call needs exactly one restoreOverrideCursor,
        // which the destructor makes on every way out of the block.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (owner)
            owner->setEnabled(false);
    }
    ~WindowBusy()
    {
        if (owner)
            owner->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
};

} // namespace

// A caller may supply its own way of making the component; otherwise the factory is used. Nothing
// is created until ensureComponent first needs it.
AutoBackup::AutoBackup(BackupHost host) : host_(std::move(host))
{
    if (!host_.create)
        host_.create = [] { return CreateBackupObject(); };
}

AutoBackup::~AutoBackup() = default;

// Makes the component once and keeps it. When creation fails or gives null, backup_ stays empty,
// so the next call tries again.
bool AutoBackup::ensureComponent()
{
    if (!backup_)
        Ignoring([&] { backup_ = host_.create(); });
    return backup_ != nullptr;
}

// The direct call has finished when invokeMethod returns, so answer is already filled in. It stays
// false without a component or when the component has no matching method.
bool AutoBackup::busy() const
{
    bool answer = false;
    if (backup_)
        QMetaObject::invokeMethod(backup_.get(), "busy", Qt::DirectConnection, Q_RETURN_ARG(bool, answer));
    return answer;
}

void AutoBackup::stop()
{
    if (backup_)
        QMetaObject::invokeMethod(backup_.get(), "stop", Qt::DirectConnection);
}

// Call only after ensureComponent has succeeded. The argument types are matched by name, so the
// component must offer run(QString, QString, int, QObject*), which is why the owner is cast to
// QObject first.
void AutoBackup::runOnce(const QString &projectFolder, const QString &backupFolder, int mode, bool withOwner)
{
    QObject *owner = withOwner ? static_cast<QObject *>(host_.owner) : nullptr;
    Ignoring([&] {
        QMetaObject::invokeMethod(backup_.get(), "run", Qt::DirectConnection, Q_ARG(QString, projectFolder),
                                  Q_ARG(QString, backupFolder), Q_ARG(int, mode), Q_ARG(QObject *, owner));
    });
}

void AutoBackup::reportManualBackup()
{
    // A component without these answers stays as silent as it is.
    const auto answer = [this](const char *name) {
        QString text;
        const QMetaObject *meta = backup_->metaObject();
        // Looked up first because invokeMethod logs a warning when the method does not exist.
        if (meta->indexOfMethod((QByteArray(name) + "()").constData()) >= 0)
            QMetaObject::invokeMethod(backup_.get(), name, Qt::DirectConnection, Q_RETURN_ARG(QString, text));
        return text;
    };
    const QString written = answer("lastBackup");
    // The error is asked for only when no written backup is named, so a success is never reported
    // together with an error. With both texts empty, no message appears.
    const QString error = written.isEmpty() ? answer("lastError") : QString();
    if (!written.isEmpty())
        ui::MsgBox(QStringLiteral("バックアップを作成しました。\n保存先: %1").arg(written), kBackupTitle.toString(),
                   ui::Icon::Information, ui::Buttons::Ok, 0, host_.owner);
    else if (!error.isEmpty())
        ui::MsgBox(QStringLiteral("バックアップを作成できませんでした。\n%1").arg(error), kBackupTitle.toString(),
                   ui::Icon::Warning, ui::Buttons::Ok, 0, host_.owner);
}

void AutoBackup::Tick()
{
    if (!host_.projectOpen || !host_.projectOpen())
        return;
    if (!ensureComponent()) {
        WarnMissing(host_.owner);
        return;
    }
    const int automatic = ReadAppSettingLong(kOptions, QStringLiteral("BackupAuto"), 0);
    const int interval = ReadAppSettingLong(kOptions, QStringLiteral("BackupInterval"), 20);
    if (automatic == 0 || busy())
        return;
    // With the interval at 20 the twentieth counted tick starts the backup; 1 or less starts it on
    // the first. Ticks that return above, while a backup runs or the option is off, are not
    // counted.
    if (++minutes_ >= interval) {
        RunAutoBackup(false);
        // Cleared however the run ended, so a failed backup also waits a full interval before the
        // next try.
        minutes_ = 0;
    }
}

void AutoBackup::ArmAutoBackup()
{
    if (ReadAppSettingLong(kOptions, QStringLiteral("BackupAuto"), 0) == 0) {
        StopAutoBackup();
        return;
    }
    // The count starts again only if the timer was off. If it is running with 12 minutes counted,
    // those 12 are kept.
    if (host_.timerOn && !host_.timerOn())
        minutes_ = 0;
    if (host_.setTimer)
        host_.setTimer(true);
}

void AutoBackup::StopAutoBackup()
{
    if (backup_ && busy())
        stop();
    minutes_ = 0;
    if (host_.setTimer)
        host_.setTimer(false);
}

// The order matters: component, question, folders, database closed, copy, database opened again,
// then the messages. The timer and the options both end up here.
void AutoBackup::RunAutoBackup(bool manual)
{
    if (!ensureComponent()) {
        WarnMissing(host_.owner);
        return;
    }
    if (busy()) {
        if (ui::MsgBox(QStringLiteral("現在バックアップ中です。現在実行中のバックアップを中断して再実行しますか？"), GetAppTitle(),
                       ui::Icon::Information, ui::Buttons::YesNo, 1, host_.owner) != ui::Answer::Yes)
            return;
        stop();
    }
    // The default is set beforehand so that a failed read of the option still leaves a usable
    // folder.
    QString backupFolder = DefaultBackupFolder();
    Ignoring([&] { backupFolder = ReadAppSetting(kOptions, QStringLiteral("BackupFolder"), DefaultBackupFolder()).toString(); });

    QString savedStatus;
    if (!manual && host_.statusText && host_.setStatusText) {
        savedStatus = host_.statusText();
        host_.setStatusText(QStringLiteral("自動バックアップ中 - しばらくお待ちください..."));
    }
    // Taken before the database is closed, so copying and reopening work on the same folder
    // whatever closing changes.
    const QString folder = GetProjectFolder();
    bool reopened = false;
    {
        // The inner block ends before any message is shown, so the window is enabled and the
        // cursor normal by then.
        WindowBusy windowBusy(host_.owner);
        // Closing, copying and reopening each pass over their own failure, so a failed copy still
        // leads to reopening. If OpenProjectDB fails, reopened stays false.
        Ignoring([] { CloseProjectDB(); });
        // The component is handed the folders as the file system names them: the project's path
        // is kept in the stored form, with backslashes.
        runOnce(NativePath(folder), NativePath(backupFolder), manual ? 1 : 2, true);
        Ignoring([&] { reopened = OpenProjectDB(folder); });
    }
    if (!manual && host_.setStatusText)
        host_.setStatusText(savedStatus);
    // Comes before the check on reopening, so the user learns what became of the backup even when
    // the project is lost.
    if (manual)
        reportManualBackup();
    if (!reopened) {
        // Working on without a database would lose what the user registers next.
        ui::MsgBox(QStringLiteral("バックアップの後、工事データを開き直せませんでした。工事データを開き直してください。"), GetAppTitle(),
                   ui::Icon::Warning, ui::Buttons::Ok, 0, host_.owner);
        if (host_.projectLost)
            host_.projectLost();
        return;
    }
    // An automatic run thus calls the component twice: mode 2 with the owner while the database is
    // closed, then mode 0 without an owner once it is open again. A manual run makes one call,
    // with mode 1.
    if (!manual)
        runOnce(NativePath(folder), NativePath(backupFolder), 0, false);
}

// Leaves the minute count alone, so a manual backup does not postpone the next automatic one.
void AutoBackup::StartBackupFromOptions()
{
    if (ui::MsgBox(QStringLiteral("今すぐバックアップの作成を開始しますか?"), kBackupTitle.toString(), ui::Icon::Question,
                   ui::Buttons::YesNo, 0, host_.owner) == ui::Answer::Yes)
        RunAutoBackup(true);
}

} // namespace dt
