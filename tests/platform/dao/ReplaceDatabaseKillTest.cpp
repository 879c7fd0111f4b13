// A database file put in place of another (a project made from its template again, a master taken
// over from an older installation) killed at random moments: a program replaces one file with two
// databases in turn until it is killed. The file always opens as one of them, never missing, and the
// tidying of the folder that the project's opening does leaves nothing else beside it.
#include "platform/dao/Dao.h"
#include "platform/dao/DaoFiles.h"
#include "platform/fs/SaveFile.h"
#include "support/KillCampaign.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::dao;

namespace DT_FILE_LOCAL {

// A database of a thousand rows named after its content.
QString makeDatabase(const QString &path, char content)
{
    const WorkspacePtr ws = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    const DatabasePtr db = ws->CreateDatabase(path);
    db->Execute(QStringLiteral("CREATE TABLE tMEET (MeetID INTEGER, meetname VARCHAR(50))"));
    ws->BeginTrans();
    for (int i = 1; i <= 1000; ++i)
        db->Execute(QStringLiteral("INSERT INTO tMEET (MeetID, meetname) VALUES (?, ?)"), {i, QStringLiteral("%1打合せ%2").arg(QLatin1Char(content)).arg(i)});
    ws->CommitTrans();
    ws->Close();
    return path;
}

QString contentOf(const QString &path)
{
    try {
        const WorkspacePtr ws = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        const DatabasePtr db = ws->OpenDatabase(path);
        RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*), MIN(SUBSTR(meetname, 1, 1)), MAX(SUBSTR(meetname, 1, 1)) FROM tMEET"));
        const QString content = rs->Value(0).toInt() == 1000 && rs->Value(1) == rs->Value(2) ? rs->Value(1).toString() : QStringLiteral("? mixed");
        rs.reset();
        ws->Close();
        return content;
    } catch (const RuntimeError &e) {
        return QStringLiteral("? ") + e.Description;
    }
}

TEST(ReplaceDatabaseKill, Child)
{
    const QString folder = test::CampaignChildFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    test::CampaignChildReady();
    for (int turn = 1;; ++turn)
        ReplaceDatabaseFile(folder + (turn % 2 ? QStringLiteral("/b.tpl") : QStringLiteral("/a.tpl")), folder + QStringLiteral("/project/index.dt"), false);
}

TEST(ReplaceDatabaseKill, AReplacementKilledAnywhereLeavesOneDatabaseWholeAndNothingElse)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("replace"));
    makeDatabase(folder + QStringLiteral("/a.tpl"), 'A');
    makeDatabase(folder + QStringLiteral("/b.tpl"), 'B');
    const QString project = folder + QStringLiteral("/project");
    QDir().mkpath(project);
    ASSERT_TRUE(ReplaceDatabaseFile(folder + QStringLiteral("/a.tpl"), project + QStringLiteral("/index.dt"), false));
    test::RunKillCampaign({QStringLiteral("ReplaceDatabaseKill.Child"), folder, 60}, [&](const test::CampaignKill &kill) {
        fs::RemoveAbandonedSaves(project);
        const QString content = contentOf(project + QStringLiteral("/index.dt"));
        EXPECT_TRUE(content == u"A" || content == u"B") << "kill " << kill.number << ": " << content.toStdString();
        EXPECT_EQ(test::EntriesBesides(project, {QStringLiteral("index.dt")}), QStringList()) << "kill " << kill.number;
    });
}

} // namespace
