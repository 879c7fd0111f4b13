// The DTD, style sheet and extension pages of each delivered file, by guideline code, and the copy
// of a delivery file.
#include "xmlxc/export/ExportFileSets.h"

#include "common/basFileIO.h"
#include "database/mdlMasterDB.h"
#include "exchange/CErrorLog.h"
#include "xmlxc/export/ExportTestProject.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Value initialisation leaves the entries not set here at zero, so Codes(2) carries no drawing and
// no photo guideline. The one drawing value serves both kinds: Codes(7, 6) sets DrawingS and
// DrawingF to 6.
StandardTypes Codes(std::int32_t indexC, std::int32_t drawing = 0, std::int32_t photo = 0)
{
    StandardTypes codes{};
    codes[standard::IndexC] = indexC;
    codes[standard::DrawingS] = codes[standard::DrawingF] = drawing;
    codes[standard::Photo] = photo;
    return codes;
}

class ExportFileSetsTest : public test::ExportProject
{
protected:
    // "KKEC/INDE_C01.DTD" of a source path under define.
    static QString underDefine(const QString &source)
    {
        // The added one drops the separator after the define folder, so the source must start with
        // that folder written without a trailing separator. The slashes are turned to match the
        // names in the table.
        return source.mid(GetDefineFolder().size() + 1).replace(u'\\', u'/');
    }
};

TEST_F(ExportFileSetsTest, EachDocumentTakesItsDtdAndStyleSheetByItsCode)
{
    struct Case
    {
        DeliveryDoc doc;
        StandardTypes codes;
        FileSetOptions options;
        const char *dtd;       // below define
        // Kept apart from styleFrom because a sheet can be renamed on its way to the medium:
        // DRAW03E.XSL is delivered as DRAW_E03.XSL, and PHOTO03J.XSL as PHOTO04.XSL or
        // PHOTO03.XSL.
        const char *style;     // the name on the medium; "" none
        const char *styleFrom; // below define
    };
    const FileSetOptions plain, sheet{true, false, false}, sheetEx{true, true, false}, photo04{true, true, true};
    // A style sheet is expected only where the options ask for it and the code has one: index code
    // 6 gives INDE_C03.XSL with sheet and none with plain, while code 2 gives none even with
    // sheet. Drawings go by their own entry, so Codes(7, 6) takes its files from KKEC and Codes(6,
    // 9) from KKBC. The photo rows with index 6 likewise differ by their third value.
    const Case cases[] = {
        {DeliveryDoc::Index, Codes(2), sheet, "KKEC/INDE_C01.DTD", "", ""},
        {DeliveryDoc::Facility, Codes(2), sheet, "KKEC/FCL01.DTD", "", ""},
        {DeliveryDoc::Index, Codes(1), sheet, "KKC/INDE_C02.DTD", "", ""},
        {DeliveryDoc::Meet, Codes(1), sheet, "KKC/MEET02.DTD", "", ""},
        {DeliveryDoc::Index, Codes(6), sheet, "KKC/INDE_C03.DTD", "INDE_C03.XSL", "XSLC/INDE_C03.XSL"},
        {DeliveryDoc::Index, Codes(6), plain, "KKC/INDE_C03.DTD", "", ""},
        {DeliveryDoc::Index, Codes(11), sheet, "NNEC/IND_EC03.DTD", "INDEX_EC.XSL", "XSLC/INDEX_EC.XSL"},
        {DeliveryDoc::Plan, Codes(10), sheet, "NNC/PLAN03.DTD", "PLAN_03.XSL", "XSLC/PLAN_03.XSL"},
        {DeliveryDoc::Othrs, Codes(7), sheet, "KKEC/OTHRS03.DTD", "OTHRS.XSL", "XSLC/OTHRS.XSL"},
        {DeliveryDoc::Facility, Codes(11), sheet, "NNEC/FCL03.DTD", "FACILITY.XSL", "XSLC/FACILITY.XSL"},
        {DeliveryDoc::DrawingS, Codes(7, 6), sheet, "KKEC/DRAW_E03.DTD", "DRAW_E03.XSL", "XSLC/DRAW03E.XSL"},
        {DeliveryDoc::DrawingF, Codes(6, 9), sheet, "KKBC/DRAW03.DTD", "", ""},
        {DeliveryDoc::DrawingS, Codes(1, 2), sheet, "KKC/DRAW02.DTD", "", ""},
        {DeliveryDoc::Photo, Codes(6, 0, 7), sheet, "PHOTO03.DTD", "", ""},
        {DeliveryDoc::Photo, Codes(6, 0, 9), photo04, "KKC/PHOTO04.DTD", "PHOTO04.XSL", "XSLC/PHOTO03J.XSL"},
        {DeliveryDoc::Photo, Codes(6, 0, 9), sheet, "KKC/PHOTO03.DTD", "PHOTO03.XSL", "XSLC/PHOTO03.XSL"},
        {DeliveryDoc::Photo, Codes(10, 0, 11), sheetEx, "NNC/PHOTO03.DTD", "PHOTO03.XSL", "XSLC/PHOTO03J.XSL"},
        // Codes 3 and 4 are written by the earlier family's writer, whose file names PHOTO02.DTD.
        {DeliveryDoc::Photo, Codes(6, 0, 3), sheet, "KKC/PHOTO02.DTD", "", ""},
    };
    for (const Case &c : cases) {
        const DeliveryFileSet set = GetDeliveryFileSet(c.doc, c.codes, c.options);
        const QString label = QString::fromLatin1(c.dtd);
        EXPECT_EQ(underDefine(set.dtdSource), QString::fromLatin1(c.dtd)) << label.toStdString();
        EXPECT_EQ(set.dtdName, QFileInfo(QString::fromLatin1(c.dtd)).fileName()) << label.toStdString();
        EXPECT_EQ(set.styleName, QString::fromLatin1(c.style)) << label.toStdString();
        EXPECT_EQ(set.styleName.isEmpty() ? QString() : underDefine(set.styleSource), QString::fromLatin1(c.styleFrom))
            << label.toStdString();
        // Every source a set names is shipped.
        EXPECT_TRUE(FileExists(set.dtdSource)) << label.toStdString();
        if (!set.styleName.isEmpty()) {
            EXPECT_TRUE(FileExists(set.styleSource)) << label.toStdString();
        }
    }
    EXPECT_EQ(GetIndexFileName(7), QStringLiteral("INDEX_EC.XML"));
    EXPECT_EQ(GetIndexFileName(11), QStringLiteral("INDEX_EC.XML"));
    EXPECT_EQ(GetIndexFileName(0), QStringLiteral("INDEX_C.XML"));
}

