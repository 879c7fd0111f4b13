// The designer is reached by its members' names only. It raises AppTerminate from inside its own
// window's code, so it is released once that signal has returned, not within it.
#include "shell/frmLabelPrintDummy.h"

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/mdlCreateObject.h"
#include "database/mdlDTDB.h"

#include <QMetaObject>
#include <QTimer>
#include <QVariant>

namespace dt {

// Drives the label designer through its meta-object and keeps the main window disabled and
// minimised while this host lives. Load comes first: it remembers the window state that the
// destructor gives back, makes the designer and links its AppTerminate signal. That signal passes
// through onDesignTerminate, which drops the designer and tells the owner.
frmLabelPrintDummy::frmLabelPrintDummy(QWidget *mainWindow) : QWidget(nullptr), main_(mainWindow)
{
    setObjectName(QStringLiteral("frmLabelPrintDummy"));
}

frmLabelPrintDummy::~frmLabelPrintDummy()
{
    // The designer goes before the main window is enabled again.
    design_.reset();
    if (loaded_ && main_) {
        main_->setEnabled(true);
        main_->setWindowState(stateBefore_);
    }
}

void frmLabelPrintDummy::Load(const QString &templateFile)
{
    PointerHourglass hourglass;
    loaded_ = true;
    if (main_)
        stateBefore_ = main_->windowState();
    // An error here leaves design_ null, which becomes LoadFailure; the main window then stays
    // enabled.
    Ignoring([&] { design_ = CreateLabelDesigner(); });
    loadFailure_ = !design_;
    if (loadFailure_)
        return;
    const QMetaObject *meta = design_->metaObject();
    if (meta->indexOfSignal("AppTerminate()") >= 0)
        connect(design_.get(), SIGNAL(AppTerminate()), this, SLOT(onDesignTerminate()));
    if (main_)
        main_->setEnabled(false);
    Ignoring([&] {
        design_->setProperty("ShowType", 1);
        design_->setProperty("CurrentFolder", GetProjectFolder());
        design_->setProperty("TemplateFile", templateFile);
        QMetaObject::invokeMethod(design_.get(), "Show", Qt::DirectConnection);
    });
    if (main_)
        main_->setWindowState((main_->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
}

bool frmLabelPrintDummy::CloseDesigner()
{
    if (!design_ || design_->metaObject()->indexOfMethod("Close()") < 0)
        return true;
    // Starts as true, so a call that delivers no result counts as closed.
    bool closed = true;
    QMetaObject::invokeMethod(design_.get(), "Close", Qt::DirectConnection, Q_RETURN_ARG(bool, closed));
    return closed;
}

void frmLabelPrintDummy::onDesignTerminate()
{
    // With this as context, the call is dropped if the host is destroyed first.
    QTimer::singleShot(0, this, [this] {
        design_.reset();
        emit AppTerminate();
    });
}

} // namespace dt
