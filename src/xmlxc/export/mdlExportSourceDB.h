// What the export wizard reads of the project it is about to export, on databases it opened
// read-only: the files the records of each kind name (to check them and to estimate the size of the
// delivery), the photos marked for the delivery, and the facility name a building-works project
// shows in place of its road or river. Each read raises when its table cannot be read.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace dt {

// ---- Civil projects ----------------------------------------------------------------------------------

// Ordering (tDRAWING_S) or completion (tDRAWING_F) drawings in table order.
struct DrawingFileNames
{
    QString file;   // ZumenFileName
    QString output; // OutputFileName: the name on the medium
    QString name;   // ZumenName
};
std::vector<DrawingFileNames> ReadDrawingFileAndOutputNames(const dao::DatabasePtr &db, const QString &drawingTable);
// ZumenFileName of every drawing of the table.
QStringList ReadDrawingFileNames(const dao::DatabasePtr &db, const QString &drawingTable);
// FileName of every row of a file table (the original files of a kind, the special provision files).
QStringList ReadStoredFileNames(const dao::DatabasePtr &db, const QString &fileTable);
bool TableHasRows(const dao::DatabasePtr &db, const QString &table);
// othrsname of every other document.
QStringList ReadOthrsNames(const dao::DatabasePtr &db);

// The photo database: whether a photo is filed in a folder; the picture files (PIC) and drawing
// files (DRA) of the photos marked for the delivery.
bool HasFiledPhotos(const dao::DatabasePtr &photoDb);
QStringList ReadExportedPictureNames(const dao::DatabasePtr &photoDb);
QStringList ReadExportedPhotoDrawingNames(const dao::DatabasePtr &photoDb);

// ---- Building-works projects -------------------------------------------------------------------------

// ShisetsuName of the first facility (tKOJI_SHISETSUINFO by id); empty when there is none.
QString ReadFirstFacilityName(const dao::DatabasePtr &db);

// A record of a building kind with its data file.
struct BuildRecordFile
{
    QString file; // DataFileName
    QString name; // DataName
    QString id;   // DataID as text; empty for Null
    QString mediaType; // MediaType of a completion drawing (電子成果物の有無); empty for Null and other kinds
};
// The records of a kind (1 to 10) in display order; the completion drawings (tBUILD_DRAWF) in id order.
std::vector<BuildRecordFile> ReadBuildRecordFiles(const dao::DatabasePtr &db, int kind);
std::vector<BuildRecordFile> ReadBuildDrawingFiles(const dao::DatabasePtr &db);
// The original files of one record of the kind (8 the completion drawings) in display order.
QStringList ReadBuildOriginalFileNames(const dao::DatabasePtr &db, int kind, const QString &recordId);

} // namespace dt
