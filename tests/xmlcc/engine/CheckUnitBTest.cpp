// The building-works run through the check component and its driver: a clean delivery gives no
// finding and keeps every kind's records, the progress and status of a run, missing and unreadable
// files, the period and codes handed on, and the flags that choose the documents.
#include "platform/ui/MessageSeam.h"
#include "xmlcc/engine/BuildingDelivery.h"
#include "xmlcc/engine/CheckUnitB.h"
#include "xmlcc/engine/DataCheckComponent.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QFile>
#include <algorithm>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

// Stands in for the window that owns a run and keeps what the driver reports, in order of arrival.
// Canceled() stays false whatever is set, so no run in these tests ends through it, while
// QuestionCancel() says yes and counts, so a driver that did ask would show up in the count.
class Recorder : public dt::ICheckOwner
{
public:
    void UpdateProgress(float p) override { progress.push_back(p); }
    // Both halves go into one string with a bar between them, so an expected text also tells which
    // half was empty: "|x" is a status with only its second part, "x| " one whose second part is a
    // single space.
    void UpdateStatus(const QString &a, const QString &b) override { statuses << a + u'|' + b; }
    bool QuestionCancel() override
    {
        ++questions;
        return true;
    }
    bool Canceled() const override { return false; }
    void setCanceled(bool) override {}

    std::vector<float> progress;
    QStringList statuses;
    int questions = 0;
};

// The driver is handed the address of owner, so owner must outlive it. It does as a fixture
// member, because the drivers are locals of the test bodies. One Recorder serves a whole test: a
// second driver made by unit() adds to the same lists, so progress and statuses are compared
// before another run starts.
class CheckUnitBTest : public BuildingTest
{
protected:
    // A driver over the delivery with the given flags.
    std::unique_ptr<CheckUnitB> unit(std::int32_t flags)
    {
        auto u = std::make_unique<CheckUnitB>();
        u->setCheckFlags(flags);
        u->setOwner(&owner);
        // The literal holds two backslashes, so the folder is handed over with surplus separators
        // at its end. The driver has to drop them, and the index-only test compares MediaDir()
        // with the bare folder.
        u->setMediaDir(QDir::toNativeSeparators(media) + QStringLiteral("\\\\"));
        u->setSourceFolder(project);
        return u;
    }
    Recorder owner;
};

