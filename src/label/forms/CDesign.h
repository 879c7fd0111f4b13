// The label designer component that the main program creates by name ("DTLABEL3.CDesign"): it is
// given the kind of project and the project folder, opens the designer window modeless beside the
// caller and raises AppTerminate once that window has closed. One designer per process.
#pragma once

#include "label/model/DesignerState.h"

#include <QObject>
#include <QString>
#include <memory>

namespace dt::label {

class frmDesign;

class CDesign : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool AppBusy READ AppBusy)
    Q_PROPERTY(QString CurrentFolder READ CurrentFolder WRITE setCurrentFolder)
    Q_PROPERTY(QString CurrentFile READ CurrentFile WRITE setCurrentFile)
    Q_PROPERTY(int ShowType READ ShowType WRITE setShowType)
    Q_PROPERTY(QString TemplateFile READ TemplateFile WRITE setTemplateFile)

public:
    // Makes the designer's workspace, reads its options and makes the window without showing it.
    explicit CDesign(QObject *parent = nullptr);
    // Releases the window and closes the designer's databases.
    ~CDesign() override;

    // True from the end of Show until the window has closed.
    bool AppBusy() const { return appBusy_; }
    // The folder with a trailing separator added when it has none.
    QString CurrentFolder() const;
    void setCurrentFolder(const QString &folder) { currentFolder_ = folder; }
    QString CurrentFile() const { return currentFile_; }
    void setCurrentFile(const QString &file) { currentFile_ = file; }
    int ShowType() const { return state_.ShowType; }
    void setShowType(int type) { state_.ShowType = type; }
    // The layout a project without its own label starts from (the caller's chosen template); empty:
    // the designer's default layout.
    QString TemplateFile() const { return state_.TemplateFile; }
    void setTemplateFile(const QString &file) { state_.TemplateFile = file; }

    // Shows the designer window modeless; it opens the project's layout once this has returned.
    Q_INVOKABLE void Show();
    // Closes the designer window as the user's close does (asking to save a changed layout): false
    // while it stays open. The caller that is itself closing asks this first, so that no change of
    // the label is dropped unasked.
    Q_INVOKABLE bool Close();

    frmDesign *window() const { return window_.get(); }
    DesignerState &state() { return state_; }

signals:
    void AppTerminate();

private:
    void onWindowUnloaded();

    DesignerState state_;
    std::unique_ptr<frmDesign> window_;
    QString currentFolder_, currentFile_;
    bool appBusy_ = false;
};

} // namespace dt::label
