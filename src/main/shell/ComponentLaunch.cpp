// The components are reached only through their class names and the members their interfaces
// document (properties and invokable methods), so the main program links none of them.
#include "shell/ComponentLaunch.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "shell/ProjectController.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace dt {

namespace {

void Tell(const QString &text, QWidget *owner)
{
    ui::MsgBox(text, GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
}

bool PhotoApplicationRuns(const LaunchContext &c)
{
    if (!c.projects || !c.projects->WaitForPhotoApplication())
        return false;
    Tell(QStringLiteral("Lumenark が実行中です。先に Lumenark を終了して下さい。"), c.owner);
    return true;
}

void StartWizard(QObject *wizard, QWidget *owner)
{
    QMetaObject::invokeMethod(wizard, "StartWizard", Qt::DirectConnection, Q_ARG(QWidget *, owner));
}

// After an import: the project the wizard made or filled is opened when the user wants that.
void OpenImportedProject(const LaunchContext &c, QObject *wizard)
{
    const QString folder = RemoveTrailingBackslash(wizard->property("ThisFile").toString());
    if (folder.isEmpty() || !c.projects)
        return;
    // The wizard stores a Boolean: a number, or the words True and False.
    const QString open = ReadAppSetting(QStringLiteral("Import"), QStringLiteral("OpenFile"), true).toString().trimmed();
    bool isNumber = false;
    const double number = open.toDouble(&isNumber);
    if (isNumber ? number == 0 : open.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return;
    if (c.projects->CloseProject())
        c.projects->OpenProject(folder);
}

void RunImport(const LaunchContext &c, std::unique_ptr<QObject> wizard, const QString &firstLine,
               const std::function<void(QObject *)> &prepare)
{
    if (!wizard) {
        Tell(WizardMissingMessage(firstLine), c.owner);
        return;
    }
    if (prepare)
        prepare(wizard.get());
    StartWizard(wizard.get(), c.owner);
    OpenImportedProject(c, wizard.get());
}

} // namespace

QString WizardMissingMessage(const QString &firstLine)
{
    return firstLine + QStringLiteral("\nファイルが不正に削除されたかレジストリに登録されていません。"
                                      "\nアプリケーションを修復するためにインストールし直してください。");
}

void StartExportWizard(const LaunchContext &c)
{
    if (PhotoApplicationRuns(c))
        return;
    if (c.dbWatch)
        c.dbWatch(false);
    if (std::unique_ptr<QObject> wizard = CreateXmlExport()) {
        wizard->setProperty("CurrentEditDTFile", GetProjectDBPath());
        wizard->setProperty("CurrentEditLKFile", GetPhotoDBPath());
        StartWizard(wizard.get(), c.owner);
    } else {
        Tell(WizardMissingMessage(QStringLiteral("提出データ作成ウィザードを開始できませんでした。")), c.owner);
    }
    if (c.dbWatch)
        c.dbWatch(true);
}

void StartImportWizard(const LaunchContext &c)
{
    if (PhotoApplicationRuns(c))
        return;
    RunImport(c, CreateXmlImport(), QStringLiteral("提出データ読み込みウィザードを開始できませんでした。"), {});
}

void StartPhotoImportWizard(const LaunchContext &c, int readType)
{
    if (PhotoApplicationRuns(c))
        return;
    const QString firstLine = readType == 0 ? QStringLiteral("写真提出データ読み込みウィザードを開始できませんでした。")
                                            : QStringLiteral("Lumenark データ読み込みウィザードを開始できませんでした。");
    RunImport(c, CreatePhotoImport(), firstLine, [readType](QObject *wizard) {
        wizard->setProperty("ReadType", readType);
        wizard->setProperty("CurrentEditDTFile", GetProjectDBPath());
    });
}

void StartPhotoLauncher(const LaunchContext &c)
{
    QObject *launcher = GetPhotoLauncher(true);
    if (!launcher) {
        Tell(QStringLiteral("写真管理機能がインストールされていません。"), c.owner);
        return;
    }
    if (launcher->property("Busy").toBool()) {
        Tell(QStringLiteral("Lumenark は既に起動しています。"), c.owner);
        return;
    }
    launcher->setProperty("StartType", 0);
    launcher->setProperty("FilePhotoPath", GetPhotoDBPath());
    QMetaObject::invokeMethod(launcher, "Start", Qt::DirectConnection);
}

} // namespace dt
