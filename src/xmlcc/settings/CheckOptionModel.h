// The rules of the two check option windows (civil and building works) without the window: one row
// per delivery file with its "check it" value and its "follow the guideline" value under "xmlchk",
// the select-all box over the rule boxes, the EveryCheck switch, the facility row that only some
// guidelines have, and what OK writes.
#pragma once

#include "xmlcc/settings/CheckSettingItems.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dt::xmlcc {

// A box's state: 0 unchecked, 1 checked, 2 grayed (a stored 2 shows grayed and is written back).
enum BoxState : int { Unchecked = 0, Checked = 1, Grayed = 2 };

struct OptionRowDef
{
    const char *label;
    const char *ruleCaption;
    const char *ruleValue;  // nullptr: never stored (the civil photo row)
    const char *checkValue; // nullptr likewise
};

// The rows of the civil (8) and the building-works (11) window.
const std::vector<OptionRowDef> &OptionRows(bool building);

// The settings window a row's "ユーザー設定..." button opens, and the standard code it is given.
enum class OptionCode { IndexC, DrawingS, DrawingF };
struct UserSettingTarget
{
    SettingsForm form;
    OptionCode code;
    bool isDrawingS = false;    // the civil drawings' window
    std::int32_t buildType = 0; // the building documents' window
};
// Nothing for the civil photo row, whose button is never enabled.
std::optional<UserSettingTarget> UserSettingTargetOf(bool building, int row, std::int32_t indexC);

class CheckOptionModel
{
public:
    explicit CheckOptionModel(bool building);

    bool Building() const { return building_; }
    int RowCount() const { return int(rows_.size()); }
    const OptionRowDef &Row(int r) const { return rows_[std::size_t(r)]; }

    // Reads every value (each defaults to 1); the civil photo row stays unchecked and disabled.
    void Load();
    // The IndexC code in force: in the civil window it enables the facility row for 2, 7 and 11 only
    // (its values are kept while it is disabled).
    void setIndexC(std::int32_t code);

    bool RowEnabled(int r) const { return enabled_[std::size_t(r)]; }
    int Rule(int r) const { return rule_[std::size_t(r)]; }
    int Check(int r) const { return check_[std::size_t(r)]; }
    int EveryCheck() const { return everyCheck_; }
    int SelectAll() const { return selectAll_; }

    // The user changed a rule box: the select-all box follows the enabled boxes.
    void setRule(int r, int state);
    // The user changed the select-all box: every rule box follows, disabled rows included.
    void setSelectAll(int state);
    void setCheck(int r, int state);
    void setEveryCheck(int state) { everyCheck_ = state; }

    // The row's "ユーザー設定..." button: available while the row does not follow the guideline.
    bool UserSettingEnabled(int r) const;
    // The row's "チェックする" box: editable only while EveryCheck is off and the row is enabled.
    bool CheckBoxEnabled(int r) const;

    // OK: the rule values, EveryCheck and the check values, in this order.
    void Save() const;

private:
    void updateSelectAll();
    bool isPhotoRow(int r) const { return !building_ && r == 7; }

    bool building_;
    std::vector<OptionRowDef> rows_;
    std::vector<int> rule_, check_;
    std::vector<bool> enabled_;
    int everyCheck_ = Checked;
    int selectAll_ = Checked;
};

} // namespace dt::xmlcc
