// The download window against a server on 127.0.0.1: which installers it keeps and under which name,
// what it tells the user when the server fails, and the cancel question, with nothing left behind
// in the temporary folder and nothing outside it touched.
#include <gtest/gtest.h>

#include "common/basFileIO.h"
#include "common/basScreen.h"
#include "platform/ui/MessageSeam.h"
#include "services/frmDownloadStatus.h"
#include "services/mdlUpdate.h"
#include "support/LocalHttpServer.h"
#include "support/Screenshots.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace dt;
using dt::test::LocalHttpServer;

namespace DT_FILE_LOCAL {

// Expected both when the server stalls and when it refuses the connection. The case table points
// to it, so that a null pointer can stand for no message.
const QString kConnectionError = QStringLiteral("システムは最新のアップデートファイルの確認が行えませんでした。"
                                                "インターネットに接続されていないかアップデートサーバがダウンしている可能性があります。");

// Every test gets its own local server and starts with no installer remembered. The remembered
// installer and the time limits are shared by the whole program, so both are put back after each
// test.
class DownloadWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        detail::ResetDownloadedUpdateFile();
        // UpdateTimes hands out the shared limits themselves, so this assignment reaches the code
        // under test. Half a second without data ends a stalled transfer and keeps the tests
        // short.
        UpdateTimes().idleMs = 500;
        temp = GetTempFolder();
        ASSERT_FALSE(temp.isEmpty());
    }
    void TearDown() override
    {
        // A freshly made UpdateTimeLimits holds the defaults, which undoes whatever a test has
        // changed.
        UpdateTimes() = UpdateTimeLimits();
        detail::ResetDownloadedUpdateFile();
    }

    // The item's installer fetched as the user sees it: the window shown modally until it hides.
    // `whileShown` acts on the window meanwhile.
    void download(const QString &link, int fileSize, const std::function<void(frmDownloadStatus *)> &whileShown = {})
    {
        UpdateFeedItem item;
        item.link = link;
        item.fileSize = fileSize;
        // DownloadUpdateFile makes the window and leaves showing it to this callback. whileShown
        // runs before exec, so it can only connect signals or queue work; what it sets up happens
        // inside exec's event loop. The call returns after the window has hidden.
        DownloadUpdateFile(nullptr, item, [&](QDialog *dialog) {
            auto *window = qobject_cast<frmDownloadStatus *>(dialog);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->windowTitle(), QStringLiteral("ファイルのダウンロード"));
            if (whileShown)
                whileShown(window);
            window->exec();
        });
    }

    // Temporary files a download may have left in the temporary folder.
    QStringList leftovers() const { return QDir(temp).entryList({QStringLiteral("dtu*.tmp")}, QDir::Files); }

    LocalHttpServer server;
    // File names are appended to this without a separator, so it has to end in one.
    QString temp;
};

