// The check component and the civil driver over delivery folders made in place: progress and
// status in order, missing documents by their exact findings, runs that stop or are cancelled, the
// guideline overlay around a run, the questions of the result list, and the plugin made by name.
#include "xmlcc/XmlccTestSupport.h"
#include "common/mdlCreateObject.h"
#include "platform/codepage/CodePage932.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/engine/CheckPLAN.h"
#include "xmlcc/engine/DataCheckComponent.h"
#include "xmlcc/engine/mdlCheckLibrary.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QFile>
#include <QRegularExpression>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

// The path is joined at compile time, so DT_SOURCE_DIR must be a string literal. EXPECT is used
// because the function returns a value, which ASSERT does not allow. If a file cannot be opened,
// the test is marked as failed and goes on with empty bytes.
QByteArray Golden(const char *name)
{
    QFile file(QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A checker made by the test for a document: it notes the settings it reads and answers as told.
class ProbeChecker : public Checker
{
public:
    // The result decides whether the run goes on after this document, and the probe runs inside
    // Check(), so it sees the settings exactly as a real checker would during the run.
    explicit ProbeChecker(bool result, std::function<void()> probe = {}) : result_(result), probe_(std::move(probe)) {}
    bool Check() override
    {
        // The probe is optional, and calling an empty std::function would throw.
        if (probe_)
            probe_();
        return result_;
    }

protected:
    std::int32_t DocumentTag() const override { return 3; }
    const std::vector<ItemPlace> &ItemPlaces() const override
    {
        static const std::vector<ItemPlace> none;
        return none;
    }

private:
    bool result_;
    std::function<void()> probe_;
};

// The component is a member, so one test can start several runs on it. The progress and status
// lists are not cleared between runs and grow from one to the next.
class DataCheckTest : public XmlccTest
{
protected:
    void SetUp() override
    {
        XmlccTest::SetUp();
        QObject::connect(&check, &DataCheckComponent::UpdateProgress, [this](float p) { progress.push_back(p); });
        QObject::connect(&check, &DataCheckComponent::UpdateStatus,
                         [this](const QString &a, const QString &b) { statuses << a + u'|' + b; });
        // The answer is written through the pointer while the signal is being handled, so the
        // component can read it as soon as the emit returns. A cancel is given only if the last
        // progress equals cancelAt. The default of -1 is never reported, so ordinary runs go
        // through.
        QObject::connect(&check, &DataCheckComponent::QuestionCancel, [this](bool *cancel) {
            *cancel = !progress.empty() && progress.back() == cancelAt;
        });
    }
    void TearDown() override
    {
        // The overlay is not part of the fixture. Clearing it here keeps guideline values of a
        // test that ended early from reaching the next one.
        ClearOverlay();
        XmlccTest::TearDown();
    }
    // Puts the tag number before the text, so one string shows both the document and the words.
    // Without a civil driver, as before a run or after a building run, the list is empty.
    QStringList findings() const
    {
        QStringList out;
        if (const CheckUnitC *unit = check.CivilUnit())
            for (const CErrorLog &log : *unit->ErrorLogs())
                out << QString::number(log.ErrTagID()) + u' ' + log.ErrCustomMessage();
        return out;
    }

    DataCheckComponent check{ui::Seam()};
    std::vector<float> progress;
    QStringList statuses;
    float cancelAt = -1;
};

TEST_F(DataCheckTest, ARunWithoutDocumentsStillReportsEveryStep)
{
    // The folder is empty and only the photo flag is set, so nothing is reported as missing. The
    // steps of the documents not selected still appear in the progress, and the index is still
    // read, as the third status shows.
    check.Start(folder, civil_flag::Photo);
    EXPECT_EQ(progress, (std::vector<float>{0, 5, 12, 15, 30, 40, 50, 60, 70, 100}));
    EXPECT_EQ(statuses, QStringList({QStringLiteral("提出データチェックの準備をしています...| "),
                                     QStringLiteral("提出データをチェックしています...| "),
                                     QStringLiteral("|工事管理ファイルの内容を読み込んでいます..."),
                                     QStringLiteral("終了処理中です...| ")}));
    EXPECT_TRUE(check.DataChecked());
    EXPECT_EQ(check.ErrorLogsCount(), 0);
    EXPECT_EQ(check.LastRunResult(), dt::DataCheck::RunResult::Completed);
}

TEST_F(DataCheckTest, MissingDocumentsAreFindingsWithTheirOwnWords)
{
    WriteFile(folder + QStringLiteral("/INDEX_EC.XML"), Golden("INDEX_EC03.XML"));
    // The code set here does not last: the index in the folder decides the edition, and after the
    // run the driver reports 11 instead of 7.
    check.setStandardTypeIndexC(7);
    // The folder is passed with a separator at its end, which must not keep the index from being
    // found.
    check.Start(folder + QStringLiteral("\\"), 0);
    const QStringList found = findings();
    const QStringList missing = {
        QStringLiteral("2 発注図面管理ファイル[DRAWINGS.XML]は見つかりませんでしたが、発注者から発注図が電子データとして"
                       "提供されていない場合は必要ありません。電子データで提供されている場合は必ず作成が必要です。"),
        QStringLiteral("3 打合せ簿管理ファイル[MEET.XML]は見つかりませんでした。"),
        QStringLiteral("4 施工計画書管理ファイル[PLAN.XML]は見つかりませんでした。"),
        QStringLiteral("5 完成図面管理ファイル[DRAWINGF.XML]は見つかりませんでした。"),
        QStringLiteral("7 その他資料管理ファイル[OTHRS.XML]は見つかりませんでした。"),
        QStringLiteral("8 設備図書管理ファイル[FACILITY.XML]は見つかりませんでした。")};
    // Guards the subtraction below, which would give a negative position for a shorter list.
    // Findings about the index itself come first and are not pinned, so only the last six are
    // compared.
    ASSERT_GE(found.size(), missing.size());
    EXPECT_EQ(found.mid(found.size() - missing.size()), missing) << found.join(u'\n').toStdString();
    // The export's electric-edition index is of the agriculture ministry's edition.
    EXPECT_EQ(check.CivilUnit()->StandardVersion()->IndexC(), 11);
    EXPECT_NE(check.CivilUnit()->DocumentChecker(CheckDocument::IndexC), nullptr);
    // The start of the period comes from the index, as a number in year, month, day order.
    EXPECT_EQ(check.CivilUnit()->DateMin(), 20230401);
    EXPECT_TRUE(statuses.contains(QStringLiteral("|完成図面管理ファイルの内容をチェックしています...")));
}

TEST_F(DataCheckTest, TheExportsPlansAreCheckedInTheRunAndTheirRecordsKeptForTheResultWindow)
{
    WriteFile(folder + QStringLiteral("/INDEX_C.XML"), Golden("INDEX_C03.XML"));
    WriteFile(folder + QStringLiteral("/PLAN/PLAN.XML"), Golden("PLAN03.XML"));
    // The contents are a mere "x", as only the presence of the three files matters here. Without
    // them, findings about missing files would be added to the eight expected.
    for (const char *name : {"PLA05_01.XLSX", "PLA05_02.PDF", "PLA05_03.JPG"})
        WriteFile(folder + QStringLiteral("/PLAN/ORG/") + QLatin1String(name), "x");
    check.Start(folder, civil_flag::Plan);
    // Keeps the findings of the plan document, tag 4, and of its original files, tag 26. The space
    // in the pattern stops the 4 from matching tags such as 40.
    QStringList plan = findings().filter(QRegularExpression(QStringLiteral("^(4|26) ")));
    // The sample project's blank and long original-file entries, nothing about the files on disk.
    EXPECT_EQ(plan.size(), 8) << plan.join(u'\n').toStdString();
    // The cast succeeds only if the run chose the checker of this edition. The checker is still
    // held by the driver after the run, which is what makes its records readable here.
    const auto *plans = dynamic_cast<const CheckPLAN03 *>(check.CivilUnit()->DocumentChecker(CheckDocument::Plan));
    ASSERT_NE(plans, nullptr);
    EXPECT_EQ(plans->PlanInfoDt().Count(), 3);
    EXPECT_EQ(plans->OriginalFiles().Count(), 3);
}

TEST_F(DataCheckTest, TheAppliedDrawingEditionsNameTheDrawings)
{
    // The stored drawing editions change the word for the drawings from 発注図面 and 完成図面, as in the
    // run with missing documents above, to 発注図 and 完成図, in the statuses as well as in the
    // findings.
    StoreText(QStringLiteral("Common"), QStringLiteral("DrawingSVersion"), QStringLiteral("4"));
    StoreText(QStringLiteral("Common"), QStringLiteral("DrawingFVersion"), QStringLiteral("5"));
    check.Start(folder, civil_flag::DrawS | civil_flag::DrawF);
    EXPECT_TRUE(statuses.contains(QStringLiteral("|発注図管理ファイルの内容をチェックしています...")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("|発注図の特記仕様書ファイルをチェックしています...")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("|完成図管理ファイルの内容をチェックしています...")));
    const QStringList found = findings();
    ASSERT_EQ(found.size(), 2);
    // Only the beginning is compared, because the text goes on with the explanation of when this
    // file is not needed.
    EXPECT_TRUE(found[0].startsWith(QStringLiteral("2 発注図管理ファイル[DRAWINGS.XML]は見つかりませんでしたが、")));
    EXPECT_EQ(found[1], QStringLiteral("5 完成図管理ファイル[DRAWINGF.XML]は見つかりませんでした。"));
}

TEST_F(DataCheckTest, TheIndexOfTheFolderNamesTheFileLookedFor)
{
    // An electric edition's index saved as INDEX_C.XML: the edition wants INDEX_EC.XML.
    WriteFile(folder + QStringLiteral("/INDEX_C.XML"), Golden("INDEX_EC03.XML"));
    // The content decides the name, so the file that is present does not count and the index is
    // reported as missing under the name its edition requires.
    check.Start(folder, civil_flag::IndexC);
    EXPECT_EQ(findings(), QStringList({QStringLiteral("1 工事管理ファイル[INDEX_EC.XML]は見つかりませんでした。")}));
}

TEST_F(DataCheckTest, AnIndexThatCannotBeReadStopsTheRunAndSaysSo)
{
    WriteFile(folder + QStringLiteral("/INDEX_C.XML"), "<?xml version=\"1.0\"?>\r\n<constdata><a></constdata>");
    check.Start(folder, 0x5F);
    // The index is read before the step to 5, so the run ends with 0 as its only progress. The
    // building driver differs here, as it has already reported 5 when its index fails.
    EXPECT_EQ(progress, (std::vector<float>{0}));
    const QStringList found = findings();
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[0].startsWith(QStringLiteral("1 ")));
    EXPECT_EQ(found[1], QStringLiteral("1 ") + kCheckInterrupted);
    EXPECT_EQ(check.LastRunResult(), dt::DataCheck::RunResult::Stopped);
}

TEST_F(DataCheckTest, ACheckerThatCannotGoOnEndsTheRunAfterItsDocument)
{
    // Both files are present, so a plan checker that is never called can only mean that the run
    // ended earlier, not that there was nothing to check.
    WriteFile(folder + QStringLiteral("/MEET/MEET.XML"), "<meetdata/>");
    WriteFile(folder + QStringLiteral("/PLAN/PLAN.XML"), "<plandata/>");
    int plans = 0;
    check.setCheckerFactory([&](CheckDocument document, std::int32_t) -> std::unique_ptr<Checker> {
        if (document == CheckDocument::Meet)
            return std::make_unique<ProbeChecker>(false);
        if (document == CheckDocument::Plan)
            return std::make_unique<ProbeChecker>(true, [&] { ++plans; });
        return nullptr;
    });
    check.Start(folder, 0x5F);
    // The false result of the MEET checker ends the run at 15, before the next step to 30, and it
    // is reported as Stopped, not as Cancelled.
    EXPECT_EQ(progress.back(), 15);
    EXPECT_EQ(plans, 0);
    EXPECT_EQ(check.LastRunResult(), dt::DataCheck::RunResult::Stopped);
}

TEST_F(DataCheckTest, ACancelIsReportedAsACancel)
{
    // The question is answered with yes right after 30 has been reported. The run then ends
    // without the closing status and without reaching 100, and its result is kept apart from a run
    // that stopped by itself.
    cancelAt = 30;
    check.Start(folder, 0);
    EXPECT_EQ(progress.back(), 30);
    EXPECT_EQ(check.LastRunResult(), dt::DataCheck::RunResult::Cancelled);
    EXPECT_TRUE(check.Canceled());
    EXPECT_FALSE(statuses.contains(QStringLiteral("終了処理中です...| ")));
}

TEST_F(DataCheckTest, CheckersSeeTheGuidelineValuesAndTheUsersComeBackHowEverTheRunEnds)
{
    const QString meet03 = QStringLiteral("xmlchk\\MEET03");
    // The stored values cover the cases the overlay has to handle: a 0 that the guideline makes 1,
    // a 1 that it makes 0, and an empty text. MEIssueDate is not stored at all, and PLDataCheck at
    // 0 switches the guideline off for PLAN.
    StoreText(meet03, QStringLiteral("MESerialNo"), QStringLiteral("0"));
    StoreText(meet03, QStringLiteral("MEFileCharacterCheck"), QStringLiteral("1"));
    StoreText(meet03, QStringLiteral("MEMaker"), QString());
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("PLDataCheck"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk\\PLAN03"), QStringLiteral("PLSerialNo"), QStringLiteral("0"));
    WriteFile(folder + QStringLiteral("/MEET/MEET.XML"), "<meetdata/>");

    // The values must come back both when the checker lets the run go on and when it ends it.
    for (const bool checkerGoesOn : {true, false}) {
        std::vector<std::int32_t> seen;
        // The factory refers to variables of this loop pass. The next pass replaces it before
        // starting, but a run started after the loop would call it with its captures gone.
        check.setCheckerFactory([&](CheckDocument document, std::int32_t) -> std::unique_ptr<Checker> {
            if (document != CheckDocument::Meet)
                return nullptr;
            return std::make_unique<ProbeChecker>(checkerGoesOn, [&] {
                seen = {GetCheckSettingLong(meet03, QStringLiteral("MESerialNo"), -1),
                        GetCheckSettingLong(meet03, QStringLiteral("MEFileCharacterCheck"), -1),
                        GetCheckSettingLong(meet03, QStringLiteral("MEMaker"), -1),
                        GetCheckSettingLong(meet03, QStringLiteral("MEIssueDate"), -1),
                        GetCheckSettingLong(QStringLiteral("xmlchk\\PLAN03"), QStringLiteral("PLSerialNo"), -1)};
            });
        });
        check.Start(folder, civil_flag::Meet);
        // Guideline values for MEET; PLAN's switch is off, so its stored value stands.
        EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 0, 1, 1, 0}));
        // The store itself must be unchanged: the empty text is still empty and MEIssueDate is
        // still absent, so the guideline values were never written to it. The last two lines show
        // that reading through the settings is back to the user's 0 and, for the absent one, to
        // the fallback of -1.
        EXPECT_EQ(StoredValue(meet03, QStringLiteral("MESerialNo"))->text, QStringLiteral("0"));
        EXPECT_EQ(StoredValue(meet03, QStringLiteral("MEFileCharacterCheck"))->text, QStringLiteral("1"));
        EXPECT_EQ(StoredValue(meet03, QStringLiteral("MEMaker"))->text, QString());
        EXPECT_FALSE(StoredValue(meet03, QStringLiteral("MEIssueDate")).has_value());
        EXPECT_EQ(GetCheckSettingLong(meet03, QStringLiteral("MESerialNo"), -1), 0);
        EXPECT_EQ(GetCheckSettingLong(meet03, QStringLiteral("MEIssueDate"), -1), -1);
    }
}

