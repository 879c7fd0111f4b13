// Deleting a building-works item (its record, reserve lines and original files; its files to the
// trash once the delete is committed) and giving the items the order the user arranged. Both keep
// the ids 1..N with vno equal to the id and re-key the tree nodes and list rows in place.
#include "BuildKinds.h"
#include "CategoryRecords.h"
#include "CategoryViews.h"
#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "database/mdlDTDB.h"

#include <QTreeWidget>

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

// The original-file IDs of the kind stay 1..M without gaps when an item takes its files along.
void closeOrgFileIdGaps(int orgCode)
{
    const QString table = GetTableNameByCode(orgCode);
    std::vector<int> ids;
    {
        auto rs = OpenTableByCode(orgCode, QStringLiteral("[ID]"), QString(), QStringLiteral("[ID]"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            ids.push_back(DBLong(rs->Value(0)));
    }
    int next = 1;
    for (int id : ids) {
        if (id != next)
            GetProjectDB()->Execute(QStringLiteral("UPDATE [%1] SET [ID]=? WHERE [ID]=?").arg(table), {next, id});
        ++next;
    }
}

} // namespace

bool DeleteBuildData(QTreeWidget *tree, QTreeWidget *list, const QString &kind, std::int32_t dataId)
{
    const build::Kind *k = build::Find(kind);
    if (!k || dataId < 1)
        return false;
    QString name;
    QStringList files;
    try {
        auto rs = build::ReadItem(kind, dataId);
        if (!rs || rs->Eof())
            return false;
        name = DBText(rs->Value(QStringLiteral("DataName")));
        const QString dataFile = build::DataFilePath(kind, DBText(rs->Value(QStringLiteral("DataFileName"))), false);
        if (!dataFile.isEmpty() && FileExists(NativePath(dataFile)))
            files << dataFile;
        auto org = OpenTableByCode(GetBuildOrgTableCode(kind), QStringLiteral("[FileName]"), QStringLiteral("[DataID]=?"),
                                   QStringLiteral("[vno]"), QVariantList{dataId});
        for (; org && !org->Eof(); org->MoveNext()) {
            const QString path = CategoryFilePath(GetBuildOrgFolder(kind), DBText(org->Value(0)), false);
            if (!path.isEmpty() && FileExists(NativePath(path)) && !files.contains(path))
                files << path;
        }
    } catch (const RuntimeError &) {
        return false;
    }
    if (!ConfirmRecordDelete(QStringLiteral("資料"), QStringLiteral("資料"), name, files))
        return false;

    PointerHourglass hourglass;
    const std::int32_t before = CountRecords(GetProjectDB(), GetBuildDataTableName(kind), QString(), QString());
    const auto moved = DeleteRecords(itemTableDef(kind), {dataId},
                                     [&](const std::map<int, int> &) { closeOrgFileIdGaps(GetBuildOrgTableCode(kind)); });
    if (!moved)
        return false;
    // Gone for good now: the files follow the record into the trash.
    RecycleFiles(files);
    if (IsBuildDrawfKind(kind))
        DecreaseDrawfZumenCount(kind, before);

    const QString nodePrefix = GetBuildNodeKeyPrefix(kind);
    const QString rowPrefix = GetBuildRowKeyPrefix(kind);
    if (tree)
        delete FindNodeByKey(tree, nodePrefix + QString::number(dataId));
    RekeyTreeNodes(tree, nodePrefix, *moved, 0);
    if (list) {
        RemoveListRow(list, rowPrefix + QString::number(dataId));
        RekeyListRows(list, rowPrefix, *moved, 0, [](int newId) { return QString::number(newId); });
    }
    return true;
}

void RenumberBuildData(QTreeWidget *list, QTreeWidget *tree, const QString &kind, std::vector<std::int32_t> newIds)
{
    if (!build::Find(kind))
        return;
    const auto done = RenumberRecords(itemTableDef(kind), std::move(newIds));
    if (!done)
        return;
    RekeyListRows(list, GetBuildRowKeyPrefix(kind), done->oldToNew, done->offset,
                  [](int newId) { return RightAlign(QString::number(newId), 3); });
    RekeyTreeNodes(tree, GetBuildNodeKeyPrefix(kind), done->oldToNew, done->offset);
}

} // namespace dt
