// The photo import component that the main program creates by name ("DTXCHG3.PhotoImport"): it
// shows the photo import wizard of the reading type asked for over the caller's window and
// afterwards names the project that the reading filled.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace dt {

class PhotoImport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool OpenThisFile READ OpenThisFile)
    Q_PROPERTY(QString ThisFile READ ThisFile)
    Q_PROPERTY(QString CurrentEditDTFile READ CurrentEditDTFile WRITE setCurrentEditDTFile)
    Q_PROPERTY(QString CurrentEditLKFile READ CurrentEditLKFile WRITE setCurrentEditLKFile)
    Q_PROPERTY(int ReadType READ ReadType WRITE setReadType)

public:
    using QObject::QObject;
    bool OpenThisFile() const { return false; }
    QString ThisFile() const { return thisFile_; }
    QString CurrentEditDTFile() const { return currentEditDTFile_; }
    void setCurrentEditDTFile(const QString &path) { currentEditDTFile_ = path; }
    // Kept for the caller; the wizard finds the photo database beside the project database.
    QString CurrentEditLKFile() const { return currentEditLKFile_; }
    void setCurrentEditLKFile(const QString &path) { currentEditLKFile_ = path; }
    // 0 delivered photo data, 1 the photo application's data file.
    int ReadType() const { return readType_; }
    void setReadType(int type) { readType_ = type; }

    // Runs the wizard modally over the owner; after it the owner's Refresh is called when it has one.
    Q_INVOKABLE void StartWizard(QWidget *owner = nullptr);

private:
    QString thisFile_, currentEditDTFile_, currentEditLKFile_;
    int readType_ = 0;
};

} // namespace dt
