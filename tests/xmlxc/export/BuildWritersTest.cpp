// The building-works writers on a fixture project: the index and every kind's management file
// against their golden files and our KKBC DTDs; the positional delivery names with their limits,
// written back into the project but not in check mode; the completion drawings' lists, numbering
// and layer lists; and the index's facilities, dates and media numbers.
#include "xmlxc/export/BuildWriter.h"
#include "xmlxc/export/ExportBUILD01.h"
#include "xmlxc/export/ExportDRAWINGB1.h"
#include "xmlxc/export/ExportINDEX_B01.h"

#include "xmlxc/export/BuildTestProject.h"
#include "xmlxc/export/DtdCheck.h"

#include <QFileInfo>
#include <memory>

using namespace dt;

namespace DT_FILE_LOCAL {

// Runs the building-works writers over a project filled by the base fixture and compares what they
// produce. A test fills the project rows, gets a configured writer from writer(), and calls
// CreateXMLDoc, which builds the document and, outside check mode, also stores the delivery names
// in the project. The results are then read from several sides: the saved XML through saved() and
// texts(), the project tables through column(), the files to deliver through Targets(), and the
// findings through Messages(). Rows and files must be in place before CreateXMLDoc, because the
// document, names and file list come from them.
QStringList Targets(CFiles &files)
{
    QStringList targets;
    for (const CFile &file : files)
        targets << file.FileName;
    return targets;
}

class BuildWritersTest : public test::BuildProject
{
protected:
    QString database() const { return project + QStringLiteral("\\index.dt"); }

    // Gives a writer ready for CreateXMLDoc. Kind 8 has its own class, which also needs the save
    // folder because its check mode writes a log there; the other kinds share one class and are
    // told apart by setBuildType. The types 9 and 14 are the same values setBuildStandards stores
    // as defaults.
    std::unique_ptr<BuildWriter> writer(int kind, bool dataCheck = false)
    {
        std::unique_ptr<BuildWriter> w;
        if (kind == 8) {
            auto drawing = std::make_unique<ExportDRAWINGB1>();
            drawing->setStandardType(9);
            drawing->setSaveFolder(out);
            w = std::move(drawing);
        } else {
            auto document = std::make_unique<ExportBUILD01>();
            document->setStandardType(14);
            document->setBuildType(kind);
            w = std::move(document);
        }
        // The mode has to be set before CreateXMLDoc, since it decides whether that call writes
        // names back into the project.
        w->setDataCheck(dataCheck);
        w->setDatabaseFile(database());
        return w;
    }

    // The file the writer saves, after a check that it validates against its DTD in define\KKBC.
    QByteArray saved(ExportWriter &w, const QString &dtd)
    {
        const QString path = out + QStringLiteral("/saved.xml");
        EXPECT_TRUE(w.SaveXMLDoc(path));
        const QByteArray bytes = test::ReadFile(path);
        EXPECT_EQ(test::Validate(bytes, test::kDefine + QStringLiteral("/KKBC/") + dtd), QString()) << dtd.toStdString();
        return bytes;
    }

