// One level of the project workspace around a command, with the candidate name the command adds to
// the master lists inside it: both files keep the change or neither does, a failed commit is told
// once, and no level is left open for the next command to fall into.
#include "CategoryTestProject.h"

#include "categories/CategoryRecords.h"

#include <sqlite3.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Another program holding a read on the project: in rollback-journal mode (kept when it opened the
// project first) no commit takes the file while the read lasts.
struct OtherReader
{
    sqlite3 *db = nullptr;
    explicit OtherReader(const QString &path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    }
    void End() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
    ~OtherReader() { sqlite3_close(db); }
};

class ProjectLevel : public test::CategoryProject
{
protected:
    // A command: a row of its own and a new name for a master list, in one level.
    bool command(int id, const QString &candidate)
    {
        try {
            ProjectTransaction trans;
            exec(QStringLiteral("INSERT INTO tSYSLOGS (ID) VALUES (?)"), {id});
            EXPECT_TRUE(AddCandidateName(7, candidate));
            trans.Commit();
            return true;
        } catch (const RuntimeError &e) {
            ReportCategoryError(ui::Seam(), e);
            return false;
        }
    }

    static QStringList ids() { return column(QStringLiteral("SELECT ID FROM tSYSLOGS ORDER BY ID")); }
    static bool listed(const QString &name) { return GetCandidateList(7, QStringLiteral("|")).split(u'|').contains(name); }

    ui::ScriptedAnswerer answers;
};

TEST_F(ProjectLevel, ARefusedCommitKeepsNeitherTheRowNorTheNameAndIsToldOnce)
{
    CloseProjectDB();
    dao::DBEngine::setBusyTimeout(50);
    {
        OtherReader reader(project + QStringLiteral("/index.dt"));
        ASSERT_TRUE(OpenProjectDB(project));
        const QStringList idsBefore = ids();
        EXPECT_FALSE(command(900001, QStringLiteral("拒まれた名前")));
        EXPECT_EQ(GetTransDepth(), 0);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("取り消しました"))) << answers.messages[0].text.toStdString();
        EXPECT_EQ(ids(), idsBefore);
        EXPECT_FALSE(listed(QStringLiteral("拒まれた名前")));
        reader.End();
    }
    dao::DBEngine::setBusyTimeout(5000);

    EXPECT_TRUE(command(900002, QStringLiteral("通った名前")));
    EXPECT_TRUE(ids().contains(QStringLiteral("900002")));
    EXPECT_FALSE(ids().contains(QStringLiteral("900001")));
    EXPECT_TRUE(listed(QStringLiteral("通った名前")));
    EXPECT_FALSE(listed(QStringLiteral("拒まれた名前")));
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(IsMasterDBReadOnly());
}

} // namespace
