// The select-all box counts only the rule boxes the user can change: a row the guideline does not
// have (the facility row outside IndexC 2, 7 and 11, the civil photo row) neither checks nor clears
// it, though select-all still sets that row's box so that it follows when the row comes back.
#include "xmlcc/settings/CheckOptionModel.h"

#include "common/Guideline.h"
#include "xmlcc/settings/mdlCheckSettings.h"

namespace dt::xmlcc {

namespace {

// A row's position is its identity: UserSettingTargetOf switches on it, kFacilityRow is 4, and the
// constructor and isPhotoRow use 7. Moving or inserting a row means changing all of these.
const std::vector<OptionRowDef> kCivilRows = {
    {"工事情報 < &INDEX_C.XML >", "要領(案)に準拠", "ICDataCheck", "CheckEnabledIC"},
    {"打合せ簿 < &MEET.XML >", "要領(案)に準拠", "MEDataCheck", "CheckEnabledME"},
    {"施工計画書 < P&LAN.XML >", "要領(案)に準拠", "PLDataCheck", "CheckEnabledPL"},
    {"その他資料 < &OTHRS.XML >", "要領(案)に準拠", "OTDataCheck", "CheckEnabledOT"},
    {"設備図書 < F&ACILITY.XML >", "要領(案)に準拠", "FCDataCheck", "CheckEnabledFC"},
    {"発注図 < DRAWING&S.XML >", "基準(案)に準拠", "DSDataCheck", "CheckEnabledDS"},
    {"完成図 < DRAWING&F.XML >", "基準(案)に準拠", "DFDataCheck", "CheckEnabledDF"},
    {"写真管理 < &PHOTO.XML >", "基準(案)に準拠", nullptr, nullptr},
};

// Rows 1 to 9 keep the order of the document kinds, with the completion drawings set apart as row
// 10, so the kind can be derived from the row number.
const std::vector<OptionRowDef> kBuildingRows = {
    {"工事情報 < &INDEX_C.XML >", "要領(案)に準拠", "DataCheckB01", "CheckEnabledB01"},
    {"施工計画書 < P&LAN.XML >", "要領(案)に準拠", "DataCheckBPL", "CheckEnabledBPL"},
    {"工程表 < &SCHEDULE.XML >", "要領(案)に準拠", "DataCheckBSC", "CheckEnabledBSC"},
    {"打合せ簿 < &MEET.XML >", "要領(案)に準拠", "DataCheckBME", "CheckEnabledBME"},
    {"機材関係資料 < MAT&ERIAL.XML >", "要領(案)に準拠", "DataCheckBMR", "CheckEnabledBMR"},
    {"施工関係資料 < &PROCESS.XML >", "要領(案)に準拠", "DataCheckBPR", "CheckEnabledBPR"},
    {"検査関係資料 < I&NSPECT.XML >", "要領(案)に準拠", "DataCheckBIN", "CheckEnabledBIN"},
    {"発生材関係資料 < SAL&VAGE.XML >", "要領(案)に準拠", "DataCheckBSA", "CheckEnabledBSA"},
    {"保全に関する資料 < MAIN&T.XML >", "要領(案)に準拠", "DataCheckBMA", "CheckEnabledBMA"},
    {"その他資料 < &OTHRS.XML >", "要領(案)に準拠", "DataCheckBOT", "CheckEnabledBOT"},
    {"完成図 < DRAWING&F.XML >", "要領(案)に準拠", "DataCheckBDF", "CheckEnabledBDF"},
};

// Holds for the civil rows only; in the building rows index 4 is MATERIAL.XML, so setIndexC must
// leave that window alone.
constexpr int kFacilityRow = 4;

// A stored box: a missing value is 1; 0, 1 and 2 are states; any other number leaves the box as it
// was (unchecked at load).
int ReadBox(const char *name, int previous)
{
    const std::int32_t value = GetCheckSettingLong(kCheckSection, QString::fromUtf8(name), 1);
    return value >= 0 && value <= 2 ? int(value) : previous;
}

} // namespace

const std::vector<OptionRowDef> &OptionRows(bool building) { return building ? kBuildingRows : kCivilRows; }

std::optional<UserSettingTarget> UserSettingTargetOf(bool building, int row, std::int32_t indexC)
{
    if (building) {
        if (row == 0)
            return UserSettingTarget{SettingsForm::IndexB01, OptionCode::IndexC};
        // Rows 8 and 9 are the kinds 9 and 10: kind 8, the completion drawings, has a window of its own.
        if (row >= 1 && row <= 9)
            return UserSettingTarget{SettingsForm::Build01, OptionCode::IndexC, false, row <= 7 ? row : row + 1};
        if (row == 10)
            return UserSettingTarget{SettingsForm::DrawingB1, OptionCode::DrawingF};
        return std::nullopt;
    }
    const Guideline guideline = Guideline::OfIndexC(indexC);
    // The two families are asked separately, so a code in neither gets the IndexC02 window for row
    // 0 but Othrs03 for row 3.
    const bool family02 = guideline.IsFamily02();
    const bool index03 = guideline.IsFamily03();
    switch (row) {
    case 0: return UserSettingTarget{index03 ? SettingsForm::IndexC03 : SettingsForm::IndexC02, OptionCode::IndexC};
    case 1: return UserSettingTarget{SettingsForm::Meet03, OptionCode::IndexC};
    case 2: return UserSettingTarget{SettingsForm::Plan03, OptionCode::IndexC};
    case 3: return UserSettingTarget{family02 ? SettingsForm::Othrs02 : SettingsForm::Othrs03, OptionCode::IndexC};
    case 4: return UserSettingTarget{SettingsForm::Facility03, OptionCode::IndexC};
    // Rows 5 and 6 open the same window; the option code and the flag tell it which drawing file
    // is meant.
    case 5: return UserSettingTarget{SettingsForm::Drawing03, OptionCode::DrawingS, true};
    case 6: return UserSettingTarget{SettingsForm::Drawing03, OptionCode::DrawingF, false};
    default: return std::nullopt;
    }
}

// The state vectors take their size from rows_, which is declared before them and so is already
// filled. Every box starts unchecked until Load, and the facility row counts as enabled until
// setIndexC is called.
CheckOptionModel::CheckOptionModel(bool building)
    : building_(building), rows_(OptionRows(building)), rule_(rows_.size(), Unchecked),
      check_(rows_.size(), Unchecked), enabled_(rows_.size(), true)
{
    if (!building_)
        enabled_[7] = false;
}

// Load leaves enabled_ alone, so it may run before or after setIndexC; both recount the select-all
// box at the end.
void CheckOptionModel::Load()
{
    for (int r = 0; r < RowCount(); ++r) {
        // The photo row's value names are null, so there is nothing to look up.
        if (isPhotoRow(r))
            continue;
        rule_[std::size_t(r)] = ReadBox(rows_[std::size_t(r)].ruleValue, Unchecked);
        check_[std::size_t(r)] = ReadBox(rows_[std::size_t(r)].checkValue, Unchecked);
    }
    everyCheck_ = ReadBox("EveryCheck", Unchecked);
    updateSelectAll();
}

void CheckOptionModel::setIndexC(std::int32_t code)
{
    if (building_)
        return;
    // The recount is needed although no box changed, because the number of rows that must be
    // checked changes with this flag.
    enabled_[kFacilityRow] = Guideline::OfIndexC(code).HasFacility();
    updateSelectAll();
}

void CheckOptionModel::updateSelectAll()
{
    int checked = 0, disabled = 0;
    for (int r = 0; r < RowCount(); ++r) {
        if (!enabled_[std::size_t(r)])
            ++disabled;
        else if (rule_[std::size_t(r)] == Checked)
            ++checked;
    }
    // With 8 civil rows and only the photo row disabled, 7 checks give Checked, 3 give Grayed and
    // 0 give Unchecked; with the facility row disabled too, 6 are enough. A grayed rule box is not
    // counted as checked, so it keeps the whole from showing Checked.
    selectAll_ = checked == 0 ? Unchecked : checked < RowCount() - disabled ? Grayed : Checked;
}

void CheckOptionModel::setRule(int r, int state)
{
    rule_[std::size_t(r)] = state;
    updateSelectAll();
}

void CheckOptionModel::setSelectAll(int state)
{
    // A click on the grayed box always means "follow the guideline everywhere".
    const int v = state == Grayed ? Checked : state;
    for (int r = 0; r < RowCount(); ++r)
        rule_[std::size_t(r)] = v;
    // The box's own state is derived from the rows again, not taken from the argument, so it can't
    // disagree with them.
    updateSelectAll();
}

void CheckOptionModel::setCheck(int r, int state) { check_[std::size_t(r)] = state; }

// A grayed rule box also disables the button, since only the exact state Unchecked opens it.
bool CheckOptionModel::UserSettingEnabled(int r) const
{
    return enabled_[std::size_t(r)] && rule_[std::size_t(r)] == Unchecked;
}

// EveryCheck in its grayed state locks the row's box just as the checked state does.
bool CheckOptionModel::CheckBoxEnabled(int r) const { return enabled_[std::size_t(r)] && everyCheck_ == Unchecked; }

// Disabled rows are written too, so the facility row's values survive a save under a guideline
// without it. Only the photo row is passed over, by its null names.
void CheckOptionModel::Save() const
{
    for (int r = 0; r < RowCount(); ++r)
        if (rows_[std::size_t(r)].ruleValue)
            SaveCheckSetting(kCheckSection, QString::fromUtf8(rows_[std::size_t(r)].ruleValue), rule_[std::size_t(r)]);
    SaveCheckSetting(kCheckSection, QStringLiteral("EveryCheck"), everyCheck_);
    for (int r = 0; r < RowCount(); ++r)
        if (rows_[std::size_t(r)].checkValue)
            SaveCheckSetting(kCheckSection, QString::fromUtf8(rows_[std::size_t(r)].checkValue), check_[std::size_t(r)]);
}

} // namespace dt::xmlcc
