// Paging and zoom steps of the print preview.
#include "label/print/PreviewPager.h"

#include "label/print/LabelPrintRun.h"

#include <algorithm>

namespace dt::label {

// Keeps the current page, the zoom and the states of the buttons in step for the preview. Start
// fixes the page count from the label pages and the print mode, and the step methods then move
// within it, each switching off the button whose end it reached and switching on the opposite one.
// LabelPage turns the current page into the label page to draw.
void PreviewPager::Start(std::int32_t labelPages, std::int32_t prtMode)
{
    prtMode_ = prtMode;
    count_ = std::max(1, OutputPageCount(std::max(1, labelPages), prtMode));
    current_ = 1;
    zoom_ = 100;
    first_ = false;
    next_ = count_ > 1;
    zoomIn_ = zoomOut_ = true;
}

void PreviewPager::First()
{
    current_ = 1;
    first_ = false;
    next_ = true;
}

void PreviewPager::Previous()
{
    current_ -= 1;
    if (current_ <= 1) {
        current_ = 1;
        first_ = false;
    }
    next_ = true;
}

void PreviewPager::Next()
{
    current_ += 1;
    // Reaching the last page and passing it are treated alike, so an extra call leaves the page at
    // the count.
    if (current_ >= count_) {
        current_ = count_;
        next_ = false;
    }
    first_ = true;
}

void PreviewPager::Last()
{
    current_ = count_;
    first_ = true;
    next_ = false;
}

void PreviewPager::ZoomIn()
{
    zoom_ += 20;
    // From 100, the fifth step lands on 200 and switches the button off.
    if (zoom_ >= 200) {
        zoom_ = 200;
        zoomIn_ = false;
    }
    zoomOut_ = true;
}

void PreviewPager::ZoomOut()
{
    zoom_ -= 20;
    if (zoom_ <= 20) {
        zoom_ = 20;
        zoomOut_ = false;
    }
    zoomIn_ = true;
}

void PreviewPager::ResetZoom()
{
    zoom_ = 100;
    zoomIn_ = zoomOut_ = true;
}

std::int32_t PreviewPager::LabelPage() const
{
    return LabelPageOfOutputPage(current_, prtMode_);
}

QString PreviewPager::PageText() const
{
    return QStringLiteral("%1/%2ページ").arg(current_).arg(count_);
}

QString PreviewPager::ZoomText() const
{
    return QStringLiteral("ズーム%1%").arg(zoom_);
}

} // namespace dt::label
