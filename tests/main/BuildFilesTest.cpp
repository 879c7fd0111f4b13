// The files of building-works items: the data file given, replaced and removed (the record never
// naming a file that is gone), the original files added, deleted and put in order, and a user's
// round through every kind that leaves nothing on disk that no record names.
#include "BuildTestSupport.h"

#include "categories/CategoryViews.h"
#include "common/CString.h"
#include "common/basMSComctlLib.h"
#include "views/DetailGrid.h"

#include <QDateTime>
#include <QDirIterator>
#include <functional>
#include <QTreeWidget>

using namespace dt;
using namespace dt::test;

namespace {

// Each test works on the folders and tables under the project of BuildProject, with the user's
// replies queued in answers. The helpers read the results back from three places: the tables, the
// trash folder and the on-screen list.
class BuildFiles : public BuildProject
{
protected:
    // On Linux desktops the home trash keeps its files under XDG_DATA_HOME, in Trash/files. With
    // the variable unset the path would begin at the file system root.
    QString Trash() const { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files"); }
    QByteArray InTrash(const QString &name) const { return ReadFile(Trash() + QLatin1Char('/') + name); }

    // Several fields come back as one string joined by '|'. If no row has the id, value(0) yields
    // an empty string, so a missing item and an empty single field look alike here.
    QString Item(const QString &kind, const QString &fields, std::int32_t id = 1)
    {
        const QStringList rows =
            Rows(QStringLiteral("SELECT %1 FROM [%2] WHERE DataID=%3").arg(fields, GetBuildDataTableName(kind)).arg(id));
        return rows.value(0);
    }

    // Reads the rows of all items, not just one, so a test also sees what a change did to the
    // files of other items.
    QStringList OrgRows(const QString &kind)
    {
        return Rows(QStringLiteral("SELECT ID, DataID, FileName, vno FROM [%1] ORDER BY ID").arg(GetBuildOrgTableName(kind)));
    }

    // Gives key=position for each row in the order the list shows them, which need not be the
    // order of the IDs. The position is the displayed text, padding included.
    QStringList FileRows()
    {
        QStringList keys;
        for (int i = 0; i < files.topLevelItemCount(); ++i)
            keys << ItemKey(files.topLevelItem(i)) + QLatin1Char('=') +
                        ListRowText(files.topLevelItem(i), &files, QStringLiteral("vno"));
        return keys;
    }

    // Has no rows until FillBuildOrgFileList is called. Googletest builds a new fixture object for
    // each test, so rows never carry over from one test to another.
    QTreeWidget files;
};

TEST_F(BuildFiles, AnItemWithoutAFileGetsOneWithoutQuestionUnderAFreeName)
{
    const QString kind = QStringLiteral("b_plan");
    ASSERT_EQ(NewBuildData(nullptr, nullptr, kind, QStringLiteral("計画"), QString()), 1);
    // This file is on disk but no record names it. It must still count as taken, or registering
    // report.pdf would overwrite it.
    WriteFile(project + QStringLiteral("/B_PLAN/report.pdf"), "someone else's");
    DetailGrid grid;
    FillBuildDataGrid(&grid, kind, 1);
    const QString source = Source(QStringLiteral("report.pdf"), "new");
    {
        // The document's date is the day its author saved it, not the day it was registered.
        QFile f(source);
        // QFile can set a file time only while the file is open. ReadWrite does not truncate, so
        // the content "new" survives for the check further down.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime(QDate(2006, 4, 1), QTime(10, 0)), QFileDevice::FileModificationTime);
    }
    ASSERT_TRUE(ReplaceBuildDataFile(kind, 1, source, nullptr, &grid));
    // The item had no file, so nothing is replaced and there is nothing to confirm.
    EXPECT_TRUE(answers.messages.isEmpty());
    // The stored name is the free one, report-1.pdf, while DataFileNameJP keeps the chosen name in
    // capitals without the "-1". CreateDate comes from the modification time set above.
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName, DataFileNameJP, CreateDate")),
              QStringLiteral("report-1.pdf|REPORT.PDF|2006-04-01"));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/B_PLAN/report-1.pdf")), QByteArray("new"));
    // Grid rows 5 and 3 show the file name and the date, and both must follow the record without
    // the grid being filled again.
    EXPECT_EQ(GridValue(&grid, 5), QStringLiteral("report-1.pdf"));
    EXPECT_EQ(GridValue(&grid, 3), QStringLiteral("2006-04-01"));
    EXPECT_EQ(FilesIn(QStringLiteral("B_PLAN")), (QStringList{QStringLiteral("report-1.pdf"), QStringLiteral("report.pdf")}));
}

TEST_F(BuildFiles, ReplacingAFileOfTheSameNameKeepsTheNameAndTrashesTheOldOneAfterTheCommit)
{
    const QString kind = QStringLiteral("b_drawf");
    ASSERT_EQ(NewBuildData(nullptr, nullptr, kind, QString(), QString()), 1);
    ASSERT_TRUE(ReplaceBuildDataFile(kind, 1, Source(QStringLiteral("A.pdf"), "old"), nullptr, nullptr));
    // A folder of its own lets the second file have the same name, A.pdf, under a different path.
    const QString other = NewScratchFolder(QStringLiteral("bld-other"));
    const QString second = WriteFile(other + QStringLiteral("/A.pdf"), "new");

    // After Cancel the record and the file on disk must both stay as they were, so the content is
    // still "old".
    answers.answer(ui::Answer::Cancel);
    EXPECT_FALSE(ReplaceBuildDataFile(kind, 1, second, nullptr, nullptr));
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("置き換え確認"));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/B_DRAWF/A.pdf")), QByteArray("old"));

