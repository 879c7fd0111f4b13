// The mail of selected records composed from a real project: each category's attribute lines in
// the guideline's words, the family's own lines, a missing file leaving only its empty line, and a
// meeting's related drawings and photos sent only when the user says so.
#include "main/categories/CategoryTestProject.h"

#include "categories/mdlRuleBuild.h"
#include "common/basFileIO.h"
#include "platform/shell/Desktop.h"
#include "services/mdlSendMail.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Each test fills the tables by SQL, composes a draft for a selection in the tree and compares
// mostly the whole body, so the order of the lines and the blank lines between records are checked
// along with the words.
class SelectionMailCompose : public test::CategoryProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        // The project's own row is replaced so that the two header lines of the mail are known.
        // body() repeats the same two values.
        exec(QStringLiteral("DELETE FROM tKOJI"));
        exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, KojiRosen) VALUES (1, '一級河川改修工事', '鶴見川')"));
    }

    QString file(const QString &relative)
    {
        // The content is five bytes long, which a test uses to check the attached size. The path
        // is made absolute because the attachments are compared in that form.
        return QFileInfo(test::WriteFile(project + QLatin1Char('/') + relative, "bytes")).absoluteFilePath();
    }

    // Takes the selected node, its parent and the selected rows. Each call starts with a fresh
    // draft, so nothing is carried over from one composition to the next.
    MailDraft compose(const QString &node, const QString &parent, const QStringList &rows)
    {
        MailDraft draft;
        EXPECT_TRUE(ComposeSelectionMail({node, parent, rows}, draft));
        return draft;
    }

    // Puts the project header in front of the expected lines and ends each line with CR LF. An
    // empty string in the list becomes the blank line that opens a record.
    static QString body(const QStringList &lines)
    {
        return QStringLiteral("工事名称: 一級河川改修工事\r\n河川-路線名等: 鶴見川\r\n") + lines.join(QStringLiteral("\r\n")) +
               QStringLiteral("\r\n");
    }

    ui::ScriptedAnswerer answers;
};

TEST_F(SelectionMailCompose, DrawingsGiveTheirScaleLineByTheStandardAndAMissingFileOnlyItsEmptyLine)
{
    // Both drawings have rows, but only the first gets a file. The second tests a file that is
    // gone.
    exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName, ZumenNo, ZumenSyakudo, vno) VALUES "
                        "(1, '平面図', 'D0001.P21', 'No.1', '1:500', 1), (2, '縦断図', 'gone.p21', 'No.2', '1:200', 2)"));
    const QString d1 = file(QStringLiteral("DRAWINGS/D0001.P21"));
    // The drawing standard chooses the label for the same stored scale: 2 and 3 write 図面尺度, 5 and
    // 8 write 縮尺, and 4 leaves the line out.
    const struct
    {
        int drawingRule;
        const char *scaleLine; // nullptr: none
    } cases[] = {{2, "図面尺度: 1:500"}, {3, "図面尺度: 1:500"}, {5, "縮尺: 1:500"}, {8, "縮尺: 1:500"}, {4, nullptr}};
    for (const auto &c : cases) {
        setDrawingRule(c.drawingRule);
        // A row key ends in the number of its record, so these two select drawings 1 and 2.
        const MailDraft draft = compose(QStringLiteral("drawings"), QStringLiteral("root"),
                                        {QStringLiteral("docdrws1"), QStringLiteral("docdrws2")});
        QStringList lines{QString(), QStringLiteral("図面ファイル名: D0001.P21"), QStringLiteral("図面名: 平面図"),
                          QStringLiteral("図面番号: No.1")};
        if (c.scaleLine)
            lines << QString::fromUtf8(c.scaleLine);
        lines << QString(); // the drawing whose file is gone
        EXPECT_EQ(draft.body, body(lines)) << c.drawingRule;
        EXPECT_EQ(draft.attachments, QStringList{d1});
        // Five bytes are the one file that exists; the missing drawing adds nothing to the sum.
        EXPECT_EQ(draft.attachedBytes, 5);
    }
}

