// The civil run: the document table as steps, each ending with progress, a yield to the event loop
// and the cancel question. Progress figures and status texts are the ones the busy window shows.
#include "xmlcc/engine/CheckUnitC.h"
#include "platform/fs/FolderListing.h"

#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/basRegCtrl2.h"
#include "common/mdlValueRules.h"
#include "exchange/mdlDrawingKind.h"
#include "xmlcc/engine/CheckDRAWING.h"
#include "xmlcc/engine/CheckFACILITY.h"
#include "xmlcc/engine/CheckINDEX_C.h"
#include "xmlcc/engine/CheckMEET.h"
#include "xmlcc/engine/CheckOTHRS02.h"
#include "xmlcc/engine/CheckOTHRS03.h"
#include "xmlcc/engine/CheckPLAN.h"
#include "xmlcc/engine/CheckSPEC.h"

#include <QCoreApplication>

namespace dt::xmlcc {

std::unique_ptr<Checker> CreateChecker(CheckDocument document, std::int32_t code)
{
    // Reads the code as an index code. For the two drawing lists it is a drawing code instead, and
    // their branch below does not look at this value.
    const Guideline guideline = Guideline::OfIndexC(code);
    if (document == CheckDocument::IndexC) {
        if (guideline.IsFamily02())
            return std::make_unique<CheckINDEX_C02>();
        return std::make_unique<CheckINDEX_C03>();
    }
    // Both drawing lists use the same classes, and setIsS then tells the checker which of the two
    // it has. The local pointer has the type CheckDRAWING so that this can be set before it is
    // returned as a plain Checker.
    if (document == CheckDocument::DrawingS || document == CheckDocument::DrawingF) {
        std::unique_ptr<CheckDRAWING> drawings;
        if (Guideline::IsDrawing02(code))
            drawings = std::make_unique<CheckDRAWING02>();
        else
            drawings = std::make_unique<CheckDRAWING03>();
        drawings->setIsS(document == CheckDocument::DrawingS);
        return drawings;
    }
    const bool family02 = guideline.IsFamily02();
    switch (document) {
    case CheckDocument::Meet:
        // The two make_unique calls give unrelated pointer types, which a conditional expression
        // cannot join. Naming unique_ptr<Checker> on one side lets the other side convert to it;
        // the cases below do the same.
        return family02 ? std::unique_ptr<Checker>(std::make_unique<CheckMEET02>()) : std::make_unique<CheckMEET03>();
    case CheckDocument::Plan:
        return family02 ? std::unique_ptr<Checker>(std::make_unique<CheckPLAN02>()) : std::make_unique<CheckPLAN03>();
    case CheckDocument::Facility:
        // The driver checks facility documents only for editions that have them; code 2 is the 02 family's.
        return guideline.IsElectricEdition02() ? std::unique_ptr<Checker>(std::make_unique<CheckFACILITY02>())
                         : std::make_unique<CheckFACILITY03>();
    case CheckDocument::Othrs:
        return family02 ? std::unique_ptr<Checker>(std::make_unique<CheckOTHRS02>()) : std::make_unique<CheckOTHRS03>();
    default: return nullptr;
    }
}

void CheckUnitC::setMediaDir(const QString &folder)
{
    mediaDir_ = RemoveTrailingBackslash(folder);
}

const Checker *CheckUnitC::DocumentChecker(CheckDocument document) const
{
    // Uses find because the operator [] would insert an empty entry for a document that was not
    // checked, and is not available on a const map.
    const auto it = done_.find(document);
    return it == done_.end() ? nullptr : it->second.get();
}

void CheckUnitC::status(const QString &line1, const QString &line2)
{
    if (owner_)
        owner_->UpdateStatus(line1, line2);
}

QStringList CheckUnitC::allowedRoots() const
{
    QStringList roots{mediaDir_};
    if (!sourceFolder_.isEmpty())
        roots << RemoveTrailingBackslash(sourceFolder_);
    return roots;
}

// Closes a step whether or not its document was checked. The order matters: events are processed
// before the owner is asked, so a cancel click that was waiting during the check is already
// handled when the question comes.
CheckUnitC::Step CheckUnitC::documentEnd(float progress)
{
    if (owner_)
        owner_->UpdateProgress(progress);
    // Without an application object there is no event loop to serve, so the yield is skipped and
    // the run can work without one.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    if (owner_ && owner_->QuestionCancel()) {
        // The outcome is set here because the caller only sees Step::End and returns false at
        // once, without knowing whether it was a cancel or a stop.
        outcome_ = Outcome::Cancelled;
        return Step::End;
    }
    return Step::Go;
}

