// The hits of the text search and the entries of the broken-link list: one record each, kept in
// the order they were found. The search uses only the record id; the broken-link list also the
// category, the record's name and the stored file name.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace dt {

struct SearchResult
{
    QString Key;
    std::int32_t RuleType = 0;
    std::int32_t ID = 0;
    std::int32_t SubID = 0;
    std::int32_t Field = 0;
    QString Text;
    QString FileName;
    std::int32_t InnerFile = 0;
    std::int32_t Flags = 0;
};

class SearchResults
{
public:
    // Appends a result with these values (under the key when it is not empty; a key already
    // present in any letter case is refused and nothing is added) and returns it.
    SearchResult *Add(const QString &key, std::int32_t ruleType, std::int32_t id, std::int32_t subId = 0,
                      std::int32_t field = 0, std::int32_t innerFile = 0, std::int32_t flags = 0);
    // 1-based position; nullptr outside the list.
    const SearchResult *Item(int index) const;
    const SearchResult *Item(const QString &key) const;
    int Count() const { return int(items_.size()); }
    void Remove(int index);
    void Remove(const QString &key);
    void Clear() { items_.clear(); }

    QList<SearchResult>::const_iterator begin() const { return items_.cbegin(); }
    QList<SearchResult>::const_iterator end() const { return items_.cend(); }

private:
    int indexOfKey(const QString &key) const;
    QList<SearchResult> items_;
};

} // namespace dt
