// The information forms that the information component shows, one entry per form: which applied
// standards call for it, its name, which code its RuleType takes, and how it is made. Adding a form
// is giving its entry a maker; an entry without one is shown by the pending window, which says which
// form the project needs.
#pragma once

#include <cstdint>
#include <memory>

class QDialog;
class QWidget;

namespace dt {

// What the component asks of every form: a window it shows modally (hidden again by OK after a
// successful save, or by Cancel), its RuleType, and the focus position of the first activation.
class InfoForm
{
public:
    virtual ~InfoForm() = default;
    virtual QDialog *Window() = 0;
    virtual void setRuleType(std::int32_t ruleType) = 0;
    virtual void SetFocusPos(std::int32_t &position) = 0;
};

enum class InfoFormKind { None, KojiInfoC2, KojiInfoC3, KojiInfoB1, GyomuInfo2, GyomuInfo3 };

// The form for a project whose construction standard is `indexC` and design-work standard `indexD`
// (one of them 0): the construction form of its family, else the design-work form of its version.
InfoFormKind ChooseInfoForm(std::int32_t indexC, std::int32_t indexD);

struct InfoFormEntry;
// Makes the form over the owner and loads it (the load fills it from the project database).
using InfoFormMaker = std::unique_ptr<InfoForm> (*)(QWidget *owner, const InfoFormEntry &entry);

struct InfoFormEntry
{
    enum class RuleTypeFrom { None, IndexC, IndexD };

    InfoFormKind kind;
    const char *formName;   // "frmKojiInfoC3"
    const char16_t *title;  // what the user calls it
    RuleTypeFrom ruleType;  // the code that becomes the form's RuleType
    InfoFormMaker make;     // none: the pending window stands in
};

// The entry of a kind; none for InfoFormKind::None.
const InfoFormEntry *FindInfoFormEntry(InfoFormKind kind);

// Creates and loads the form the standards call for, then sets its RuleType where its entry says
// so; none when they call for no form.
std::unique_ptr<InfoForm> CreateInfoForm(std::int32_t indexC, std::int32_t indexD, QWidget *owner);

} // namespace dt
