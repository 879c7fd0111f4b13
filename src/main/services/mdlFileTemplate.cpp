// The registered templates and the choice among them; the chooser window lives in
// frmSelectFileTemplate.
#include "services/mdlFileTemplate.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"

namespace dt {

// Gathers the registered templates of a kind and settles which one a command starts from.
// GetDefaultLabelTemplate feeds RegisteredFileTemplates, and LoadFileTemplateList adds the window
// texts and drops the records not meant for display. ChooseFileTemplate works on the list its
// caller passes in and turns to the chooser only for two or more records.
bool GetDefaultLabelTemplate(std::int32_t &count, std::vector<LabelTemplateInfo> &list)
{
    count = 0;
    list.clear();
    const QString fileName = QStringLiteral("KDEFAULT.TVD");
    const QString fullPath = GetAppPath() + QStringLiteral("\\Style\\") + fileName;
    if (PathExists(fullPath)) {
        // The two closing numbers are listed and number, in member order; a listed of 0 would hide
        // the row from the chooser.
        list.push_back({QStringLiteral("国土交通省 工事完成図書の電子納品要領(案)"), fileName, fullPath, 1, 1});
        count = 1;
    }
    return true;
}

std::vector<LabelTemplateInfo> RegisteredFileTemplates(std::int32_t listType)
{
    std::vector<LabelTemplateInfo> list;
    if (listType == kTemplateListLabel) {
        std::int32_t count = 0;
        GetDefaultLabelTemplate(count, list);
    }
    return list;
}

FileTemplateList LoadFileTemplateList(std::int32_t listType)
{
    FileTemplateList shown;
    if (listType == kTemplateListLabel) {
        shown.caption = QStringLiteral("CD ラベル一覧");
        shown.title = QStringLiteral("登録されている CD ラベル テンプレートの一覧です。");
    } else {
        shown.caption = QStringLiteral("納品書一覧");
        shown.title = QStringLiteral("登録されている納品書テンプレートの一覧です。");
    }
    for (const LabelTemplateInfo &record : RegisteredFileTemplates(listType))
        if (record.listed != 0)
            shown.rows.push_back(record);
    return shown;
}

std::optional<QString> ChooseFileTemplate(std::int32_t listType, const std::vector<LabelTemplateInfo> &registered,
                                          const FileTemplateChooser &chooser)
{
    // An empty path means "use the default" and lets the command go on, unlike std::nullopt, which
    // stops it.
    if (registered.empty())
        return QString();
    if (registered.size() == 1)
        return registered.front().fullPath;
    // Several templates and no chooser count as a cancel.
    if (!chooser)
        return std::nullopt;
    return chooser(listType);
}

} // namespace dt