TEST_F(ExportFileSetsTest, TheExtensionCountsAndCopiesThePagesThatExist)
{
    EXPECT_TRUE(GetExtensionPages(6).size() == 6);
    EXPECT_TRUE(GetExtensionPages(1).isEmpty());
    // Positions count from zero, so this is the fourth page; section with -1 keeps only the file
    // name after the last backslash.
    EXPECT_EQ(GetExtensionPages(10).at(3).source.section(u'\\', -1), QStringLiteral("Menu2nnc.htm"));
    EXPECT_EQ(GetExtensionPages(7).at(2).target, QStringLiteral("XSLS\\Menu1.htm"));
    EXPECT_EQ(GetExtensionSize(1, 4096), 0);

    // The pages in a define of the test's own: five of six, one of them empty.
    const QString app = test::NewScratchFolder(QStringLiteral("app"));
    // The setting is written first and the caches are dropped after it, so that the calls below
    // look for their pages in the new folder and not in the one used before.
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
    detail::ResetAppIdentityCaches();
    for (const char *page : {"Menu.htm", "Autorun.inf", "Menu1nnc.htm", "INDEX.XSL"})
        test::WriteFile(app + QStringLiteral("/define/XSLC/") + QLatin1String(page), QByteArray(5000, 'x'));
    test::WriteFile(app + QStringLiteral("/define/XSLC/INDEX2.XSL"), QByteArray());
    // Sizes are rounded up to whole units of 4096 bytes: a page of 5000 bytes takes two, or 8192,
    // so four of them take 32768, and one further unit brings the total to 36864.
    EXPECT_EQ(GetExtensionSize(10, 4096), 4 * 8192 + 4096);
    CErrorLogs errors;
    CopyExtensionPages(10, out + QStringLiteral("\\medium"), errors);
    // Menu2nnc.htm, the page left out, is passed over without an error and so has no Menu2.htm on
    // the medium. Menu1nnc.htm arrives as Menu1.htm, in XSLS instead of XSLC.
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/medium/XSLS/Menu1.htm")));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/medium/XSLS/Menu2.htm")));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/medium/XSLS/INDEX2.XSL")));
}

TEST_F(ExportFileSetsTest, ADeliveryFileCopyMakesItsFolderAndTellsAFailedCopy)
{
    CErrorLogs errors;
    const QString source = test::WriteFile(out + QStringLiteral("/a.dtd"), "dtd");
    EXPECT_TRUE(CopyDeliveryFile(source, out + QStringLiteral("\\m\\MEET\\MEET03.DTD"), errors));
    EXPECT_EQ(test::ReadFile(out + QStringLiteral("/m/MEET/MEET03.DTD")), QByteArray("dtd"));
    // With a null source there is nothing to copy: the target path itself becomes a folder, and
    // that still counts as success.
    EXPECT_TRUE(CopyDeliveryFile(QString(), out + QStringLiteral("\\m\\MEET\\ORG"), errors));
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/m/MEET/ORG")).isDir());
    const QString target = out + QStringLiteral("\\m\\X.DTD");
    EXPECT_FALSE(CopyDeliveryFile(out + QStringLiteral("/none.dtd"), target, errors));
    // An assertion, because Item(1) needs an entry to read. The two copies before must have added
    // none, and the message names the target, not the source.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DisplayText(), QStringLiteral("ファイル '") + out + QStringLiteral("/m/X.DTD' のコピーに失敗しました。"));
}

} // namespace
