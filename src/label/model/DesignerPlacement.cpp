// The designer window's placement rules and their settings.
#include "label/model/DesignerPlacement.h"

#include "common/basRegCtrl2.h"
#include "label/model/DesignerState.h"

#include <QtGlobal>

namespace dt::label {

namespace {

// Keeps the designer window's bounds and state in one settings section. Reading hands back the
// stored numbers without checking them against a screen; fitting is a separate step that takes the
// screen's size in twips and changes only its own copy, so a placement just read may still lie off
// the screen until it has been fitted.
const QString kWindowSection = QStringLiteral("Label\\Window");

double ReadNumber(const char *name, double fallback)
{
    const QVariant value = GetRegistryValue(kLabelEditorKey, kWindowSection, QString::fromLatin1(name), fallback);
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    // Text that is no number gives 0, not the fallback; fitting then turns a 0 width or height
    // into its default.
    return ok ? number : 0;
}

} // namespace

DesignerPlacement FitDesignerPlacement(const DesignerPlacement &stored, double screenWidth, double screenHeight)
{
    DesignerPlacement p = stored;
    if (p.Left <= 0 || p.Left > screenWidth)
        p.Left = 0;
    if (p.Top <= 0 || p.Top > screenHeight)
        p.Top = 0;
    if (p.Width <= 0 || p.Width > screenWidth)
        p.Width = 12000;
    if (p.Height <= 0 || p.Height > screenHeight)
        p.Height = 8010;
    // Needs the corrected height, so it follows the size checks: on a screen 12000 high, a window
    // 8010 high with Top 5000 moves up to 3990.
    if (screenHeight - p.Height > 0 && screenHeight - p.Height < p.Top)
        p.Top = screenHeight - p.Height;
    if (screenWidth - p.Width > 0 && screenWidth - p.Width < p.Left)
        p.Left = screenWidth - p.Width;
    return p;
}

DesignerPlacement ReadDesignerPlacement()
{
    DesignerPlacement p;
    p.Left = ReadNumber("Left", 0);
    p.Top = ReadNumber("Top", 0);
    p.Width = ReadNumber("Width", 12000);
    p.Height = ReadNumber("Height", 8010);
    p.State = long(ReadNumber("State", 2));
    return p;
}

void WriteDesignerPlacement(const DesignerPlacement &placement)
{
    SetRegistryValue(kLabelEditorKey, kWindowSection, QStringLiteral("State"), qlonglong(placement.State));
    SetRegistryValue(kLabelEditorKey, kWindowSection, QStringLiteral("Left"), qRound(placement.Left));
    SetRegistryValue(kLabelEditorKey, kWindowSection, QStringLiteral("Top"), qRound(placement.Top));
    SetRegistryValue(kLabelEditorKey, kWindowSection, QStringLiteral("Width"), qRound(placement.Width));
    SetRegistryValue(kLabelEditorKey, kWindowSection, QStringLiteral("Height"), qRound(placement.Height));
}

} // namespace dt::label
