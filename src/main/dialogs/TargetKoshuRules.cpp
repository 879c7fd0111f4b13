// The drawings are read once, with their old numbers, before any of them is changed, so two types
// that swapped places move their drawings the right way round.
#include "dialogs/TargetKoshuRules.h"

#include "categories/CategoryRecords.h"
#include "categories/mdlRuleDrawing.h"
#include "categories/mdlSubListDB.h"
#include "database/mdlDTDB.h"
#include "dialogs/SubListTables.h"

#include <map>

namespace dt {

namespace {

// Folder type 0 takes its standard from GetDrawingSRule, any other from GetDrawingFRule; the code
// decides both the standard list and where the added numbers begin.
std::int32_t standardOf(int folderType)
{
    return folderType == 0 ? GetDrawingSRule() : GetDrawingFRule();
}

// The base is added to a position that counts from 1, so the first added type gets 600 under code
// 7 and 100 under any other. Saving, numbering and choosing all go through this base and must keep
// sharing it.
std::int32_t numberBase(std::int32_t standardCode) { return standardCode == 7 ? 599 : 99; }

// The drawings of the folder whose work type begins with the number.
std::int32_t drawingsNaming(int folderType, std::int32_t number)
{
    std::int32_t count = 0;
    for (const auto &[id, koshu] : ReadDrawingTargetKoshu(folderType))
        if (KoshuLeadingNumber(koshu) == number)
            ++count;
    return count;
}

} // namespace

// Position 3 gives "602" under code 7 and "102" otherwise.
QString AddedKoshuNumber(int position, std::int32_t standardCode)
{
    return QString::number(position + numberBase(standardCode)).rightJustified(3, QLatin1Char('0'));
}

std::int32_t KoshuLeadingNumber(const QString &stored)
{
    const QString text = stored.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9'))
        ++end;
    // At most nine digits are converted, because 999999999 still fits an int while ten digits may
    // not. "105 abc" gives 105; a text that does not begin with an ASCII digit gives 0.
    return end == 0 ? 0 : text.left(std::min<qsizetype>(end, 9)).toInt();
}

SubListSpec AddedKoshuListSpec(int folderType)
{
    SubListSpec spec;
    spec.caption = QStringLiteral("対象工種一覧");
    spec.notSelected = QStringLiteral("追加対象工種が選択されていません。");
    spec.helpId = 106;
    spec.columns = {{QStringLiteral("数値"), 1.0 / 6}, {QStringLiteral("概要"), 5.0 / 6}};
    spec.unique = {{1, QStringLiteral("概要には重複しない内容を記入して下さい。")}};
    // Under codes other than 7 the 899th row gets 998, so the numbers keep to three digits.
    spec.maxRows = 899;
    spec.tooMany = QStringLiteral("追加対象工種は最大 899 個までしか追加できません。");
    spec.load = [folderType] {
        std::vector<SubListRow> rows;
        for (StoredListRow &added : ReadAddedKoshu(folderType))
            rows.push_back(SubListRow{std::move(added.values), added.id});
        return rows;
    };
    spec.save = [folderType](const std::vector<SubListRow> &rows) { return SaveAddedKoshu(folderType, rows); };
    // Deleting a type that drawings name would make them name another type once the list is
    // renumbered: the user moves the drawings first.
    spec.deleteGuard = [folderType](const SubListRow &row) {
        // A row added since loading has no stored number yet, so no drawing is looked up for it.
        if (row.tag <= 0)
            return QString();
        std::int32_t count = 0;
        try {
            count = drawingsNaming(folderType, row.tag);
        } catch (const RuntimeError &) {
            count = 0;
        }
        if (count == 0)
            return QString();
        return QStringLiteral("選択された追加対象工種は図面で使用されているため削除できません。\r\n"
                              "図面の対象工種を別の工種に変更してからおこなってください。");
    };
    return spec;
}

// Compares the number each row was stored under with the one its place now gives. With rows stored
// as 100, 101 and 102 and the first deleted, the map holds 101→100 and 102→101. The tags must be
// those of the last load, or drawings would be moved from the wrong numbers.
bool SaveAddedKoshu(int folderType, const std::vector<SubListRow> &rows)
{
    const std::int32_t code = standardOf(folderType);
    const std::int32_t base = numberBase(code);
    std::map<std::int32_t, std::int32_t> moved; // old number → new number, only where it changes
    for (int i = 0; i < int(rows.size()); ++i) {
        const std::int32_t tag = rows[std::size_t(i)].tag;
        if (tag > 0 && tag != i + 1 + base)
            moved.emplace(tag, i + 1 + base);
    }
    std::vector<StoredListRow> added;
    // The number is made anew from the position both as id and as text; only the description is
    // taken from the row, so whatever number the list still shows in column 0 is not stored.
    for (int i = 0; i < int(rows.size()); ++i)
        added.push_back({i + 1 + base, {AddedKoshuNumber(i + 1, code), rows[std::size_t(i)].column(1)}});
    return WriteInOneTransaction([&] {
        WriteAddedKoshu(folderType, added);
        if (moved.empty())
            return;
        std::vector<std::pair<std::int32_t, std::int32_t>> updates; // zumenid, new number
        for (const auto &[id, koshu] : ReadDrawingTargetKoshu(folderType)) {
            const std::int32_t a = KoshuLeadingNumber(koshu);
            // Numbers up to this limit are left as they are, whatever the map holds; this also
            // drops texts without a leading number, which give 0.
            if (a <= (code == 7 ? 499 : 99))
                continue;
            const auto it = moved.find(a);
            if (it != moved.end())
                updates.emplace_back(id, it->second);
        }
        // The drawing gets the bare new number: whatever text followed the old number is not kept.
        for (const auto &[id, number] : updates)
            WriteDrawingTargetKoshu(folderType, id, QString::number(number));
    });
}

// ---- The dialog's state ----------------------------------------------------------------------------

TargetKoshuModel::TargetKoshuModel(int folderType) : folderType_(folderType) { load(); }

// The order matters: the standard code selects the standard list, and both lists must be filled
// before setNumber looks for the remembered number in them. Reading the added types again drops
// their unsaved changes.
void TargetKoshuModel::load()
{
    standardCode_ = standardOf(folderType_);
    standard_ = GetStandardKoshuList(standardCode_);
    added_.setSpec(AddedKoshuListSpec(folderType_));
    standardSelected_ = -1;
    setNumber(number_);
}

// The same type again returns at once and so keeps unsaved changes. Another type reloads both
// lists and looks for the remembered number there.
void TargetKoshuModel::setFolderType(int folderType)
{
    if (folderType == folderType_)
        return;
    folderType_ = folderType;
    load();
}

void TargetKoshuModel::setFront(int list)
{
    // In maintenance the added list stays in front whatever is asked for; otherwise any value but
    // 1 means the standard list.
    front_ = maintenance_ ? 1 : (list == 1 ? 1 : 0);
}

void TargetKoshuModel::selectStandard(int index)
{
    standardSelected_ = index >= 0 && index < int(standard_.size()) ? index : -1;
}

// Switching maintenance off leaves the added list in front until setFront or setNumber chooses
// again.
void TargetKoshuModel::setMaintenance(bool on)
{
    maintenance_ = on;
    if (on)
        front_ = 1;
}

// Standard types are searched first, so they win when a number is in both lists. Numbers are
// compared as text: "5" does not find "005". When neither list has it, both selections stay as
// they were and the standard list is asked to the front.
void TargetKoshuModel::setNumber(const QString &number)
{
    number_ = number.trimmed();
    for (int i = 0; i < int(standard_.size()); ++i) {
        if (standard_[std::size_t(i)].first == number_) {
            standardSelected_ = i;
            setFront(0);
            return;
        }
    }
    for (int i = 0; i < added_.count(); ++i) {
        if (added_.rows()[std::size_t(i)].column(0) == number_) {
            added_.Select(i);
            setFront(1);
            return;
        }
    }
    setFront(0);
}

TargetKoshuModel::Buttons TargetKoshuModel::buttons() const
{
    Buttons b;
    if (front_ == 1) {
        const int n = added_.count();
        const int p = added_.selected() + 1;
        b.add = true;
        b.edit = p > 0;
        b.remove = n > 0;
        b.up = n > 1 && p > 1;
        b.down = n > 1 && p < n;
        // Maintenance needs no choice, so OK is open even with an empty list; otherwise the list
        // in front must have a selected row.
        b.ok = maintenance_ || p > 0;
    } else {
        b.ok = maintenance_ || standardSelected_ >= 0;
    }
    return b;
}

// The added types are saved before anything is chosen, also when the choice is a standard type. A
// failed save returns false and leaves the earlier choice untouched.
bool TargetKoshuModel::Accept()
{
    if (!added_.Save())
        return false;
    chosenNumber_.clear();
    chosenSummary_.clear();
    if (maintenance_)
        return true;
    if (front_ == 0 && standardSelected_ >= 0) {
        chosenNumber_ = standard_[std::size_t(standardSelected_)].first;
        chosenSummary_ = standard_[std::size_t(standardSelected_)].second;
    } else if (front_ == 1 && added_.selected() >= 0) {
        // The number comes from the position, not from column 0, because the save has just
        // renumbered the rows while the working copy may still show the old number. A row moved
        // from second to first place gives "100" (or "600" under code 7), though it may still show
        // "101".
        chosenNumber_ = AddedKoshuNumber(added_.selected() + 1, standardCode_);
        chosenSummary_ = added_.selectedRow()->column(1);
    }
    return true;
}

} // namespace dt
