// The font commands of the designer: the name, size, bold, italic and underline of every selected
// label and data box of a page. The toolbar's font tools and the property window's font rows both
// change fonts through these; elements of other kinds and unselected ones are not touched. Each says
// whether it changed a font, so that a command that changed nothing leaves the layout unchanged.
#pragma once

#include "label/model/LayoutSheets.h"

#include <QString>
#include <cstdint>

namespace dt::label {

// A font size as it is stored: rounded to two decimals and kept within 1 to 400 points.
float CheckedFontSize(double points);

bool SetSelectionFontName(CDesignPage &page, const QString &name);
bool SetSelectionFontSize(CDesignPage &page, double points);
bool SetSelectionFontBold(CDesignPage &page, bool on);
bool SetSelectionFontItalic(CDesignPage &page, bool on);
bool SetSelectionFontUnderline(CDesignPage &page, bool on);
// The colour (RGB, red in the low byte) of the selected labels' and data boxes' text.
bool SetSelectionFontColor(CDesignPage &page, std::int32_t rgb);

} // namespace dt::label
