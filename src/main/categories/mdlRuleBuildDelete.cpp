// Deleting a building-works item (its record, reserve lines and original files; its files to the
// trash once the delete is committed) and giving the items the order the user arranged. Both keep
// the ids 1..N with vno equal to the id and say which items took new ids, so that the views re-key
// their nodes and rows in place.
#include "categories/BuildKinds.h"
#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "categories/FileJournal.h"
#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"

namespace dt {

namespace {

RecordTableDef itemTableDef(const QString &kind)
{
    RecordTableDef def;
    def.code = GetBuildDataTableCode(kind);
    def.idField = QStringLiteral("DataID");
    def.vnoFollowsId = true;
    def.children = {{GetBuildOrgTableCode(kind), {}, QStringLiteral("DataID")},
                    {GetBuildReserveTableCode(kind), {}, QStringLiteral("DataID")}};
    return def;
}

// The original-file IDs of the kind stay 1..M without gaps when an item takes its files along; the
// files keep their order, and the gap closes in one statement however many files follow it.
void closeOrgFileIdGaps(int orgCode)
{
    RecordTableDef def;
    def.code = orgCode;
    def.idField = QStringLiteral("ID");
    def.vnoFollowsId = false;
    CloseIdGap(def, 1);
}

} // namespace

RecordChange DeleteBuildData(ui::Feedback &feedback, const QString &kind, std::int32_t dataId)
{
    const build::Kind *k = build::Find(kind);
    if (!k || dataId < 1)
        return {};
    QString name, stored;
    QStringList files, orgNames;
    std::optional<FileJournal> journal;
    try {
        auto rs = build::ReadItem(kind, dataId);
        if (!rs || rs->Eof())
            return {};
        name = DBText(rs->Value(QStringLiteral("DataName")));
        stored = DBText(rs->Value(QStringLiteral("DataFileName")));
        const QString dataFile = build::DataFilePath(kind, stored);
        if (!dataFile.isEmpty() && FileExists(NativePath(dataFile)))
            files << dataFile;
        orgNames = RecordFileNames(GetBuildOrgTableCode(kind), QStringLiteral("DataID"), dataId);
        for (const QString &orgName : orgNames) {
            const QString path = CategoryFilePath(GetBuildOrgFolder(kind), orgName, nullptr);
            if (!path.isEmpty() && FileExists(NativePath(path)) && !files.contains(path))
                files << path;
        }
    } catch (const RuntimeError &) {
        return {};
    }
    if (!ConfirmRecordDelete(feedback, QStringLiteral("資料"), QStringLiteral("資料"), name, files))
        return {};

    PointerHourglass hourglass;
    // The files go to the trash once no row names them any more.
    try {
        journal.emplace();
        for (const QString &path : files) {
            const bool dataFile = GetParentPath(path) == GetBuildDataFolder(kind);
            journal->Leaving({NativePath(path)}, {dataFile ? GetBuildDataTableName(kind) : GetBuildOrgTableName(kind),
                                                  dataFile ? QStringLiteral("DataFileName") : QStringLiteral("FileName"),
                                                  GetFileNamePart(path)});
        }
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    const std::int32_t before = CountRecords(GetProjectDB(), GetBuildDataTableName(kind), QString(), QString());
    const auto moved = DeleteRecords(
        feedback, itemTableDef(kind), {dataId}, [&](const std::map<int, int> &) { closeOrgFileIdGaps(GetBuildOrgTableCode(kind)); },
        [&] {
            CheckConfirmedRecords(GetBuildDataTableCode(kind), QStringLiteral("DataID"), {build::SeenItem(dataId, name, stored)});
            CheckConfirmedFiles(GetBuildOrgTableCode(kind), QStringLiteral("DataID"), dataId, orgNames);
        });
    if (!moved)
        return {};
    journal->Committed();
    journal.reset();
    if (IsBuildDrawfKind(kind))
        DecreaseDrawfZumenCount(kind, before);

    RecordChange change;
    change.kind = RecordChange::Kind::Deleted;
    change.record = BuildItemRef(kind, dataId);
    change.moved = *moved;
    change.numberKey = QStringLiteral("vno");
    return RecordEvents::Announce(std::move(change));
}

RecordChange RenumberBuildData(ui::Feedback &feedback, const QString &kind, std::vector<std::int32_t> newIds, const ShownRows &shown)
{
    if (!build::Find(kind))
        return {};
    auto done = RenumberRecords(feedback, itemTableDef(kind), std::move(newIds), {}, [&] {
        CheckShownRecords(GetBuildDataTableCode(kind), QStringLiteral("DataID"), shown, {QStringLiteral("DataName"), QStringLiteral("DataFileName")});
    });
    if (!done)
        return {};
    RecordChange change;
    change.kind = RecordChange::Kind::Renumbered;
    change.record = BuildItemRef(kind, 0);
    change.moved = std::move(done->oldToNew);
    change.numberKey = QStringLiteral("vno");
    change.numberWidth = 3;
    // The grid and the file list show the selected row's item, which may be another one now.
    change.showRecord = true;
    return RecordEvents::Announce(std::move(change));
}

} // namespace dt
