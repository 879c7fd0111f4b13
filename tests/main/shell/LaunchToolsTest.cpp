// The launches of the components through the real main window: a missing component is told in its
// command's own words, and the data check takes its
// documents from the switches the selection dialog offers under the project's standard.
#include "MainWindowProject.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "platform/components/ComponentRegistry.h"
#include "database/mdlMasterDB.h"
#include "shell/frmCheckBusy.h"
#include "shell/frmLabelPrintDummy.h"
#include "shell/frmSelectCheck.h"
#include "shell/mdlDataCheck.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

TEST(CheckTargetFlags, EachOfferedDocumentSwitchedOnSetsItsBit)
{
    const struct
    {
        int rule;
        QStringList off;
        std::int32_t flags;
    } cases[] = {
        {2, {}, 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x40 | 0x80},
        // The facility box is offered only under 2, 7 and 11: elsewhere its switch sets nothing.
        {1, {}, 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x40},
        {6, {}, 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x40},
        {7, {"CheckEnabledME", "CheckEnabledDF"}, 0x1 | 0x2 | 0x8 | 0x40 | 0x80},
        {14, {}, 0x1 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x10000 | 0x20000},
        {14, {"CheckEnabledB01", "CheckEnabledBOT", "CheckEnabledIC"}, 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x10000},
    };
    for (const auto &c : cases) {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
        for (const QString &name : c.off)
            WriteAppSetting(QStringLiteral("xmlchk"), name, 0);
        EXPECT_EQ(ReadCheckTargetFlags(c.rule), c.flags) << c.rule << " " << c.off.join(u' ').toStdString();
        EXPECT_EQ(ReadCheckTargetFlags(c.rule) & 0x20, 0);
    }
    registry::SetFolder(QString());
}

TEST(SelectCheckDialog, TheAllBoxFollowsTheOfferedBoxesAndOkNeedsOne)
{
    registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
    WriteAppSetting(QStringLiteral("xmlchk"), QStringLiteral("CheckEnabledME"), 0);
    frmSelectCheckC dialog;
    dialog.setStandardTypeIndexC(6);
    // Facility (box 4) is not offered under 6, photo (box 7) never.
    EXPECT_FALSE(dialog.documentBox(4)->isEnabled());
    EXPECT_TRUE(dialog.documentBox(4)->isChecked());
    EXPECT_FALSE(dialog.documentBox(7)->isEnabled());
    EXPECT_FALSE(dialog.documentBox(1)->isChecked());
    EXPECT_EQ(dialog.chkSelectAll()->checkState(), Qt::PartiallyChecked);
    dialog.chkSelectAll()->click();
    EXPECT_EQ(dialog.chkSelectAll()->checkState(), Qt::Checked);
    EXPECT_TRUE(dialog.documentBox(1)->isChecked());
    dialog.chkSelectAll()->click();
    EXPECT_EQ(dialog.chkSelectAll()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(dialog.cmdOK()->isEnabled());
    dialog.documentBox(0)->click();
    EXPECT_TRUE(dialog.cmdOK()->isEnabled());
    dialog.chkEveryCheck()->click();
    dialog.cmdOK()->click();
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("xmlchk"), QStringLiteral("EveryCheck"), 1), 0);
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("xmlchk"), QStringLiteral("CheckEnabledPL"), 1), 0);
    // The facility switch was stored as it stood; under 6 it still sets no bit.
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("xmlchk"), QStringLiteral("CheckEnabledFC"), 0), 1);
    EXPECT_EQ(ReadCheckTargetFlags(6), 0x1);
    registry::SetFolder(QString());
}

TEST(SelectCheckDialog, SettingsThatMoveTheProjectToBuildingWorksAskForTheOtherDialog)
{
    registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
    frmSelectCheckC dialog;
    dialog.setStandardTypeIndexC(2);
    dialog.SelectCheckOption = [] { return frmSelectCheck::Codes{14, 0, 9, 3}; };
    dialog.cmdCheckOption()->click();
    EXPECT_TRUE(dialog.Restart());
    EXPECT_EQ(dialog.StandardTypeIndexC(), 14);
    frmSelectCheckB building;
    building.SelectCheckOption = [] { return frmSelectCheck::Codes{14, 0, 9, 3}; };
    building.cmdCheckOption()->click();
    EXPECT_FALSE(building.Restart());
    registry::SetFolder(QString());
}

