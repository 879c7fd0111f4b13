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

// A work kind or address item splits at its first space into two parts; none without a space.
std::optional<std::pair<QString, QString>> SplitCheckValue(const QString &value);

} // namespace dt
