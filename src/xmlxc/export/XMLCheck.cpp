// The check component is reached by member names, as every component is; its events are connected
// where it has them. The work folder is a fresh private folder under the temporary folder (no name
// another program could guess and hold), removed with everything in it once the check is done.
#include "xmlxc/export/XMLCheck.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/export/XMLExportUnitC.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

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

XMLCheck::XMLCheck(QObject *parent) : QObject(parent) {}

XMLCheck::~XMLCheck()
{
    if (check_)
        QMetaObject::invokeMethod(check_.get(), "Initialize", Qt::DirectConnection);
}

bool XMLCheck::ensureCheck()
{
    if (!check_) {
        check_ = checkFactory_ ? checkFactory_() : CreateComponent(QStringLiteral("DTXCHK3.DataCheck"), ComponentLibraryPath(QStringLiteral("DTXCHK3")));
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
    static const char *const names[] = {"StandardTypeIndexC", "StandardTypeIndexD", "StandardTypePhoto", "StandardTypeDrawing",
                                        "StandardTypeDrawingS", "StandardTypeDrawingF", "StandardTypeSurvey", "StandardTypeBoring"};
    for (int i = 0; i < 8; ++i)
        check_->setProperty(names[i], codes_[i]);
}

int XMLCheck::ShowCheckSetting(QObject *owner)
{
    if (!ensureCheck())
        return 0;
    passCodes();
    int result = 0;
    QMetaObject::invokeMethod(check_.get(), "ShowCheckSetting", Qt::DirectConnection, Q_RETURN_ARG(int, result),
                              Q_ARG(QObject *, owner));
    return result;
}

bool XMLCheck::DataChecked() const
{
    return check_ && check_->property("DataChecked").toBool();
}

void XMLCheck::ResetDataCheck()
{
    if (check_)
        QMetaObject::invokeMethod(check_.get(), "ResetDataCheck", Qt::DirectConnection);
}

int XMLCheck::ShowCheckList(QObject *modelessOwner, const QString &palam1, const QString &palam2, int flags1, int flags2)
{
    if (check_)
        HideCheckList();
    else if (!ensureCheck())
        return 0;
    int result = 0;
    QMetaObject::invokeMethod(check_.get(), "ShowCheckList", Qt::DirectConnection, Q_RETURN_ARG(int, result),
                              Q_ARG(QObject *, modelessOwner), Q_ARG(QString, palam1), Q_ARG(QString, palam2),
                              Q_ARG(int, flags1), Q_ARG(int, flags2));
    return result;
}

void XMLCheck::HideCheckList()
{
    if (check_)
        QMetaObject::invokeMethod(check_.get(), "HideCheckList", Qt::DirectConnection);
}

int XMLCheck::ErrorLogsCount() const
{
    return check_ ? check_->property("ErrorLogsCount").toInt() : 0;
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
    if (!canceled_)
        return false;
    canceled_ = false;
    if (ui::MsgBox(QStringLiteral("現在データチェックを実行中です。データチェックを中断しますか?"), QStringLiteral("提出データチェック"),
                   ui::Icon::Question, ui::Buttons::YesNo, 1) != ui::Answer::Yes)
        return false;
    addMessage(QStringLiteral("ユーザーにより中断されました。"));
    return true;
}

void XMLCheck::onCheckProgress(float progress)
{
    UpdateProgress(progress);
    check_->setProperty("Canceled", canceled_);
}

void XMLCheck::onCheckStatus(const QString &status1, const QString &status2)
{
    UpdateStatus(status1, status2);
    check_->setProperty("Canceled", canceled_);
}

void XMLCheck::onCheckQuestionCancel(bool *cancel)
{
    *cancel = QuestionCancel();
}

void XMLCheck::onCheckOutputLog(const QString &line)
{
    addMessage(line);
}

bool XMLCheck::exportInto(const QString &folder, const QString &fileName)
{
    if (codes_[standard::IndexC] == 14) {
        // The building-works export belongs to the building library, which this one does not carry yet.
        addMessage(QStringLiteral("XML 作成オブジェクトの作成に失敗しました。"));
        return false;
    }
    ExportUnitC unit;
    unit.setOwner(this);
    unit.setDrive(drive_);
    unit.setKojiFolder(GetParentPath(fileName));
    unit.setSaveFolder(folder);
    unit.setDataCheck(true);
    unit.setExportMeet(true);
    unit.setExportPlan(true);
    unit.setExportOthrs(true);
    unit.setExportFacility(true);
    unit.setExportDrawingS(true);
    unit.setExportSpec(true);
    unit.setExportDrawingF(true);
    unit.setExportPhoto(false);
    const bool exported = unit.ExportXML();
    // A check that cannot run says why: the export's own lines are the reason.
    if (!exported) {
        for (const CErrorLog &record : unit.ErrorLogs())
            addMessage(record.DisplayText());
    }
    return exported;
}

void XMLCheck::Start(const QString &fileName, const QString &palam1, const QString &palam2, int flags1, int flags2)
{
    messages_.clear();
    bool ready = false;
    if (check_) {
        HideCheckList();
        ready = true;
    } else {
        ready = ensureCheck();
    }
    std::unique_ptr<QTemporaryDir> work;
    if (ready) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        ready = !QuestionCancel();
    }
    if (ready) {
        work = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/DataCheck-XXXXXX"));
        work->setAutoRemove(false);
        if (!work->isValid()) {
            addMessage(QStringLiteral("作業フォルダを作成できませんでした。"));
            ready = false;
        }
    }
    if (ready && exportInto(work->path(), fileName)) {
        passCodes();
        QMetaObject::invokeMethod(check_.get(), "Start", Qt::DirectConnection, Q_ARG(QString, work->path()),
                                  Q_ARG(QString, palam1), Q_ARG(QString, palam2), Q_ARG(int, flags1), Q_ARG(int, flags2));
    }
    if (!messages_.isEmpty())
        ui::MsgBox(messages_, GetAppTitle(), ui::Icon::Information);
    if (work && work->isValid())
        RemoveWorkFolder(work->path());
    emit Finish();
}

} // namespace dt