    answers.answer(ui::Answer::Ok);
    ASSERT_TRUE(ReplaceBuildDataFile(kind, 1, second, nullptr, nullptr));
    // The item was created with an empty name, and the question shows the default name it was
    // given instead.
    EXPECT_EQ(answers.messages.last().text,
              QStringLiteral("選択された資料 '新しい資料1' にはファイル 'A.pdf' が既に存在しています。\r\n"
                             "このファイルを置き換えますか?\r\n(置き換えられるファイルはごみ箱へ移動します。)"));
    // The name stays A.pdf and does not become A-1.pdf, because the file holding it is the item's
    // own and makes way for the new one.
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName")), QStringLiteral("A.pdf"));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/B_DRAWF/A.pdf")), QByteArray("new"));
    EXPECT_EQ(InTrash(QStringLiteral("A.pdf")), QByteArray("old"));
    // Only one file may remain in the folder, so neither a numbered copy nor a temporary file is
    // left over.
    EXPECT_EQ(FilesIn(QStringLiteral("B_DRAWF")), QStringList{QStringLiteral("A.pdf")});
}

// Answers like the script, running a step of its own when a question with the title is asked.
struct InterruptingAnswerer : ui::ScriptedAnswerer
{
    QString title;
    std::function<void()> step;
    // The step runs before the scripted answer is returned, so the caller finds the changed state
    // as soon as it goes on from its question. The step is not cleared and would run again at the
    // next question with that title.
    ui::Answer message(QWidget *owner, const ui::MessageRequest &request) override
    {
        // Testing step first matters because calling an empty std::function throws.
        if (request.title == title && step)
            step();
        return ui::ScriptedAnswerer::message(owner, request);
    }
};

TEST_F(BuildFiles, AReplacementThatCannotBeRecordedLeavesTheOldFileWhereTheRecordNamesIt)
{
    const QString kind = QStringLiteral("b_inspe");
    NewBuildData(nullptr, nullptr, kind, QString(), QString());
    ASSERT_TRUE(ReplaceBuildDataFile(kind, 1, Source(QStringLiteral("A.pdf"), "old"), nullptr, nullptr));
    const QString second = WriteFile(NewScratchFolder(QStringLiteral("bld-other")) + QStringLiteral("/A.pdf"), "new");
    InterruptingAnswerer interrupt;
    interrupt.title = QStringLiteral("置き換え確認");
    // The item vanishes between the question and the write, so the record cannot name the new file.
    interrupt.step = [] { Exec(QStringLiteral("DROP TABLE tBUILD_INSPECT")); };
    // The user agrees, so the false result below comes from the failed write and not from the
    // answer.
    interrupt.answer(ui::Answer::Ok);
    EXPECT_FALSE(ReplaceBuildDataFile(kind, 1, second, nullptr, nullptr));
    // The old content must be under its old name again, whatever was done to make room for the new
    // file. The folder check after it shows that the new copy is gone too.
    EXPECT_EQ(ReadFile(project + QStringLiteral("/B_INSPECT/A.pdf")), QByteArray("old"));
    EXPECT_EQ(FilesIn(QStringLiteral("B_INSPECT")), QStringList{QStringLiteral("A.pdf")});
}

