// The building-works import step by step: the databases, the index file, then the ten kinds in
// their order, each located on the media, read, and its files copied within its share of the
// progress. The readers write through the driver's workspace inside one transaction committed after
// the last kind; a reader that fails, a copy the user stops or a cancel rolls everything back.
#include "xmlxc/import/ImportUnitB.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "database/mdlUpgradeProjectDB.h"
#include "exchange/mdlExchangeDB.h"
#include "exchange/mdlXMLBuild.h"
#include "xmlxc/import/ImportBUILD01.h"
#include "xmlxc/import/ImportDRAWINGB1.h"
#include "xmlxc/import/ImportFileCopy.h"
#include "xmlxc/import/ImportINDEX_B01.h"
#include "xmlxc/import/mdlNewProjectDB.h"
#include "xmlxc/import/mdlPhotoDBUpgrade.h"

namespace dt {

namespace {

constexpr int kDrawingKind = 8;

// Each kind has an equal share of the progress from 10 to 100, in the kinds' order.
constexpr float KindProgressLow(int kind) { return 10.0f + 9.0f * float(kind - 1); }
constexpr float KindProgressHigh(int kind) { return 10.0f + 9.0f * float(kind); }

} // namespace

ImportUnitB::ImportUnitB(IImportOwner &owner, IImportPrompts &prompts, ui::Feedback &feedback)
    : ImportUnit(owner, prompts, feedback)
{
    copy_->setStopLogText(QStringLiteral("ユーザーにより提出データの読み込みが中断されました。"));
}

ImportUnitB::~ImportUnitB() = default;

void ImportUnitB::failWithBox(const QString &line)
{
    log_.AddMessage(line);
    feedback_.message(line + QStringLiteral("\n読み込みを中止します。"), messageTitle_, ui::Icon::Warning);
}

dao::DatabasePtr ImportUnitB::makeDatabase(const QString &templateName, const QString &fileName)
{
    // The file goes to the disk with everything the import commits to it, when the import is done.
    const dao::DatabasePtr db = CreateFromTemplate(workspace_, templateName, databasePath(fileName), newDatabases_);
    if (!db) {
        failWithBox(QStringLiteral("データベースが開けませんでした。(") + fileName + u')');
        return nullptr;
    }
    return db;
}

bool ImportUnitB::upgradeDatabase(const dao::DatabasePtr &db, const QString &fileName, bool photo)
{
    bool upgraded = false;
    try {
        upgraded = photo ? UpgradePhotoDatabase(db, workspace_, feedback_) : UpgradeProjectDB(db, workspace_, feedback_);
    } catch (const RuntimeError &e) {
        ReportRuntimeError(feedback_, e);
    }
    if (!upgraded) {
        failWithBox(QStringLiteral("データ互換処理がおこなえませんでした。(") + fileName + u')');
        return false;
    }
    WriteStandardTypes(db, standards_);
    return true;
}

bool ImportUnitB::runReader(ImportBuildReader &reader)
{
    reader.setWorkspace(workspace_);
    reader.setDatabaseFile(NativePath(databasePath(QStringLiteral("index.dt"))));
    reader.setFeedback(feedback_);
    const bool ok = reader.ImportXML();
    cutString_ = cutString_ || reader.CutString();
    // Also a failed reader's findings are the user's to see: they say why the import stopped.
    log_.AppendFrom(reader.ErrorLogs());
    return ok;
}

bool ImportUnitB::readIndex()
{
    owner_.UpdateProgress(5);
    owner_.UpdateStatus(QString(), QStringLiteral("工事管理ファイルの内容を読み込んでいます..."));
    const QString relative = u'\\' + indexFileTitle_;
    switch (copy_->LocateDeliveryFile(relative)) {
    case ImportFileCopy::Located::Absent: // asked for always
    case ImportFileCopy::Located::Cancelled:
        log_.AddMessage(QStringLiteral("工事管理ファイル '%1' が見つかりません。読み込みを中止しました。").arg(indexFileTitle_));
        return false;
    case ImportFileCopy::Located::Ignored:
        log_.AddMessage(QStringLiteral("工事管理ファイル '%1' が見つかりません。").arg(indexFileTitle_));
        return true;
    case ImportFileCopy::Located::Found:
        break;
    }
    ImportINDEX_B01 reader;
    reader.setImportFile(copy_->LocatedFile(relative));
    if (!runReader(reader))
        return false;
    for (std::int32_t n = 1; n <= reader.MediaCount(); ++n)
        copy_->addMediaFolder(NativePath(GetParentPath(MediaDir()) + QStringLiteral("\\DISK") + QString::number(n)));
    return true;
}

bool ImportUnitB::readKind(int kind)
{
    const QString title = GetBuildKindTitle(kind);
    const QString path = GetBuildKindFolder(kind) + u'\\' + GetBuildKindXmlFile(kind);
    owner_.UpdateProgress(KindProgressLow(kind));
    owner_.UpdateStatus(QString(), title + QStringLiteral("ファイルの内容を読み込んでいます..."));
    const QString shown = NativeSeparators(path);
    switch (copy_->LocateDeliveryFile(u'\\' + path)) {
    case ImportFileCopy::Located::Absent: // asked for always
    case ImportFileCopy::Located::Cancelled:
        log_.AddMessage(title + QStringLiteral("管理ファイル '") + shown + QStringLiteral("' が見つかりません。読み込みを中止しました。"));
        return false;
    case ImportFileCopy::Located::Ignored:
        log_.AddMessage(title + QStringLiteral("管理ファイル '") + shown + QStringLiteral("' が見つかりません。"));
        return true;
    case ImportFileCopy::Located::Found:
        break;
    }
    std::unique_ptr<ImportBuildReader> reader;
    if (kind == kDrawingKind) {
        reader = std::make_unique<ImportDRAWINGB1>();
    } else {
        auto document = std::make_unique<ImportBUILD01>();
        document->setBuildType(kind);
        reader = std::move(document);
    }
    reader->setImportFile(copy_->LocatedFile(u'\\' + path));
    if (!runReader(*reader))
        return false;
    return copy_->CopyDeliveredFiles(reader->Files(), KindProgressLow(kind), KindProgressHigh(kind)) && !copy_->Refused();
}

bool ImportUnitB::run()
{
    owner_.UpdateProgress(0);
    owner_.UpdateStatus(QStringLiteral("提出データ読み込みの準備をしています..."), QStringLiteral(" "));
    if (!makeSaveFolder()) {
        const QString line = QStringLiteral("保存先フォルダの作成に失敗しました。");
        feedback_.message(line, messageTitle_, ui::Icon::Warning);
        log_.AddMessage(line);
        return false;
    }
    copy_->setProjectFolder(NativePath(saveFolder_));
    copy_->setIndexFileTitle(indexFileTitle_);
    workspace_ = CreateExchangeWorkspace();
    indexDb_ = makeDatabase(QStringLiteral("index.tpl"), QStringLiteral("index.dt"));
    if (!indexDb_)
        return false;
    photoDb_ = makeDatabase(QStringLiteral("photo.tpl"), QStringLiteral("photo.dt"));
    if (!photoDb_)
        return false;
    // The upgrade's many steps reach the disk in one commit, not one each: every commit waits for
    // the disk.
    workspace_->BeginTrans();
    if (!upgradeDatabase(indexDb_, QStringLiteral("index.dt"), false) || !upgradeDatabase(photoDb_, QStringLiteral("photo.dt"), true))
        return false;
    workspace_->CommitTrans();
    workspace_->BeginTrans();
    if (!readIndex())
        return false;
    for (int kind = 1; kind <= kBuildKindCount; ++kind)
        if (!readKind(kind))
            return false;
    owner_.UpdateProgress(100);
    // The standards record is written again at the end, so that it stands as detected whatever the
    // readers wrote.
    if (!commitImport()) {
        failWithBox(QStringLiteral("読み込んだファイルをディスクに書き込めませんでした。保存先のディスクを確認してください。"));
        return false;
    }
    owner_.UpdateStatus(QStringLiteral("　"), QStringLiteral("終了処理中です..."));
    return true;
}

} // namespace dt
