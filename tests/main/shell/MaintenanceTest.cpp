// The maintenance tools: the compaction of a real project through the main window (rows intact, the
// project open again, no work file left), a failure forced into each of its steps (a database still
// stands under the project's name and opens), and the virus and disc checks that start their
// programs by argument list or say what is missing.
#include "MainWindowProject.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "platform/shell/Desktop.h"
#include "shell/frmOptionC.h"
#include "shell/mdlMaintenance.h"
#include "support/FileSizeLimit.h"
#include "support/FolderNames.h"
#include "support/RealMessageBoxes.h"

#include <QTabWidget>
#include <functional>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

QStringList WorkFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("~dt*")}, QDir::Files | QDir::Hidden);
}

int ProbeRows(const QString &indexPath)
{
    auto ws = dao::DBEngine::CreateWorkspace(QStringLiteral("probe"), {}, {});
    auto db = ws->OpenDatabase(indexPath, false, true);
    const int n = db->OpenRecordset(QStringLiteral("SELECT count(*) FROM probe"))->Value(0).toInt();
    ws->Close();
    return n;
}

TEST(CompactWorkNames, TheFirstFreeNumbersAreTakenTheTmpAfterTheBak)
{
    const struct
    {
        QStringList present;
        const char *bak;
        const char *tmp;
    } cases[] = {
        {{}, "~dt1.bak", "~dt2.tmp"},
        {{"~dt1.bak", "~dt2.tmp"}, "~dt2.bak", "~dt3.tmp"},
        {{"~dt1.bak", "~dt2.bak", "~dt3.tmp", "~dt4.tmp"}, "~dt3.bak", "~dt5.tmp"},
        {{"~dt1.tmp", "~dt2.tmp"}, "~dt1.bak", "~dt3.tmp"},
    };
    for (const auto &c : cases) {
        const QString folder = test::NewScratchFolder(QStringLiteral("names"));
        for (const QString &name : c.present)
            test::WriteFile(folder + u'/' + name, "x");
        const CompactWorkNames names = ChooseCompactWorkNames(folder);
        EXPECT_EQ(QFileInfo(names.bak).fileName(), QLatin1String(c.bak)) << c.present.join(u' ').toStdString();
        EXPECT_EQ(QFileInfo(names.tmp).fileName(), QLatin1String(c.tmp)) << c.present.join(u' ').toStdString();
        EXPECT_EQ(QFileInfo(names.bak).absolutePath(), QFileInfo(folder).absoluteFilePath());
    }
}

TEST(DiskCheckProgram, EachIndexStandardHasItsProgram)
{
    const struct
    {
        int rule;
        const char *program;
    } cases[] = {{1, "xmlckc2.exe"}, {2, "xmlckc2e.exe"}, {6, "xmlckc3.exe"}, {7, "xmlckc3.exe"}, {10, "xmlckc3.exe"},
                 {11, "xmlckc3.exe"}, {14, "xmlckc3.exe"}, {0, ""}, {3, ""}, {15, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(DiskCheckProgram(c.rule), QLatin1String(c.program)) << c.rule;
}

class MaintenanceWindowTest : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        GetProjectDB()->Execute(QStringLiteral("CREATE TABLE probe (id INTEGER PRIMARY KEY, v TEXT)"));
        for (int i = 0; i < 200; ++i)
            GetProjectDB()->Execute(QStringLiteral("INSERT INTO probe (v) VALUES (?)"), {QString(500, QChar(u'あ'))});
        GetProjectDB()->Execute(QStringLiteral("DELETE FROM probe WHERE id > 20"));
        SetUpWindow(0, true);
    }

    QString indexPath() const { return project + QStringLiteral("/index.dt"); }
};

