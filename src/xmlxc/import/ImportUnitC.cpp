// The civil import step by step. The readers write through the driver's own workspace inside one
// transaction that is committed only after the last document; a reader that fails, a copy the user
// stops or a cancel rolls everything back. Files found on a medium are looked up as written, then
// without regard to case; a medium folder announced by the index file needs no prompt.
#include "xmlxc/import/ImportUnitC.h"

#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "database/mdlDTDB.h"
#include "database/mdlUpgradeProjectDB.h"
#include "exchange/mdlExchangeDB.h"
#include "platform/xml/XmlDom.h"
#include "xmlxc/import/ImportDRAWING.h"
#include "xmlxc/import/ImportFileCopy.h"
#include "xmlxc/import/ImportINDEX_C.h"
#include "xmlxc/import/ImportMEET.h"
#include "xmlxc/import/ImportOTHRS.h"
#include "xmlxc/import/ImportPHOTO.h"
#include "xmlxc/import/ImportPLAN.h"
#include "xmlxc/import/ImportSPEC.h"
#include "xmlxc/import/mdlDeliveredFile.h"
#include "xmlxc/import/mdlNewProjectDB.h"
#include "xmlxc/import/mdlPhotoDBUpgrade.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace dt {

namespace {

// Names the branches readDocument can take. The photos and the specification files have no value
// here, because run calls readPhotos and readSpecFiles itself between the steps of the table.
enum class Kind { Meet, Plan, DrawingS, DrawingF, Othrs, Facility };

} // namespace

// One document step of the import: what it tells, which file it reads and where its copy falls.
struct ImportUnitC::DocumentStep
{
    Kind kind;
    const char16_t *status;
    // Path below the medium folder, without the leading backslash: readDocument adds that, while
    // indexNamesFolderOf takes the part before the first backslash as the folder name.
    const char16_t *relative;
    const char16_t *logKind;
    const char16_t *fileName;
    // Percentages of the whole progress bar. The copying moves between them, and run hands high to
    // cancelCheck once the step is done.
    float low, high;
};

namespace {

// The order is the order of the import, and run depends on it: Facility must stay last because run
// leaves the loop there. The gaps in the percentages belong to steps outside the table: 35 to 40
// to the specification files, 50 to 80 to the photos. The struct repeats the fields of
// DocumentStep because that type is private to the class and cannot be named at namespace scope.
constexpr struct
{
    Kind kind;
    const char16_t *status, *relative, *logKind, *fileName;
    float low, high;
} kSteps[] = {
    {Kind::Meet, u"打合せ簿管理ファイルの内容を読み込んでいます...", u"MEET\\MEET.XML", u"打合せ簿管理ファイル '", u"MEET.XML", 5, 15},
    {Kind::Plan, u"施工計画書管理ファイルの内容を読み込んでいます...", u"PLAN\\PLAN.XML", u"施工計画書管理ファイル '", u"PLAN.XML", 15, 25},
    {Kind::DrawingS, u"発注図管理ファイルの内容を読み込んでいます...", u"DRAWINGS\\DRAWINGS.XML", u"発注図管理ファイル '", u"DRAWINGS.XML", 25, 35},
    {Kind::DrawingF, u"完成図管理ファイルの内容を読み込んでいます...", u"DRAWINGF\\DRAWINGF.XML", u"完成図管理ファイル '", u"DRAWINGF.XML", 40, 50},
    {Kind::Othrs, u"その他資料管理ファイルの内容を読み込んでいます...", u"OTHRS\\OTHRS.XML", u"その他資料管理ファイル '", u"OTHRS.XML", 80, 90},
    {Kind::Facility, u"設備図書管理ファイルの内容を読み込んでいます...", u"FACILITY\\FACILITY.XML", u"設備図書管理ファイル '", u"FACILITY.XML", 90, 100},
};

} // namespace

ImportUnitC::ImportUnitC(IImportOwner &owner, IImportPrompts &prompts, ui::Feedback &feedback)
    : ImportUnit(owner, prompts, feedback)
{
}

