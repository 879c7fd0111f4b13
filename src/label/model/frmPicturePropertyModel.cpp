// The background picture dialog's value rules and its two operations on the page.
#include "label/model/frmPicturePropertyModel.h"

#include "common/mdlValueRules.h"
#include "label/model/DesignerState.h"
#include "label/model/OptionRules.h"

#include <algorithm>
#include <cmath>

namespace dt::label {

namespace {

QString OneDecimal(double v)
{
    QString text = QString::number(v, 'f', 1);
    // A small negative value such as -0.04 is formatted as "-0.0"; the sign is dropped so that it
    // shows as plain zero.
    return text == u"-0.0" ? QStringLiteral("0.0") : text;
}

double Limited(const QString &text, double low, double high)
{
    const double v = Val(text);
    // A value that is not finite falls back to the low limit, since the clamp could not order a
    // NaN.
    return std::clamp(std::isfinite(v) ? v : low, low, high);
}

} // namespace

QString PictureZoomText(const CDesignPage &page)
{
    return OneDecimal(page.PicFileZoom());
}

QString PictureOffsetText(std::int32_t twips)
{
    return OneDecimal(twips / kTwipsPerMm);
}

QString CheckedPictureZoomText(const QString &text)
{
    return OneDecimal(Limited(text, 1.0, 200.0));
}

QString CheckedPictureOffsetText(const QString &text)
{
    return OneDecimal(Limited(text, -99.9, 99.9));
}

void ApplyPictureProperty(DesignerState &state, CDesignPage &page, const QString &zoomText, const QString &leftText,
                          const QString &topText)
{
    // The texts pass through the same checks as a box being left, so a box that was never checked
    // still stores a value in range: a zoom of "250" is stored as 200. What is stored has one
    // decimal, as shown.
    page.setPicFileZoom(float(Val(CheckedPictureZoomText(zoomText))));
    page.setPicFileOffX(std::int32_t(std::lround(Val(CheckedPictureOffsetText(leftText)) * kTwipsPerMm)));
    page.setPicFileOffY(std::int32_t(std::lround(Val(CheckedPictureOffsetText(topText)) * kTwipsPerMm)));
    state.LayoutChanged = true;
}

void DeleteBackgroundPicture(DesignerState &state, CDesignPage &page)
{
    page.setPicFilePath(QString());
    page.setPicFileZoom(100.0f);
    page.setPicFileOffX(0);
    page.setPicFileOffY(0);
    // The loaded picture is cleared along with its path, so that the page keeps neither.
    page.setBackPicture(nullptr);
    state.LayoutChanged = true;
}

} // namespace dt::label