TEST_F(MaintenanceWindowTest, CompactingTheOpenProjectKeepsItsRowsAndOpensItAgain)
{
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    const qint64 before = QFileInfo(indexPath()).size();
    run("TOOL_COMPACT");

    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("データの最適化/修復"));
    EXPECT_EQ(answers.messages[1].text, QStringLiteral("データの最適化/修復が完了しました。"));
    EXPECT_TRUE(window->projectOpen());
    EXPECT_EQ(GetProjectDB()->OpenRecordset(QStringLiteral("SELECT count(*) FROM probe"))->Value(0).toInt(), 20);
    EXPECT_LT(QFileInfo(indexPath()).size(), before);
    EXPECT_TRUE(WorkFiles(project).isEmpty()) << WorkFiles(project).join(u' ').toStdString();
}

// A project in a folder of any name the folder box allows is compacted and opened again.
TEST_F(MaintenanceWindowTest, AProjectInAFolderOfAnyAllowedNameIsCompactedAndOpenedAgain)
{
    const QString scratch = test::NewScratchFolder(QStringLiteral("named"));
    for (const QString &name : test::TrickyFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(window->projects()->CloseProject());
        const QString named = scratch + u'/' + name;
        ASSERT_TRUE(QDir().rename(project, named));
        project = named;
        ASSERT_NO_FATAL_FAILURE(open(project));
        GetProjectDB()->Execute(QStringLiteral("INSERT INTO probe (v) VALUES (?)"), {QString(500, QChar(u'い'))});
        GetProjectDB()->Execute(QStringLiteral("DELETE FROM probe WHERE id = (SELECT max(id) FROM probe)"));
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
        run("TOOL_COMPACT");
        ASSERT_EQ(answers.messages.size(), 2) << answers.messages.value(1).text.toStdString();
        EXPECT_EQ(answers.messages[1].text, QStringLiteral("データの最適化/修復が完了しました。"));
        ASSERT_TRUE(window->projectOpen());
        EXPECT_EQ(NativePath(GetProjectFolder()), project);
        EXPECT_EQ(ProbeRows(indexPath()), 20);
        EXPECT_TRUE(WorkFiles(project).isEmpty()) << WorkFiles(project).join(u' ').toStdString();
    }
}

TEST_F(MaintenanceWindowTest, AnsweringNoLeavesTheProjectAsItWas)
{
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::No);
    run("TOOL_COMPACT");
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(window->projectOpen());
}

TEST_F(MaintenanceWindowTest, AFailureInAnyStepLeavesADatabaseUnderTheProjectsNameAndNoWorkFile)
{
    window->projects()->CloseProject();
    // Where the old file keeps its name during the swap, and where it leaves it for its work name.
    for (const bool linking : {true, false})
    for (int failing = 0; failing < 4; ++failing) {
        if (linking && failing == 2)
            continue; // the compacted copy then takes the name in the one rename there is
        CompactFileOps ops = DefaultCompactFileOps();
        if (!linking)
            ops.keepAside = nullptr;
        int renames = 0;
        const auto fail = [] { throw RuntimeError(75, QStringLiteral("test"), QStringLiteral("強制した失敗")); };
        if (failing == 0)
            ops.compact = [&](const QString &, const QString &destination) {
                test::WriteFile(destination, "half");
                fail();
            };
        if (failing == 1 || failing == 2) {
            const auto realRename = ops.rename;
            ops.rename = [&, realRename](const QString &from, const QString &to) {
                if (++renames == failing)
                    fail();
                realRename(from, to);
            };
        }
        if (failing == 3)
            ops.remove = [&](const QString &) { fail(); };

        EXPECT_THROW(CompactDatabaseFile(indexPath(), ChooseCompactWorkNames(project), ops), RuntimeError) << failing;
        EXPECT_EQ(ProbeRows(indexPath()), 20) << failing;
        // Only a failed removal of the old file leaves it behind, under its work name.
        EXPECT_EQ(WorkFiles(project).size(), failing == 3 ? 1 : 0) << failing;
        for (const QString &name : WorkFiles(project))
            QFile::remove(project + u'/' + name);
    }
    window->projects()->OpenProject(project);
    EXPECT_TRUE(window->projectOpen());
}

