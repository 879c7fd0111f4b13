// The information component that the main program creates by name ("DTINFO3.Info"): given the path
// of a project database it shows the information form of the project's applied standards modally
// over the caller's window, and closes every database again before it returns. The form edits and
// saves by itself; one object serves one command.
#pragma once

#include <QObject>
#include <QString>

namespace dt {

class Info : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString DataFile READ DataFile WRITE setDataFile)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool IsPortal READ IsPortal WRITE setIsPortal)

public:
    // Making the object makes the library's workspace; releasing it closes every database of the library.
    explicit Info(QObject *parent = nullptr);
    ~Info() override;

    // The project database's full path as the caller gave it; not checked when set.
    QString DataFile() const { return dataFile_; }
    void setDataFile(const QString &path) { dataFile_ = path; }
    // The edit modes the form is shown in (both off unless the caller sets them): ReadOnly shows the
    // record and saves nothing; IsPortal shows it locked with OK kept for a caller that edits the
    // record elsewhere, and says so when the form first shows.
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    bool IsPortal() const { return isPortal_; }
    void setIsPortal(bool on) { isPortal_ = on; }

    // Opens the project, shows its form (or says that its standards are not decided yet), closes the
    // project. The owner, when it is a window, owns the form and is refreshed afterwards; the cursor
    // position goes to the form's SetFocusPos. The flags are accepted and not used. Always 0.
    Q_INVOKABLE int Show(QObject *OwnerForm, int CursorPos = 0, int Flags1 = 0, int Flags2 = 0);

private:
    QString dataFile_;
    bool readOnly_ = false, isPortal_ = false;
};

} // namespace dt
