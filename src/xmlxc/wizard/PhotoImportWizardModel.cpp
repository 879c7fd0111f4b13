// The photo import wizard's rules. The reading is the delivered-photo driver (type 0) or the photo
// application's data copy (type 1) with this model as owner; both leave the project as it was when
// they fail, so a failed reading names no project to open.
#include "xmlxc/wizard/PhotoImportWizardModel.h"

#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "exchange/mdlBuildPhotoDelivery.h"
#include "exchange/mdlExchangeDB.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/photo/ImportPHOTOB1.h"
#include "xmlxc/photo/ImportUnitP.h"
#include "xmlxc/photo/LumenarkImport.h"
#include "xmlxc/wizard/mdlSaveFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace dt {

namespace {

// Blanks go first, so that a separator followed by blanks still stands at the end when it is
// looked for. SpaceNeeded appends "/PIC" and "/DRA" to the result.
QString Stripped(const QString &path) { return RemoveTrailingBackslash(path.trimmed()); }

// "yyyymmdd" as "yyyy年mm月dd日".
QString DateLabel(const QString &text)
{
    // A text too short for a full date, an empty one included, is shown as it is.
    if (text.size() < 8)
        return text;
    // "20240315" becomes "2024年03月15日": four characters from the left, two from position 4 and the
    // last two.
    return text.left(4) + QStringLiteral("年") + text.mid(4, 2) + QStringLiteral("月") + text.right(2) + QStringLiteral("日");
}

} // namespace

PhotoImportWizardModel::PhotoImportWizardModel(QObject *parent) : ImportWizardFlow(parent), dialogFolder_(ui::kComputerFolder) {}
PhotoImportWizardModel::~PhotoImportWizardModel() = default;

QString PhotoImportWizardModel::Kind() const { return readType_ == 0 ? QStringLiteral("写真提出データ") : QStringLiteral("Lumenark データ"); }
QString PhotoImportWizardModel::LogKind() const { return readType_ == 0 ? QStringLiteral("写真提出データ") : QStringLiteral("Lumenarkデータ"); }

void PhotoImportWizardModel::setCurrentKojiFile(const QString &path)
{
    currentKojiFile_ = path;
    // A path that names no existing file counts as no open project, the same as an empty one.
    projectOpen_ = !path.trimmed().isEmpty() && NativeFileInfo(path.trimmed()).isFile();
    // projectOpen_ must be set before this call: setOption asks optionEnabled, which refuses
    // options 0 and 1 while projectOpen_ is false.
    setOption(projectOpen_ ? ReplacePhotos : NewProject);
}

void PhotoImportWizardModel::setOption(int option)
{
    // A number outside 0 to 2 or a disabled option is ignored without a message, and the earlier
    // choice stays.
    if (option < ReplacePhotos || option > NewProject || !optionEnabled(option))
        return;
    option_ = option;
    // Each accepted choice sets the check mark again, so a call of setOpenThisFile must come after
    // setOption to last.
    openThisFile_ = true;
}

QString PhotoImportWizardModel::projectFolder() const { return QFileInfo(NativePath(currentKojiFile_.trimmed())).path(); }

// ---- Pages -------------------------------------------------------------------------------------

bool PhotoImportWizardModel::leave(Page from)
{
    switch (from) {
    case Page::Source:
        // Only type 0 is checked here, because chooseDeliveredSource keeps a folder that failed
        // its check. chooseLumenarkFile takes only a file that passed.
        if (readType_ == 0 && !ValidateDeliveredPhotoSource(source_))
            return false;
        // A target already entered or proposed survives going back and forth. The proposal is
        // built from values[1], so it has to follow the source check that fills it.
        if (saveTo_.isEmpty())
            ProposeSaveFolder();
        return true;
    case Page::SaveTo:
        // With options 0 and 1 the target is the open project's own folder, so neither the folder
        // check nor the space warning runs.
        if (option_ != NewProject)
            return true;
        if (!ValidateSaveFolder(saveTo_))
            return false;
        ShowSaveFolderMedia(saveTo_);
        return true;
    case Page::Confirm:
        // The source is checked again before the reading: a medium may have been taken out.
        return readType_ == 0 ? ValidateDeliveredPhotoSource(source_) : ValidateLumenarkFile(source_);
    default:
        return true;
    }
}

