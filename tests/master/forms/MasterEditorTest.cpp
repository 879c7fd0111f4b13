// The master editor component: its three slots as callers open them (a missing file, a file another
// program holds, the library's own copy in place of the install folder's), the master numbers and
// their conditions, the work-type folder window's levels and preselection, the classification CSV
// conversion through its window, and the component made by name from the built library.
#include "FormsTestSupport.h"

#include "common/mdlUserData.h"
#include "master/forms/MasterEditor.h"
#include "master/forms/frmCSVReadOption.h"
#include "master/forms/frmKSSMaster.h"
#include "master/forms/frmLineText2.h"
#include "platform/components/ComponentRegistry.h"
#include "support/Screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <iostream>

using namespace dt;
using namespace dt::master;
using namespace dt::master::mastertest;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

// Each test gets a fresh editor and an empty queue of window answers. Both still exist while
// TearDown runs, because members are destroyed with the fixture afterwards. A window that no
// queued answer was meant for is looked for in modals.unexpected.
class MasterEditorTest : public FormsTest
{
protected:
    MasterEditor editor;
    ModalAnswers modals;
};

// Run as a second program by the test below: holds the file named in DT_HOLD_MASTER open exclusively
// (as another master editor does), or tries to write to it (DT_WRITE_MASTER), and says how it went.
TEST(MasterHolder, Child)
{
    const QString hold = qEnvironmentVariable("DT_HOLD_MASTER");
    const QString write = qEnvironmentVariable("DT_WRITE_MASTER");
    // In an ordinary run of the whole suite neither variable is set, and the test must not touch a
    // file.
    if (hold.isEmpty() && write.isEmpty())
        GTEST_SKIP() << "run by the second-program test only";
    // Shortened so that a refusal comes back soon; the setting belongs to this process, and the
    // parent makes its own.
    dao::DBEngine::setBusyTimeout(100);
    const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    if (!hold.isEmpty()) {
        const dao::DatabasePtr db = ws->OpenDatabase(hold, true, false);
        // endl flushes the pipe. Without that the word could stay in the buffer while the parent
        // waits for it.
        std::cout << "ready" << std::endl;
        std::string line;
        // Blocks until the parent closes its writing end, which ends the input and lets the
        // database be closed in order.
        std::getline(std::cin, line); // held until the test closes our input
        db->Close();
        return;
    }
    // Both the open and the insert stand inside the try, so a refusal at either step is reported
    // with its error number.
    try {
        const dao::DatabasePtr db = ws->OpenDatabase(write);
        // The high viewno puts this row behind the editor's own, which has 1, when the parent
        // reads them in order.
        db->Execute(QStringLiteral("INSERT INTO tRosen (Name, viewno) VALUES ('second program', 99)"));
        std::cout << "written" << std::endl;
    } catch (const RuntimeError &e) {
        std::cout << "refused " << e.Number << std::endl;
    }
}

// Starts MasterHolder.Child with one extra environment variable and collects its output until one
// of the three words arrives. The text also holds whatever else the test program prints, so
// callers search it with contains. If nothing comes for 30 seconds or the child ends, what was
// read so far is returned and the caller's check fails. The child may still be running; the
// caller's QProcess owns it.
QString runChild(const char *variable, const QString &path, QProcess &child)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), path);
    dt::test::StartChildTest(child, QStringLiteral("MasterHolder.Child"), env);
    QByteArray out;
    // The whole collected text is searched each time, since a word may be split over two reads.
    while (!out.contains("ready") && !out.contains("written") && !out.contains("refused") && child.waitForReadyRead(30000))
        out += child.readAllStandardOutput();
    return QString::fromLatin1(out);
}

