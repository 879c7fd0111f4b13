// The templates a command may start a file from: the registered CD-label templates (the install
// folder's default label layout) and the delivery-statement templates (none are registered: the
// statement always starts from its shipped workbook). A command asks which one to use; the user
// chooses only when more than one is registered.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace dt {

// One registered label template.
struct LabelTemplateInfo
{
    QString name;     // shown in the chooser
    QString fileName; // the template's file name
    QString fullPath; // handed back by the chooser
    int listed = 0;   // 0: not shown in the chooser
    std::int32_t number = 0;
    friend bool operator==(const LabelTemplateInfo &, const LabelTemplateInfo &) = default;
};

// The list types of the chooser.
inline constexpr std::int32_t kTemplateListLabel = 1;
inline constexpr std::int32_t kTemplateListStatement = 0;

// The registered label templates: the install folder's Style\KDEFAULT.TVD when it exists (as a
// file or a folder), else none. Always true.
bool GetDefaultLabelTemplate(std::int32_t &count, std::vector<LabelTemplateInfo> &list);

// The templates registered for a list type (1: CD labels; any other value: delivery statements).
std::vector<LabelTemplateInfo> RegisteredFileTemplates(std::int32_t listType);

// What the chooser shows for a list type: its caption, the text above the list and its rows (the
// listed records, in record order).
struct FileTemplateList
{
    QString caption;
    QString title;
    std::vector<LabelTemplateInfo> rows;
};
FileTemplateList LoadFileTemplateList(std::int32_t listType);

// The template a command starts from: empty when none is registered (the command's own default),
// the one registered template, or the one the chooser returns when several are; std::nullopt when
// the user cancelled the chooser (the command stops).
using FileTemplateChooser = std::function<std::optional<QString>(std::int32_t listType)>;
std::optional<QString> ChooseFileTemplate(std::int32_t listType, const std::vector<LabelTemplateInfo> &registered,
                                          const FileTemplateChooser &chooser);

} // namespace dt
