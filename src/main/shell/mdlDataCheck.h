// The main program's side of the data check: which documents are checked (one registry switch per
// document, each a bit of the flags the check component receives), the standards handed to the
// component, and the run itself with its closing message. The check component ("DTXCHG3.XMLCheck")
// is reached by its members' names only.
#pragma once

#include "database/mdlDTDB.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace dt {

// One document of the check: its registry value in section xmlchk and its bit.
struct CheckTarget
{
    const char *value;
    std::int32_t bit;
    // The document's box is offered only under some index standards (facility documents).
    bool (*offered)(int indexRule);
};

// The documents of the index standard's family, in the order of the selection dialog's boxes.
const std::vector<CheckTarget> &CheckTargetsOf(int indexRule);
// The bits of the documents switched on (each value defaults to 1). A document whose box the
// dialog does not offer under this standard is not checked, whatever its stored value.
std::int32_t ReadCheckTargetFlags(int indexRule);

// Sets the eight standard codes on the check component.
void SetCheckStandards(QObject *check, const StandardTypes &record);

// What the data check asks of the main window.
struct DataCheckHost
{
    QWidget *owner = nullptr;
    // Makes the check object (CreateXmlCheck unless replaced) and keeps it; nullptr when it cannot.
    std::function<QObject *()> checkObject;
    // The documents to check; false when the user cancelled.
    std::function<bool(std::int32_t &flags)> targets;
    // The result-list button: enabled, pressed.
    std::function<void(bool enabled, bool pressed)> setListButton;
};

// TOOL_DATACHK.
void RunDataCheck(const DataCheckHost &host);

} // namespace dt
