// The import component that the main program creates by name ("DTXCHG3.XMLImport"): it shows the
// import wizard over the caller's window and afterwards names the project the import made.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace dt {

class XMLImport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool OpenThisFile READ OpenThisFile)
    Q_PROPERTY(QString ThisFile READ ThisFile)

public:
    using QObject::QObject;
    bool OpenThisFile() const { return false; }
    // The folder of the project the last import finished; empty when none finished.
    QString ThisFile() const { return thisFile_; }
    // Runs the wizard modally over the owner; after it the owner's Refresh is called when it has one.
    Q_INVOKABLE void StartWizard(QWidget *owner = nullptr);

private:
    QString thisFile_;
};

} // namespace dt
