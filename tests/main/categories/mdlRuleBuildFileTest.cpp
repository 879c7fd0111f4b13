// The files of building-works items: the data file given, replaced and removed (the record never
// naming a file that is gone), the original files added, deleted and put in order, where the files
// a user adds go, and a user's round through every kind that leaves nothing on disk that no record
// names.
#include "BuildTestSupport.h"
#include "ShownList.h"

#include "common/CString.h"
#include "platform/fs/ProjectWork.h"

#include <QDateTime>
#include <QDirIterator>
#include <functional>
#include <utility>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

class BuildFiles : public BuildProject
{
protected:
    QString Trash() const { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files"); }
    QByteArray InTrash(const QString &name) const { return ReadFile(Trash() + QLatin1Char('/') + name); }

    QString Item(const QString &kind, const QString &fields, std::int32_t id = 1)
    {
        const QStringList rows =
            Rows(QStringLiteral("SELECT %1 FROM [%2] WHERE DataID=%3").arg(fields, GetBuildDataTableName(kind)).arg(id));
        return rows.value(0);
    }

    QStringList OrgRows(const QString &kind)
    {
        return Rows(QStringLiteral("SELECT ID, DataID, FileName, vno FROM [%1] ORDER BY ID").arg(GetBuildOrgTableName(kind)));
    }

    // The file list of an item: each row's key and number.
    QStringList FileRows(const QString &kind, std::int32_t dataId)
    {
        const ListContent list = FillBuildOrgFileList(dataId, kind);
        QStringList keys;
        for (const ListRow &row : list.rows)
            keys << row.key + QLatin1Char('=') + Text(list.layout, row, "vno");
        return keys;
    }

    std::int32_t NewItem(const QString &kind, const QString &software = QString())
    {
        return NewBuildData(ui::Seam(), kind, QString(), software).record.recordId;
    }

    // The grid value of a row of the item.
    static QString GridValue(const QString &kind, std::int32_t id, int row)
    {
        return FillBuildDataGrid(kind, id).values.value(row);
    }
};

TEST_F(BuildFiles, AnItemWithoutAFileGetsOneWithoutQuestionUnderAFreeName)
{
    const QString kind = QStringLiteral("b_plan");
    ASSERT_EQ(NewBuildData(ui::Seam(), kind, QStringLiteral("計画"), QString()).record.recordId, 1);
    WriteFile(project + QStringLiteral("/B_PLAN/report.pdf"), "someone else's");
    const QString source = Source(QStringLiteral("report.pdf"), "new");
    {
        // The document's date is the day its author saved it, not the day it was registered.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime(QDate(2006, 4, 1), QTime(10, 0)), QFileDevice::FileModificationTime);
    }
    const RecordChange change = ReplaceBuildDataFile(ui::Seam(), kind, 1, source);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName, DataFileNameJP, CreateDate")),
              QStringLiteral("report-1.pdf|REPORT.PDF|2006-04-01"));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/B_PLAN/report-1.pdf")), QByteArray("new"));
    EXPECT_EQ(FilesIn(QStringLiteral("B_PLAN")), (QStringList{QStringLiteral("report-1.pdf"), QStringLiteral("report.pdf")}));
    // The list row names the new file, and the grid, showing the old one, is filled again.
    EXPECT_EQ(change.kind, RecordChange::Kind::Edited);
    EXPECT_TRUE(change.refreshGrid);
    ASSERT_TRUE(change.row);
    EXPECT_EQ(change.row->file.Path(), GetBuildDataFolder(kind) + QStringLiteral("\\report-1.pdf"));
    EXPECT_EQ(GridValue(kind, 1, 5), QStringLiteral("report-1.pdf"));
    EXPECT_EQ(GridValue(kind, 1, 3), QStringLiteral("2006-04-01"));
    EXPECT_EQ(announced.size(), 2u); // the new item, then its file
}

