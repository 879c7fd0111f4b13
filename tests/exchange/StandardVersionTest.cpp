// The standard codes of delivery folders made in place: index files of the 03 and 02 families with
// and without the agriculture ministry's guideline, photo-only deliveries, building works, and
// folders that hold nothing or something that does not parse.
#include "exchange/StandardVersion.h"

#include "platform/codepage/CodePage932.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Builds small deliveries as XML text, writes them into scratch folders and compares what
// StandardVersion makes of them with fixed codes and texts. Xml wraps a body in a declaration, a
// DOCTYPE and a root element; Index, Photo and Drawings supply the bodies, already escaped, and
// Put writes the result to disk. GetVersion has to run before the codes and texts are asked of the
// same object.
QString Xml(const QString &root, const QString &dtd, const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n<!DOCTYPE ") + root + QStringLiteral(" SYSTEM \"") +
           dtd + QStringLiteral("\">\r\n<") + root + QStringLiteral(">\r\n") + body + QStringLiteral("</") + root +
           QStringLiteral(">\r\n");
}

// Encoded as CP932 because Xml declares shift_jis; UTF-8 bytes under that declaration would garble
// the Japanese element names.
void Put(const QString &path, const QString &text) { test::WriteFile(path, codepage::ToCP932(text)); }

// Two 工事番号 show which one is kept, and the dates differ in form, 20040401 without separators and
// 2005-3-31 with a one-digit month. The guideline may be empty, as in the 02 cases, where the DTD
// name has to be enough.
QString Index(const QString &guideline, const QString &dtd = QStringLiteral("INDE_C03.DTD"))
{
    return Xml(QStringLiteral("constdata"), dtd,
               QStringLiteral(" <基礎情報>\r\n  <適用要領基準>") + guideline + QStringLiteral("</適用要領基準>\r\n </基礎情報>\r\n"
                              " <工事件名等>\r\n  <工事番号>K-1</工事番号>\r\n  <工事番号>K-2</工事番号>\r\n"
                              "  <工事名称>河川&amp;工事</工事名称>\r\n  <工期開始日>20040401</工期開始日>\r\n"
                              "  <工期終了日>2005-3-31</工期終了日>\r\n </工事件名等>\r\n"));
}

// Repeats the name and number elements with other values, so a clash with the index shows. 媒体情報予備
// stands here and not in Index, so that text has to come from the photo file.
QString Photo(const QString &dtd, const QString &guideline = QStringLiteral("デジタル写真管理情報基準(案)"))
{
    return Xml(QStringLiteral("photodata"), dtd,
               QStringLiteral(" <基礎情報>\r\n  <適用要領基準>") + guideline +
                   QStringLiteral("</適用要領基準>\r\n  <媒体情報予備>予備</媒体情報予備>\r\n </基礎情報>\r\n"
                                  " <工事情報>\r\n  <工事名称>写真の工事</工事名称>\r\n </工事情報>\r\n"
                                  " <写真情報>\r\n  <工事番号>photo</工事番号>\r\n </写真情報>\r\n"));
}

QString Drawings(const QString &dtd, const QStringList &kinds = {})
{
    QString body;
    for (const QString &kind : kinds)
        body += QStringLiteral(" <図面情報>\r\n  <図面種類>") + kind + QStringLiteral("</図面種類>\r\n </図面情報>\r\n");
    return Xml(QStringLiteral("drawingdata"), dtd, body);
}

// The list with its closing tag lost: whatever stands before it is well formed.
QString BrokenAtTheEnd(const QString &xml)
{
    // Replaces in a copy, since QString::replace changes its own object and xml is const. With a
    // kind in the list a whole drawing precedes the break; without kinds the break follows the
    // root's start tag directly.
    return QString(xml).replace(QStringLiteral("</drawingdata>"), QStringLiteral("<図面種類>"));
}

