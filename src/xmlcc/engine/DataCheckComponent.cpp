// The check component. A civil run is framed by the guideline overlay: for every document whose
// guideline switch is on the guideline's values are laid over its settings before the driver runs
// and lifted afterwards, whatever way the run ends.
#include "xmlcc/engine/DataCheckComponent.h"
#include "platform/fs/FolderListing.h"

#include "common/Guideline.h"
#include "xmlcc/engine/CheckWindows.h"
#include "xmlcc/engine/mdlCheckLibrary.h"
#include "xmlcc/settings/mdlConvertCheckSettings.h"
#include "xmlcc/settings/mdlStandardCheckSettings.h"

#include <vector>

namespace dt::xmlcc {

const QString kCheckUnitFailed = QStringLiteral("データチェック オブジェクトの作成に失敗しました。");

namespace {

// The guideline values in force for one run: laid over at creation, lifted at release, so that an
// error or a cancel cannot leave them in place.
class GuidelineOverlay
{
public:
    void apply(CheckDocument document, std::int32_t code)
    {
        ApplyStandardCheckSettings(document, code);
        applied_.emplace_back(document, code);
    }
    ~GuidelineOverlay()
    {
        for (const auto &[document, code] : applied_)
            RestoreCheckSettings(document, code);
    }

private:
    std::vector<std::pair<CheckDocument, std::int32_t>> applied_;
};

} // namespace

DataCheckComponent::DataCheckComponent(ui::Feedback &feedback, CheckWindows *windows)
    : feedback_(feedback), windows_(windows)
{
    ConvertCheckSettingsOnce();
}

DataCheckComponent::~DataCheckComponent()
{
    Initialize();
}

void DataCheckComponent::releaseUnits()
{
    civil_.reset();
    building_.reset();
}

void DataCheckComponent::ResetDataCheck()
{
    // A result window shows the run's records: it goes before they do.
    if (windows_)
        windows_->ReleaseWindows();
    releaseUnits();
}

void DataCheckComponent::Initialize()
{
    if (windows_)
        windows_->ReleaseWindows();
    releaseUnits();
}

long DataCheckComponent::ErrorLogsCount() const
{
    if (civil_)
        return civil_->ErrorLogs()->Count();
    // A building-works run counts its findings like a civil one, so that a caller never takes a run
    // with findings for a clean one.
    return building_ ? building_->ErrorLogs()->Count() : 0;
}

void DataCheckComponent::Start(const QString &MediaDir, std::int32_t Flags1)
{
    const fs::ListingWalk listings;
    if (windows_)
        windows_->ReleaseWindows();
    SetCheckedKojiName(QString());
    releaseUnits();
    canceled_ = false;
    if (guideline().IsBuildingWorks())
        RunBuildingCheck(MediaDir, Flags1);
    else
        RunCivilCheck(MediaDir, Flags1);
}

Guideline DataCheckComponent::guideline() const
{
    StandardTypes codes{};
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = codes_[i];
    return Guideline(codes);
}

void DataCheckComponent::RunBuildingCheck(const QString &mediaDir, std::int32_t flags)
{
    // No guideline overlay here: each building checker reads its guideline switch itself.
    building_ = std::make_unique<CheckUnitB>();
    building_->setCheckFlags(flags);
    building_->setOwner(&relay_);
    building_->setMediaDir(mediaDir);
    building_->setSourceFolder(sourceFolder_);
    building_->SetCheckStandardTypes(
        {codes_[0], codes_[1], codes_[2], codes_[3], codes_[4], codes_[5], codes_[6], codes_[7]});
    lastResult_ = building_->Check() ? RunResult::Completed : RunResult::Stopped;
}

void DataCheckComponent::RunCivilCheck(const QString &mediaDir, std::int32_t flags)
{
    civil_ = std::make_unique<CheckUnitC>(feedback_);
    const std::int32_t indexC = codes_[0];
    if (flags == 0)
        flags = guideline().HasFacility() ? 0xDF : 0x5F;
    civil_->setIsCheckIndexC(flags & civil_flag::IndexC);
    civil_->setIsCheckDrawS(flags & civil_flag::DrawS);
    civil_->setIsCheckMeet(flags & civil_flag::Meet);
    civil_->setIsCheckPlan(flags & civil_flag::Plan);
    civil_->setIsCheckDrawF(flags & civil_flag::DrawF);
    civil_->setIsCheckPhoto(false);
    civil_->setIsCheckOthrs(flags & civil_flag::Othrs);
    civil_->setIsCheckFacility(flags & civil_flag::Facility);
    civil_->setCheckerFactory(factory_);

    // The codes each document's settings follow; the photo settings are applied with 3.
    const std::pair<CheckDocument, std::int32_t> cycle[] = {
        {CheckDocument::IndexC, indexC},   {CheckDocument::DrawingS, codes_[4]}, {CheckDocument::Meet, indexC},
        {CheckDocument::Plan, indexC},     {CheckDocument::DrawingF, codes_[5]}, {CheckDocument::Photo, 3},
        {CheckDocument::Othrs, indexC},    {CheckDocument::Facility, indexC},
    };
    std::vector<bool> switches;
    for (const auto &[document, code] : cycle)
        switches.push_back(ReadCheckFlag(GetCheckSetting(kCheckSection, GuidelineSwitchName(document), 1)));

    GuidelineOverlay overlay;
    for (std::size_t i = 0; i < std::size(cycle); ++i)
        if (switches[i])
            overlay.apply(cycle[i].first, cycle[i].second);

    civil_->setOwner(&relay_);
    civil_->setMediaDir(mediaDir);
    civil_->setSourceFolder(sourceFolder_);
    civil_->CheckXML();
    switch (civil_->LastOutcome()) {
    case CheckUnitC::Outcome::Completed: lastResult_ = RunResult::Completed; break;
    case CheckUnitC::Outcome::Cancelled:
        lastResult_ = RunResult::Cancelled;
        canceled_ = true;
        break;
    default: lastResult_ = RunResult::Stopped; break;
    }
}

long DataCheckComponent::ShowCheckSetting(QObject *Owner)
{
    if (!windows_)
        return 0;
    CheckWindows::OptionRound round;
    do {
        round.indexC = codes_[0];
        round.photo = codes_[2];
        round.drawingS = codes_[4];
        round.drawingF = codes_[5];
        round.restart = false;
        windows_->ShowOptionWindow(*this, guideline().IsBuildingWorks(), round, Owner);
        if (round.restart) {
            codes_[0] = round.indexC;
            codes_[2] = round.photo;
            codes_[4] = round.drawingS;
            codes_[5] = round.drawingF;
        }
    } while (round.restart);
    return 0;
}

long DataCheckComponent::ShowCheckList(QObject *ModelessOwner)
{
    if (!DataChecked()) {
        if (feedback_.message(QStringLiteral("まだデータチェックが行われていません。データチェックを開始しますか?"),
                              QStringLiteral("データチェック"), ui::Icon::Information, ui::Buttons::YesNo)
            == ui::Answer::Yes)
            emit StartDataCheck();
        return 0;
    }
    if (!ModelessOwner) {
        feedback_.message(QStringLiteral("オーナーフォームが指定されていません。"), QString(), ui::Icon::Warning);
        return 0;
    }
    if (!ModelessOwner->isWidgetType()) {
        feedback_.message(QStringLiteral("オーナーフォームの型が違います。"), QString(), ui::Icon::Warning);
        return 0;
    }
    return windows_ && windows_->ShowResultWindow(*this, ModelessOwner) ? -1 : 0;
}

void DataCheckComponent::HideCheckList()
{
    if (windows_)
        windows_->HideResultWindows();
}

} // namespace dt::xmlcc
