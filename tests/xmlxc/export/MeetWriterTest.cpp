// MEET.XML of both families written from a fixture project and compared with their golden files:
// the serial-number attributes, the related drawings and photos found by the meeting's link ids
// (or by its own id when they are unset), the dates, and the original files named M + serial code.
#include "xmlxc/export/ExportMEET.h"

#include "xmlxc/export/ExportTestProject.h"

using namespace dt;

namespace DT_FILE_LOCAL {

class MeetWriterTest : public test::ExportProject
{
protected:
    //  MeetID 1, serial 12: an upper meeting, one original file, links under its own id (as a new
    //     meeting has them);
    //  MeetID 2, serial 10500: both serial attributes, dates to roll over or keep, two original
    //     files (one missing), links under link ids another meeting's rows do not share;
    //  MeetID 3, serial 36000: no link ids (read from an older delivery), a file that cannot be named.
    void fill()
    {
        const QString insert = QStringLiteral(
            "INSERT INTO tMEET (MeetID, SerialNo, UpperSerialNo, LowerSerialNo, meettypename, meetname, kanrikubun, meetno, "
            "maker, ordername, issuedate, acceptdate, completedate, CompNote, ordernote, vno, DrawLinkID, PhotoLinkID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        exec(insert, {1, QStringLiteral("12"), QStringLiteral("3"), QString(), QStringLiteral("指示"),
                      QStringLiteral("<仮設> 協議 & 指示"), QString(), QString(), QStringLiteral("監督員"),
                      QStringLiteral("現場代理人"), QStringLiteral("20050401"), QString(), QString(), QStringLiteral("請負者より"),
                      QString(), 2, 1, 1});
        exec(insert, {2, QStringLiteral("10500"), QStringLiteral("1&2"), QStringLiteral("<4>"), QStringLiteral("協議"),
                      QStringLiteral("工程の協議"), QStringLiteral("A"), QStringLiteral("第5号"), QStringLiteral("現場代理人"),
                      QStringLiteral("監督員"), QStringLiteral("20040231"), QStringLiteral("200504"),
                      QStringLiteral("20050615"), QString(), QStringLiteral("発注者より"), 1, 7, 8});
        exec(insert, {3, QStringLiteral("36000"), QString(), QString(), QString(), QStringLiteral("旧データ"), QString(),
                      QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), 3, QVariant(),
                      QVariant()});

        const QString org = QStringLiteral("INSERT INTO tMEET_ORGFILES (ID, MeetID, FileName, SoftwareName, Naiyo, vno, FileNameJP) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
        exec(org, {1, 1, QStringLiteral("plan.doc"), QStringLiteral("Word"), QStringLiteral("指示書"), 1, QStringLiteral("指示書本文")});
        exec(org, {2, 2, QStringLiteral("report.pdf"), QStringLiteral("Acrobat"), QStringLiteral("協議書"), 1, QString()});
        exec(org, {3, 2, QStringLiteral("gone.xls"), QString(), QStringLiteral("工程表"), 2, QString()});
        exec(org, {4, 3, QStringLiteral("old.pdf"), QString(), QString(), 1, QString()});
        orgFile(QStringLiteral("MEET"), QStringLiteral("plan.doc"), "word", QDateTime(QDate(2023, 4, 1), QTime(9, 0)));
        orgFile(QStringLiteral("MEET"), QStringLiteral("report.pdf"), "acrobat", QDateTime(QDate(2023, 4, 2), QTime(9, 0)));
        orgFile(QStringLiteral("MEET"), QStringLiteral("old.pdf"), "old", QDateTime(QDate(2023, 4, 3), QTime(9, 0)));

        exec(QStringLiteral("INSERT INTO tMEET_RESERVE (ID, MeetID, Reserve, vno) VALUES (1, 1, '予備<1>', 1), (2, 1, '', 2), (3, 2, '予備2', 1)"));

        exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, OutputFileName, vno) VALUES (1, '平面図', 'D0001.P21', 1)"));
        exec(QStringLiteral("INSERT INTO tDRAWING_F (ZumenID, ZumenName, OutputFileName, vno) VALUES (2, '完成平面図', 'F0002.PDF', 1)"));
        const QString draw = QStringLiteral("INSERT INTO tMEET_REFERRER_DRAW (ReferrerID, LinkID, ZumenType, ZumenID, FileName, vno) "
                                            "VALUES (?, ?, ?, ?, ?, ?)");
        exec(draw, {1, 1, 1, 1, QString(), 1});
        exec(draw, {2, 7, 2, 2, QString(), 2});
        exec(draw, {3, 7, 1, 1, QString(), 1});
        exec(draw, {4, 7, 0, 0, QStringLiteral("IMPORT&1.P21"), 3}); // read from a delivery, no drawing behind it
        exec(draw, {5, 2, 1, 1, QString(), 1});                       // under meeting 2's own id: not its link
        exec(draw, {6, 3, 0, 0, QStringLiteral("OLD.P21"), 1});
        const QString photo = QStringLiteral("INSERT INTO tMEET_REFERRER_PHOTO (ReferrerID, LinkID, SerialNo, vno) VALUES (?, ?, ?, ?)");
        exec(photo, {1, 8, QStringLiteral("5"), 1});
        exec(photo, {2, 8, QString(), 2});
        exec(photo, {3, 1, QStringLiteral("1"), 1});
    }
};

