// The project's photo database as the photo dialogs read it: opened read-only beside the project,
// one photo loaded into a CPicInfo2 with its drawings and note lines, the photo folder tree, the
// photos of a folder and the picture files they name inside the project's photo folders. Nothing
// here writes photo.dt.
#pragma once

#include "exchange/CPicInfo2.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dt::photo {

// Opens the photo database shared and read-only in the program's workspace; nothing when the path
// is empty or missing or the file cannot be opened (the dialogs then show nothing, as asked).
dao::DatabasePtr OpenPhotoDBReadOnly(const QString &path);
// A dialog's photo database taken from `path` in place of the one it held (closed first), and the
// path kept in `heldPath`; false, with nothing done, when that same file is already open.
bool ReopenPhotoDBReadOnly(dao::DatabasePtr &db, QString &heldPath, const QString &path);
// Closes a dialog's photo database, if it holds one, as the dialog goes.
void ClosePhotoDB(const dao::DatabasePtr &db);

// Fills the record of photo `id` from tPicInfo and its five child tables, rows in viewno order.
// Without a database or a tPicInfo row the record stays as it is (empty). A fault of the engine
// is raised, the record keeping what was read before it.
void LoadPicInfoRecord(const dao::DatabasePtr &db, std::int32_t id, CPicInfo2 &record);

// A shooting date of exactly eight digits as "yyyy-mm-dd"; any other text as stored.
QString FormatShootDate(const QString &stored);
// The picker's date: empty stays empty, else the text zero-filled on the left to eight characters
// (its last eight) split 4, 2, 2 and joined by "-".
QString FormatPickerDate(const QString &stored);

// ---- The picker's folder tree and photo list -----------------------------------------------------

struct PhotoFolder
{
    std::int32_t folderId = 0;
    std::int32_t parentId = 0; // 0: under the root
    int level = 0;             // 1 to 5
    QString name;
    std::int32_t photoCount = 0;
};

// The root's text: KojiName of tManageInfo, or "工事写真一覧" when that is empty or unreadable.
QString PhotoRootText(const dao::DatabasePtr &db);
// The folders of levels 1 to 5, level by level, each level by parent and display order.
std::vector<PhotoFolder> ReadPhotoFolders(const dao::DatabasePtr &db);

struct PhotoRow
{
    std::int32_t picInfoId = 0;
    QString serialNo, title, place, shootDate, managedVal; // shootDate formatted for the picker
};
// The photos of a folder in display order; none for folder 0 (the root).
std::vector<PhotoRow> ReadFolderPhotos(const dao::DatabasePtr &db, std::int32_t folderId);
// Title, place, formatted date and managed value of one photo (empty texts when there is none).
PhotoRow ReadPhotoSummary(const dao::DatabasePtr &db, std::int32_t picInfoId);
// The picture file (PicFileName) of the first photo with the serial number; nothing when there is
// none. Raises when the photos cannot be read.
std::optional<QString> ReadPicFileNameBySerial(const dao::DatabasePtr &db, const QString &serialNo);

// ---- Picture files ---------------------------------------------------------------------------------

// The thumbnail of serial number s: photo picture folder + "\P" + s in seven digits + ".JPG".
QString ThumbnailPath(const QString &picFolder, std::int32_t serialNo);

// A file named by the photo database, inside its folder: the stored path (folder + "\" + name) when
// the name is a plain file name; empty, with `refused` set, when it holds a separator or ".." or is
// otherwise able to leave the folder. An empty name gives an empty path without refusal.
QString PhotoFilePath(const QString &folder, const QString &storedName, bool *refused = nullptr);
// The message a refused name gets.
QString RefusedPhotoNameMessage(const QString &storedName);

} // namespace dt::photo
