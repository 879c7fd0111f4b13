// Decoding a picture block or file: the image bytes are found at the block's start or, in a
// property bag of the Windows edition, after its small header; the image's size is read before
// any pixel is, so a file that claims a huge picture costs nothing.
#include "label/model/LabelPicture.h"

#include "common/basFileIO.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace dt::label {

namespace {

// Places where an image file may begin inside a block: its start, then the first few image
// signatures (bitmap, JPEG, GIF, PNG) further on. Bounded so that random bytes cost little.
QList<qsizetype> CandidateOffsets(const QByteArray &bytes)
{
    QList<qsizetype> offsets{0};
    static const QByteArray kSignatures[] = {QByteArrayLiteral("BM"), QByteArrayLiteral("\xFF\xD8\xFF"),
                                             QByteArrayLiteral("GIF8"), QByteArrayLiteral("\x89PNG")};
    for (const QByteArray &sig : kSignatures) {
        qsizetype from = 1;
        for (int found = 0; found < 4; ++found) {
            const qsizetype at = bytes.indexOf(sig, from);
            if (at < 0)
                break;
            offsets << at;
            from = at + 1;
        }
    }
    return offsets;
}

QImage Decode(const QByteArray &bytes, qsizetype offset)
{
    QByteArray part = QByteArray::fromRawData(bytes.constData() + offset, bytes.size() - offset);
    QBuffer buffer(&part);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > LabelPicture::kMaxPixels)
        return {};
    QImage image = reader.read();
    if (image.isNull() || qint64(image.width()) * image.height() > LabelPicture::kMaxPixels)
        return {};
    return image;
}

} // namespace

std::shared_ptr<LabelPicture> LabelPicture::FromBlock(QByteArray bytes)
{
    return std::shared_ptr<LabelPicture>(new LabelPicture(std::move(bytes)));
}

const QImage &LabelPicture::Image() const
{
    if (!decoded_) {
        decoded_ = true;
        for (qsizetype offset : CandidateOffsets(bytes_)) {
            image_ = Decode(bytes_, offset);
            if (!image_.isNull())
                break;
        }
    }
    return image_;
}

QSize LabelPicture::TwipsSize() const
{
    const QImage &image = Image();
    if (image.isNull())
        return {};
    const auto dpi = [](int dotsPerMeter) { return dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0; };
    return QSize(qRound(image.width() * 1440.0 / dpi(image.dotsPerMeterX())),
                 qRound(image.height() * 1440.0 / dpi(image.dotsPerMeterY())));
}

std::shared_ptr<LabelPicture> LoadPictureFile(const QString &storedPath, const QStringList &allowedFolders,
                                              QString *refusal)
{
    const auto refuse = [&](const QString &why) {
        if (refusal)
            *refusal = why;
        return std::shared_ptr<LabelPicture>();
    };
    if (storedPath.isEmpty())
        return refuse(QString());
    static const QStringList kExtensions{QStringLiteral(".BMP"), QStringLiteral(".ICO"), QStringLiteral(".WMF"),
                                         QStringLiteral(".EMF"), QStringLiteral(".JPG")};
    if (!kExtensions.contains(storedPath.right(4).toUpper()))
        return refuse(QStringLiteral("%1 は背景に使える画像ファイルではありません。").arg(DisplayPath(storedPath)));
    const QFileInfo info = NativeFileInfo(storedPath);
    // A link is followed to what it names; only a regular file counts (no device, pipe or folder).
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return refuse(QStringLiteral("%1 が見つかりません。").arg(DisplayPath(storedPath)));
    bool inside = false;
    for (const QString &folder : allowedFolders) {
        const QString root = QFileInfo(NativePath(folder)).canonicalFilePath();
        if (!root.isEmpty() && canonical.startsWith(QDir(root).absolutePath() + QLatin1Char('/')))
            inside = true;
    }
    if (!inside)
        return refuse(QStringLiteral("%1 は工事フォルダーにもインストールフォルダーにもないため開きません。")
                          .arg(DisplayPath(storedPath)));
    // A picture for a label is a few megabytes at most; a larger file is no label's picture.
    if (QFileInfo(canonical).size() > qint64(256) * 1024 * 1024)
        return refuse(QStringLiteral("%1 は大きすぎるため開きません。").arg(DisplayPath(storedPath)));
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("%1 を開けません。").arg(DisplayPath(storedPath)));
    auto picture = LabelPicture::FromBlock(file.readAll());
    if (!picture->IsValid())
        return refuse(QStringLiteral("%1 は読み込める画像ではありません。").arg(DisplayPath(storedPath)));
    return picture;
}

} // namespace dt::label
