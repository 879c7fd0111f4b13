// Shell operations: mail links, opening through the recorded desktop (nothing is ever launched),
// error messages, copies and deletions into the temporary home's trash, and the folder browser.
#include "common/basShell.h"
#include "common/basFileIO.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

const QString kNul(QChar(0));

// The path is worked out at each call, so it follows the current XDG_DATA_HOME. Entries are looked
// up under their original names, which is why the tests delete files with distinctive names.
QString trashFiles() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files"); }

TEST(ShellMailLinks, EncodeMailTextTable)
{
    // A CR LF pair becomes %0d%0a and a lone LF %0a, but a lone CR also gains an encoded blank.
    // The percent sign is encoded too, so a typed "%0d" becomes "%250d" and cannot turn into a
    // line break. Japanese characters pass unchanged.
    const struct { const char *in, *out; } cases[] = {
        {"a b\r\nc", "a%20b%0d%0ac"},
        {"a\rb", "a%0d%20b"},
        {"a\nb", "a%0ab"},
        {"x&y", "x%26y"},
        {"a?b#c", "a%3fb%23c"},
        {"50%", "50%25"},
        {"%0d", "%250d"},
        {"工事 名", "工事%20名"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EncodeMailText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(ShellMailLinks, ComposedLinkShapes)
{
    EXPECT_EQ(ComposeMailLink(QStringLiteral("a@b.jp"), QStringLiteral("S"), QStringLiteral("B")),
              QStringLiteral("mailto:a@b.jp?subject=S&body=B"));
    // An empty field is left out together with its name, and the question mark then goes before
    // the first field that remains.
    EXPECT_EQ(ComposeMailLink(QStringLiteral("a@b.jp"), QString(), QStringLiteral("B")), QStringLiteral("mailto:a@b.jp?body=B"));
    EXPECT_EQ(ComposeMailLink(QStringLiteral("a@b.jp"), QString(), QString()), QStringLiteral("mailto:a@b.jp"));
}

TEST(ShellMailLinks, SubjectAndBodyCannotAddHeaderFields)
{
    shell::RecordingDesktop desktop;
    // The subject holds the characters that separate fields and start a fragment, and the body
    // adds a line break and a percent sign. Left raw, "&" would start another field and "#" would
    // cut off the rest.
    const QString subject = QStringLiteral("質問 & 要望?bcc=x@evil.example#frag");
    const QString body = QStringLiteral("1行目\r\n&cc=y@evil.example 100%");
    EXPECT_EQ(SendMailTo(QStringLiteral("support@example.jp"), subject, body), shell::code::Opened);
    ASSERT_EQ(desktop.opened.size(), 1);
    const QUrl url = desktop.opened.front();
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("support@example.jp"));
    EXPECT_TRUE(url.fragment().isEmpty());
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Exactly two items prove that "bcc" and "cc" stayed inside the text instead of becoming
    // fields of their own.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, QStringLiteral("subject"));
    EXPECT_EQ(items[0].second, subject);
    EXPECT_EQ(items[1].first, QStringLiteral("body"));
    EXPECT_EQ(items[1].second, body);

    EXPECT_EQ(OpenMailTo(QStringLiteral("a@b.jp")), shell::code::Opened);
    EXPECT_EQ(desktop.opened.last(), QUrl(QStringLiteral("mailto:a@b.jp")));
}

TEST(ShellOpening, MissingPathIsNeverHandedOnNorReported)
{
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    const QString missing = test::NewScratchFolder() + QStringLiteral("\\nothing.pdf");
    // showError concerns refusals by the desktop. A path that does not exist gives 0 before the
    // desktop is asked, so no message appears with either setting.
    for (bool showError : {false, true}) {
        EXPECT_EQ(ShellOpenFile(missing, nullptr, {}, {}, showError), 0);
        EXPECT_EQ(ShellExecuteDefault(missing, nullptr, {}, {}, showError), 0);
    }
    EXPECT_EQ(ShowFileProperties(missing), 0);
    EXPECT_EQ(ShellOpenFile(QString()), 0);
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST(ShellOpening, ExistingFileOpensAsItsNativePath)
{
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    const QString folder = test::NewScratchFolder(QStringLiteral("open"));
    const QString file = test::WriteFile(folder + QStringLiteral("/drawingf/d1.pdf"), "x");
    // The path is given with backslashes and capitals, while the file on disk is in lower case.
    // The URL must carry the spelling found on disk, or it would not open on a case-sensitive file
    // system.
    EXPECT_EQ(ShellOpenFile(folder + QStringLiteral("\\DRAWINGF\\D1.PDF")), shell::code::Opened);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.front(), QUrl::fromLocalFile(file));

    // A refusal is reported only when asked for, and the code always comes back.
    desktop.openResults = {shell::code::NoAssociation, shell::code::NoAssociation};
    // Each open uses up one queued result, so the two entries serve this silent call and the
    // reporting call after it.
    EXPECT_EQ(ShellOpenFile(file, nullptr, {}, {}, false), shell::code::NoAssociation);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(ShellOpenFile(file, nullptr, {}, {}, true), shell::code::NoAssociation);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("指定されたファイル拡張子に関連付けられたアプリケーションがありません。"));

    OpenExplorer();
    // Called without a path, the explorer opens the home folder.
    EXPECT_EQ(desktop.opened.last(), QUrl::fromLocalFile(QDir::homePath()));
}

TEST(ShellOpening, ShellErrorMessagesOnlyForKnownCodes)
{
    ui::ScriptedAnswerer answers;
    // Codes above 32 mean success by the ShellExecute convention, and 0 and 1 have no text, so
    // none of the four shows a message.
    for (int code : {0, 1, 33, 42})
        ShowShellError(code);
    EXPECT_TRUE(answers.messages.isEmpty());
    const struct { int code; const char *text; } cases[] = {
        {2, "指定されたファイルが見つかりませんでした。"},
        {26, "共有違反が発生しました。"},
        {31, "指定されたファイル拡張子に関連付けられたアプリケーションがありません。"},
        {32, "指定されたダイナミックリンクライブラリ (DLL) が見つかりませんでした。"},
    };
    for (const auto &c : cases) {
        ShowShellError(c.code);
        // This has to be an ASSERT, because last() must not be called on an empty list.
        ASSERT_FALSE(answers.messages.isEmpty());
        EXPECT_EQ(answers.messages.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(answers.messages.last().title, QStringLiteral("システム"));
        EXPECT_EQ(answers.messages.last().icon, ui::Icon::Warning);
    }
}

TEST(ShellOpening, AddressRefusedWithoutFallbackBrowser)
{
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    // Without this variable no fallback browser is found, which leads to the message instead of a
    // started program.
    qunsetenv("ProgramFiles");
    desktop.openResults = {shell::code::AccessDenied};
    const QString address = QStringLiteral("https://example.jp/support");
    // The caller gets 0, not the refusal code; the reason and the address to type in by hand
    // appear only in the message.
    EXPECT_EQ(OpenUrl(address, nullptr, true), 0);
    EXPECT_TRUE(desktop.started.isEmpty());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("オペレーティングシステムによりアクセスが拒否されたため表示できませんでした。\r\n"
                             "Web ブラウザを起動し、アドレスに https://example.jp/support を指定して下さい。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("システム"));

    desktop.openResults = {shell::code::AccessDenied};
    EXPECT_EQ(OpenUrl(address, nullptr, false), 0);
    EXPECT_EQ(answers.messages.size(), 1);

    // The queued refusals are used up, so the desktop accepts the address and the message count
    // stays at one.
    EXPECT_EQ(OpenUrl(address, nullptr, true), shell::code::Opened);
    EXPECT_EQ(desktop.opened.last(), QUrl(address));
    EXPECT_EQ(answers.messages.size(), 1);
}

TEST(ShellOpening, AddressRefusedStartsTheFallbackBrowserWithTheAddressAsOneArgument)
{
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    const QString programFiles = test::NewScratchFolder(QStringLiteral("pf"));
    const QString browser = test::WriteFile(programFiles + QStringLiteral("/Internet Explorer/IEXPLORE.EXE"), "x");
    // The folder is passed with a trailing slash, yet the program path compared below must come
    // out with a single separator.
    qputenv("ProgramFiles", (programFiles + u'/').toLocal8Bit());
    desktop.openResults = {shell::code::AccessDenied};
    // The blank, the quote and the ampersand would split or change a command line. The address
    // must arrive as one untouched list element.
    const QString address = QStringLiteral("https://example.jp/a b\" & calc");
    EXPECT_EQ(OpenUrl(address, nullptr, true), 4242);
    // The variable is removed before the ASSERT, which leaves the test on failure and would
    // otherwise pass the setting on to later tests.
    qunsetenv("ProgramFiles");
    ASSERT_EQ(desktop.started.size(), 1);
    EXPECT_EQ(desktop.started[0].program, browser);
    EXPECT_EQ(desktop.started[0].arguments, QStringList{address});
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST(ShellFileOperations, DeleteOfAnEmptyListDoesNothing)
{
    // An empty list gives 1 and not the 0 of a completed deletion; a list made up only of
    // terminators counts as empty too.
    EXPECT_EQ(ShellDeleteFiles(QString(), 84), 1);
    EXPECT_EQ(ShellDeleteFiles(kNul + kNul, 84), 1);
}

TEST(ShellFileOperations, SilentDeleteGoesToTheTrash)
{
    ui::ScriptedAnswerer answers;
    const QString folder = test::NewScratchFolder(QStringLiteral("del"));
    const QString file = test::WriteFile(folder + QStringLiteral("/trashme-84.txt"), "keep me");
    const QString sub = folder + QStringLiteral("/ORG-84");
    test::WriteFile(sub + QStringLiteral("/x.pdf"), "x");

    // One call takes a file and a folder, separated by a NUL and closed by two. The file name is
    // again in capitals and must be matched to the one on disk.
    EXPECT_EQ(ShellDeleteFiles(folder + QStringLiteral("\\TRASHME-84.TXT") + kNul + sub + kNul + kNul,
                               fof::AllowUndo | fof::NoConfirmation | fof::Silent, nullptr, QString()), 0);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(sub));
    // Reading the content back shows that the file itself was moved to the trash, not merely
    // removed from its folder.
    EXPECT_EQ(test::ReadFile(trashFiles() + QStringLiteral("/trashme-84.txt")), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo::exists(trashFiles() + QStringLiteral("/ORG-84/x.pdf")));
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST(ShellFileOperations, DeleteAsksUnlessToldNotToAndStopsOnAMissingName)
{
    ui::ScriptedAnswerer answers;
    const QString folder = test::NewScratchFolder(QStringLiteral("ask"));
    const QString file = test::WriteFile(folder + QStringLiteral("/ask-64.txt"), "x");

    answers.answer(ui::Answer::No);
    // A declined question counts as failure, so the caller sees a nonzero result and the file
    // stays. The question shows the bare file name without its folder.
    EXPECT_NE(ShellDeleteFiles(file + kNul, fof::AllowUndo), 0);
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("'ask-64.txt' をごみ箱に移しますか?"));

    // Any missing name fails the whole list before anything is deleted.
    EXPECT_NE(ShellDeleteFiles(file + kNul + folder + QStringLiteral("/missing") + kNul, 84), 0);
    // The existing file stands first in the list, so deleting entry by entry would already have
    // removed it. The names must all be checked beforehand.
    EXPECT_TRUE(QFileInfo::exists(file));

    answers.answer(ui::Answer::Yes);
    EXPECT_EQ(ShellDeleteFiles(file + kNul, fof::AllowUndo), 0);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(trashFiles() + QStringLiteral("/ask-64.txt")));

    // Without undo the entry is gone for good.
    const QString gone = test::WriteFile(folder + QStringLiteral("/gone-16.txt"), "x");
    // The name is passed without a closing NUL, which is accepted for a single entry.
    EXPECT_EQ(ShellDeleteFiles(gone, fof::NoConfirmation), 0);
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_FALSE(QFileInfo::exists(trashFiles() + QStringLiteral("/gone-16.txt")));
}

TEST(ShellFileOperations, AnEntryTheTrashCannotTakeIsDeletedOnlyWithConsent)
{
    ui::ScriptedAnswerer answers;
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    const QString dataHome = test::NewScratchFolder(QStringLiteral("notrash"));
    // A plain file named Trash keeps the folder Trash/files from being created, so nothing can be
    // moved there.
    test::WriteFile(dataHome + QStringLiteral("/Trash"), "a file where the trash folder should be");
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
    const QString file = test::WriteFile(test::NewScratchFolder(QStringLiteral("nt")) + QStringLiteral("/a.txt"), "x");

    answers.answer(ui::Answer::No);
    // Deleting for good cannot be undone, so this question appears even though the flags let a
    // move to the trash pass without asking. After No the file stays and the result is nonzero.
    EXPECT_NE(ShellDeleteFiles(file, 84), 0);
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("はごみ箱に移動できません。")));

    answers.answer(ui::Answer::Yes);
    EXPECT_EQ(ShellDeleteFiles(file, 84), 0);
    EXPECT_FALSE(QFileInfo::exists(file));

    // Code that opens no window hands its own feedback: the question goes there, not to a window.
    struct Refusing : ui::Feedback
    {
        // Logs the question and answers No only when the request has 1 as its default button. The
        // expected refusal therefore also checks the preselected button: with another default the
        // answer would be Yes and the file would be deleted.
        ui::Answer ask(const ui::MessageRequest &request) override
        {
            asked << request.text;
            return request.defaultButton == 1 ? ui::Answer::No : ui::Answer::Yes;
        }
        QStringList asked;
    } feedback;
    const QString kept = test::WriteFile(test::NewScratchFolder(QStringLiteral("nt2")) + QStringLiteral("/b.txt"), "x");
    EXPECT_NE(ShellDeleteFiles(feedback, kept, fof::Silent | fof::NoConfirmation | fof::AllowUndo), 0);
    EXPECT_TRUE(QFileInfo::exists(kept));
    ASSERT_EQ(feedback.asked.size(), 1);
    EXPECT_TRUE(feedback.asked[0].contains(QStringLiteral("はごみ箱に移動できません。")));
    // The count still covers just the two earlier questions, so the third went to the feedback
    // object alone.
    EXPECT_EQ(answers.messages.size(), 2);
    qputenv("XDG_DATA_HOME", savedDataHome);
}

