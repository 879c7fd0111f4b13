// The switch is read from the settings at each conversion, so a change made in the main program's
// options holds for the next name typed.
#include "master/model/mdlMasterConvert.h"

#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"

namespace dt::master {

bool IsMasterAutoConvert()
{
    const QVariant value = ReadAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvert"), QVariant());
    if (!value.isValid())
        return true;
    bool ok = false;
    const double number = VariantToText(value).trimmed().toDouble(&ok);
    return ok && number != 0;
}

void UseMasterAutoConvert()
{
    SetAutoConvertTest(&IsMasterAutoConvert);
}

} // namespace dt::master
