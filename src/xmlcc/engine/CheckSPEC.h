// The special-provision files of the ordering drawings have no management XML: the export that
// prepares the check lists them in DRAWINGS\SPEC\xmlSpecFileList.log (source path, tab, delivery
// name; a file the export could not name has an empty delivery name, a tab and the reason). Each
// listed file must exist and, when the settings ask, be dated within the construction period and
// hold no forbidden characters.
#pragma once

#include "exchange/CErrorLog.h"
#include "xmlcc/engine/CheckerFrame.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace dt::xmlcc {

class CheckSPEC
{
public:
    std::int32_t StandardType() const { return standardType_; }
    void setStandardType(std::int32_t code) { standardType_ = code; }
    QString SPECDirName() const { return specDir_; }
    void setSPECDirName(const QString &folder) { specDir_ = folder; }
    const std::shared_ptr<CErrorLogs> &ErrorLogs() const { return errors_; }
    void setErrorLogs(std::shared_ptr<CErrorLogs> logs) { errors_ = logs ? std::move(logs) : errors_; }
    bool NoMessage() const { return noMessage_; }
    void setNoMessage(bool value) { noMessage_ = value; }
    bool AbortFlag() const { return abortFlag_; }
    void Abort() { abortFlag_ = true; }
    bool IgnoreAll() const { return ignoreAll_; }
    void setIgnoreAll(bool value) { ignoreAll_ = value; }
    void setDateMin(std::int32_t value) { dateMin_ = value; }
    void setDateMax(std::int32_t value) { dateMax_ = value; }
    // Folders a listed path may lie in (see Checker::setAllowedRoots).
    void setAllowedRoots(const QStringList &roots) { roots_.setAllowedRoots(roots); }

    // Checks every listed file. A file that cannot be tested is a finding, and the next one is
    // examined: the result is always true.
    bool CheckSPECFiles();

    // The settings key of the drawing code: DRAWINGS02 for 2 and 3, DRAWINGS03 for 5 to 8, none else.
    static QString SettingsKey(std::int32_t code);

private:
    void readCheckSettings();
    void add(const QString &message);

    // Only its path rule is used: the checker frame's test of a path read from the delivery.
    class PathRule : public Checker
    {
    public:
        bool Check() override { return true; }

    protected:
        std::int32_t DocumentTag() const override { return 2; }
        const std::vector<ItemPlace> &ItemPlaces() const override
        {
            static const std::vector<ItemPlace> none;
            return none;
        }
    };

    std::int32_t standardType_ = 0;
    QString specDir_;
    std::shared_ptr<CErrorLogs> errors_ = std::make_shared<CErrorLogs>();
    bool noMessage_ = false, abortFlag_ = false, ignoreAll_ = false;
    std::int32_t dateMin_ = kNoDateMin, dateMax_ = kNoDateMax;
    bool dateCheck_ = false, characterCheck_ = false;
    PathRule roots_;
};

} // namespace dt::xmlcc