// A program killed at any moment of the swap leaves a database under the project's name: where the
// file system gives a file a second name, the old file never leaves its own before the compacted
// copy replaces it.
TEST_F(MaintenanceWindowTest, TheDatabaseStandsUnderItsNameAtEveryStepOfTheSwap)
{
    window->projects()->CloseProject();
    CompactFileOps ops = DefaultCompactFileOps();
    const QString probe = project + QStringLiteral("/second-name");
    if (!ops.keepAside || !ops.keepAside(indexPath(), probe))
        GTEST_SKIP() << "the file layer gives no file a second name here";
    QFile::remove(probe);
    int steps = 0;
    const auto stands = [&] {
        ++steps;
        EXPECT_TRUE(QFileInfo::exists(indexPath())) << "step " << steps;
    };
    const auto rename = ops.rename;
    ops.rename = [&, rename](const QString &from, const QString &to) {
        stands();
        rename(from, to);
        stands();
    };
    const auto remove = ops.remove;
    ops.remove = [&, remove](const QString &path) {
        stands();
        remove(path);
        stands();
    };
    CompactDatabaseFile(indexPath(), ChooseCompactWorkNames(project), ops);
    EXPECT_GE(steps, 4);
    EXPECT_EQ(ProbeRows(indexPath()), 20);
    EXPECT_EQ(WorkFiles(project), QStringList());
}

// A database another program holds, and a step of the swap that fails: the box names the file and
// what could not be done with it.
TEST_F(MaintenanceWindowTest, AFailedStepIsToldInItsOwnWords)
{
    window->projects()->CloseProject();
    {
        auto ws = dao::DBEngine::CreateWorkspace(QStringLiteral("another program"), {}, {});
        auto db = ws->OpenDatabase(indexPath(), false, false);
        db->OpenRecordset(QStringLiteral("SELECT count(*) FROM probe"));
        ui::ScriptedAnswerer answers;
        answers.choose({indexPath()});
        run("TOOL_COMPACT");
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("」は他のプログラムで使用中です。"))) << answers.messages[0].text.toStdString();
        ws->Close();
    }
    EXPECT_EQ(ProbeRows(indexPath()), 20);

    const CompactFileOps ops = DefaultCompactFileOps();
    const QString gone = project + QStringLiteral("/gone.dt");
    const struct
    {
        std::function<void()> step;
        QString says;
    } steps[] = {
        {[&] { ops.rename(gone, project + QStringLiteral("/other.dt")); }, QStringLiteral("」の名前を「other.dt」に変更できませんでした。")},
        {[&] { ops.remove(gone); }, QStringLiteral("」を削除できませんでした。")},
    };
    for (const auto &s : steps) {
        ui::ScriptedAnswerer answers;
        try {
            s.step();
            ADD_FAILURE() << s.says.toStdString();
        } catch (const RuntimeError &e) {
            ReportRuntimeError(e);
        }
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages[0].text.contains(s.says)) << answers.messages[0].text.toStdString();
    }
}

// A project in a folder nobody may write, or with a write-protected database, opened read-only as
// such: the compaction is refused before anything is closed, naming what is read-only, and the
// project stays open as it was.
TEST_F(MaintenanceWindowTest, AReadOnlyProjectIsRefusedAndStaysOpen)
{
    const struct
    {
        QString path;
        QString says;
    } cases[] = {
        {project, QStringLiteral("フォルダー「%1」は読み取り専用のため、データの最適化/修復を行なえません。")},
        {indexPath(), QStringLiteral("データベース「%1」は読み取り専用のため、データの最適化/修復を行なえません。")},
    };
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    for (const auto &c : cases) {
        window->projects()->CloseProject();
        const QFileDevice::Permissions before = QFile::permissions(c.path);
        ASSERT_TRUE(QFile::setPermissions(c.path, before & ~writable));
        window->projects()->OpenProject(project);
        const QString caption = window->windowTitle();
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Yes);
        if (window->projectOpen())
            run("TOOL_COMPACT");
        const bool open = window->projectOpen() && GetProjectDB() != nullptr;
        const QString title = window->windowTitle();
        window->projects()->CloseProject();
        QFile::setPermissions(c.path, before);
        ASSERT_EQ(answers.messages.size(), 2) << c.path.toStdString();
        EXPECT_EQ(answers.messages[1].title, QStringLiteral("データの最適化/修復"));
        EXPECT_EQ(answers.messages[1].icon, ui::Icon::Warning);
        EXPECT_TRUE(answers.messages[1].text.startsWith(c.says.arg(DisplayPath(c.path)))) << answers.messages[1].text.toStdString();
        EXPECT_TRUE(open) << c.path.toStdString();
        EXPECT_EQ(title, caption);
        EXPECT_TRUE(WorkFiles(project).isEmpty()) << WorkFiles(project).join(u' ').toStdString();
    }
    EXPECT_EQ(ProbeRows(indexPath()), 20);
}