TEST_F(MasterEditorTest, ASecondProgramHoldingTheMasterKeepsTheEditorOutAndNothingIsHalfWritten)
{
    const QString path = CopyShipped(QStringLiteral("Data/KojiInfo.dat"));
    const QByteArray before = ReadFile(path);
    // Set in this process as well, as here it is the editor that has to be refused quickly. The
    // last line of the test puts 5000 back for the tests that follow.
    dao::DBEngine::setBusyTimeout(100);
    {
        QProcess holder;
        ASSERT_TRUE(runChild("DT_HOLD_MASTER", path, holder).contains("ready"));
        ui::ScriptedAnswerer answers;
        // The refused open leaves the slot closed and gives exactly one warning, which ends with
        // the engine's number in brackets.
        EXPECT_FALSE(editor.OpenKojiInfo(path));
        EXPECT_FALSE(editor.EditableKojiInfo());
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
        EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("使用中"))) << answers.messages[0].text.toStdString();
        EXPECT_TRUE(answers.messages[0].text.endsWith(QStringLiteral(" (#3260)"))) << answers.messages[0].text.toStdString();
        // A refused master counts as not open, so number 1 shows no window and gives 0.
        EXPECT_EQ(editor.ShowMaster(new QWidget, 1, 1), 0);
        // Ends the child's getline, so it closes the file and exits. The bytes are compared only
        // after it has finished, so that its own closing is covered too.
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(30000));
    }
    EXPECT_EQ(ReadFile(path), before);

    // Held by the editor: the second program's write is refused, and what the editor saves is whole.
    ASSERT_TRUE(editor.OpenKojiInfo(path));
    {
        QProcess writer;
        // The editor's open is exclusive as well: the other program meets the same number, 3260,
        // that the editor met above.
        EXPECT_TRUE(runChild("DT_WRITE_MASTER", path, writer).contains("refused 3260"));
        writer.waitForFinished(30000);
    }
    // Written through the slot's own database, the one the editor holds, so the hold does not
    // stand in the way.
    SlotDatabase(Slot::KojiInfo)->Execute(QStringLiteral("INSERT INTO tRosen (Name, viewno) VALUES ('editor', 1)"));
    // Closing gives up the hold, and the same child run that was refused before now gets its row
    // in.
    editor.CloseKojiInfo();
    {
        QProcess writer;
        EXPECT_TRUE(runChild("DT_WRITE_MASTER", path, writer).contains("written"));
        writer.waitForFinished(30000);
    }
    const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    // Opened read-only just to look. viewno 1 comes before 99, so the editor's row is first; both
    // rows present means that neither writer lost the other's.
    EXPECT_EQ(Column(ws->OpenDatabase(path, false, true), QStringLiteral("SELECT Name FROM tRosen ORDER BY viewno")),
              (QStringList{QStringLiteral("editor"), QStringLiteral("second program")}));
    dao::DBEngine::setBusyTimeout(5000);
}

TEST_F(MasterEditorTest, TheSlotsAndMasterNumbersAnswerAsTheirConditionsSay)
{
    ui::ScriptedAnswerer answers;
    // Portal can be set without an error, but it goes on reading false.
    editor.setPortal(true);
    EXPECT_FALSE(editor.Portal());
    QWidget owner;
    // A QObject that is no widget, used below as an owner that cannot carry a window.
    QObject notAWindow;
    EXPECT_EQ(editor.ShowMaster(&owner, 1, 1), 0); // nothing open yet
    EXPECT_FALSE(editor.OpenKojiInfo(NewScratchFolder() + QStringLiteral("/missing.dat")));
    EXPECT_TRUE(answers.messages.isEmpty());
    // The others have no existence test: the engine refuses a missing file.
    EXPECT_FALSE(editor.OpenFolder(NewScratchFolder() + QStringLiteral("/missing.dat")));
    // The missing KojiInfo file gave no message, so this one can only come from OpenFolder.
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_FALSE(editor.EditableFolder());
    // Number 4 needs the folder slot, which the failed open left empty.
    EXPECT_EQ(editor.ShowMasterEx(&owner, 4, 1), 0);
    EXPECT_EQ(editor.ShowMaster(&owner, 3), 0); // no classification file named

    ASSERT_TRUE(editor.OpenKojiInfo(CopyShipped(QStringLiteral("Data/KojiInfo.dat"))));
    EXPECT_TRUE(editor.EditableKojiInfo());
    // With KojiInfo open, these numbers still lead to no window.
    for (const int number : {0, 2, 7})
        EXPECT_EQ(editor.ShowMaster(&owner, number, 1), 0) << number;
    // Number 1 and an open slot would be enough to show the window, so only the owner can be the
    // reason for 0 here and in the next call.
    EXPECT_EQ(editor.ShowMaster(&notAWindow, 1, 1), 0);
    EXPECT_EQ(editor.ShowMaster(nullptr, 1, 1), 0);
    // The 0 alone could also come from a window that was cancelled; the empty list shows that none
    // opened.
    EXPECT_TRUE(modals.unexpected.isEmpty());
    editor.CloseKojiInfo();
    EXPECT_FALSE(editor.EditableKojiInfo());
    // Made from the schema instead of copied from a shipped file. KojiInfo is closed by now, so
    // the slot is seen to open without it.
    ASSERT_TRUE(editor.OpenPicInfo(MakeFromSchema(QStringLiteral("picinfo"), QStringLiteral("PicInfo.dat"))));
    EXPECT_TRUE(editor.EditablePicInfo());
    editor.ClosePicInfo();
    EXPECT_FALSE(editor.EditablePicInfo());
}

