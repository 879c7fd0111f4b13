// Paths, files and disks: path texts and size texts by table, and the disk-facing operations on
// scratch folders of the temporary home.
#include "common/basFileIO.h"
#include "common/HiddenControls.h"
#include "platform/fs/FsInternal.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// One row of a table that mixes several functions from text to text. The name is kept beside the
// pointer because a function pointer cannot print itself in a failure message.
struct TextCase
{
    QString (*fn)(const QString &);
    const char *name;
    QString in;
    QString out;
};

// Both separators count wherever they stand in a path. The two ways to drop an extension differ:
// StripExtension cuts at the first dot of the last name and GetBaseName at the last one, so
// a.tar.gz gives a and a.tar. Dots in folder names are left alone. GetExtensionPart gives back the
// whole name when there is no dot, but an empty text when the dot comes last.
TEST(PathTexts, TableOfCases)
{
    const TextCase cases[] = {
        {GetFileNamePart, "GetFileNamePart", "abc", "abc"},
        {GetFileNamePart, "GetFileNamePart", "C:\\d\\a.txt", "a.txt"},
        {GetFileNamePart, "GetFileNamePart", "/home/u\\proj\\a.txt", "a.txt"},
        {GetFileNamePart, "GetFileNamePart", "/home/u/b.pdf", "b.pdf"},
        {GetParentPath, "GetParentPath", "abc", "abc"},
        {GetParentPath, "GetParentPath", "C:\\d\\a.txt", "C:\\d"},
        {GetParentPath, "GetParentPath", "/home/u/proj", "/home/u"},
        {GetExtensionPart, "GetExtensionPart", "README", "README"},
        {GetExtensionPart, "GetExtensionPart", "a.tar.gz", "gz"},
        {GetExtensionPart, "GetExtensionPart", "a.", ""},
        {StripExtension, "StripExtension", "C:\\d.x\\a.tar.gz", "C:\\d.x\\a"},
        {StripExtension, "StripExtension", "a.b.c", "a"},
        {StripExtension, "StripExtension", "C:\\d.x\\abc", "C:\\d.x\\abc"},
        {GetBaseName, "GetBaseName", "C:\\d.x\\a.tar.gz", "a.tar"},
        {GetBaseName, "GetBaseName", "C:\\d.x\\abc", "abc"},
        {RemoveTrailingBackslash, "RemoveTrailingBackslash", "C:\\a\\\\", "C:\\a"},
        {RemoveTrailingBackslash, "RemoveTrailingBackslash", "C:\\", "C:"},
        {RemoveTrailingBackslash, "RemoveTrailingBackslash", "/home/u/", "/home/u"},
        {AddTrailingBackslash, "AddTrailingBackslash", "", ""},
        {AddTrailingBackslash, "AddTrailingBackslash", "C:\\a", "C:\\a\\"},
        {AddTrailingBackslash, "AddTrailingBackslash", "C:\\a\\", "C:\\a\\"},
        {StripQuotes, "StripQuotes", " \"'x'\" ", "x"},
        {StripQuotes, "StripQuotes", "\"x'", "\"x'"},
        {StripQuotes, "StripQuotes", "\"", "\""},
        {StripQuotes, "StripQuotes", "\" a b \"", "a b"},
        {GetRootPath, "GetRootPath", "C:\\a\\b", "C:\\"},
        {GetRootPath, "GetRootPath", "C:", "C:"},
        {GetRootPath, "GetRootPath", "C:x", ""},
        {GetRootPath, "GetRootPath", "1:\\a", ""},
        {GetRootPath, "GetRootPath", "  ", ""},
        {GetRootPath, "GetRootPath", "\\\\srv\\share\\a\\b", "\\\\srv\\share"},
        {GetRootPath, "GetRootPath", "\\\\srv\\share", "\\\\srv\\share"},
        {GetRootPath, "GetRootPath", "relative\\a", ""},
        {GetRootPath, "GetRootPath", "/home/u", "/"},
        {MakeFileTypeName, "MakeFileTypeName", "dwg", "dwg ファイル"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.fn(c.in), c.out) << c.name << "(" << c.in.toStdString() << ")";
}

// A drive counts as a root with or without its backslash and with blanks around it, but its letter
// must be a letter, so 1: fails. A share is a root as well, and one level below it no longer is.
TEST(PathTexts, RootTest)
{
    for (const char *yes : {"c:", "C:\\", " C: ", "\\\\srv\\share", "/"})
        EXPECT_TRUE(IsRootPath(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"C:\\a", "1:", "", "C:x", "\\\\srv\\share\\a", "/home"})
        EXPECT_FALSE(IsRootPath(QString::fromUtf8(no))) << no;
}

// The filter answers with the key's code to let it through and with 0 to swallow it. Its second
// argument turns on the stricter set, which also refuses + , ; = [ and ].
TEST(PathTexts, FileNameKeysAreFiltered)
{
    for (char16_t c : u"\\/:*?\"<>|") {
        // The loop runs over a string literal, whose closing zero is part of the array and is not
        // a key to test.
        if (c) {
            EXPECT_EQ(FilterFileNameKey(c, false), 0) << char(c);
        }
    }
    for (char16_t c : u"+,;=[]")
        if (c) {
            EXPECT_EQ(FilterFileNameKey(c, false), int(c));
            EXPECT_EQ(FilterFileNameKey(c, true), 0) << char(c);
        }
    EXPECT_EQ(FilterFileNameKey(u'あ', true), int(u'あ'));
    EXPECT_EQ(FilterFileNameKey('a', true), int('a'));
}

// Sizes show three significant digits, so 1024 bytes read 1.00 KB and 102400 read 100 KB. The unit
// changes before the digits run out: 1,023 KB would need four and is shown as 1.00 MB, while 999
// KB stays.
TEST(SizeTexts, FormatByteSizeTable)
{
    const struct { qint64 in; const char *out; } cases[] = {
        {0, "0 バイト"},
        {1023, "1,023 バイト"},
        {1024, "1.00 KB"},
        {102400, "100 KB"},
        {1047552, "1.00 MB"},        // 1,023 KB
        {1536, "1.50 KB"},
        {1048576, "1.00 MB"},
        {999 * 1024, "999 KB"},
        {5LL * 1024 * 1024 * 1024, "5.00 GB"},
        {1LL << 60, "1.00 EB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatByteSize(QVariant::fromValue(c.in)), QString::fromUtf8(c.out)) << c.in;
    // A plain int is accepted as well as a 64-bit number.
    EXPECT_EQ(FormatByteSize(QVariant(int(2048))), QStringLiteral("2.00 KB"));
    // Anything but an integer comes back as its own text.
    EXPECT_EQ(FormatByteSize(QVariant(QStringLiteral("abc"))), QStringLiteral("abc"));
    EXPECT_EQ(FormatByteSize(QVariant(1.5)), QStringLiteral("1.5"));
}

// Whole kilobytes with grouped digits. In these rows a half goes to the odd neighbour: 1.5 gives
// 1, 2.5 gives 3 and 3.5 gives 3. A single byte still shows as 1 KB, while zero and negative sizes
// show as 0 KB.
TEST(SizeTexts, FormatSizeKBTable)
{
    const struct { qint64 in; const char *out; } cases[] = {
        {1, "1 KB"}, {1536, "1 KB"}, {2048, "2 KB"}, {2560, "3 KB"}, {3584, "3 KB"},
        {0, "0 KB"}, {-5, "0 KB"}, {1024LL * 1234567, "1,234,567 KB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatSizeKB(QVariant::fromValue(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(FormatSizeKB(QVariant(QStringLiteral("x"))), QStringLiteral("x"));
}

// 513 bytes need two units of 512, hence 1024. An empty or negative count still takes one full
// unit, and a unit of 0 or less gives the count back unchanged.
TEST(SizeTexts, RoundUpToUnitTable)
{
    const struct { qint64 count, unit, out; } cases[] = {
        {1, 512, 512}, {513, 512, 1024}, {512, 512, 512}, {0, 512, 512}, {-3, 512, 512}, {100, 0, 100}, {100, -1, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundUpToUnit(c.count, c.unit), c.out) << c.count << "," << c.unit;
}

// Relies on a file system that tells upper from lower case: the test later puts d0001.p21 and
// D0001.P21 side by side in one folder.
TEST(NativePaths, BackslashesAndLetterCase)
{
    const QString root = test::NewScratchFolder(QStringLiteral("native"));
    test::WriteFile(root + QStringLiteral("/drawingf/d0001.p21"), "x");
    // Delivered data names the file in upper case with backslashes.
    EXPECT_EQ(NativePath(root + QStringLiteral("\\DRAWINGF\\D0001.P21")), root + QStringLiteral("/drawingf/d0001.p21"));
    EXPECT_TRUE(FileExists(root + QStringLiteral("\\DRAWINGF\\D0001.P21")));
    // A missing level keeps the rest as written.
    EXPECT_EQ(NativePath(root + QStringLiteral("\\DRAWINGF\\NEW\\A.TXT")), root + QStringLiteral("/drawingf/NEW/A.TXT"));
    // The exact name wins over another that differs in case only.
    test::WriteFile(root + QStringLiteral("/drawingf/D0001.P21"), "y");
    EXPECT_EQ(NativePath(root + QStringLiteral("\\drawingf\\D0001.P21")), root + QStringLiteral("/drawingf/D0001.P21"));
}

// Each level is taken as written where it exists and looked up in any case where not, whatever
// separators, dot levels and trailing separator the path holds.
TEST(NativePaths, EveryLevelIsFoundAsWrittenOrInAnyCase)
{
    // Doubled separators become one and a trailing one is kept. Dot levels stay in the path and
    // are not resolved, so \DRAWINGF\..\SUB\X.TXT still holds its .. afterwards.
    const QString root = test::NewScratchFolder(QStringLiteral("levels"));
    test::WriteFile(root + QStringLiteral("/drawingf/d0001.p21"), "x");
    // The mixed case shows that a level found in another case takes the disk's spelling, here Sub
    // for SUB.
    test::WriteFile(root + QStringLiteral("/Sub/x.txt"), "x");
    const struct
    {
        const char *stored, *native;
    } cases[] = {
        {"\\DRAWINGF\\D0001.P21", "/drawingf/d0001.p21"},
        {"\\DRAWINGF\\", "/drawingf/"},
        {"//DRAWINGF//d0001.p21", "/drawingf/d0001.p21"},
        {"/drawingf/D0001.P21/", "/drawingf/d0001.p21/"},
        {"/drawingf/d0001.p21/", "/drawingf/d0001.p21/"},
        {"\\DRAWINGF\\..\\SUB\\X.TXT", "/drawingf/../Sub/x.txt"},
        {"\\DRAWINGF\\.\\D0001.P21", "/drawingf/./d0001.p21"},
        {"\\drawingf\\d0001.p21\\..\\SUB", "/drawingf/d0001.p21/../SUB"},
        {"\\NONE\\A\\B.TXT", "/NONE/A/B.TXT"},
        {"\\SUB\\NONE\\B.TXT", "/Sub/NONE/B.TXT"},
        {"\\Sub\\X.TXT\\", "/Sub/x.txt/"},
    };
    // Once a level cannot be entered, the rest stays as written. In the row that goes through the
    // file d0001.p21 and back up, SUB is therefore not turned into Sub, although that folder
    // exists.
    for (const auto &c : cases)
        EXPECT_EQ(NativePath(root + QLatin1String(c.stored)), root + QLatin1String(c.native)) << c.stored;
}

// A disc whose names read in lower case while its lists name them in upper case: every file of a
// folder is found through one listing of each level, whether looked for by path, by its entry or
// by its folder, and so is every file that is not there.
TEST(NativePaths, ManyNamesInAnotherCaseReadEachFolderOnce)
{
    const QString root = test::NewScratchFolder(QStringLiteral("lower"));
    constexpr int kDrawings = 30;
    // The number is padded to four digits, giving d0001.p21 up to d0030.p21.
    for (int i = 1; i <= kDrawings; ++i)
        test::WriteFile(root + QStringLiteral("/drawingf/d%1.p21").arg(i, 4, 10, QLatin1Char('0')), "x");
    // Two names that differ in case only: the one a listing sorted by name gives first.
    test::WriteFile(root + QStringLiteral("/drawingf/drawingf.xml"), "x");
    // The capital D sorts before the small one, so Drawingf.xml is the name expected when neither
    // spelling matches exactly.
    test::WriteFile(root + QStringLiteral("/drawingf/Drawingf.xml"), "x");
    // The count of listings below is compared exactly, so the test goes on only once both folders
    // have settled after the writes.
    ASSERT_TRUE(test::WaitUntilSettled({root, root + QStringLiteral("/drawingf")}));

    // The counter also holds listings read earlier, so only the difference from here on says
    // anything.
    const quint64 before = fs::detail::FolderListingsRead();
    for (int i = 1; i <= kDrawings; ++i) {
        const QString stored = root + QStringLiteral("\\DRAWINGF\\D%1.P21").arg(i, 4, 10, QLatin1Char('0'));
        const QString onDisk = root + QStringLiteral("/drawingf/d%1.p21").arg(i, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(NativePath(stored), onDisk);
        // The file info must carry the disk's spelling too, not the path it was asked for.
        EXPECT_EQ(NativeFileInfo(stored).filePath(), onDisk);
        EXPECT_TRUE(FileExists(stored));
        // No such file was written: the folder takes the disk's spelling while the missing name
        // keeps its own.
        EXPECT_EQ(DiskPath(root + QStringLiteral("\\DRAWINGF\\~tm%1.TMP").arg(i)), root + QStringLiteral("/drawingf/~tm%1.TMP").arg(i));
        // A miss must be answered from the same listing. If each missing name read the folder
        // again, the count at the end would grow with the number of drawings.
        EXPECT_FALSE(FileExists(root + QStringLiteral("\\DRAWINGF\\D%1.TIF").arg(i, 4, 10, QLatin1Char('0'))));
    }
    EXPECT_EQ(NativePath(root + QStringLiteral("\\DRAWINGF\\DRAWINGF.XML")), root + QStringLiteral("/drawingf/Drawingf.xml"));
    // One listing of the root and one of drawingf serve all 151 lookups: five in each of the 30
    // rounds and the one just above.
    EXPECT_EQ(fs::detail::FolderListingsRead() - before, 2u);
}

// A file a list names is shown as the disk spells it where it is found and wholly as the list
// spells it where it is not: never the disk's folder joined to the list's name of a missing file.
TEST(NativePaths, SoughtFilesAreShownAsFoundOrWhollyAsWritten)
{
    // DisplaySoughtPath differs from NativePath when the file is missing. For
    // \DRAWINGS\C1AE1600.P21 NativePath would join the disk's drawings to the sought name; here
    // the whole path must stay as written, with just the separators changed.
    const QString root = test::NewScratchFolder(QStringLiteral("sought"));
    test::WriteFile(root + QStringLiteral("/drawings/c1ae1500.p21"), "x");
    test::WriteFile(root + QStringLiteral("/DRAWINGS2/C1AE1500.P21"), "x");
    const struct
    {
        // Both texts are relative to the scratch folder, which the loop puts in front.
        const char *written, *shown;
    } cases[] = {
        {"\\DRAWINGS2\\C1AE1500.P21", "/DRAWINGS2/C1AE1500.P21"},     // found as written
        {"\\DRAWINGS\\C1AE1500.P21", "/drawings/c1ae1500.p21"},       // found in another case
        {"/Drawings/C1AE1500.p21", "/drawings/c1ae1500.p21"},
        {"\\DRAWINGS", "/drawings"},                                   // a folder found in another case
        {"\\DRAWINGS\\C1AE1600.P21", "/DRAWINGS/C1AE1600.P21"},       // missing in a folder found in another case
        {"\\DRAWINGS\\NEW\\C1AE1500.P21", "/DRAWINGS/NEW/C1AE1500.P21"}, // a folder missing below one found so
        {"\\PHOTO\\PIC\\P0000001.JPG", "/PHOTO/PIC/P0000001.JPG"},   // a folder missing below the root
    };
    for (const auto &c : cases)
        EXPECT_EQ(DisplaySoughtPath(root + QLatin1String(c.written)).toStdString(),
                  QDir::toNativeSeparators(root + QLatin1String(c.shown)).toStdString());
    // Without this an empty entry in a list could turn into some folder's path on display.
    EXPECT_EQ(DisplaySoughtPath(QString()), QString());
}

// Each name with its answer as a plain name and as a path below the folder.
TEST(NativePaths, NamesFromOutsideStayInsideTheirFolder)
{
    // Built from a QChar so that the string really holds one character; the rows below need the
    // zero inside the name, not as its end.
    const QString nul(QChar(0));
    const struct
    {
        QString name;
        // plain is the answer for a single name, below the answer when folders inside the name are
        // allowed. A plain name is also accepted below in every row; the reverse fails for names
        // with separators.
        bool plain, below;
    } cases[] = {
        {QStringLiteral("A.XML"), true, true},
        {QStringLiteral("写真0001.JPG"), true, true},
        {QStringLiteral("a b.txt"), true, true},
        {QStringLiteral(".hidden"), true, true},
        {QStringLiteral("a..b"), true, true},
        {QStringLiteral("..a"), true, true},
        {QStringLiteral("a."), true, true},
        {QStringLiteral("ORG\\a.pdf"), false, true},
        {QStringLiteral("PIC/P0001.JPG"), false, true},
        {QStringLiteral("a\\b.txt"), false, true},
        {QStringLiteral("a/b"), false, true},
        {QStringLiteral("a\\\\b"), false, true},
        {QStringLiteral("a\\"), false, true},
        {QStringLiteral("a/.x/b"), false, true},
        {QString(), false, false},
        {QStringLiteral("."), false, false},
        {QStringLiteral(".."), false, false},
        {QStringLiteral("..."), false, false},
        {QStringLiteral(".. "), false, false},
        {QStringLiteral(" "), false, false},
        {QStringLiteral("\\etc"), false, false},
        {QStringLiteral("/etc/passwd"), false, false},
        {QStringLiteral("\\\\srv\\s\\a"), false, false},
        {QStringLiteral("..\\a.pdf"), false, false},
        {QStringLiteral("../a"), false, false},
        {QStringLiteral("ORG\\..\\..\\a"), false, false},
        {QStringLiteral("a/./b"), false, false},
        {QStringLiteral("a\\ ..\\b"), false, false},
        {QStringLiteral("a\\.."), false, false},
        {QStringLiteral("a/.. "), false, false},
        {QStringLiteral("C:x.txt"), false, false},
        {QStringLiteral("C:\\x"), false, false},
        {QStringLiteral("D:/a"), false, false},
        {QStringLiteral("a:b"), false, false},
        {QStringLiteral("a") + nul + QStringLiteral("b"), false, false},
        {QStringLiteral("a\\b") + nul, false, false},
        {nul, false, false},
        {QStringLiteral("tab\there"), false, false},
        {QStringLiteral("EXE.\u202EFDP"), false, false},
        {QStringLiteral("ORG\\a\u2067b"), false, false},
        {QStringLiteral("c1\u0085"), false, false},
        {QStringLiteral("line\u2028break.pdf"), false, false},
        {QStringLiteral("ORG\\para\u2029graph"), false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsNameInsideFolder(c.name), c.plain) << qPrintable(c.name);
        // The second argument lets separators through but no step upwards: ORG\a.pdf passes,
        // ORG\..\..\a does not.
        EXPECT_EQ(IsNameInsideFolder(c.name, true), c.below) << qPrintable(c.name);
    }
}

// Characters that change how a text shows without being seen are written as their codes; the
// rest, tab and line breaks included, stay as they are.
TEST(NameRules, HiddenControlsAreShownAsTheirCodes)
{
    // The code stands in the place of the character, so the rest of the name reads in its stored
    // order.
    EXPECT_EQ(ShowHiddenControls(QStringLiteral("写真\u202Egpj.exe")), QStringLiteral("写真<U+202E>gpj.exe"));
    EXPECT_EQ(ShowHiddenControls(QStringLiteral("a\u200Fb\u2066c\u061Cd\u0007e\u009Ff")),
              QStringLiteral("a<U+200F>b<U+2066>c<U+061C>d<U+0007>e<U+009F>f"));
    // These three controls shape a text of several lines, so they must come out unchanged.
    EXPECT_EQ(ShowHiddenControls(QStringLiteral("行1\r\n行2\tタブ")), QStringLiteral("行1\r\n行2\tタブ"));
    EXPECT_FALSE(HasHiddenControls(QStringLiteral("工事 2024-04")));
}

// Every character that breaks a line or turns the text around is refused in a name, replaced in a
// name made for a folder, and shown as its code in a text and in a quoted name; a tab and the line
// breaks a text holds are shown as codes only in a name.
TEST(NameRules, CharactersThatBreakALineOrTurnTheTextAroundAreHiddenControls)
{
    // Line and paragraph breaks, the marks that set or turn the writing direction, and samples of
    // the ordinary control ranges, U+007F among them.
    const char16_t hidden[] = {0x0085, 0x2028, 0x2029, 0x061C, 0x200E, 0x200F, 0x202A, 0x202B, 0x202C,
                               0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069, 0x0001, 0x007F, 0x009F};
    for (const char16_t u : hidden) {
        const QString name = QStringLiteral("報告") + QChar(u) + QStringLiteral("fdp.exe");
        // Padded to four digits and turned to capitals: 0x85 gives <U+0085> and 0x202E gives
        // <U+202E>.
        const QString code = QStringLiteral("<U+%1>").arg(u, 4, 16, QLatin1Char('0')).toUpper();
        EXPECT_TRUE(IsHiddenControl(QChar(u))) << code.toStdString();
        // Asked in the looser mode that allows folders, so the refusal is known to come from the
        // character.
        EXPECT_FALSE(IsNameInsideFolder(name, true)) << code.toStdString();
        // One underscore replaces one character, so the length of the name stays the same.
        EXPECT_EQ(MakeNameInsideFolder(name), QStringLiteral("報告_fdp.exe")) << code.toStdString();
        EXPECT_EQ(ShowHiddenControls(name), QStringLiteral("報告") + code + QStringLiteral("fdp.exe"));
        EXPECT_EQ(ShowControlsInName(name), QStringLiteral("報告") + code + QStringLiteral("fdp.exe"));
    }
    // What shows as it is: a text's own lines, and characters that show no line or direction change.
    for (const char16_t u : {u'\t', u'\n', u'\r', char16_t(0x200B), char16_t(0x2027), char16_t(0x202F), char16_t(0x3000), char16_t(0x00A0)})
        EXPECT_FALSE(IsHiddenControl(QChar(u))) << int(u);
    // The name version is stricter than the text version: tab, carriage return and line feed each
    // become a code, as a name has no lines of its own.
    EXPECT_EQ(ShowControlsInName(QStringLiteral("a\tb\r\nc")), QStringLiteral("a<U+0009>b<U+000D><U+000A>c"));
    EXPECT_EQ(ShowControlsInName(QStringLiteral("提出 データ")), QStringLiteral("提出 データ"));
}

// A file from outside takes a name every project folder holds, on Linux and on Windows alike.
TEST(NameRules, AnOutsideNameIsMadeOneTheFolderRuleTakes)
{
    const struct
    {
        // Each character that cannot stay becomes one underscore, so the six after the q give six
        // of them. A blank is kept inside a normal name but replaced where the name is nothing but
        // dots and blanks, as in the fourth and fifth rows.
        const char *name, *made;
    } cases[] = {
        {"A.XML", "A.XML"},          {"写真 1.JPG", "写真 1.JPG"}, {"a:b.P21", "a_b.P21"}, {"...", "___"},
        {". .", "___"},              {"back\\slash.P21", "back_slash.P21"}, {"q?<>|*\".txt", "q______.txt"},
        {"tab\there", "tab_here"},  {"EXE.\u202EFDP", "EXE._FDP"},
    };
    for (const auto &c : cases) {
        const QString made = MakeNameInsideFolder(QString::fromUtf8(c.name));
        EXPECT_EQ(made, QString::fromUtf8(c.made)) << c.name;
        // Ties the two rules together: whatever the maker returns, the checker must accept as a
        // plain name. A character added to one of them has to be added to the other.
        EXPECT_TRUE(IsNameInsideFolder(made)) << c.name;
    }
    // A chosen file whose Linux name holds a backslash is found as written.
    const QString folder = test::NewScratchFolder(QStringLiteral("src"));
    // On Linux a backslash is an ordinary character in a file name, so this makes one file, not a
    // folder a.
    const QString odd = test::WriteFile(folder + QStringLiteral("/a\\b.P21"), "x");
    // SourceFileInfo must take the path literally; changing the backslash to a separator, as
    // NativePath does, would look for b.P21 in a folder a.
    EXPECT_TRUE(SourceFileInfo(odd).isFile());
    EXPECT_EQ(SourceFileInfo(odd).fileName(), QStringLiteral("a\\b.P21"));
}

TEST(AttributeTests, FilesFoldersAndEmptyTexts)
{
    const QString root = test::NewScratchFolder(QStringLiteral("attr"));
    const QString file = test::WriteFile(root + QStringLiteral("/a.txt"), "x");
    // The leading dot is what makes the file hidden here; no attribute is set.
    const QString hidden = test::WriteFile(root + QStringLiteral("/.h"), "x");

    // A folder satisfies PathExists and PathOrFileExists but not FileExists, which wants a file.
    EXPECT_TRUE(PathExists(root));
    EXPECT_TRUE(PathOrFileExists(root));
    EXPECT_FALSE(FileExists(root));
    EXPECT_TRUE(IsExistingFolder(root));
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(IsExistingFolder(file));
    EXPECT_TRUE(IsHiddenFile(hidden));
    EXPECT_FALSE(IsHiddenFile(file));
    EXPECT_FALSE(IsSystemFile(file));
    EXPECT_TRUE(FileExists(root + QStringLiteral("\\A.TXT")));
    EXPECT_FALSE(PathExists(root + QStringLiteral("/*.txt"))); // a wildcard never names an entry

    EXPECT_FALSE(IsReadOnlyFile(file));
    // Takes the write right away, which is what the read-only test has to notice; it is given back
    // right after the check.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    EXPECT_TRUE(IsReadOnlyFile(file));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // All seven share one signature, so one loop can hold them to the same rule: an empty text and
    // a missing entry give false, even for the tests of a single attribute.
    for (auto test : {PathExists, PathOrFileExists, FileExists, IsExistingFolder, IsReadOnlyFile, IsHiddenFile, IsSystemFile}) {
        EXPECT_FALSE(test(QString()));
        EXPECT_FALSE(test(root + QStringLiteral("/missing")));
    }
}

TEST(FolderCreation, CreateFolderPathMakesEveryLevel)
{
    const QString root = test::NewScratchFolder(QStringLiteral("mk"));
    // Two levels are missing, so creating just the last one would fail.
    EXPECT_TRUE(CreateFolderPath(root + QStringLiteral("\\new\\deeper")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/new/deeper")).isDir());
    EXPECT_TRUE(CreateFolderPath(root + QStringLiteral("\\new\\deeper\\"))); // existing levels left alone

    EXPECT_FALSE(CreateFolderPath(QString()));
    // A relative path is refused outright; the next check makes sure that nothing was created in
    // the current folder either.
    EXPECT_FALSE(CreateFolderPath(QStringLiteral("new\\deeper")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("new")));

    // A file where a level should be is a failure, not a success.
    test::WriteFile(root + QStringLiteral("/file"), "x");
    // The level named file exists but cannot hold sub, so finding it there must not be enough.
    EXPECT_FALSE(CreateFolderPath(root + QStringLiteral("\\file\\sub")));
}

// The probe has to try a write to know the answer, so the checks also look at what it leaves in
// the folder.
TEST(FolderCreation, WritableProbeLeavesNothingBehind)
{
    const QString root = test::NewScratchFolder(QStringLiteral("wr"));
    // A file that is already there must survive with its content, whatever name the probe picks
    // for its own.
    test::WriteFile(root + QStringLiteral("/f1"), "taken");
    EXPECT_TRUE(IsFolderWritable(root));
    EXPECT_EQ(QDir(root).entryList(QDir::Files), QStringList{QStringLiteral("f1")});
    EXPECT_EQ(test::ReadFile(root + QStringLiteral("/f1")), QByteArray("taken"));
    EXPECT_FALSE(IsFolderWritable(root + QStringLiteral("/missing")));
    EXPECT_FALSE(IsFolderWritable(root + QStringLiteral("/f1")));

    const QString locked = root + QStringLiteral("/locked");
    QDir().mkpath(locked);
    // The folder can be read and entered but not written to.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(locked).isWritable()) { // root may write anywhere
        EXPECT_FALSE(IsFolderWritable(locked));
    }
    // Gives the write right back so that the scratch folder can be emptied later.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FileTimesAndTypes, TimesAreReadAndSetInWholeSeconds)
{
    const QString file = test::WriteFile(test::NewScratchFolder(QStringLiteral("tm")) + QStringLiteral("/a.txt"), "x");
    // The 456 milliseconds are there to be dropped: the time read back is 10:20:30 sharp.
    const QDateTime written(QDate(2024, 3, 5), QTime(10, 20, 30, 456));
    const QDateTime accessed(QDate(2024, 3, 6), QTime(8, 0, 1));
    // The three dates are created, accessed and written. The invalid first one passes without
    // making the call fail.
    ASSERT_TRUE(SetFileTimes(file, QDateTime(), accessed, written));

    QDateTime c, a, w;
    ASSERT_TRUE(GetFileTimes(file, c, a, w));
    EXPECT_EQ(w, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(a, accessed);
    // The creation time is expected to equal the written time, although no creation time was set.
    EXPECT_EQ(c, w);

    // A zero date leaves that time as it was.
    ASSERT_TRUE(SetFileTimes(file, QDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
                             QDateTime(QDate(2020, 1, 1), QTime(0, 0))));
    ASSERT_TRUE(GetFileTimes(file, c, a, w));
    // The access time set earlier must survive a call that passes the zero date in its place,
    // while the written time moves to 2020.
    EXPECT_EQ(a, accessed);
    EXPECT_EQ(w, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));

    // A missing file leaves the outputs untouched.
    QDateTime keep(QDate(2001, 1, 1), QTime(1, 1));
    // All three outputs start with a known date, so that an overwritten one can be noticed.
    QDateTime c2 = keep, a2 = keep, w2 = keep;
    EXPECT_FALSE(GetFileTimes(file + QStringLiteral(".missing"), c2, a2, w2));
    EXPECT_EQ(w2, keep);
    EXPECT_FALSE(SetFileTimes(file + QStringLiteral(".missing"), keep, keep, keep));
}

TEST(FileTimesAndTypes, TypeNameOfAMissingFileComesFromItsExtension)
{
    // The file need not exist: the name is made from the extension alone.
    EXPECT_EQ(GetFileTypeName(QStringLiteral("C:\\x\\a.dwg")), QStringLiteral("dwg ファイル"));
    // The explicit length keeps exactly two bytes, neither of which is readable text.
    const QString unknown = test::WriteFile(test::NewScratchFolder() + QStringLiteral("/a.zzq"), QByteArray("\x01\x02", 2));
    // Just asks for some name, because the wording for an existing file of unknown kind is not
    // fixed by this test.
    EXPECT_FALSE(GetFileTypeName(unknown).isEmpty());
}

TEST(FileTimesAndTypes, TypeNamesAreJapaneseAndTheDrawingFormatsAreNamedByTheSystem)
{
    // A QLocale made without arguments is a copy of the current default, kept here so that it can
    // be put back at the end.
    const QLocale before;
    // The names taken from the desktop follow the default locale, so the Japanese texts in the
    // table need it set first.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const struct
    {
        const char *extension;
        const char *name;
    } cases[] = {
        // Formats the system itself knows, whatever the desktop thinks the extension is.
        {"sfc", "SXF 図面ファイル (SFC 形式)"},
        {"P21", "SXF 図面ファイル (P21 形式)"},
        {"dwg", "AutoCAD 図面ファイル"},
        {"jtd", "一太郎文書"},
        // Everything else in the desktop's words, in Japanese.
        {"tif", "TIFF 画像"},
        {"JPG", "JPEG 画像"},
        {"pdf", "PDF ドキュメント"},
        {"zzq", "zzq ファイル"},
    };
    // Extensions are given in mixed case, P21 and JPG among them, and must match all the same.
    for (const auto &c : cases)
        EXPECT_EQ(FileTypeNameOfExtension(QString::fromLatin1(c.extension)), QString::fromUtf8(c.name)) << c.extension;
    const QString drawing = test::WriteFile(test::NewScratchFolder() + QStringLiteral("/D1PL0011.SFC"), "x");
    // A file that exists, with its extension in capitals, must get the same name as the bare
    // extension.
    EXPECT_EQ(GetFileTypeName(drawing), QStringLiteral("SXF 図面ファイル (SFC 形式)"));
    // The default locale holds for the whole process; left changed, it would reach the tests that
    // run after this one.
    QLocale::setDefault(before);
}

TEST(TempFileNames, NumberedAndCreatedNames)
{
    // The number is the room the caller has for the text. 1024 is enough, while 3 is too little
    // and gives an empty text instead of a shortened path.
    const QString temp = GetTempFolder(1024);
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(temp.endsWith(u'/'));
    EXPECT_TRUE(GetTempFolder(3).isEmpty());

    // With number 0 the function picks a free name and creates the file, so the test has to remove
    // it.
    const QString created = CreateTempFileName(1024, QStringLiteral("~tmx"), 0);
    ASSERT_FALSE(created.isEmpty());
    EXPECT_TRUE(QFileInfo(created).isFile());
    // Looks at the first three characters of the prefix and makes no claim about the x after them.
    EXPECT_TRUE(GetFileNamePart(created).startsWith(QStringLiteral("~tm")));
    EXPECT_TRUE(created.endsWith(QStringLiteral(".tmp")));
    QFile::remove(created);

    const QString folder = test::NewScratchFolder(QStringLiteral("tmpin"));
    // Any other number goes into the name as it is, in hexadecimal: 0x1AB gives ~tm1AB.tmp. No
    // file is created then, as the check below shows.
    const QString named = CreateTempFileNameIn(folder, 1024, QStringLiteral("~tm"), 0x1AB);
    EXPECT_EQ(named, folder + QStringLiteral("/~tm1AB.tmp"));
    EXPECT_FALSE(QFileInfo::exists(named));
    // A folder that does not exist falls back to the temporary folder.
    EXPECT_TRUE(CreateTempFileNameIn(folder + QStringLiteral("/missing"), 1024, QStringLiteral("~tm"), 1)
                    .startsWith(temp));
}

TEST(SystemPathServices, RelativeShortAndSpecialFolders)
{
    // Comes back as it went in, blank included.
    EXPECT_EQ(GetShortPath(QStringLiteral("/a/b c")), QStringLiteral("/a/b c"));
    EXPECT_EQ(GetRelativePath(QStringLiteral("/p/q"), QStringLiteral("/p/q/r/s.txt")), QStringLiteral(".\\r\\s.txt"));
    // One level up from /p/q reaches /p, which holds x.txt.
    EXPECT_EQ(GetRelativePath(QStringLiteral("/p/q"), QStringLiteral("/p/x.txt")), QStringLiteral("..\\x.txt"));
    EXPECT_TRUE(GetRelativePath(QString(), QStringLiteral("/p")).isEmpty());

    EXPECT_TRUE(GetSpecialFolderPath(csidl::Personal).startsWith(test::Home()));
    // An id that names no folder gives an empty text.
    EXPECT_TRUE(GetSpecialFolderPath(0x7777).isEmpty());
}

TEST(DiskFigures, FiguresOfAnExistingAndAMissingDisk)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("disk"));
    EXPECT_GT(GetDiskFreeBytes(folder), 0);
    // A folder yet to be made lies on the disk of its nearest existing level.
    EXPECT_GT(GetDiskFreeBytes(folder + QStringLiteral("\\not\\yet")), 0);
    // The value is optional, so it is asserted before the next line reads it.
    ASSERT_TRUE(GetDiskTotalBytes(folder).has_value());
    EXPECT_GE(*GetDiskTotalBytes(folder), GetDiskFreeBytes(folder));
    EXPECT_TRUE(GetDiskFreeBytesForUser(folder).has_value());
    EXPECT_TRUE(IsDriveReady(folder));
    EXPECT_EQ(GetDriveTypeCode(folder), drive::Fixed);
    EXPECT_EQ(GetDriveTypeName(folder), QStringLiteral("ハード ディスク"));
    const int sector = GetBytesPerSector(folder);
    // A sector size must be a power of two. sector & (sector - 1) clears the lowest set bit, so it
    // is 0 for 4096 but 512 for 768.
    EXPECT_TRUE(sector >= 512 && (sector & (sector - 1)) == 0) << sector;

    // No root, no drive: the neutral results.
    for (const QString &none : {QString(), QStringLiteral("relative\\x"), QStringLiteral("Q:\\nowhere")}) {
        EXPECT_EQ(GetDiskFreeBytes(none), 0);
        EXPECT_FALSE(GetDiskTotalBytes(none).has_value());
        EXPECT_FALSE(GetDiskFreeBytesForUser(none).has_value());
        EXPECT_FALSE(IsDriveReady(none));
        EXPECT_EQ(GetDriveTypeCode(none), drive::Unknown);
        EXPECT_TRUE(GetDriveTypeName(none).isEmpty());
        // Never 0, so a caller can go on to divide or round by it without a test of its own.
        EXPECT_EQ(GetBytesPerSector(none), 512);
    }
}

TEST(DiskFigures, ClusterProbeIsRemoved)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("cl"));
    const qint64 size = MeasureClusterSize(folder);
    // The upper bound is 512 KB, and 0 stands for no usable measure.
    EXPECT_TRUE(size >= 0 && size <= 524288) << size; // other writers on the disk may spoil a measure
    // Holds whether or not a measure was obtained.
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(MeasureClusterSize(folder + QStringLiteral("/missing")), 0);
}

TEST(SharedFileSystemObject, FoldersFilesAndDrives)
{
    const QString root = test::NewScratchFolder(QStringLiteral("fso"));
    test::WriteFile(root + QStringLiteral("/b.txt"), "12345");
    test::WriteFile(root + QStringLiteral("/A.txt"), "1");
    test::WriteFile(root + QStringLiteral("/Sub/c.txt"), "1");

    FileSystemObject &fso = GetFileSystemObject();
    // Both calls must return the same object, not equal copies.
    EXPECT_EQ(&fso, &GetFileSystemObject());
    // The trailing backslash must not keep the folder from being found.
    const auto folder = fso.GetFolder(root + QStringLiteral("\\"));
    ASSERT_TRUE(folder.has_value());
    const auto files = folder->Files();
    // Two, not three: the file in Sub is not counted. The checks by index below also need the list
    // sorted with A.txt before b.txt.
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].Name, QStringLiteral("A.txt"));
    // The size is in bytes, five for the text 12345.
    EXPECT_EQ(files[1].Size, 5);
    ASSERT_EQ(folder->SubFolders().size(), 1);
    EXPECT_EQ(folder->SubFolders()[0].Files().size(), 1);

    EXPECT_TRUE(fso.GetFile(root + QStringLiteral("\\B.TXT")).has_value());
    // A folder is not handed out as a file, nor a file as a folder in the line after.
    EXPECT_FALSE(fso.GetFile(root).has_value());
    EXPECT_FALSE(fso.GetFolder(root + QStringLiteral("/b.txt")).has_value());
    const auto drive = fso.GetDrive(root);
    ASSERT_TRUE(drive.has_value());
    EXPECT_TRUE(drive->IsReady);
    EXPECT_GT(drive->TotalSize, 0);
    EXPECT_FALSE(fso.GetDrive(QStringLiteral("relative")).has_value());

    // From here on the object is asked for afresh and the earlier reference is left alone; a call
    // after the release must find a working object again.
    ReleaseFileSystemObject();
    EXPECT_TRUE(GetFileSystemObject().FolderExists(root));
}

} // namespace
