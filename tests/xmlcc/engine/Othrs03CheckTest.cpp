// The other documents of the 03 family: a sound list and the sub-folders and documents it keeps,
// each seeded fault with its finding placed by sub-folder and document, serials that belong to one
// original file each, and the driver's choice of checker.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/engine/CheckFindings.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/engine/CheckOTHRS03.h"
#include "xmlcc/engine/CheckUnitC.h"

#include <QDir>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;


// Each builder wraps the output of the one before it: original files go into a document, documents
// into a sub-folder, and sub-folders into the whole list. The fixture writes that list and three
// original files into the scratch folder, runs the caller's checker over them and flattens its
// error log into findings. Tests compare the whole list of findings, so an extra one or a changed
// order fails too. The records are read from the same checker afterwards, so it has to outlive the
// run.
QString OrgFile03(const QString &serial, const QString &name = QStringLiteral("ORG01_01.PDF"))
{
    // A null serial leaves the element out altogether, which is how the case without a serial is
    // made; any other string, even an empty one, writes the element.
    return Element(QStringLiteral("オリジナルファイル情報"),
             (serial.isNull() ? QString() : Element(QStringLiteral("シリアル番号"), serial))
                 + Element(QStringLiteral("オリジナルファイル名"), name)
                 + Element(QStringLiteral("オリジナルファイル作成ソフトバージョン情報"), QStringLiteral("Acrobat"))
                 + Element(QStringLiteral("オリジナルファイル内容"), QStringLiteral("報告書")));
}

// An empty argument gives a document without an original-file block; several blocks are passed by
// joining them.
QString Document03(const QString &files)
{
    return Element(QStringLiteral("その他資料情報"), Element(QStringLiteral("資料名"), QStringLiteral("履行報告")) + files);
}

QString Folder(const QString &name, const QString &documents)
{
    return Element(QStringLiteral("サブフォルダ情報"), Element(QStringLiteral("その他サブフォルダ名"), name) + documents);
}

// The header declares Shift_JIS, so the text has to be converted to code page 932 before it is
// written, as the fixture does.
QString Othrs(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<othrsdata DTD_version=\"03\">") + body
           + QStringLiteral("</othrsdata>\r\n");
}

class Othrs03CheckTest : public XmlccTest
{
protected:
    CheckFindings check(CheckOTHRS03 &checker, const QString &body)
    {
        const QString dir = folder + QStringLiteral("/OTHRS");
        // ORG01_01.PDF is written under both sub-folders and ORG01_02.PDF under ORG001 only. A
        // case that names another file, such as X.PDF, gets a "not found" finding as well.
        for (const char *name : {"ORG001/ORG01_01.PDF", "ORG001/ORG01_02.PDF", "ORG002/ORG01_01.PDF"})
            WriteFile(dir + QLatin1Char('/') + QLatin1String(name), "x");
        checker.setFileName(WriteFile(dir + QStringLiteral("/OTHRS.XML"), codepage::ToCP932(Othrs(body))));
        checker.setStandardType(6);
        checker.setAllowedRoots({QDir(folder).absolutePath()});
        // The result is true for the faulty lists too: it tells that the check ran, while the
        // faults are found only in the error log.
        EXPECT_TRUE(checker.Check());
        CheckFindings out;
        // The last two numbers place the finding by sub-folder and document. Documents are counted
        // across sub-folders, so the only document of the second sub-folder is reported as 2, 2.
        for (const CErrorLog &log : *checker.ErrorLogs())
            out.push_back({log.ErrCustomMessage(), log.ErrTagID(), log.ErrSubTagID(), log.ErrInfoID(), log.ErrSubInfoID()});
        return out;
    }
};