TEST(DownloadRules, TheInstallerIsSavedUnderItsLinksLastSegmentOnlyWhenThatIsAPlainName)
{
    // Only "/" separates segments, so a backslash stays in the name and makes it refused. The
    // parent folder, an empty last segment and control characters are refused as well.
    const struct
    {
        const char *link;
        const char *name; // "": refused
    } cases[] = {
        {"http://example.jp/download/dt3upd.exe", "dt3upd.exe"},
        {"dt3upd.exe", "dt3upd.exe"}, // no "/": the whole link
        {"http://example.jp/download/..\\..\\x.exe", ""},
        {"http://example.jp/download/sub\\x.exe", ""},
        {"http://example.jp/download/..", ""},
        {"http://example.jp/download/", ""},
        {"http://example.jp/download/a\x01.exe", ""},
        {"http://example.jp/download/a\nb.exe", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpdateFileNameOf(QString::fromUtf8(c.link)), QString::fromUtf8(c.name)) << c.link;

    // "HTTP" takes the place of the link's first four characters.
    EXPECT_EQ(UpdateRequestUrl(QStringLiteral("http://example.jp/a.exe")), QUrl(QStringLiteral("http://example.jp/a.exe")));
    // Four characters are replaced whatever they are. With https the "s" is left over behind them,
    // so the scheme stays secure; with file the result has no host and does not count as a web
    // address.
    EXPECT_EQ(UpdateRequestUrl(QStringLiteral("hxxp://example.jp/a.exe")), QUrl(QStringLiteral("http://example.jp/a.exe")));
    EXPECT_EQ(UpdateRequestUrl(QStringLiteral("https://example.jp/a.exe")).scheme(), QStringLiteral("https"));
    EXPECT_FALSE(net::HttpGet::IsWebAddress(UpdateRequestUrl(QStringLiteral("file:///tmp/a.exe"))));

    // No installer may grow past the last size that is accepted, nor take for ever: the time allowed
    // grows with the announced size.
    EXPECT_EQ(InstallerTransferLimits(5000).maxBytes, 5009);
    EXPECT_GT(InstallerTransferLimits(5000).totalMs, 0);
    // 200 << 20 is 209,715,200 bytes, set against 5,000: the larger installer must be given more
    // time in total.
    EXPECT_GT(InstallerTransferLimits(200 << 20).totalMs, InstallerTransferLimits(5000).totalMs);
    EXPECT_GT(InstallerTransferLimits(5000).idleMs, 0);
}

// A table of links runs through the whole download, each with the outcome expected of it: an
// installer kept, a silent drop, a warning, or the common error box with a number.
TEST_F(DownloadWindowTest, AnInstallerWithinTenBytesOfItsSizeIsKeptAndAnythingElseIsDroppedOrExplained)
{
    const int size = 5000;
    const QByteArray installer(size, 'i');
    const auto reply = [&](qint64 bytes) { return LocalHttpServer::Reply{QByteArray(bytes, 'i')}; };
    // The difference must be less than ten bytes either way. For 5000 announced bytes, 4991 and
    // 5009 are kept, while 4990 and 5010 are dropped.
    server.answer(QStringLiteral("/dl/short9.exe"), reply(size - 9));
    server.answer(QStringLiteral("/dl/over9.exe"), reply(size + 9));
    server.answer(QStringLiteral("/dl/short10.exe"), reply(size - 10));
    server.answer(QStringLiteral("/dl/over10.exe"), reply(size + 10));
    server.answer(QStringLiteral("/dl/page.exe"), {QByteArray(size, 'p'), 404}); // an error page of the right size
    // The server promises the full 5000 bytes but pauses after 1000, so the idle limit of 500 ms
    // set by the fixture is what ends this transfer.
    server.answer(QStringLiteral("/dl/stall.exe"), {installer, 200, -1, 1000});
    // A file outside the temporary folder that a crafted name would reach.
    const QString outside = test::WriteFile(QDir(temp).absoluteFilePath(QStringLiteral("../x.exe")), "keep");

    const struct
    {
        QString link;
        qint64 kept;         // bytes of the kept installer; -1: none kept
        const QString *text; // the message shown; nullptr: none
        long faultNumber;    // a common error box instead (0: none)
    } cases[] = {
        {server.url(QStringLiteral("/dl/short9.exe")).toString(), size - 9, nullptr, 0},
        {server.url(QStringLiteral("/dl/over9.exe")).toString(), size + 9, nullptr, 0},
        {server.url(QStringLiteral("/dl/short10.exe")).toString(), -1, nullptr, 0},
        {server.url(QStringLiteral("/dl/over10.exe")).toString(), -1, nullptr, 0},
        {server.url(QStringLiteral("/dl/page.exe")).toString(), -1, nullptr, 0},
        {server.url(QStringLiteral("/dl/stall.exe")).toString(), -1, &kConnectionError, 0},
        {LocalHttpServer::RefusingUrl(QStringLiteral("/dl/refused.exe")).toString(), -1, &kConnectionError, 0},
        {server.url(QStringLiteral("/dl/")).toString() + QStringLiteral("..\\..\\x.exe"), -1, nullptr, 52},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // Forgetting the previous installer keeps a success in an earlier case from being taken
        // for one in this case.
        detail::ResetDownloadedUpdateFile();
        // A new answerer for each case makes the message counts below belong to this link alone.
        ui::ScriptedAnswerer answers;
        download(c.link, size);
        const QString kept = GetDownloadedUpdateFile();
        if (c.kept >= 0) {
            // The full path is compared: the installer must lie directly in the temporary folder
            // under the last segment of its link.
            EXPECT_EQ(kept, temp + UpdateFileNameOf(c.link));
            EXPECT_EQ(QFileInfo(kept).size(), c.kept);
            // A file for the desktop to open, never a program of ours to run.
            EXPECT_EQ(QFileInfo(kept).permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther),
                      QFileDevice::Permissions());
        } else {
            EXPECT_TRUE(kept.isEmpty());
        }
        // The three branches are a connection warning, an error box known by its number, and
        // silence. A wrong size or an error page belongs to the last: the file is dropped without
        // telling the user.
        if (c.text) {
            ASSERT_EQ(answers.messages.size(), 1);
            EXPECT_EQ(answers.messages[0].text, *c.text);
            EXPECT_EQ(answers.messages[0].title, QStringLiteral("ファイルのダウンロード"));
            EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
        } else if (c.faultNumber) {
            ASSERT_EQ(answers.messages.size(), 1);
            // Only the number at the end of the text is compared, so the wording of the error box
            // may change without breaking this case.
            EXPECT_TRUE(answers.messages[0].text.endsWith(QStringLiteral(" (#%1)").arg(c.faultNumber)));
        } else {
            EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
        }
        // Checked for every case, since a transfer that succeeds must clear away its temporary
        // file just as a failed one must.
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
    }
    // Dropped installers must not be found under their final names either, which the check for
    // leftover temporary files would not notice.
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("short10.exe")));
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("page.exe")));
    // The crafted name asked nothing of the server and left the file outside alone.
    for (const QByteArray &line : server.requestLines)
        EXPECT_FALSE(line.contains("x.exe")) << line.toStdString();
    // The file one level above the temporary folder still has its old content, so the crafted name
    // neither replaced nor removed it.
    EXPECT_EQ(test::ReadFile(outside), "keep");
}