// Only the source page can hold the user back here, and only while the source is empty. Whether
// the source is any good is decided in leave.
bool PhotoImportWizardModel::nextEnabled() const { return page_ != Page::Source || !source_.isEmpty(); }

// ---- The source --------------------------------------------------------------------------------

void PhotoImportWizardModel::chooseDeliveredSource(const QString &answer)
{
    // The answer counts up to its first NUL character; an answer without one is taken whole.
    QString chosen = answer.section(QChar(u'\0'), 0, 0);
    // The order matters: the check creates detection_ and fills it for this folder before Photo()
    // is asked. With the results 7 and 8 the folder stays as chosen.
    if (!chosen.isEmpty() && ValidateDeliveredPhotoSource(chosen) && detection_->Photo() != 7 && detection_->Photo() != 8) {
        const QString photoFile = detection_->GetPhotoFilePath();
        // A detection without a photo file empties the source, which disables Next. Otherwise the
        // source moves to the photo file's folder, and leave checks that folder anew.
        chosen = photoFile.isEmpty() ? QString() : QDir::toNativeSeparators(NativePath(GetParentPath(photoFile)));
    }
    source_ = chosen;
}

void PhotoImportWizardModel::chooseLumenarkFile(const QString &path)
{
    if (path.isEmpty())
        return;
    // Remembered before the check, so a refused file moves the dialog's folder too, while source_
    // keeps its earlier value.
    dialogFolder_ = QFileInfo(path).path();
    if (ValidateLumenarkFile(path))
        source_ = path;
}

bool PhotoImportWizardModel::ValidateDeliveredPhotoSource(const QString &path)
{
    // Everything shown is cleared before the detection, so a failed check leaves four empty values
    // and not those of the folder before.
    for (QString &value : values)
        value.clear();
    // Nothing in this check sets these again, so after it a delivered source has the project data
    // option hidden and off, and RunDeliveredPhotoImport passes false to setReadKoji.
    importKojiChecked_ = importKojiVisible_ = importKojiEnabled_ = false;
    // Made at the first check and used again by later ones. Until then it is null, which is why
    // buildingSource and RunDeliveredPhotoImport test it.
    if (!detection_)
        detection_ = std::make_unique<StandardVersion>();
    const QString folder = Stripped(path);
    if (folder.isEmpty() || !detection_->GetVersion(NativePath(folder)))
        return false;
    values[0] = detection_->GetXmlKojiNumber();
    values[1] = detection_->GetXmlKojiName();
    values[2] = detection_->GetXmlSoftwareName();
    values[3] = detection_->GetXmlMediaReserve();
    if (buildingSource()) {
        // A building photo folder carries no XML: its project information file tells the number and
        // the name, which the reading stores as they are shown here (the folder's own name stands for
        // a name the file does not give).
        const QHash<QString, QString> info = ReadBuildPhotoProjectInfo(NativePath(folder));
        // The number is replaced even when the file gives none, which leaves it empty. The name
        // below is replaced only by one that is not empty.
        values[0] = info.value(QStringLiteral("工事番号")).left(255);
        if (const QString name = info.value(QStringLiteral("工事名称")).left(255); !name.isEmpty())
            values[1] = name;
    }
    return true;
}

// The answer belongs to the folder checked last, not to source_ as such, so the check must have
// run on the current source before this is asked.
bool PhotoImportWizardModel::buildingSource() const { return detection_ && Guideline::IsBuildingPhoto(detection_->Photo()); }

