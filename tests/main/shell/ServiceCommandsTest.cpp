// The service commands of the main window run through the real window: what each asks of the user,
// what it writes and what it hands to the desktop.
#include "MainWindowProject.h"

#include "platform/codepage/CodePage932.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "services/frmAppLinkList.h"
#include "services/frmUpdateInfo.h"
#include "services/mdlUpdate.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QXmlStreamReader>

using namespace dt;
using dt::test::MainWindowProject;

namespace {

class ServiceCommandsTest : public MainWindowProject
{
};

// The sheets of a written workbook with the texts of their rows, cells joined by "|".
QMap<QString, QStringList> WorkbookRows(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QMap<QString, QStringList> sheets;
    QString sheet;
    QStringList cells;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Worksheet")
            sheet = xml.attributes().value(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("Name")).toString();
        else if (xml.isStartElement() && xml.name() == u"Row")
            cells.clear();
        else if (xml.isStartElement() && xml.name() == u"Data")
            cells << xml.readElementText();
        else if (xml.isEndElement() && xml.name() == u"Row")
            sheets[sheet] << cells.join(u'|');
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sheets;
}

TEST_F(ServiceCommandsTest, TheSubmittedFileListNeedsAnExportAndIsSavedUnderAFreeNameAndOpened)
{
    SetUpWindow(2, true);
    shell::RecordingDesktop desktop;
    {
        ui::ScriptedAnswerer answers;
        run("TOOL_EXPFILELIST");
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("提出データが作成されていないため、提出ファイル一覧を出力できません。"));
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("提出ファイル一覧の出力"));
        EXPECT_TRUE(answers.fileRequests.isEmpty());
    }

    test::WriteFile(project + QStringLiteral("/xmlFileList.log"),
                    codepage::ToCP932(QStringLiteral(" 4 \r\n1,1,DRAWINGS\\D0001.P21,C:\\図面\\d1.p21\r\n"
                                                     "1,2,DRAWINGS\\SPEC\\SPEC01.PDF,C:\\s.pdf\r\n"
                                                     "7,3,FACILITY\\FACILITY.XML,x\r\n"
                                                     "2,4,\"MEET\\ORG\\M,1.PDF\",C:\\m.pdf\r\n")));
    test::WriteFile(project + QStringLiteral("/提出ファイル一覧.xls"), "kept");
    {
        // A cancelled dialog writes nothing.
        ui::ScriptedAnswerer answers;
        run("TOOL_EXPFILELIST");
        ASSERT_EQ(answers.fileRequests.size(), 1);
        EXPECT_EQ(answers.fileRequests[0].kind, ui::FileRequest::Save);
        EXPECT_EQ(answers.fileRequests[0].title, QStringLiteral("名前を付けて提出ファイル一覧の保存"));
        EXPECT_EQ(answers.fileRequests[0].fileName, QStringLiteral("提出ファイル一覧1.xls"));
        EXPECT_TRUE(desktop.opened.isEmpty());
    }
    const QString target = project + QStringLiteral("/提出ファイル一覧1.xls");
    ui::ScriptedAnswerer answers;
    answers.choose({target});
    run("TOOL_EXPFILELIST");
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/提出ファイル一覧.xls")), "kept");
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), target);

    const QMap<QString, QStringList> sheets = WorkbookRows(target);
    EXPECT_EQ(sheets.size(), 8);
    EXPECT_EQ(sheets[QStringLiteral("発注図面ファイル")],
              QStringList({QStringLiteral("提出ファイル一覧：発注図面ファイル"), QStringLiteral("ファイル名|元ファイル名"),
                           QStringLiteral("DRAWINGS\\D0001.P21|C:\\図面\\d1.p21")}));
    EXPECT_EQ(sheets[QStringLiteral("発注図面特記仕様書ファイル")].last(), QStringLiteral("DRAWINGS\\SPEC\\SPEC01.PDF|C:\\s.pdf"));
    EXPECT_EQ(sheets[QStringLiteral("打合せ簿オリジナルファイル")].last(), QStringLiteral("MEET\\ORG\\M,1.PDF|C:\\m.pdf"));
    // A delivered XML file has no source of its own.
    EXPECT_EQ(sheets[QStringLiteral("設備図書オリジナルファイル")].last(), QStringLiteral("FACILITY\\FACILITY.XML|"));
    EXPECT_EQ(sheets[QStringLiteral("写真ファイル")].size(), 2);
}

