// The service commands of the main window run through the real window: what each asks of the user,
// what it writes and what it hands to the desktop, and how the user reads where a file was saved.
#include "MainWindowProject.h"

#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "platform/codepage/CodePage932.h"
#include "platform/sheet/XlsxWorkbook.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "services/frmAppLinkList.h"
#include "services/frmUpdateInfo.h"
#include "services/mdlExcelExport.h"
#include "services/mdlUpdate.h"
#include "support/LocalHttpServer.h"
#include "support/ModalAnswers.h"
#include "support/WidgetChecks.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeView>
#include <functional>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

class ServiceCommandsTest : public MainWindowProject
{
protected:
    // The names the program's own file dialog lists while `command` shows it, in `folder` (empty: the
    // folder it opens in), once its model has read the folder's `onDisk` entries; the dialog is
    // then cancelled.
    QStringList listedByDialog(const std::function<void()> &command, const QString &folder, qsizetype onDisk)
    {
        QStringList listed;
        const auto readDialog = [&](QFileDialog *dialog) {
            if (!folder.isEmpty())
                dialog->setDirectory(folder);
            auto *view = dialog->findChild<QTreeView *>();
            auto *files = dialog->findChild<QFileSystemModel *>();
            ASSERT_TRUE(view && files);
            const auto *shown = qobject_cast<const QAbstractProxyModel *>(view->model());
            ASSERT_NE(shown, nullptr);
            QEventLoop loaded;
            const auto check = [&] {
                if (files->rowCount(shown->mapToSource(view->rootIndex())) >= onDisk)
                    loaded.quit();
            };
            QObject::connect(files, &QFileSystemModel::directoryLoaded, &loaded, check);
            QObject::connect(files, &QFileSystemModel::rowsInserted, &loaded, check);
            QTimer::singleShot(0, &loaded, check);
            QTimer::singleShot(10000, &loaded, &QEventLoop::quit); // a guard, not a wait
            loaded.exec();
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            dialog->reject();
        };
        struct OnShow : QObject
        {
            std::function<void(QFileDialog *)> act;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (auto *dialog = qobject_cast<QFileDialog *>(watched); dialog && event->type() == QEvent::Show)
                    QTimer::singleShot(0, dialog, [this, dialog] { act(dialog); });
                return false;
            }
        } onShow;
        onShow.act = readDialog;
        qApp->installEventFilter(&onShow);
        // The program's own dialogs answer, not the tests' script.
        ui::Answerer *script = &ui::answerer();
        ui::QtAnswerer qtDialogs;
        ui::setAnswerer(&qtDialogs);
        command();
        ui::setAnswerer(script);
        qApp->removeEventFilter(&onShow);
        return listed;
    }
};

