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
#include "shell/ToolTable.h"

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

// Components whose launch tells the user in its own words that it cannot be started.
struct MissingComponent
{
    const char *key;
    const char16_t *text;
};
constexpr MissingComponent kMissingComponents[] = {
    {"TOOL_CANDIDATE", u"マスター編集の開始に失敗しました。"},
    {"TOOL_LABELPRINT", u"CD ラベル作成機能がインストールされていません。"},
    {"TOOL_DATACHK", u"データチェック機能がインストールされていません。"},
    {"TOOL_DATACHKSET", u"データチェック機能がインストールされていません。"},
    {"TOOL_CHKLIST", u"データチェック機能がインストールされていません。"},
};

const char16_t *missingComponentText(const QString &key)
{
    for (const MissingComponent &m : kMissingComponents)
        if (key == QLatin1StringView(m.key))
            return m.text;
    return nullptr;
}

// The command as the menu names it; an item of a submenu with the submenu's name before it, since
// "上へ移動" alone could be any of three.
QString commandName(const QString &key)
{
    const ToolDef *tool = FindTool(key);
    if (!tool)
        return key;
    QString name = CaptionWithoutAccessKey(QString::fromUtf8(tool->caption));
    const QStringList bar = MenuBarKeys();
    for (const MenuDef &menu : MenuTable()) {
        const QString menuKey = QString::fromLatin1(menu.key);
        const ToolDef *submenu = FindTool(menuKey);
        if (bar.contains(menuKey) || !submenu)
            continue;
        for (const char *item : menu.items) {
            if (item && key == QLatin1StringView(item))
                return CaptionWithoutAccessKey(QString::fromUtf8(submenu->caption)) + QStringLiteral(" - ") + name;
        }
    }
    return name;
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
    c.projects->SwitchToProject(folder);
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

// True: the export goes on. False: the user chose to check the data first, and the check was
// started in its place (the user starts the export again once the check is done).
bool ExportAfterDataCheckQuestion(const LaunchContext &c)
{
    if (ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("PreDataCheck"), 1) == 0)
        return true;
    const QString project = GetProjectDBPath();
    if (project.isEmpty() || !FileExists(project))
        return true;
    QObject *check = c.checkObject ? c.checkObject() : nullptr;
    if (!check || check->property("DataChecked").toBool())
        return true;
    const QString text = QStringLiteral("まだデータチェックが行なわれていません。データチェックを開始しますか？\n\n"
                                        "※現在選択されている要領・基準(案)に沿った提出データを作成できるかチェックします。　");
    if (ui::MsgBox(text, QStringLiteral("提出データを作成する前に・・・"), ui::Icon::Warning, ui::Buttons::YesNo, 0, c.owner) !=
        ui::Answer::Yes)
        return true;
    if (c.runDataCheck)
        c.runDataCheck();
    return false;
}

} // namespace

QString UnavailableCommandMessage(const QString &key)
{
    if (const char16_t *text = missingComponentText(key))
        return QString::fromUtf16(text);
    return QStringLiteral("「") + commandName(key) + QStringLiteral("」は、このバージョンでは使用できません。");
}

void ReportUnavailableCommand(const QString &key, QWidget *owner)
{
    const ui::Icon icon = missingComponentText(key) ? ui::Icon::Warning : ui::Icon::Information;
    ui::MsgBox(UnavailableCommandMessage(key), GetAppTitle(), icon, ui::Buttons::Ok, 0, owner);
}

std::optional<int> TemplateStdType(const Guideline &guideline)
{
    // The template manager's even types name the construction codes in its order: each code is
    // handed its own, so that the agriculture ministry's editions see their own categories.
    static constexpr struct
    {
        std::int32_t indexC;
        int stdType;
    } kTypes[] = {{1, 0}, {2, 2}, {6, 4}, {7, 6}, {10, 8}, {11, 10}, {14, 12}};
    for (const auto &t : kTypes)
        if (guideline.IndexC() == t.indexC)
            return t.stdType;
    return std::nullopt;
}

QString WizardMissingMessage(const QString &firstLine)
{
    return firstLine + QStringLiteral("\nファイルが不正に削除されたかレジストリに登録されていません。"
                                      "\nアプリケーションを修復するためにインストールし直してください。");
}

void StartExportWizard(const LaunchContext &c)
{
    if (PhotoApplicationRuns(c) || !ExportAfterDataCheckQuestion(c))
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
