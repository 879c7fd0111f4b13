// The registry stand-in: typed values that survive the file, case-blind names, read-only hives,
// and a damaged file read as far as it goes and reported once.
#include "platform/fs/FsInternal.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dt::registry;

namespace DT_FILE_LOCAL {

// Lies several levels below the hive, so one write also has to bring the parent keys into being.
const QString kKey = QStringLiteral("SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\Common");

// The registry's folder is state of the whole process, so each test gets a new one and hands the
// default back at the end.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetFolder(dt::test::NewScratchFolder(QStringLiteral("registry")));
        // Damage is reported once in a run; without this, a report made in an earlier test would
        // silence the one a later test waits for. It also drops the cached hives.
        detail::ForgetDamageReports();
    }
    void TearDown() override { SetFolder(QString()); }
};

TEST_F(RegistryTest, DefaultFolderLiesInTheTestsConfigFolder)
{
    // An empty folder name undoes what SetUp set and brings back the default folder, which has to
    // lie under the tests' own home.
    SetFolder(QString());
    EXPECT_TRUE(Folder().startsWith(dt::test::Home())) << Folder().toStdString();
    EXPECT_TRUE(HiveFile(HKEY_CURRENT_USER).endsWith(QStringLiteral("/HKEY_CURRENT_USER.ini")));
    // A hive that is not kept in a file has an empty path.
    EXPECT_TRUE(HiveFile(HKEY_PERFORMANCE_DATA).isEmpty());
}

TEST_F(RegistryTest, EveryTypeSurvivesTheFile)
{
    // Chosen for what a text file could lose: quotes, backslashes, a line break, a control
    // character, characters beyond any single code page, NULs inside a text, empty texts and empty
    // bytes, and a number above the signed range. The place in the array gives the name, so the
    // multi-string is "v3" and the big-endian number "v7"; reordering the values breaks the lines
    // expected below.
    const Value values[] = {
        Value::Text(QStringLiteral("C:\\Program Files\\工事 \"A\"\n二行目\t\x01")),
        Value::Text(QString()),
        Value::Text(QStringLiteral("%TEMP%\\x"), ValueType::ExpandString),
        Value::Text(QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0) + QChar(0), ValueType::MultiString),
        Value::Bytes(QByteArray("\x00\x01\xff", 3)),
        Value::Bytes(QByteArray()),
        Value::DWord(0xFFFFFFFEu),
        Value::Bytes(QByteArray("\x00\x00\x00\x14", 4), ValueType::DWordBigEndian),
        Value::Bytes(QByteArray(8, '\x7f'), ValueType::QWord),
        Value::Text(QStringLiteral("default value")),
    };
    for (int i = 0; i < int(std::size(values)); ++i) {
        // The last value is written under an empty name, which is the key's default value and
        // stands in the file as "@". The reading loop has to build its names the same way.
        const QString name = i == int(std::size(values)) - 1 ? QString() : QStringLiteral("v%1").arg(i);
        // The first write creates the key and the later ones open it, so the check only rules out
        // a failure.
        ASSERT_NE(WriteValue(HKEY_CURRENT_USER, kKey, name, values[i]), WriteFailed) << i;
    }
    detail::ForgetDamageReports(); // drop the cache: read back from the file alone
    for (int i = 0; i < int(std::size(values)); ++i) {
        const QString name = i == int(std::size(values)) - 1 ? QString() : QStringLiteral("v%1").arg(i);
        const auto read = ReadValue(HKEY_CURRENT_USER, kKey, name);
        ASSERT_TRUE(read.has_value()) << i;
        EXPECT_EQ(*read, values[i]) << i;
    }
    // Texts are kept as written, in UTF-8, not squeezed through a code page.
    const QByteArray file = dt::test::ReadFile(HiveFile(HKEY_CURRENT_USER));
    // The number in brackets is the registry's type: 7 for a multi-string, 5 for a big-endian
    // number. The latter keeps its bytes in the order given, 00,00,00,14, while 0xFFFFFFFE is
    // written as one number, fffffffe. Each expected line ends in its line break, so nothing may
    // follow the value.
    for (const char *line : {"\"v0\"=\"C:\\\\Program Files\\\\工事 \\\"A\\\"\\n二行目\\t\\u0001\"\n",
                             "\"v3\"=str(7):\"a\\0b\\0\\0\"\n", "\"v4\"=hex:00,01,ff\n", "\"v6\"=dword:fffffffe\n",
                             "\"v7\"=hex(5):00,00,00,14\n", "@=\"default value\"\n"})
        EXPECT_TRUE(file.contains(line)) << line << "\n" << file.constData();
}

