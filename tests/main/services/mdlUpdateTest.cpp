// The update check against a feed served on 127.0.0.1: feeds read as the server writes them,
// compared by date, the offer downloading the installer, and the installer only ever handed to the
// desktop's open, never run.
#include <gtest/gtest.h>

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/basFileIO.h"
#include "common/basRegCtrl2.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "services/frmDownloadStatus.h"
#include "services/frmUpdateInfo.h"
#include "services/mdlUpdate.h"
#include "support/TestEnv.h"
#include "support/LocalHttpServer.h"
#include "support/Screenshots.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace dt;

namespace DT_FILE_LOCAL {

QByteArray Feed(const char *pubDate, const char *link = "https://example.jp/download/dt3upd.exe",
                const char *comments = "FileSize: 1234567.6")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>c</title><item>"
                      "<title>DT3Korvelアップデートファイル 3.0.2</title><link>") +
           link + "</link><pubDate>" + pubDate + "</pubDate><copyright>(C) Pelvorn</copyright><comments>" + comments +
           "</comments></item></channel></rss>\n";
}

TEST(UpdateFeed, AnItemIsValidWithItsMarkerLinkDateAndSizeAndTheNewerDateWins)
{
    const UpdateFeedItem item = ReadUpdateFeedBytes(Feed("2026/11/02 09:30:15"));
    EXPECT_EQ(item.pubDate, QDateTime(QDate(2026, 11, 2), QTime(9, 30, 15)));
    EXPECT_EQ(item.fileSize, 1234568);
    EXPECT_TRUE(IsValidUpdateItem(item));

    const struct
    {
        QByteArray feed;
        bool valid;
    } cases[] = {
        {Feed("2026-11-02T09:30:15+09:00"), true}, // separators are not looked at
        {Feed("2026/11/02 09:30"), false},         // too short for a date
        {Feed("2026/xx/02 09:30:15"), false},
        {Feed("2026/11/02 09:30:15", ""), false},
        {Feed("2026/11/02 09:30:15", "https://e.jp/u.exe", "Size: 10"), false},
        {"<rss><channel><item><title>DT3Korvelアップデートファイル</title></item></channel></rss>", false},
        {"not xml", false},
        {"<!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><rss>&x;</rss>", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidUpdateItem(ReadUpdateFeedBytes(c.feed)), c.valid) << c.feed.toStdString();

    const UpdateFeedItem older = ReadUpdateFeedBytes(Feed("2026/01/02 09:30:15"));
    const UpdateFeedItem invalid;
    EXPECT_EQ(CompareUpdateItems(older, item), 2);
    EXPECT_EQ(CompareUpdateItems(item, older), 1);
    EXPECT_EQ(CompareUpdateItems(item, item), 0);
    EXPECT_EQ(CompareUpdateItems(invalid, item), 2);
    EXPECT_EQ(CompareUpdateItems(item, invalid), 1);
    EXPECT_EQ(CompareUpdateItems(invalid, invalid), -1);
}

const QString kUpdateKey = QStringLiteral("Software\\Pelvorn Corporation\\Tiverlo Dovetrace Korvel\\Update");

class UpdateCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
        app = test::NewScratchFolder(QStringLiteral("app"));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
        detail::ResetAppIdentityCaches();
        detail::ResetDownloadedUpdateFile();
        QDir(app).mkpath(QStringLiteral("Update"));
        test::WriteFile(app + QStringLiteral("/Update/dk3update.xml"), Feed("2026/01/02 09:30:15"));
        SetUpdateFeedUrl(server.url(kFeedPath));
    }
    void TearDown() override
    {
        SetUpdateFeedUrl(QUrl());
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
        detail::ResetDownloadedUpdateFile();
    }
    void serveFeed(const QByteArray &feed) { server.answer(kFeedPath, {feed}); }
    QString lastUpdate() const { return ReadRegistryValue(HKEY_CURRENT_USER, kUpdateKey, QStringLiteral("LastUpdate")).toString(); }

    const QString kFeedPath = QStringLiteral("/download/tiverlo/dt3/dk3update.xml");
    test::LocalHttpServer server;
    QString app;
};

