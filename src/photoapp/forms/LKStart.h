// The photo application launcher that the main program creates by name ("DTPHOTO3.LKStart") at its
// first photo command and keeps: Start finds the photo application (asking which one when several are
// installed), warns about versions that cannot exchange data, starts it on the project's photo
// database and watches it; Busy is true from the start until the application has ended, so that the
// main program leaves photo.dt alone meanwhile.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QProcess;
class QTimer;

namespace dt::photoapp {

class LKStart : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FilePhotoPath READ FilePhotoPath WRITE setFilePhotoPath)
    Q_PROPERTY(int StartType READ StartType WRITE setStartType)
    Q_PROPERTY(bool Busy READ Busy NOTIFY BusyChanged)

public:
    explicit LKStart(QObject *parent = nullptr);
    ~LKStart() override;

    QString FilePhotoPath() const { return filePhotoPath_; }
    void setFilePhotoPath(const QString &path) { filePhotoPath_ = path; }
    int StartType() const { return startType_; }
    void setStartType(int type) { startType_ = type; }
    bool Busy() const { return busy_; }

    // True when the application was started and is now watched; false when nothing was started (none
    // found, the choice cancelled, the chosen file gone, the download page chosen, the start failed).
    Q_INVOKABLE bool Start();

    // The address the version question's OK opens; empty opens nothing.
    static QString DownloadPage();

signals:
    void BusyChanged(bool busy);

private:
    QString chooseApplication(bool &cancelled);
    void watch();
    void ended();

    QString filePhotoPath_;
    int startType_ = 0;
    bool busy_ = false;
    QProcess *process_ = nullptr;
    QTimer *tmrLKStart_ = nullptr;
};

} // namespace dt::photoapp
