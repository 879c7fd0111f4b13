// The building-works export run. Sizes are counted in whole sectors: each medium begins with the
// room of its index set, and every entry adds its rounded length (a folder one sector). The file
// list holds the management files of each kind at its front and the delivered files and folders
// after them in placing order; the copy takes it medium by medium, the index set last. A file the
// documents name but the disk lacks is put to the user before anything is written, and a delivery
// without it never counts as complete. A file that cannot be copied ends the run at once, and what
// the run made on the medium in the target is taken back: no medium keeps an index vouching for
// files it lacks.
#include "xmlxc/export/ExportUnitB.h"

#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "exchange/mdlCopyFile.h"
#include "exchange/mdlExchangeDB.h"
#include "exchange/mdlXMLBuild.h"
#include "platform/fs/FileOps.h"
#include "xmlxc/export/ExportBUILD01.h"
#include "xmlxc/export/ExportDRAWINGB1.h"
#include "xmlxc/export/ExportINDEX_B01.h"
#include "xmlxc/export/ExportMedia.h"
#include "xmlxc/export/mdlXMLExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace dt {

namespace {

// Control runs through execute(): the standard codes are read, the writers build and save their
// XML into temporary files, the medium size is settled, and then come placing, indexing and
// copying. Placing copies nothing; it fills list_ with target paths and medium numbers and used_
// with the bytes on each medium, and the copy later works from these. The first saved index is
// measured because its length sets the room reserved on each medium. The final indexes are saved
// only after placing, as they carry the number of media it arrived at.
const QString kIndexName = QStringLiteral("INDEX_C.XML");
const QString kIndexDtd = QStringLiteral("IDXC_B01.DTD");
// Added to the lengths of the index and its DTD: with 4096-byte sectors this keeps 81920 further
// bytes free on each medium.
constexpr int kIndexReserveSectors = 20;

// Holds a chosen kind from building to copying. The writer must live on after its document is
// saved, because its missing files, file list and space need are asked for later.
struct Kind
{
    int number = 0;
    std::unique_ptr<BuildWriter> writer;
    QString xmlTemp; // empty: the kind delivers no XML file
    QString dtdSource;
    QString dtdName;
};

} // namespace

// State of a single run, created inside ExportXML_B() and gone when that returns, so a new run
// starts with empty lists. What callers may read afterwards is put into unit_.
class ExportUnitB::Run
{
public:
    Run(ExportUnitB &unit, ExportRun &run) : unit_(unit), run_(run) {}
    bool execute();

private:
    bool readCodes();
    bool writeDocuments();
    bool confirmMissingFiles();
    bool prepareMediaSize();
    bool checkFileSizes();
    bool placeKinds();
    bool placeKind(Kind &kind);
    void placeManagement(const Kind &kind);
    void append(const QString &target, const QString &source, std::int64_t length, std::int32_t category, bool front = false);
    // The count starts at reserve_, not at 0, so the index set's room is already taken when the
    // first file is measured. reserve_ must therefore be set before the first call.
    void openMedium() { used_.push_back(reserve_); }
    int medium() const { return int(used_.size()); }
    QString mediumFolder(int medium) const;
    bool writeIndexes();
    bool copyMedia();
    bool copyMediumFiles(int medium, const QString &folder, int &counted, int total);
    bool prepareMedium(int medium, const QString &folder);
    bool confirmFreeSpace(int medium);
    bool copyItem(const QString &source, const QString &target);
    std::int64_t rounded(std::int64_t length) const { return RoundUpToUnit(length, sector_); }

    ExportUnitB &unit_;
    ExportRun &run_;
    QString kojiFolder_, saveFolder_, defineFolder_;
    StandardTypes codes_{};
    bool removable_ = false, divide_ = false;
    std::int32_t sector_ = 4096;
    std::int64_t mediaSize_ = 0, reserve_ = 0;
    std::unique_ptr<ExportINDEX_B01> index_;
    QString indexTemp_;
    std::vector<Kind> kinds_;
    // Bytes counted for each medium. The last entry is the medium being filled, and medium n
    // stands at n - 1.
    std::vector<std::int64_t> used_;
    // Keeps the first kind with an XML file on the first medium even when it does not fit there
    // whole; a new medium would offer it no more room.
    bool placedWithData_ = false;
    CFiles list_;
    QStringList mediumIndexes_;
    bool filesMissing_ = false;
};

