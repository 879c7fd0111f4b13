// A question answered inside a walk, through each window that asks one: the Qt message box and file
// dialog of the message seam, the export's and the building check's confirm windows and the import's
// copy-failure box. A file the user made while the question stood is seen once it is answered,
// though the folder shows the stamp it had before (a share whose times stay, a stick put back).
#include "platform/fs/FileStamp.h"
#include "platform/fs/FolderListing.h"
#include "platform/fs/FsInternal.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/TestEnv.h"
#include "xmlxc/wizard/frmConfirm.h"
#include "xmlxc/wizard/frmConfirmIgnore.h"
#include "xmlxc/wizard/frmReplaceDiskEx.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <chrono>
#include <functional>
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
    }
    void TearDown() override
    {
        fs::detail::SetStampSeam({});
        fs::detail::SetClockSeam({});
        fs::detail::ForceUnwatched(false);
    }
};

// Clicks the button of the shown window captioned `caption`.
void Click(QWidget *window, const QString &caption)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->text() == caption && button->isVisible()) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString() << " in " << window->windowTitle().toStdString();
    qobject_cast<QDialog *>(window)->reject();
}

TEST_F(AnsweredQuestions, AFileMadeWhileAWindowAskedIsSeenOnceItIsAnswered)
{
    const struct
    {
        const char *window;
        std::function<void()> ask;
        std::function<void(QWidget *)> answer;
    } windows[] = {
        {"the seam's message box",
         [] {
             ui::QtAnswerer().message(nullptr, {QStringLiteral("ファイルが見つかりません。"), QStringLiteral("提出データ作成"),
                                                ui::Icon::Warning, ui::Buttons::RetryCancel, 0});
         },
         [](QWidget *shown) {
             auto *box = qobject_cast<QMessageBox *>(shown);
             ASSERT_NE(box, nullptr);
             box->buttons().front()->click();
         }},
        {"the seam's file dialog", [] { ui::QtAnswerer().file(nullptr, ui::FileRequest{}); },
         [](QWidget *shown) { qobject_cast<QDialog *>(shown)->reject(); }},
        {"the export's confirm window",
         [] { frmConfirm::Ask(nullptr, 0, QStringLiteral("ファイル「ZUMEN.TIF」が見つかりません。"), 2); },
         [](QWidget *shown) { Click(shown, QStringLiteral("再試行(&R)")); }},
        {"the building check's confirm window",
         [] { frmConfirmIgnore::Ask(nullptr, QStringLiteral("図面ファイルが見つかりません。"), 3); },
         [](QWidget *shown) { Click(shown, QStringLiteral("無視(&I)")); }},
        {"the import's copy-failure box",
         [] { WindowImportPrompts(nullptr).CopyFailed(QStringLiteral("ファイル 'ZUMEN.TIF' をコピーできません。")); },
         [](QWidget *shown) { Click(shown, QStringLiteral("再試行(&R)")); }},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        const QString folder = QDir::cleanPath(test::NewScratchFolder(QStringLiteral("asked")));
        test::WriteFile(folder + QStringLiteral("/zumen.p21"), "ISO-10303-21;");
        // The folder shows one stamp whatever is made in it.
        fs::FileStamp first;
        fs::detail::SetStampSeam([&](const QString &path, fs::FileStamp &stamp) {
            if (QDir::cleanPath(path) != folder)
                return;
            if (!first.present)
                first = stamp;
            stamp = first;
        });
        const fs::ListingWalk walk;
        ASSERT_EQ(fs::NameInAnyCase(folder, QStringLiteral("ZUMEN.TIF")), std::nullopt);
        const quint64 read = fs::detail::FolderListingsRead();
        ASSERT_EQ(fs::NameInAnyCase(folder, QStringLiteral("ZUMEN.TIF")), std::nullopt);
        ASSERT_EQ(fs::detail::FolderListingsRead(), read) << "the folder's listing was not kept for the walk";

        test::ModalAnswers modals;
        modals.then([&](QWidget *shown) {
            test::WriteFile(folder + QStringLiteral("/zumen.tif"), "II*");
            w.answer(shown);
        });
        w.ask();
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
        EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("ZUMEN.TIF")), QStringLiteral("zumen.tif"));
        fs::detail::SetStampSeam({});
    }
}

} // namespace
