// The picture object of the layout model: the picture of a picture element, kept in the layout
// file as a block of bytes, and the background picture of a page, loaded from the file the page
// names. The bytes are kept exactly as read, so a layout is written back unchanged; the picture is
// decoded once, when it is first drawn, and never beyond a fixed size.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

namespace dt::label {

class LabelPicture
{
public:
    // The most pixels a picture is decoded to (a label's logo or photo; 8192 x 8192 at most).
    static constexpr qint64 kMaxPixels = qint64(8192) * 8192;

    // The content of a layout file's picture block. Our own files hold the picture file's bytes as
    // they are; a block written by the Windows edition holds them inside its property bag, where
    // the decoder finds them by their signature.
    static std::shared_ptr<LabelPicture> FromBlock(QByteArray bytes);

    const QByteArray &Bytes() const { return bytes_; }
    // The decoded picture; a null image when the bytes hold none this system reads, or one larger
    // than kMaxPixels.
    const QImage &Image() const;
    bool IsValid() const { return !Image().isNull(); }
    // The picture's own size in pixels, and in twips at its own resolution (96 dpi when it names none).
    QSize PixelSize() const { return Image().size(); }
    QSize TwipsSize() const;

private:
    explicit LabelPicture(QByteArray bytes) : bytes_(std::move(bytes)) {}

    QByteArray bytes_;
    mutable QImage image_;
    mutable bool decoded_ = false;
};

// The Open dialog's filter for a picture file (a page's background, a picture element).
inline const QString kPictureFileFilter =
    QStringLiteral("すべての画像 (*.bmp *.ico *.wmf *.emf *.jpg);;ビットマップ (*.bmp);;アイコンファイル (*.ico);;"
                   "メタファイル (*.wmf *.emf);;JPEG ファイル (*.jpg);;すべてのファイル (*)");
// Whether a path ends in an extension the designer offers for pictures (.bmp, .ico, .wmf, .emf,
// .jpg, in any case).
bool IsPictureFileName(const QString &path);

// The picture file a page names as its background, opened when it is a regular file inside one of
// the allowed folders (the project's and the install folder) and its extension is one the designer
// offers; nothing, with the reason in `refusal`, for any other path.
// The stored path may be in the stored form ("C:\...", backslashes).
std::shared_ptr<LabelPicture> LoadPictureFile(const QString &storedPath, const QStringList &allowedFolders,
                                              QString *refusal = nullptr);

// A picture file the user chose as a page's background, and where the page finds it from now on.
struct BackgroundPictureChoice
{
    // The path the page stores: the chosen file, or its copy in the layout's folder.
    QString StoredPath;
    std::shared_ptr<LabelPicture> Picture;
    // Why nothing is to be stored; empty when Picture is set.
    QString Refusal;
};
// Reads the chosen file where it lies. A file outside the allowed folders is copied into the
// layout's folder first, so that the layout keeps its picture when the user's file moves or the
// project travels: under its own name made fit for a folder (no separators, no ".."), a file of the
// same bytes there being taken as it is, and under a free "name-i" when another file holds the name.
// A file that is no picture this system reads is refused and nothing is copied.
BackgroundPictureChoice PlaceBackgroundPicture(const QString &chosen, const QString &layoutFolder,
                                               const QStringList &allowedFolders);

} // namespace dt::label
