// The master editor's saves killed at random moments: a program holds a master as the editor does and
// commits two contents of a list in turn (a candidate list of 10,000 entries, the work types of the
// work-type folder master) until it is killed. The editor's next session, which changes nothing,
// reads one content whole and leaves the master's folder as a clean session does: no journal.
#include "MasterTestSupport.h"

#include "master/data/mdlCandidateDB.h"
#include "master/data/mdlFolderDB.h"
#include "support/KillCampaign.h"

using namespace dt;
using namespace dt::master;
using namespace dt::master::mastertest;

namespace DT_FILE_LOCAL {

constexpr int kEntries = 10000;
constexpr int kWorkTypes = 200;

QStringList candidatesOf(char content)
{
    QStringList captions;
    for (int i = 0; i < kEntries; ++i)
        captions << QStringLiteral("%1路線%2").arg(QLatin1Char(content)).arg(i);
    return captions;
}

// Every work type replaced by those of one content, in one transaction of the editor's workspace.
void saveWorkTypes(const dao::DatabasePtr &db, char content)
{
    const dao::WorkspacePtr ws = db->GetWorkspace();
    ws->BeginTrans();
    for (const FolderEntry &e : ReadWorkTypes(db))
        DeleteFolderEntry(db, 0, {}, e.name);
    for (int i = 1; i <= kWorkTypes; ++i)
        InsertFolderEntry(db, 0, {}, {i, QStringLiteral("%1工種%2").arg(QLatin1Char(content)).arg(i), QStringLiteral("コウシュ")});
    ws->CommitTrans();
}

// What a list holds as the editor reads it: 'A', 'B', or '?' with what was wrong.
QString contentOf(const QStringList &names, int count)
{
    if (names.size() != count)
        return QStringLiteral("? %1 entries").arg(names.size());
    const QChar first = names.first().at(0);
    for (const QString &name : names)
        if (name.at(0) != first)
            return QStringLiteral("? mixed");
    return first;
}

struct Master
{
    const char *kind;
    QString shipped;
    std::function<void(const dao::DatabasePtr &, char)> save;
    std::function<QString(const dao::DatabasePtr &)> read;
};

const Master kMasters[] = {
    {"candidates", QStringLiteral("Data/KojiInfo.dat"),
     [](const dao::DatabasePtr &db, char c) { RewriteCandidateTable(db, QStringLiteral("tRosen"), ListShape::OnePart, candidatesOf(c)); },
     [](const dao::DatabasePtr &db) {
         QStringList names;
         for (const CandidateRow &row : ReadCandidateRows(db, QStringLiteral("tRosen"), ListShape::OnePart))
             names << row.caption;
         return contentOf(names, kEntries);
     }},
    {"folders", QStringLiteral("Data/KSSFolder.dat"), saveWorkTypes,
     [](const dao::DatabasePtr &db) {
         QStringList names;
         for (const FolderEntry &e : ReadWorkTypes(db))
             names << e.name;
         return contentOf(names, kWorkTypes);
     }},
};

const Master &masterNamed(const QString &kind)
{
    for (const Master &m : kMasters)
        if (kind == QLatin1String(m.kind))
            return m;
    return kMasters[0];
}

// The program a campaign kills: holds the master alone, as the editor's window does, and commits.
TEST(MasterSaveChild, Run)
{
    const QString folder = test::CampaignChildFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    const Master &master = masterNamed(qEnvironmentVariable("DT_MASTER_SAVE"));
    OpenSlot(Slot::Folder, folder + u'/' + QFileInfo(master.shipped).fileName());
    const dao::DatabasePtr db = SlotDatabase(Slot::Folder);
    test::CampaignChildReady();
    for (int turn = 1;; ++turn)
        master.save(db, turn % 2 ? 'B' : 'A');
}

class MasterSavesKill : public SlotsTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(MasterSavesKill, TheNextSessionReadsOneContentWholeAndLeavesNoJournal)
{
    const Master &master = masterNamed(QString::fromLatin1(GetParam()));
    qputenv("DT_MASTER_SAVE", master.kind);
    const QString path = CopyShipped(master.shipped);
    const QString folder = QFileInfo(path).absolutePath();
    const QString name = QFileInfo(path).fileName();
    OpenSlot(Slot::Folder, path);
    master.save(SlotDatabase(Slot::Folder), 'A');
    CloseSlot(Slot::Folder);
    int journals = 0;
    test::RunKillCampaign({QStringLiteral("MasterSaveChild.Run"), folder, 100}, [&](const test::CampaignKill &kill) {
        journals += test::EntriesBesides(folder, {name}).size();
        // A session of the editor that changes nothing.
        OpenSlot(Slot::Folder, path);
        const QString content = master.read(SlotDatabase(Slot::Folder));
        CloseSlot(Slot::Folder);
        EXPECT_TRUE(content == u"A" || content == u"B") << "kill " << kill.number << ": " << content.toStdString();
        EXPECT_EQ(test::EntriesBesides(folder, {name}), QStringList()) << "kill " << kill.number;
    });
    std::printf("%s: %d journals left by killed saves\n", master.kind, journals);
}

INSTANTIATE_TEST_SUITE_P(Masters, MasterSavesKill, ::testing::Values("candidates", "folders"));

} // namespace
