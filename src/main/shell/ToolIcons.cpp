// The tools' and the main window's pictures, read from the user's cache folder when they were kept
// under the same stamp (Qt, style, icon theme, sizes, screen ratio and the table below), else drawn by
// the style and kept. A file that is missing, damaged or of another stamp is only a reason to draw
// them again.
#include "shell/ToolIcons.h"

#include "common/basScreen.h"
#include "platform/fs/SaveFile.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>
#include <QStyle>

#include <optional>

namespace dt {

namespace {

// Where a picture is shown, which gives the sizes it is kept at.
enum class Use {
    Tool,       // menus, toolbars and ribbons
    Button,     // the strips' overflow buttons, at a plain button's picture size
    WindowIcon, // the window's icon, at the sizes desktops show one at
    Hint,       // the picture of the folder pane's hint area
};

struct Picture
{
    const char *imageName;
    QStyle::StandardPixmap standard;
    Use use = Use::Tool;
};

constexpr Picture kPictures[] = {
    {"FILE_NEW", QStyle::SP_FileIcon},
    {"FILE_OPEN", QStyle::SP_DialogOpenButton},
    {"FILE_CLOSE", QStyle::SP_DialogCloseButton},
    {"FILE_QUIT", QStyle::SP_TitleBarCloseButton},
    {"SHELL_EXPLORER", QStyle::SP_DirOpenIcon},
    {"HELP_CONTENTS", QStyle::SP_DialogHelpButton},
    {"IDM_QUESTIONMAIL", QStyle::SP_MessageBoxQuestion},
    {"TOOL_PHOTO", QStyle::SP_DesktopIcon},
    {"SHOW_KOJIINFO", QStyle::SP_FileDialogInfoView},
    {"FILE_XMLEXPORT", QStyle::SP_DialogSaveButton},
    {"TOOL_STATEMENT", QStyle::SP_FileDialogContentsView},
    {"TOOL_LABELPRINT", QStyle::SP_DriveCDIcon},
    {"TOOL_DATACHK", QStyle::SP_DialogApplyButton},
    {"TOOL_CHKLIST", QStyle::SP_FileDialogListView},
    {"DATA_DOCADD", QStyle::SP_FileDialogNewFolder},
    {"DATA_FILEADD", QStyle::SP_FileLinkIcon},
    {"DATA_TEMPLATE", QStyle::SP_FileDialogStart},
    {"EDIT_DELETE", QStyle::SP_TrashIcon},
    {"MOVE_UP", QStyle::SP_ArrowUp},
    {"MOVE_DOWN", QStyle::SP_ArrowDown},
    {"COMMIT_SORT_ORDER", QStyle::SP_DialogOkButton},
    {"DATA_FILEINFO", QStyle::SP_FileDialogInfoView},
    {"SHELL_PROPERTIES", QStyle::SP_FileDialogDetailedView},
    {"VIEW_EXPAND", QStyle::SP_ToolBarVerticalExtensionButton},
    {"VIEW_COLLAPSE", QStyle::SP_ArrowLeft},
    {"DATA_SEARCH", QStyle::SP_FileDialogContentsView},
    {"WEB_PELVORN", QStyle::SP_DriveNetIcon},
    {"OVERFLOW", QStyle::SP_ToolBarHorizontalExtensionButton, Use::Button},
    {"FORM", QStyle::SP_FileDialogDetailedView, Use::WindowIcon},
    {"HELP", QStyle::SP_MessageBoxInformation, Use::Hint},
};

constexpr quint32 kMagic = 0x44544943; // "DTIC"
constexpr int kLargestSide = 1024;

// The sides in pixels each use keeps its pictures at.
struct Sizes
{
    QList<int> tool, button, windowIcon, hint;

