// The export wizard's rules without a window: the project and its guideline, the kinds, the save
// target, the estimate, the division, the data checks of the kinds page, the run as the driver's
// owner with its finish text and export log; and once through the real window to the finish page.
#include "xmlxc/wizard/ExportWizardModel.h"
#include "xmlxc/wizard/frmConfirm.h"
#include "xmlxc/wizard/frmExportDivide.h"
#include "xmlxc/wizard/frmExportXML.h"

#include "common/basFileIO.h"
#include "common/mdlUserData.h"
#include "platform/codepage/CodePage932.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "support/AccessKeys.h"
#include "support/ModalAnswers.h"
#include "support/QtPrinters.h"
#include "support/RealMessageBoxes.h"
#include "support/Screenshots.h"
#include "support/Waits.h"
#include "support/WidgetChecks.h"
#include "support/ExportDriverTestSupport.h"
#include "xmlxc/export/ExportTestProject.h"

#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QFontMetricsF>
#include <QTextLayout>

#include <cstdio>

using namespace dt;
using Page = ExportWizardModel::Page;

namespace DT_FILE_LOCAL {

class ExportWizardModelTest : public test::ExportProject
{
protected:
    void SetUp() override
    {
        test::ExportProject::SetUp();
        QFile::remove(ExportWizardModel::ExportLogPath());
    }

    void setStandards(std::int32_t indexC, std::int32_t photo = 5)
    {
        StandardTypes codes{};
        codes[standard::IndexC] = indexC;
        codes[standard::Photo] = photo;
        codes[standard::DrawingS] = codes[standard::DrawingF] = 6;
        WriteStandardTypes(GetProjectDB(), codes);
    }

    // A building-works project without documents, its wizard initialised on it.
    void startBuildingWizard(frmExportXML &wizard)
    {
        StandardTypes codes{};
        codes[standard::IndexC] = 14;
        WriteStandardTypes(GetProjectDB(), codes);
        exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName) VALUES (1, '合同庁舎新営工事')"));
        wizard.model().CurrentEditDTFile = GetProjectDBPath();
        ASSERT_TRUE(wizard.Initialize());
    }

    // A civil-works project with its construction information, its wizard initialised on it.
    void startCivilWizard(frmExportXML &wizard)
    {
        setStandards(6);
        fill();
        wizard.model().CurrentEditDTFile = GetProjectDBPath();
        wizard.model().drive = &drive;
        ASSERT_TRUE(wizard.Initialize());
    }

    void fill()
    {
        exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, KojiRosen, KojiBegin, KojiEnd) VALUES (1, '一般国道1号 改良工事', '国道1号', '20070401', '20080301')"));
        exec(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (1, '5', '仮設計画', 1)"));
        exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 1, '本文.pdf', 1)"));
        orgFile(QStringLiteral("PLAN"), QStringLiteral("本文.pdf"), QByteArray(5121, 'x'), QDateTime(QDate(2023, 5, 1), QTime(9, 0)));
    }

    // A building-works project with one plan document and its file.
    void fillBuilding()
    {
        StandardTypes codes{};
        codes[standard::IndexC] = 14;
        codes[standard::DrawingF] = 9;
        WriteStandardTypes(GetProjectDB(), codes);
        exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, KojiBegin, KojiEnd) VALUES (1, '合同庁舎新営工事', '20240401', '20250331')"));
        exec(QStringLiteral("INSERT INTO tBUILD_PLAN (DataID, DataName, DataFileName, vno) VALUES (1, '総合施工計画書', 'sougou.pdf', 1)"));
        test::WriteFile(project + QStringLiteral("/B_PLAN/sougou.pdf"), QByteArray(3000, 'p'));
    }

    // What a run through the window meets outside it: the desktop, which has no program that shows
    // folders, the message boxes, which make the target folder, and the modal windows.
    struct WindowRun
    {
        WindowRun()
        {
            desktop.openResults = {shell::code::NoAssociation};
            answers.answer(ui::Answer::Yes);
        }
        shell::RecordingDesktop desktop;
        ui::ScriptedAnswerer answers;
        test::ModalAnswers modals;
    };

    // The project of fill() with an ordering drawing, named for the delivery; its file is not made.
    void fillWithDrawing()
    {
        setStandards(6);
        fill();
        exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName, OutputFileName, ZumenNo, vno) "
                            "VALUES (1, '平面図', 'plan.p21', 'D0PL0070.P21', '1', 1)"));
    }

    // The window through its pages as a user goes, with the plans and the ordering drawings chosen,
    // into `target` and on to the finish page; `afterKinds` runs once the kinds page is left.
    void runThroughTheWindow(frmExportXML &wizard, const QString &target, const std::function<void()> &afterKinds)
    {
        wizard.model().CurrentEditDTFile = GetProjectDBPath();
        wizard.model().drive = &drive;
        ASSERT_TRUE(wizard.Initialize());
        wizard.show();
        wizard.nextButton()->click(); // project
        wizard.nextButton()->click(); // kinds
        ASSERT_EQ(wizard.model().page(), Page::IncludeC);
        for (ExportWizardModel::Kind kind : {ExportWizardModel::Meet, ExportWizardModel::Spec, ExportWizardModel::DrawingF,
                                             ExportWizardModel::Photo, ExportWizardModel::Othrs})
            wizard.kindBox(kind)->click();
        wizard.nextButton()->click(); // the data check, then the save target
        ASSERT_EQ(wizard.model().page(), Page::SaveTo);
        if (afterKinds)
            afterKinds();
        wizard.saveToBox()->setText(target);
        emit wizard.saveToBox()->textEdited(target);
        wizard.nextButton()->click(); // division
        wizard.nextButton()->click(); // confirmation
        wizard.nextButton()->click(); // progress, then finish
        ASSERT_TRUE(test::WaitFor([&] { return wizard.model().page() == Page::Finish; }));
    }

    // A model on the project, with only plans chosen.
    void open(ExportWizardModel &model)
    {
        model.CurrentEditDTFile = GetProjectDBPath();
        ASSERT_TRUE(model.Initialize());
        model.includeAll(false);
        model.setKind(ExportWizardModel::Plan, true);
        model.drive = &drive;
    }

    test::TestDrive drive;
};