TEST_F(BuildFiles, ReplacingAFileOfTheSameNameTakesAFreeNameAndTrashesTheOldOneAfterTheCommit)
{
    const QString kind = QStringLiteral("b_drawf");
    ASSERT_EQ(NewItem(kind), 1);
    ASSERT_TRUE(ReplaceBuildDataFile(ui::Seam(), kind, 1, Source(QStringLiteral("A.pdf"), "old")).Changed());
    const QString other = NewScratchFolder(QStringLiteral("bld-other"));
    const QString second = WriteFile(other + QStringLiteral("/A.pdf"), "new");

    answers.answer(ui::Answer::Cancel);
    EXPECT_FALSE(ReplaceBuildDataFile(ui::Seam(), kind, 1, second).Changed());
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("置き換え確認"));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/B_DRAWF/A.pdf")), QByteArray("old"));

    // The old file keeps its name until the record names the new one, so that a stop in between
    // never leaves the record naming the new file's bytes: the new file takes the next free name.
    answers.answer(ui::Answer::Ok);
    ASSERT_TRUE(ReplaceBuildDataFile(ui::Seam(), kind, 1, second).Changed());
    EXPECT_EQ(answers.messages.last().text,
              QStringLiteral("選択された資料 '新しい資料1' にはファイル 'A.pdf' が既に存在しています。\r\n"
                             "このファイルを置き換えますか?\r\n(置き換えられるファイルはごみ箱へ移動します。)"));
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName")), QStringLiteral("A-1.pdf"));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/B_DRAWF/A-1.pdf")), QByteArray("new"));
    EXPECT_EQ(InTrash(QStringLiteral("A.pdf")), QByteArray("old"));
    EXPECT_EQ(FilesIn(QStringLiteral("B_DRAWF")), QStringList{QStringLiteral("A-1.pdf")});
}

// Answers like the script, running a step of its own once, when a question with the title is asked.
struct InterruptingAnswerer : ui::ScriptedAnswerer
{
    QString title;
    std::function<void()> step;
    ui::Answer message(QWidget *owner, const ui::MessageRequest &request) override
    {
        if (request.title == title && step)
            std::exchange(step, nullptr)();
        return ui::ScriptedAnswerer::message(owner, request);
    }
};

TEST_F(BuildFiles, AReplacementThatCannotBeRecordedLeavesTheOldFileWhereTheRecordNamesIt)
{
    const QString kind = QStringLiteral("b_inspe");
    NewItem(kind);
    ASSERT_TRUE(ReplaceBuildDataFile(ui::Seam(), kind, 1, Source(QStringLiteral("A.pdf"), "old")).Changed());
    const QString second = WriteFile(NewScratchFolder(QStringLiteral("bld-other")) + QStringLiteral("/A.pdf"), "new");
    InterruptingAnswerer interrupt;
    interrupt.title = QStringLiteral("置き換え確認");
    // The item vanishes between the question and the write, so the record cannot name the new file.
    interrupt.step = [] { Exec(QStringLiteral("DROP TABLE tBUILD_INSPECT")); };
    interrupt.answer(ui::Answer::Ok);
    const std::size_t before = announced.size();
    EXPECT_FALSE(ReplaceBuildDataFile(ui::Seam(), kind, 1, second).Changed());
    EXPECT_EQ(announced.size(), before);
    EXPECT_EQ(ReadFile(project + QStringLiteral("/B_INSPECT/A.pdf")), QByteArray("old"));
    EXPECT_EQ(FilesIn(QStringLiteral("B_INSPECT")), QStringList{QStringLiteral("A.pdf")});
}

