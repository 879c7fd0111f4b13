// The master editor component that callers create by name ("DTMASTER3.MasterEditor"). It has no
// window of its own: it opens and closes the library's three master databases and shows, modally over
// the caller's window, the window of a master number: 1 civil, 5 design-work and 6 building-works
// candidate lists, 4 the work-type folder master, 3 the conversion of a classification CSV. Callers
// bind by member name.
#pragma once

#include <QObject>
#include <QString>

namespace dt::master {

class MasterEditor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Portal READ Portal WRITE setPortal)
    Q_PROPERTY(bool EditableKojiInfo READ EditableKojiInfo)
    Q_PROPERTY(bool EditablePicInfo READ EditablePicInfo)
    Q_PROPERTY(bool EditableFolder READ EditableFolder)
    Q_PROPERTY(QString TaikeiFile READ TaikeiFile WRITE setTaikeiFile)

public:
    explicit MasterEditor(QObject *parent = nullptr);

    // Reads False whatever was set.
    bool Portal() const { return false; }
    void setPortal(bool) {}

    // Opens the candidate master exclusively for writing: False without a word for a path that does
    // not exist; False after the common error box when the engine refuses the file (held by another
    // program, read-only, not a database). A file of the install folder is opened in this user's copy.
    Q_INVOKABLE bool OpenKojiInfo(const QString &FileName);
    Q_INVOKABLE void CloseKojiInfo();
    bool EditableKojiInfo() const;
    // The same for the photo-information master and the work-type folder database, without the
    // existence test: a missing file is refused by the engine.
    Q_INVOKABLE bool OpenPicInfo(const QString &FileName);
    Q_INVOKABLE void ClosePicInfo();
    bool EditablePicInfo() const;
    Q_INVOKABLE bool OpenFolder(const QString &FileName);
    Q_INVOKABLE void CloseFolder();
    bool EditableFolder() const;

    // Where master 3 writes the classification file.
    QString TaikeiFile() const { return taikeiFile_; }
    void setTaikeiFile(const QString &path) { taikeiFile_ = path; }

    // ShowMasterEx with empty texts.
    Q_INVOKABLE int ShowMaster(QObject *Owner, int MasterNo, int Param = 0);
    // Shows the master number's window modally over Owner (a window) and gives its result: -1 once a
    // candidate window was shown; master 3 UpdateTaikeiData's result after 完了, else 0; master 4 -1
    // after OK, else 0. 0 without a window when Owner is none, the master's database is not open,
    // TaikeiFile is empty for master 3, or the number is none of these.
    Q_INVOKABLE int ShowMasterEx(QObject *Owner, int MasterNo, int lParam = 0, const QString &sParam1 = QString(),
                                 const QString &sParam2 = QString(), const QString &sParam3 = QString());

private:
    QString taikeiFile_;
};

} // namespace dt::master