TEST_F(ExportWizardModelTest, AProjectIsLoadedWithItsGuidelineAndAForeignOneIsRefused)
{
    setStandards(7);
    fill();
    ExportWizardModel model;
    model.CurrentEditDTFile = GetProjectDBPath();
    ASSERT_TRUE(model.Initialize());
    EXPECT_EQ(model.projectOption(), 0);
    EXPECT_EQ(model.projectName, QStringLiteral("一般国道1号 改良工事"));
    EXPECT_EQ(model.placeText, QStringLiteral("国道1号"));
    EXPECT_EQ(model.beginText, QStringLiteral("2007/04/01"));
    EXPECT_EQ(model.endText, QStringLiteral("2008/03/01"));
    // A stored date with letters shows today; one of six characters nothing.
    EXPECT_EQ(ExportWizardModel::FormatProjectDate(QStringLiteral("2008AB01")), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(ExportWizardModel::FormatProjectDate(QStringLiteral("200704")), QString());
    EXPECT_TRUE(model.kinds[ExportWizardModel::Facility].checked && model.kinds[ExportWizardModel::Facility].enabled);
    EXPECT_TRUE(model.styleSheet.enabled && model.styleSheet.checked && !model.styleSheetEx.checked);
    EXPECT_EQ(model.kindCaption(ExportWizardModel::Facility), QStringLiteral("設備図書 < F&ACILITY.XML >"));

    setStandards(1, 2);
    ASSERT_TRUE(model.LoadProjectInfo(GetProjectDBPath()));
    EXPECT_FALSE(model.kinds[ExportWizardModel::Facility].enabled);
    EXPECT_FALSE(model.styleSheet.enabled);
    EXPECT_TRUE(model.styleSheetNoteVisible);
    EXPECT_TRUE(model.MediaInfoUsed());

    exec(QStringLiteral("UPDATE tSYSINFO SET UseAppName = 'Other'"));
    EXPECT_FALSE(model.LoadProjectInfo(GetProjectDBPath()));
    EXPECT_EQ(model.projectName, QString());
    EXPECT_EQ(model.selectedProjectFile(), QString());
    // Without the portal lock a project that cannot be loaded leaves the wizard to a chosen one.
    ExportWizardModel fresh;
    fresh.CurrentEditDTFile = GetProjectDBPath();
    EXPECT_TRUE(fresh.Initialize());
    EXPECT_EQ(fresh.projectOption(), 1);
    EXPECT_FALSE(fresh.projectOptionEnabled(0));
    fresh.Portal = 1;
    EXPECT_FALSE(fresh.Initialize());
}

TEST_F(ExportWizardModelTest, KindsFollowTheirRules)
{
    setStandards(6);
    fill();
    ExportWizardModel model;
    model.CurrentEditDTFile = GetProjectDBPath();
    ASSERT_TRUE(model.Initialize());
    model.includeAll(false);
    EXPECT_TRUE(model.kinds[ExportWizardModel::Index].checked);
    EXPECT_FALSE(model.kinds[ExportWizardModel::Facility].checked);
    model.setKind(ExportWizardModel::DrawingS, true);
    EXPECT_TRUE(model.kinds[ExportWizardModel::Spec].checked);
    model.setKind(ExportWizardModel::DrawingS, false);
    EXPECT_TRUE(model.kinds[ExportWizardModel::Spec].checked);
    model.setKind(ExportWizardModel::Facility, true);
    EXPECT_FALSE(model.kinds[ExportWizardModel::Facility].checked);
    model.setStyleSheet(false);
    EXPECT_FALSE(model.styleSheetEx.enabled);
}

TEST_F(ExportWizardModelTest, ASaveTargetIsCheckedAndProposed)
{
    ExportWizardModel model;
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(model.CheckSaveTarget(QStringLiteral("  "), false));
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("フォルダ名が入力されていません。"));
    EXPECT_FALSE(model.CheckSaveTarget(out + QStringLiteral("/a|b"), false));
    EXPECT_TRUE(answers.messages.last().text.startsWith(QStringLiteral("フォルダ名には次の文字は使えません。")));
    EXPECT_FALSE(model.CheckSaveTarget(QStringLiteral("relative"), true));
    // A PHOTO folder that holds something is refused; given as the target it is checked as its parent.
    test::WriteFile(out + QStringLiteral("/full/PHOTO/x.jpg"), "x");
    EXPECT_FALSE(model.CheckSaveTarget(out + QStringLiteral("/full"), true));
    EXPECT_FALSE(model.CheckSaveTarget(out + QStringLiteral("/full/PHOTO"), true));
    QDir().mkpath(out + QStringLiteral("/empty/PHOTO"));
    test::WriteFile(out + QStringLiteral("/empty/other.txt"), "x");
    EXPECT_TRUE(model.CheckSaveTarget(out + QStringLiteral("/empty"), true));
    // A folder that does not exist passes quietly, and is made when the user says so.
    const QString fresh = out + QStringLiteral("/new/target");
    EXPECT_TRUE(model.CheckSaveTarget(fresh, true));
    answers.answer(ui::Answer::No);
    EXPECT_FALSE(model.CheckSaveTarget(fresh, false));
    answers.answer(ui::Answer::Yes);
    EXPECT_TRUE(model.CheckSaveTarget(fresh, false));
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    // The question names the folder as the system writes paths, also when it was typed with backslashes.
    answers.answer(ui::Answer::No);
    EXPECT_FALSE(model.CheckSaveTarget(out + QStringLiteral("\\typed\\target"), false));
    EXPECT_EQ(answers.messages.last().text,
              QStringLiteral("'") + QDir::toNativeSeparators(out + QStringLiteral("/typed/target")) +
                  QStringLiteral("' は存在しません。\r\n\r\n新しくフォルダを作成しますか?"));
    // A folder that takes no files is refused on this page, saying why (a read-only file system:
    // the tests may run with every right on the disk).
    EXPECT_FALSE(model.CheckSaveTarget(QStringLiteral("/proc"), true));
    EXPECT_FALSE(model.CheckSaveTarget(QStringLiteral("/proc"), false));
    EXPECT_EQ(answers.messages.last().text,
              QStringLiteral("'/proc' には書き込めません。\r\n書き込みのできるフォルダを保存先に指定してください。"));

    // The proposal: "提出データ" below the documents folder, then the first free number.
    const QString documents = GetSpecialFolderPath(csidl::Personal);
    QDir().mkpath(documents);
    model.saveToText = QStringLiteral("relative");
    model.ProposeSaveTarget();
    EXPECT_EQ(model.saveToText, documents + QStringLiteral("/提出データ"));
    QDir().mkpath(documents + QStringLiteral("/提出データ"));
    model.saveToText = QString();
    model.ProposeSaveTarget();
    EXPECT_EQ(model.saveToText, documents + QStringLiteral("/提出データ1"));
    EXPECT_FALSE(model.mediaTypeText.isEmpty());
    EXPECT_TRUE(model.freeSpaceText.contains(QStringLiteral(" バイト")));
    // Without a documents folder a folder the user sees in the home is offered, never the install
    // folder nor a hidden one.
    ASSERT_TRUE(QDir(documents).removeRecursively());
    model.saveToText = QString();
    model.ProposeSaveTarget();
    EXPECT_EQ(model.saveToText, QDir::homePath() + QStringLiteral("/提出データ"));
    EXPECT_FALSE(QFileInfo::exists(model.saveToText)); // made only when the user goes on
}