TEST_F(BuildFiles, ChoosingTheCurrentFileAgainRegistersNothing)
{
    const QString kind = QStringLiteral("b_meet");
    NewBuildData(nullptr, nullptr, kind, QString(), QString());
    ASSERT_TRUE(ReplaceBuildDataFile(kind, 1, Source(QStringLiteral("m.pdf")), nullptr, nullptr));
    // This path names the registered file but differs from it as text, so comparing the strings
    // alone would take it for another file.
    const QString roundabout = project + QStringLiteral("/B_MEET/../B_MEET/m.pdf");
    EXPECT_FALSE(ReplaceBuildDataFile(kind, 1, roundabout, nullptr, nullptr));
    // The first registration was silent, so this single message belongs to the second call. It is
    // a notice of the stop and needs no scripted answer.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("登録中止"));
    EXPECT_EQ(FilesIn(QStringLiteral("B_MEET")), QStringList{QStringLiteral("m.pdf")});
}

TEST_F(BuildFiles, AStoredNameOutsideTheFolderIsRefusedAndNeverFollowed)
{
    const QString kind = QStringLiteral("b_salva");
    NewBuildData(nullptr, nullptr, kind, QString(), QString());
    // The file lies in the project folder, one level above the item's folder, which is exactly
    // where the stored name ..\keep.pdf would lead.
    const QString outside = WriteFile(project + QStringLiteral("/keep.pdf"), "keep");
    Exec(QStringLiteral("UPDATE tBUILD_SALVAGE SET DataFileName='..\\keep.pdf'"));
    // The refusal comes before any replacement, and its message quotes the stored name so that the
    // user can find the bad entry.
    EXPECT_FALSE(ReplaceBuildDataFile(kind, 1, Source(QStringLiteral("n.pdf")), nullptr, nullptr));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("..\\keep.pdf")));

    // An item with such a name can still be deleted, but the file outside its folder must survive.
    // Joining the stored name to the folder would have hit keep.pdf.
    answers.answer(ui::Answer::Yes);
    ASSERT_TRUE(DeleteBuildData(nullptr, nullptr, kind, 1));
    EXPECT_EQ(ReadFile(outside), QByteArray("keep"));
}

