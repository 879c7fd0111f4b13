// The template store: which category tree each pair of codes gives, where each category's folder lies,
// what counts as a template, the size column, and adding and deleting through the shell file
// operation (its replace question and its trash).
#include "tmpl/store/mdlTemplateStore.h"

#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::tmpl;

namespace DT_FILE_LOCAL {

// Runs the store against real files below the folder that GetTemplateRoot gives, and its tree and
// size functions without any files. The tests of the fixture start with that folder gone and write
// what they need through put, so a count or a listing holds just the test's own files. Questions
// go to a ScriptedAnswerer: an answer is queued before the call that asks, and its list of
// messages, which grows over the whole test, tells whether a question came up. keysOf and nodeOf
// reduce a tree to what the tests compare.
class TemplateStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = GetTemplateRoot();
        // Cleared before the test as well as after it: a run that was broken off never reached its
        // TearDown, and its files would add to the counts.
        QDir(root).removeRecursively();
    }
    void TearDown() override { QDir(root).removeRecursively(); }

    QString put(const QString &relative, const QByteArray &bytes = "x")
    {
        return test::WriteFile(root + u'/' + relative, bytes);
    }

    QString root;
};

// Keeps the order of the nodes, so that a comparison with a list checks the order of a tree and
// not just its members.
QStringList keysOf(const QList<TemplateNode> &nodes)
{
    QStringList keys;
    for (const TemplateNode &n : nodes)
        keys << n.key;
    return keys;
}

// Gives the first node of that key, or null. The pointer goes into `nodes`: the tests pass a
// temporary tree and read the field in the same expression, after which the tree is gone, so do
// not keep the pointer.
const TemplateNode *nodeOf(const QList<TemplateNode> &nodes, const QString &key)
{
    for (const TemplateNode &n : nodes)
        if (n.key == key)
            return &n;
    return nullptr;
}