bool PhotoImportWizardModel::ValidateLumenarkFile(const QString &path)
{
    // Returns false so that each refusal below can tell its reason and leave in one statement.
    const auto warn = [&](const QString &text) {
        ui::MsgBox(text, Caption(), ui::Icon::Warning);
        return false;
    };
    const QFileInfo file(NativePath(path.trimmed()));
    if (path.trimmed().isEmpty() || !file.isFile())
        return warn(QStringLiteral("ファイルが見つかりません。"));
    // Upper and lower case count as equal: "PHOTO.LKG" passes.
    if (file.fileName().compare(QStringLiteral("Photo.lkg"), Qt::CaseInsensitive) != 0)
        return warn(QStringLiteral("ファイルは Photo.lkg ではありません。\nPhoto.lkgを選択してください。"));
    // Tested before the summary is read, so that an old database gets its own message.
    if (IsOldJetDatabase(file.filePath()))
        return warn(OldJetDatabaseMessage(file.filePath()));
    try {
        const LumenarkSummary summary = ReadLumenarkSummary(file.filePath());
        if (!summary.lumenark)
            return warn(QStringLiteral("ファイル '%1' は Lumenark のデータではありません。\nLumenark で作成した Photo.lkg を選択してください。")
                            .arg(QDir::toNativeSeparators(file.filePath())));
        // The values are written only after all checks have passed, so a refused file leaves those
        // of the source that is kept.
        values[0] = summary.number;
        values[1] = summary.name;
        values[2] = DateLabel(summary.begin);
        values[3] = DateLabel(summary.end);
        importKojiVisible_ = importKojiEnabled_ = true;
        return true;
    } catch (const RuntimeError &error) {
        // A fault while reading is told to the user and counts as a refusal; it does not reach the
        // page code.
        ReportRuntimeError(error);
        return false;
    }
}

// ---- The target --------------------------------------------------------------------------------

qint64 PhotoImportWizardModel::SpaceNeeded() const
{
    qint64 bytes = 0;
    const QFileInfo source(NativePath(source_.trimmed()));
    if (readType_ == 0) {
        // What the reading copies, each file with room for its entry: a civil PHOTO folder's PIC and
        // DRA files; of a building photo folder, the files its reader's own walk copies.
        if (buildingSource()) {
            ImportPHOTOB1 reader(ui::Seam());
            reader.setImportFolder(Stripped(source_));
            // Each file counts its size plus 4096 bytes: three files of 1,000,000 bytes make
            // 3,012,288.
            for (const QString &file : reader.FilesToCopy())
                bytes += QFileInfo(file).size() + 4096;
        } else
            for (const char *sub : {"/PIC", "/DRA"})
                for (const QFileInfo &file : QDir(NativePath(Stripped(source_) + QLatin1String(sub))).entryInfoList(QDir::Files))
                    bytes += file.size() + 4096;
        // A PIC or DRA folder that does not exist lists no files and adds nothing. Subfolders of
        // the two are not counted.
        return bytes;
    }
    // Without a readable source the need is given as 0, so no question of room comes from it.
    if (!source.isFile() || IsOldJetDatabase(source.filePath()))
        return 0;
    return source.size() + LumenarkExportedFileBytes(source.filePath());
}

void PhotoImportWizardModel::ShowSaveFolderMedia(const QString &path)
{
    const SaveFolderMedia media = GetSaveFolderMedia(path);
    // For an unknown medium the drive and space texts stay as they were and no warning is given.
    if (!media.known)
        return;
    mediaKind = media.kind;
    const qint64 needed = SpaceNeeded();
    spaceNeeded = FormatSpaceText(needed);
    // This only warns; leave goes on to the next page all the same. Free space exactly equal to
    // the need gives no warning.
    if (media.freeBytes < needed)
        ui::MsgBox(QStringLiteral("空き容量が足りない可能性があります。"), Caption(), ui::Icon::Warning);
}

QString PhotoImportWizardModel::ConfirmText() const
{
    QString text = QStringLiteral("工事番号: ") + values[0] + u'\n' + QStringLiteral("工事名称: ") + values[1] + u'\n';
    // values[2] and values[3] change meaning with the reading type: begin and end date for type 1,
    // while for type 0 values[2] is the software name and values[3] is not shown.
    if (readType_ == 1)
        text += QStringLiteral("工事開始日: ") + values[2] + u'\n' + QStringLiteral("工事終了日: ") + values[3] + u'\n';
    else
        text += u'\n' + QStringLiteral("ソフトウェア名: ") + values[2] + u'\n';
    text += u'\n' + QStringLiteral("読込元 : ") + DisplayPath(source_.trimmed()) + u'\n' + QStringLiteral("保存先 : ")
            + DisplayPath(option_ == NewProject ? saveTo_.trimmed() : projectFolder()) + u'\n';
    return text;
}

// ---- The run -----------------------------------------------------------------------------------

void PhotoImportWizardModel::addLogLine(const QString &line)
{
    createLog_ = createLog_.isEmpty() ? line : createLog_ + u'\n' + line;
}