    // The text of every element of that name in the written file, in order.
    static QStringList texts(const QByteArray &bytes, const QString &name)
    {
        xml::Document doc;
        EXPECT_TRUE(doc.loadBytes(bytes));
        QStringList values;
        std::function<void(const xml::Node *)> walk = [&](const xml::Node *node) {
            for (const xml::Node *child : node->childNodes()) {
                if (child->nodeName() == name)
                    values << child->text();
                walk(child);
            }
        };
        walk(&doc);
        return values;
    }
};

// The index is written first, then each kind from the same filled project. The 100-byte size only
// has to be stable for the golden files.
TEST_F(BuildWritersTest, TheIndexAndEveryKindsFileAreWrittenAsTheirGoldenFilesAndValidate)
{
    fillBuilding(100);
    ExportINDEX_B01 index;
    index.setStandardType(14);
    index.setDatabaseFile(database());
    ASSERT_TRUE(index.CreateXMLDoc()) << Messages(index).join(u'\n').toStdString();
    expectGoldenBytes(saved(index, QStringLiteral("IDXC_B01.DTD")), QStringLiteral("INDEX_C_B01.XML"));

    for (int kind = 1; kind <= kBuildKindCount; ++kind) {
        SCOPED_TRACE(kind);
        auto w = writer(kind);
        ASSERT_TRUE(w->CreateXMLDoc());
        EXPECT_TRUE(w->ExportXML());
        EXPECT_EQ(w->BuildType(), kind);
        // Each kind names its own DTD, so the file is validated against the one that belongs to
        // it.
        const QString dtd = QString::fromUtf16(GetBuildKindFormat(kind)->dtd);
        expectGoldenBytes(saved(*w, dtd), GetBuildKindFolder(kind) + QStringLiteral("_B01.XML"));
    }
}

TEST_F(BuildWritersTest, DocumentsAreNamedByPositionTheNamesGoBackIntoTheProjectAndOnlyExistingSourcesAreListed)
{
    // The files have 5000 bytes so that the rounding in NeedSpace shows: each counts as 8192.
    fillBuilding(5000);
    auto w = writer(2);
    ASSERT_TRUE(w->CreateXMLDoc());
    // The second row comes first by vno; the stored name without a dot keeps it whole as extension.
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tBUILD_SCHEDULE ORDER BY vno")),
              QStringList({QStringLiteral("SCHED001.README"), QStringLiteral("SCHED002.PDF")}));
    // Original files take the position of their document, not its DataID: the document with DataID
    // 1 has vno 2, hence SC002.
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tBUILD_SCHEDULE_ORGFILES ORDER BY ID")),
              QStringList({QStringLiteral("SC002_01.DOCX"), QStringLiteral("SC002_02.XLS")}));
    // The missing original keeps its name in the XML and the project but is not listed.
    EXPECT_EQ(Targets(w->Files()), QStringList({QStringLiteral("\\SCHEDULE\\SCHED001.README"), QStringLiteral("\\SCHEDULE\\SCHED002.PDF"),
                                                QStringLiteral("\\SCHEDULE\\ORG\\SC002_01.DOCX")}));
    // Three files are counted, two documents and one original; the missing original adds no space.
    EXPECT_EQ(w->NeedSpace(), 3 * 8192);
    EXPECT_EQ(w->Files().Item(1)->Category, 9);
    EXPECT_TRUE(Messages(*w).isEmpty()) << Messages(*w).join(u'\n').toStdString();
}

TEST_F(BuildWritersTest, TheCheckModeCommentsTheSourcesAndWritesNothingIntoTheProject)
{
    fillBuilding(100);
    // Both rows get an old name first, so that a write-back would show as a changed value rather
    // than as a filled blank.
    exec(QStringLiteral("UPDATE tBUILD_PLAN SET OutputFileName = 'OLD.PDF'"));
    auto w = writer(1, true);
    ASSERT_TRUE(w->CreateXMLDoc());
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tBUILD_PLAN")), QStringList({QStringLiteral("OLD.PDF"), QStringLiteral("OLD.PDF")}));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM tBUILD_PLAN_ORGFILES WHERE OutputFileName <> ''")), QStringList({QStringLiteral("0")}));
    // The comments in check mode hold paths in the scratch project folder, which differs between
    // runs, so the folder is taken out before the comparison.
    expectGoldenBytes(withoutProjectFolder(saved(*w, QStringLiteral("PLAN_B01.DTD"))), QStringLiteral("PLAN_B01_CHECK.XML"));
}