TEST_F(CheckUnitBTest, ACleanDeliveryGivesNoFindingAndKeepsEveryKindsRecords)
{
    writeCleanDelivery();
    DataCheckComponent check{ui::Seam()};
    // Code 14 makes the component choose the building driver. Without this call it keeps its
    // default of 6, and BuildingUnit() could not be relied on below.
    check.setStandardTypeIndexC(14);
    check.setStandardTypeDrawingF(9);
    check.setSourceFolder(project);
    std::vector<float> progress;
    QObject::connect(&check, &DataCheckComponent::UpdateProgress, [&](float p) { progress.push_back(p); });
    int questions = 0;
    QObject::connect(&check, &DataCheckComponent::QuestionCancel, [&](bool *cancel) {
        ++questions;
        *cancel = true;
    });
    // Flags of 0 select the index and the ten kinds, so the single run fills the collections that
    // are read below.
    check.Start(media, 0);

    ASSERT_NE(check.BuildingUnit(), nullptr);
    EXPECT_EQ(Findings(*check.BuildingUnit()->ErrorLogs()), std::vector<Finding>{});
    EXPECT_EQ(check.ErrorLogsCount(), 0);
    EXPECT_TRUE(check.DataChecked());
    EXPECT_EQ(check.LastRunResult(), dt::DataCheck::RunResult::Completed);
    // The building driver never asks whether to stop.
    EXPECT_EQ(questions, 0);
    // After 0, 5 and 10 the value rises by 9 for each of the ten kinds: 10 + 9 = 19 after the
    // first and 10 + 10 * 9 = 100 after the last. Whole numbers of this size are exact as floats,
    // so comparing for equality is sound.
    EXPECT_EQ(progress, (std::vector<float>{0, 5, 10, 19, 28, 37, 46, 55, 64, 73, 82, 91, 100}));

    const CheckUnitB &b = *check.BuildingUnit();
    for (int kind = 1; kind <= 10; ++kind) {
        SCOPED_TRACE(kind);
        // Kind 8 is the completed drawings. Their records are of another type, CDrawBInfo, and are
        // read through ChkDataBDRAWF() after the loop.
        if (kind == 8)
            continue;
        ASSERT_NE(b.ChkDataB(kind), nullptr);
        ASSERT_EQ(b.ChkDataB(kind)->Count(), 1);
        // Records are looked up by their text key, and so are the original files inside them,
        // where "1" is a string and not a position. The null tests are ASSERTs because the next
        // lines go through the pointer.
        const CBuildInfo *record = b.ChkDataB(kind)->Item(QStringLiteral("K1"));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->DataName, QStringLiteral("総合施工計画書"));
        EXPECT_EQ(record->FileName, QStringLiteral("DOC0001.PDF"));
        ASSERT_NE(record->OrgFiles.Item(QStringLiteral("1")), nullptr);
        EXPECT_EQ(record->OrgFiles.Item(QStringLiteral("1"))->FileName, QStringLiteral("DOC0001.DOC"));
    }
    ASSERT_NE(b.ChkDataBDRAWF(), nullptr);
    const CDrawBInfo *drawing = b.ChkDataBDRAWF()->Item(1);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Key, QStringLiteral("K1"));
    EXPECT_EQ(drawing->ShisetsuCode, QStringLiteral("12345678"));
    EXPECT_EQ(drawing->FileName, QStringLiteral("D0001.P21"));
    // The period is kept as a whole number in year, month, day order, so 2010-04-01 in the index
    // becomes 20100401 and dates can be compared as plain numbers.
    EXPECT_EQ(b.PeriodStart(), 20100401);
    EXPECT_EQ(b.PeriodEnd(), 20110331);
    EXPECT_EQ(b.GetCheckStandardTypes().DrawingF, 9);

    // The reference b belongs to the run being reset, so it is read for the last time above this
    // call.
    check.ResetDataCheck();
    EXPECT_FALSE(check.DataChecked());
    EXPECT_EQ(check.ErrorLogsCount(), 0);
}

TEST_F(CheckUnitBTest, ARunWithFindingsCountsThemForTheCaller)
{
    // Starting from a clean delivery, the two removed files are the sole source of findings, which
    // makes the expected count exactly 2. A missing kind file does not end the run, or the second
    // one would go uncounted.
    writeCleanDelivery();
    QFile::remove(media + QStringLiteral("/SCHEDULE/SCHEDULE.XML"));
    QFile::remove(media + QStringLiteral("/OTHRS/OTHRS.XML"));
    DataCheckComponent check{ui::Seam()};
    check.setStandardTypeIndexC(14);
    check.setSourceFolder(project);
    check.Start(media, 0);
    EXPECT_EQ(check.ErrorLogsCount(), 2);
}

TEST_F(CheckUnitBTest, WithOnlyTheIndexTheKindsAreNeverShownButProgressRunsToItsEnd)
{
    writeCleanDelivery();
    auto u = unit(kBuildIndexFlag);
    EXPECT_TRUE(u->Check());
    // The same thirteen values as in a full run: a kind that is not selected still moves the
    // progress on by its 9, so a caller sees 100 whatever the flags are.
    EXPECT_EQ(owner.progress, (std::vector<float>{0, 5, 10, 19, 28, 37, 46, 55, 64, 73, 82, 91, 100}));
    // Only preparation, index and closing are shown. The blanks differ: the first entry ends in an
    // ordinary space, while the closing one begins with a full-width space, and the comparison
    // fails if either is swapped.
    EXPECT_EQ(owner.statuses, (QStringList{QStringLiteral("提出データ読み込みの準備をしています...| "),
                                           QStringLiteral("|工事管理ファイルの内容を読み込んでいます..."),
                                           QStringLiteral("　|終了処理中です...")}));
    EXPECT_EQ(owner.questions, 0);
    // A kind that was not checked has a null collection, not an empty one, so callers must test
    // the pointer before they count.
    EXPECT_EQ(u->ChkDataBPLAN(), nullptr);
    EXPECT_EQ(u->ChkDataBDRAWF(), nullptr);
    EXPECT_EQ(u->MediaDir(), QDir::toNativeSeparators(media));
}

