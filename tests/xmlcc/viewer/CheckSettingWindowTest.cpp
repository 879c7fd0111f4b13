// The per-document settings windows offscreen, opened as the user opens them: from the check
// component's option window, by a row's "ユーザー設定..." button. OK writes the window's values,
// Cancel nothing; the tab reset asks first; the file-type row follows its box and takes the list
// the permitted types window hands back.
#include "xmlcc/XmlccTestSupport.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/engine/DataCheckComponent.h"
#include "xmlcc/settings/mdlCheckSettings.h"
#include "xmlcc/viewer/CheckViewerWindows.h"
#include "xmlcc/viewer/frmCheckOption.h"
#include "xmlcc/viewer/frmCheckSetting.h"
#include "xmlcc/viewer/frmSelectSave.h"
#include "xmlcc/viewer/frmSetFileTypes.h"
#include "support/AccessKeys.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/WidgetChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;
using namespace dt::xmlcc::viewer;

// Drives the settings windows through their public widgets and compares the outcome with what
// StoredValue reads back. Where a window would open another one, the test puts a lambda in its run
// hook, clicks the button that opens it, and plays the user's part inside the lambda. The checks
// after the click therefore rely on the hook having finished by then. Questions asked through the
// message seam are answered and recorded by a ScriptedAnswerer, which lives just as long as its
// scope.
class CheckSettingWindowTest : public XmlccTest
{
protected:
    // Declared before the component because that is constructed with its address: members are
    // built in this order and destroyed in reverse, so the windows outlast the component.
    CheckViewerWindows windows;
    DataCheckComponent check{ui::Seam(), &windows};
};

TEST_F(CheckSettingWindowTest, TheRowButtonsOpenTheirDocumentsWindowWhichWritesOnOkOnly)
{
    QStringList opened;
    // Captures by reference, which is fine because ShowCheckSetting runs the hook before it
    // returns, while the locals are still alive.
    windows.runOption = [&](frmCheckOption &options) {
        // A row that follows the guideline has no settings of its own to edit.
        EXPECT_FALSE(options.cmdUserSetting[1]->isEnabled());
        // Unticking the guideline box is what enables the row's settings button; without this the
        // click on cmdUserSetting further down would do nothing.
        options.chkRule[1]->click();
        options.chkRule[6]->click();
        options.runUserSetting = [&](frmCheckSetting &dialog) {
            // One string for each opened window holds its form, title and standard, so a single
            // comparison at the end also proves the order and the number of windows.
            opened << dialog.objectName() + QLatin1Char(' ') + dialog.windowTitle() + QLatin1Char(' ')
                          + QString::number(dialog.StandardType());
            if (dialog.objectName() == QLatin1String("frmCheckMEET03")) {
                EXPECT_EQ(dialog.txtStandardTypeName->text(),
                          QStringLiteral("工事完成図書の電子納品要領(案) 電気通信設備編 平成16年6月 国土交通省"));
                EXPECT_FALSE(dialog.Box(QStringLiteral("MEMeetNo"))->isEnabled()); // the 02 family's item
                // A click toggles: MEMaker starts ticked and ends as "0", MEReserve starts clear
                // and ends as "1".
                dialog.Box(QStringLiteral("MEMaker"))->click();
                dialog.Box(QStringLiteral("MEReserve"))->click();
                dialog.cmdOK->click();
                // Edit() tells the caller how the window ended: true after OK, false after Cancel.
                EXPECT_TRUE(dialog.Edit());
            } else {
                dialog.Box(QStringLiteral("DRZumenName"))->click();
                dialog.cmdCancel->click();
                EXPECT_FALSE(dialog.Edit());
            }
        };
        options.cmdUserSetting[1]->click();
        options.cmdUserSetting[6]->click();
        // Cancelling here must not undo what the MEET03 window has already written with its own
        // OK.
        options.cmdCancel->click();
    };
    // Three different numbers show which one reaches which window: the meeting row gets 7 from the
    // index standard, the finished drawings get 6, and the 5 of the other drawing set must not
    // turn up.
    check.setStandardTypeIndexC(7);
    check.setStandardTypeDrawingS(5);
    check.setStandardTypeDrawingF(6);
    check.ShowCheckSetting(nullptr);

    EXPECT_EQ(opened, QStringList({"frmCheckMEET03 打合せ簿管理ファイルのデータチェック設定 7",
                                   "frmCheckDRAWING03 図面管理ファイル[完成図]のデータチェック設定 6"}));
    const QString meet = QStringLiteral("xmlchk\\MEET03");
    EXPECT_EQ(StoredValue(meet, QStringLiteral("MEMaker"))->text, QStringLiteral("0"));
    EXPECT_EQ(StoredValue(meet, QStringLiteral("MEReserve"))->text, QStringLiteral("1"));
    // Not touched in the window, yet stored: OK writes the unchanged values too, while the
    // disabled MEMeetNo is left out.
    EXPECT_EQ(StoredValue(meet, QStringLiteral("MESerialNo"))->text, QStringLiteral("1"));
    EXPECT_FALSE(StoredValue(meet, QStringLiteral("MEMeetNo")).has_value());
    EXPECT_FALSE(StoredValue(QStringLiteral("xmlchk\\DRAWINGF03"), QStringLiteral("DRZumenName")).has_value());
    // The option window itself was cancelled: its own values stay unwritten.
    EXPECT_FALSE(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("MEDataCheck")).has_value());
}