TEST(CheckBusyWindow, TheBarTakesOnlyProgressesThatRoundBelowAHundred)
{
    const struct
    {
        double progress;
        int bar; // -1: the bar keeps its value
    } cases[] = {{0, 0}, {12.5, 12}, {13.5, 14}, {99.4, 99}, {99.6, -1}, {100, -1}, {250, -1}, {-1, -1}, {-0.2, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(frmCheckBusy::ProgressBarValue(c.progress).value_or(-1), c.bar) << c.progress;

    QWidget owner;
    frmCheckBusy busy;
    busy.setOwner(&owner);
    bool cancel = false;
    busy.UpdateProgress(40, &cancel);
    busy.UpdateProgress(100, &cancel);
    busy.UpdateProgress(-5, &cancel);
    EXPECT_EQ(busy.pbrMain()->value(), 40);
    EXPECT_FALSE(cancel);
}

TEST(CheckBusyWindow, ShowsAtTheFirstEventAndTheCloseBoxCancelsInsteadOfClosing)
{
    frmCheckBusy alone;
    bool cancel = false;
    alone.UpdateStatus(QStringLiteral("a"), QStringLiteral("b"), &cancel);
    EXPECT_FALSE(alone.isVisible()); // no owner to show it over

    QWidget owner;
    frmCheckBusy busy;
    busy.setOwner(&owner);
    EXPECT_FALSE(busy.isVisible());
    busy.UpdateStatus(QStringLiteral("図面を確認しています"), QStringLiteral("3 / 7"), &cancel);
    EXPECT_TRUE(busy.isVisible());
    EXPECT_EQ(busy.lblStatus1()->text(), QStringLiteral("図面を確認しています"));
    EXPECT_EQ(busy.lblStatus2()->text(), QStringLiteral("3 / 7"));
    EXPECT_FALSE(cancel);

    busy.close();
    EXPECT_TRUE(busy.isVisible());
    busy.UpdateProgress(50, &cancel);
    EXPECT_TRUE(cancel);
    // The request is handed on once.
    cancel = false;
    busy.UpdateProgress(60, &cancel);
    EXPECT_FALSE(cancel);
}

// An install folder of links to the real one without the libraries the tool commands start (the
// build makes the exchange and check libraries): the window finds only what a test lays there.
QString InstallFolderWithoutComponents()
{
    QStringList toolLibraries;
    for (const char *lib : {"DTXCHG3", "DTXCHK3", "DTMASTER3", "DTINFO3", "DTTMPL3", "DTLABEL3", "DTPHOTO3"})
        toolLibraries << components::LibraryFileName(QString::fromLatin1(lib));
    const QString app = test::NewScratchFolder(QStringLiteral("app"));
    for (const QFileInfo &entry : QDir(QStringLiteral(DT_APP_DIR)).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (!toolLibraries.contains(entry.fileName()))
            QFile::link(entry.absoluteFilePath(), app + u'/' + entry.fileName());
    }
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
    detail::ResetAppIdentityCaches();
    return app;
}

class LaunchToolsTest : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        InstallFolderWithoutComponents();
        SetUpWindow(0, true);
    }
};

