// The font commands over the selected labels and data boxes of a page.
#include "label/model/SelectionFont.h"

#include <algorithm>
#include <cmath>

namespace dt::label {

namespace {

// A flag as the layout keeps a set one.
constexpr std::int16_t kOn = -1;

// Whether a font changed.
template <typename Change>
bool ForSelectedTextBoxes(CDesignPage &page, Change change)
{
    // The flag is only ever raised, so one font that really changed among many already set is
    // enough for true.
    bool changed = false;
    const auto apply = [&](CFont &font) {
        // The copy is what tells a change from a repeat: a font whose new value compares equal to
        // the old one does not count.
        const CFont before = font;
        change(font);
        changed = changed || !(font == before);
    };
    for (const auto &e : page.Labels())
        if (e && e->Selected())
            apply(e->Font());
    for (const auto &e : page.Datas())
        if (e && e->Selected())
            apply(e->Font());
    return changed;
}

} // namespace

float CheckedFontSize(double points)
{
    // Rounding comes before the limits: 10.456 becomes 10.46, while 0.004 becomes 0 and is then
    // raised to 1.
    const double rounded = std::round(points * 100.0) / 100.0;
    // Infinity and NaN become 1 before the clamp, which cannot order a NaN; 500 gives 400.
    return float(std::clamp(std::isfinite(rounded) ? rounded : 1.0, 1.0, 400.0));
}

bool SetSelectionFontName(CDesignPage &page, const QString &name)
{
    return ForSelectedTextBoxes(page, [&](CFont &f) { f.setName(name); });
}

bool SetSelectionFontSize(CDesignPage &page, double points)
{
    // The size is checked once outside the loop, so the selected boxes all receive the same stored
    // value.
    const float size = CheckedFontSize(points);
    return ForSelectedTextBoxes(page, [&](CFont &f) { f.setSIZE(size); });
}

bool SetSelectionFontBold(CDesignPage &page, bool on)
{
    return ForSelectedTextBoxes(page, [&](CFont &f) { f.setBold(on ? kOn : 0); });
}

bool SetSelectionFontItalic(CDesignPage &page, bool on)
{
    return ForSelectedTextBoxes(page, [&](CFont &f) { f.setItalic(on ? kOn : 0); });
}

bool SetSelectionFontUnderline(CDesignPage &page, bool on)
{
    return ForSelectedTextBoxes(page, [&](CFont &f) { f.setUnderline(on ? kOn : 0); });
}

bool SetSelectionFontColor(CDesignPage &page, std::int32_t rgb)
{
    return ForSelectedTextBoxes(page, [&](CFont &f) { f.setColor(rgb); });
}

} // namespace dt::label
