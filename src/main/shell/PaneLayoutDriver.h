// Moves the main window's pane widgets to the places ComputePaneLayout gives, converting twips to
// pixels with the screen's factors, and runs the four splitter bars' drags. The main window hands
// over its widgets once; any of them may be missing, and a missing one is simply not placed.
#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "shell/PaneLayout.h"

class QPainter;
class QPalette;
class QWidget;

namespace dt {

struct MainPaneWidgets
{
    QWidget *client = nullptr;    // the area the panes fill
    QWidget *statusBar = nullptr; // counted only while shown inside the client area

    QWidget *folderPane = nullptr;       // fraFolderView; the next ones are its children
    QWidget *folderLabel = nullptr;      // lblFolderView
    QWidget *folderCombo = nullptr;      // cboFolderView
    QList<QWidget *> folderRibbons;      // rbnFolder(0), rbnFolder(1)
    QWidget *thumbnailLine = nullptr;    // linThumbnail
    QWidget *folderTree = nullptr;       // tvwFolderView
    QWidget *folderSplitter = nullptr;   // uhsFolder
    QWidget *hintPicture = nullptr;      // imgInfo
    QWidget *hintTitle = nullptr;        // lblInfoTitle
    QWidget *hintDetail = nullptr;       // lblInfoDetail, or the scroller that holds it

    QWidget *verticalSplitter = nullptr; // uvsCenter
    QWidget *docHeader = nullptr;        // fraDocView
    QWidget *docList = nullptr;          // lvwDocView
    QWidget *centerSplitter = nullptr;   // uhsCenter
    QWidget *detailHeader = nullptr;     // fraDetailView
    QWidget *attachButton = nullptr;     // rbnAttach, child of the detail header
    QWidget *detailGrid = nullptr;       // vfaDetailView
    QWidget *bottomSplitter = nullptr;   // uhsBottom
    QWidget *fileHeader = nullptr;       // fraFileView
    QWidget *fileList = nullptr;         // lvwFileView
    QWidget *photoPanel = nullptr;       // pnlLK
};

// Twips of one screen pixel (1440 / logical pixels per inch), 15 when the screen cannot be read.
double PaneTwipsPerPixelX();
double PaneTwipsPerPixelY();

// Draws a frame's border lines in the palette's system colours (shadow Dark, highlight Light, 3D dark
// shadow Shadow, 3D light Midlight), twips converted to pixels. ApplyPaneLayout keeps the four
// frames painted this way; a frame painting itself can call it too.
void PaintBevelLines(QPainter &painter, const QList<BevelLine> &lines, const QPalette &palette);

// Lays the panes out for the window's state and returns the layout it applied. When panes are
// shown the caller refreshes the grid's current cell afterwards.
PaneLayout ApplyPaneLayout(const MainPaneWidgets &widgets, bool layoutActive, int visiblePanes,
                           const PaneSizes &sizes);

// The four bars' drags: a press grabs the bar, moves follow the pointer inside the limits, the
// release stores the new pane size and asks for a new layout.
class PaneSplitters
{
public:
    PaneSplitters(const MainPaneWidgets &widgets, PaneSizes &sizes, std::function<void()> relayout);

    // Connects a bar's MouseDown/MouseMove/MouseUp (UHorzSplitter or its vertical twin, whose
    // signals carry Button, Shift, X, Y in twips) and takes over its groove while it is dragged.
    template <class Bar>
    void connectBar(Bar *bar, SplitterBar which)
    {
        if (!bar)
            return;
        const bool vertical = which == SplitterBar::Vertical;
        grooves_[int(which)] = [bar](bool on) { bar->setLineVisible(on); };
        QObject::connect(bar, &Bar::MouseDown, bar, [this, which, vertical](int, int, float x, float y) {
            MouseDown(which, vertical ? x : y);
        });
        QObject::connect(bar, &Bar::MouseMove, bar, [this, which, vertical](int, int, float x, float y) {
            MouseMove(which, vertical ? x : y);
        });
        QObject::connect(bar, &Bar::MouseUp, bar, [this, which](int, int, float, float) { MouseUp(which); });
    }

    // Pointer positions in twips inside the bar (Y, or X for the vertical bar).
    void MouseDown(SplitterBar which, double pointer);
    void MouseMove(SplitterBar which, double pointer);
    void MouseUp(SplitterBar which);

    bool dragging() const { return drag_.dragging(); }

private:
    QWidget *barWidget(SplitterBar which) const;
    SplitterContext context() const;
    double barPosition(SplitterBar which) const;
    void moveBar(SplitterBar which, double position);

    const MainPaneWidgets &widgets_;
    PaneSizes &sizes_;
    std::function<void()> relayout_;
    SplitterDrag drag_;
    std::function<void(bool)> grooves_[4];
};

} // namespace dt