TEST_F(DownloadWindowTest, AKeptInstallerReplacesAFileOfItsNameAndTheWindowShowsTheAmount)
{
    // A whole number of kilobytes, so that the last amount shown is exactly 300KB with no rounding
    // involved.
    const QByteArray installer(300 * 1024, 'n');
    server.answer(QStringLiteral("/dl/dt3upd.exe"), {installer});
    // The name is already taken by a file with other content, so the comparison below passes only
    // if the new installer has replaced it.
    test::WriteFile(temp + QStringLiteral("dt3upd.exe"), "an older download");
    QStringList amounts;
    ui::ScriptedAnswerer answers;
    download(server.url(QStringLiteral("/dl/dt3upd.exe")).toString(), installer.size(), [&](frmDownloadStatus *window) {
        QObject::connect(&window->model(), &frmDownloadStatusModel::changed, window, [window, &amounts] {
            // The signal can come several times with the same text, so repeats are skipped. On an
            // empty list value(-1) gives an empty string, which lets the first amount in.
            if (amounts.value(amounts.size() - 1) != window->lblStatus2->text())
                amounts << window->lblStatus2->text();
        });
    });
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(test::ReadFile(GetDownloadedUpdateFile()), installer);
    ASSERT_FALSE(amounts.isEmpty());
    EXPECT_EQ(amounts.front(), QStringLiteral("0KB / 300KB"));
    EXPECT_EQ(amounts.back(), QStringLiteral("300KB / 300KB"));
    // 1234567 kilobytes and a half are shown as 1,234,568: the half is rounded up here, and
    // thousands are separated by commas.
    EXPECT_EQ(KilobyteText(1234567 * 1024LL + 512), QStringLiteral("1,234,568"));
}

