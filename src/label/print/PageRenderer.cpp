// Drawing one label page: the page's geometry fixed for the call, then the six element kinds in
// their order (pictures, labels, data boxes, lines, rectangles and ellipses, arcs), each element
// with its own font, pen and brush, put back before the next.
#include "label/print/PageRenderer.h"

#include "common/mdlValueRules.h"
#include "label/print/BoxText.h"
#include "label/print/StyledShapes.h"

#include <bit>
#include <cmath>
#include <map>
#include <tuple>

namespace dt::label {

namespace {

// Half a millimetre, the gap of a double underline and the lift of a designer's underline.
constexpr double kUnderlineGap = 28.35;
// Twips per hundredth of a millimetre.
constexpr double kTwipsPerHundredthMm = 56.7 / 100.0;

// A value CLngRound reports as not convertible becomes 0, so a damaged coordinate or width still
// gives a defined pixel number.
int Round(double v)
{
    bool ok = false;
    const int r = CLngRound(v, &ok);
    return ok ? r : 0;
}

// An extra offset in twips for one label page, added to every coordinate before the division into
// pixels. It stays zero except on the even pages of two-up printing.
struct Shift
{
    double x = 0, y = 0;
};

// Holds the geometry of one DrawSheetPage call: twips per pixel, the page's origin and the line
// width unit are worked out once in the constructor, and DrawPage may then run several times with
// a different shift. Positions go through Xf and Yf, so margin, shift and zoom are applied in one
// place. The sheet, data and device context are held by reference and must outlive the drawer.
class PageDrawer
{
public:
    PageDrawer(dwDeviceContext &dc, const CDesignSheet &sheet, const LabelProjectData &data, const PageDrawOptions &options)
        : dc_(dc), sheet_(sheet), data_(data), design_(options.DesignMode), zoom_(options.Zoom)
    {
        const DeviceCaps &caps = dc.Caps();
        // Twips per device pixel, by which coordinates are divided: 1440 / 96 = 15 at 96 dpi and
        // zoom 1, 7.5 at zoom 2. DrawSheetPage turns away a zoom or resolution of zero or less
        // before it makes a drawer.
        kx_ = 1440.0 / caps.LogPixelsX / zoom_;
        ky_ = 1440.0 / caps.LogPixelsY / zoom_;
        if (!design_) {
            ox_ = sheet.Margin().X;
            oy_ = sheet.Margin().y;
            if (caps.IsPrinter()) {
                const UnprintableMargins margins = GetPrinterUnprintableMargins(caps);
                // A printer counts its pixels from the corner of the printable area, not of the
                // paper, so that strip is taken off the sheet's margin. A margin of 567 twips with
                // 400 hundredths unprintable leaves 567 - 226.8 = 340.2 twips.
                ox_ -= margins.Left * kTwipsPerHundredthMm;
                oy_ -= margins.Top * kTwipsPerHundredthMm;
            }
        }
        unit_ = GetLineWidthUnit(caps, zoom_);
        // Outside design mode the boxes are left unfilled, so elements drawn earlier show through
        // them.
        fill_ = design_ ? QBrush(RgbColor(kDesignFillColor)) : QBrush(Qt::NoBrush);
    }

