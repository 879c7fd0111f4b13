// Paths in what the check shows: a run over a delivery whose lists name their files as the export
// stores them (backslashes) finds files missing and files dated outside the works period, and the
// result window, its lists and the saved text name every file in the system's own form.
#include "xmlcc/XmlccTestSupport.h"
#include "exchange/basDOMDocument.h"
#include "platform/codepage/CodePage932.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/engine/DataCheckComponent.h"
#include "xmlcc/settings/mdlCheckSettings.h"
#include "xmlcc/viewer/CheckViewerWindows.h"
#include "xmlcc/viewer/frmCheckReportC.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <algorithm>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;
using namespace dt::xmlcc::viewer;

// A file written with a modification time long before the works period.
QString OldFile(const QString &path)
{
    WriteFile(path, "x");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.setFileTime(QDateTime(QDate(2020, 1, 10), QTime(9, 0)), QFileDevice::FileModificationTime));
    return path;
}

// A completion drawing of the 03 family whose file the export's comment names.
QString Drawing(const QString &name, const QString &source)
{
    return QStringLiteral("<図面情報><図面名>平面図</図面名><図面ファイル名>") + name + QStringLiteral("<!--")
           + SourcePathComment(source)
           + QStringLiteral("--></図面ファイル名><作成者名>山田</作成者名>"
                            "<図面ファイル作成ソフトウェア名>CAD</図面ファイル作成ソフトウェア名><縮尺>1:500</縮尺>"
                            "<図面番号>1</図面番号><対象工種-数値>001</対象工種-数値>"
                            "<基準点情報><測地系>01</測地系><緯度経度><基準点情報緯度>0353000</基準点情報緯度>"
                            "<基準点情報経度>1394000</基準点情報経度></緯度経度></基準点情報></図面情報>");
}

class ShownPathsTest : public XmlccTest
{
protected:
    void SetUp() override
    {
        XmlccTest::SetUp();
        // The user's own settings: dates of the drawing and plan files are tested.
        StoreText(QStringLiteral("Common"), QStringLiteral("DrawingFVersion"), QStringLiteral("5"));
        for (const char *name : {"DSDataCheck", "DFDataCheck", "PLDataCheck"})
            StoreText(QStringLiteral("xmlchk"), QLatin1String(name), QStringLiteral("0"));
        StoreText(QStringLiteral("xmlchk\\DRAWINGF03"), QStringLiteral("DRDateCheck"), QStringLiteral("1"));
        StoreText(QStringLiteral("xmlchk\\PLAN03"), QStringLiteral("PLDateCheck"), QStringLiteral("1"));

        // The sample project's export: its index (works period 2023-04-01 to 2024-03-01), its plans
        // as another tool writes them (the files in PLAN\ORG), a drawing list and a special-provision
        // list whose entries name files of the project folder.
        WriteFile(folder + QStringLiteral("/INDEX_C.XML"), ExportGolden("INDEX_C03.XML"));
        WriteFile(folder + QStringLiteral("/PLAN/PLAN.XML"), ExportGolden("PLAN03.XML"));
        OldFile(folder + QStringLiteral("/PLAN/ORG/PLA05_01.XLSX"));
        OldFile(folder + QStringLiteral("/PLAN/ORG/PLA05_02.PDF"));
        OldFile(project + QStringLiteral("/DRAWINGF/D0PL001Z.P21"));
        const QString stored = project + QStringLiteral("\\DRAWINGF\\");
        WriteFile(folder + QStringLiteral("/DRAWINGF/DRAWINGF.XML"),
                  codepage::ToCP932(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                                   "<drawingdata DTD_version=\"03\"><共通情報>"
                                                   "<適用要領基準>土木201603-01</適用要領基準>"
                                                   "<対象工種-数値>001</対象工種-数値></共通情報>")
                                    + Drawing(QStringLiteral("D0PL001Z.P21"), stored + QStringLiteral("D0PL001Z.P21"))
                                    + Drawing(QStringLiteral("D0PL002Z.P21"), stored + QStringLiteral("D0PL002Z.P21"))
                                    + QStringLiteral("</drawingdata>\r\n")));
        WriteFile(folder + QStringLiteral("/DRAWINGS/SPEC/xmlSpecFileList.log"),
                  codepage::ToCP932(project + QStringLiteral("\\DRAWINGS\\SPEC\\特記仕様書.PDF\tSPEC01.PDF\r\n")));
        check.setSourceFolder(project);
        check.Start(folder, civil_flag::IndexC | civil_flag::DrawS | civil_flag::DrawF | civil_flag::Plan);
    }
    void TearDown() override
    {
        check.Initialize();
        ClearOverlay();
        XmlccTest::TearDown();
    }

    QString project = NewScratchFolder(QStringLiteral("工事 データ"));
    CheckViewerWindows windows;
    DataCheckComponent check{ui::Seam(), &windows};
    QWidget owner;
};

