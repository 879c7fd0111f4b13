// The meeting records (打合せ簿, MEET): tree nodes by meeting type, the document list, the property
// grid of the applied standard, new, delete and renumbering; and their links to other meetings,
// drawings and photos with the photo renumbering list the photo-management application leaves.
#pragma once

#include "categories/CategoryData.h"
#include "categories/CategoryModule.h"
#include "categories/CivilRecordCategory.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <utility>
#include <optional>
#include <vector>

namespace dt {

class CString;

const CivilCategoryDef &MeetCategory();
// The meeting records under the applied standard: the list's columns, each record listed under
// its type.
CivilRecords MeetRecords();

// Type codes: 0 all, 1 指示 … 7 通知, -1 the others. Under index standards 10 and 11 type 5 is one
// of the others.
QString GetMeetTypeFilter(std::int32_t type);
// The tree node a record of this type name belongs under ("meet_shiji" … "meet_etc").
QString GetMeetTypeNodeKey(const QString &typeName);
std::int32_t CountMeetItems(std::int32_t type);
Documents GetMeetNodes(std::int32_t type);
// The document list's columns: with the meeting number under index standards 1 and 2.
ListLayout MeetListLayout();
std::int32_t CountMeetOrgFiles(std::int32_t meetid);
// The list of a meeting type's folder, row by row; FillMeetList holds it whole.
void ReadMeetList(std::int32_t type, ListSink &sink);
ListContent FillMeetList(std::int32_t type);
std::optional<ListRow> RefreshMeetListItem(std::int32_t meetid);
void LoadMeetCandidates();
// The record's grid; reloads the drop-down texts.
GridContent FillMeetGrid(std::int32_t meetid);
// The drop-down of a grid data row: a candidate list, "..." for the editors, or "" for typing.
QString SetMeetGridComboList(int row);
// Stores one grid data row; when stored, announces what the list and the tree show of the record
// (a changed type moves its node to the folder of the new type).
GridSave SaveMeetGrid(ui::Feedback &feedback, std::int32_t meetid, int row, const QString &value, const ConfirmStep &confirm = {});
// A new record of the type under its type's folder; dates that are not date values leave their
// field empty. Announced; nothing on failure.
RecordChange NewMeet(ui::Feedback &feedback, std::int32_t type, const QString &name, const QVariant &issueDate = {},
                     const QVariant &acceptDate = {}, const QVariant &completeDate = {});
// Asks and deletes; announced, nothing when refused.
RecordChange DeleteMeet(ui::Feedback &feedback, std::int32_t meetid);
RecordChange RenumberMeet(ui::Feedback &feedback, const RenumberMap &newIds, const ShownRows &shown = {});

// ---- Links ----------------------------------------------------------------------------------------
QString GetMeetUpperSerialNo(std::int32_t serialNo);
QString GetMeetLowerSerialNo(std::int32_t serialNo);
void SetMeetUpperSerialNo(std::int32_t serialNo, const QString &text);
void SetMeetLowerSerialNo(std::int32_t serialNo, const QString &text);

// "type.id": 1 ordering drawing, 2 completion drawing.
QString MakeDrawLinkKey(std::int32_t zumenType, std::int32_t zumenId);
std::int32_t GetDrawLinkZumenType(const QString &key);
std::int32_t GetDrawLinkZumenID(const QString &key);
// The keys in order; nothing when the record is missing or has no drawing-link key.
std::optional<CString> GetMeetDrawLinks(std::int32_t meetid);
// Replaces the record's drawing links by the keys (none: no links). False when the record has no
// drawing-link key or the links could not be written (then the old links stay).
bool SaveMeetDrawLinks(std::int32_t meetid, const CString *keys);
// What the drawing-link dialog showed while the user chose: the meeting record it was opened for
// (its name) and, by link key, the name and file of each drawing as its row showed them.
struct ShownDrawLinks
{
    std::int32_t meetid = 0;
    QString meetName;
    std::map<QString, std::pair<QString, QString>> drawings; // link key → ZumenName, ZumenFileName
};
// The record as the dialog opens for it (no drawings noted yet).
ShownDrawLinks ShownMeetForLinks(std::int32_t meetid);
enum class DrawLinksSave
{
    Saved,
    Failed,  // the old links stay
    Changed, // another program changed the record or a shown drawing: nothing written, the user told
};
// SaveMeetDrawLinks for the links the dialog showed, checking first inside the change's level that
// the record and every shown drawing the keys name are still the ones shown.
DrawLinksSave SaveShownMeetDrawLinks(ui::Feedback &feedback, const ShownDrawLinks &shown, const CString &keys);
QString GetMeetDrawLinkText(std::int32_t meetid);
QString GetDrawingOutputName(std::int32_t zumenType, std::int32_t zumenId);
QString GetMeetPhotoLinkText(std::int32_t meetid);
void DeleteMeetPhotoLinksBySerial(std::int32_t serialNo);
void RenameMeetPhotoLinkSerial(std::int32_t oldSerialNo, std::int32_t newSerialNo);
// Applies and removes PhotoRen.log of the project folder; a list that could not be applied stays
// for the next time, and one already applied (left by a stop before its removal) is only removed.
void ApplyPhotoRenameLog();

void RegisterMeetModule(const CategoryServices &services);

namespace meet {
// Inside a delete or renumber: the link keys and link rows of the moved records follow their new
// meetid, so a record's DrawLinkID and PhotoLinkID stay equal to it.
void MoveMeetLinks(const std::map<int, int> &oldToNew);
// The serial-number texts that named a deleted record are emptied.
void ClearSerialTexts(std::int32_t deletedId);
// The serial-number texts of UpperSerialNo and LowerSerialNo follow the moved records.
void RenumberSerialTexts(const std::map<int, int> &oldToNew);
// The photo links of a record as saved from grid row 7; `value` becomes the kept pieces.
void WritePhotoLinks(std::int32_t meetid, QString &value, int type, int bytes);
// A drawing as the link dialogs list it.
struct LinkableDrawing
{
    std::int32_t zumenId = 0;
    QString name, outputName, fileName; // ZumenName, OutputFileName, ZumenFileName
};
// The drawing of a link's type (1 ordering, 2 completion drawing) and id; nothing when the type is
// another or the drawing is not there. Raises when the drawings cannot be read.
std::optional<LinkableDrawing> ReadLinkableDrawing(std::int32_t zumenType, std::int32_t zumenId);
// Every drawing of the type in display order.
std::vector<LinkableDrawing> ReadLinkableDrawings(std::int32_t zumenType);
// A record's DrawLinkID and PhotoLinkID (0 for Null or a missing record).
struct LinkKeys
{
    std::int32_t draw = 0;
    std::int32_t photo = 0;
};
LinkKeys ReadLinkKeys(std::int32_t meetid);
// The link rows of a deleted record go with it, unless another record still holds its link keys.
void DropLinksOfDeleted(const LinkKeys &keys);
// The link key of a new record: its meetid, or one more than any key in use when another record
// already holds that value. Rows left behind under the key by no record are removed.
std::int32_t FreeLinkKey(std::int32_t meetid);
} // namespace meet

} // namespace dt
