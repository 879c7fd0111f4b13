// Combo-box adjustments shared by the dialogs: a length limit on the edit part, selecting by item
// data, and a drop-down list tall and wide enough for its items.
#pragma once

#include <QtCore/qnamespace.h>

class QComboBox;
class QWidget;

namespace dt {

// The role under which an item's data (the number a dialog files with the item) is kept.
inline constexpr int kComboItemDataRole = Qt::UserRole;

// Limits the edit part to n characters (not above 0: no limit); false when the combo box has no
// edit part.
bool LimitComboText(QComboBox *combo, int n);
// Selects the first item whose item data equals the value, else the item at the default index
// (-1 selects nothing); false when neither could be selected.
bool SelectComboByItemData(QComboBox *combo, int value, int defaultIndex);
// The number of rows the drop-down list shows; -1 for no combo box.
int GetComboVisibleRows(const QComboBox *combo);
// Makes the drop-down list show n rows, at most the item count.
void SetComboDropDownRows(QComboBox *combo, int n);
// Widens the drop-down list to its widest item (+120 twips, +360 for the scroll bar when not
// every item shows), at most the window's width; never narrower than the combo box.
void FitComboDropDownWidth(QComboBox *combo, const QWidget *form);

} // namespace dt
