// The device a label page is drawn on and the drawing context the renderer draws through: a QPainter
// on a QImage (the designer's canvas, the preview) or on a paged device (QPdfWriter, QPrinter), with
// what the drawing asks of the device (its resolution, whether it is a printer, where its printable
// area lies on the paper) and the few drawing rules of the label's own: rectangles whose right and
// bottom edges lie outside them, text clipped to its box, lines and fills that in the designer mix
// with what lies under them. Everything the drawing selects is put back when the context ends.
//
// A pen or brush selected reaches the painter only when something is drawn with it, and only when it
// differs from the painter's: a paged device writes every change of the painter's state into its
// page, so a pen selected and put back around each element would otherwise be written twice.
#pragma once

#include "label/gdi/dwGeometry.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <cstdint>

class QPaintDevice;
class QPainterPath;

namespace dt::label {

// Device technologies as the renderer tells devices apart: a plotter (0) and a raster printer (2)
// count as printers, every other kind as a screen.
enum DeviceTechnology : int { kPlotter = 0, kRasterDisplay = 1, kRasterPrinter = 2, kDisplayFile = 6 };

struct DeviceCaps
{
    int Technology = kRasterDisplay;
    // Device pixels per inch.
    int LogPixelsX = 96;
    int LogPixelsY = 96;
    // Printers: where the printable area begins on the paper, and the paper's and the printable
    // area's size, in device pixels. Zero on screens.
    int PhysicalOffsetX = 0, PhysicalOffsetY = 0;
    int PhysicalWidth = 0, PhysicalHeight = 0;
    int HorzRes = 0, VertRes = 0;

    bool IsPrinter() const { return Technology == kRasterPrinter || Technology == kPlotter; }
};

// The capabilities of a paint device: a paged device (QPdfWriter, QPrinter) is a printer whose
// printable area is its page layout's paint rectangle (the painter's origin); any other device is a
// screen at its own logical resolution.
DeviceCaps DeviceCapsOf(const QPaintDevice &device);

// The colour of a stored RGB value (red in the low byte).
QColor RgbColor(std::int32_t rgb);

class dwDeviceContext
{
public:
    dwDeviceContext(QPainter &painter, const DeviceCaps &caps);
    ~dwDeviceContext();
    dwDeviceContext(const dwDeviceContext &) = delete;
    dwDeviceContext &operator=(const dwDeviceContext &) = delete;

    QPainter &Painter() { return painter_; }
    const DeviceCaps &Caps() const { return caps_; }
    // Whether the drawing becomes pixels here, in an image (the designer's canvas, the preview, a
    // page drawn to be looked at), rather than shapes that the device turns into pixels itself (a PDF
    // file, a printer).
    bool DrawsPixels() const { return raster_; }

    void SelectPen(const QPen &pen) { pen_ = pen; }
    void SelectBrush(const QBrush &brush) { brush_ = brush; }
    void SetTextColor(std::int32_t rgb) { textColor_ = RgbColor(rgb); }
    // Transparent: hatch gaps and text backgrounds are left as they are.
    void SetBkModeTransparent(bool transparent);
    // The designer's mix mode: lines and fills are ANDed with what lies under them, so a filled box
    // does not hide the lines drawn before it; text and pictures are drawn as they are. Only a
    // raster device (an image) mixes; elsewhere this changes nothing.
    void SetMaskPen(bool on);
    bool MaskPen() const { return maskPen_; }

    // The rectangle filled with the brush and outlined with the pen inside its edges (right and
    // bottom outside); without a pen only filled.
    void DrawRectangle(const dwRECT &r);
    void DrawEllipse(const dwRECT &r);
    void DrawLine(const QPoint &from, const QPoint &to);
    void DrawPolyline(const QList<QPoint> &points);
    void DrawPolygon(const QList<QPoint> &points);
    // The path outlined with the pen and filled with the brush.
    void DrawPath(const QPainterPath &path);
    // The text in the rectangle with Qt's alignment and wrapping flags, in the text colour, clipped
    // to the rectangle; the height of the text drawn. An empty text draws nothing and answers 0.
    int DrawText(const QString &text, const dwRECT &r, int flags);
    // Restricts everything drawn afterwards to the rectangle (within the clipping already in force),
    // until the innermost Saved ends, or the context.
    void IntersectClipRect(const dwRECT &r);

    // Puts back the pen, brush, text colour, clipping, font and mix of the painter in force when it
    // was made.
    class Saved
    {
    public:
        explicit Saved(dwDeviceContext &dc);
        ~Saved();
        Saved(const Saved &) = delete;
        Saved &operator=(const Saved &) = delete;

    private:
        friend class dwDeviceContext;
        dwDeviceContext &dc_;
        Saved *outer_;
        QPen pen_;
        QBrush brush_;
        QColor textColor_;
        QFont font_;
        QPainter::CompositionMode mode_;
        bool painterSaved_ = false; // the clipping changed: the painter's state was saved for it
    };

private:
    void shapeMode();
    void textMode();
    // The pen (and brush) a drawing is made with, given to the painter where it has another.
    void usePen(const QPen &pen);
    void useBrush(const QBrush &brush);

    QPainter &painter_;
    DeviceCaps caps_;
    QPen pen_;
    QBrush brush_;
    QColor textColor_ = Qt::black;
    bool maskPen_ = false;
    bool raster_ = false;
    Saved *saved_ = nullptr; // the innermost Saved in force
};

} // namespace dt::label
