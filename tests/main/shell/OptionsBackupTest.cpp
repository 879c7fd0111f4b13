// The options dialog and the backup around it: the number boxes' limits, reset and cancel, the
// boxes a closed project disables; the minute count of the automatic backup, the component's
// absence told at every tick, a busy backup asked about, the status text restored, and a backup
// started from the options through the real backup component: where it was written or why it was
// not is told, and the copy opens as the project.
#include "MainWindowProject.h"

#include "common/mdlCreateObject.h"
#include "platform/fs/ProjectWork.h"
#include "shell/frmOptionC.h"
#include "shell/mdlBackup.h"
#include "support/RealMessageBoxes.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimeZone>
#include <QTimer>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

// LimitedNumber gives an optional: a number outside the range is pulled to the nearer end, and
// text that holds no number gives no value at all rather than the minimum. So "5" becomes 10 for
// the interval, "0" becomes 50 and "99999" becomes 9999 for the attachment size, while "" and
// "abc" yield an empty optional.
TEST(OptionNumbers, TypedNumbersAreKeptInsideTheirRanges)
{
    const struct
    {
        const char *text;
        NumberRange range;
        std::optional<int> stored;
    } cases[] = {
        {"5", kBackupIntervalRange, 10},     {"10", kBackupIntervalRange, 10},   {"999", kBackupIntervalRange, 999},
        {"35", kBackupIntervalRange, 35},    {"", kBackupIntervalRange, {}},     {"abc", kBackupIntervalRange, {}},
        {"0", kAttachmentSizeRange, 50},     {"9999", kAttachmentSizeRange, 9999}, {"120", kAttachmentSizeRange, 120},
        {"99999", kAttachmentSizeRange, 9999},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LimitedNumber(QString::fromLatin1(c.text), c.range), c.stored) << c.text;
}

// A backup component that records its calls and answers busy as told.
class FakeBackup : public QObject
{
    Q_OBJECT
public:
    // What one call of run looked like at the moment it arrived. The last two fields are reduced
    // to booleans, since the owner pointer itself is of no interest and the database may be opened
    // or closed again before the test looks.
    struct Call
    {
        QString project, folder;
        int mode;
        bool ownerGiven;
        bool databaseOpen;
    };
    // Invokable by name through Qt's meta-object, as are stop and busy: AutoBackup receives the
    // component only as a plain QObject, so it can't call these through the class. A changed name
    // or parameter list would compile here and show up only when the test runs.
    Q_INVOKABLE void run(const QString &project, const QString &folder, int mode, QObject *owner)
    {
        // GetProjectDB is asked here, inside the call, because a check made after the tick could
        // not tell whether the database was closed while the component worked.
        calls.append({project, folder, mode, owner != nullptr, GetProjectDB() != nullptr});
    }
    Q_INVOKABLE void stop() { ++stops; }
    Q_INVOKABLE bool busy() const { return busyAnswer; }
    // Kept in order of arrival, because one backup makes more than one call and the tests tell
    // them apart by index.
    QList<Call> calls;
    int stops = 0;
    // Set by the test between ticks; it does not change by itself when run or stop is called.
    bool busyAnswer = false;
};

// Adds to the base fixture a window and, for tests that call useFake, an AutoBackup of their own
// that works on that window's timer and status bar.
class OptionsBackupTest : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        SetUpWindow(0, false);
    }

    // The window's backup with a fake component.
    FakeBackup *useFake()
    {
        // Held as a raw pointer so the test can go on reading it after ownership has moved into
        // the unique_ptr that host.create returns. The create callback must therefore run once
        // only for each useFake: a second run would wrap the same object in a second owner.
        auto *fake = new FakeBackup;
        BackupHost host;
        host.owner = window.get();
        // The callbacks look the window up each time they are called, so they report its state at
        // the tick and not the state when the host was put together.
        host.projectOpen = [this] { return window->projectOpen(); };
        // Start and stop act on the window's real backup timer, which lets a test check arming
        // through tmrBackup while it drives the count by calling Tick itself, without waiting for
        // minutes to pass.
        host.setTimer = [this](bool on) { on ? window->tmrBackup()->start() : window->tmrBackup()->stop(); };
        host.timerOn = [this] { return window->tmrBackup()->isActive(); };
        host.statusText = [this] { return window->sbrMain()->currentMessage(); };
        host.setStatusText = [this](const QString &t) { window->sbrMain()->showMessage(t); };
        host.create = [fake] { return std::unique_ptr<QObject>(fake); };
        backup = std::make_unique<AutoBackup>(host);
        return fake;
    }

    // Empty until useFake is called. As a member of the derived class it is destructed before the
    // members of the base fixture, whose window its callbacks use.
    std::unique_ptr<AutoBackup> backup;
};

