// The hidden window that hosts the label designer while it runs beside the main window: loading it
// starts the designer with the project folder and puts the main window aside (disabled, minimised);
// unloading it gives the main window back as it was. It is never shown.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

namespace dt {

class frmLabelPrintDummy : public QWidget
{
    Q_OBJECT

public:
    explicit frmLabelPrintDummy(QWidget *mainWindow);
    // Unloading: the main window is enabled and takes its remembered window state again.
    ~frmLabelPrintDummy() override;

    // Remembers the main window's state and starts the designer, which gives a project without a
    // label one that starts from the template file (its own default layout when empty); LoadFailure
    // when no designer could be made.
    void Load(const QString &templateFile = QString());
    bool LoadFailure() const { return loadFailure_; }
    // Asks the running designer to close as its user would (it asks to save a changed label); false
    // while it stays open. True when no designer runs or it has no such member.
    bool CloseDesigner();
    QObject *designer() const { return design_.get(); }

signals:
    // The user closed the designer; the main window unloads the host.
    void AppTerminate();

private slots:
    void onDesignTerminate();

private:
    QPointer<QWidget> main_;
    std::unique_ptr<QObject> design_;
    Qt::WindowStates stateBefore_;
    bool loadFailure_ = false;
    bool loaded_ = false;
};

} // namespace dt