// Returns End only when a checker gives up. A missing file becomes one finding under the given
// tag, and the run goes on.
CheckUnitC::Step CheckUnitC::runDocument(CheckDocument document, std::int32_t code, const QString &path,
                                         std::int32_t tag, const QString &missingMessage)
{
    if (!FileExists(path)) {
        errors_->AddErrorLog(tag, 0, 0, kMessageLine, missingMessage);
        return Step::Go;
    }
    std::unique_ptr<Checker> checker = factory_(document, code);
    if (!checker)
        return Step::Go;
    // The index file is the source of the construction period, so its checker is given no dates.
    // The others get the period that the index step or ReadConstructionPeriod left behind, which
    // is why the index step must come first.
    if (document == CheckDocument::IndexC) {
        checker->setFileName(path);
        checker->setErrorLogs(errors_);
        checker->setStandardType(code);
    } else {
        checker->setFileName(path);
        checker->setIgnoreAll(false);
        checker->setDateMin(dateMin_);
        checker->setDateMax(dateMax_);
        checker->setErrorLogs(errors_);
        checker->setStandardType(code);
    }
    checker->setAllowedRoots(allowedRoots());
    // A checker that gave up is dropped and not stored, so DocumentChecker does not hand out its
    // half-built records.
    if (!checker->Check()) {
        outcome_ = Outcome::Stopped;
        return Step::End;
    }
    if (document == CheckDocument::IndexC) {
        // The dates must be read before the checker is moved into done_, since the local pointer
        // is null afterwards.
        dateMin_ = checker->DateMin();
        dateMax_ = checker->DateMax();
    }
    done_[document] = std::move(checker);
    return Step::Go;
}