TEST_F(ServiceCommandsTest, TheMailOfSelectedRecordsAttachesTheirExistingFilesAndAsksBeforeLargeOnes)
{
    exec(QStringLiteral("DELETE FROM tKOJI"));
    exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, KojiRosen, OrderChargeName, OrderChargeEmail) "
                        "VALUES (1, '一級河川改修工事', '一級河川 鶴見川', '佐藤', ' sato@example.jp ')"));
    exec(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (1, '1', '仮設計画', 1)"));
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 1, '本文.pdf', 1)"));
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (2, 1, 'gone.pdf', 2)"));
    const QString attached = test::WriteFile(project + QStringLiteral("/PLAN/ORG/本文.pdf"), QByteArray(3000, 'x'));
    SetUpWindow(6, true);
    clickNode(QStringLiteral("plan"));
    clickRow(0);

    shell::RecordingDesktop desktop;
    {
        ui::ScriptedAnswerer answers;
        run("FILE_SENDMAIL");
        EXPECT_TRUE(answers.messages.isEmpty()); // 3000 bytes stay under the 500 KB notice
    }
    ASSERT_EQ(desktop.started.size(), 1);
    EXPECT_EQ(desktop.started[0].program, QStringLiteral("xdg-email"));
    const QStringList args = desktop.started[0].arguments;
    const auto after = [&](const char *option) { return args.value(args.indexOf(QString::fromLatin1(option)) + 1); };
    EXPECT_EQ(after("--subject"), QStringLiteral("施工計画書情報を送ります"));
    EXPECT_EQ(args.count(QStringLiteral("--attach")), 1);
    EXPECT_EQ(QFileInfo(after("--attach")).canonicalFilePath(), QFileInfo(attached).canonicalFilePath());
    const QString body = after("--body");
    EXPECT_TRUE(body.contains(QStringLiteral("工事名称: 一級河川改修工事"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("\r\n\r\n施工計画書名称: 仮設計画\r\n\r\n施工計画書オリジナルファイル名: 本文.pdf\r\n")))
        << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("gone.pdf")));
    EXPECT_EQ(args.last(), QStringLiteral("sato@example.jp"));

    // Over the notice's size the user is asked first; No sends nothing. Without the recipient
    // option the message has none.
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("MailToAttach"), 2);
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("MailToAddress"), 0);
    {
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::No);
        run("FILE_SENDMAIL");
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("メール送信"));
        EXPECT_TRUE(answers.messages[0].text.endsWith(QStringLiteral("メールの送信を続けますか？")));
        EXPECT_EQ(desktop.started.size(), 1);
    }
    {
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Yes);
        run("FILE_SENDMAIL");
        ASSERT_EQ(desktop.started.size(), 2);
        EXPECT_FALSE(desktop.started[1].arguments.contains(QStringLiteral("sato@example.jp")));
    }
}

TEST_F(ServiceCommandsTest, TheSoftwareSettingsAndTheUpdateCheckAreReachedFromTheWindow)
{
    SetUpWindow(2, true);
    QString shown;
    window->setModalRunner([&](QDialog *dialog) {
        if (auto *list = qobject_cast<frmAppLinkList *>(dialog)) {
            shown = list->windowTitle();
            list->cmdClose->click();
        }
    });
    run("TOOL_SOFTINFO");
    EXPECT_EQ(shown, QStringLiteral("ファイル作成ソフトウェア名とバージョンの設定"));

    // Without a server address the check says it could not connect; nothing is opened or started.
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    run("IDM_UPDATECHECK");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("インターネットに接続できませんでした。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("アップデートの通知"));
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(desktop.started.isEmpty());

    // A newer update on the server: the notice window is shown through the window's dialogs.
    const QString feed = test::NewScratchFolder(QStringLiteral("server")) + QStringLiteral("/dk3update.xml");
    test::WriteFile(feed, "<rss><channel><item><title>DT3Korvelアップデートファイル</title><link>https://example.jp/u.exe</link>"
                          "<pubDate>2026/11/02 09:30:15</pubDate><copyright>(C)</copyright><comments>FileSize: 10</comments>"
                          "</item></channel></rss>");
    SetUpdateFeedUrl(QUrl::fromLocalFile(feed));
    window->setModalRunner([&](QDialog *dialog) {
        shown = dialog->windowTitle();
        if (auto *notice = qobject_cast<frmUpdateInfo *>(dialog))
            notice->cmdOK->click();
    });
    run("IDM_UPDATECHECK");
    SetUpdateFeedUrl(QUrl());
    EXPECT_EQ(shown, QStringLiteral("アップデートの通知"));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl(QStringLiteral("https://example.jp/u.exe")));

    // The question mail opens the mail program on a link naming the product.
    run("IDM_QUESTIONMAIL");
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[1].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(desktop.opened[1].toString(QUrl::FullyDecoded).contains(QStringLiteral("お問い合わせ 【")));
}

TEST_F(ServiceCommandsTest, TheDeliveryStatementIsMadeOnceFromTheTemplateAndThenOnlyOpened)
{
    exec(QStringLiteral("DELETE FROM tKOJI"));
    exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, CompName) VALUES (1, '一級河川改修工事', '株式会社 鶴見建設')"));
    SetUpWindow(2, true);
    shell::RecordingDesktop desktop;
    const QString statement = project + QStringLiteral("/工事納品書.xls");
    {
        ui::ScriptedAnswerer answers;
        run("TOOL_STATEMENT");
        EXPECT_TRUE(answers.messages.isEmpty());
    }
    const QByteArray made = test::ReadFile(statement);
    EXPECT_TRUE(made.contains(QStringLiteral("電子媒体納品書").toUtf8()));
    EXPECT_TRUE(made.contains(QStringLiteral("一級河川改修工事").toUtf8()));
    EXPECT_TRUE(made.contains(QStringLiteral("株式会社 鶴見建設").toUtf8()));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), statement);

    // What the user changed in the spreadsheet program stays.
    test::WriteFile(statement, "edited");
    run("TOOL_STATEMENT");
    EXPECT_EQ(test::ReadFile(statement), "edited");
    EXPECT_EQ(desktop.opened.size(), 2);

    // Without the template nothing is made and the user is told to reinstall.
    QFile::remove(statement);
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), test::NewScratchFolder(QStringLiteral("app")));
    detail::ResetAppIdentityCaches();
    ui::ScriptedAnswerer answers;
    run("TOOL_STATEMENT");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("納品書作成"));
    EXPECT_TRUE(answers.messages[0].text.endsWith(QStringLiteral("アプリケーションを再インストールして下さい。")));
    EXPECT_FALSE(QFile::exists(statement));
}

} // namespace