TEST_F(CheckUnitBTest, EachCheckedKindShowsItsStatusInTheTablesOrder)
{
    writeCleanDelivery();
    // Combining flags with | loses any order, so the order of the statuses can come only from the
    // driver's own table.
    auto u = unit(BuildKindFlag(build_kind::BSCHED) | BuildKindFlag(build_kind::BDRAWF));
    EXPECT_TRUE(u->Check());
    // mid(2, 2) passes over the two statuses that come before the first kind and takes the next
    // two.
    EXPECT_EQ(owner.statuses.mid(2, 2), (QStringList{QStringLiteral("|工程表ファイルの内容を読み込んでいます..."),
                                                     QStringLiteral("|完成図ファイルの内容を読み込んでいます...")}));
    EXPECT_NE(u->ChkDataBSCHED(), nullptr);
    EXPECT_EQ(u->ChkDataBPLAN(), nullptr);
}

// The drawing's code becomes 87654321 while the clean index lists 12345678, so a comparison would
// add a finding. The "<" in the search text ties the match to the end of an element, which leaves
// the longer code 12345678901 untouched. The one expected finding is thus the missing index
// itself.
TEST_F(CheckUnitBTest, AMissingIndexIsAFindingAndTheKindsAreStillCheckedWithAnOpenPeriod)
{
    writeCleanDelivery();
    QFile::remove(media + QStringLiteral("/INDEX_C.XML"));
    // A drawing code the index does not list: with no index codes nothing is compared.
    WriteXml(media + QStringLiteral("/DRAWINGF/DRAWINGF.XML"),
             BuildDocument(8, DrawingRecord(projectFile(QStringLiteral("B_DRAWF/D0001.P21")),
                                            projectFile(QStringLiteral("B_DRAWF/ORG/D0001.JWW")))
                                  .replace(QStringLiteral("12345678<"), QStringLiteral("87654321<"))));
    auto u = unit(0);
    EXPECT_TRUE(u->Check());
    EXPECT_EQ(Findings(*u->ErrorLogs()),
              (std::vector<Finding>{{QStringLiteral("工事管理ファイル 'INDEX_C.XML' が見つかりません。"), 1, 0, 0}}));
    // Without an index the limits are 0 and 99999999, which take in any date written as eight
    // digits, so date tests against the period find nothing.
    EXPECT_EQ(u->PeriodStart(), 0);
    EXPECT_EQ(u->PeriodEnd(), 99999999);
    EXPECT_NE(u->ChkDataBOTHRS(), nullptr);
    EXPECT_NE(u->ChkDataBDRAWF(), nullptr);
}