ExportUnitB::ExportUnitB(ui::Feedback &feedback) : feedback_(feedback) {}
ExportUnitB::~ExportUnitB() = default;

// Kind numbers start at 1 and the array at 0, so 10 sets kinds_[9]; 0 or 11 is ignored.
void ExportUnitB::setExportKind(int kind, bool on)
{
    if (kind >= 1 && kind <= int(kinds_.size()))
        kinds_[kind - 1] = on;
}

// The results of the previous run are cleared first, so a run that stops early cannot leave an old
// list or an old success behind.
bool ExportUnitB::ExportXML_B()
{
    fileList_.Clear();
    mediaCount_ = 0;
    mediaWritten_ = false;
    // A named object, so that it outlives run and the choice below yields a reference. With a
    // temporary in its place the caller's drive would be copied as a plain ExportDrive and lose
    // its overrides.
    const ExportDrive defaultDrive;
    ExportRun run(owner_, feedback_, errorLogs_, drive_ ? *drive_ : defaultDrive, confirm_);
    Run pass(*this, run);
    return pass.execute();
}

bool ExportUnitB::Run::execute()
{
    kojiFolder_ = WithoutTrailingSeparators(unit_.kojiFolder_);
    saveFolder_ = WithoutTrailingSeparators(unit_.saveFolder_);
    defineFolder_ = GetDefineFolder() + QStringLiteral("\\KKBC\\");
    if (!readCodes())
        return false;
    // What a killed run of ours left in the target goes before this one writes there.
    if (!unit_.dataCheck_)
        fs::RemoveAbandonedCopies(NativePath(saveFolder_));
    run_.status(QStringLiteral("提出データ作成の準備をしています..."), QStringLiteral(" "));
    run_.progress(0);
    const int driveType = run_.drive().DriveType(saveFolder_);
    removable_ = driveType == drive::Removable;
    divide_ = DivideModeOfDrive(unit_.owner_ && unit_.owner_->UserDivide() != 0, saveFolder_, driveType);
    sector_ = EffectiveSectorSize(unit_.owner_);

    // The order counts: the question about missing files needs the built documents, and
    // prepareMediaSize() needs the saved index for a removable disc. The user is thus asked before
    // a disc is prepared.
    if (!writeDocuments() || (!unit_.dataCheck_ && !confirmMissingFiles()) || !prepareMediaSize())
        return false;
    // Compares with mediaSize_, so it cannot come before prepareMediaSize().
    if (!unit_.dataCheck_ && !checkFileSizes())
        return false;
    if (run_.ask())
        return false;
    run_.status(QString(), QStringLiteral("ファイルリストを作成しています"));
    run_.progress(70);
    if (!placeKinds())
        return false;
    // Handed over before the copy, so the list and count describe the planned media even if the
    // copy stops; MediaWritten() tells whether they were written.
    unit_.mediaCount_ = medium();
    for (const CFile &file : list_)
        unit_.fileList_.Add(file.FileName, file.MediaNo, file.FileLen, file.SerialNo, file.SrcFileName, file.Category);
    if (!writeIndexes() || !copyMedia())
        return false;
    if (!unit_.dataCheck_)
        WriteFileList(run_, kojiFolder_ + QStringLiteral("\\xmlFileList.log"), list_);
    // Set ahead of the test for missing files: a delivery the user accepted with gaps returns
    // false but still counts as written.
    unit_.mediaWritten_ = true;
    if (filesMissing_) {
        run_.errors().AddMessage(QStringLiteral("見つからないファイルがあるため、提出データは完全ではありません。元のファイルを登録し直して、もう一度作成して下さい。"));
        return false;
    }
    return true;
}

bool ExportUnitB::Run::readCodes()
{
    const QString path = kojiFolder_ + QStringLiteral("\\index.dt");
    QString failure = QStringLiteral("見つかりません。");
    if (FileExists(path)) {
        const dao::WorkspacePtr ws = CreateExchangeWorkspace();
        // The file exists, so the "not found" text no longer applies; from here the reason comes
        // from the attempt to open it.
        failure.clear();
        if (const dao::DatabasePtr db = ws ? OpenExchangeDatabase(ws, path, true, &failure) : nullptr) {
            codes_ = ReadStandardTypes(db);
            return true;
        }
    }
    run_.errors().AddMessage(QStringLiteral("プロジェクトのデータベース '") + DisplayPath(path) +
                             QStringLiteral("' を読み込めないため、提出データを作成できません。") + failure);
    return false;
}

