// The rules of the photo viewer and the meeting-link dialogs that need neither a window nor a
// project: the serial list read from a cell, the pixel-count texts, the format names read from
// file headers, the zoom limits, the browse steps, the layout placement and the dates.
#include "photo/MeetLinkRules.h"
#include "photo/ThumbnailCache.h"
#include "photo/frmPicInfoModel.h"
#include "photo/mdlPhotoDB.h"
#include "photo/mdlPictureInfo.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace dt::photo {
namespace DT_FILE_LOCAL {

// The cell text makes a round trip: ParseSerialList reads it and JoinSerialList writes the numbers
// back with ", " between them, so one string shows what was dropped, the order and the separator.
// A repeated number keeps its first place: in "3, 12, word, 0, 12 ,7" the second 12 goes and 7
// still comes last.
TEST(SerialList, JunkZerosAndRepeatsAreDroppedAndTheRestKeepsItsOrder)
{
    struct Case
    {
        const char *cell;
        const char *joined;
    } cases[] = {
        {"3, 12, word, 0, 12 ,7", "3, 12, 7"},
        {"", ""},
        {"  ", ""},
        {"5", "5"},
        {" 8 ,8,08, 2.6 ,abc12", "8, 3"}, // 08 is 8 again; 2.6 rounds to 3
        {"0,0", ""},
        {"4x, 4", "4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JoinSerialList(ParseSerialList(QString::fromUtf8(c.cell))), QString::fromUtf8(c.joined)) << c.cell;
}

TEST(SerialList, ThreePhotosToARowWithTheCurrentCellFollowingThePosition)
{
    // Positions count from 1, rows and columns from 0: position 7 is row (7 − 1) / 3 = 2, column
    // (7 − 1) % 3 = 0.
    EXPECT_EQ(CellOfPosition(1), (GridCell{0, 0}));
    EXPECT_EQ(CellOfPosition(3), (GridCell{0, 2}));
    EXPECT_EQ(CellOfPosition(7), (GridCell{2, 0}));
    // A started row counts as a whole one, so 7 photos take 3 rows and leave two cells empty.
    EXPECT_EQ(ThumbRowsFor(7), 3);
    EXPECT_EQ(ThumbRowsFor(0), 0);
    EXPECT_EQ(PositionOfCell({2, 0}, 7), 7);
    EXPECT_EQ(PositionOfCell({2, 1}, 7), 0); // the empty cells after the last photo hold none
    // Column 3 lies outside the row. Without a range check, 0 × 3 + 3 + 1 would name photo 4,
    // which belongs to the next row.
    EXPECT_EQ(PositionOfCell({0, 3}, 7), 0);
}

TEST(PixelCount, TextsByTheNumberOfPixels)
{
    // The unit changes above 10000 pixels: 100 x 100 is still written out, while 101 x 100 = 10100
    // becomes 1.0 万. 300 x 200 = 60000 keeps one decimal, 400 x 300 = 120000 has none, and a side
    // of 0 gives an empty text.
    struct Case
    {
        int w, h;
        const char *text;
    } cases[] = {{300, 200, "6.0 万画素"}, {400, 300, "12 万画素"},  {3000, 2000, "600 万画素"},
                 {80, 60, "4800 画素"},    {100, 100, "10000 画素"}, {101, 100, "1.0 万画素"},
                 {0, 50, ""},              {1, 1, "1 画素"}};
    for (const Case &c : cases)
        EXPECT_EQ(PixelCountText(c.w, c.h), QString::fromUtf8(c.text)) << c.w << "x" << c.h;
}

// Makes just the two BMP headers, 14 + 40 = 54 bytes, with no pixels behind them. This allows the
// RLE cases to be tested without encoding a compressed picture.
QByteArray bitmapHeader(quint32 compression, qint32 width, qint32 height)
{
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(width, b.data() + 18);
    // The height is signed, and a negative one marks a bitmap stored from the top row down. The
    // case with -48 expects 48 back.
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<quint32>(compression, b.data() + 30);
    return b;
}

// A little-endian TIFF with one IFD of width, height, compression and (optionally) T4 options.
QByteArray tiffHeader(quint16 compression, quint32 t4Options = 0)
{
    // Eight bytes of file header, two for the entry count, four entries of 12 bytes, and four for
    // the offset of the next IFD, left at 0 because there is none.
    QByteArray b(8 + 2 + 4 * 12 + 4, '\0');
    b[0] = 'I';
    b[1] = 'I';
    qToLittleEndian<quint16>(42, b.data() + 2);
    qToLittleEndian<quint32>(8, b.data() + 4);
    qToLittleEndian<quint16>(4, b.data() + 8);
    // TIFF wants the entries in ascending order of tag. The T4 options are cut to 16 bits because
    // each entry below is written as a SHORT.
    const quint16 tags[4][2] = {{256, 640}, {257, 480}, {259, compression}, {292, quint16(t4Options)}};
    for (int i = 0; i < 4; ++i) {
        char *e = b.data() + 10 + i * 12;
        qToLittleEndian<quint16>(tags[i][0], e);
        // Type 3 is SHORT and the count is 1, so the value fits into the entry itself. It takes
        // the first two bytes of the value field at offset 8, and the other two stay 0.
        qToLittleEndian<quint16>(3, e + 2);
        qToLittleEndian<quint32>(1, e + 4);
        qToLittleEndian<quint16>(tags[i][1], e + 8);
    }
    return b;
}

// Encodes a real picture in memory, so these cases read headers made by Qt's own writers. A failed
// write is reported with EXPECT, since ASSERT cannot be used in a function that returns a value.
QByteArray written(const char *format, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

TEST(PictureHeader, FormatNamesAndSizesFromTheFilesOwnHeader)
{
    struct Case
    {
        // The GIF rows pass their length of 10 because their sizes contain zero bytes, at which a
        // plain C string would end. The sizes are little-endian: 0A 00 05 00 is 10 by 5.
        QByteArray head;
        const char *name;
        int w, h;
    } cases[] = {
        {written("JPG", 320, 240), "JPEG 形式", 320, 240},
        {written("PNG", 17, 9), "PNG 形式", 17, 9},
        {written("BMP", 30, 20), "ビットマップ 形式", 30, 20},
        {bitmapHeader(1, 64, -48), "ビットマップ 形式 (RLE8)", 64, 48},
        {bitmapHeader(2, 64, 48), "ビットマップ 形式 (RLE4)", 64, 48},
        {QByteArray("GIF87a\x0A\x00\x05\x00", 10), "GIF 形式 (87a)", 10, 5},
        {QByteArray("GIF89a\x0B\x00\x06\x00", 10), "GIF 形式 (89a)", 11, 6},
        {tiffHeader(1), "TIFF 形式 (圧縮なし)", 640, 480},
        {tiffHeader(2), "TIFF 形式 (CCITT 圧縮)", 640, 480},
        {tiffHeader(3, 0), "TIFF (G3-1) 形式", 640, 480},
        {tiffHeader(3, 1), "TIFF (G3-2) 形式", 640, 480},
        {tiffHeader(4), "TIFF (G4) 形式", 640, 480},
        {tiffHeader(5), "TIFF 形式 (LZW 圧縮)", 640, 480},
        {tiffHeader(32773), "TIFF 形式 (PackBits 圧縮)", 640, 480},
        {QByteArray("  0\r\nSECTION\r\n  2\r\nHEADER\r\n"), "DXF 形式", 0, 0},
        {QByteArray("plain text"), "(不明なファイル形式)", 0, 0},
    };
    for (const Case &c : cases) {
        // One call yields both format and size. TIFF compression 3 needs the T4 options as well: 0
        // gives G3-1 and 1 gives G3-2. DXF and unknown data report a size of 0 by 0.
        const PictureHeader h = PictureHeaderOf(c.head);
        EXPECT_EQ(PictureFormatName(h.format), QString::fromUtf8(c.name)) << c.name;
        EXPECT_EQ(h.width, c.w) << c.name;
        EXPECT_EQ(h.height, c.h) << c.name;
    }
}

TEST(PictureHeader, TheStatusTextNamesFormatAndPixelsOfAFileThatExists)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("pic"));
    const QString path = folder + QStringLiteral("/P0000001.JPG");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(written("JPG", 400, 300));
    // Closing flushes the bytes to disk before PictureStatusText opens the same path.
    file.close();
    EXPECT_EQ(PictureStatusText(path), QStringLiteral("種類:  JPEG 形式 :  12 万画素"));
    EXPECT_EQ(PictureStatusText(folder + QStringLiteral("/missing.jpg")), QString());
}

TEST(Zoom, StepsStopAtTheLimits)
{
    // A 15th step up would be 1.2^15, about 15.4. ClampZoom brings it back to 1.2^14, so the
    // remaining steps change nothing.
    double zoom = 1.0;
    for (int i = 0; i < 20; ++i)
        zoom = ClampZoom(zoom * kZoomStep);
    EXPECT_DOUBLE_EQ(zoom, std::pow(1.2, 14));
    EXPECT_NEAR(zoom, 12.839184645488633, 1e-12);
    // From 1.2^14 it takes 31 steps down to 1.2^-17, about 0.045. The last four of the 35 are held
    // there.
    for (int i = 0; i < 35; ++i)
        zoom = ClampZoom(zoom / kZoomStep);
    EXPECT_NEAR(zoom, 0.04507324411032952, 1e-15);
    // Fitting never enlarges and never passes the lower limit.
    EXPECT_DOUBLE_EQ(FitFactor(QSize(800, 600), QSize(400, 300)), 1.0);
    // The view comes first, the picture second, and the tighter side decides: 200 / 400 = 0.5
    // against 600 / 300 = 2.
    EXPECT_DOUBLE_EQ(FitFactor(QSize(200, 600), QSize(400, 300)), 0.5);
    EXPECT_DOUBLE_EQ(FitFactor(QSize(1, 1), QSize(100000, 100000)), MinZoom());
}

TEST(Browsing, MoveToolsAndTheirStates)
{
    EXPECT_EQ(MovedPosition(MoveTool::Previous, 1, 5), 1);
    EXPECT_EQ(MovedPosition(MoveTool::Next, 5, 5), 5);
    EXPECT_EQ(MovedPosition(MoveTool::Next, 2, 5), 3);
    EXPECT_EQ(MovedPosition(MoveTool::Last, 2, 5), 5);
    EXPECT_EQ(MovedPosition(MoveTool::First, 4, 5), 1);
    EXPECT_EQ(MovedPosition(MoveTool::Last, 0, 0), 0);
    EXPECT_EQ(MoveToolStates(1, 3), (MoveStates{false, false, true, true}));
    EXPECT_EQ(MoveToolStates(3, 3), (MoveStates{true, true, false, false}));
    // With no photos the tools get the default states, even though position 1 would otherwise look
    // like the first photo.
    EXPECT_EQ(MoveToolStates(1, 0), (MoveStates{}));
    CString keys;
    keys.Add(QStringLiteral("12"));
    keys.Add(QStringLiteral("x"));
    // Keys are looked up by a position from 1. A key that is no number and a position past the end
    // both give 0.
    EXPECT_EQ(StockKeyId(keys, 1), 12);
    EXPECT_EQ(StockKeyId(keys, 2), 0);
    EXPECT_EQ(StockKeyId(keys, 3), 0);
}

TEST(Layout, TheStoredPlacementIsReadBackOnTheScreen)
{
    // The text holds left, top, width and height, and each axis is judged by itself. Left 50000 is
    // off the screen and becomes (15360 − 12000) / 2 = 1680, while top 200 is kept.
    const TwipsRect off = RestoredFormRect(QStringLiteral("50000,200,12000,8010"), 15360, 11520);
    EXPECT_EQ(off, (TwipsRect{1680, 200, 12000, 8010}));
    const TwipsRect fallback = RestoredFormRect(QStringLiteral("abc"), 15360, 11520);
    // Unreadable text gives the default size, centred across but with a third of the free height
    // above it: (11520 − 8010) / 3 = 1170. A stored top that is off the screen is centred instead,
    // as below: (11520 − 6000) / 2 = 2760.
    EXPECT_EQ(fallback, (TwipsRect{1680, 1170, 12000, 8010}));
    EXPECT_EQ(RestoredFormRect(QStringLiteral("100,-5,9000,6000"), 15360, 11520), (TwipsRect{100, 2760, 9000, 6000}));
    EXPECT_EQ(DetailsFormText(TwipsRect{1, 2, 3, 4}), QStringLiteral("1,2,3,4"));
    // The splitter keeps 2000 from either side, so in a width of 12000 it ranges from 2000 to
    // 10000.
    EXPECT_EQ(ClampSplitter(500, 12000), 2000);
    EXPECT_EQ(ClampSplitter(11000, 12000), 10000);
    EXPECT_EQ(ClampSplitter(2500, 3500), 1500); // narrower than 4000: width − 2000
    // Each character stands for one group, counted from 0, and '1' means collapsed. A group beyond
    // the end of the text counts as open.
    EXPECT_TRUE(GroupCollapsed(QStringLiteral("0100000"), 1));
    EXPECT_FALSE(GroupCollapsed(QStringLiteral("0100000"), 0));
    EXPECT_FALSE(GroupCollapsed(QStringLiteral("01"), 5));
}

TEST(PropertyList, RowsGroupsAndValues)
{
    int groups = 0;
    QList<int> groupRows;
    for (int r = 0; r < kPropertyRows; ++r)
        if (PropertyRows()[size_t(r)].mode < 0) {
            ++groups;
            groupRows << r;
        }
    EXPECT_EQ(groups, 7);
    // A negative mode marks a heading. These row numbers also fix where the values stand in the
    // viewer's list.
    EXPECT_EQ(groupRows, (QList<int>{0, 7, 15, 19, 21, 24, 26}));
    EXPECT_EQ(PropertyLabel(PropertyRows()[1]), QStringLiteral("◎ シリアル番号"));
    CPicInfo2 r;
    r.ShootDate = QStringLiteral("20240305");
    r.ShootNote.Add().Note = QStringLiteral("a");
    r.ShootNote.Add().Note = QStringLiteral("b");
    r.PicKeyFlags = QStringLiteral("1");
    // The number counts values without the headings. The viewer shows the date in row 17, after
    // the headings in rows 0, 7 and 15, and 17 − 3 = 14.
    EXPECT_EQ(PropertyValue(r, 14), QStringLiteral("2024-03-05"));
    EXPECT_EQ(PropertyValue(r, 15), QStringLiteral("a\r\nb"));
    EXPECT_EQ(PropertyValue(r, 16), QStringLiteral("1"));
    // The ampersand makes the digit the tab's shortcut key in Qt and is not drawn.
    EXPECT_EQ(DrawingTabCaption(2), QStringLiteral("参考図&2"));
    EXPECT_EQ(DrawingTabKey(2), QStringLiteral("dra2"));
}

TEST(Dates, ViewerAndPickerForms)
{
    EXPECT_EQ(FormatShootDate(QStringLiteral("20240305")), QStringLiteral("2024-03-05"));
    EXPECT_EQ(FormatShootDate(QStringLiteral("2024/03/05")), QStringLiteral("2024/03/05"));
    EXPECT_EQ(FormatShootDate(QStringLiteral("2024030")), QStringLiteral("2024030"));
    EXPECT_EQ(FormatPickerDate(QString()), QString());
    // Six digits are filled up with zeros on the left, so the year becomes 0024, not 2024.
    EXPECT_EQ(FormatPickerDate(QStringLiteral("240305")), QStringLiteral("0024-03-05"));
    EXPECT_EQ(FormatPickerDate(QStringLiteral("20240305")), QStringLiteral("2024-03-05"));
}

TEST(DrawingLinks, KindsAndNumberTexts)
{
    EXPECT_EQ(DrawingKindText(1), QStringLiteral("発注図"));
    EXPECT_EQ(DrawingKindText(2), QStringLiteral("完成図"));
    EXPECT_EQ(DrawingKindText(3), QString());
    // Numbers are padded with spaces to three places; longer ones are not cut.
    EXPECT_EQ(DrawingNumberText(5), QStringLiteral("  5"));
    EXPECT_EQ(DrawingNumberText(42), QStringLiteral(" 42"));
    EXPECT_EQ(DrawingNumberText(1234), QStringLiteral("1234"));
}

TEST(MeetTypes, PresentationIsNoTypeUnderTheAgriculturalStandards)
{
    QStringList civil, agriculture;
    for (const auto &c : MeetTypeChoices(false))
        civil << c.text;
    for (const auto &c : MeetTypeChoices(true))
        agriculture << c.text;
    EXPECT_EQ(civil.join(u','), QStringLiteral("(すべて),指示,承諾,協議,提出,提示,報告,通知,(その他)"));
    EXPECT_EQ(agriculture.join(u','), QStringLiteral("(すべて),指示,承諾,協議,提出,報告,通知,(その他)"));
    EXPECT_EQ(MeetTypeChoices(false).back().type, -1);
    // Blanks around the number are ignored, but the whole number must match: 14 merely contains a
    // 4.
    EXPECT_TRUE(IsOwnSerialNo(QStringLiteral(" 4 "), QStringLiteral("4")));
    EXPECT_FALSE(IsOwnSerialNo(QStringLiteral("14"), QStringLiteral("4")));
}

TEST(PhotoFiles, ANameThatLeavesTheFolderIsRefused)
{
    bool refused = false;
    EXPECT_EQ(PhotoFilePath(QStringLiteral("C:\\p\\PHOTO\\PIC"), QStringLiteral("P0000001.JPG"), &refused),
              QStringLiteral("C:\\p\\PHOTO\\PIC\\P0000001.JPG"));
    EXPECT_FALSE(refused);
    // Both kinds of slash are refused, and so is a plain subfolder: the name must be that of a
    // file directly in the folder.
    for (const char *bad : {"..\\..\\index.dt", "sub/P1.JPG", "/etc/passwd", ".."}) {
        EXPECT_EQ(PhotoFilePath(QStringLiteral("f"), QString::fromUtf8(bad), &refused), QString()) << bad;
        EXPECT_TRUE(refused) << bad;
    }
    EXPECT_EQ(PhotoFilePath(QStringLiteral("f"), QString(), &refused), QString());
    // The loop left the flag true, so this also shows that the call resets it. An empty name gives
    // an empty path but is no refusal.
    EXPECT_FALSE(refused);
    EXPECT_EQ(ThumbnailPath(QStringLiteral("x"), 12), QStringLiteral("x\\P0000012.JPG"));
}

TEST(Thumbnails, MadeAtTheirSmallSizeAndKept)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("thumb"));
    QImage big(1200, 800, QImage::Format_RGB32);
    big.fill(Qt::green);
    ASSERT_TRUE(big.save(folder + QStringLiteral("/a.jpg"), "JPG"));
    ThumbnailCache cache;
    const QImage t = cache.Thumbnail(folder + QStringLiteral("/a.jpg"), QSize(90, 90));
    // The proportions are kept: 1200 x 800 is scaled by 90 / 1200, which gives 90 x 60.
    EXPECT_EQ(t.size(), QSize(90, 60));
    cache.Thumbnail(folder + QStringLiteral("/a.jpg"), QSize(90, 90));
    // The second request for the same file and size is answered from the cache, so the count stays
    // at 1.
    EXPECT_EQ(cache.Loaded(), 1);
    EXPECT_TRUE(cache.Thumbnail(folder + QStringLiteral("/none.jpg"), QSize(90, 90)).isNull());
    // The width would be 10 × 50 / 1000 = 0.5. It is held at 1 so that the image does not become
    // empty.
    EXPECT_EQ(ScaledToFit(QSize(10, 1000), QSize(50, 50)), QSize(1, 50));
}

} // namespace
} // namespace dt::photo
