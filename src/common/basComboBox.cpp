// On Qt the drop-down list is the combo box's view: its row count is maxVisibleItems and its width
// the view's minimum width, so no window rectangles need to be measured.
#include "common/basComboBox.h"

#include "common/basScreen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>
#include <climits>

namespace dt {

bool LimitComboText(QComboBox *combo, int n)
{
    if (!combo || !combo->lineEdit())
        return false;
    // Qt's own default stands for "no limit".
    combo->lineEdit()->setMaxLength(n > 0 ? n : 32767);
    return true;
}

bool SelectComboByItemData(QComboBox *combo, int value, int defaultIndex)
{
    if (!combo)
        return false;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i, kComboItemDataRole);
        // An item filed without data counts as 0, as a list's item data always holds a number.
        if ((data.isValid() ? data.toLongLong() : 0) == value) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    if (defaultIndex < -1 || defaultIndex >= combo->count())
        return false;
    combo->setCurrentIndex(defaultIndex);
    return true;
}

int GetComboVisibleRows(const QComboBox *combo)
{
    if (!combo)
        return -1;
    return std::min(combo->maxVisibleItems(), combo->count());
}

void SetComboDropDownRows(QComboBox *combo, int n)
{
    if (!combo)
        return;
    n = std::min(n, combo->count());
    if (n > 0)
        combo->setMaxVisibleItems(n);
}

void FitComboDropDownWidth(QComboBox *combo, const QWidget *form)
{
    if (!combo || !form || combo->count() == 0)
        return;
    const double fx = TwipsPerPixelX();
    if (fx <= 0)
        return;
    const QFontMetrics metrics(combo->view()->font());
    const int margin = TwipsToPixelsX(120);
    int width = combo->width();
    for (int i = 0; i < combo->count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(combo->itemText(i)) + margin);
    const int visible = GetComboVisibleRows(combo);
    if (visible > 0 && visible < combo->count())
        width += TwipsToPixelsX(360);
    width = std::min(width, form->width());
    combo->view()->setMinimumWidth(width);
}

} // namespace dt