// While the question about the item's file is open, another program replaces that file. The item
// as the user picked it (its name) is unchanged, but the file the change would take from it is no
// longer the one it names: the change is refused, and the other program's file stays the item's,
// with no file left in the folder that no record names.
TEST_F(BuildFiles, AReplacementAskedAboutAFileReplacedMeanwhileChangesNothing)
{
    const QString kind = QStringLiteral("b_plan");
    NewItem(kind);
    ASSERT_TRUE(ReplaceBuildDataFile(ui::Seam(), kind, 1, Source(QStringLiteral("A.pdf"), "old")).Changed());
    const QString theirs = WriteFile(NewScratchFolder(QStringLiteral("bld-theirs")) + QStringLiteral("/A.pdf"), "theirs");
    const QString ours = WriteFile(NewScratchFolder(QStringLiteral("bld-ours")) + QStringLiteral("/A.pdf"), "ours");
    const ConfirmedRecord picked{1, {{QStringLiteral("DataName"), Item(kind, QStringLiteral("DataName"))}}};
    InterruptingAnswerer interrupt;
    interrupt.title = QStringLiteral("置き換え確認");
    interrupt.step = [&] { EXPECT_TRUE(ReplaceBuildDataFile(ui::Seam(), kind, 1, theirs).Changed()); };
    const std::size_t before = announced.size();
    EXPECT_FALSE(ReplaceBuildDataFile(ui::Seam(), kind, 1, ours, picked).Changed());
    ASSERT_EQ(interrupt.messages.size(), 3);
    EXPECT_TRUE(interrupt.messages[2].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")))
        << interrupt.messages[2].text.toStdString();
    EXPECT_EQ(announced.size(), before + 1); // the other program's replacement only
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName")), QStringLiteral("A-1.pdf"));
    EXPECT_EQ(FilesIn(QStringLiteral("B_PLAN")), QStringList{QStringLiteral("A-1.pdf")});
    EXPECT_EQ(ReadFile(project + QStringLiteral("/B_PLAN/A-1.pdf")), QByteArray("theirs"));
    EXPECT_EQ(InTrash(QStringLiteral("A.pdf")), QByteArray("old"));
    EXPECT_TRUE(QDir(project + QLatin1Char('/') + QLatin1String(kProjectWorkFolder)).entryList({QStringLiteral("*.jnl")}, QDir::Files).isEmpty());
}

TEST_F(BuildFiles, ChoosingTheCurrentFileAgainRegistersNothing)
{
    const QString kind = QStringLiteral("b_meet");
    NewItem(kind);
    ASSERT_TRUE(ReplaceBuildDataFile(ui::Seam(), kind, 1, Source(QStringLiteral("m.pdf"))).Changed());
    const QString roundabout = project + QStringLiteral("/B_MEET/../B_MEET/m.pdf");
    EXPECT_FALSE(ReplaceBuildDataFile(ui::Seam(), kind, 1, roundabout).Changed());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("登録中止"));
    EXPECT_EQ(FilesIn(QStringLiteral("B_MEET")), QStringList{QStringLiteral("m.pdf")});
}

TEST_F(BuildFiles, AStoredNameOutsideTheFolderIsRefusedAndNeverFollowed)
{
    const QString kind = QStringLiteral("b_salva");
    NewItem(kind);
    const QString outside = WriteFile(project + QStringLiteral("/keep.pdf"), "keep");
    Exec(QStringLiteral("UPDATE tBUILD_SALVAGE SET DataFileName='..\\keep.pdf'"));
    EXPECT_FALSE(ReplaceBuildDataFile(ui::Seam(), kind, 1, Source(QStringLiteral("n.pdf"))).Changed());
    // The stored name keeps its backslash; the user reads it in the system's own form.
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName")), QStringLiteral("..\\keep.pdf"));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("登録されているファイル名 '../keep.pdf' はフォルダーの外を指しているため、このファイルは扱えません。\r\n"
                             "属性表のファイル名を確認し、ファイルを登録し直してください。"));
    EXPECT_FALSE(answers.messages[0].text.contains(u'\\'));

    answers.answer(ui::Answer::Yes);
    ASSERT_TRUE(DeleteBuildData(ui::Seam(), kind, 1).Changed());
    EXPECT_EQ(ReadFile(outside), QByteArray("keep"));
}

TEST_F(BuildFiles, EmptyingTheFileRowAsksThenForgetsTheFileAndTrashesIt)
{
    const QString kind = QStringLiteral("b_proce");
    NewItem(kind, QStringLiteral("Writer"));
    ASSERT_TRUE(ReplaceBuildDataFile(ui::Seam(), kind, 1, Source(QStringLiteral("p.pdf"), "p")).Changed());
    const QString software = GridValue(kind, 1, 6);
    const std::size_t before = announced.size();

    answers.answer(ui::Answer::No);
    EXPECT_TRUE(SaveBuildDataGrid(ui::Seam(), kind, 1, 5, QString()).refused);
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName")), QStringLiteral("p.pdf"));
    EXPECT_EQ(announced.size(), before);

    answers.answer(ui::Answer::Yes);
    const GridSave saved = SaveBuildDataGrid(ui::Seam(), kind, 1, 5, QString());
    EXPECT_FALSE(saved.refused);
    EXPECT_EQ(saved.value, QString());
    EXPECT_EQ(answers.messages.last().text,
              QStringLiteral("選択された資料 '新しい資料1' のファイル 'p.pdf' を削除しますか?\r\n\r\n"
                             "(削除したファイルはごみ箱へ移動します。)"));
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName, DataFileNameJP, SoftwareName")),
              QStringLiteral("|P.PDF|") + software);
    // The software row is emptied with the file; the record keeps it for the next fill.
    EXPECT_EQ(saved.otherRows, (std::vector<std::pair<int, QString>>{{6, QString()}}));
    EXPECT_EQ(InTrash(QStringLiteral("p.pdf")), QByteArray("p"));
    ASSERT_EQ(announced.size(), before + 1);
    ASSERT_TRUE(announced.back().row);
    EXPECT_TRUE(announced.back().row->file.isEmpty());

    // A file already gone is forgotten without a question.
    Exec(QStringLiteral("UPDATE tBUILD_PROCESS SET DataFileName='gone.pdf'"));
    const int asked = int(answers.messages.size());
    EXPECT_TRUE(ClearBuildDataFile(ui::Seam(), kind, 1));
    EXPECT_EQ(int(answers.messages.size()), asked);
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName")), QString());
}

