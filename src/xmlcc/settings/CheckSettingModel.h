// The rules of every per-document check settings window without the window: which of the form's
// items stand in the window and which the code's family and the document make available, what loads
// from the registry, what a tab reset puts back, and what OK writes (every available value, changed
// or not). The window only shows this model and hands it the user's clicks.
#pragma once

#include "xmlcc/settings/CheckSettingItems.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace dt::xmlcc {

class CheckSettingModel
{
public:
    explicit CheckSettingModel(SettingsForm form);

    const SettingsFormDef &Form() const { return def_; }

    // Set before LoadCheckSetting: the civil drawings' kind and the building document kind.
    void setIsDrawingS(bool orderingDrawings) { isDrawingS_ = orderingDrawings; }
    bool IsDrawingS() const { return isDrawingS_; }
    void setBuildType(std::int32_t kind) { buildType_ = kind; }
    // The building kind; the building completion drawings' window answers 8.
    std::int32_t BuildType() const { return def_.form == SettingsForm::DrawingB1 ? 8 : buildType_; }

    // Normalises the code (one the window does not accept becomes its first), chooses the key and
    // the family, and reads every available value with its guideline value as default.
    void LoadCheckSetting(std::int32_t code);
    std::int32_t StandardType() const { return standardType_; }
    QString StandardTypeName() const;
    QString Caption() const;
    // "xmlchk\MEET03"; empty for a building kind outside 1 to 10 (nothing is read or written then).
    QString Key() const;

    int ItemCount() const { return int(def_.items->size()); }
    const SettingItem &Item(int i) const { return (*def_.items)[std::size_t(i)]; }
    // The item's row index by value name (the first one that stands in the window), -1 when none.
    int IndexOf(const QString &name) const;
    // The item stands in this window (a window of one family lacks the other family's items; the
    // completion drawings hide the special-provision items).
    bool ItemVisible(int i) const;
    // The item belongs to the family and the document: it is read, reset and written.
    bool ItemAvailable(int i) const;
    // Available, and the box it follows (if any) is checked.
    bool ItemEnabled(int i) const;
    // The label shown above the item (the building drawings' note on the electronic deliverable).
    QString NoteAbove(int i) const;
    bool TabAvailable(int tab) const;

    // A box: 0, 1 or 2 (grey). The number format: its entry 1 to 3, 0 when none is chosen.
    int State(int i) const { return state_[std::size_t(i)]; }
    void setState(int i, int state) { state_[std::size_t(i)] = state; }
    QString FileTypes() const { return fileTypes_; }
    void setFileTypes(const QString &types) { fileTypes_ = types; }
    // The list as the window shows it: "P21, SFC".
    static QString ShownFileTypes(const QString &types);

    // The question asked before a tab reset, and the reset itself (guideline values of the tab's
    // available items; nothing is written).
    QString ResetQuestion(int tab) const;
    void ResetTab(int tab);

    // OK: writes every available value under the key.
    void Save() const;

private:
    std::int16_t guidelineValue(const SettingItem &item) const;

    const SettingsFormDef &def_;
    bool isDrawingS_ = false;
    std::int32_t buildType_ = 0;
    std::int32_t standardType_;
    std::vector<int> state_;
    QString fileTypes_;
};

} // namespace dt::xmlcc
