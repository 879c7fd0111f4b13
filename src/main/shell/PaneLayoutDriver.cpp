// Applies the pane geometry to the real widgets. Twips become pixels here and nowhere else in the
// shell, on the screen factors of the common library, so the layout arithmetic stays in twips.
#include "shell/PaneLayoutDriver.h"

#include "common/basScreen.h"
#include "shell/UHorzSplitter.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace dt {

namespace {

// Rounds to the nearest pixel, halves away from zero: at 15 twips per pixel, 100 twips is 6.67 and
// becomes 7. The factor is a divisor and must not be zero, so take it from PaneTwipsPerPixelX or
// PaneTwipsPerPixelY.
int Pixels(double twips, double twipsPerPixel)
{
    return int(std::lround(twips / twipsPerPixel));
}

// Position and size are rounded separately, so a right or bottom edge can land a pixel away from
// its own rounding: at 15 twips per pixel, left 7 and width 7 both become 0, while the edge at 14
// would round to 1.
void Place(QWidget *widget, const QRectF &twips, double px, double py)
{
    if (!widget)
        return;
    widget->setGeometry(Pixels(twips.left(), px), Pixels(twips.top(), py), Pixels(twips.width(), px),
                        Pixels(twips.height(), py));
}

void Show(QWidget *widget, bool visible)
{
    if (widget)
        widget->setVisible(visible);
}

void Place(QWidget *widget, const PanePlace &place, double px, double py)
{
    if (!widget)
        return;
    // An invisible place leaves the old geometry alone, and a visible one is set before the widget
    // is shown, so the widget never appears at its former position.
    if (place.visible)
        Place(widget, place.rect, px, py);
    widget->setVisible(place.visible);
}

QRectF Twips(const QWidget *widget, double px, double py)
{
    if (!widget)
        return {};
    const QRect r = widget->geometry();
    return QRectF(r.x() * px, r.y() * py, r.width() * px, r.height() * py);
}

void SetGroove(QWidget *bar, bool visible)
{
    if (auto *splitter = qobject_cast<UHorzSplitter *>(bar))
        splitter->setLineVisible(visible);
}

double StatusBarTwips(const MainPaneWidgets &w, double py)
{
    // isHidden asks only for the bar's own flag, so the bar still counts while a window around it
    // is not shown yet. A bar outside the client takes nothing from the panes' height.
    if (!w.statusBar || !w.client || w.statusBar->isHidden() || !w.client->isAncestorOf(w.statusBar))
        return 0;
    return w.statusBar->height() * py;
}

// Paints a frame's border lines under its children, as its background, on every repaint.
class BevelPainter : public QObject
{
public:
    // The frame is the QObject parent and deletes the painter with itself, so frame_ stays valid
    // for the painter's whole life.
    explicit BevelPainter(QWidget *frame) : QObject(frame), frame_(frame)
    {
        setObjectName(QLatin1String(kName));
        frame->installEventFilter(this);
    }

    // Returns the frame's existing painter or makes one, so repeated layouts do not stack several
    // filters on the same frame. The class has no Q_OBJECT, hence the search by object name
    // followed by dynamic_cast.
    static BevelPainter *of(QWidget *frame)
    {
        for (QObject *child : frame->children()) {
            if (child->objectName() == QLatin1String(kName)) {
                if (auto *painter = dynamic_cast<BevelPainter *>(child))
                    return painter;
            }
        }
        return new BevelPainter(frame);
    }