// The sheets of a written workbook with the texts of their rows, cells joined by "|".
QMap<QString, QStringList> WorkbookRows(const QString &path)
{
    const std::optional<QList<sheet::SheetContent>> book = sheet::ReadWorkbook(path);
    EXPECT_TRUE(book) << path.toStdString();
    QMap<QString, QStringList> sheets;
    for (const sheet::SheetContent &content : book.value_or(QList<sheet::SheetContent>())) {
        // Rows in order, each row's cells in column order; rows without texts left out.
        QMap<int, QStringList> rows;
        for (auto it = content.cells.begin(); it != content.cells.end(); ++it) {
            const int row = it.key().mid(it.key().indexOf(QRegularExpression(QStringLiteral("[0-9]")))).toInt();
            QStringList &cells = rows[row];
            cells.resize(std::max<qsizetype>(cells.size(), it.key().front().unicode() - u'A' + 1));
            cells[it.key().front().unicode() - u'A'] = it.value();
        }
        QStringList &texts = sheets[content.name];
        for (const QStringList &cells : rows)
            if (!cells.join(QString()).isEmpty())
                texts << cells.join(u'|');
    }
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

    // The list as the export writes it: full target paths below a target folder (here one named like
    // the special-provision folder), on two media; and a line as earlier versions wrote it, with both
    // separators.
    test::WriteFile(project + QStringLiteral("/xmlFileList.log"),
                    codepage::ToCP932(QStringLiteral(" 5 \r\n1,0,\\home\\u\\SPEC\\提出\\DISK1\\DRAWINGS\\D0001.P21,\\home\\u\\工事\\DRAWINGS\\d1.p21\r\n"
                                                     "1,0,\\home\\u\\SPEC\\提出\\DISK1\\DRAWINGS\\SPEC\\SPEC01.PDF,\\home\\u\\工事\\DRAWINGS\\SPEC\\s.pdf\r\n"
                                                     "7,0,\\home\\u\\SPEC\\提出\\DISK2\\FACILITY\\FACILITY.XML,\\tmp\\~tm1.tmp\r\n"
                                                     "2,0,\"\\home\\u\\SPEC\\提出\\DISK2\\MEET\\ORG\\M,1.PDF\",\\home\\u\\工事\\MEET\\ORG\\m.pdf\r\n"
                                                     "5,1,/home/u/CD1\\PHOTO\\PIC\\P0000001.JPG,/home/u/工事\\PHOTO\\PIC\\p.jpg\r\n")));
    test::WriteFile(project + QStringLiteral("/提出ファイル一覧.xlsx"), "kept");
    {
        // A cancelled dialog writes nothing.
        ui::ScriptedAnswerer answers;
        run("TOOL_EXPFILELIST");
        ASSERT_EQ(answers.fileRequests.size(), 1);
        EXPECT_EQ(answers.fileRequests[0].kind, ui::FileRequest::Save);
        EXPECT_EQ(answers.fileRequests[0].title, QStringLiteral("名前を付けて提出ファイル一覧の保存"));
        EXPECT_EQ(answers.fileRequests[0].fileName, QStringLiteral("提出ファイル一覧1.xlsx"));
        EXPECT_EQ(answers.fileRequests[0].filter, QStringLiteral("提出ファイル一覧 (*.xlsx)"));
        EXPECT_TRUE(desktop.opened.isEmpty());
    }
    const QString target = project + QStringLiteral("/提出ファイル一覧1.xlsx");
    ui::ScriptedAnswerer answers;
    answers.choose({target});
    run("TOOL_EXPFILELIST");
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/提出ファイル一覧.xlsx")), "kept");
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), target);

    // Each file by its path inside its medium; the file it was copied from as this system writes paths.
    const QMap<QString, QStringList> sheets = WorkbookRows(target);
    EXPECT_EQ(sheets.size(), 8);
    const auto source = [](const char16_t *path) { return QDir::toNativeSeparators(QString::fromUtf16(path)); };
    EXPECT_EQ(sheets[QStringLiteral("発注図面ファイル")],
              QStringList({QStringLiteral("提出ファイル一覧：発注図面ファイル"), QStringLiteral("ファイル名|元ファイル名"),
                           QStringLiteral("DRAWINGS\\D0001.P21|") + source(u"/home/u/工事/DRAWINGS/d1.p21")}));
    EXPECT_EQ(sheets[QStringLiteral("発注図面特記仕様書ファイル")].last(),
              QStringLiteral("DRAWINGS\\SPEC\\SPEC01.PDF|") + source(u"/home/u/工事/DRAWINGS/SPEC/s.pdf"));
    EXPECT_EQ(sheets[QStringLiteral("打合せ簿オリジナルファイル")].last(),
              QStringLiteral("MEET\\ORG\\M,1.PDF|") + source(u"/home/u/工事/MEET/ORG/m.pdf"));
    // A delivered XML file has no source of its own.
    EXPECT_EQ(sheets[QStringLiteral("設備図書オリジナルファイル")].last(), QStringLiteral("FACILITY\\FACILITY.XML|"));
    EXPECT_EQ(sheets[QStringLiteral("写真ファイル")].last(),
              QStringLiteral("PHOTO\\PIC\\P0000001.JPG|") + source(u"/home/u/工事/PHOTO/PIC/p.jpg"));
}

