// The registered templates and their chooser: the install folder's default label layout as the one
// label template, no statement templates, the choice asked only among several, and the chooser's
// create, cancel and close.
#include <gtest/gtest.h>

#include "common/basMSComctlLib.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "platform/registry/Registry.h"
#include "services/frmSelectFileTemplate.h"
#include "services/mdlFileTemplate.h"
#include "support/Screenshots.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace dt;

namespace DT_FILE_LOCAL {

// A scratch folder plays the install folder, so each test decides whether the default label layout
// is there. It starts without one, and installDefault puts it in place.
class FileTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
        app = test::NewScratchFolder(QStringLiteral("app"));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
        // Reset after the path is written, as an install folder remembered from an earlier test
        // would hide the new one.
        detail::ResetAppIdentityCaches();
    }
    void TearDown() override
    {
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }
    // Writes the layout file each time it is called and returns the path it has on disk. The
    // content is only a placeholder: these tests check the file's presence and path.
    QString installDefault() const { return test::WriteFile(app + QStringLiteral("/Style/KDEFAULT.TVD"), "layout"); }
    // The same file as the program reports it, with backslashes, so it differs from the path on
    // disk and cannot be compared with that one.
    QString registeredPath() const { return app + QStringLiteral("\\Style\\KDEFAULT.TVD"); }

    QString app;
};

TEST_F(FileTemplateTest, TheDefaultLabelLayoutIsTheOneLabelTemplateWhenTheInstallFolderHoldsIt)
{
    // Both outputs start with wrong values, to show that they are overwritten and not added to. A
    // missing layout is no failure: the call still returns true, with a count of 0.
    std::int32_t count = 7;
    std::vector<LabelTemplateInfo> list(3);
    EXPECT_TRUE(GetDefaultLabelTemplate(count, list));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(list.empty());

    installDefault();
    EXPECT_TRUE(GetDefaultLabelTemplate(count, list));
    EXPECT_EQ(count, 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (LabelTemplateInfo{QStringLiteral("国土交通省 工事完成図書の電子納品要領(案)"),
                                         QStringLiteral("KDEFAULT.TVD"), registeredPath(), 1, 1}));
    EXPECT_EQ(RegisteredFileTemplates(kTemplateListLabel), list);
    // The installed layout counts for labels only; other list types stay empty, including a number
    // such as 5.
    EXPECT_TRUE(RegisteredFileTemplates(kTemplateListStatement).empty());
    EXPECT_TRUE(RegisteredFileTemplates(5).empty());
}

TEST(FileTemplateChoice, TheUserChoosesOnlyAmongSeveralAndACancelStopsTheCommand)
{
    const LabelTemplateInfo a{QStringLiteral("A"), QStringLiteral("A.TVD"), QStringLiteral("C:\\t\\A.TVD"), 1, 1};
    const LabelTemplateInfo b{QStringLiteral("B"), QStringLiteral("B.TVD"), QStringLiteral("C:\\t\\B.TVD"), 1, 2};
    struct Case
    {
        std::vector<LabelTemplateInfo> registered;
        std::optional<QString> chooserAnswer;
        // No value means that the user cancelled and the command stops. An empty path means that
        // nothing is registered, and the command goes on without a template.
        std::optional<QString> expected;
        int asked;
    };
    // With none or one registered the chooser must not be called; its answer "never" would show up
    // in the result if it were.
    const Case cases[] = {
        {{}, QStringLiteral("never"), QString(), 0},
        {{a}, QStringLiteral("never"), a.fullPath, 0},
        {{a, b}, b.fullPath, b.fullPath, 1},
        {{a, b}, std::nullopt, std::nullopt, 1},
    };
    for (const Case &c : cases) {
        int asked = 0;
        // Starts at a value the callback is not expected to pass, and is compared only when the
        // callback has run.
        std::int32_t askedType = -1;
        const std::optional<QString> chosen =
            ChooseFileTemplate(kTemplateListLabel, c.registered, [&](std::int32_t type) {
                ++asked;
                askedType = type;
                return c.chooserAnswer;
            });
        EXPECT_EQ(chosen, c.expected) << c.registered.size();
        EXPECT_EQ(asked, c.asked) << c.registered.size();
        if (asked) {
            EXPECT_EQ(askedType, kTemplateListLabel);
        }
    }
}