TEST_F(BuildFiles, EmptyingTheFileRowAsksThenForgetsTheFileAndTrashesIt)
{
    const QString kind = QStringLiteral("b_proce");
    NewBuildData(nullptr, nullptr, kind, QString(), QStringLiteral("Writer"));
    ASSERT_TRUE(ReplaceBuildDataFile(kind, 1, Source(QStringLiteral("p.pdf"), "p"), nullptr, nullptr));
    DetailGrid grid;
    FillBuildDataGrid(&grid, kind, 1);
    // Read before the file is removed, so the later check can show that the software name is left
    // alone.
    const QString software = GridValue(&grid, 6);
    bool cancel = false;
    QString value;

    answers.answer(ui::Answer::No);
    // Saving an empty value to row 5 is the request to remove the file. When the user says No,
    // cancel comes back true and the record keeps p.pdf.
    SaveBuildDataGrid(&grid, kind, 1, 5, value, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName")), QStringLiteral("p.pdf"));

    answers.answer(ui::Answer::Yes);
    SaveBuildDataGrid(&grid, kind, 1, 5, value, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(answers.messages.last().text,
              QStringLiteral("選択された資料 '新しい資料1' のファイル 'p.pdf' を削除しますか?\r\n\r\n"
                             "(削除したファイルはごみ箱へ移動します。)"));
    // Only DataFileName is emptied. The name in DataFileNameJP and the software name stay with the
    // item.
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName, DataFileNameJP, SoftwareName")),
              QStringLiteral("|P.PDF|") + software);
    EXPECT_EQ(GridValue(&grid, 5), QString());
    EXPECT_EQ(InTrash(QStringLiteral("p.pdf")), QByteArray("p"));

    // A file already gone is forgotten without a question.
    Exec(QStringLiteral("UPDATE tBUILD_PROCESS SET DataFileName='gone.pdf'"));
    // The count is taken before the call, so an equal count afterwards proves that no message of
    // any kind appeared.
    const int asked = int(answers.messages.size());
    EXPECT_TRUE(ClearBuildDataFile(kind, 1, nullptr));
    EXPECT_EQ(int(answers.messages.size()), asked);
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName")), QString());
}

TEST_F(BuildFiles, OriginalFilesTakeFreeNamesNextPositionsAndIdsAfterTheWholeTable)
{
    const QString kind = QStringLiteral("b_mater");
    NewBuildData(nullptr, nullptr, kind, QString(), QString());
    NewBuildData(nullptr, nullptr, kind, QString(), QString());
    const QString org = project + QStringLiteral("/B_MATERIAL/ORG");
    // The name doc.xls is taken on disk although no row names it, so the added files have to
    // become doc-1.xls and doc-2.xls.
    WriteFile(org + QStringLiteral("/doc.xls"), "existing");
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral("INSERT INTO tBUILD_MATERIAL_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (?, 1, ?, ?, 0)"),
             {i, QStringLiteral("f%1").arg(i), i});
    // ID 4 belongs to item 2. It pushes the next ID to 5 for the whole table, while the next
    // position in item 1 is still 4.
    Exec(QStringLiteral("INSERT INTO tBUILD_MATERIAL_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (4, 2, 'x', 1, 0)"));

    CString chosen;
    chosen.Add(Source(QStringLiteral("doc.xls"), "one"));
    // The folder is created but the file is not, so this entry must be skipped without stopping
    // the ones after it.
    chosen.Add(NewScratchFolder(QStringLiteral("bld-b")) + QStringLiteral("/missing.xls"));
    chosen.Add(WriteFile(NewScratchFolder(QStringLiteral("bld-c")) + QStringLiteral("/doc.xls"), "two"));
    FillBuildOrgFileList(1, &files, kind);
    // Without a list nothing is added. The next call shows it, since it still gets ID 5 and the
    // name doc-1.xls.
    EXPECT_EQ(AddBuildOrgFiles(1, chosen, nullptr, kind), 0);
    ASSERT_EQ(AddBuildOrgFiles(1, chosen, &files, kind), 2);
    // mid(4) skips the four rows inserted above. Three files were chosen and one is missing, so
    // two rows follow, with IDs 5 and 6 at positions 4 and 5.
    EXPECT_EQ(OrgRows(kind).mid(4), (QStringList{QStringLiteral("5|1|doc-1.xls|4"), QStringLiteral("6|1|doc-2.xls|5")}));
    EXPECT_EQ(ReadFile(org + QStringLiteral("/doc-2.xls")), QByteArray("two"));
    // The list holds item 1 only, so the key ending in 4 is absent. Positions are padded with
    // blanks to three characters, which keeps them in order when sorted as text.
    EXPECT_EQ(FileRows(), (QStringList{QStringLiteral("fileb_mater1=  1"), QStringLiteral("fileb_mater2=  2"),
                                       QStringLiteral("fileb_mater3=  3"), QStringLiteral("fileb_mater5=  4"),
                                       QStringLiteral("fileb_mater6=  5")}));
    EXPECT_EQ(ListRowIcon(FindListRow(&files, QStringLiteral("fileb_mater1"))), QStringLiteral("UNKNOWN"));
}

