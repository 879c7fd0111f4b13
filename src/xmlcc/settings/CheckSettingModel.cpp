// The settings windows read and write through the check settings store, as the engine does, so a
// value reads the same in the window and in a run. A stored value that is not 0, 1 or 2 leaves its
// box unchecked; OK then writes what the window showed.
#include "xmlcc/settings/CheckSettingModel.h"

#include "common/mdlStandardVersion.h"
#include "common/mdlValueRules.h"
#include "exchange/mdlXMLBuild.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <algorithm>

namespace dt::xmlcc {

namespace {

// Windows that serve two families show the other family's items unchecked and disabled; the others
// do not have them.
bool ServesTwoFamilies(SettingsForm form)
{
    return form == SettingsForm::Drawing03 || form == SettingsForm::Meet03 || form == SettingsForm::Plan03
           || form == SettingsForm::Facility03;
}

// The labels that stand above an item: in the building drawings' window they say that the items
// below apply only to drawings delivered as electronic files.
struct Note
{
    // The form and the control name together pick the row. The control is compared as text with
    // the item's own, so renaming it in the item table without changing it here drops the note.
    SettingsForm form;
    const char *control;
    const char *text;
};
constexpr Note kNotes[] = {
    {SettingsForm::DrawingB1, "chkInfo(10)", "※以下、電子成果物の有無が「1」の場合のみ "},
    {SettingsForm::DrawingB1, "chkOrg(0)", "※以下、電子成果物の有無が「1」の場合のみ "},
};

} // namespace

// def_ is declared first in the class, and standardType_ and state_ are built from it, so that
// order must be kept. It is a reference: the form definition has to outlive the model. The codes
// must not be empty, as front() supplies the starting code. Until LoadCheckSetting runs, the
// states are 0 rather than the guideline values.
CheckSettingModel::CheckSettingModel(SettingsForm form)
    : def_(SettingsFormOf(form)), standardType_(def_.codes.front()), state_(def_.items->size(), 0),
      fileTypes_(FileTypesDefault())
{
}

// Besides the default, the value tells whether the item belongs to the family at all: kNotInFamily
// (-1) has to be ruled out through ItemAvailable before the result serves as a state or a default.
std::int16_t CheckSettingModel::guidelineValue(const SettingItem &item) const
{
    return UsesFamily03Column(def_.form, standardType_) ? item.value03 : item.value02;
}

void CheckSettingModel::LoadCheckSetting(std::int32_t code)
{
    const auto &codes = def_.codes;
    // The code has to be settled before Key() and guidelineValue() are called, since both choose
    // the family from standardType_.
    standardType_ = std::find(codes.begin(), codes.end(), code) != codes.end() ? code : codes.front();
    const QString key = Key();
    // Clearing first leaves unavailable items at 0, and no state of an earlier load survives when
    // the key is empty.
    std::fill(state_.begin(), state_.end(), 0);
    fileTypes_ = FileTypesDefault();
    for (int i = 0; i < ItemCount(); ++i) {
        if (!ItemAvailable(i) || key.isEmpty())
            continue;
        const SettingItem &item = Item(i);
        const QString name = QString::fromLatin1(item.name);
        const std::int16_t guideline = guidelineValue(item);
        if (item.kind == ItemKind::FileTypes) {
            // An empty stored list stays empty: only a missing one falls back to the default.
            fileTypes_ = VariantToText(GetCheckSetting(key, name, FileTypesDefault()));
            continue;
        }
        bool ok = true;
        const std::int32_t value = GetCheckSettingLong(key, name, guideline, &ok);
        const std::int32_t last = item.kind == ItemKind::NumberFormat ? 3 : 2;
        // A format starts at 1 and a box at 0, and whatever falls outside becomes 0: a stored 3 is
        // kept for the format but leaves a box unchecked, while a stored 2 keeps the box grey.
        const std::int32_t first = item.kind == ItemKind::NumberFormat ? 1 : 0;
        state_[std::size_t(i)] = ok && value >= first && value <= last ? int(value) : 0;
    }
}

QString CheckSettingModel::StandardTypeName() const
{
    if (def_.form == SettingsForm::Drawing03 || def_.form == SettingsForm::DrawingB1)
        return GetCadStandardName(standardType_);
    return GetDeliveryGuidelineName(standardType_);
}

QString CheckSettingModel::Caption() const
{
    if (def_.form == SettingsForm::Drawing03)
        return isDrawingS_ ? QStringLiteral("図面管理ファイル[発注図]のデータチェック設定")
                           : QStringLiteral("図面管理ファイル[完成図]のデータチェック設定");
    const QString caption = QString::fromUtf8(def_.caption);
    if (def_.form == SettingsForm::Build01) {
        const QString title = GetBuildKindTitle(buildType_);
        if (!title.isEmpty())
            return caption + QStringLiteral(" (") + title + QLatin1Char(')');
    }
    return caption;
}

// The suffix comes from the same family test as guidelineValue(), so the key and the defaults read
// under it belong together: ordering drawings in the 03 column give DRAWINGS03, completion
// drawings in the other column DRAWINGF02. The building forms return early because no family
// suffix is added to their keys.
QString CheckSettingModel::Key() const
{
    QString stem;
    switch (def_.form) {
    case SettingsForm::IndexB01: return kCheckSection + QStringLiteral("\\INDEX_B01");
    case SettingsForm::DrawingB1: return BuildSettingsKey(8);
    case SettingsForm::Build01: return BuildSettingsKey(buildType_);
    case SettingsForm::IndexC03:
    case SettingsForm::IndexC02: stem = QStringLiteral("INDEX_C"); break;
    case SettingsForm::Drawing03: stem = isDrawingS_ ? QStringLiteral("DRAWINGS") : QStringLiteral("DRAWINGF"); break;
    case SettingsForm::Meet03: stem = QStringLiteral("MEET"); break;
    case SettingsForm::Plan03: stem = QStringLiteral("PLAN"); break;
    case SettingsForm::Facility03: stem = QStringLiteral("FACILITY"); break;
    case SettingsForm::Othrs03:
    case SettingsForm::Othrs02: stem = QStringLiteral("OTHRS"); break;
    }
    return kCheckSection + QLatin1Char('\\') + stem
           + (UsesFamily03Column(def_.form, standardType_) ? QStringLiteral("03") : QStringLiteral("02"));
}

int CheckSettingModel::IndexOf(const QString &name) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (ItemVisible(i) && QLatin1String(Item(i).name) == name)
            return i;
    return -1;
}