TEST_F(CheckUnitBTest, AnIndexThatCannotBeReadEndsTheRunBeforeAnyKind)
{
    writeCleanDelivery();
    // The text breaks off after two opening tags, so parsing fails although the file exists. That
    // is treated more severely than a missing index: Check() returns false and the kinds are not
    // reached.
    WriteXml(media + QStringLiteral("/INDEX_C.XML"), kXmlHead + QStringLiteral("<constdata DTD_version=\"01\"><基礎情報>"));
    auto u = unit(0);
    EXPECT_FALSE(u->Check());
    ASSERT_EQ(u->ErrorLogs()->Count(), 1);
    EXPECT_EQ(u->ErrorLogs()->Item(1)->ErrTagID(), 1);
    // The wording comes from reading the broken file, so only its presence is tested, not the
    // text.
    EXPECT_FALSE(u->ErrorLogs()->Item(1)->ErrCustomMessage().isEmpty());
    EXPECT_EQ(u->ChkDataBPLAN(), nullptr);
    // The run ends between 5 and 10, so the value 10 is reached only once the index has been dealt
    // with.
    EXPECT_EQ(owner.progress, (std::vector<float>{0, 5}));

    // The component holds the stopped run with its finding.
    DataCheckComponent check{ui::Seam()};
    check.setStandardTypeIndexC(14);
    check.Start(media, 0);
    // The false result of the driver appears as Stopped, and the finding that explains it stays
    // available through the component.
    EXPECT_EQ(check.LastRunResult(), dt::DataCheck::RunResult::Stopped);
    EXPECT_EQ(check.ErrorLogsCount(), 1);
}

TEST_F(CheckUnitBTest, AMissingKindFileIsAFindingOfItsFileTagAndTheNextKindsGoOn)
{
    writeCleanDelivery();
    QFile::remove(media + QStringLiteral("/SCHEDULE/SCHEDULE.XML"));
    QFile::remove(media + QStringLiteral("/DRAWINGF/DRAWINGF.XML"));
    auto u = unit(0);
    EXPECT_TRUE(u->Check());
    // The tag tells which document is concerned: 12 for the schedule file and 30 for the drawings
    // file. The order is that of the kinds, not that of the removals.
    EXPECT_EQ(Findings(*u->ErrorLogs()),
              (std::vector<Finding>{{QStringLiteral("工程表管理ファイル 'SCHEDULE.XML' が見つかりません。"), 12, 0, 0},
                                    {QStringLiteral("完成図管理ファイル 'DRAWINGF.XML' が見つかりません。"), 30, 0, 0}}));
    EXPECT_EQ(u->ChkDataBSCHED(), nullptr);
    EXPECT_EQ(u->ChkDataBDRAWF(), nullptr);
    EXPECT_NE(u->ChkDataBMEET(), nullptr);
    EXPECT_NE(u->ChkDataBOTHRS(), nullptr);
}

TEST_F(CheckUnitBTest, WithoutTheIndexCheckThePeriodComesFromTheIndexFilesDates)
{
    writeCleanDelivery();
    // A plan created before the construction period: found only because the period was read.
    StoreText(kCheckSection, QStringLiteral("DataCheckBPL"), QStringLiteral("0"));
    // With CreateDateChk stored as 1 the plan's creation date is held against the period. The
    // plan's 2009-12-24 reads as 20091224, which lies before 20100401, hence the one finding
    // below.
    StoreText(QStringLiteral("xmlchk\\B_PLAN01"), QStringLiteral("CreateDateChk"), QStringLiteral("1"));
    WriteXml(media + QStringLiteral("/PLAN/PLAN.XML"),
             BuildDocument(1, BuildRecord(projectFile(QStringLiteral("B_PLAN/DOC0001.PDF")),
                                          projectFile(QStringLiteral("B_PLAN/ORG/DOC0001.DOC")),
                                          QStringLiteral("2009-12-24"))));
    // The index flag is left out, so the index is not checked as a document, yet its two dates are
    // still read for the period.
    auto u = unit(BuildKindFlag(build_kind::BPLAN));
    EXPECT_TRUE(u->Check());
    EXPECT_EQ(u->PeriodStart(), 20100401);
    EXPECT_EQ(u->PeriodEnd(), 20110331);
    EXPECT_EQ(Findings(*u->ErrorLogs()),
              (std::vector<Finding>{{QStringLiteral("資料作成日が工期内に収まっていません。"), 11, 4, 1}}));

    // Dates that are no dates leave the period open.
    WriteXml(media + QStringLiteral("/INDEX_C.XML"),
             CleanIndex().replace(QStringLiteral("2010-04-01"), QStringLiteral("未定")).replace(QStringLiteral("2011-03-31"),
                                                                                            QStringLiteral("未定")));
    // The early plan is still on disk. Against the open period of 0 to 99999999 its 20091224 fits,
    // so the finding of the first run disappears although the plan did not change.
    auto open = unit(BuildKindFlag(build_kind::BPLAN));
    EXPECT_TRUE(open->Check());
    EXPECT_EQ(open->PeriodStart(), 0);
    EXPECT_EQ(open->PeriodEnd(), 99999999);
    EXPECT_EQ(open->ErrorLogs()->Count(), 0);
}

