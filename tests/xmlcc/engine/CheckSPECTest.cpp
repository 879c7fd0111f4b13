// The special-provision files named by the export's list: existence always, date and content
// only when the user's settings ask (never in guideline mode), and no path outside the delivery.
#include "xmlcc/XmlccTestSupport.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/engine/CheckSPEC.h"

#include <QDateTime>
#include <QFile>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

class CheckSPECTest : public XmlccTest
{
protected:
    QStringList run(std::int32_t code, const QStringList &lines)
    {
        const QString spec = folder + QStringLiteral("/DRAWINGS/SPEC");
        WriteFile(spec + QStringLiteral("/xmlSpecFileList.log"), codepage::ToCP932(lines.join(QStringLiteral("\r\n"))));
        CheckSPEC check;
        check.setSPECDirName(spec);
        check.setStandardType(code);
        check.setDateMin(20040101);
        check.setDateMax(20041231);
        check.setAllowedRoots({folder, project});
        EXPECT_TRUE(check.CheckSPECFiles());
        QStringList out;
        for (const CErrorLog &log : *check.ErrorLogs()) {
            EXPECT_EQ(log.ErrTagID(), 2);
            out << log.ErrCustomMessage();
        }
        return out;
    }
    QString specFile(const QString &name, const QByteArray &bytes, const QDate &modified)
    {
        const QString path = WriteFile(project + QStringLiteral("/DRAWINGS/SPEC/") + name, bytes);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(QDateTime(modified, QTime(10, 0)), QFileDevice::FileModificationTime));
        return path;
    }

    QString project = NewScratchFolder(QStringLiteral("project"));
};

TEST_F(CheckSPECTest, InGuidelineModeOnlyExistenceIsTested)
{
    const QString late = specFile(QStringLiteral("S1.txt"), codepage::ToCP932(QStringLiteral("①")), QDate(2005, 1, 1));
    EXPECT_EQ(run(5, {late + QStringLiteral("\tS1.TXT"), QStringLiteral("no tab here"),
                      QStringLiteral("\tEMPTY.PDF"), project + QStringLiteral("/none.pdf\tNONE.PDF")}),
              QStringList({QStringLiteral("特記仕様書オリジナルファイル '' が見つかりません。"),
                           QStringLiteral("特記仕様書オリジナルファイル '") + project
                               + QStringLiteral("/none.pdf' が見つかりません。")}));
}

// The list names its files in upper case and the disk spells them in lower case: the file there is
// found, and the one missing is named wholly as the list gives it.
TEST_F(CheckSPECTest, AFileMissingFromAFolderInAnotherCaseIsNamedAsListed)
{
    WriteFile(project + QStringLiteral("/spec/found.pdf"), "x");
    EXPECT_EQ(run(5, {project + QStringLiteral("/SPEC/FOUND.PDF\tFOUND.PDF"), project + QStringLiteral("/SPEC/NONE.PDF\tNONE.PDF")}),
              QStringList{QStringLiteral("特記仕様書オリジナルファイル '") + project + QStringLiteral("/SPEC/NONE.PDF' が見つかりません。")});
}

TEST_F(CheckSPECTest, TheUsersSettingsAddDateAndContentTests)
{
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("DSDataCheck"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk\\DRAWINGS03"), QStringLiteral("DRSpecDateCheck"), QStringLiteral("1"));
    StoreText(QStringLiteral("xmlchk\\DRAWINGS03"), QStringLiteral("DRSpecCharacterCheck"), QStringLiteral("1"));
    const QString late = specFile(QStringLiteral("S1.txt"), codepage::ToCP932(QStringLiteral("①Ａ")), QDate(2005, 1, 1));
    const QString picture = specFile(QStringLiteral("S2.jpg"), "\xFF\xD8", QDate(2004, 6, 1));
    const QString other = specFile(QStringLiteral("S3.rtf"), "{\\rtf1}", QDate(2004, 6, 1));
    const QStringList lines = {late + QStringLiteral("\tS1.TXT"), picture + QStringLiteral("\tS2.JPG"),
                               other + QStringLiteral("\tS3.RTF")};
    EXPECT_EQ(run(5, lines),
              QStringList({QStringLiteral("特記仕様書オリジナルファイル[S1.txt]の最終更新日が工期内に収まっていません。"),
                           QStringLiteral("特記仕様書オリジナルファイル[S1.txt]内で利用禁止文字「①」「Ａ」が使用されています。"),
                           QStringLiteral("特記仕様書オリジナルファイル[S3.rtf]のファイル内容のチェックは行いませんでした。")}));
    // Codes without a settings key of their own keep both tests off.
    EXPECT_TRUE(run(4, lines).isEmpty());
}

TEST_F(CheckSPECTest, APathOutsideTheDeliveryAndProjectIsNotOpened)
{
    const QString outside = WriteFile(NewScratchFolder(QStringLiteral("other")) + QStringLiteral("/S9.txt"), "x");
    const QString found = run(5, {outside + QStringLiteral("\tS9.TXT")}).value(0);
    EXPECT_TRUE(found.startsWith(QStringLiteral("特記仕様書オリジナルファイル '") + outside)) << found.toStdString();
    EXPECT_TRUE(found.endsWith(QStringLiteral("チェックしませんでした。")));
    EXPECT_TRUE(run(5, {project + QStringLiteral("/DRAWINGS/SPEC/../../../x\tX")}).value(0).endsWith(
        QStringLiteral("が見つかりません。")));
}

// The list's names are outside input: each control character in one is quoted as its code, so that
// no name shows other than it is, wherever a line names the file.
TEST_F(CheckSPECTest, ControlCharactersInTheListsNamesShowAsTheirCodes)
{
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("DSDataCheck"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk\\DRAWINGS03"), QStringLiteral("DRSpecDateCheck"), QStringLiteral("1"));
    const QString late = specFile(QStringLiteral("S\x1b[1m.txt"), "x", QDate(2005, 1, 1));
    const QString other = NewScratchFolder(QStringLiteral("other"));
    WriteFile(other + QStringLiteral("/O\x1b[2J.txt"), "x");
    EXPECT_EQ(run(5, {late + QStringLiteral("\tS.TXT"), project + QStringLiteral("/N\x0b.pdf\tN.PDF"),
                      other + QStringLiteral("/O\x1b[2J.txt\tO.TXT")}),
              QStringList({QStringLiteral("特記仕様書オリジナルファイル[S<U+001B>[1m.txt]の最終更新日が工期内に収まっていません。"),
                           QStringLiteral("特記仕様書オリジナルファイル '") + project + QStringLiteral("/N<U+000B>.pdf' が見つかりません。"),
                           QStringLiteral("特記仕様書オリジナルファイル '") + other
                               + QStringLiteral("/O<U+001B>[2J.txt' は提出データと工事データのフォルダの外にあるため、チェックしませんでした。")}));
}

} // namespace
} // namespace dt::test
