// A building photo folder as a contractor's photo software leaves it, for the tests that import one
// through the wizard: the project information file 工事情報.TXT in Shift_JIS and three JPEG photos of
// a real photo's size in two classification folders. The folder's own name is not the project's.
#pragma once

#include "platform/codepage/CodePage932.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QStringList>

namespace dt::test {

inline constexpr char16_t kBuildingKojiNo[] = u"2027-B-001";
inline constexpr char16_t kBuildingKojiName[] = u"新庁舎改修工事";

// A JPEG of noise, which compresses badly: about 160 KB, as a site camera's photo after resizing.
inline QByteArray NoisyJpeg(quint32 seed)
{
    QImage image(420, 320, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// The folder made at `root`; the photos' paths.
inline QStringList MakeBuildingPhotoFolder(const QString &root)
{
    WriteFile(root + QStringLiteral("/工事情報.TXT"),
              codepage::ToCP932(QStringLiteral("工事番号\t%1\r\n工事名称\t%2\r\n")
                                    .arg(QString::fromUtf16(kBuildingKojiNo), QString::fromUtf16(kBuildingKojiName))));
    const QStringList photos = {root + QStringLiteral("/仮設工事/IMG_0001.JPG"), root + QStringLiteral("/仮設工事/IMG_0002.JPG"),
                                root + QStringLiteral("/鉄骨工事/IMG_0003.JPG")};
    quint32 seed = 1;
    for (const QString &photo : photos)
        WriteFile(photo, NoisyJpeg(seed++));
    return photos;
}

} // namespace dt::test