// Positions up to 999 are three digits. From 1000 a letter replaces the hundreds: 3599 - 1000 =
// 2599, giving letter 25 (Z, counting A as 0) and 99, so Z99. File positions work the same way
// with two places: 359 - 100 = 259 gives Z9. 3600 and 360 have no code left.
TEST_F(BuildWritersTest, DeliveryNamesFollowThePositionCodesAndEndWhereTheyWouldCollide)
{
    struct Case
    {
        std::int64_t position, filePosition;
        const char *stored;
        const char *document; // "" : none
        const char *original;
    };
    // An original needs a code for both numbers, so {3600, 1} has neither name while {1, 360}
    // still has a document name. A trailing dot leaves no extension and is dropped, and an empty
    // stored name gives no name at all.
    const Case cases[] = {
        {1, 1, "a.pdf", "PLAN001.PDF", "PL001_01.PDF"},
        {999, 99, "a.Doc", "PLAN999.DOC", "PL999_99.DOC"},
        {1000, 100, "a.pdf", "PLANA00.PDF", "PLA00_A0.PDF"},
        {3599, 359, "a.pdf", "PLANZ99.PDF", "PLZ99_Z9.PDF"},
        {3600, 1, "a.pdf", "", ""},
        {1, 360, "a.pdf", "PLAN001.PDF", ""},
        {1, 1, "noext", "PLAN001.NOEXT", "PL001_01.NOEXT"},
        {1, 1, "dot.", "PLAN001", "PL001_01"},
        {1, 1, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        const QString stored = QString::fromLatin1(c.stored);
        // A missing value becomes a null QString, which compares equal to the empty text used for
        // "none" in the table.
        EXPECT_EQ(MakeBuildDocumentName(QStringLiteral("PLAN"), stored, c.position).value_or(QString()), QString::fromLatin1(c.document));
        EXPECT_EQ(MakeBuildOriginalName(QStringLiteral("PL"), stored, c.position, c.filePosition).value_or(QString()),
                  QString::fromLatin1(c.original));
    }
}

// The two-place code holds 99 + 26 * 10 = 359 files, so 361 rows leave exactly two without a name.
TEST_F(BuildWritersTest, AnOriginalFilePastTheLastCodeIsAFindingNotAnOverwrite)
{
    setBuildStandards();
    exec(QStringLiteral("INSERT INTO tBUILD_MEET (DataID, DataName, DataFileName, vno) VALUES (1, '定例会議', '', 1)"));
    // One transaction spares a commit for each of the 361 inserts.
    exec(QStringLiteral("BEGIN"));
    for (int id = 1; id <= 361; ++id)
        exec(QStringLiteral("INSERT INTO tBUILD_MEET_ORGFILES (ID, DataID, FileName, vno) VALUES (?, 1, ?, ?)"),
             {id, QStringLiteral("f%1.pdf").arg(id), id});
    exec(QStringLiteral("COMMIT"));
    auto w = writer(3, true);
    ASSERT_TRUE(w->CreateXMLDoc());
    const QStringList messages = Messages(*w);
    // Three findings: the document itself, whose stored name is empty, and the originals 360 and
    // 361. The size is asserted because the lines below index into the list.
    ASSERT_EQ(messages.size(), 3) << messages.join(u'\n').toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("資料ファイル '定例会議' の提出データ用ファイル名を作成できませんでした。"));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("資料ファイル 'f360.pdf' の提出データ用ファイル名を作成できませんでした。")));
    EXPECT_TRUE(messages[2].startsWith(QStringLiteral("資料ファイル 'f361.pdf' の")));
    const QByteArray bytes = saved(*w, QStringLiteral("MEET_B01.DTD"));
    const QStringList names = texts(bytes, QStringLiteral("資料オリジナルファイル名"));
    // Originals without a name keep their element, left empty, so the count stays 361 and index
    // 358 is file 359, the last with a code.
    ASSERT_EQ(names.size(), 361);
    EXPECT_EQ(names[358], QStringLiteral("ME001_Z9.PDF"));
    EXPECT_EQ(names[359], QString());
    EXPECT_EQ(texts(bytes, QStringLiteral("資料ファイル名")), QStringList({QString()}));
}

