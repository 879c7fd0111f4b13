// The information forms that the information component shows, one entry per form: the guideline
// family it edits, its name, which code its RuleType takes, and how it is made.
#pragma once

#include "common/Guideline.h"

#include <cstdint>
#include <memory>

class QDialog;
class QWidget;

namespace dt {

// What the component asks of every form: a window it shows modally (hidden again by OK after a
// successful save, or by Cancel), its RuleType, its edit modes, and the focus position of the first
// activation.
class InfoForm
{
public:
    virtual ~InfoForm() = default;
    virtual QDialog *Window() = 0;
    virtual void setRuleType(std::int32_t ruleType) = 0;
    virtual void SetFocusPos(std::int32_t &position) = 0;
    // The edit modes, set before the form is shown; a form without editable fields has none.
    virtual void setReadOnly(bool) {}
    virtual void setIsPortal(bool) {}
};

struct InfoFormEntry;
// Makes the form over the owner and loads it (the load fills it from the project database).
using InfoFormMaker = std::unique_ptr<InfoForm> (*)(QWidget *owner, const InfoFormEntry &entry);

struct InfoFormEntry
{
    enum class RuleTypeFrom { None, IndexC, IndexD };

    GuidelineFamily family;
    const char *formName;   // "frmKojiInfoC3"
    RuleTypeFrom ruleType;  // the code that becomes the form's RuleType
    InfoFormMaker make;
};

// The entry of a family's form; none for GuidelineFamily::None.
const InfoFormEntry *FindInfoFormEntry(GuidelineFamily family);

// Creates and loads the form of the guideline's family, then sets its RuleType where its entry says
// so; none when the family has no form.
std::unique_ptr<InfoForm> CreateInfoForm(const Guideline &guideline, QWidget *owner);

} // namespace dt
