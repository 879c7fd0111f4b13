// Special-provision files and the original files of the civil records on real temporary
// projects: free names in the folder, ids kept 1..N after deletions, renumbering, and the trash.
#include "CategoryTestProject.h"
#include "ShownList.h"

#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "categories/mdlRuleFiles.h"
#include "categories/mdlRuleSpec.h"
#include "common/CString.h"
#include "platform/dao/Dao.h"
#include "platform/fs/FileOps.h"
#include "views/CategoryContentView.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTreeWidget>
#include <functional>
#include <sqlite3.h>
#include <utility>

using namespace dt;
using dt::test::CategoryProject;

namespace DT_FILE_LOCAL {

// Special-provision tests go through three views of the same files: the RecordChange a call
// returns, the table as rows() reads it, and the names in DRAWINGS/SPEC. An add or a delete
// touches both the table and the folder, so tests that check only one of them could miss a
// half-done step.
class SpecFiles : public CategoryProject
{
protected:
    CString paths(std::initializer_list<QString> list)
    {
        CString c;
        for (const QString &p : list)
            c.Add(p);
        return c;
    }
    // A row comes back as one string, such as "2:SPEC01-1.PDF:2" for id, name and plain number.
    // The order by id makes a gap, a swap or a number that no longer follows its id show up in a
    // single comparison.
    static QStringList rows() { return column(QStringLiteral("SELECT id || ':' || FileName || ':' || vno FROM tDRAWING_S_SPECFILES ORDER BY id")); }
    // The keys of the added rows, the first one's and then the others'.
    static QStringList addedKeys(const RecordChange &change)
    {
        QStringList keys;
        // The first added row is optional; when it is unset, the keys come from moreRows alone,
        // and a change without rows gives an empty list.
        if (change.row)
            keys << change.row->key;
        for (const ListRow &row : change.moreRows)
            keys << row.key;
        return keys;
    }
};

TEST_F(SpecFiles, AddingTheSameFileTwiceStoresItUnderTheNextFreeNameAndSkipsMissingOnes)
{
    const QString spec = source(QStringLiteral("SPEC01.PDF"));
    const RecordChange first = AddSpecFiles(ui::Seam(), paths({spec}));
    EXPECT_EQ(first.kind, RecordChange::Kind::Added);
    EXPECT_EQ(first.record, (CategoryItem{QLatin1String(category::Spec), ItemKind::Record, {}, 1, 0}));
    EXPECT_EQ(addedKeys(first), QStringList{QStringLiteral("docspec1")});
    // A copy of the same name lies in another folder of the sources.
    const QString again = test::WriteFile(test::NewScratchFolder() + QStringLiteral("/SPEC01.PDF"), "second");
    const QString third = source(QStringLiteral("SPEC02.PDF"));
    // The missing path stands between two existing ones to show that it uses up no id: the stored
    // files get 2 and 3, not 2 and 4.
    const RecordChange more = AddSpecFiles(ui::Seam(), paths({again, sourceFolder + QStringLiteral("/gone.pdf"), third}));
    EXPECT_EQ(addedKeys(more), (QStringList{QStringLiteral("docspec2"), QStringLiteral("docspec3")}));
    // SPEC01.PDF is already taken in the project folder, so the second copy gets "-1" before its
    // extension, while SPEC02.PDF is free and keeps its name.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:SPEC01.PDF:1"), QStringLiteral("2:SPEC01-1.PDF:2"),
                                   QStringLiteral("3:SPEC02.PDF:3")}));
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGS/SPEC")),
              (QStringList{QStringLiteral("SPEC01-1.PDF"), QStringLiteral("SPEC01.PDF"), QStringLiteral("SPEC02.PDF")}));
    EXPECT_EQ(CountSpecFiles(), 3);
    // The row shows the file's name and its plain number; the views read the rest from the file.
    ASSERT_TRUE(more.row.has_value());
    const ListLayout layout = SpecListLayout();
    EXPECT_EQ(more.row->texts.value(layout.IndexOf(QStringLiteral("FileName"))), QStringLiteral("SPEC01-1.PDF"));
    EXPECT_EQ(more.row->texts.value(layout.IndexOf(QStringLiteral("vno"))), QStringLiteral("2"));
    EXPECT_TRUE(FileFactsOf(more.row->file.Path()).exists);
    EXPECT_EQ(FillSpecFileList().rows.size(), 3u);
    // Nothing added, nothing changed.
    EXPECT_FALSE(AddSpecFiles(ui::Seam(), paths({sourceFolder + QStringLiteral("/gone.pdf")})).Changed());
}

