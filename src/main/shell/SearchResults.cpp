// The search's and the broken-link list's result collection: a plain list with optional keys.
#include "shell/SearchResults.h"

namespace dt {

// Keeps search hits in one list in the order they were added and finds them by 1-based position or
// by key. The keyed calls share one linear scan that ignores letter case. Add and Item return
// pointers into the list itself, so a later Add or Remove can leave them dangling.
SearchResult *SearchResults::Add(const QString &key, std::int32_t ruleType, std::int32_t id, std::int32_t subId,
                                 std::int32_t field, std::int32_t innerFile, std::int32_t flags)
{
    if (!key.isEmpty() && indexOfKey(key) >= 0)
        return nullptr;
    SearchResult r;
    r.Key = key;
    r.RuleType = ruleType;
    r.ID = id;
    r.SubID = subId;
    r.Field = field;
    r.InnerFile = innerFile;
    r.Flags = flags;
    items_.append(r);
    return &items_.last();
}

const SearchResult *SearchResults::Item(int index) const
{
    return index >= 1 && index <= items_.size() ? &items_.at(index - 1) : nullptr;
}

const SearchResult *SearchResults::Item(const QString &key) const
{
    const int i = indexOfKey(key);
    return i >= 0 ? &items_.at(i) : nullptr;
}

void SearchResults::Remove(int index)
{
    if (index >= 1 && index <= items_.size())
        items_.removeAt(index - 1);
}

void SearchResults::Remove(const QString &key)
{
    const int i = indexOfKey(key);
    if (i >= 0)
        items_.removeAt(i);
}

int SearchResults::indexOfKey(const QString &key) const
{
    // Many results may have no key, so an empty key matches none; otherwise Remove("") would take
    // out the first keyless one.
    if (key.isEmpty())
        return -1;
    for (int i = 0; i < items_.size(); ++i)
        if (items_.at(i).Key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace dt
