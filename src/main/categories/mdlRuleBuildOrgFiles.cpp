// The original files of a building-works item: copied into the kind's ORG folder under free names,
// one row each in the kind's original-file table (IDs 1..M over the whole table, vno 1..k within
// the item), listed in the file list, deleted to the trash, put in a new order, and their software.
#include "BuildKinds.h"
#include "CategoryRecords.h"
#include "CategoryViews.h"
#include "mdlRuleCommon.h"
#include "common/CString.h"
#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"

#include <QFile>
#include <QTreeWidget>

namespace dt {

namespace {

OrgFileInfoDialog g_infoDialog;

dao::RecordsetPtr readFile(const QString &kind, std::int32_t id)
{
    return OpenTableByCode(GetBuildOrgTableCode(kind), QStringLiteral("*"), QStringLiteral("[ID]=?"),
                           QStringLiteral("[vno]"), QVariantList{id});
}

QString orgFilePath(const QString &kind, const dao::Recordset &rs)
{
    return CategoryFilePath(GetBuildOrgFolder(kind), DBText(rs.Value(QStringLiteral("FileName"))), false);
}

void addFileRow(QTreeWidget *list, const QString &kind, const dao::Recordset &rs)
{
    const QString path = orgFilePath(kind, rs);
    const bool exists = !path.isEmpty() && FileExists(NativePath(path));
    auto *row = AddListRow(list, GetBuildFileKeyPrefix(kind) + QString::number(DBLong(rs.Value(QStringLiteral("ID")))),
                           exists ? AppendFileTypeIcon(list, path) : QStringLiteral("UNKNOWN"));
    FillBuildOrgFileListItem(row, list, rs, path, 3);
}

} // namespace

void SetBuildOrgFileInfoDialog(OrgFileInfoDialog dialog) { g_infoDialog = std::move(dialog); }

void SetBuildOrgFileColumns(QTreeWidget *list)
{
    static constexpr ListColumnDef columns[] = {
        {u"FileName", u"ファイル名", 2100, false}, {u"vno", u"No", 555, true},
        {u"FileSize", u"サイズ", 1050, true},      {u"FileType", u"種類", 2400, false},
        {u"Date", u"更新日", 1620, false},         {u"SoftwareName", u"作成ソフトバージョン", 2400, false},
    };
    SetListColumns(list, columns, QStringLiteral("vno"));
}

void FillBuildOrgFileList(std::int32_t dataId, QTreeWidget *list, const QString &kind)
{
    if (!list)
        return;
    const bool visible = list->isVisible();
    list->setVisible(false);
    list->clear();
    SetBuildOrgFileColumns(list);
    const int code = GetBuildOrgTableCode(kind);
    if (code) {
        try {
            auto rs = OpenTableByCode(code, QStringLiteral("*"), QStringLiteral("[DataID]=?"), QStringLiteral("[ID]"),
                                      QVariantList{dataId});
            for (; rs && !rs->Eof(); rs->MoveNext())
                addFileRow(list, kind, *rs);
        } catch (const RuntimeError &) {
        }
    }
    if (list->topLevelItemCount() > 0)
        PadBuildOrgFileColumns(list);
    list->setVisible(visible);
}

void FillBuildOrgFileListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record,
                              const QString &path, int width)
{
    WriteListRowTexts(
        list, row,
        [&record](const QString &key) { return RecordFieldText(record, key); },
        path, ClampNumberWidth(width));
}

void PadBuildOrgFileColumns(QTreeWidget *list)
{
    PadListColumns(list, {QStringLiteral("vno"), QStringLiteral("FileSize")});
}

void RefreshBuildOrgFileListItem(QTreeWidget *list, const QString &kind, std::int32_t id)
{
    if (!list || id <= 0 || !build::Find(kind))
        return;
    try {
        auto rs = readFile(kind, id);
        QTreeWidgetItem *row = FindListRow(list, GetBuildFileKeyPrefix(kind) + QString::number(id));
        if (rs && !rs->Eof() && row)
            FillBuildOrgFileListItem(row, list, *rs, orgFilePath(kind, *rs), 3);
    } catch (const RuntimeError &) {
    }
}

