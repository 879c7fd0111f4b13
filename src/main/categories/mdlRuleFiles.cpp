// The original files of the civil records: list, add, delete, renumber and their information.
#include "mdlRuleFiles.h"

#include "CategoryModule.h"
#include "CategoryRecords.h"
#include "CategoryViews.h"
#include "basMultiString.h"
#include "mdlRuleCommon.h"
#include "mdlRuleSpec.h"
#include "views/MainViews.h"
#include "common/CString.h"
#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"

#include <QFile>
#include <QTreeWidget>

namespace dt {

namespace {

constexpr OrgFileTable kTables[] = {
    {18, u"meetid", u"filemeet", 11, 12, 31},
    {24, u"planid", u"fileplan", 14, 15, 32},
    {35, u"othrsid", u"fileothrs", 25, 26, 33},
    {39, u"facilityid", u"filefacility", 28, 29, 34},
};
const QString kOthrsReserve = QStringLiteral("tOTHRS_ORGFILES_RESERVE");

OrgFileInfoDialog g_infoDialog;
BuildOrgFileRefresh g_buildRefresh;

QString prefixOf(const OrgFileTable &t) { return QString::fromUtf16(t.prefix); }
QString recordFieldOf(const OrgFileTable &t) { return QString::fromUtf16(t.recordField); }

dao::RecordsetPtr readFile(int code, std::int32_t id)
{
    return OpenTableByCode(code, QStringLiteral("*"), QStringLiteral("[id]=?"), QString(), QVariantList{id});
}

void addFileRow(QTreeWidget *list, const OrgFileTable &t, const dao::Recordset &rs)
{
    const QString path = CategoryFilePath(GetOrgFolder(t.code), DBText(rs.Value(QStringLiteral("FileName"))), false);
    const bool exists = !path.isEmpty() && FileExists(NativePath(path));
    auto *row = AddListRow(list, prefixOf(t) + QString::number(DBLong(rs.Value(QStringLiteral("id")))),
                           exists ? AppendFileTypeIcon(list, path) : QStringLiteral("UNKNOWN"));
    FillOrgFileListItem(row, list, rs, path, 3);
}

void addCandidate(int code, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    try {
        AddCandidateName(code, trimmed);
    } catch (const RuntimeError &) {
    }
}

QString candidateLines(int code)
{
    QString list = GetCandidateList(code, QStringLiteral("\r\n"));
    if (list.startsWith(QStringLiteral("\r\n")))
        list.remove(0, 2);
    return list;
}

} // namespace

void SetOrgFileInfoDialog(OrgFileInfoDialog dialog) { g_infoDialog = std::move(dialog); }
void SetBuildOrgFileRefresh(BuildOrgFileRefresh refresh) { g_buildRefresh = std::move(refresh); }

const OrgFileTable *FindOrgFileTable(int tableCode)
{
    for (const OrgFileTable &t : kTables)
        if (t.code == tableCode)
            return &t;
    return nullptr;
}

QString GetOrgFolder(int tableCode)
{
    switch (tableCode) {
    case 18: return GetMeetOrgFolder();
    case 24: return GetPlanOrgFolder();
    case 35: return GetOthrsOrgFolder();
    case 39: return GetFacilityOrgFolder();
    case 27: return GetDrawingSFolder();
    case 31: return GetDrawingFFolder();
    default: return QString();
    }
}

void SetOrgFileListColumns(QTreeWidget *list)
{
    static constexpr ListColumnDef columns[] = {
        {u"FileName", u"ファイル名", 2100, false},      {u"vno", u"No", 555, true},
        {u"FileSize", u"サイズ", 1050, true},           {u"FileType", u"種類", 2400, false},
        {u"Date", u"更新日", 1620, false},              {u"SoftwareName", u"作成ソフトバージョン", 2400, false},
        {u"Naiyo", u"オリジナルファイル内容", 2400, false},
    };
    SetListColumns(list, columns, QStringLiteral("vno"));
}

void FillOrgFileListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record, const QString &path,
                         int width)
{
    WriteListRowTexts(list, row,
                      [&record](const QString &key) { return RecordFieldText(record, key); },
                      path, width);
}

