// Our own small header reader: Qt's image readers do not tell a bitmap's or a TIFF's compression
// nor a GIF's version, and read no metafile at all, yet the status text names them. Only the
// first bytes of a file are read.
#include "photo/mdlPictureInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace dt::photo {

namespace {

// Recognises a picture by its leading bytes, finds its format and size, and words both for the
// status text. PictureStatusText drives the chain: ReadPictureHeader loads at most this many
// bytes, PictureHeaderOf chooses a reader by signature, and PictureFormatName and PixelCountText
// word the result. The integer readers give 0 beyond the end of the data, so a truncated file
// yields a zero size instead of a read past the buffer. The zoom functions at the end stand apart
// and work on factors and sizes only.
constexpr qsizetype kHeadBytes = 64 * 1024;

quint16 le16(const QByteArray &b, qsizetype at)
{
    // A 0 may be a stored zero or missing bytes; the caller cannot tell which.
    return at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}
quint32 le32(const QByteArray &b, qsizetype at)
{
    return at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}
quint16 be16(const QByteArray &b, qsizetype at)
{
    return at + 2 <= b.size() ? qFromBigEndian<quint16>(b.constData() + at) : 0;
}
quint32 be32(const QByteArray &b, qsizetype at)
{
    return at + 4 <= b.size() ? qFromBigEndian<quint32>(b.constData() + at) : 0;
}

PictureHeader bitmap(const QByteArray &b)
{
    PictureHeader h{PictureFormat::Bitmap, 0, 0};
    // The info header follows the 14-byte file header and starts with its own size, which tells
    // the two layouts apart.
    const quint32 infoSize = le32(b, 14);
    if (infoSize == 12) { // the OS/2 core header: 16-bit sizes, no compression
        h.width = le16(b, 18);
        h.height = le16(b, 20);
        return h;
    }
    h.width = std::abs(qint32(le32(b, 18)));
    h.height = std::abs(qint32(le32(b, 22))); // negative: rows stored top-down
    // Other compression values keep the plain bitmap format.
    const quint32 compression = le32(b, 30);
    if (compression == 1)
        h.format = PictureFormat::BitmapRle8;
    else if (compression == 2)
        h.format = PictureFormat::BitmapRle4;
    return h;
}

PictureHeader jpeg(const QByteArray &b)
{
    PictureHeader h{PictureFormat::Jpeg, 0, 0};
    qsizetype at = 2;
    // Walks the segments from just after the two-byte start marker. Four bytes are needed each
    // time, two for the marker and two for the length.
    while (at + 4 <= b.size()) {
        if (quint8(b[at]) != 0xFF) {
            ++at;
            continue;
        }
        const quint8 marker = quint8(b[at + 1]);
        // A marker may be preceded by any number of 0xFF fill bytes; moving by one lets the last
        // of them pair with the marker code.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers stand alone with no length field, so reading one would take the following
        // bytes for a length.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const quint16 length = be16(b, at + 2);
        // Start of a frame (any of the coding processes; C4, C8 and CC are other tables).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // After the marker and length comes one byte of sample precision, then the height,
            // then the width.
            h.height = be16(b, at + 5);
            h.width = be16(b, at + 7);
            return h;
        }
        // After a start of scan comes compressed data, where no frame header is to be found. A
        // length counts its own two bytes, so one below 2 is corrupt. The size then stays 0 by 0.
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            return h;
        // The length leaves out the two marker bytes: a segment at 2 with length 16 puts the next
        // one at 20. A jump beyond the bytes read ends the loop.
        at += 2 + length;
    }
    return h;
}