TEST_F(RegistryTest, NamesCompareWithoutRegardToCaseAndKeepTheirFirstSpelling)
{
    // The result tells whether the key was new. The second write differs only in case and must
    // therefore open the same key and replace the same value.
    EXPECT_EQ(WriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Path"), Value::Text(QStringLiteral("a"))), CreatedNewKey);
    EXPECT_EQ(WriteValue(HKEY_CURRENT_USER, kKey.toUpper(), QStringLiteral("PATH"), Value::Text(QStringLiteral("b"))),
              OpenedExistingKey);
    // A backslash at the end of the key is ignored, and a third spelling still finds the value.
    const auto read = ReadValue(HKEY_CURRENT_USER, kKey.toLower() + QStringLiteral("\\"), QStringLiteral("path"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->text, QStringLiteral("b"));
    const QByteArray file = dt::test::ReadFile(HiveFile(HKEY_CURRENT_USER));
    // The header and the name keep the spelling of the first write, the data is that of the
    // second.
    EXPECT_TRUE(file.contains("[SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\Common]\n\"Path\"=\"b\"")) << file.constData();
}

TEST_F(RegistryTest, MissingDiffersFromEmptyAndParentKeysExist)
{
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Title")).has_value());
    // An empty text is a value of its own: reading it gives a result with no text in it, whereas a
    // name never written gives no result at all.
    WriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Title"), Value::Text(QString()));
    const auto read = ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Title"));
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->text.isEmpty());
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Other")).has_value());
    // Nothing was written to this key itself; it exists because a key below it does.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, QStringLiteral("software\\pelvorn corporation")));
    // An empty path stands for the hive itself.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, QString()));
    // Only whole parts of a path count. "Pelvorn" is the beginning of "Pelvorn Corporation" but no
    // key.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Pelvorn")));
}

TEST_F(RegistryTest, OnlyTheCurrentUsersHiveIsWritten)
{
    const QString appPaths = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\DTMAIN1.EXE");
    EXPECT_EQ(WriteValue(HKEY_LOCAL_MACHINE, appPaths, QStringLiteral("Path"), Value::Text(QStringLiteral("x"))), WriteFailed);
    // A refused write must not even leave an empty hive file behind.
    EXPECT_FALSE(QFile::exists(HiveFile(HKEY_LOCAL_MACHINE)));
    EXPECT_FALSE(CanWrite(HKEY_LOCAL_MACHINE));
    EXPECT_TRUE(CanWrite(HKEY_CURRENT_USER));

    // What the machine's administrator put there is read.
    ASSERT_NE(detail::SeedValue(HKEY_LOCAL_MACHINE, appPaths, QStringLiteral("Path"), Value::Text(QStringLiteral("C:\\DT1\\"))),
              WriteFailed);
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, appPaths, QStringLiteral("path"))->text, QStringLiteral("C:\\DT1\\"));
    // The hives are separate, so a value of the machine does not show through in the user's hive.
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, appPaths, QStringLiteral("Path")).has_value());
}

