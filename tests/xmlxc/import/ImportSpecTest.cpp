// The special-provision files of a delivery are listed by name whatever order the folder gives them,
// hidden files and links left out; a missing folder lists nothing and is no failure.
#include "xmlxc/import/ImportSPEC.h"

#include "ImportTestProject.h"

#include <QFile>

using namespace dt;

namespace DT_FILE_LOCAL {

class ImportSpecTest : public test::ImportProject
{
};

TEST_F(ImportSpecTest, FilesAreNumberedByNameAndListedForTheCopy)
{
    for (const QString &name : {QStringLiteral("SPEC03.PDF"), QStringLiteral("SPEC01.PDF"), QStringLiteral("SPEC02.DOC"), QStringLiteral(".hidden")})
        test::WriteFile(medium + QStringLiteral("/DRAWINGS/SPEC/") + name, "x");
    test::WriteFile(medium + QStringLiteral("/outside.txt"), "secret");
    ASSERT_TRUE(QFile::link(medium + QStringLiteral("/outside.txt"), medium + QStringLiteral("/DRAWINGS/SPEC/LINK.PDF")));
    ImportSPEC reader;
    reader.setDirSPEC(medium + QStringLiteral("\\drawings\\spec"));
    reader.setDatabaseFile(database);
    ASSERT_TRUE(reader.ImportSPECFiles());
    EXPECT_EQ(rows(QStringLiteral("SELECT id, FileName, vno FROM tDRAWING_S_SPECFILES ORDER BY id")),
              (QStringList{QStringLiteral("1|SPEC01.PDF|1"), QStringLiteral("2|SPEC02.DOC|2"), QStringLiteral("3|SPEC03.PDF|3")}));
    ASSERT_EQ(reader.Files().Count(), 3);
    EXPECT_EQ(reader.Files().Item(1)->SrcFileName, QStringLiteral("\\DRAWINGS\\SPEC\\SPEC01.PDF"));
    EXPECT_EQ(reader.Files().Item(1)->FileName, project + QStringLiteral("\\DRAWINGS\\SPEC\\SPEC01.PDF"));

    ImportSPEC none;
    none.setDirSPEC(medium + QStringLiteral("/NONE"));
    none.setDatabaseFile(database);
    EXPECT_TRUE(none.ImportSPECFiles());
    EXPECT_EQ(none.Files().Count(), 0);
}

// A file named with a control character is told, with the character's code, and not read: it gets
// no row, which would name a file the copy leaves behind. The others are numbered without a gap.
TEST_F(ImportSpecTest, AFileNamedWithAControlCharacterIsToldAndGetsNoRow)
{
    for (const QString &name : {QStringLiteral("SPEC\aBEL.PDF"), QStringLiteral("SPEC\tTAB.PDF"), QStringLiteral("SPEC01.PDF")})
        test::WriteFile(medium + QStringLiteral("/DRAWINGS/SPEC/") + name, "x");
    ImportSPEC reader;
    reader.setDirSPEC(medium + QStringLiteral("/DRAWINGS/SPEC"));
    reader.setDatabaseFile(database);
    ASSERT_TRUE(reader.ImportSPECFiles());
    EXPECT_EQ(rows(QStringLiteral("SELECT id, FileName, vno FROM tDRAWING_S_SPECFILES ORDER BY id")), QStringList{QStringLiteral("1|SPEC01.PDF|1")});
    ASSERT_EQ(reader.Files().Count(), 1);
    EXPECT_EQ(reader.Files().Item(1)->SrcFileName, QStringLiteral("\\DRAWINGS\\SPEC\\SPEC01.PDF"));
    QStringList told;
    for (const CErrorLog &line : reader.ErrorLogs())
        told << line.ErrCustomMessage();
    EXPECT_EQ(told, (QStringList{
                        QStringLiteral("SPEC のファイル名「SPEC<U+0007>BEL.PDF」は表示を乱す制御文字を含んでいるため読み込みません。提出データを確認してください。"),
                        QStringLiteral("SPEC のファイル名「SPEC<U+0009>TAB.PDF」は表示を乱す制御文字を含んでいるため読み込みません。提出データを確認してください。"),
                    }));
}

} // namespace