PictureHeader tiff(const QByteArray &b)
{
    const bool little = b.startsWith("II");
    auto u16 = [&](qsizetype at) { return little ? le16(b, at) : be16(b, at); };
    auto u32 = [&](qsizetype at) { return little ? le32(b, at) : be32(b, at); };
    PictureHeader h{PictureFormat::TiffUncompressed, 0, 0};
    const qsizetype ifd = u32(4);
    // A directory that lies beyond the bytes read gives 0 entries, and the size stays 0 by 0.
    const int entries = u16(ifd);
    // These values stand when the file has no such tag.
    quint32 compression = 1, t4Options = 0;
    for (int i = 0; i < entries; ++i) {
        // The directory is a two-byte entry count followed by entries of twelve bytes each.
        const qsizetype e = ifd + 2 + qsizetype(i) * 12;
        if (e + 12 > b.size())
            break;
        const quint16 tag = u16(e), type = u16(e + 2);
        // A SHORT fills the first two bytes of the four-byte field, so its type must be respected:
        // in a big-endian file a width of 640 is stored as 02 80 00 00, which read as a LONG would
        // be 41943040.
        const quint32 value = type == 3 ? u16(e + 8) : u32(e + 8); // SHORT or LONG held in place
        switch (tag) {
        case 256: h.width = int(value); break;
        case 257: h.height = int(value); break;
        case 259: compression = value; break;
        case 292: t4Options = value; break;
        default: break;
        }
    }
    switch (compression) {
    case 2: h.format = PictureFormat::TiffCcitt; break;
    // Bit 0 of the T4 options marks two-dimensional coding.
    case 3: h.format = (t4Options & 1) ? PictureFormat::TiffG3TwoDim : PictureFormat::TiffG3OneDim; break;
    case 4: h.format = PictureFormat::TiffG4; break;
    case 5: h.format = PictureFormat::TiffLzw; break;
    case 32773: h.format = PictureFormat::TiffPackBits; break;
    case 1: h.format = PictureFormat::TiffUncompressed; break;
    default: h.format = PictureFormat::Unknown; break;
    }
    return h;
}

bool looksLikeDxf(const QByteArray &b)
{
    // A text DXF opens with group code 0 and SECTION (blanks and either line end allowed); a binary
    // one with its own sentinel.
    if (b.startsWith("AutoCAD Binary DXF"))
        return true;
    // trimmed also drops the CR that splitting at the line feed leaves behind.
    const QList<QByteArray> lines = b.left(256).split('\n');
    return lines.size() >= 2 && lines[0].trimmed() == "0" && lines[1].trimmed() == "SECTION";
}

} // namespace

PictureHeader PictureHeaderOf(const QByteArray &b)
{
    // 26 bytes are the file header plus the 12-byte core header, the shorter of the two layouts.
    if (b.startsWith("BM") && b.size() >= 26)
        return bitmap(b);
    if (b.startsWith("\xFF\xD8"))
        return jpeg(b);
    if (b.startsWith("GIF87a"))
        return {PictureFormat::Gif87a, le16(b, 6), le16(b, 8)};
    if (b.startsWith("GIF89a"))
        return {PictureFormat::Gif89a, le16(b, 6), le16(b, 8)};
    // The big-endian signature has a zero byte in the middle, so its length is given; as a plain C
    // string it would end after "MM" and match far more.
    if (b.startsWith("II*\0") || b.startsWith(QByteArray("MM\0*", 4)))
        return tiff(b);
    if (b.startsWith("\x89PNG\r\n\x1A\n"))
        return {PictureFormat::Png, int(be32(b, 16)), int(be32(b, 20))};
    if (le32(b, 0) == 0x9AC6CDD7u) { // a placeable metafile: its frame in units per inch
        // Zero units per inch would divide by zero, so 1440 is used instead. At 1440, a frame 2880
        // units wide becomes 192 pixels at 96 per inch.
        const int inch = le16(b, 14) > 0 ? le16(b, 14) : 1440;
        // Frame edges are signed 16-bit values and may be negative, hence the casts before
        // subtracting.
        const int w = qint16(le16(b, 10)) - qint16(le16(b, 6)), hgt = qint16(le16(b, 12)) - qint16(le16(b, 8));
        return {PictureFormat::WindowsMetafile, std::abs(w) * 96 / inch, std::abs(hgt) * 96 / inch};
    }
    // A metafile without the placeable header carries no frame, so its size is left at 0.
    if ((le16(b, 0) == 1 || le16(b, 0) == 2) && le16(b, 2) == 9 && (le16(b, 4) == 0x300 || le16(b, 4) == 0x100))
        return {PictureFormat::WindowsMetafile, 0, 0};
    if (le32(b, 0) == 1 && b.mid(40, 4) == " EMF") { // bounds in device pixels, inclusive
        const int w = qint32(le32(b, 16)) - qint32(le32(b, 8)) + 1, hgt = qint32(le32(b, 20)) - qint32(le32(b, 12)) + 1;
        return {PictureFormat::EnhancedMetafile, std::max(w, 0), std::max(hgt, 0)};
    }
    // The leading byte alone is a weak signature, so version, encoding and length are checked as
    // well. The window's edges are inclusive: 0 to 639 is 640 pixels.
    if (b.size() >= 128 && quint8(b[0]) == 0x0A && quint8(b[2]) == 1 && quint8(b[1]) <= 5)
        return {PictureFormat::Pcx, le16(b, 8) - le16(b, 4) + 1, le16(b, 10) - le16(b, 6) + 1};
    if (looksLikeDxf(b))
        return {PictureFormat::Dxf, 0, 0};
    return {};
}

