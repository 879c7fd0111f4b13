// The key helpers, the tree-entry collection and the registry of category modules. The fixed OTHRS
// sub-folders of index standards 1 and 2 live here because the tree shows them whether or not the
// other-documents module is there.
#include "categories/CategoryModule.h"

#include <QHash>

namespace dt {

void Documents::Add(const QString &key, const QString &text, std::int32_t id, const QString &subKey)
{
    items_.append(Document{key, text, id, subKey});
}

const Document *Documents::Item(int index) const
{
    if (index < 1 || index > items_.size())
        return nullptr;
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
    items_.removeAt(index - 1);
    return true;
}

bool KeyStartsWith(const QString &key, const QString &prefix)
{
    return !prefix.isEmpty() && key.startsWith(prefix);
}

std::int32_t KeyToID(const QString &key, const QString &prefix)
{
    if (!KeyStartsWith(key, prefix))
        return 0;
    // The leading whole number after the prefix, sign allowed ("othrs_folder-1").
    const QString rest = key.mid(prefix.size());
    qsizetype end = 0;
    if (end < rest.size() && (rest[end] == u'-' || rest[end] == u'+'))
        ++end;
    while (end < rest.size() && rest[end].isDigit() && rest[end].unicode() < 128)
        ++end;
    bool ok = false;
    const qlonglong n = rest.left(end).toLongLong(&ok);
    if (!ok || n > INT32_MAX || n < INT32_MIN)
        return 0;
    return std::int32_t(n);
}

bool IsBuildingKindKey(const QString &key)
{
    for (const char *kind : kBuildingKinds)
        if (key == QLatin1String(kind))
            return true;
    return false;
}

namespace {

// The building keys are read by position: the prefix's length is skipped whatever it holds, so a
// node key ("dir" + kind + id) reads as well as a row key ("doc" + kind + id); then the digits.
std::int32_t buildKeyId(const QString &kindKey, const QString &key, qsizetype prefixLength)
{
    if (!IsBuildingKindKey(kindKey))
        return 0;
    const QString rest = key.mid(prefixLength);
    qsizetype end = 0;
    while (end < rest.size() && rest[end].isDigit() && rest[end].unicode() < 128)
        ++end;
    bool ok = false;
    const qlonglong n = rest.left(end).toLongLong(&ok);
    return ok && n <= INT32_MAX ? std::int32_t(n) : 0;
}

} // namespace

std::int32_t BuildDataRowKeyToID(const QString &kindKey, const QString &rowKey)
{
    return buildKeyId(kindKey, rowKey, 3 + kindKey.size());
}

std::int32_t BuildDataNodeKeyToID(const QString &kindKey, const QString &nodeKey)
{
    return buildKeyId(kindKey, nodeKey, 3 + kindKey.size());
}

std::int32_t BuildDataFileKeyToID(const QString &kindKey, const QString &fileKey)
{
    return buildKeyId(kindKey, fileKey, 4 + kindKey.size());
}

namespace {

QHash<QString, std::shared_ptr<CategoryModule>> &Registry()
{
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
    return it == Registry().constEnd() ? nullptr : it.value().get();
}

CategoryModule &CategoryModuleOf(const QString &category)
{
    static CategoryModule nothing;
    CategoryModule *module = FindCategoryModule(category);
    return module ? *module : nothing;
}

Documents GetOthrsSubFolderNodes(int indexRule)
{
    if (indexRule == 1 || indexRule == 2) {
        Documents fixed;
        fixed.Add(QStringLiteral("othrs_folder1"), QStringLiteral("工事履行報告書"), 1);
        fixed.Add(QStringLiteral("othrs_folder2"), QStringLiteral("段階確認書"), 2);
        fixed.Add(QStringLiteral("othrs_folder-1"), QStringLiteral("(その他)"), -1);
        return fixed;
    }
    return CategoryModuleOf(QLatin1String(category::Othrs)).SubFolders();
}

} // namespace dt
