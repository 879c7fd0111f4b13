// The drawing folders on real temporary projects: new drawings, registering, replacing and removing
// a drawing's file with its image companions, deletion and renumbering with every table that refers
// to a drawing, the list rows, the property grid, and the changes each of them announces.
#include "CategoryTestProject.h"

#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "categories/GridRowDefs.h"
#include "categories/mdlRuleCommon.h"
#include "categories/mdlRuleDrawing.h"
#include "common/basFileIO.h"
#include "views/CategoryContentView.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <utility>
#include <sqlite3.h>

using namespace dt;
using dt::test::CategoryProject;

namespace DT_FILE_LOCAL {

class Drawings : public CategoryProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        announcing = QObject::connect(&RecordEvents::instance(), &RecordEvents::changed,
                                      [this](const RecordChange &change) { announced.push_back(change); });
    }
    void TearDown() override
    {
        QObject::disconnect(announcing);
        CategoryProject::TearDown();
    }

    // The id of a new drawing, 0 when none was made.
    static std::int32_t newDrawing(const QString &name, const QString &software, int code)
    {
        return NewDrawing(ui::Seam(), name, software, code).record.recordId;
    }
    static std::int32_t newDrawingWithFile(const QString &file, const QString &name, int code)
    {
        return NewDrawingWithFile(ui::Seam(), file, name, code).record.recordId;
    }

    // n completion drawings, each with a reserve line, a coordinate, a plane coordinate, a layer
    // and a meeting link naming it (and an ordering-drawing link with the same id).
    void makeDrawings(int n)
    {
        for (int i = 1; i <= n; ++i) {
            ASSERT_EQ(newDrawing(QStringLiteral("図面%1").arg(i), QString(), 31), i);
            exec(QStringLiteral("INSERT INTO tDRAWING_F_RESERVE (ID, ZumenID, Reserve, vno, flags1) VALUES (?, ?, ?, 1, 0)"),
                 {i, i, QStringLiteral("予備%1").arg(i)});
            exec(QStringLiteral("INSERT INTO tDRAWING_F_COORDINATEBL (CoordinateBLID, LinkID, Latitude, vno, flags1) VALUES (?, ?, ?, 1, 0)"),
                 {i, i, QStringLiteral("BL%1").arg(i)});
            exec(QStringLiteral("INSERT INTO tDRAWING_F_COORDINATEXY (CoordinateXYID, LinkID, ZoneNo, vno, flags1) VALUES (?, ?, ?, 1, 0)"),
                 {i, i, QStringLiteral("XY%1").arg(i)});
            exec(QStringLiteral("INSERT INTO tDRAWING_F_LAYER (LayerID, LinkID, LayerName, vno, flags1) VALUES (?, ?, ?, 1, 0)"),
                 {i, i, QStringLiteral("L%1").arg(i)});
            exec(QStringLiteral("INSERT INTO tMEET_REFERRER_DRAW (ReferrerID, LinkID, ZumenType, ZumenID, FileName, flags1) VALUES (?, 1, 2, ?, ?, 0)"),
                 {i, i, QStringLiteral("F%1").arg(i)});
            exec(QStringLiteral("INSERT INTO tMEET_REFERRER_DRAW (ReferrerID, LinkID, ZumenType, ZumenID, FileName, flags1) VALUES (?, 1, 1, ?, ?, 0)"),
                 {100 + i, i, QStringLiteral("S%1").arg(i)});
        }
    }

    // Completion drawing 1 without a name, holding the file a.p21.
    void makeUnnamedDrawingWithFile()
    {
        ASSERT_EQ(newDrawing(QString(), QString(), 31), 1);
        ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), 1, source(QStringLiteral("a.p21")), 31).Changed());
        exec(QStringLiteral("UPDATE tDRAWING_F SET ZumenName=''"));
    }

    // "id:name" of every drawing, and "key:text" of the rows that follow them.
    static QStringList drawings()
    {
        return column(QStringLiteral("SELECT ZumenID || ':' || ZumenName || ':' || vno FROM tDRAWING_F ORDER BY ZumenID"));
    }
    static QStringList children()
    {
        QStringList all;
        all << column(QStringLiteral("SELECT ZumenID || ':' || Reserve FROM tDRAWING_F_RESERVE ORDER BY ZumenID"))
            << column(QStringLiteral("SELECT LinkID || ':' || Latitude FROM tDRAWING_F_COORDINATEBL ORDER BY LinkID"))
            << column(QStringLiteral("SELECT LinkID || ':' || ZoneNo FROM tDRAWING_F_COORDINATEXY ORDER BY LinkID"))
            << column(QStringLiteral("SELECT LinkID || ':' || LayerName FROM tDRAWING_F_LAYER ORDER BY LinkID"))
            << column(QStringLiteral("SELECT ZumenID || ':' || FileName FROM tMEET_REFERRER_DRAW ORDER BY ZumenType DESC, ZumenID"));
        return all;
    }
    static int marked()
    {
        int n = 0;
        for (const char *t : {"tDRAWING_F", "tDRAWING_F_RESERVE", "tDRAWING_F_COORDINATEBL", "tDRAWING_F_COORDINATEXY",
                              "tDRAWING_F_LAYER", "tMEET_REFERRER_DRAW"})
            n += column(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE flags1<>0").arg(QLatin1String(t))).value(0).toInt();
        return n;
    }
    QString drawingFolder() const { return project + QStringLiteral("/DRAWINGF"); }

    // The texts of a row by column key.
    static QString text(const ListRow &row, const QString &key)
    {
        return row.texts.value(DrawingListLayout().IndexOf(key));
    }
    static QStringList keys(const ListContent &list)
    {
        QStringList all;
        for (const ListRow &row : list.rows)
            all << row.key;
        return all;
    }

    QMetaObject::Connection announcing;
    std::vector<RecordChange> announced;
};

TEST(DrawingOutputName, KeepsLifeCycleTypeAndRevisionAndPutsTheNumberInFiveToSeven)
{
    struct Case { const char *previous, *ext, *number, *expected; };
    const Case cases[] = {
        {"D1PL0011.P21", "SFC", "5", "D1PL0051.SFC"},
        {"D1PL0011.P21", "P21", "1234", "D1PL2341.P21"},
        {"D1PL0011.P21", "P21", "", "D1PL0001.P21"},
        {"D1PL0011.P21", "", "1", "D1PL0011"},
        {"D1PL0011", "TIF", "2", "D1PL0021.TIF"},
        {"ABC.P21", "P21", "1", ""},
        {"", "P21", "1", ""},
        {"D1PL0011.", "P21", "1", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeDrawingOutputName(QString::fromUtf8(c.previous), QString::fromUtf8(c.ext), QString::fromUtf8(c.number)),
                  QString::fromUtf8(c.expected))
            << c.previous << " " << c.ext << " " << c.number;
}

TEST_F(Drawings, NewDrawingTakesTheNextIdAndTheNextNumberAfterTheLargestNumericOne)
{
    EXPECT_EQ(newDrawing(QString(), QString(), 31), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenName || '|' || ZumenNo || '|' || vno FROM tDRAWING_F")),
              QStringList{QStringLiteral("新しい図面1|1|1")});
    // Announced once with its row, to be selected and shown in the list of its folder.
    ASSERT_EQ(announced.size(), 1u);
    const RecordChange &added = announced[0];
    EXPECT_EQ(added.kind, RecordChange::Kind::Added);
    EXPECT_EQ(added.record, (CategoryItem{QLatin1String(category::Drawings), ItemKind::Record, {31, 0, {}}, 1, 0}));
    EXPECT_TRUE(added.showRecord);
    ASSERT_TRUE(added.row.has_value());
    EXPECT_EQ(added.row->key, QStringLiteral("docdrwf1"));
    EXPECT_EQ(added.row->ref, added.record);
    EXPECT_EQ(text(*added.row, QStringLiteral("ZumenName")), QStringLiteral("新しい図面1"));
    EXPECT_EQ(text(*added.row, QStringLiteral("vno")), QStringLiteral(" 1"));
    exec(QStringLiteral("UPDATE tDRAWING_F SET ZumenNo='7'"));
    exec(QStringLiteral("INSERT INTO tDRAWING_F (ZumenID, ZumenNo, vno) VALUES (2, '12', 2), (3, 'A3', 3)"));
    EXPECT_EQ(newDrawing(QString(), QString(), 31), 4);
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenNo FROM tDRAWING_F WHERE ZumenID=4")), QStringList{QStringLiteral("13")});
    // The ordering drawings are a table of their own.
    EXPECT_EQ(newDrawing(QString(), QString(), 27), 1);
}

// Drawings added one after another with their files, each adding its name to the candidate lists
// (a change of the project and the master together): the next one reads no other drawing's row, so
// that an add costs as much in a large project as in a small one.
TEST_F(Drawings, EachDrawingAddedWithItsFileReadsNoOtherDrawingsRows)
{
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(newDrawingWithFile(source(QStringLiteral("f%1.p21").arg(i)), QStringLiteral("図面%1").arg(i), 31), i);
    QStringList scans;
    sqlite3 *db = GetProjectDB()->handle();
    sqlite3_trace_v2(
        db, SQLITE_TRACE_PROFILE,
        [](unsigned, void *context, void *stmt, void *) {
            auto *s = static_cast<sqlite3_stmt *>(stmt);
            const QString sql = QString::fromUtf8(sqlite3_sql(s));
            if (sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1) > 0 && sql.contains(QLatin1String("tDRAWING_F")))
                static_cast<QStringList *>(context)->append(sql);
            return 0;
        },
        &scans);
    const std::int32_t id = newDrawingWithFile(source(QStringLiteral("g.p21")), QStringLiteral("図面4"), 31);
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    EXPECT_EQ(id, 4);
    EXPECT_TRUE(scans.isEmpty()) << scans.join(u'\n').toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenNo || '|' || ZumenFileName FROM tDRAWING_F WHERE ZumenID=4")),
              QStringList{QStringLiteral("4|g.p21")});
}