TEST_F(ExportWizardModelTest, TheEstimateRoundsEachFileToFiveKilobytes)
{
    setStandards(6);
    fill();
    ExportWizardModel model;
    open(model);
    EXPECT_EQ(model.EstimateCivilSize(), 10240);
    orgFile(QStringLiteral("PLAN"), QStringLiteral("本文.pdf"), "x", QDateTime(QDate(2023, 5, 1), QTime(9, 0)));
    EXPECT_EQ(model.EstimateCivilSize(), 5120);
}

TEST_F(ExportWizardModelTest, ABuildingProjectShowsTheSpaceOfItsOwnChosenKinds)
{
    frmExportXML wizard;
    ASSERT_NO_FATAL_FAILURE(startBuildingWizard(wizard));
    ExportWizardModel &model = wizard.model();
    // Plans: a 1-byte document and a 5,121-byte original; schedules: a document gone from the disk;
    // other documents: a file of 10 bytes, in a kind left out below. A name leaving its folder counts nothing.
    exec(QStringLiteral("INSERT INTO tBUILD_PLAN (DataID, DataName, DataFileName, vno) VALUES (1, '計画書', 'p.pdf', 1), "
                        "(2, '外', '../../outside.pdf', 2)"));
    exec(QStringLiteral("INSERT INTO tBUILD_PLAN_ORGFILES (ID, DataID, FileName, vno) VALUES (1, 1, 'p.xlsx', 1)"));
    exec(QStringLiteral("INSERT INTO tBUILD_SCHEDULE (DataID, DataName, DataFileName, vno) VALUES (1, '工程', 'gone.pdf', 1)"));
    exec(QStringLiteral("INSERT INTO tBUILD_OTHRS (DataID, DataName, DataFileName, vno) VALUES (1, '資料', 'o.pdf', 1)"));
    test::WriteFile(project + QStringLiteral("/B_PLAN/p.pdf"), "x");
    test::WriteFile(project + QStringLiteral("/B_PLAN/ORG/p.xlsx"), QByteArray(5121, 'x'));
    test::WriteFile(project + QStringLiteral("/B_OTHRS/o.pdf"), QByteArray(10, 'x'));
    test::WriteFile(out + QStringLiteral("/outside.pdf"), QByteArray(100000, 'x'));
    EXPECT_EQ(model.EstimateBuildingSize(), 5120 + 10240 + 5120);
    model.setBuildingKind(10, false);
    EXPECT_EQ(model.EstimateBuildingSize(), 5120 + 10240);
    // The civil tables of the project are empty: what the pages show is the building estimate.
    EXPECT_EQ(model.EstimateCivilSize(), 0);
    wizard.model().ignoreDialog = [](const QString &, int) { return building_answer::IgnoreAll; };
    wizard.show();
    wizard.nextButton()->click();
    wizard.nextButton()->click();
    wizard.nextButton()->click();
    ASSERT_EQ(model.page(), Page::SaveTo);
    const QString shown = QStringLiteral("約 ") + FormatByteSize(QVariant::fromValue(qlonglong(15360)));
    EXPECT_EQ(model.neededSizeText, shown);
    QStringList labels;
    for (const QLabel *label : wizard.findChildren<QLabel *>())
        if (label->text() == shown)
            labels << label->text();
    EXPECT_EQ(labels.size(), 2); // the save-target and the division pages

    // Without the photo database nothing is estimated.
    CloseProjectDB();
    ASSERT_TRUE(QFile::remove(project + QStringLiteral("/photo.dt")));
    EXPECT_EQ(model.EstimateBuildingSize(), 0);
}