// All documents are built before the first is saved, and the index is saved ahead of the kinds, so
// without an index no kind's XML is written. The lengths of the saved files are what placing
// counts with.
bool ExportUnitB::Run::writeDocuments()
{
    const QString database = kojiFolder_ + QStringLiteral("\\index.dt");
    index_ = std::make_unique<ExportINDEX_B01>();
    index_->setStandardType(codes_[standard::IndexC]);
    index_->setDataCheck(unit_.dataCheck_);
    index_->setDatabaseFile(database);
    // A failure does not stop the run here; it is judged at the first save below, where the index
    // writer's messages are taken over too.
    const bool indexBuilt = index_->CreateXMLDoc();

    for (int number = 1; number <= kBuildKindCount; ++number) {
        if (!unit_.kinds_[number - 1])
            continue;
        Kind kind;
        kind.number = number;
        kind.dtdName = QString::fromUtf16(GetBuildKindFormat(number)->dtd);
        kind.dtdSource = defineFolder_ + kind.dtdName;
        // Kind 8 has a writer of its own, with the DrawingF code and the save folder. The other
        // kinds share ExportBUILD01, which is told the kind number and takes the code of the
        // index.
        if (number == 8) {
            auto writer = std::make_unique<ExportDRAWINGB1>();
            writer->setStandardType(codes_[standard::DrawingF]);
            writer->setSaveFolder(saveFolder_);
            kind.writer = std::move(writer);
        } else {
            auto writer = std::make_unique<ExportBUILD01>();
            writer->setStandardType(codes_[standard::IndexC]);
            writer->setBuildType(number);
            kind.writer = std::move(writer);
        }
        kind.writer->setDataCheck(unit_.dataCheck_);
        kind.writer->setDatabaseFile(database);
        kind.writer->CreateXMLDoc();
        kinds_.push_back(std::move(kind));
    }

    // The first index: measured, and the write probe of a removable disc. A delivery never goes
    // out without its index.
    indexTemp_ = run_.newTempFile();
    // Each condition guards the next, and a saved file of length 0 counts as a failure.
    const bool indexSaved = indexBuilt && !indexTemp_.isEmpty() && index_->SaveXMLDoc(indexTemp_) && FileLength(indexTemp_) > 0;
    run_.takeMessages(index_->ErrorLogs());
    if (!indexSaved) {
        run_.errors().AddMessage(QStringLiteral("工事管理ファイル (INDEX_C.XML) を作成できなかったため、提出データの作成を中断します。"));
        return false;
    }
    for (Kind &kind : kinds_) {
        // When ExportXML() is false, xmlTemp stays empty. Later steps take that as the sign to
        // place only the kind's folder and to leave its missing files out of the question.
        if (kind.writer->ExportXML()) {
            kind.xmlTemp = run_.newTempFile();
            if (kind.xmlTemp.isEmpty() || !kind.writer->SaveXMLDoc(kind.xmlTemp)) {
                run_.takeMessages(kind.writer->ErrorLogs());
                run_.errors().AddMessage(GetBuildKindXmlFile(kind.number) +
                                         QStringLiteral(" を書き込めなかったため、提出データの作成を中断します。一時フォルダーの空き容量を確認して下さい。"));
                return false;
            }
        }
        run_.takeMessages(kind.writer->ErrorLogs());
    }
    return true;
}