    void DrawPage(const CDesignPage &elements, std::int32_t page)
    {
        Shift shift;
        // The label page number itself decides, so the caller has to start a two-up pair on an odd
        // page for the second label to be the shifted one.
        if (!design_ && sheet_.PrtMode() == kPrintTwoUp && page % 2 == 0)
            shift = {double(sheet_.PrtPosiX()), double(sheet_.PrtPosiY())};
        for (const auto &e : elements.Pics())
            if (Shown(*e))
                DrawPicture(*e, shift);
        for (const auto &e : elements.Labels())
            if (Shown(*e))
                DrawTextBox(*e, e->Text(), shift, true);
        // The page number is used here to look up the text, which is how label pages drawn from
        // the same elements come to differ.
        for (const auto &e : elements.Datas())
            if (Shown(*e))
                DrawTextBox(*e, GetDataItemText(data_, e->shNo(), e->dtNo(), e->StartRow(), sheet_.PageRow(), page), shift,
                            false);
        for (const auto &e : elements.Lines())
            if (Shown(*e))
                DrawLine(*e, shift);
        for (const auto &e : elements.Squares())
            if (Shown(*e))
                DrawSquare(*e, shift);
        for (const auto &e : elements.Cirs())
            if (Shown(*e))
                DrawArc(*e, shift);
    }

private:
    bool Shown(const LayoutElement &e) const { return design_ || e.IsPrinted(); }
    // Device coordinates, as real numbers and rounded.
    double Xf(double twips, const Shift &s) const { return (twips + s.x + ox_) / kx_; }
    double Yf(double twips, const Shift &s) const { return (twips + s.y + oy_) / ky_; }
    int X(double twips, const Shift &s) const { return Round(Xf(twips, s)); }
    int Y(double twips, const Shift &s) const { return Round(Yf(twips, s)); }
    dwRECT Rect(const BoxElement &e, const Shift &s) const
    {
        // Each edge is rounded by itself instead of adding a rounded width to the left edge, so
        // boxes that share an edge in twips meet on the same pixel. At 15 twips a pixel, edges at
        // 100 and 200 become 7 and 13.
        return {X(e.Left(), s), Y(e.Top(), s), X(e.Right(), s), Y(e.Bottom(), s)};
    }
    // Only exact white is replaced, and only in design mode; other light colours pass unchanged.
    std::int32_t Shown(std::int32_t color) const { return design_ && color == kWhite ? kDesignWhite : color; }
    double SolidWidth() const { return std::max(1.0, unit_); }
    // The unit is an eighth of a millimetre in pixels: at 600 dpi and zoom 1 it is about 2.95, so
    // a width of 8 gives 24 pixels. A width of 0, or one that cannot be rounded, still draws one
    // pixel.
    double ElementWidth(int borderWidth) const { return std::max(1, Round(borderWidth * unit_)); }

    // The designer's mark of a box: a one-pixel outline in blue, filled pale yellow.
    void DesignOutline(const dwRECT &r)
    {
        dwDeviceContext::Saved saved(dc_);
        dc_.SelectPen(QPen(RgbColor(kDesignOutlineColor), 1));
        dc_.SelectBrush(fill_);
        dc_.DrawRectangle(r);
    }

    // Filled with the current brush, then its sides as solid lines: left, bottom, right, top.
    void FramedBox(const dwRECT &r, std::int32_t color, std::int32_t style, double width)
    {
        {
            dwDeviceContext::Saved saved(dc_);
            dc_.SelectPen(Qt::NoPen);
            dc_.SelectBrush(fill_);
            dc_.DrawRectangle(r);
        }
        if (style == kLineNone)
            return;
        DrawStyledLine(dc_, r.Left, r.Top, r.Left, r.Bottom, color, style, width, unit_);
        DrawStyledLine(dc_, r.Left, r.Bottom, r.Right, r.Bottom, color, style, width, unit_);
        DrawStyledLine(dc_, r.Right, r.Bottom, r.Right, r.Top, color, style, width, unit_);
        DrawStyledLine(dc_, r.Right, r.Top, r.Left, r.Top, color, style, width, unit_);
    }

    void DrawPicture(const CPicPrintStyle &e, const Shift &s)
    {
        const dwRECT r = Rect(e, s);
        // The picture goes down before the border, and a missing or invalid one is skipped while
        // the border or the design outline is still drawn.
        if (e.Pic() && e.Pic()->IsValid())
            PaintPicture(e, s);
        const std::int32_t color = Shown(e.BorderColor());
        if (e.BorderStyle() == 1)
            FramedBox(r, color, kLineSolid, SolidWidth());
        else if (design_)
            DesignOutline(r);
    }

