// The meeting readers of both families on our golden files and hand-made files: meetings numbered by
// their place, serial attributes uncut, drawing and photo links numbered across meetings, original
// files listed for the copy, and a file of the other family told as a failure.
#include "xmlxc/import/ImportMEET.h"

#include "ImportTestProject.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Feeds meeting files to the readers and compares the tables they fill with expected rows. A test
// puts the XML in place with deliver or deliverBytes, passes the resulting path to run, and then
// queries the same database through rows, which gives a record as one string with its columns
// joined by pipes. Besides the tables, the reader object itself is asked for its error logs, its
// list of files to copy and whether it cut a text, so it has to outlive the run.
class MeetReaderTest : public test::ImportProject
{
protected:
    // Sets the file, the database and the feedback first, because ImportXML takes no arguments and
    // works from what was set. Taking the base class lets one helper serve ImportMEET02 and
    // ImportMEET03. Two runs within one test share the database, so the second meets whatever the
    // first left there.
    bool run(ImportMeetReader &reader, const QString &file)
    {
        reader.setMeetFile(file);
        reader.setDatabaseFile(database);
        reader.setFeedback(ui::Seam());
        return reader.ImportXML();
    }
};

TEST_F(MeetReaderTest, The03GoldenFileGivesMeetingsLinksOriginalsAndReserveLines)
{
    ImportMEET03 reader;
    ASSERT_TRUE(run(reader, deliverBytes(QStringLiteral("MEET/MEET.XML"), test::ReadFile(golden(QStringLiteral("MEET03.XML"))))));
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    const QStringList meetings = rows(QStringLiteral("SELECT MeetID, vno, DrawLinkID, PhotoLinkID, SerialNo, UpperSerialNo, LowerSerialNo, "
                                                     "meetname, issuedate, CompNote FROM tMEET ORDER BY MeetID"));
    // Stops the test here when rows are missing, since the list is indexed directly below.
    ASSERT_GE(meetings.size(), 3);
    // Entities in the file arrive decoded, so the stored name holds a real < and &. The empty
    // place after 3 is a meeting without a lower serial number.
    EXPECT_EQ(meetings[0], QStringLiteral("1|1|1|1|12|3||<仮設> 協議 & 指示|2005-04-01|請負者より"));
    // Serial numbers are kept as text: "1&2" and "<4>" would not survive a conversion to a number.
    EXPECT_EQ(meetings[1], QStringLiteral("2|2|2|2|10500|1&2|<4>|工程の協議|2004-03-02|"));
    // ReferrerID and vno run on through the file instead of starting again at a meeting: the
    // second meeting's first drawing has vno 2. LinkID is what ties a drawing to its meeting,
    // through tMEET.DrawLinkID. D0001.P21, named by both meetings, gets a row for either one.
    EXPECT_EQ(rows(QStringLiteral("SELECT ReferrerID, LinkID, FileName, vno FROM tMEET_REFERRER_DRAW ORDER BY ReferrerID")).mid(0, 4),
              (QStringList{QStringLiteral("1|1|D0001.P21|1"), QStringLiteral("2|2|D0001.P21|2"), QStringLiteral("3|2|F0002.PDF|3"),
                           QStringLiteral("4|2|IMPORT&1.P21|4")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT LinkID, SerialNo, vno FROM tMEET_REFERRER_PHOTO ORDER BY ReferrerID")),
              (QStringList{QStringLiteral("1|1|1"), QStringLiteral("2|5|2")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT MeetID, FileName, FileNameJP, SoftwareName, Naiyo, vno FROM tMEET_ORGFILES ORDER BY ID")).mid(0, 3),
              (QStringList{QStringLiteral("1|M0012_01.DOC|指示書本文|Word|指示書|1"), QStringLiteral("2|MA500_01.PDF||Acrobat|協議書|2"),
                           QStringLiteral("2|MA500_02.XLS|||工程表|3")}));
    // Unlike the links and the original files, reserve lines count from 1 again within their
    // meeting, so both rows have vno 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT MeetID, Reserve, vno FROM tMEET_RESERVE ORDER BY ID")).mid(0, 2),
              (QStringList{QStringLiteral("1|予備<1>|1"), QStringLiteral("2|予備2|1")}));
    ASSERT_GE(reader.Files().Count(), 3);
    // Item counts from 1, so this is the second original file. Its source is written from the root
    // of the medium, with backslashes.
    EXPECT_EQ(reader.Files().Item(2)->SrcFileName, QStringLiteral("\\MEET\\ORG\\MA500_01.PDF"));
}

TEST_F(MeetReaderTest, The02GoldenFileGivesMeetingsWithoutLinks)
{
    ImportMEET02 reader;
    ASSERT_TRUE(run(reader, deliverBytes(QStringLiteral("MEET/MEET.XML"), test::ReadFile(golden(QStringLiteral("MEET02.XML"))))));
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    // Shows that meetings were read at all; without this the empty results below would also pass
    // for an import that stored nothing.
    EXPECT_FALSE(rows(QStringLiteral("SELECT MeetID FROM tMEET")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT DrawLinkID FROM tMEET WHERE DrawLinkID > 0")), QStringList());
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM tMEET_REFERRER_DRAW")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tMEET_SOFT")), QStringList{QStringLiteral("1")});
}

TEST_F(MeetReaderTest, AFileOfTheOtherFamilyIsAFailureAndAnAttributeIsNotCut)
{
    ImportMEET02 older;
    // The refusal must leave tMEET empty, because the second half of this test reads into the same
    // database and expects exactly one meeting.
    EXPECT_FALSE(run(older, deliverBytes(QStringLiteral("MEET/MEET.XML"), test::ReadFile(golden(QStringLiteral("MEET03.XML"))))));
    EXPECT_EQ(older.ErrorLogs().Count(), 1);
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM tMEET")).isEmpty());

    // 300 characters is well past the 255 bytes at which the photo readers cut a text, so a cut on
    // this attribute would show.
    const QString upper(300, u'3');
    ImportMEET03 reader;
    // The empty drawing name between D1.P21 and D2.P21 gets neither a row nor a number: D2.P21
    // follows with vno 2, not 3.
    ASSERT_TRUE(run(reader, deliver(QStringLiteral("M.XML"),
                                     test::Xml03(QStringLiteral("meetdata"),
                                                 QStringLiteral("<打合せ簿情報><シリアル番号 上位打合せ簿シリアル番号=\"%1\">1</シリアル番号>"
                                                                "<関連資料><図面ファイル名>D1.P21</図面ファイル名><図面ファイル名></図面ファイル名>"
                                                                "<図面ファイル名>D2.P21</図面ファイル名></関連資料></打合せ簿情報>")
                                                     .arg(upper)))));
    EXPECT_FALSE(reader.CutString());
    EXPECT_EQ(rows(QStringLiteral("SELECT UpperSerialNo FROM tMEET")), QStringList{upper});
    EXPECT_EQ(rows(QStringLiteral("SELECT FileName, vno FROM tMEET_REFERRER_DRAW ORDER BY ReferrerID")),
              (QStringList{QStringLiteral("D1.P21|1"), QStringLiteral("D2.P21|2")}));
}

// A name leading out of the folder is told, ends the reading as a failure, and the original-file row
// keeps its other values without the name.
TEST_F(MeetReaderTest, AnOriginalFileNameLeadingOutOfTheFolderIsToldAndNotStored)
{
    const QString body = QStringLiteral("<打合せ簿情報><打合せ簿名称>第1回</打合せ簿名称><オリジナルファイル情報>"
                                        "<打合せ簿オリジナルファイル名>../../../outside/secret.pdf</打合せ簿オリジナルファイル名>"
                                        "<オリジナルファイル内容>指示書</オリジナルファイル内容></オリジナルファイル情報></打合せ簿情報>");
    ImportMEET03 reader;
    EXPECT_FALSE(run(reader, deliver(QStringLiteral("MEET/MEET.XML"), test::Xml03(QStringLiteral("meetdata"), body))));
    // The refused name must not reach the copy list either, as that list decides which files are
    // fetched from the medium.
    EXPECT_EQ(reader.Files().Count(), 0);
    ASSERT_EQ(reader.ErrorLogs().Count(), 1);
    // The message quotes the name just as the file wrote it, so that the user can find the entry.
    EXPECT_TRUE(reader.ErrorLogs().Item(1)->ErrCustomMessage().contains(QStringLiteral("../../../outside/secret.pdf")));
    EXPECT_EQ(rows(QStringLiteral("SELECT FileName, Naiyo FROM tMEET_ORGFILES")), QStringList{QStringLiteral("|指示書")});
}

} // namespace
