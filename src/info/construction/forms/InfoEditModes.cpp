// Locking the controls a window lists for its edit modes, their tooltips and colours, and the portal
// notice.
#include "info/construction/forms/InfoEditModes.h"

#include "info/construction/forms/InfoFormWidgets.h"
#include "platform/ui/MessageSeam.h"
#include "platform/ui/PlainToolTip.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace dt {

namespace {

// The tooltip is a snapshot of the value at the moment of locking, so a value set later needs the
// modes applied again to refresh it. A grid matches neither branch and keeps whatever tooltip it
// had.
void lockField(QWidget *field)
{
    field->setEnabled(false);
    if (auto *date = qobject_cast<QDateEdit *>(field))
        field->setToolTip(date->date().toString(QStringLiteral("yyyy/MM/dd")));
    else if (!qobject_cast<QTableWidget *>(field))
        field->setToolTip(ui::PlainToolTip(BoxText(field)));
}

// Resetting to a default palette drops the field's own colours and lets it inherit again. The
// locked colours are read from roles this function never sets (Button and Dark), so painting a
// locked field twice gives the same result. Setting a role without naming a group covers the
// disabled group too, which is what a locked field draws with.
void paint(QWidget *field, bool locked)
{
    if (!locked) {
        field->setPalette(QPalette());
        return;
    }
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
    if (qobject_cast<QTableWidget *>(field))
        palette.setColor(QPalette::Text, palette.color(QPalette::Active, QPalette::Dark));
    field->setPalette(palette);
}

} // namespace

void ApplyInfoEditModes(const KojiEditModes &modes, const InfoModeControls &controls)
{
    if (!modes.FieldsEnabled()) {
        for (QWidget *field : controls.fields)
            lockField(field);
        // Entries in the button lists and the OK pointer may be null; those in the two field lists
        // are used unchecked.
        for (QPushButton *button : controls.buttons)
            if (button)
                button->setEnabled(false);
    }
    if (!modes.ContactFieldsEnabled())
        for (QWidget *field : controls.contactFields)
            lockField(field);
    if (!modes.RectButtonsEnabled())
        for (QPushButton *button : controls.serviceButtons)
            if (button)
                button->setEnabled(false);
    if (!modes.OkEnabled() && controls.ok)
        controls.ok->setEnabled(false);

    // The callback is tested before the call because calling an empty std::function throws.
    const auto showsLocked = [&controls](QWidget *field) {
        return !controls.showsLockedColours || controls.showsLockedColours(field);
    };
    // Painting runs over every field even when nothing is locked, since this pass is what gives
    // the normal colours back.
    for (QWidget *field : controls.fields)
        paint(field, modes.LockedColours() && showsLocked(field));
    for (QWidget *field : controls.contactFields)
        paint(field, !modes.ContactFieldsEnabled() && modes.LockedColours() && showsLocked(field));
}

void ShowInfoPortalNotice(QWidget *window, KojiEditModes &modes, const QString &text)
{
    // With the window as context, the queued call is dropped if the window is destroyed first. The
    // text is captured by value because the caller's string may be gone by then.
    if (modes.TakePortalNotice())
        QTimer::singleShot(0, window, [window, text] {
            ui::MsgBox(text, window->windowTitle(), ui::Icon::Information, ui::Buttons::Ok, 0, window);
        });
}

} // namespace dt