    void PaintPicture(const CPicPrintStyle &e, const Shift &s)
    {
        const QImage &image = e.Pic()->Image();
        const QSize own = e.Pic()->TwipsSize();
        // The actual-size case divides by these sides, so an empty size must not get past this
        // point.
        if (own.isEmpty())
            return;
        double left = e.Left(), top = e.Top(), width = e.Width(), height = e.Height();
        QRectF source(0, 0, image.width(), image.height());
        switch (e.PicZoom()) {
        case kPictureStretch:
            break;
        case kPictureKeepAspect: {
            // Twips per image pixel, the smaller of the two ratios so that both sides fit. An
            // image of 200 x 100 in a box of 3000 x 3000 gets min(15, 30) = 15, becomes 3000 x
            // 1500 and is moved down by 750.
            const double scale = std::min(width / image.width(), height / image.height());
            const double w = image.width() * scale, h = image.height() * scale;
            left += Round(width - w) / 2.0;
            top += Round(height - h) / 2.0;
            width = w;
            height = h;
            break;
        }
        default: // actual size, cut off at the element's right and bottom edges
            width = std::min(width, double(own.width()));
            height = std::min(height, double(own.height()));
            // The source is cut in the same proportion as the target, so the picture is cropped
            // and not squeezed: 400 pixels that measure 6000 twips, in an element 3000 wide, show
            // their left 200. A smaller picture keeps its own size at the upper left.
            source.setWidth(image.width() * width / own.width());
            source.setHeight(image.height() * height / own.height());
            break;
        }
        if (width <= 0 || height <= 0)
            return;
        // A QRect made from two points includes both, hence the 1 taken off: edges at 10 and 20
        // cover the ten pixels 10 to 19.
        const QRect target(QPoint(X(left, s), Y(top, s)), QPoint(X(left + width, s) - 1, Y(top + height, s) - 1));
        dwDeviceContext::Saved saved(dc_);
        dc_.Painter().setCompositionMode(QPainter::CompositionMode_SourceOver);
        dc_.Painter().drawImage(target, image, source);
    }

    // Draws the border first and the text over it. Outside design mode an unknown border style
    // draws no border; in design mode it still gets the outline.
    void DrawTextBox(const TextBoxElement &e, const QString &text, const Shift &s, bool isLabel)
    {
        const dwRECT r = Rect(e, s);
        dwRECT textRect = r;
        textRect.InflateRect(-1, -1);
        const std::int32_t borderColor = Shown(e.BorderColor());
        const double width = SolidWidth();
        const double bottom = e.Bottom();
        // Takes its height in twips, so the half-millimetre gap scales with zoom and resolution.
        // Only a solid line gets the device's line width; a dotted one is asked for at one pixel.
        const auto underline = [&](double twipsY, std::int32_t style) {
            const double y = Yf(twipsY, s);
            DrawStyledLine(dc_, r.Left, y, r.Right, y, borderColor, style, style == kLineSolid ? width : 1.0, unit_);
        };
        switch (e.BorderStyle()) {
        case kBorderFrame:
            FramedBox(r, borderColor, kLineSolid, width);
            break;
        case kBorderUnderline:
            if (design_)
                DesignOutline(r);
            // The design outline already runs along the bottom edge, so the underline is lifted
            // half a millimetre to stand clear of it, about 2 pixels at 96 dpi and zoom 1. In
            // print it lies on the edge.
            underline(design_ ? bottom - kUnderlineGap : bottom, kLineSolid);
            break;
        case kBorderDotted:
            if (design_)
                DesignOutline(r);
            // Only labels have the dotted line lifted in design mode; data boxes keep it on the
            // bottom edge.
            underline(design_ && isLabel ? bottom - kUnderlineGap : bottom, kLineDot);
            break;
        case kBorderDoubleLine:
            if (design_)
                DesignOutline(r);
            // The pair is the same in both modes: one line on the bottom edge, the other half a
            // millimetre above.
            underline(bottom, kLineSolid);
            underline(bottom - kUnderlineGap, kLineSolid);
            break;
        default:
            if (design_)
                DesignOutline(r);
            break;
        }

        dwDeviceContext::Saved saved(dc_);
        dc_.SetTextColor(Shown(e.Font().Color()));
        dc_.Painter().setFont(BoxFont(e.Font()));
        // Even spacing takes precedence over word wrap when both are set, and the alignment is
        // handed on only for plain text.
        if (e.Equal() != 0)
            DrawEvenlySpacedText(dc_, text, textRect);
        else if (e.WordWrap() != 0)
            DrawBoxText(e, dc_, text, textRect);
        else
            dc_.DrawText(text, textRect, GetAlignFormatFlags(e.Align(), false));
    }

