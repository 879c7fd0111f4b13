// The special-provision files named SPECnn in order, the page listing them and the check list, each
// compared with its golden file, and where the naming range ends.
#include "xmlxc/export/ExportSpec.h"

#include "xmlcc/engine/CheckSPEC.h"
#include "xmlxc/export/ExportTestProject.h"

#include <QFileInfo>

using namespace dt;

namespace DT_FILE_LOCAL {

class ExportSpecTest : public test::ExportProject
{
protected:
    void add(int id, const QString &name, int vno)
    {
        // OutputFileName is left out, so a row starts without a delivery name. Binding the values
        // keeps backslashes and control characters out of the SQL text.
        exec(QStringLiteral("INSERT INTO tDRAWING_S_SPECFILES (ID, FileName, vno) VALUES (?, ?, ?)"), {id, name, vno});
    }

    // a.pdf and b.doc on disk, c (no extension) missing, and a name that leaves the folder; the
    // rows are taken in id order whatever their display order.
    void fill()
    {
        // The first two rows have their display numbers swapped, so an export sorted by vno would
        // give SPEC01 to b.doc and fail the expected names.
        add(1, QStringLiteral("a.pdf"), 2);
        add(2, QStringLiteral("b.doc"), 1);
        add(3, QStringLiteral("..\\c"), 3);
        add(4, QStringLiteral("c"), 4);
        test::WriteFile(project + QStringLiteral("/DRAWINGS/SPEC/a.pdf"), "pdf");
        test::WriteFile(project + QStringLiteral("/DRAWINGS/SPEC/b.doc"), "word!");
    }

    std::unique_ptr<ExportSpec> run(bool check = false)
    {
        // The settings go in before CreateSPECFiles, which does the work with them. It is expected
        // to return true even when single files are refused; those are told in the messages, which
        // each test compares for itself.
        auto spec = std::make_unique<ExportSpec>();
        spec->setStandardType(6);
        spec->setDataCheck(check);
        spec->setSaveFolder(out + QStringLiteral("\\"));
        spec->setDatabaseFile(GetProjectDBPath());
        EXPECT_TRUE(spec->CreateSPECFiles()) << Messages(*spec).join(u'\n').toStdString();
        return spec;
    }
};

TEST_F(ExportSpecTest, TheFilesAreNamedListedAndShownOnThePage)
{
    fill();
    auto spec = run();
    EXPECT_EQ(Messages(*spec), QStringList{QStringLiteral(
                                   "発注図面の特記仕様書ファイル名 '../c' はフォルダの外を指しているため、提出データに出力できませんでした。")});
    // A refused row gets no name and uses up no number: the third row stays empty and the fourth
    // becomes SPEC03, not SPEC04. Extensions are put in upper case.
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tDRAWING_S_SPECFILES ORDER BY ID")),
              (QStringList{QStringLiteral("SPEC01.PDF"), QStringLiteral("SPEC02.DOC"), QString(), QStringLiteral("SPEC03.C")}));
    ASSERT_EQ(spec->Files().Count(), 3);
    const CFile *first = spec->Files().Item(1);
    EXPECT_EQ(first->FileName, QStringLiteral("\\DRAWINGS\\SPEC\\SPEC01.PDF"));
    EXPECT_EQ(first->SrcFileName, project + QStringLiteral("\\DRAWINGS\\SPEC\\a.pdf"));
    EXPECT_EQ(first->Category, category::Drawings);
    EXPECT_EQ(first->MediaNo, 1);
    EXPECT_EQ(first->SerialNo, 0);
    EXPECT_EQ(spec->Files().Item(3)->FileLen, 0); // missing: listed without size
    // The 3 bytes of a.pdf and the 5 of b.doc; the missing c adds nothing.
    EXPECT_EQ(spec->NeedSpace(), 3 + 5);
    // Out of check mode no list for the check is written.
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/DRAWINGS/SPEC/xmlSpecFileList.log")));

    const QString page = out + QStringLiteral("/SPECLIST.HTM");
    ASSERT_TRUE(spec->SaveSpecList(page));
    expectGolden(page, QStringLiteral("SPECLIST.HTM"));
}

TEST_F(ExportSpecTest, TheCheckModeListsEverySourceForTheCheckAndWritesNothingIntoTheProject)
{
    fill();
    // Every row first gets a value the export would not produce, so that a write to this column in
    // check mode would show below.
    exec(QStringLiteral("UPDATE tDRAWING_S_SPECFILES SET OutputFileName = 'OLD'"));
    auto spec = run(true);
    expectGoldenBytes(withoutProjectFolder(test::ReadFile(out + QStringLiteral("/DRAWINGS/SPEC/xmlSpecFileList.log"))),
                      QStringLiteral("xmlSpecFileList.log"));
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tDRAWING_S_SPECFILES")), QStringList(4, QStringLiteral("OLD")));
}

