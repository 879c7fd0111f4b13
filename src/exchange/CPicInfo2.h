// One photo of the photo database in memory, with its reference drawings and its note lines, as the
// photo readers fill it before the photo is written and as the record dialogs show it. Plain
// records: the readers and writers that use them own every rule.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace dt {

// An ordered list of records made empty by Add, optionally kept under a key; positions from 1.
template <typename Record>
class CPicInfo2List
{
public:
    Record &Add(const QString &key = QString())
    {
        records_.push_back(std::make_unique<Record>());
        if (!key.isEmpty() && !keys_.contains(key))
            keys_.insert(key, records_.back().get());
        return *records_.back();
    }
    // nullptr outside 1 to Count, or for a key nobody holds.
    Record *Item(int position) const
    {
        return position >= 1 && position <= Count() ? records_[size_t(position - 1)].get() : nullptr;
    }
    Record *Item(const QString &key) const { return keys_.value(key, nullptr); }
    int Count() const { return int(records_.size()); }

private:
    std::vector<std::unique_ptr<Record>> records_;
    QHash<QString, Record *> keys_;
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
    std::int32_t picid = 0;
    QString SerialNo, PicFileName, PicFileNameJP, PicFileOrg;
    std::int32_t PicFileSize = 0, PicFileWidth = 0, PicFileHeight = 0, PicFileRotate = 0;
    QString MediaNo, PicFileMIME, PicFileNote;
    QString Folder1, Folder2, Folder3, Folder4, Folder5, Folder6, Folder7, Folder8, Folder9, Folder10;
    QString Folder1RTF, Folder2RTF, Folder3RTF, Folder4RTF, Folder5RTF;
    std::int32_t FolderID = 0;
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

} // namespace dt
