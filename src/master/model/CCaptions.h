// The working copy of one candidate list: its entries in display order, each a caption with the key
// that ties it to its row ("K" and the row's ID) or marks it as added in the window. Keys are never
// shown nor written; two entries never share one.
#pragma once

#include "common/KeyedCollection.h"
#include "master/data/mdlCandidateDB.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace dt::master {

class CCaption
{
public:
    CCaption() = default;
    CCaption(QString key, QString caption) : key_(std::move(key)), caption_(std::move(caption)) {}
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
    // Appends the rows of a candidate table in their order, as they are: their keys are the table's
    // own row keys, which the table keeps unique, so they are not tested one by one.
    void AppendRows(const QList<CandidateRow> &rows);
    // Appends an entry; nothing (nullptr) when the key is empty or already used. The pointer holds
    // until the next Add or Remove.
    CCaption *Add(const QString &caption, const QString &key);
    // The entry at a 1-based position or under a key; nullptr when there is none.
    CCaption *Item(const ItemRef &positionOrKey);
    const CCaption *Item(const ItemRef &positionOrKey) const;
    int Count() const { return int(entries_.size()); }
    // Removes the entry named; a missing one is ignored.
    void Remove(const ItemRef &positionOrKey);
    void Clear();
    // The entries in order.
    const std::vector<CCaption> &Entries() const { return entries_; }
    // The captions in order.
    QStringList Captions() const;

    // "K" and the smallest number from the entry count plus one that no entry's key uses yet.
    QString NewEntryKey() const;

private:
    // 0-based index of the entry named, -1 when there is none.
    qsizetype indexOf(const ItemRef &ref) const;
    // The keys in use, made again from the entries after rows were appended.
    const QSet<QString> &keys() const;

    std::vector<CCaption> entries_;
    mutable QSet<QString> keys_;
    mutable bool keysStale_ = false;
};

} // namespace dt::master
