// The civil photo file reader: PHOTO.XML of a delivered medium (versions 01 to 04) into photo.dt of
// the new project, with the project header, one photo row per photo element with its drawings and
// note lines, the folder tree its classification texts build, and the photo and drawing files listed
// for the driver's copy medium by medium. One class per family of the photo file.
#pragma once

#include "exchange/CPicInfo2.h"
#include "exchange/OwnerEventPump.h"
#include "xmlxc/import/IImportOwner.h"
#include "xmlxc/import/ImportReader.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <limits>

namespace dt {

class ImportPHOTO : public ImportReader
{
public:
    enum class Family { V01, V02, V03 };

    QString PhotoFile() const { return photoFile_; }
    void setPhotoFile(const QString &path) { photoFile_ = path; }
    QString StandardTypeName() const { return standardTypeName_; }
    // 0 when no photo named a medium.
    std::int32_t StartMediaNo() const;
    std::int32_t EndMediaNo() const;
    float ProgressMin() const { return progressMin_; }
    void setProgressMin(float value) { progressMin_ = value; }
    float ProgressMax() const { return progressMax_; }
    void setProgressMax(float value) { progressMax_ = value; }
    // 1 adds to a project's photos (new ids); 0 and 2 keep the delivered serial numbers.
    void setReadType(std::int32_t type) { readType_ = type; }
    bool Cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }
    // Receives the progress of the walk; may be unset.
    void setImportOwner(IImportOwner *owner) { importOwner_ = owner; }
    // Told of each file as a stored photo lists it for the copy, so that its copy may begin during
    // the read; may be unset.
    void setFileListed(std::function<void(const CFile &)> listed) { fileListed_ = std::move(listed); }

    // True when the file is missing (no photos delivered) or was read whole. False when the database
    // cannot be opened, the file cannot be read as a photo file of this family, or a photo could not
    // be stored (each such photo is a finding; the walk goes on with the next).
    bool ImportXML() override;

    Family family() const { return family_; }

    // The photos and reference drawings whose files the copy did not bring (each already told by
    // name) keep their records without a file name, as a photo delivered without a file is kept,
    // and the log says how many there are. Nothing when every file was copied.
    static void ForgetFilesNotCopied(const dao::DatabasePtr &photoDb, const std::vector<CFile> &files, CErrorLogs &log);

    // The value cut to 255 bytes of Shift_JIS without splitting a character, trimmed when cut; a cut
    // sets CutString. Characters that change how a text shows are written as their codes, except in
    // a file name kept as delivered for the check that refuses it.
    QString CutTextBytes(const QString &value, bool asDelivered = false);

protected:
    explicit ImportPHOTO(Family family);

private:
    bool readPhotoFile();
    // Whether the root is a photo file's (its DTD_version into *version), and the version this family's.
    bool rootFits(const xml::Node *root, QString *version) const;
    bool versionFits(const QString &version) const;
    void readEntry(const xml::Node *child);
    void readBasicInfo(const xml::Node *group);
    void readKojiInfo(const xml::Node *group);
    void readPhotoInfo(const xml::Node *group);
    void readPhotoInfoFlat(const xml::Node *group, CPicInfo2 &photo);
    void readPhotoInfoGrouped(const xml::Node *group, CPicInfo2 &photo);
    // The date rule: yyyymmdd stays, a calendar date becomes yyyymmdd, anything else is empty and
    // sets CutString.
    QString dateValue(const QString &value);
    void setSerial(CPicInfo2 &photo, const QString &value);
    bool askCancel();
    void storeSoftTags();

    // The photo record writer (its own source file).
    void StorePhotoRecord(CPicInfo2 &photo);
    std::pair<std::int32_t, std::int32_t> AddPhotoFolderChain(const QStringList &names);
    std::int32_t FindOrAddPhotoFolder(int level, const QString &name, std::int32_t parent);
    void addNoteRows(const QString &table, std::int32_t picId, const CPicInfo2Lines &lines);
    // The next free id of a table: read from it once, then counted on, since every row this run adds
    // to the table takes its id here.
    std::int32_t nextId(const QString &table, const QString &field);
    // After an undo: the folders and ids it took may be free again, so they are looked up anew.
    void forgetUndoneRows();
    // Adds a row to a table of the photo database through the table's insert, made on its first use
    // in the run with these columns and reused for every later row.
    void insertRow(const QString &table, const QStringList &columns, const QVariantList &values);
    // A project name for a delivered file that no file of the project or of this run holds yet.
    QString claimProjectName(const QString &folder, const QString &stem, const QString &extension);

    Family family_;
    QString photoFile_;
    QString standardTypeName_;
    float progressMin_ = 50, progressMax_ = 90;
    std::int32_t readType_ = 0;
    bool cancel_ = false;
    IImportOwner *importOwner_ = nullptr;
    std::function<void(const CFile &)> fileListed_;
    std::int32_t drawingCount_ = 0;
    std::int32_t lowMedia_ = std::numeric_limits<std::int32_t>::max();
    std::int32_t highMedia_ = std::numeric_limits<std::int32_t>::min();
    QStringList softTags_;
    // The names of a project folder ("\\PHOTO\\PIC\\"), case-folded: those on the disk when the
    // run first named a file there and those named since.
    QHash<QString, QSet<QString>> claimed_;
    // Photo folders found or made in this run: "|name" at the first level (found on any level),
    // "parent|name" below it.
    QHash<QString, std::int32_t> folderIds_;
    QHash<QString, std::int32_t> nextIds_; // by table
    QHash<QString, dao::QueryDefPtr> rowInserts_; // by table, for the database open in this run
    // Photos per folder as stored in this run (counted from the database at a folder's first use),
    // so that a photo's place in its folder needs no count over the whole photo table.
    QHash<std::int32_t, std::int32_t> photosInFolder_;
    int failedPhotos_ = 0;
    // The window answers a few times a second while the photos are read, not after each of thousands.
    OwnerEventPump pumpEvents_;
};

class ImportPHOTO01 : public ImportPHOTO
{
public:
    ImportPHOTO01() : ImportPHOTO(Family::V01) { setProgressMin(0); setProgressMax(0); }
};

class ImportPHOTO02 : public ImportPHOTO
{
public:
    ImportPHOTO02() : ImportPHOTO(Family::V02) {}
};

class ImportPHOTO03 : public ImportPHOTO
{
public:
    ImportPHOTO03() : ImportPHOTO(Family::V03) {}
};

} // namespace dt