std::int32_t AddBuildOrgFiles(std::int32_t dataId, const CString &files, QTreeWidget *list, const QString &kind)
{
    const int code = GetBuildOrgTableCode(kind);
    const QString folder = GetBuildOrgFolder(kind);
    if (!list || !code || folder.isEmpty())
        return 0;
    std::vector<std::int32_t> added;
    QStringList softwareNames;
    try {
        PendingCopies copies;
        ProjectTransaction trans;
        std::int32_t lastVno = LastRecordFileNumber(code, QStringLiteral("DataID"), dataId);
        std::int32_t next = NextRecordId(code, QStringLiteral("ID"));
        auto rs = OpenTableByCode(code, QStringLiteral("*"), QStringLiteral("[ID]=0"), QString());
        for (const QString &source : files) {
            const QString target = copies.Copy(folder, source);
            if (target.isEmpty())
                continue;
            const QString software = ConvertText(GetSoftwareNameOfFile(NativePath(source), -1),
                                                 ConvertTypeOption::WideCharAlphabetNumber, 128, ConvertStringFlags::rsNormal);
            rs->AddNew();
            rs->SetValue(QStringLiteral("ID"), next);
            rs->SetValue(QStringLiteral("DataID"), dataId);
            rs->SetValue(QStringLiteral("FileName"), GetFileNamePart(target));
            rs->SetValue(QStringLiteral("SoftwareName"), software);
            rs->SetValue(QStringLiteral("vno"), ++lastVno);
            rs->Update();
            added.push_back(next++);
            softwareNames << software;
        }
        trans.Commit();
        copies.Keep();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        return 0;
    }
    for (const QString &software : softwareNames)
        build::OfferCandidate(GetBuildOrgSoftwareListCode(kind), software, std::nullopt);
    if (!added.empty()) {
        for (std::int32_t id : added) {
            try {
                auto rs = readFile(kind, id);
                if (rs && !rs->Eof())
                    addFileRow(list, kind, *rs);
            } catch (const RuntimeError &) {
            }
        }
        PadBuildOrgFileColumns(list);
    }
    return std::int32_t(added.size());
}

bool DeleteBuildOrgFiles(QTreeWidget *list, const QString &kind, std::int32_t id)
{
    const int code = GetBuildOrgTableCode(kind);
    if (!code || id <= 0)
        return false;
    QString fileName, path;
    std::int32_t dataId = 0;
    try {
        auto rs = readFile(kind, id);
        if (!rs || rs->Eof())
            return false;
        fileName = DBText(rs->Value(QStringLiteral("FileName")));
        path = orgFilePath(kind, *rs);
        dataId = DBLong(rs->Value(QStringLiteral("DataID")));
    } catch (const RuntimeError &) {
        return false;
    }
    if (!ConfirmFileDelete({fileName.isEmpty() ? QStringLiteral("(名称なし)") : fileName}))
        return false;
    std::map<int, int> moved;
    std::map<int, int> numbers;
    try {
        ProjectTransaction trans;
        DeleteByCode(code, QString(), QStringLiteral("[ID]=?"), {id});
        RecordTableDef def;
        def.code = code;
        def.idField = QStringLiteral("ID");
        def.vnoFollowsId = false;
        moved = CloseIdGap(def, id);
        if (dataId > 0)
            numbers = RenumberRecordFiles(code, QStringLiteral("ID"), QStringLiteral("DataID"), dataId);
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        return false;
    }
    if (!path.isEmpty())
        RecycleFiles({path});
    if (dataId > 0)
        ShowFilesAfterDelete(list, GetBuildFileKeyPrefix(kind), id, moved, numbers,
                             [](int number) { return QString::number(number); });
    return true;
}

