// DataCheck, the check component: runs the civil driver (or, for the building-works code 14, the
// building driver) on a delivery folder, puts the guideline's settings in force around a civil run,
// relays the driver's progress, status and cancel question as its signals, and keeps the finished
// run for the result window.
#pragma once

#include "common/Guideline.h"
#include "platform/ui/Feedback.h"
#include "xmlcc/api/DataCheck.h"
#include "xmlcc/api/ICheckOwner.h"
#include "xmlcc/engine/CheckUnitB.h"
#include "xmlcc/engine/CheckUnitC.h"

#include <QObject>
#include <memory>

namespace dt::xmlcc {

class CheckWindows;

// Document bits of a civil run.
namespace civil_flag {
inline constexpr std::int32_t IndexC = 0x01, DrawS = 0x02, Meet = 0x04, Plan = 0x08, DrawF = 0x10, Photo = 0x20,
                              Othrs = 0x40, Facility = 0x80;
} // namespace civil_flag

// The message of a run whose driver could not be made.
extern const QString kCheckUnitFailed;

class DataCheckComponent : public QObject, public dt::DataCheck
{
    Q_OBJECT
    Q_INTERFACES(dt::DataCheck)

public:
    // The component's questions go to `feedback`; its option and result windows are `windows`
    // (none: headless).
    explicit DataCheckComponent(ui::Feedback &feedback, CheckWindows *windows = nullptr);
    ~DataCheckComponent() override;

    long ShowCheckSetting(QObject *Owner) override;
    bool DataChecked() const override { return civil_ != nullptr || building_ != nullptr; }
    void ResetDataCheck() override;
    long ShowCheckList(QObject *ModelessOwner) override;
    void HideCheckList() override;
    void Initialize() override;
    long ErrorLogsCount() const override;
    void Start(const QString &MediaDir, std::int32_t Flags1 = 0) override;
    RunResult LastRunResult() const override { return lastResult_; }
    void setSourceFolder(const QString &folder) override { sourceFolder_ = folder; }

    bool Canceled() const override { return canceled_; }
    void setCanceled(bool canceled) override { canceled_ = canceled; }

    std::int32_t StandardTypeIndexC() const override { return codes_[0]; }
    void setStandardTypeIndexC(std::int32_t code) override { codes_[0] = code; }
    std::int32_t StandardTypeIndexD() const override { return codes_[1]; }
    void setStandardTypeIndexD(std::int32_t code) override { codes_[1] = code; }
    std::int32_t StandardTypePhoto() const override { return codes_[2]; }
    void setStandardTypePhoto(std::int32_t code) override { codes_[2] = code; }
    std::int32_t StandardTypeDrawing() const override { return codes_[3]; }
    void setStandardTypeDrawing(std::int32_t code) override { codes_[3] = code; }
    std::int32_t StandardTypeDrawingS() const override { return codes_[4]; }
    void setStandardTypeDrawingS(std::int32_t code) override { codes_[4] = code; }
    std::int32_t StandardTypeDrawingF() const override { return codes_[5]; }
    void setStandardTypeDrawingF(std::int32_t code) override { codes_[5] = code; }
    std::int32_t StandardTypeSurvey() const override { return codes_[6]; }
    void setStandardTypeSurvey(std::int32_t code) override { codes_[6] = code; }
    std::int32_t StandardTypeBoring() const override { return codes_[7]; }
    void setStandardTypeBoring(std::int32_t code) override { codes_[7] = code; }

    // The owner the drivers report to: it raises this component's signals and answers the cancel
    // question with what the signal's handler set.
    dt::ICheckOwner &Owner() { return relay_; }

    // The civil run held (nullptr when none); the result window reads its findings and records.
    const CheckUnitC *CivilUnit() const { return civil_.get(); }
    // The building-works run held (nullptr when none), with its findings and records.
    const CheckUnitB *BuildingUnit() const { return building_.get(); }
    // How the civil driver's checkers are made (tests hand in their own).
    void setCheckerFactory(CheckerFactory factory) { factory_ = std::move(factory); }

signals:
    // The events, under the names callers connect to (see api/DataCheck.h).
    void UpdateProgress(float Progress);
    void UpdateStatus(const QString &Status1, const QString &Status2);
    void QuestionCancel(bool *Cancel);
    void OutputLog(const QString &StringValue);
    void Jump(const QString &Palam1, const QString &Palam2, const QString &Palam3, const QString &Palam4,
              const QString &Palam5);
    void ListHide();
    void StartDataCheck();
    void SelectStandard(int *IndexC, int *DrawingS, int *DrawingF, int *Photo);

private:
    // The guideline of the eight codes in force.
    Guideline guideline() const;

    class Relay : public dt::ICheckOwner
    {
    public:
        explicit Relay(DataCheckComponent &check) : check_(check) {}
        void UpdateProgress(float Percentage) override { emit check_.UpdateProgress(Percentage); }
        void UpdateStatus(const QString &Status1, const QString &Status2) override
        {
            emit check_.UpdateStatus(Status1, Status2);
        }
        bool QuestionCancel() override
        {
            bool cancel = false;
            emit check_.QuestionCancel(&cancel);
            return cancel;
        }
        bool Canceled() const override { return check_.Canceled(); }
        void setCanceled(bool canceled) override { check_.setCanceled(canceled); }

    private:
        DataCheckComponent &check_;
    };

    void RunCivilCheck(const QString &mediaDir, std::int32_t flags);
    void RunBuildingCheck(const QString &mediaDir, std::int32_t flags);
    void releaseUnits();

    ui::Feedback &feedback_;
    CheckWindows *windows_ = nullptr;
    std::int32_t codes_[8] = {6, 0, 5, 0, 5, 5, 0, 0};
    bool canceled_ = false;
    std::unique_ptr<CheckUnitC> civil_;
    std::unique_ptr<CheckUnitB> building_;
    QString sourceFolder_;
    RunResult lastResult_ = RunResult::NotRun;
    CheckerFactory factory_ = CreateChecker;
    Relay relay_{*this};
};

} // namespace dt::xmlcc
