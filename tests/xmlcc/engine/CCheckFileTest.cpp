// The content check of one file: text scanned as code page 932, documents through the converter of
// the install folder, pictures passed unopened, other types reported as not examined.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/engine/CCheckFile.h"
#include "platform/codepage/CodePage932.h"
#include "sxf/SxfTestSupport.h"

#include "platform/fs/RunFolder.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <sys/stat.h>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

class CCheckFileTest : public XmlccTest
{
protected:
    QString write(const QString &name, const QString &text)
    {
        return WriteFile(folder + u'/' + name, codepage::ToCP932(text));
    }
    int check(const QString &path, CCheckFile &file)
    {
        file.setFilePath(path);
        return file.CheckFile();
    }
};

TEST_F(CCheckFileTest, TextFilesReportEachFlaggedCharacterOnceInOrderOfFirstUse)
{
    CCheckFile file;
    const QString path = write(QStringLiteral("A.TXT"), QStringLiteral("ｱｲｳ 本文\r\n①②\r\n\r\nｱ①\r\n"));
    EXPECT_EQ(check(path, file), check_file::Checked);
    EXPECT_EQ(file.ReturnMsg(), QStringLiteral("「ｱ」「ｲ」「ｳ」「①」「②」"));

    CCheckFile clean;
    EXPECT_EQ(check(write(QStringLiteral("b.xml"), QStringLiteral("<a>plain ASCII 漢字かなカナ</a>")), clean),
              check_file::Checked);
    EXPECT_EQ(clean.ReturnMsg(), QString());
}

TEST_F(CCheckFileTest, EveryFlaggedSetIsFoundInText)
{
    CCheckFile file;
    // Full-width digit, letter and symbol, an IBM extension kanji, a user-defined code.
    QByteArray bytes = codepage::ToCP932(QStringLiteral("１Ａ（"));
    bytes += QByteArray("\xFA\x5C", 2); // 纊 (IBM extension)
    bytes += QByteArray("\xF0\x40", 2); // user-defined area
    WriteFile(folder + QStringLiteral("/c.txt"), bytes);
    EXPECT_EQ(check(folder + QStringLiteral("/c.txt"), file), check_file::Checked);
    const QString found = file.ReturnMsg();
    EXPECT_TRUE(found.startsWith(QStringLiteral("「１」「Ａ」「（」"))) << found.toStdString();
    EXPECT_EQ(found.count(QStringLiteral("「")), 5);
}

TEST_F(CCheckFileTest, PicturesOtherTypesAndMissingFiles)
{
    CCheckFile picture;
    EXPECT_EQ(check(WriteFile(folder + QStringLiteral("/drawing.JPG"), "\xFF\xD8 not read"), picture),
              check_file::Checked);
    EXPECT_EQ(picture.ReturnMsg(), QString());

    CCheckFile rtf;
    EXPECT_EQ(check(write(QStringLiteral("notes.rtf"), QStringLiteral("①")), rtf), check_file::NotChecked);
    EXPECT_EQ(rtf.TypeMsg(), QStringLiteral("のファイル内容のチェックは行いませんでした。"));

    CCheckFile missing;
    EXPECT_EQ(check(folder + QStringLiteral("/none.txt"), missing), check_file::NotChecked);
    EXPECT_EQ(missing.TypeMsg(), QString());

    CCheckFile sxf;
    EXPECT_EQ(check(write(QStringLiteral("D0PL001Z.P21"), QStringLiteral("ISO-10303-21;")), sxf), check_file::Failed);
}

TEST_F(CCheckFileTest, SxfDrawingsAreCheckedByTheLayerCheckerAndFailWithoutIt)
{
    const QString drawing = WriteFile(folder + QStringLiteral("/D0PL001Z.SFC"),
                                      SfcDrawing({QStringLiteral("X-ABC"), QStringLiteral("D-WORK")}, QStringLiteral("②")));
    CCheckFile sxf;
    sxf.setStandardTypeDrawing(5);
    EXPECT_EQ(check(drawing, sxf), check_file::Checked);
    EXPECT_EQ(sxf.ErrLayer(), QStringLiteral("「X-ABC」"));
    EXPECT_EQ(sxf.DisscussLayer(), QStringLiteral("「D-WORK」"));
    EXPECT_EQ(sxf.ReturnMsg(), QStringLiteral("「②」"));

    // An install folder without the layer checker: the check could not run.
    StoreText(QStringLiteral("Common"), QStringLiteral("Path"), NewScratchFolder(QStringLiteral("app")));
    detail::ResetAppIdentityCaches();
    CCheckFile absent;
    EXPECT_EQ(check(drawing, absent), check_file::Failed);
    EXPECT_EQ(absent.ErrLayer(), QString());
}

