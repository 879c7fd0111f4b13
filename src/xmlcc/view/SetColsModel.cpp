// Widths outside 10 to 999 pixels are shown at the bound; a width the user empties is stored as 0,
// which the result window shows at its smallest width.
#include "xmlcc/view/SetColsModel.h"

#include "common/mdlValueRules.h"
#include "xmlcc/view/CivilRecordColumns.h"

#include <utility>

namespace dt::xmlcc::view {

// Turns stored column entries into an editable item list and back. An Init call replaces the items
// and sets the mode flag and the selection; the move, show and width calls then edit the items in
// place, and ListData writes them out in their current order. The mode flag decides whether moving
// and hiding work and which form ListData writes, so an Init call has to come before the edits.
const QString kAllHiddenMessage = QStringLiteral("全ての項目を非表示にする事はできません。　\n"
                                                 "少なくとも一つの項目は表示させて下さい。");

void SetColsModel::InitRecordList(int recordCategory, const StandardCodes &codes, const QStringList &entries)
{
    detail_ = true;
    items_.clear();
    const int version = ColumnVersion(recordCategory, codes);
    for (const QString &text : entries) {
        const ColumnEntry entry = ParseColumnEntry(text);
        const int width = ValLong(entry.widthText);
        SetColsItem item;
        item.id = entry.id;
        item.name = ColumnHeader(recordCategory, version, entry.id);
        // A width inside the range keeps its text as stored; only one outside it, such as "5" or
        // "1200", is rebuilt from the bounded number.
        item.width = width < 10 || width > 999 ? QString::number(BoundColumnWidth(width)) : entry.widthText;
        item.shown = entry.visible;
        items_.push_back(item);
    }
    selected_ = items_.empty() ? -1 : 0;
}

void SetColsModel::InitWidthList(const QStringList &widths)
{
    detail_ = false;
    // value() answers an empty string for a missing entry, so a short list gives empty widths and
    // no access past its end.
    items_ = {{0, QStringLiteral("項目名"), widths.value(0), true}, {1, QStringLiteral("エラーメッセージ"), widths.value(1), true}};
    selected_ = 0;
}

void SetColsModel::InitTitledList(const QStringList &entries, const QStringList &titles, bool detail)
{
    if (!detail) {
        InitWidthList(entries);
        for (std::size_t i = 0; i < items_.size(); ++i)
            items_[i].name = titles.value(int(i));
        return;
    }
    detail_ = true;
    items_.clear();
    for (const QString &text : entries) {
        const ColumnEntry entry = ParseColumnEntry(text);
        SetColsItem item;
        item.id = entry.id;
        item.name = titles.value(entry.id);
        item.width = QString::number(BoundColumnWidth(ValLong(entry.widthText)));
        item.shown = entry.visible;
        items_.push_back(item);
    }
    selected_ = items_.empty() ? -1 : 0;
}

void SetColsModel::MoveUp()
{
    if (!CanMoveUp())
        return;
    // The selection follows the swapped item, so repeated calls carry the same column further up.
    std::swap(items_[std::size_t(selected_)], items_[std::size_t(selected_ - 1)]);
    --selected_;
}

void SetColsModel::MoveDown()
{
    if (!CanMoveDown())
        return;
    std::swap(items_[std::size_t(selected_)], items_[std::size_t(selected_ + 1)]);
    ++selected_;
}

bool SetColsModel::SetShown(int position, bool shown)
{
    // In width mode the flags stay true as loaded, so the answer is true there.
    if (detail_ && position >= 0 && position < int(items_.size()))
        items_[std::size_t(position)].shown = shown;
    return AnyShown();
}

bool SetColsModel::AnyShown() const
{
    for (const SetColsItem &item : items_)
        if (item.shown)
            return true;
    return false;
}

void SetColsModel::SetWidth(int position, const QString &text)
{
    if (position < 0 || position >= int(items_.size()))
        return;
    QString digits;
    // Other characters are skipped and the scan goes on: "1a2345" becomes "123". No lower bound
    // applies here, so "5" stays as typed.
    for (QChar c : text)
        if (c >= u'0' && c <= u'9' && digits.size() < 3)
            digits += c;
    items_[std::size_t(position)].width = digits;
}

QStringList SetColsModel::ListData() const
{
    QStringList data;
    for (const SetColsItem &item : items_) {
        const QString width = QString::number(ValLong(item.width));
        data << (detail_ ? ColumnEntry{item.id, item.shown, width}.text() : width);
    }
    return data;
}

} // namespace dt::xmlcc::view
