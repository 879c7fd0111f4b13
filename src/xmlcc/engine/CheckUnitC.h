// The civil check driver: finds which guideline a delivery folder follows, walks its documents in a
// fixed order (index, ordering drawings with their special provisions, meetings, plans,
// completion drawings, other documents, facility documents), hands each the run's finding list and
// the construction period, records missing documents, reports progress and asks after every
// document whether to stop.
#pragma once

#include "exchange/CErrorLog.h"
#include "exchange/StandardVersion.h"
#include "platform/ui/Feedback.h"
#include "xmlcc/api/ICheckOwner.h"
#include "xmlcc/engine/CheckerFrame.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace dt::xmlcc {

// The checker of a document for a standard code, or nullptr when there is none (the document is
// then passed over without a finding).
using CheckerFactory = std::function<std::unique_ptr<Checker>(CheckDocument, std::int32_t)>;
// The checkers this library has: for the index, meetings, plans and other documents the 02
// family's for the codes 1 and 2 and the 03 family's for any other; for the drawing lists the 02
// family's for the drawing codes 1 to 3; for facility documents the 02 family's for code 2 only.
std::unique_ptr<Checker> CreateChecker(CheckDocument document, std::int32_t code);

class CheckUnitC
{
public:
    // How CheckXML ended: every step ran, a checker could not go on, or the owner asked to stop.
    enum class Outcome { NotRun, Completed, Stopped, Cancelled };

    // A fault that stops the run is told in the common error box through `feedback`.
    explicit CheckUnitC(ui::Feedback &feedback) : feedback_(feedback) {}

    ICheckOwner *Owner() const { return owner_; }
    void setOwner(ICheckOwner *owner) { owner_ = owner; }
    const std::shared_ptr<CErrorLogs> &ErrorLogs() const { return errors_; }
    QString MediaDir() const { return mediaDir_; }
    void setMediaDir(const QString &folder);
    // The project folder whose files the delivery's source comments and lists name.
    void setSourceFolder(const QString &folder) { sourceFolder_ = folder; }
    dt::StandardVersion *StandardVersion() const { return version_.get(); }

    void setIsCheckIndexC(bool on) { checkIndexC_ = on; }
    void setIsCheckDrawS(bool on) { checkDrawS_ = on; }
    void setIsCheckMeet(bool on) { checkMeet_ = on; }
    void setIsCheckPlan(bool on) { checkPlan_ = on; }
    void setIsCheckDrawF(bool on) { checkDrawF_ = on; }
    void setIsCheckPhoto(bool on) { checkPhoto_ = on; }
    void setIsCheckOthrs(bool on) { checkOthrs_ = on; }
    void setIsCheckFacility(bool on) { checkFacility_ = on; }

    void setCheckerFactory(CheckerFactory factory) { factory_ = std::move(factory); }

    // The checker that ran to its end for the document, with the records it built (nullptr when
    // none did); the result window reads the records from it.
    const Checker *DocumentChecker(CheckDocument document) const;

    // True when every step ran to its end.
    bool CheckXML();
    Outcome LastOutcome() const { return outcome_; }
    std::int32_t DateMin() const { return dateMin_; }
    std::int32_t DateMax() const { return dateMax_; }

private:
    enum class Step { Go, End };
    Step documentEnd(float progress);
    Step runDocument(CheckDocument document, std::int32_t code, const QString &path, std::int32_t tag,
                     const QString &missingMessage);
    void status(const QString &line1, const QString &line2);
    void ReadConstructionPeriod();
    QStringList allowedRoots() const;

    ui::Feedback &feedback_;
    ICheckOwner *owner_ = nullptr;
    std::shared_ptr<CErrorLogs> errors_ = std::make_shared<CErrorLogs>();
    QString mediaDir_, sourceFolder_;
    std::unique_ptr<dt::StandardVersion> version_;
    bool checkIndexC_ = false, checkDrawS_ = false, checkMeet_ = false, checkPlan_ = false, checkDrawF_ = false,
         checkPhoto_ = false, checkOthrs_ = false, checkFacility_ = false;
    CheckerFactory factory_ = CreateChecker;
    std::map<CheckDocument, std::unique_ptr<Checker>> done_;
    std::int32_t dateMin_ = 0, dateMax_ = kNoDateMax;
    Outcome outcome_ = Outcome::NotRun;
};

} // namespace dt::xmlcc