TEST_F(ExportWizardModelTest, ThePhoto04PanelShowsWithTheOptionAndTellsWhenToTickIt)
{
    setStandards(7, 9);
    fill();
    frmExportXML wizard;
    wizard.model().CurrentEditDTFile = GetProjectDBPath();
    wizard.model().confirmDialog = [](int, const QString &) { return 0; };
    ASSERT_TRUE(wizard.Initialize());
    auto *panel = wizard.findChild<QPushButton *>(QStringLiteral("pnlInfoPhoto04DTD"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), QStringLiteral("※（お読みください）PHOTO04.DTDファイルの出力について"));
    wizard.show();
    wizard.nextButton()->click();
    wizard.nextButton()->click();
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), Page::SaveTo);
    EXPECT_TRUE(panel->isVisible());
    {
        ui::ScriptedAnswerer answers;
        panel->click();
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("提出データ作成ウィザード"));
        EXPECT_EQ(answers.messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(answers.messages[0].text,
                  QStringLiteral("［PHOTO04.DTD］ファイルにつきましては、平成19年4月以降契約の直轄工事･業務から適用します。　\r\n\r\n"
                                 "【 重 要 】\r\n平成19年4月以降契約の直轄工事・業務の場合や、発注機関より［PHOTO04.DTD］ファイルの提出が　\r\n"
                                 "求められた場合は、チェックをつけてください。\r\n\r\n※チェックをつけなければ、［PHOTO03.DTD］で作成されます。"));
    }
    if (!test::ScreenshotFolder().isEmpty())
        test::Photograph(&wizard, QStringLiteral("saveto-photo04"));
    // Without photos chosen the option and its panel are gone.
    wizard.backButton()->click();
    wizard.kindBox(ExportWizardModel::Photo)->click();
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), Page::SaveTo);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ExportWizardModelTest, TheDataCheckOfTheKindsPageAsksForEachProblem)
{
    setStandards(6);
    fill();
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (2, 1, 'gone.pdf', 2)"));
    ExportWizardModel model;
    open(model);
    model.setKind(ExportWizardModel::Meet, true);
    QStringList asked;
    QList<int> answers;
    const ConfirmDialog confirm = [&](int type, const QString &message) {
        EXPECT_EQ(type, 2);
        asked << message;
        return answers.isEmpty() ? 1 : answers.takeFirst();
    };
    answers = {1, 2};
    EXPECT_FALSE(model.CheckCivilData(confirm));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("打合せ簿に標題が１個も含まれていません。"),
                                  QStringLiteral("施工計画書に登録されているファイルが見つかりません。")}));
    asked.clear();
    answers = {1, 1};
    EXPECT_TRUE(model.CheckCivilData(confirm));
    asked.clear();
    answers = {0};
    EXPECT_TRUE(model.CheckCivilData(confirm));
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(ExportWizardModelTest, TheWizardRunsTheExportToTheFinishPageAndLogsTheTarget)
{
    setStandards(6);
    fill();
    ExportWizardModel model;
    open(model);
    ui::ScriptedAnswerer answers;
    EXPECT_EQ(model.next(), Page::SelData);
    EXPECT_TRUE(model.nextEnabled());
    EXPECT_EQ(model.next(), Page::IncludeC);
    EXPECT_EQ(model.next(), Page::SaveTo);
    EXPECT_EQ(model.neededSizeText, QStringLiteral("約 ") + FormatByteSize(QVariant::fromValue(qlonglong(10240))));
    model.saveToText = out + QStringLiteral("/delivery");
    answers.answer(ui::Answer::Yes); // make the folder
    EXPECT_EQ(model.next(), Page::Divide);
    model.divideOption = 0;
    EXPECT_EQ(model.next(), Page::Confirm);
    EXPECT_FALSE(model.userDivide);
    EXPECT_EQ(model.confirmText(), QStringLiteral("工事名称 : 一般国道1号 改良工事\r\n工事箇所 : 国道1号\r\n保存先 : ") + model.saveToText +
                                       QStringLiteral("\r\nデータ分割: しない\r\n"));
    EXPECT_EQ(model.next(), Page::Progress);
    QList<int> progress;
    model.showProgress = [&](int value) { progress << value; };
    model.RunExport();
    EXPECT_EQ(model.page(), Page::Finish);
    EXPECT_EQ(model.finishText(), QStringLiteral("提出データの作成は正常に終了しました。")) << model.detailText.toStdString();
    EXPECT_EQ(progress.last(), 100);
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/delivery/PLAN/ORG/PLA05_01.PDF")));
    EXPECT_EQ(test::ValidateTree(out + QStringLiteral("/delivery")), QStringList());

    // The log keeps the last ten targets, the newest last, each with the separators of this system
    // however it was typed.
    for (int i = 0; i < 10; ++i) {
        model.SaveFolder = QStringLiteral("/target\\%1").arg(i);
        EXPECT_TRUE(model.AppendExportLog());
    }
    const QStringList lines = codepage::FromCP932(test::ReadFile(ExportWizardModel::ExportLogPath())).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), QStringLiteral("10"));
    EXPECT_TRUE(lines.value(1).endsWith(u' ' + QDir::toNativeSeparators(QStringLiteral("/target/0")))) << lines.value(1).toStdString();
    EXPECT_TRUE(lines.value(10).endsWith(u' ' + QDir::toNativeSeparators(QStringLiteral("/target/9"))));
    EXPECT_TRUE(ExportWizardModel::ExportLogPath().startsWith(GetUserDataFolder()));

    QStringList opened;
    model.folderOpen = false;
    model.Finish([&](const QString &folder) { opened << folder; });
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(ReadAppSetting(QStringLiteral("Common"), QStringLiteral("ExportFolderOpen")).toString(), QStringLiteral("0"));
}

// A drawing whose file was deleted after it was registered: the finish page names the file that
// could not be copied in the words of the run, its path as this system writes paths.
TEST_F(ExportWizardModelTest, TheFinishPageNamesAFileThatCouldNotBeCopiedAsThisSystemWritesPaths)
{
    setStandards(6);
    fill();
    exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName, OutputFileName, ZumenNo, vno) "
                        "VALUES (1, '平面図', 'plan.p21', 'D0PL0070.P21', '1', 1)"));
    ExportWizardModel model;
    open(model);
    model.setKind(ExportWizardModel::DrawingS, true);
    model.SaveFolder = model.saveToText = out + QStringLiteral("/提出データ1");
    ui::ScriptedAnswerer answers;
    model.RunExport();
    ASSERT_EQ(model.page(), Page::Finish);
    const QString finish = model.finishText();
    EXPECT_TRUE(finish.startsWith(QStringLiteral("提出データの作成中にエラーが発生しました。\r\n\r\n"))) << finish.toStdString();
    EXPECT_TRUE(finish.contains(QStringLiteral("\r\nファイル") + out + QStringLiteral("/提出データ1/DRAWINGS/D0PL0070.P21のコピーに失敗しました。\r\n")))
        << finish.toStdString();
    EXPECT_FALSE(finish.contains(u'\\')) << finish.toStdString();
}

// Run as a child of the next test, under the locale it is given: logs one target and prints the entry.
TEST(ExportLogDates, Child)
{
    if (qEnvironmentVariableIsEmpty("DT_EXPORT_LOG_CHILD"))
        GTEST_SKIP() << "runs only as the child of the next test";
    ExportWizardModel model;
    model.SaveFolder = QStringLiteral("/target");
    ASSERT_TRUE(model.AppendExportLog());
    const QStringList lines = codepage::FromCP932(test::ReadFile(ExportWizardModel::ExportLogPath())).split(QStringLiteral("\r\n"));
    std::printf("entry=%s\n", lines.value(1).toUtf8().constData());
    std::fflush(stdout);
}

