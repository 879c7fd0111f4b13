// The file records of a run: what a writer lists for copying, what a driver puts on each medium,
// what an import or a check finds on disk. One record type and one list for the exchange and the
// check libraries; the two ways of adding (keyed by target and medium, or by name alone) are both here.
#pragma once

#include <QHash>
#include <algorithm>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace dt {

// Size recorded for a folder to be created on a medium (its source path is empty).
inline constexpr std::int64_t kFolderRecordLength = 2048;

// File category codes of file records and of the file list (8 to 17: the ten building kinds).
namespace category {
inline constexpr std::int32_t Drawings = 1, Meet = 2, Plan = 3, DrawingF = 4, Photo = 5, Othrs = 6, Facility = 7;
}

// The folder of a category at the root of a medium ("DRAWINGS", "MEET", ... "PLAN", "SCHEDULE", ...);
// empty for a code that is none.
QString CategoryFolder(std::int32_t category);
// A target of the file list as the path inside its medium: from the category's folder on, every
// separator a backslash ("MEET\\ORG\\MEET01_01.PDF"), whatever the target folder and medium folder
// before it were; the whole target, so separated, when the folder is not in it. The folders below a
// category's own hold none of that name, so its last occurrence is where the medium's part begins.
QString PathInsideMedium(std::int32_t category, const QString &target);

struct CFile
{
    // The delivery path: relative to the medium and starting with a backslash in a writer's list,
    // the full target path in a driver's list, the path found on disk in a check.
    QString FileName;
    std::int32_t MediaNo = 0;
    // Length of the source in bytes (kFolderRecordLength for a folder record).
    std::int64_t FileLen = 0;
    // Serial number of the record that owns the file; 0 where none is recorded.
    std::int32_t SerialNo = 0;
    // Full path of the source; empty for a folder record.
    QString SrcFileName;
    std::int32_t Category = 0;
    // Id of the record that names the file (the check's records).
    std::int32_t FileID = 0;
};

class CFiles
{
public:
    // Adds a record under the key FileName + "#" + MediaNo (no key for an empty name, nor when the
    // key is taken: a second record for the same target and medium is kept, not lost). With
    // beforeId not 0 and a list that is not empty, the record goes before that position (from 1);
    // else it is appended.
    CFile &Add(const QString &fileName = QString(), std::int32_t mediaNo = 0, std::int64_t fileLen = 0,
               std::int32_t serialNo = 0, const QString &srcFileName = QString(), std::int32_t category = 0,
               int beforeId = 0);
    // The check's way of adding: keyed by the name alone, appended; a second record of the same
    // name is refused (nullptr) and nothing is added. An empty name is added without a key.
    CFile *AddByName(const QString &fileName, std::int32_t mediaNo, std::int64_t fileLen);

    // nullptr outside 1 to Count, or for a key nobody holds.
    CFile *Item(int position) const;
    CFile *Item(const QString &key) const;
    bool HasKey(const QString &key) const { return keys_.contains(key); }
    int Count() const { return int(records_.size()); }
    void Remove(int position);
    void Remove(const QString &key);
    void Clear();

    class const_iterator
    {
    public:
        using Inner = std::vector<std::unique_ptr<CFile>>::const_iterator;
        explicit const_iterator(Inner it) : it_(it) {}
        CFile &operator*() const { return **it_; }
        CFile *operator->() const { return it_->get(); }
        const_iterator &operator++() { ++it_; return *this; }
        bool operator!=(const const_iterator &other) const { return it_ != other.it_; }
        bool operator==(const const_iterator &other) const { return it_ == other.it_; }

    private:
        Inner it_;
    };
    const_iterator begin() const { return const_iterator(records_.begin()); }
    const_iterator end() const { return const_iterator(records_.end()); }

    // The key Add gives a record.
    static QString KeyOf(const QString &fileName, std::int32_t mediaNo);

private:
    CFile &insert(std::unique_ptr<CFile> record, int beforeId, const QString &key);

    std::vector<std::unique_ptr<CFile>> records_;
    QHash<QString, CFile *> keys_;
};

} // namespace dt