TEST_F(DataCheckTest, TheResultListBeforeAnyRunOffersToStartOne)
{
    ui::ScriptedAnswerer answers;
    // The answer has to be queued before ShowCheckList() asks. On Yes the component only emits
    // StartDataCheck and returns 0, leaving the start of the run to whoever is connected.
    answers.answer(ui::Answer::Yes);
    int starts = 0;
    QObject::connect(&check, &DataCheckComponent::StartDataCheck, [&] { ++starts; });
    EXPECT_EQ(check.ShowCheckList(nullptr), 0);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("まだデータチェックが行われていません。データチェックを開始しますか?"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("データチェック"));
    EXPECT_EQ(starts, 1);

    // Once a run has been made the question is no longer asked, and the owner is examined instead.
    // An object of the wrong type and a null owner each have their own message, and both return 0.
    check.Start(folder, civil_flag::Photo);
    QObject notAWindow;
    EXPECT_EQ(check.ShowCheckList(&notAWindow), 0);
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("オーナーフォームの型が違います。"));
    EXPECT_EQ(check.ShowCheckList(nullptr), 0);
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("オーナーフォームが指定されていません。"));
    check.ResetDataCheck();
    EXPECT_FALSE(check.DataChecked());
}

TEST_F(DataCheckTest, BuildingWorksRunsGoToTheBuildingDriverAndCountTheirFindings)
{
    QStringList logs;
    QObject::connect(&check, &DataCheckComponent::OutputLog, [&](const QString &text) { logs << text; });
    check.setStandardTypeIndexC(14);
    // An empty folder: the index file and the ten document files are missing.
    check.Start(folder, 0);
    EXPECT_TRUE(logs.isEmpty());
    EXPECT_TRUE(check.DataChecked());
    EXPECT_EQ(check.CivilUnit(), nullptr);
    ASSERT_NE(check.BuildingUnit(), nullptr);
    // One finding for the index and one for each of the ten kinds: 1 + 10 = 11. The civil driver
    // is not made for such a run, so its pointer is null.
    EXPECT_EQ(check.ErrorLogsCount(), 11);
    EXPECT_EQ(check.LastRunResult(), dt::DataCheck::RunResult::Completed);
}

TEST_F(DataCheckTest, TheComponentIsMadeByItsClassName)
{
    // The object is owned here as a plain QObject. component below is only a view of it and must
    // not be deleted separately.
    const std::unique_ptr<QObject> object =
        CreateComponent(QStringLiteral("DTXCHK3.DataCheck"), ComponentLibraryPath(QStringLiteral("DTXCHK3")));
    ASSERT_NE(object, nullptr);
    // qobject_cast works across library boundaries, so it can recognise the interface of an object
    // made in the plugin. The defaults read below are those of a component on which nothing has
    // been set.
    dt::DataCheck *component = qobject_cast<dt::DataCheck *>(object.get());
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->StandardTypeIndexC(), 6);
    EXPECT_EQ(component->StandardTypeDrawingS(), 5);
    EXPECT_FALSE(component->DataChecked());
}

} // namespace
} // namespace dt::test