// Codes5And7 is not tested here: for other codes such an item keeps its place in the window and is
// only disabled, through ItemAvailable.
bool CheckSettingModel::ItemVisible(int i) const
{
    const SettingItem &item = Item(i);
    if (item.scope == ItemScope::OrderingDrawings && !isDrawingS_)
        return false;
    return ServesTwoFamilies(def_.form) || guidelineValue(item) != kNotInFamily;
}

bool CheckSettingModel::ItemAvailable(int i) const
{
    const SettingItem &item = Item(i);
    if (guidelineValue(item) == kNotInFamily)
        return false;
    switch (item.scope) {
    case ItemScope::OrderingDrawings: return isDrawingS_;
    case ItemScope::Codes5And7: return standardType_ == 5 || standardType_ == 7;
    case ItemScope::All: break;
    }
    return true;
}

bool CheckSettingModel::ItemEnabled(int i) const
{
    if (!ItemAvailable(i))
        return false;
    const char *follows = Item(i).follows;
    if (!follows)
        return true;
    const int box = IndexOf(QLatin1String(follows));
    // Only 1 enables the follower; a grey box (2) does not, nor does a name that no visible row
    // carries. A disabled follower keeps its state and is still reset and saved, because ResetTab
    // and Save ask ItemAvailable instead.
    return box >= 0 && State(box) == 1;
}

QString CheckSettingModel::NoteAbove(int i) const
{
    for (const Note &note : kNotes)
        if (note.form == def_.form && QLatin1String(note.control) == QLatin1String(Item(i).control))
            return QString::fromUtf8(note.text);
    return QString();
}

bool CheckSettingModel::TabAvailable(int tab) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (Item(i).tab == tab && ItemAvailable(i))
            return true;
    return false;
}

QString CheckSettingModel::ShownFileTypes(const QString &types)
{
    return QString(types).replace(QLatin1Char('|'), QStringLiteral(", "));
}

QString CheckSettingModel::ResetQuestion(int tab) const
{
    if (tab < 1 || tab > int(def_.tabs.size()))
        return QString();
    return QLatin1Char('\'') + QString::fromUtf8(def_.tabs[std::size_t(tab - 1)])
           + (def_.buildingWording ? QStringLiteral("' の内容を要領・基準(案)に沿った初期設定に戻します。")
                                   : QStringLiteral("' の設定をリセットします。"));
}

void CheckSettingModel::ResetTab(int tab)
{
    for (int i = 0; i < ItemCount(); ++i) {
        const SettingItem &item = Item(i);
        if (item.tab != tab || !ItemAvailable(i))
            continue;
        // A row whose reset is not kResetToValue (-2) goes back to that number itself, which can
        // differ from the default LoadCheckSetting uses.
        if (item.kind == ItemKind::FileTypes)
            fileTypes_ = FileTypesDefault();
        else
            state_[std::size_t(i)] = item.reset == kResetToValue ? guidelineValue(item) : item.reset;
    }
}

// Key() is worked out anew here, so calling setIsDrawingS or setBuildType after the load can send
// the loaded states to a different key; load again after such a change. Unavailable items are
// skipped, which leaves their stored values as they were.
void CheckSettingModel::Save() const
{
    const QString key = Key();
    if (key.isEmpty())
        return;
    for (int i = 0; i < ItemCount(); ++i) {
        if (!ItemAvailable(i))
            continue;
        const SettingItem &item = Item(i);
        const QString name = QString::fromLatin1(item.name);
        if (item.kind == ItemKind::FileTypes)
            SaveCheckSetting(key, name, fileTypes_);
        else
            SaveCheckSetting(key, name, QString::number(State(i)));
    }
}

} // namespace dt::xmlcc