// The project's work folder cannot be made (a file stands under its name): the add is refused and
// the box says why in its own words.
TEST_F(SpecFiles, AnAddWhoseWorkFilesCannotBeWrittenSaysSoAndAddsNothing)
{
    test::WriteFile(project + QStringLiteral("/~dtwork"), "not a folder");
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(AddSpecFiles(ui::Seam(), paths({source(QStringLiteral("SPEC01.PDF"))})).Changed());
    // The count is asserted, not just expected, because the next check indexes the list and must
    // not run on an empty one.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("工事データのフォルダーに作業用のファイルを書き込めません。")))
        << answers.messages[0].text.toStdString();
    // A refused add has to leave neither a row nor a copy, so both the table and the folder are
    // looked at.
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(filesIn(QStringLiteral("DRAWINGS/SPEC")).isEmpty());
}

TEST_F(SpecFiles, DeletingTwoOfFiveAsksOnceAndClosesTheGaps)
{
    // One file goes in per call, so s1.pdf to s5.pdf get the ids 1 to 5 in that order. The
    // deletion below relies on this when it names files by id.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(AddSpecFiles(ui::Seam(), paths({source(QStringLiteral("s%1.pdf").arg(i))})).Changed());
    ui::ScriptedAnswerer answers;
    // Answers are used up in order: No goes to the first delete, which must change nothing, and
    // Yes to the second.
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    EXPECT_FALSE(DeleteSpecFiles(ui::Seam(), {2, 4}).Changed());
    EXPECT_EQ(rows().size(), 5);
    const RecordChange deleted = DeleteSpecFiles(ui::Seam(), {2, 4});
    // Each of the two calls asks one question for both files, so index 1 is the question of the
    // second call.
    EXPECT_EQ(answers.messages[1].text,
              QStringLiteral("選択された 2 個のファイルを削除してもよろしいですか?\r\n\r\n(削除したファイルはごみ箱へ移動します。)"));
    // With ids 2 and 4 gone, s1.pdf stays at 1, s3.pdf moves from 3 to 2 and s5.pdf from 5 to 3.
    // The plain number is rewritten along with the id.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:s1.pdf:1"), QStringLiteral("2:s3.pdf:2"), QStringLiteral("3:s5.pdf:3")}));
    // Both rows go; the others take their new ids as plain numbers.
    EXPECT_EQ(deleted.kind, RecordChange::Kind::Deleted);
    EXPECT_EQ(deleted.record.recordId, 2);
    EXPECT_EQ(deleted.moreDeleted, std::vector<std::int32_t>{4});
    // The map goes from old id to new id and holds just the rows that moved: id 1 keeps its place
    // and is absent, and the deleted ids are reported in record and moreDeleted instead.
    EXPECT_EQ(deleted.moved, (std::map<int, int>{{3, 2}, {5, 3}}));
    EXPECT_EQ(deleted.numberKey, QStringLiteral("vno"));
    EXPECT_EQ(deleted.numberWidth, 0);
    EXPECT_TRUE(trashed().contains(QStringLiteral("s2.pdf")));
    EXPECT_TRUE(trashed().contains(QStringLiteral("s4.pdf")));
}

