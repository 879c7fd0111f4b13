// The target work types of a drawing folder: the fixed list of its drawing standard and the project's
// added types, numbered by their place in the list (100, 101 … or 600, 601 … under the agricultural
// standard). Saving the added list renumbers it and moves the drawings that named a type whose number
// changed; a type that drawings still name cannot be deleted, and a value the rules do not know is
// left as it is. The rules of the list dialog without its window.
#pragma once

#include "dialogs/SubListModel.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace dt {

// The number of the added type at a 1-based position: at least three digits.
QString AddedKoshuNumber(int position, std::int32_t standardCode);
// The leading decimal number of a stored work type; 0 for none.
std::int32_t KoshuLeadingNumber(const QString &stored);

// The added list's description for a folder (0 ordering drawings, else completion drawings).
SubListSpec AddedKoshuListSpec(int folderType);

// Rewrites the folder's added types in list order and moves the drawings whose type was renumbered,
// in one transaction; false when nothing was written (the user told).
bool SaveAddedKoshu(int folderType, const std::vector<SubListRow> &rows);

// The dialog's state: the standard list, the added list, which of them is in front and selected.
class TargetKoshuModel
{
public:
    explicit TargetKoshuModel(int folderType = 0);

    int folderType() const { return folderType_; }
    std::int32_t standardCode() const { return standardCode_; }
    // A different folder reads both lists again and selects the number again.
    void setFolderType(int folderType);

    const std::vector<std::pair<QString, QString>> &standard() const { return standard_; }
    SubListModel &added() { return added_; }
    const SubListModel &added() const { return added_; }

    // 0 the standard list in front, 1 the added list.
    int front() const { return front_; }
    void setFront(int list);
    int standardSelected() const { return standardSelected_; }
    void selectStandard(int index);

    bool maintenance() const { return maintenance_; }
    // Maintenance shows only the added list.
    void setMaintenance(bool on);

    QString number() const { return number_; }
    // The trimmed number; selects it in the standard list, else in the added list (standard list in
    // front when neither holds it).
    void setNumber(const QString &number);

    struct Buttons
    {
        bool add = false, edit = false, remove = false, up = false, down = false, ok = false;
        bool operator==(const Buttons &) const = default;
    };
    Buttons buttons() const;

    // OK: saves the added list; in pick mode the chosen type's number (renumbered) and summary.
    // False when the save failed.
    bool Accept();
    QString chosenNumber() const { return chosenNumber_; }
    QString chosenSummary() const { return chosenSummary_; }

private:
    void load();

    int folderType_ = 0;
    std::int32_t standardCode_ = 0;
    std::vector<std::pair<QString, QString>> standard_;
    SubListModel added_;
    int front_ = 0;
    int standardSelected_ = -1;
    bool maintenance_ = false;
    QString number_;
    QString chosenNumber_;
    QString chosenSummary_;
};

} // namespace dt