TEST_F(SelectionMailCompose, AMeetingOfThe03FamilyAsksForItsRelatedFilesAndThe02FamilyWritesItsNumber)
{
    // The related rows hang on the link numbers, not on the meeting's ID. With 7 for the links and
    // 1 for the meeting, mixing them up would find nothing.
    exec(QStringLiteral("INSERT INTO tMEET (MeetID, meettypename, meetname, kanrikubun, meetno, vno, DrawLinkID, PhotoLinkID) "
                        "VALUES (1, '協議', '仮設協議', '1', 'M-1', 1, 7, 7)"));
    // Both rows have ZumenID 1 and differ in ZumenType: type 1 is found in DRAWINGS and type 2 in
    // DRAWINGF, where the files are written below.
    exec(QStringLiteral("INSERT INTO tMEET_REFERRER_DRAW (ReferrerID, LinkID, ZumenType, ZumenID, FileName, vno) VALUES "
                        "(1, 7, 1, 1, 'D0001.P21', 1), (2, 7, 2, 1, 'F0001.P21', 2)"));
    // The link holds just the serial number. The picture's file name has to come from photo.dt,
    // which gets its matching row below.
    exec(QStringLiteral("INSERT INTO tMEET_REFERRER_PHOTO (ReferrerID, LinkID, SerialNo, vno) VALUES (1, 7, '5', 1)"));
    exec(QStringLiteral("INSERT INTO tMEET_ORGFILES (ID, MeetID, FileName, FileNameJP, SoftwareName, Naiyo, vno) "
                        "VALUES (1, 1, 'M0001_01.PDF', '議事録.pdf', 'Word 2019', '本文', 1)"));
    {
        // Opened in a block of its own and closed before the mail is composed, so this handle is
        // gone by then.
        auto photos = GetWorkspace()->OpenDatabase(NativePath(GetPhotoDBPath()));
        photos->Execute(QStringLiteral("INSERT INTO tPicInfo (PicInfoID, SerialNo, PicFileName) VALUES (5, '5', 'P0000005.JPG')"));
        photos->Close();
    }
    const QString drawing = file(QStringLiteral("DRAWINGS/D0001.P21"));
    const QString completion = file(QStringLiteral("DRAWINGF/F0001.P21"));
    const QString picture = file(QStringLiteral("PHOTO/PIC/P0000005.JPG"));
    const QString original = file(QStringLiteral("MEET/ORG/M0001_01.PDF"));
    // The lines of the meeting itself, shared by all three compositions below; they differ in what
    // follows.
    const QStringList head{QString(), QStringLiteral("打合せ簿種類: 協議"), QStringLiteral("打合せ簿名称: 仮設協議"),
                           QStringLiteral("管理区分: 1")};
    const QStringList originals03{QString(), QStringLiteral("打合せ簿オリジナルファイル名: M0001_01.PDF"),
                                  QStringLiteral("打合せ簿オリジナルファイル日本語名: 議事録.pdf"),
                                  QStringLiteral("打合せ簿オリジナルファイル作成ソフトバージョン情報: Word 2019"),
                                  QStringLiteral("オリジナルファイル内容: 本文")};

    setIndexRule(6);
    // The answer is queued first because the question comes up while the draft is being composed.
    answers.answer(ui::Answer::Yes);
    MailDraft draft = compose(QStringLiteral("meet_kyogi"), QStringLiteral("meet"), {QStringLiteral("docmeet1")});
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("関連資料のファイルも添付しますか？　"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("メール送信"));
    // The related drawings come first in display order, each after a blank line, then the photo
    // with its serial number and file name in one block, and last the meeting's originals. The
    // attachments follow the same order.
    EXPECT_EQ(draft.body, body(head + QStringList{QString(), QStringLiteral("関連資料－図面ファイル名: D0001.P21"), QString(),
                                                  QStringLiteral("関連資料－図面ファイル名: F0001.P21"), QString(),
                                                  QStringLiteral("関連資料－シリアル番号: 5"),
                                                  QStringLiteral("写真ファイル名: P0000005.JPG")} +
                                  originals03));
    EXPECT_EQ(draft.attachments, (QStringList{drawing, completion, picture, original}));

    // No: the meeting and its own originals only. A record node composes its record once.
    answers.answer(ui::Answer::No);
    draft = compose(QStringLiteral("dirmeet1"), QStringLiteral("meet_kyogi"), {});
    EXPECT_EQ(draft.body, body(head + originals03));
    // The related files still exist on disk and are still linked. The answer No alone keeps them
    // out.
    EXPECT_EQ(draft.attachments, QStringList{original});

    // The 02 family: the number line, no question, no Japanese name.
    setIndexRule(2);
    // Cleared so that the check below speaks for this composition and not for the earlier
    // question.
    answers.messages.clear();
    draft = compose(QStringLiteral("meet"), QStringLiteral("root"), {QStringLiteral("docmeet1")});
    EXPECT_TRUE(answers.messages.isEmpty());
    // The number belongs to the meeting's block, so it follows directly with no blank line. The
    // Japanese file name is left out although the row has one.
    EXPECT_EQ(draft.body, body(head + QStringList{QStringLiteral("打合せ簿番号: M-1"), QString(),
                                                  QStringLiteral("打合せ簿オリジナルファイル名: M0001_01.PDF"),
                                                  QStringLiteral("打合せ簿オリジナルファイル作成ソフトバージョン情報: Word 2019"),
                                                  QStringLiteral("オリジナルファイル内容: 本文")}));
}