TEST_F(SpecFiles, RenumberingSwapsTwoFilesAndLeavesNoMark)
{
    for (int i = 1; i <= 2; ++i)
        AddSpecFiles(ui::Seam(), paths({source(QStringLiteral("s%1.pdf").arg(i))}));
    // The vector is indexed by old id and gives the new one; slot 0 is a filler because ids start
    // at 1. A swap reads the same in both directions, so the direction is pinned down by the
    // three-file renumbering in the OrgFiles tests.
    const RecordChange renumbered = RenumberSpecFiles(ui::Seam(), {0, 2, 1});
    EXPECT_EQ(renumbered.moved, (std::map<int, int>{{1, 2}, {2, 1}}));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:s2.pdf:1"), QStringLiteral("2:s1.pdf:2")}));
    // Renumbering must leave flags1 at 0 in the whole table; a value left behind would be counted
    // here.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM tDRAWING_S_SPECFILES WHERE flags1<>0")), QStringList{QStringLiteral("0")});
}

// A special-provision list that no longer shows the stored names is not renumbered.
TEST_F(SpecFiles, ARenumberingOfFilesOtherThanTheListShowedChangesNothing)
{
    for (int i = 1; i <= 2; ++i)
        AddSpecFiles(ui::Seam(), paths({source(QStringLiteral("s%1.pdf").arg(i))}));
    // The snapshot must be taken before the UPDATE. Taken afterwards, it would agree with the
    // table and the renumbering would go through.
    const ShownRows shown = test::ShownOf(FillSpecFileList());
    exec(QStringLiteral("UPDATE tDRAWING_S_SPECFILES SET FileName='other.pdf' WHERE id=1"));
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(RenumberSpecFiles(ui::Seam(), {0, 2, 1}, shown).Changed());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")));
    // The other program's name stays and the order is untouched: the refusal neither swaps the
    // rows nor puts the old name back.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:other.pdf:1"), QStringLiteral("2:s2.pdf:2")}));
}

// Another program on the same project, through a connection of its own.
struct OtherProgram
{
    // The database is opened by the name of the one this program has open, so both connections
    // work on one file and lock each other out. The project must therefore be open before this
    // object is made, and workspace must stay declared before db, which is opened through it.
    dao::WorkspacePtr workspace = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    dao::DatabasePtr db = workspace->OpenDatabase(GetProjectDB()->Name());
    // A test that stops at a failed ASSERT may leave the add uncommitted; rolling it back before
    // closing releases the project. The depth is checked because a test that ran to its end has
    // already committed.
    ~OtherProgram()
    {
        if (workspace->TransactionDepth() > 0)
            workspace->Rollback();
        db->Close();
    }
    // Half-way through its own add: its copy in place and its row written, not committed yet.
    void addingSpecFile(const QString &folder, const QString &name, int id, const QByteArray &bytes)
    {
        // The INSERT inside this transaction takes SQLite's write lock and keeps it until the test
        // commits or the destructor rolls back. The file is not part of the transaction, so it is
        // visible in the folder at once while the row is not. The id also serves as the plain
        // number.
        workspace->BeginTrans();
        db->Execute(QStringLiteral("INSERT INTO tDRAWING_S_SPECFILES (id, FileName, vno) VALUES (?, ?, ?)"), {id, name, id});
        test::WriteFile(folder + QLatin1Char('/') + name, bytes);
    }
};

// While this program waits for the project, the step runs once, as another program would.
int runWhileWaiting(void *step, int tries)
{
    // SQLite calls the handler again for as long as the lock stands. The exchange empties the
    // caller's function before running it, so later calls find nothing to run and just wait.
    if (auto &run = *static_cast<std::function<void()> *>(step))
        std::exchange(run, nullptr)();
    QThread::msleep(5);
    // Nonzero tells SQLite to try again, zero to give up with a busy error. SQLite counts tries
    // from 0, so 400 retries of 5 ms each allow about two seconds before the wait fails instead of
    // hanging the test.
    return tries < 400 ? 1 : 0;
}