TEST_F(ExportSpecTest, TheThreeHundredSixtiethFileAndEveryLaterOneCannotBeNamed)
{
    GetWorkspace()->BeginTrans();
    for (int i = 1; i <= 361; ++i)
        add(i, QStringLiteral("f%1.pdf").arg(i), i);
    GetWorkspace()->CommitTrans();
    auto spec = run(true);
    EXPECT_EQ(spec->Files().Count(), 359);
    // Two characters follow SPEC: 01 to 99 give 99 names, then A0 to Z9 give 26 times 10, or 260,
    // which makes 359. The 100th file is therefore SPECA0 and the 359th SPECZ9, with nothing left
    // for the 360th. The test puts none of these files on disk, which does not keep them from
    // being named.
    EXPECT_EQ(spec->Files().Item(100)->FileName, QStringLiteral("\\DRAWINGS\\SPEC\\SPECA0.PDF"));
    EXPECT_EQ(spec->Files().Item(359)->FileName, QStringLiteral("\\DRAWINGS\\SPEC\\SPECZ9.PDF"));
    EXPECT_EQ(Messages(*spec), (QStringList{
                                   QStringLiteral("発注図面の特記仕様書ファイル 'f360.pdf' の提出データ用ファイル名を作成できませんでした。"),
                                   QStringLiteral("発注図面の特記仕様書ファイル 'f361.pdf' の提出データ用ファイル名を作成できませんでした。"),
                               }));
    const QByteArray list = test::ReadFile(out + QStringLiteral("/DRAWINGS/SPEC/xmlSpecFileList.log"));
    EXPECT_EQ(list.count("\r\n"), 359);
    EXPECT_FALSE(list.contains("f360.pdf"));
}

// Names with control characters, kept from a project made before: the export names each with its
// codes and the reason it cannot deliver it, and the check reading the export's list says the same,
// their files present or not.
TEST_F(ExportSpecTest, ANameWithAControlCharacterIsToldByItsCodesInTheExportAndTheCheck)
{
    add(1, QStringLiteral("SPEC\aBEL.PDF"), 1);
    add(2, QStringLiteral("SPEC\tTAB.PDF"), 2);
    add(3, QStringLiteral("a.pdf"), 3);
    add(4, QStringLiteral("..\\c"), 4);
    // With these files present, their refusal comes from the name and not from a missing source.
    for (const QString &name : {QStringLiteral("SPEC\aBEL.PDF"), QStringLiteral("SPEC\tTAB.PDF"), QStringLiteral("a.pdf")})
        test::WriteFile(project + QStringLiteral("/DRAWINGS/SPEC/") + name, "pdf");

    // The part both messages share: the export ends it in the past tense, the check in the
    // present.
    const QString unfit = QStringLiteral("は表示を乱す制御文字を含んでいるため、提出データに出力");
    EXPECT_EQ(Messages(*run()),
              (QStringList{QStringLiteral("発注図面の特記仕様書ファイル名 'SPEC<U+0007>BEL.PDF' ") + unfit + QStringLiteral("できませんでした。"),
                           QStringLiteral("発注図面の特記仕様書ファイル名 'SPEC<U+0009>TAB.PDF' ") + unfit + QStringLiteral("できませんでした。"),
                           QStringLiteral("発注図面の特記仕様書ファイル名 '../c' はフォルダの外を指しているため、提出データに出力できませんでした。")}));

    auto checked = run(true);
    // Of the four rows only a.pdf is delivered. The check below still learns of the other three,
    // because the list also holds sources refused for their name.
    ASSERT_EQ(checked->Files().Count(), 1);
    xmlcc::CheckSPEC check;
    check.setSPECDirName(out + QStringLiteral("/DRAWINGS/SPEC"));
    check.setAllowedRoots({out, project});
    // True here says only that the check ran through; the three findings are read from ErrorLogs.
    ASSERT_TRUE(check.CheckSPECFiles());
    QStringList findings;
    for (const CErrorLog &line : *check.ErrorLogs())
        findings << line.ErrCustomMessage();
    // The check names a source by its full path, where the export gives the stored name alone.
    const QString folder = QStringLiteral("特記仕様書オリジナルファイル '") + project + QStringLiteral("/DRAWINGS/SPEC/");
    EXPECT_EQ(findings, (QStringList{folder + QStringLiteral("SPEC<U+0007>BEL.PDF' ") + unfit + QStringLiteral("できません。"),
                                     folder + QStringLiteral("SPEC<U+0009>TAB.PDF' ") + unfit + QStringLiteral("できません。"),
                                     folder + QStringLiteral("../c' はフォルダの外を指しているため、提出データに出力できません。")}));
}

TEST_F(ExportSpecTest, WithoutFilesThereIsNoListAndNoPage)
{
    // An empty table is no failure: run expects CreateSPECFiles to succeed, though even in check
    // mode no list is written.
    auto spec = run(true);
    EXPECT_EQ(spec->Files().Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/DRAWINGS/SPEC/xmlSpecFileList.log")));
    EXPECT_FALSE(spec->SaveSpecList(out + QStringLiteral("/SPECLIST.HTM")));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/SPECLIST.HTM")));

    ExportSpec missing;
    // A database path that leads nowhere is a failure, unlike an empty table: the call returns
    // false and leaves one error.
    missing.setDatabaseFile(project + QStringLiteral("\\none\\index.dt"));
    EXPECT_FALSE(missing.CreateSPECFiles());
    EXPECT_EQ(missing.ErrorLogs().Count(), 1);
}

} // namespace
