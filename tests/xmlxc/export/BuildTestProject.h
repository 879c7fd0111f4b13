// A building-works project for the building writer and driver tests: the applied standards of
// building works, the construction information with facilities and buildings, and two documents
// (or three drawings) of every kind with their files made in place, some missing on purpose.
#pragma once

#include "exchange/mdlXMLBuild.h"
#include "xmlxc/export/ExportTestProject.h"

namespace dt::test {

class BuildProject : public ExportProject
{
protected:
    static void setBuildStandards(std::int32_t indexC = 14, std::int32_t drawingF = 9)
    {
        StandardTypes codes{};
        codes[standard::IndexC] = indexC;
        codes[standard::DrawingF] = drawingF;
        codes[standard::Photo] = 7;
        WriteStandardTypes(GetProjectDB(), codes);
    }

    static void fillConstruction(const QString &begin = QStringLiteral("20240401"))
    {
        exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiNo, KojiName, KojiBunya, KojiGyoshu, ContractPrice, KojiBegin, KojiEnd, "
                            "KojiNaiyo, OrderCode, GyomuOrderName, CompCode, CompName) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("B-0042"), QStringLiteral("合同庁舎 <新営> 工事"), QStringLiteral("建築"), QStringLiteral("建築一式工事"),
              QStringLiteral("123456000"), begin, QStringLiteral("20250331"), QStringLiteral("庁舎新営一式"),
              QStringLiteral("10020"), QStringLiteral("関東地方整備局 営繕部"), QStringLiteral("99001"),
              QStringLiteral("株式会社テスト建設")});
        exec(QStringLiteral("INSERT INTO tKOJI_KOSYU (ID, Kosyu, Koho, vno) VALUES (1, '建築', '', 1)"));
        exec(QStringLiteral("INSERT INTO tKOJI_KOSYU (ID, Kosyu, Koho, vno) VALUES (2, '電気設備', 'RC造', 2)"));
        exec(QStringLiteral("INSERT INTO tKOJI_SHISETSUINFO (ShisetsuID, ShisetsuCode, ShisetsuName, ShisetsuLat, ShisetsuLon) "
                            "VALUES (2, 'S02', '第二庁舎', '', '')"));
        exec(QStringLiteral("INSERT INTO tKOJI_SHISETSUINFO (ShisetsuID, ShisetsuCode, ShisetsuName, ShisetsuLat, ShisetsuLon) "
                            "VALUES (1, 'S01', '本庁舎', '354100', '1394500')"));
        exec(QStringLiteral("INSERT INTO tKOJI_BUILDINGINFO (BuildingID, ShisetsuID, BuildingCode, BuildingName, BuildingAddr, "
                            "BuildingLat, BuildingLon) VALUES (1, 1, 'B01', '本館', '千代田区1-1', '354101', '1394501')"));
        exec(QStringLiteral("INSERT INTO tKOJI_BUILDINGINFO (BuildingID, ShisetsuID, BuildingCode, BuildingName, BuildingAddr, "
                            "BuildingLat, BuildingLon) VALUES (2, 1, 'B02', '別館', '千代田区1-2', '', '')"));
        exec(QStringLiteral("INSERT INTO tKOJI_RESERVE (ID, Reserve, vno) VALUES (1, '予備の記述', 1)"));
    }

    // A file of the project below the kind's work folder (or its ORG folder) with `size` bytes.
    QString kindFile(int kind, bool original, const QString &name, int size) const
    {
        const QString folder = original ? GetBuildKindWorkOrgFolder(kind) : GetBuildKindWorkFolder(kind);
        return WriteFile(project + u'/' + QString(folder).replace(u'\\', u'/') + u'/' + name, QByteArray(size, char('a' + kind)));
    }

    // Two documents of a kind other than 8: the second listed first by vno, then the first. The
    // first has a sub-title, two original files (the second of them missing on disk), a note and
    // a reserve line; the second a stored name without a dot and nothing else.
    void fillDocuments(int kind, int size)
    {
        const QString table = GetBuildKindTable(kind);
        const QString title = GetBuildKindTitle(kind);
        exec(QStringLiteral("INSERT INTO ") + table +
                 QStringLiteral(" (DataID, DataGroup1, DataGroup2, DataName, CreateDate, DataSubName, DataFileName, SoftwareName, "
                                "CompNote, vno) VALUES (1, ?, ?, ?, '2024-05-01', ?, 'honbun.pdf', 'Acrobat', ?, 2)"),
             {title, QStringLiteral("第1編"), title + QStringLiteral(" <A&B>"), QStringLiteral("副題"), QStringLiteral("説明文")});
        exec(QStringLiteral("INSERT INTO ") + table +
                 QStringLiteral(" (DataID, DataGroup1, DataGroup2, DataName, CreateDate, DataFileName, SoftwareName, vno) "
                                "VALUES (2, ?, '', ?, '2024-04-01', 'readme', '', 1)"),
             {title, title + QStringLiteral("の概要")});
        const QString org = QStringLiteral("INSERT INTO ") + GetBuildKindOrgFilesTable(kind) +
                            QStringLiteral(" (ID, DataID, FileName, SoftwareName, vno) VALUES (?, 1, ?, ?, ?)");
        exec(org, {1, QStringLiteral("原本.docx"), QStringLiteral("Word"), 1});
        exec(org, {2, QStringLiteral("missing.xls"), QStringLiteral("Excel"), 2});
        exec(QStringLiteral("INSERT INTO ") + GetBuildKindReserveTable(kind) +
                 QStringLiteral(" (ID, DataID, Reserve, vno) VALUES (1, 1, '予備1', 1)"));
        exec(QStringLiteral("INSERT INTO ") + GetBuildKindReserveTable(kind) +
                 QStringLiteral(" (ID, DataID, Reserve, vno) VALUES (2, 1, '', 2)"));
        kindFile(kind, false, QStringLiteral("honbun.pdf"), size);
        kindFile(kind, false, QStringLiteral("readme"), size);
        kindFile(kind, true, QStringLiteral("原本.docx"), size);
    }

    // Three completion drawings: the first with a file, an original file, floors and work kinds;
    // the second without an electronic drawing; the third with a file but no lists. The drawing
    // layer list exists, the original-file layer list does not.
    void fillDrawings(int size)
    {
        const QString insert = QStringLiteral(
            "INSERT INTO tBUILD_DRAWF (DataID, DataName, ZumenType, Floor, ZumenCount, ZumenNo, ZumenSyakudo, ShisetsuCode, "
            "BuildingCode, KojiType, MediaType, DataFileName, OutputFileName, SoftwareName, CompNote, vno) "
            "VALUES (?, ?, '平面図', ?, '3', ?, '1/100', 'S01', 'B01', ?, ?, ?, ?, 'CAD', ?, ?)");
        exec(insert, {1, QStringLiteral("1階平面図"), QStringLiteral("1F, 2F ,, RF"), QStringLiteral("A-01"), QStringLiteral("建築,電気"),
                      QStringLiteral("1"), QStringLiteral("a-01.sfc"), QString(), QStringLiteral("注記"), 1});
        exec(insert, {2, QStringLiteral("紙の図面"), QString(), QStringLiteral("A-02"), QString(), QStringLiteral("0"),
                      QStringLiteral("paper.sfc"), QStringLiteral("KEPT.SFC"), QString(), 2});
        exec(insert, {3, QStringLiteral("立面図"), QString(), QStringLiteral("A-03"), QString(), QStringLiteral("1"),
                      QStringLiteral("a-03.p21"), QString(), QString(), 3});
        exec(QStringLiteral("INSERT INTO tBUILD_DRAWF_ORGFILES (ID, DataID, FileName, SoftwareName, vno) "
                            "VALUES (1, 1, 'a-01.dwg', 'AutoCAD', 1)"));
        kindFile(8, false, QStringLiteral("a-01.sfc"), size);
        kindFile(8, false, QStringLiteral("a-03.p21"), size);
        kindFile(8, true, QStringLiteral("a-01.dwg"), size);
        WriteFile(project + QStringLiteral("/B_DRAWF/LAYERL/LAYERL_S.PDF"), QByteArray(size, 'L'));
    }

    // The whole project: standards, construction information, every kind.
    void fillBuilding(int size)
    {
        setBuildStandards();
        fillConstruction();
        for (int kind = 1; kind <= kBuildKindCount; ++kind) {
            if (kind == 8)
                fillDrawings(size);
            else
                fillDocuments(kind, size);
        }
    }
};

} // namespace dt::test
