// One photo of the photo database in memory, with its reference drawings and its note lines, as the
// photo readers fill it before the photo is written and as the record dialogs show it. Plain
// records: the readers and writers that use them own every rule. CPicInfo2s keeps photos under
// "K" + their record id.
#pragma once

#include "common/RuntimeError.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace dt {

// Error numbers the collections raise, as the keyed collections of the old system numbered them.
namespace picinfo_err {
inline constexpr long OutOfRange = 9;    // no item at that position
inline constexpr long DuplicateKey = 457; // the key is taken already
} // namespace picinfo_err

// Walks a list of owned records and hands out the records themselves.
template <typename Pointer, typename Record>
class CPicInfo2Iterator
{
public:
    using Inner = typename std::vector<Pointer>::const_iterator;
    explicit CPicInfo2Iterator(Inner at) : at_(at) {}
    Record &operator*() const { return **at_; }
    Record *operator->() const { return at_->get(); }
    CPicInfo2Iterator &operator++()
    {
        ++at_;
        return *this;
    }
    bool operator==(const CPicInfo2Iterator &other) const { return at_ == other.at_; }

private:
    Inner at_;
};

// An ordered list of records made empty by Add, optionally kept under a key (keys compare without
// regard to letter case); positions from 1. Readers add without keys and read by position.
template <typename Record>
class CPicInfo2List
{
public:
    // A key already taken raises DuplicateKey and adds nothing; an empty key adds without one.
    Record &Add(const QString &key = QString())
    {
        const QString folded = key.toCaseFolded();
        if (!key.isEmpty() && keys_.contains(folded))
            throw RuntimeError(picinfo_err::DuplicateKey, QStringLiteral("CPicInfo2"),
                               QStringLiteral("このキーは既にコレクションの要素に割り当てられています。"));
        records_.push_back(std::make_unique<Record>());
        if (!key.isEmpty())
            keys_.insert(folded, records_.back().get());
        return *records_.back();
    }
    // nullptr outside 1 to Count, or for a key nobody holds.
    Record *Item(int position) const
    {
        return position >= 1 && position <= Count() ? records_[size_t(position - 1)].get() : nullptr;
    }
    Record *Item(const QString &key) const { return keys_.value(key.toCaseFolded(), nullptr); }
    int Count() const { return int(records_.size()); }
    // False, and nothing removed, when there is no such item.
    bool Remove(int position)
    {
        Record *record = Item(position);
        return record && removeRecord(record);
    }
    bool Remove(const QString &key)
    {
        Record *record = Item(key);
        return record && removeRecord(record);
    }
    void Clear()
    {
        records_.clear();
        keys_.clear();
    }

    using const_iterator = CPicInfo2Iterator<std::unique_ptr<Record>, Record>;
    const_iterator begin() const { return const_iterator(records_.cbegin()); }
    const_iterator end() const { return const_iterator(records_.cend()); }

private:
    bool removeRecord(Record *record)
    {
        for (auto it = keys_.begin(); it != keys_.end(); ++it)
            if (it.value() == record) {
                keys_.erase(it);
                break;
            }
        for (auto it = records_.begin(); it != records_.end(); ++it)
            if (it->get() == record) {
                records_.erase(it);
                return true;
            }
        return false;
    }

    std::vector<std::unique_ptr<Record>> records_;
    QHash<QString, Record *> keys_; // case-folded key → record
};

// One reference drawing of a photo.
struct CPicInfo2Dra
{
    QString DraFileName, DraFileNameJP, DraFileTitle, DraFileTitleRTF, DraFileMIME, DraFileNote;
    std::int32_t DraFilePrint1 = 0, DraFilePrint2 = 0, DraFilePrint3 = 0;
};

// One note line.
struct CPicInfo2Line
{
    QString Note;
};

using CPicInfo2Dras = CPicInfo2List<CPicInfo2Dra>;
using CPicInfo2Lines = CPicInfo2List<CPicInfo2Line>;

struct CPicInfo2
{
    // The key it was added under in a CPicInfo2s; empty for a record made on its own.
    QString Key;
    std::int32_t picid = 0;
    QString SerialNo, PicFileName, PicFileNameJP, PicFileOrg;
    std::int32_t PicFileSize = 0, PicFileWidth = 0, PicFileHeight = 0, PicFileRotate = 0;
    QString MediaNo, PicFileMIME, PicFileNote;
    QString Folder1, Folder2, Folder3, Folder4, Folder5, Folder6, Folder7, Folder8, Folder9, Folder10;
    QString Folder1RTF, Folder2RTF, Folder3RTF, Folder4RTF, Folder5RTF;
    std::int32_t FolderID = 0;
    // Display order of the photo in its folder.
    std::int32_t ViewNo = 0;
    QString PicFileTitle, PicFileTitleRTF, FigFileName;
    std::int32_t FigFileFlags = 0;
    QString Place, PlaceRTF, ShootDate, ManagedVal, ManagedValRTF;
    std::int32_t ManagedTableID = 0;
    QString StateNote, ContractorNote, OldFlag, OldFilmNo, OldKomaNo, OldOrderNote;
    std::int32_t FlagsInputChk = 0;
    // A new photo is printed and delivered until someone says otherwise.
    std::int32_t FlagsPrint1 = 1, FlagsPrint2 = 1, FlagsPrint3 = 1, FlagsXMLExport = 1;
    QString PicKeyFlags;
    CPicInfo2Lines FolderNote, ShootNote, ManagedNote, PicInfoNote;
    CPicInfo2Dras DraFiles;
};

// Photos keyed "K" + record id. Nothing here raises: a taken key, a missing position or key gives
// nothing. Whoever holds a record keeps it usable after it was removed or the list cleared.
class CPicInfo2s
{
public:
    using Ptr = std::shared_ptr<CPicInfo2>;

    // The new record with Key "K" + picid and its picid; nullptr, the list unchanged, when a photo
    // of that id is listed already.
    Ptr Add(std::int32_t picid);
    // The record at a 1-based position or under a key ("K7"); nullptr when there is none.
    Ptr Item(int position) const;
    Ptr Item(const QString &key) const;
    int Count() const { return int(records_.size()); }
    // Removes the record at that position or under that key; a missing one is passed over.
    void Remove(int position);
    void Remove(const QString &key);
    void Clear();

    using const_iterator = CPicInfo2Iterator<Ptr, CPicInfo2>;
    const_iterator begin() const { return const_iterator(records_.cbegin()); }
    const_iterator end() const { return const_iterator(records_.cend()); }

    // "K" followed by the decimal record id.
    static QString KeyOf(std::int32_t picid);

private:
    void removeRecord(const Ptr &record);

    std::vector<Ptr> records_;
    QHash<QString, Ptr> keys_; // case-folded key → record
};

} // namespace dt