TEST_F(MeetWriterTest, The03MeetingFileIsWrittenAsTheGoldenFile)
{
    fill();
    auto writer = run<ExportMEET03>(6);
    ASSERT_TRUE(writer->ExportXML());
    expectGoldenBytes(save(*writer, QStringLiteral("MEET.XML")), QStringLiteral("MEET03.XML"));
    EXPECT_EQ(Messages(*writer), QStringList{QStringLiteral("打合せ簿のold.pdfの提出データ用ファイル名を作成できませんでした。")});

    ASSERT_EQ(writer->Files().Count(), 2);
    const CFile *first = writer->Files().Item(1);
    EXPECT_EQ(first->FileName, QStringLiteral("\\MEET\\ORG\\M0012_01.DOC"));
    EXPECT_EQ(first->SrcFileName, project + QStringLiteral("\\MEET\\ORG\\plan.doc"));
    EXPECT_EQ(first->Category, category::Meet);
    EXPECT_EQ(first->SerialNo, 12);
    EXPECT_EQ(writer->Files().Item(2)->FileName, QStringLiteral("\\MEET\\ORG\\MA500_01.PDF"));
    EXPECT_EQ(writer->NeedSpace(), 4 + 7);
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tMEET_ORGFILES ORDER BY ID")),
              (QStringList{QStringLiteral("M0012_01.DOC"), QStringLiteral("MA500_01.PDF"), QStringLiteral("MA500_02.XLS"), QString()}));

    // The style sheet line follows the code.
    EXPECT_TRUE(save(*run<ExportMEET03>(7, true), QStringLiteral("M7.XML"))
                    .contains("<!DOCTYPE meetdata SYSTEM \"MEET03.DTD\" >\r\n<?xml-stylesheet type=\"text/xsl\" href=\"MEET.XSL\"?>\r\n"));
    EXPECT_TRUE(save(*run<ExportMEET03>(10, true), QStringLiteral("M10.XML"))
                    .contains("<?xml-stylesheet type=\"text/xsl\" href=\"MEET_03.XSL\"?>\r\n"));
}

TEST_F(MeetWriterTest, The02MeetingFileIsWrittenAsTheGoldenFile)
{
    fill();
    auto writer = run<ExportMEET02>(2);
    ASSERT_TRUE(writer->ExportXML());
    expectGoldenBytes(save(*writer, QStringLiteral("MEET.XML")), QStringLiteral("MEET02.XML"));
    EXPECT_EQ(writer->Files().Item(1)->FileName, QStringLiteral("\\MEET\\ORG\\M0012_01.DOC"));
    EXPECT_EQ(dynamic_cast<IStyleSheet *>(writer.get()), nullptr);
}

TEST_F(MeetWriterTest, LinksFollowTheLinkIdsAndAMeetingWithoutThemItsOwnId)
{
    fill();
    auto writer = run<ExportMEET03>(6);
    const QString written = codepage::FromCP932(save(*writer, QStringLiteral("MEET.XML")));
    // Meeting 2 names the drawings under its link id 7 in display order, then its photos under 8;
    // the row kept under its own id 2 is not one of its links.
    EXPECT_TRUE(written.contains(QStringLiteral("  <関連資料>\r\n   <図面ファイル名>D0001.P21</図面ファイル名>\r\n"
                                                "   <図面ファイル名>F0002.PDF</図面ファイル名>\r\n"
                                                "   <図面ファイル名>IMPORT&amp;1.P21</図面ファイル名>\r\n"
                                                "   <シリアル番号>5</シリアル番号>\r\n  </関連資料>\r\n")))
        << written.toStdString();
    // Meeting 3 has no link ids: its links are the rows under its own id.
    EXPECT_TRUE(written.contains(QStringLiteral("<関連資料>\r\n   <図面ファイル名>OLD.P21</図面ファイル名>\r\n  </関連資料>")));
}

TEST_F(MeetWriterTest, TheCheckModeNamesTheSourcesAndWithoutMeetingsNothingIsSaved)
{
    fill();
    auto check = run<ExportMEET03>(6, false, true);
    const QString written = codepage::FromCP932(save(*check, QStringLiteral("MEET.XML")));
    EXPECT_TRUE(written.contains(QStringLiteral("   <打合せ簿オリジナルファイル名>\r\n    M0012_01.DOC\r\n    <!--") + project +
                                 QStringLiteral("\\MEET\\ORG\\plan.doc-->\r\n")))
        << written.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tMEET_ORGFILES WHERE ID = 1")), QStringList{QString()});

    exec(QStringLiteral("DELETE FROM tMEET"));
    auto empty = run<ExportMEET03>(6);
    EXPECT_FALSE(empty->ExportXML());
}

} // namespace