// The other program commits its add while this one is between reading the table and writing it.
TEST_F(SpecFiles, AnAddWaitsForAnotherProgramsAddAndTakesTheNextIdAndAFreeName)
{
    const QString folder = project + QStringLiteral("/DRAWINGS/SPEC");
    OtherProgram other;
    other.addingSpecFile(folder, QStringLiteral("X1.PDF"), 1, "theirs");
    std::function<void()> step = [&] { other.workspace->CommitTrans(); };
    // The other program's row is still uncommitted here, so the add below meets the lock, and the
    // handler commits that row during the wait.
    sqlite3_busy_handler(GetProjectDB()->handle(), &runWhileWaiting, &step);
    ui::ScriptedAnswerer answers;
    const RecordChange added = AddSpecFiles(ui::Seam(), paths({source(QStringLiteral("X1.PDF"), "ours")}));
    // A connection has one busy handler, so setting the timeout also removes the test's own. It
    // must not stay installed, as it points to the local step.
    sqlite3_busy_timeout(GetProjectDB()->handle(), dao::DBEngine::BusyTimeout());

    EXPECT_TRUE(added.Changed());
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    // The id was chosen after the wait: had it come from the table as it stood before the commit,
    // both files would claim id 1.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:X1.PDF:1"), QStringLiteral("2:X1-1.PDF:2")}));
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGS/SPEC")), (QStringList{QStringLiteral("X1-1.PDF"), QStringLiteral("X1.PDF")}));
    // The contents tell the two files apart: names alone would not show whether the other
    // program's copy had been overwritten.
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/X1.PDF")), QByteArray("theirs"));
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/X1-1.PDF")), QByteArray("ours"));
    EXPECT_EQ(GetTransDepth(), 0);
}

// While the question is open another program deletes the file and starts adding one of the same
// name, and holds the project past this program's wait: the delete is refused as busy, and the other
// program's new file stays for the record it commits.
TEST_F(SpecFiles, ADeleteRefusedWhileAnotherProgramHoldsTheProjectLeavesThatProgramsNewFileOfTheName)
{
    const QString folder = project + QStringLiteral("/DRAWINGS/SPEC");
    ASSERT_TRUE(AddSpecFiles(ui::Seam(), paths({source(QStringLiteral("X1.PDF"), "first")})).Changed());
    const QStringList trashedBefore = trashed();
    OtherProgram other;
    struct Interrupting : ui::ScriptedAnswerer
    {
        std::function<void()> step;
        // The step runs before the scripted answer is given, which places it between the question
        // and the Yes. It is emptied first, so the later busy message does not run it again.
        ui::Answer message(QWidget *owner, const ui::MessageRequest &request) override
        {
            if (step)
                std::exchange(step, nullptr)();
            return ui::ScriptedAnswerer::message(owner, request);
        }
    } answers;
    answers.step = [&] {
        // The order matters: the old row and file go first, and the add comes last because it
        // opens the transaction that still holds the project when the delete tries to write.
        other.db->Execute(QStringLiteral("DELETE FROM tDRAWING_S_SPECFILES WHERE id=1"));
        QFile::remove(folder + QStringLiteral("/X1.PDF"));
        other.addingSpecFile(folder, QStringLiteral("X1.PDF"), 1, "theirs");
    };
    answers.answer(ui::Answer::Yes);
    // The wait ends at once, as the busy timeout would once it ran out.
    sqlite3_busy_handler(GetProjectDB()->handle(), [](void *, int) { return 0; }, nullptr);
    EXPECT_FALSE(DeleteSpecFiles(ui::Seam(), {1}).Changed());
    sqlite3_busy_timeout(GetProjectDB()->handle(), dao::DBEngine::BusyTimeout());
    // The first message is the delete question, the second the refusal.
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[1].text.contains(QStringLiteral("ほかの処理が使用中のため操作できません"))) << answers.messages[1].text.toStdString();
    other.workspace->CommitTrans();

    EXPECT_EQ(rows(), QStringList{QStringLiteral("1:X1.PDF:1")});
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/X1.PDF")), QByteArray("theirs"));
    // The trash is compared with its earlier state because a file wrongly moved there would be the
    // other program's new one.
    EXPECT_EQ(trashed(), trashedBefore);
    EXPECT_EQ(GetTransDepth(), 0);
}

