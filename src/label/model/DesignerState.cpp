// The designer's settings in the registry and the texts of its save question and error box.
#include "label/model/DesignerState.h"

#include "common/basRegCtrl2.h"

namespace dt::label {

namespace {

// Ties the designer's persistent options to its state and chooses the wording and file names that
// depend on that state. The step table drives both loading and saving: an entry's index is also
// the index in KeyMoveSteps, so the order plain, Shift, Ctrl must stay the same in both.
// Everything else here works from its arguments or a single setting and keeps nothing between
// calls.
struct StepSetting
{
    const char *name;
    const char *defaultText;
};
constexpr std::array<StepSetting, 3> kSteps = {{{"KeyMvNoShift", "283.5"}, {"KeyMvShift", "5.67"}, {"KeyMvCtrl", "5.67"}}};

const QString kOptionsSection = QStringLiteral("Options");
const QString kVirusSoftSection = QStringLiteral("Label\\VirusSoft");
const QString kSoftNameValue = QStringLiteral("SoftName");

} // namespace

QString DefaultLayoutNameFor(std::int32_t showType)
{
    return showType == kShowTypeDesignWork ? QStringLiteral("GDefault.tvd") : QStringLiteral("KDefault.tvd");
}

QString ProjectLayoutNameFor(std::int32_t showType)
{
    return showType == kShowTypeDesignWork ? QStringLiteral("Glblstl.tvd") : QStringLiteral("Klblstl.tvd");
}

void LoadDesignerOptions(DesignerState &state)
{
    for (size_t i = 0; i < kSteps.size(); ++i) {
        const QString text = GetRegistryValue(kLabelEditorKey, kOptionsSection, QString::fromLatin1(kSteps[i].name),
                                              QString::fromLatin1(kSteps[i].defaultText))
                                 .toString()
                                 .trimmed();
        bool ok = false;
        const float value = text.toFloat(&ok);
        // A failed parse skips the assignment, so a state that has just been created keeps 0 for
        // that step, not the default text's value.
        if (ok)
            state.KeyMoveSteps[i] = value;
    }
}

void SaveDesignerOptions(const DesignerState &state)
{
    // Seven significant digits hide the float's rounding error: 5.67 held as 5.6700001 is written
    // as "5.67" and reads back as the same float.
    for (size_t i = 0; i < kSteps.size(); ++i)
        SetRegistryValue(kLabelEditorKey, kOptionsSection, QString::fromLatin1(kSteps[i].name),
                         QString::number(double(state.KeyMoveSteps[i]), 'g', 7));
}

QString ReadVirusSoftName()
{
    return GetRegistryValue(kLabelEditorKey, kVirusSoftSection, kSoftNameValue, QString()).toString();
}

void WriteVirusSoftName(const QString &name)
{
    // Blanks alone name no checker.
    if (QString(name).remove(QLatin1Char(' ')).isEmpty())
        return;
    // The name is stored as given, with its blanks; the check above strips them from a copy only.
    SetRegistryValue(kLabelEditorKey, kVirusSoftSection, kSoftNameValue, name);
}

QString CloseLayoutQuestion(const QString &currentSheetName)
{
    // The comparison respects letter case, so a sheet called "Design" is asked about by its name.
    const QString first = !currentSheetName.isEmpty() && currentSheetName != QStringLiteral("DESIGN")
                              ? currentSheetName + QStringLiteral("は変更されています。")
                              : QStringLiteral("レイアウトは変更されています。");
    return first + QStringLiteral("\r\n保存しますか?");
}

std::optional<QString> TrappedErrorText(long number, const QString &description)
{
    // The description is used only for 20477, which adds a hint below it, and for numbers without
    // a case. An empty description there still gives a text, not nullopt, so a caller must test
    // for the missing value and not for emptiness.
    switch (number) {
    case 0:
    case 32755:
        return std::nullopt;
    case 6: return QStringLiteral("入力データが不正です。計算は正しく行われませんでした。");
    case 7: return QStringLiteral("メモリが不足しています。\r他のウインドウを閉じてもう一度実行してください。");
    case 52:
    case 64: return QStringLiteral("ファイル名が正しくありません。");
    case 53: return QStringLiteral("ファイルが見つかりません。");
    case 54: return QStringLiteral("このアクセスモードではファイルを開けません。");
    case 55: return QStringLiteral("ファイルは既に開いています。");
    case 57: return QStringLiteral("ディスクがいっぱいです。");
    case 68: return QStringLiteral("デバイスが準備されていません。");
    case 71: return QStringLiteral("ディスクが準備されていません。");
    case 76: return QStringLiteral("指定されたパスが存在しません。");
    case 20477: return description + QStringLiteral("\rファイル名、ディレクトリが正しいか確認して下さい。");
    }
    return description;
}

} // namespace dt::label