TEST_F(Drawings, TheNextNumberFollowsNumbersChangedByThisProgramByAnotherProgramAndByARollBack)
{
    auto numberOf = [](std::int32_t id) {
        return column(QStringLiteral("SELECT ZumenNo FROM tDRAWING_F WHERE ZumenID=?"), {id}).value(0);
    };
    ASSERT_EQ(newDrawing(QString(), QString(), 31), 1);
    ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), 1, source(QStringLiteral("a.p21")), 31).Changed());
    ASSERT_EQ(newDrawing(QString(), QString(), 31), 2);
    EXPECT_EQ(numberOf(2), QStringLiteral("2"));

    exec(QStringLiteral("UPDATE tDRAWING_F SET ZumenNo='20' WHERE ZumenID=1"));
    ASSERT_EQ(newDrawing(QString(), QString(), 31), 3);
    EXPECT_EQ(numberOf(3), QStringLiteral("21"));

    dao::WorkspacePtr other = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    dao::DatabasePtr shared = other->OpenDatabase(GetProjectDB()->Name());
    shared->Execute(QStringLiteral("UPDATE tDRAWING_F SET ZumenNo='40' WHERE ZumenID=1"));
    ASSERT_EQ(newDrawing(QString(), QString(), 31), 4);
    EXPECT_EQ(numberOf(4), QStringLiteral("41"));

    ASSERT_TRUE(BeginProjectTrans());
    ASSERT_EQ(newDrawing(QString(), QString(), 31), 5);
    ASSERT_TRUE(RollbackProjectTrans());
    ASSERT_EQ(newDrawing(QString(), QString(), 31), 5);
    EXPECT_EQ(numberOf(5), QStringLiteral("42"));
}

TEST_F(Drawings, NewDrawingCutsTheNameByTheStandardButOffersTheUncutNameAsCandidate)
{
    const QString longName = QString(40, QChar(0x56F3)); // 80 bytes of full-width characters
    ASSERT_EQ(newDrawing(longName, QString(), 31), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenName FROM tDRAWING_F")).value(0), QString(32, QChar(0x56F3)));
    setDrawingRule(2);
    ASSERT_EQ(newDrawing(longName, QString(), 31), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenName FROM tDRAWING_F WHERE ZumenID=2")).value(0), QString(20, QChar(0x56F3)));
    EXPECT_TRUE(GetCandidateList(16, QStringLiteral("|")).contains(longName));
}

TEST_F(Drawings, RegisteringAFileCopiesItAndItsCompanionThroughTheTemporaryNameToAFreeName)
{
    ui::ScriptedAnswerer answers;
    const QString plan = source(QStringLiteral("plan.p21"));
    source(QStringLiteral("plan.TIF"), QByteArrayLiteral("image"));
    // Another drawing's file already has the name.
    test::WriteFile(drawingFolder() + QStringLiteral("/plan.p21"), "other");
    ASSERT_EQ(newDrawing(QStringLiteral("plan"), QString(), 31), 1);
    exec(QStringLiteral("UPDATE tDRAWING_F SET OutputFileName='D1PL0011.P21', ZumenNo='5', SoftwareName='CAD 1'"));
    drawing::SetCurrentDrawing(QStringLiteral("5"), QString());

    ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), 1, plan, 31).Changed());

    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")),
              (QStringList{QStringLiteral("plan-1.TIF"), QStringLiteral("plan-1.p21"), QStringLiteral("plan.p21")}));
    EXPECT_EQ(test::ReadFile(drawingFolder() + QStringLiteral("/plan-1.TIF")), QByteArrayLiteral("image"));
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenFileName || '|' || OutputFileName || '|' || SoftwareName FROM tDRAWING_F")),
              QStringList{QStringLiteral("plan-1.p21|D1PL0051.P21|CAD 1")});
    EXPECT_EQ(GetCurrentDrawingExt(), QStringLiteral("P21"));
    EXPECT_TRUE(answers.messages.isEmpty());
}

// A drawing's file is dated as its author saved it, in the folder and in the list's 更新日, as the other
// categories' copies are: the data check reads that date against the works period. So is its image,
// whether the file comes with a new drawing or replaces one, in either drawing folder.
TEST_F(Drawings, ARegisteredFileAndItsImageKeepTheDayTheirAuthorSavedThem)
{
    const QDateTime saved(QDate(2006, 4, 1), QTime(10, 0));
    const QDateTime imaged(QDate(2006, 3, 31), QTime(9, 30));
    const auto dated = [this](const QString &name, const QDateTime &when) {
        const QString path = source(name, name.toUtf8());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime));
        return path;
    };
    const struct
    {
        int code;
        const char *folder;
        bool replacing; // a drawing made before, else one made with its file
        const char *base;
    } cases[] = {{31, "DRAWINGF", false, "f-new"}, {31, "DRAWINGF", true, "f-old"},
                 {27, "DRAWINGS", false, "s-new"}, {27, "DRAWINGS", true, "s-old"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base);
        const QString base = QString::fromLatin1(c.base);
        const QString file = dated(base + QStringLiteral(".p21"), saved);
        dated(base + QStringLiteral(".TIF"), imaged);
        std::int32_t id = 0;
        ui::ScriptedAnswerer answers;
        if (c.replacing) {
            id = newDrawing(base, QString(), c.code);
            ASSERT_GT(id, 0);
            ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), id, file, c.code).Changed());
        } else {
            id = newDrawingWithFile(file, base, c.code);
            ASSERT_GT(id, 0);
        }
        const QString folder = project + QLatin1Char('/') + QLatin1String(c.folder) + QLatin1Char('/');
        EXPECT_EQ(QFileInfo(folder + base + QStringLiteral(".p21")).lastModified(), saved);
        EXPECT_EQ(QFileInfo(folder + base + QStringLiteral(".TIF")).lastModified(), imaged);
        const std::optional<ListRow> row = RefreshDrawingListItem(id, c.code);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(FileFactsOf(row->file.Path()).date, FileDateText(saved));
        EXPECT_TRUE(answers.messages.isEmpty());
    }
}