TEST_F(ServiceCommandsTest, AWorkbookNoProgramOpensIsNamedWithItsPlace)
{
    exec(QStringLiteral("DELETE FROM tKOJI"));
    exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, CompName) VALUES (1, '一級河川改修工事', '株式会社 鶴見建設')"));
    SetUpWindow(2, true);
    test::WriteFile(project + QStringLiteral("/xmlFileList.log"), " 1 \r\n2,0,MEET\\MEET.XML,x\r\n");
    const QString list = project + QStringLiteral("/一覧.xlsx");
    const QString statement = project + QStringLiteral("/工事納品書.xlsx");
    const struct
    {
        const char *command;
        QString made;
        const char *what, *title;
    } cases[] = {
        {"TOOL_EXPFILELIST", list, "提出ファイル一覧", "提出ファイル一覧の出力"},
        {"TOOL_STATEMENT", statement, "納品書", "納品書作成"}, // made
        {"TOOL_STATEMENT", statement, "納品書", "納品書作成"}, // made before
    };
    for (const auto &c : cases) {
        shell::RecordingDesktop desktop;
        desktop.openResults = {shell::code::NoAssociation};
        ui::ScriptedAnswerer answers;
        answers.choose({list});
        run(c.command);
        ASSERT_TRUE(QFileInfo::exists(c.made)) << c.command;
        ASSERT_EQ(desktop.opened.size(), 1) << c.command;
        ASSERT_EQ(answers.messages.size(), 1) << c.command;
        EXPECT_EQ(answers.messages[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(answers.messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(answers.messages[0].text,
                  QString::fromUtf8(c.what) + QStringLiteral("は次の場所に作成されています。\r\n") + QDir::toNativeSeparators(c.made) +
                      QStringLiteral("\r\n\r\nこのファイルを開くプログラムが見つからないため、ファイルを開くことができませんでした。\r\n"
                                     "ファイルを開くプログラムをインストールするか、このファイルの種類に開くプログラムを設定して下さい。"));
    }
}

// Where no program opens the list, the program's own message box says where it was saved: for lists
// saved in folders of every name length up to forty characters, the path breaks only after one of its
// separators, never inside a name ("…提出ファイル一" / "覧.xlsx"), and no paragraph ends on the end of
// a word.
TEST_F(ServiceCommandsTest, TheListsPlaceIsShownWithNoNameBrokenOverTwoLines)
{
    // The save dialog answered by script, the notice in the program's message box.
    class SavingInto : public ui::Answerer
    {
    public:
        QString target;
        ui::Answer message(QWidget *owner, const ui::MessageRequest &request) override { return qt.message(owner, request); }
        ui::FileAnswer file(QWidget *, const ui::FileRequest &) override { return {target}; }

    private:
        ui::QtAnswerer qt;
    } saving;
    ui::Answerer *const before = &ui::answerer();
    ui::setAnswerer(&saving);
    const auto restore = qScopeGuard([before] { ui::setAnswerer(before); });

    SetUpWindow(2, true);
    test::WriteFile(project + QStringLiteral("/xmlFileList.log"), " 1 \r\n2,0,MEET\\MEET.XML,x\r\n");
    const QString folderName = QStringLiteral("国道1号線改良工事第二工区提出データ控え令和八年度分ABCDEFGHIJ");
    QStringList broken;
    int shown = 0;
    for (int length = 1; length <= folderName.size(); ++length) {
        const QString folder = project + u'/' + folderName.left(length);
        ASSERT_TRUE(QDir().mkpath(folder));
        saving.target = folder + QStringLiteral("/提出ファイル一覧.xlsx");
        shell::RecordingDesktop desktop;
        desktop.openResults = {shell::code::NoAssociation};
        test::ModalAnswers modals;
        modals.then([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr) << modal->metaObject()->className();
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            ASSERT_TRUE(label->text().contains(QDir::toNativeSeparators(saving.target))) << label->text().toStdString();
            ++shown;
            broken << test::BrokenWords(label);
            box->accept();
        });
        run("TOOL_EXPFILELIST");
        EXPECT_TRUE(modals.done()) << length;
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    }
    EXPECT_EQ(shown, folderName.size());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
}

// The save dialog of the list opens in the project folder, which shows the user's files and folders
// but not the work folder the program keeps there.
TEST_F(ServiceCommandsTest, TheListsSaveDialogLeavesOutTheProjectsWorkFolder)
{
    SetUpWindow(2, true);
    test::WriteFile(project + QStringLiteral("/xmlFileList.log"), " 0 \r\n");
    test::WriteFile(project + QStringLiteral("/提出ファイル一覧.xlsx"), "PK");
    ASSERT_TRUE(QDir(project).mkpath(QStringLiteral("~dtwork")));
    ASSERT_TRUE(QDir(project).mkpath(QStringLiteral("写真")));
    // What the dialog lists: the folders and the workbooks.
    const QStringList onDisk = QDir(project).entryList({QStringLiteral("*.xlsx")}, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(onDisk.size(), 3);
    QStringList listed = listedByDialog([&] { run("TOOL_EXPFILELIST"); }, QString(), onDisk.size());
    listed.sort();
    QStringList wanted = onDisk;
    wanted.removeAll(QStringLiteral("~dtwork"));
    EXPECT_EQ(listed, wanted);
}

// A file dialog that lists every file, taken into the open project's folder, shows the project's
// database but neither the work folder nor the side files the database engine keeps beside it; a
// user's file whose name only ends as one does is shown.
TEST_F(ServiceCommandsTest, TheFileDialogsLeaveOutTheDatabasesSideFiles)
{
    SetUpWindow(2, true);
    clickNode(QStringLiteral("drawings"));
    test::WriteFile(project + QStringLiteral("/notes-wal"), "mine");
    ASSERT_TRUE(QDir(project).mkpath(QStringLiteral("~dtwork")));
    const QStringList onDisk = QDir(project).entryList(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    // The open project's database keeps its log beside it.
    ASSERT_TRUE(onDisk.contains(QStringLiteral("index.dt-wal"))) << onDisk.join(u' ').toStdString();
    QStringList listed = listedByDialog([&] { run("DATA_FILEADD"); }, project, onDisk.size());
    listed.sort();
    QStringList wanted = onDisk;
    for (const char *own : {"~dtwork", "index.dt-wal", "index.dt-shm", "index.dt-journal"})
        wanted.removeAll(QLatin1String(own));
    EXPECT_TRUE(wanted.contains(QStringLiteral("index.dt")));
    EXPECT_EQ(listed, wanted);
}

TEST_F(ServiceCommandsTest, TheBuildingWorksListHasItsTenSheetsAndAFullSheetIsNamed)
{
    SetUpWindow(14, true);
    shell::RecordingDesktop desktop;
    // One entry more than the plan sheet holds, and one for the last sheet.
    const int plans = 65536 - 3 + 1;
    QByteArray log = codepage::ToCP932(QStringLiteral(" %1 \r\n").arg(plans + 1));
    for (int i = 1; i <= plans; ++i)
        log += "8," + QByteArray::number(i) + ",PLAN\\P" + QByteArray::number(i) + ".PDF,C:\\p.pdf\r\n";
    log += codepage::ToCP932(QStringLiteral("17,1,OTHRS\\その他.PDF,C:\\o.pdf\r\n"));
    test::WriteFile(project + QStringLiteral("/xmlFileList.log"), log);
    const QString target = project + QStringLiteral("/建築.xlsx");
    test::WriteFile(target, "the earlier list");
    ui::ScriptedAnswerer answers;
    answers.choose({target});
    run("TOOL_EXPFILELIST");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("次のシートは 65,536 行までで一杯になったため、書き出せなかったファイルがあります。\n"
                                                       "「施工計画書ファイル」: 1 件"));
    const std::optional<QList<sheet::SheetContent>> book = sheet::ReadWorkbook(target);
    ASSERT_TRUE(book);
    QStringList names;
    for (const sheet::SheetContent &content : *book) {
        names << content.name;
        EXPECT_EQ(content.cells.value(QStringLiteral("A1")), QStringLiteral("提出ファイル一覧：") + content.name);
        EXPECT_EQ(content.cells.value(QStringLiteral("A3")), QStringLiteral("ファイル名"));
        EXPECT_EQ(content.cells.value(QStringLiteral("B3")), QStringLiteral("元ファイル名"));
    }
    EXPECT_EQ(names, (QStringList{"施工計画書ファイル", "工程表ファイル", "打合せ簿ファイル", "機材関係資料ファイル", "施工関係資料ファイル",
                                  "検査関係資料ファイル", "発生材関係資料ファイル", "完成図ファイル", "保全に関する資料ファイル", "その他資料ファイル"}));
    EXPECT_EQ(book->at(0).cells.value(QStringLiteral("A65536")), QStringLiteral("PLAN\\P65533.PDF"));
    EXPECT_FALSE(book->at(0).cells.contains(QStringLiteral("A65537")));
    EXPECT_EQ(book->at(9).cells.value(QStringLiteral("A4")), QStringLiteral("OTHRS\\その他.PDF"));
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

// A desktop without a mail program: the support mail and the mail of records say so alike, in the
// words of a mail that could not start, not of a file type without a program.
TEST_F(ServiceCommandsTest, WithoutAMailProgramBothMailCommandsSayTheMailProgramCouldNotStart)
{
    exec(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (1, '1', '仮設計画', 1)"));
    SetUpWindow(6, true);
    clickNode(QStringLiteral("plan"));
    clickRow(0);

    shell::RecordingDesktop desktop;
    desktop.openResults = {shell::code::NoAssociation};
    desktop.startResults = {0};
    const QString said = QStringLiteral("メールソフトを起動できませんでした。\n"
                                        "メールソフトが既定のアプリケーションとして設定されているか確認してください。");
    for (const char *key : {"IDM_QUESTIONMAIL", "FILE_SENDMAIL"}) {
        ui::ScriptedAnswerer answers;
        run(key);
        ASSERT_EQ(answers.messages.size(), 1) << key;
        EXPECT_EQ(answers.messages[0].text, said) << key;
        EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning) << key;
    }
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.started.size(), 1);
}

TEST_F(ServiceCommandsTest, TheSoftwareSettingsTheQuestionMailAndTheUpdateCheckAreReachedFromTheWindow)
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

    // The question mail opens the mail program on a link naming the product.
    shell::RecordingDesktop desktop;
    run("IDM_QUESTIONMAIL");
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(desktop.opened[0].toString(QUrl::FullyDecoded).contains(QStringLiteral("お問い合わせ 【")));

    // Without a server address the check says it could not connect; nothing is opened or started.
    ui::ScriptedAnswerer answers;
    run("IDM_UPDATECHECK");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("インターネットに接続できませんでした。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("アップデートの通知"));
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.started.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

// A newer update served on 127.0.0.1, its installer downloaded through the window's dialogs.
class UpdateHandOverTest : public ServiceCommandsTest
{
protected:
    void SetUp() override
    {
        ServiceCommandsTest::SetUp();
        detail::ResetDownloadedUpdateFile();
        const QString link = server.url(QStringLiteral("/download/dt3upd.exe")).toString();
        server.answer(QStringLiteral("/dk3update.xml"),
                      {"<rss><channel><item><title>DT3Korvelアップデートファイル</title><link>" + link.toUtf8() +
                       "</link><pubDate>2026/11/02 09:30:15</pubDate><copyright>(C)</copyright>"
                       "<comments>FileSize: 2048</comments></item></channel></rss>"});
        server.answer(QStringLiteral("/download/dt3upd.exe"), {QByteArray(2048, 'u')});
        SetUpdateFeedUrl(server.url(QStringLiteral("/dk3update.xml")));
    }
    void TearDown() override
    {
        SetUpdateFeedUrl(QUrl());
        SetPhotoLauncher(nullptr);
        detail::ResetDownloadedUpdateFile();
        ServiceCommandsTest::TearDown();
    }
    // The user agrees to the notice; the download window runs until it hides.
    void answerAsTheUser()
    {
        window->setModalRunner([this](QDialog *dialog) {
            shown << dialog->windowTitle();
            if (auto *notice = qobject_cast<frmUpdateInfo *>(dialog))
                notice->cmdOK->click();
            else
                dialog->exec();
        });
    }

    test::LocalHttpServer server;
    QStringList shown;
};

TEST_F(UpdateHandOverTest, TheInstallerIsOpenedOnlyAfterTheWindowHasShutDownAndLetTheProjectGo)
{
    SetUpWindow(2, true);
    answerAsTheUser();
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    int shutDowns = 0;
    qsizetype openedAtShutDown = -1;
    QObject::connect(window.get(), &frmMain::shutDown, [&] {
        ++shutDowns;
        openedAtShutDown = desktop.opened.size();
    });
    // Run as the program runs it, in the application's event loop, which ends with the window (a
    // guard ends it otherwise, failing the test).
    QTimer::singleShot(0, window.get(), [this] { run("IDM_UPDATECHECK"); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("アップデートの通知"), QStringLiteral("ファイルのダウンロード")}));
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    EXPECT_EQ(shutDowns, 1);
    EXPECT_EQ(openedAtShutDown, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(GetWorkspace(), nullptr);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), QFileInfo(GetDownloadedUpdateFile()).absoluteFilePath());
    EXPECT_TRUE(desktop.started.isEmpty());
    // The program ends with its window, as it did before the check.
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
}

TEST_F(UpdateHandOverTest, WhileThePhotoApplicationRunsTheWindowStaysAndNothingIsStarted)
{
    SetUpWindow(2, true);
    window->projects()->setPhotoWaitStep(1);
    auto launcher = std::make_unique<QObject>();
    launcher->setProperty("Busy", true);
    SetPhotoLauncher(std::move(launcher));
    answerAsTheUser();
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    run("IDM_UPDATECHECK");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->projectOpen());
    EXPECT_TRUE(desktop.opened.isEmpty());
    QStringList texts;
    for (const ui::MessageRequest &m : answers.messages)
        texts << m.text;
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Lumenark が実行中です。先に Lumenark を終了して下さい。"));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("アプリケーションを終了できなかったため、アップデートファイルのインストールを開始しませんでした。")));
    EXPECT_TRUE(texts[1].endsWith(DisplayPath(GetDownloadedUpdateFile()))) << texts[1].toStdString();
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());

    // Once the application has ended the window closes as ever.
    SetPhotoLauncher(nullptr);
    EXPECT_TRUE(window->close());
}