TEST_F(RegistryTest, AFailedSaveLeavesTheFileAsItWas)
{
    WriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("A"), Value::Text(QStringLiteral("1")));
    const QByteArray before = dt::test::ReadFile(HiveFile(HKEY_CURRENT_USER));
    // A key's header takes one line in the file, so a name with a line break in it cannot be
    // stored. The write is refused as a whole, and the comparison at the end shows that no part of
    // it reached the file.
    EXPECT_EQ(WriteValue(HKEY_CURRENT_USER, kKey + QStringLiteral("\\bad\nname"), QStringLiteral("A"),
                         Value::Text(QStringLiteral("2"))),
              WriteFailed);
    // The folder loses its write permission, the file does not. That is enough to stop a save, and
    // CanWrite has to notice it too.
    QFile::setPermissions(Folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool folderLocked = !QFileInfo(Folder()).isWritable(); // not so when the tests run as root
    if (folderLocked) {
        EXPECT_FALSE(CanWrite(HKEY_CURRENT_USER));
        EXPECT_EQ(WriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("A"), Value::Text(QStringLiteral("3"))), WriteFailed);
        // The refused "3" must not linger in memory either: a read still gives what the file
        // holds.
        EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("A"))->text, QStringLiteral("1"));
    }
    // Given back before the test ends, since nothing in a folder can be removed without write
    // permission on it.
    QFile::setPermissions(Folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(dt::test::ReadFile(HiveFile(HKEY_CURRENT_USER)), before);
}

// The program writes some values at every start and end as they already stand (its folder, the
// window's place): the file is then left as it lies, and a changed value is still saved.
TEST_F(RegistryTest, AValueWrittenAsItStandsLeavesTheFileAlone)
{
    WriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Path"), Value::Text(QStringLiteral("/opt/dt")));
    const QString file = HiveFile(HKEY_CURRENT_USER);
    // Far enough back that a save, however coarse the file clock, is sure to show as a different
    // time.
    const QDateTime long_ago(QDate(2001, 2, 3), QTime(4, 5, 6));
    QFile hive(file);
    ASSERT_TRUE(hive.open(QIODevice::ReadWrite) && hive.setFileTime(long_ago, QFileDevice::FileModificationTime));
    hive.close();

    // The name is spelled differently, but the value is found and already equal, so there is
    // nothing to save. The result is still that of a successful write.
    EXPECT_EQ(WriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("path"), Value::Text(QStringLiteral("/opt/dt"))),
              OpenedExistingKey);
    EXPECT_EQ(QFileInfo(file).lastModified(), long_ago);

    WriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Path"), Value::Text(QStringLiteral("/opt/dt2")));
    // Proves that the time check above would have caught a save.
    EXPECT_NE(QFileInfo(file).lastModified(), long_ago);
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Path"))->text, QStringLiteral("/opt/dt2"));
}

TEST_F(RegistryTest, SeesWritesOfAnotherCopyOfTheLayer)
{
    // A component library's own copy of this layer writes the file; ours must not answer from memory.
    WriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Title"), Value::Text(QStringLiteral("old")));
    dt::test::WriteFile(HiveFile(HKEY_CURRENT_USER),
                        "[SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\Common]\n\"Title\"=\"new\"\n");
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Title"))->text, QStringLiteral("new"));

    // Rewritten in place, same size, within one tick of the file clock: still seen each time.
    for (const char *text : {"one", "two", "six"}) {
        // ReadWrite does not cut the file short, so the text is laid over the old one from its
        // start. The words must all have three letters, like "new" before them: size and perhaps
        // time then stay the same, and a cache that trusts only those two would answer with the
        // old word.
        QFile file(HiveFile(HKEY_CURRENT_USER));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray("[SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\Common]\n\"Title\"=\"") + text + "\"\n");
        // Closing flushes the text to the file, which has to happen before the read.
        file.close();
        EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Title"))->text, QLatin1String(text));
    }
}