TEST(ShellFileOperations, CopyIntoAFolderOntoANameAndPerSource)
{
    ui::ScriptedAnswerer answers;
    const QString root = test::NewScratchFolder(QStringLiteral("copy"));
    const QString a = test::WriteFile(root + QStringLiteral("/src/a.txt"), "AAA");
    const QString b = test::WriteFile(root + QStringLiteral("/src/b.txt"), "BB");
    // A fixed time in the past can be told apart from the moment of copying, which shows that the
    // copy keeps the modification time of its source.
    const QDateTime stamp(QDate(2022, 2, 2), QTime(2, 2, 2));
    ASSERT_TRUE(SetFileTimes(a, QDateTime(), QDateTime(), stamp));
    QDir().mkpath(root + QStringLiteral("/dst"));

    // The target is an existing folder, so the file is placed inside it under its own name.
    EXPECT_EQ(ShellCopyFiles(a + kNul, root + QStringLiteral("\\dst") + kNul, fof::AllowUndo), 0);
    EXPECT_EQ(test::ReadFile(root + QStringLiteral("/dst/a.txt")), QByteArray("AAA"));
    EXPECT_EQ(QFileInfo(root + QStringLiteral("/dst/a.txt")).lastModified(), stamp);
    EXPECT_EQ(test::ReadFile(a), QByteArray("AAA")); // the source stays

    // No folder exists at this target, so its last part is taken as the new file name and the
    // missing folder "new" is created on the way.
    EXPECT_EQ(ShellCopyFiles(a, root + QStringLiteral("\\dst\\new\\renamed.txt"), 0), 0);
    EXPECT_EQ(test::ReadFile(root + QStringLiteral("/dst/new/renamed.txt")), QByteArray("AAA"));

    // With MultiDestFiles, sources and targets are paired by position: a.txt goes to one.txt and
    // b.txt to two.txt.
    EXPECT_EQ(ShellCopyFiles(a + kNul + b + kNul, root + QStringLiteral("/one.txt") + kNul + root + QStringLiteral("/two.txt") + kNul,
                             fof::MultiDestFiles | fof::NoConfirmation), 0);
    EXPECT_EQ(test::ReadFile(root + QStringLiteral("/two.txt")), QByteArray("BB"));
    // Two sources with a single target cannot be paired, so the call fails.
    EXPECT_NE(ShellCopyFiles(a + kNul + b + kNul, root + QStringLiteral("/one.txt"), fof::MultiDestFiles), 0);

    // The result is 2, the code whose text in the error table says that the file was not found,
    // but the copy itself shows no message.
    EXPECT_EQ(ShellCopyFiles(root + QStringLiteral("/src/missing.txt"), root + QStringLiteral("/dst"), 0), 2);
    EXPECT_TRUE(answers.messages.isEmpty());

    // An unreadable source fails and leaves the target as it was.
    QFile::setPermissions(b, QFileDevice::WriteOwner);
    if (!QFileInfo(b).isReadable()) { // root reads everything
        // The target still holds "AAA" from the paired copy. Confirmation is off, so only the
        // failed read can keep it from being replaced.
        EXPECT_NE(ShellCopyFiles(b, root + QStringLiteral("/one.txt"), fof::NoConfirmation), 0);
        EXPECT_EQ(test::ReadFile(root + QStringLiteral("/one.txt")), QByteArray("AAA"));
    }
    QFile::setPermissions(b, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(ShellFileOperations, CopyOntoAnExistingFileFollowsTheAnswer)
{
    ui::ScriptedAnswerer answers;
    const QString root = test::NewScratchFolder(QStringLiteral("replace"));
    const QString src = test::WriteFile(root + QStringLiteral("/new.txt"), "NEW");
    const QString dst = test::WriteFile(root + QStringLiteral("/dst/new.txt"), "OLD");
    const QString target = root + QStringLiteral("/dst");

    answers.answer(ui::Answer::No);
    // No skips this one file and still counts as success, while Cancel below ends the copy with a
    // nonzero result. Both leave the old content in place.
    EXPECT_EQ(ShellCopyFiles(src, target, fof::AllowUndo), 0);
    EXPECT_EQ(test::ReadFile(dst), QByteArray("OLD"));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].buttons, ui::Buttons::YesNoCancel);

    answers.answer(ui::Answer::Cancel);
    EXPECT_NE(ShellCopyFiles(src, target, fof::AllowUndo), 0);
    EXPECT_EQ(test::ReadFile(dst), QByteArray("OLD"));

    answers.answer(ui::Answer::Yes);
    EXPECT_EQ(ShellCopyFiles(src, target, fof::AllowUndo), 0);
    EXPECT_EQ(test::ReadFile(dst), QByteArray("NEW"));

    // The source gets new content first; otherwise another copy of "NEW" could not be told from no
    // copy at all.
    test::WriteFile(src, "NEWER");
    EXPECT_EQ(ShellCopyFiles(src, target, fof::NoConfirmation), 0);
    EXPECT_EQ(test::ReadFile(dst), QByteArray("NEWER"));
    // One question for each of the first three copies and none for the copy made with
    // NoConfirmation.
    EXPECT_EQ(answers.messages.size(), 3);
    // Hidden files are listed as well, so a leftover temporary file beside the target would show
    // up here.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("new.txt")});
}

