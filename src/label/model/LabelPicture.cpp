// Decoding a picture block or file: the image bytes are found at the block's start or, in a
// property bag of the Windows edition, after its small header; the image's size is read before
// any pixel is, so a file that claims a huge picture costs nothing.
#include "label/model/LabelPicture.h"

#include "common/basFileIO.h"
#include "platform/fs/FileOps.h"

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

bool IsPictureFileName(const QString &path)
{
    static const QStringList kExtensions{QStringLiteral(".BMP"), QStringLiteral(".ICO"), QStringLiteral(".WMF"),
                                         QStringLiteral(".EMF"), QStringLiteral(".JPG")};
    return kExtensions.contains(path.right(4).toUpper());
}

namespace {

// The canonical path of a regular file (a link followed to what it names; no device, pipe or
// folder); empty when there is none.
QString RegularFile(const QFileInfo &info)
{
    const QString canonical = info.canonicalFilePath();
    return !canonical.isEmpty() && QFileInfo(canonical).isFile() ? canonical : QString();
}

bool InsideOneOf(const QString &canonical, const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString root = QFileInfo(NativePath(folder)).canonicalFilePath();
        if (!root.isEmpty() && canonical.startsWith(QDir(root).absolutePath() + QLatin1Char('/')))
            return true;
    }
    return false;
}

// The picture in a regular file, or the reason there is none; `shown` names the file in messages.
std::shared_ptr<LabelPicture> ReadPicture(const QString &canonical, const QString &shown, QString &refusal)
{
    // A picture for a label is a few megabytes at most; a larger file is no label's picture.
    if (QFileInfo(canonical).size() > qint64(256) * 1024 * 1024) {
        refusal = QStringLiteral("%1 は大きすぎるため開きません。").arg(shown);
        return nullptr;
    }
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly)) {
        refusal = QStringLiteral("%1 を開けません。").arg(shown);
        return nullptr;
    }
    auto picture = LabelPicture::FromBlock(file.readAll());
    if (!picture->IsValid()) {
        refusal = QStringLiteral("%1 は読み込める画像ではありません。").arg(shown);
        return nullptr;
    }
    return picture;
}

QString NotOfferedMessage(const QString &shown)
{
    return QStringLiteral("%1 は背景に使える画像ファイルではありません。").arg(shown);
}

} // namespace

std::shared_ptr<LabelPicture> LoadPictureFile(const QString &storedPath, const QStringList &allowedFolders,
                                              QString *refusal)
{
    QString why;
    std::shared_ptr<LabelPicture> picture;
    const QString shown = DisplayPath(storedPath);
    if (storedPath.isEmpty()) {
        // Nothing named: nothing to say.
    } else if (!IsPictureFileName(storedPath)) {
        why = NotOfferedMessage(shown);
    } else if (const QString canonical = RegularFile(NativeFileInfo(storedPath)); canonical.isEmpty()) {
        why = QStringLiteral("%1 が見つかりません。").arg(shown);
    } else if (!InsideOneOf(canonical, allowedFolders)) {
        why = QStringLiteral("%1 は工事フォルダーにもインストールフォルダーにもないため開きません。").arg(shown);
    } else {
        picture = ReadPicture(canonical, shown, why);
    }
    if (refusal)
        *refusal = why;
    return picture;
}

BackgroundPictureChoice PlaceBackgroundPicture(const QString &chosen, const QString &layoutFolder,
                                               const QStringList &allowedFolders)
{
    BackgroundPictureChoice choice;
    const QFileInfo source = SourceFileInfo(chosen);
    const QString shown = QDir::toNativeSeparators(source.absoluteFilePath());
    if (!IsPictureFileName(source.fileName())) {
        choice.Refusal = NotOfferedMessage(shown);
        return choice;
    }
    const QString canonical = RegularFile(source);
    if (canonical.isEmpty()) {
        choice.Refusal = QStringLiteral("%1 が見つかりません。").arg(shown);
        return choice;
    }
    choice.Picture = ReadPicture(canonical, shown, choice.Refusal);
    if (!choice.Picture)
        return choice;
    if (InsideOneOf(canonical, allowedFolders)) {
        choice.StoredPath = source.absoluteFilePath();
        return choice;
    }
    // The copy in the layout's folder: the same bytes under the wanted name are that copy already.
    const QString folder = RemoveTrailingBackslash(layoutFolder);
    if (folder.isEmpty()) {
        choice.Picture.reset();
        choice.Refusal = QStringLiteral("%1 は工事フォルダーにもインストールフォルダーにもないため開きません。").arg(shown);
        return choice;
    }
    const QString wanted = folder + QLatin1Char('\\') + MakeNameInsideFolder(source.fileName());
    const QByteArray &bytes = choice.Picture->Bytes();
    const QString wantedNative = NativePath(wanted);
    if (QFileInfo(wantedNative).isFile() && QFileInfo(wantedNative).size() == bytes.size()) {
        QFile there(wantedNative);
        if (there.open(QIODevice::ReadOnly) && there.readAll() == bytes) {
            choice.StoredPath = wanted;
            return choice;
        }
    }
    const QString target = GetUniqueFileName(wanted);
    if (!CreateFolderPath(folder) || PathOrFileExists(target) || !fs::CopyFileKeepingDate(canonical, NativePath(target))) {
        choice.Picture.reset();
        choice.Refusal = QStringLiteral("%1 を %2 へ写せませんでした。").arg(shown, DisplayPath(folder));
        return choice;
    }
    choice.StoredPath = target;
    return choice;
}

} // namespace dt::label
