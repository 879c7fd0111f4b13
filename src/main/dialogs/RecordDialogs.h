// Where the record editing dialogs meet the main window: the "..." editors of the detail grid (the
// pop-ups kept for the window's life, the list dialogs made for each edit), the services handed to
// the categories (their questions and the original-file dialogs), and the sub-list commands of the
// data menu.
#pragma once

#include "categories/CategoryServices.h"

#include <QPointer>
#include <cstdint>

class QWidget;

namespace dt {

class frmDrawFileName;
class frmInputCalender;
class frmInputCoordinate;
class frmInputSokuten;

// Registers every grid editor with the main window as owner of the pop-ups; the lists the dialogs
// write switch the main window's database watch through `dbWatch` while they write.
void InstallRecordDialogs(QWidget *mainWindow, DBWatchSwitch dbWatch);
// What the window hands the category modules: their questions and messages through the message
// seam over the owner window, the original-file information dialogs shown over it, and the
// database watch switch the dialogs were installed with.
CategoryServices RecordDialogServices();
// The database watch switch the dialogs were installed with; empty before.
const DBWatchSwitch &RecordDialogsDBWatch();

// The pop-ups once made (nullptr before their first use), for the window's tests.
struct GridPopups
{
    QPointer<frmInputCalender> calender;
    QPointer<frmInputSokuten> sokuten;
    QPointer<frmInputCoordinate> coordinate;
    QPointer<frmDrawFileName> fileName;
};
const GridPopups &CurrentGridPopups();

// The sub-list commands; true when the user closed the list with OK.
bool EditDrawFolders(QWidget *owner, std::int32_t folderType);
bool EditOthrsFolders(QWidget *owner);
bool EditAddedKoshu(QWidget *owner, std::int32_t folderType);
// The building layer list.
void ShowBuildLayerList(QWidget *owner);

// The cell texts the pop-ups start from: a station split at "＋", an angle at "度" and "分".
struct CellParts
{
    QString a, b, c;
};
CellParts SplitStationCell(const QString &text, int firstLength);
CellParts SplitAngleCell(const QString &text);

} // namespace dt
