// The import wizard's rules. The run is the civil or the building-works driver, as the index file's
// standard says, with this model as its owner; a run that did not finish leaves no project behind
// and names none to open: the folder would hold tables the driver rolled back and only part of the
// files.
#include "xmlxc/wizard/ImportWizardModel.h"

#include "common/Guideline.h"
#include "common/basFileIO.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"
#include "database/mdlMasterDB.h"
#include "exchange/CErrorLog.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/import/ImportUnitB.h"
#include "xmlxc/import/ImportUnitC.h"
#include "xmlxc/wizard/mdlSaveFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace dt {

namespace {

// Checks the delivery's index file and the target folder, then imports the one into the other.
// ValidateIndexFile fills the labels and keeps the detected standard; the project name proposes
// the folder and the standard picks the driver in RunImport. The outcome stays in errorMark_,
// cutMark_ and logText_, which shape the finish text and decide whether ThisFile() names a project
// and whether DiscardFailedImport() takes the run back. A cancel is only a flag until
// QuestionCancel() puts it to the user.
QString DateLabel(const QString &text)
{
    const auto date = ParseDateText(text);
    return date ? QStringLiteral("%1年%2月%3日").arg(date->year()).arg(date->month()).arg(date->day()) : text;
}

void Warn(const QString &text) { ui::MsgBox(text, ImportWizardModel::Caption(), ui::Icon::Warning); }

} // namespace

// The first choice of the index file starts on the computer's drives, where the delivered media are.
ImportWizardModel::ImportWizardModel(QObject *parent) : ImportWizardFlow(parent), dialogFolder_(ui::kComputerFolder) {}
ImportWizardModel::~ImportWizardModel() = default;

// ---- Pages -----------------------------------------------------------------------------------

bool ImportWizardModel::leave(Page from)
{
    switch (from) {
    case Page::IndexFile:
        if (!ValidateIndexFile(indexPath_))
            return false;
        // The check above has just read the project name the proposal needs. A target already
        // entered survives going back and forth; chooseIndexFile() empties it, so a newly chosen
        // delivery gets its own proposal.
        if (saveTo_.isEmpty())
            ProposeSaveFolder();
        return true;
    case Page::SaveTo:
        if (!ValidateSaveFolder(saveTo_))
            return false;
        ShowSaveFolderMedia(saveTo_);
        return true;
    // This check also renews detection_, by which RunImport picks its driver.
    case Page::Confirm:
        // The medium may have been changed since the first check.
        return ValidateIndexFile(indexPath_);
    default:
        return true;
    }
}

bool ImportWizardModel::nextEnabled() const
{
    if (page_ == Page::IndexFile)
        return !indexPath_.isEmpty();
    if (page_ == Page::SaveTo)
        return !saveTo_.isEmpty();
    return true;
}

QString ImportWizardModel::closeQuestion() const
{
    return QStringLiteral("提出データの読み込みは完了していません。\n作業を中止しますか？");
}

// ---- The index file --------------------------------------------------------------------------

bool ImportWizardModel::chooseIndexFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Noted before the check, so the dialog reopens in this folder even after a refused file.
    dialogFolder_ = GetParentPath(QDir::toNativeSeparators(path));
    if (!ValidateIndexFile(path))
        return false;
    indexPath_ = path;
    setSaveTo(QString());
    return true;
}

bool ImportWizardModel::ValidateIndexFile(const QString &path)
{
    const QFileInfo file(NativePath(path.trimmed()));
    if (path.trimmed().isEmpty() || !file.isFile()) {
        Warn(QStringLiteral("ファイルが見つかりません。"));
        return false;
    }
    // Upper case makes the comparison ignore case: index_c.xml passes as INDEX_C.XML.
    const QString name = file.fileName().toUpper();
    if (name != QStringLiteral("INDEX_C.XML") && name != QStringLiteral("INDEX_EC.XML")) {
        Warn(QStringLiteral("選択されたファイルは工事管理ファイルではありません。\nINDEX_C.XML、または INDEX_EC.XMLを選択してください。"));
        return false;
    }
    // A missing or misnamed file has returned by now and leaves the earlier labels; a failed
    // detection leaves them blank.
    kojiNumber.clear();
    kojiName.clear();
    beginDate.clear();
    endDate.clear();
    softwareName.clear();
    if (!detection_)
        detection_ = std::make_unique<StandardVersion>();
    if (!detection_->GetVersion(file.absolutePath()))
        return false;
    kojiNumber = detection_->GetXmlKojiNumber();
    kojiName = detection_->GetXmlKojiName();
    beginDate = DateLabel(detection_->GetXmlBeginDate());
    endDate = DateLabel(detection_->GetXmlEndDate());
    softwareName = detection_->GetXmlSoftwareName();
    return true;
}

// ---- The target folder -----------------------------------------------------------------------