TEST_F(LaunchToolsTest, EachMissingComponentIsToldInItsCommandsWords)
{
    const struct
    {
        const char *key;
        const char *text;
    } cases[] = {
        {"TOOL_CANDIDATE", "マスター編集の開始に失敗しました。"},
        {"TOOL_LABELPRINT", "CD ラベル作成機能がインストールされていません。"},
        {"TOOL_DATACHK", "データチェック機能がインストールされていません。"},
        {"TOOL_DATACHKSET", "データチェック機能がインストールされていません。"},
        {"TOOL_CHKLIST", "データチェック機能がインストールされていません。"},
        // Components not built yet say plainly that they are not installed; none asks to reinstall.
        {"SHOW_KOJIINFO", "工事情報編集機能がインストールされていません。"},
        {"MASTER_TEMPLATE", "テンプレート管理機能がインストールされていません。"},
        {"DATA_TEMPLATE", "テンプレート管理機能がインストールされていません。"},
    };
    for (const auto &c : cases) {
        if (QLatin1StringView(c.key) == QLatin1StringView("DATA_TEMPLATE"))
            clickNode(QStringLiteral("plan"));
        ui::ScriptedAnswerer answers;
        run(c.key);
        ASSERT_EQ(answers.messages.size(), 1) << c.key;
        EXPECT_EQ(answers.messages[0].text, QString::fromUtf8(c.text)) << c.key;
        EXPECT_EQ(answers.messages[0].title, GetAppTitle()) << c.key;
        EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning) << c.key;
        EXPECT_TRUE(answers.fileRequests.isEmpty()) << c.key;
        EXPECT_TRUE(window->isEnabled()) << c.key;
    }
    // The project stays open after the information editor could not start.
    EXPECT_TRUE(window->projectOpen());
    EXPECT_NE(GetProjectDB(), nullptr);
    // The master database is open again after the failed master editor.
    EXPECT_NE(GetMasterDB(), nullptr);
}

TEST_F(LaunchToolsTest, TheDataCheckWithoutAProjectFileSaysSo)
{
    window->projects()->CloseProject();
    ui::ScriptedAnswerer answers;
    window->RunDataCheck();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("データが開かれていません。"));
}

// With the check component, the master editor and the label designer present (stand-ins laid beside the install
// folder's files), the window creates them and hands over what they need.
class LaunchWithComponentsTest : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        const QString app = InstallFolderWithoutComponents();
        for (const char *lib : {"DTXCHG3", "DTMASTER3", "DTLABEL3"}) {
            const QString name = components::LibraryFileName(QString::fromLatin1(lib));
            ASSERT_TRUE(QFile::copy(QStringLiteral(DT_FAKE_COMPONENTS) + u'/' + name, app + u'/' + name)) << lib;
        }
    }
};

TEST_F(LaunchWithComponentsTest, TheDataCheckPassesTheStandardsAndTheDocumentsAndReportsACleanResult)
{
    SetUpWindow(2, true);
    StandardTypes types = GetStandardTypes();
    types[standard::DrawingS] = 3;
    types[standard::DrawingF] = 4;
    SetStandardTypes(types);
    WriteAppSetting(QStringLiteral("xmlchk"), QStringLiteral("EveryCheck"), 0);
    WriteAppSetting(QStringLiteral("xmlchk"), QStringLiteral("CheckEnabledME"), 0);

    ui::ScriptedAnswerer answers;
    run("TOOL_DATACHK");
    QObject *check = window->checkObject();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->property("startPath").toString(), GetProjectDBPath());
    EXPECT_EQ(check->property("startFlags").toInt(), 0x1 | 0x2 | 0x8 | 0x10 | 0x40 | 0x80);
    EXPECT_EQ(check->property("startFlags2").toInt(), 0);
    EXPECT_EQ(check->property("StandardTypeIndexC").toInt(), 2);
    EXPECT_EQ(check->property("StandardTypeDrawingF").toInt(), 4);
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Common"), QStringLiteral("DrawingSVersion"), 0), 3);
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Common"), QStringLiteral("DrawingFVersion"), 0), 4);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("提出データチェック"));
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("提出データチェックの設定に従ってデータのチェックを完了しました。\n"
                                                       "チェックした項目に問題点は見つかりませんでした。"));
    EXPECT_FALSE(offered("TOOL_CHKLIST"));
    EXPECT_TRUE(window->isEnabled());

    // Findings open the result list and press its button.
    check->setProperty("findingsToReport", 3);
    window->RunDataCheck();
    EXPECT_EQ(check->property("listShown").toInt(), 1);
    EXPECT_TRUE(window->atbMain()->action(QStringLiteral("TOOL_CHKLIST"))->isChecked());
    EXPECT_TRUE(offered("TOOL_CHKLIST"));
}