    // The device font of a box, made once for each font the page's boxes name (by the fields
    // CreateBoxFont reads).
    const QFont &BoxFont(const CFont &font)
    {
        // The size by its bits: a damaged layout's size that is no number still keys one font.
        const FontKey key{font.Name(), std::bit_cast<std::uint32_t>(font.SIZE()), font.Bold(), font.Italic(),
                          font.Underline()};
        // Zoom and resolution are not in the key because they do not change while this drawer
        // lives. The reference returned stays good when further fonts are added, since a std::map
        // does not move its entries.
        auto it = fonts_.find(key);
        if (it == fonts_.end())
            it = fonts_.emplace(key, CreateBoxFont(font, zoom_, dc_.Caps().LogPixelsX)).first;
        return it->second;
    }

    void DrawLine(const CLinePrintStyle &e, const Shift &s)
    {
        // The end points go over unrounded; DrawStyledLine rounds them to whole pixels.
        DrawStyledLine(dc_, Xf(e.X1(), s), Yf(e.Y1(), s), Xf(e.x2(), s), Yf(e.y2(), s), Shown(e.BorderColor()),
                       e.BorderStyle(), ElementWidth(e.BorderWidth()), unit_);
    }

    void DrawSquare(const CSquarePrintStyle &e, const Shift &s)
    {
        const dwRECT r = Rect(e, s);
        const std::int32_t color = Shown(e.BorderColor());
        const double width = ElementWidth(e.BorderWidth());
        // An ellipse's fill and outline are one call. A pattern outside 0 to 7 leaves an ellipse
        // out altogether, while a rectangle only loses its fill and keeps its sides.
        if (e.IsEllipse()) {
            DrawStyledEllipse(dc_, r.Left, r.Top, r.Right, r.Bottom, e.BorderStyle(), width, e.Pattern(), color, unit_);
            return;
        }
        {
            dwDeviceContext::Saved saved(dc_);
            dc_.SelectPen(Qt::NoPen);
            dc_.SelectBrush(PatternBrush(e.Pattern(), e.BorderColor()));
            dc_.DrawRectangle(r);
        }
        if (e.BorderStyle() == kLineNone)
            return;
        // The sides are four separate lines, so a dash pattern starts afresh at each corner.
        DrawStyledLine(dc_, r.Left, r.Top, r.Left, r.Bottom, color, e.BorderStyle(), width, unit_);
        DrawStyledLine(dc_, r.Left, r.Bottom, r.Right, r.Bottom, color, e.BorderStyle(), width, unit_);
        DrawStyledLine(dc_, r.Right, r.Bottom, r.Right, r.Top, color, e.BorderStyle(), width, unit_);
        DrawStyledLine(dc_, r.Right, r.Top, r.Left, r.Top, color, e.BorderStyle(), width, unit_);
    }