TEST(TemplateTree, EachPairOfCodesGivesItsTree)
{
    const QStringList civil = {"root", "drawings", "spec", "meet", "meet_shiji", "meet_shodaku", "meet_kyogi",
                               "meet_teishutsu", "meet_teiji", "meet_houkoku", "meet_tsuchi", "plan", "drawingf",
                               "othrs", "othrs_folder1", "othrs_folder2"};
    // The trees for 10 and 11 are the civil one less this node; the other keys keep their places.
    QStringList withoutTeiji = civil;
    withoutTeiji.removeAll(QStringLiteral("meet_teiji"));
    const QStringList building = {"root", "b_plan", "b_sched", "b_meet", "b_mater", "b_proce",
                                  "b_inspe", "b_salva", "b_drawf", "b_maint", "b_othrs"};
    const QStringList design = {"root", "report", "drawing", "survey", "survey_kiten", "survey_suijun",
                                "survey_chikei", "survey_rosen", "survey_kasen", "survey_youchi", "survey_doc",
                                "boring", "boring_data", "corepic", "boring_gtst", "boring_othrs"};
    const struct
    {
        // In these cases d matters where c is 0: 4 and 11 give the design tree, 3 and 0 the root
        // alone. A c without a tree, such as 13, gives the root alone too.
        int c, d;
        QStringList keys;
    } cases[] = {
        {1, 0, civil},
        {2, 0, civil + QStringList{"facility"}},
        {6, 0, civil},
        {7, 4, civil + QStringList{"facility"}},
        {10, 0, withoutTeiji},
        {11, 0, withoutTeiji + QStringList{"facility"}},
        {14, 4, building},
        {0, 4, design},
        {0, 11, design},
        {0, 3, {"root"}},
        {0, 0, {"root"}},
        {13, 0, {"root"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keysOf(TemplateCategoryTree(c.c, c.d)), c.keys) << c.c << "/" << c.d;

    // The same key can carry another caption under another code, which the comparison of keys
    // above does not see.
    EXPECT_EQ(nodeOf(TemplateCategoryTree(2, 0), "facility")->caption, "設備図書");
    EXPECT_EQ(nodeOf(TemplateCategoryTree(7, 0), "facility")->caption, "設備図書");
    EXPECT_EQ(nodeOf(TemplateCategoryTree(11, 0), "facility")->caption, "完成図書");
    EXPECT_EQ(nodeOf(TemplateCategoryTree(6, 0), "meet_houkoku")->caption, "報告");
    // A node names its parent by key, not by caption.
    EXPECT_EQ(nodeOf(TemplateCategoryTree(6, 0), "meet_houkoku")->parent, "meet");
    EXPECT_EQ(nodeOf(TemplateCategoryTree(0, 0), "root")->caption, "テンプレート フォルダ");
}

TEST(TemplateTree, ExpandedAndCountedNodesFollowTheTree)
{
    // The member pointer chooses the field, so one filter serves both `expanded` and `counted`.
    const auto flags = [](const QList<TemplateNode> &nodes, bool TemplateNode::*flag) {
        QStringList keys;
        for (const TemplateNode &n : nodes)
            if (n.*flag)
                keys << n.key;
        return keys;
    };
    EXPECT_EQ(flags(TemplateCategoryTree(6, 0), &TemplateNode::expanded), (QStringList{"root", "drawings", "meet", "othrs"}));
    // 16 is the whole civil tree, the root with it.
    EXPECT_EQ(flags(TemplateCategoryTree(6, 0), &TemplateNode::counted).size(), 16);
    EXPECT_EQ(flags(TemplateCategoryTree(14, 0), &TemplateNode::expanded), QStringList{"root"});
    // The building-works root shows no count.
    EXPECT_FALSE(nodeOf(TemplateCategoryTree(14, 0), "root")->counted);
    // The 11 keys of the building tree less its root.
    EXPECT_EQ(flags(TemplateCategoryTree(14, 0), &TemplateNode::counted).size(), 10);
    EXPECT_EQ(flags(TemplateCategoryTree(0, 5), &TemplateNode::expanded),
              (QStringList{"root", "report", "drawing", "survey", "boring"}));
    EXPECT_FALSE(nodeOf(TemplateCategoryTree(0, 0), "root")->counted);
}

TEST_F(TemplateStore, CategoryFoldersLieWhereTheTableSays)
{
    EXPECT_EQ(GetTemplateCategoryFolder("root"), root);
    // A folder need not be spelled as its key: meet_houkoku lies in meet/hokoku, and othrs_folder1
    // in a hokoku of its own below othrs.
    EXPECT_EQ(GetTemplateCategoryFolder("meet_houkoku"), root + "/meet/hokoku");
    EXPECT_EQ(GetTemplateCategoryFolder("othrs_folder1"), root + "/othrs/hokoku");
    EXPECT_EQ(GetTemplateCategoryFolder("othrs_folder2"), root + "/othrs/dankai");
    EXPECT_EQ(GetTemplateCategoryFolder("corepic"), root + "/boring/corepic");
    EXPECT_EQ(GetTemplateCategoryFolder("b_drawf"), root + "/b_drawf");
    // An unknown key and an empty one give an empty path, not the root.
    EXPECT_EQ(GetTemplateCategoryFolder("photo"), QString());
    EXPECT_EQ(GetTemplateCategoryFolder(QString()), QString());
    // The store is the user's, not the install folder's.
    EXPECT_TRUE(root.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
}

TEST_F(TemplateStore, OnlyVisiblePlainFilesDirectlyInTheFolderAreTemplates)
{
    QString text;
    EXPECT_FALSE(TemplateCountText("meet_houkoku", text)) << "a missing folder keeps the node's text";
    put("meet/hokoku/b.doc");
    put("meet/hokoku/A.xls");
    put("meet/hokoku/.hidden");
    put("meet/hokoku/sub/deeper.doc");
    // A file dropped into a folder of the wrong spelling belongs to no category.
    put("meet/houkoku/stray.doc");
    put("meet/m.doc");
    ASSERT_TRUE(TemplateCountText("meet_houkoku", text));
    // b.doc and A.xls count; the dot file, the file a level deeper and the one in houkoku do not.
    EXPECT_EQ(text, "(2)");
    const QStringList listed = EnumerateTemplates(GetTemplateCategoryFolder("meet_houkoku"));
    // Full paths in name order, though b.doc was written first.
    EXPECT_EQ(listed, (QStringList{root + "/meet/hokoku/A.xls", root + "/meet/hokoku/b.doc"}));
    // The parent's count has neither its subfolders' templates nor itself any.
    ASSERT_TRUE(TemplateCountText("meet", text));
    EXPECT_EQ(text, "(1)");
    QDir().mkpath(root + "/plan/only-folders");
    put("plan/.only-hidden");
    // `text` still holds "(1)" here. A folder that exists without templates succeeds and empties
    // the text, unlike the missing folder above, which returns false; the node then shows no
    // "(0)".
    ASSERT_TRUE(TemplateCountText("plan", text));
    EXPECT_EQ(text, QString());
    EXPECT_TRUE(EnumerateTemplates(GetTemplateCategoryFolder("plan")).isEmpty());
}

TEST(TemplateSize, KilobytesRoundUpAndPadToOneWidth)
{
    // A begun kilobyte counts whole: 1234567 / 1024 is 1205.6, so 1,206. The LL keeps 3 GiB,
    // 3221225472 bytes, from overflowing an int.
    const struct
    {
        qint64 bytes;
        const char *number;
    } cases[] = {{0, "0"}, {1, "1"}, {1024, "1"}, {1025, "2"}, {1234567, "1,206"}, {1024LL * 1024 * 1024 * 3, "3,145,728"}};
    for (const auto &c : cases)
        EXPECT_EQ(TemplateSizeNumber(c.bytes), c.number) << c.bytes;
    // The second argument is the width of the number alone: "2" gets four spaces to fill 5,
    // "1,206" fills it already, and 0 pads nothing.
    EXPECT_EQ(TemplateSizeText(1025, 5), "    2 KB");
    EXPECT_EQ(TemplateSizeText(1234567, 5), "1,206 KB");
    EXPECT_EQ(TemplateSizeText(0, 0), "0 KB");
}

TEST_F(TemplateStore, AddingMakesTheFolderChainAndAsksBeforeReplacing)
{
    // SetUp removed the root, so the first add has to make both meet and shiji before it can copy.
    const QString source = test::WriteFile(test::NewScratchFolder() + "/指示書 様式.doc", "first");
    ui::ScriptedAnswerer answers;
    AddTemplateResult added = AddTemplateFile("meet_shiji", source, nullptr);
    EXPECT_EQ(added.kind, AddTemplateResult::Added);
    EXPECT_EQ(added.target, root + "/meet/shiji/指示書 様式.doc");
    EXPECT_EQ(test::ReadFile(added.target), "first");
    EXPECT_TRUE(QFileInfo::exists(source)) << "the source stays where it was";
    // A new name raises no question, so the count of messages below starts from 0.
    EXPECT_TRUE(answers.messages.isEmpty());

    // The same name again: the user keeps the template.
    test::WriteFile(source, "second");
    answers.answer(ui::Answer::No);
    added = AddTemplateFile("meet_shiji", source, nullptr);
    // Existed says that the name was there, not what the user chose: No and Yes both give it, and
    // the file's bytes tell them apart.
    EXPECT_EQ(added.kind, AddTemplateResult::Existed);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(test::ReadFile(added.target), "first");
    // ... and then replaces it.
    answers.answer(ui::Answer::Yes);
    EXPECT_EQ(AddTemplateFile("meet_shiji", source, nullptr).kind, AddTemplateResult::Existed);
    EXPECT_EQ(test::ReadFile(added.target), "second");

    // A missing source and a category without a folder both end as Nothing.
    EXPECT_EQ(AddTemplateFile("meet_shiji", source + ".missing", nullptr).kind, AddTemplateResult::Nothing);
    EXPECT_EQ(AddTemplateFile("photo", source, nullptr).kind, AddTemplateResult::Nothing);
}

TEST_F(TemplateStore, AFolderThatCannotBeMadeCopiesNothing)
{
    // A plain file named othrs blocks the folder othrs/hokoku for every user, where missing write
    // permission would not stop root.
    put("othrs", "a file where the folder should be");
    const QString source = test::WriteFile(test::NewScratchFolder() + "/report.doc", "r");
    const AddTemplateResult added = AddTemplateFile("othrs_folder1", source, nullptr);
    EXPECT_EQ(added.kind, AddTemplateResult::FolderFailed);
    EXPECT_FALSE(QFileInfo::exists(root + "/othrs/hokoku/report.doc"));
    EXPECT_EQ(FolderNotCreatedMessage(), "フォルダが作成できなかったためファイルはコピーされませんでした。");
}

TEST_F(TemplateStore, DeletingAsksAndMovesTheTemplateToTheTrash)
{
    const QString file = put("plan/施工計画書.doc", "plan");
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::No);
    EXPECT_FALSE(DeleteTemplateFile(file, nullptr));
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(answers.messages.size(), 1);

    answers.answer(ui::Answer::Yes);
    EXPECT_TRUE(DeleteTemplateFile(file, nullptr));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/施工計画書.doc"));
    // False stands for a declined delete and for a missing file alike; the count of messages,
    // still 2, tells that this call asked nothing.
    EXPECT_FALSE(DeleteTemplateFile(file, nullptr)) << "nothing is asked for a file that is gone";
    EXPECT_EQ(answers.messages.size(), 2);
}

} // namespace
