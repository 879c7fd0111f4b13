// Our own building-works export read back: the fixture project of every kind exported into one
// folder and onto several media, then imported into an empty folder, gives back its records and
// the bytes of its files. The differences are the ones the delivery itself makes and are named
// where they are compared.
#include "xmlxc/import/ImportUnitB.h"

#include "ImportTestProject.h"
#include "common/basFileIO.h"
#include "exchange/mdlXMLBuild.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/export/BuildTestProject.h"
#include "support/ExportDriverTestSupport.h"
#include "xmlxc/export/ExportUnitB.h"

#include <QDir>
#include <QFile>

using namespace dt;

namespace DT_FILE_LOCAL {

class BuildRoundTrip : public test::BuildProject
{
protected:
    // The delivery of the fixture project: one folder, or media of the size given.
    QString exportProject(const QString &name, std::int64_t diskSize)
    {
        test::RecordingOwner exportOwner;
        exportOwner.diskSize = diskSize;
        exportOwner.divide = diskSize < 650000000;
        test::TestDrive drive;
        ExportUnitB unit(ui::Seam());
        unit.setOwner(&exportOwner);
        unit.setDrive(&drive);
        unit.setKojiFolder(project);
        const QString save = out + u'/' + name;
        unit.setSaveFolder(save);
        for (int kind = 1; kind <= kBuildKindCount; ++kind)
            unit.setExportKind(kind, true);
        // The fixture lacks one original file of each document kind: the delivery goes on
        // without them ("無視") and is not reported as complete.
        unit.setConfirmDialog([](int, const QString &) { return 0; });
        EXPECT_FALSE(unit.ExportXML_B());
        EXPECT_TRUE(Messages(unit).last().startsWith(QStringLiteral("見つからないファイルがあるため、提出データは完全ではありません。")))
            << Messages(unit).join(u'\n').toStdString();
        return exportOwner.divide ? save + QStringLiteral("/DISK1") : save;
    }
};

TEST_F(BuildRoundTrip, TheExportOfEveryKindImportsBackWithItsRecordsAndFiles)
{
    fillBuilding(30000);
    const struct
    {
        const char *label;
        std::int64_t diskSize;
    } deliveries[] = {{"folder", 650000000}, {"media", 350000}};
    for (const auto &delivery : deliveries) {
        const QString medium = exportProject(QLatin1String(delivery.label), delivery.diskSize);
        const QString target = out + QStringLiteral("/imported-") + QLatin1String(delivery.label);
        ui::ScriptedAnswerer answers;
        test::ScriptedOwner owner;
        test::ScriptedPrompts prompts;
        StandardTypes standards{};
        standards[standard::IndexC] = 14;
        standards[standard::DrawingF] = 9;
        {
            ImportUnitB driver(owner, prompts, ui::Seam());
            driver.setMediaDir(medium);
            driver.setSaveFolder(target);
            driver.SetImportStandardTypes(standards);
            ASSERT_TRUE(driver.Import()) << delivery.label;
            // What the fixture lacks on disk is asked for and given up: one original file of
            // every document kind, and the original-file layer list.
            QStringList given;
            for (const CErrorLog &line : driver.ErrorLogs())
                given << GetFileNamePart(line.ErrCustomMessage().section(u'\'', 1, 1));
            given.sort();
            EXPECT_EQ(given, (QStringList{QStringLiteral("IN002_02.XLS"), QStringLiteral("LAYERL_O.PDF"), QStringLiteral("MA002_02.XLS"),
                                          QStringLiteral("ME002_02.XLS"), QStringLiteral("MR002_02.XLS"), QStringLiteral("OT002_02.XLS"),
                                          QStringLiteral("PL002_02.XLS"), QStringLiteral("PR002_02.XLS"), QStringLiteral("SA002_02.XLS"),
                                          QStringLiteral("SC002_02.XLS")}))
                << delivery.label;
        }
        const dao::DatabasePtr source = GetProjectDB();
        const dao::DatabasePtr imported = dao::DBEngine::DefaultWorkspace()->OpenDatabase(target + QStringLiteral("/index.dt"));
        // The fixture fills every table compared, but the drawings' reserve lines.
        const auto same = [&](const QString &sourceSql, const QString &importedSql) {
            const QStringList expected = test::QueryRows(source, sourceSql);
            EXPECT_TRUE(!expected.isEmpty() || importedSql.contains(QStringLiteral("tBUILD_DRAWF_RESERVE"))) << importedSql.toStdString();
            EXPECT_EQ(test::QueryRows(imported, importedSql), expected) << delivery.label << ": " << importedSql.toStdString();
        };
        const QString kojiFields = QStringLiteral("KojiNo, KojiName, KojiBunya, KojiGyoshu, ContractPrice, KojiBegin, KojiEnd, KojiNaiyo, "
                                                  "OrderCode, GyomuOrderName, CompCode, CompName FROM tKOJI");
        same(QStringLiteral("SELECT ") + kojiFields, QStringLiteral("SELECT ") + kojiFields);
        same(QStringLiteral("SELECT Reserve, vno FROM tKOJI_RESERVE"), QStringLiteral("SELECT Reserve, vno FROM tKOJI_RESERVE"));
        same(QStringLiteral("SELECT ShisetsuCode, ShisetsuName, ShisetsuLat, ShisetsuLon FROM tKOJI_SHISETSUINFO ORDER BY ShisetsuID"),
             QStringLiteral("SELECT ShisetsuCode, ShisetsuName, ShisetsuLat, ShisetsuLon FROM tKOJI_SHISETSUINFO ORDER BY ShisetsuID"));
        // A facility without buildings is delivered with one empty building, which comes back.
        same(QStringLiteral("SELECT ShisetsuID, BuildingCode, BuildingName, BuildingAddr, BuildingLat, BuildingLon FROM tKOJI_BUILDINGINFO "
                            "UNION ALL SELECT 2, '', '', '', '', '' ORDER BY 1"),
             QStringLiteral("SELECT ShisetsuID, BuildingCode, BuildingName, BuildingAddr, BuildingLat, BuildingLon FROM tKOJI_BUILDINGINFO "
                            "ORDER BY BuildingID"));
        // The delivery lists kinds of work and methods apart: they pair up again in their order.
        EXPECT_EQ(test::QueryRows(imported, QStringLiteral("SELECT Kosyu, Koho, vno FROM tKOJI_KOSYU ORDER BY ID")),
                  (QStringList{QStringLiteral("建築|RC造|1"), QStringLiteral("電気設備||2")}))
            << delivery.label;
        EXPECT_EQ(test::QueryRows(imported, QStringLiteral("SELECT SoftwareName FROM tKOJI_SOFT")), QStringList{QStringLiteral("Tiverlo Dovetrace")});
        EXPECT_EQ(ReadStandardTypes(imported), standards);

        for (int kind = 1; kind <= kBuildKindCount; ++kind) {
            const QString table = GetBuildKindTable(kind);
            // Documents come back in their order, under their delivery names; empty reserve lines
            // are not delivered.
            if (kind != 8) {
                same(QStringLiteral("SELECT DataGroup1, DataGroup2, DataName, CreateDate, DataSubName, OutputFileName, SoftwareName, "
                                    "CompNote FROM %1 ORDER BY vno").arg(table),
                     QStringLiteral("SELECT DataGroup1, DataGroup2, DataName, CreateDate, DataSubName, DataFileName, SoftwareName, "
                                    "CompNote FROM %1 ORDER BY DataID").arg(table));
            } else {
                // A drawing without its electronic form is delivered without a file and "0" for its
                // floors; floors lose the blanks around them.
                EXPECT_EQ(test::QueryRows(imported, QStringLiteral("SELECT DataName, Floor, ZumenCount, ZumenNo, KojiType, MediaType, DataFileName, "
                                                          "CompNote FROM tBUILD_DRAWF ORDER BY DataID")),
                          (QStringList{QStringLiteral("1階平面図|1F,2F,RF|3|A-01|建築,電気|1|DRAWF001.SFC|注記"),
                                       QStringLiteral("紙の図面|0|3|A-02||0||"), QStringLiteral("立面図|0|3|A-03||1|DRAWF003.P21|")}))
                    << delivery.label;
            }
            same(QStringLiteral("SELECT o.OutputFileName, o.SoftwareName, o.vno FROM %1_ORGFILES o INNER JOIN %1 d ON o.DataID = d.DataID "
                                "ORDER BY d.vno, o.vno").arg(table),
                 QStringLiteral("SELECT o.FileName, o.SoftwareName, o.vno FROM %1_ORGFILES o ORDER BY o.DataID, o.vno").arg(table));
            same(QStringLiteral("SELECT r.Reserve, r.vno FROM %1_RESERVE r INNER JOIN %1 d ON r.DataID = d.DataID WHERE r.Reserve <> '' "
                                "ORDER BY d.vno, r.vno").arg(table),
                 QStringLiteral("SELECT Reserve, vno FROM %1_RESERVE ORDER BY ID").arg(table));

            // Every delivered file lands in the kind's project folder with the bytes of its source.
            const auto files = [&](const QString &sql, const QString &folder) {
                for (auto rs = source->OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) {
                    const QString from = project + u'/' + QString(folder).replace(u'\\', u'/') + u'/' + DBText(rs->Value(0));
                    const QString to = target + u'/' + QString(folder).replace(u'\\', u'/') + u'/' + DBText(rs->Value(1));
                    if (QFileInfo::exists(from)) {
                        EXPECT_EQ(test::ReadFile(to), test::ReadFile(from)) << delivery.label << ": " << to.toStdString();
                    }
                }
            };
            files(QStringLiteral("SELECT DataFileName, OutputFileName FROM %1 WHERE OutputFileName <> ''").arg(table),
                  GetBuildKindWorkFolder(kind));
            files(QStringLiteral("SELECT FileName, OutputFileName FROM %1_ORGFILES WHERE OutputFileName <> ''").arg(table),
                  GetBuildKindWorkOrgFolder(kind));
        }
        EXPECT_EQ(test::ReadFile(target + QStringLiteral("/B_DRAWF/LAYERL/LAYERL_S.PDF")),
                  test::ReadFile(project + QStringLiteral("/B_DRAWF/LAYERL/LAYERL_S.PDF")));
        EXPECT_TRUE(answers.messages.isEmpty()) << delivery.label;
    }
}

// A delivery read back without its plan list and one layer list: the prompt for each names the
// file below the medium, the prompt's box shows the medium, and the log names what was given up,
// every path in the system's own form and each text as the import words it.
TEST_F(BuildRoundTrip, WhatIsMissingIsAskedForAndLoggedWithPathsInTheSystemsOwnForm)
{
    fillBuilding(30000);
    const QString medium = exportProject(QStringLiteral("提出 データ 営繕"), 650000000);
    ASSERT_TRUE(QFile::remove(medium + QStringLiteral("/PLAN/PLAN.XML")));
    ASSERT_TRUE(QFile::remove(medium + QStringLiteral("/DRAWINGF/LAYERL_S.PDF")));
    ui::ScriptedAnswerer answers;
    test::ScriptedOwner owner;
    test::ScriptedPrompts prompts;
    ImportUnitB driver(owner, prompts, ui::Seam());
    driver.setMediaDir(medium);
    driver.setSaveFolder(out + QStringLiteral("/imported"));
    ASSERT_TRUE(driver.Import());

    const auto native = [](const QString &path) { return QDir::toNativeSeparators(path); };
    const QString askLines = QStringLiteral("メディアを交換するかまたは場所を指定し [続行] を選択して下さい。\n"
                                            "このファイルを読み込まない場合は [無視] を選択してください。");
    ASSERT_GE(prompts.asked.size(), 2);
    EXPECT_EQ(prompts.asked[0], QStringLiteral("ファイル '%1' が見つかりません。\n").arg(native(QStringLiteral("/PLAN/PLAN.XML"))) + askLines);
    EXPECT_TRUE(prompts.asked.contains(QStringLiteral("ファイル '%1' が見つかりません。\n").arg(native(QStringLiteral("/DRAWINGF/LAYERL_S.PDF"))) + askLines))
        << prompts.asked.join(u'\n').toStdString();
    EXPECT_EQ(prompts.promptPaths[0], native(medium));
    QStringList log;
    for (const CErrorLog &line : driver.ErrorLogs())
        log << line.ErrCustomMessage();
    EXPECT_TRUE(log.contains(QStringLiteral("施工計画書管理ファイル '%1' が見つかりません。").arg(native(QStringLiteral("PLAN/PLAN.XML")))))
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ファイル '%1' のコピーに失敗しました。").arg(native(medium + QStringLiteral("/DRAWINGF/LAYERL_S.PDF")))))
        << log.join(u'\n').toStdString();
    for (const QStringList *shown : {&prompts.asked, &prompts.promptPaths, &log})
        for (const QString &text : *shown)
            EXPECT_FALSE(text.contains(u'\\')) << text.toStdString();
    EXPECT_TRUE(answers.messages.isEmpty());
}

} // namespace