// The log's date has the one form a Japanese desktop gives it, whatever the desktop's own locale.
TEST(ExportLogDates, TheDateOfAnEntryKeepsItsFormUnderEveryLocale)
{
    const QDate before = QDate::currentDate();
    QFile::remove(ExportWizardModel::ExportLogPath());
    ExportWizardModel model;
    model.SaveFolder = QStringLiteral("/target");
    ASSERT_TRUE(model.AppendExportLog());
    const QString entry = codepage::FromCP932(test::ReadFile(ExportWizardModel::ExportLogPath())).split(QStringLiteral("\r\n")).value(1);
    const QString folder = u' ' + QDir::toNativeSeparators(QStringLiteral("/target"));
    const auto expected = [&](const QString &e) {
        for (const QDate &day : {before, QDate::currentDate()})
            if (e == day.toString(QStringLiteral("yyyy/MM/dd")) + folder)
                return true;
        return false;
    };
    EXPECT_TRUE(expected(entry)) << entry.toStdString();

    for (const char *locale : {"ja_JP.UTF-8", "C"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DT_EXPORT_LOG_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        test::StartChildTest(child, QStringLiteral("ExportLogDates.Child"), env);
        ASSERT_TRUE(child.waitForFinished(60000)) << locale;
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const qsizetype at = out.indexOf(QStringLiteral("entry="));
        ASSERT_GE(at, 0) << locale << out.toStdString();
        const QString childEntry = out.mid(at + 6).section(u'\n', 0, 0);
        EXPECT_TRUE(expected(childEntry)) << locale << ": " << childEntry.toStdString();
    }
}

TEST_F(ExportWizardModelTest, ABuildingWorksProjectTakesTheBuildingKindsPageAndIsDelivered)
{
    fillBuilding();
    ExportWizardModel model;
    model.CurrentEditDTFile = GetProjectDBPath();
    ASSERT_TRUE(model.Initialize());
    model.drive = &drive;
    ui::ScriptedAnswerer answers;
    EXPECT_EQ(model.next(), Page::SelData);
    EXPECT_EQ(model.next(), Page::IncludeB);
    model.includeAllBuilding(false);
    model.setBuildingKind(0, false); // the index box is always on
    model.setBuildingKind(1, true);
    EXPECT_TRUE(model.buildingKinds[0].checked);
    EXPECT_EQ(model.next(), Page::SaveTo);
    model.saveToText = out + QStringLiteral("/building");
    answers.answer(ui::Answer::Yes); // make the folder
    EXPECT_EQ(model.next(), Page::Divide);
    model.divideOption = 0;
    EXPECT_EQ(model.next(), Page::Confirm);
    EXPECT_EQ(model.next(), Page::Progress);
    model.RunExport();
    EXPECT_EQ(model.finishText(), QStringLiteral("提出データの作成は正常に終了しました。")) << model.detailText.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/building/PLAN/PLAN001.PDF")));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/building/MEET/MEET.XML")));
    EXPECT_EQ(test::ValidateTree(out + QStringLiteral("/building")), QStringList());
}

TEST_F(ExportWizardModelTest, TheWindowsBuildingBoxesSetTheBuildingKinds)
{
    frmExportXML wizard;
    ASSERT_NO_FATAL_FAILURE(startBuildingWizard(wizard));
    // The project holds no documents: the check of the chosen kinds says so, and the user goes on.
    QStringList told;
    wizard.model().ignoreDialog = [&](const QString &message, int) {
        told << message;
        return building_answer::IgnoreAll;
    };
    wizard.show();
    wizard.nextButton()->click();
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), Page::IncludeB);
    EXPECT_EQ(wizard.buildingKindBox(8)->text(), QStringLiteral("完成図 < DRAWING&F.XML >"));
    EXPECT_FALSE(wizard.buildingKindBox(0)->isEnabled());
    wizard.buildingKindBox(3)->click();
    EXPECT_FALSE(wizard.model().buildingKinds[3].checked);
    EXPECT_TRUE(wizard.model().buildingKinds[4].checked);
    wizard.nextButton()->click();
    EXPECT_FALSE(told.isEmpty());
    EXPECT_EQ(wizard.model().page(), Page::SaveTo);
}

TEST_F(ExportWizardModelTest, TheBuildingPagesSelectAllAndClearAllButtonsSetEveryKind)
{
    frmExportXML wizard;
    ASSERT_NO_FATAL_FAILURE(startBuildingWizard(wizard));
    wizard.show();
    wizard.nextButton()->click();
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), Page::IncludeB);
    const auto click = [&](const QString &caption) {
        for (QPushButton *button : wizard.findChildren<QPushButton *>())
            if (button->isVisible() && button->text() == caption)
                return button->click();
        ADD_FAILURE() << caption.toStdString();
    };
    click(QStringLiteral("すべて解除(&R)"));
    // A box the project cannot deliver keeps its state.
    for (const auto &kind : wizard.model().buildingKinds) {
        if (kind.enabled) {
            EXPECT_FALSE(kind.checked);
        }
    }
    EXPECT_FALSE(wizard.buildingKindBox(4)->isChecked());
    click(QStringLiteral("すべて選択(&E)"));
    EXPECT_TRUE(wizard.model().buildingKinds[4].checked);
    EXPECT_TRUE(wizard.buildingKindBox(4)->isChecked());
}

// The save target page's note names "CD-R" whole at whatever width the window gives it: a line breaks
// before or after the word, never at its hyphen, and the text reads as the system's own.
TEST_F(ExportWizardModelTest, TheSaveTargetNoteNeverBreaksCdR)
{
    setStandards(6);
    fill();
    frmExportXML wizard;
    wizard.model().CurrentEditDTFile = GetProjectDBPath();
    ASSERT_TRUE(wizard.Initialize());
    const QString own = QStringLiteral("CD-R メディアなど直接保存できないメディアで提出する場合には、");
    const QLabel *note = nullptr;
    for (const QLabel *label : wizard.findChildren<QLabel *>())
        if (QString(label->text()).remove(QChar(0x2060)).contains(own))
            note = label;
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->wordWrap());
    const QString text = note->text();
    const qsizetype word = text.indexOf(QStringLiteral("CD-"));
    const qsizetype wordEnd = text.indexOf(u'R', word) + 1;
    // What the text holds besides the system's own characters is drawn as nothing.
    const QFontMetricsF metrics(note->font());
    EXPECT_EQ(metrics.horizontalAdvance(text.mid(word, wordEnd - word)), metrics.horizontalAdvance(QStringLiteral("CD-R")));
    // The label lays out its plain text as a text layout wrapping at word boundaries does.
    const int widest = int(metrics.horizontalAdvance(text)) + 1;
    for (int width = int(metrics.horizontalAdvance(QStringLiteral("CD-R"))) + 1; width <= widest; ++width) {
        QTextLayout layout(text, note->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const qsizetype end = line.textStart() + line.textLength();
            ASSERT_FALSE(end > word && end < wordEnd) << width << ": " << text.mid(line.textStart(), line.textLength()).toStdString();
        }
        layout.endLayout();
    }
}