// Adding a file to the folder copies it while the row is made: a row that cannot be made leaves no
// copy behind, and a copy that fails leaves the row without a file.
TEST_F(Drawings, AddingAFileCopiesItWhileTheRowIsMadeAndLeavesNothingHalfDoneWhenEitherFails)
{
    const QString plan = source(QStringLiteral("plan.p21"), QByteArray(300000, 'p'));
    source(QStringLiteral("plan.TIF"), QByteArrayLiteral("image"));
    {
        ui::ScriptedAnswerer answers;
        ASSERT_EQ(newDrawingWithFile(plan, QStringLiteral("plan"), 31), 1);
        // Announced once, when the drawing names its file.
        ASSERT_EQ(announced.size(), 1u);
        ASSERT_TRUE(announced[0].row.has_value());
        EXPECT_EQ(text(*announced[0].row, QStringLiteral("ZumenFileName")), QStringLiteral("plan.p21"));
        EXPECT_EQ(announced[0].row->file.Path(), GetDrawingFFolder() + QStringLiteral("\\plan.p21"));
        EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("plan.TIF"), QStringLiteral("plan.p21")}));
        EXPECT_EQ(test::ReadFile(drawingFolder() + QStringLiteral("/plan.p21")), QByteArray(300000, 'p'));
        EXPECT_EQ(column(QStringLiteral("SELECT ZumenName || '|' || ZumenFileName FROM tDRAWING_F")),
                  QStringList{QStringLiteral("plan|plan.p21")});
        EXPECT_TRUE(answers.messages.isEmpty());
    }
    {
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tDRAWING_F BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        ui::ScriptedAnswerer answers;
        EXPECT_EQ(newDrawingWithFile(plan, QStringLiteral("plan"), 31), 0);
        EXPECT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(announced.size(), 1u);
        EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("plan.TIF"), QStringLiteral("plan.p21")}));
        exec(QStringLiteral("DROP TRIGGER refuse"));
    }
    {
        // The folder's name is taken by a file, so no copy can be written.
        const QString kept = project + QStringLiteral("/DRAWINGF.kept");
        ASSERT_TRUE(QDir().rename(drawingFolder(), kept));
        test::WriteFile(drawingFolder(), "not a folder");
        ui::ScriptedAnswerer answers;
        ASSERT_EQ(newDrawingWithFile(plan, QStringLiteral("plan"), 31), 2);
        ASSERT_EQ(answers.messages.size(), 1);
        // The drawing made is shown, without a file.
        ASSERT_EQ(announced.size(), 2u);
        EXPECT_EQ(announced[1].kind, RecordChange::Kind::Added);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("追加元ファイルのコピーに失敗しました。"));
        ASSERT_TRUE(QFile::remove(drawingFolder()) && QDir().rename(kept, drawingFolder()));
        EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("plan.TIF"), QStringLiteral("plan.p21")}));
        EXPECT_EQ(column(QStringLiteral("SELECT ZumenID || ':' || ZumenFileName || ':' || OutputFileName FROM tDRAWING_F")),
                  (QStringList{QStringLiteral("1:plan.p21:"), QStringLiteral("2::")}));
        EXPECT_EQ(GetTransDepth(), 0);
    }
}

// Two programs on one project copy at once: each copy goes through a temporary name of its own, so
// another program's copy in the folder is never written over or removed.
TEST_F(Drawings, ACopyNeverTouchesAnotherProgramsTemporaryCopy)
{
    const QString plan = source(QStringLiteral("plan.p21"), QByteArray(200000, 'p'));
    source(QStringLiteral("plan.TIF"), QByteArrayLiteral("image"));
    QDir().mkpath(drawingFolder());
    // The names the copy of another program holds, as an earlier build named every copy.
    test::WriteFile(drawingFolder() + QStringLiteral("/~tm1.TMP"), "another program's copy");
    test::WriteFile(drawingFolder() + QStringLiteral("/~tm1.TIF"), "its image");
    ui::ScriptedAnswerer answers;
    ASSERT_EQ(newDrawingWithFile(plan, QStringLiteral("plan"), 31), 1);
    answers.answer(ui::Answer::Ok);
    ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), 1, source(QStringLiteral("next.p21"), "next"), 31).Changed());
    EXPECT_EQ(test::ReadFile(drawingFolder() + QStringLiteral("/~tm1.TMP")), QByteArray("another program's copy"));
    EXPECT_EQ(test::ReadFile(drawingFolder() + QStringLiteral("/~tm1.TIF")), QByteArray("its image"));
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")),
              (QStringList{QStringLiteral("next.p21"), QStringLiteral("~tm1.TIF"), QStringLiteral("~tm1.TMP")}));
}

TEST_F(Drawings, CompanionsInAFolderThatHasNotChangedForAWhileAreFoundAndSoIsOneAddedLater)
{
    // A folder's listing is trusted once the folder is older than the file clock's tick.
    auto settle = [this] { ASSERT_TRUE(test::WaitUntilSettled({sourceFolder})); };
    const QString a = source(QStringLiteral("a.p21")), b = source(QStringLiteral("b.p21"));
    source(QStringLiteral("b.jpg"), QByteArrayLiteral("image b"));
    settle();
    for (const QString &file : {a, b}) {
        const std::int32_t id = newDrawing(GetBaseName(file), QString(), 31);
        ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), id, file, 31).Changed());
    }
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("a.p21"), QStringLiteral("b.JPG"), QStringLiteral("b.p21")}));

    source(QStringLiteral("a.TIF"), QByteArrayLiteral("image a"));
    settle();
    const std::int32_t id = newDrawing(QStringLiteral("a"), QString(), 31);
    ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), id, a, 31).Changed());
    EXPECT_EQ(test::ReadFile(drawingFolder() + QStringLiteral("/a-1.TIF")), QByteArrayLiteral("image a"));
}

TEST_F(Drawings, ReplacingAsksAndTrashesTheOldSetOnlyAfterTheRecordNamesTheNewFile)
{
    ASSERT_EQ(newDrawing(QStringLiteral("平面図"), QString(), 31), 1);
    const QString first = source(QStringLiteral("a.p21"), "old");
    source(QStringLiteral("a.TIF"), "old image");
    ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), 1, first, 31).Changed());
    const QString second = source(QStringLiteral("b.sfc"), "new");

    {
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Cancel);
        announced.clear();
        EXPECT_FALSE(ReplaceDrawingFile(ui::Seam(), 1, second, 31).Changed());
        EXPECT_TRUE(announced.empty());
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("置き換え確認"));
        EXPECT_EQ(answers.messages[0].text,
                  QStringLiteral("選択された図面 '平面図' にはファイル 'a.p21' が既に存在しています。\r\n"
                                 "このファイルを置き換えますか?\r\n(置き換えられるファイルはごみ箱へ移動します。)"));
        EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("a.TIF"), QStringLiteral("a.p21")}));
    }
    {
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Ok);
        EXPECT_TRUE(ReplaceDrawingFile(ui::Seam(), 1, second, 31).Changed());
        // The row names the new file and the grid is to be shown again.
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0].kind, RecordChange::Kind::Edited);
        EXPECT_TRUE(announced[0].refreshGrid);
        ASSERT_TRUE(announced[0].row.has_value());
        EXPECT_EQ(text(*announced[0].row, QStringLiteral("ZumenFileName")), QStringLiteral("b.sfc"));
        EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), QStringList{QStringLiteral("b.sfc")});
        EXPECT_TRUE(trashed().contains(QStringLiteral("a.p21")));
        EXPECT_TRUE(trashed().contains(QStringLiteral("a.TIF")));
        EXPECT_EQ(column(QStringLiteral("SELECT ZumenFileName FROM tDRAWING_F")), QStringList{QStringLiteral("b.sfc")});
    }
    {
        // The very file the drawing names is refused.
        ui::ScriptedAnswerer answers;
        EXPECT_FALSE(ReplaceDrawingFile(ui::Seam(), 1, drawingFolder() + QStringLiteral("/b.sfc"), 31).Changed());
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("登録中止"));
    }
}

TEST_F(Drawings, AReplacementTheDatabaseRefusesLeavesTheOldFileAndNoCopy)
{
    ASSERT_EQ(newDrawing(QStringLiteral("平面図"), QString(), 31), 1);
    ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), 1, source(QStringLiteral("a.p21"), "old"), 31).Changed());
    // From here on every write of the record fails.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tDRAWING_F BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Ok);
    EXPECT_FALSE(ReplaceDrawingFile(ui::Seam(), 1, source(QStringLiteral("b.p21"), "new"), 31).Changed());
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), QStringList{QStringLiteral("a.p21")});
    EXPECT_EQ(test::ReadFile(drawingFolder() + QStringLiteral("/a.p21")), QByteArrayLiteral("old"));
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenFileName FROM tDRAWING_F")), QStringList{QStringLiteral("a.p21")});
    EXPECT_EQ(GetTransDepth(), 0);
}

