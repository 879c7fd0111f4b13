// The building-works check driver: checks the index file of a delivery and then up to ten building
// document kinds in a fixed order, hands each checker the run's finding list, the construction
// period and (for the completion drawings) the index file's facility and building codes, reports
// progress and status, and keeps each kind's records for the building result window.
#pragma once

#include "common/CString.h"
#include "exchange/CErrorLog.h"
#include "xmlcc/api/ICheckOwner.h"
#include "xmlcc/engine/CheckBUILD01.h"
#include "xmlcc/engine/CheckDRAWINGB1.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace dt::xmlcc {

// The applied standards of a run: the codes of the index, photo and drawing guidelines.
struct CheckStandardTypes
{
    std::int32_t IndexC = 14, IndexD = 0, Photo = 7, Drawing = 0, DrawingS = 0, DrawingF = 9, Survey = 0, Boring = 0;
};

// The building document kinds in the order a run visits them (kind numbers 1 to 10).
namespace build_kind {
inline constexpr int BPLAN = 1, BSCHED = 2, BMEET = 3, BMATER = 4, BPROCE = 5, BINSPE = 6, BSALVA = 7, BDRAWF = 8,
                     BMAINT = 9, BOTHRS = 10;
} // namespace build_kind

// The bit of a building-works run's document flags that asks for the index file, and for a kind.
inline constexpr std::int32_t kBuildIndexFlag = 0x1;
inline constexpr std::int32_t BuildKindFlag(int kind) { return std::int32_t(1) << (7 + kind); }
// Every document of a building-works delivery: the run's flags when the caller gives none.
inline constexpr std::int32_t kAllBuildFlags = 0x3FF01;

class CheckUnitB
{
public:
    ICheckOwner *Owner() const { return owner_; }
    void setOwner(ICheckOwner *owner) { owner_ = owner; }
    const std::shared_ptr<CErrorLogs> &ErrorLogs() const { return errors_; }
    QString MediaDir() const { return mediaDir_; }
    // Every trailing backslash is removed.
    void setMediaDir(const QString &folder);
    // The project folder whose files the delivery's source comments and FileList.log name.
    void setSourceFolder(const QString &folder) { sourceFolder_ = folder; }

    bool CheckINDEXC() const { return checkIndex_; }
    void setCheckINDEXC(bool on) { checkIndex_ = on; }
    // The switch of a kind (build_kind); false outside 1 to 10.
    bool CheckKind(int kind) const { return kind >= 1 && kind <= 10 && checkKind_[std::size_t(kind)]; }
    void setCheckKind(int kind, bool on);
    // All eleven switches from a run's document flags (0: every document).
    void setCheckFlags(std::int32_t flags);

    // The records of a kind's last check (not kind 8); nullptr until that kind was checked.
    const CBuildInfos *ChkDataB(int kind) const;
    const CBuildInfos *ChkDataBPLAN() const { return ChkDataB(build_kind::BPLAN); }
    const CBuildInfos *ChkDataBSCHED() const { return ChkDataB(build_kind::BSCHED); }
    const CBuildInfos *ChkDataBMEET() const { return ChkDataB(build_kind::BMEET); }
    const CBuildInfos *ChkDataBMATER() const { return ChkDataB(build_kind::BMATER); }
    const CBuildInfos *ChkDataBPROCE() const { return ChkDataB(build_kind::BPROCE); }
    const CBuildInfos *ChkDataBINSPE() const { return ChkDataB(build_kind::BINSPE); }
    const CBuildInfos *ChkDataBSALVA() const { return ChkDataB(build_kind::BSALVA); }
    const CBuildInfos *ChkDataBMAINT() const { return ChkDataB(build_kind::BMAINT); }
    const CBuildInfos *ChkDataBOTHRS() const { return ChkDataB(build_kind::BOTHRS); }
    // The completion drawings' records; nullptr until they were checked.
    const CDrawBInfos *ChkDataBDRAWF() const { return drawings_ ? &drawings_->DrawBInfos() : nullptr; }

    void SetCheckStandardTypes(const CheckStandardTypes &types) { standards_ = types; }
    CheckStandardTypes GetCheckStandardTypes() const { return standards_; }

    // True when every requested step ran to its end; false when the index file could not be read
    // or an error ended the run. Missing files are findings, not failures.
    bool Check();

    // The construction period handed to the document checkers, as yyyymmdd numbers.
    std::int32_t PeriodStart() const { return periodStart_; }
    std::int32_t PeriodEnd() const { return periodEnd_; }
    const CString &FacilityCodes() const { return facilityCodes_; }
    const CString &BuildingCodes() const { return buildingCodes_; }

private:
    bool RunIndexStep();
    void RunPeriodStep();
    void RunDocumentStep(int kind);
    void RunDrawingStep();
    void progress(float percent);
    void status(const QString &line1, const QString &line2);
    QStringList allowedRoots() const;

    ICheckOwner *owner_ = nullptr;
    std::shared_ptr<CErrorLogs> errors_ = std::make_shared<CErrorLogs>();
    QString mediaDir_, sourceFolder_;
    bool checkIndex_ = false;
    std::array<bool, 11> checkKind_{};
    CheckStandardTypes standards_;
    std::int32_t periodStart_ = 0, periodEnd_ = kNoDateMax;
    CString facilityCodes_, buildingCodes_;
    std::array<std::unique_ptr<CheckBUILD01>, 11> kinds_;
    std::unique_ptr<CheckDRAWINGB1> drawings_;
};

} // namespace dt::xmlcc