bool CheckUnitC::CheckXML()
{
    const fs::ListingWalk listings;
    outcome_ = Outcome::NotRun;
    try {
        // The reader is made once and kept, so a pointer got from StandardVersion() stays valid
        // through later runs.
        if (!version_)
            version_ = std::make_unique<dt::StandardVersion>();
        version_->GetVersion(NativePath(mediaDir_));
        // The drawing standards are the ones the main program applied, not what the files say.
        const auto readCode = [](const char *name) {
            bool ok = true;
            // A setting that ValLong does not accept as a number counts as code 0.
            const std::int32_t v = ValLong(
                VariantToText(GetRegistryValue(kRegistryProductKey, QStringLiteral("Common"), QLatin1String(name), 1)), &ok);
            return ok ? v : 0;
        };
        // These calls must follow GetVersion and come before the codes are copied below, or the
        // steps would use the codes found in the files.
        version_->setDrawingS(readCode("DrawingSVersion"));
        version_->setDrawingF(readCode("DrawingFVersion"));
        const std::int32_t indexC = version_->IndexC();
        const std::int32_t drawingS = version_->DrawingS();
        const std::int32_t drawingF = version_->DrawingF();

        dateMin_ = 0;
        dateMax_ = kNoDateMax;
        status(QStringLiteral("提出データチェックの準備をしています..."), QStringLiteral(" "));
        if (owner_)
            owner_->UpdateProgress(0);
        status(QStringLiteral("提出データをチェックしています..."), QStringLiteral(" "));

        const QString root = mediaDir_ + QLatin1Char('\\');
        // Construction information.
        if (checkIndexC_) {
            status(QString(), QStringLiteral("工事管理ファイルの内容をチェックしています..."));
            const QString name = Guideline::OfIndexC(indexC).IndexFileName();
            if (runDocument(CheckDocument::IndexC, indexC, root + name, 1,
                            QStringLiteral("工事管理ファイル[") + name + QStringLiteral("]は見つかりませんでした。"))
                == Step::End)
                return false;
        } else {
            // The index is not checked in this case, but the later documents still need the period
            // for their date tests, so it is read on its own.
            status(QString(), QStringLiteral("工事管理ファイルの内容を読み込んでいます..."));
            ReadConstructionPeriod();
        }
        if (documentEnd(5) == Step::End)
            return false;

        // Ordering drawings and their special provisions.
        const QString orderKind = GetDrawingKindText(drawingS, false);
        if (checkDrawS_) {
            status(QString(), orderKind + QStringLiteral("管理ファイルの内容をチェックしています..."));
            if (runDocument(CheckDocument::DrawingS, drawingS, root + QStringLiteral("DRAWINGS\\DRAWINGS.XML"), 2,
                            orderKind + QStringLiteral("管理ファイル[DRAWINGS.XML]は見つかりませんでしたが、"
                                                       "発注者から発注図が電子データとして提供されていない場合は必要ありません。"
                                                       "電子データで提供されている場合は必ず作成が必要です。"))
                == Step::End)
                return false;
        }
        // The drawing list and its special provisions are separate steps, so the user can cancel
        // between them. Both report their figures, 12 and 15, even when the ordering drawings are
        // switched off.
        if (documentEnd(12) == Step::End)
            return false;
        if (checkDrawS_) {
            status(QString(), orderKind + QStringLiteral("の特記仕様書ファイルをチェックしています..."));
            // This checker is made here and not by factory_, and it is given a folder instead of a
            // file name. It goes away at the end of the block, so its findings in errors_ remain
            // but DocumentChecker has no entry for it.
            CheckSPEC spec;
            spec.setSPECDirName(root + QStringLiteral("DRAWINGS\\SPEC"));
            spec.setIgnoreAll(false);
            spec.setDateMin(dateMin_);
            spec.setDateMax(dateMax_);
            spec.setErrorLogs(errors_);
            spec.setStandardType(drawingS);
            spec.setAllowedRoots(allowedRoots());
            if (!spec.CheckSPECFiles()) {
                outcome_ = Outcome::Stopped;
                return false;
            }
        }
        if (documentEnd(15) == Step::End)
            return false;

        // One row for each remaining document, run in the order of the table. The code differs by
        // row: the completion drawings use the drawing code, the rest the index code.
        struct DocumentStep
        {
            bool on;
            CheckDocument document;
            std::int32_t code;
            const char16_t *file;
            std::int32_t tag;
            QString title;
            QString missing;
            float progress;
        };
        const QString completionKind = GetDrawingKindText(drawingF, true);
        // The facility switch alone is not enough: the guideline edition must also have facility
        // documents. Otherwise the row is off and a missing FACILITY.XML is not reported.
        const bool facilityEdition = Guideline::OfIndexC(indexC).HasFacility();
        const DocumentStep steps[] = {
            {checkMeet_, CheckDocument::Meet, indexC, u"MEET\\MEET.XML", 3, QStringLiteral("打合せ簿管理ファイル"),
             QStringLiteral("打合せ簿管理ファイル[MEET.XML]は見つかりませんでした。"), 30},
            {checkPlan_, CheckDocument::Plan, indexC, u"PLAN\\PLAN.XML", 4, QStringLiteral("施工計画書管理ファイル"),
             QStringLiteral("施工計画書管理ファイル[PLAN.XML]は見つかりませんでした。"), 40},
            {checkDrawF_, CheckDocument::DrawingF, drawingF, u"DRAWINGF\\DRAWINGF.XML", 5,
             completionKind + QStringLiteral("管理ファイル"),
             completionKind + QStringLiteral("管理ファイル[DRAWINGF.XML]は見つかりませんでした。"), 50},
            {checkOthrs_, CheckDocument::Othrs, indexC, u"OTHRS\\OTHRS.XML", 7, QStringLiteral("その他資料管理ファイル"),
             QStringLiteral("その他資料管理ファイル[OTHRS.XML]は見つかりませんでした。"), 60},
            {checkFacility_ && facilityEdition, CheckDocument::Facility, indexC, u"FACILITY\\FACILITY.XML", 8,
             QStringLiteral("設備図書管理ファイル"),
             QStringLiteral("設備図書管理ファイル[FACILITY.XML]は見つかりませんでした。"), 70},
        };
        for (const DocumentStep &step : steps) {
            if (step.on) {
                status(QString(), step.title + QStringLiteral("の内容をチェックしています..."));
                if (runDocument(step.document, step.code, root + QString::fromUtf16(step.file), step.tag, step.missing)
                    == Step::End)
                    return false;
            }
            // This runs for rows that are off as well. With only the plans switched on, the bar
            // still moves through 30, 40, 50, 60 and 70, with a cancel question at each.
            if (documentEnd(step.progress) == Step::End)
                return false;
        }

        if (owner_)
            owner_->UpdateProgress(100);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        // The owner is asked once more after the last document. A yes here still makes the run
        // Cancelled, although the checkers stored so far stay available.
        if (owner_ && owner_->QuestionCancel()) {
            outcome_ = Outcome::Cancelled;
            return false;
        }
        status(QStringLiteral("終了処理中です..."), QStringLiteral(" "));
        // Set only after the last cancel question, so Completed means that nothing ended the run
        // early.
        outcome_ = Outcome::Completed;
        return true;
    } catch (const RuntimeError &error) {
        ReportRuntimeError(feedback_, error);
    } catch (const std::bad_alloc &) {
        ReportRuntimeError(feedback_, err::OutOfMemory, QStringLiteral("DTXCHK3"), QString());
    }
    // Reached only from the two handlers above, since each path through the try block returns by
    // itself. Exceptions of other types are not caught here and go on to the caller.
    outcome_ = Outcome::Stopped;
    return false;
}

void CheckUnitC::ReadConstructionPeriod()
{
    // A separate reader is used, so the drawing codes that CheckXML has put into version_ are not
    // disturbed.
    dt::StandardVersion reader;
    if (!reader.GetVersion(NativePath(mediaDir_)))
        return;
    // Each bound is replaced only when its own text can be read. With no readable begin date the
    // period keeps 0 as its start and still takes the end date.
    if (const auto begin = ParseDateText(reader.GetXmlBeginDate()))
        dateMin_ = begin->toString(QStringLiteral("yyyyMMdd")).toInt();
    if (const auto end = ParseDateText(reader.GetXmlEndDate()))
        dateMax_ = end->toString(QStringLiteral("yyyyMMdd")).toInt();
}

} // namespace dt::xmlcc