TEST_F(OptionsBackupTest, WithNoProjectOpenTheProjectBoxesAndTheBackupButtonAreDisabled)
{
    // The dialog is built directly and never shown, with false as its first argument for "no
    // project open". The boxes that concern the current project are then disabled and unticked.
    frmOptionC dialog(false, window.get());
    EXPECT_FALSE(dialog.check("chkAutoConvertCurrentOff")->isEnabled());
    EXPECT_FALSE(dialog.check("chkAutoConvertCurrentOff")->isChecked());
    EXPECT_FALSE(dialog.check("chkBackupCurrentOff")->isEnabled());
    EXPECT_FALSE(dialog.button("cmdStartBackup")->isEnabled());
    // Unticking auto-conversion disables the notice box too.
    dialog.check("chkAutoConvert")->click();
    EXPECT_FALSE(dialog.check("chkAutoConvertNoMessage")->isEnabled());
    // The reset is offered on the pages that have defaults to go back to.
    for (const char *key : {"Common", "View", "Backup", "VirusCheck", "Mail"}) {
        dialog.setSelectedTabKey(QString::fromLatin1(key));
        EXPECT_EQ(dialog.SelectedTabKey(), QLatin1String(key));
        // isHidden is used because the dialog is not on screen: isVisible would be false for the
        // button on each page, whereas isHidden tells only whether the button itself was hidden.
        EXPECT_EQ(!dialog.button("cmdReset")->isHidden(), OptionPageHasReset(QString::fromLatin1(key))) << key;
    }
    // An unknown key leaves the selection where it was. The loop above ended on "Mail", so "Mail"
    // is what must be read back.
    dialog.setSelectedTabKey(QStringLiteral("Nothing"));
    EXPECT_EQ(dialog.SelectedTabKey(), QStringLiteral("Mail"));
}

TEST_F(OptionsBackupTest, AnIntervalTypedAsFiveIsStoredAsTenAndTheBoxTakesThreeDigits)
{
    open(project);
    // The runner is called with the dialog in place of a user sitting in front of it. It has to be
    // set before the command runs, and it must close the dialog itself, here with OK.
    window->setModalRunner([](QDialog *dialog) {
        auto *options = qobject_cast<frmOptionC *>(dialog);
        ASSERT_NE(options, nullptr);
        options->check("chkBackup")->click();
        // Within the three digits the box accepts but under the range, so the length limit cannot
        // catch it. The correction to 10 has to happen on the way to the settings.
        options->text("txtBackupInterval")->setText(QStringLiteral("5"));
        options->check("chkBackupCurrentOff")->click();
        EXPECT_EQ(options->text("txtBackupInterval")->maxLength(), 3);
        EXPECT_EQ(options->text("txtAttachmentSize")->maxLength(), 4);
        options->button("cmdOK")->click();
        EXPECT_TRUE(options->Edit());
    });
    run("TOOL_OPTION");
    // The fallback passed here is 0, so 10 can only come from a value that was really stored; the
    // same holds for the 1 read on the next line.
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("BackupInterval"), 0), 10);
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("BackupAuto"), 0), 1);
    // The tick for the current project is read back from the option record, at index 1, and not
    // from the application settings as the two values above.
    EXPECT_EQ(GetOptionRecord()[1], 1);
    // Automatic backup switched on: the timer runs once the options have closed.
    EXPECT_TRUE(window->tmrBackup()->isActive());
}