    void DrawArc(const CCirPrintStyle &e, const Shift &s)
    {
        double start = ArcAngleDegrees(e.StAn()), end = ArcAngleDegrees(e.EdAn());
        // Keeps the sweep positive across zero: 300 to 60 becomes 300 to 420, an arc of 120
        // degrees.
        if (start > end)
            end += 360.0;
        // The centre lies one radius in from Left and Top. The radii below are divided by each
        // axis's own scale, so a circle stays round on a device whose two resolutions differ.
        const double centerX = Xf(double(e.Left()) + e.rd(), s), centerY = Yf(double(e.Top()) + e.rd(), s);
        // Direction 0 makes the callee negate and exchange the angles, so they are passed negated
        // and exchanged here and the two cancel out. For 300 to 420 it receives -420 and -300 and
        // sweeps from 300 to 420 again.
        DrawStyledArc(dc_, centerX, centerY, e.rd() / kx_, e.rd() / ky_, 0.0, -end, -start, 0, Shown(e.BorderColor()),
                      e.BorderStyle(), ElementWidth(e.BorderWidth()), unit_);
    }

    dwDeviceContext &dc_;
    const CDesignSheet &sheet_;
    const LabelProjectData &data_;
    bool design_;
    double zoom_;
    // In order: twips per pixel across and down, the page's origin in twips, and the pixels in an
    // eighth of a millimetre.
    double kx_ = 15, ky_ = 15, ox_ = 0, oy_ = 0, unit_ = 0;
    QBrush fill_;
    using FontKey = std::tuple<QString, std::uint32_t, std::int16_t, std::int16_t, std::int16_t>;
    std::map<FontKey, QFont> fonts_;
};

} // namespace

UnprintableMargins GetPrinterUnprintableMargins(const DeviceCaps &caps)
{
    // A screen has no such margins, and a resolution of zero would be divided by below.
    if (!caps.IsPrinter() || caps.LogPixelsX <= 0 || caps.LogPixelsY <= 0)
        return {};
    // Pixels to inches to hundredths of a millimetre: 100 pixels at 600 dpi are 423.
    const auto hundredths = [](int pixels, int dpi) { return Round(double(pixels) / dpi * 25.4 * 100.0); };
    // The right and bottom margins are what is left of the paper after the offset and the
    // printable area: 4960 - 100 - 4760 = 100 pixels.
    return {hundredths(caps.PhysicalOffsetX, caps.LogPixelsX), hundredths(caps.PhysicalOffsetY, caps.LogPixelsY),
            hundredths(caps.PhysicalWidth - caps.PhysicalOffsetX - caps.HorzRes, caps.LogPixelsX),
            hundredths(caps.PhysicalHeight - caps.PhysicalOffsetY - caps.VertRes, caps.LogPixelsY)};
}

void DrawSheetPage(QPainter &painter, const DeviceCaps &caps, const CDesignSheets &sheets, const LabelProjectData &data,
                   const QString &sheetName, std::int32_t page, const PageDrawOptions &options)
{
    const auto sheet = sheets.Item(sheetName);
    // The drawer divides by the zoom and by both resolutions, so none of them may be zero.
    if (!sheet || options.Zoom <= 0 || caps.LogPixelsX <= 0 || caps.LogPixelsY <= 0)
        return;
    const auto elements = sheet->DPages().Item(1);
    if (!elements)
        return;
    dwDeviceContext dc(painter, caps);
    dc.SetBkModeTransparent(true);
    dc.SetMaskPen(options.DesignMode);
    PageDrawer drawer(dc, *sheet, data, options);
    if (!options.DesignMode && sheet->PrtMode() != kPrintNormal) {
        // Page and page + 1 share the paper, and one beyond the total is left out: with 5 label
        // pages, output page 3 draws label page 5 alone.
        for (std::int32_t p : {page, page + 1})
            if (p <= options.PageTotal)
                drawer.DrawPage(*elements, p);
    } else {
        // The page total is not consulted here, so a single page is drawn whatever the total.
        drawer.DrawPage(*elements, page);
    }
}

} // namespace dt::label
