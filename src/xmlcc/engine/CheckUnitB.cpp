// The building-works run: index (or only its period), then the ten kinds with their status texts and
// progress figures. The driver asks no cancel question; a run ends early only when a document
// cannot be read at all.
#include "xmlcc/engine/CheckUnitB.h"

#include "common/Guideline.h"
#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "exchange/StandardVersion.h"
#include "exchange/mdlXMLBuild.h"
#include "xmlcc/engine/CheckINDEX_B01.h"

namespace dt::xmlcc {

namespace {

// The progress figure reported after each kind, whether it was checked or not.
constexpr float kKindProgress[11] = {0, 19, 28, 37, 46, 55, 64, 73, 82, 91, 100};

// The ErrTagID of a kind's findings about its file as a whole.
std::int32_t FileTagOf(int kind)
{
    const BuildKindRow *row = BuildKindRowOf(kind);
    return row ? row->fileTag : 0;
}

// Turns a date text into a yyyymmdd number: a text read as 1 April 2024 gives 20240401. A text
// that ParseDateText cannot read gives back the caller's value, so a period bound can stay as it
// was.
std::int32_t DateNumber(const QString &text, std::int32_t otherwise)
{
    const auto day = ParseDateText(text);
    return day ? day->toString(QStringLiteral("yyyyMMdd")).toInt() : otherwise;
}

} // namespace

void CheckUnitB::setMediaDir(const QString &folder)
{
    mediaDir_ = RemoveTrailingBackslash(folder);
}

void CheckUnitB::setCheckKind(int kind, bool on)
{
    // The kind number is used directly as the array index, which is why the array has eleven
    // places and place 0 stays false. A number outside 1 to 10 is ignored, so the write cannot
    // leave the array.
    if (kind >= 1 && kind <= 10)
        checkKind_[std::size_t(kind)] = on;
}

void CheckUnitB::setCheckFlags(std::int32_t flags)
{
    // Zero has to be replaced before the bits are read, or it would turn everything off. The full
    // value 0x3FF01 is bit 0 for the index plus bits 8 to 17 for the kinds: kind 1 is 0x100 and
    // kind 10 is 0x20000.
    if (flags == 0)
        flags = kAllBuildFlags;
    checkIndex_ = flags & kBuildIndexFlag;
    // Each switch is overwritten, on or off, so earlier setCheckKind calls do not survive this
    // one.
    for (int kind = 1; kind <= 10; ++kind)
        setCheckKind(kind, flags & BuildKindFlag(kind));
}

const CBuildInfos *CheckUnitB::ChkDataB(int kind) const
{
    // Kind 8 also ends here with nullptr, because its checker is kept in drawings_ and its place
    // in kinds_ is never filled.
    if (kind < 1 || kind > 10 || !kinds_[std::size_t(kind)])
        return nullptr;
    // The address comes from the checker held for this kind. A later run that checks the kind
    // again replaces that checker, so do not keep the pointer across runs.
    return &kinds_[std::size_t(kind)]->BuildInfos();
}

void CheckUnitB::progress(float percent)
{
    if (owner_)
        owner_->UpdateProgress(percent);
}

void CheckUnitB::status(const QString &line1, const QString &line2)
{
    if (owner_)
        owner_->UpdateStatus(line1, line2);
}

QStringList CheckUnitB::allowedRoots() const
{
    QStringList roots{mediaDir_};
    if (!sourceFolder_.isEmpty())
        roots << RemoveTrailingBackslash(sourceFolder_);
    return roots;
}

bool CheckUnitB::Check()
{
    try {
        // The period starts fully open, so bounds from an earlier run on the same object cannot
        // reach this one.
        periodStart_ = 0;
        periodEnd_ = kNoDateMax;
        progress(0);
        status(QStringLiteral("提出データ読み込みの準備をしています..."), QStringLiteral(" "));
        progress(5);
        status(QString(), QStringLiteral("工事管理ファイルの内容を読み込んでいます..."));
        // Both branches come before the loop because each kind's checker is given the period when
        // it is made. Only the full index check can end the run here; RunPeriodStep returns
        // nothing, and a failed reading just leaves the period open.
        if (checkIndex_) {
            if (!RunIndexStep())
                return false;
        } else {
            RunPeriodStep();
        }
        progress(10);
        for (int kind = 1; kind <= 10; ++kind) {
            if (CheckKind(kind)) {
                status(QString(), GetBuildKindTitle(kind) + QStringLiteral("ファイルの内容を読み込んでいます..."));
                // Kind 8 has its own checker class and record type. The other nine share
                // CheckBUILD01, which is told the kind by number.
                kind == build_kind::BDRAWF ? RunDrawingStep() : RunDocumentStep(kind);
            }
            progress(kKindProgress[kind]);
        }
        status(QStringLiteral("　"), QStringLiteral("終了処理中です..."));
        return true;
    } catch (...) {
        // Whatever ended the run, the findings made so far stay for the result window.
        return false;
    }
}

bool CheckUnitB::RunIndexStep()
{
    const QString name = Guideline::OfIndexC(standards_.IndexC).IndexFileName();
    const QString path = mediaDir_ + QLatin1Char('\\') + name;
    if (!FileExists(path)) {
        errors_->AddErrorLog(1, 0, 0, kMessageLine,
                             QStringLiteral("工事管理ファイル '") + name + QStringLiteral("' が見つかりません。"));
        // A missing index file is recorded and the run goes on with the period still open; false
        // is kept for a checker that gave up.
        return true;
    }
    CheckINDEX_B01 index;
    index.setFileName(path);
    index.setStandardType(standards_.IndexC);
    index.setIgnoreAll(false);
    index.setErrorLogs(errors_);
    if (!index.Check())
        return false;
    // The checker is local to this step, so what the later steps need is copied out before it
    // goes: the period for the document kinds, and the two code lists for the drawing step.
    periodStart_ = index.DateMin();
    periodEnd_ = index.DateMax();
    facilityCodes_ = index.ShisetsuCodes();
    buildingCodes_ = index.BuildingCodes();
    return true;
}

void CheckUnitB::RunPeriodStep()
{
    dt::StandardVersion reader;
    if (!reader.GetVersion(NativePath(mediaDir_)))
        return;
    // Each bound falls back on its own. If the begin date cannot be read, the start stays 0 while
    // a readable end date is still taken.
    periodStart_ = DateNumber(reader.GetXmlBeginDate(), periodStart_);
    periodEnd_ = DateNumber(reader.GetXmlEndDate(), periodEnd_);
}

void CheckUnitB::RunDocumentStep(int kind)
{
    // The document checker never stops the run: whatever its file holds is a finding.
    const QString file = GetBuildKindXmlFile(kind);
    const QString path = mediaDir_ + QLatin1Char('\\') + GetBuildKindFolder(kind) + QLatin1Char('\\') + file;
    if (!FileExists(path)) {
        errors_->AddErrorLog(FileTagOf(kind), 0, 0, kMessageLine,
                             GetBuildKindTitle(kind) + QStringLiteral("管理ファイル '") + file
                                 + QStringLiteral("' が見つかりません。"));
        return;
    }
    auto checker = std::make_unique<CheckBUILD01>();
    checker->setBuildType(kind);
    checker->setFileName(path);
    checker->setDateMin(periodStart_);
    checker->setDateMax(periodEnd_);
    checker->setStandardType(standards_.IndexC);
    checker->setIgnoreAll(false);
    checker->setErrorLogs(errors_);
    checker->setAllowedRoots(allowedRoots());
    checker->Check();
    // The checker is kept whatever Check returned, so its records can still be shown. An exception
    // from Check skips this line and leaves the old entry in place.
    kinds_[std::size_t(kind)] = std::move(checker);
}

void CheckUnitB::RunDrawingStep()
{
    const QString path = mediaDir_ + QStringLiteral("\\DRAWINGF\\DRAWINGF.XML");
    if (!FileExists(path)) {
        errors_->AddErrorLog(FileTagOf(build_kind::BDRAWF), 0, 0, kMessageLine,
                             QStringLiteral("完成図管理ファイル 'DRAWINGF.XML' が見つかりません。"));
        return;
    }
    auto checker = std::make_unique<CheckDRAWINGB1>();
    checker->setFileName(path);
    checker->setDateMin(periodStart_);
    checker->setDateMax(periodEnd_);
    // The drawing list follows the DrawingF code, while the other kinds are checked by the IndexC
    // code.
    checker->setStandardType(standards_.DrawingF);
    checker->setIgnoreAll(false);
    checker->setErrorLogs(errors_);
    // These lists are filled by RunIndexStep, so on a new driver they are empty when the index
    // file was not checked or not found.
    checker->setIndexShisetsuCodes(facilityCodes_);
    checker->setIndexBuildingCodes(buildingCodes_);
    checker->setAllowedRoots(allowedRoots());
    checker->Check();
    drawings_ = std::move(checker);
}

} // namespace dt::xmlcc