// Defined here and not in the header, where OrgFolders is only declared: the unique_ptr that owns
// it needs the complete type to delete it.
ImportUnitC::~ImportUnitC() = default;

// An empty result covers a missing file, an unreadable one and a root without the attribute alike,
// so the callers treat these as one more version value and fall to their last branch.
QString ImportUnitC::DtdVersion(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    // The version is on the root element: the body of a file of thousands of photos is not read here.
    xml::Document doc;
    if (!doc.loadRoot(path) || !doc.documentElement())
        return QString();
    for (const xml::Node *attribute : doc.documentElement()->attributes())
        if (attribute->nodeName().compare(QStringLiteral("DTD_version"), Qt::CaseInsensitive) == 0)
            return attribute->nodeValue();
    return QString();
}

// The log gets the text in either case; messageBox only decides whether the user is also shown it
// at once.
void ImportUnitC::fail(const QString &text, bool messageBox)
{
    if (messageBox)
        feedback_.message(text, QString(), ui::Icon::Warning);
    log_.AddMessage(text);
}

// Runs the detection once per medium folder and keeps the result. The key is the folder MediaDir()
// names at the time of the call, so a change of medium leads to a detection of its own. The entry
// is a shared pointer so that the returned reference stays valid when the hash later grows and
// moves its entries.
const StandardVersion &ImportUnitC::detected()
{
    auto &entry = detections_[MediaDir()];
    if (!entry) {
        entry = std::make_shared<StandardVersion>();
        entry->GetVersion(NativePath(MediaDir()));
    }
    return *entry;
}

// True means stop. Pending events are handled before the question is put, so that a click on a
// cancel button made during the last step has been delivered by then.
bool ImportUnitC::cancelCheck(float percent)
{
    owner_.UpdateProgress(percent);
    QCoreApplication::processEvents();
    return owner_.QuestionCancel();
}

// The workspace has to be set before ImportXML, since it carries the transaction that the reader's
// rows belong to. The return value is the reader's own verdict; the cut flag and the log are taken
// over whatever it is.
bool ImportUnitC::runReader(ImportReader &reader)
{
    reader.setWorkspace(workspace_);
    reader.setFeedback(feedback_);
    const bool ok = reader.ImportXML();
    // Once set, the flag stays set: a later reader that cut nothing does not clear it.
    cutString_ = cutString_ || reader.CutString();
    // Every reader's findings are the user's to see, also when it failed.
    log_.AppendFrom(reader.ErrorLogs());
    return ok;
}

// Both files are made before the transaction starts, so a failure here returns with no transaction
// begun by this method. The standards records written at the end hold standards_ as it stands
// before readIndex, readDocument and readPhotos put their codes into it.
bool ImportUnitC::openDatabases()
{
    const struct
    {
        const char *tpl, *file;
        const char16_t *failure;
    } kDatabases[] = {
        {"index.tpl", "index.dt", u"データベースが開けません(1)。読み込みを中止します。"},
        {"photo.tpl", "photo.dt", u"データベースが開けません(2)。読み込みを中止します。"},
    };
    workspace_ = CreateExchangeWorkspace();
    for (const auto &d : kDatabases) {
        const dao::DatabasePtr db =
            CreateFromTemplate(workspace_, QLatin1String(d.tpl), databasePath(QLatin1String(d.file)), newDatabases_);
        if (!db) {
            fail(QString::fromUtf16(d.failure), true);
            return false;
        }
        (QLatin1String(d.file) == QLatin1String("index.dt") ? indexDb_ : photoDb_) = db;
    }
    // The import's one transaction begins here: the new project's layout, its standards record and
    // every record read reach the disk in the one commit at the end (every commit waits for the
    // disk), and an import that fails leaves none of it.
    workspace_->BeginTrans();
    // The upgrades show their own faults; the import goes on with whatever layout they reached.
    try {
        UpgradeProjectDB(indexDb_, workspace_, feedback_);
    } catch (const RuntimeError &e) {
        ReportRuntimeError(feedback_, e);
    }
    UpgradePhotoDatabase(photoDb_, workspace_, feedback_);
    WriteStandardTypes(indexDb_, standards_);
    WriteStandardTypes(photoDb_, standards_);
    return true;
}

