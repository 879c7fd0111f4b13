// The layout arithmetic of the main window and its splitter limits. All values are twips; a width
// or height that comes out negative (a window dragged very small) is taken as 0.
#include "shell/PaneLayout.h"

#include <algorithm>

namespace dt {

namespace {

constexpr double kSplitterThickness = 60;  // uvsCenter's width, uhsCenter's and uhsFolder's height
constexpr double kFolderTop = 405;         // top of the tree, under the "フォルダ:" strip
// Width, height and spacing of the folder ribbon buttons: 19 pixels at 15 twips each.
constexpr double kFolderRibbonSide = 285;
constexpr double kDetailStrip = 315;       // header strip at the top of the detail frame
constexpr double kMinFolderPart = 1020;    // least height of the tree part and of the hint area
// Applies while the vertical bar is dragged; the release itself only keeps the width from going
// below 0.
constexpr double kMinFolderPaneWidth = 3000;
constexpr double kMinPaneExtent = 900;     // least height of the tree, a list or the grid: a few lines
constexpr double kMinRightWidth = 4500;    // least width of the lists, the grid and their header buttons

double NonNegative(double value)
{
    return std::max(value, 0.0);
}

QRectF Rect(double left, double top, double width, double height)
{
    // Only the size is limited, left and top pass unchanged. Callers that read the size back from
    // the rectangle therefore go on with the limited value.
    return QRectF(left, top, NonNegative(width), NonNegative(height));
}

using C = BevelLine::Colour;

BevelLine Line(double x1, double y1, double x2, double y2, C colour)
{
    return BevelLine{QLineF(x1, y1, x2, y2), colour};
}

// Sunken border of the left pane (W × HF).
QList<BevelLine> FolderBevel(double W, double HF, double px, double py)
{
    // Two outlines, one pixel apart, form an etched groove: shadow outside highlight at left and
    // top, shadow inside highlight at right and bottom. With W 5100 and px 15 the right-hand pair
    // stands at 5070 and 5085.
    return {Line(0, 0, 0, HF - py, C::ButtonShadow),
            Line(px, py, px, HF - 2 * py, C::ButtonHighlight),
            Line(0, 0, W - px, 0, C::ButtonShadow),
            Line(px, py, W - 2 * px, py, C::ButtonHighlight),
            Line(W - 2 * px, py, W - 2 * px, HF - py, C::ButtonShadow),
            Line(W - px, 0, W - px, HF, C::ButtonHighlight),
            Line(0, HF - 2 * py, W - px, HF - 2 * py, C::ButtonShadow),
            Line(0, HF - py, W - px, HF - py, C::ButtonHighlight)};
}

QList<BevelLine> DocHeaderBevel(const QRectF &frame, double px, double py)
{
    // The last pixel column starts one pixel before the width. The groove runs along the left, top
    // and right sides only; the bottom has no line.
    const double W1 = frame.width() - px;
    const double H1 = frame.height() - py;
    return {Line(0, 0, 0, H1, C::ButtonShadow),
            Line(W1, 0, 0, 0, C::ButtonShadow),
            Line(W1, H1, W1, 0, C::ButtonHighlight),
            Line(px, py, px, H1 - py, C::ButtonHighlight),
            Line(W1 - px, py, px, py, C::ButtonHighlight),
            Line(W1 - px, H1 - py, W1 - px, py, C::ButtonShadow)};
}

QList<BevelLine> DetailHeaderBevel(const QRectF &frame, bool box, double px, double py)
{
    // Sunken edge of two rings: shadow and highlight outside, the darker and lighter 3D colours
    // one pixel further in.
    const double W2 = frame.width() - px;
    const double H2 = frame.height() - py;
    QList<BevelLine> lines{Line(0, 0, 0, H2, C::ButtonShadow),
                           Line(W2, 0, 0, 0, C::ButtonShadow),
                           Line(0, H2, W2, H2, C::ButtonHighlight),
                           Line(W2, H2, W2, 0, C::ButtonHighlight),
                           Line(px, py, px, H2 - py, C::DarkShadow3D),
                           Line(W2 - px, py, px, py, C::DarkShadow3D),
                           Line(px, H2 - py, W2 - px, H2 - py, C::Light3D),
                           Line(W2 - px, H2 - py, W2 - px, py, C::Light3D)};
    if (box) {
        const double W3 = frame.width() - px;
        // Puts the lower edge of the box on the last pixel row of the strip: 315 - 15 = 300.
        const double HH = kDetailStrip - py;
        lines << Line(2 * px, 2 * py, 2 * px, HH, C::ButtonHighlight)
              << Line(2 * px + W3, 2 * py, 2 * px, 2 * py, C::ButtonHighlight)
              << Line(2 * px, HH, 2 * px + W3, HH, C::ButtonShadow)
              << Line(2 * px + W3, HH, 2 * px + W3, 2 * py, C::ButtonShadow);
    }
    return lines;
}

QList<BevelLine> FileHeaderBevel(const QRectF &frame, double px, double py)
{
    // The colours are the reverse of the sunken frames, highlight at left and top, which makes
    // this strip look raised.
    const double W4 = frame.width() - px;
    const double H4 = frame.height() - py;
    return {Line(0, 0, 0, H4, C::ButtonHighlight),
            Line(W4, 0, 0, 0, C::ButtonHighlight),
            Line(0, H4, W4, H4, C::ButtonShadow),
            Line(W4, H4, W4, 0, C::ButtonShadow)};
}

} // namespace

PaneLayout ComputePaneLayout(const PaneLayoutInput &in)
{
    PaneLayout out;
    out.active = in.layoutActive;
    // The defaults of PaneLayout already describe this state: each place invisible, workspace
    // background on, photo panel hidden.
    if (!in.layoutActive)
        return out; // everything hidden over the workspace colour

    const double px = in.px;
    const double py = in.py;
    const int panes = in.visiblePanes;
    const bool showDocList = panes & DocumentListPane;
    // A splitter needs a pane on both sides. With panes 3 (document list and grid) the centre bar
    // shows and the bottom bar does not; with 5 (document list and file list) neither does.
    const bool showCenterSplitter = (panes & DocumentListPane) && (panes & DetailGridPane);
    // With no pane selected the detail header still shows, as the plain white area that fills the
    // right side.
    const bool showDetailHeader = (panes & DetailGridPane) || panes == 0;
    const bool showGrid = panes & DetailGridPane;
    const bool showBottomSplitter = (panes & DetailGridPane) && (panes & FileListPane);
    const bool showFile = panes & FileListPane;

    out.workspaceBackground = panes == 0;
    out.detailHeaderWhite = panes == 0;
    out.detailHeaderBox = panes != 0 && panes != FileListPane;
    out.hidePhotoPanel = false;

    // Left pane and the vertical splitter.
    const double sb = in.statusBarHeight;
    const double H = in.clientHeight - sb;
    const double paneWidth = in.sizes.folderPaneWidth;
    out.verticalSplitter = {true, Rect(paneWidth, 0, kSplitterThickness, H)};
    out.folderPane = {true, Rect(0, 0, paneWidth, H)};
    // W and HF are read back from the rectangle, so they are never negative, whatever the client
    // height or pane width.
    const double W = out.folderPane.rect.width();
    const double HF = out.folderPane.rect.height();
    const double x0 = out.verticalSplitter.rect.left() + out.verticalSplitter.rect.width();
    out.rightEdgeOfSplitter = x0;

    out.folderBevel = FolderBevel(W, HF, px, py);
    out.thumbnailLine = QLineF(2 * px, kFolderTop, paneWidth, kFolderTop);
    // With HF 9000, a hint area of 2700 and 15-twip pixels the tree starts at 420 and is 9000 -
    // 420 - 45 - 2700 = 5835 high, so it ends at 6255.
    out.folderTree = Rect(2 * px, kFolderTop + px, W - 4 * px,
                          HF - (kFolderTop + px) - 3 * py - in.sizes.hintAreaHeight);
    const double treeBottom = out.folderTree.top() + out.folderTree.height();

    const int n = in.visibleFolderRibbons;
    const double xl = in.folderLabelRight;
    // The width is the right end minus the left end. With W 5100 and two ribbons the right end is
    // 5100 - 570 - 60 = 4470, one pixel short of the first ribbon at 4485.
    out.folderCombo = Rect(xl + 6 * px, 60 + py, W - kFolderRibbonSide * n - 4 * px - (xl + 6 * px),
                           in.folderComboHeight);
    // In a narrow pane the ribbons stop at the label's right edge instead of sliding over it.
    const double ribbonsLeft = std::max(W - kFolderRibbonSide * n - 3 * px, xl);
    for (int k = 0; k < n; ++k)
        out.folderRibbons.append(QRectF(ribbonsLeft + kFolderRibbonSide * k, 60 + 2 * py,
                                        kFolderRibbonSide, kFolderRibbonSide));

    // Both values agree while the tree has height (6300 for HF 9000). Once its height is cut to 0
    // the second wins: with HF 2400 the first is -300, but the tree ends at 420 and the bar goes
    // to 465.
    const double splitterTop = std::max(HF - in.sizes.hintAreaHeight, treeBottom + 3 * py);
    out.folderSplitter = Rect(out.folderTree.left() + 3 * px, splitterTop,
                              out.folderTree.width() - 7 * px, kSplitterThickness);

    // Hint area under the folder splitter; nothing in it rises above the tree.
    const double splitterBottom = out.folderSplitter.top() + out.folderSplitter.height();
    const double pictureTop = std::max(splitterBottom + 8 * py, treeBottom);
    out.hintPicture = Rect(in.hintPicture.left(), pictureTop, in.hintPicture.width(), in.hintPicture.height());
    const double pictureBottom = out.hintPicture.top() + out.hintPicture.height();
    out.hintTitle = Rect(in.hintTitle.left(), std::max(pictureTop + 7 * py, treeBottom),
                         W - in.hintTitle.left() - 16 * px, in.hintTitle.height());
    // Takes what is left below the picture, so it is the part that shrinks, down to 0, as the hint
    // area gets smaller.
    out.hintDetail = Rect(in.hintDetail.left(), std::max(pictureBottom + 4 * py, treeBottom),
                          W - in.hintDetail.left() - 16 * px, HF - (pictureBottom + 4 * py) - 4 * px);

    // Right side, top to bottom.
    const double RW = in.clientWidth - x0;
    const double SH = in.clientHeight;
    const double innerLeft = x0 + 2 * px;
    // Leaves two pixels free on each side, so the grid and file parts sit inside the frame lines
    // of the detail header.
    const double innerWidth = in.clientWidth - x0 - 4 * px;
    // y is the top of the next part. Each visible part below adds its height, so the blocks must
    // stay in top-to-bottom order.
    double y = 0;

    out.docHeader = {true, Rect(x0, 0, RW, in.docHeaderHeight)};
    out.docHeaderBevel = DocHeaderBevel(out.docHeader.rect, px, py);
    y += in.docHeaderHeight;
    out.photoPanelPos = QPointF(x0 + 16 * px, 48 * py);

    if (showDocList) {
        // Alone, the list runs down to the status bar. Otherwise docListBottom counts from the top
        // of the client area, header included: 2400 - 405 = 1995 high.
        const double height = panes == DocumentListPane ? SH - y - sb : in.sizes.docListBottom - y;
        out.docList = {true, Rect(x0, y, RW, height)};
        y += out.docList.rect.height();
    }
    if (showCenterSplitter) {
        out.centerSplitter = {true, Rect(x0, y, RW, kSplitterThickness)};
        y += kSplitterThickness;
    }
    if (showDetailHeader) {
        // The frame covers all the rest of the right side, but y moves on by the strip only, so
        // the grid and the file parts lie on top of it.
        out.detailHeader = {true, Rect(x0, y, RW, SH - y - sb)};
        const double side = kDetailStrip - py;
        out.detailHeaderBevel = DetailHeaderBevel(out.detailHeader.rect, out.detailHeaderBox, px, py);
        // Relative to the header frame, not the client area: a square of 300 twips against the
        // right edge, one pixel down.
        out.attachButton = Rect(out.detailHeader.rect.width() - side, py, side, side);
        y += kDetailStrip;
    }
    if (showGrid) {
        const double fileArea = showFile ? in.sizes.bottomAreaHeight : 0;
        // With all panes, SH 12000, a status bar of 300 and default sizes, y is 2775 here and the
        // grid gets 12000 - 2775 - 15 - 1890 - 300 = 7020. The bottom bar then starts at 9795.
        out.detailGrid = {true, Rect(innerLeft, y, innerWidth, SH - y - py - fileArea - sb)};
        y += out.detailGrid.rect.height();
    }
    if (showBottomSplitter) {
        out.bottomSplitter = {true, Rect(innerLeft, y, innerWidth, in.bottomSplitterHeight)};
        y += in.bottomSplitterHeight;
    }
    if (showFile) {
        out.fileHeader = {true, Rect(innerLeft, y, innerWidth, in.fileHeaderHeight)};
        out.fileHeaderBevel = FileHeaderBevel(out.fileHeader.rect, px, py);
        y += in.fileHeaderHeight;
        // Takes the remainder less two pixels: in the same example y is 10245 and the list is 1425
        // high.
        out.fileList = {true, Rect(innerLeft, y, innerWidth, SH - y - 2 * py - sb)};
    }
    return out;
}

QSizeF MinimumClientSize(const PaneSizes &sizes)
{
    // A pixel or two of borders is covered by the margins of the least extents.
    const double left = kFolderTop + sizes.hintAreaHeight + kMinPaneExtent + 60;
    // docListBottom already contains the document header, so that height is not added again.
    // Default sizes give 5580 here against 4065 for the left side.
    const double right = sizes.docListBottom + kSplitterThickness + kDetailStrip + kMinPaneExtent + 15 +
                         sizes.bottomAreaHeight;
    // The two sides stand next to each other, so the taller need decides the height. The default
    // width is 5100 + 60 + 4500 = 9660.
    return QSizeF(sizes.folderPaneWidth + kSplitterThickness + kMinRightWidth, std::max(left, right));
}

double LimitSplitterMove(SplitterBar bar, double proposed, double current, const SplitterContext &c)
{
    const double SH = c.clientHeight;
    const double sb = c.statusBarHeight;
    switch (bar) {
    case SplitterBar::Folder: {
        const double HF = SH - sb;
        // Below 2040 the two parts cannot both have 1020, so the bar stays put. From 2040 on the
        // upper limit is never under the lower one.
        if (HF / 2 < kMinFolderPart)
            return current;
        if (proposed > HF - kMinFolderPart)
            return HF - kMinFolderPart;
        if (proposed < kMinFolderPart)
            return kMinFolderPart;
        return proposed;
    }
    case SplitterBar::Center: {
        const double A = SH - kSplitterThickness - sb;
        if (A / 2 < 75)
            return current;
        // With SH 12000, a status bar of 300 and a header of 405, A is 11640 and the bar moves
        // between 810 and 10950.
        if (proposed > A - 690)
            return A - 690;
        if (proposed < 2 * c.docHeaderHeight)
            return 2 * c.docHeaderHeight;
        return proposed;
    }
    case SplitterBar::Bottom: {
        const double S = SH - sb;
        const double M = std::max(S - 1080, 0.0);
        // Keeps the bar out of the upper half: S 11700 allows 5850 to 10620. In a low window both
        // limits meet, so S 1800 pins it at 720.
        const double L = std::min(S / 2, M);
        if (proposed > M)
            return M;
        if (proposed < L)
            return L;
        return proposed;
    }
    case SplitterBar::Vertical: {
        const double SW = c.clientWidth;
        if (SW / 2 < 75)
            return current;
        // A client width of 15000 lets the bar go from 3000 to 14925.
        if (proposed > SW - 75)
            return SW - 75;
        if (proposed < kMinFolderPaneWidth)
            return kMinFolderPaneWidth;
        return proposed;
    }
    }
    // Each bar returns inside its own case; this serves only a value outside the enumeration.
    return current;
}

void StoreSplitterRelease(SplitterBar bar, double position, bool dragging, const SplitterContext &c,
                          PaneSizes &sizes)
{
    const double SH = c.clientHeight;
    const double sb = c.statusBarHeight;
    switch (bar) {
    case SplitterBar::Folder: {
        const double HF = SH - sb;
        // The hint area is what lies below the bar: HF 11700 and position 9000 store 2700. The
        // least height is applied last, so it wins over the cap in a small window.
        double hint = std::min(HF - position, HF - kMinFolderPart);
        sizes.hintAreaHeight = std::max(hint, kMinFolderPart);
        break;
    }
    case SplitterBar::Center: {
        const double A = SH - kSplitterThickness - sb;
        // The bar's top is the document list's bottom, so the position is stored as it is.
        // std::clamp needs an upper bound not below the lower one, hence the inner max.
        sizes.docListBottom = std::clamp(position, 0.0, std::max(A, 0.0));
        break;
    }
    case SplitterBar::Bottom: {
        // A release without a preceding press leaves the stored height alone.
        if (!dragging)
            break;
        const double S = SH - sb;
        const double D = std::max(S - 135, 0.0);
        // The position is kept between the middle and D, then turned into a height from the
        // bottom. With S 11700, 9000 stores 2700, while 3000 is raised to 5850 and stores 5850.
        sizes.bottomAreaHeight = NonNegative(S - std::max(std::min(S / 2, D), std::min(position, D)));
        break;
    }
    case SplitterBar::Vertical:
        sizes.folderPaneWidth = std::clamp(position, 0.0, std::max(c.clientWidth - kSplitterThickness, 0.0));
        break;
    }
}

double SplitterDrag::MouseDown(SplitterBar bar, double pointer, double barPosition, const SplitterContext &context)
{
    // With the offset equal to the pointer, the first move step proposes the bar's present
    // position, so the bar shifts on a press only if a limit forces it.
    grabOffset_ = pointer;
    dragging_ = true;
    return MouseMove(bar, pointer, barPosition, context);
}

double SplitterDrag::MouseMove(SplitterBar bar, double pointer, double barPosition,
                               const SplitterContext &context) const
{
    if (!dragging_)
        return barPosition;
    // The pointer is measured inside the bar, so the bar's own position is added back. Grabbed at
    // 20 with the bar at 6300, a pointer at 170 proposes 6450; once the bar is there the pointer
    // reads 20 again and the proposal stays 6450.
    return LimitSplitterMove(bar, pointer + barPosition - grabOffset_, barPosition, context);
}

void SplitterDrag::MouseUp(SplitterBar bar, double barPosition, const SplitterContext &context, PaneSizes &sizes)
{
    // Must come before the flag is cleared, because the bottom bar stores its size only while
    // dragging_ is still true.
    StoreSplitterRelease(bar, barPosition, dragging_, context, sizes);
    dragging_ = false;
}

} // namespace dt
