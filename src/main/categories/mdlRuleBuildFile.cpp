// The one data file of a building-works item: copied into the kind's data folder under a temporary
// "~tm" name and then its own, or removed when the grid's file row is emptied. The record never
// names a file that is gone: a file it names goes to the trash only once the change is committed.
#include "BuildKinds.h"
#include "CategoryRecords.h"
#include "CategoryRows.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterSoftware.h"
#include "mdlRuleCommon.h"
#include "platform/fs/FileOps.h"
#include "platform/ui/MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dt {

namespace {

void copyFailed()
{
    ui::MsgBox(QStringLiteral("追加元ファイルのコピーに失敗しました。"), QStringLiteral("エラー"), ui::Icon::Critical,
               ui::Buttons::Ok, 0, CategoryOwnerWindow());
}

bool sameFile(const QString &a, const QString &b)
{
    const QString na = NativePath(a), nb = NativePath(b);
    if (GetShortPath(na).compare(GetShortPath(nb), Qt::CaseInsensitive) == 0)
        return true;
    const QString ca = QFileInfo(na).canonicalFilePath(), cb = QFileInfo(nb).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// The item's current file, moved aside (keeping its name, in a folder of its own inside the data
// folder) so the new file may take its name while the record still names the old one. Put back
// on failure; sent to the trash after the commit.
class ParkedFile
{
public:
    bool park(const QString &folder, const QString &path)
    {
        const QString base = NativePath(folder);
        for (int i = 1; i < 1000 && parkFolder_.isEmpty(); ++i) {
            const QString candidate = base + QStringLiteral("/~tmold%1").arg(i);
            if (!QFileInfo::exists(candidate) && QDir().mkdir(candidate))
                parkFolder_ = candidate;
        }
        if (parkFolder_.isEmpty())
            return false;
        original_ = NativePath(path);
        parked_ = parkFolder_ + QLatin1Char('/') + QFileInfo(original_).fileName();
        if (!QFile::rename(original_, parked_)) {
            QDir().rmdir(parkFolder_);
            parkFolder_.clear();
            return false;
        }
        return true;
    }
    void restore()
    {
        if (parkFolder_.isEmpty())
            return;
        QFile::rename(parked_, original_);
        QDir().rmdir(parkFolder_);
        parkFolder_.clear();
    }
    void recycle()
    {
        if (parkFolder_.isEmpty())
            return;
        RecycleFiles({parked_});
        QDir().rmdir(parkFolder_);
        parkFolder_.clear();
    }

private:
    QString parkFolder_, original_, parked_;
};

} // namespace

bool build::ReplaceDataFile(const QString &kind, std::int32_t dataId, const QString &sourcePath)
{
    const QString folder = GetBuildDataFolder(kind);
    if (dataId < 1 || folder.isEmpty())
        return false;
    QString name, current;
    try {
        auto rs = build::ReadItem(kind, dataId);
        if (!rs || rs->Eof())
            return false;
        name = DBText(rs->Value(QStringLiteral("DataName")));
        const QString stored = DBText(rs->Value(QStringLiteral("DataFileName")));
        current = build::DataFilePath(kind, stored, false);
        if (!stored.isEmpty() && current.isEmpty()) {
            ReportRefusedFileName(stored);
            return false;
        }
    } catch (const RuntimeError &) {
        return false;
    }
    if (!FileExists(NativePath(sourcePath)))
        return false;
    QWidget *owner = CategoryOwnerWindow();
    const bool currentExists = !current.isEmpty() && FileExists(NativePath(current));
    if (currentExists) {
        if (sameFile(current, sourcePath)) {
            ui::MsgBox(QStringLiteral("追加元ファイルに現在のファイルが指定されたため、ファイルの登録はおこなわれませんでした。"),
                       QStringLiteral("登録中止"), ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
            return false;
        }
        if (!ConfirmRecordFileReplace(QStringLiteral("資料"), name, current))
            return false;
    }

    QString temp, target;
    ParkedFile parked;
    auto undoFiles = [&] {
        if (!temp.isEmpty())
            QFile::remove(NativePath(temp));
        if (!target.isEmpty())
            QFile::remove(NativePath(target));
        parked.restore();
    };
    const bool drawf = IsBuildDrawfKind(kind);
    QString software;
    try {
        ProjectTransaction trans;
        if (!FileExists(NativePath(sourcePath))) {
            ui::MsgBox(QStringLiteral("追加元ファイルが見つからないため置き換えを中断します。\r\n"
                                      "追加元ファイルが削除されたか、デバイスから読み取れません。"),
                       QStringLiteral("エラー"), ui::Icon::Critical, ui::Buttons::Ok, 0, owner);
            return false;
        }
        if (CreateFolderPath(NativePath(folder)) && IsExistingFolder(NativePath(folder))) {
            temp = CreateTempFileNameIn(folder, 1024, QStringLiteral("~tm"), 1);
            if (!temp.isEmpty()) {
                QFile::remove(temp);
                fs::CopyFileKeepingDate(NativePath(sourcePath), temp);
            }
        }
        if (temp.isEmpty() || !FileExists(temp)) {
            copyFailed();
            undoFiles();
            return false;
        }
        if (currentExists && !parked.park(folder, current)) {
            copyFailed();
            undoFiles();
            return false;
        }
        // A stored name is kept without outer blanks, so the file on disk is given that name too.
        QString sourceName = GetFileNamePart(sourcePath).trimmed();
        if (sourceName.isEmpty())
            sourceName = GetFileNamePart(sourcePath);
        const QString wanted = GetUniqueFileName(folder + QLatin1Char('\\') + sourceName);
        if (QFile::rename(temp, NativePath(wanted))) {
            temp.clear();
            target = wanted;
        }
        if (target.isEmpty() || !FileExists(NativePath(target))) {
            copyFailed();
            undoFiles();
            return false;
        }
        auto rs = build::ReadItem(kind, dataId);
        if (!rs || rs->Eof())
            throw RuntimeError(3021, QStringLiteral("Dovetrace"), QStringLiteral("資料が見つかりません。"));
        const QString storedName = GetFileNamePart(target);
        software = ConvertText(GetSoftwareNameOfFile(NativePath(target), -1), ConvertTypeOption::WideCharAlphabetNumber,
                               128, ConvertStringFlags::rsNormal);
        rs->Edit();
        rs->SetValue(QStringLiteral("DataFileName"), storedName);
        rs->SetValue(QStringLiteral("DataFileNameJP"), sourceName.toUpper());
        rs->SetValue(QStringLiteral("SoftwareName"), software);
        if (!drawf)
            rs->SetValue(QStringLiteral("CreateDate"), GetFileDateText(target));
        rs->Update();
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        undoFiles();
        return false;
    }
    // The record names the new file now; only the old one may go.
    parked.recycle();
    build::OfferCandidate(GetBuildSoftwareListCode(kind), software, BuildCache::Software);
    return true;
}

RecordChange ReplaceBuildDataFile(const QString &kind, std::int32_t dataId, const QString &sourcePath)
{
    if (!build::ReplaceDataFile(kind, dataId, sourcePath))
        return {};
    RecordChange change = build::ItemChange(RecordChange::Kind::Edited, kind, dataId);
    // The grid's date, file and software rows name the old file.
    change.refreshGrid = true;
    return RecordEvents::Announce(change);
}

bool ClearBuildDataFile(const QString &kind, std::int32_t dataId)
{
    if (dataId < 1 || !build::Find(kind))
        return false;
    QString name, file;
    try {
        auto rs = build::ReadItem(kind, dataId);
        if (!rs || rs->Eof())
            return false;
        name = DBText(rs->Value(QStringLiteral("DataName")));
        // A stored name that points outside the folder is only forgotten, never followed.
        file = build::DataFilePath(kind, DBText(rs->Value(QStringLiteral("DataFileName"))), false);
    } catch (const RuntimeError &) {
        return false;
    }
    const bool exists = !file.isEmpty() && FileExists(NativePath(file));
    if (exists && !ConfirmRecordFileRemoval(QStringLiteral("資料"), name, file))
        return false;
    try {
        ProjectTransaction trans;
        auto rs = build::ReadItem(kind, dataId);
        if (rs && !rs->Eof()) {
            rs->Edit();
            rs->SetValue(QStringLiteral("DataFileName"), QString());
            rs->Update();
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        return false;
    }
    if (exists)
        RecycleFiles({file});
    return true;
}

} // namespace dt