TEST_F(ExportWizardModelTest, TheOwnerAnswersWhatTheUserChose)
{
    ExportWizardModel model;
    model.selectPreset(2);
    EXPECT_EQ(model.DiskSizeFix(), std::int64_t(4600) * 1000 * 1000);
    EXPECT_EQ(model.DiskSize(), 2147483647);
    EXPECT_EQ(model.SectorSize(), 2048);
    model.selectPreset(9);
    EXPECT_EQ(model.DiskSizeFix(), std::int64_t(4600) * 1000 * 1000);
    model.userDivide = true;
    EXPECT_EQ(model.UserDivide(), -1);

    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(model.QuestionCancel());
    EXPECT_TRUE(answers.messages.isEmpty());
    model.setCanceled(true);
    answers.answer(ui::Answer::No);
    EXPECT_FALSE(model.QuestionCancel());
    EXPECT_FALSE(model.Canceled());
    model.setCanceled(true);
    answers.answer(ui::Answer::Yes);
    EXPECT_TRUE(model.QuestionCancel());
    EXPECT_EQ(model.finishText(), QStringLiteral("提出データの作成中にエラーが発生しました。\r\n\r\nユーザーにより提出データの作成が中断されました。"));
    // A detail made of line breaks alone leaves no empty line under the head.
    model.detailText = QStringLiteral("\r\n\r\n");
    EXPECT_EQ(model.finishText(), QStringLiteral("提出データの作成中にエラーが発生しました。"));
}

TEST_F(ExportWizardModelTest, TheWindowLeadsThroughThePagesToTheFinishPageAndOpensTheTarget)
{
    frmExportXML wizard;
    ASSERT_NO_FATAL_FAILURE(startCivilWizard(wizard));
    // The desktop has no program that shows folders.
    shell::RecordingDesktop desktop;
    desktop.openResults = {shell::code::NoAssociation};
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes); // make the target folder
    wizard.model().confirmDialog = [](int, const QString &) { return 0; };
    wizard.show();
    EXPECT_FALSE(wizard.backButton()->isVisible());
    // Every access key of the pages belongs to a control, none shows as "&".
    EXPECT_EQ(test::LabelsShowingAmpersands(&wizard), QStringList());
    wizard.nextButton()->click(); // project
    // The project file is shown as the system writes paths.
    const QLineEdit *projectFile = nullptr;
    for (const QLineEdit *box : wizard.findChildren<QLineEdit *>())
        if (box->isVisible() && box->isReadOnly())
            projectFile = box;
    ASSERT_NE(projectFile, nullptr);
    EXPECT_EQ(projectFile->text(), QDir::toNativeSeparators(NativePath(GetProjectDBPath())));
    wizard.nextButton()->click(); // kinds
    EXPECT_EQ(wizard.model().page(), Page::IncludeC);
    // The fixture holds no meetings, drawings, photos or other documents: those kinds are left
    // out, as a user would.
    for (ExportWizardModel::Kind kind : {ExportWizardModel::Meet, ExportWizardModel::DrawingS, ExportWizardModel::DrawingF,
                                         ExportWizardModel::Photo, ExportWizardModel::Othrs})
        wizard.kindBox(kind)->click();
    EXPECT_FALSE(wizard.model().kinds[ExportWizardModel::Meet].checked);
    wizard.nextButton()->click(); // save target
    ASSERT_EQ(wizard.model().page(), Page::SaveTo);
    wizard.saveToBox()->setText(out + QStringLiteral("/fromwindow"));
    emit wizard.saveToBox()->textEdited(wizard.saveToBox()->text());
    wizard.nextButton()->click(); // division
    wizard.nextButton()->click(); // confirmation
    wizard.nextButton()->click(); // progress, then finish
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(wizard.model().page(), Page::Finish);
    EXPECT_EQ(wizard.cancelButton()->text(), QStringLiteral("完了(&F)"));
    EXPECT_EQ(wizard.finishBox()->toPlainText(), QStringLiteral("提出データの作成は正常に終了しました。"));
    // A fixed disk divides by the first preset unless the user says otherwise.
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/fromwindow/DISK1/INDEX_C.XML")));
    wizard.folderOpenBox()->setChecked(true);
    wizard.model().folderOpen = true;
    const qsizetype asked = answers.messages.size();
    wizard.cancelButton()->click();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(out + QStringLiteral("/fromwindow")));
    // Where the delivery was made is told instead.
    ASSERT_EQ(answers.messages.size(), asked + 1);
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("提出データ作成ウィザード"));
    EXPECT_EQ(answers.messages.last().text,
              QStringLiteral("提出データは次のフォルダに作成されています。\r\n") + QDir::toNativeSeparators(out + QStringLiteral("/fromwindow")) +
                  QStringLiteral("\r\n\r\nフォルダを表示するプログラム (ファイル マネージャ) が見つからないため、フォルダを開くことができませんでした。"));
    EXPECT_FALSE(wizard.isVisible());
}

// A target folder that is not there, whose last name holds spaces: the program's own box that asks to
// make it breaks the path only after one of its separators, for names of every length that move the
// breaks along it.
TEST_F(ExportWizardModelTest, TheWindowAsksForANewTargetWithItsLastNameWhole)
{
    frmExportXML wizard;
    ASSERT_NO_FATAL_FAILURE(startCivilWizard(wizard));
    ui::ScriptedAnswerer files;
    test::RealMessageBoxes boxes(files);
    wizard.model().confirmDialog = [](int, const QString &) { return 0; }; // the kinds' files are not checked
    wizard.show();
    wizard.nextButton()->click(); // project
    wizard.nextButton()->click(); // kinds
    wizard.nextButton()->click(); // save target
    ASSERT_EQ(wizard.model().page(), Page::SaveTo);
    const QString name = QStringLiteral("とても長い名前のフォルダ");
    for (qsizetype length = 1; length <= name.size(); ++length) {
        const QString target = out + QStringLiteral("/提出データ/") + name.left(length) + QStringLiteral(" 第二版 最終 テスト");
        const QStringList faults = test::PathFaultsInBox(
            QDir::toNativeSeparators(target),
            [&] {
                wizard.saveToBox()->setText(target);
                emit wizard.saveToBox()->textEdited(target);
                wizard.nextButton()->click();
            },
            QMessageBox::No);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        ASSERT_EQ(wizard.model().page(), Page::SaveTo);
    }
}

