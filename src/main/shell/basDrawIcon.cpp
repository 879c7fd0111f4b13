// The desktop's icon of a file comes from Qt's file icon provider, which asks the desktop's icon
// theme by the file's type and falls back to the style's generic file icon.
#include "shell/basDrawIcon.h"

#include "common/basFileIO.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

namespace dt {

int FileTypeIconPixels(int size) { return size == LargeFileTypeIcon ? 32 : 16; }

QPixmap DrawFileTypeIcon(const QString &path, QLabel *pictureBox, int size)
{
    if (path.isEmpty() || !FileExists(path))
        return {};
    static QFileIconProvider provider;
    const QIcon icon = provider.icon(QFileInfo(NativePath(path)));
    const int side = FileTypeIconPixels(size);
    const QPixmap drawn = icon.isNull() ? QPixmap() : icon.pixmap(side, side);
    if (drawn.isNull())
        return {};
    QSize surface = pictureBox ? pictureBox->size() : QSize(side, side);
    if (surface.isEmpty())
        surface = QSize(side, side);
    if (pictureBox)
        pictureBox->clear();
    QPixmap picture(surface);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.drawPixmap(QRect(0, 0, side, side), drawn);
    }
    if (pictureBox)
        pictureBox->clear();
    return picture;
}

QPixmap GetLargeFileTypeIcon(const QString &path, QLabel *pictureBox)
{
    return DrawFileTypeIcon(path, pictureBox, LargeFileTypeIcon);
}

QPixmap GetSmallFileTypeIcon(const QString &path, QLabel *pictureBox)
{
    return DrawFileTypeIcon(path, pictureBox, SmallFileTypeIcon);
}

} // namespace dt
