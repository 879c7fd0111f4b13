// The media stage of a civil export: the capacity of a medium, the check that no file is larger
// than one, the assignment of every delivered file and folder to a medium with its target path,
// then the writing of each medium (its data files first, its index set last, so that a medium
// holding an index file is complete) and the file list xmlFileList.log of the delivery. A medium
// that cannot be completed takes back what the run made in the target, on every medium in reach.
#pragma once

#include "database/mdlDTDB.h"
#include "exchange/CFiles.h"
#include "xmlxc/export/ExportFileSets.h"
#include "xmlxc/export/ExportRun.h"

#include <QSet>
#include <vector>

namespace dt {

class CopiesAhead;
class IndexWriter;
class KindWriter;

// One document as the writer pass left it.
struct MediaDocument
{
    DeliveryDoc doc = DeliveryDoc::Plan;
    KindWriter *writer = nullptr; // nullptr: no writer was made for it
    QString xmlTemp;              // its XML file (the list page of the special-provision files); empty: none
    DeliveryFileSet files;
};

struct MediaPlan
{
    QString saveFolder; // without trailing separators
    QString kojiFolder; // without trailing separators
    bool divide = false;
    bool removable = false;
    bool dataCheck = false;
    FileSetOptions options;
    StandardTypes codes{};
    QString indexName;          // INDEX_C.XML
    DeliveryFileSet indexFiles; // its DTD and style sheet
    QString indexTemp;          // the index file written by the writer pass
    // DRAWINGS, the special-provision files, MEET, PLAN, DRAWINGF, PHOTO, OTHRS, FACILITY, each once,
    // in this order.
    std::vector<MediaDocument> docs;
    // The data files copied while the writers ran (a delivery into one folder); nullptr: none.
    CopiesAhead *ahead = nullptr;
    // Sources the user was told were missing before the run and chose to go on without.
    QStringList missingIgnored;
};

class ExportMedia
{
public:
    ExportMedia(ExportRun &run, MediaPlan plan);

    // The capacity of a medium: on a removable drive after the first disc is in and writable.
    // False when the run ends here.
    bool PrepareCapacity();
    // No data file larger than what an empty medium holds beside its index set and the file's own
    // management files; one message per such file, and false when there was any.
    bool CheckFileSizes();
    // Every file and folder gets its medium and target path. False when the run ends here (the
    // data do not fit without division, a photo cannot be placed, a cancel).
    bool AssignMedia();
    // Writes every medium and then the file list (not in check mode). False when the run ends
    // before the last medium is complete.
    bool WriteMedia(IndexWriter &index);

    const CFiles &FileList() const { return list_; }
    int MediaCount() const { return int(used_.size()); }
    std::int64_t Capacity() const { return capacity_; }
    // Bytes on each medium, from medium 1.
    const std::vector<std::int64_t> &Used() const { return used_; }
    // The folder of medium n: DISKn below the target when the run divides on a fixed drive.
    QString MediumFolder(int medium) const;

private:
    bool overflow();
    std::int64_t indexSetSpace() const;
    std::int64_t managementSpace(const MediaDocument &doc) const;
    void openMedium();
    void placeManagement(const MediaDocument &doc, int medium, bool count, const QString &folder);
    bool placeDataFiles(const MediaDocument &doc, const std::function<void()> &onNewMedium);
    bool placeDocument(const MediaDocument &doc);
    bool placeSpec(const MediaDocument &doc);
    bool placePhoto(const MediaDocument &doc);
    void addFolderRecord(const QString &relative, std::int32_t category, int medium);
    bool acceptDisc(int medium, const QString &indexPath);
    std::int64_t spaceFrom(int medium) const;
    bool checkFreeSpace(int medium);
    bool copyMedium(int medium, const QString &folder, const QString &indexTemp, int &counted);
    bool copyFailed(const QString &target);
    bool ignoredAsMissing(const QString &source) const;
    void writeFileList();
    std::int32_t indexC() const { return plan_.codes[standard::IndexC]; }
    bool earlierFamily() const { return Guideline(plan_.codes).IsFamily02(); }

    ExportRun &run_;
    MediaPlan plan_;
    std::int64_t capacity_ = 0;
    std::vector<std::int64_t> used_;
    bool placed_ = false;
    CFiles list_;
    QSet<QString> missingIgnored_;
};

// The decimal file length of a file, 0 when it cannot be read.
std::int64_t FileLength(const QString &path);

// What the civil and the building media stages share on a removable drive: the prompt for the first
// disc until one is in that holds no index file and takes a write (false: the user cancelled), and
// the prompt for the disc of medium n (the first only when it has gone) until one is in that holds
// no index file, has `need` bytes free and takes the medium's folder.
bool PrepareFirstDisc(ExportRun &run, const QString &saveFolder, const QString &indexPath, const QString &indexTemp);
bool AcceptDisc(ExportRun &run, const QString &drive, int medium, const QString &indexPath, std::int64_t need);
// The file list of a delivery (xmlFileList.log): the number of records, then per record its
// category, serial number, full target path and source path (both with backslashes only, the
// source as the disk spells it where it is found), in code page 932; a failure is one of the run's
// messages.
void WriteFileList(ExportRun &run, const QString &path, const CFiles &list);

} // namespace dt
