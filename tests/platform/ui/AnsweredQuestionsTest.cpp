// A question answered inside a walk: whatever the user did while it stood (a stick pulled out and
// put back, a share's folder changed), the folders kept without a watch are read anew afterwards.
#include "platform/fs/FileStamp.h"
#include "platform/fs/FolderListing.h"
#include "platform/fs/FsInternal.h"
#include "platform/ui/MessageSeam.h"
#include "platform/ui/UserAnswered.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

class AnsweredQuestions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::detail::ForceUnwatched(true);
        // The folder's times long past, as a folder the user has not touched for a while.
        fs::detail::SetClockSeam([] {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
                   60 * fs::FileStamp::kCoarsestTickNs;
        });
        folder = test::NewScratchFolder(QStringLiteral("asked"));
        test::WriteFile(folder + QStringLiteral("/zumen.p21"), "ISO-10303-21;");
    }
    void TearDown() override
    {
        fs::detail::SetClockSeam({});
        fs::detail::ForceUnwatched(false);
    }
    // How many listings of the folder a look-up read.
    quint64 listingsOfALookUp()
    {
        const quint64 before = fs::detail::FolderListingsRead();
        EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("ZUMEN.P21")), QStringLiteral("zumen.p21"));
        return fs::detail::FolderListingsRead() - before;
    }
    QString folder;
};

TEST_F(AnsweredQuestions, EveryQuestionAnsweredThroughTheSeamDropsTheListingsKeptWithoutAWatch)
{
    ui::ScriptedAnswerer script;
    const fs::ListingWalk walk;
    const struct
    {
        const char *question;
        std::function<void()> ask;
    } questions[] = {
        {"a message box", [] { ui::MsgBox(QStringLiteral("コピーに失敗しました。"), QStringLiteral("提出データ作成"), ui::Icon::Warning, ui::Buttons::RetryCancel); }},
        {"a question of a driver", [] { ui::Seam().message(QStringLiteral("中断しますか?"), QString(), ui::Icon::Question, ui::Buttons::YesNo, 1); }},
        {"the answerer asked directly", [] { ui::answerer().message(nullptr, ui::MessageRequest{QStringLiteral("無視しますか?"), QString(), ui::Icon::Question, ui::Buttons::YesNo, 0}); }},
        {"a file dialog", [] { ui::answerer().file(nullptr, ui::FileRequest{}); }},
        {"a window with buttons of its own", [] { ui::UserAnswered(); }},
    };
    ASSERT_EQ(listingsOfALookUp(), 1u);
    ASSERT_EQ(listingsOfALookUp(), 0u) << "the folder's listing was not kept for the walk";
    for (const auto &q : questions) {
        SCOPED_TRACE(q.question);
        q.ask();
        EXPECT_EQ(listingsOfALookUp(), 1u);
        EXPECT_EQ(listingsOfALookUp(), 0u);
    }
    EXPECT_EQ(script.messages.size(), 3);
    EXPECT_EQ(script.fileRequests.size(), 1);
}

// The file the user put into the folder while the question stood is found afterwards, though the
// folder shows the stamp it had before (another stick at the same place, a share whose times stay).
TEST_F(AnsweredQuestions, AFilePutInWhileTheQuestionStoodIsFoundThoughTheFolderShowsTheSameStamp)
{
    fs::FileStamp first;
    fs::detail::SetStampSeam([&](const QString &path, fs::FileStamp &stamp) {
        if (QDir::cleanPath(path) != QDir::cleanPath(folder))
            return;
        if (!first.present)
            first = stamp;
        stamp = first;
    });
    ui::ScriptedAnswerer script;
    const fs::ListingWalk walk;
    ASSERT_EQ(fs::NameInAnyCase(folder, QStringLiteral("ZUMEN.TIF")), std::nullopt);
    test::WriteFile(folder + QStringLiteral("/zumen.tif"), "II*");
    script.answer(ui::Answer::Retry);
    ASSERT_EQ(ui::MsgBox(QStringLiteral("ファイルが見つかりません。"), QString(), ui::Icon::Warning, ui::Buttons::RetryCancel), ui::Answer::Retry);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("ZUMEN.TIF")), QStringLiteral("zumen.tif"));
    fs::detail::SetStampSeam({});
}

} // namespace
