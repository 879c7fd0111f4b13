// Stage folders inside a user's folder: a swap stopped after any of its moves is undone by the next
// look at the folder, a complete one is finished, a stage still held and a user's look-alike folder
// stay, and names are recognised by their mark alone.
#include "platform/fs/StageFolder.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dt;
using fs::StageFolder;

namespace DT_FILE_LOCAL {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A folder with an old photo set ("PHOTO" and "photo.dt") and a stage that holds a new one.
struct Fixture
{
    QString parent = test::NewScratchFolder(QStringLiteral("stage"));
    std::unique_ptr<StageFolder> stage = StageFolder::Make(parent, QStringLiteral("photoimport"));
    QStringList put;
    StageFolder::PutAway putAway = [this](const QString &path) {
        put << QFileInfo(path).fileName();
        return QDir(path).removeRecursively() || QFile::remove(path);
    };

    Fixture()
    {
        test::WriteFile(parent + QStringLiteral("/PHOTO/PIC/P1.JPG"), "old photo");
        test::WriteFile(parent + QStringLiteral("/photo.dt"), "old rows");
        test::WriteFile(parent + QStringLiteral("/memo.txt"), "the user's");
        test::WriteFile(stage->Path() + QStringLiteral("/PHOTO/PIC/P2.JPG"), "new photo");
        test::WriteFile(stage->Path() + QStringLiteral("/photo.dt"), "new rows");
    }
    bool swap() { return stage->Swap({QStringLiteral("PHOTO"), QStringLiteral("photo.dt"), QStringLiteral("photo.dt-wal")},
                                     {QStringLiteral("PHOTO"), QStringLiteral("photo.dt")}); }
    // "old" or "new": which set the folder holds, or what it holds of both.
    QString set() const
    {
        const QByteArray rows = test::ReadFile(parent + QStringLiteral("/photo.dt"));
        const QStringList pics = QDir(parent + QStringLiteral("/PHOTO/PIC")).entryList(QDir::Files);
        if (rows == "old rows" && pics == QStringList{QStringLiteral("P1.JPG")})
            return QStringLiteral("old");
        if (rows == "new rows" && pics == QStringList{QStringLiteral("P2.JPG")})
            return QStringLiteral("new");
        return QString::fromUtf8(rows) + u' ' + pics.join(u',');
    }
};

TEST(StageFolders, ASwapStoppedAfterAnyMoveIsUndoneAndACompleteOneFinished)
{
    // The swap's moves in order: the old PHOTO and photo.dt step aside, then the new ones come in.
    // A stop after `done` of the four moves is made by undoing the later ones by hand.
    for (int done = 0; done <= 4; ++done) {
        Fixture f;
        ASSERT_TRUE(f.stage);
        const QString stage = f.stage->Path(), old = stage + QStringLiteral("/old");
        ASSERT_TRUE(f.swap());
        const QString moves[4][2] = {{f.parent + QStringLiteral("/PHOTO"), old + QStringLiteral("/PHOTO")},
                                     {f.parent + QStringLiteral("/photo.dt"), old + QStringLiteral("/photo.dt")},
                                     {stage + QStringLiteral("/PHOTO"), f.parent + QStringLiteral("/PHOTO")},
                                     {stage + QStringLiteral("/photo.dt"), f.parent + QStringLiteral("/photo.dt")}};
        for (int m = 3; m >= done; --m)
            ASSERT_TRUE(QDir().rename(moves[m][1], moves[m][0])) << done << " " << m;
        f.stage.reset(); // killed: the lock goes, the folder stays

        EXPECT_EQ(fs::RemoveAbandonedStages(f.parent, f.putAway), 1) << done;
        EXPECT_EQ(f.set(), done == 4 ? QStringLiteral("new") : QStringLiteral("old")) << done;
        EXPECT_EQ(f.put, done == 4 ? (QStringList{QStringLiteral("PHOTO"), QStringLiteral("photo.dt")}) : QStringList()) << done;
        EXPECT_EQ(entries(f.parent), (QStringList{QStringLiteral("PHOTO"), QStringLiteral("memo.txt"), QStringLiteral("photo.dt")})) << done;
    }
}

TEST(StageFolders, AStageInUseOrKeptAfterItsWorkAndAUsersLookAlikeStay)
{
    Fixture f;
    ASSERT_TRUE(f.stage);
    const QString lookAlikes[] = {QStringLiteral(".~photoimport-XXXXXX"), QStringLiteral(".~photoimport-abcdefgh1234"),
                                  QStringLiteral(".~PhotoImport-abcdefgh1234")};
    for (const QString &name : lookAlikes) {
        test::WriteFile(f.parent + u'/' + name + QStringLiteral("/mine.txt"), "the user's");
        EXPECT_FALSE(fs::IsStageFolderName(name)) << name.toStdString();
    }
    EXPECT_TRUE(fs::IsStageFolderName(QFileInfo(f.stage->Path()).fileName()));
    // Held by its program, swapped or not.
    EXPECT_EQ(fs::RemoveAbandonedStages(f.parent, f.putAway), 0);
    ASSERT_TRUE(f.swap());
    EXPECT_EQ(fs::RemoveAbandonedStages(f.parent, f.putAway), 0);
    EXPECT_EQ(f.set(), QStringLiteral("new"));

    // Old items that could not be put away stay in the stage, and go at a later look that can.
    EXPECT_FALSE(f.stage->Finish([](const QString &) { return false; }));
    f.stage.reset();
    EXPECT_EQ(fs::RemoveAbandonedStages(f.parent, [](const QString &) { return false; }), 0);
    EXPECT_EQ(fs::RemoveAbandonedStages(f.parent, f.putAway), 1);
    EXPECT_EQ(f.set(), QStringLiteral("new"));
    for (const QString &name : lookAlikes)
        EXPECT_EQ(test::ReadFile(f.parent + u'/' + name + QStringLiteral("/mine.txt")), "the user's") << name.toStdString();
}

TEST(StageFolders, UnswapAndRemovePutTheFolderBackAsItWas)
{
    Fixture f;
    ASSERT_TRUE(f.stage);
    const QString stage = f.stage->Path();
    ASSERT_TRUE(f.swap());
    f.stage->Unswap();
    EXPECT_EQ(f.set(), QStringLiteral("old"));
    EXPECT_EQ(entries(stage), (QStringList{QStringLiteral("PHOTO"), QStringLiteral("photo.dt")}));
    f.stage->Remove();
    EXPECT_FALSE(QFileInfo::exists(stage));
    EXPECT_EQ(entries(f.parent), (QStringList{QStringLiteral("PHOTO"), QStringLiteral("memo.txt"), QStringLiteral("photo.dt")}));

    // A swap that cannot move an item in (its place is taken) undoes what it did.
    Fixture g;
    ASSERT_TRUE(g.stage);
    EXPECT_FALSE(g.stage->Swap({QStringLiteral("PHOTO")}, {QStringLiteral("PHOTO"), QStringLiteral("photo.dt")}));
    EXPECT_EQ(g.set(), QStringLiteral("old"));
    EXPECT_EQ(entries(g.stage->Path()), (QStringList{QStringLiteral("PHOTO"), QStringLiteral("photo.dt")}));
}

} // namespace