// The refusal is a finding and not a failure: CreateXMLDoc still succeeds, but the file is not
// listed and no delivery name is stored.
TEST_F(BuildWritersTest, AStoredNameLeavingItsFolderIsRefusedAndNeverListed)
{
    setBuildStandards();
    exec(QStringLiteral("INSERT INTO tBUILD_OTHRS (DataID, DataName, DataFileName, vno) VALUES (1, '外部', '../index.dt', 1)"));
    auto w = writer(10);
    ASSERT_TRUE(w->CreateXMLDoc());
    EXPECT_EQ(w->Files().Count(), 0);
    ASSERT_EQ(Messages(*w).size(), 1);
    EXPECT_TRUE(Messages(*w)[0].contains(QStringLiteral("フォルダの外")));
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tBUILD_OTHRS")), QStringList({QString()}));
}

// Creating the document succeeds even with no rows; it is ExportXML that tells the caller to leave
// the kind out.
TEST_F(BuildWritersTest, AKindWithoutRowsHasOnlyTheSoftwareInformationAndIsNotDelivered)
{
    setBuildStandards();
    auto w = writer(5);
    ASSERT_TRUE(w->CreateXMLDoc());
    EXPECT_FALSE(w->ExportXML());
    EXPECT_EQ(w->Document()->documentElement()->childCount(), 1);
}