TEST_F(OptionsBackupTest, ResetThenCancelStoresNothing)
{
    // Both stored values differ from what the reset puts into the dialog (45 against 20, ticked
    // against unticked), so a reset that wrote straight to the settings would be noticed at the
    // end.
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupInterval"), 45);
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupAuto"), 1);
    ui::ScriptedAnswerer answers;
    // Answers the question that the reset asks. The answer is queued before the command runs,
    // since the question comes up while the runner is still inside the dialog.
    answers.answer(ui::Answer::Yes);
    window->setModalRunner([](QDialog *dialog) {
        auto *options = qobject_cast<frmOptionC *>(dialog);
        options->setSelectedTabKey(QStringLiteral("Backup"));
        EXPECT_EQ(options->text("txtBackupInterval")->text(), QStringLiteral("45"));
        options->button("cmdReset")->click();
        // The reset changes the controls at once: the interval goes from 45 to 20, and because the
        // backup box loses its tick the interval box is disabled with it.
        EXPECT_EQ(options->text("txtBackupInterval")->text(), QStringLiteral("20"));
        EXPECT_FALSE(options->check("chkBackup")->isChecked());
        EXPECT_FALSE(options->text("txtBackupInterval")->isEnabled());
        options->button("cmdCancel")->click();
        // Edit stays false after Cancel, whereas it is true after OK in the test before; it tells
        // the caller whether the options were taken over.
        EXPECT_FALSE(options->Edit());
    });
    run("TOOL_OPTION");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("バックアップの設定を初期値に戻します。\nよろしいですか？"));
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("BackupInterval"), 0), 45);
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("BackupAuto"), 0), 1);
}

TEST_F(OptionsBackupTest, TheAutomaticBackupRunsAtTheCountedTickAndRestoresTheStatusText)
{
    open(project);
    FakeBackup *fake = useFake();
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupAuto"), 1);
    // With an interval of 3 the backup is due at the third counted tick. The trace below is tick
    // 1, tick 2, a busy tick that is not counted, then the tick that makes three.
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupInterval"), 3);
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupFolder"), QStringLiteral("/backups"));
    backup->ArmAutoBackup();
    EXPECT_TRUE(window->tmrBackup()->isActive());
    // Put there before the backup starts, so that the last checks can tell a restored text from
    // one the backup left behind.
    window->sbrMain()->showMessage(QStringLiteral("準備完了"));

    backup->Tick();
    backup->Tick();
    EXPECT_TRUE(fake->calls.isEmpty());
    // A busy component pauses the count.
    fake->busyAnswer = true;
    backup->Tick();
    fake->busyAnswer = false;
    // Still 2 after three ticks: the busy one neither added to the count nor reset it, so the
    // backup is delayed by the busy time and not by a whole interval.
    EXPECT_EQ(backup->minutes(), 2);
    backup->Tick();
    // One backup makes two calls on the component. The first, mode 2, gets the window as owner and
    // finds the project database closed; the second, mode 0, gets no owner and finds the database
    // open again. The order matters, as the files are handled while the program has let go of the
    // database.
    ASSERT_EQ(fake->calls.size(), 2);
    EXPECT_EQ(fake->calls[0].mode, 2);
    EXPECT_FALSE(fake->calls[0].databaseOpen);
    EXPECT_TRUE(fake->calls[0].ownerGiven);
    EXPECT_EQ(fake->calls[0].folder, QStringLiteral("/backups"));
    EXPECT_EQ(fake->calls[1].mode, 0);
    EXPECT_TRUE(fake->calls[1].databaseOpen);
    EXPECT_FALSE(fake->calls[1].ownerGiven);
    // The count starts again from 0 once the backup has run, so the next one comes a full interval
    // later.
    EXPECT_EQ(backup->minutes(), 0);
    EXPECT_EQ(window->sbrMain()->currentMessage(), QStringLiteral("準備完了"));
    // The window must take input again and the project must have its database back, or the user
    // could not go on working after an automatic backup.
    EXPECT_TRUE(window->isEnabled());
    EXPECT_NE(GetProjectDB(), nullptr);
}

