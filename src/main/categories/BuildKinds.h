// What the building-works module's source files share about a kind: its row of the kind table and
// the few steps every one of them repeats (reading an item, converting a grid text, offering a name
// to a candidate list). Only mdlRuleBuild*.cpp include this.
#pragma once

#include "categories/CategoryRecords.h"
#include "categories/mdlRuleBuild.h"
#include "common/mdlStringConv.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <optional>

namespace dt::build {

struct Kind
{
    const char16_t *key;
    const char16_t *initialGroup;
    int dataTable; // the original-file table is dataTable + 1, the reserve table dataTable + 2
    int group1List, group2List, nameList, subNameList, softwareList, orgSoftwareList, scaleList;
    QString (*dataFolder)();
    QString (*orgFolder)();
};

// The kind of a key, nullptr for any other text.
const Kind *Find(const QString &key);

// The data folder + "\" + the stored name; empty for an empty or refused name (see CategoryFilePath).
QString DataFilePath(const QString &kind, const QString &storedName);
// The item's row of the kind's data table (all fields); none for an unknown kind.
dao::RecordsetPtr ReadItem(const QString &kind, std::int32_t id);
// ConvertText that marks the conversion note pending when the converter changed the text.
QString Convert(const QString &text, int type, int bytes);
// Offers a name to a master list (ignoring faults); the named cache is reloaded when it was new.
void OfferCandidate(int listCode, const QString &name, std::optional<BuildCache> reload);
void SetCache(BuildCache cache, const QString &text);

// The steps the announced operations are made of, announcing nothing themselves.
// A new item without a file: its DataID, 0 on failure (reported); its name as stored to `storedName`.
std::int32_t MakeItem(ui::Feedback &feedback, const QString &kind, const QString &name, const QString &softwareName, QString *storedName = nullptr);
// An item as the user saw it (or as it was made): its name and its data file.
ConfirmedRecord SeenItem(std::int32_t dataId, const QString &name, const QString &storedFile);
// The chosen file as the item's data file: true when the item now names it. The item must still be
// the one seen (`seen`; none: as read here) and name the file read here, else the user is told and
// nothing changes.
bool ReplaceDataFile(ui::Feedback &feedback, const QString &kind, std::int32_t dataId, const QString &sourcePath,
                     std::optional<ConfirmedRecord> seen = std::nullopt);
// A change of the item with what the list and the tree show of it now.
RecordChange ItemChange(RecordChange::Kind kind, const QString &kindKey, std::int32_t dataId);

} // namespace dt::build