TEST_F(MasterEditorTest, AMasterOfTheInstallFolderIsOpenedInTheUsersCopy)
{
    // The built application's folder is declared the install folder. The caches are dropped after
    // the setting is written, so that the next lookup reads the new path; TearDown drops them
    // again.
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
    detail::ResetAppIdentityCaches();
    const QString shipped = QStringLiteral(DT_APP_DIR "/Data/DsgnInfo.dat");
    const QByteArray before = ReadFile(shipped);
    ASSERT_TRUE(editor.OpenKojiInfo(shipped));
    // Compared as canonical paths, because the two sides may spell separators and links
    // differently.
    EXPECT_EQ(QFileInfo(SlotDatabase(Slot::KojiInfo)->Name()).canonicalFilePath(),
              QFileInfo(GetUserDataFile(QStringLiteral("Data\\DsgnInfo.dat"))).canonicalFilePath());
    // A real change is needed: an unchanged shipped file proves something only if a row was
    // written somewhere.
    SlotDatabase(Slot::KojiInfo)->Execute(QStringLiteral("INSERT INTO tShisetsu (Name, viewno) VALUES ('x', 1)"));
    editor.CloseKojiInfo();
    EXPECT_EQ(ReadFile(shipped), before);
    // Removed after the slot is closed, so that the row 'x' does not stay behind in the user's
    // copy.
    QFile::remove(GetUserDataFile(QStringLiteral("Data\\DsgnInfo.dat")));
}

TEST_F(MasterEditorTest, TheWorkTypeFolderWindowOpensOnTheCallersLevelAndKeepsItsChangesOnlyAfterOk)
{
    const QString path = CopyShipped(QStringLiteral("Data/KSSFolder.dat"));
    ASSERT_TRUE(editor.OpenFolder(path));
    // The same database the window works on, so the rows put in here are what it shows, and its
    // result can be read back here.
    const dao::DatabasePtr db = SlotDatabase(Slot::Folder);
    // The rows form one path down the levels: work type 2 has kinds 1 and 2, and kind 2 has detail
    // 1. Work type 1 has nothing below it.
    db->Execute(QStringLiteral("INSERT INTO tFolder1 VALUES (1, '土工', 'ドコウ'), (2, '舗装工', 'ホソウコウ')"));
    db->Execute(QStringLiteral("INSERT INTO tFolder2 VALUES (2, 1, '路盤工', 'ロバンコウ'), (2, 2, '表層工', 'ヒョウソウコウ')"));
    db->Execute(QStringLiteral("INSERT INTO tFolder3 VALUES (2, 2, 1, '密粒', 'ミツリュウ')"));
    QWidget owner;
    const struct
    {
        int lParam;
        const char *title;
    } levels[] = {{0, "工種の編集"}, {1, "工種の編集"}, {2, "種別の編集"}, {3, "細別の編集"}, {4, "工種の編集"}};
    for (const auto &l : levels) {
        // The answer is queued before the call, because ShowMasterEx returns only once the window
        // has closed. That also makes capturing l by reference sound, as the answer runs within
        // the same round of the loop.
        modals.then([&](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(l.title)) << l.lParam;
            qobject_cast<frmKSSMaster *>(w)->cmdCancel()->click();
        });
        EXPECT_EQ(editor.ShowMasterEx(&owner, 4, l.lParam), 0);
    }

    // Level 2 with the names given: the work type, kind and detail chosen; a detail added, OK.
    modals.then([&](QWidget *w) {
        auto *window = qobject_cast<frmKSSMaster *>(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->cboKosyu()->currentText(), QStringLiteral("舗装工"));
        EXPECT_EQ(window->cboSyubetu()->currentText(), QStringLiteral("表層工"));
        EXPECT_TRUE(window->fraSyubetu()->isVisibleTo(window));
        EXPECT_EQ(window->tabQueryChar()->currentIndex(), kAllKanaTab);
        EXPECT_EQ(window->lvMst()->currentItem()->text(0), QStringLiteral("密粒"));
        // Queued from inside the first answer and before Add is clicked, since Add opens a second
        // modal window on top of this one.
        modals.then([](QWidget *d) {
            auto *dialog = qobject_cast<frmLineText2 *>(d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("細別の追加"));
            EXPECT_EQ(dialog->TextLabel(), QStringLiteral("新しい細別名"));
            dialog->txtName()->setText(QStringLiteral("粗粒"));
            dialog->txtKana()->setText(QStringLiteral("ソリュウ"));
            dialog->cmdOK()->click();
            // A dialog that did not accept the names is cancelled, so the test fails at the next
            // check instead of hanging in the modal window.
            if (dialog->isVisible())
                dialog->cmdCancel()->click();
        });
        window->cmdAdd()->click();
        EXPECT_EQ(window->lvMst()->topLevelItemCount(), 2);
        if (!dt::test::ScreenshotFolder().isEmpty())
            dt::test::Photograph(window, QStringLiteral("master-frmKSSMaster"));
        window->cmdOK()->click();
    });
    // OK gives -1, while the cancelled windows above gave 0.
    EXPECT_EQ(editor.ShowMasterEx(&owner, 4, 3, QStringLiteral("舗装工"), QStringLiteral("表層工"), QStringLiteral("密粒")), -1);
    // The added detail took number 2, the next after the existing 1.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT folder3 FROM tFolder3 WHERE code3 = 2")), QStringList{QStringLiteral("粗粒")});

    // Deleted, then cancelled: everything is back.
    ui::ScriptedAnswerer answers;
    // Two questions come up over the delete and the cancel, and both get Yes; the message count
    // below confirms the number.
    answers.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    modals.then([](QWidget *w) {
        auto *window = qobject_cast<frmKSSMaster *>(w);
        ASSERT_NE(window, nullptr);
        window->cmdDelete()->click();
        EXPECT_EQ(window->lvMst()->topLevelItemCount(), 1);
        window->cmdCancel()->click();
    });
    // Level 1 with 舗装工 chosen, so Delete takes away a whole work type that has kinds and details
    // below it.
    EXPECT_EQ(editor.ShowMasterEx(&owner, 4, 1, QStringLiteral("舗装工")), 0);
    EXPECT_EQ(answers.messages.size(), 2);
    // 密粒 and 粗粒, both below the deleted work type, are there after the cancel.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT COUNT(*) FROM tFolder3")), QStringList{QStringLiteral("2")});
    // A transaction left open would hold back whatever is written to this database next.
    EXPECT_EQ(db->GetWorkspace()->TransactionDepth(), 0);
}