TEST_F(OptionsBackupTest, AMissingComponentIsToldAtEveryTick)
{
    open(project);
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupAuto"), 1);
    // Only projectOpen and create are filled in. The failure has to be told without the window,
    // its timer or its status bar.
    BackupHost host;
    host.projectOpen = [] { return true; };
    // An empty pointer is how the host says that the component could not be created.
    host.create = [] { return std::unique_ptr<QObject>(); };
    AutoBackup missing(host);
    ui::ScriptedAnswerer answers;
    missing.Tick();
    missing.Tick();
    // Two ticks give two messages: the failure is not remembered after the first, and it is told
    // without waiting for an interval to be counted.
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].text, QStringLiteral("バックアップ作成機能を呼び出せませんでした。\n"
                                                       "この機能がインストールされていないか、実行するために必要なファイルが見つかりません。"));
}

TEST_F(OptionsBackupTest, AManualBackupWhileOneRunsAsksAndNoLeavesItAlone)
{
    open(project);
    FakeBackup *fake = useFake();
    fake->busyAnswer = true;
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::No);
    // The argument true marks a backup the user asked for. With the component busy this leads to a
    // question, unlike an automatic tick, which passes silently.
    backup->RunAutoBackup(true);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].defaultButton, 1);
    // After No the running backup goes on: it is not stopped, and no second one is started beside
    // it.
    EXPECT_EQ(fake->stops, 0);
    EXPECT_TRUE(fake->calls.isEmpty());
}

TEST_F(OptionsBackupTest, TheTickWaitsWhileATransactionIsOpen)
{
    // The one allowed combination comes first. Each call after it changes a single argument, which
    // shows that each of the three conditions holds the tick back alone.
    EXPECT_TRUE(frmMain::BackupTickAllowed(0, false, 1));
    EXPECT_FALSE(frmMain::BackupTickAllowed(1, false, 1));
    EXPECT_FALSE(frmMain::BackupTickAllowed(0, true, 1));
    EXPECT_FALSE(frmMain::BackupTickAllowed(0, false, 2));
}

TEST_F(OptionsBackupTest, ABackupStartedFromTheOptionsSaysWhereItWasWrittenAndOpensAsTheProjectWithItsRows)
{
    // Opened as the task menu opens a project made in the new-project dialog: its folder joined to
    // the place with a backslash, the form the project's path is kept in.
    open(QFileInfo(project).path() + u'\\' + QFileInfo(project).fileName());
    const QString folder = test::NewScratchFolder(QStringLiteral("bk"));
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupFolder"), folder);
    // The probe table is a mark that only this project's database has. Its three rows are counted
    // again in the copy, so a copy that lacked the latest writes would fail.
    GetProjectDB()->Execute(QStringLiteral("CREATE TABLE probe (id INTEGER PRIMARY KEY)"));
    GetProjectDB()->Execute(QStringLiteral("INSERT INTO probe (id) VALUES (1), (2), (3)"));
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    window->setModalRunner([](QDialog *dialog) {
        auto *options = qobject_cast<frmOptionC *>(dialog);
        options->setSelectedTabKey(QStringLiteral("Backup"));
        options->button("cmdStartBackup")->click();
        options->button("cmdCancel")->click();
    });
    run("TOOL_OPTION");
    // The backup is a folder named after the project's folder, placed directly in the backup
    // folder. The path with the backslash used for opening must not change that name.
    const QString copy = folder + u'/' + QFileInfo(project).fileName();
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("今すぐバックアップの作成を開始しますか?"));
    // The backup is named where the user can find it, after the window took input again.
    EXPECT_EQ(answers.messages[1].icon, ui::Icon::Information);
    EXPECT_EQ(answers.messages[1].title, QStringLiteral("バックアップ"));
    EXPECT_EQ(answers.messages[1].text, QStringLiteral("バックアップを作成しました。\n保存先: ") + QDir::toNativeSeparators(copy));
    EXPECT_TRUE(window->projectOpen());
    EXPECT_TRUE(window->isEnabled());

    // GetProjectDB speaks of one open project at a time, so the original is closed before the copy
    // is opened; the count below then reads the copy.
    CloseProjectDB();
    ASSERT_TRUE(OpenProjectDB(copy));
    EXPECT_EQ(GetProjectDB()->OpenRecordset(QStringLiteral("SELECT count(*) FROM probe"))->Value(0).toInt(), 3);
}

