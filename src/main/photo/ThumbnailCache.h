// Thumbnails of photo files made on demand: the reader is told the size it should deliver, so a
// photo of many million pixels is decoded straight to the small picture and never whole, and the
// pictures made are kept in a cache of bounded size for the next paint.
#pragma once

#include <QCache>
#include <QImage>
#include <QSize>
#include <QString>

namespace dt::photo {

// The size a picture of `picture` pixels takes inside `box`, keeping its aspect ratio (at least
// 1 × 1 for a picture that has a size).
QSize ScaledToFit(QSize picture, QSize box);

class ThumbnailCache
{
public:
    // At most `kilobytes` of pictures are kept; the least recently used go first.
    explicit ThumbnailCache(int kilobytes = 32 * 1024);

    // The picture of the file fitted into `box`; a null image when the file is missing or
    // unreadable (such a result is remembered too, so a missing file is not looked for again).
    QImage Thumbnail(const QString &nativePath, QSize box);
    void Clear() { cache_.clear(); }
    int Loaded() const { return loaded_; } // files decoded so far

private:
    QCache<QString, QImage> cache_;
    int loaded_ = 0;
};

} // namespace dt::photo
