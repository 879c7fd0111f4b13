// What the photo viewer tells of a picture file without showing it: its format, read from the
// file's own header (the compression of a bitmap or TIFF, the version of a GIF), its size in
// pixels, and the status text built from both; and the zoom and fit rules of the display.
#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace dt::photo {

enum class PictureFormat {
    Unknown,
    Bitmap, BitmapRle4, BitmapRle8,
    Jpeg,
    Gif87a, Gif89a,
    TiffUncompressed, TiffCcitt, TiffG3OneDim, TiffG3TwoDim, TiffG4, TiffPackBits, TiffLzw,
    Png,
    Pcx,
    WindowsMetafile, EnhancedMetafile, Dxf,
};

struct PictureHeader
{
    PictureFormat format = PictureFormat::Unknown;
    int width = 0;  // pixels; 0 when the header gives none (DXF, an unknown file)
    int height = 0;
};

// The header of the file at a native path; nothing when it cannot be read.
std::optional<PictureHeader> ReadPictureHeader(const QString &nativePath);
// The header of bytes already read (the first few kilobytes of a file suffice).
PictureHeader PictureHeaderOf(const QByteArray &head);

// "JPEG 形式", "ビットマップ 形式 (RLE8)", … "(不明なファイル形式)".
QString PictureFormatName(PictureFormat format);
// Whether the format is drawn as lines (metafiles, DXF) rather than pixels.
bool IsVectorFormat(PictureFormat format);
// n = width × height: above 100000 "<n/10000, no decimals> 万画素", above 10000 one decimal, above 0
// "<n> 画素", else empty.
QString PixelCountText(qint64 width, qint64 height);
// "種類:  " + format name + " :  " + pixel text for a file that exists; empty for anything else.
QString PictureStatusText(const QString &nativePath);

// ---- Zoom ----------------------------------------------------------------------------------------
inline constexpr double kZoomStep = 1.2;
double MinZoom(); // 1.2^-17
double MaxZoom(); // 1.2^14
double ClampZoom(double factor);
// The factor that fits the picture into the display (never above 1), within the zoom limits.
double FitFactor(QSize display, QSize picture);

} // namespace dt::photo
