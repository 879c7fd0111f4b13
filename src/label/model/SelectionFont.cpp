// The font commands over the selected labels and data boxes of a page.
#include "label/model/SelectionFont.h"

#include <algorithm>
#include <cmath>

namespace dt::label {

namespace {

// A flag as the layout keeps a set one.
constexpr std::int16_t kOn = -1;

template <typename Change>
void ForSelectedTextBoxes(CDesignPage &page, Change change)
{
    for (const auto &e : page.Labels())
        if (e && e->Selected())
            change(e->Font());
    for (const auto &e : page.Datas())
        if (e && e->Selected())
            change(e->Font());
}

} // namespace

float CheckedFontSize(double points)
{
    const double rounded = std::round(points * 100.0) / 100.0;
    return float(std::clamp(std::isfinite(rounded) ? rounded : 1.0, 1.0, 400.0));
}

void SetSelectionFontName(CDesignPage &page, const QString &name)
{
    ForSelectedTextBoxes(page, [&](CFont &f) { f.setName(name); });
}

void SetSelectionFontSize(CDesignPage &page, double points)
{
    const float size = CheckedFontSize(points);
    ForSelectedTextBoxes(page, [&](CFont &f) { f.setSIZE(size); });
}

void SetSelectionFontBold(CDesignPage &page, bool on)
{
    ForSelectedTextBoxes(page, [&](CFont &f) { f.setBold(on ? kOn : 0); });
}

void SetSelectionFontItalic(CDesignPage &page, bool on)
{
    ForSelectedTextBoxes(page, [&](CFont &f) { f.setItalic(on ? kOn : 0); });
}

void SetSelectionFontUnderline(CDesignPage &page, bool on)
{
    ForSelectedTextBoxes(page, [&](CFont &f) { f.setUnderline(on ? kOn : 0); });
}

void SetSelectionFontColor(CDesignPage &page, std::int32_t rgb)
{
    ForSelectedTextBoxes(page, [&](CFont &f) { f.setColor(rgb); });
}

} // namespace dt::label
