// The public face of DTXCHK3: DataCheck checks a delivery folder against the applied guideline and
// keeps the findings for the result window. Callers create "DTXCHK3.DataCheck" through the component
// factory and reach this interface with qobject_cast. The object also emits, as Qt signals of the
// created QObject (connect by signature):
//   UpdateProgress(float)                     a driver's progress in percent
//   UpdateStatus(QString,QString)             a driver's two status lines
//   QuestionCancel(bool*)                     set *cancel to true to stop the run after this document
//   OutputLog(QString)                        a run could not be started
//   Jump(QString,QString,QString,QString,QString)   a result window asks to show a record
//   ListHide()  StartDataCheck()              from the result window
//   SelectStandard(int*,int*,int*,int*)       an option window asks for other standards
#pragma once

#include <QString>
#include <QtPlugin>
#include <cstdint>

class QObject;

namespace dt {

class DataCheck
{
public:
    // How the last Start ended. A cancelled or stopped run may hold findings, but never counts as
    // "no problems found": callers look here before they read ErrorLogsCount.
    enum class RunResult { NotRun, Completed, Stopped, Cancelled, NotStarted };

    virtual ~DataCheck() = default;

    // Shows the check option window (when the settings windows are present); always 0.
    virtual long ShowCheckSetting(QObject *Owner) = 0;
    // A civil or building-works run is held.
    virtual bool DataChecked() const = 0;
    virtual void ResetDataCheck() = 0;
    // -1 when a result window was shown, else 0.
    virtual long ShowCheckList(QObject *ModelessOwner) = 0;
    virtual void HideCheckList() = 0;
    virtual void Initialize() = 0;
    // The number of findings of the held civil or building-works run (0 when none is held).
    virtual long ErrorLogsCount() const = 0;
    // Checks the delivery folder; Flags1 chooses the documents (0: the default set).
    virtual void Start(const QString &MediaDir, std::int32_t Flags1 = 0) = 0;
    virtual RunResult LastRunResult() const = 0;
    // The project folder whose files the check export's source comments and lists name: paths
    // read from the delivery are opened only inside it or the delivery folder.
    virtual void setSourceFolder(const QString &folder) = 0;

    virtual bool Canceled() const = 0;
    virtual void setCanceled(bool canceled) = 0;

    virtual std::int32_t StandardTypeIndexC() const = 0;
    virtual void setStandardTypeIndexC(std::int32_t code) = 0;
    virtual std::int32_t StandardTypeIndexD() const = 0;
    virtual void setStandardTypeIndexD(std::int32_t code) = 0;
    virtual std::int32_t StandardTypePhoto() const = 0;
    virtual void setStandardTypePhoto(std::int32_t code) = 0;
    virtual std::int32_t StandardTypeDrawing() const = 0;
    virtual void setStandardTypeDrawing(std::int32_t code) = 0;
    virtual std::int32_t StandardTypeDrawingS() const = 0;
    virtual void setStandardTypeDrawingS(std::int32_t code) = 0;
    virtual std::int32_t StandardTypeDrawingF() const = 0;
    virtual void setStandardTypeDrawingF(std::int32_t code) = 0;
    virtual std::int32_t StandardTypeSurvey() const = 0;
    virtual void setStandardTypeSurvey(std::int32_t code) = 0;
    virtual std::int32_t StandardTypeBoring() const = 0;
    virtual void setStandardTypeBoring(std::int32_t code) = 0;
};

} // namespace dt

#define DT_DATACHECK_IID "jp.dovetrace.DTXCHK3.DataCheck/3.0"
Q_DECLARE_INTERFACE(dt::DataCheck, DT_DATACHECK_IID)