// The export wizard through the toolbar: until the data were checked the user is asked whether to
// check them first; "はい" runs the check instead of the wizard, "いいえ" goes on. The stand-in
// library has no export wizard, so reaching the wizard ends in the message that it could not be
// started (after the component creator's own).
TEST_F(LaunchWithComponentsTest, TheExportAsksForADataCheckFirstUntilTheDataWereChecked)
{
    SetUpWindow(2, true);
    WriteAppSetting(QStringLiteral("xmlchk"), QStringLiteral("EveryCheck"), 0);
    const QString question = QStringLiteral("まだデータチェックが行なわれていません。データチェックを開始しますか？\n\n"
                                            "※現在選択されている要領・基準(案)に沿った提出データを作成できるかチェックします。　");
    const QString noWizard = QStringLiteral("提出データ作成ウィザードを開始できませんでした。");
    const auto reachedTheWizardUnasked = [&](const QList<ui::MessageRequest> &messages) {
        return !messages.isEmpty() && messages.last().text.startsWith(noWizard) &&
               std::none_of(messages.begin(), messages.end(), [&](const ui::MessageRequest &m) { return m.text == question; });
    };
    {
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Yes);
        run("FILE_XMLEXPORT");
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("提出データを作成する前に・・・"));
        EXPECT_EQ(answers.messages[0].text, question);
        EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
        EXPECT_EQ(answers.messages[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(answers.messages[1].title, QStringLiteral("提出データチェック"));
    }
    QObject *check = window->checkObject();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->property("startPath").toString(), GetProjectDBPath());
    // Checked: the wizard is started at once.
    {
        ui::ScriptedAnswerer answers;
        run("FILE_XMLEXPORT");
        EXPECT_TRUE(reachedTheWizardUnasked(answers.messages));
    }
    // Not checked since (the standards changed): asked again, and "いいえ" goes on to the wizard.
    check->setProperty("DataChecked", false);
    check->setProperty("startPath", QString());
    {
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::No);
        run("FILE_XMLEXPORT");
        ASSERT_GE(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[0].text, question);
        EXPECT_TRUE(answers.messages.last().text.startsWith(noWizard));
        EXPECT_EQ(check->property("startPath").toString(), QString());
    }
    // The option off: never asked.
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("PreDataCheck"), 0);
    {
        ui::ScriptedAnswerer answers;
        run("FILE_XMLEXPORT");
        EXPECT_TRUE(reachedTheWizardUnasked(answers.messages));
    }
}

TEST_F(LaunchWithComponentsTest, TheCheckShowsItsProgressOverTheDisabledWindowAndItsCancelButtonStopsTheCheck)
{
    SetUpWindow(2, true);
    WriteAppSetting(QStringLiteral("xmlchk"), QStringLiteral("EveryCheck"), 0);
    window->EditCheckSettings();
    QObject *check = window->checkObject();
    ASSERT_NE(check, nullptr);

    // Ran through: the window comes back enabled and the progress window is gone.
    check->setProperty("progressSteps", QVariantList{10.0, 60.0});
    {
        ui::ScriptedAnswerer answers;
        window->RunDataCheck();
    }
    EXPECT_EQ(check->property("cancelledAt").toInt(), -1);
    EXPECT_TRUE(window->isEnabled());

    // The first event shows the progress window; the user cancels there.
    check->setProperty("progressSteps", QVariantList{10.0, 20.0, 30.0});
    bool shown = false, usable = false, ownerEnabled = true;
    QTimer::singleShot(0, window.get(), [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *busy = qobject_cast<frmCheckBusy *>(w);
            if (!busy || !busy->isVisible())
                continue;
            shown = true;
            usable = busy->isEnabled() && busy->cmdCancel()->isEnabled();
            ownerEnabled = window->isEnabled();
            busy->cmdCancel()->click();
        }
    });
    {
        ui::ScriptedAnswerer answers;
        window->RunDataCheck();
        // A stopped check found nothing because it checked nothing: no clean result is told.
        EXPECT_TRUE(answers.messages.isEmpty());
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(usable);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(check->property("cancelledAt").toInt(), 0);
    EXPECT_TRUE(window->isEnabled());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmCheckBusy *>(w), nullptr);
}