// A drawing's file gone from the project: the kinds page tells it, the user ignores it, and the run
// delivers the rest, naming the file it could not copy; the delivery is offered when the wizard closes.
TEST_F(ExportWizardModelTest, TheWindowDeliversTheRestWhenTheUserIgnoresAMissingFile)
{
    fillWithDrawing();
    frmExportXML wizard;
    WindowRun around;
    QStringList told;
    around.modals.then([&](QWidget *shown) {
        auto *confirm = qobject_cast<frmConfirm *>(shown);
        ASSERT_NE(confirm, nullptr);
        told << confirm->Message();
        confirm->button(1)->click(); // 無視(&I)
    });
    const QString target = out + QStringLiteral("/ignored");
    ASSERT_NO_FATAL_FAILURE(runThroughTheWindow(wizard, target, {}));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("発注図に登録されているファイルが見つかりません。"))) << told[0].toStdString();
    EXPECT_EQ(around.modals.unexpected, QStringList());
    const QString finish = wizard.finishBox()->toPlainText();
    EXPECT_TRUE(finish.startsWith(QStringLiteral("提出データの作成中にエラーが発生しました。"))) << finish.toStdString();
    EXPECT_TRUE(finish.contains(QStringLiteral("ファイル") + QDir::toNativeSeparators(target + QStringLiteral("/DISK1/DRAWINGS/D0PL0070.P21")) +
                                QStringLiteral("のコピーに失敗しました。")))
        << finish.toStdString();
    EXPECT_FALSE(finish.contains(QStringLiteral("作成を中断しました"))) << finish.toStdString();
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/DISK1/INDEX_C.XML")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/DISK1/PLAN/ORG/PLA05_01.PDF")));
    EXPECT_EQ(test::ValidateTree(target), QStringList());

    ASSERT_TRUE(wizard.folderOpenBox()->isVisible());
    wizard.cancelButton()->click();
    ASSERT_EQ(around.desktop.opened.size(), 1);
    EXPECT_EQ(around.desktop.opened[0], QUrl::fromLocalFile(target));
    EXPECT_TRUE(around.answers.messages.last().text.startsWith(QStringLiteral("提出データは次のフォルダに作成されています。")));
}

// A drawing's file that goes after the kinds page found it stops the run: the finish page says why,
// no folder is offered, and closing the wizard tells of no delivery.
TEST_F(ExportWizardModelTest, AfterARunThatStoppedTheWindowOffersNoDelivery)
{
    fillWithDrawing();
    const QString drawing = test::WriteFile(project + QStringLiteral("/DRAWINGS/plan.p21"), "ISO-10303-21;");
    frmExportXML wizard;
    WindowRun around;
    const QString target = out + QStringLiteral("/stopped");
    ASSERT_NO_FATAL_FAILURE(runThroughTheWindow(wizard, target, [&] { ASSERT_TRUE(QFile::remove(drawing)); }));
    EXPECT_EQ(around.modals.unexpected, QStringList());
    const QString finish = wizard.finishBox()->toPlainText();
    EXPECT_TRUE(finish.contains(QStringLiteral("提出データのコピーが完了していないため、作成を中断しました。"))) << finish.toStdString();
    QStringList left;
    for (QDirIterator it(target, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        left << it.next();
    EXPECT_EQ(left, QStringList());

    EXPECT_TRUE(wizard.model().folderOpen);
    EXPECT_FALSE(wizard.folderOpenBox()->isVisible());
    const qsizetype asked = around.answers.messages.size();
    wizard.cancelButton()->click();
    EXPECT_EQ(around.desktop.opened, QList<QUrl>());
    EXPECT_EQ(around.answers.messages.size(), asked);
    EXPECT_FALSE(wizard.isVisible());
}

// The building-works run offers its target as the civil one does: one the user let go on without
// a missing file delivered the rest; one that stopped took back what it wrote.
TEST_F(ExportWizardModelTest, ABuildingRunOffersItsTargetOnlyWhenItWroteTheDelivery)
{
    fillBuilding();
    exec(QStringLiteral("INSERT INTO tBUILD_PLAN (DataID, DataName, DataFileName, vno) VALUES (2, '工種別施工計画書', 'gone.pdf', 2)"));
    ExportWizardModel model;
    model.CurrentEditDTFile = GetProjectDBPath();
    ASSERT_TRUE(model.Initialize());
    model.drive = &drive;
    model.includeAllBuilding(false);
    model.setBuildingKind(1, true);
    model.confirmDialog = [](int, const QString &) { return 0; }; // 無視(&I): on without the missing file
    QStringList opened;
    const auto runInto = [&](const QString &target) {
        opened.clear();
        model.SaveFolder = model.saveToText = target;
        model.RunExport();
        model.Finish([&](const QString &folder) { opened << folder; });
        return model.finishText();
    };
    const QString lacking = out + QStringLiteral("/lacking");
    const QString finish = runInto(lacking);
    EXPECT_TRUE(finish.contains(QStringLiteral("提出データは完全ではありません。"))) << finish.toStdString();
    EXPECT_TRUE(QFileInfo::exists(lacking + QStringLiteral("/PLAN/PLAN001.PDF")));
    EXPECT_EQ(opened, QStringList({lacking}));

    const QString blocked = out + QStringLiteral("/blocked");
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/PLAN/PLAN001.PDF")));
    EXPECT_TRUE(runInto(blocked).contains(QStringLiteral("提出データのコピーが完了していないため、作成を中断しました。")));
    EXPECT_EQ(opened, QStringList());
}

TEST(ExportDivideWindow, EachLabelsAccessKeyIsDrawnAndLeadsToItsBox)
{
    frmExportDivide dialog;
    EXPECT_EQ(test::LabelsShowingAmpersands(&dialog), QStringList());
    int tried = 0;
    EXPECT_EQ(test::LabelKeysAstray(&dialog, &tried), QStringList());
    EXPECT_EQ(tried, 3);
}

TEST(ExportDivideWindow, ATextIsReadAsTheNumberItBeginsWithBroughtIntoTheFieldsRange)
{
    struct Case
    {
        const char *text;
        int size, sector;
    };
    const Case cases[] = {
        {"100", 100, 512},        {"300000", 2048, 262144}, {"5000", 2048, 5000},    {"0", 1, 512},
        {"", 1, 512},             {"12abc", 12, 512},       {"12.5", 12, 512},       {"13.5", 14, 512},
        {"1e30", 2048, 262144},   {"-7", 1, 512},           {"2048", 2048, 2048},    {"262144", 2048, 262144},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ExportWizardModel::DivideFieldValue(text, ExportWizardModel::DivideSizeField), c.size) << c.text;
        EXPECT_EQ(ExportWizardModel::DivideFieldValue(text, ExportWizardModel::SectorSizeField), c.sector) << c.text;
    }
}

// Typed with the keys, a number beyond a box's range fits the box whole, and leaving the box (Tab)
// shows it brought into range, in the box and its up-down; OK takes what the boxes show, a text still
// being typed too. Letters typed are dropped; a pasted text is read by the number it begins with.
TEST(ExportDivideWindow, ATypedValueIsBroughtIntoRangeWhenTheBoxIsLeft)
{
    frmExportDivide dialog;
    dialog.setDiskSize(640);
    dialog.setSectorSize(2048);
    ASSERT_TRUE(test::ShowActive(&dialog));
    struct Case
    {
        Qt::Key label; // the access key of the box's label: the box, its text selected
        QSpinBox *box;
        const char *typed, *whileTyping, *left;
    };
    const Case cases[] = {
        {Qt::Key_C, dialog.sectorBox(), "100", "100", "512"},
        {Qt::Key_C, dialog.sectorBox(), "300000", "300000", "262144"},
        {Qt::Key_C, dialog.sectorBox(), "12x4", "124", "512"},
        {Qt::Key_C, dialog.sectorBox(), "4096", "4096", "4096"},
        {Qt::Key_M, dialog.sizeBox(), "5000", "5000", "2048"},
        {Qt::Key_M, dialog.sizeBox(), "0", "0", "1"},
        {Qt::Key_M, dialog.sizeBox(), "75", "75", "75"},
    };
    for (const Case &c : cases) {
        QTest::keyClick(&dialog, c.label, Qt::AltModifier);
        ASSERT_TRUE(test::FocusComesTo(c.box)) << c.typed;
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.whileTyping)) << c.typed;
        QTest::keyClick(c.box, Qt::Key_Tab);
        ASSERT_TRUE(test::WaitForFocusState(&dialog, [&] { return !c.box->hasFocus(); })) << c.typed;
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.left)) << c.typed;
        EXPECT_EQ(c.box->value(), QString::fromLatin1(c.left).toInt()) << c.typed;
    }
    EXPECT_EQ(dialog.presets()->currentText(), QStringLiteral("カスタマイズ"));

    QApplication::clipboard()->setText(QStringLiteral("12abc"));
    QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
    ASSERT_TRUE(test::FocusComesTo(dialog.sizeBox()));
    QTest::keyClick(dialog.sizeBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.sizeBox()->text(), QStringLiteral("12ab"));
    QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(test::FocusComesTo(dialog.sectorBox()));
    EXPECT_EQ(dialog.sizeBox()->text(), QStringLiteral("12"));

    // Enter while a number beyond the range is still being typed: OK takes it brought into range.
    QTest::keyClicks(dialog.sectorBox(), QStringLiteral("300000"));
    EXPECT_EQ(dialog.DiskSize(), 640); // the passed values stand until OK
    EXPECT_EQ(dialog.SectorSize(), 2048);
    QTest::keyClick(dialog.sectorBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(dialog.DiskSize(), 12);
    EXPECT_EQ(dialog.SectorSize(), 262144);
}