TEST_F(SelectionMailCompose, FacilityNamesItsOriginalsInJapaneseOnlyUnderItsOwnStandards)
{
    exec(QStringLiteral("INSERT INTO tFACILITY (facilityid, facilityname, vno) VALUES (1, '受変電設備', 1)"));
    // The display numbers run against the IDs: FA02 has vno 1 and FA01 has vno 2. An order by ID
    // would therefore fail the attachment check.
    exec(QStringLiteral("INSERT INTO tFACILITY_ORGFILES (id, facilityid, FileName, FileNameJP, SoftwareName, Naiyo, vno) "
                        "VALUES (1, 1, 'FA01.PDF', '単線結線図.pdf', 'CAD', '図', 2), (2, 1, 'FA02.PDF', '機器表.pdf', 'CAD', '表', 1)"));
    const QString second = file(QStringLiteral("FACILITY/ORG/FA01.PDF"));
    const QString first = file(QStringLiteral("FACILITY/ORG/FA02.PDF"));
    // The same record is composed under four standards. Just 7 and 11 write the Japanese name of
    // the original; 6 and 10 must leave it out.
    for (const int rule : {6, 7, 10, 11}) {
        setIndexRule(rule);
        const MailDraft draft = compose(QStringLiteral("dirfacility1"), QStringLiteral("facility"), {});
        EXPECT_EQ(draft.body.contains(QStringLiteral("設備図書オリジナルファイル日本語名: 単線結線図.pdf")), rule == 7 || rule == 11)
            << rule;
        // Only the start is compared, because the lines after it vary with the standard. body()
        // ends in a line break, so the name's line has to be complete.
        EXPECT_TRUE(draft.body.startsWith(body({QString(), QStringLiteral("設備図書名称: 受変電設備")}))) << rule;
        EXPECT_EQ(draft.attachments, (QStringList{first, second})) << "in display order";
    }
}

