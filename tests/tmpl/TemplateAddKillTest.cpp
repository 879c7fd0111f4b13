// What an add leaves in a category folder while it runs and after it was killed: the listing shows a
// template only once it is whole, and a killed add's file is gone at the next listing. A program
// replaces one template with two contents in turn through the store's add until it is killed at a
// random moment; the listing then shows that template alone, whole with one of the contents.
#include "tmpl/store/mdlTemplateStore.h"

#include "platform/fs/FsInternal.h"
#include "platform/fs/SaveFile.h"
#include "platform/ui/MessageSeam.h"
#include "support/KillCampaign.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::tmpl;

namespace DT_FILE_LOCAL {

const QString kName = QStringLiteral("施工計画書テンプレート.docx");

QByteArray contentOf(char c) { return QByteArray(1 << 20, c); }

// The store lives in the user's data folder: the child works in the parent's.
void useDataFolder(const QString &folder) { qputenv("XDG_DATA_HOME", QFile::encodeName(folder)); }

TEST(TemplateListing, ACopyStillBeingWrittenIsNotListedAndOneThatWasStoppedIsRemoved)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("listing"));
    const QString made = test::WriteFile(folder + QStringLiteral("/A 計画書.docx"), "made");
    const QString lookalike = test::WriteFile(folder + QStringLiteral("/.~dtabcdefgh0000.tmp"), "user's");
    const QString stopped = test::WriteFile(folder + u'/' + fs::detail::NewSaveName(), "half");
    fs::SaveFile writing(folder + QStringLiteral("/B 様式.xlsx"));
    ASSERT_FALSE(writing.openByName().isEmpty());
    writing.write("half");

    EXPECT_EQ(EnumerateTemplates(folder), QStringList{made});
    EXPECT_FALSE(QFileInfo::exists(stopped));
    EXPECT_TRUE(QFileInfo::exists(lookalike)) << "hidden, so no template, but the user's";
    ASSERT_TRUE(writing.commit());
    EXPECT_EQ(EnumerateTemplates(folder), (QStringList{made, folder + QStringLiteral("/B 様式.xlsx")}));
}

TEST(TemplateAddKill, Child)
{
    const QString folder = test::CampaignChildFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    useDataFolder(folder + QStringLiteral("/data"));
    const QString sources[] = {test::WriteFile(folder + QStringLiteral("/a/") + kName, contentOf('a')),
                               test::WriteFile(folder + QStringLiteral("/b/") + kName, contentOf('b'))};
    ui::ScriptedAnswerer answers;
    test::CampaignChildReady();
    for (int turn = 1;; ++turn) {
        answers.answer(ui::Answer::Yes); // the shell's question before it replaces the template
        AddTemplateFile(QStringLiteral("plan"), sources[turn % 2], nullptr);
    }
}

TEST(TemplateAddKill, AnAddKilledAnywhereLeavesTheTemplateWholeAndTheListingShowsNothingElse)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("templates"));
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    useDataFolder(folder + QStringLiteral("/data"));
    const QString plan = GetTemplateCategoryFolder(QStringLiteral("plan"));
    const QString target = test::WriteFile(plan + u'/' + kName, contentOf('a'));
    int leftBehind = 0;
    test::RunKillCampaign({QStringLiteral("TemplateAddKill.Child"), folder, 60}, [&](const test::CampaignKill &kill) {
        leftBehind += test::EntriesBesides(plan, {kName}).size();
        EXPECT_EQ(EnumerateTemplates(plan), QStringList{target}) << "kill " << kill.number;
        const QByteArray bytes = test::ReadFile(target);
        EXPECT_TRUE(bytes == contentOf('a') || bytes == contentOf('b')) << "kill " << kill.number << ": " << bytes.size() << " bytes";
        EXPECT_EQ(test::EntriesBesides(plan, {kName}), QStringList()) << "kill " << kill.number;
    });
    std::printf("%d files of killed adds removed by the next listing\n", leftBehind);
    qputenv("XDG_DATA_HOME", dataHome);
}

} // namespace
