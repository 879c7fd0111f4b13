// File-type icons for the lists: the desktop's icon of a file, drawn on the window's hidden picture
// box and taken back as a picture. The category modules keep each one under the file's upper-case
// extension in their image lists.
#pragma once

#include <QPixmap>
#include <QString>

class QLabel;

namespace dt {

enum FileTypeIconSize { LargeFileTypeIcon = 1, SmallFileTypeIcon = 2 };

// Nothing (a null picture) when the file does not exist or the desktop has no icon for it; else
// the icon drawn at 0,0 in its normal size on a cleared picture box, as a picture of the box's size
// (of the icon's size without a box). The box is left cleared.
QPixmap DrawFileTypeIcon(const QString &path, QLabel *pictureBox, int size);
QPixmap GetLargeFileTypeIcon(const QString &path, QLabel *pictureBox);
QPixmap GetSmallFileTypeIcon(const QString &path, QLabel *pictureBox);

// Normal sizes of the two icons in pixels.
int FileTypeIconPixels(int size);

} // namespace dt