TEST_F(SelectionMailCompose, BuildingRecordsAndTheRootAreComposedByTheirKind)
{
    // The kind is the key to everything here: table names, folders and the row key "docb_drawf1"
    // are all derived from it.
    const QString kind = QStringLiteral("b_drawf");
    exec(QStringLiteral("INSERT INTO %1 (DataID, DataName, DataFileName, vno) VALUES (1, '配置図', 'A01.PDF', 1)")
             .arg(GetBuildDataTableName(kind)));
    exec(QStringLiteral("INSERT INTO %1 (ID, DataID, FileName, SoftwareName, vno) VALUES (1, 1, 'A01.DWG', 'CAD', 1)")
             .arg(GetBuildOrgTableName(kind)));
    // The folders come with backslashes, which are turned into slashes before the test writes its
    // files there.
    test::WriteFile(GetBuildDataFolder(kind).replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral("/A01.PDF"), "x");
    test::WriteFile(GetBuildOrgFolder(kind).replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral("/A01.DWG"), "x");
    MailDraft draft = compose(kind, QStringLiteral("root"), {QStringLiteral("docb_drawf1")});
    EXPECT_EQ(draft.subject, QStringLiteral("完成図情報を送ります"));
    EXPECT_EQ(draft.body, body({QString(), QStringLiteral("図面名称: 配置図"), QStringLiteral("図面ファイル名: A01.PDF"), QString(),
                                QStringLiteral("図面オリジナルファイル名: A01.DWG"),
                                QStringLiteral("図面オリジナルファイル作成ソフトウェア名: CAD")}));
    // The drawing's own file and its CAD original.
    EXPECT_EQ(draft.attachments.size(), 2);

    // The root: the project header alone, no subject; no node: nothing to compose.
    draft = compose(QStringLiteral("root"), QString(), {QStringLiteral("docb_drawf1")});
    // A row key was passed along with the root, yet no record is composed: the node decides what
    // is written.
    EXPECT_TRUE(draft.subject.isEmpty());
    EXPECT_EQ(draft.body, QStringLiteral("工事名称: 一級河川改修工事\r\n河川-路線名等: 鶴見川\r\n"));
    // A selection without a node key returns false, so a caller can tell this from a mail with
    // nothing but the header.
    EXPECT_FALSE(ComposeSelectionMail({}, draft));
}

TEST_F(SelectionMailCompose, AStoredNameLeadingOutOfTheProjectIsNotAttachedAndTheUserDecides)
{
    // The first name climbs two levels. Seen from DRAWINGS, that ends just above the project
    // folder.
    exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName, ZumenNo, ZumenSyakudo, vno) VALUES "
                        "(1, '平面図', '..\\..\\secret.txt', 'No.1', '1:500', 1), (2, '縦断図', 'D0002.P21', 'No.2', '', 2)"));
    // The file really exists at the place the name points to, so it is missing from the mail
    // because it was refused, not because it could not be found.
    test::WriteFile(project + QStringLiteral("/../secret.txt"), "not the project's");
    const QString d2 = file(QStringLiteral("DRAWINGS/D0002.P21"));
    const MailSelection selection{QStringLiteral("drawings"), QStringLiteral("root"), {QStringLiteral("docdrws1"), QStringLiteral("docdrws2")}};
    const MailDraft draft = compose(selection.nodeKey, selection.parentKey, selection.rowKeys);
    EXPECT_EQ(draft.attachments, QStringList{d2});
    // The draft keeps the name as it was stored, with backslashes, whereas the message to the user
    // further down shows it with slashes. The body does not mention the file at all.
    EXPECT_EQ(draft.refusedFiles, QStringList{QStringLiteral("..\\..\\secret.txt")});
    EXPECT_FALSE(draft.body.contains(QStringLiteral("secret")));

    // The user hears of it before the mail goes, and may stop it.
    shell::RecordingDesktop desktop;
    // RecordingDesktop notes what would be started, so the test can see whether a mail program was
    // called. The first answer stops the mail: SendSelectionMail returns false and nothing is
    // started.
    answers.answer(ui::Answer::No);
    EXPECT_FALSE(SendSelectionMail(selection));
    ASSERT_EQ(answers.messages.size(), 1);
    // The stored name is read in the system's own form.
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("次のファイルは工事フォルダの外を指しているため、添付しません。\r\n"
                                                       "../../secret.txt\r\n\r\n"
                                                       "メールの送信を続けますか？"));
    EXPECT_TRUE(desktop.started.isEmpty());
    answers.answer(ui::Answer::Yes);
    EXPECT_TRUE(SendSelectionMail(selection));
    // After Yes the mail goes out once, and its arguments still do not contain the refused file.
    ASSERT_EQ(desktop.started.size(), 1);
    EXPECT_FALSE(desktop.started[0].arguments.join(u' ').contains(QStringLiteral("secret")));
}

} // namespace