TEST_F(Drawings, AStoredNameLeadingOutOfTheFolderIsRefusedAndNeverFollowed)
{
    ASSERT_EQ(newDrawing(QStringLiteral("x"), QString(), 31), 1);
    const QString outside = test::WriteFile(project + QStringLiteral("/keep.p21"), "keep");
    exec(QStringLiteral("UPDATE tDRAWING_F SET ZumenFileName='..\\keep.p21'"));
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    EXPECT_FALSE(ReplaceDrawingFile(ui::Seam(), 1, source(QStringLiteral("b.p21")), 31).Changed());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("登録されているファイル名 '../keep.p21' はフォルダーの外を指しているため、このファイルは扱えません。\r\n"
                             "属性表のファイル名を確認し、ファイルを登録し直してください。"));
    // Deleting the drawing sends nothing outside the folder to the trash.
    answers.answer(ui::Answer::Yes);
    EXPECT_TRUE(DeleteDrawing(ui::Seam(), 1, 31).Changed());
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(Drawings, RemovingTheFileAsksThenKeepsTheEightCharacterDeliveryName)
{
    ASSERT_EQ(newDrawing(QStringLiteral("平面図"), QString(), 31), 1);
    ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), 1, source(QStringLiteral("a.p21")), 31).Changed());
    exec(QStringLiteral("UPDATE tDRAWING_F SET OutputFileName='D1PL0011.P21'"));
    drawing::SetCurrentDrawing(QStringLiteral("1"), QStringLiteral("P21"));
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    EXPECT_FALSE(RemoveDrawingFile(ui::Seam(), 1, 31).has_value());
    EXPECT_EQ(answers.messages[0].defaultButton, 1);
    // Emptying the grid's file row removes it; the grid's delivery-name row shows the short name.
    announced.clear();
    const GridSave saved = SaveDrawingGrid(ui::Seam(), 1, 1, QString(), 31);
    EXPECT_FALSE(saved.refused);
    EXPECT_EQ(saved.otherRows, (std::vector<std::pair<int, QString>>{{2, QStringLiteral("D1PL0011")}}));
    ASSERT_EQ(announced.size(), 1u);
    ASSERT_TRUE(announced[0].row.has_value());
    EXPECT_EQ(text(*announced[0].row, QStringLiteral("ZumenFileName")), QString());
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenFileName || '|' || OutputFileName FROM tDRAWING_F")),
              QStringList{QStringLiteral("|D1PL0011")});
    EXPECT_TRUE(filesIn(QStringLiteral("DRAWINGF")).isEmpty());
    EXPECT_TRUE(GetCurrentDrawingExt().isEmpty());
}

TEST_F(Drawings, QuestionsAboutTheFileOfAnUnnamedDrawingCallItADrawingWithoutName)
{
    ASSERT_NO_FATAL_FAILURE(makeUnnamedDrawingWithFile());
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Cancel).answer(ui::Answer::No);
    EXPECT_FALSE(ReplaceDrawingFile(ui::Seam(), 1, source(QStringLiteral("b.p21")), 31).Changed());
    EXPECT_FALSE(RemoveDrawingFile(ui::Seam(), 1, 31).has_value());
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("選択された図面 '(図面名なし)' にはファイル 'a.p21' が既に存在しています。\r\n"
                                                       "このファイルを置き換えますか?\r\n(置き換えられるファイルはごみ箱へ移動します。)"));
    EXPECT_EQ(answers.messages[1].text, QStringLiteral("選択された図面 '(図面名なし)' のファイル 'a.p21' を削除しますか?\r\n\r\n"
                                                       "(削除したファイルはごみ箱へ移動します。)"));
}

TEST_F(Drawings, DeletingRecordTwoOfFiveClosesTheGapWithEveryRowThatRefersToADrawing)
{
    makeDrawings(5);
    announced.clear();
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    const RecordChange deleted = DeleteDrawing(ui::Seam(), 2, 31);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("選択された図面 '図面2' を削除してもよろしいですか?\r\n"));
    EXPECT_EQ(drawings(), (QStringList{QStringLiteral("1:図面1:1"), QStringLiteral("2:図面3:2"), QStringLiteral("3:図面4:3"),
                                       QStringLiteral("4:図面5:4")}));
    const QStringList expected{
        "1:予備1", "2:予備3", "3:予備4", "4:予備5", "1:BL1", "2:BL3", "3:BL4", "4:BL5", "1:XY1", "2:XY3", "3:XY4", "4:XY5",
        "1:L1",    "2:L3",    "3:L4",    "4:L5",    "1:F1",  "2:F3",  "3:F4",  "4:F5",
        // Links to ordering drawings keep their ids.
        "1:S1", "2:S2", "3:S3", "4:S4", "5:S5"};
    EXPECT_EQ(children(), expected);
    // The row of drawing 2 goes; the rows of the later drawings take their new ids as plain numbers.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(deleted.kind, RecordChange::Kind::Deleted);
    EXPECT_EQ(deleted.record, (CategoryItem{QLatin1String(category::Drawings), ItemKind::Record, {31, 0, {}}, 2, 0}));
    EXPECT_EQ(deleted.moved, (std::map<int, int>{{3, 2}, {4, 3}, {5, 4}}));
    EXPECT_EQ(deleted.numberKey, QStringLiteral("vno"));
    EXPECT_EQ(deleted.numberWidth, 0);
}

TEST_F(Drawings, DeletingAsksWithTheFileAndAnUnnamedDrawingReadsNoName)
{
    ASSERT_NO_FATAL_FAILURE(makeUnnamedDrawingWithFile());
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    EXPECT_FALSE(DeleteDrawing(ui::Seam(), 1, 31).Changed());
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("選択された図面 '(名称なし)' を削除してもよろしいですか?\r\n\r\n"
                             "(この図面に関連付けられたファイル 'a.p21' はごみ箱へ移動します。)"));
    EXPECT_EQ(drawings().size(), 1);
    EXPECT_TRUE(DeleteDrawing(ui::Seam(), 1, 31).Changed());
    EXPECT_TRUE(drawings().isEmpty());
    EXPECT_TRUE(trashed().contains(QStringLiteral("a.p21")));
}

