// Qt sizes the inner area directly, so the pixel-by-pixel growing of the frame comes down to one
// resize to the requested inner size, rounded up to whole pixels.
#include "common/basOptimizeForm.h"

#include "common/basScreen.h"

#include <QDialog>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace dt {

void FitClientArea(QWidget *form, double width, double height)
{
    if (!form || (width < 0 && height < 0))
        return;
    QSize size = form->size();
    const double fx = TwipsPerPixelX();
    const double fy = TwipsPerPixelY();
    if (width > 0 && fx > 0)
        size.setWidth(std::max(size.width(), static_cast<int>(std::ceil(width / fx - 1e-9))));
    if (height > 0 && fy > 0)
        size.setHeight(std::max(size.height(), static_cast<int>(std::ceil(height / fy - 1e-9))));
    if (size != form->size())
        form->resize(size);
}

void MakeFixedDialog(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    if (QLayout *layout = dialog->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace dt