void PhotoImportWizardModel::RunImport(IImportPrompts &prompts)
{
    cutString_ = false;
    failed_ = false;
    page_ = Page::Progress;
    started_ = true;
    // Settled once before the reading, as both readings write to this folder and ThisFile names it
    // afterwards.
    folderSaveTo_ = option_ == NewProject ? Stripped(saveTo_) : QDir::toNativeSeparators(projectFolder());
    // A new project's folder that the target page made for this reading goes again with everything
    // else the reading made when it fails or is stopped, so that the next wizard proposes its name again.
    NoteRunTarget(option_ == NewProject ? folderSaveTo_ : QString());
    if (readType_ == 0)
        RunDeliveredPhotoImport(prompts);
    else
        RunLumenarkImport();
    if (failed_)
        TakeBackRun();
    // cutString_ can be true only after a delivered reading; the Lumenark reading does not set it.
    finishText_ = FinishText(QStringLiteral("データ"), failed_, cutString_, createLog_);
    page_ = Page::Finish;
}

void PhotoImportWizardModel::RunDeliveredPhotoImport(IImportPrompts &prompts)
{
    ImportUnitP driver(*this, prompts, ui::Seam());
    // These are the types found by the last source check, which leaving the confirmation page has
    // just repeated.
    driver.setImportStandardTypes(detection_ ? detection_->GetDetectedStandardTypes() : StandardTypes{});
    driver.setMediaDir(Stripped(source_));
    driver.setSaveFolder(folderSaveTo_);
    driver.setReadKoji(importKojiEnabled_ && importKojiChecked_);
    driver.setReadType(option_);
    // Waiting events are handled first, so that a stop asked for before the reading begins is seen
    // by the question below.
    QCoreApplication::processEvents();
    if (QuestionCancel()) {
        failed_ = true;
        return;
    }
    failed_ = !driver.Import();
    // The driver may have set the log through setLogText, so its error lines are appended below
    // that text.
    for (const CErrorLog &line : driver.ErrorLogs())
        createLog_ += u'\n' + line.DisplayText();
    cutString_ = driver.CutString();
}

void PhotoImportWizardModel::RunLumenarkImport()
{
    LumenarkImport reading(*this, ui::Seam());
    reading.setSourceFile(source_.trimmed());
    // The option number is cast directly, so Option and PhotoImportTarget::Mode must keep the same
    // numbering.
    reading.setMode(PhotoImportTarget::Mode(option_));
    reading.setProjectFolder(folderSaveTo_);
    reading.setImportKoji(importKojiEnabled_ && importKojiChecked_);
    const bool ok = reading.Run();
    for (const QString &line : reading.FailureLines())
        addLogLine(line);
    // Every failure line and a stop tell of a failed reading; a note does not.
    failed_ = !ok || !createLog_.isEmpty();
    // Notes must be added after failed_ is worked out: it takes any text in the log as a failure,
    // and a note would turn a good reading into a failed one.
    for (const QString &line : reading.Notes())
        addLogLine(line);
}

// A stop request still standing in canceled_ also empties the answer; one the user took back in
// QuestionCancel does not, since that clears the flag.
QString PhotoImportWizardModel::ThisFile() const { return started_ && !failed_ && !canceled_ ? folderSaveTo_ : QString(); }

// ---- Closing and the owner ---------------------------------------------------------------------

QString PhotoImportWizardModel::closeQuestion() const
{
    return LogKind() + QStringLiteral("の読み込みは完了していません。\n作業を中止しますか？");
}

bool PhotoImportWizardModel::QuestionCancel()
{
    // Without a request this returns at once, so a reading can ask often without disturbing the
    // user.
    if (!canceled_)
        return false;
    // Cleared before the question, so that after a "no" the next call does not ask about the same
    // request again.
    canceled_ = false;
    if (ui::MsgBox(QStringLiteral("ウィザードは完了していません。中断した場合は最初からやり直す必要があります。\nデータの読み込みを中断しますか?"),
                   Caption(), ui::Icon::Question, ui::Buttons::YesNo, 1)
        != ui::Answer::Yes)
        return false;
    // This line also makes the log non-empty, by which RunLumenarkImport counts a stopped reading
    // as failed.
    addLogLine(QStringLiteral("ユーザーにより") + LogKind() + QStringLiteral("の読み込みが中断されました。"));
    return true;
}

} // namespace dt