// Has to run before the document steps, which use what it leaves behind: the index standard, the
// named folders, the OTHRS folders, the further media and facility_. When the user ignores a
// missing index, the import goes on with the defaults: folders count as not named, and facility_
// stays false, so run skips the facility step.
bool ImportUnitC::readIndex()
{
    owner_.UpdateStatus(QString(), QStringLiteral("工事管理ファイルの内容を読み込んでいます..."));
    switch (copy_->LocateDeliveryFile(u'\\' + indexFileTitle_)) {
    case ImportFileCopy::Located::Absent:
    case ImportFileCopy::Located::Cancelled:
        log_.AddMessage(QStringLiteral("工事管理ファイル '%1' が見つかりません。読み込みを中止しました。").arg(indexFileTitle_));
        return false;
    case ImportFileCopy::Located::Ignored:
        log_.AddMessage(QStringLiteral("工事管理ファイル '%1' が見つかりません。").arg(indexFileTitle_));
        return true;
    case ImportFileCopy::Located::Found:
        break;
    }
    bool refused = false;
    const QString file = FindDeliveredFile(MediaDir(), u'\\' + indexFileTitle_, &refused);
    const QString version = DtdVersion(file);
    const std::int32_t code = detected().IndexC();
    std::unique_ptr<ImportINDEX_C> reader;
    if (IsVersion03(version)) {
        reader = std::make_unique<ImportINDEX_C03>();
        // The reader follows the file's DTD version, the recorded standard the detection, but only
        // when the two agree. A detected code outside the 03 family is replaced by 6 here. In the
        // branch below, a code is kept only for version "02" or "01" and the 02 family, otherwise
        // 1 is recorded.
        standards_[standard::IndexC] = Guideline::OfIndexC(code).IsFamily03() ? code : 6;
    } else {
        reader = std::make_unique<ImportINDEX_C02>();
        standards_[standard::IndexC] =
            (version == QStringLiteral("02") || version == QStringLiteral("01")) && Guideline::OfIndexC(code).IsFamily02() ? code : 1;
    }
    reader->setRootFile(file);
    reader->setDatabaseFile(NativePath(databasePath("index.dt")));
    if (!runReader(*reader))
        return false;
    // Only the 03 reader tells folder names. After the 02 reader foldersNamed_ stays false, and
    // indexNamesFolderOf then answers true for every folder.
    if (auto *r03 = dynamic_cast<ImportINDEX_C03 *>(reader.get())) {
        // The folders are copied into an object of the driver because the index reader ends with
        // this method, while readDocument needs them much later for OTHRS.
        othrsOrgFolders_ = std::make_unique<OrgFolders>();
        for (const auto &folder : r03->DirOthrsOrg())
            othrsOrgFolders_->Add(folder->FolderName(), folder->FolderNameJP(), folder->Key());
        namedFolders_ = {r03->DirMeet(), r03->DirPlan(), r03->DirDrawingS(), r03->DirDrawingF(),
                         r03->DirPhoto(), r03->DirOthrs(), r03->DirFacility()};
        // Folders the index leaves blank are dropped, so that the list is empty exactly when no
        // folder was named.
        namedFolders_.removeAll(QString());
        // An index that names no folder at all tells nothing of what the delivery holds.
        foldersNamed_ = !namedFolders_.isEmpty();
    }
    // The folders lie beside the current medium folder: a media count of 3 adds DISK1, DISK2 and
    // DISK3 under its parent. A count of 0 adds none.
    for (std::int32_t n = 1; n <= reader->MediaCnt(); ++n)
        copy_->addMediaFolder(NativePath(GetParentPath(MediaDir()) + QStringLiteral("\\DISK") + QString::number(n)));
    // Computed after the index standard has been put into standards_, on which the answer depends.
    // It later chooses the drawing standards and decides whether FACILITY.XML is read.
    facility_ = Guideline(standards_).HasFacility();
    return true;
}

