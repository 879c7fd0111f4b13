// The short lists the list dialogs edit, as the project keeps them: the rows a drawing owns in tables
// of their own (new layers, reference points by latitude and longitude and by plane rectangular
// coordinates), the added work types and the sub-folders of the drawing folders, the sub-folders of
// the other documents, and the records that follow a list entry that was renumbered. Reads answer
// nothing without a project and raise when a table cannot be read; writes run inside the caller's
// transaction level and raise on a fault (also when no project is open).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace dt {

// A stored row of a list: its id and its values in column order.
struct StoredListRow
{
    std::int32_t id = 0;
    QStringList values;
};

// ---- Rows a drawing owns through LinkID ------------------------------------------------------------

struct LinkedListTable
{
    QString table;
    QString idField;
    QStringList valueFields; // in column order
};

// Folder type 0 the ordering drawings, any other value the completion drawings.
LinkedListTable DrawingLayerTable(int folderType);        // LayerName, LayerNote
LinkedListTable DrawingCoordinateBLTable(int folderType); // Latitude, Longitude
LinkedListTable DrawingCoordinateXYTable(int folderType); // ZoneNo, X, Y

// The owner's rows ordered by vno, then id.
std::vector<StoredListRow> ReadLinkedRows(const LinkedListTable &table, std::int32_t linkId);
// Deletes the owner's rows and adds one per entry in order: id = the largest id of the table + 1,
// LinkID, the values in column order, vno = position.
void WriteLinkedRows(const LinkedListTable &table, std::int32_t linkId, const std::vector<QStringList> &rows);

// ---- Added work types of a drawing folder ----------------------------------------------------------

// Id AddKosyuID, values {AddKosyuValue, AddKosyuNote}, ordered by vno, then id.
std::vector<StoredListRow> ReadAddedKoshu(int folderType);
// Replaces the folder's added types: each row's id and its two values, vno = position.
void WriteAddedKoshu(int folderType, const std::vector<StoredListRow> &rows);
// The work type each drawing of the folder names: zumenid and TargetKosyu, ordered by vno, then id.
std::vector<std::pair<std::int32_t, QString>> ReadDrawingTargetKoshu(int folderType);
void WriteDrawingTargetKoshu(int folderType, std::int32_t zumenId, const QString &koshu);

// ---- Sub-folders of a drawing folder ---------------------------------------------------------------

// Id SubFolderID, values {SubFolderName, SubFolderNote}, ordered by vno, then id.
std::vector<StoredListRow> ReadDrawFolders(int folderType);
// Replaces the folder's sub-folders by the {name, description} rows: id and vno = position.
void WriteDrawFolders(int folderType, const std::vector<QStringList> &rows);
// The sub-folder name (SubFolder) of every drawing of the folder.
QStringList ReadDrawingSubFolderNames(int folderType);

// ---- Sub-folders of the other documents ------------------------------------------------------------

struct OthrsFolderRecord
{
    std::int32_t id = 0;       // FolderID
    QString name;              // FolderName, ORGnnn
    QString nameJP;            // FolderNameJP
    QString mode;              // OutputFileName: "1" automatic naming, "2" own settings
    QString leading;           // ExpFileNameStr1
    QString separator;         // ExpFileNameStr2
    std::int32_t folderDigits = 0; // ExpFileNameFolderNo
    std::int32_t fileDigits = 0;   // ExpFileNameFileNo
};
// Ordered by vno, then id.
std::vector<OthrsFolderRecord> ReadOthrsFolders();
// Replaces the sub-folders by the rows: FolderID and vno = position (the rows' ids are not used).
void WriteOthrsFolders(const std::vector<OthrsFolderRecord> &rows);
// The documents naming the sub-folder by its FolderID; 0 also when they cannot be counted.
std::int32_t CountOthrsInSubFolder(std::int32_t subFolderId);
// OthrsID and SubFolderID of every document, ordered by vno, then SubFolderID.
std::vector<std::pair<std::int32_t, std::int32_t>> ReadOthrsSubFolderIds();
// Moves a document to the sub-folder: its number and the copy of its names.
void WriteOthrsSubFolder(std::int32_t othrsId, std::int32_t subFolderId, const QString &name, const QString &nameJP);

} // namespace dt
