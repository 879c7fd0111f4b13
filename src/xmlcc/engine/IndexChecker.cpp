// The flow both index checkers share: load, settings, root and DTD version, and the tests that the
// two families word alike (dates, fixed folder names, the construction name, boundary order).
#include "xmlcc/engine/CheckINDEX_C.h"

#include "common/mdlValueRules.h"
#include "exchange/mdlXMLDateFormat.h"
#include "xmlcc/engine/mdlCheckLibrary.h"
#include "xmlcc/settings/CheckSettingItems.h"
#include "xmlcc/settings/mdlCheckSettings.h"

namespace dt::xmlcc {

bool IndexChecker::Check()
{
    const std::unique_ptr<xml::Document> doc = LoadDocument();
    if (!doc)
        return false;
    ReadCheckSettings();
    for (const xml::Node *child : doc->childNodes()) {
        if (child->nodeType() != xml::NodeType::Element || child->nodeName() != QLatin1String("constdata"))
            continue;
        const QString expected = RootDtdVersion();
        if (Master() && !expected.isEmpty() && child->getAttribute(QStringLiteral("DTD_version")) != expected)
            AddDocumentMessage(QStringLiteral("DTD バージョンが不明です。"));
        CheckDocumentBody(child);
    }
    return true;
}

void IndexChecker::LoadFailure(LoadFault fault, const xml::ParseError &error)
{
    // Under the index file's own tag (a finding of tag 0 would be listed nowhere), followed by
    // the notice that the check stopped there.
    switch (fault) {
    case LoadFault::Missing:
        AddTagMessage(QStringLiteral("ファイルが見つかりません。"), 1, 0);
        break;
    case LoadFault::NoParser:
        AddTagMessage(QStringLiteral("XML ファイルの読み込み準備に失敗しました。"), 1, 0);
        break;
    case LoadFault::NotWellFormed:
        AddTagMessage(error.reason, 1, error.line);
        break;
    }
    AddTagMessage(kCheckInterrupted, 1, 0);
}

void IndexChecker::ReadCheckSettings()
{
    const Settings &s = CheckSettings();
    const bool guideline = GetCheckSwitch(kCheckSection, QStringLiteral("ICDataCheck"), true);
    switches_ = ReadCheckSwitches(s.key, guideline, GuidelineFixes::OnOnly);
    numberType_ = ReadCheckNumber(s.key, QStringLiteral("ICKojiNumberType"), guideline);
}

bool IndexChecker::AnyOn(std::initializer_list<const char *> names) const
{
    for (const char *name : names)
        if (On(name))
            return true;
    return false;
}

void IndexChecker::FixedTextFinding(const Tally &tally, const QString &tag, const QString &fixed, std::int32_t item)
{
    if (Master() && tally.text != fixed)
        AddItemError(kMessageLine, tag + QStringLiteral("には '") + fixed + QStringLiteral("'(固定) を記入します。"),
                     item);
}

void IndexChecker::TakeConstructionName(const Tally &tally)
{
    const bool blank = QString(tally.text).remove(QLatin1Char(' ')).isEmpty();
    SetCheckedKojiName(blank ? QStringLiteral("(工事名称なし)") : tally.text);
}

void IndexChecker::BoundaryOrderTest(const Tally &low, const Tally &high, const QString &lowTag,
                                     const QString &highTag, std::int32_t item, bool skipUnset)
{
    const bool made = (low.present() || low.count == 1) && (high.present() || high.count == 1);
    if (!made)
        return;
    bool okLow = true, okHigh = true;
    const std::int32_t lowValue = ValLong(low.text, &okLow);
    const std::int32_t highValue = ValLong(high.text, &okHigh);
    if (skipUnset && (lowValue == kNoDateMax || highValue == kNoDateMax))
        return;
    // West above east, or south above north: the pair is given as (west, east) or (south, north).
    if (lowValue > highValue)
        AddItemError(kMessageLine, lowTag + QStringLiteral("が") + highTag + QStringLiteral("よりも大きく記入されています。"),
                     item);
}

} // namespace dt::xmlcc