TEST_F(LaunchWithComponentsTest, TheMasterEditorOpensTheMastersOfTheProjectsFamily)
{
    for (const int rule : {14, 6}) {
        SetUpWindow(rule, true);
        qApp->setProperty("fakeMasterNumber", QVariant());
        run("TOOL_CANDIDATE");
        EXPECT_EQ(qApp->property("fakeMasterNumber").toInt(), rule == 14 ? 6 : 1) << rule;
        EXPECT_EQ(qApp->property("fakeMasterPage").toInt(), 1);
        EXPECT_FALSE(qApp->property("fakeMasterPortal").toBool());
        EXPECT_EQ(qApp->property("fakeMasterPath").toString(), GetMasterDBPath());
        EXPECT_NE(GetMasterDB(), nullptr) << rule;
        window.reset();
    }
}

TEST_F(LaunchWithComponentsTest, TheLabelDesignerRunsInItsHiddenHostAndItsEndGivesTheWindowBackAsItWas)
{
    SetUpWindow(2, true);
    window->showMaximized();
    QCoreApplication::processEvents();
    ui::ScriptedAnswerer answers;
    run("TOOL_LABELPRINT");
    frmLabelPrintDummy *host = window->labelHost();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->LoadFailure());
    EXPECT_FALSE(host->isVisible());
    QObject *designer = host->designer();
    ASSERT_NE(designer, nullptr);
    EXPECT_TRUE(designer->property("shown").toBool());
    EXPECT_EQ(designer->property("ShowType").toInt(), 1);
    EXPECT_EQ(designer->property("CurrentFolder").toString(), GetProjectFolder());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);

    // A second command while it runs keeps the one host.
    window->StartLabelDesigner();
    EXPECT_EQ(window->labelHost(), host);

    QMetaObject::invokeMethod(designer, "CloseByUser");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->labelHost(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->windowState(), Qt::WindowMaximized);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(LaunchWithComponentsTest, ClosingTheMainWindowClosesTheRunningDesignerFirstAndStopsWhenItStaysOpen)
{
    SetUpWindow(2, true);
    ui::ScriptedAnswerer answers;
    run("TOOL_LABELPRINT");
    QObject *designer = window->labelHost()->designer();
    ASSERT_NE(designer, nullptr);
    designer->setProperty("refuseClose", true);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->projectOpen());
    ASSERT_NE(window->labelHost(), nullptr);

    designer->setProperty("refuseClose", false);
    EXPECT_TRUE(window->close());
}

TEST_F(LaunchWithComponentsTest, TheLabelStartsFromTheRegisteredTemplateAndWithoutOneFromTheDesignersDefault)
{
    SetUpWindow(2, true);
    ui::ScriptedAnswerer answers;
    // The install folder's style folder holds the default layout: the one registered template, used
    // without asking.
    int chooserShown = 0;
    window->setModalRunner([&](QDialog *) { ++chooserShown; });
    run("TOOL_LABELPRINT");
    ASSERT_NE(window->labelHost(), nullptr);
    QObject *designer = window->labelHost()->designer();
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->property("TemplateFile").toString(), GetAppPath() + QStringLiteral("\\Style\\KDEFAULT.TVD"));
    EXPECT_TRUE(QFileInfo(NativePath(designer->property("TemplateFile").toString())).isFile());
    QMetaObject::invokeMethod(designer, "CloseByUser");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->labelHost(), nullptr);

    // None registered: the designer is told no template and falls back on its own default.
    ASSERT_TRUE(QFile::remove(GetAppPath() + QStringLiteral("/style")));
    run("TOOL_LABELPRINT");
    ASSERT_NE(window->labelHost(), nullptr);
    designer = window->labelHost()->designer();
    ASSERT_NE(designer, nullptr);
    EXPECT_TRUE(designer->property("TemplateFile").toString().isEmpty());
    EXPECT_TRUE(designer->property("shown").toBool());
    EXPECT_EQ(chooserShown, 0);
    EXPECT_TRUE(answers.messages.isEmpty());
}

} // namespace
