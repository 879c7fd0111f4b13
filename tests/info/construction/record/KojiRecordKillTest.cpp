// The construction record's save killed at random moments: a program holds the project as the
// information editor does and saves two records of 200 routes in turn until it is killed. Opened
// again as the editor opens it, the project holds one record whole, and closing it leaves nothing
// beside the project's database.
#include "KojiRecordFixture.h"

#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/record/mdlKojiDB.h"
#include "support/KillCampaign.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Each route brings one river code, two lrCodes and one station range, so with the route itself a
// save writes about 200 × 5 = 1000 rows. That keeps the save busy long enough for kills to land
// inside it.
constexpr int kRoutes = 200;

// The letter goes into the project name and every route name, so the two records can be told apart
// in both. The codes and stations are the same for A and B.
KojiRecord recordOf(char content)
{
    KojiRecord r;
    r.hasRow = true;
    r.KojiName = QStringLiteral("%1工事").arg(QLatin1Char(content));
    r.KojiBegin = QStringLiteral("20240401");
    r.KojiEnd = QStringLiteral("20250331");
    for (int i = 1; i <= kRoutes; ++i) {
        RouteEntry route;
        route.Rosen = QStringLiteral("%1路線%2").arg(QLatin1Char(content)).arg(i);
        // The counter is padded to four digits, so route 7 gets 8503010007.
        route.riverCodes = {QStringLiteral("850301%1").arg(i, 4, 10, QLatin1Char('0'))};
        route.lrCodes = {QStringLiteral("01"), QStringLiteral("02")};
        route.stations = {{QString::number(i), QStringLiteral("5"), QString::number(i + 1), QStringLiteral("20")}};
        r.routes << route;
    }
    return r;
}

// One comparable line for each route, such as "A路線1|8503010001|01,02". Route ids are left out
// because a record built by hand has not been numbered by a save yet.
QStringList routeNames(const KojiRecord &record)
{
    QStringList names;
    for (const RouteEntry &route : record.routes)
        names << route.Rosen + u'|' + route.riverCodes.join(u',') + u'|' + route.lrCodes.join(u',');
    return names;
}

// Works through the information editor's own workspace and project functions instead of a separate
// connection, so the project is opened and closed by the same calls as in the editor.
class KojiRecordKill : public InfoTestBase
{
protected:
    void SetUp() override
    {
        InfoTestBase::SetUp();
        CreateInfoWorkspace();
    }
    void TearDown() override
    {
        // The databases are closed before the base class tears down its part, in the reverse order
        // of SetUp.
        CloseInfoDatabases();
        InfoTestBase::TearDown();
    }
};

// The program a campaign kills.
TEST_F(KojiRecordKill, Child)
{
    // The folder is empty in an ordinary test run, and the test then skips itself. Without that it
    // would enter the endless loop below.
    const QString folder = CampaignChildFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    ASSERT_TRUE(OpenInfoProject(folder + QStringLiteral("/index.dt")));
    const KojiRecord records[] = {recordOf('A'), recordOf('B')};
    RecordingFeedback feedback;
    // Reported only once the project is open and both records are built, so that what follows is
    // nothing but saving.
    CampaignChildReady();
    // The first turn is 1 and saves B, because the parent test has already stored A. Each save
    // therefore changes the content.
    for (int turn = 1;; ++turn)
        SaveKojiRecordC3(GetInfoWorkspace(), GetInfoProjectDB(), records[turn % 2], feedback, QStringLiteral("工事管理項目"));
}

TEST_F(KojiRecordKill, TheProjectOpensWithOneRecordWholeAndClosesWithNothingBesideIt)
{
    const QString path = MakeOpenedProject(Standards(6));
    const QString folder = QFileInfo(path).absolutePath();
    RecordingFeedback feedback;
    ASSERT_TRUE(OpenInfoProject(path));
    // Record A is stored before the campaign, so a kill that comes before the child's first commit
    // still finds a whole record.
    ASSERT_TRUE(SaveKojiRecordC3(GetInfoWorkspace(), GetInfoProjectDB(), recordOf('A'), feedback, QString()));
    CloseInfoProject();
    const KojiRecord a = recordOf('A'), b = recordOf('B');
    int leftBehind = 0;
    RunKillCampaign({QStringLiteral("KojiRecordKill.Child"), folder, 100}, [&](const CampaignKill &kill) {
        // Counted before the project is opened, since opening and closing it is expected to remove
        // these files. The number is only printed at the end and fails nothing.
        leftBehind += EntriesBesides(folder, {QStringLiteral("index.dt")}).size();
        // A failed assertion leaves only this lambda, not the test around it.
        ASSERT_TRUE(OpenInfoProject(path)) << "kill " << kill.number;
        const KojiRecord read = LoadKojiRecord(GetInfoProjectDB(), kKojiPartsC3, feedback);
        CloseInfoProject();
        // The project name decides which record the routes must match, so a name from one save
        // with routes from another fails the comparison.
        const char *which = read.KojiName == a.KojiName ? "A" : read.KojiName == b.KojiName ? "B" : "?";
        EXPECT_NE(which[0], '?') << "kill " << kill.number << ": " << read.KojiName.toStdString();
        EXPECT_EQ(routeNames(read), routeNames(which[0] == 'B' ? b : a)) << "kill " << kill.number;
        EXPECT_EQ(EntriesBesides(folder, {QStringLiteral("index.dt")}), QStringList()) << "kill " << kill.number;
    });
    std::printf("%d files left beside the project by killed saves\n", leftBehind);
}

} // namespace
