// Whether a record keeps a file: the answers of the look-up through the file-name index against a
// LIKE over the whole table, on names that differ in case, width, wildcard characters, points and
// folders, and the rows it reads, which do not grow with the project.
#include "CategoryTestProject.h"

#include "categories/CategoryRecords.h"
#include "categories/FileJournal.h"
#include "common/basFileIO.h"

#include <functional>
#include <sqlite3.h>

using namespace dt;

namespace DT_FILE_LOCAL {

class FileKept : public test::CategoryProject
{
protected:
    // The same question asked of every row by the engine's LIKE, the wildcards of the name escaped.
    static bool keptByLike(const QString &table, const QString &name, bool byBase, std::int32_t exceptId)
    {
        const auto literal = [](const QString &text) {
            QString escaped;
            for (const QChar c : text)
                escaped += (c == u'[' || c == u'*' || c == u'?' || c == u'#') ? QStringLiteral("[%1]").arg(c) : QString(c);
            return escaped;
        };
        const QString base = GetBaseName(name);
        const QString sql = QStringLiteral("SELECT ZumenFileName FROM [%1] WHERE (ZumenFileName LIKE ? OR ZumenFileName LIKE ?) "
                                           "AND ZumenID<>?").arg(table);
        const QString first = literal(byBase ? base : name);
        const QString second = byBase ? first + QStringLiteral(".*") : first;
        for (const QString &stored : column(sql, {first, second, exceptId})) {
            if (!byBase || GetBaseName(stored).compare(base, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    static void addDrawing(const QString &table, int id, const QVariant &fileName, const QString &outputName = {})
    {
        exec(QStringLiteral("INSERT INTO [%1] (ZumenID, vno, ZumenFileName, OutputFileName) VALUES (?, ?, ?, ?)").arg(table),
             {id, id, fileName, outputName});
    }

    // The virtual-machine steps of the file-name look-ups a call makes, and the steps of them that
    // walked a whole table.
    struct Steps
    {
        int total = 0;
        int scanned = 0;
    };
    static Steps stepsOf(const std::function<void()> &call)
    {
        Steps steps;
        sqlite3 *db = GetProjectDB()->handle();
        sqlite3_trace_v2(
            db, SQLITE_TRACE_PROFILE,
            [](unsigned, void *context, void *stmt, void *) {
                auto *s = static_cast<sqlite3_stmt *>(stmt);
                if (QString::fromUtf8(sqlite3_sql(s)).contains(QLatin1String("ZumenFileName"))) {
                    static_cast<Steps *>(context)->total += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1);
                    static_cast<Steps *>(context)->scanned += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
                }
                return 0;
            },
            &steps);
        call();
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        return steps;
    }
};

TEST_F(FileKept, AnswersAsTheEnginesLikeOverTheWholeTable)
{
    const QString f = QStringLiteral("tDRAWING_F");
    int id = 0;
    for (const char *name : {"Plan.P21", "plan-1.sfc", "ＡＢＣ.p21", "a[1]#.p21", "x.y.p21", "\u212Aey.p21", "noext",
                             "sub\\inner.p21", "%_.p21", "", "Ⅻ図面.dwg"})
        addDrawing(f, ++id, QString::fromUtf8(name));
    addDrawing(f, ++id, QVariant());                                       // a drawing without a file
    addDrawing(f, ++id, QStringLiteral("z.p21"), QStringLiteral("taken.p21")); // a delivery name only
    addDrawing(QStringLiteral("tDRAWING_S"), 1, QStringLiteral("other.p21"));

    struct Case { const char *table, *name; bool byBase; int except; bool kept; };
    const Case cases[] = {
        {"tDRAWING_F", "plan.p21", false, 0, true},        // letter case
        {"tDRAWING_F", "plan.p21", false, 1, false},       // the drawing itself does not count
        {"tDRAWING_F", "PLAN.DWG", false, 0, false},       // another extension
        {"tDRAWING_F", "PLAN.DWG", true, 0, true},         // the same base name
        {"tDRAWING_F", "PLAN.DWG", true, 1, false},        // plan-1.sfc has another base name
        {"tDRAWING_F", "plan", false, 0, false},
        {"tDRAWING_F", "PLAN", true, 0, true},
        {"tDRAWING_F", "plan-", true, 0, false},           // a name that only begins alike
        {"tDRAWING_F", "ａｂｃ.P21", false, 0, true},       // full-width letters fold as ASCII ones do
        {"tDRAWING_F", "abc.p21", false, 0, false},        // but a half-width name is another name
        {"tDRAWING_F", "A[1]#.P21", false, 0, true},       // wildcard characters are plain characters
        {"tDRAWING_F", "a11#.p21", false, 0, false},
        {"tDRAWING_F", "%_.P21", false, 0, true},
        {"tDRAWING_F", "%a.p21", false, 0, false},
        {"tDRAWING_F", "x.y.dwg", true, 0, true},          // the base name ends at the last point
        {"tDRAWING_F", "x.dwg", true, 0, false},
        {"tDRAWING_F", "KEY.P21", false, 0, true},         // the Kelvin sign folds as "k"
        {"tDRAWING_F", "NOEXT.tif", true, 0, true},
        {"tDRAWING_F", "inner.p21", true, 0, false},       // a stored folder is not looked into
        {"tDRAWING_F", "ⅻ図面.DWG", false, 0, true},        // Roman numeral twelve has a small form
        {"tDRAWING_F", "", false, 0, true},
        {"tDRAWING_F", ".p21", true, 0, true},             // an empty base name is the empty name's
        {"tDRAWING_F", "taken.p21", false, 0, false},      // another field
        {"tDRAWING_F", "other.p21", false, 0, false},      // another table
        {"tDRAWING_S", "OTHER.P21", true, 0, true},
    };
    for (const Case &c : cases) {
        const QString table = QLatin1String(c.table);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(keptByLike(table, name, c.byBase, c.except), c.kept) << c.name << " " << c.byBase;
        EXPECT_EQ(IsFileKept({table, QStringLiteral("ZumenFileName"), name, c.byBase}, QStringLiteral("ZumenID"), c.except), c.kept)
            << c.name << " " << c.byBase;
    }
}

TEST_F(FileKept, ReadsAsManyRowsInALargeProjectAsInASmallOne)
{
    const QString f = QStringLiteral("tDRAWING_F");
    const auto fill = [&](int from, int to) {
        ProjectTransaction trans;
        for (int id = from; id <= to; ++id)
            addDrawing(f, id, QStringLiteral("D%1.P21").arg(id, 5, 10, QLatin1Char('0')));
        trans.Commit();
    };
    const auto lookUps = [&] {
        // A free name, a taken one by its base name, and one whose "s" has a second form.
        EXPECT_FALSE(IsFileKept({f, QStringLiteral("ZumenFileName"), QStringLiteral("new.p21")}));
        EXPECT_TRUE(IsFileKept({f, QStringLiteral("ZumenFileName"), QStringLiteral("d00050.sfc"), true}, QStringLiteral("ZumenID"), 7));
        EXPECT_FALSE(IsFileKept({f, QStringLiteral("ZumenFileName"), QStringLiteral("sample.p21"), true}, QStringLiteral("ZumenID"), 7));
    };
    fill(1, 100);
    const Steps small = stepsOf(lookUps);
    fill(101, 3000);
    const Steps large = stepsOf(lookUps);
    EXPECT_GT(small.total, 0);
    EXPECT_EQ(large.total, small.total);
    EXPECT_EQ(large.scanned, 0);
}

} // namespace
