// The step and margin rules of the set-up dialogs.
#include "label/model/OptionRules.h"

#include "common/mdlValueRules.h"

#include <algorithm>

namespace dt::label {

// Normalises what the user types into the step and margin boxes and returns text, keeping no state
// of its own.
QString CheckedMoveStepText(const QString &text)
{
    return QString::number(std::clamp(Val(text), 0.1, 99.9), 'f', 1);
}

QString MoveStepText(float twips)
{
    return QString::number(double(twips) / kTwipsPerMm, 'f', 1);
}

std::optional<QString> CheckedMarginText(const QString &text)
{
    bool ok = false;
    // The whole trimmed text must be a number, so "12mm" gives the default margin, while
    // CheckedMoveStepText would read its leading 12.
    const double mm = text.trimmed().toDouble(&ok);
    if (!ok)
        return kDefaultMarginText;
    if (mm < 0 || mm > 100)
        return std::nullopt;
    return text;
}

} // namespace dt::label