TEST_F(CCheckFileTest, APipeIsNeverOpenedForReading)
{
    const QString fifo = folder + QStringLiteral("/pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    CCheckFile file;
    EXPECT_EQ(check(fifo, file), check_file::Failed);
}

TEST_F(CCheckFileTest, DocumentsAreReadThroughTheConverter)
{
    const QString html = write(QStringLiteral("page.HTM"),
                               QStringLiteral("<html><head><meta charset=\"Shift_JIS\"><title>ﾀｲﾄﾙ</title></head>"
                                              "<body><p class=\"Ａ\">本文①</p></body></html>"));
    CCheckFile file;
    EXPECT_EQ(check(html, file), check_file::Checked);
    EXPECT_EQ(file.ReturnMsg(), QStringLiteral("「ﾀ」「ｲ」「ﾄ」「ﾙ」「①」"));
    EXPECT_EQ(file.TypeMsg(), QStringLiteral("一部のプログラムが起動しなかったため"));
    // The private copy and its text are gone; the original stays.
    EXPECT_TRUE(QFile::exists(html));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/page.txt")));
}

TEST_F(CCheckFileTest, PdfTextIsReadAndAnUnreadableDocumentFails)
{
    // The smallest PDF that a text extractor reads: one page showing "Hello".
    const QByteArray pdf =
        "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
        "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Resources<</Font<</F1 4 0 R>>>>/Contents 5 0 R>>endobj\n"
        "4 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\n"
        "5 0 obj<</Length 37>>stream\nBT /F1 12 Tf 20 100 Td (Hello) Tj ET\nendstream endobj\n"
        "trailer<</Root 1 0 R>>\n%%EOF\n";
    CCheckFile file;
    EXPECT_EQ(check(WriteFile(folder + QStringLiteral("/SPEC.PDF"), pdf), file), check_file::Checked);
    EXPECT_EQ(file.ReturnMsg(), QString());

    CCheckFile broken;
    EXPECT_EQ(check(WriteFile(folder + QStringLiteral("/broken.xls"), "not a workbook"), broken), check_file::Failed);
}

// Run as a child of the next test: checks a document through a converter that takes its time, in
// the temporary folder it is given, until it is killed.
TEST_F(CCheckFileTest, KilledChild)
{
    const QString temp = qEnvironmentVariable("DT_CHECK_TEMP");
    if (temp.isEmpty())
        GTEST_SKIP() << "runs only as the check the next test kills";
    qputenv("TMPDIR", temp.toLocal8Bit());
    const QString app = NewScratchFolder(QStringLiteral("app"));
    // The converter tells the parent it has started (the file named in its environment), then takes
    // its time.
    const QString converter = WriteFile(app + u'/' + DocumentConverterName(), "#!/bin/sh\n: > \"$DT_CHECK_STARTED\"\nsleep 20\n");
    QFile::setPermissions(converter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    StoreText(QStringLiteral("Common"), QStringLiteral("Path"), app);
    detail::ResetAppIdentityCaches();
    CCheckFile file;
    file.setFilePath(write(QStringLiteral("spec.htm"), QStringLiteral("<p>本文</p>")));
    std::fputs("checking\n", stdout);
    std::fflush(stdout);
    file.CheckFile();
}

TEST_F(CCheckFileTest, WhatACheckKilledWhileTheConverterRunsLeftGoesAtTheNextStart)
{
    const QString temp = NewScratchFolder(QStringLiteral("temp"));
    const QString started = NewScratchFolder(QStringLiteral("started")) + QStringLiteral("/converter");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DT_CHECK_TEMP"), temp);
    env.insert(QStringLiteral("DT_CHECK_STARTED"), started);
    StartChildTest(child, QStringLiteral("CCheckFileTest.KilledChild"), env);
    QByteArray out;
    while (!out.contains("checking") && child.waitForReadyRead(kStateWaitMs))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("checking")) << out.constData();
    // Killed while the converter runs: the copy is made before the converter starts.
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(started); })) << "the converter never started";
    ASSERT_EQ(child.state(), QProcess::Running);
    child.kill();
    child.waitForFinished();
    ASSERT_FALSE(QDir(temp).isEmpty()); // the check's copy of the document
    fs::RemoveAbandonedRunFolders(temp); // as the next start does
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(CCheckFileTest, AMissingConverterIsReportedAsSuch)
{
    StoreText(QStringLiteral("Common"), QStringLiteral("Path"), NewScratchFolder(QStringLiteral("app")));
    detail::ResetAppIdentityCaches();
    CCheckFile file;
    EXPECT_EQ(check(write(QStringLiteral("spec.pdf"), QStringLiteral("%PDF-1.4")), file), check_file::ProgramMissing);
    EXPECT_EQ(file.TypeMsg(), QStringLiteral("一部のプログラムが起動しなかったため"));
}

} // namespace
} // namespace dt::test
