// The CORINS and TECRIS read-in commands of the construction information forms ("&CORINS...",
// "&TECRIS..."): a file chosen in the Open dialog, read by its reader, its first record shown in the
// check list, and the ticked values put into the form converted as typed input in their fields.
// Nothing is written to the project: the form's own OK saves what the read-in put in place. A file
// that cannot be read changes nothing.
#pragma once

#include "info/construction/readers/RegistrationMasters.h"
#include "info/construction/readin/KojiReadInForm.h"

#include <functional>

namespace dt {

namespace ui {
class Feedback;
}

class KojiReadIn
{
public:
    explicit KojiReadIn(KojiReadInForm &form);

    // Where the readers and the check list look codes up: the information library's masters and
    // Corins.dat unless set.
    void setMasters(const RegistrationMasters &masters, std::function<dao::DatabasePtr()> corinsCodes);
    // How the check list is shown: frmCorinsC modally over the form unless set. The list arrives
    // filled; what the user ticks and whether OK was pressed are left in it. `systemCaptions` is false
    // for a TECRIS file, whose check list shows no system name or version.
    using CheckListShow = std::function<void(ReadCheckList &list, bool systemCaptions)>;
    void setCheckListShow(CheckListShow show);

    // The two commands, as the buttons' clicks run them.
    void ReadCorinsFile();
    void ReadTecrisFile();

    // What the Open dialog offers for each kind of file.
    static QString CorinsFileFilter();
    static QString TecrisFileFilter();

    // The ticked values of an accepted check list put into the form, in item order; unticked items
    // and a list left with Cancel change nothing. A value that cannot be applied is skipped.
    void Apply(const ReadCheckList &list, ui::Feedback &feedback);

private:
    void showCheckList(ReadCheckList &list, bool systemCaptions);
    void applyItem(int index, const QString &value);

    KojiReadInForm &form_;
    RegistrationMasters masters_;
    std::function<dao::DatabasePtr()> corinsCodes_;
    CheckListShow show_;
};

} // namespace dt