TEST_F(ServiceCommandsTest, TheDeliveryStatementIsMadeOnceFromTheTemplateAndThenOnlyOpened)
{
    exec(QStringLiteral("DELETE FROM tKOJI"));
    exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, CompName) VALUES (1, '一級河川改修工事', '株式会社 鶴見建設')"));
    SetUpWindow(2, true);
    shell::RecordingDesktop desktop;
    const QString statement = project + QStringLiteral("/工事納品書.xlsx");
    {
        ui::ScriptedAnswerer answers;
        run("TOOL_STATEMENT");
        EXPECT_TRUE(answers.messages.isEmpty());
    }
    const std::optional<QList<sheet::SheetContent>> made = sheet::ReadWorkbook(statement);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->at(0).name, QStringLiteral("電子媒体納品書"));
    EXPECT_EQ(made->at(0).cells.value(QStringLiteral("C23")), QStringLiteral("一級河川改修工事"));
    EXPECT_EQ(made->at(0).cells.value(QStringLiteral("G14")), QStringLiteral("株式会社 鶴見建設"));
    EXPECT_EQ(made->at(0).cells.value(QStringLiteral("A23")), QStringLiteral("工事名称"));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), statement);

    // What the user changed in the spreadsheet program stays.
    test::WriteFile(statement, "edited");
    run("TOOL_STATEMENT");
    EXPECT_EQ(test::ReadFile(statement), "edited");
    EXPECT_EQ(desktop.opened.size(), 2);

    // A statement an earlier version made is opened as it is.
    QFile::remove(statement);
    const QString earlier = test::WriteFile(project + QStringLiteral("/工事納品書.xls"), "earlier");
    run("TOOL_STATEMENT");
    EXPECT_EQ(desktop.opened.size(), 3);
    EXPECT_EQ(desktop.opened.last().toLocalFile(), earlier);
    EXPECT_FALSE(QFile::exists(statement));
    QFile::remove(earlier);

    // Without the template nothing is made and the user is told to reinstall.
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), test::NewScratchFolder(QStringLiteral("app")));
    detail::ResetAppIdentityCaches();
    ui::ScriptedAnswerer answers;
    run("TOOL_STATEMENT");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("納品書作成"));
    EXPECT_TRUE(answers.messages[0].text.endsWith(QStringLiteral("アプリケーションを再インストールして下さい。")));
    EXPECT_FALSE(QFile::exists(statement));
}