TEST_F(BuildFiles, OriginalFilesTakeFreeNamesNextPositionsAndIdsAfterTheWholeTable)
{
    const QString kind = QStringLiteral("b_mater");
    NewItem(kind);
    NewItem(kind);
    const QString org = project + QStringLiteral("/B_MATERIAL/ORG");
    WriteFile(org + QStringLiteral("/doc.xls"), "existing");
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral("INSERT INTO tBUILD_MATERIAL_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (?, 1, ?, ?, 0)"),
             {i, QStringLiteral("f%1").arg(i), i});
    Exec(QStringLiteral("INSERT INTO tBUILD_MATERIAL_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (4, 2, 'x', 1, 0)"));

    CString chosen;
    chosen.Add(Source(QStringLiteral("doc.xls"), "one"));
    chosen.Add(NewScratchFolder(QStringLiteral("bld-b")) + QStringLiteral("/missing.xls"));
    chosen.Add(WriteFile(NewScratchFolder(QStringLiteral("bld-c")) + QStringLiteral("/doc.xls"), "two"));
    const RecordChange change = AddBuildOrgFiles(ui::Seam(), 1, chosen, kind);
    EXPECT_EQ(OrgRows(kind).mid(4), (QStringList{QStringLiteral("5|1|doc-1.xls|4"), QStringLiteral("6|1|doc-2.xls|5")}));
    EXPECT_EQ(ReadFile(org + QStringLiteral("/doc-2.xls")), QByteArray("two"));
    EXPECT_EQ(FileRows(kind, 1), (QStringList{QStringLiteral("fileb_mater1=  1"), QStringLiteral("fileb_mater2=  2"),
                                              QStringLiteral("fileb_mater3=  3"), QStringLiteral("fileb_mater5=  4"),
                                              QStringLiteral("fileb_mater6=  5")}));
    // The item's row counts its files now.
    EXPECT_EQ(change.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(change.record, BuildItemRef(kind, 1));
    ASSERT_TRUE(change.row);
    EXPECT_EQ(Text(BuildDataListLayout(kind), *change.row, "filecount"), QStringLiteral("  5"));
    // A file row stands for its file, the path kept for the views; a file that is not there keeps its row.
    const ListContent files = FillBuildOrgFileList(1, kind);
    EXPECT_EQ(files.rows[0].ref.kind, ItemKind::File);
    EXPECT_EQ(files.rows[0].ref.fileId, 1);
    EXPECT_EQ(files.rows[0].ref.recordId, 1);
    EXPECT_EQ(files.rows[0].file.Path(), GetBuildOrgFolder(kind) + QStringLiteral("\\f1"));
    EXPECT_EQ(files.layout.paddedKeys, (QStringList{QStringLiteral("vno"), QStringLiteral("FileSize")}));

    // Nothing that could be copied adds nothing and announces nothing.
    CString gone;
    gone.Add(NewScratchFolder(QStringLiteral("bld-d")) + QStringLiteral("/missing.xls"));
    const std::size_t before = announced.size();
    EXPECT_FALSE(AddBuildOrgFiles(ui::Seam(), 2, gone, kind).Changed());
    EXPECT_EQ(announced.size(), before);
}

