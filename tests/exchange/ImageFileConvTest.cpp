// Image files written as JPEG: a JPEG source is copied byte for byte, a bitmap or PNG is converted
// (transparency laid on white), and a missing source or a file that is no image gives false and
// leaves no target behind.
#include "exchange/ImageFileConv.h"

#include "platform/fs/FileOps.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

QString SaveImage(const QString &path, const char *format, QImage::Format pixels = QImage::Format_RGB32)
{
    QImage image(40, 30, pixels);
    image.fill(pixels == QImage::Format_ARGB32 ? QColor(0, 0, 0, 0) : QColor(200, 30, 30));
    EXPECT_TRUE(image.save(path, format));
    return path;
}

TEST(ImageFileConvTest, AJpegIsCopiedByteForByteAndReplacesTheTarget)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("img"));
    const QString source = SaveImage(folder + QStringLiteral("/photo.bin"), "JPG");
    const QString target = test::WriteFile(folder + QStringLiteral("/out.jpg"), "old target");
    EXPECT_TRUE(ImageFileConv().SaveFileJPG(source, target));
    EXPECT_EQ(test::ReadFile(target), test::ReadFile(source));
}

// Of many files that go on the disk together, a JPEG is copied through the batch, which keeps a file
// standing at its target when it is told to; a bitmap is converted as ever.
TEST(ImageFileConvTest, AJpegOfABatchIsCopiedThroughItAndABitmapConverted)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("img"));
    const QString jpeg = SaveImage(folder + QStringLiteral("/photo.JPG"), "JPG");
    const QString bitmap = SaveImage(folder + QStringLiteral("/drawing.BMP"), "BMP");
    fs::CopyBatch batch(fs::CopyBatch::Existing::Keep, fs::CopyBatch::WriteBack::AtFlush);
    const ImageFileConv converter;
    EXPECT_TRUE(converter.SaveFileJPG(jpeg, folder + QStringLiteral("/P0000001.JPG"), batch));
    EXPECT_TRUE(converter.SaveFileJPG(bitmap, folder + QStringLiteral("/D0000001.JPG"), batch));
    const QString taken = test::WriteFile(folder + QStringLiteral("/P0000002.JPG"), "the project's own");
    EXPECT_FALSE(converter.SaveFileJPG(jpeg, taken, batch));
    EXPECT_TRUE(batch.Flush());
    EXPECT_EQ(test::ReadFile(folder + QStringLiteral("/P0000001.JPG")), test::ReadFile(jpeg));
    EXPECT_EQ(QImageReader(folder + QStringLiteral("/D0000001.JPG")).format(), QByteArray("jpeg"));
    EXPECT_EQ(test::ReadFile(taken), QByteArray("the project's own"));
}

TEST(ImageFileConvTest, BitmapsAndPngsAreConvertedToJpeg)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("img"));
    struct Case
    {
        const char *name;
        const char *format;
        QImage::Format pixels;
        QColor expected;
    };
    const Case cases[] = {
        {"drawing.BMP", "BMP", QImage::Format_RGB32, QColor(200, 30, 30)},
        {"drawing.png", "PNG", QImage::Format_RGB32, QColor(200, 30, 30)},
        {"clear.png", "PNG", QImage::Format_ARGB32, QColor(255, 255, 255)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = SaveImage(folder + u'/' + QString::fromLatin1(c.name), c.format, c.pixels);
        const QString target = folder + QStringLiteral("/converted.jpg");
        ASSERT_TRUE(ImageFileConv().SaveFileJPG(source, target));
        QImageReader reader(target);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        const QImage written = reader.read();
        ASSERT_EQ(written.size(), QSize(40, 30));
        const QColor pixel = written.pixelColor(20, 15);
        EXPECT_NEAR(pixel.red(), c.expected.red(), 8);
        EXPECT_NEAR(pixel.green(), c.expected.green(), 8);
        EXPECT_NEAR(pixel.blue(), c.expected.blue(), 8);
    }
}

TEST(ImageFileConvTest, AMissingSourceOrAFileThatIsNoImageGivesFalseAndNoTarget)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("img"));
    const QString target = folder + QStringLiteral("/out.jpg");
    EXPECT_FALSE(ImageFileConv().SaveFileJPG(folder + QStringLiteral("/none.bmp"), target));
    const QString text = test::WriteFile(folder + QStringLiteral("/notes.bmp"), "this is no bitmap");
    EXPECT_FALSE(ImageFileConv().SaveFileJPG(text, target));
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