// A row whose file is gone from the folder still owns its name: a new file takes the next one.
TEST_F(SpecFiles, ANameARowStillHoldsIsNotGivenToANewFile)
{
    exec(QStringLiteral("INSERT INTO tDRAWING_S_SPECFILES (id, FileName, vno) VALUES (1, 'X1.PDF', 1)"));
    ASSERT_TRUE(AddSpecFiles(ui::Seam(), paths({source(QStringLiteral("x1.pdf"), "new")})).Changed());
    // Names are compared without regard to case: x1.pdf clashes with the row's X1.PDF, and the new
    // file keeps its own spelling in x1-1.pdf.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:X1.PDF:1"), QStringLiteral("2:x1-1.pdf:2")}));
}

// The first number given to the original-file functions selects the kind of record: here 18 works
// on tMEET_ORGFILES, 24 on tPLAN_ORGFILES and 35 on tOTHRS_ORGFILES, while 99 matches none. rows()
// reads just the first of these tables, so tests on the others bring their own queries.
class OrgFiles : public CategoryProject
{
protected:
    CString one(const QString &p)
    {
        CString c;
        c.Add(p);
        return c;
    }
    static QStringList rows() { return column(QStringLiteral("SELECT ID || ':' || MeetID || ':' || FileName || ':' || vno FROM tMEET_ORGFILES ORDER BY ID")); }
};

TEST_F(OrgFiles, AddedFilesGetFreeNamesTheirPlainNameAsTitleAndNumbersAfterTheWholeTable)
{
    EXPECT_EQ(AddOrgFiles(ui::Seam(), 18, 2, one(source(QStringLiteral("議事録.doc")))), 1);
    const QString again = test::WriteFile(test::NewScratchFolder() + QStringLiteral("/議事録.doc"), "2");
    std::vector<std::int32_t> added;
    EXPECT_EQ(AddOrgFiles(ui::Seam(), 18, 1, one(again), &added), 1);
    EXPECT_EQ(added, std::vector<std::int32_t>{2});
    // IDs run through the whole table, but the display number starts at 1 within each record: the
    // second file has ID 2 and number 1, being the first of record 1. The name must be free across
    // records, since they share one folder.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:2:議事録.doc:1"), QStringLiteral("2:1:議事録-1.doc:1")}));
    // Both texts come from the plain name of the source, without the extension and without the
    // "-1" given to the stored copy.
    EXPECT_EQ(column(QStringLiteral("SELECT FileNameJP || '|' || Naiyo FROM tMEET_ORGFILES WHERE ID=2")),
              QStringList{QStringLiteral("議事録|議事録")});
    EXPECT_EQ(AddOrgFiles(ui::Seam(), 99, 1, one(again)), 0);

    // The file list of record 1: the stored path of each file, its display number right-aligned.
    const ListContent list = FillOrgFileList(18, 1);
    EXPECT_EQ(list.layout.firstKey, QStringLiteral("vno"));
    EXPECT_EQ(list.layout.paddedKeys, (QStringList{QStringLiteral("vno"), QStringLiteral("FileSize")}));
    ASSERT_EQ(list.rows.size(), 1u);
    // The key is built from the file's ID, 2, and not from its display number, 1.
    EXPECT_EQ(list.rows[0].key, QStringLiteral("filemeet2"));
    EXPECT_EQ(list.rows[0].file.Path(), GetMeetOrgFolder() + QStringLiteral("\\議事録-1.doc"));
    EXPECT_EQ(list.rows[0].texts.value(list.layout.IndexOf(QStringLiteral("vno"))), QStringLiteral("  1"));
    EXPECT_EQ(list.rows[0].ref.fileId, 2);
    EXPECT_TRUE(FillOrgFileList(99, 1).rows.empty());
}

