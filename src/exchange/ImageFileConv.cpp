// The conversion goes through Qt's image reader and writer. The target is written under a
// temporary name and renamed into place only when it is complete. An image with transparency is
// laid on white first: JPEG has no transparency, and a drawing's transparent ground would turn black.
#include "exchange/ImageFileConv.h"

#include "common/basFileIO.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/SaveFile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace dt {

bool ImageFileConv::SaveFileJPG(const QString &sourceFile, const QString &targetFile) const
{
    return save(sourceFile, targetFile, nullptr);
}

bool ImageFileConv::SaveFileJPG(const QString &sourceFile, const QString &targetFile, fs::CopyBatch &batch) const
{
    return save(sourceFile, targetFile, &batch);
}

bool ImageFileConv::save(const QString &sourceFile, const QString &targetFile, fs::CopyBatch *batch) const
{
    if (!FileExists(sourceFile))
        return false;
    const QString sourcePath = NativePath(sourceFile);
    QImageReader reader(sourcePath);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return false;

    // A new target has no name on the disk to look for in any case: its folder, which may hold
    // thousands of photos, is not searched.
    const QString targetPath = DiskPath(targetFile);
    if (batch && reader.format() == "jpeg")
        return batch->Copy(sourcePath, targetPath);
    fs::SaveFile target(targetPath);
    if (reader.format() == "jpeg") {
        QFile source(sourcePath);
        if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
            return false;
        const QByteArray bytes = source.readAll();
        if (source.error() != QFileDevice::NoError || target.write(bytes) != bytes.size()) {
            target.cancelWriting();
            return false;
        }
        return target.commit();
    }

    QImage image = reader.read();
    if (image.isNull())
        return false;
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    if (!target.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&target, "jpeg");
    if (!writer.write(image)) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

} // namespace dt