TEST(StandardVersionTest, DeliveryFoldersGiveTheirStandardCodes)
{
    struct Case
    {
        const char *what;
        QList<QPair<QString, QString>> files; // path below the folder, content
        bool answer;
        // Independent of the answer: a PHOTO04 list or an index that does not parse gives true
        // with the codes left at {}, while a folder with only readme.txt gives false.
        StandardTypes codes;
    };
    const QString civil03 = QStringLiteral("土木200406-01");
    // The DTD is the same as for civil03, so the guideline text alone moves the first code from 6
    // to 10.
    const QString agri03 = QStringLiteral("農村振興土木200504-01");
    // A drawing list can move the sixth code: civil03 alone gives 5, a DRAW_E03 list with one
    // whole drawing gives 6 even with a broken end, and one that breaks before any drawing leaves
    // 5. For building works the kinds choose the third code: 電気設備系統図 gives 8, a tie gives 7, and
    // 電気設備系統図 in a list that breaks off gives 7 again.
    const QList<Case> cases = {
        {"03 index alone", {{QStringLiteral("INDEX_C.XML"), Index(civil03)}}, true, {6, 0, 9, 0, 5, 5, 0, 0}},
        {"03 index of the agriculture ministry", {{QStringLiteral("INDEX_C.XML"), Index(agri03)}}, true, {10, 0, 11, 0, 7, 7, 0, 0}},
        {"02 index", {{QStringLiteral("INDEX_C.XML"), Index(QString(), QStringLiteral("INDE_C02.DTD"))}}, true, {1, 0, 2, 0, 2, 2, 0, 0}},
        {"02 telecommunication index with old drawings",
         {{QStringLiteral("INDEX_C.XML"), Index(QString(), QStringLiteral("INDE_C01.DTD"))},
          {QStringLiteral("DRAWINGF/DRAWINGF.XML"), Drawings(QStringLiteral("DRAW02.DTD"))}},
         true, {2, 0, 2, 0, 3, 3, 0, 0}},
        {"03 telecommunication index with photos and drawings",
         {{QStringLiteral("INDEX_EC.XML"), Index(QStringLiteral("電通200406-01"), QStringLiteral("IND_EC03.DTD"))},
          {QStringLiteral("PHOTO/PHOTO.XML"), Photo(QStringLiteral("PHOTO03.DTD"))},
          {QStringLiteral("DRAWINGS/DRAWINGS.XML"), Drawings(QStringLiteral("DRAW_E03.DTD"))}},
         true, {7, 0, 5, 0, 6, 6, 0, 0}},
        {"names in any letter case",
         {{QStringLiteral("index_c.xml"), Index(civil03).replace(QStringLiteral("constdata"), QStringLiteral("CONSTDATA"))
                                                         .replace(QStringLiteral("INDE_C03.DTD"), QStringLiteral("inde_c03.dtd"))}},
         true, {6, 0, 9, 0, 5, 5, 0, 0}},
        {"the construction index before the design index",
         {{QStringLiteral("INDEX_C.XML"), Index(civil03)}, {QStringLiteral("INDEX_D.XML"), Index(civil03, QStringLiteral("INDE_D03.DTD"))}},
         true, {6, 0, 9, 0, 5, 5, 0, 0}},
        {"photos alone, 02", {{QStringLiteral("PHOTO.XML"), Photo(QStringLiteral("PHOTO02.DTD"))}}, true, {9, 0, 2, 0, 0, 0, 0, 0}},
        {"photos alone, first edition", {{QStringLiteral("PHOTO/PHOTO.XML"), Photo(QStringLiteral("PHOTO.DTD"))}}, true, {8, 0, 1, 0, 0, 0, 0, 0}},
        {"photos alone, 04", {{QStringLiteral("PHOTO.XML"), Photo(QStringLiteral("PHOTO04.DTD"))}}, true, {}},
        {"an index that does not parse", {{QStringLiteral("INDEX_C.XML"), QStringLiteral("<constdata><a></constdata>")}}, true, {}},
        {"building works, a tie of drawing kinds goes to architecture",
         {{QStringLiteral("INDEX_C.XML"), Index(QString(), QStringLiteral("IDXC_B01.DTD"))},
          {QStringLiteral("DRAWINGF/DRAWINGF.XML"),
           Drawings(QStringLiteral("DRAW_B01.DTD"), {QStringLiteral("各階平面図"), QStringLiteral("系統図"), QString()})}},
         true, {14, 0, 7, 0, 0, 9, 0, 0}},
        {"building works, equipment drawings",
         {{QStringLiteral("INDEX_C.XML"), Index(QString(), QStringLiteral("IDXC_B01.DTD"))},
          {QStringLiteral("DRAWINGF/DRAWINGF.XML"), Drawings(QStringLiteral("DRAW_B01.DTD"), {QStringLiteral("電気設備系統図")})}},
         true, {14, 0, 8, 0, 0, 9, 0, 0}},
        {"a drawing list is read no further than its first drawing",
         {{QStringLiteral("INDEX_C.XML"), Index(civil03)},
          {QStringLiteral("DRAWINGF/DRAWINGF.XML"), BrokenAtTheEnd(Drawings(QStringLiteral("DRAW_E03.DTD"), {QStringLiteral("平面図")}))}},
         true, {6, 0, 9, 0, 5, 6, 0, 0}},
        {"a drawing list whose head does not parse",
         {{QStringLiteral("INDEX_C.XML"), Index(civil03)},
          {QStringLiteral("DRAWINGF/DRAWINGF.XML"), BrokenAtTheEnd(Drawings(QStringLiteral("DRAW_E03.DTD")))}},
         true, {6, 0, 9, 0, 5, 5, 0, 0}},
        {"building works, a drawing list that breaks off scores no kinds",
         {{QStringLiteral("INDEX_C.XML"), Index(QString(), QStringLiteral("IDXC_B01.DTD"))},
          {QStringLiteral("DRAWINGF/DRAWINGF.XML"),
           BrokenAtTheEnd(Drawings(QStringLiteral("DRAW_B01.DTD"), {QStringLiteral("電気設備系統図")}))}},
         true, {14, 0, 7, 0, 0, 9, 0, 0}},
        {"nothing to read", {{QStringLiteral("readme.txt"), QStringLiteral("x")}}, false, {}},
    };
    for (const Case &c : cases) {
        const QString folder = test::NewScratchFolder(QStringLiteral("sv"));
        for (const auto &file : c.files)
            Put(folder + u'/' + file.first, file.second);
        StandardVersion sv;
        // A code no row expects: GetVersion has to replace it, also when it answers false, or the
        // checks below find 99.
        sv.setIndexC(99);
        EXPECT_EQ(sv.GetVersion(folder), c.answer) << c.what;
        EXPECT_EQ(sv.GetDetectedStandardTypes(), c.codes) << c.what;
        EXPECT_EQ(sv.IndexC(), c.codes[standard::IndexC]) << c.what;
    }
}