TEST_F(ShownPathsTest, TheResultWindowNamesEveryFileInTheSystemsOwnForm)
{
    const QString org = QDir::toNativeSeparators(folder + QStringLiteral("/PLAN/ORG/"));
    const QStringList expected = {
        QStringLiteral("特記仕様書オリジナルファイル '")
            + QDir::toNativeSeparators(project + QStringLiteral("/DRAWINGS/SPEC/特記仕様書.PDF"))
            + QStringLiteral("' が見つかりません。"),
        QStringLiteral("ファイル 'D0PL002Z.P21' が見つかりません。"),
        QStringLiteral("図面ファイル[") + QDir::toNativeSeparators(project + QStringLiteral("/DRAWINGF/D0PL001Z.P21"))
            + QStringLiteral("]の最終更新日が工期内に収まっていません。"),
        QStringLiteral("ファイル 'PLA05_03.JPG' が見つかりません。"),
        QStringLiteral("施工計画書オリジナルファイル[") + org + QStringLiteral("PLA05_01.XLSX]の最終更新日が工期内に収まっていません。"),
        QStringLiteral("施工計画書オリジナルファイル[") + org + QStringLiteral("PLA05_02.PDF]の最終更新日が工期内に収まっていません。"),
    };
    QStringList findings;
    for (const CErrorLog &log : *check.CivilUnit()->ErrorLogs())
        findings << log.DisplayText();
    for (const QString &text : expected)
        EXPECT_TRUE(findings.contains(text)) << text.toStdString() << "\n" << findings.join(u'\n').toStdString();

    // Every node's lists as the window shows them.
    ASSERT_EQ(check.ShowCheckList(&owner), -1);
    frmCheckReportC *window = windows.CivilWindow();
    ASSERT_NE(window, nullptr);
    QStringList shown;
    for (const view::ReportNode &node : window->Model().Nodes()) {
        window->SelectNode(node.key);
        for (const QTableWidget *grid : {window->faReport0, window->faReport1, window->faReport2})
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column)
                    if (const QTableWidgetItem *cell = grid->item(row, column))
                        shown << cell->text();
    }
    // A record's finding is shown after its item's name.
    for (const QString &text : expected)
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString &cell) { return cell.endsWith(text); }))
            << text.toStdString();
    for (const QString &text : shown)
        EXPECT_FALSE(text.contains(u'\\')) << text.toStdString();

    // The saved text holds the same lines.
    window->askSaveType = [] { return std::optional<int>(1); };
    const QString target = folder + QStringLiteral("/結果.CSV");
    {
        ui::ScriptedAnswerer answers;
        answers.choose({target});
        window->IDM_SAVEDATA->trigger();
        EXPECT_TRUE(answers.messages.isEmpty());
    }
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = codepage::FromCP932(saved.readAll());
    for (const QString &line : expected)
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
    EXPECT_FALSE(text.contains(u'\\'));
}

} // namespace DT_FILE_LOCAL
} // namespace dt::test
