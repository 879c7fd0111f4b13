// The pass every document writer (plans, facility documents, meetings, other documents, drawings,
// photos) shares: opening the project, the root with its DTD version, the original files of a
// record with their delivery names, file records and space, and the findings on the way.
#pragma once

#include "exchange/CFiles.h"
#include "xmlxc/export/ExportWriter.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace dt {

// The positions of the columns a writer reads from each row of one query, found by name once and
// then taken by position: a large table is read value by value, and a lookup by name (which
// ignores case) for every value of every row would cost more than the value itself. Columns are
// named by the literals the writers spell them with.
class ColumnPositions
{
public:
    explicit ColumnPositions(const dao::Recordset &rs) : rs_(rs) {}
    // The column's value in the current row; an unknown column raises as Recordset::Value does.
    QVariant value(const char *column) const
    {
        const int index = positionOf(column);
        return index >= 0 ? rs_.Value(index) : rs_.Value(QLatin1String(column));
    }

private:
    int positionOf(const char *column) const;

    const dao::Recordset &rs_;
    mutable std::vector<std::pair<const char *, int>> known_;
};

class DocumentWriter : public ExportWriter
{
public:
    // Name of the governing index standard; stored for the drawing and photo writers.
    QString UpperStandardName() const { return upperStandardName_; }
    void setUpperStandardName(const QString &name) { upperStandardName_ = name; }
    // Target folder, sector size and first medium number; stored for the photo writers.
    QString SaveFolder() const { return saveFolder_; }
    void setSaveFolder(const QString &folder) { saveFolder_ = folder; }
    std::int32_t SectorSize() const { return sectorSize_; }
    void setSectorSize(std::int32_t bytes) { sectorSize_ = bytes; }
    std::int32_t FirstMediaNo() const { return firstMediaNo_; }
    void setFirstMediaNo(std::int32_t no) { firstMediaNo_ = no; }

    // Byte sum of the files listed in Files.
    std::int64_t NeedSpace() const { return needSpace_; }
    std::int32_t NeedMediaCount() const { return needMediaCount_; }
    CFiles &Files() { return files_; }
    // True once the kind's data table had a row: the document is worth saving.
    bool ExportXML() const { return exportXml_; }
    // The source paths of files the document names under a delivery name but that are not on the
    // disk, so that the medium would lack them.
    const QStringList &MissingFiles() const { return missingFiles_; }

    bool CreateXMLDoc() override;

    // Told of each file as it is listed, so that its copy may begin while the writer goes on.
    void setFileListed(std::function<void(const CFile &)> listener) { fileListed_ = std::move(listener); }

protected:
    // What a writer tells the common pass about its kind.
    virtual QString rootName() const = 0;
    // Whether the writer gives delivery names and file dates back to the project (out of check mode);
    // a writer that only reads opens the database read-only.
    virtual bool writesProject() const { return true; }
    // How messages name the database the writer reads.
    virtual QString databaseTitle() const { return QStringLiteral("プロジェクトのデータベース"); }
    virtual QString dtdVersion() const = 0;
    // "施工計画書": names the kind in messages.
    virtual QString kindTitle() const = 0;
    // The fixed elements and the row pass; sets exportXml_ when the data table had rows. A fault
    // of the engine raised here ends the pass (the kind then has no data, and the user is told why).
    virtual void buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) = 0;

    // The original files of one kind: where they lie, how they are named and listed.
    struct OriginalFiles
    {
        QString table;        // "tPLAN_ORGFILES"
        QString keyColumn;    // "PlanID": the owning record
        QString idColumn;     // "ID": the row's own key
        QString kindFolder;   // "PLAN": the sources lie in its ORG folder
        QString prefix;       // "PLA"
        int serialWidth = 2;
        int sequenceWidth = 2;
        std::int32_t category = 0;
        QString messagePrefix; // "施工計画書の"
        // Where the files go on the medium; empty: "\" + kindFolder + "\ORG".
        QString deliveryFolder;
        // A naming of the kind's own in place of prefix, serial and sequence codes: the delivery name
        // of the stored name with the sequence number, nothing when none can be made.
        std::function<std::optional<QString>(const QString &storedName, std::int64_t sequenceNo)> makeName;
        // A count of named files that runs on over several records (a sub-folder's); nullptr: the
        // count starts at 0 for each record.
        std::int64_t *runningCount = nullptr;
        // The serial number a file's record carries; unset: the record's.
        std::function<std::int32_t(const QVariant &fileId)> fileSerial;
        // What the user can do when two files would get one name.
        QString duplicateHint = QStringLiteral("シリアル番号が重複していないか確認して下さい。");
    };
    // One original file as the element builder sees it: its row's columns by lower-case name, and
    // its delivery name and source path; nothing for the empty element of a record without files.
    struct OriginalFile
    {
        QHash<QString, QVariant> columns;
        QString deliveryName;
        QString sourcePath;
        QVariant value(const QString &column) const { return columns.value(column.toLower()); }
    };
    using OriginalFileElement = std::function<xml::Node *(xml::Document &, const std::optional<OriginalFile> &)>;

    // The element names (string table numbers) of an original file's block; `nameJP` 0 where the
    // family has no Japanese name.
    struct OriginalFileTags
    {
        int block, name, nameJP, software, content;
    };
    // The builder of the block most documents give an original file: its delivery name, its Japanese
    // name where the family has one and the row holds it, its software and its content; for a record
    // without files, the block with its name, software and content empty.
    OriginalFileElement originalFileBlock(const OriginalFileTags &tags) const;

    // Lists, names and appends the original files of the record with the key and serial number:
    // their dates brought up to the files on disk, ordered by vno and date, each named and (out of
    // check mode) its name written back, its element appended to `parent`, its file listed when it
    // exists. A record none of whose files got a name gets one empty element.
    // Returns the number of files named.
    int appendOriginalFiles(xml::Document &doc, xml::Node *parent, const dao::DatabasePtr &db, const OriginalFiles &kind,
                            const QVariant &key, const QVariant &serialNo, const OriginalFileElement &element,
                            bool emptyElement = true);

    // Takes a delivery path (below the medium root) for one file of this document; false, with
    // nothing taken, when another file of the document already goes there.
    bool claimDeliveryPath(const QString &path);
    // Lists a file to copy: its record, and its length in NeedSpace when `counted`.
    CFile &listFile(const QString &deliveryPath, const QString &sourcePath, std::int64_t length, std::int32_t serialNo,
                    std::int32_t category, std::int32_t mediaNo = 1, bool counted = true);
    // A folder to create on the medium (no source, the room a folder takes, not counted).
    void listFolder(const QString &deliveryPath, std::int32_t category);

    // The element of a delivery name: the name as text and, in check mode, the source path as a
    // comment after it (where the check finds the file).
    xml::Node *deliveryNameElement(xml::Document &doc, const QString &elementName, const OriginalFile &file) const;

    // Tells once per build that delivery names or dates could not be written into the project.
    void noteProjectWriteFault(const RuntimeError &error, const QString &messagePrefix);

    bool exportXml_ = false;
    std::int64_t needSpace_ = 0;
    QStringList missingFiles_;
    std::int32_t needMediaCount_ = 0;
    CFiles files_;

private:
    QString upperStandardName_ = QStringLiteral("土木200406-01");
    QString saveFolder_;
    std::int32_t sectorSize_ = 4096;
    std::int32_t firstMediaNo_ = 1;
    QSet<QString> usedNames_;
    std::function<void(const CFile &)> fileListed_;
    bool writeFaultTold_ = false;
};

} // namespace dt
