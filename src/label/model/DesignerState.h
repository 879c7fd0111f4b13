// The label designer's state, settings and small rules: the open layout and the sheets read for
// copying, the label data, which file and sheet are open and whether they changed, the arrow-key
// steps kept in the settings, and the texts of the save question and of the designer's error box.
// One state per designer; the window owns it and hands it to whatever works on the layout.
#pragma once

#include "label/model/LabelProjectData.h"
#include "label/model/LayoutSheets.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace dt::label {

// ShowType 2 is a design-work project (design.dt, tGYOMU, GDefault.tvd, Glblstl.tvd); any other
// value a construction project (index.dt, tKOJI, KDefault.tvd, Klblstl.tvd).
inline constexpr std::int32_t kShowTypeConstruction = 1;
inline constexpr std::int32_t kShowTypeDesignWork = 2;

// The designer's registry key below the maker's key, and the key of its own sections.
inline const QString kLabelEditorKey = QStringLiteral("Gantrel\\3.0\\LabelEditor");
inline const QString kLabelSettingsKey = kLabelEditorKey + QStringLiteral("\\Label");

// The shipped default layout and the project's layout file of a kind of project.
QString DefaultLayoutNameFor(std::int32_t showType);
QString ProjectLayoutNameFor(std::int32_t showType);
// The template whose sheets 1 to 4 seed new sheets of the four kinds.
inline const QString kTemplateLayoutName = QStringLiteral("Tempstl.tvd");

struct DesignerState
{
    std::int32_t ShowType = 0;
    // The project folder with a trailing separator; empty when the designer works without a project.
    QString ProjectFolder;
    CDesignSheets LayoutSheets;
    CDesignSheets ImportSheets;
    LabelProjectData LabelData;
    QString CurrentLayoutFile;
    QString CurrentSheetName;
    bool LayoutChanged = false;
    QString DefaultLayoutName, ProjectLayoutName;
    // The layout a project without its own label starts from; empty: the default layout of the
    // install folder's style folder.
    QString TemplateFile;
    // Arrow-key steps in twips: plain, with Shift, with Ctrl.
    std::array<float, 3> KeyMoveSteps{};
    std::int16_t DialogAction = 0;
    bool PropertyWindowShown = false;
    // The workspace in which the label data is read from the project database.
    dao::WorkspacePtr DataWorkspace;

    bool IsDesignWork() const { return ShowType == kShowTypeDesignWork; }
};

// Reads the three arrow-key steps (Options\KeyMvNoShift "283.5", KeyMvShift "5.67", KeyMvCtrl
// "5.67"); a value that is not a number leaves its step as it was.
void LoadDesignerOptions(DesignerState &state);
// Writes the three steps back as text.
void SaveDesignerOptions(const DesignerState &state);

// The virus checker named in the last saved layout (Label\VirusSoft\SoftName), and its store,
// which leaves the value alone when the name is only blanks.
QString ReadVirusSoftName();
void WriteVirusSoftName(const QString &name);

// The save question asked before a changed layout is closed (title kDesignerTitle, warning icon,
// Yes, No and Cancel): the sheet's name followed by "は変更されています。" when a sheet other than
// "DESIGN" is current, else "レイアウトは変更されています。", then a line break and "保存しますか?".
inline const QString kDesignerTitle = QStringLiteral("ラベル作成");
QString CloseLayoutQuestion(const QString &currentSheetName);

// What the designer's error box shows for a fault: the Japanese text of the frequent numbers or the
// fault's own description, without its number; nothing for 0 and for a cancelled dialog (32755).
std::optional<QString> TrappedErrorText(long number, const QString &description);

} // namespace dt::label
