// The layout of a building-works photo delivery: the files beside a photo and what counts as one.
#include "exchange/mdlBuildPhotoFolder.h"

#include <gtest/gtest.h>

using namespace dt;

TEST(BuildPhotoFolderTest, APhotosCompanionsStandBesideItUnderItsBaseName)
{
    struct Case
    {
        const char16_t *photo, *info, *drawing;
    };
    // Only a dot in the last path part starts an extension: 写真.1.jpg loses .jpg alone, and
    // root/a.b/noext gains .TXT, untouched by the dot in a.b.
    const Case cases[] = {
        {u"\\基礎工事\\配筋\\P0001.JPG", u"\\基礎工事\\配筋\\P0001.TXT", u"\\基礎工事\\配筋\\P0001.BMP"},
        {u"root/a.b/写真.1.jpg", u"root/a.b/写真.1.TXT", u"root/a.b/写真.1.BMP"},
        {u"root/a.b/noext", u"root/a.b/noext.TXT", u"root/a.b/noext.BMP"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetBuildPhotoInfoFile(QString::fromUtf16(c.photo)), QString::fromUtf16(c.info));
        EXPECT_EQ(GetBuildPhotoDrawingFile(QString::fromUtf16(c.photo)), QString::fromUtf16(c.drawing));
    }
    EXPECT_TRUE(IsBuildPhotoFile(QStringLiteral("P0001.jpg")));
    EXPECT_FALSE(IsBuildPhotoFile(QStringLiteral("P0001.jpeg")));
    // An extension with no base name before it is refused.
    EXPECT_FALSE(IsBuildPhotoFile(QStringLiteral(".JPG")));
    EXPECT_FALSE(IsBuildPhotoFile(QStringLiteral("P0001.BMP")));
}