// Each missing file is logged, but the dialog names only the first ten: with 13 missing it shows
// 10 paths and a line for the other 3.
bool ExportUnitB::Run::confirmMissingFiles()
{
    QStringList missing;
    for (const Kind &kind : kinds_) {
        if (!kind.xmlTemp.isEmpty())
            missing << kind.writer->MissingFiles();
    }
    if (missing.isEmpty())
        return true;
    constexpr int kShown = 10;
    QString text = QStringLiteral("提出データに含めるファイルのうち、次の ") + QString::number(missing.size()) +
                   QStringLiteral(" 個が見つかりません。\r\n");
    for (int i = 0; i < missing.size(); ++i) {
        run_.errors().AddMessage(QStringLiteral("ファイル '") + DisplayPath(missing[i]) +
                                 QStringLiteral("' が見つからないため、提出データに含まれていません。"));
        if (i < kShown)
            text += QStringLiteral("\r\n") + DisplayPath(missing[i]);
    }
    if (missing.size() > kShown)
        text += QStringLiteral("\r\nほか ") + QString::number(missing.size() - kShown) + QStringLiteral(" 個");
    text += QStringLiteral("\r\n\r\nこのまま作成すると、これらのファイルのない不完全な提出データになります。");
    // The answer 0 means go on. filesMissing_ then makes execute() return false at the end,
    // although the media are written.
    if (run_.confirm(1, text) == 0) {
        filesMissing_ = true;
        return true;
    }
    run_.errors().AddMessage(QStringLiteral("見つからないファイルがあるため、提出データの作成を中断しました。元のファイルを登録し直して、もう一度作成して下さい。"));
    return false;
}

bool ExportUnitB::Run::prepareMediaSize()
{
    if (removable_) {
        if (!PrepareFirstDisc(run_, saveFolder_, saveFolder_ + u'\\' + kIndexName, indexTemp_))
            return false;
        // Read after the first disc has been prepared, and used for all discs of the run:
        // 100,000,000 free bytes give a medium size of 95,000,000.
        mediaSize_ = std::int64_t(double(run_.drive().FreeBytes(saveFolder_)) * 0.95);
        return true;
    }
    // An owner that reports 0 or less gets the same practically unlimited size as a run without an
    // owner.
    mediaSize_ = unit_.owner_ ? unit_.owner_->DiskSizeFix() : 0;
    // Without a size from an owner (the data check's run) nothing is divided or refused for size.
    if (mediaSize_ <= 0)
        mediaSize_ = std::numeric_limits<std::int64_t>::max() / 2;
    return true;
}

// Goes through all files before refusing, so the user learns of every oversized one in a single
// run. The rounded length counts: 10000 bytes in 4096-byte sectors are compared as 12288.
bool ExportUnitB::Run::checkFileSizes()
{
    run_.status(QString(), QStringLiteral("ファイルサイズを確認しています..."));
    run_.progress(70);
    bool tooLarge = false;
    for (Kind &kind : kinds_) {
        for (const CFile &file : kind.writer->Files()) {
            if (run_.ask())
                return false;
            if (rounded(file.FileLen) > mediaSize_) {
                run_.errors().AddMessage(QStringLiteral("’") + GetFileNamePart(file.SrcFileName) +
                                         QStringLiteral("' のファイルサイズが分割メディアサイズを超えています。"));
                tooLarge = true;
            }
        }
    }
    return !tooLarge;
}

// On a fixed drive the divided media lie side by side as DISK1, DISK2 and so on. Removable discs
// and undivided deliveries use the save folder itself, so with discs the path is the same for each
// medium.
QString ExportUnitB::Run::mediumFolder(int medium) const
{
    if (divide_ && !removable_)
        return saveFolder_ + QStringLiteral("\\DISK") + QString::number(medium);
    return saveFolder_;
}

// An empty source marks a folder, both here and in copyItem(), and counts as one sector. The entry
// gets the number of the current medium, so openMedium() must have run before the first call and
// before any entry meant for the next medium.
void ExportUnitB::Run::append(const QString &target, const QString &source, std::int64_t length, std::int32_t category, bool front)
{
    const std::int64_t counted = source.isEmpty() ? sector_ : rounded(length);
    list_.Add(target, medium(), length, 0, source, category, front && list_.Count() > 0 ? 1 : 0);
    used_.back() += counted;
}

// Needs a kind with a saved XML file, since an empty source would be listed as a folder. The room
// is counted at each call: a kind spread over three media pays for its DTD and XML three times.
void ExportUnitB::Run::placeManagement(const Kind &kind)
{
    const QString folder = mediumFolder(medium()) + u'\\' + GetBuildKindFolder(kind.number) + u'\\';
    const std::int32_t category = GetBuildKindFolderId(kind.number);
    append(folder + kind.dtdName, kind.dtdSource, FileLength(kind.dtdSource), category, true);
    append(folder + GetBuildKindXmlFile(kind.number), kind.xmlTemp, FileLength(kind.xmlTemp), category, true);
}