TEST(StandardVersionTest, ThePhotoFolderOfAMediumIsReadAsTheMediumAndTheFirstTextsWin)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("sv"));
    Put(folder + QStringLiteral("/INDEX_C.XML"), Index(QStringLiteral("土木200406-01")));
    Put(folder + QStringLiteral("/PHOTO/PHOTO.XML"), Photo(QStringLiteral("PHOTO03.DTD")));

    StandardVersion sv;
    // INDEX_C.XML lies one level above the folder named here, so the detection has to step up to
    // the parent to give code 6. The trailing backslash after forward slashes must not hinder it.
    ASSERT_TRUE(sv.GetVersion(folder + QStringLiteral("/PHOTO\\")));
    EXPECT_EQ(sv.IndexC(), 6);
    // The photo list's DTD decides: the index alone gives 9 here, PHOTO03 gives 5.
    EXPECT_EQ(sv.Photo(), 5);
    EXPECT_TRUE(sv.GetPhotoFilePath().endsWith(QStringLiteral("PHOTO\\PHOTO.XML")));
    EXPECT_EQ(sv.GetXmlKojiNumber(), QStringLiteral("K-1"));
    EXPECT_EQ(sv.GetXmlKojiName(), QStringLiteral("河川&工事")); // the index's, not the photo file's
    // 20040401 gains its slashes; 2005-3-31 below also has its month padded to 03.
    EXPECT_EQ(sv.GetXmlBeginDate(), QStringLiteral("2004/04/01"));
    EXPECT_EQ(sv.GetXmlEndDate(), QStringLiteral("2005/03/31"));
    EXPECT_EQ(sv.GetXmlMediaReserve(), QStringLiteral("予備"));

    // A second detection starts clean.
    EXPECT_FALSE(sv.GetVersion(folder + QStringLiteral("/none")));
    // The folder above still holds a full index and the object held its results; neither may show
    // through after a failed detection.
    EXPECT_EQ(sv.GetDetectedStandardTypes(), StandardTypes{});
    EXPECT_EQ(sv.GetXmlKojiName(), QString());
}