void RenumberBuildOrgFiles(const QString &kind, std::int32_t dataId, std::vector<std::int32_t> newIds,
                           QTreeWidget *list)
{
    const int code = GetBuildOrgTableCode(kind);
    if (!code)
        return;
    const std::int32_t count = CountByCode(code);
    if (count <= 0)
        return;
    const std::int32_t offset = RenumberOffset(count);
    const std::map<int, int> map = NewIdMap(newIds);
    if (map.empty())
        return;
    std::map<int, int> moved;
    try {
        ProjectTransaction trans;
        auto db = GetProjectDB();
        const QString table = GetBuildOrgTableName(kind);
        // Every file of the item that the table names passes through the offset, so no two rows
        // ever share an ID on the way.
        for (const auto &[oldId, newId] : map) {
            db->Execute(QStringLiteral("UPDATE [%1] SET [ID]=?, [flags1]=1 WHERE [ID]=? AND [DataID]=?").arg(table),
                        {oldId + offset, oldId, dataId});
            if (db->RecordsAffected() > 0)
                moved[oldId] = newId;
        }
        for (const auto &[oldId, newId] : moved)
            db->Execute(QStringLiteral("UPDATE [%1] SET [ID]=? WHERE [ID]=? AND [flags1]<>0").arg(table),
                        {newId, oldId + offset});
        // The display order of the item's files follows their IDs, whether or not they moved.
        auto rs = OpenTableByCode(code, QStringLiteral("[ID], [vno], [flags1]"), QStringLiteral("[DataID]=?"),
                                  QStringLiteral("[ID]"), QVariantList{dataId});
        int vno = 0;
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            rs->Edit();
            rs->SetValue(QStringLiteral("vno"), ++vno);
            rs->SetValue(QStringLiteral("flags1"), 0);
            rs->Update();
        }
        db->Execute(QStringLiteral("UPDATE [%1] SET [flags1]=0 WHERE [flags1]<>0").arg(table), {});
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        return;
    }
    if (!list)
        return;
    RekeyListRows(list, GetBuildFileKeyPrefix(kind), moved, offset, {});
    for (const auto &[oldId, newId] : moved) {
        Q_UNUSED(oldId);
        RefreshBuildOrgFileListItem(list, kind, newId);
    }
}

std::int32_t EditBuildOrgFileInfo(const QString &kind, std::int32_t id)
{
    const int code = GetBuildOrgTableCode(kind);
    if (!code || id <= 0 || !g_infoDialog)
        return 0;
    OrgFileInfo info;
    QString storedTitle;
    {
        PointerHourglass hourglass;
        try {
            auto rs = readFile(kind, id);
            if (!rs || rs->Eof())
                return 0;
            info.path = orgFilePath(kind, *rs);
            storedTitle = DBText(rs->Value(QStringLiteral("FileNameJP")));
            info.fileNameJP = storedTitle;
            info.softwareName = DBText(rs->Value(QStringLiteral("SoftwareName")));
        } catch (const RuntimeError &) {
            return 0;
        }
        info.tableCode = code;
        info.dialogKind = 1;
        try {
            QString lines = GetCandidateList(GetBuildOrgSoftwareListCode(kind), QStringLiteral("\r\n"));
            if (lines.startsWith(QStringLiteral("\r\n")))
                lines.remove(0, 2);
            info.softwareCandidates = lines;
        } catch (const RuntimeError &) {
        }
    }
    bool saved = false;
    {
        PointerDefault normal;
        saved = g_infoDialog(info, CategoryOwnerWindow());
    }
    if (!saved)
        return 0;
    SetDBWatchEnabled(false);
    BeginDBWrite();
    bool written = false;
    try {
        ProjectTransaction trans;
        auto rs = readFile(kind, id);
        if (rs && !rs->Eof()) {
            rs->Edit();
            rs->SetValue(QStringLiteral("FileNameJP"), storedTitle);
            rs->SetValue(QStringLiteral("SoftwareName"), info.softwareName);
            rs->Update();
            trans.Commit();
            written = true;
        }
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
    }
    EndDBWrite();
    SetDBWatchEnabled(true);
    if (!written)
        return 0;
    build::OfferCandidate(GetBuildOrgSoftwareListCode(kind), info.softwareName, std::nullopt);
    return id;
}

} // namespace dt