std::optional<PictureHeader> ReadPictureHeader(const QString &nativePath)
{
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PictureHeaderOf(file.read(kHeadBytes));
}

QString PictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bitmap: return QStringLiteral("ビットマップ 形式");
    case PictureFormat::BitmapRle4: return QStringLiteral("ビットマップ 形式 (RLE4)");
    case PictureFormat::BitmapRle8: return QStringLiteral("ビットマップ 形式 (RLE8)");
    case PictureFormat::Jpeg: return QStringLiteral("JPEG 形式");
    case PictureFormat::Gif87a: return QStringLiteral("GIF 形式 (87a)");
    case PictureFormat::Gif89a: return QStringLiteral("GIF 形式 (89a)");
    case PictureFormat::TiffUncompressed: return QStringLiteral("TIFF 形式 (圧縮なし)");
    case PictureFormat::TiffCcitt: return QStringLiteral("TIFF 形式 (CCITT 圧縮)");
    case PictureFormat::TiffG3OneDim: return QStringLiteral("TIFF (G3-1) 形式");
    case PictureFormat::TiffG3TwoDim: return QStringLiteral("TIFF (G3-2) 形式");
    case PictureFormat::TiffG4: return QStringLiteral("TIFF (G4) 形式");
    case PictureFormat::TiffPackBits: return QStringLiteral("TIFF 形式 (PackBits 圧縮)");
    case PictureFormat::TiffLzw: return QStringLiteral("TIFF 形式 (LZW 圧縮)");
    case PictureFormat::Png: return QStringLiteral("PNG 形式");
    case PictureFormat::Pcx: return QStringLiteral("PCX 形式");
    case PictureFormat::WindowsMetafile: return QStringLiteral("Windows メタファイル 形式");
    case PictureFormat::EnhancedMetafile: return QStringLiteral("拡張メタファイル 形式");
    case PictureFormat::Dxf: return QStringLiteral("DXF 形式");
    case PictureFormat::Unknown: break;
    }
    return QStringLiteral("(不明なファイル形式)");
}

bool IsVectorFormat(PictureFormat format)
{
    return format == PictureFormat::WindowsMetafile || format == PictureFormat::EnhancedMetafile ||
           format == PictureFormat::Dxf;
}

QString PixelCountText(qint64 width, qint64 height)
{
    const qint64 n = width * height;
    // The unit 万 is 10,000: 1600 by 1200 gives "192 万画素", 320 by 240 gives "7.7 万画素" and 100 by 80
    // gives "8000 画素". An unknown size gives no text.
    if (n > 100000)
        return QString::number(qRound64(double(n) / 10000.0)) + QStringLiteral(" 万画素");
    if (n > 10000)
        return QString::number(double(n) / 10000.0, 'f', 1) + QStringLiteral(" 万画素");
    if (n > 0)
        return QString::number(n) + QStringLiteral(" 画素");
    return QString();
}

QString PictureStatusText(const QString &nativePath)
{
    if (!QFileInfo(nativePath).isFile())
        return QString();
    const auto header = ReadPictureHeader(nativePath);
    // Empty only when the file cannot be opened; unrecognised content still has a header, and is
    // worded as an unknown format.
    if (!header)
        return QString();
    return QStringLiteral("種類:  ") + PictureFormatName(header->format) + QStringLiteral(" :  ") +
           PixelCountText(header->width, header->height);
}

// Both limits are whole powers of kZoomStep, 17 and 14 steps away from 1.0.
double MinZoom() { return std::pow(kZoomStep, -17); }
double MaxZoom() { return std::pow(kZoomStep, 14); }

double ClampZoom(double factor) { return std::clamp(factor, MinZoom(), MaxZoom()); }

double FitFactor(QSize display, QSize picture)
{
    // Avoids dividing by zero for pictures whose header gave no size.
    if (picture.width() <= 0 || picture.height() <= 0)
        return 1.0;
    const double fx = double(std::max(display.width(), 0)) / picture.width();
    const double fy = double(std::max(display.height(), 0)) / picture.height();
    // The tighter direction decides: a 1600 by 1000 picture in an 800 by 600 display has 0.5 and
    // 0.6, so 0.5 goes to the clamp. The outer minimum keeps a small picture from being enlarged.
    return std::min(ClampZoom(std::min(fx, fy)), 1.0);
}

} // namespace dt::photo