TEST(ExportDivideWindow, CanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmExportDivide dialog;
    test::Photograph(&dialog, QStringLiteral("divide-settings"));
}

// The finish page's log keeps each of its lines on one line, however long, and scrolls sideways to
// show its end.
TEST_F(ExportWizardModelTest, EachLineOfTheFinishLogStaysOneLine)
{
    setStandards(6);
    fill();
    frmExportXML wizard;
    wizard.model().CurrentEditDTFile = GetProjectDBPath();
    ASSERT_TRUE(wizard.Initialize());
    wizard.show();
    QStringList lines;
    for (const char *name : {"平面図", "縦断図", "標準横断図"})
        lines << QStringLiteral("完成図の図面名 '") + QString::fromUtf8(name) +
                     QStringLiteral("' の図面ファイル名が設定されていないため、提出データに含まれませんでした。");
    lines << QStringLiteral("完成図の図面名 '詳細図' の図面ファイル名 D0DT0010.P21 がほかの図面と重複するため、提出データに含まれませんでした。図面ファイル名を確認して下さい。");
    wizard.model().detailText = QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n"));
    wizard.showPage(Page::Finish);
    QPlainTextEdit *log = wizard.finishBox();
    ASSERT_TRUE(log->isVisible());
    const QTextDocument *text = log->document();
    ASSERT_EQ(text->blockCount(), 2 + lines.size());
    for (QTextBlock block = text->firstBlock(); block.isValid(); block = block.next()) {
        text->documentLayout()->blockBoundingRect(block); // laid out as the box shows it
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    }
    // The lines are wider than the box, whose scroll bar reaches their ends.
    EXPECT_GT(log->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ExportWizardModelTest, TheComponentLibraryMakesTheExportAndTheCheckByName)
{
    const QString library = QStringLiteral(DT_APP_DIR "/") + components::LibraryFileName(QStringLiteral("DTXCHG3"));
    std::unique_ptr<QObject> exporter = components::CreateObject(QStringLiteral("DTXCHG3.XMLExport"), library);
    ASSERT_NE(exporter, nullptr);
    EXPECT_TRUE(exporter->setProperty("CurrentEditDTFile", GetProjectDBPath()));
    EXPECT_GE(exporter->metaObject()->indexOfMethod("StartWizard(QWidget*)"), 0);
    std::unique_ptr<QObject> check = components::CreateObject(QStringLiteral("DTXCHG3.XMLCheck"), library);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->property("StandardTypeIndexC").toInt(), 1);
    EXPECT_EQ(check->property("DataChecked").toBool(), false);
}

// With DT_SCREENSHOT_DIR set (run under a display server with the Japanese fonts), every page of the
// wizard is saved as a picture, so that a person can look at the texts as the user sees them.
TEST_F(ExportWizardModelTest, ThePagesCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    setStandards(7, 9);
    fill();
    frmExportXML wizard;
    wizard.model().CurrentEditDTFile = GetProjectDBPath();
    wizard.model().drive = &drive;
    wizard.model().confirmDialog = [](int, const QString &) { return 0; };
    ASSERT_TRUE(wizard.Initialize());
    wizard.setFolderOpener([](const QString &) {});
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    wizard.show();
    const auto shoot = [&](const QString &name) { test::Photograph(&wizard, name); };
    shoot(QStringLiteral("1-introduction"));
    wizard.nextButton()->click();
    shoot(QStringLiteral("2-project"));
    wizard.nextButton()->click();
    shoot(QStringLiteral("3-kinds"));
    wizard.nextButton()->click();
    wizard.saveToBox()->setText(out + QStringLiteral("/shots"));
    emit wizard.saveToBox()->textEdited(wizard.saveToBox()->text());
    shoot(QStringLiteral("4-saveto"));
    wizard.nextButton()->click();
    shoot(QStringLiteral("5-divide"));
    wizard.nextButton()->click();
    shoot(QStringLiteral("6-confirm"));
    wizard.nextButton()->click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    shoot(QStringLiteral("7-finish"));
    EXPECT_EQ(wizard.model().page(), Page::Finish);
}

} // namespace