bool ExportUnitB::Run::placeKind(Kind &kind)
{
    BuildWriter &writer = *kind.writer;
    if (!kind.xmlTemp.isEmpty()) {
        const std::int64_t management = rounded(FileLength(kind.xmlTemp)) + rounded(FileLength(kind.dtdSource));
        // A kind that does not fit whole in what is left starts on a new medium. With room for 100
        // sectors, 70 used, 28 needed and 3 for management, 101 is over the limit. If it is too
        // large even for an empty medium, the loop below spreads its files.
        if (used_.back() + writer.NeedSpace() + management > mediaSize_ && divide_ && placedWithData_)
            openMedium();
        placedWithData_ = true;
        placeManagement(kind);
        if (!unit_.dataCheck_) {
            for (const CFile &file : writer.Files()) {
                if (used_.back() + rounded(file.FileLen) > mediaSize_) {
                    if (!divide_) {
                        run_.errors().AddMessage(QStringLiteral("保存先にデータが収まらないため、提出データの作成を中断します。"));
                        return false;
                    }
                    openMedium();
                    placeManagement(kind);
                }
                // The folder is asked for again with each file, because openMedium() may just have
                // moved on. No separator is added, so FileName has to begin with one.
                append(mediumFolder(medium()) + file.FileName, file.SrcFileName, file.FileLen, file.Category);
            }
        }
    }
    // Reached by kinds without an XML file too; the folder goes on the medium where the kind
    // ended.
    append(mediumFolder(medium()) + u'\\' + GetBuildKindOrgFolder(kind.number), QString(), sector_, GetBuildKindFolderId(kind.number));
    return true;
}

bool ExportUnitB::Run::placeKinds()
{
    used_.clear();
    list_.Clear();
    // With 4096-byte sectors, an index of 5000 bytes and a DTD of 3000 make 8192 + 4096 + 81920 =
    // 94208 bytes.
    reserve_ = rounded(FileLength(indexTemp_)) + rounded(FileLength(defineFolder_ + kIndexDtd)) + kIndexReserveSectors * std::int64_t(sector_);
    openMedium();
    for (Kind &kind : kinds_) {
        if (!placeKind(kind))
            return false;
    }
    return true;
}

// Saves the same built document once per medium, changing only its media number between saves. The
// count is at least 1, because placeKinds() opens a medium even when no kind is chosen.
bool ExportUnitB::Run::writeIndexes()
{
    const int count = medium();
    index_->setNeedMediaCount(count);
    for (int n = 1; n <= count; ++n) {
        const QString temp = run_.newTempFile();
        index_->setMediaNo(n);
        if (temp.isEmpty() || !index_->SaveXMLDoc(temp) || FileLength(temp) == 0) {
            run_.takeMessages(index_->ErrorLogs());
            run_.errors().AddMessage(QStringLiteral("工事管理ファイル (INDEX_C.XML) を作成できなかったため、提出データの作成を中断します。"));
            return false;
        }
        mediumIndexes_ << temp;
    }
    run_.progress(100);
    return true;
}

// Media on a fixed drive share its space, so the need covers this medium and all after it. With
// 300, 300 and 120 MB counted, the check before medium 2 asks for 420 MB.
bool ExportUnitB::Run::confirmFreeSpace(int medium)
{
    std::int64_t need = 0;
    for (int k = medium; k <= int(used_.size()); ++k)
        need += used_[k - 1];
    if (run_.drive().FreeBytes(saveFolder_) >= need)
        return true;
    // The answer 0 goes on without measuring again. Any other answer leads to the question whether
    // to stop, and only Yes there ends the run; otherwise the first question returns.
    for (;;) {
        if (run_.confirm(1, QStringLiteral("ディスクの空き容量が足りません。")) == 0)
            return true;
        const QString text = QStringLiteral("提出データの作成は完了していません。中断した場合は作成をやり直す必要があります。\r\n\r\n"
                                            "提出データのコピーを中断しますか?");
        if (run_.feedback().message(text, QStringLiteral("提出データ作成"), ui::Icon::Question, ui::Buttons::YesNo, 1) == ui::Answer::Yes) {
            if (unit_.owner_)
                unit_.owner_->setCanceled(true);
            run_.errors().AddMessage(QStringLiteral("保存先の空き容量が足りないため、提出データの作成を中断しました。"));
            return false;
        }
    }
}

