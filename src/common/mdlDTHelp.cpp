// Paths are built in the stored (backslash) form of the install folder; the file layer and the
// shell layer turn them into native paths. Nothing here waits for the programs it opens.
#include "common/mdlDTHelp.h"

#include "common/basFileIO.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "platform/ui/MessageSeam.h"

#include <QDialog>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <utility>

namespace dt {

namespace {

// Locates the help file, manual, demonstration and web pages and hands them to the shell layer,
// after checking that a local file exists. A missing file produces a warning box instead. The two
// help entry points meet in one helper, which sets a flag shared by the whole module; closing help
// only clears that flag. The version window is built by a callable that must be registered first,
// then run modally here.
const QString kCrLf = QStringLiteral("\r\n");

// The maker's pages; addresses of our own choosing.
constexpr const char16_t *kSupportPage = u"https://www.pelvorn.co.jp/support/";
constexpr const char16_t *kDownloadPage = u"https://www.pelvorn.co.jp/download/dovetrace3/";
constexpr const char16_t *kMakerHomePage = u"https://www.pelvorn.co.jp/";

// One flag for the whole process, whichever window asked. It is set once the help file has been
// handed to the shell layer, so a missing file leaves it as it was.
bool helpOpened = false;

VersionWindowMaker &versionWindowMaker()
{
    // A function-local static is built on first use, so a maker may be registered even while other
    // globals are still being initialised.
    static VersionWindowMaker maker;
    return maker;
}

// Help asked for and not there is said, as for the manual: a help key or button that does nothing
// leaves the user guessing.
void openHelpFile(QWidget *owner)
{
    const QString help = GetHelpFilePath();
    if (!FileExists(help)) {
        ui::MsgBox(QStringLiteral("ヘルプを表示できません。") + kCrLf +
                       QStringLiteral("ヘルプ ファイル (") + GetFileNamePart(help) +
                       QStringLiteral(") がインストールされていないか見つかりません。"),
                   GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
        // Returning here keeps the flag from claiming that help was opened.
        return;
    }
    // A desktop with no program for the help file says so.
    ShellOpenFile(help, owner, QString(), QString(), true);
    helpOpened = true;
}

} // namespace

QString GetHelpFilePath() { return GetAppPath() + QStringLiteral("\\DTMAIN3.CHM"); }

QString GetManualPath() { return GetAppPath() + QStringLiteral("\\Manual\\dt30.pdf"); }

void ShowHelpContents(QWidget *owner) { openHelpFile(owner); }

void ShowHelpTopic(QWidget *owner, long contextId)
{
    if (contextId <= 0) {
        ShowHelpContents(nullptr);
        return;
    }
    openHelpFile(owner);
}

ui::Answer AskWithHelp(ui::Feedback &feedback, const ui::MessageRequest &request, QWidget *owner)
{
    // The loop ends only on an answer other than Help. When the help file is missing, the user
    // sees that warning and then the same question again, so callers never receive Help as an
    // answer.
    for (;;) {
        const ui::Answer answer = feedback.ask(request);
        if (answer != ui::Answer::Help)
            return answer;
        ShowHelpTopic(owner, request.helpTopic);
    }
}

void CloseHelp(QWidget *)
{
    if (FileExists(GetHelpFilePath()) && helpOpened)
        helpOpened = false;
}

bool IsHelpOpened() { return helpOpened; }

void ShowManual(QWidget *owner)
{
    const QString manual = GetManualPath();
    if (FileExists(manual)) {
        ShellOpenFile(manual, owner, QString(), QString(), false);
        return;
    }
    ui::MsgBox(QStringLiteral("操作マニュアルを表示できません。") + kCrLf +
                   QStringLiteral("この機能がインストールされていないか必要なファイルが見つかりません。") + kCrLf +
                   QStringLiteral("※操作マニュアルは製品版または CD-ROM 版のフリー版に付属しています。") + kCrLf +
                   QStringLiteral("　ダウンロードしたフリー版には操作マニュアルは付属していません。"),
               GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
}

void ShowDemoMovie(QWidget *owner)
{
    // The order is a preference: the first program that exists is started and the second is then
    // not looked at.
    for (const QString &name : {QStringLiteral("\\moviec\\demomov.exe"), QStringLiteral("\\moviec\\robodemo.exe")}) {
        const QString program = GetAppPath() + name;
        if (FileExists(program)) {
            ShellOpenFile(program, owner, QString(), QString(), false);
            return;
        }
    }
    ui::MsgBox(QStringLiteral("デモムービーを表示できません。") + kCrLf +
                   QStringLiteral("この機能がインストールされていないか必要なファイルが見つかりません。") + kCrLf +
                   QStringLiteral("※ダウンロードしたフリー版にはデモムービーは付属していません。"),
               GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
}

void OpenSupportPage(QWidget *owner) { OpenUrl(QString::fromUtf16(kSupportPage), owner, true); }
void OpenDownloadPage(QWidget *owner) { OpenUrl(QString::fromUtf16(kDownloadPage), owner, true); }
void OpenMakerHomePage(QWidget *owner) { OpenUrl(QString::fromUtf16(kMakerHomePage), owner, true); }

void SetVersionWindowMaker(VersionWindowMaker maker) { versionWindowMaker() = std::move(maker); }

void ShowVersionInfo(QWidget *owner)
{
    if (!versionWindowMaker())
        return;
    // An owner that is merely a control inside a window counts as no owner, so the dialog then
    // gets no parent from here and nothing is repainted.
    QWidget *form = owner && owner->isWindow() ? owner : nullptr;
    // The pointer owns the dialog, so the maker must return one that nothing else deletes. A null
    // result ends the call quietly.
    std::unique_ptr<QDialog> window(versionWindowMaker()(form));
    if (!window)
        return;
    // Set before exec, so the window is already in this mode when it appears.
    window->setProperty("VersionInfoMode", true);
    // A maker may ignore the owner it was given. The flags are passed again because setParent
    // without them would turn the dialog into a child widget embedded in the form.
    if (form && window->parentWidget() != form)
        window->setParent(form, window->windowFlags());
    window->exec();
    // The dialog is destroyed before the form is asked to repaint.
    window.reset();
    if (form)
        form->update();
}

} // namespace dt