TEST_F(Drawings, RenumberingMovesTheDrawingsWithTheirRowsThroughTheOffsetAndLeavesNoMark)
{
    makeDrawings(3);
    announced.clear();
    // Display order 3, 1, 2: the rows take the ids 1, 2, 3 in that order.
    const RecordChange renumbered = RenumberDrawings(ui::Seam(), {0, 2, 3, 1}, 31);
    EXPECT_EQ(drawings(), (QStringList{QStringLiteral("1:図面3:1"), QStringLiteral("2:図面1:2"), QStringLiteral("3:図面2:3")}));
    const QStringList expected{"1:予備3", "2:予備1", "3:予備2", "1:BL3", "2:BL1", "3:BL2", "1:XY3", "2:XY1", "3:XY2",
                               "1:L3",    "2:L1",    "3:L2",    "1:F3",  "2:F1",  "3:F2",  "1:S1",  "2:S2",  "3:S3"};
    EXPECT_EQ(children(), expected);
    EXPECT_EQ(marked(), 0);
    // Rows keep their places; their keys follow the records, their numbers right-aligned as a fill
    // of the list aligns them: one place more than the count of drawings has digits.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(renumbered.kind, RecordChange::Kind::Renumbered);
    EXPECT_EQ(renumbered.record.scope.tableCode, 31);
    EXPECT_EQ(renumbered.moved, (std::map<int, int>{{1, 2}, {2, 3}, {3, 1}}));
    EXPECT_EQ(renumbered.numberKey, QStringLiteral("vno"));
    EXPECT_EQ(renumbered.numberWidth, 2);

    // A table whose entries equal their index changes nothing and announces nothing.
    EXPECT_FALSE(RenumberDrawings(ui::Seam(), {0, 1, 2, 3}, 31).Changed());
    EXPECT_EQ(drawings(), (QStringList{QStringLiteral("1:図面3:1"), QStringLiteral("2:図面1:2"), QStringLiteral("3:図面2:3")}));
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(Drawings, ReversingTradesEveryIdAndDeletingSeveralClosesEveryGapWithTheRowsThatFollow)
{
    makeDrawings(5);
    // 1..5 in reverse: ids trade places in pairs and the middle one stays.
    const RecordChange reversed = RenumberDrawings(ui::Seam(), {0, 5, 4, 3, 2, 1}, 31);
    EXPECT_EQ(reversed.moved, (std::map<int, int>{{1, 5}, {2, 4}, {4, 2}, {5, 1}}));
    EXPECT_EQ(drawings(), (QStringList{"1:図面5:1", "2:図面4:2", "3:図面3:3", "4:図面2:4", "5:図面1:5"}));
    EXPECT_EQ(children(), (QStringList{"1:予備5", "2:予備4", "3:予備3", "4:予備2", "5:予備1", "1:BL5", "2:BL4", "3:BL3",
                                       "4:BL2", "5:BL1", "1:XY5", "2:XY4", "3:XY3", "4:XY2", "5:XY1", "1:L5", "2:L4",
                                       "3:L3", "4:L2", "5:L1", "1:F5", "2:F4", "3:F3", "4:F2", "5:F1", "1:S1", "2:S2",
                                       "3:S3", "4:S4", "5:S5"}));
    EXPECT_EQ(marked(), 0);

    // Two records deleted at once leave two gaps; the rows above each close up, one step and two.
    RecordTableDef def;
    def.code = 31;
    def.idField = QStringLiteral("ZumenID");
    def.children = {{32, {}, QStringLiteral("ZumenID")}, {0, QStringLiteral("tDRAWING_F_COORDINATEBL"), QStringLiteral("LinkID")}};
    const auto moved = DeleteRecords(ui::Seam(), def, {4, 2});
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, (std::map<int, int>{{3, 2}, {5, 3}}));
    EXPECT_EQ(drawings(), (QStringList{"1:図面5:1", "2:図面3:2", "3:図面1:3"}));
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenID || ':' || Reserve FROM tDRAWING_F_RESERVE ORDER BY ZumenID")),
              (QStringList{"1:予備5", "2:予備3", "3:予備1"}));
    EXPECT_EQ(column(QStringLiteral("SELECT LinkID || ':' || Latitude FROM tDRAWING_F_COORDINATEBL ORDER BY LinkID")),
              (QStringList{"1:BL5", "2:BL3", "3:BL1"}));
}

TEST_F(Drawings, RenumberingMovesTheLinkedRowsOfEveryTableThatHasSomeBesideEmptyOnes)
{
    makeDrawings(3);
    exec(QStringLiteral("DELETE FROM tDRAWING_F_RESERVE"));
    exec(QStringLiteral("DELETE FROM tDRAWING_F_LAYER"));
    EXPECT_TRUE(RenumberDrawings(ui::Seam(), {0, 3, 2, 1}, 31).Changed());
    EXPECT_EQ(drawings(), (QStringList{"1:図面3:1", "2:図面2:2", "3:図面1:3"}));
    EXPECT_EQ(children(), (QStringList{"1:BL3", "2:BL2", "3:BL1", "1:XY3", "2:XY2", "3:XY1", "1:F3", "2:F2", "3:F1", "1:S1",
                                       "2:S2", "3:S3"}));
    EXPECT_EQ(marked(), 0);
}

TEST_F(Drawings, TheListShowsEachDrawingWithItsFileAndPadsNumbersToTheCount)
{
    for (int i = 0; i < 10; ++i)
        newDrawing(QString(), QString(), 31);
    ASSERT_TRUE(ReplaceDrawingFile(ui::Seam(), 1, source(QStringLiteral("a.p21"), QByteArray(3000, 'x')), 31).Changed());
    exec(QStringLiteral("UPDATE tDRAWING_F SET ZumenFileName='gone.p21' WHERE ZumenID=2"));
    const ListContent list = FillDrawingList(31);
    EXPECT_EQ(list.layout.firstKey, QStringLiteral("vno"));
    EXPECT_EQ(list.layout.paddedKeys, (QStringList{QStringLiteral("vno"), QStringLiteral("FileSize")}));
    ASSERT_EQ(list.rows.size(), 10u);
    EXPECT_EQ(keys(list).first(), QStringLiteral("docdrwf1"));
    EXPECT_EQ(text(list.rows[0], QStringLiteral("vno")), QStringLiteral("  1"));
    EXPECT_EQ(text(list.rows[9], QStringLiteral("vno")), QStringLiteral(" 10"));
    EXPECT_EQ(list.rows[0].iconKey, QStringLiteral("DOCUMENT"));
    EXPECT_EQ(list.rows[0].file.Path(), GetDrawingFFolder() + QStringLiteral("\\a.p21"));
    EXPECT_TRUE(FileFactsOf(list.rows[0].file.Path()).exists);
    // A file that is gone shows as a broken link.
    EXPECT_EQ(list.rows[1].file.Path(), GetDrawingFFolder() + QStringLiteral("\\gone.p21"));
    EXPECT_EQ(FileFactsOf(list.rows[1].file.Path()).type, QStringLiteral("( ! ) リンク切れ"));
    // The rows hold one copy of what they have in common (a list of 20,000 drawings is memory the
    // first click has to be given): the folder, the category's name, and the stored name that the
    // row both shows and keeps as its file.
    const int nameColumn = list.layout.IndexOf(QStringLiteral("ZumenFileName"));
    ASSERT_GE(nameColumn, 0);
    EXPECT_EQ(list.rows[0].file.folder.constData(), list.rows[1].file.folder.constData());
    EXPECT_EQ(list.rows[0].ref.category.constData(), list.rows[9].ref.category.constData());
    EXPECT_EQ(list.rows[0].file.name.constData(), list.rows[0].texts.at(nameColumn).constData());
    // One row alone is the same as in the list.
    const std::optional<ListRow> row = RefreshDrawingListItem(10, 31);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->texts, list.rows[9].texts);
    EXPECT_FALSE(RefreshDrawingListItem(11, 31).has_value());
    EXPECT_EQ(CountDrawings(31), 10);
    EXPECT_EQ(CountDrawings(27), 0);
}

TEST_F(Drawings, GridSavesRecomputeTheDeliveryNameAndSplitTheReserveText)
{
    ASSERT_EQ(newDrawing(QStringLiteral("平面図"), QString(), 31), 1);
    exec(QStringLiteral("UPDATE tDRAWING_F SET OutputFileName='D1PL0011.P21', ZumenFileName='a.p21', ZumenNo='1'"));
    const GridContent grid = FillDrawingGrid(1, 31);
    ASSERT_TRUE(grid.exists);
    EXPECT_EQ(GridBlockRowCount(grid.base), 17);
    EXPECT_EQ(grid.values.value(1), QStringLiteral("a.p21"));
    EXPECT_EQ(GetCurrentDrawingExt(), QStringLiteral("P21"));
    announced.clear();
    GridSave saved = SaveDrawingGrid(ui::Seam(), 1, 6, QStringLiteral("2"), 31);
    EXPECT_FALSE(saved.refused);
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenNo || '|' || OutputFileName FROM tDRAWING_F")),
              QStringList{QStringLiteral("2|D1PL0021.P21")});
    EXPECT_EQ(saved.otherRows, (std::vector<std::pair<int, QString>>{{2, QStringLiteral("D1PL0021.P21")}}));
    // Every stored value gives the list the drawing's row.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].kind, RecordChange::Kind::Edited);
    EXPECT_TRUE(announced[0].row.has_value());

    EXPECT_FALSE(SaveDrawingGrid(ui::Seam(), 1, 16, QStringLiteral("一行目\r\n\r\n三行目"), 31).refused);
    saved = SaveDrawingGrid(ui::Seam(), 1, 16, QStringLiteral("一行目\r\n\r\n三行目"), 31); // saved again: the lines are replaced, not added
    EXPECT_EQ(saved.value, QStringLiteral("一行目\r\n三行目"));
    EXPECT_EQ(column(QStringLiteral("SELECT vno || ':' || Reserve FROM tDRAWING_F_RESERVE ORDER BY vno")),
              (QStringList{QStringLiteral("1:一行目"), QStringLiteral("2:三行目")}));

    saved = SaveDrawingGrid(ui::Seam(), 1, 8, QStringLiteral("AB  追加の図面"), 31);
    EXPECT_EQ(saved.value, QStringLiteral("AB  追加の図面"));
    EXPECT_EQ(column(QStringLiteral("SELECT AddedZumenTypeMark || '|' || AddedZumenTypeNote FROM tDRAWING_F")),
              QStringList{QStringLiteral("AB|追加の図面")});

    // A typed file name may not lead out of the folder.
    ui::ScriptedAnswerer answers;
    announced.clear();
    EXPECT_TRUE(SaveDrawingGrid(ui::Seam(), 1, 1, QStringLiteral("..\\x.p21"), 31).refused);
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenFileName FROM tDRAWING_F")), QStringList{QStringLiteral("a.p21")});
    // A drawing that is gone takes no value, and nothing is said to have changed.
    EXPECT_TRUE(SaveDrawingGrid(ui::Seam(), 7, 0, QStringLiteral("名前"), 31).refused);
    EXPECT_EQ(CountDrawings(31), 1);
    EXPECT_TRUE(announced.empty());
}