TEST_F(CheckSettingWindowTest, TheResetAsksAndTheFileTypeRowFollowsItsBox)
{
    frmCheckSetting dialog(SettingsForm::DrawingB1);
    dialog.LoadCheckSetting(9);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("完成図の提出データチェック設定"));
    // The build type is not the number passed to the load: 9 gives 8 here.
    EXPECT_EQ(dialog.BuildType(), 8);
    EXPECT_EQ(dialog.txtFileType->text(), QStringLiteral("P21"));
    EXPECT_TRUE(dialog.cmdFileType->isEnabled());

    // The list offers both known types, with a tick on the permitted one; ticking the second turns
    // "P21" into "P21, SFC" in the row's text.
    dialog.runFileTypes = [](frmSetFileTypes &types) {
        EXPECT_EQ(types.lvwList->topLevelItemCount(), 2);
        EXPECT_EQ(types.lvwList->topLevelItem(0)->checkState(0), Qt::Checked);
        types.lvwList->topLevelItem(1)->setCheckState(0, Qt::Checked);
        types.cmdOK->click();
    };
    dialog.cmdFileType->click();
    EXPECT_EQ(dialog.txtFileType->text(), QStringLiteral("P21, SFC"));

    dialog.Box(QStringLiteral("DataFileTypeChk"))->click();
    EXPECT_FALSE(dialog.cmdFileType->isEnabled());
    {
        // Answers are used in the order given, so the first reset is cancelled and the second goes
        // through.
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Cancel).answer(ui::Answer::Ok);
        // The reset works on the tab in front, and its question names that tab.
        dialog.tabMain->setCurrentIndex(0);
        dialog.cmdReset->click();
        EXPECT_FALSE(dialog.cmdFileType->isEnabled()); // answered Cancel: nothing changed
        dialog.cmdReset->click();
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("リセット"));
        EXPECT_EQ(answers.messages[0].text,
                  QStringLiteral("'図面情報' の内容を要領・基準(案)に沿った初期設定に戻します。"));
    }
    // The reset has ticked the box again, which enables the button, and has dropped the SFC chosen
    // earlier.
    EXPECT_TRUE(dialog.cmdFileType->isEnabled());
    EXPECT_EQ(dialog.txtFileType->text(), QStringLiteral("P21"));
    dialog.cmdOK->click();
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk\\B_DRAWF01"), QStringLiteral("DataFileTypeDefault"))->text,
              QStringLiteral("P21"));
    // The list window's OK keeps the known types for every caller.
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("SetFileTypes"))->text, QStringLiteral("P21|SFC"));
}

TEST_F(CheckSettingWindowTest, AnAddedExtensionIsTakenInUpperCaseAndAListedOneIsRefused)
{
    ui::ScriptedAnswerer answers;
    frmSetFileTypes types;
    types.setPermitFileTypes(QStringLiteral("P21"));
    QStringList outcomes;
    // Runs once per click on Add; the still empty outcomes list marks the first run, which types
    // "dwg", and the second types "p21".
    types.runItem = [&](frmSetFileType &item) {
        EXPECT_FALSE(item.cmdOK->isEnabled()); // nothing typed yet
        // Set beforehand so that an Accepted result can come only from ok() below.
        item.setResult(QDialog::Rejected);
        item.setExt(outcomes.isEmpty() ? QStringLiteral("dwg") : QStringLiteral("p21"));
        item.ok();
        outcomes << item.Ext() + (item.result() == QDialog::Accepted ? QStringLiteral(" taken") : QStringLiteral(" kept open"));
    };
    types.cmdAdd->click();
    types.cmdAdd->click();
    // Both come back in upper case, and "p21" is refused because it matches the listed P21 despite
    // its case.
    EXPECT_EQ(outcomes, QStringList({"DWG taken", "P21 kept open"}));
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_EQ(answers.messages.back().text, QStringLiteral("拡張子は重複しない内容を記入して下さい。"));
    ASSERT_EQ(types.lvwList->topLevelItemCount(), 3);
    EXPECT_EQ(types.lvwList->topLevelItem(2)->text(0), QStringLiteral("DWG"));
    EXPECT_EQ(types.lvwList->topLevelItem(2)->text(1), QStringLiteral("DWG ファイル"));
    types.cmdOK->click();
    // The new row counts as permitted without being ticked by the test, while the unticked second
    // row is left out.
    EXPECT_EQ(types.PermitFileTypes(), QStringLiteral("P21|DWG"));
}

