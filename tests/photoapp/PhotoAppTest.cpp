// The photo application launcher: where each version is found, one row per program, the version gate,
// the start arguments, and Start itself over small scripts standing in for the photo application: the
// photo database path handed over as one argument, Busy while the script runs and no longer once it
// has ended (also when it was killed), the choice window and its remembered answer, and the messages.
#include "photoapp/forms/LKStart.h"
#include "photoapp/forms/frmSelectEditor.h"
#include "photoapp/launcher/mdlPhotoApps.h"

#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "common/mdlRegConst.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::photoapp;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

// A shell script under an executable's name that writes its arguments, one a line, beside itself,
// then waits for a file "release" there (or kills itself when told to).
QString fakeApplication(const QString &folder, const QString &name, const QByteArray &tail = {})
{
    const QString path = test::WriteFile(folder + u'/' + name,
                                         "#!/bin/sh\n"
                                         "dir=$(dirname \"$0\")\n"
                                         "printf '%s\\n' \"$@\" > \"$dir/args.txt\"\n"
                                         "pwd > \"$dir/cwd.txt\"\n"
                                         "[ -e \"$dir/die\" ] && kill -9 $$\n"
                                         "while [ ! -e \"$dir/release\" ]; do sleep 0.05; done\n"
                                         "exit 3\n" + tail);
    // A freshly written file need not be executable, and without these rights the launcher could
    // not start it.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

// The fixed version information of a Windows program for the version.
QByteArray versionResource(int major, int minor, int build, int revision)
{
    QByteArray bytes(16, '\0');
    qToLittleEndian<std::uint32_t>(0xFEEF04BD, bytes.data());
    qToLittleEndian<std::uint32_t>(0x00010000, bytes.data() + 4);
    qToLittleEndian<std::uint32_t>(std::uint32_t(major) << 16 | std::uint32_t(minor), bytes.data() + 8);
    qToLittleEndian<std::uint32_t>(std::uint32_t(build) << 16 | std::uint32_t(revision), bytes.data() + 12);
    return bytes;
}

QString userKey(const char *version)
{
    return QStringLiteral("SOFTWARE\\Pelvorn Corporation\\Lumenark\\%1\\Common").arg(QLatin1StringView(version));
}

// Waits for Busy to become the given value (the launcher follows its application through its own signals).
bool waitForBusy(LKStart &launcher, bool busy)
{
    return test::WaitFor([&] { return launcher.Busy() == busy; });
}

// Every test starts with an empty registry in a scratch folder, so the only versions that can be
// found are those the test itself installs or seeds.
class PhotoApps : public ::testing::Test
{
protected:
    void SetUp() override { registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg"))); }
    void TearDown() override { registry::SetFolder(QString()); }

    // A version installed in a folder of its own, found through its per-user key.
    QString install(const char *version, const char *exe, const QByteArray &tail = {})
    {
        // The folder name contains a blank on purpose, as real install folders do. The registry
        // value names the folder alone; the program's file name is the launcher's to add. The
        // returned path is that of the script, from which tests derive the folder for its traces.
        const QString folder = test::NewScratchFolder(QStringLiteral("Lumenark %1").arg(QLatin1StringView(version)));
        const QString path = fakeApplication(folder, QString::fromLatin1(exe), tail);
        WriteRegistryValue(HKEY_CURRENT_USER, userKey(version), QStringLiteral("Path"), folder);
        return path;
    }
};

TEST_F(PhotoApps, EachVersionIsFoundWhereItsSettingsSayAndEachProgramOnce)
{
    // Nothing is found before the first install, so every later hit comes from an entry made here.
    EXPECT_TRUE(FindPhotoApplications().isEmpty());
    const QString v9 = install("9.0", "lk90.exe");
    // The per-user folder of 6.0 lacks the program; its App Paths entry names one that exists.
    const QString empty = test::NewScratchFolder(QStringLiteral("empty"));
    // A path that is set but leads to no program must not end the search for 6.0.
    WriteRegistryValue(HKEY_CURRENT_USER, userKey("6.0"), QStringLiteral("Path"), empty);
    const QString registered = test::NewScratchFolder(QStringLiteral("registered"));
    const QString v6 = fakeApplication(registered, QStringLiteral("lk60.exe"));
    // Only the folder of this entry counts: no whatever.exe was written there, and lk60.exe beside
    // it is what gets found.
    registry::detail::SeedValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\lk60.exe"),
                                QString(), registry::Value::Text(registered + QStringLiteral("\\whatever.exe")));
    // The suite names the 9.0 program, written another way.
    registry::detail::SeedValue(HKEY_LOCAL_MACHINE, PhotoSuiteKey(), QStringLiteral("AppPath"),
                                registry::Value::Text(QFileInfo(v9).absolutePath() + QStringLiteral("/./lk90.exe")));

    const QStringList found = FindPhotoApplications();
    // Three entries lead to a program but only two programs exist, because the suite's path with
    // "/./" in it is recognised as the 9.0 already installed.
    ASSERT_EQ(found.size(), 2);
    // Of the two spellings the suite's is the one kept, as its entry is looked at first.
    EXPECT_EQ(found[0], QFileInfo(v9).absolutePath() + QStringLiteral("/./lk90.exe")) << "the suite comes first";
    // Canonical paths are compared, since the registry entry was written with a backslash.
    EXPECT_EQ(QFileInfo(NativePath(found[1])).canonicalFilePath(), QFileInfo(v6).canonicalFilePath());
}

TEST(PhotoAppRules, NamesVersionsAndArguments)
{
    // The two digits become the version, 90 giving 9.0, whatever the case of the name or the kind
    // of separator. A name without that pattern is shown whole in capitals.
    EXPECT_EQ(PhotoAppDisplayName(QStringLiteral("C:\\x\\LK90.exe")), "Lumenark 9.0");
    EXPECT_EQ(PhotoAppDisplayName(QStringLiteral("/opt/lk/lk40.exe")), "Lumenark 4.0");
    EXPECT_EQ(PhotoAppDisplayName(QStringLiteral("/opt/lk/suite.exe")), "SUITE.EXE");

    const struct
    {
        FileVersion version;
        int expect; // 0 none, 1 notice, 2 warning
    } cases[] = {
        {{4, 0, 0, 120}, 2}, {{4, 0, 0, 121}, 1}, {{4, 0, 0, 145}, 1}, {{4, 0, 0, 0}, 2}, {{3, 0, 0, 100}, 2},
        {{4, 0, 0, 146}, 0}, {{4, 0, 1, 0}, 0},   {{3, 5, 0, 0}, 0},   {{3, 0, 0, 200}, 0}, {{9, 0, 0, 1}, 0},
    };
    for (const auto &c : cases) {
        const std::optional<VersionWarning> w = CheckPhotoAppVersion(c.version);
        // Folds the optional result into one number: no value is 0, a value with warning unset is
        // 1, with it set 2.
        EXPECT_EQ(w ? (w->warning ? 2 : 1) : 0, c.expect) << c.version.major << "." << c.version.minor << "."
                                                           << c.version.build << "." << c.version.revision;
    }
    EXPECT_EQ(CheckPhotoAppVersion({4, 0, 0, 120})->firstLine, "現在使用されている Lumenark では Gantrel とデータ連動しません。");
    EXPECT_EQ(CheckPhotoAppVersion({4, 0, 0, 121})->firstLine, "現在使用されている Lumenark では Gantrel と十分な連携が取れません。");

    // The path stays one list element despite its blank. Start type 0 gives /CLC, and both 1 and
    // -1 give /CLD.
    EXPECT_EQ(StartArguments(QStringLiteral("/w/工事 A/photo.dt"), 0), (QStringList{"/w/工事 A/photo.dt", "/CLC"}));
    EXPECT_EQ(StartArguments(QStringLiteral("/w/photo.dt"), 1), (QStringList{"/w/photo.dt", "/CLD"}));
    EXPECT_EQ(StartArguments(QStringLiteral("/w/photo.dt"), -1), (QStringList{"/w/photo.dt", "/CLD"}));
    // Without a path the argument is left out altogether, not passed as an empty one.
    EXPECT_EQ(StartArguments(QString(), 0), QStringList{"/CLC"});
}

TEST(PhotoAppRules, TheFileVersionIsReadFromTheProgramsVersionInformation)
{
    const QString folder = test::NewScratchFolder();
    QByteArray program(3 << 20, 'M');
    // The 16 bytes begin 5 before the 1 MiB mark: the signature ends just before it and the
    // version numbers lie wholly behind it. A reader working in pieces of that size has to carry
    // the end of one piece over into the next.
    program.replace((1 << 20) - 5, 16, versionResource(4, 0, 0, 121)); // across a read boundary
    const std::optional<FileVersion> v = GetFileVersionParts(test::WriteFile(folder + "/lk40.exe", program));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->major, 4);
    EXPECT_EQ(v->minor, 0);
    EXPECT_EQ(v->build, 0);
    EXPECT_EQ(v->revision, 121);
    // A file without version information and a file that does not exist both give no value, so
    // callers need only one test.
    EXPECT_FALSE(GetFileVersionParts(test::WriteFile(folder + "/plain.exe", "#!/bin/sh\n")));
    EXPECT_FALSE(GetFileVersionParts(folder + "/missing.exe"));
}