    static Sizes OfThisScreen()
    {
        const QStyle *style = QApplication::style();
        const int small = style->pixelMetric(QStyle::PM_SmallIconSize);
        const int toolbar = style->pixelMetric(QStyle::PM_ToolBarIconSize);
        return {{small, toolbar}, {style->pixelMetric(QStyle::PM_ButtonIconSize)}, {small, toolbar, 32, 48}, {TwipsToPixelsX(480)}};
    }
    const QList<int> &of(Use use) const
    {
        switch (use) {
        case Use::Button:
            return button;
        case Use::WindowIcon:
            return windowIcon;
        case Use::Hint:
            return hint;
        case Use::Tool:
            break;
        }
        return tool;
    }
    qsizetype imageCount() const
    {
        qsizetype count = 0;
        for (const Picture &p : kPictures)
            count += of(p.use).size();
        return count;
    }
};

// What the kept pictures were drawn under: a change of any part draws them anew.
QString Stamp(const Sizes &sizes, qreal ratio)
{
    QStringList parts{QString::fromLatin1(qVersion()), QApplication::style()->name(), QIcon::themeName(),
                      QString::number(ratio)};
    for (const QList<int> *list : {&sizes.tool, &sizes.button, &sizes.windowIcon, &sizes.hint}) {
        QStringList sides;
        for (int size : *list)
            sides << QString::number(size);
        parts << sides.join(u',');
    }
    for (const Picture &p : kPictures)
        parts << QLatin1String(p.imageName) + u'=' + QString::number(int(p.standard)) + u'/' + QString::number(int(p.use));
    return parts.join(u'|');
}

// Every picture at each of its sizes, in the table's order, as the style draws it.
QList<QImage> Draw(const Sizes &sizes, qreal ratio)
{
    QList<QImage> images;
    for (const Picture &p : kPictures) {
        const QIcon icon = QApplication::style()->standardIcon(p.standard);
        for (int size : sizes.of(p.use))
            images << icon.pixmap(QSize(size, size), ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return images;
}

// The kept pictures; nothing when the file is missing, damaged or of another stamp.
std::optional<QList<QImage>> Read(const QString &path, const QString &stamp, qsizetype count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, kept = 0;
    QString keptStamp;
    in >> magic >> keptStamp >> kept;
    if (in.status() != QDataStream::Ok || magic != kMagic || keptStamp != stamp || kept != quint32(count))
        return std::nullopt;
    QList<QImage> images;
    for (qsizetype i = 0; i < count; ++i) {
        qint32 width = 0, height = 0;
        in >> width >> height;
        if (in.status() != QDataStream::Ok || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
            return std::nullopt;
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y) {
            if (in.readRawData(reinterpret_cast<char *>(image.scanLine(y)), width * 4) != width * 4)
                return std::nullopt;
        }
        images << image;
    }
    if (!in.atEnd())
        return std::nullopt;
    return images;
}

// Keeps the pictures for the next start; a file that cannot be written only means drawing them again.
// What a start killed while it kept them left in the folder goes first.
void Keep(const QString &path, const QString &stamp, const QList<QImage> &images)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    fs::RemoveAbandonedSaves(QFileInfo(path).absolutePath());
    fs::SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << stamp << quint32(images.size());
    for (const QImage &image : images) {
        out << qint32(image.width()) << qint32(image.height());
        for (int y = 0; y < image.height(); ++y)
            out.writeRawData(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    }
    if (out.status() == QDataStream::Ok)
        file.commit();
}

QHash<QString, QIcon> Load()
{
    const Sizes sizes = Sizes::OfThisScreen();
    const qreal ratio = qApp->devicePixelRatio();
    const QString stamp = Stamp(sizes, ratio);
    const qsizetype count = sizes.imageCount();
    const QString path = detail::ToolIconCacheFile();
    std::optional<QList<QImage>> images = Read(path, stamp, count);
    if (!images) {
        images = Draw(sizes, ratio);
        Keep(path, stamp, *images);
    }
    QHash<QString, QIcon> pictures;
    qsizetype next = 0;
    for (const Picture &p : kPictures) {
        QIcon icon;
        for (qsizetype k = 0; k < sizes.of(p.use).size(); ++k) {
            QPixmap pixmap = QPixmap::fromImage((*images)[next++]);
            pixmap.setDevicePixelRatio(ratio);
            icon.addPixmap(pixmap);
        }
        pictures.insert(QLatin1String(p.imageName), icon);
    }
    return pictures;
}

std::optional<QHash<QString, QIcon>> g_pictures;

} // namespace

QIcon ToolIcon(const QString &imageName)
{
    if (!g_pictures)
        g_pictures = Load();
    return g_pictures->value(imageName);
}

namespace detail {

QString ToolIconCacheFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/ToolIcons.bin");
}

void ResetToolIcons()
{
    g_pictures.reset();
}

} // namespace detail

} // namespace dt