TEST_F(UpdateCheckTest, ANewerUpdateIsDownloadedOnOkAndOnlyTheDesktopOpensIt)
{
    const QByteArray installer(4321, 'x');
    const QString link = server.url(QStringLiteral("/download/dt3upd.exe")).toString();
    serveFeed(Feed("2026/11/02 09:30:15", link.toUtf8().constData(), "FileSize: 4321"));
    server.answer(QStringLiteral("/download/dt3upd.exe"), {installer});
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    // The notice is answered as the user would: an interval chosen, then OK or Cancel; the download
    // window runs until it hides.
    QStringList shown;
    const auto answer = [&](bool ok, int interval) {
        return [&shown, ok, interval](QDialog *dialog) {
            shown << dialog->windowTitle();
            if (auto *notice = qobject_cast<frmUpdateInfo *>(dialog)) {
                notice->cboInterval->setCurrentIndex(interval);
                (ok ? notice->cmdOK : notice->cmdCancel)->click();
            } else {
                dialog->exec();
            }
        };
    };
    CheckForUpdates(nullptr, answer(false, 2));
    EXPECT_EQ(shown, QStringList{QStringLiteral("アップデートの通知")});
    EXPECT_TRUE(GetDownloadedUpdateFile().isEmpty());
    EXPECT_EQ(StoredUpdateInterval(), 3); // kept though the user cancelled
    EXPECT_EQ(server.requestLines.size(), 1);
    // The check reached the server: its time is kept.
    const QDateTime checked = QDateTime::fromString(lastUpdate(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    EXPECT_TRUE(checked.isValid()) << lastUpdate().toStdString();
    EXPECT_LE(qAbs(checked.secsTo(QDateTime::currentDateTime())), 60);

    CheckForUpdates(nullptr, answer(true, 4));
    EXPECT_EQ(shown.last(), QStringLiteral("ファイルのダウンロード"));
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    EXPECT_EQ(StoredUpdateInterval(), 15);
    EXPECT_EQ(server.requestLines.last(), "GET /download/dt3upd.exe HTTP/1.1");
    const QString kept = GetDownloadedUpdateFile();
    EXPECT_EQ(kept, GetTempFolder() + QStringLiteral("dt3upd.exe"));
    EXPECT_EQ(test::ReadFile(kept), installer);
    EXPECT_TRUE(desktop.opened.isEmpty()); // nothing is opened before the window has closed

    EXPECT_GT(RunDownloadedUpdate(), 32);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(QFileInfo(kept).absoluteFilePath()));
    EXPECT_TRUE(desktop.started.isEmpty());

    // Without an installer of this run nothing is handed over.
    QFile::remove(kept);
    EXPECT_EQ(RunDownloadedUpdate(), 0);
    EXPECT_EQ(desktop.opened.size(), 1);
}

TEST_F(UpdateCheckTest, TheNoticePreselectsTheStoredIntervalAndItsCloseBoxCancels)
{
    const QString key = QStringLiteral("Software\\Pelvorn Corporation\\Tiverlo Dovetrace Korvel\\Update");
    const struct
    {
        const char *stored; // nullptr: missing
        const char *caption;
    } cases[] = {{"10", "7日毎"}, {"45", "毎月"}, {nullptr, "毎月"}, {"0", "手動"}, {"-3", "手動"}, {"abc", "手動"},
                 {"15", "15日毎"}, {"1", "毎日"}};
    for (const auto &c : cases) {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
        if (c.stored)
            registry::WriteValue(registry::HKEY_CURRENT_USER, key, QStringLiteral("CheckInterval"),
                                 registry::Value::Text(QString::fromLatin1(c.stored)));
        frmUpdateInfo notice;
        EXPECT_EQ(notice.cboInterval->currentText(), QString::fromUtf8(c.caption)) << (c.stored ? c.stored : "missing");
    }

    // The machine's setting stands until the user has one; the close box is a cancel that keeps the choice.
    registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
    registry::detail::SeedValue(registry::HKEY_LOCAL_MACHINE, key, QStringLiteral("CheckInterval"),
                                registry::Value::Text(QStringLiteral("1")));
    frmUpdateInfo notice;
    EXPECT_EQ(notice.cboInterval->currentText(), QStringLiteral("毎日"));
    notice.show();
    notice.cboInterval->setCurrentIndex(0);
    notice.close();
    EXPECT_TRUE(notice.CancelFlag());
    EXPECT_EQ(StoredUpdateInterval(), 0);
}

TEST_F(UpdateCheckTest, NothingNewerAndNoServerAreToldApart)
{
    // A feed far larger than any feed is no feed: the transfer stops at its cap.
    QByteArray huge = Feed("2026/01/02 09:30:15");
    huge.insert(huge.indexOf("<rss"), "<!--" + QByteArray(kUpdateFeedMaxBytes, '-') + "-->");
    const struct
    {
        QByteArray serverFeed; // empty: the server has none
        const char *text;
    } cases[] = {
        {Feed("2026/01/02 09:30:15"), "現在、利用可能なアップデートファイルはありませんでした。"},
        {Feed("2025/01/02 09:30:15"), "現在、利用可能なアップデートファイルはありませんでした。"},
        {"x", "インターネットに接続できませんでした。"},
        {QByteArray(), "インターネットに接続できませんでした。"},
        {huge, "インターネットに接続できませんでした。"},
    };
    for (const auto &c : cases) {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
        detail::ResetAppIdentityCaches();
        if (c.serverFeed.isEmpty())
            server.answer(kFeedPath, {"gone", 404});
        else
            serveFeed(c.serverFeed);
        ui::ScriptedAnswerer answers;
        CheckForUpdates(nullptr);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QString::fromUtf8(c.text)) << c.serverFeed.left(80).toStdString();
        // Only a check that reached the server is recorded.
        EXPECT_EQ(lastUpdate().isEmpty(), answers.messages[0].text.startsWith(QStringLiteral("インターネット")));
    }
    // A server that does not answer at all.
    SetUpdateFeedUrl(test::LocalHttpServer::RefusingUrl(kFeedPath));
    ui::ScriptedAnswerer answers;
    CheckForUpdates(nullptr);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("インターネットに接続できませんでした。"));
}

// With DT_SCREENSHOT_DIR set (under a display server with the Japanese fonts) the notice is saved
// as the user sees it, to be looked at by eye.
TEST(UpdateNotice, TheNoticeCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
    frmUpdateInfo notice;
    test::Photograph(&notice, QStringLiteral("frmUpdateInfo"));
    registry::SetFolder(QString());
}

} // namespace