TEST_F(PhotoApps, OneInstalledVersionStartsOnThePhotoDatabaseAndIsBusyUntilItEnds)
{
    // The kept choice names a program that is not there. It must neither stop the installed one
    // from starting nor survive the start.
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("LKAppExe"), QStringLiteral("/somewhere/lk80.exe"));
    const QString exe = install("8.0", "lk80.exe");
    const QString folder = QFileInfo(exe).absolutePath();
    // Blanks and Japanese characters in the folder test that the path goes over whole. photo.dt
    // itself is never created, so Start is seen to pass the path on without needing the file.
    const QString photo = test::NewScratchFolder(QStringLiteral("工事 データ")) + QStringLiteral("/photo.dt");
    ui::ScriptedAnswerer answers;
    LKStart launcher;
    launcher.setFilePhotoPath(photo);
    launcher.setStartType(0);
    ASSERT_TRUE(launcher.Start());
    // Certain at this point, because the script waits for its release file, which does not exist
    // yet.
    EXPECT_TRUE(launcher.Busy());
    EXPECT_TRUE(answers.messages.isEmpty());
    // With one version nothing is asked and the kept choice is forgotten.
    EXPECT_EQ(ReadAppSetting(QStringLiteral("Common"), QStringLiteral("LKAppExe")).toString(), QString());

    // Lets the script end with code 3: Busy has to drop after a failing exit code too.
    test::WriteFile(folder + "/release", "");
    ASSERT_TRUE(waitForBusy(launcher, false));
    // Read only after the end, when the file is sure to be complete. Two lines mean two arguments,
    // the blank in the path having split nothing.
    EXPECT_EQ(test::ReadFile(folder + "/args.txt"), (photo + "\n/CLC\n").toUtf8());
    // The application starts in its own folder, not in that of the launcher or the photo database.
    EXPECT_EQ(QFileInfo(test::ReadFile(folder + "/cwd.txt").trimmed()).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());

    // A second start after the end; killed, it is not busy any longer either.
    QFile::remove(folder + "/release");
    // With this file present the script kills itself right after writing its arguments, so it ends
    // by a signal and not by an exit.
    test::WriteFile(folder + "/die", "");
    launcher.setStartType(1);
    ASSERT_TRUE(launcher.Start());
    // Busy is not checked as true here, since the script may already be dead when Start returns.
    ASSERT_TRUE(waitForBusy(launcher, false));
    // The file was written afresh, so /CLD shows that the same launcher took the new start type
    // for its second run.
    EXPECT_EQ(test::ReadFile(folder + "/args.txt"), (photo + "\n/CLD\n").toUtf8());
}

