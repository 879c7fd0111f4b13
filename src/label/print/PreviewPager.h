// The print preview's paging and zoom without its window: how many preview pages a run has (half
// the label pages, rounded up, in two-up printing), which label page a preview page shows, the
// page and zoom buttons that are usable, and the two status texts.
#pragma once

#include <QString>
#include <cstdint>

namespace dt::label {

class PreviewPager
{
public:
    // A run of labelPages label pages of a sheet in prtMode: page 1, zoom 100; the first and previous
    // buttons off, next and last on when there is more than one page.
    void Start(std::int32_t labelPages, std::int32_t prtMode);

    void First();
    void Previous();
    void Next();
    void Last();
    // Zoom in or out by 20 within 20 ... 200; the button that reached its end is switched off.
    void ZoomIn();
    void ZoomOut();
    // Zoom 100 after the page took a new size, both zoom buttons usable again.
    void ResetZoom();

    std::int32_t CurrentPage() const { return current_; }
    std::int32_t PageCount() const { return count_; }
    std::int32_t Zoom() const { return zoom_; }
    // The label page shown for the current preview page.
    std::int32_t LabelPage() const;

    bool FirstEnabled() const { return first_; }
    bool PreviousEnabled() const { return first_; }
    bool NextEnabled() const { return next_; }
    bool LastEnabled() const { return next_; }
    bool ZoomInEnabled() const { return zoomIn_; }
    bool ZoomOutEnabled() const { return zoomOut_; }

    // "1/3ページ" and "ズーム100%".
    QString PageText() const;
    QString ZoomText() const;

private:
    std::int32_t prtMode_ = 0;
    std::int32_t current_ = 1, count_ = 1, zoom_ = 100;
    bool first_ = false, next_ = false, zoomIn_ = true, zoomOut_ = true;
};

} // namespace dt::label
