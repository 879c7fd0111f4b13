// The CORINS and TECRIS read-in commands of the design-work information windows ("&TECRIS...",
// "&CORINS..."): a file chosen in the Open dialog, read by the registration readers, its first record
// shown in the design-work check list, and the ticked values put into the window converted as typed
// input of their fields. Nothing is written to the data file: the window's OK saves what the read-in
// put in place. A file that cannot be read changes nothing. The commands ask through the message seam
// and show the check list window; everything else runs and is tested without a window.
#pragma once

#include "info/construction/readers/ReadCheckList.h"
#include "info/construction/readers/RegistrationMasters.h"
#include "info/design/readin/GyomuReadInForm.h"

#include <functional>
#include <optional>

namespace dt {

namespace ui {
class Feedback;
}

// The codes a record gives beside the check list's values: the address code of item 5 and the route
// codes of items 6 and 7.
struct GyomuReadInCodes
{
    QString address, route1, route2;
};

class GyomuReadIn
{
public:
    explicit GyomuReadIn(GyomuReadInForm &form);

    // Where the readers look codes up: the information library's masters unless set.
    void setMasters(const RegistrationMasters &masters);
    // How the check list is shown: it arrives filled; what the user ticks and whether OK was pressed
    // are left in it. Unless set, frmTecris shows it modally over the window, centred across the
    // screen with a third of the free height above it.
    using CheckListShow = std::function<void(ReadCheckList &list)>;
    void setCheckListShow(CheckListShow show);

    // The two commands, as the buttons' clicks run them.
    void ReadTecrisFile();
    void ReadCorinsFile();

    // The warnings of a file that gave no record.
    static QString TecrisFailedText();

    // The check list's values of a record: one per item, nothing for an item that gets no value (the
    // work content when the TECRIS code master has no name for the code).
    static QList<std::optional<QString>> TecrisValues(const TecrisKarte &karte, const QString &systemVersion,
                                                      GyomuVersion version, const RegistrationMasters &masters);
    static QList<std::optional<QString>> CorinsValues(const CorinsKarte &karte);

    // The ticked values of an accepted check list put into the window, in item order; unticked items
    // and a list left with Cancel change nothing. A value that cannot be applied is skipped.
    void Apply(const ReadCheckList &list, const GyomuReadInCodes &codes);

private:
    bool showCheckList(ReadCheckList &list);
    void showInWindow(ReadCheckList &list);
    void applyItem(int index, const QString &value, const GyomuReadInCodes &codes);

    GyomuReadInForm &form_;
    RegistrationMasters masters_;
    CheckListShow show_;
};

} // namespace dt
