// The drawing folders and the special-provision files as the main window's category modules:
// which drawing or special-provision operation a command runs for the selection. Drawings have no
// record nodes and no original files; special-provision files have no grid either.
#include "categories/DrawingCategory.h"

#include "categories/CategoryModule.h"
#include "categories/CategoryServices.h"
#include "common/CString.h"
#include "categories/mdlRuleDrawing.h"
#include "categories/mdlRuleSpec.h"

namespace dt {

namespace {

// Folds the scope's table code to the two this module passes on: 27 stays 27, and everything else,
// a code of 0 for example, becomes 31. The methods below that take a scope's code go through here,
// so the drawing functions get no third value from them.
int codeOf(const CategoryScope &scope) { return scope.tableCode == 27 ? 27 : 31; }

// Keeps no drawing state of its own: each call brings its scope, and the code taken from it picks
// the table, so one instance serves both drawing folders.
class DrawingModule : public CategoryModule
{
public:
    // Only the feedback reference is kept from the services, so the object behind it must outlive
    // the module.
    explicit DrawingModule(const CategoryServices &services) : feedback_(services.feedback) {}

    std::int32_t Count(const CategoryScope &scope) override { return CountDrawings(codeOf(scope)); }
    void List(const CategoryScope &scope, ListSink &sink) override { ReadDrawingList(codeOf(scope), sink); }
    std::optional<ListRow> Row(std::int32_t id, const CategoryScope &scope) override
    {
        return RefreshDrawingListItem(id, codeOf(scope));
    }
    GridContent Grid(std::int32_t id, const CategoryScope &scope) override { return FillDrawingGrid(id, codeOf(scope)); }
    // The record id is ignored: the choices depend on the grid row and the table code alone.
    QString GridChoices(std::int32_t, int row, const CategoryScope &scope) override
    {
        return SetDrawingGridComboList(row, codeOf(scope));
    }
    void ReloadChoices(const CategoryScope &) override { LoadDrawingCandidateLists(); }
    // The record as it stands now, in the form SaveGridValue takes back as `seen` to check before
    // it writes.
    std::optional<ConfirmedRecord> GridTarget(std::int32_t id, const CategoryScope &scope) override
    {
        return drawing::Seen(drawing::KindOf(codeOf(scope)), id);
    }
    GridSave SaveGridValue(std::int32_t id, int row, const QString &value, const CategoryScope &scope,
                           const std::optional<ConfirmedRecord> &seen) override
    {
        const drawing::Kind &kind = drawing::KindOf(codeOf(scope));
        // The step copies the seen record but refers to `kind`, so it may run only while that
        // object lives. Without a seen record the step is empty and no check is handed on.
        const ConfirmStep confirm = seen ? ConfirmStep([&kind, s = *seen] { drawing::CheckSeen(kind, s); }) : ConfirmStep();
        return SaveDrawingGrid(feedback_, id, row, value, codeOf(scope), confirm);
    }
    // A drawing folder makes a drawing; drawings have no nodes to make one beside.
    RecordChange NewRecord(const CategoryItem &folder) override
    {
        if (folder.kind != ItemKind::Folder)
            return {};
        return NewDrawing(feedback_, QString(), QString(), codeOf(folder.scope));
    }
    // The request goes on whole, without codeOf, so a table code other than 27 is not turned into
    // 31 here.
    RecordChange AddFiles(const AddFilesRequest &request) override { return AddDrawingFiles(feedback_, request); }
    std::optional<ConfirmedRecord> FilesTarget(const AddFilesRequest &request) override { return DrawingFilesTarget(request); }
    // A drawing row of the list; the folder itself is never deleted.
    RecordChange Delete(const CategoryItem &item) override
    {
        if (item.kind != ItemKind::Record)
            return {};
        return DeleteDrawing(feedback_, item.recordId, codeOf(item.scope));
    }
    RecordChange RenumberRecords(const RenumberMap &map, const CategoryScope &scope, const ShownRows &shown) override
    {
        return RenumberDrawings(feedback_, map, codeOf(scope), shown);
    }

private:
    ui::Feedback &feedback_;
};

// The scope is ignored throughout, as these files form a single list. Grid and new-record commands
// are not overridden and get whatever CategoryModule answers.
class SpecModule : public CategoryModule
{
public:
    explicit SpecModule(const CategoryServices &services) : feedback_(services.feedback) {}

    std::int32_t Count(const CategoryScope &) override { return CountSpecFiles(); }
    void List(const CategoryScope &, ListSink &sink) override { ReadSpecFileList(sink); }
    std::optional<ListRow> Row(std::int32_t id, const CategoryScope &) override { return RefreshSpecListItem(id); }
    // Every chosen file becomes a special-provision file, whatever is selected in the list.
    RecordChange AddFiles(const AddFilesRequest &request) override
    {
        // Paths are added in the order of the request, and an empty request still reaches
        // AddSpecFiles, with an empty list.
        CString files;
        for (const QString &path : request.files)
            files.Add(path);
        return AddSpecFiles(feedback_, files);
    }
    RecordChange Delete(const CategoryItem &item) override
    {
        if (item.kind != ItemKind::Record)
            return {};
        // The delete takes a list of ids; a command from here always passes exactly one.
        return DeleteSpecFiles(feedback_, {item.recordId});
    }
    RecordChange RenumberRecords(const RenumberMap &map, const CategoryScope &, const ShownRows &shown) override
    {
        return RenumberSpecFiles(feedback_, map, shown);
    }

private:
    ui::Feedback &feedback_;
};

} // namespace

// Each category key gets its own module, held by shared pointer; both are built from the same
// services and so report through the same feedback.
void RegisterDrawingModules(const CategoryServices &services)
{
    RegisterCategoryModule(QLatin1String(category::Drawings), std::make_shared<DrawingModule>(services));
    RegisterCategoryModule(QLatin1String(category::Spec), std::make_shared<SpecModule>(services));
}

} // namespace dt
