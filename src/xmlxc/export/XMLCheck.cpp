// The check component is reached by member names, as every component is; its events are connected
// where it has them. The work folder lies in a run folder of ours under the temporary folder (no name
// another program could guess and hold), removed with everything in it once the check is done.
#include "xmlxc/export/XMLCheck.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "platform/fs/RunFolder.h"
#include "xmlcc/api/DataCheck.h"
#include "xmlxc/export/ExportUnitB.h"
#include "xmlxc/export/XMLExportUnitC.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace dt {

namespace {

bool hasMethod(const QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0;
}

void connectIf(QObject *sender, const char *signal, QObject *receiver, const char *slot)
{
    // SIGNAL()/SLOT() prefix their names with a digit; the meta object knows them without it.
    if (hasMethod(sender, signal + 1))
        QObject::connect(sender, signal, receiver, slot);
}

// The check component through its public interface; nothing for an object that does not offer it.
DataCheck *checkOf(const std::unique_ptr<QObject> &object)
{
    return qobject_cast<DataCheck *>(object.get());
}

} // namespace

void RemoveWorkFolder(const QString &nativeFolder)
{
    QDir dir(nativeFolder);
    if (!dir.exists())
        return;
    QDirIterator it(nativeFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::ReadOwner | QFile::ExeOwner);
    }
    dir.removeRecursively();
}

XMLCheck::XMLCheck(ui::Feedback &feedback, QObject *parent) : QObject(parent), feedback_(feedback) {}

XMLCheck::~XMLCheck()
{
    if (DataCheck *c = checkOf(check_))
        c->Initialize();
}

bool XMLCheck::ensureCheck()
{
    if (!check_) {
        check_ = checkFactory_ ? checkFactory_() : CreateComponent(QStringLiteral("DTXCHK3.DataCheck"), ComponentLibraryPath(QStringLiteral("DTXCHK3")));
        if (!checkOf(check_))
            check_.reset();
        if (check_) {
            QObject *c = check_.get();
            connectIf(c, SIGNAL(UpdateProgress(float)), this, SLOT(onCheckProgress(float)));
            connectIf(c, SIGNAL(UpdateStatus(QString,QString)), this, SLOT(onCheckStatus(QString,QString)));
            connectIf(c, SIGNAL(QuestionCancel(bool*)), this, SLOT(onCheckQuestionCancel(bool*)));
            connectIf(c, SIGNAL(OutputLog(QString)), this, SLOT(onCheckOutputLog(QString)));
            connectIf(c, SIGNAL(Jump(QString,QString,QString,QString,QString)), this,
                      SIGNAL(Jump(QString,QString,QString,QString,QString)));
            connectIf(c, SIGNAL(ListHide()), this, SIGNAL(ListHide()));
            connectIf(c, SIGNAL(StartDataCheck()), this, SIGNAL(StartDataCheck()));
            connectIf(c, SIGNAL(SelectStandard(int*,int*,int*,int*)), this, SIGNAL(SelectStandard(int*,int*,int*,int*)));
        }
    }
    if (!check_)
        addMessage(QStringLiteral("データチェック オブジェクトの作成に失敗しました。"));
    return bool(check_);
}

void XMLCheck::addMessage(const QString &line)
{
    if (!messages_.isEmpty())
        messages_ += QStringLiteral("\r\n");
    messages_ += line;
}

void XMLCheck::passCodes()
{
    DataCheck *c = checkOf(check_);
    c->setStandardTypeIndexC(codes_[0]);
    c->setStandardTypeIndexD(codes_[1]);
    c->setStandardTypePhoto(codes_[2]);
    c->setStandardTypeDrawing(codes_[3]);
    c->setStandardTypeDrawingS(codes_[4]);
    c->setStandardTypeDrawingF(codes_[5]);
    c->setStandardTypeSurvey(codes_[6]);
    c->setStandardTypeBoring(codes_[7]);
}

int XMLCheck::ShowCheckSetting(QObject *owner)
{
    if (!ensureCheck())
        return 0;
    passCodes();
    return int(checkOf(check_)->ShowCheckSetting(owner));
}

bool XMLCheck::DataChecked() const
{
    const DataCheck *c = checkOf(check_);
    return c && c->DataChecked();
}

void XMLCheck::ResetDataCheck()
{
    if (DataCheck *c = checkOf(check_))
        c->ResetDataCheck();
}

int XMLCheck::ShowCheckList(QObject *modelessOwner, const QString &palam1, const QString &palam2, int flags1, int flags2)
{
    if (check_)
        HideCheckList();
    else if (!ensureCheck())
        return 0;
    // The list's own arguments are accepted and not used by the check component.
    Q_UNUSED(palam1)
    Q_UNUSED(palam2)
    Q_UNUSED(flags1)
    Q_UNUSED(flags2)
    return int(checkOf(check_)->ShowCheckList(modelessOwner));
}

void XMLCheck::HideCheckList()
{
    if (DataCheck *c = checkOf(check_))
        c->HideCheckList();
}

int XMLCheck::ErrorLogsCount() const
{
    const DataCheck *c = checkOf(check_);
    return c ? int(c->ErrorLogsCount()) : 0;
}