TEST_F(BuildWritersTest, DrawingsKeepTheirPositionsWithoutAnElectronicDrawingAndSplitTheirLists)
{
    fillBuilding(100);
    auto w = writer(8);
    ASSERT_TRUE(w->CreateXMLDoc());
    const QByteArray bytes = saved(*w, QStringLiteral("DRAW_B01.DTD"));
    // The second drawing, with MediaType 0, has no file name element at all, yet it uses up
    // position 2, so the third is DRAWF003.
    EXPECT_EQ(texts(bytes, QStringLiteral("図面ファイル名")), QStringList({QStringLiteral("DRAWF001.SFC"), QStringLiteral("DRAWF003.P21")}));
    // "1F, 2F ,, RF" is split at commas, trimmed, and its empty part dropped. The two drawings
    // without floors get a single "0" each, whereas missing work kinds below give an empty
    // element.
    EXPECT_EQ(texts(bytes, QStringLiteral("階数")),
              QStringList({QStringLiteral("1F"), QStringLiteral("2F"), QStringLiteral("RF"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(texts(bytes, QStringLiteral("工事種別")),
              QStringList({QStringLiteral("建築"), QStringLiteral("電気"), QString(), QString()}));
    // The drawing without an electronic drawing keeps what the project stored.
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tBUILD_DRAWF ORDER BY DataID")),
              QStringList({QStringLiteral("DRAWF001.SFC"), QStringLiteral("KEPT.SFC"), QStringLiteral("DRAWF003.P21")}));
    // An original follows its own drawing and the layer list comes last. LAYERL_O.PDF is absent
    // because the fixture does not create it.
    EXPECT_EQ(Targets(w->Files()),
              QStringList({QStringLiteral("\\DRAWINGF\\DRAWF001.SFC"), QStringLiteral("\\DRAWINGF\\ORG\\DF001_01.DWG"),
                           QStringLiteral("\\DRAWINGF\\DRAWF003.P21"), QStringLiteral("\\DRAWINGF\\LAYERL_S.PDF")}));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/DRAWINGF/LAYERL/FileList.log")));
}

// Two runs with fresh writers share one save folder, so the log must hold the same pair of lines
// twice. The original-file layer list is added here because the fixture makes only LAYERL_S.PDF.
TEST_F(BuildWritersTest, TheCheckModeTellsTheLayerListsInFileListLogAndAppendsToIt)
{
    fillBuilding(100);
    test::WriteFile(project + QStringLiteral("/B_DRAWF/LAYERL/LAYERL_O.PDF"), "o");
    for (int run = 0; run < 2; ++run) {
        auto w = writer(8, true);
        ASSERT_TRUE(w->CreateXMLDoc());
    }
    const QString line = project + QStringLiteral("\\B_DRAWF\\LAYERL\\LAYERL_S.PDF\tLAYERL_S.PDF\r\n") + project +
                         QStringLiteral("\\B_DRAWF\\LAYERL\\LAYERL_O.PDF\tLAYERL_O.PDF\r\n");
    EXPECT_EQ(codepage::FromCP932(test::ReadFile(out + QStringLiteral("/DRAWINGF/LAYERL/FileList.log"))), line + line);
}

TEST_F(BuildWritersTest, ADrawingFileOfAnotherRuleHasNoDeclarationLines)
{
    fillBuilding(100);
    auto w = writer(8);
    // Replaces the type 9 set by writer(); it must come before the document is created and saved.
    w->setStandardType(6);
    ASSERT_TRUE(w->CreateXMLDoc());
    const QString path = out + QStringLiteral("/d.xml");
    ASSERT_TRUE(w->SaveXMLDoc(path));
    EXPECT_FALSE(test::ReadFile(path).contains("<!DOCTYPE"));
}

TEST_F(BuildWritersTest, TheIndexFillsEmptyFacilitiesRollsDatesOverAndNumbersItsMedia)
{
    setBuildStandards();
    // February 2006 has 28 days, so day 30 runs two days over, to 2006-03-02. The end date set
    // below has only seven digits and is passed through unchanged.
    fillConstruction(QStringLiteral("20060230"));
    // Both buildings belong to facility 1, so only facility 2, which has none, remains; the
    // buildings left behind must not appear.
    exec(QStringLiteral("DELETE FROM tKOJI_SHISETSUINFO WHERE ShisetsuID = 1"));
    exec(QStringLiteral("UPDATE tKOJI SET KojiEnd = '2007031'"));
    ExportINDEX_B01 index;
    index.setStandardType(14);
    index.setDatabaseFile(database());
    ASSERT_TRUE(index.CreateXMLDoc());
    // The media numbers are set after CreateXMLDoc and still reach the saved file.
    index.setNeedMediaCount(2);
    index.setMediaNo(2);
    const QByteArray bytes = saved(index, QStringLiteral("IDXC_B01.DTD"));
    EXPECT_EQ(texts(bytes, QStringLiteral("工期開始日")), QStringList({QStringLiteral("2006-03-02")}));
    EXPECT_EQ(texts(bytes, QStringLiteral("工期終了日")), QStringList({QStringLiteral("2007031")}));
    EXPECT_EQ(texts(bytes, QStringLiteral("メディア番号")), QStringList({QStringLiteral("2")}));
    EXPECT_EQ(texts(bytes, QStringLiteral("メディア総枚数")), QStringList({QStringLiteral("2")}));
    // The facility without buildings gets one empty building, without coordinates.
    EXPECT_EQ(texts(bytes, QStringLiteral("建築物識別コード")), QStringList({QString()}));
    EXPECT_TRUE(texts(bytes, QStringLiteral("建築物基準点緯度")).isEmpty());

    exec(QStringLiteral("DELETE FROM tKOJI_SHISETSUINFO"));
    exec(QStringLiteral("DELETE FROM tKOJI_KOSYU"));
    // The same writer builds again from the changed rows. With no facility left, one empty
    // facility is written without building information, and one empty work type stands in for the
    // deleted ones.
    ASSERT_TRUE(index.CreateXMLDoc());
    const QByteArray bare = saved(index, QStringLiteral("IDXC_B01.DTD"));
    EXPECT_EQ(texts(bare, QStringLiteral("施設識別コード")), QStringList({QString()}));
    EXPECT_TRUE(texts(bare, QStringLiteral("建築物情報")).isEmpty());
    EXPECT_EQ(texts(bare, QStringLiteral("工種")), QStringList({QString()}));
    EXPECT_EQ(texts(bare, QStringLiteral("工法型式")), QStringList({QString()}));
}

} // namespace