TEST_F(ServiceCommandsTest, AChosenStatementTemplateIsTheOneTheStatementIsMadeFrom)
{
    exec(QStringLiteral("DELETE FROM tKOJI"));
    exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, CompName) VALUES (1, '一級河川改修工事', '株式会社 鶴見建設')"));
    SetUpWindow(2, true);
    shell::RecordingDesktop desktop;
    const QString chosen = test::NewScratchFolder(QStringLiteral("tpl")) + QStringLiteral("/own.xlsx");
    {
        sheet::XlsxWorkbook own(chosen);
        const int page = own.addSheet(QStringLiteral("雛形"));
        own.writeText(page, 0, 0, QStringLiteral("当社様式の納品書"));
        ASSERT_TRUE(own.close());
    }
    ui::ScriptedAnswerer answers;
    CreateDeliveryStatement(window.get(), chosen);
    EXPECT_TRUE(answers.messages.isEmpty());
    const std::optional<QList<sheet::SheetContent>> made = sheet::ReadWorkbook(project + QStringLiteral("/工事納品書.xlsx"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->at(0).name, QStringLiteral("電子媒体納品書"));
    EXPECT_EQ(made->at(0).cells.value(QStringLiteral("A1")), QStringLiteral("当社様式の納品書"));
    EXPECT_EQ(made->at(0).cells.value(QStringLiteral("C23")), QStringLiteral("一級河川改修工事"));
    EXPECT_FALSE(made->at(0).cells.contains(QStringLiteral("A23")));
}

} // namespace
