// The designer's handle of an element on the canvas: where its grabs (the small squares by which a
// selected element is resized) lie, whether a point hits a grab or the element, and how dragging a
// grab reshapes the element. Pure geometry over the layout model; the canvas only feeds it points.
// Element geometry is in page twips, grabs in canvas twips (page twips times the zoom factor).
#pragma once

#include "label/gdi/dwGeometry.h"
#include "label/model/LabelCollection.h"
#include "label/model/LayoutElements.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace dt::label {

// The grab squares' side and the margin they keep outside a stretched element, canvas twips.
inline constexpr std::int32_t kGrabSize = 90;

// The pointer the canvas shows over a grab.
enum class GrabPointer { SizeNWSE, SizeWE, SizeNESW, SizeNS, Cross };
GrabPointer GrabPointerOf(ElementKind kind, std::int16_t grabNo);

// The zoom factor of the zoom tool's text ("100%" gives 1); 1 when the text holds no number above 0.
float ZoomFactorFromText(const QString &zoomText);

class CHandle
{
public:
    const std::shared_ptr<LayoutElement> &source() const { return source_; }
    // Keeps the element and, when there is one, recomputes the grabs.
    void setSource(std::shared_ptr<LayoutElement> New_Source);
    // Grabs outside the element's rectangle (true) or on its inside corners and sides.
    bool Stretch() const { return stretch_; }
    void setStretch(bool v);
    float Zoom() const { return zoom_; }
    // The zoom the grabs are placed for; recomputes them.
    void setZoom(float z);

    // Recomputes the grabs from the element and the zoom; nothing without an element.
    void SetGrabPos();
    const dwRECT &Grab(std::int16_t grabNo) const { return grabs_.at(std::size_t(grabNo)); }
    // The grabs the element's kind has, in test order: 0 and 1 for a line, the corners for an arc,
    // all eight for the box kinds; none without an element.
    std::span<const std::int16_t> GrabNumbers() const;
    // The first grab (canvas twips, edges included) of a selected, stretched element holding the point.
    bool InGrab(std::int16_t &GrabNo, float x, float y) const;
    // Whether a point (page twips) hits the element; the border tolerance grows with the border
    // width in pixels, `twipsPerPixelX` of the screen.
    bool InHandle(float x, float y, float twipsPerPixelX) const;

private:
    std::shared_ptr<LayoutElement> source_;
    bool stretch_ = true;
    float zoom_ = 1.0f;
    std::array<dwRECT, 8> grabs_{};
};

// The window's handles in hit-test order.
using CHandles = LabelCollection<CHandle>;
// A new handle of the element placed by the collection's rule; its grabs are placed at `zoom`.
std::shared_ptr<CHandle> AddHandle(CHandles &handles, std::shared_ptr<LayoutElement> element, float zoom = 1.0f,
                                   std::int32_t index = 0, const QString &sKey = QString());

// The rubber frame while a grab of a box kind or an arc is dragged, page twips.
struct ResizeFrame
{
    float Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const ResizeFrame &, const ResizeFrame &) = default;
};

// The frame that dragging grab `grabNo` from `press` to (px, py) gives: no narrower or lower than
// 100, left and top no closer than 90 to the page, right and bottom set 90 inside the canvas
// (cw, ch, page twips) when they come within 180 of it.
ResizeFrame TrackResize(const BoxElement &element, std::int16_t grabNo, float pressX, float pressY, float px, float py,
                        float cw, float ch);
// Stores the frame into a box kind, or into an arc as a circle that fits the sheet (page size).
void CommitResize(BoxElement &element, const ResizeFrame &frame, const CSize &pageSize);

// The rubber line while grab `grabNo` of a line is dragged: the dragged end kept 90 inside the
// canvas, on one axis with the fixed end while a modifier is held.
struct RubberLine
{
    float DraggedX = 0, DraggedY = 0, FixedX = 0, FixedY = 0;
};
RubberLine TrackLineEnd(const CLinePrintStyle &line, std::int16_t grabNo, bool modifierHeld, float px, float py,
                        float cw, float ch);
// The dragged end becomes Pos1, the fixed end Pos2.
void CommitLineEnd(CLinePrintStyle &line, const RubberLine &rubber);

} // namespace dt::label