TEST_F(OrgFiles, FilesTheDatabaseRefusesLeaveNoCopiesBehind)
{
    struct Case
    {
        // The adders report differently, one a count and the other a RecordChange, so the second
        // is turned into 0 or 1 and both can be compared with 0.
        const char *table, *folder;
        std::function<std::int32_t(const CString &)> add;
    };
    const Case cases[] = {
        {"tMEET_ORGFILES", "MEET/ORG", [](const CString &files) { return AddOrgFiles(ui::Seam(), 18, 1, files); }},
        {"tDRAWING_S_SPECFILES", "DRAWINGS/SPEC", [](const CString &files) { return std::int32_t(AddSpecFiles(ui::Seam(), files).Changed()); }},
    };
    ui::ScriptedAnswerer answers;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // The trigger makes SQLite refuse the INSERT while reading and deleting still work, so the
        // add fails at the point where its row should be stored.
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(QLatin1String(c.table)));
        CString files;
        files.Add(source(QStringLiteral("a.doc")));
        files.Add(source(QStringLiteral("b.doc")));
        EXPECT_EQ(c.add(files), 0);
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table))), QStringList{QStringLiteral("0")});
        EXPECT_TRUE(filesIn(QLatin1String(c.folder)).isEmpty());
        EXPECT_EQ(GetTransDepth(), 0);
        // The next round creates a trigger of the same name, which would fail if this one were
        // still there.
        exec(QStringLiteral("DROP TRIGGER refuse"));
    }
}

TEST_F(OrgFiles, AnAddedFileKeepsTheDayItsAuthorSavedItAndNeverReplacesAFileOnTheWay)
{
    const QString written = source(QStringLiteral("工程.xls"), "sheet");
    const QDateTime saved(QDate(2006, 4, 1), QTime(10, 0));
    {
        // ReadWrite opens the file without emptying it. The block closes it before the add, so the
        // copy is made from a finished file with its date already set.
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(saved, QFileDevice::FileModificationTime);
    }
    ASSERT_EQ(AddOrgFiles(ui::Seam(), 18, 1, one(written)), 1);
    const QString copy = project + QStringLiteral("/MEET/ORG/工程.xls");
    EXPECT_EQ(QFileInfo(copy).lastModified(), saved);

    // The copying step takes only a free name: a file already there stays as it was.
    EXPECT_FALSE(fs::CopyFileKeepingDate(source(QStringLiteral("other.xls"), "other"), copy));
    EXPECT_EQ(test::ReadFile(copy), QByteArray("sheet"));
}

TEST_F(OrgFiles, DeletingFileTwoMovesTheLaterFileDownAndRenumbersTheRecordsFiles)
{
    // Record 2's file is put between those of record 1: a, b, c and d get the IDs 1 to 4, and d
    // gets display number 3 in record 1.
    for (const char *n : {"a.doc", "b.doc"})
        AddOrgFiles(ui::Seam(), 18, 1, one(source(QString::fromLatin1(n))));
    AddOrgFiles(ui::Seam(), 18, 2, one(source(QStringLiteral("c.doc"))));
    AddOrgFiles(ui::Seam(), 18, 1, one(source(QStringLiteral("d.doc"))));
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    EXPECT_FALSE(DeleteOrgFiles(ui::Seam(), 18, 2).Changed());
    // The last number is the ID of the file, not of a record as in the AddOrgFiles calls.
    const RecordChange deleted = DeleteOrgFiles(ui::Seam(), 18, 2);
    ASSERT_EQ(deleted.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(deleted.record, (CategoryItem{QStringLiteral("meet"), ItemKind::Record, {}, 1, 0}));
    EXPECT_EQ(deleted.moved, (std::map<int, int>{{3, 2}, {4, 3}}));
    EXPECT_EQ(answers.messages[1].text,
              QStringLiteral("選択されたファイル 'b.doc' を削除してもよろしいですか?\r\n\r\n(削除したファイルはごみ箱へ移動します。)"));
    // ID 2 (b.doc) is gone, so c.doc moves from 3 to 2 and d.doc from 4 to 3. The display numbers
    // close up within their record only: d.doc goes from 3 to 2, while c.doc stays 1 as the sole
    // file of record 2.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:1:a.doc:1"), QStringLiteral("2:2:c.doc:1"), QStringLiteral("3:1:d.doc:2")}));
    const ListContent list = FillOrgFileList(18, 1);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[1].key, QStringLiteral("filemeet3"));
    EXPECT_EQ(list.rows[1].texts.value(list.layout.IndexOf(QStringLiteral("vno"))), QStringLiteral("  2"));
    EXPECT_TRUE(trashed().contains(QStringLiteral("b.doc")));
}