TEST_F(DownloadWindowTest, ATemporaryFileThatCannotBeMadeIsToldInItsOwnWords)
{
    server.answer(QStringLiteral("/dl/dt3upd.exe"), {QByteArray(100, 'n')});
    // The temporary folder names a file, not a folder.
    const QString notAFolder = test::WriteFile(temp + QStringLiteral("not-a-folder"), "x");
    // Points TMPDIR at another folder for the length of a scope. The destructor puts it back on
    // every way out, so that later tests do not inherit a temporary folder that cannot be used.
    struct TempDir
    {
        // Both members are read before the body changes the variable. The flag is needed because
        // qgetenv gives an empty value for an unset variable as well as for an empty one.
        explicit TempDir(const QString &folder) : saved(qgetenv("TMPDIR")), was(qEnvironmentVariableIsSet("TMPDIR"))
        {
            qputenv("TMPDIR", QFile::encodeName(folder));
        }
        ~TempDir() { was ? qputenv("TMPDIR", saved) : qunsetenv("TMPDIR"); }
        QByteArray saved;
        bool was;
    };
    ui::ScriptedAnswerer answers;
    {
        // Only the download runs with the changed folder. The fixture's temp was read in SetUp and
        // still names the real one.
        TempDir moved(notAFolder);
        download(server.url(QStringLiteral("/dl/dt3upd.exe")).toString(), 100);
    }
    ASSERT_EQ(answers.messages.size(), 1);
    // The user gets a message about the temporary file, with its own number, and not the
    // connection warning used for server failures.
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("一時ファイルを作成できません。 (#70)"));
    EXPECT_TRUE(GetDownloadedUpdateFile().isEmpty());
    QFile::remove(notAFolder);
}

TEST_F(DownloadWindowTest, CancelAsksFirstStopsTheTransferAndKeepsTheEarlierInstaller)
{
    // An installer accepted by an earlier check in this run.
    server.answer(QStringLiteral("/dl/first.exe"), {QByteArray(100, 'f')});
    download(server.url(QStringLiteral("/dl/first.exe")).toString(), 100);
    // Remembered so that the end of the test can show that the cancelled download did not replace
    // it.
    const QString earlier = GetDownloadedUpdateFile();
    ASSERT_FALSE(earlier.isEmpty());

    // Receiving: 1000 of 5000 bytes, then the server waits. The user first declines, then confirms.
    server.answer(QStringLiteral("/dl/second.exe"), {QByteArray(5000, 's'), 200, -1, 1000});
    ui::ScriptedAnswerer answers;
    // Answers are used up in this order: the first question is declined, the second confirmed.
    answers.answer(ui::Answer::Cancel).answer(ui::Answer::Ok);
    bool askedTwice = false;
    QString status1, status2;
    int progress = -1;
    bool circling = false;
    download(server.url(QStringLiteral("/dl/second.exe")).toString(), 5000, [&](frmDownloadStatus *window) {
        QObject::connect(&window->model(), &frmDownloadStatusModel::changed, window, [&, window] {
            // Nothing happens until 1000 bytes have come in. The flag then lets the clicks be
            // queued only once, even if the model reports further changes while a question is
            // open.
            if (window->model().received() < 1000 || askedTwice)
                return;
            askedTwice = true;
            // Queued so that the clicks run after the change signal has been dealt with, not from
            // inside it. The labels and the bar are read first, while the transfer is still going
            // on.
            QTimer::singleShot(0, window, [&, window] {
                status1 = window->lblStatus1->text();
                status2 = window->lblStatus2->text();
                progress = window->pbrMain->value();
                circling = window->tmrAnimation->isActive();
                window->cmdCancel->click();
                EXPECT_TRUE(window->isVisible()); // declined: the download goes on
                EXPECT_TRUE(window->cmdCancel->isEnabled());
                window->cmdCancel->click();
            });
        });
    });
    EXPECT_EQ(status1, QStringLiteral("アップデートファイルをダウンロードしています..."));
    // 1000 bytes are 0.98 KB and 5000 are 4.88 KB, shown rounded as 1 and 5. The bar is worked out
    // from the bytes, 1000 / 5000 = 20 percent, not from the rounded amounts.
    EXPECT_EQ(status2, QStringLiteral("1KB / 5KB"));
    EXPECT_EQ(progress, 20);
    EXPECT_TRUE(circling);
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("ダウンロードを中断します。よろしいですか?"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("ファイルのダウンロード"));
    EXPECT_EQ(answers.messages[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(answers.messages[0].defaultButton, 1);
    // Cancelling leaves the installer accepted earlier in place; neither the unfinished file nor a
    // temporary one stays behind.
    EXPECT_EQ(GetDownloadedUpdateFile(), earlier);
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("second.exe")));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(DownloadWindowTest, CancelWhileConnectingHidesTheWindowAtOnce)
{
    server.answer(QStringLiteral("/dl/silent.exe"), {QByteArray(), 200, -1, -1, 0, true});
    UpdateTimes().idleMs = 60000; // the cancel, not a limit, ends it
    ui::ScriptedAnswerer answers;
    bool wasVisible = false;
    frmDownloadStatus *shown = nullptr;
    download(server.url(QStringLiteral("/dl/silent.exe")).toString(), 100, [&](frmDownloadStatus *window) {
        shown = window;
        QObject::connect(&window->model(), &frmDownloadStatusModel::changed, window, [&, window] {
            // Acts at the first change that shows the connected text, before any of the installer
            // has come in. Once wasVisible is set, later changes are ignored, so the window is
            // closed only once.
            if (window->lblStatus1->text() != QStringLiteral("アップデートサーバに接続しました。") || wasVisible)
                return;
            wasVisible = window->isVisible();
            // Closing is queued so that the window does not close from inside the model's signal.
            QTimer::singleShot(0, window, [window] { window->close(); }); // the close box asks as cancel does
        });
    });
    EXPECT_TRUE(wasVisible);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("ダウンロードを中断します。よろしいですか?"));
    EXPECT_TRUE(GetDownloadedUpdateFile().isEmpty());
    // The server saw a single request, so giving up did not lead to another try.
    ASSERT_EQ(server.requestLines.size(), 1);
}