bool ImportUnitC::indexNamesFolderOf(const QString &relative) const
{
    if (!foldersNamed_)
        return true;
    // "DRAWINGS\DRAWINGS.XML" gives "DRAWINGS", which is compared with the names from the index
    // without regard to case or surrounding blanks.
    const QString folder = relative.section(u'\\', 0, 0);
    for (const QString &named : namedFolders_)
        if (named.trimmed().compare(folder, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Locates the management file, picks the reader for its kind and DTD version, runs it, then copies
// the files it lists. True also covers a document that is absent or that the user chose to ignore,
// so run goes on; false ends the whole import.
bool ImportUnitC::readDocument(const DocumentStep &step)
{
    const QString relative = QString::fromUtf16(step.relative);
    owner_.UpdateStatus(QString(), QString::fromUtf16(step.status));
    const QString logKind = QString::fromUtf16(step.logKind) + QString::fromUtf16(step.fileName);
    switch (copy_->LocateDeliveryFile(u'\\' + relative, indexNamesFolderOf(relative))) {
    case ImportFileCopy::Located::Absent:
        return true; // a document the delivery does not hold
    case ImportFileCopy::Located::Cancelled:
        log_.AddMessage(logKind + QStringLiteral("' は見つかりませんでした。読み込みを中止しました。"));
        return false;
    case ImportFileCopy::Located::Ignored:
        log_.AddMessage(logKind + QStringLiteral("' は見つかりませんでした。"));
        return true;
    case ImportFileCopy::Located::Found:
        break;
    }
    bool refused = false;
    const QString file = FindDeliveredFile(MediaDir(), u'\\' + relative, &refused);
    const bool v03 = IsVersion03(DtdVersion(file));
    const QString database = NativePath(databasePath("index.dt"));
    std::unique_ptr<ImportDocumentReader> reader;
    // Each branch gives the file to the concrete reader through its own setter before the reader
    // is moved into the common pointer, which the shared code below uses.
    switch (step.kind) {
    case Kind::Meet: {
        auto r = v03 ? std::unique_ptr<ImportMeetReader>(std::make_unique<ImportMEET03>())
                     : std::unique_ptr<ImportMeetReader>(std::make_unique<ImportMEET02>());
        r->setMeetFile(file);
        reader = std::move(r);
        break;
    }
    case Kind::Plan:
    // The two kinds share a reader base and its setter, and differ only in the class that is made.
    case Kind::Facility: {
        std::unique_ptr<ImportPlanReader> r;
        if (step.kind == Kind::Plan)
            r = v03 ? std::unique_ptr<ImportPlanReader>(std::make_unique<ImportPLAN03>())
                    : std::unique_ptr<ImportPlanReader>(std::make_unique<ImportPLAN02>());
        else
            r = v03 ? std::unique_ptr<ImportPlanReader>(std::make_unique<ImportFACILITY03>())
                    : std::unique_ptr<ImportPlanReader>(std::make_unique<ImportFACILITY02>());
        r->setDocumentFile(file);
        reader = std::move(r);
        break;
    }
    case Kind::DrawingS:
    case Kind::DrawingF: {
        const bool finish = step.kind == Kind::DrawingF;
        const StandardVersion &d = detected();
        const std::int32_t code = finish ? d.DrawingF() : d.DrawingS();
        const QString version = DtdVersion(file);
        std::int32_t written;
        // A detected code is kept only when it lies in the range of the file's version; otherwise
        // facility_ decides. For an 03 file, code 7 stays 7, while code 2 becomes 6 with
        // facilities and 5 without. For an "02" file, code 7 becomes 3 or 2. Another version
        // ignores the code altogether.
        if (v03)
            written = code >= 5 && code <= 8 ? code : (facility_ ? 6 : 5);
        else if (version == QStringLiteral("02") || version == QStringLiteral("01"))
            written = code >= 1 && code <= 3 ? code : (facility_ ? 3 : 2);
        else
            written = facility_ ? 3 : 2;
        standards_[finish ? standard::DrawingF : standard::DrawingS] = written;
        auto r = v03 ? std::unique_ptr<ImportDrawingReader>(std::make_unique<ImportDRAWING03>())
                     : std::unique_ptr<ImportDrawingReader>(std::make_unique<ImportDRAWING02>());
        r->setDrawFile(file);
        r->setTypeFinish(finish);
        reader = std::move(r);
        break;
    }
    case Kind::Othrs: {
        if (v03) {
            auto r = std::make_unique<ImportOTHRS03>();
            // Lent, not given: the driver keeps ownership and outlives the reader. The pointer is
            // null when the index was not read by the 03 reader.
            r->setINDC_Folders(othrsOrgFolders_.get());
            r->setOthrsFile(file);
            reader = std::move(r);
        } else {
            auto r = std::make_unique<ImportOTHRS02>();
            r->setOthrsFile(file);
            reader = std::move(r);
        }
        break;
    }
    }
    reader->setDatabaseFile(database);
    if (!runReader(*reader))
        return false;
    // The copying comes after the reading because the reader's list says what to copy. A refused
    // file fails the step even when the copying itself reports success.
    return copy_->CopyDeliveredFiles(reader->Files(), step.low, step.high) && !copy_->Refused();
}

// There is no management file to locate: the reader is pointed at the folder DRAWINGS\SPEC of the
// current medium. It is started by ImportSPECFiles and not ImportXML, so the workspace and the log
// are handled here and not by runReader. The log is taken before the result is looked at, so a
// failure's findings are kept.
bool ImportUnitC::readSpecFiles()
{
    owner_.UpdateStatus(QString(), QStringLiteral("特記仕様書ファイルを読み込んでいます..."));
    ImportSPEC spec;
    spec.setWorkspace(workspace_);
    spec.setDirSPEC(MediaDir() + QStringLiteral("\\DRAWINGS\\SPEC"));
    spec.setDatabaseFile(NativePath(databasePath("index.dt")));
    const bool ok = spec.ImportSPECFiles();
    log_.AppendFrom(spec.ErrorLogs());
    return ok && copy_->CopyDeliveredFiles(spec.Files(), 35, 40) && !copy_->Refused();
}

// Reading takes the progress from 50 to 60 and the copying from 60 to 80. Unlike the other
// documents, the copying is started before the reader runs, so a reader that fails must have its
// copies discarded as well.
bool ImportUnitC::readPhotos()
{
    owner_.UpdateStatus(QString(), QStringLiteral("写真属性情報ファイルの内容を読み込んでいます..."));
    switch (copy_->LocateDeliveryFile(QStringLiteral("\\PHOTO\\PHOTO.XML"), indexNamesFolderOf(QStringLiteral("PHOTO\\PHOTO.XML")))) {
    case ImportFileCopy::Located::Absent:
        return true; // the delivery holds no photos
    case ImportFileCopy::Located::Cancelled:
        log_.AddMessage(QStringLiteral("写真属性情報ファイル 'PHOTO.XML' は見つかりませんでした。読み込みを中止しました。"));
        return false;
    case ImportFileCopy::Located::Ignored:
        log_.AddMessage(QStringLiteral("写真属性情報ファイル 'PHOTO.XML' は見つかりませんでした。"));
        return true;
    case ImportFileCopy::Located::Found:
        break;
    }
    bool refused = false;
    const QString file = FindDeliveredFile(MediaDir(), QStringLiteral("\\PHOTO\\PHOTO.XML"), &refused);
    const QString version = DtdVersion(file);
    const std::int32_t code = detected().Photo();
    std::unique_ptr<ImportPHOTO> reader;
    // Stays 2 for version "01" and for an unknown or missing version, whatever was detected.
    // Version "04" shares the reader of "03" but is always recorded as 9. For "03" and "02" the
    // detected code is kept if it fits, with 5 and 2 as the fallbacks: an "02" file detected as 4
    // records 4, one detected as 7 records 2.
    std::int32_t written = 2;
    if (version == QStringLiteral("04")) {
        reader = std::make_unique<ImportPHOTO03>();
        written = 9;
    } else if (version == QStringLiteral("03")) {
        reader = std::make_unique<ImportPHOTO03>();
        written = Guideline::IsPhoto03(code) ? code : 5;
    } else if (version == QStringLiteral("02")) {
        reader = std::make_unique<ImportPHOTO02>();
        written = code >= 2 && code <= 4 ? code : 2;
    } else if (version == QStringLiteral("01")) {
        reader = std::make_unique<ImportPHOTO01>();
    } else {
        reader = std::make_unique<ImportPHOTO02>();
    }
    standards_[standard::Photo] = written;
    reader->setImportOwner(&owner_);
    reader->setPhotoFile(file);
    reader->setDatabaseFile(NativePath(databasePath("photo.dt")));
    reader->setProgressMin(50);
    reader->setProgressMax(60);
    // The photos' files are copied while their rows are still being written.
    copy_->BeginPhotoCopies();
    // Must be set before the reader runs, since it is called during the reading. It captures this,
    // so the driver and its copy_ have to live as long as the reader does.
    reader->setFileListed([this](const CFile &file) { copy_->PhotoListed(file); });
    if (!runReader(*reader)) {
        copy_->DiscardPhotoCopies();
        return false;
    }
    // Both numbers at 0 mean that no medium was given. With an empty file list that is simply a
    // delivery without photos to copy, and the step succeeds.
    if (reader->StartMediaNo() == 0 && reader->EndMediaNo() == 0) {
        // Photos whose files name no medium cannot be copied: that is no successful import.
        if (reader->Files().Count() > 0) {
            log_.AddMessage(QStringLiteral("PHOTO.XML の写真にメディア番号がないため、写真ファイルを読み込めません。提出データを確認してください。"));
            copy_->DiscardPhotoCopies();
            return false;
        }
        return true;
    }
    if (!copy_->CopyPhotoFiles(reader->Files(), reader->StartMediaNo(), reader->EndMediaNo(), 60, 80) || copy_->Refused())
        return false;
    // Done while the transaction is still open, so that this change to the photo database is
    // committed or rolled back together with the photo rows.
    ImportPHOTO::ForgetFilesNotCopied(photoDb_, copy_->PhotosNotCopied(), log_);
    return true;
}

// Each step returns false to stop, and each is followed by cancelCheck, so a cancel takes effect
// between steps and not only at the end. Nothing is committed until the last of them has passed.
bool ImportUnitC::run()
{
    owner_.UpdateStatus(QStringLiteral("提出データ読み込みの準備をしています..."), QStringLiteral(" "));
    owner_.UpdateProgress(0);
    if (!makeSaveFolder()) {
        fail(QStringLiteral("保存先フォルダの作成に失敗しました。"), true);
        return false;
    }
    copy_->setProjectFolder(NativePath(saveFolder_));
    copy_->setIndexFileTitle(indexFileTitle_);
    if (!openDatabases())
        return false;
    if (!readIndex() || cancelCheck(5))
        return false;
    for (const auto &s : kSteps) {
        const DocumentStep step{s.kind, s.status, s.relative, s.logKind, s.fileName, s.low, s.high};
        // The photos come just before OTHRS, filling the progress between the end of DRAWINGF at
        // 50 and the start of OTHRS at 80.
        if (s.kind == Kind::Othrs) {
            if (!readPhotos() || cancelCheck(80))
                return false;
        }
        // Leaving the loop is enough, since no step follows this one; the final check and the
        // commit below still run.
        if (s.kind == Kind::Facility && !facility_)
            break;
        if (!readDocument(step) || cancelCheck(s.high))
            return false;
        // Runs also when DRAWINGS.XML was absent or ignored, because readDocument returns true in
        // those cases.
        if (s.kind == Kind::DrawingS && (!readSpecFiles() || cancelCheck(40)))
            return false;
    }
    // The last chance to cancel: past this point the import is committed.
    if (cancelCheck(100))
        return false;
    if (!commitImport()) {
        fail(QStringLiteral("読み込んだファイルをディスクに書き込めませんでした。保存先のディスクを確認してください。"), true);
        return false;
    }
    owner_.UpdateStatus(QStringLiteral("　"), QStringLiteral("終了処理中です..."));
    return true;
}

} // namespace dt