bool ExportUnitB::Run::prepareMedium(int medium, const QString &folder)
{
    if (removable_)
        return AcceptDisc(run_, saveFolder_, medium, folder + u'\\' + kIndexName, used_[medium - 1]);
    // Asked before the folder is made, so stopping here leaves no empty folder for this medium.
    if (!confirmFreeSpace(medium))
        return false;
    if (!run_.makeTargetFolder(folder) || !IsFolderWritable(folder)) {
        const QString text = QStringLiteral("ディスクに書き込みできません。提出データ作成を中断します。");
        run_.feedback().message(text, QStringLiteral("提出データ作成"), ui::Icon::Critical);
        run_.errors().AddMessage(text);
        return false;
    }
    return true;
}

bool ExportUnitB::Run::copyItem(const QString &source, const QString &target)
{
    if (source.isEmpty())
        return run_.makeTargetFolder(target) || run_.copyFailed(target);
    // The file the copy writes, under its name as written: looked for in any case, a name not yet
    // there would cost a listing of a folder that fills with every copy.
    const bool existed = fs::ExistsAsWritten(DiskPath(target), true);
    if (!run_.makeTargetFolder(GetParentPath(target)) || !CopyFileWithShell(GetShortPath(source), target))
        return run_.copyFailed(target);
    // Only a file that was not there before is recorded as made by the run; one that was
    // overwritten is not. That is why existed has to be read before the copy.
    if (!existed)
        run_.madeInTarget(target);
    return true;
}

bool ExportUnitB::Run::copyMedia()
{
    if (run_.ask())
        return false;
    run_.status(QStringLiteral("提出データをコピーしています..."), QStringLiteral(" "));
    const int total = list_.Count();
    int counted = 0;
    for (int n = 1; n <= medium(); ++n) {
        const QString folder = mediumFolder(n);
        if (!prepareMedium(n, folder))
            return false;
        // A disc that was copied is out of reach: only the one in the drive can be taken back.
        if (removable_)
            run_.keepTarget();
        if (run_.ask())
            return false;
        // A cancel during the copy also returns false, so it is taken back just like a failed
        // file.
        if (!copyMediumFiles(n, folder, counted, total)) {
            run_.takeBackTarget();
            return false;
        }
    }
    return true;
}

bool ExportUnitB::Run::copyMediumFiles(int n, const QString &folder, int &counted, int total)
{
    // An index left in the folder by an earlier delivery vouches for files this run is about to
    // replace: it goes first, and the medium's own index comes last.
    const QString indexPath = folder + u'\\' + kIndexName;
    if (PathExists(indexPath) && !QFile::remove(NativePath(indexPath)))
        return run_.copyFailed(indexPath);
    // Every medium gets the folders of all kinds, chosen or not.
    for (int kind = 1; kind <= kBuildKindCount; ++kind) {
        if (!copyItem(QString(), folder + u'\\' + GetBuildKindOrgFolder(kind)))
            return false;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    for (const CFile &file : list_) {
        // The list is not sorted by medium, as management files are put at its front, so it is
        // searched in full for each medium.
        if (file.MediaNo != n)
            continue;
        run_.status(QStringLiteral("ファイルをコピーしています..."), QStringLiteral(" "));
        run_.status(QString(), GetFileNamePart(file.SrcFileName));
        ++counted;
        // The copy fills the bar from 20 to 100 across all media, folders included: entry 10 of 40
        // shows 40.
        run_.progress(20.0f + float(counted) / float(total) * 80.0f);
        if (run_.ask())
            return false;
        if (!copyItem(file.SrcFileName, file.FileName))
            return false;
    }
    // The index is copied only if its DTD has arrived.
    return copyItem(defineFolder_ + kIndexDtd, folder + u'\\' + kIndexDtd) && copyItem(mediumIndexes_[n - 1], indexPath);
}

} // namespace dt
