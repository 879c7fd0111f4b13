// The design-work record's save killed at random moments: a program holds the design-work data file
// as the information editor does and saves two records of 200 routes in turn until it is killed.
// Opened again as the editor opens it, the file holds one record whole, and closing it leaves nothing
// beside it.
#include "info/construction/InfoTestProject.h"

#include "info/design/record/mdlGyomuDB.h"
#include "platform/ui/Feedback.h"
#include "support/KillCampaign.h"

#include <QFileInfo>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Routes are numbered 1 to 200, so a save writes many rows and has a long stretch in which a kill
// can land.
constexpr int kRoutes = 200;

// Builds a record entirely from one letter, so the killed program and the checking test each
// rebuild identical contents without sharing anything. 'A' gives the name "A業務" and "A路線7" as the
// seventh route. The codes are the same for both letters, so only the names tell the records
// apart.
GyomuRecord recordOf(char content)
{
    GyomuRecord r;
    r.hasRow = true;
    r.GyomuNo = QStringLiteral("1");
    r.GyomuName = QStringLiteral("%1業務").arg(QLatin1Char(content));
    r.GyomuBegin = QStringLiteral("20260401");
    r.GyomuEnd = QStringLiteral("20270331");
    r.CompCode = QStringLiteral("0");
    for (int i = 1; i <= kRoutes; ++i) {
        RosenInfo route;
        route.RosenCode = QString::number(i);
        route.Rosen = QStringLiteral("%1路線%2").arg(QLatin1Char(content)).arg(i);
        // The route number is padded to four digits: route 7 gets 8503010007 and route 200 gets
        // 8503010200, always ten characters.
        route.riverCodes = {QStringLiteral("850301%1").arg(i, 4, 10, QLatin1Char('0'))};
        route.lrCodes = {QStringLiteral("01")};
        route.stations = {{QString::number(i), QStringLiteral("5"), QString::number(i + 1), QStringLiteral("20")}};
        r.routes << route;
    }
    return r;
}

// Flattens each route to one text, for example "A路線7|8503010007|01". Comparing the lists catches a
// missing route, a changed order, a lost code or a route taken from the other record.
QStringList routeNames(const GyomuRecord &record)
{
    QStringList names;
    for (const RosenInfo &route : record.routes)
        names << route.Rosen + u'|' + route.riverCodes.join(u',') + u'|' + route.lrCodes.join(u',');
    return names;
}

using GyomuRecordKill = InfoTestBase;

// The program a campaign kills.
TEST_F(GyomuRecordKill, Child)
{
    const QString folder = CampaignChildFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    ui::LogFeedback feedback;
    const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
    const dao::DatabasePtr db = OpenGyomuFile(ws, folder + QStringLiteral("/design.dt"), feedback);
    ASSERT_NE(db, nullptr);
    const GyomuRecord records[] = {recordOf('A'), recordOf('B')};
    // Signalled only after the file is open and both records are built, so from here on the
    // program does nothing but save.
    CampaignChildReady();
    for (int turn = 1;; ++turn)
        SaveGyomuRecord(ws, db, GyomuVersion::V3, records[turn % 2], feedback, QStringLiteral("業務情報"));
}

TEST_F(GyomuRecordKill, TheFileOpensWithOneRecordWholeAndClosesWithNothingBesideIt)
{
    const QString folder = NewScratchFolder(QStringLiteral("gyomu"));
    const QString path = folder + QStringLiteral("/design.dt");
    ASSERT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR) + QStringLiteral("/design.tpl"), path));
    // QFile::copy carries the permissions over, so a copy of a read-only template could not be
    // written without this.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ui::LogFeedback feedback;
    // Each call opens its own workspace and database and closes both, so the test does not hold
    // the file while the other program saves. ASSERT_NE returns from the lambda alone: when the
    // open fails, the work is skipped and the caller goes on with whatever it had.
    const auto session = [&](const std::function<void(const dao::WorkspacePtr &, const dao::DatabasePtr &)> &work) {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const dao::DatabasePtr db = OpenGyomuFile(ws, path, feedback);
        ASSERT_NE(db, nullptr);
        work(ws, db);
        db->Close();
        ws->Close();
    };
    // The file starts with record A whole, so a kill before the first save completes still leaves
    // a record to find.
    session([&](const dao::WorkspacePtr &ws, const dao::DatabasePtr &db) {
        ASSERT_TRUE(SaveGyomuRecord(ws, db, GyomuVersion::V3, recordOf('A'), feedback, QString()));
    });
    const GyomuRecord a = recordOf('A'), b = recordOf('B');
    int leftBehind = 0;
    // The name passed must match the suite and name of the Child test above, or there is nothing
    // to run and kill.
    RunKillCampaign({QStringLiteral("GyomuRecordKill.Child"), folder, 100}, [&](const CampaignKill &kill) {
        // Counted before the session reopens the file, since opening and closing may clear these
        // entries. The number is only printed at the end; the check after the session is the one
        // that requires an empty list.
        leftBehind += EntriesBesides(folder, {QStringLiteral("design.dt")}).size();
        GyomuRecord read;
        session([&](const dao::WorkspacePtr &, const dao::DatabasePtr &db) { read = LoadGyomuRecord(db, GyomuVersion::V3, feedback); });
        // The name read decides which record the rest must match. A name that is neither falls
        // back to A and fails the first check, and B's name over A's routes fails the second.
        const GyomuRecord &expected = read.GyomuName == b.GyomuName ? b : a;
        EXPECT_EQ(read.GyomuName, expected.GyomuName) << "kill " << kill.number;
        EXPECT_EQ(routeNames(read), routeNames(expected)) << "kill " << kill.number;
        EXPECT_EQ(EntriesBesides(folder, {QStringLiteral("design.dt")}), QStringList()) << "kill " << kill.number;
    });
    std::printf("%d files left beside the file by killed saves\n", leftBehind);
}

} // namespace