TEST_F(RegistryTest, DamagedFileIsReadAsFarAsItGoesAndReportedOnce)
{
    // The byte order mark, the comment and the CRLF line ends are no damage. Around the good lines
    // stand a value before any key, a number one digit short, bytes that are not UTF-8, a text
    // without its closing quote, a header without its bracket and hex data that is not hex.
    const QByteArray damaged =
        "\xEF\xBB\xBF; settings\r\n"
        "\"Orphan\"=\"before any key\"\r\n"
        "[SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\Common]\r\n"
        "\"Path\"=\"C:\\\\App\"\r\n"
        "\"Count\"=dword:0000001\r\n"            // seven digits
        "\"Bad\xff\"=\"not UTF-8\"\r\n"
        "\"Title\"=\"Dove\r\n"                   // cut off
        "[SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\Options\r\n"
        "\"Lost\"=\"under a broken header\"\r\n"
        "[SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\Window]\r\n"
        "\"Left\"=dword:00000064\r\n"
        "\"Top\"=hex:zz\r\n";
    dt::test::WriteFile(HiveFile(HKEY_CURRENT_USER), damaged);

    // Must exist before the first read, because that read finds the damage and shows the message.
    dt::ui::ScriptedAnswerer answers;
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Path"))->text, QStringLiteral("C:\\App"));
    const QString window = QStringLiteral("SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\Window");
    // Reading goes on after the broken header: the next whole one opens its key, and hex 64 is
    // 100.
    EXPECT_EQ(*ReadValue(HKEY_CURRENT_USER, window, QStringLiteral("Left")), Value::DWord(100));
    for (const char *lost : {"Count", "Title", "Top"})
        EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kKey, QString::fromLatin1(lost)).has_value()) << lost;
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, window, QStringLiteral("Top")).has_value());
    // A header that is cut off creates no key.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\Options")));

    // One message stands for the whole file, however many of its lines are bad.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].icon, dt::ui::Icon::Warning);
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("壊れて")));
    // The damaged file is kept as a copy, byte for byte, so the lines that could not be read are
    // not lost when the next write saves the hive.
    const QStringList copies = QDir(Folder()).entryList({QStringLiteral("*.damaged")});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(dt::test::ReadFile(QDir(Folder()).filePath(copies[0])), damaged);

    // Writing saves what could be read; nothing is reported a second time in this run.
    ASSERT_EQ(WriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Title"), Value::Text(QStringLiteral("x"))), OpenedExistingKey);
    // The file is damaged anew and differs from the first time. It is read again as far as it
    // goes, yet the count of messages stays at one.
    dt::test::WriteFile(HiveFile(HKEY_CURRENT_USER), damaged + "garbage\n");
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Path"))->text, QStringLiteral("C:\\App"));
    EXPECT_EQ(answers.messages.size(), 1);
}

TEST_F(RegistryTest, AnUnreadableFileIsReportedOnceAndNeverOverwritten)
{
    // A folder where the file should be cannot be read even by an administrator.
    QDir().mkpath(HiveFile(HKEY_CURRENT_USER));
    dt::ui::ScriptedAnswerer answers;
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Path")).has_value());
    // Saving over a hive that could not be read would destroy what it holds, so the write is
    // refused and CanWrite says so beforehand. The read and the write both meet the trouble, but
    // one message is shown.
    EXPECT_EQ(WriteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Path"), Value::Text(QStringLiteral("x"))), WriteFailed);
    EXPECT_FALSE(CanWrite(HKEY_CURRENT_USER));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("読み取れません")));
    EXPECT_TRUE(QFileInfo(HiveFile(HKEY_CURRENT_USER)).isDir());
}

// A write killed half-way leaves a save's file beside the hive; the first reading of the folder in
// the next run takes it away, and nothing else.
TEST_F(RegistryTest, WhatAStoppedSaveLeftBesideTheHivesGoesAtTheFirstReading)
{
    const QString folder = dt::test::NewScratchFolder(QStringLiteral("registry"));
    // The name comes from the function that names the saves, so it carries the mark by which a
    // leftover is recognised. The other file only looks like a temporary copy of the hive and has
    // to stay.
    const QString stopped = dt::test::WriteFile(folder + u'/' + dt::fs::detail::NewSaveName(), "[HKEY_CURRENT_USER]");
    const QString users = dt::test::WriteFile(folder + QStringLiteral("/HKEY_CURRENT_USER.ini.XpCSMc"), "a user's");
    // Set only after both files are in place, so that the first reading of this folder finds them.
    SetFolder(folder);
    // The folder has no hive, so there is no value to find; the call is made for the clearing up
    // that comes with the first reading.
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Path")).has_value());
    EXPECT_FALSE(QFileInfo::exists(stopped));
    EXPECT_TRUE(QFileInfo::exists(users));
}

} // namespace
