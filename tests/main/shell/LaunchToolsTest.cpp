// The launches of the components through the real main window: a missing component is told in its
// command's own words (or, for the information editor, not at all), and the data check takes its
// documents from the switches the selection dialog offers under the project's standard.
#include "MainWindowProject.h"

#include "common/mdlCreateObject.h"
#include "platform/components/ComponentRegistry.h"
#include "database/mdlMasterDB.h"
#include "shell/frmSelectCheck.h"
#include "shell/mdlDataCheck.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

using namespace dt;
using dt::test::MainWindowProject;

namespace {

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

// An install folder of links to the real one without the libraries the tool commands start (the
// build makes the exchange and check libraries): the window finds only what a test lays there.
QString InstallFolderWithoutComponents()
{
    QStringList toolLibraries;
    for (const char *lib : {"DTXCHG3", "DTXCHK3", "DTMASTER3"})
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
    };
    for (const auto &c : cases) {
        ui::ScriptedAnswerer answers;
        run(c.key);
        ASSERT_EQ(answers.messages.size(), 1) << c.key;
        EXPECT_EQ(answers.messages[0].text, QString::fromUtf8(c.text)) << c.key;
        EXPECT_EQ(answers.messages[0].title, GetAppTitle()) << c.key;
        EXPECT_TRUE(window->isEnabled()) << c.key;
    }
    // The template manager reports through the common error box; the information editor says nothing.
    {
        ui::ScriptedAnswerer answers;
        run("MASTER_TEMPLATE");
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
    }
    {
        ui::ScriptedAnswerer answers;
        run("SHOW_KOJIINFO");
        EXPECT_TRUE(answers.messages.isEmpty());
        EXPECT_TRUE(window->projectOpen());
        EXPECT_NE(GetProjectDB(), nullptr);
    }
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

// With the check component and the master editor present (stand-ins laid beside the install
// folder's files), the window creates them and hands over what they need.
class LaunchWithComponentsTest : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        const QString app = InstallFolderWithoutComponents();
        for (const char *lib : {"DTXCHG3", "DTMASTER3"}) {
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
    EXPECT_FALSE(offered("TOOL_CHKLIST"));
    EXPECT_TRUE(window->isEnabled());

    // Findings open the result list and press its button.
    check->setProperty("findingsToReport", 3);
    window->RunDataCheck();
    EXPECT_EQ(check->property("listShown").toInt(), 1);
    EXPECT_TRUE(window->atbMain()->action(QStringLiteral("TOOL_CHKLIST"))->isChecked());
    EXPECT_TRUE(offered("TOOL_CHKLIST"));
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

} // namespace