// These folders hold no XML, so codes and name have to come from the directory tree. One object
// serves all the calls, and each result has to replace the one before.
TEST(StandardVersionTest, ABuildingPhotoFolderIsKnownByItsPicturesAndFolderNames)
{
    const QString parent = test::NewScratchFolder(QStringLiteral("sv"));
    const QString delivered = parent + QStringLiteral("/提出データ");
    const QString root = delivered + QStringLiteral("/庁舎改修");
    test::WriteFile(root + QStringLiteral("/仮設工事/a.jpg"), "jpg");
    test::WriteFile(root + QStringLiteral("/配管工事/b.JPG"), "jpg");
    test::WriteFile(root + QStringLiteral("/配管工事/sub/c.JPG"), "jpg");

    StandardVersion sv;
    ASSERT_TRUE(sv.GetVersion(delivered));
    EXPECT_EQ(sv.GetDetectedStandardTypes(), (StandardTypes{12, 0, 7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sv.GetXmlKojiName(), QStringLiteral("庁舎改修"));

    // Equipment folders outnumbering works folders before the first picture.
    const QString equipment = test::NewScratchFolder(QStringLiteral("sv"));
    // Two names with 設備 stand against one with 工事 on the way to p.jpg, which gives 13 and 8
    // instead of the 12 and 7 above.
    QDir().mkpath(equipment + QStringLiteral("/動力設備/電灯設備"));
    test::WriteFile(equipment + QStringLiteral("/動力設備/電灯設備/配線工事/p.jpg"), "jpg");
    ASSERT_TRUE(sv.GetVersion(equipment));
    EXPECT_EQ(sv.IndexC(), 13);
    EXPECT_EQ(sv.Photo(), 8);

    // A picture only in the root, or eleven levels down, makes no building photo folder.
    const QString flat = test::NewScratchFolder(QStringLiteral("sv"));
    test::WriteFile(flat + QStringLiteral("/a.jpg"), "jpg");
    EXPECT_FALSE(sv.GetVersion(flat));
    const QString deep = test::NewScratchFolder(QStringLiteral("sv"));
    // Eleven folders lie above this picture and ten above the one added later to the same tree, so
    // the change from false to true marks the exact limit.
    test::WriteFile(deep + QStringLiteral("/1/2/3/4/5/6/7/8/9/10/11/a.jpg"), "jpg");
    EXPECT_FALSE(sv.GetVersion(deep));
    test::WriteFile(deep + QStringLiteral("/1/2/3/4/5/6/7/8/9/10/b.jpg"), "jpg");
    EXPECT_TRUE(sv.GetVersion(deep));
}

} // namespace
