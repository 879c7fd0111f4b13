// The table of information forms. The choice by standard is the one place that reads the codes.
#include "info/construction/component/InfoForm.h"

#include "info/construction/component/frmInfoPending.h"

namespace dt {

namespace {

using RuleTypeFrom = InfoFormEntry::RuleTypeFrom;

constexpr InfoFormEntry kInfoForms[] = {
    {InfoFormKind::KojiInfoC2, "frmKojiInfoC2", u"工事情報（土木・02 系）", RuleTypeFrom::IndexC, nullptr},
    {InfoFormKind::KojiInfoC3, "frmKojiInfoC3", u"工事情報（土木・03 系）", RuleTypeFrom::IndexC, nullptr},
    {InfoFormKind::KojiInfoB1, "frmKojiInfoB1", u"工事情報（営繕）", RuleTypeFrom::IndexC, nullptr},
    {InfoFormKind::GyomuInfo2, "frmGyomuInfo2", u"業務情報（設計業務・02 系）", RuleTypeFrom::None, nullptr},
    {InfoFormKind::GyomuInfo3, "frmGyomuInfo3", u"業務情報（設計業務・03 系）", RuleTypeFrom::IndexD, nullptr},
};

} // namespace

InfoFormKind ChooseInfoForm(std::int32_t indexC, std::int32_t indexD)
{
    switch (indexC) {
    case 1: case 2: return InfoFormKind::KojiInfoC2;
    case 6: case 7: case 10: case 11: return InfoFormKind::KojiInfoC3;
    case 14: return InfoFormKind::KojiInfoB1;
    default: break;
    }
    switch (indexD) {
    case 1: case 2: return InfoFormKind::GyomuInfo2;
    case 4: case 5: case 10: case 11: return InfoFormKind::GyomuInfo3;
    default: return InfoFormKind::None;
    }
}

const InfoFormEntry *FindInfoFormEntry(InfoFormKind kind)
{
    for (const InfoFormEntry &entry : kInfoForms)
        if (entry.kind == kind)
            return &entry;
    return nullptr;
}

std::unique_ptr<InfoForm> CreateInfoForm(std::int32_t indexC, std::int32_t indexD, QWidget *owner)
{
    const InfoFormEntry *entry = FindInfoFormEntry(ChooseInfoForm(indexC, indexD));
    if (!entry)
        return nullptr;
    std::unique_ptr<InfoForm> form = entry->make ? entry->make(owner, *entry) : std::make_unique<frmInfoPending>(owner, *entry);
    if (!form)
        return nullptr;
    switch (entry->ruleType) {
    case RuleTypeFrom::IndexC: form->setRuleType(indexC); break;
    case RuleTypeFrom::IndexD: form->setRuleType(indexD); break;
    case RuleTypeFrom::None: break;
    }
    return form;
}

} // namespace dt