TEST_F(PhotoApps, NoApplicationTellsWhichProgramsWereLookedForAndWhereToSetThem)
{
    ui::ScriptedAnswerer answers;
    LKStart launcher;
    EXPECT_FALSE(launcher.Start());
    EXPECT_FALSE(launcher.Busy());
    // One message carries all that is needed to help: the program names from newest to oldest, the
    // file holding the user's settings and the key to fill in.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Lumenark インストールの確認");
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Information);
    EXPECT_TRUE(answers.messages[0].text.startsWith("Lumenark が見つかりませんでした。最新の Lumenark をインストールして下さい。"));
    EXPECT_TRUE(answers.messages[0].text.contains("lk90.exe, lk80.exe, lk70.exe, lk60.exe, lk50.exe, lk40.exe"));
    EXPECT_TRUE(answers.messages[0].text.contains(registry::HiveFile(HKEY_CURRENT_USER)));
    EXPECT_TRUE(answers.messages[0].text.contains("SOFTWARE\\Pelvorn Corporation\\Lumenark\\9.0\\Common"));
}

TEST_F(PhotoApps, AnOldVersionAsksAndOkStartsNothing)
{
    install("4.0", "lk40.exe", "#" + versionResource(4, 0, 0, 120));
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Ok);
    LKStart launcher;
    // OK means going to the download page, so Start gives false and nothing is running.
    EXPECT_FALSE(launcher.Start());
    EXPECT_FALSE(launcher.Busy());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "Lumenark のバージョン確認");
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
    EXPECT_EQ(answers.messages[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(answers.messages[0].text, "現在使用されている Lumenark では Gantrel とデータ連動しません。\r\n"
                                        "[OK] ボタンを選択すると最新の Lumenark のダウンロードページを表示します。");
}

TEST_F(PhotoApps, SeveralVersionsAskWhichAndTheKeptAnswerIsUsedNextTime)
{
    const QString v9 = install("9.0", "lk90.exe");
    const QString v7 = install("7.0", "lk70.exe");
    // The 7.0 choice is kept from the start, but LKSelectAppExe has not been written, so the
    // window is still due.
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("LKAppExe"), v7);
    ModalAnswers modals;
    QStringList rows;
    // Asked although a choice is kept, since asking is still on: cancelled.
    modals.then([&](QWidget *w) {
        auto *dialog = static_cast<frmSelectEditor *>(w);
        for (int i = 0; i < dialog->lvwAppList()->topLevelItemCount(); ++i)
            rows << dialog->lvwAppList()->topLevelItem(i)->text(0) + (dialog->lvwAppList()->topLevelItem(i)->isSelected() ? "*" : "");
        dialog->close();
    });
    LKStart launcher;
    EXPECT_FALSE(launcher.Start());
    EXPECT_EQ(rows, (QStringList{"Lumenark 9.0*", "Lumenark 7.0"}));
    EXPECT_EQ(ReadAppSetting(QStringLiteral("Common"), QStringLiteral("LKAppExe")).toString(), v7) << "nothing written";

    // The second row, kept.
    modals.then([&](QWidget *w) {
        auto *dialog = static_cast<frmSelectEditor *>(w);
        dialog->lvwAppList()->setCurrentItem(dialog->lvwAppList()->topLevelItem(1));
        // With the box checked, OK stores two things: the chosen program and, in LKSelectAppExe,
        // that asking is over.
        dialog->chkDefaultValue()->setChecked(true);
        dialog->cmdOK()->click();
    });
    ASSERT_TRUE(launcher.Start());
    EXPECT_EQ(NativePath(ReadAppSetting(QStringLiteral("Common"), QStringLiteral("LKAppExe")).toString()), v7);
    // The default given is 1, so a 0 can only have been written by the window.
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Common"), QStringLiteral("LKSelectAppExe"), 1), 0);
    // The release file goes beside 7.0, the program chosen. It stays there, so the next start ends
    // without further help.
    test::WriteFile(QFileInfo(v7).absolutePath() + "/release", "");
    ASSERT_TRUE(waitForBusy(launcher, false));

    // Next time no window: the kept program starts.
    QFile::remove(QFileInfo(v7).absolutePath() + "/args.txt");
    ASSERT_TRUE(launcher.Start());
    ASSERT_TRUE(waitForBusy(launcher, false));
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(v7).absolutePath() + "/args.txt"));
    // 9.0 was never started in this test, though it was listed first and preselected.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(v9).absolutePath() + "/args.txt"));

    // The kept program gone: asked again.
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("LKAppExe"), QFileInfo(v7).absolutePath() + "/gone/lk70.exe");
    // Asking was switched off above, yet a kept program that no longer exists brings the window
    // back.
    modals.then([](QWidget *w) { w->close(); });
    EXPECT_FALSE(launcher.Start());
    // Start would also give false had no window come up, so it is checked that the queued answer
    // was used.
    EXPECT_TRUE(modals.done());
    EXPECT_TRUE(modals.unexpected.isEmpty());
}

TEST_F(PhotoApps, TheChoiceWindowCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    // The paths are made up and serve only to fill the rows. The last has no version in its name,
    // the case PhotoAppDisplayName answers with the file name in capitals.
    frmSelectEditor dialog({QStringLiteral("/a/lk90.exe"), QStringLiteral("/b/lk60.exe"), QStringLiteral("/c/suite.exe")});
    test::Photograph(&dialog, QStringLiteral("photo-select-editor"));
}

} // namespace