TEST(ShellFileProperties, ShownForAnExistingFile)
{
    ui::ScriptedAnswerer answers;
    const QString file = test::WriteFile(test::NewScratchFolder() + QStringLiteral("/plan.txt"), QByteArray(2048, 'x'));
    EXPECT_NE(ShowFileProperties(file), 0);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("plan.txt のプロパティ"));
    // 2048 bytes divided by 1024 give 2.00 KB, and the exact count is shown with a thousands
    // separator.
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("サイズ: 2.00 KB (2,048 バイト)")));
    EXPECT_EQ(ShowFileProperties(QFileInfo(file).absolutePath()), 0); // a folder is no file
}

TEST(ShellFolderBrowser, StartsAtPathAndReturnsTheChoice)
{
    ui::ScriptedAnswerer answers;
    const QString start = test::NewScratchFolder(QStringLiteral("fb"));
    auto browser = CreateFolderBrowser();
    ASSERT_TRUE(browser);
    browser->setTitle(QStringLiteral("保存先を選択してください"));
    browser->setRootID(-1);
    browser->setPath(start);
    // The bit is added to the current flags, so those already set are kept.
    browser->setFlags(browser->Flags() | 64);
    answers.choose({start + QStringLiteral("/chosen")});
    EXPECT_EQ(browser->Show(nullptr), start + QStringLiteral("/chosen"));
    EXPECT_EQ(browser->Path(), start + QStringLiteral("/chosen"));
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].kind, ui::FileRequest::Folder);
    // The folder request must begin at the path set beforehand, while Path() afterwards gives the
    // choice.
    EXPECT_EQ(answers.fileRequests[0].folder, start);
    EXPECT_EQ(answers.fileRequests[0].title, QStringLiteral("保存先を選択してください"));

    // The only queued choice is used up, so this call counts as cancelled. Path() is then emptied
    // too and keeps neither the start folder nor the last choice.
    EXPECT_TRUE(browser->Show(nullptr).isEmpty()); // cancelled
    EXPECT_TRUE(browser->Path().isEmpty());
}

} // namespace
