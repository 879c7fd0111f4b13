// The update check: feeds read as the server writes them, compared by date, and the offer opening
// the download address in the browser, never running anything.
#include <gtest/gtest.h>

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "services/frmUpdateInfo.h"
#include "services/mdlUpdate.h"
#include "support/TestEnv.h"
#include "support/Screenshots.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

using namespace dt;

namespace {

QByteArray Feed(const char *pubDate, const char *link = "https://example.jp/download/dt3upd.exe",
                const char *comments = "FileSize: 1234567.6")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>c</title><item>"
                      "<title>DT3Korvelアップデートファイル 3.0.2</title><link>") +
           link + "</link><pubDate>" + pubDate + "</pubDate><copyright>(C) Pelvorn</copyright><comments>" + comments +
           "</comments></item></channel></rss>\n";
}

} // namespace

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

class UpdateCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
        app = test::NewScratchFolder(QStringLiteral("app"));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
        detail::ResetAppIdentityCaches();
        QDir(app).mkpath(QStringLiteral("Update"));
        test::WriteFile(app + QStringLiteral("/Update/dk3update.xml"), Feed("2026/01/02 09:30:15"));
        server = test::NewScratchFolder(QStringLiteral("server")) + QStringLiteral("/dk3update.xml");
        SetUpdateFeedUrl(QUrl::fromLocalFile(server));
    }
    void TearDown() override
    {
        SetUpdateFeedUrl(QUrl());
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }
    QString app, server;
};

TEST_F(UpdateCheckTest, ANewerUpdateOpensItsDownloadAddressAndNothingElseIsStarted)
{
    test::WriteFile(server, Feed("2026/11/02 09:30:15"));
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    // The notice is answered as the user would: an interval chosen, then OK or Cancel.
    const auto answer = [](bool ok, int interval) {
        return [ok, interval](QDialog *dialog) {
            auto *notice = qobject_cast<frmUpdateInfo *>(dialog);
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->windowTitle(), QStringLiteral("アップデートの通知"));
            notice->cboInterval->setCurrentIndex(interval);
            (ok ? notice->cmdOK : notice->cmdCancel)->click();
        };
    };
    CheckForUpdates(nullptr, answer(false, 2));
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(StoredUpdateInterval(), 3); // kept though the user cancelled

    CheckForUpdates(nullptr, answer(true, 4));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl(QStringLiteral("https://example.jp/download/dt3upd.exe")));
    EXPECT_TRUE(desktop.started.isEmpty());
    EXPECT_EQ(StoredUpdateInterval(), 15);

    // A link that is no web address is shown, not opened.
    test::WriteFile(server, Feed("2026/11/02 09:30:15", "file:///tmp/evil.sh"));
    CheckForUpdates(nullptr, answer(true, 4));
    EXPECT_EQ(desktop.opened.size(), 1);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages.last().text.contains(QStringLiteral("file:///tmp/evil.sh")));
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
    const struct
    {
        QByteArray serverFeed; // empty: no file at the address
        const char *text;
    } cases[] = {
        {Feed("2026/01/02 09:30:15"), "現在、利用可能なアップデートファイルはありませんでした。"},
        {Feed("2025/01/02 09:30:15"), "現在、利用可能なアップデートファイルはありませんでした。"},
        {"x", "インターネットに接続できませんでした。"},
        {QByteArray(), "インターネットに接続できませんでした。"},
    };
    for (const auto &c : cases) {
        QFile::remove(server);
        if (!c.serverFeed.isEmpty())
            test::WriteFile(server, c.serverFeed);
        ui::ScriptedAnswerer answers;
        CheckForUpdates(nullptr);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QString::fromUtf8(c.text)) << c.serverFeed.toStdString();
    }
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
