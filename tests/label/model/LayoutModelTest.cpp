// The layout model: paper sizes, the lists and their rules, new sheets and elements, element
// geometry, the font description's bold and weight, and the per-list limit the file can count.
#include "label/model/LabelFont.h"
#include "label/model/LabelPicture.h"
#include "label/model/LayoutSheets.h"
#include "label/model/PaperSize.h"

#include "label/LayoutFixture.h"
#include "support/CostRatio.h"
#include "support/TestEnv.h"

#include "common/basFileIO.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>
#include <algorithm>
#include <limits>

using namespace dt;
using namespace dt::label;

TEST(PaperSize, SizesByNumberAndOrientation)
{
    struct Case { std::int32_t no, orientation, cx, cy; };
    const Case cases[] = {
        {9, 0, 11907, 16840},  {9, 1, 16840, 11907}, {15, 0, 12191, 15593}, {35, 0, 7088, 9979},
        {35, 1, 9979, 7088},   {4, 0, 15840, 24480}, {1, 0, 12240, 15840},  {41, 1, 18720, 12240},
        {0, 0, 0, 0},          {42, 0, 0, 0},        {43, 1, 0, 0},         {24, 0, 0, 0},
        {-1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        CSize size{5, 5};
        GetPaperSizeTwips(size, c.no, c.orientation);
        EXPECT_EQ(size, (CSize{c.cx, c.cy})) << c.no << " / " << c.orientation;
    }
    EXPECT_EQ(PaperName(9), QStringLiteral("A4、210 x 297 mm "));
    EXPECT_EQ(PaperName(42), QStringLiteral("ユーザー設定"));
    EXPECT_EQ(PaperName(1), QStringLiteral("レター、8 1/2 x 11 インチ"));
    EXPECT_TRUE(PaperName(43).isEmpty());
}

TEST(LayoutModel, ListsInsertBeforeAPositionAndAppendOtherwise)
{
    CLabelPrintStyles labels;
    auto a = labels.Add(), b = labels.Add(0), c = labels.Add(7);
    auto front = labels.Add(1);
    ASSERT_EQ(labels.Count(), 4);
    EXPECT_EQ(labels.Item(1), front);
    EXPECT_EQ(labels.Item(2), a);
    EXPECT_EQ(labels.Item(4), c);
    (void)b;

    // A key is found without regard to case; a taken key leaves the list as it was.
    auto keyed = labels.Add(0, QStringLiteral("Key"));
    EXPECT_EQ(labels.Item(QStringLiteral("kEY")), keyed);
    auto again = labels.Add(0, QStringLiteral("KEY"));
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(labels.Count(), 5);
    EXPECT_EQ(labels.Item(QStringLiteral("nothing")), nullptr);
    EXPECT_EQ(labels.Item(99), nullptr);

    // The picture and arc lists hand a miss to their caller.
    CPicPrintStyles pictures;
    EXPECT_THROW(pictures.Item(QStringLiteral("nothing")), RuntimeError);
    EXPECT_THROW(pictures.Remove(1), RuntimeError);
    pictures.Add(0, QStringLiteral("p"));
    EXPECT_THROW(pictures.Add(0, QStringLiteral("P")), RuntimeError);
    CCirPrintStyles arcs;
    EXPECT_THROW(arcs.Item(1), RuntimeError);
}

TEST(LayoutModel, SheetNamesAndNewSheets)
{
    CDesignSheets sheets;
    EXPECT_EQ(sheets.CreateName(), QStringLiteral("レイアウト1"));
    sheets.Add(nullptr, 0, QStringLiteral("スタイル1"), QStringLiteral("スタイル1"));
    EXPECT_EQ(sheets.CreateName(), QStringLiteral("レイアウト1"));
    sheets.Add(nullptr, 0, QStringLiteral("a"), QStringLiteral("レイアウト1"));
    sheets.Add(nullptr, 0, QStringLiteral("b"), QStringLiteral("レイアウト3"));
    EXPECT_EQ(sheets.CreateName(), QStringLiteral("レイアウト2"));
    EXPECT_TRUE(sheets.NameExists(QStringLiteral("スタイル1")));

    auto unnamed = sheets.Add();
    EXPECT_EQ(unnamed->Name(), QStringLiteral("レイアウト2"));
    // A name that keys another sheet (a file's name list may differ from its sheets' names) is not
    // offered either: the new sheet could not be added under it.
    sheets.Add(nullptr, 0, QStringLiteral("レイアウト4"), QStringLiteral("別の名前"));
    EXPECT_EQ(sheets.CreateName(), QStringLiteral("レイアウト5"));

    const CDesignSheet sheet;
    EXPECT_EQ(sheet.DPages().Count(), 1);
    EXPECT_EQ(sheet.SizeNo(), 9);
    EXPECT_EQ(sheet.Orientation(), 0);
    EXPECT_EQ(sheet.SIZE(), PaperSizeTwips(9, 0));
    EXPECT_EQ(sheet.MaxPage(), 1);
    EXPECT_EQ(sheet.PageRow(), 1);

    // An existing sheet is shared, not copied, and renamed when a name is given.
    CDesignSheets other;
    auto shared = other.Add(sheets.Item(QStringLiteral("a")), 0, QStringLiteral("x"), QStringLiteral("別名"));
    EXPECT_EQ(shared, sheets.Item(QStringLiteral("a")));
    EXPECT_EQ(sheets.Item(QStringLiteral("a"))->Name(), QStringLiteral("別名"));
}

namespace DT_FILE_LOCAL {

// The least costs of three namings of a new sheet in a layout whose sheets are レイアウト1 to `count`.
dt::test::Cost FastestNaming(int count)
{
    CDesignSheets sheets;
    for (int n = 1; n <= count; ++n) {
        const QString name = QStringLiteral("レイアウト%1").arg(n);
        sheets.Add(nullptr, 0, name, name);
    }
    return dt::test::FastestCost([&] { EXPECT_EQ(sheets.CreateName(), QStringLiteral("レイアウト%1").arg(count + 1)); });
}

// A new sheet's name is found in time that grows with the sheets of the layout (a layout file may
// hold tens of thousands): sixteen times the sheets cost sixteen times the time and more on a loaded
// machine (up to 47 times seen), and are allowed 120, far below the 256 times that a walk of
// every sheet for each candidate name would cost.
TEST(LayoutModel, ANewSheetsNameIsFoundInTimeThatGrowsWithTheSheets)
{
    constexpr int kFew = 2000, kMany = 16 * kFew;
    constexpr double kGrowthBound = 120;
    constexpr qint64 kCeilingMs = 5000;
    const dt::test::Cost few = FastestNaming(kFew), many = FastestNaming(kMany);
    EXPECT_TRUE(dt::test::CostWithin("growth", many, few.ns, kGrowthBound, kCeilingMs));
}

TEST(LayoutModel, ElementGeometry)
{
    CSquarePrintStyle square;
    square.setLeft(100);
    square.setWidth(500);
    EXPECT_EQ(square.Right(), 600);
    square.Move(200);
    EXPECT_EQ(square.Right(), 600);
    EXPECT_EQ(square.Width(), 400);
    square.Move(10, 20, 0, 30);
    EXPECT_EQ(square.Right(), 600);
    EXPECT_EQ(square.Bottom(), 50);

    CLinePrintStyle line;
    EXPECT_EQ(line.Pos2(), (CPoint{1000, 0}));
    EXPECT_EQ(line.BorderWidth(), 1);
    line.Move(100, 50, 40, 80);
    EXPECT_EQ(line.Left(), 39);
    EXPECT_EQ(line.Top(), 49);
    EXPECT_EQ(line.Width(), 61);
    EXPECT_EQ(line.Height(), 31);

    EXPECT_EQ(CLabelPrintStyle().Text(), QStringLiteral("ﾗﾍﾞﾙ0"));
    EXPECT_EQ(CLabelPrintStyle().Font().Name(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_FLOAT_EQ(CDataPrintStyle().Font().SIZE(), 14.0f);
    EXPECT_EQ(CCirPrintStyle().BorderWidth(), 1);
}

TEST(LayoutModel, FontDescriptionKeepsBoldAndWeightInStep)
{
    CStdFont font;
    QStringList changed;
    QObject::connect(&font, &CStdFont::FontChanged, [&](const QString &name) { changed << name; });
    font.setWeight(600);
    EXPECT_TRUE(font.Bold());
    font.setWeight(550);
    EXPECT_FALSE(font.Bold());
    font.setBold(true);
    EXPECT_EQ(font.Weight(), 700);
    font.setBold(true); // equal: nothing announced
    font.setName(QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(changed, (QStringList{QStringLiteral("Weight"), QStringLiteral("Weight"), QStringLiteral("Bold")}));
}

TEST(LayoutModel, WindowsJapaneseFacesAreShownWithTheInstalledIpaFacesAndStoredUnderTheirOwnNames)
{
    const std::pair<const char *, const char *> faces[] = {
        {"ＭＳ 明朝", "IPAMincho"},   {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS UI Gothic", "IPAPGothic"}, {"MS Mincho", "IPAMincho"},
    };
    for (const auto &[windows, ipa] : faces) {
        const QString face = DrawnFaceName(QString::fromUtf8(windows));
        EXPECT_EQ(face, QString::fromUtf8(ipa)) << windows;
        // The face is installed: what is drawn is that face, not a fallback, and the font lists name
        // it as the locale does ("IPA明朝" under ja_JP, "IPAMincho" in C).
        const QString shown = ShownFaceName(QString::fromUtf8(windows));
        EXPECT_TRUE(QFontDatabase::families().contains(shown)) << windows;
        EXPECT_EQ(QFontInfo(QFont(face)).family(), shown) << windows;
    }
    // A face is stored under its Windows name by any of its names, in either locale.
    const std::pair<const char *, const char *> chosen[] = {
        {"IPAMincho", "ＭＳ 明朝"},   {"IPA明朝", "ＭＳ 明朝"},     {"ipamincho", "ＭＳ 明朝"},
        {"IPAPGothic", "ＭＳ Ｐゴシック"}, {"IPA Pゴシック", "ＭＳ Ｐゴシック"}, {"IPAゴシック", "ＭＳ ゴシック"},
        {"IPA P明朝", "ＭＳ Ｐ明朝"},
    };
    for (const auto &[face, windows] : chosen)
        EXPECT_EQ(StoredFaceName(QString::fromUtf8(face)), QString::fromUtf8(windows)) << face;
    EXPECT_EQ(StoredFaceName(ShownFaceName(QStringLiteral("ＭＳ ゴシック"))), QStringLiteral("ＭＳ ゴシック"));
    // Other names stand as they are, both ways.
    EXPECT_EQ(DrawnFaceName(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(StoredFaceName(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

TEST(LayoutModel, AListTakesAtMost32767Elements)
{
    CDesignPage page;
    for (int i = 0; i < kMaxListCount; ++i)
        ASSERT_NE(page.AddElement(ElementKind::Line), nullptr);
    EXPECT_FALSE(page.CanAdd(ElementKind::Line));
    EXPECT_EQ(page.AddElement(ElementKind::Line), nullptr);
    EXPECT_EQ(page.Lines().Count(), kMaxListCount);
    EXPECT_TRUE(page.CanAdd(ElementKind::Label));
    EXPECT_EQ(kElementLimitMessage, QStringLiteral("これ以上追加できません"));
}

TEST(LayoutModel, APagesBackgroundPictureIsOpenedOnceAndOnlyInsideItsFolders)
{
    const QString project = dt::test::NewScratchFolder(QStringLiteral("project"));
    const QString install = dt::test::NewScratchFolder(QStringLiteral("install"));
    const QString elsewhere = dt::test::NewScratchFolder(QStringLiteral("elsewhere"));
    const QByteArray png = label::test::PictureBytes(4, 2, qRgb(0, 0, 255));
    const QStringList allowed{project, install};

    CDesignPage page;
    page.setPicFilePath(dt::test::WriteFile(install + QStringLiteral("/style/logo.jpg"), png));
    QString why;
    ASSERT_NE(page.LoadBackPicture(allowed, &why), nullptr) << why.toStdString();
    EXPECT_EQ(page.BackPicture()->PixelSize(), QSize(4, 2));

    // Outside both folders, through a link that leads outside, a folder, a device: refused.
    const QString outside = dt::test::WriteFile(elsewhere + QStringLiteral("/logo.bmp"), png);
    QFile::link(outside, project + QStringLiteral("/link.bmp"));
    QDir(project).mkpath(QStringLiteral("folder.bmp"));
    QFile::link(QStringLiteral("/dev/zero"), project + QStringLiteral("/device.bmp"));
    for (const QString &path : {outside, project + QStringLiteral("/link.bmp"), project + QStringLiteral("/folder.bmp"),
                                project + QStringLiteral("/device.bmp"), project + QStringLiteral("/logo.gif")}) {
        why.clear();
        EXPECT_EQ(LoadPictureFile(path, allowed, &why), nullptr) << path.toStdString();
        EXPECT_FALSE(why.isEmpty()) << path.toStdString();
    }

    // A path that failed is not tried on every paint: only a new path is opened again.
    const QString late = project + QStringLiteral("/late.bmp");
    page.setPicFilePath(late);
    EXPECT_EQ(page.LoadBackPicture(allowed), nullptr);
    dt::test::WriteFile(late, png);
    EXPECT_EQ(page.LoadBackPicture(allowed), nullptr);
    page.setPicFilePath(project + QStringLiteral("/LATE.bmp")); // found without regard to case
    EXPECT_NE(page.LoadBackPicture(allowed), nullptr);
}

TEST(LayoutModel, AChosenBackgroundPictureFromOutsideIsCopiedIntoTheLayoutsFolder)
{
    const QString project = dt::test::NewScratchFolder(QStringLiteral("project"));
    const QString style = project + QStringLiteral("/style");
    const QString user = dt::test::NewScratchFolder(QStringLiteral("user"));
    const QStringList allowed{project};
    const QByteArray bmp = label::test::PictureBytes(4, 2, qRgb(0, 0, 255), "BMP");

    // A picture inside the project is named where it lies; nothing is copied.
    const QString inside = dt::test::WriteFile(project + QStringLiteral("/back.bmp"), bmp);
    BackgroundPictureChoice choice = PlaceBackgroundPicture(inside, style, allowed);
    ASSERT_NE(choice.Picture, nullptr) << choice.Refusal.toStdString();
    EXPECT_EQ(choice.StoredPath, inside);
    EXPECT_FALSE(QFile::exists(style + QStringLiteral("/back.bmp")));

    // From outside: copied under its name; once more, the same copy is taken; a different file of
    // that name in the layout's folder is kept and the copy takes a free name.
    const QString outside = dt::test::WriteFile(user + QStringLiteral("/back.bmp"), bmp);
    choice = PlaceBackgroundPicture(outside, style, allowed);
    ASSERT_NE(choice.Picture, nullptr) << choice.Refusal.toStdString();
    EXPECT_EQ(NativePath(choice.StoredPath), style + QStringLiteral("/back.bmp"));
    EXPECT_EQ(dt::test::ReadFile(style + QStringLiteral("/back.bmp")), bmp);
    EXPECT_EQ(PlaceBackgroundPicture(outside, style, allowed).StoredPath, choice.StoredPath);
    const QByteArray other = label::test::PictureBytes(2, 2, qRgb(255, 0, 0), "BMP");
    dt::test::WriteFile(outside, other);
    choice = PlaceBackgroundPicture(outside, style, allowed);
    EXPECT_EQ(NativePath(choice.StoredPath), style + QStringLiteral("/back-1.bmp"));
    EXPECT_EQ(dt::test::ReadFile(style + QStringLiteral("/back.bmp")), bmp);
    EXPECT_EQ(dt::test::ReadFile(style + QStringLiteral("/back-1.bmp")), other);

    // Names that would lead out of the folder stay inside it.
    struct Named
    {
        QString chosen, copy;
    };
    QDir(user).mkpath(QStringLiteral("sub"));
    dt::test::WriteFile(user + QStringLiteral("/..\\..\\evil.bmp"), bmp);
    dt::test::WriteFile(user + QStringLiteral("/up.bmp"), bmp);
    const Named names[] = {
        {user + QStringLiteral("/..\\..\\evil.bmp"), QStringLiteral(".._.._evil.bmp")},
        {user + QStringLiteral("/sub/../up.bmp"), QStringLiteral("up.bmp")},
    };
    for (const Named &n : names) {
        choice = PlaceBackgroundPicture(n.chosen, style, allowed);
        ASSERT_NE(choice.Picture, nullptr) << n.chosen.toStdString();
        EXPECT_EQ(NativePath(choice.StoredPath), style + u'/' + n.copy) << n.chosen.toStdString();
        EXPECT_EQ(dt::test::ReadFile(style + u'/' + n.copy), bmp);
    }
    EXPECT_FALSE(QFile::exists(project + QStringLiteral("/evil.bmp")));
    // Without a layout folder a file from outside has nowhere to go.
    EXPECT_EQ(PlaceBackgroundPicture(outside, QString(), allowed).Picture, nullptr);

    // What is no picture, or of a kind not offered, is refused and nothing is copied.
    const QString refused[] = {
        dt::test::WriteFile(user + QStringLiteral("/broken.bmp"), QByteArrayLiteral("BM not a bitmap")),
        dt::test::WriteFile(user + QStringLiteral("/photo.png"), label::test::PictureBytes(2, 2, qRgb(1, 2, 3))),
        user + QStringLiteral("/missing.bmp"),
    };
    for (const QString &path : refused) {
        choice = PlaceBackgroundPicture(path, style, allowed);
        EXPECT_EQ(choice.Picture, nullptr) << path.toStdString();
        EXPECT_TRUE(choice.StoredPath.isEmpty());
        EXPECT_FALSE(choice.Refusal.isEmpty());
        EXPECT_FALSE(QFile::exists(style + u'/' + QFileInfo(path).fileName()));
    }
}

TEST(LayoutModel, PictureBlocksAreKeptAsReadAndDecodedWithinBounds)
{
    // Our own blocks hold the picture file; a property bag of the Windows edition holds it after
    // a header of its own.
    const QByteArray png = label::test::PictureBytes(3, 5, qRgb(1, 2, 3));
    EXPECT_EQ(LabelPicture::FromBlock(png)->PixelSize(), QSize(3, 5));
    const QByteArray bag = QByteArray::fromHex("6c740000") + QByteArray(24, '\x07') + png;
    const auto fromBag = LabelPicture::FromBlock(bag);
    EXPECT_EQ(fromBag->PixelSize(), QSize(3, 5));
    EXPECT_EQ(fromBag->Bytes(), bag);
    EXPECT_EQ(fromBag->TwipsSize(), QSize(45, 75));
    EXPECT_FALSE(LabelPicture::FromBlock(QByteArray(1000, 'z'))->IsValid());

    // A bitmap header that claims 100000 x 100000 pixels is not decoded.
    QByteArray huge = QByteArray::fromHex("424d") + QByteArray(12, '\0');
    huge += QByteArray::fromHex("28000000" "a0860100" "a0860100" "0100" "1800" "00000000");
    huge += QByteArray(64, '\0');
    EXPECT_FALSE(LabelPicture::FromBlock(huge)->IsValid());
}

} // namespace
