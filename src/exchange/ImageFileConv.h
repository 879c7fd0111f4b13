// Writes an image file as a JPEG file: the reference drawings of a building-works photo delivery
// (Windows bitmaps) become JPEG files of the project. A file that already is a JPEG file is copied
// byte for byte, never re-encoded, so that a photo keeps every byte it was delivered with.
#pragma once

#include <QString>

namespace dt {

namespace fs {
class CopyBatch;
}

class ImageFileConv
{
public:
    // Writes the image of the source file to the target in JPEG form, replacing an existing
    // target. False when the source is missing, is no image, or cannot be read or written; the
    // target is then left as it was (a new one is not left behind half written). The caller tells
    // the user. The target is a file this system makes: its folder exists, its name is as written.
    bool SaveFileJPG(const QString &sourceFile, const QString &targetFile) const;
    // The same for one of many files that go on the disk together: a JPEG file is copied through
    // `batch`, whose flush puts it on the disk (and which decides whether a target that exists is
    // replaced); a converted image is on the disk when this returns.
    bool SaveFileJPG(const QString &sourceFile, const QString &targetFile, fs::CopyBatch &batch) const;

private:
    bool save(const QString &sourceFile, const QString &targetFile, fs::CopyBatch *batch) const;
};

} // namespace dt