TEST_F(MasterEditorTest, TheClassificationCsvIsConvertedThroughItsWindowAsItsPreviewShowsIt)
{
    const QString out = NewScratchFolder(QStringLiteral("taikei")) + QStringLiteral("/taikei.txt");
    editor.setTaikeiFile(out);
    QWidget owner;
    const QString csv = QStringLiteral(DT_FIXTURES "/master/taikei-headings.csv");
    {
        ui::ScriptedAnswerer answers;
        // The file dialog's answer has to be ready beforehand, because the window asks for its
        // file before the queued answer gets to work on it.
        answers.choose({csv});
        modals.then([](QWidget *w) {
            auto *window = qobject_cast<frmCSVReadOption *>(w);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->lblTable()->text(), QStringLiteral("ファイル 'taikei-headings.csv' のプレビュー"));
            // Comma: each line is one field; tab and start row 2: two rows of five levels.
            EXPECT_EQ(window->vfaTable()->item(0, 1)->text(), QString());
            window->optTab()->setChecked(true);
            window->txtStartRow()->setText(QStringLiteral("2"));
            // QLineEdit sends textEdited only for typing, not for setText, so the signal is sent
            // by hand to make the preview take the new start row.
            emit window->txtStartRow()->textEdited(QStringLiteral("2"));
            EXPECT_EQ(window->vfaTable()->item(0, 4)->text(), QStringLiteral("掘削, 運搬"));
            // The third row is empty: from start row 2 the file gives just two rows.
            EXPECT_EQ(window->vfaTable()->item(2, 0)->text(), QString());
            window->cmdFinish()->click();
        });
        EXPECT_EQ(editor.ShowMaster(&owner, 3), -1);
        ASSERT_GE(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("表計算ソフト等で作成された CSV ファイルを取り込みます。\n"));
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("大系データの読み込み"));
    }
    // Compared byte for byte, so encoding and line ends count as well as the fields.
    EXPECT_EQ(ReadFile(out), ReadFile(QStringLiteral(DT_FIXTURES "/master/taikei-headings.txt")));

    // Nothing to take: told, and the file is left alone.
    {
        ui::ScriptedAnswerer answers;
        answers.choose({csv});
        modals.then([](QWidget *w) {
            auto *window = qobject_cast<frmCSVReadOption *>(w);
            // Far beyond the end of the file, so no row is left to take.
            window->txtStartRow()->setText(QStringLiteral("999"));
            emit window->txtStartRow()->textEdited(QStringLiteral("999"));
            window->cmdFinish()->click();
        });
        EXPECT_EQ(editor.ShowMaster(&owner, 3), 0);
        // The last message, since the notice about importing comes first here too.
        EXPECT_EQ(answers.messages.last().text, QStringLiteral("取り込みできる行がありません。取り込みはおこないませんでした。"));
        EXPECT_EQ(answers.messages.last().title, QStringLiteral("大系ファイルの読み込み"));
    }
    // Still the result of the first conversion: the file is not emptied before it is known that
    // there are rows.
    EXPECT_EQ(ReadFile(out), ReadFile(QStringLiteral(DT_FIXTURES "/master/taikei-headings.txt")));

    // A folder chosen as the CSV, and a classification file that cannot be written: the box says
    // what went wrong in the conversion's own words. A first file that cannot be read closes the
    // window by itself.
    const QString folder = NewScratchFolder(QStringLiteral("taikei-folder"));
    {
        ui::ScriptedAnswerer answers;
        answers.choose({folder});
        // No window answer is queued here. The window closes by itself when its first file cannot
        // be read, and modals.unexpected staying empty confirms it.
        EXPECT_EQ(editor.ShowMaster(&owner, 3), 0);
        EXPECT_TRUE(modals.unexpected.isEmpty());
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_TRUE(answers.messages[1].text.endsWith(QStringLiteral("」はファイルではありません。 (#70)")))
            << answers.messages[1].text.toStdString();
    }
    EXPECT_EQ(ReadFile(out), ReadFile(QStringLiteral(DT_FIXTURES "/master/taikei-headings.txt")));
    {
        // Now the output is the folder, while the CSV is good: the preview works and the failure
        // comes only at Finish. The proper file is set again at the end of the block.
        editor.setTaikeiFile(folder);
        ui::ScriptedAnswerer answers;
        answers.choose({csv});
        modals.then([](QWidget *w) { qobject_cast<frmCSVReadOption *>(w)->cmdFinish()->click(); });
        EXPECT_EQ(editor.ShowMaster(&owner, 3), 0);
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_TRUE(answers.messages[1].text.startsWith(QStringLiteral("ファイル「"))) << answers.messages[1].text.toStdString();
        EXPECT_TRUE(answers.messages[1].text.contains(QStringLiteral("」を扱えませんでした。")));
        editor.setTaikeiFile(out);
    }

    // No file chosen at first: the window closes and nothing is written.
    {
        // With no choice queued, the file dialog comes back empty, as if cancelled.
        ui::ScriptedAnswerer answers;
        EXPECT_EQ(editor.ShowMaster(&owner, 3), 0);
    }
    EXPECT_TRUE(modals.unexpected.isEmpty());
}

TEST_F(MasterEditorTest, TheBuiltLibraryMakesTheComponentByName)
{
    // Made through the built library, the object is known here only as a QObject. Everything below
    // goes by property and method names, the way a caller without the class's header reaches it.
    std::unique_ptr<QObject> made =
        components::CreateObject(QStringLiteral("DTMASTER3.MasterEditor"), QStringLiteral(DT_APP_DIR "/") + components::LibraryFileName(QStringLiteral("DTMASTER3")));
    ASSERT_NE(made, nullptr);
    made->setProperty("Portal", true);
    EXPECT_FALSE(made->property("Portal").toBool());
    // Starts at 1 so that the 0 expected below must have come from the call.
    int result = 1;
    QWidget owner;
    // The method is looked up by its argument types, so the owner is passed as QObject * and not
    // as QWidget *. The direct connection runs it at once, which is what makes the return value
    // available.
    ASSERT_TRUE(QMetaObject::invokeMethod(made.get(), "ShowMaster", Qt::DirectConnection, Q_RETURN_ARG(int, result),
                                          Q_ARG(QObject *, &owner), Q_ARG(int, 1), Q_ARG(int, 1)));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(made->property("EditableKojiInfo").toBool());
}

} // namespace
