// The read check list ("読み込み確認") after a CORINS or TECRIS file was read: one item per field of
// the information form, each with the value the file gave and a tick the user may clear; the window
// shows it, the caller fills it and takes over the ticked values. Also the values the construction
// forms offer from a CORINS and from a TECRIS record.
#pragma once

#include "info/construction/readers/CorinsFile.h"
#include "info/construction/readers/TecrisFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace dt {

class ReadCheckList
{
public:
    // The construction check list (20 items) or the design-work one (21 items).
    enum class Kind { Construction, DesignWork };
    explicit ReadCheckList(Kind kind);

    Kind kind() const { return kind_; }
    int Count() const { return int(items_.size()); }
    QString Caption(int index) const;

    // A value that is empty after trimming spaces unticks and disables the item and shows the
    // placeholder; any other ticks and enables it and shows the value. An item never set stays empty,
    // unticked and enabled. Indexes outside the list change nothing.
    void setData(int index, const QString &value);
    // The value shown, or an empty text while the placeholder is shown.
    QString Data(int index) const;
    // What the item's label shows.
    QString Shown(int index) const;
    // 1 ticked, 0 not.
    int Check(int index) const;
    bool Enabled(int index) const;
    // The user's tick; a disabled item keeps its state.
    void setChecked(int index, bool checked);

    QString SystemName() const { return systemName_; }
    void setSystemName(const QString &text) { systemName_ = text; }
    QString SystemVersion() const { return systemVersion_; }
    void setSystemVersion(const QString &text) { systemVersion_ = text; }

    // OK sets Edit; Cancel and closing the window leave it false.
    bool Edit() const { return edit_; }
    void accept() { edit_ = true; }
    void reject() {}

    // The values to take over: each ticked item's value, by index (only after OK).
    QList<std::pair<int, QString>> Chosen() const;

private:
    struct Item
    {
        QString shown;
        bool checked = false, enabled = true, placeholder = false;
    };
    Kind kind_;
    QList<Item> items_;
    QString systemName_, systemVersion_;
    bool edit_ = false;
};

// The placeholder of an item without data.
QString NoReadDataText();
// The note under the items.
QString ReadCheckListNote();

// What the construction check list offers from a CORINS record: for every item of the list its
// value, nothing for an item left unfilled (the work field, industry and work kinds when Corins.dat
// is not available or has no entry for the code). `systemVersion` fills the last item (the civil 03
// form passes the file's version, the other forms an empty text).
QList<std::optional<QString>> CorinsCheckValues(const CorinsKarte &karte, const dao::DatabasePtr &corinsCodes,
                                                const QString &systemVersion);
// The same from a TECRIS record.
QList<std::optional<QString>> TecrisCheckValues(const TecrisKarte &karte);
// Fills the list with the values; unfilled items stay as they are.
void FillReadCheckList(ReadCheckList &list, const QList<std::optional<QString>> &values);

// Where a ticked item of the construction check list goes on each form, and the conversion type and
// byte limit its value passes through (as typed input in that field).
enum class CheckListForm { C3, C2, B1 };
struct CheckItemTarget
{
    enum class How {
        None,        // the form does not take the item
        Text,        // the control's text, converted
        Unconverted, // the control's text as read
        Route,       // a new route named by the converted value (civil 03)
        WorkKind,    // split at the first space: a work kind row, both parts converted
        Address,     // split at the first space: an address row, code and name converted
        Date,        // the picker's date, when the value is a date
        OrderCode,   // both orderer code boxes, converted
    };
    How how = How::None;
    const char *control = nullptr;
    int type = 0, bytes = 0;         // the value's conversion (the name's, for an address)
    int codeType = 0, codeBytes = 0; // an address's code
};
const CheckItemTarget &CheckItemTargetOf(CheckListForm form, int index);

// A work kind or address item splits at its first space into two parts; none without a space.
std::optional<std::pair<QString, QString>> SplitCheckValue(const QString &value);

} // namespace dt
