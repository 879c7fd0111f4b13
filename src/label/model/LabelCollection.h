// The ordered lists of the layout model: sheets of a layout, pages of a sheet and the six element
// lists of a page. A list holds its members by shared reference (the designer's clipboard and undo
// keep elements alive after they left their page, and a sheet read for copying may stand in two
// lists at once), keeps the order they were added in, counts positions from 1 and finds an optional
// key without regard to letter case, through a hash of the folded keys: a layout of many thousand
// sheets is read and looked up in time that grows with its size alone.
#pragma once

#include "common/RuntimeError.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace dt::label {

// How a list answers a key or position it does not hold, or a key it holds already: the picture and
// arc lists raise the fault to the caller (Strict), every other list answers nothing and leaves the
// list as it was.
enum class Misses { Quiet, Strict };

// Capacity 0: no limit beyond memory. Element lists and page lists hold at most 32767 members, the
// most a layout file can count.
template <typename T, Misses M = Misses::Quiet, std::size_t Capacity = 0>
class LabelCollection
{
public:
    using Ptr = std::shared_ptr<T>;

    // A new member put before position `index` when 0 < index <= Count, else appended, under `key`
    // when it is not empty. A key already taken gives the member back unlisted (Strict: raises). A
    // full list adds nothing and answers nothing.
    Ptr Add(std::int32_t index = 0, const QString &key = QString())
    {
        return Place(std::make_shared<T>(), index, key);
    }

    // Puts an existing member into the list by the same rule; the object is shared, not copied.
    Ptr Place(Ptr member, std::int32_t index = 0, const QString &key = QString())
    {
        if (!member || Full())
            return nullptr;
        if (!key.isEmpty() && Contains(key)) {
            if constexpr (M == Misses::Strict)
                throw RuntimeError(457, QStringLiteral("DTLABEL3"),
                                   QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。"));
            return member;
        }
        const auto at = index > 0 && std::size_t(index) <= items_.size() ? std::size_t(index - 1) : items_.size();
        const QString folded = key.isEmpty() ? QString() : key.toCaseFolded();
        items_.insert(items_.begin() + std::ptrdiff_t(at), member);
        keys_.insert(keys_.begin() + std::ptrdiff_t(at), folded);
        if (!folded.isEmpty())
            keyed_.insert(folded, member);
        return member;
    }

    // The member at a 1-based position, or under a key; nothing when there is none (Strict: raises).
    Ptr Item(std::int32_t position) const
    {
        if (position >= 1 && std::size_t(position) <= items_.size())
            return items_[std::size_t(position - 1)];
        return miss(9, QStringLiteral("インデックスが有効範囲にありません。"));
    }
    Ptr Item(const QString &key) const
    {
        if (!key.isEmpty())
            if (const auto found = keyed_.constFind(key.toCaseFolded()); found != keyed_.constEnd())
                return found.value();
        return miss(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
    }
    Ptr operator[](std::int32_t position) const { return Item(position); }

    std::int32_t Count() const { return std::int32_t(items_.size()); }
    bool Full() const { return Capacity != 0 && items_.size() >= Capacity; }
    bool Contains(const QString &key) const { return !key.isEmpty() && keyed_.contains(key.toCaseFolded()); }
    // 0-based place of the member under the key, -1 when none.
    std::ptrdiff_t IndexOf(const QString &key) const
    {
        if (key.isEmpty())
            return -1;
        const QString folded = key.toCaseFolded();
        if (!keyed_.contains(folded))
            return -1;
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] == folded)
                return std::ptrdiff_t(i);
        return -1;
    }
    // 0-based place of the member object, -1 when it is not in the list.
    std::ptrdiff_t IndexOf(const T *member) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == member)
                return std::ptrdiff_t(i);
        return -1;
    }

    void Remove(std::int32_t position)
    {
        if (position >= 1 && std::size_t(position) <= items_.size()) {
            keyed_.remove(keys_[std::size_t(position - 1)]);
            items_.erase(items_.begin() + (position - 1));
            keys_.erase(keys_.begin() + (position - 1));
            return;
        }
        miss(9, QStringLiteral("インデックスが有効範囲にありません。"));
    }
    void Remove(const QString &key)
    {
        const std::ptrdiff_t i = IndexOf(key);
        if (i >= 0) {
            Remove(std::int32_t(i + 1));
            return;
        }
        miss(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
    }
    void Clear()
    {
        items_.clear();
        keys_.clear();
        keyed_.clear();
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    Ptr miss(long number, const QString &text) const
    {
        if constexpr (M == Misses::Strict)
            throw RuntimeError(number, QStringLiteral("DTLABEL3"), text);
        return nullptr;
    }

    std::vector<Ptr> items_;
    std::vector<QString> keys_; // case-folded; empty for an unkeyed member
    QHash<QString, Ptr> keyed_; // the keyed members by their folded keys
};

} // namespace dt::label
