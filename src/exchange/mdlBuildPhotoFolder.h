// The layout of a building-works photo delivery, a folder tree with plain texts instead of XML:
// the names of its two list files (each with the name accepted in its place), the labels its
// information files carry, the depth of its classification folders, and the files that go with a
// photo. The building photo folder reader reads trees of this layout; this system writes none.
#pragma once

#include <QString>
#include <QStringList>

namespace dt {

// Classification folders nest at most this deep below the root.
inline constexpr int kBuildPhotoMaxLevels = 10;

// "INDEX.TXT" then "工事情報.TXT"; "PHOTO.TXT" then "写真一覧.TXT".
QStringList GetBuildPhotoIndexFileNames();
QStringList GetBuildPhotoListFileNames();

// The labels of INDEX.TXT, in file order.
QStringList GetBuildPhotoIndexLabels();
// The labels of a photo's information file: the five this layout writes, then the further ones
// delivered files may carry.
QStringList GetBuildPhotoInfoLabels();
QStringList GetBuildPhotoExtraInfoLabels();

// A photo is a file with the extension ".JPG" (in any letter case).
bool IsBuildPhotoFile(const QString &fileName);
// The files beside a photo: its information {base}.TXT and its reference drawing {base}.BMP, where
// {base} is the photo's name without its extension; the folder part is kept as given.
QString GetBuildPhotoInfoFile(const QString &photoPath);
QString GetBuildPhotoDrawingFile(const QString &photoPath);

} // namespace dt