void PadOrgFileListColumns(QTreeWidget *list)
{
    PadListColumns(list, {QStringLiteral("vno"), QStringLiteral("FileSize")});
}

void FillOrgFileList(int tableCode, std::int32_t recordId, QTreeWidget *list)
{
    const OrgFileTable *t = FindOrgFileTable(tableCode);
    if (!t || !list)
        return;
    const bool visible = list->isVisible();
    list->setVisible(false);
    SetOrgFileListColumns(list);
    list->clear();
    if (recordId > 0) {
        try {
            auto rs = OpenTableByCode(t->code, QStringLiteral("*"), QStringLiteral("[%1]=?").arg(recordFieldOf(*t)),
                                      QStringLiteral("[vno]"), QVariantList{recordId});
            for (; rs && !rs->Eof(); rs->MoveNext())
                addFileRow(list, *t, *rs);
        } catch (const RuntimeError &) {
        }
    }
    if (list->topLevelItemCount() > 0)
        PadOrgFileListColumns(list);
    list->setVisible(visible);
}

void RefreshOrgFileListItem(int tableCode, std::int32_t id, QTreeWidget *list)
{
    if (!list)
        return;
    QString idField = QStringLiteral("id"), fileField = QStringLiteral("FileName"), prefix;
    if (const OrgFileTable *t = FindOrgFileTable(tableCode)) {
        prefix = prefixOf(*t);
    } else if (tableCode == 27 || tableCode == 31) {
        idField = QStringLiteral("zumenid");
        fileField = QStringLiteral("ZumenFileName");
        prefix = tableCode == 27 ? QStringLiteral("docdrws") : QStringLiteral("docdrwf");
    } else {
        return;
    }
    try {
        auto rs = OpenTableByCode(tableCode, QStringLiteral("*"), QStringLiteral("[%1]=?").arg(idField),
                                  QStringLiteral("[vno]"), QVariantList{id});
        if (!rs || rs->Eof())
            return;
        QTreeWidgetItem *row = FindListRow(list, prefix + QString::number(id));
        if (row)
            FillOrgFileListItem(row, list, *rs, CategoryFilePath(GetOrgFolder(tableCode), DBText(rs->Value(fileField)), false), 3);
    } catch (const RuntimeError &) {
    }
}