TEST_F(BuildFiles, DeletingAnOriginalFileClosesTheGapInEveryItem)
{
    const QString kind = QStringLiteral("b_othrs");
    NewBuildData(nullptr, nullptr, kind, QString(), QString());
    NewBuildData(nullptr, nullptr, kind, QString(), QString());
    // Files 1-8: item 1 holds 1, 2, 5, 6; item 2 holds 3, 4, 7, 8.
    const int owner[] = {0, 1, 1, 2, 2, 1, 1, 2, 2};
    const int vno[] = {0, 1, 2, 1, 2, 3, 4, 3, 4};
    for (int i = 1; i <= 8; ++i) {
        Exec(QStringLiteral("INSERT INTO tBUILD_OTHRS_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (?, ?, ?, ?, 0)"),
             {i, owner[i], QStringLiteral("o%1.txt").arg(i), vno[i]});
        WriteFile(project + QStringLiteral("/B_OTHRS/ORG/o%1.txt").arg(i), "o");
    }
    FillBuildOrgFileList(1, &files, kind);
    answers.answer(ui::Answer::Yes);
    // ID 5 is o5.txt, the third file of item 1. Its ID leaves a gap in the whole table, but its
    // position leaves one only within item 1.
    ASSERT_TRUE(DeleteBuildOrgFiles(&files, kind, 5));
    // IDs 6, 7 and 8 move down to 5, 6 and 7 whichever item they belong to. Of the positions only
    // that of o6.txt changes, from 4 to 3, while o7.txt and o8.txt in item 2 keep 3 and 4.
    EXPECT_EQ(OrgRows(kind), (QStringList{QStringLiteral("1|1|o1.txt|1"), QStringLiteral("2|1|o2.txt|2"),
                                          QStringLiteral("3|2|o3.txt|1"), QStringLiteral("4|2|o4.txt|2"),
                                          QStringLiteral("5|1|o6.txt|3"), QStringLiteral("6|2|o7.txt|3"),
                                          QStringLiteral("7|2|o8.txt|4")}));
    // The row of o6.txt must take the new ID into its key, since a key still ending in 6 would now
    // point to o7.txt of item 2.
    EXPECT_EQ(FileRows(), (QStringList{QStringLiteral("fileb_othrs1=1"), QStringLiteral("fileb_othrs2=2"),
                                       QStringLiteral("fileb_othrs5=3")}));
    EXPECT_FALSE(FilesIn(QStringLiteral("B_OTHRS/ORG")).contains(QStringLiteral("o5.txt")));
}

TEST_F(BuildFiles, NewOrderOfAnItemsFilesSwapsIdsAndPositions)
{
    const QString kind = QStringLiteral("b_maint");
    NewBuildData(nullptr, nullptr, kind, QString(), QString());
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral("INSERT INTO tBUILD_MAINT_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (?, 1, ?, ?, 0)"),
             {i, QStringLiteral("m%1").arg(i), i});
    FillBuildOrgFileList(1, &files, kind);
    // Entry 0 is a filler here as well. File 1 changes places with file 3, and file 2 stays.
    RenumberBuildOrgFiles(kind, 1, {0, 3, 2, 1}, &files);
    EXPECT_EQ(OrgRows(kind), (QStringList{QStringLiteral("1|1|m3|1"), QStringLiteral("2|1|m2|2"), QStringLiteral("3|1|m1|3")}));
    // The rows stay where they are on screen, and their keys and positions are rewritten in place.
    // The first row still shows m1, now under ID 3.
    EXPECT_EQ(FileRows(), (QStringList{QStringLiteral("fileb_maint3=  3"), QStringLiteral("fileb_maint2=  2"),
                                       QStringLiteral("fileb_maint1=  1")}));
    EXPECT_EQ(ListRowText(FindListRow(&files, QStringLiteral("fileb_maint3")), &files, QStringLiteral("FileName")),
              QStringLiteral("m1"));
    // The rows went in with flags1 at 0 and must come out the same, so no mark from the swap may
    // stay in the table.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM tBUILD_MAINT_ORGFILES WHERE flags1<>0")), QStringList{QStringLiteral("0")});
}