// A read-only project in a folder whose last name holds spaces: the program's own box that refuses the
// compaction breaks the path, which ends at "」", only after one of its separators, and "最適化/修復"
// later in the sentence does not widen the box beyond what the path asks, for parent folders of every
// length that move the breaks.
TEST_F(MaintenanceWindowTest, TheRefusalOfAReadOnlyProjectNamesItsFolderWholeInABoxAsWideAsThePathAsks)
{
    ui::ScriptedAnswerer files;
    test::RealMessageBoxes boxes(files);
    const QString scratch = test::NewScratchFolder(QStringLiteral("readonly"));
    const QString name = QStringLiteral("国道1号線改良工事第二工区");
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    for (qsizetype length = 1; length <= name.size(); length += 2) {
        SCOPED_TRACE(length);
        window->projects()->CloseProject();
        const QString named = scratch + u'/' + name.left(length) + QStringLiteral("/試験工事 読取専用 データ");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(named).path()));
        ASSERT_TRUE(QDir().rename(project, named));
        project = named;
        const QFileDevice::Permissions before = QFile::permissions(project);
        ASSERT_TRUE(QFile::setPermissions(project, before & ~writable));
        window->projects()->OpenProject(project);
        const bool opened = window->projectOpen();
        const QStringList faults = opened ? test::PathFaultsInBox(DisplayPath(project), [&] { run("TOOL_COMPACT"); },
                                                                  QMessageBox::Ok, {QMessageBox::Yes})
                                          : QStringList();
        window->projects()->CloseProject();
        QFile::setPermissions(project, before);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

// A disc, or a read-only image, reports no free space: a read-only project there is told that it is
// read-only, not that room is lacking, and a writable one without room is told that room is lacking.
TEST_F(MaintenanceWindowTest, WithNoRoomAReadOnlyProjectIsStillToldAsReadOnly)
{
    MaintenanceHost host;
    host.owner = window.get();
    host.projectOpen = [this] { return window->projectOpen(); };
    host.closeProject = [this] { return window->projects()->CloseProject(); };
    host.openProject = [this](const QString &folder) { window->projects()->OpenProject(folder); };
    host.ops.freeBytes = [](const QString &) { return qint64(0); };
    const struct
    {
        bool readOnly;
        QString says;
    } cases[] = {
        {true, QStringLiteral("フォルダー「%1」は読み取り専用のため、データの最適化/修復を行なえません。").arg(DisplayPath(project))},
        {false, QStringLiteral("最適化/修復を行なうための十分な空き容量がありません。")},
    };
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const QFileDevice::Permissions before = QFile::permissions(project);
    for (const auto &c : cases) {
        window->projects()->CloseProject();
        ASSERT_TRUE(QFile::setPermissions(project, c.readOnly ? before & ~writable : before));
        window->projects()->OpenProject(project);
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Yes);
        if (window->projectOpen())
            CompactProjectData(host);
        const bool open = window->projectOpen() && GetProjectDB() != nullptr;
        window->projects()->CloseProject();
        QFile::setPermissions(project, before);
        ASSERT_EQ(answers.messages.size(), 2) << c.readOnly;
        EXPECT_TRUE(answers.messages[1].text.startsWith(c.says)) << answers.messages[1].text.toStdString();
        EXPECT_TRUE(open) << c.readOnly;
        EXPECT_TRUE(WorkFiles(project).isEmpty()) << WorkFiles(project).join(u' ').toStdString();
    }
    EXPECT_EQ(ProbeRows(indexPath()), 20);
}