TEST_F(Othrs03CheckTest, ASoundListGivesNoFindingAndKeepsEachSubFolderWithItsDocumentsAndFiles)
{
    CheckOTHRS03 checker;
    EXPECT_EQ(check(checker, Folder(QStringLiteral("ORG001"),
                                    Document03(OrgFile03(QStringLiteral("1")) + OrgFile03(QStringLiteral("2"), QStringLiteral("ORG01_02.PDF"))))
                                 + Folder(QStringLiteral("ORG002"), Document03(OrgFile03(QStringLiteral("3"))))),
              CheckFindings{});
    const CSubFolderInfos &folders = checker.OthrsInfoDt();
    ASSERT_EQ(folders.Count(), 2);
    // The string key joins "K" and the running number, while the integer overload used below
    // counts from 1; both reach the second sub-folder here.
    EXPECT_EQ(folders.Item(QStringLiteral("K2"))->SubFolderName, QStringLiteral("ORG002"));
    // Documents are numbered over the whole file, original files likewise.
    const COthrsInfo *second = folders.Item(2)->OthrsInfo.Item(QStringLiteral("K2"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->DataName, QStringLiteral("履行報告"));
    ASSERT_TRUE(second->OrgFileInfo.Item(QStringLiteral("3")));
    EXPECT_EQ(second->OrgFileInfo.Item(QStringLiteral("3"))->SerialNo, QStringLiteral("3"));
    EXPECT_EQ(folders.Item(1)->OthrsInfo.Item(1)->OrgFileInfo.Count(), 2);
    // This list is flat over all sub-folders: two files from ORG001 and one from ORG002 make
    // three.
    ASSERT_EQ(checker.OriginalFiles().Count(), 3);
    EXPECT_EQ(checker.OriginalFiles().Item(3)->FileID, 3);
}

TEST_F(Othrs03CheckTest, EachSeededFaultGivesItsFindingPlacedBySubFolderAndDocument)
{
    const QString sound = Document03(OrgFile03(QStringLiteral("1")));
    // Cases change one thing in an otherwise sound list. The badly named sub-folder ORG01A also
    // holds a file that was not written, and its expected list fixes the order: the missing file
    // comes before the folder name.
    struct Case
    {
        const char *what;
        QString body;
        CheckFindings expected;
    } cases[] = {
        {"no sub-folder", QString(), {{QStringLiteral("サブフォルダ情報を記入して下さい。"), 7, 0, 0, 0}}},
        {"two sub-folders of one name", Folder(QStringLiteral("ORG001"), sound) + Folder(QStringLiteral("ORG001"), Document03(OrgFile03(QStringLiteral("2"), QStringLiteral("ORG01_02.PDF")))),
         {{QStringLiteral("その他サブフォルダ名 'ORG001' が重複しています。"), 38, 13, 2, 2}}},
        {"name against the rule", Folder(QStringLiteral("ORG01A"), Document03(OrgFile03(QStringLiteral("1"), QStringLiteral("X.PDF")))),
         {{QStringLiteral("ファイル 'X.PDF' が見つかりません。"), 7, 0, 1, 1},
          {QStringLiteral("その他サブフォルダ名[ORG01A]は命名規則に準拠していません。"), 38, 13, 1, 1}}},
        {"no document", Folder(QStringLiteral("ORG001"), QString()),
         {{QStringLiteral("その他資料情報が一つも記入されていません。その他資料情報を記入するか、未使用のサブフォルダは削除して下さい"), 38, 0, 1, 0}}},
        {"one serial in two sub-folders", Folder(QStringLiteral("ORG001"), Document03(OrgFile03(QStringLiteral("3")))) + Folder(QStringLiteral("ORG002"), Document03(OrgFile03(QStringLiteral("3")))),
         {{QStringLiteral("シリアル番号 '3' が重複しています。"), 7, 0, 2, 2}}},
        {"leading zero", Folder(QStringLiteral("ORG001"), Document03(OrgFile03(QStringLiteral("012")))),
         {{QStringLiteral("シリアル番号の先頭に '0' を付けてはいけません。"), 7, 0, 1, 1}}},
        {"no original file", Folder(QStringLiteral("ORG001"), Document03(QString())),
         {{QStringLiteral("オリジナルファイル情報を記入して下さい。"), 38, 5, 1, 1}}},
        // A block without its own serial is not filed under the serial of the block before it.
        {"original file without a serial", Folder(QStringLiteral("ORG001"), Document03(OrgFile03(QStringLiteral("1")) + OrgFile03(QString(), QStringLiteral("ORG01_02.PDF")))),
         {{QStringLiteral("シリアル番号を記入して下さい。"), 38, 1, 1, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps files written by an earlier case out of the lookup.
        folder = NewScratchFolder(QStringLiteral("x"));
        CheckOTHRS03 checker;
        EXPECT_EQ(check(checker, c.body), c.expected);
        // The case is picked by its description, so the two texts must change together. Of its two
        // blocks only the one with serial 1 may be kept, both in the flat list and under the
        // document.
        if (QLatin1String(c.what) == QLatin1String("original file without a serial")) {
            EXPECT_EQ(checker.OriginalFiles().Count(), 1);
            EXPECT_EQ(checker.OthrsInfoDt().Item(1)->OthrsInfo.Item(1)->OrgFileInfo.Count(), 1);
        }
    }
}

TEST_F(Othrs03CheckTest, TheDriverPicksThe03FamilyForEveryOtherIndexStandard)
{
    // The temporary checker lives until the end of the statement, so the cast pointer may be
    // tested here but not stored.
    EXPECT_TRUE(dynamic_cast<CheckOTHRS03 *>(CreateChecker(CheckDocument::Othrs, 6).get()));
    EXPECT_TRUE(dynamic_cast<CheckOTHRS03 *>(CreateChecker(CheckDocument::Othrs, 11).get()));
}

} // namespace
} // namespace dt::test
