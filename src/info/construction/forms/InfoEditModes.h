// The edit modes of the information windows put onto their controls, once for the construction and the
// design-work windows: the window lists what a mode locks, and this locks it, sets the tooltips and
// the locked colours, and shows the portal notice at the first activation.
#pragma once

#include "info/construction/record/KojiFieldItems.h"

#include <QList>

#include <functional>

class QPushButton;
class QWidget;

namespace dt {

// What the modes work on in one window.
struct InfoModeControls
{
    // The boxes, combos, date pickers and grids that hold the record: locked by either mode.
    QList<QWidget *> fields;
    // Fields that IsPortal leaves editable, with the window's colours (KojiEditModes::ContactFieldsEnabled).
    QList<QWidget *> contactFields;
    // The buttons that edit the record and the file readers: locked by either mode.
    QList<QPushButton *> buttons;
    // The boundary service and paste buttons: locked by IsPortal.
    QList<QPushButton *> serviceButtons;
    QPushButton *ok = nullptr;
    // Whether a locked field shows the locked colours now; none: every field does.
    std::function<bool(QWidget *)> showsLockedColours;
};

// Locks what the modes lock (a locked box or combo shows its text as its tooltip, a date picker its
// date as yyyy/mm/dd) and gives the fields the locked colours (button face; grid text button shadow)
// while a mode is on, the window's colours when none is. Enables nothing.
void ApplyInfoEditModes(const KojiEditModes &modes, const InfoModeControls &controls);

// The portal notice, once per window, shown when the window's activation has returned.
void ShowInfoPortalNotice(QWidget *window, KojiEditModes &modes, const QString &text);

} // namespace dt
