// Where the record editing dialogs meet the main window: the "..." editors of the detail grid (the
// pop-ups kept for the window's life, the list dialogs made for each edit), the file-property and
// original-file dialogs the categories ask for, and the sub-list commands of the data menu.
#pragma once

#include <QPointer>
#include <cstdint>

class QWidget;

namespace dt {

class frmDrawFileName;
class frmInputCalender;
class frmInputCoordinate;
class frmInputSokuten;

// Registers every grid editor and category hook with the main window as owner of the pop-ups.
void InstallRecordDialogs(QWidget *mainWindow);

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
