// The table of information forms, by the guideline family of the project.
#include "info/construction/component/InfoForm.h"

#include "info/construction/forms/frmKojiInfoB1.h"
#include "info/construction/forms/frmKojiInfoC2.h"
#include "info/construction/forms/frmKojiInfoC3.h"
#include "info/design/forms/frmGyomuInfo2.h"
#include "info/design/forms/frmGyomuInfo3.h"

namespace dt {

namespace {

using RuleTypeFrom = InfoFormEntry::RuleTypeFrom;

// Chooses and builds the information form for a project's guideline family. The maker functions
// give the form classes one common signature, so that a constant table can pair each family with a
// function pointer. CreateInfoForm finds the row, calls its maker and then hands the form the
// guideline index that the row names. A further form needs a maker and a table row, and a new
// source for its RuleType also needs a case in the final switch.
std::unique_ptr<InfoForm> makeKojiInfoC3(QWidget *owner, const InfoFormEntry &) { return std::make_unique<frmKojiInfoC3>(owner); }
std::unique_ptr<InfoForm> makeKojiInfoC2(QWidget *owner, const InfoFormEntry &) { return std::make_unique<frmKojiInfoC2>(owner); }
std::unique_ptr<InfoForm> makeKojiInfoB1(QWidget *owner, const InfoFormEntry &) { return std::make_unique<frmKojiInfoB1>(owner); }
std::unique_ptr<InfoForm> makeGyomuInfo2(QWidget *owner, const InfoFormEntry &) { return std::make_unique<frmGyomuInfo2>(owner); }
std::unique_ptr<InfoForm> makeGyomuInfo3(QWidget *owner, const InfoFormEntry &) { return std::make_unique<frmGyomuInfo3>(owner); }

constexpr InfoFormEntry kInfoForms[] = {
    {GuidelineFamily::Civil02, "frmKojiInfoC2", RuleTypeFrom::IndexC, &makeKojiInfoC2},
    {GuidelineFamily::Civil03, "frmKojiInfoC3", RuleTypeFrom::IndexC, &makeKojiInfoC3},
    {GuidelineFamily::Building, "frmKojiInfoB1", RuleTypeFrom::IndexC, &makeKojiInfoB1},
    {GuidelineFamily::Design2, "frmGyomuInfo2", RuleTypeFrom::None, &makeGyomuInfo2},
    {GuidelineFamily::Design3, "frmGyomuInfo3", RuleTypeFrom::IndexD, &makeGyomuInfo3},
};

} // namespace

const InfoFormEntry *FindInfoFormEntry(GuidelineFamily family)
{
    // The first matching row wins, so a second row for the same family would never be reached.
    for (const InfoFormEntry &entry : kInfoForms)
        if (entry.family == family)
            return &entry;
    return nullptr;
}

std::unique_ptr<InfoForm> CreateInfoForm(const Guideline &guideline, QWidget *owner)
{
    const InfoFormEntry *entry = FindInfoFormEntry(guideline.Family());
    if (!entry)
        return nullptr;
    std::unique_ptr<InfoForm> form = entry->make(owner, *entry);
    if (!form)
        return nullptr;
    // The form is already made when its RuleType arrives, so a maker cannot rely on it. For the
    // Design2 row nothing is set and the form keeps the value it started with.
    switch (entry->ruleType) {
    case RuleTypeFrom::IndexC: form->setRuleType(guideline.IndexC()); break;
    case RuleTypeFrom::IndexD: form->setRuleType(guideline.IndexD()); break;
    case RuleTypeFrom::None: break;
    }
    return form;
}

} // namespace dt