TEST(DownloadWindow, TheIconGoesOnceRoundItsCircleInTwelveTurns)
{
    frmDownloadStatus window;
    // The position of a widget is its top left corner, so half its size is added to get the point
    // that moves round the circle.
    const auto centre = [&] { return window.imgIcon->pos() + QPoint(window.imgIcon->width() / 2, window.imgIcon->height() / 2); };
    EXPECT_EQ(centre(), window.iconRestCentre());
    // Three turns make 90 degrees, so one turn is 30, and twelve make 360, which is reported as 0
    // again.
    for (int turn = 1; turn <= 3; ++turn)
        window.AnimateIcon();
    EXPECT_EQ(window.animationAngle(), 90);
    // Y grows downwards, so at 90 degrees the icon is 100 twips below the resting centre: it
    // travels clockwise on the screen.
    EXPECT_EQ(centre(), window.iconRestCentre() + QPoint(0, TwipsToPixelsY(100)));
    for (int turn = 4; turn <= 12; ++turn)
        window.AnimateIcon();
    EXPECT_EQ(window.animationAngle(), 0);
    // The round ends to the right of the resting centre, not on it. The icon rests in the middle
    // only before its first turn.
    EXPECT_EQ(centre(), window.iconRestCentre() + QPoint(TwipsToPixelsX(100), 0));
    // The turns were made by hand, so the timer has not been started. At 100 ms a turn, a full
    // circle takes 1.2 seconds.
    EXPECT_FALSE(window.tmrAnimation->isActive());
    EXPECT_EQ(window.tmrAnimation->interval(), 100);
}

// With DT_SCREENSHOT_DIR set (under a display server with the Japanese fonts) the window is saved
// while it receives, to be looked at by eye.
TEST_F(DownloadWindowTest, TheWindowCanBePhotographedWhileItReceives)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    // The server pauses after 1234 of 5000 KB, which holds the window in a half-filled state for
    // the picture.
    server.answer(QStringLiteral("/dl/photo.exe"), {QByteArray(5000 * 1024, 'p'), 200, -1, 1234 * 1024});
    download(server.url(QStringLiteral("/dl/photo.exe")).toString(), 5000 * 1024, [](frmDownloadStatus *window) {
        QObject::connect(&window->model(), &frmDownloadStatusModel::changed, window, [window] {
            // The mark is kept as a property of the window, so that only the first change past the
            // pause leads to a photograph.
            if (window->model().received() < 1234 * 1024 || window->property("photographed").toBool())
                return;
            window->setProperty("photographed", true);
            QTimer::singleShot(0, window, [window] {
                window->AnimateIcon();
                test::Photograph(window, QStringLiteral("frmDownloadStatus"));
                // Cancels through the model instead of the button, which ends the transfer and
                // with it the modal window.
                window->model().Cancel();
            });
        });
    });
}

} // namespace