TEST_F(CheckSettingWindowTest, TheConstructionNumberFormatFollowsItsBoxAndTheOtherFamilysTabIsUnavailable)
{
    frmCheckSetting index(SettingsForm::IndexC02);
    index.LoadCheckSetting(1);
    EXPECT_EQ(index.cboNumber->currentText(), QStringLiteral("1. 半角数字"));
    index.Box(QStringLiteral("ICKojiNumber"))->click();
    EXPECT_FALSE(index.cboNumber->isEnabled());
    index.Box(QStringLiteral("ICKojiNumber"))->click();
    // The stored number is one more than the list index, like the number that starts the entry's
    // text: index 2 is stored as "3".
    index.cboNumber->setCurrentIndex(2);
    index.cmdOK->click();
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk\\INDEX_C02"), QStringLiteral("ICKojiNumberType"))->text,
              QStringLiteral("3"));

    frmCheckSetting drawings(SettingsForm::Drawing03);
    // Makes this the window for the 発注図 set; the first test reaches the same form for 完成図.
    drawings.setIsDrawingS(true);
    drawings.LoadCheckSetting(7);
    EXPECT_FALSE(drawings.tabMain->isTabEnabled(1));
    EXPECT_TRUE(drawings.Box(QStringLiteral("DRSpecDateCheck"))->isEnabled());
    EXPECT_EQ(drawings.windowTitle(), QStringLiteral("図面管理ファイル[発注図]のデータチェック設定"));
}

TEST_F(CheckSettingWindowTest, EachRowsAccessKeyIsDrawnAndMovesToItsRowClickingNothing)
{
    for (const bool building : {false, true}) {
        const std::string family = building ? "building" : "civil";
        std::unique_ptr<frmCheckOption> options;
        if (building)
            options = std::make_unique<frmCheckOptionB>();
        else
            options = std::make_unique<frmCheckOptionC>();
        options->setStandardTypeIndexC(building ? 14 : 6); // civil: the facility row is off
        EXPECT_EQ(LabelsShowingAmpersands(options.get()), QStringList()) << family;
        // Covers the two columns of row boxes but not chkEveryCheck, which the test clicks itself,
        // so the final comparison shows whether a key press toggled a row.
        const auto states = [&] {
            QList<Qt::CheckState> shown;
            for (const auto *boxes : {&options->chkCheck, &options->chkRule})
                for (const QCheckBox *box : *boxes)
                    shown << box->checkState();
            return shown;
        };
        const QList<Qt::CheckState> before = states();
        // Labels and rule boxes share their index; a label outside lblRule gives null.
        const auto ruleBoxOf = [&](const QLabel *label) -> QWidget * {
            const auto row = std::find(options->lblRule.begin(), options->lblRule.end(), label);
            return row == options->lblRule.end() ? nullptr : options->chkRule[std::size_t(row - options->lblRule.begin())];
        };

        // As shipped the documents are chosen at each check and the rows' own boxes are off: a row's
        // key leads on to its rule box.
        ASSERT_EQ(options->chkEveryCheck->checkState(), Qt::Checked);
        int tried = 0;
        EXPECT_EQ(LabelKeysAstray(options.get(), &tried, ruleBoxOf), QStringList()) << family;
        // Guards against an empty list of strays that merely means no key was tried.
        EXPECT_EQ(tried, building ? 11 : 6) << family;
        // With the documents fixed here, to the row's own box.
        options->chkEveryCheck->click();
        EXPECT_EQ(LabelKeysAstray(options.get(), &tried), QStringList()) << family;
        EXPECT_EQ(tried, building ? 11 : 6) << family;
        EXPECT_EQ(states(), before) << family;
        options->hide();
    }
}

TEST_F(CheckSettingWindowTest, TheSettingsWindowsCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    // Hides each window after its picture, so it does not stay open behind the next one.
    const auto shoot = [](QWidget *w, const QString &name) {
        Photograph(w, name);
        w->hide();
    };
    // The Meet03 form again, loaded with standard 1 instead of the 7 used in the first test.
    frmCheckSetting meet(SettingsForm::Meet03);
    meet.LoadCheckSetting(1);
    shoot(&meet, QStringLiteral("settings-meet02"));
    frmCheckSetting drawings(SettingsForm::Drawing03);
    drawings.setIsDrawingS(true);
    drawings.LoadCheckSetting(5);
    shoot(&drawings, QStringLiteral("settings-drawings03"));
    frmCheckSetting index(SettingsForm::IndexB01);
    index.LoadCheckSetting(14);
    shoot(&index, QStringLiteral("settings-index-b01"));
    frmSetFileTypes types;
    types.setPermitFileTypes(QStringLiteral("P21"));
    shoot(&types, QStringLiteral("file-types"));
    frmCheckOptionC options;
    shoot(&options, QStringLiteral("options-civil"));
    frmSelectSave save;
    shoot(&save, QStringLiteral("select-save"));
}

} // namespace
} // namespace dt::test