TEST_F(CheckUnitBTest, TheFlagsChooseTheDocumentsAndZeroMeansAll)
{
    // Bit 0 is the index and kind k is bit k + 7: 0x100 is bit 8 for kind 1, 0x8001 is bit 15 for
    // kind 8 together with the index, and 0x20000 is bit 17 for kind 10. Bits 1 to 7 and bit 18 in
    // the last row select nothing, so they must be ignored and not widen the choice.
    struct Case
    {
        std::int32_t flags;
        bool index;
        std::vector<int> kinds;
    } cases[] = {
        {0, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0x100, false, {1}},
        {0x8001, true, {8}},
        {0x20000 | 0xFE | (1 << 18), false, {10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        // Choosing documents needs neither an owner nor a folder, so a bare driver is enough.
        CheckUnitB u;
        u.setCheckFlags(c.flags);
        EXPECT_EQ(u.CheckINDEXC(), c.index);
        // Each kind is compared with its presence in the list, so a kind selected wrongly fails
        // just as one left out does.
        for (int kind = 1; kind <= 10; ++kind)
            EXPECT_EQ(u.CheckKind(kind), std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end()) << kind;
    }
}

TEST_F(CheckUnitBTest, TheDrawingsGetTheDrawingCodeAndTheIndexCodesTheOthersTheIndexCode)
{
    writeCleanDelivery();
    // DTD version 02 everywhere: each checker examines it only for its own standard code.
    for (const QString &file : {QStringLiteral("/PLAN/PLAN.XML"), QStringLiteral("/DRAWINGF/DRAWINGF.XML")}) {
        // The version is replaced in the raw bytes, so the file's encoding plays no part. The file
        // is closed before WriteFile opens the same path again.
        QFile f(media + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll().replace("DTD_version=\"01\"", "DTD_version=\"02\"");
        f.close();
        WriteFile(media + file, bytes);
    }
    auto u = unit(BuildKindFlag(build_kind::BPLAN) | BuildKindFlag(build_kind::BDRAWF));
    // Under these codes the plan's version 02 is reported with tag 9, while the drawings, judged
    // by their own code, give nothing. Had both been given the index code 14, this difference
    // could not be explained by the codes.
    u->SetCheckStandardTypes({14, 0, 7, 0, 0, 8, 0, 0});
    EXPECT_TRUE(u->Check());
    EXPECT_EQ(Findings(*u->ErrorLogs()), (std::vector<Finding>{{QStringLiteral("DTD バージョンが不明です。"), 9, 0, 0}}));

    // This driver keeps its default codes, and now the same drawings file is reported, with tag
    // 30. The index flag is set too, and the code lists read from the index are looked at below.
    auto nine = unit(BuildKindFlag(build_kind::BDRAWF) | kBuildIndexFlag);
    EXPECT_TRUE(nine->Check());
    EXPECT_EQ(Findings(*nine->ErrorLogs()), (std::vector<Finding>{{QStringLiteral("DTD バージョンが不明です。"), 30, 0, 0}}));
    EXPECT_EQ(nine->FacilityCodes().Item(1), QStringLiteral("12345678"));
    EXPECT_EQ(nine->BuildingCodes().Item(1), QStringLiteral("12345678901"));
}

} // namespace
} // namespace dt::test
