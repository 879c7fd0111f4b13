// The bridge through which the main program runs the data check: the project is exported in check
// mode into a private work folder, the check component of the check library checks that folder,
// and the folder is removed again. The bridge is the export's owner meanwhile, relays the check
// component's events, and forwards its settings and result-list calls.
#pragma once

#include "database/mdlDTDB.h"
#include "platform/ui/Feedback.h"
#include "xmlxc/api/IExportOwner.h"
#include "xmlxc/export/ExportRun.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace dt {

class ExportDrive;

class XMLCheck : public QObject, public IExportOwner
{
    Q_OBJECT
    Q_PROPERTY(bool DataChecked READ DataChecked)
    Q_PROPERTY(int ErrorLogsCount READ ErrorLogsCount)
    Q_PROPERTY(bool RunCompleted READ RunCompleted)
    Q_PROPERTY(bool Canceled READ Canceled WRITE setCanceled)
    Q_PROPERTY(int StandardTypeIndexC READ StandardTypeIndexC WRITE setStandardTypeIndexC)
    Q_PROPERTY(int StandardTypeIndexD READ StandardTypeIndexD WRITE setStandardTypeIndexD)
    Q_PROPERTY(int StandardTypePhoto READ StandardTypePhoto WRITE setStandardTypePhoto)
    Q_PROPERTY(int StandardTypeDrawing READ StandardTypeDrawing WRITE setStandardTypeDrawing)
    Q_PROPERTY(int StandardTypeDrawingS READ StandardTypeDrawingS WRITE setStandardTypeDrawingS)
    Q_PROPERTY(int StandardTypeDrawingF READ StandardTypeDrawingF WRITE setStandardTypeDrawingF)
    Q_PROPERTY(int StandardTypeSurvey READ StandardTypeSurvey WRITE setStandardTypeSurvey)
    Q_PROPERTY(int StandardTypeBoring READ StandardTypeBoring WRITE setStandardTypeBoring)

public:
    // Makes the check component; by default "DTXCHK3.DataCheck" from the install folder.
    using CheckFactory = std::function<std::unique_ptr<QObject>()>;

    // The cancel question and the run's closing messages go to `feedback`.
    explicit XMLCheck(ui::Feedback &feedback, QObject *parent = nullptr);
    ~XMLCheck() override;

    Q_INVOKABLE int ShowCheckSetting(QObject *owner);
    bool DataChecked() const;
    Q_INVOKABLE void ResetDataCheck();
    Q_INVOKABLE int ShowCheckList(QObject *modelessOwner, const QString &palam1 = QString(), const QString &palam2 = QString(),
                                  int flags1 = 0, int flags2 = 0);
    Q_INVOKABLE void HideCheckList();
    int ErrorLogsCount() const;
    // The last Start checked to the end. A run cancelled, stopped or never begun may hold no finding
    // without the project being clean, so callers look here before they call a count of 0 a pass.
    bool RunCompleted() const { return runCompleted_; }
    // The check run for the project whose index.dt is fileName; Finish is raised at its end.
    Q_INVOKABLE void Start(const QString &fileName, const QString &palam1 = QString(), const QString &palam2 = QString(),
                           int flags1 = 0, int flags2 = 0);

    // The export's owner: progress and status are raised as events whose handlers may ask to cancel;
    // the cancel question; no division, 2147483647 bytes a medium, 4096 bytes a sector.
    void UpdateProgress(float percentage) override;
    void UpdateStatus(const QString &status1, const QString &status2) override;
    bool QuestionCancel() override;
    std::int32_t UserDivide() const override { return 0; }
    std::int32_t DiskSize() const override { return 2147483647; }
    std::int32_t SectorSize() const override { return 4096; }
    bool Canceled() const override { return canceled_; }
    void setCanceled(bool canceled) override { canceled_ = canceled; }
    std::int64_t DiskSizeFix() const override { return 2147483647; }

    int StandardTypeIndexC() const { return codes_[standard::IndexC]; }
    void setStandardTypeIndexC(int v) { codes_[standard::IndexC] = v; }
    int StandardTypeIndexD() const { return codes_[standard::IndexD]; }
    void setStandardTypeIndexD(int v) { codes_[standard::IndexD] = v; }
    int StandardTypePhoto() const { return codes_[standard::Photo]; }
    void setStandardTypePhoto(int v) { codes_[standard::Photo] = v; }
    int StandardTypeDrawing() const { return codes_[standard::Drawing]; }
    void setStandardTypeDrawing(int v) { codes_[standard::Drawing] = v; }
    int StandardTypeDrawingS() const { return codes_[standard::DrawingS]; }
    void setStandardTypeDrawingS(int v) { codes_[standard::DrawingS] = v; }
    int StandardTypeDrawingF() const { return codes_[standard::DrawingF]; }
    void setStandardTypeDrawingF(int v) { codes_[standard::DrawingF] = v; }
    int StandardTypeSurvey() const { return codes_[standard::Survey]; }
    void setStandardTypeSurvey(int v) { codes_[standard::Survey] = v; }
    int StandardTypeBoring() const { return codes_[standard::Boring]; }
    void setStandardTypeBoring(int v) { codes_[standard::Boring] = v; }

    void setCheckFactory(CheckFactory factory) { checkFactory_ = std::move(factory); }
    // The drive the export of a run asks (tests).
    void setDrive(const ExportDrive *drive) { drive_ = drive; }
    // The lines shown at the end of the last run.
    QString MessageText() const { return messages_; }

signals:
    // Raised by UpdateProgress and UpdateStatus; a handler sets *cancel to ask for a cancel.
    void ProgressEvent(float progress, bool *cancel);
    void StatusEvent(const QString &status1, const QString &status2, bool *cancel);
    void Finish();
    void Jump(const QString &palam1, const QString &palam2, const QString &palam3, const QString &palam4, const QString &palam5);
    void ListHide();
    void StartDataCheck();
    void SelectStandard(int *indexC, int *drawingS, int *drawingF, int *photo);

private slots:
    // The check component's events.
    void onCheckProgress(float progress);
    void onCheckStatus(const QString &status1, const QString &status2);
    void onCheckQuestionCancel(bool *cancel);
    void onCheckOutputLog(const QString &line);

private:
    bool ensureCheck();
    void addMessage(const QString &line);
    bool exportInto(const QString &folder, const QString &fileName);
    void passCodes();

    ui::Feedback &feedback_;
    CheckFactory checkFactory_;
    std::unique_ptr<QObject> check_;
    const ExportDrive *drive_ = nullptr;
    QString messages_;
    bool canceled_ = false;
    bool runCompleted_ = false;
    OwnerEventPump pumpEvents_; // the window answers while a run asks its cancel question
    StandardTypes codes_{1, 0, 2, 0, 2, 2, 0, 0};
};

// Removes a folder with everything in it, read-only entries included.
void RemoveWorkFolder(const QString &nativeFolder);

} // namespace dt