std::int32_t AddOrgFiles(int tableCode, std::int32_t recordId, const CString &paths, QTreeWidget *list)
{
    const OrgFileTable *t = FindOrgFileTable(tableCode);
    const QString folder = GetOrgFolder(tableCode);
    if (!t || folder.isEmpty())
        return 0;
    const std::int32_t indexRule = GetIndexRule();
    const int softwareBytes = (indexRule == 1 || indexRule == 2) ? 128 : 254;
    std::vector<std::int32_t> added;
    QStringList softwareNames;
    try {
        PendingCopies copies;
        ProjectTransaction trans;
        std::int32_t lastVno = LastRecordFileNumber(t->code, recordFieldOf(*t), recordId);
        std::int32_t next = NextRecordId(t->code, QStringLiteral("id"));
        // A new file's reserve key must be one that no file of the table holds, so that it never
        // picks up the reserve lines of another file.
        std::int32_t nextReserveKey = 0;
        auto rs = OpenTableByCode(t->code, QStringLiteral("*"), QStringLiteral("[id]=0"), QString());
        const bool hasReserveKey = rs->HasField(QStringLiteral("ReserveLinkID"));
        if (hasReserveKey) {
            auto keys = OpenTableByCode(t->code, QStringLiteral("MAX([ReserveLinkID]) AS [k], MAX([id]) AS [i]"), QString(), QString());
            if (keys && !keys->Eof())
                nextReserveKey = std::max(DBLong(keys->Value(0)), DBLong(keys->Value(1))) + 1;
            if (ProjectTableExists(kOthrsReserve)) {
                auto lines = GetProjectDB()->OpenRecordset(QStringLiteral("SELECT MAX([LinkID]) FROM [%1]").arg(kOthrsReserve));
                if (!lines->Eof())
                    nextReserveKey = std::max(nextReserveKey, DBLong(lines->Value(0)) + 1);
            }
        }
        for (const QString &source : paths) {
            const QString target = copies.Copy(folder, source);
            if (target.isEmpty())
                continue;
            const QString software = ConvertText(GetSoftwareNameOfFile(NativePath(source), -1),
                                                 ConvertTypeOption::WideCharAlphabetNumber, softwareBytes,
                                                 ConvertStringFlags::rsNormal);
            const QString plainName = GetBaseName(source);
            rs->AddNew();
            rs->SetValue(QStringLiteral("id"), next);
            if (hasReserveKey)
                rs->SetValue(QStringLiteral("ReserveLinkID"), nextReserveKey++);
            rs->SetValue(recordFieldOf(*t), recordId);
            rs->SetValue(QStringLiteral("FileName"), GetFileNamePart(target));
            if (rs->HasField(QStringLiteral("FileNameJP")))
                rs->SetValue(QStringLiteral("FileNameJP"), plainName);
            rs->SetValue(QStringLiteral("Naiyo"), plainName);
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
        addCandidate(t->softwareList, software);
    if (list && !added.empty()) {
        for (std::int32_t id : added) {
            try {
                auto rs = readFile(t->code, id);
                if (rs && !rs->Eof())
                    addFileRow(list, *t, *rs);
            } catch (const RuntimeError &) {
            }
        }
        PadOrgFileListColumns(list);
    }
    return std::int32_t(added.size());
}

bool DeleteOrgFiles(int tableCode, std::int32_t fileId, QTreeWidget *list)
{
    const OrgFileTable *t = FindOrgFileTable(tableCode);
    if (!t || fileId <= 0)
        return false;
    QString fileName, path;
    std::int32_t recordId = 0, reserveKey = 0;
    try {
        auto rs = readFile(t->code, fileId);
        if (!rs || rs->Eof())
            return false;
        fileName = DBText(rs->Value(QStringLiteral("FileName")));
        path = CategoryFilePath(GetOrgFolder(t->code), fileName, false);
        recordId = DBLong(rs->Value(recordFieldOf(*t)));
        if (rs->HasField(QStringLiteral("ReserveLinkID"))) {
            reserveKey = DBLong(rs->Value(QStringLiteral("ReserveLinkID")));
            if (reserveKey < 1)
                reserveKey = fileId;
        }
    } catch (const RuntimeError &) {
        return false;
    }
    if (!ConfirmFileDelete({fileName.isEmpty() ? QStringLiteral("(名称なし)") : fileName}))
        return false;
    std::map<int, int> moved;
    std::map<int, int> numbers;
    try {
        ProjectTransaction trans;
        DeleteByCode(t->code, QString(), QStringLiteral("[id]=?"), {fileId});
        if (reserveKey > 0 && ProjectTableExists(kOthrsReserve))
            GetProjectDB()->Execute(QStringLiteral("DELETE FROM [%1] WHERE [LinkID]=?").arg(kOthrsReserve), {reserveKey});
        RecordTableDef def;
        def.code = t->code;
        def.idField = QStringLiteral("id");
        def.vnoFollowsId = false;
        moved = CloseIdGap(def, fileId);
        numbers = RenumberRecordFiles(t->code, QStringLiteral("id"), recordFieldOf(*t), recordId);
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        return false;
    }
    RecycleFiles({path});
    if (recordId > 0)
        ShowFilesAfterDelete(list, prefixOf(*t), fileId, moved, numbers,
                             [](int number) { return RightAlign(QString::number(number), 3); });
    return true;
}

void RenumberOrgFiles(int tableCode, std::int32_t recordId, std::vector<std::int32_t> newIds, QTreeWidget *list)
{
    const OrgFileTable *t = FindOrgFileTable(tableCode);
    if (!t)
        return;
    const std::int32_t count = CountByCode(t->code);
    if (count <= 0)
        return;
    const std::int32_t offset = RenumberOffset(count);
    const std::map<int, int> map = NewIdMap(newIds);
    try {
        ProjectTransaction trans;
        auto db = GetProjectDB();
        const QString table = GetTableNameByCode(t->code);
        const QString recordField = recordFieldOf(*t);
        for (const auto &[oldId, newId] : map)
            db->Execute(QStringLiteral("UPDATE [%1] SET [id]=?, [flags1]=1 WHERE [id]=? AND [%2]=?").arg(table, recordField),
                        {oldId + offset, oldId, recordId});
        for (const auto &[oldId, newId] : map)
            db->Execute(QStringLiteral("UPDATE [%1] SET [id]=? WHERE [id]=? AND [flags1]<>0").arg(table), {newId, oldId + offset});
        // The display order follows the new ids.
        auto rs = OpenTableByCode(t->code, QStringLiteral("[id], [vno], [flags1]"),
                                  QStringLiteral("[%1]=? AND [flags1]<>0").arg(recordField), QStringLiteral("[id]"),
                                  QVariantList{recordId});
        int vno = 0;
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            rs->Edit();
            rs->SetValue(QStringLiteral("vno"), ++vno);
            rs->SetValue(QStringLiteral("flags1"), 0);
            rs->Update();
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        return;
    }
    if (!list)
        return;
    RekeyListRows(list, prefixOf(*t), map, offset, {});
    for (const auto &[oldId, newId] : map)
        RefreshOrgFileListItem(tableCode, newId, list);
}

std::int32_t EditOrgFileInfo(int tableCode, std::int32_t fileId)
{
    const OrgFileTable *t = FindOrgFileTable(tableCode);
    if (!t || !g_infoDialog)
        return 0;
    PointerHourglass hourglass;
    OrgFileInfo info;
    info.tableCode = tableCode;
    const std::int32_t indexRule = GetIndexRule();
    info.dialogKind = (indexRule == 1 || indexRule == 2) ? 1 : (tableCode == 35 ? 3 : 2);
    info.softwareCandidates = candidateLines(t->softwareList);
    info.contentsCandidates = candidateLines(t->contentsList);
    std::int32_t reserveKey = 0;
    try {
        auto rs = readFile(t->code, fileId);
        if (fileId <= 0 || !rs || rs->Eof())
            return 0;
        info.path = CategoryFilePath(GetOrgFolder(t->code), DBText(rs->Value(QStringLiteral("FileName"))), false);
        if (rs->HasField(QStringLiteral("FileNameJP")))
            info.fileNameJP = DBText(rs->Value(QStringLiteral("FileNameJP")));
        info.softwareName = DBText(rs->Value(QStringLiteral("SoftwareName")));
        info.contents = DBText(rs->Value(QStringLiteral("Naiyo")));
        if (tableCode == 35) {
            info.serialText = DBText(rs->Value(QStringLiteral("vno")));
            reserveKey = rs->HasField(QStringLiteral("ReserveLinkID")) ? DBLong(rs->Value(QStringLiteral("ReserveLinkID"))) : 0;
            if (reserveKey < 1)
                reserveKey = fileId;
            if (ProjectTableExists(kOthrsReserve)) {
                QStringList lines;
                auto lr = GetProjectDB()->OpenRecordset(
                    QStringLiteral(" SELECT [Reserve]  FROM %1 WHERE [LinkID]=? ORDER BY [vno], [id];").arg(kOthrsReserve),
                    QVariantList{reserveKey});
                for (; !lr->Eof(); lr->MoveNext())
                    lines << DBText(lr->Value(0));
                info.reserveText = lines.join(QStringLiteral("\r\n"));
            }
        }
    } catch (const RuntimeError &) {
        return 0;
    }
    const QString originalTitle = info.fileNameJP;
    bool saved = false;
    {
        PointerDefault normal;
        saved = g_infoDialog(info, CategoryOwnerWindow());
    }
    if (!saved)
        return 0;
    if (info.dialogKind == 1)
        info.fileNameJP = originalTitle;
    SetDBWatchEnabled(false);
    try {
        ProjectTransaction trans;
        auto rs = readFile(t->code, fileId);
        if (!rs || rs->Eof())
            throw RuntimeError(3021, QStringLiteral("Dovetrace"), QStringLiteral("ファイルの情報が見つかりません。"));
        rs->Edit();
        if (rs->HasField(QStringLiteral("FileNameJP")))
            rs->SetValue(QStringLiteral("FileNameJP"), info.fileNameJP);
        rs->SetValue(QStringLiteral("SoftwareName"), info.softwareName);
        rs->SetValue(QStringLiteral("Naiyo"), info.contents);
        rs->Update();
        if (tableCode == 35 && reserveKey > 0 && ProjectTableExists(kOthrsReserve)) {
            auto db = GetProjectDB();
            db->Execute(QStringLiteral(" DELETE *  FROM %1 WHERE [LinkID]=?;").arg(kOthrsReserve), {reserveKey});
            int vno = 0;
            for (const QString &line : SplitMultiString(info.reserveText, QStringLiteral("\r\n"))) {
                const std::int32_t id = GetNextID(db, kOthrsReserve, QStringLiteral("id"));
                db->Execute(QStringLiteral("INSERT INTO [%1] ([id], [LinkID], [Reserve], [vno]) VALUES (?, ?, ?, ?)").arg(kOthrsReserve),
                            {id, reserveKey, line, ++vno});
            }
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        SetDBWatchEnabled(true);
        ReportCategoryError(e);
        return 0;
    }
    SetDBWatchEnabled(true);
    addCandidate(t->titleList, info.fileNameJP);
    addCandidate(t->softwareList, info.softwareName);
    addCandidate(t->contentsList, info.contents);
    return fileId;
}

void DispatchOrgFileAction(QTreeWidget *tree, QTreeWidget *list)
{
    if (!tree || !list)
        return;
    QTreeWidgetItem *node = SelectedNode(tree);
    if (!node)
        return;
    const QString key = ItemKey(node);
    const QString parentKey = ItemKey(node->parent());
    const QString rowKey = SelectedListRowKey(list);
    if (rowKey.isEmpty())
        return;
    auto refresh = [&](int code, const QString &prefix) {
        const std::int32_t id = KeyToID(rowKey, prefix);
        if (id > 0)
            RefreshOrgFileListItem(code, id, list);
    };
    static const QStringList meetTypes = {QStringLiteral("meet"),           QStringLiteral("meet_shiji"),
                                          QStringLiteral("meet_shodaku"),   QStringLiteral("meet_kyogi"),
                                          QStringLiteral("meet_teishutsu"), QStringLiteral("meet_teiji"),
                                          QStringLiteral("meet_houkoku"),   QStringLiteral("meet_tsuchi"),
                                          QStringLiteral("meet_etc")};
    if (key == QLatin1String("drawings")) {
        refresh(27, QStringLiteral("docdrws"));
    } else if (key == QLatin1String("spec")) {
        FillSpecFileList(list);
        SelectListRow(list, FindListRow(list, rowKey));
    } else if (meetTypes.contains(key) || KeyStartsWith(key, QStringLiteral("dirmeet"))) {
        refresh(18, QStringLiteral("filemeet"));
    } else if (key == QLatin1String("plan") || KeyStartsWith(key, QStringLiteral("dirplan"))) {
        refresh(24, QStringLiteral("fileplan"));
    } else if (key == QLatin1String("drawingf")) {
        refresh(31, QStringLiteral("docdrwf"));
    } else if (key == QLatin1String("othrs") || KeyStartsWith(key, QStringLiteral("othrs_folder")) ||
               KeyStartsWith(key, QStringLiteral("dirothrs"))) {
        refresh(35, QStringLiteral("fileothrs"));
    } else if (key == QLatin1String("facility") || KeyStartsWith(key, QStringLiteral("dirfacility"))) {
        refresh(39, QStringLiteral("filefacility"));
    } else if (KeyStartsWith(key, QStringLiteral("b_"))) {
        if (g_buildRefresh)
            g_buildRefresh(key, rowKey, list);
    } else if (KeyStartsWith(parentKey, QStringLiteral("b_"))) {
        if (g_buildRefresh)
            g_buildRefresh(parentKey, rowKey, list);
    }
}

} // namespace dt
