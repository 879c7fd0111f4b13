// The windows of the check library: the component asks here to show its option windows and its
// result list. One result window is kept per component run; a new run releases it, so the list
// always shows the last run.
#pragma once

#include "xmlcc/engine/CheckWindows.h"

#include <QPointer>
#include <functional>

class QWidget;

namespace dt::xmlcc::viewer {

class frmCheckOption;
class frmCheckReportB;
class frmCheckReportC;

class CheckViewerWindows : public CheckWindows
{
public:
    ~CheckViewerWindows() override;

    void ShowOptionWindow(DataCheckComponent &check, bool building, OptionRound &round, QObject *owner) override;
    bool ShowResultWindow(DataCheckComponent &check, QObject *owner) override;
    void HideResultWindows() override;
    void ReleaseWindows() override;

    // Shows an option window modally (exec unless a test replaces it).
    std::function<void(frmCheckOption &)> runOption;

    // The result window of the last civil or building-works run (nullptr when none is held).
    frmCheckReportC *CivilWindow() const;
    frmCheckReportB *BuildingWindow() const;

private:
    void showWindow(QWidget *window);

    QPointer<frmCheckReportC> civil_;
    QPointer<frmCheckReportB> building_;
};

// The windows every component of this process is made with.
CheckViewerWindows &ProcessCheckWindows();

} // namespace dt::xmlcc::viewer