TEST_F(FileTemplateTest, TheLabelChooserHandsBackTheChosenRowsPathAndOnlyWithARowChosen)
{
    installDefault();
    frmSelectFileTemplate chooser;
    EXPECT_EQ(chooser.LoadData(kTemplateListLabel), 0);
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("CD ラベル一覧"));
    EXPECT_EQ(chooser.lblTitle->text(), QStringLiteral("登録されている CD ラベル テンプレートの一覧です。"));
    EXPECT_EQ(chooser.lstList->headerItem()->text(0), QStringLiteral("名前"));
    ASSERT_EQ(chooser.lstList->topLevelItemCount(), 1);
    QTreeWidgetItem *row = chooser.lstList->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("国土交通省 工事完成図書の電子納品要領(案)"));
    EXPECT_EQ(ItemTag(row), registeredPath());
    EXPECT_TRUE(chooser.cmdOK->isEnabled());
    EXPECT_EQ(chooser.cmdOK->text(), QStringLiteral("作成(&C)"));
    EXPECT_EQ(chooser.cmdCancel->text(), QStringLiteral("キャンセル"));

    chooser.show();
    // OK is enabled while a row is listed, so the click itself has to notice that none is
    // selected: the window stays open and no choice is recorded.
    chooser.lstList->clearSelection();
    chooser.cmdOK->click();
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_FALSE(chooser.Edit());

    row->setSelected(true);
    chooser.cmdOK->click();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(chooser.Edit());
    // The path comes from the tag of the row, not from the name shown in the list.
    EXPECT_EQ(chooser.FileTemplate(), registeredPath());

    // A double click on a row creates as the button does.
    frmSelectFileTemplate again;
    again.LoadData(kTemplateListLabel);
    again.show();
    again.lstList->topLevelItem(0)->setSelected(true);
    // The signal is sent directly, without a real mouse click that would select the row, so the
    // row is selected first.
    emit again.lstList->itemDoubleClicked(again.lstList->topLevelItem(0), 0);
    EXPECT_TRUE(again.Edit());
    EXPECT_EQ(again.FileTemplate(), registeredPath());
}

TEST_F(FileTemplateTest, TheStatementChooserListsNothingAndCancelOrTheCloseBoxChooseNothing)
{
    // The label layout is installed on purpose: the statement list must be empty because of its
    // type, not because the file is missing.
    installDefault();
    // A new chooser for each way of leaving, so the second pass cannot profit from the state left
    // by the first.
    for (const bool closeBox : {false, true}) {
        frmSelectFileTemplate chooser;
        chooser.LoadData(kTemplateListStatement);
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("納品書一覧"));
        EXPECT_EQ(chooser.lblTitle->text(), QStringLiteral("登録されている納品書テンプレートの一覧です。"));
        EXPECT_EQ(chooser.lstList->topLevelItemCount(), 0);
        EXPECT_FALSE(chooser.cmdOK->isEnabled());
        chooser.show();
        if (closeBox)
            chooser.close();
        else
            chooser.cmdCancel->click();
        EXPECT_FALSE(chooser.isVisible()) << closeBox;
        EXPECT_FALSE(chooser.Edit()) << closeBox;
        // An empty path goes with Edit being false, so a caller finds no template left over after
        // a cancel.
        EXPECT_TRUE(chooser.FileTemplate().isEmpty()) << closeBox;
    }

    // Without the default layout the label list is as empty.
    QFile::remove(app + QStringLiteral("/Style/KDEFAULT.TVD"));
    frmSelectFileTemplate labels;
    labels.LoadData(kTemplateListLabel);
    EXPECT_EQ(labels.lstList->topLevelItemCount(), 0);
    EXPECT_FALSE(labels.cmdOK->isEnabled());
}

TEST_F(FileTemplateTest, PhotographOfTheLabelChooser)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    installDefault();
    frmSelectFileTemplate chooser;
    chooser.LoadData(kTemplateListLabel);
    // Selected so that the picture shows a chosen row.
    chooser.lstList->topLevelItem(0)->setSelected(true);
    test::Photograph(&chooser, QStringLiteral("frmSelectFileTemplate"));
}

} // namespace