TEST_F(Drawings, TheElectricLayoutHasNoAddedTypeRowAndStoresTheSubFolderTrimmed)
{
    setDrawingRule(6);
    ASSERT_EQ(newDrawing(QStringLiteral("平面図"), QString(), 31), 1);
    const GridContent grid = FillDrawingGrid(1, 31);
    ASSERT_EQ(GridBlockRowCount(grid.base), 16);
    ASSERT_NE(FindGridBlock(grid.base), nullptr);
    EXPECT_EQ(QString::fromUtf8(FindGridBlock(grid.base)->rows[8].item), QStringLiteral("格納サブフォルダ"));
    EXPECT_FALSE(SaveDrawingGrid(ui::Seam(), 1, 8, QStringLiteral(" "), 31).refused);
    EXPECT_EQ(column(QStringLiteral("SELECT '[' || SubFolder || ']' FROM tDRAWING_F")), QStringList{QStringLiteral("[]")});
    EXPECT_EQ(SetDrawingGridComboList(9, 31), QStringLiteral("|00\t日本測地系 (旧測地系)|01\t世界測地系 (新測地系)"));
    EXPECT_EQ(SetDrawingGridComboList(1, 31), QStringLiteral("..."));
    EXPECT_EQ(SetDrawingGridComboList(16, 31), QString());
    setDrawingRule(9);
    EXPECT_FALSE(FillDrawingGrid(1, 31).exists);
}

TEST_F(Drawings, KindsOfWorkAndSubListTexts)
{
    EXPECT_EQ(GetCivilKoshuText(1, QStringLiteral("035")), QStringLiteral("035  地質"));
    EXPECT_EQ(GetAgriKoshuText(1, QStringLiteral("511")), QStringLiteral("511  地質"));
    EXPECT_EQ(GetCivilKoshuText(1, QStringLiteral("101")), QString());
    exec(QStringLiteral("INSERT INTO tDRAWING_F_KOSYU (AddKosyuID, AddKosyuValue, AddKosyuNote, vno) VALUES (1, '101', '仮設', 1), (2, '014', '別名', 2)"));
    EXPECT_EQ(GetCivilKoshuText(1, QStringLiteral("101")), QStringLiteral("101  仮設"));
    EXPECT_EQ(GetCivilKoshuText(1, QStringLiteral("014")), QStringLiteral("014  橋梁"));
    EXPECT_EQ(GetCivilKoshuText(0, QStringLiteral("101")), QString());
    exec(QStringLiteral("INSERT INTO tDRAWING_F_LAYER (LayerID, LinkID, LayerName, LayerNote, vno) VALUES (1, 3, 'A', 'a', 1), (2, 3, 'B', 'b', 2)"));
    EXPECT_EQ(GetDrawingLayerText(1, 3), QStringLiteral("レイヤ名: A, 概要: a\r\nレイヤ名: B, 概要: b"));
    exec(QStringLiteral("INSERT INTO tDRAWING_F_COORDINATEBL (CoordinateBLID, LinkID, Latitude, Longitude, vno) VALUES (1, 3, '0353045', '-1351230', 1)"));
    EXPECT_EQ(GetDrawingCoordinateBLText(1, 3), QStringLiteral("緯度: 35度30分45秒,  経度: -135度12分30秒"));
}

TEST(CategoryHelpers, UniqueNamesLatLongTextsAndLines)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("uniq"));
    const QString a = folder + QStringLiteral("/a.pdf");
    EXPECT_EQ(GetUniqueFileName(a), a);
    test::WriteFile(a, "x");
    EXPECT_EQ(GetUniqueFileName(a), folder + QStringLiteral("\\a-1.pdf"));
    QDir().mkpath(folder + QStringLiteral("/a-1"));
    EXPECT_EQ(GetUniqueFileName(a), folder + QStringLiteral("\\a-2.pdf"));

    EXPECT_EQ(FormatLatLongDMS(QStringLiteral("1353045")), QStringLiteral("135度30分45秒"));
    EXPECT_EQ(FormatLatLongDMS(QStringLiteral("-0351230")), QStringLiteral("-35度12分30秒"));
    EXPECT_EQ(FormatLatLongDMS(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(JoinPlus(QString(), QString()), QString());
    EXPECT_EQ(JoinPlus(QStringLiteral("0012"), QString()), QStringLiteral("0012 + "));
}

// Answers like the script, letting "another program" change the project while a question is open.
struct InterruptingAnswerer : ui::ScriptedAnswerer
{
    QString title;
    std::function<void()> step;
    ui::Answer message(QWidget *owner, const ui::MessageRequest &request) override
    {
        if (request.title == title && step)
            std::exchange(step, nullptr)(); // once: the step may ask a question of its own
        return ui::ScriptedAnswerer::message(owner, request);
    }
};

// While the question is open another program deletes drawing 1 and closes the gap, so id 2 is now
// the drawing the user did not confirm: the change is refused, told, and nothing moves.
TEST_F(Drawings, AChangeConfirmedForADrawingThatChangedMeanwhileChangesNothing)
{
    struct Case
    {
        const char *what;
        const char *title;
        ui::Answer yes;
        std::function<bool(const QString &)> run;
    };
    const Case cases[] = {
        {"delete", "削除確認", ui::Answer::Yes, [](const QString &) { return DeleteDrawing(ui::Seam(), 2, 31).Changed(); }},
        {"replace", "置き換え確認", ui::Answer::Ok, [](const QString &next) { return ReplaceDrawingFile(ui::Seam(), 2, next, 31).Changed(); }},
        {"remove file", "削除確認", ui::Answer::Yes, [](const QString &) { return RemoveDrawingFile(ui::Seam(), 2, 31).has_value(); }},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM tDRAWING_F"));
        for (const QString &f : QDir(drawingFolder()).entryList(QDir::Files))
            QFile::remove(drawingFolder() + QLatin1Char('/') + f);
        for (int i = 1; i <= 3; ++i) {
            const QString prefix = QStringLiteral("r%1d%2").arg(round).arg(i);
            ASSERT_EQ(newDrawingWithFile(source(prefix + QStringLiteral(".p21"), prefix.toLatin1()), prefix, 31), i);
        }
        const QStringList before = filesIn(QStringLiteral("DRAWINGF"));
        const QStringList trashedBefore = trashed();
        InterruptingAnswerer answers;
        answers.title = QString::fromUtf8(c.title);
        answers.step = [] {
            exec(QStringLiteral("DELETE FROM tDRAWING_F WHERE ZumenID=1"));
            exec(QStringLiteral("UPDATE tDRAWING_F SET ZumenID=ZumenID-1, vno=vno-1"));
        };
        answers.answer(c.yes);
        // What the other program leaves: the second and third drawing as 1 and 2.
        QStringList after;
        for (int i = 2; i <= 3; ++i)
            after << QStringLiteral("%1:r%2d%3:r%2d%3.p21").arg(i - 1).arg(round).arg(i);
        EXPECT_FALSE(c.run(source(QStringLiteral("next%1.p21").arg(round))));
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_TRUE(answers.messages[1].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")))
            << answers.messages[1].text.toStdString();
        EXPECT_EQ(column(QStringLiteral("SELECT ZumenID || ':' || ZumenName || ':' || ZumenFileName FROM tDRAWING_F ORDER BY ZumenID")),
                  after);
        EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), before);
        EXPECT_EQ(trashed(), trashedBefore);
        EXPECT_EQ(GetTransDepth(), 0);
        ++round;
    }
}

