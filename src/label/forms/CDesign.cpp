// The designer component: its state, its window and the end of the designer.
#include "label/forms/CDesign.h"

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "label/forms/frmDesign.h"
#include "label/model/mdlLabelDataDB.h"

#include <QCoreApplication>

namespace dt::label {

CDesign::CDesign(QObject *parent) : QObject(parent)
{
    Ignoring([&] { state_.DataWorkspace = CreateLabelDataWorkspace(); });
    LoadDesignerOptions(state_);
}

CDesign::~CDesign()
{
    window_.reset();
    if (state_.DataWorkspace)
        Ignoring([&] { state_.DataWorkspace->Close(); });
}

QString CDesign::CurrentFolder() const
{
    return AddTrailingBackslash(currentFolder_);
}

void CDesign::Show()
{
    {
        PointerHourglass hourglass;
        QCoreApplication::processEvents();
        if (!window_) {
            // The window is made now, when the kind of project is known: it names its layout files by it.
            window_ = std::make_unique<frmDesign>(state_);
            connect(window_.get(), &frmDesign::Unloaded, this, &CDesign::onWindowUnloaded);
        }
        window_->show();
        window_->raise();
        appBusy_ = true;
    }
    if (!currentFolder_.isEmpty())
        state_.ProjectFolder = CurrentFolder();
}

bool CDesign::Close()
{
    if (!window_ || !window_->isVisible())
        return true;
    return window_->close();
}

void CDesign::onWindowUnloaded()
{
    appBusy_ = false;
    emit AppTerminate();
}

} // namespace dt::label