// A project in a folder whose name takes all the bytes a name has (85 kanji) is backed up from the
// options, and again over that backup: each time the user is told where, the backup folder holds the
// copy alone, and it opens as the project.
TEST_F(OptionsBackupTest, AProjectInAFolderOfTheLongestNameIsBackedUpFromTheOptions)
{
    // 工 takes three bytes in UTF-8, so 85 of them make 255, the usual limit for a single name.
    // There is no room for even one more character, so a backup that built a temporary name by
    // adding to this one could not create it.
    const QString named = QFileInfo(project).path() + u'/' + QString(85, u'工');
    ASSERT_TRUE(QDir().rename(project, named));
    open(named);
    const QString folder = test::NewScratchFolder(QStringLiteral("bk"));
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupFolder"), folder);
    GetProjectDB()->Execute(QStringLiteral("CREATE TABLE probe (id INTEGER PRIMARY KEY)"));
    window->setModalRunner([](QDialog *dialog) {
        auto *options = qobject_cast<frmOptionC *>(dialog);
        options->setSelectedTabKey(QStringLiteral("Backup"));
        options->button("cmdStartBackup")->click();
        options->button("cmdCancel")->click();
    });
    const QString copy = folder + u'/' + QFileInfo(named).fileName();
    // The second round writes over the backup of the first. Each round adds one row beforehand, so
    // the final count of 2 shows that the copy really was renewed and not left as the first round
    // made it.
    for (int round = 1; round <= 2; ++round) {
        GetProjectDB()->Execute(QStringLiteral("INSERT INTO probe (id) VALUES (%1)").arg(round));
        // Created anew in each round, so the expected two messages are counted per backup and the
        // one queued Yes belongs to that round's question.
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Yes);
        run("TOOL_OPTION");
        ASSERT_EQ(answers.messages.size(), 2) << round;
        EXPECT_EQ(answers.messages[1].text, QStringLiteral("バックアップを作成しました。\n保存先: ") + QDir::toNativeSeparators(copy)) << round;
        // Hidden entries are listed as well, so a leftover work folder or an older copy set aside
        // under another name would be found.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QFileInfo(copy).fileName()}) << round;
    }
    CloseProjectDB();
    ASSERT_TRUE(OpenProjectDB(copy));
    EXPECT_EQ(GetProjectDB()->OpenRecordset(QStringLiteral("SELECT count(*) FROM probe"))->Value(0).toInt(), 2);
}

// A project in a folder whose name holds spaces, backed up from the options into folders of every
// length that move the breaks: the program's own box that says where names the backup's path whole,
// to the end of its text.
TEST_F(OptionsBackupTest, TheBackupsPlaceIsNamedWholeToTheEndOfItsLastName)
{
    // Besides spaces the name holds ";DATABASE=", which reads like part of a connection string,
    // and "&amp;", which rich text would show as a bare "&". Both must come through as plain
    // characters in the path.
    const QString named = test::NewScratchFolder(QStringLiteral("named")) + QStringLiteral("/x;DATABASE=y &amp; 1");
    ASSERT_TRUE(QDir().rename(project, named));
    // The fixture's path is moved along with the folder, because the expected backup name below is
    // taken from project.
    project = named;
    open(project);
    ui::ScriptedAnswerer files;
    test::RealMessageBoxes boxes(files);
    window->setModalRunner([](QDialog *dialog) {
        auto *options = qobject_cast<frmOptionC *>(dialog);
        options->setSelectedTabKey(QStringLiteral("Backup"));
        options->button("cmdStartBackup")->click();
        options->button("cmdCancel")->click();
    });
    const QString scratch = test::NewScratchFolder(QStringLiteral("bk"));
    const QString name = QStringLiteral("国道1号線改良工事第二工区");
    // The name has 13 characters, so the lengths run 1, 3, 5 up to 13 and give seven folders. Each
    // makes the path two characters longer and moves the places where the box wraps its text.
    for (qsizetype length = 1; length <= name.size(); length += 2) {
        const QString folder = scratch + u'/' + name.left(length);
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupFolder"), folder);
        const QStringList faults = test::PathFaultsInBox(QDir::toNativeSeparators(folder + u'/' + QFileInfo(project).fileName()),
                                                         [&] { run("TOOL_OPTION"); }, QMessageBox::Ok, {QMessageBox::Yes});
        EXPECT_TRUE(faults.isEmpty()) << length << ": " << faults.join(u'\n').toStdString();
    }
}

