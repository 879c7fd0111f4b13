// The key helpers, the tree-entry collection and the registry of category modules. The fixed OTHRS
// sub-folders of index standards 1 and 2 live here because the tree shows them whether or not the
// other-documents module is there.
#include "categories/CategoryModule.h"

#include "common/Guideline.h"

#include <QHash>

namespace dt {

// Duplicate keys are accepted: both entries stay in the list, but the lookup by key reaches only
// the earlier one.
void Documents::Add(const QString &key, const QString &text, std::int32_t id, const QString &subKey)
{
    items_.append(Document{key, text, id, subKey});
}

const Document *Documents::Item(int index) const
{
    if (index < 1 || index > items_.size())
        return nullptr;
    // The pointer leads into the list itself, so a later Add or Remove can leave it dangling.
    return &items_[index - 1];
}

const Document *Documents::Item(const QString &key) const
{
    for (const Document &d : items_)
        if (d.Key == key)
            return &d;
    return nullptr;
}

bool Documents::Remove(int index)
{
    if (index < 1 || index > items_.size())
        return false;
    // Later entries move down one place: after Remove(1) the former entry 2 answers to Item(1), so
    // a loop that removes by index should run from the back.
    items_.removeAt(index - 1);
    return true;
}

namespace {

QHash<QString, std::shared_ptr<CategoryModule>> &Registry()
{
    // Built on the first call, so a registration made during static initialization in another
    // source file still finds a constructed table.
    static QHash<QString, std::shared_ptr<CategoryModule>> modules;
    return modules;
}

} // namespace

void RegisterCategoryModule(const QString &category, std::shared_ptr<CategoryModule> module)
{
    if (module)
        Registry().insert(category, std::move(module));
    else
        Registry().remove(category);
}

CategoryModule *FindCategoryModule(const QString &category)
{
    const auto it = Registry().constFind(category);
    // The registry keeps its share of the ownership; replacing or removing the module may destroy
    // it and leave this raw pointer dangling.
    return it == Registry().constEnd() ? nullptr : it.value().get();
}

CategoryModule &CategoryModuleOf(const QString &category)
{
    // One instance can serve every unregistered category, as the base class holds no data.
    static CategoryModule nothing;
    CategoryModule *module = FindCategoryModule(category);
    return module ? *module : nothing;
}

Documents GetOthrsSubFolderNodes(int indexRule)
{
    if (Guideline::OfIndexC(indexRule).IsFamily02()) {
        Documents fixed;
        fixed.Add(QStringLiteral("othrs_folder1"), QStringLiteral("工事履行報告書"), 1);
        fixed.Add(QStringLiteral("othrs_folder2"), QStringLiteral("段階確認書"), 2);
        fixed.Add(QStringLiteral("othrs_folder-1"), QStringLiteral("(その他)"), -1);
        return fixed;
    }
    return CategoryModuleOf(QLatin1String(category::Othrs)).SubFolders();
}

} // namespace dt