// While the question about a drawing's file is open, another program replaces that file. The drawing
// as the user picked it (its name) is unchanged, but the file the change would take from it is no
// longer the one it names: the change is refused, and the other program's file stays the drawing's,
// with no file left in the folder that no record names.
TEST_F(Drawings, AReplacementAskedAboutAFileReplacedMeanwhileChangesNothing)
{
    ASSERT_EQ(newDrawingWithFile(source(QStringLiteral("X.p21"), "old"), QStringLiteral("図面1"), 31), 1);
    const QString theirs = test::WriteFile(test::NewScratchFolder(QStringLiteral("theirs")) + QStringLiteral("/X.p21"), "theirs");
    const QString ours = test::WriteFile(test::NewScratchFolder(QStringLiteral("ours")) + QStringLiteral("/X.p21"), "ours");
    const QStringList trashedBefore = trashed();
    InterruptingAnswerer answers;
    answers.title = QStringLiteral("置き換え確認");
    answers.step = [&] { EXPECT_TRUE(ReplaceDrawingFile(ui::Seam(), 1, theirs, 31).Changed()); };
    const ConfirmedRecord picked{1, {{QStringLiteral("ZumenName"), QStringLiteral("図面1")}}};
    EXPECT_FALSE(ReplaceDrawingFile(ui::Seam(), 1, ours, 31, picked).Changed());
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_TRUE(answers.messages[2].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")))
        << answers.messages[2].text.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenFileName FROM tDRAWING_F")), QStringList{QStringLiteral("X-1.p21")});
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), QStringList{QStringLiteral("X-1.p21")});
    EXPECT_EQ(test::ReadFile(drawingFolder() + QStringLiteral("/X-1.p21")), QByteArray("theirs"));
    QStringList newlyTrashed = trashed();
    for (const QString &name : trashedBefore)
        newlyTrashed.removeOne(name);
    EXPECT_EQ(newlyTrashed.size(), 1); // the file the other program replaced, once
    EXPECT_EQ(GetTransDepth(), 0);
}

// A renumbering that fails after both phases leaves every id and mark as it was; the next one clears
// a mark an older run left on a drawing that keeps its id. Neither leaves its table of moves behind,
// and one that cannot make that table renumbers all the same.
TEST_F(Drawings, AFailedRenumberingLeavesIdsAndMarksAndNoRenumberingLeavesItsTableOfMoves)
{
    makeDrawings(4);
    exec(QStringLiteral("UPDATE tDRAWING_F SET flags1=1 WHERE ZumenID=4"));
    const auto tablesOfMoves = [] { return column(QStringLiteral("SELECT name FROM sqlite_temp_master")); };
    RecordTableDef def;
    def.code = 31;
    def.idField = QStringLiteral("ZumenID");
    def.children = {{32, {}, QStringLiteral("ZumenID")}, {0, QStringLiteral("tDRAWING_F_COORDINATEBL"), QStringLiteral("LinkID")}};
    const QStringList before = drawings() + children();
    {
        ui::ScriptedAnswerer answers;
        const auto failed = RenumberRecords(ui::Seam(), def, {0, 3, 2, 1, 0}, [](const std::map<int, int> &, std::int32_t) {
            throw RuntimeError(3022, QStringLiteral("Dovetrace"), QStringLiteral("失敗"));
        });
        EXPECT_FALSE(failed);
        EXPECT_EQ(answers.messages.size(), 1);
    }
    EXPECT_EQ(drawings() + children(), before);
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenID FROM tDRAWING_F WHERE flags1<>0")), QStringList{QStringLiteral("4")});
    EXPECT_TRUE(tablesOfMoves().isEmpty());

    ASSERT_TRUE(RenumberRecords(ui::Seam(), def, {0, 3, 2, 1, 0}));
    EXPECT_EQ(drawings(), (QStringList{"1:図面3:1", "2:図面2:2", "3:図面1:3", "4:図面4:4"}));
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenID || ':' || Reserve FROM tDRAWING_F_RESERVE ORDER BY ZumenID")),
              (QStringList{"1:予備3", "2:予備2", "3:予備1", "4:予備4"}));
    EXPECT_EQ(column(QStringLiteral("SELECT LinkID || ':' || Latitude FROM tDRAWING_F_COORDINATEBL ORDER BY LinkID")),
              (QStringList{"1:BL3", "2:BL2", "3:BL1", "4:BL4"}));
    EXPECT_EQ(marked(), 0);
    EXPECT_TRUE(tablesOfMoves().isEmpty());

    // Where no table of the moves can be made (one of that name is in the way), every statement
    // reads the map itself and never the table in the way.
    exec(QStringLiteral("CREATE TEMP TABLE [moves] ([oldId] INTEGER PRIMARY KEY, [newId] INTEGER)"));
    exec(QStringLiteral("INSERT INTO temp.[moves] VALUES (1, 4), (4, 1)"));
    ASSERT_TRUE(RenumberRecords(ui::Seam(), def, {0, 3, 2, 1, 0}));
    EXPECT_EQ(drawings(), (QStringList{"1:図面1:1", "2:図面2:2", "3:図面3:3", "4:図面4:4"}));
    EXPECT_EQ(column(QStringLiteral("SELECT LinkID || ':' || Latitude FROM tDRAWING_F_COORDINATEBL ORDER BY LinkID")),
              (QStringList{"1:BL1", "2:BL2", "3:BL3", "4:BL4"}));
    EXPECT_EQ(column(QStringLiteral("SELECT oldId || ':' || newId FROM temp.[moves] ORDER BY oldId")), (QStringList{"1:4", "4:1"}));
    exec(QStringLiteral("DROP TABLE temp.[moves]"));
}

TEST_F(Drawings, ARenumberingOfDrawingsOtherThanTheListShowedChangesNothing)
{
    makeDrawings(3);
    QStringList columnKeys;
    for (const ListColumnDef &column : DrawingListLayout().columns)
        columnKeys << QString::fromUtf16(column.key);
    std::vector<std::pair<std::int32_t, QStringList>> rows;
    for (const ListRow &row : FillDrawingList(31).rows)
        rows.emplace_back(row.ref.recordId, row.texts);
    exec(QStringLiteral("UPDATE tDRAWING_F SET ZumenName='改名' WHERE ZumenID=2"));
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(RenumberDrawings(ui::Seam(), {0, 2, 3, 1}, 31, ShownRows::Held(columnKeys, rows)).Changed());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")));
    EXPECT_EQ(drawings(), (QStringList{QStringLiteral("1:図面1:1"), QStringLiteral("2:改名:2"), QStringLiteral("3:図面3:3")}));

    // The list as it is now renumbers.
    rows[1].second[DrawingListLayout().IndexOf(QStringLiteral("ZumenName"))] = QStringLiteral("改名");
    EXPECT_TRUE(RenumberDrawings(ui::Seam(), {0, 2, 3, 1}, 31, ShownRows::Held(columnKeys, rows)).Changed());
    EXPECT_EQ(drawings(), (QStringList{QStringLiteral("1:図面3:1"), QStringLiteral("2:図面1:2"), QStringLiteral("3:改名:3")}));
}

