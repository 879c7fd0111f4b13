// Keyed by path and box size, so a grid resized to other cells makes its pictures again at the
// new size rather than stretching the old ones.
#include "photo/ThumbnailCache.h"

#include <QImageReader>
#include <algorithm>

namespace dt::photo {

QSize ScaledToFit(QSize picture, QSize box)
{
    if (picture.isEmpty() || box.isEmpty())
        return QSize();
    const QSize scaled = picture.scaled(box, Qt::KeepAspectRatio);
    return QSize(std::max(scaled.width(), 1), std::max(scaled.height(), 1));
}

ThumbnailCache::ThumbnailCache(int kilobytes) : cache_(std::max(kilobytes, 1)) {}

QImage ThumbnailCache::Thumbnail(const QString &nativePath, QSize box)
{
    const QString key = nativePath + QLatin1Char('|') + QString::number(box.width()) + QLatin1Char('x') +
                        QString::number(box.height());
    if (const QImage *kept = cache_.object(key))
        return *kept;
    QImage image;
    QImageReader reader(nativePath);
    const QSize size = reader.size();
    const QSize target = ScaledToFit(size, box);
    if (target.isValid()) {
        reader.setScaledSize(target);
        image = reader.read();
        ++loaded_;
    }
    const int cost = std::max(1, int(image.sizeInBytes() / 1024));
    cache_.insert(key, new QImage(image), cost);
    return image;
}

} // namespace dt::photo
