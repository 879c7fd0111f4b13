// Library-wide state of the check library and its conversion helpers, built on the common
// library's converter client, to which the check library hands its own switch.
#include "xmlcc/engine/mdlCheckLibrary.h"

#include "common/basRegCtrl2.h"
#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"

namespace dt::xmlcc {

namespace {

QString &checkedKojiName()
{
    static QString name;
    return name;
}

} // namespace

bool IsCheckAutoConvert()
{
    bool ok = true;
    const std::int32_t value =
        ValLong(VariantToText(GetRegistryValue(kRegistryProductKey, QStringLiteral("Options"),
                                               QStringLiteral("AutoConvert"), 1)),
                &ok);
    return ok && value != 0;
}

void CreateStringConverter()
{
    SetAutoConvertTest(IsCheckAutoConvert);
    OpenStringConverter();
}

void ShowConversionMessage(ui::Feedback &feedback)
{
    const QString notes = GetConversionMessages();
    if (notes.isEmpty())
        return;
    feedback.message(QStringLiteral("要領・基準(案)に沿わない文字が存在したため自動変換されました。\r\n\r\n詳細:\r\n") + notes,
                     QStringLiteral("文字の自動変換"), ui::Icon::Information);
}

QString CheckedKojiName() { return checkedKojiName(); }
void SetCheckedKojiName(const QString &name) { checkedKojiName() = name; }

} // namespace dt::xmlcc