TEST_F(BuildFiles, DeletingAnOriginalFileClosesTheGapInEveryItem)
{
    const QString kind = QStringLiteral("b_othrs");
    NewItem(kind);
    NewItem(kind);
    // Files 1-8: item 1 holds 1, 2, 5, 6; item 2 holds 3, 4, 7, 8.
    const int owner[] = {0, 1, 1, 2, 2, 1, 1, 2, 2};
    const int vno[] = {0, 1, 2, 1, 2, 3, 4, 3, 4};
    for (int i = 1; i <= 8; ++i) {
        Exec(QStringLiteral("INSERT INTO tBUILD_OTHRS_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (?, ?, ?, ?, 0)"),
             {i, owner[i], QStringLiteral("o%1.txt").arg(i), vno[i]});
        WriteFile(project + QStringLiteral("/B_OTHRS/ORG/o%1.txt").arg(i), "o");
    }
    answers.answer(ui::Answer::Yes);
    const RecordChange change = DeleteBuildOrgFiles(ui::Seam(), kind, 5);
    EXPECT_EQ(OrgRows(kind), (QStringList{QStringLiteral("1|1|o1.txt|1"), QStringLiteral("2|1|o2.txt|2"),
                                          QStringLiteral("3|2|o3.txt|1"), QStringLiteral("4|2|o4.txt|2"),
                                          QStringLiteral("5|1|o6.txt|3"), QStringLiteral("6|2|o7.txt|3"),
                                          QStringLiteral("7|2|o8.txt|4")}));
    EXPECT_EQ(FileRows(kind, 1), (QStringList{QStringLiteral("fileb_othrs1=  1"), QStringLiteral("fileb_othrs2=  2"),
                                              QStringLiteral("fileb_othrs5=  3")}));
    EXPECT_FALSE(FilesIn(QStringLiteral("B_OTHRS/ORG")).contains(QStringLiteral("o5.txt")));
    EXPECT_EQ(change.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(change.record, BuildItemRef(kind, 1));
    EXPECT_EQ(change.moved, (std::map<int, int>{{6, 5}, {7, 6}, {8, 7}}));
    ASSERT_TRUE(change.row);
    EXPECT_EQ(Text(BuildDataListLayout(kind), *change.row, "filecount"), QStringLiteral("  3"));

    answers.answer(ui::Answer::No);
    EXPECT_FALSE(DeleteBuildOrgFiles(ui::Seam(), kind, 1).Changed());
    EXPECT_EQ(OrgRows(kind).size(), 7);
}

TEST_F(BuildFiles, NewOrderOfAnItemsFilesSwapsIdsAndPositions)
{
    const QString kind = QStringLiteral("b_maint");
    NewItem(kind);
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral("INSERT INTO tBUILD_MAINT_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (?, 1, ?, ?, 0)"),
             {i, QStringLiteral("m%1").arg(i), i});
    const RecordChange change = RenumberBuildOrgFiles(ui::Seam(), kind, 1, {0, 3, 2, 1});
    EXPECT_EQ(OrgRows(kind), (QStringList{QStringLiteral("1|1|m3|1"), QStringLiteral("2|1|m2|2"), QStringLiteral("3|1|m1|3")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM tBUILD_MAINT_ORGFILES WHERE flags1<>0")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(change.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(change.moved, (std::map<int, int>{{1, 3}, {3, 1}}));
    EXPECT_EQ(FileRows(kind, 1), (QStringList{QStringLiteral("fileb_maint1=  1"), QStringLiteral("fileb_maint2=  2"),
                                              QStringLiteral("fileb_maint3=  3")}));
}

// The files of an item that another program changed meanwhile are not renumbered.
TEST_F(BuildFiles, ANewOrderOfFilesOtherThanTheListShowedChangesNothing)
{
    const QString kind = QStringLiteral("b_maint");
    NewItem(kind);
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral("INSERT INTO tBUILD_MAINT_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (?, 1, ?, ?, 0)"),
             {i, QStringLiteral("m%1").arg(i), i});
    const ShownRows shown = test::ShownOf(FillBuildOrgFileList(1, kind));
    Exec(QStringLiteral("UPDATE tBUILD_MAINT_ORGFILES SET FileName='other' WHERE ID=2"));
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(RenumberBuildOrgFiles(ui::Seam(), kind, 1, {0, 3, 2, 1}, shown).Changed());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")));
    EXPECT_EQ(OrgRows(kind), (QStringList{QStringLiteral("1|1|m1|1"), QStringLiteral("2|1|other|2"), QStringLiteral("3|1|m3|3")}));
}

TEST_F(BuildFiles, FileInformationIsSavedOnlyForARowThatStillExists)
{
    const QString kind = QStringLiteral("b_sched");
    NewItem(kind);
    Exec(QStringLiteral("INSERT INTO tBUILD_SCHEDULE_ORGFILES (ID, DataID, FileName, FileNameJP, SoftwareName, vno, flags1) "
                        "VALUES (1, 1, 's.xls', 'JP', 'Old', 1, 0)"));
    EXPECT_FALSE(EditBuildOrgFileInfo(ui::Seam(), {}, kind, 1).Changed()); // no dialog given
    const OrgFileInfoDialog dialog = [](OrgFileInfo &info) {
        EXPECT_TRUE(info.path.endsWith(QStringLiteral("B_SCHEDULE\\ORG\\s.xls")));
        info.softwareName = QStringLiteral("Calc 7");
        info.fileNameJP = QStringLiteral("changed");
        return true;
    };
    const RecordChange change = EditBuildOrgFileInfo(ui::Seam(), dialog, kind, 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT FileNameJP, SoftwareName FROM tBUILD_SCHEDULE_ORGFILES")),
              QStringList{QStringLiteral("JP|Calc 7")});
    EXPECT_EQ(GetCandidateList(54, QStringLiteral("|")), QStringLiteral("|Calc 7"));
    // The file list shows the file again and keeps it selected.
    EXPECT_EQ(change.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(change.record, BuildItemRef(kind, 1));
    EXPECT_EQ(change.selectFileId, 1);
    EXPECT_FALSE(EditBuildOrgFileInfo(ui::Seam(), dialog, kind, 2).Changed());
}

TEST_F(BuildFiles, AddedFilesGoWhereTheSelectionAndTheStandardSay)
{
    SetIndexRule(14);
    const QString kind = QStringLiteral("b_plan");
    const CategoryItem folder{QLatin1String(category::Build), ItemKind::Folder, CategoryScope{0, 0, kind}, 0, 0};
    auto request = [&](CategoryItem node, std::int32_t rowId, bool rowCase, int gridRow, bool fileListFocused,
                       QStringList files) {
        AddFilesRequest r;
        r.node = node;
        r.row = rowId ? BuildItemRef(kind, rowId) : CategoryItem{};
        r.rowCase = rowCase;
        r.gridRow = gridRow;
        r.fileListFocused = fileListFocused;
        r.files = files;
        return r;
    };
    const QString a = Source(QStringLiteral("計画書.pdf"), "a"), b = Source(QStringLiteral("b.dwg"), "b"),
                  c = Source(QStringLiteral("c.pdf"), "c");

    // The kind's folder with the tree focused: a new item named after the first file, which becomes its data file.
    RecordChange change = AddBuildDataFiles(ui::Seam(), request(folder, 0, false, -1, false, {a}));
    EXPECT_EQ(change.kind, RecordChange::Kind::Added);
    EXPECT_EQ(Item(kind, QStringLiteral("DataName, DataFileName")), QStringLiteral("計画書|計画書.pdf"));
    ASSERT_TRUE(change.row);
    EXPECT_EQ(Text(BuildDataListLayout(kind), *change.row, "DataFileName"), QStringLiteral("計画書.pdf"));
    EXPECT_EQ(announced.size(), 1u);

    // The item's row: original files, unless the grid's file row asks for its data file.
    change = AddBuildDataFiles(ui::Seam(), request(folder, 1, true, 2, false, {b, c}));
    EXPECT_EQ(change.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(OrgRows(kind), (QStringList{QStringLiteral("1|1|b.dwg|1"), QStringLiteral("2|1|c.pdf|2")}));
    answers.answer(ui::Answer::Ok);
    change = AddBuildDataFiles(ui::Seam(), request(folder, 1, true, 5, false, {c}));
    EXPECT_EQ(change.kind, RecordChange::Kind::Edited);
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName")), QStringLiteral("c.pdf"));
    // The file list focused, the file row adds original files too.
    AddBuildDataFiles(ui::Seam(), request(folder, 1, true, 5, true, {a}));
    EXPECT_EQ(OrgRows(kind).size(), 3);

    // An item's node: the id is the node's, whatever row the list had.
    const CategoryItem node = BuildItemRef(kind, 1);
    change = AddBuildDataFiles(ui::Seam(), request(node, 9, true, 0, false, {b}));
    EXPECT_EQ(change.record, node);
    EXPECT_EQ(OrgRows(kind).size(), 4);
    // With the tree focused an item's node makes a new item of its kind.
    change = AddBuildDataFiles(ui::Seam(), request(node, 0, false, -1, false, {b}));
    EXPECT_EQ(change.record, BuildItemRef(kind, 2));
    EXPECT_EQ(Item(kind, QStringLiteral("DataName, DataFileName"), 2), QStringLiteral("b|b.dwg"));

    // Under another standard no grid row is the file row.
    SetIndexRule(11);
    AddBuildDataFiles(ui::Seam(), request(folder, 1, true, 5, false, {b}));
    EXPECT_EQ(OrgRows(kind).size(), 5);
    EXPECT_EQ(Item(kind, QStringLiteral("DataFileName")), QStringLiteral("c.pdf"));
}

TEST_F(BuildFiles, OneFileIsAskedForWhereOnlyOneIsUsed)
{
    SetIndexRule(14);
    struct Case
    {
        const char *kind;
        ItemKind node;
        bool rowCase;
        int gridRow;
        bool fileListFocused;
        bool one;
    };
    const Case cases[] = {
        {"b_plan", ItemKind::Folder, false, -1, false, true}, // a new item from the file
        {"b_plan", ItemKind::Record, false, -1, false, true}, // a new item beside the selected one
        {"b_plan", ItemKind::Folder, true, 5, false, true},   // the item's data file
        {"b_drawf", ItemKind::Record, true, 10, false, true},
        {"b_drawf", ItemKind::Record, true, 5, false, false}, // original files
        {"b_plan", ItemKind::Folder, true, 5, true, false},
        {"b_plan", ItemKind::Folder, true, 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ' ' << int(c.node) << ' ' << c.rowCase << ' ' << c.gridRow);
        AddFilesRequest request;
        request.node = BuildItemRef(QLatin1String(c.kind), 1);
        request.node.kind = c.node;
        request.rowCase = c.rowCase;
        request.gridRow = c.gridRow;
        request.fileListFocused = c.fileListFocused;
        EXPECT_EQ(BuildAddTakesOneFile(request), c.one);
    }
}

TEST_F(BuildFiles, AUsersRoundThroughEveryKindLeavesNothingBehind)
{
    const char *kinds[] = {"b_plan", "b_sched", "b_meet", "b_mater", "b_proce",
                           "b_inspe", "b_salva", "b_maint", "b_othrs", "b_drawf"};
    for (const char *k : kinds) {
        const QString kind = QLatin1String(k);
        SCOPED_TRACE(k);
        const std::int32_t id = NewItem(kind);
        ASSERT_EQ(id, 1);
        ASSERT_TRUE(ReplaceBuildDataFile(ui::Seam(), kind, id, Source(QStringLiteral("data.pdf"))).Changed());
        answers.answer(ui::Answer::Ok);
        ASSERT_TRUE(ReplaceBuildDataFile(ui::Seam(), kind, id, Source(QStringLiteral("second.pdf"))).Changed());
        CString org;
        org.Add(Source(QStringLiteral("original.dwg")));
        ASSERT_TRUE(AddBuildOrgFiles(ui::Seam(), id, org, kind).Changed());
        EXPECT_FALSE(SaveBuildDataGrid(ui::Seam(), kind, id, IsBuildDrawfKind(kind) ? 0 : 2, QStringLiteral("名称変更")).refused);
        EXPECT_EQ(Item(kind, QStringLiteral("DataName, DataFileName")), QStringLiteral("名称変更|second.pdf"));
        answers.answer(ui::Answer::Yes);
        ASSERT_TRUE(DeleteBuildData(ui::Seam(), kind, id).Changed());
        EXPECT_EQ(CountBuildDataItems(kind), 0);
    }
    QStringList left;
    for (QDirIterator it(project, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        // The work folder keeps its lock file for the next change; no journal is left in it.
        if (!QFileInfo(path).fileName().startsWith(QStringLiteral("index.dt")) && !path.endsWith(QStringLiteral("/~dtwork/lock")))
            left << path;
    }
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

} // namespace
