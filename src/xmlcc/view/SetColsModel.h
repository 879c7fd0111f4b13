// The rules of the column settings windows without the window: the columns of a record grid as
// items with their name, width and visibility, moved up and down, shown and hidden, with at least
// one left shown; or, for an error list, its two widths. OK turns the items back into entries.
#pragma once

#include "xmlcc/view/mdlCivilReport.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace dt::xmlcc::view {

struct SetColsItem
{
    int id = 0;
    QString name;
    QString width; // as typed: digits only
    bool shown = false;
};

class SetColsModel
{
public:
    // Record mode: the entries "id#VisibleTrue#w" of a civil record category; the names follow the
    // category and the codes.
    void InitRecordList(int recordCategory, const StandardCodes &codes, const QStringList &entries);
    // Width mode: the error list's two widths.
    void InitWidthList(const QStringList &widths);
    // The building window's form: the names come with the list, indexed by column id (in width
    // mode the two items' names), and every width is read as a whole number within 10 to 999.
    void InitTitledList(const QStringList &entries, const QStringList &titles, bool detail);

    bool DetailMode() const { return detail_; }
    const std::vector<SetColsItem> &Items() const { return items_; }
    int Selected() const { return selected_; }
    void Select(int position) { selected_ = position; }

    bool CanMoveUp() const { return detail_ && selected_ > 0; }
    bool CanMoveDown() const { return detail_ && selected_ >= 0 && selected_ + 1 < int(items_.size()); }
    void MoveUp();
    void MoveDown();
    // Ticks or clears an item; false when no item is left shown (the window warns and OK is off).
    bool SetShown(int position, bool shown);
    bool AnyShown() const;
    // The width box: only the digits of the text are kept, at most three.
    void SetWidth(int position, const QString &text);

    // The entries in list order: "id#VisibleTrue#w" with the width as a whole number ("0" when the
    // box is empty), or the two widths.
    QStringList ListData() const;

private:
    std::vector<SetColsItem> items_;
    bool detail_ = false;
    int selected_ = 0;
};

// The warning shown when the last shown column would be hidden.
extern const QString kAllHiddenMessage;

} // namespace dt::xmlcc::view