void XMLCheck::UpdateProgress(float percentage)
{
    bool cancel = false;
    emit ProgressEvent(percentage, &cancel);
    if (cancel)
        canceled_ = true;
}

void XMLCheck::UpdateStatus(const QString &status1, const QString &status2)
{
    bool cancel = false;
    emit StatusEvent(status1, status2, &cancel);
    if (cancel)
        canceled_ = true;
}

bool XMLCheck::QuestionCancel()
{
    pumpEvents_();
    if (!canceled_)
        return false;
    canceled_ = false;
    if (feedback_.message(QStringLiteral("現在データチェックを実行中です。データチェックを中断しますか?"),
                          QStringLiteral("提出データチェック"), ui::Icon::Question, ui::Buttons::YesNo, 1)
        != ui::Answer::Yes)
        return false;
    addMessage(QStringLiteral("ユーザーにより中断されました。"));
    return true;
}

void XMLCheck::onCheckProgress(float progress)
{
    UpdateProgress(progress);
    checkOf(check_)->setCanceled(canceled_);
}

void XMLCheck::onCheckStatus(const QString &status1, const QString &status2)
{
    UpdateStatus(status1, status2);
    checkOf(check_)->setCanceled(canceled_);
}

void XMLCheck::onCheckQuestionCancel(bool *cancel)
{
    *cancel = QuestionCancel();
}

void XMLCheck::onCheckOutputLog(const QString &line)
{
    addMessage(line);
}

namespace {

// Either export driver, set up for the check: this bridge as its owner, the project, the work folder.
template <class Unit>
void PrepareCheckExport(Unit &unit, IExportOwner *owner, const ExportDrive *drive, const QString &folder, const QString &fileName)
{
    unit.setOwner(owner);
    unit.setDrive(drive);
    unit.setKojiFolder(GetParentPath(fileName));
    unit.setSaveFolder(folder);
    unit.setDataCheck(true);
}

} // namespace

bool XMLCheck::exportInto(const QString &folder, const QString &fileName)
{
    bool exported = false;
    CErrorLogs lines;
    if (Guideline(codes_).IsBuildingWorks()) {
        ExportUnitB unit(feedback_);
        PrepareCheckExport(unit, this, drive_, folder, fileName);
        unit.setExportBPlan(true);
        unit.setExportBSchedule(true);
        unit.setExportBMeet(true);
        unit.setExportBMaterial(true);
        unit.setExportBProcess(true);
        unit.setExportBInspect(true);
        unit.setExportBSalvage(true);
        unit.setExportBDrawF(true);
        unit.setExportBMaint(true);
        unit.setExportBOthrs(true);
        exported = unit.ExportXML_B();
        lines.AppendFrom(unit.ErrorLogs());
    } else {
        ExportUnitC unit(feedback_);
        PrepareCheckExport(unit, this, drive_, folder, fileName);
        unit.setExportMeet(true);
        unit.setExportPlan(true);
        unit.setExportOthrs(true);
        unit.setExportFacility(true);
        unit.setExportDrawingS(true);
        unit.setExportSpec(true);
        unit.setExportDrawingF(true);
        unit.setExportPhoto(false);
        exported = unit.ExportXML();
        lines.AppendFrom(unit.ErrorLogs());
    }
    // A check that cannot run says why: the export's own lines are the reason.
    if (!exported) {
        for (const CErrorLog &record : lines)
            addMessage(record.DisplayText());
    }
    return exported;
}

void XMLCheck::Start(const QString &fileName, const QString &palam1, const QString &palam2, int flags1, int flags2)
{
    // Only the chosen documents reach the check component; the other arguments are kept for callers.
    Q_UNUSED(palam1)
    Q_UNUSED(palam2)
    Q_UNUSED(flags2)
    messages_.clear();
    runCompleted_ = false;
    bool ready = false;
    if (check_) {
        HideCheckList();
        ready = true;
    } else {
        ready = ensureCheck();
    }
    // The delivery is exported into a folder of the run's own, which a killed run leaves for the
    // next run or start to remove.
    std::unique_ptr<fs::RunFolder> run;
    QString work;
    if (ready) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        ready = !QuestionCancel();
    }
    if (ready) {
        fs::RemoveAbandonedRunFolders();
        run = fs::RunFolder::Make(QStringLiteral("datacheck"));
        work = run ? run->Path() + QStringLiteral("/DataCheck") : QString();
        if (!run || !QDir().mkdir(work)) {
            addMessage(QStringLiteral("作業フォルダを作成できませんでした。"));
            ready = false;
        }
    }
    if (ready && exportInto(work, fileName)) {
        passCodes();
        // The check reads the source paths the export noted in its comments inside the project only.
        DataCheck *c = checkOf(check_);
        c->setSourceFolder(GetParentPath(fileName));
        c->Start(work, flags1);
        runCompleted_ = c->LastRunResult() == DataCheck::RunResult::Completed;
    }
    if (!messages_.isEmpty())
        feedback_.message(messages_, GetAppTitle(), ui::Icon::Information);
    if (!work.isEmpty())
        RemoveWorkFolder(work);
    emit Finish();
}

} // namespace dt
