// The fields of the civil information forms by item number, the numbers under which the data check
// names the items of the project index file: which page and control shows each item, and how its
// text is converted when the user leaves the control (conversion type and byte limit). The forms,
// the CORINS and TECRIS imports and the pickers convert through here; SetFocusPos finds its page and
// control here. Also the two edit modes of the forms, ReadOnly and IsPortal.
#pragma once

#include <QList>
#include <QString>

namespace dt {

enum class KojiForm { C3, C2, B1 };

// One row of a form's item table. `column` is the grid column for an item shown in a grid (-1 for a
// plain control); `type` is the ConvertTypeOption value, -1 where the text stays as it is; `bytes`
// is the byte limit, kKojiMarkerWidth for the kilometre part of a distance marker. `altControl` takes
// the cursor when `control` is disabled. The building-works form converts by field numbers of its
// own (`field`, 1 to 30) and places the cursor by its item numbers (30 to 53); a field without an
// item has item 0.
struct KojiFieldItem
{
    int item;
    const char *control;
    int column;
    int tab;
    int type;
    int bytes;
    const char *altControl = nullptr;
    int field = 0;
};
inline constexpr int kKojiMarkerWidth = -1;

// The form's table in item order, and one row of it (nothing for an item the form does not have).
const QList<KojiFieldItem> &KojiFieldItems(KojiForm form);
const KojiFieldItem *FindKojiFieldItem(KojiForm form, int item);

// The text converted for the item (ConvertText with the item's type and byte limit, flags 0, not
// forced; type 0 when automatic conversion is off); the text unchanged for -1, for an item without a
// conversion and for a number the form does not have. `markerWidth` is the form's kilometre width.
QString ConvertKojiField(KojiForm form, const QString &text, int item, int markerWidth = 3);
inline QString ConvertKojiFieldC3(const QString &text, int item) { return ConvertKojiField(KojiForm::C3, text, item, 3); }
inline QString ConvertKojiFieldC2(const QString &text, int item, int markerWidth = 3)
{
    return ConvertKojiField(KojiForm::C2, text, item, markerWidth);
}
// The building-works form's conversion by its field number (not its item number); the text unchanged
// for -1, for the fields without a conversion (5 to 8, 10, 18, 19, 20, 30) and for unknown numbers.
QString ConvertKojiFieldB1(const QString &text, int field);
const KojiFieldItem *FindKojiFieldB1(int field);

// Where SetFocusPos puts the cursor for an item: the 1-based page of tabMain and the control (its
// stand-in when it is disabled). No page (0) for 0 and any number the form does not have.
struct KojiFocusTarget
{
    int tab = 0;
    QString control;
    QString altControl;
    bool isValid() const { return tab > 0 && !control.isEmpty(); }
};
KojiFocusTarget FindKojiFocus(KojiForm form, int item);

// The edit modes of the information forms. Both lock the fields and their buttons; ReadOnly also
// locks OK (and on the design-work windows the orderer's contact), IsPortal the boundary-service
// buttons and says once, on the first activation, why nothing can be edited. Turning a mode off gives
// back the colours only: what was locked stays locked until the form closes.
class KojiEditModes
{
public:
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    bool IsPortal() const { return isPortal_; }
    void setIsPortal(bool on);

    // The fields, their grids' buttons, the orderer and route buttons, the file readers.
    bool FieldsEnabled() const { return !fieldsLocked_; }
    // The boundary-coordinate service and paste buttons.
    bool RectButtonsEnabled() const { return !rectLocked_; }
    // The fields IsPortal leaves editable where a window has them (the design-work windows' orderer
    // contact): locked by ReadOnly alone.
    bool ContactFieldsEnabled() const { return !contactLocked_; }
    // OK: not after ReadOnly, and never for a record that was not read to its end.
    bool OkEnabled() const { return !okLocked_ && loadComplete_; }
    void setLoadComplete(bool complete) { loadComplete_ = complete; }
    // Boxes and grids take the locked colours (button face, grid text button shadow) while a mode is on.
    bool LockedColours() const { return readOnly_ || isPortal_; }
    // The portal notice, once per form: true at the first ask after IsPortal was set.
    bool TakePortalNotice();

private:
    bool readOnly_ = false, isPortal_ = false;
    bool fieldsLocked_ = false, rectLocked_ = false, okLocked_ = false, contactLocked_ = false;
    bool loadComplete_ = true;
    bool noticeShown_ = false;
};

// The information box of a portal form's first activation, titled with the form's caption: what the
// window edits ("工事情報", "業務情報") cannot be edited here but only in the calling system.
QString InfoPortalNoticeText(const QString &subject);
QString KojiPortalNoticeText();

} // namespace dt