// A list's worth of records is checked in one pass over the table: every record must be there as
// it was seen, whichever order its fields are named in; of two records of one id the last counts.
TEST_F(Drawings, AListOfSeenDrawingsIsCheckedRecordByRecord)
{
    makeDrawings(10);
    const QString name = QStringLiteral("ZumenName"), file = QStringLiteral("ZumenFileName");
    auto seen = [&](std::int32_t id, const QString &shownName) {
        return ConfirmedRecord{id, {{name, shownName}, {file, QString()}}};
    };
    auto list = [&] {
        std::vector<ConfirmedRecord> records;
        for (int id = 10; id >= 1; --id)
            records.push_back(seen(id, QStringLiteral("図面%1").arg(id)));
        return records;
    };
    struct Case
    {
        const char *what;
        std::function<void(std::vector<ConfirmedRecord> &)> change;
        bool refused;
    };
    const Case cases[] = {
        {"as seen", [](auto &) {}, false},
        {"a name changed since", [&](auto &r) { r[3] = seen(7, QStringLiteral("別名")); }, true},
        {"a record gone since", [&](auto &r) { r.push_back(seen(11, QStringLiteral("図面11"))); }, true},
        {"fields named in another order", [&](auto &r) { r[5].fields = {{file, QString()}, {name, QStringLiteral("図面5")}}; }, false},
        {"another order, a name changed", [&](auto &r) { r[5].fields = {{file, QString()}, {name, QStringLiteral("別名")}}; }, true},
        {"one id twice, the last as seen", [&](auto &r) { r.insert(r.begin(), seen(4, QStringLiteral("別名"))); }, false},
        {"one id twice, the last changed", [&](auto &r) { r.push_back(seen(4, QStringLiteral("別名"))); }, true},
    };
    for (const Case &c : cases) {
        std::vector<ConfirmedRecord> records = list();
        c.change(records);
        bool refused = false;
        try {
            CheckConfirmedRecords(31, QStringLiteral("ZumenID"), records);
        } catch (const RuntimeError &) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused) << c.what;
    }
}

// The rows a list showed are checked where the list shows the fields, read from the rows as the
// check goes: a long list in one pass, a short one record by record, both with the same answers
// (of one id shown twice, the last row counts).
TEST_F(Drawings, TheRowsAListShowedAreCheckedByTheFieldsItShows)
{
    makeDrawings(10);
    const QStringList keys{QStringLiteral("vno"), QStringLiteral("ZumenName"), QStringLiteral("ZumenFileName")};
    using Rows = std::vector<std::pair<std::int32_t, QStringList>>;
    auto row = [](std::int32_t id, const QString &name) {
        return std::pair<std::int32_t, QStringList>(id, {QString::number(id), name, QString()});
    };
    auto rows = [&](int count) {
        Rows shown;
        for (int id = count; id >= 1; --id)
            shown.push_back(row(id, QStringLiteral("図面%1").arg(id)));
        return shown;
    };
    struct Case
    {
        const char *what;
        std::function<void(Rows &)> change;
        bool refused;
    };
    const Case cases[] = {
        {"as seen", [](Rows &) {}, false},
        {"a name changed since", [&](Rows &r) { r[1] = row(r[1].first, QStringLiteral("別名")); }, true},
        {"a record gone since", [&](Rows &r) { r.push_back(row(11, QStringLiteral("図面11"))); }, true},
        {"one id twice, the last as seen", [&](Rows &r) { r.insert(r.begin(), row(r.back().first, QStringLiteral("別名"))); }, false},
        {"one id twice, the last changed", [&](Rows &r) { r.push_back(row(r.back().first, QStringLiteral("別名"))); }, true},
    };
    for (int count : {10, 3})
        for (const Case &c : cases) {
            Rows shown = rows(count);
            c.change(shown);
            bool refused = false;
            try {
                CheckShownRecords(31, QStringLiteral("ZumenID"), ShownRows::Held(keys, shown),
                                  {QStringLiteral("ZumenName"), QStringLiteral("ZumenFileName")});
            } catch (const RuntimeError &) {
                refused = true;
            }
            EXPECT_EQ(refused, c.refused) << c.what << " (" << count << " rows)";
        }
    // A field the list does not show is not checked; rows without their texts are checked by their ids.
    Rows renamed = rows(10);
    renamed[0] = row(10, QStringLiteral("別名"));
    EXPECT_NO_THROW(CheckShownRecords(31, QStringLiteral("ZumenID"), ShownRows::Held({QStringLiteral("vno")}, renamed),
                                      {QStringLiteral("ZumenName")}));
    ShownRows idsOnly;
    idsOnly.columnKeys = keys;
    idsOnly.ids = {2, 11};
    EXPECT_THROW(CheckShownRecords(31, QStringLiteral("ZumenID"), idsOnly, {QStringLiteral("ZumenName")}), RuntimeError);
    idsOnly.ids = {2, 10};
    EXPECT_NO_THROW(CheckShownRecords(31, QStringLiteral("ZumenID"), idsOnly, {QStringLiteral("ZumenName")}));
}

// Two drawings whose files share a base name each keep their own image: the second set takes a base
// name of its own, nothing temporary is left, and deleting it trashes only its own files.
TEST_F(Drawings, DrawingsWhoseFilesShareABaseNameKeepTheirOwnCompanions)
{
    const QString first = source(QStringLiteral("X.P21"), "first drawing");
    source(QStringLiteral("X.TIF"), "first image");
    const QString other = test::NewScratchFolder(QStringLiteral("other-src"));
    const QString second = test::WriteFile(other + QStringLiteral("/X.SFC"), "second drawing");
    test::WriteFile(other + QStringLiteral("/X.TIF"), "second image");
    ui::ScriptedAnswerer answers;
    ASSERT_EQ(newDrawingWithFile(first, QStringLiteral("one"), 31), 1);
    ASSERT_EQ(newDrawingWithFile(second, QStringLiteral("two"), 31), 2);
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")),
              (QStringList{QStringLiteral("X-1.SFC"), QStringLiteral("X-1.TIF"), QStringLiteral("X.P21"), QStringLiteral("X.TIF")}));
    EXPECT_EQ(test::ReadFile(drawingFolder() + QStringLiteral("/X-1.TIF")), QByteArray("second image"));
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenFileName FROM tDRAWING_F ORDER BY ZumenID")),
              (QStringList{QStringLiteral("X.P21"), QStringLiteral("X-1.SFC")}));

    answers.answer(ui::Answer::Yes);
    ASSERT_TRUE(DeleteDrawing(ui::Seam(), 2, 31).Changed());
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("X.P21"), QStringLiteral("X.TIF")}));
    EXPECT_EQ(test::ReadFile(drawingFolder() + QStringLiteral("/X.TIF")), QByteArray("first image"));
    EXPECT_TRUE(trashed().contains(QStringLiteral("X-1.TIF")));

    // A set from before each had a base name of its own: the image stays while another drawing has
    // a file of its base name.
    exec(QStringLiteral("INSERT INTO tDRAWING_F (ZumenID, ZumenName, ZumenFileName, vno, flags1) VALUES (2, 'old', 'x.dwg', 2, 0)"));
    test::WriteFile(drawingFolder() + QStringLiteral("/x.dwg"), "old drawing");
    answers.answer(ui::Answer::Yes);
    ASSERT_TRUE(DeleteDrawing(ui::Seam(), 1, 31).Changed());
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("X.TIF"), QStringLiteral("x.dwg")}));
}

// A source whose own name no project folder may hold gets a name the folder takes, so that the
// record can be followed and its file deleted with it; a Linux name holding "\" is found.
TEST_F(Drawings, ASourceNamedAgainstTheFolderRuleGetsAValidNameAndLeavesWithItsDrawing)
{
    struct Case
    {
        const char *source;
        const char *stored;
    };
    const Case cases[] = {
        {"a:b.P21", "a_b.P21"},
        {"...", "___"},
        {"back\\slash.P21", "back_slash.P21"},
        {"q?.P21", "q_.P21"},
    };
    ui::ScriptedAnswerer answers;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        const QString path = source(QString::fromUtf8(c.source), "bytes");
        ASSERT_TRUE(QFileInfo(path).isFile());
        ASSERT_EQ(newDrawingWithFile(path, QStringLiteral("d"), 31), 1);
        EXPECT_TRUE(answers.messages.isEmpty());
        EXPECT_EQ(column(QStringLiteral("SELECT ZumenFileName FROM tDRAWING_F")), QStringList{QString::fromUtf8(c.stored)});
        EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), QStringList{QString::fromUtf8(c.stored)});
        answers.answer(ui::Answer::Yes);
        ASSERT_TRUE(DeleteDrawing(ui::Seam(), 1, 31).Changed());
        EXPECT_TRUE(filesIn(QStringLiteral("DRAWINGF")).isEmpty());
        answers.messages.clear();
    }
}

} // namespace
