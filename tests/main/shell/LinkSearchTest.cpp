// The broken-link search on a project as the program makes it: which stored names count as missing
// (exact name, then any letter case; a folder or a name leading elsewhere never counts as the file),
// which records without files are listed, and the rows the list window shows.
#include "main/categories/CategoryTestProject.h"

#include "shell/mdlLinkSearch.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Each test lays records and files in the scratch project, runs the search and compares the whole
// result list at once, so an extra, lacking or reordered entry fails just as a wrong one does.
class LinkSearch : public test::CategoryProject
{
protected:
    // The parent folders are made first, since the file cannot be written into a folder that does
    // not exist; the content does not matter, only that a file stands there.
    void touch(const QString &relative)
    {
        const QString path = project + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        test::WriteFile(path, "x");
    }

    static QStringList entries(const SearchResults &results)
    {
        QStringList list;
        // Text and FileName go in through one arg call, so a "%4" inside a record's name would
        // stay as it is instead of being replaced by the file name.
        for (const SearchResult &r : results)
            list << QStringLiteral("%1|%2|%3|%4").arg(r.RuleType).arg(r.ID).arg(r.Text, r.FileName);
        return list;
    }
};

TEST_F(LinkSearch, CivilFilesAreMissingWhenNoFileOfThatNameIsInTheirFolder)
{
    setIndexRule(6);
    // Differs from record 1's 'A.P21' in letter case only, so that record must not be listed.
    touch(QStringLiteral("DRAWINGS/a.p21"));
    // Record 2 stores this name with a space on either side and is still expected to find it.
    touch(QStringLiteral("DRAWINGS/B.P21"));
    // A folder with the very name record 5 stores; the record is listed all the same.
    QDir().mkpath(project + QStringLiteral("/DRAWINGS/SUB"));
    touch(QStringLiteral("MEET/ORG/M2.PDF"));
    touch(QStringLiteral("OTHRS/ORG/O1.PDF"));
    // Record 6 names a path that leads back to an existing file, yet counts as missing. Meeting 1
    // and tOTHRS 1 both have no file rows, but only the meeting is listed, with an empty file
    // name.
    const char *const rows[] = {
        "INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName) VALUES (1, '大文字', 'A.P21')",
        "INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName) VALUES (2, '空白', ' B.P21 ')",
        "INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName) VALUES (3, '無い', 'C.P21')",
        "INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName) VALUES (4, '未登録', '')",
        "INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName) VALUES (5, 'フォルダ', 'SUB')",
        "INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName) VALUES (6, '外', '../DRAWINGS/a.p21')",
        "INSERT INTO tDRAWING_S_SPECFILES (ID, FileName) VALUES (1, 'S.PDF')",
        "INSERT INTO tMEET (MeetID, serialno, meetname) VALUES (1, '1', 'ファイル無し')",
        "INSERT INTO tMEET (MeetID, serialno, meetname) VALUES (2, '2', '揃っている')",
        "INSERT INTO tMEET_ORGFILES (ID, MeetID, FileName, vno) VALUES (1, 2, 'm2.pdf', 1)",
        "INSERT INTO tMEET_ORGFILES (ID, MeetID, FileName, vno) VALUES (2, 2, 'M3.PDF', 2)",
        "INSERT INTO tOTHRS (OthrsID, othrsname) VALUES (1, '添付無し')",
        "INSERT INTO tOTHRS (OthrsID, othrsname) VALUES (2, '一部無し')",
        "INSERT INTO tOTHRS_ORGFILES (ID, OthrsID, FileName, vno) VALUES (1, 2, 'O1.PDF', 1)",
        "INSERT INTO tOTHRS_ORGFILES (ID, OthrsID, FileName, vno) VALUES (2, 2, 'O2.PDF', 2)",
        "INSERT INTO tFACILITY (facilityid, serialno, facilityname) VALUES (4, '4', '設備')",
    };
    for (const char *sql : rows)
        exec(QString::fromUtf8(sql));

    EXPECT_EQ(entries(FindBrokenLinks()),
              (QStringList{QStringLiteral("1|3|無い|C.P21"), QStringLiteral("1|4|未登録|"), QStringLiteral("1|5|フォルダ|SUB"),
                           QStringLiteral("1|6|外|../DRAWINGS/a.p21"), QStringLiteral("2|1|(S.PDF)|S.PDF"),
                           QStringLiteral("3|1|ファイル無し|"), QStringLiteral("3|2|揃っている|M3.PDF"),
                           QStringLiteral("7|2|一部無し|O2.PDF"), QStringLiteral("8|4|設備|")}));
}

TEST_F(LinkSearch, ABuildingItemIsCheckedForItsDataFileAndItsOriginalFiles)
{
    setIndexRule(14);
    touch(QStringLiteral("B_PLAN/P1.PDF"));
    exec(QStringLiteral("INSERT INTO tBUILD_PLAN (DataID, DataName, DataFileName) VALUES (1, '計画', 'P1.PDF')"));
    exec(QStringLiteral("INSERT INTO tBUILD_PLAN_ORGFILES (ID, DataID, FileName, vno) VALUES (1, 1, 'P1.DOC', 1)"));
    // No data file name and no row of original files: the item lacks both, and the same entry is
    // expected twice. The plan above has its P1.PDF, so only P1.DOC is listed for it.
    exec(QStringLiteral("INSERT INTO tBUILD_DRAWF (DataID, DataName, DataFileName) VALUES (3, '平面図', '')"));
    EXPECT_EQ(entries(FindBrokenLinksOfProject(14)),
              (QStringList{QStringLiteral("9|1|計画|P1.DOC"), QStringLiteral("16|3|平面図|"), QStringLiteral("16|3|平面図|")}));
}

TEST_F(LinkSearch, RowsShowTheKindOfTheFamilyThePaddedNumberAndTheUnregisteredFile)
{
    // The results are filled by hand, so the rows are checked without any search.
    SearchResults results;
    results.Add(QString(), 1, 7)->FileName = QStringLiteral("Z.P21");
    results.Add(QString(), 5, 12)->Text = QStringLiteral("平面図");
    results.Add(QString(), 16, 3);
    const QList<BrokenLinkRow> older = BrokenLinkRows(results, 2);
    ASSERT_EQ(older.size(), 3);
    EXPECT_EQ(older[0].kind, QStringLiteral("発注図面"));
    // The ID 7 is padded to two places, as wide as the 12 of the next row.
    EXPECT_EQ(older[0].number, QStringLiteral(" 7"));
    EXPECT_EQ(older[0].fileName, QStringLiteral("Z.P21"));
    EXPECT_EQ(older[0].categoryKey, QStringLiteral("drawings"));
    EXPECT_EQ(older[1].kind, QStringLiteral("完成図面"));
    EXPECT_EQ(older[1].number, QStringLiteral("12"));
    EXPECT_EQ(older[1].fileName, QStringLiteral("(ファイル未登録)"));
    EXPECT_EQ(older[2].kind, QStringLiteral("完成図"));
    EXPECT_EQ(older[2].categoryKey, QStringLiteral("b_drawf"));
    // The same result of type 5 gets another kind under standard 6 than under 2, so the rows
    // depend on the standard passed in.
    EXPECT_EQ(BrokenLinkRows(results, 6)[1].kind, QStringLiteral("完成図"));
}

} // namespace
