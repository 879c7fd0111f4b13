// The one data file of a building-works item: copied into the kind's data folder under a temporary
// name of the change and then its own, or removed when the grid's file row is emptied. The record
// never names a file that is gone or another's bytes: the new file takes a name other than the
// current one's, and a file a record named goes to the trash only once the change is committed.
#include "categories/BuildKinds.h"
#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "categories/FileJournal.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterSoftware.h"
#include "categories/mdlRuleCommon.h"
#include "platform/fs/FileOps.h"

#include <QFile>
#include <QFileInfo>

namespace dt {

namespace {

void copyFailed(ui::Feedback &feedback)
{
    feedback.message(QStringLiteral("追加元ファイルのコピーに失敗しました。"), QStringLiteral("エラー"), ui::Icon::Critical,
                     ui::Buttons::Ok, 0);
}

bool sameFile(const QString &a, const QString &b)
{
    const QString na = NativePath(a), nb = NativePath(b);
    if (GetShortPath(na).compare(GetShortPath(nb), Qt::CaseInsensitive) == 0)
        return true;
    const QString ca = QFileInfo(na).canonicalFilePath(), cb = QFileInfo(nb).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

FileKeeper dataFileKeeper(const QString &kind, const QString &storedName)
{
    return {GetBuildDataTableName(kind), QStringLiteral("DataFileName"), storedName};
}

} // namespace

ConfirmedRecord build::SeenItem(std::int32_t dataId, const QString &name, const QString &storedFile)
{
    return {dataId, {{QStringLiteral("DataName"), name}, {QStringLiteral("DataFileName"), storedFile}}};
}

bool build::ReplaceDataFile(ui::Feedback &feedback, const QString &kind, std::int32_t dataId, const QString &sourcePath,
                            std::optional<ConfirmedRecord> seen)
{
    const QString folder = GetBuildDataFolder(kind);
    if (dataId < 1 || folder.isEmpty())
        return false;
    QString name, stored, current;
    try {
        auto rs = build::ReadItem(kind, dataId);
        if (!rs || rs->Eof())
            return false;
        name = DBText(rs->Value(QStringLiteral("DataName")));
        stored = DBText(rs->Value(QStringLiteral("DataFileName")));
        current = build::DataFilePath(kind, stored);
        if (!stored.isEmpty() && current.isEmpty()) {
            ReportRefusedFileName(feedback, stored);
            return false;
        }
    } catch (const RuntimeError &) {
        return false;
    }
    const QFileInfo source = SourceFileInfo(sourcePath);
    if (!source.isFile())
        return false;
    const bool currentExists = !current.isEmpty() && FileExists(NativePath(current));
    if (currentExists) {
        if (sameFile(current, source.filePath())) {
            feedback.message(QStringLiteral("追加元ファイルに現在のファイルが指定されたため、ファイルの登録はおこなわれませんでした。"),
                             QStringLiteral("登録中止"), ui::Icon::Warning, ui::Buttons::Ok, 0);
            return false;
        }
        if (!ConfirmRecordFileReplace(feedback, QStringLiteral("資料"), name, current))
            return false;
    }
    // The item must still name the file read here, which the change notes as leaving and the user
    // was asked about: a file another program gave it meanwhile would else be named by no record.
    if (!seen)
        seen = SeenItem(dataId, name, stored);
    else
        seen->fields.emplace_back(QStringLiteral("DataFileName"), stored);

    const bool drawf = IsBuildDrawfKind(kind);
    QString software;
    try {
        FileJournal journal;
        if (currentExists)
            journal.Leaving({NativePath(current)}, dataFileKeeper(kind, stored));
        ProjectTransaction trans;
        CheckConfirmedRecords(GetBuildDataTableCode(kind), QStringLiteral("DataID"), {*seen});
        if (!QFileInfo::exists(source.filePath())) {
            feedback.message(QStringLiteral("追加元ファイルが見つからないため置き換えを中断します。\r\n"
                                            "追加元ファイルが削除されたか、デバイスから読み取れません。"),
                             QStringLiteral("エラー"), ui::Icon::Critical, ui::Buttons::Ok, 0);
            return false;
        }
        const QString nativeFolder = NativePath(folder);
        QString temp;
        if (CreateFolderPath(nativeFolder) && IsExistingFolder(nativeFolder)) {
            // The document keeps its author's date: the copy takes the name afresh.
            temp = journal.TemporaryName(nativeFolder);
            if (!temp.isEmpty() && !(QFile::remove(temp) && fs::CopyFileKeepingDate(source.filePath(), temp)))
                temp.clear();
        }
        if (temp.isEmpty()) {
            copyFailed(feedback);
            return false;
        }
        // A stored name is kept without outer blanks, so the file on disk is given that name too.
        QString sourceName = source.fileName().trimmed();
        if (sourceName.isEmpty())
            sourceName = source.fileName();
        // The current file stays where the record names it until the commit: the new one takes a
        // name of its own, also when it comes with the same name.
        const QString wanted = folder + QLatin1Char('\\') + MakeNameInsideFolder(sourceName);
        QString target;
        for (int tries = 0; tries < 8 && target.isEmpty(); ++tries) {
            const QString candidate = GetUniqueFileName(wanted, [&](const QString &name) {
                return currentExists && GetFileNamePart(name).compare(stored, Qt::CaseInsensitive) == 0;
            });
            journal.Placing({DiskPath(candidate)}, dataFileKeeper(kind, GetFileNamePart(candidate)));
            if (fs::MoveFileNoReplace(temp, DiskPath(candidate)))
                target = candidate;
            else if (!QFileInfo::exists(DiskPath(candidate)))
                break;
            else // another program's file, never this change's to remove
                journal.TakenByAnother({DiskPath(candidate)});
        }
        if (target.isEmpty()) {
            copyFailed(feedback);
            return false;
        }
        fs::SyncFolder(nativeFolder);
        auto rs = build::ReadItem(kind, dataId);
        if (!rs || rs->Eof())
            throw RuntimeError(3021, QStringLiteral("Dovetrace"), QStringLiteral("資料が見つかりません。"));
        const QString storedName = GetFileNamePart(target);
        software = ConvertText(GetSoftwareNameOfFile(DiskPath(target), -1), ConvertTypeOption::WideCharAlphabetNumber,
                               128, ConvertStringFlags::rsNormal);
        rs->Edit();
        rs->SetValue(QStringLiteral("DataFileName"), storedName);
        rs->SetValue(QStringLiteral("DataFileNameJP"), sourceName.toUpper());
        rs->SetValue(QStringLiteral("SoftwareName"), software);
        if (!drawf)
            rs->SetValue(QStringLiteral("CreateDate"), GetFileDateText(target));
        rs->Update();
        trans.Commit();
        journal.Committed();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return false;
    }
    build::OfferCandidate(GetBuildSoftwareListCode(kind), software, BuildCache::Software);
    return true;
}

RecordChange ReplaceBuildDataFile(ui::Feedback &feedback, const QString &kind, std::int32_t dataId, const QString &sourcePath,
                                  const std::optional<ConfirmedRecord> &target)
{
    if (!build::ReplaceDataFile(feedback, kind, dataId, sourcePath, target))
        return {};
    RecordChange change = build::ItemChange(RecordChange::Kind::Edited, kind, dataId);
    // The grid's date, file and software rows name the old file.
    change.refreshGrid = true;
    return RecordEvents::Announce(std::move(change));
}

bool ClearBuildDataFile(ui::Feedback &feedback, const QString &kind, std::int32_t dataId)
{
    if (dataId < 1 || !build::Find(kind))
        return false;
    QString name, stored, file;
    try {
        auto rs = build::ReadItem(kind, dataId);
        if (!rs || rs->Eof())
            return false;
        name = DBText(rs->Value(QStringLiteral("DataName")));
        stored = DBText(rs->Value(QStringLiteral("DataFileName")));
        // A stored name that points outside the folder is only forgotten, never followed.
        file = build::DataFilePath(kind, stored);
    } catch (const RuntimeError &) {
        return false;
    }
    const bool exists = !file.isEmpty() && FileExists(NativePath(file));
    if (exists && !ConfirmRecordFileRemoval(feedback, QStringLiteral("資料"), name, file))
        return false;
    try {
        FileJournal journal;
        if (exists)
            journal.Leaving({NativePath(file)}, dataFileKeeper(kind, stored));
        ProjectTransaction trans;
        CheckConfirmedRecords(GetBuildDataTableCode(kind), QStringLiteral("DataID"), {build::SeenItem(dataId, name, stored)});
        auto rs = build::ReadItem(kind, dataId);
        if (rs && !rs->Eof()) {
            rs->Edit();
            rs->SetValue(QStringLiteral("DataFileName"), QString());
            rs->Update();
        }
        trans.Commit();
        journal.Committed();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return false;
    }
    return true;
}

} // namespace dt
