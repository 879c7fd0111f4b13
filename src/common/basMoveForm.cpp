// The placement rules work in twips on the outer window rectangle; only the last step turns them
// into pixels for Qt. The position counts from the screen's corner, not the work area's, as the
// windows of this system have always been placed.
#include "common/basMoveForm.h"

#include "common/basScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace dt {

namespace {

bool isPlaceableForm(const QWidget *form)
{
    return form && form->isWindow() && !(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

bool workAreaOrScreen(double &width, double &height)
{
    if (GetWorkAreaSize(width, height))
        return true;
    width = GetScreenWidthTwips();
    height = GetScreenHeightTwips();
    return width > 0 && height > 0;
}

} // namespace

bool GetWorkAreaSize(double &width, double &height)
{
    const double w = GetWorkAreaWidthTwips();
    const double h = GetWorkAreaHeightTwips();
    if (w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    return true;
}

TwipsRect CenteredFormRect(double workWidth, double workHeight, const TwipsRect &form, double dx, double dy)
{
    if (dx == 0)
        dx = 2;
    if (dy == 0)
        dy = 2.8;
    const double freeWidth = workWidth - form.width;
    double left = std::floor(freeWidth / dx);
    if (freeWidth < left)
        left = freeWidth;
    const double freeHeight = workHeight - form.height;
    double top = std::floor(freeHeight / dy);
    if (freeHeight < top)
        top = freeHeight;
    TwipsRect r = form;
    r.left = std::max(0.0, left);
    r.top = std::max(0.0, top);
    return r;
}

TwipsRect FormRectInWorkArea(double workWidth, double workHeight, const TwipsRect &form, double left, double top,
                             double width, double height)
{
    width = std::min(width, workWidth);
    height = std::min(height, workHeight);
    left = std::max(0.0, std::min(left, workWidth - width));
    top = std::max(0.0, std::min(top, workHeight - height));

    TwipsRect r = form;
    r.left = left;
    if (height > 0) {
        r.top = top;
        r.width = width;
        r.height = height;
    } else if (width > 0) {
        r.top = top;
        r.width = width;
    } else if (top > 0) {
        r.top = top;
    }
    return r;
}

TwipsRect FormRectTwips(const QWidget *form)
{
    if (!form)
        return {};
    const QRect g = form->frameGeometry();
    return {PixelsToTwipsX(g.x()), PixelsToTwipsY(g.y()), PixelsToTwipsX(g.width()), PixelsToTwipsY(g.height())};
}

void SetFormRectTwips(QWidget *form, const TwipsRect &rect)
{
    if (!form)
        return;
    // Qt sizes the inner area; the frame (title bar, borders) comes on top of it.
    const QSize inner = InnerPixelsOfOuterTwips(rect, FrameExtraPixels(form));
    if (inner != form->geometry().size())
        form->resize(inner);
    form->move(TwipsToPixelsX(rect.left), TwipsToPixelsY(rect.top));
}

QSize InnerPixelsOfOuterTwips(const TwipsRect &rect, const QSize &frameExtra)
{
    return {std::max(0, TwipsToPixelsX(rect.width) - frameExtra.width()),
            std::max(0, TwipsToPixelsY(rect.height) - frameExtra.height())};
}

QSize FrameExtraPixels(const QWidget *form)
{
    return form ? form->frameGeometry().size() - form->geometry().size() : QSize(0, 0);
}

void CenterFormInWorkArea(QWidget *form, double dx, double dy)
{
    if (!isPlaceableForm(form))
        return;
    double width = 0, height = 0;
    if (!workAreaOrScreen(width, height))
        return;
    // A window placed while it loads has not taken its size yet: showing gives it the size its contents
    // ask for. It is placed at that size, and showing still sizes it anew for what is added later.
    if (!form->isVisible() && !form->testAttribute(Qt::WA_Resized)) {
        form->adjustSize();
        form->setAttribute(Qt::WA_Resized, false);
    }
    SetFormRectTwips(form, CenteredFormRect(width, height, FormRectTwips(form), dx, dy));
}

void MoveFormIntoWorkArea(QWidget *form, double left, double top, double width, double height)
{
    if (!isPlaceableForm(form))
        return;
    double workWidth = 0, workHeight = 0;
    if (!workAreaOrScreen(workWidth, workHeight))
        return;
    // A rectangle below the least size the window's contents keep grows to it before it is placed,
    // so that the grown window still lies inside the work area.
    const QSize least = form->minimumSize().expandedTo(form->layout() ? form->minimumSizeHint() : QSize());
    const QSize frame = form->frameGeometry().size() - form->geometry().size();
    if (width > 0)
        width = std::max(width, PixelsToTwipsX(least.width() + frame.width()));
    if (height > 0)
        height = std::max(height, PixelsToTwipsY(least.height() + frame.height()));
    SetFormRectTwips(form, FormRectInWorkArea(workWidth, workHeight, FormRectTwips(form), left, top, width, height));
}

} // namespace dt
