// The working copy of one candidate list: its entries in display order, each a caption with the key
// that ties it to its row ("K" and the row's ID) or marks it as added in the window. Keys are never
// shown nor written; two entries never share one.
#pragma once

#include "common/KeyedCollection.h"

#include <QString>
#include <memory>

namespace dt::master {

class CCaption
{
public:
    QString Key() const { return key_; }
    void setKey(const QString &key) { key_ = key; }
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption) { caption_ = caption; }

private:
    QString key_;
    QString caption_;
};

class CCaptions
{
public:
    // Appends an entry; nothing (nullptr) when the key is empty or already used.
    CCaption *Add(const QString &caption, const QString &key);
    // The entry at a 1-based position or under a key; nullptr when there is none.
    CCaption *Item(const ItemRef &positionOrKey) const;
    int Count() const { return int(items_.count()); }
    // Removes the entry named; a missing one is ignored.
    void Remove(const ItemRef &positionOrKey) { items_.remove(positionOrKey); }
    void Clear() { items_.clear(); }
    // The captions in order.
    QStringList Captions() const;

    // "K" and the smallest number from the entry count plus one that no entry's key uses yet.
    QString NewEntryKey() const;

private:
    KeyedCollection<std::shared_ptr<CCaption>> items_;
};

} // namespace dt::master