TEST_F(OrgFiles, RenumberingFollowsTheNewOrderAndRewritesTheDisplayNumbers)
{
    for (const char *n : {"a.doc", "b.doc", "c.doc"})
        AddOrgFiles(ui::Seam(), 24, 1, one(source(QString::fromLatin1(n))));
    // Indexed by old ID, the vector sends a.doc from 1 to 3, b.doc from 2 to 1 and c.doc from 3 to
    // 2. Read the other way round it would give the order c, a, b, so this cycle of three shows
    // which direction is meant.
    const RecordChange renumbered = RenumberOrgFiles(ui::Seam(), 24, 1, {0, 3, 1, 2});
    EXPECT_EQ(renumbered.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(renumbered.moved, (std::map<int, int>{{1, 3}, {2, 1}, {3, 2}}));
    EXPECT_EQ(column(QStringLiteral("SELECT ID || ':' || FileName || ':' || vno || ':' || flags1 FROM tPLAN_ORGFILES ORDER BY ID")),
              (QStringList{QStringLiteral("1:b.doc:1:0"), QStringLiteral("2:c.doc:2:0"), QStringLiteral("3:a.doc:3:0")}));
    const ListContent list = FillOrgFileList(24, 1);
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[2].key, QStringLiteral("fileplan3"));
    EXPECT_EQ(list.rows[2].texts.value(0), QStringLiteral("a.doc"));
}

// The original files of a record that another program changed meanwhile are not renumbered.
TEST_F(OrgFiles, ARenumberingOfFilesOtherThanTheListShowedChangesNothing)
{
    for (const char *n : {"a.doc", "b.doc", "c.doc"})
        AddOrgFiles(ui::Seam(), 24, 1, one(source(QString::fromLatin1(n))));
    const ShownRows shown = test::ShownOf(FillOrgFileList(24, 1));
    exec(QStringLiteral("UPDATE tPLAN_ORGFILES SET FileName='z.doc' WHERE ID=3"));
    // This is read after the other program's change, so the final comparison expects z.doc to
    // survive along with the old order.
    const QStringList before = column(QStringLiteral("SELECT ID || ':' || FileName || ':' || vno FROM tPLAN_ORGFILES ORDER BY ID"));
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(RenumberOrgFiles(ui::Seam(), 24, 1, {0, 3, 1, 2}, shown).Changed());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")));
    EXPECT_EQ(column(QStringLiteral("SELECT ID || ':' || FileName || ':' || vno FROM tPLAN_ORGFILES ORDER BY ID")), before);
}

TEST_F(OrgFiles, InformationIsSavedOnlyWhenTheDialogReportsAnEdit)
{
    AddOrgFiles(ui::Seam(), 35, 1, one(source(QStringLiteral("memo.txt"))));
    EXPECT_EQ(EditOrgFileInfo(ui::Seam(), {}, 35, 1), 0); // no dialog given: nothing pretends to edit
    setIndexRule(5);
    // The function stands in for the user: it fills the information by reference, and returning
    // true reports an edit to be saved.
    const OrgFileInfoDialog dialog = [](OrgFileInfo &info) {
        EXPECT_EQ(info.dialogKind, 3);
        info.contents = QStringLiteral("内容");
        info.reserveText = QStringLiteral("一\r\n二");
        return true;
    };
    EXPECT_EQ(EditOrgFileInfo(ui::Seam(), dialog, 35, 1), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT Naiyo FROM tOTHRS_ORGFILES")), QStringList{QStringLiteral("内容")});
    // The reserve text is split at its line breaks into one row per line, kept in order by vno.
    EXPECT_EQ(column(QStringLiteral("SELECT Reserve FROM tOTHRS_ORGFILES_RESERVE ORDER BY vno")),
              (QStringList{QStringLiteral("一"), QStringLiteral("二")}));

    // The window's database watch is off while the information is written, and on again after.
    QList<bool> watch;
    EXPECT_EQ(EditOrgFileInfo(ui::Seam(), dialog, 35, 1, [&watch](bool on) { watch << on; }), 1);
    // The callback must be called exactly twice, off and then on; a missing second call would
    // leave the window's watch off.
    EXPECT_EQ(watch, (QList<bool>{false, true}));
}

} // namespace
