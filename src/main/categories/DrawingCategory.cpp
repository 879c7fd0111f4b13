// The drawing folders and the special-specification files as the main window's category modules.
#include "DrawingCategory.h"

#include "CategoryModule.h"
#include "mdlRuleDrawing.h"
#include "mdlRuleSpec.h"

namespace dt {

namespace {

int codeOf(const CategoryScope &scope) { return scope.tableCode == 27 ? 27 : 31; }

class DrawingModule : public CategoryModule
{
public:
    std::int32_t Count(const CategoryScope &scope) override { return CountDrawings(codeOf(scope)); }
    void FillList(QTreeWidget *docList, const CategoryScope &scope) override { FillDrawingList(docList, codeOf(scope)); }
    void FillGrid(DetailGrid *grid, std::int32_t id, const CategoryScope &scope) override
    {
        FillDrawingGrid(id, grid, codeOf(scope));
    }
    void SetGridComboList(DetailGrid *grid, const CategoryScope &scope) override
    {
        SetDrawingGridComboList(grid, codeOf(scope));
    }
    void SaveGrid(DetailGrid *grid, std::int32_t id, int rowIndex, QString &value, bool &refused,
                  const CategoryScope &scope) override
    {
        SaveDrawingGrid(grid, id, rowIndex, value, refused, codeOf(scope));
    }
    void RefreshListItem(std::int32_t id, QTreeWidget *docList, const CategoryScope &scope) override
    {
        RefreshDrawingListItem(id, docList, codeOf(scope));
    }
    void Renumber(const RenumberMap &map, QTreeWidget *docList, QTreeWidget *, const CategoryScope &scope) override
    {
        RenumberDrawings(map, docList, codeOf(scope));
    }
};

class SpecModule : public CategoryModule
{
public:
    std::int32_t Count(const CategoryScope &) override { return CountSpecFiles(); }
    void FillList(QTreeWidget *docList, const CategoryScope &) override { FillSpecFileList(docList); }
    void Renumber(const RenumberMap &map, QTreeWidget *docList, QTreeWidget *, const CategoryScope &) override
    {
        RenumberSpecFiles(map, docList);
    }
};

} // namespace

void RegisterDrawingModules()
{
    RegisterCategoryModule(QLatin1String(category::Drawings), std::make_shared<DrawingModule>());
    RegisterCategoryModule(QLatin1String(category::Spec), std::make_shared<SpecModule>());
}

} // namespace dt