TEST_F(BuildFiles, FileInformationIsSavedOnlyForARowThatStillExists)
{
    const QString kind = QStringLiteral("b_sched");
    NewBuildData(nullptr, nullptr, kind, QString(), QString());
    Exec(QStringLiteral("INSERT INTO tBUILD_SCHEDULE_ORGFILES (ID, DataID, FileName, FileNameJP, SoftwareName, vno, flags1) "
                        "VALUES (1, 1, 's.xls', 'JP', 'Old', 1, 0)"));
    EXPECT_EQ(EditBuildOrgFileInfo(kind, 1), 0); // no dialog registered
    // The function stands in for the dialog: it edits the info in place and returns true as if the
    // user had confirmed. The path reaches it with backslashes.
    SetBuildOrgFileInfoDialog([](OrgFileInfo &info, QWidget *) {
        EXPECT_TRUE(info.path.endsWith(QStringLiteral("B_SCHEDULE\\ORG\\s.xls")));
        info.softwareName = QStringLiteral("Calc 7");
        info.fileNameJP = QStringLiteral("changed");
        return true;
    });
    EXPECT_EQ(EditBuildOrgFileInfo(kind, 1), 1);
    // Of the two changed fields only SoftwareName is written. The change to fileNameJP is dropped
    // and the row keeps JP.
    EXPECT_EQ(Rows(QStringLiteral("SELECT FileNameJP, SoftwareName FROM tBUILD_SCHEDULE_ORGFILES")),
              QStringList{QStringLiteral("JP|Calc 7")});
    // Saving also puts the new software name into this candidate list, after an empty first entry.
    // The name Old went straight into the table and is not listed.
    EXPECT_EQ(GetCandidateList(54, QStringLiteral("|")), QStringLiteral("|Calc 7"));
    // No row has ID 2, so the result is 0 even though a dialog is registered by now.
    EXPECT_EQ(EditBuildOrgFileInfo(kind, 2), 0);
    // The dialog is registered through a free function and not in the fixture, so it would stay in
    // force for later tests unless it is taken back here.
    SetBuildOrgFileInfoDialog({});
}

TEST_F(BuildFiles, AUsersRoundThroughEveryKindLeavesNothingBehind)
{
    const char *kinds[] = {"b_plan", "b_sched", "b_meet", "b_mater", "b_proce",
                           "b_inspe", "b_salva", "b_maint", "b_othrs", "b_drawf"};
    QTreeWidget tree, list;
    for (const char *k : kinds) {
        const QString kind = QLatin1String(k);
        // Names the kind in any failure message, which would otherwise not tell which pass of the
        // loop failed.
        SCOPED_TRACE(k);
        const std::int32_t id = NewBuildData(&tree, &list, kind, QString(), QString());
        // The ID is 1 in every pass because each kind numbers its items in its own table.
        ASSERT_EQ(id, 1);
        ASSERT_TRUE(ReplaceBuildDataFile(kind, id, Source(QStringLiteral("data.pdf")), nullptr, nullptr));
        // The question has to be answered although the names differ, because the item already has
        // data.pdf and would lose it.
        answers.answer(ui::Answer::Ok);
        ASSERT_TRUE(ReplaceBuildDataFile(kind, id, Source(QStringLiteral("second.pdf")), nullptr, nullptr));
        CString org;
        org.Add(Source(QStringLiteral("original.dwg")));
        ASSERT_EQ(AddBuildOrgFiles(id, org, &files, kind), 1);
        DetailGrid grid;
        FillBuildDataGrid(&grid, kind, id);
        QString value = QStringLiteral("名称変更");
        // Starts as true, so the check below proves that the save itself set it to false.
        bool cancel = true;
        // The name is in row 0 of the grid for drawing kinds and in row 2 for the others.
        SaveBuildDataGrid(&grid, kind, id, IsBuildDrawfKind(kind) ? 0 : 2, value, cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(Item(kind, QStringLiteral("DataName, DataFileName")), QStringLiteral("名称変更|second.pdf"));
        answers.answer(ui::Answer::Yes);
        // Deleting the item must take second.pdf and the copy of original.dwg with it, as the
        // search of the whole project below expects.
        ASSERT_TRUE(DeleteBuildData(&tree, &list, kind, id));
        EXPECT_EQ(CountBuildDataItems(kind), 0);
    }
    QStringList left;
    // The loop has no step expression because it.next() in the body moves the iterator on.
    for (QDirIterator it(project, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        // Files whose names begin with index.dt belong to the project itself and are passed over.
        // Anything else still there is listed by path in the failure message.
        if (!QFileInfo(path).fileName().startsWith(QStringLiteral("index.dt")))
            left << path;
    }
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

} // namespace