// A project whose files were saved long ago, backed up by the user from the options and by the
// timer: the backup's files bear the days they were saved on, and the project's work folder with
// its lock stays behind.
TEST_F(OptionsBackupTest, BothBackupsKeepTheFilesDatesAndLeaveTheWorkFolderBehind)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("bk"));
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupFolder"), folder);
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupAuto"), 1);
    // An interval of 1 makes the very first tick due, so the automatic round needs just one
    // BackupTick.
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupInterval"), 1);
    open(project);
    // A fixed instant in UTC, also compared in UTC further down, keeps the result independent of
    // the time zone of the machine.
    const QDateTime saved(QDate(2020, 10, 5), QTime(17, 45), QTimeZone::utc());
    const QStringList files = {QStringLiteral("DRAWINGS/D0PL0001.P21"), QStringLiteral("工事メモ.txt")};
    for (int i = 0; i < files.size(); ++i) {
        QFile file(test::WriteFile(project + u'/' + files[i], "saved long ago"));
        // Qt sets a file time only on an open file, hence the open. ReadWrite does not truncate,
        // so the text stays. The second file is dated one day after the first, which would expose
        // a copy that gives all files one date.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(saved.addDays(i), QFileDevice::FileModificationTime));
    }
    const QString copy = folder + u'/' + QFileInfo(project).fileName();
    window->setModalRunner([](QDialog *dialog) {
        auto *options = qobject_cast<frmOptionC *>(dialog);
        options->setSelectedTabKey(QStringLiteral("Backup"));
        options->button("cmdStartBackup")->click();
        options->button("cmdCancel")->click();
    });
    for (const bool manual : {true, false}) {
        // The copy of the round before is removed first, so what is found afterwards was written
        // by this round's kind of backup.
        QDir(copy).removeRecursively();
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Yes);
        if (manual)
            run("TOOL_OPTION");
        else
            emit window->BackupTick();
        ASSERT_TRUE(QFileInfo(copy + QStringLiteral("/index.dt")).isFile()) << manual;
        // The work folder must exist in the project at this point; otherwise its absence from the
        // copy, checked next, would prove nothing.
        EXPECT_TRUE(QFileInfo(project + u'/' + QLatin1String(kProjectWorkFolder)).isDir()) << manual;
        EXPECT_FALSE(QFileInfo::exists(copy + u'/' + QLatin1String(kProjectWorkFolder))) << manual;
        for (int i = 0; i < files.size(); ++i)
            EXPECT_EQ(QFileInfo(copy + u'/' + files[i]).lastModified().toUTC().toString(Qt::ISODateWithMs),
                      saved.addDays(i).toUTC().toString(Qt::ISODateWithMs))
                << files[i].toStdString() << (manual ? " manual" : " automatic");
        EXPECT_TRUE(window->projectOpen());
    }
}

TEST_F(OptionsBackupTest, AManualBackupThatCannotBeWrittenSaysWhy)
{
    open(project);
    // A backup folder inside the project folder would copy the project into itself.
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("BackupFolder"), project + QStringLiteral("/backups"));
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    window->setModalRunner([](QDialog *dialog) {
        auto *options = qobject_cast<frmOptionC *>(dialog);
        options->button("cmdStartBackup")->click();
        options->button("cmdCancel")->click();
    });
    run("TOOL_OPTION");
    // The start question is still asked first; the refusal is the second message, and it comes as
    // a warning with its cause.
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].icon, ui::Icon::Warning);
    EXPECT_EQ(answers.messages[1].text, QStringLiteral("バックアップを作成できませんでした。\n"
                                                       "バックアップの保存先に工事データのフォルダーの中は指定できません。"));
    // Refused before anything is copied: no folder with the project's name may appear in the
    // chosen place, and the project stays open.
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/backups/") + QFileInfo(project).fileName()));
    EXPECT_TRUE(window->projectOpen());
}

} // namespace

#include "OptionsBackupTest.moc"
