// Geometry of the main window's panes, in twips: the folder tree over the hint area on the left,
// and the document list, detail grid and file list stacked on the right under their header strips.
// Pure functions of the window's sizes, so the numbers can be checked without a window; the
// driver (PaneLayoutDriver) moves the real widgets. Also the limits of the four splitter bars.
#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace dt {

// visiblePanes bits.
enum PaneBit { DocumentListPane = 1, DetailGridPane = 2, FileListPane = 4 };

// The pane sizes the user changes with the splitters (twips); start values at every program start.
struct PaneSizes
{
    double folderPaneWidth = 5100;
    double docListBottom = 2400;
    double hintAreaHeight = 2700;
    double bottomAreaHeight = 1890;
};

struct PaneLayoutInput
{
    bool layoutActive = false;  // a project is open
    int visiblePanes = 0;       // PaneBit set of the selected node
    PaneSizes sizes;
    double px = 15;             // twips of one pixel across
    double py = 15;             // twips of one pixel down
    double clientWidth = 0;     // SW
    double clientHeight = 0;    // SH
    double statusBarHeight = 0; // sb: the status bar's height inside the client area, 0 when hidden

    // Parts of the left pane that keep their own left and size.
    double folderLabelRight = 0;     // right edge of the "フォルダ:" label
    int visibleFolderRibbons = 2;    // shown expand/collapse buttons
    double folderComboHeight = 300;
    QRectF hintPicture;              // left, width, height used; top is computed
    QRectF hintTitle;                // left and height used
    QRectF hintDetail;               // left used

    // Own heights of the header strips and of the lower splitter.
    double docHeaderHeight = 405;
    double fileHeaderHeight = 375;
    double bottomSplitterHeight = 75;
};

// A one-pixel border line of a pane frame, in the frame's own twips, and its system colour.
struct BevelLine
{
    enum Colour { ButtonShadow, ButtonHighlight, DarkShadow3D, Light3D };
    QLineF line;
    Colour colour;

    friend bool operator==(const BevelLine &, const BevelLine &) = default;
};

struct PanePlace
{
    bool visible = false;
    QRectF rect; // twips
};

struct PaneLayout
{
    bool active = false;
    // Client area painted in the application-workspace colour (no project, or no pane selected);
    // else in the button-face colour.
    bool workspaceBackground = true;

    // Left side, in client coordinates.
    PanePlace folderPane;       // fraFolderView
    PanePlace verticalSplitter; // uvsCenter
    // Inside the left pane, in its own coordinates.
    QLineF thumbnailLine;       // linThumbnail
    QRectF folderTree;
    QRectF folderCombo;         // the hidden combo box
    QList<QRectF> folderRibbons;// one per visible rbnFolder button, in order
    QRectF folderSplitter;      // uhsFolder
    QRectF hintPicture;         // imgInfo
    QRectF hintTitle;           // lblInfoTitle
    QRectF hintDetail;          // lblInfoDetail

    // Right side, in client coordinates.
    PanePlace docHeader;        // fraDocView
    PanePlace docList;          // lvwDocView
    PanePlace centerSplitter;   // uhsCenter
    PanePlace detailHeader;     // fraDetailView
    bool detailHeaderWhite = false; // the empty area shown when no pane is selected
    bool detailHeaderBox = false;   // raised box around the header strip
    QRectF attachButton;        // rbnAttach, in the detail header's coordinates (always hidden)
    PanePlace detailGrid;       // vfaDetailView
    PanePlace bottomSplitter;   // uhsBottom
    PanePlace fileHeader;       // fraFileView
    PanePlace fileList;         // lvwFileView
    bool hidePhotoPanel = true; // pnlLK: hidden with no project; else placed, shown by the selection
    QPointF photoPanelPos;

    double rightEdgeOfSplitter = 0; // x0

    // Border lines drawn on each frame (empty for a hidden frame).
    QList<BevelLine> folderBevel;
    QList<BevelLine> docHeaderBevel;
    QList<BevelLine> detailHeaderBevel; // with the header strip's box while detailHeaderBox
    QList<BevelLine> fileHeaderBevel;
};

PaneLayout ComputePaneLayout(const PaneLayoutInput &input);

// The least client area (twips) at which the panes, laid out with these sizes, each keep room to be
// used: the folder tree over the hint area, the header strips, the document list, a grid of a few
// rows and the file list. The window is never made smaller.
QSizeF MinimumClientSize(const PaneSizes &sizes = PaneSizes{});

// The splitter bars. A position is the bar's top, or its left for the vertical bar.
enum class SplitterBar { Folder, Center, Bottom, Vertical };

struct SplitterContext
{
    double clientWidth = 0;
    double clientHeight = 0;
    double statusBarHeight = 0;
    double docHeaderHeight = 405;
};

// Where a dragged bar may go: proposed limited, or current where the window is too small to move
// it at all. The upper limit is tested first and wins when the window is too small for both.
double LimitSplitterMove(SplitterBar bar, double proposed, double current, const SplitterContext &context);
// The pane size a bar released at position stores. The lower bar stores only while dragging.
void StoreSplitterRelease(SplitterBar bar, double position, bool dragging, const SplitterContext &context,
                          PaneSizes &sizes);

// The drag of one bar at a time (the window keeps one grab offset and one dragging flag).
// Pointer positions are inside the bar (Y, or X for the vertical bar).
class SplitterDrag
{
public:
    // Starts a drag and runs the move step once; returns the bar's new position.
    double MouseDown(SplitterBar bar, double pointer, double barPosition, const SplitterContext &context);
    // The bar's new position, or barPosition unchanged when no drag is going on.
    double MouseMove(SplitterBar bar, double pointer, double barPosition, const SplitterContext &context) const;
    // Stores the new size and ends the drag. The caller lays the panes out again afterwards.
    void MouseUp(SplitterBar bar, double barPosition, const SplitterContext &context, PaneSizes &sizes);

    bool dragging() const { return dragging_; }
    double grabOffset() const { return grabOffset_; }

private:
    double grabOffset_ = 0;
    bool dragging_ = false;
};

} // namespace dt