// A compacted copy that cannot be written for want of room: the box names that file, not the
// database it was made from, and the database stays as it was.
TEST_F(MaintenanceWindowTest, ACopyThatCannotBeWrittenIsNamed)
{
#ifdef Q_OS_UNIX
    window->projects()->CloseProject();
    const QString bak = ChooseCompactWorkNames(project).bak;
    ui::ScriptedAnswerer answers;
    answers.choose({indexPath()});
    {
        // Room for the database's shared index (32 KiB) when it is read, not for the copy.
        test::FileSizeLimit full(40000);
        run("TOOL_COMPACT");
    }
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("データベース「%1」を書き込めません。").arg(DisplayPath(bak))))
        << answers.messages[0].text.toStdString();
    EXPECT_EQ(ProbeRows(indexPath()), 20);
    EXPECT_TRUE(WorkFiles(project).isEmpty()) << WorkFiles(project).join(u' ').toStdString();
#else
    GTEST_SKIP() << "the file-size limit stands in for a full disk on Unix";
#endif
}

TEST_F(MaintenanceWindowTest, WithNoProjectOpenTheChosenFileIsCompactedOrAnUnknownOneRefused)
{
    window->projects()->CloseProject();
    const QString other = test::WriteFile(test::NewScratchFolder(QStringLiteral("other")) + QStringLiteral("/notes.txt"), "x");
    {
        ui::ScriptedAnswerer answers;
        answers.choose({other});
        run("TOOL_COMPACT");
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages[0].text.endsWith(QStringLiteral("選択されたファイルを認識できませんでした。作業を中断します。")));
    }
    {
        ui::ScriptedAnswerer answers;
        answers.choose({indexPath()});
        run("TOOL_COMPACT");
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("データの最適化/修復が完了しました。"));
        EXPECT_FALSE(window->projectOpen());
        EXPECT_EQ(ProbeRows(indexPath()), 20);
    }
}

TEST_F(MaintenanceWindowTest, TheDiscCheckWarnsWhenItsProgramIsMissing)
{
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    run("TOOL_DISKCHK");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("納品ディスクチェックに必要なファイルが見つかりません。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("納品ディスクチェック"));
    EXPECT_TRUE(desktop.started.isEmpty());
}

TEST_F(MaintenanceWindowTest, TheVirusCheckStartsItsProgramWithAnArgumentListOrOffersTheSettings)
{
    shell::RecordingDesktop desktop;
    {
        // Not set up: Yes opens the options on the virus check page.
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Yes);
        QString page;
        window->setModalRunner([&](QDialog *dialog) {
            if (auto *options = qobject_cast<frmOptionC *>(dialog))
                page = options->SelectedTabKey();
        });
        run("TOOL_VIRUSCHK");
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text,
                  QStringLiteral("ウイルスチェックの設定が行なわれていません。\n設定を行ないますか?"));
        EXPECT_EQ(page, QStringLiteral("VirusCheck"));
    }
    const QString checker = test::WriteFile(test::NewScratchFolder(QStringLiteral("av")) + QStringLiteral("/scan"), "#");
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("VirusChkCommand"), checker);
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("VirusChkOption"), QStringLiteral("--all \"E:\\提出 データ\"; rm -rf x"));
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("VirusChkPath"), project);
    run("TOOL_VIRUSCHK");
    ASSERT_EQ(desktop.started.size(), 1);
    EXPECT_EQ(desktop.started[0].program, checker);
    EXPECT_EQ(desktop.started[0].arguments,
              (QStringList{QStringLiteral("--all"), QStringLiteral("E:\\提出 データ;"), QStringLiteral("rm"), QStringLiteral("-rf"),
                           QStringLiteral("x")}));
    EXPECT_EQ(desktop.started[0].workingFolder, project);

    // The program removed: the user is asked whether to change the settings.
    QFile::remove(checker);
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::No);
    run("TOOL_VIRUSCHK");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("ウイルスチェックに必要なファイルが見つかりません。\n設定を行ないますか?"));
    EXPECT_EQ(desktop.started.size(), 1);
}

} // namespace