void ImportWizardModel::setSaveTo(const QString &folder)
{
    saveTo_ = folder;
    // For a folder that is not empty the old drive details stay until ShowSaveFolderMedia() runs,
    // so typing causes no lookup per key.
    if (folder.isEmpty()) {
        mediaKind.clear();
        freeSpace.clear();
    }
}

void ImportWizardModel::ShowSaveFolderMedia(const QString &path)
{
    // Emptied first, so an unknown drive shows nothing rather than the values of the one before.
    mediaKind.clear();
    freeSpace.clear();
    const SaveFolderMedia media = GetSaveFolderMedia(path);
    if (!media.known)
        return;
    mediaKind = media.kind;
    freeSpace = FormatSpaceText(media.freeBytes);
}

QString ImportWizardModel::ConfirmText() const
{
    // Both paths are trimmed as RunImport trims them, so the user confirms the paths the run
    // takes.
    return QStringLiteral("工事番号: ") + kojiNumber + u'\n' + QStringLiteral("工事名称: ") + kojiName + u'\n'
           + QStringLiteral("工期開始日: ") + beginDate + u'\n' + QStringLiteral("工期終了日: ") + endDate + u'\n' + u'\n'
           + QStringLiteral("ソフトウェア名: ") + softwareName + u'\n' + u'\n' + QStringLiteral("読込元 : ") + DisplayPath(indexPath_.trimmed()) + u'\n'
           + QStringLiteral("保存先 : ") + DisplayPath(saveTo_.trimmed()) + u'\n';
}

// ---- The run ---------------------------------------------------------------------------------

void ImportWizardModel::RunImport(IImportPrompts &prompts)
{
    cutMark_ = false;
    errorMark_ = false;
    page_ = Page::Progress;
    NoteRunTarget(saveTo_);
    // Lets a waiting click on cancel arrive before a driver starts; a stop confirmed here counts
    // as a failed run.
    QCoreApplication::processEvents();
    if (QuestionCancel()) {
        errorMark_ = true;
    } else {
        started_ = true;
        const QString index = NativePath(indexPath_.trimmed());
        folderSaveTo_ = saveTo_.trimmed();
        const QString target = NativePath(folderSaveTo_);
        // Generic because the two drivers are separate types. It reads the log and the cut mark
        // from the driver, so it must finish before the driver's block ends.
        const auto take = [&](auto &driver) {
            driver.setIndexFileTitle(QFileInfo(index).fileName());
            driver.setMediaDir(QFileInfo(index).absolutePath());
            driver.setSaveFolder(target);
            driver.setMadeRecord(&made_);
            // Cleared before Import(), because setLogText() and QuestionCancel() may fill it
            // during the run.
            logText_.clear();
            errorMark_ = !driver.Import();
            // The driver's lines follow the user's stop, which is all the run may have said itself:
            // without it a stopped reading would tell of an error and not of what it was.
            for (const CErrorLog &line : driver.ErrorLogs())
                logText_ += u'\n' + (line.ErrType() == kMessageLine ? line.ErrCustomMessage() : line.ErrMessage());
            cutMark_ = driver.CutString();
            // Success empties the record, so nothing can take the project back later; after a
            // failure it stays filled for DiscardFailedImport().
            if (!errorMark_)
                made_.Keep();
        };
        // Without a detection, or with a standard that is not building works, the civil driver
        // runs.
        if (detection_ && Guideline::OfIndexC(detection_->IndexC()).IsBuildingWorks()) {
            ImportUnitB driver(*this, prompts, ui::Seam());
            driver.SetImportStandardTypes(detection_->GetDetectedStandardTypes());
            take(driver);
        } else {
            ImportUnitC driver(*this, prompts, ui::Seam());
            take(driver);
        }
    }
    // Each driver line begins with a break. For a failed run with the lines A and B, FinishText()
    // drops the first break and shows the head, one empty line, A and B.
    finishText_ = FinishText(QStringLiteral("提出データ"), errorMark_, cutMark_, logText_);
    page_ = Page::Finish;
}

QString ImportWizardModel::ThisFile() const
{
    return started_ && !errorMark_ && !canceled_ ? folderSaveTo_ : QString();
}

void ImportWizardModel::DiscardFailedImport()
{
    // The mark starts false, so closing before a run removes nothing. RunImport itself deletes
    // nothing after a failure; that waits for this call.
    if (errorMark_)
        TakeBackRun();
}

bool ImportWizardModel::QuestionCancel()
{
    if (!canceled_)
        return false;
    // Reset before asking, so one request brings one question: unless the answer is Yes the run
    // goes on, and another click on cancel asks again.
    canceled_ = false;
    if (ui::MsgBox(QStringLiteral("提出データの読み込みは完了していません。中断した場合は最初から読み込み直す必要があります。\n\n"
                                  "提出データの読み込みを中断しますか?"),
                   Caption(), ui::Icon::Question, ui::Buttons::YesNo, 1)
        != ui::Answer::Yes)
        return false;
    logText_ = QStringLiteral("ユーザーにより提出データの読み込みが中断されました。");
    return true;
}

} // namespace dt