    void setLines(const QList<BevelLine> &lines)
    {
        // Unchanged lines ask for no repaint, which keeps repeated layouts cheap. An empty list
        // replaces the old lines and so removes the border.
        if (lines == lines_)
            return;
        lines_ = lines;
        frame_->update();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter runs before the frame handles its own paint event. The block closes this
        // QPainter before returning, because a widget takes only one active painter at a time, and
        // the base filter returns false, so the frame's normal painting follows on top.
        if (watched == frame_ && event->type() == QEvent::Paint && !lines_.isEmpty()) {
            QPainter painter(frame_);
            PaintBevelLines(painter, lines_, frame_->palette());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr const char *kName = "dtBevelPainter";
    QWidget *frame_;
    QList<BevelLine> lines_;
};

void SetBevel(QWidget *frame, const QList<BevelLine> &lines)
{
    if (frame)
        BevelPainter::of(frame)->setLines(lines);
}

} // namespace

void PaintBevelLines(QPainter &painter, const QList<BevelLine> &lines, const QPalette &palette)
{
    const double px = PaneTwipsPerPixelX();
    const double py = PaneTwipsPerPixelY();
    painter.save();
    for (const BevelLine &bevel : lines) {
        QPalette::ColorRole role = QPalette::Dark;
        switch (bevel.colour) {
        case BevelLine::ButtonShadow: role = QPalette::Dark; break;
        case BevelLine::ButtonHighlight: role = QPalette::Light; break;
        case BevelLine::DarkShadow3D: role = QPalette::Shadow; break;
        case BevelLine::Light3D: role = QPalette::Midlight; break;
        }
        // Width 0 makes a cosmetic pen, one device pixel wide whatever transform the painter
        // carries.
        painter.setPen(QPen(palette.color(role), 0));
        painter.drawLine(Pixels(bevel.line.x1(), px), Pixels(bevel.line.y1(), py), Pixels(bevel.line.x2(), px),
                         Pixels(bevel.line.y2(), py));
    }
    painter.restore();
}

double PaneTwipsPerPixelX()
{
    const double f = TwipsPerPixelX();
    // Callers divide by this value, so zero or a negative factor is replaced; 15 is 1440 twips
    // over 96 pixels per inch.
    return f > 0 ? f : 15.0;
}

double PaneTwipsPerPixelY()
{
    const double f = TwipsPerPixelY();
    return f > 0 ? f : 15.0;
}

// Works in three steps: measure the current widgets in twips, let ComputePaneLayout decide, then
// apply the result in pixels. Measuring has to come first, since applying changes the geometry
// that is measured.
PaneLayout ApplyPaneLayout(const MainPaneWidgets &w, bool layoutActive, int visiblePanes, const PaneSizes &sizes)
{
    const double px = PaneTwipsPerPixelX();
    const double py = PaneTwipsPerPixelY();

    PaneLayoutInput in;
    in.layoutActive = layoutActive;
    in.visiblePanes = visiblePanes;
    in.sizes = sizes;
    in.px = px;
    in.py = py;
    if (w.client) {
        in.clientWidth = w.client->width() * px;
        in.clientHeight = w.client->height() * py;
    }
    in.statusBarHeight = StatusBarTwips(w, py);
    if (w.folderLabel)
        in.folderLabelRight = (w.folderLabel->x() + w.folderLabel->width()) * px;
    in.visibleFolderRibbons = 0;
    // The ribbon's own hidden flag is what counts: after an inactive layout has hidden the folder
    // pane, isVisible would be false for every ribbon in it.
    for (QWidget *ribbon : w.folderRibbons)
        in.visibleFolderRibbons += ribbon && ribbon->isHidden() ? 0 : 1;
    if (w.folderCombo)
        in.folderComboHeight = w.folderCombo->height() * py;
    in.hintPicture = Twips(w.hintPicture, px, py);
    in.hintTitle = Twips(w.hintTitle, px, py);
    in.hintDetail = Twips(w.hintDetail, px, py);
    if (w.docHeader)
        in.docHeaderHeight = w.docHeader->height() * py;
    if (w.fileHeader)
        in.fileHeaderHeight = w.fileHeader->height() * py;
    if (w.bottomSplitter)
        in.bottomSplitterHeight = w.bottomSplitter->height() * py;

    const PaneLayout out = ComputePaneLayout(in);
    if (w.client) {
        // Without the automatic fill a child widget does not paint its background role. Both are
        // set ahead of the early return, so the inactive layout gets its background too.
        w.client->setAutoFillBackground(true);
        w.client->setBackgroundRole(out.workspaceBackground ? QPalette::Dark : QPalette::Button);
    }

    if (!out.active) {
        for (QWidget *widget : {w.folderPane, w.verticalSplitter, w.centerSplitter, w.folderSplitter,
                                w.docHeader, w.docList, w.detailHeader, w.detailGrid, w.bottomSplitter,
                                w.fileHeader, w.fileList, w.photoPanel})
            Show(widget, false);
        return out;
    }

    SetBevel(w.folderPane, out.folderBevel);
    SetBevel(w.docHeader, out.docHeaderBevel);
    SetBevel(w.detailHeader, out.detailHeaderBevel);
    SetBevel(w.fileHeader, out.fileHeaderBevel);

    Place(w.verticalSplitter, out.verticalSplitter, px, py);
    Place(w.folderPane, out.folderPane, px, py);
    if (w.thumbnailLine) {
        const QLineF &line = out.thumbnailLine;
        // A line has no thickness, so py twips are given as the height, which converts to exactly
        // one pixel.
        Place(w.thumbnailLine, QRectF(line.x1(), line.y1(), line.x2() - line.x1(), py), px, py);
    }
    Place(w.folderTree, out.folderTree, px, py);
    Place(w.folderCombo, out.folderCombo, px, py);
    // k advances only for ribbons that are placed, so with the first ribbon hidden the second
    // takes the first rectangle and no gap is left.
    int k = 0;
    for (QWidget *ribbon : w.folderRibbons) {
        if (ribbon && !ribbon->isHidden() && k < out.folderRibbons.size())
            Place(ribbon, out.folderRibbons[k++], px, py);
    }
    Place(w.folderSplitter, out.folderSplitter, px, py);
    // The inactive branch hides this bar, so each active layout shows it again.
    Show(w.folderSplitter, true);
    SetGroove(w.folderSplitter, true);
    Place(w.hintPicture, out.hintPicture, px, py);
    Place(w.hintTitle, out.hintTitle, px, py);
    Place(w.hintDetail, out.hintDetail, px, py);

    Place(w.docHeader, out.docHeader, px, py);
    // Only the position is set; the panel keeps its size and its visibility.
    if (w.photoPanel)
        w.photoPanel->move(Pixels(out.photoPanelPos.x(), px), Pixels(out.photoPanelPos.y(), py));
    Place(w.docList, out.docList, px, py);
    Place(w.centerSplitter, out.centerSplitter, px, py);
    Place(w.detailHeader, out.detailHeader, px, py);
    if (w.detailHeader) {
        w.detailHeader->setAutoFillBackground(true);
        w.detailHeader->setBackgroundRole(out.detailHeaderWhite ? QPalette::Base : QPalette::Button);
    }
    Place(w.attachButton, out.attachButton, px, py);
    // The button ends every layout with panes hidden, but with its geometry up to date.
    Show(w.attachButton, false);
    if (w.detailGrid) {
        // The grid is kept disabled while it appears or disappears so that no edit starts meanwhile.
        w.detailGrid->setEnabled(false);
        Place(w.detailGrid, out.detailGrid, px, py);
        w.detailGrid->setEnabled(true);
    }
    Place(w.bottomSplitter, out.bottomSplitter, px, py);
    if (out.bottomSplitter.visible)
        SetGroove(w.bottomSplitter, true);
    Place(w.fileHeader, out.fileHeader, px, py);
    Place(w.fileList, out.fileList, px, py);
    return out;
}

// Both the widgets and the sizes are kept by reference, so they must outlive this object; relayout
// may be empty.
PaneSplitters::PaneSplitters(const MainPaneWidgets &widgets, PaneSizes &sizes, std::function<void()> relayout)
    : widgets_(widgets), sizes_(sizes), relayout_(std::move(relayout))
{
}

QWidget *PaneSplitters::barWidget(SplitterBar which) const
{
    switch (which) {
    case SplitterBar::Folder:
        return widgets_.folderSplitter;
    case SplitterBar::Center:
        return widgets_.centerSplitter;
    case SplitterBar::Bottom:
        return widgets_.bottomSplitter;
    case SplitterBar::Vertical:
        return widgets_.verticalSplitter;
    }
    return nullptr;
}

// Built afresh for each mouse event, so the drag limits follow the client's current size.
SplitterContext PaneSplitters::context() const
{
    const double px = PaneTwipsPerPixelX();
    const double py = PaneTwipsPerPixelY();
    SplitterContext c;
    if (widgets_.client) {
        c.clientWidth = widgets_.client->width() * px;
        c.clientHeight = widgets_.client->height() * py;
    }
    c.statusBarHeight = StatusBarTwips(widgets_, py);
    if (widgets_.docHeader)
        c.docHeaderHeight = widgets_.docHeader->height() * py;
    return c;
}

// Read back from the widget, so the value is a whole number of pixels: a bar moved to 100 twips at
// 15 per pixel reports 105.
double PaneSplitters::barPosition(SplitterBar which) const
{
    const QWidget *bar = barWidget(which);
    if (!bar)
        return 0;
    return which == SplitterBar::Vertical ? bar->x() * PaneTwipsPerPixelX() : bar->y() * PaneTwipsPerPixelY();
}

void PaneSplitters::moveBar(SplitterBar which, double position)
{
    QWidget *bar = barWidget(which);
    if (!bar)
        return;
    if (which == SplitterBar::Vertical)
        bar->move(Pixels(position, PaneTwipsPerPixelX()), bar->y());
    else
        bar->move(bar->x(), Pixels(position, PaneTwipsPerPixelY()));
}

void PaneSplitters::MouseDown(SplitterBar which, double pointer)
{
    QWidget *bar = barWidget(which);
    if (!bar)
        return;
    // The dragged bar passes over neighbouring panes and would disappear behind them if it were
    // not on top.
    bar->raise();
    // Only these two bars change their groove for a drag; ApplyPaneLayout turns on the groove of
    // the other two. The entry is empty until connectBar has run for the bar.
    if ((which == SplitterBar::Center || which == SplitterBar::Vertical) && grooves_[int(which)])
        grooves_[int(which)](true);
    moveBar(which, drag_.MouseDown(which, pointer, barPosition(which), context()));
}

void PaneSplitters::MouseMove(SplitterBar which, double pointer)
{
    if (!drag_.dragging())
        return;
    // The pointer is measured inside the bar, which itself moves, so the bar's present position
    // goes along with every event.
    moveBar(which, drag_.MouseMove(which, pointer, barPosition(which), context()));
    if (widgets_.client)
        widgets_.client->update();
}

void PaneSplitters::MouseUp(SplitterBar which)
{
    if (!barWidget(which))
        return;
    // The sizes are passed for updating before relayout_ runs, so that the new layout can start
    // from the released position.
    drag_.MouseUp(which, barPosition(which), context(), sizes_);
    if (relayout_)
        relayout_();
    if ((which == SplitterBar::Center || which == SplitterBar::Vertical) && grooves_[int(which)])
        grooves_[int(which)](false);
}

} // namespace dt
