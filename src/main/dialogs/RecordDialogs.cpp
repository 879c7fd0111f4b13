// A pop-up is placed under its cell (above it near the bottom of the screen, shifted left so that it
// ends at the main window's right edge) and writes its result into the cell remembered when its
// button was pressed, only while that cell is still in the grid. A list dialog is made for one edit
// and writes its own rows; the cell then shows what the tables now hold.
#include "dialogs/RecordDialogs.h"

#include "categories/mdlRuleBuild.h"
#include "categories/mdlRuleCommon.h"
#include "categories/mdlRuleDrawing.h"
#include "categories/mdlRuleFiles.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/frmBuildFloors.h"
#include "dialogs/frmBuildLayerList.h"
#include "dialogs/frmDrawAddedZumenType.h"
#include "dialogs/frmDrawCoordinateBLs.h"
#include "dialogs/frmDrawCoordinateXYs.h"
#include "dialogs/frmDrawFileName.h"
#include "dialogs/frmDrawLayers.h"
#include "dialogs/frmDrawTargetKoshus.h"
#include "dialogs/frmEditDrawFolders.h"
#include "dialogs/frmEditFileProperty.h"
#include "dialogs/frmEditOrgFileInfo.h"
#include "dialogs/frmEditOthrsFolders.h"
#include "dialogs/frmInputCalender.h"
#include "dialogs/frmInputCoordinate.h"
#include "common/frmInputSokuten.h"
#include "platform/ui/MessageSeam.h"
#include "views/DetailGrid.h"
#include "views/DetailGridController.h"
#include "views/GridEditorRules.h"

#include <QGuiApplication>
#include <QScreen>
#include <memory>

namespace dt {

namespace {

// Opens the special editors of the detail grid's cells and the record dialogs that are called
// directly. InstallRecordDialogs registers one opener per editor code and remembers the main
// window, so it has to run before a cell is edited. Pop-ups are created once, kept in the shared
// state and reused; their result arrives later by signal and goes to the controller stored when
// the pop-up was shown. Dialogs live on the stack for one modal run, and the opener handles their
// result as soon as the run ends.
struct PopupState
{
    QPointer<QWidget> mainWindow;
    GridPopups popups;
    QPointer<DetailGridController> controller; // of the cell being edited
    QList<int> lengths;                        // the parts' widths of the station or angle opened
};

// Built at the first call and kept until the program ends. The signal handlers have no other link
// to the cell being edited, so they read this state when they fire.
PopupState &state()
{
    static PopupState s;
    return s;
}

QString numberText(const QString &text) { return ConvertText(text, ConvertTypeOption::NumberString, 0, ConvertStringFlags::rsNormal); }

// Under the cell, inside the main window's right edge and the screen's bottom.
void placeBesideCell(DetailGrid *grid, int row, int col, QWidget *popup)
{
    // The cell's rectangle is in viewport coordinates, so it is mapped through the viewport and
    // not through the grid, whose headers and frame would shift it.
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    const QPoint below = grid->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
    int left = below.x();
    int top = below.y();
    if (QWidget *main = state().mainWindow) {
        const int right = main->frameGeometry().right();
        // With the window's right edge at 1000, a pop-up 200 wide under a cell at 900 moves to
        // 800. The lower limit of 0 applies when the shift would pass the left end of the screen
        // coordinates.
        if (left + popup->width() > right)
            left = std::max(0, right - popup->width());
    }
    const QScreen *screen = grid->screen() ? grid->screen() : QGuiApplication::primaryScreen();
    // Too little room below puts the pop-up's lower end at the cell's top: a cell at 1000 and a
    // height of 200 give 800.
    if (screen && top + popup->height() > screen->geometry().bottom())
        top = grid->viewport()->mapToGlobal(cell.topLeft()).y() - popup->height();
    popup->move(left, top);
}

void showPopup(DetailGridController &c, int row, int col, QWidget *popup)
{
    // One pop-up serves every grid, so the controller is replaced at each opening, before the
    // window can send a result. The openers fill in the values first and call this last.
    state().controller = &c;
    placeBesideCell(c.grid(), row, col, popup);
    popup->show();
    popup->raise();
    popup->activateWindow();
    popup->setFocus();
}

void applyPopup(const QString &value)
{
    // The pointer clears itself when the controller is destroyed, and the value is then dropped.
    // Row and column are not passed, because the controller itself keeps the cell.
    if (DetailGridController *c = state().controller)
        c->ApplyPopupResult(value);
}

// Bound to each pop-up's Hide signal, so that a closed pop-up leaves no remembered cell behind.
void forgetPopupCell()
{
    if (DetailGridController *c = state().controller)
        c->ForgetPopupCell();
}

template <class Popup>
Popup *popupOf(QPointer<Popup> &slot)
{
    // The slot is empty at first use and again after the pop-up has been destroyed; either way a
    // new one is made. Hide is connected only here, so reuse does not add a second connection.
    if (!slot) {
        slot = new Popup(state().mainWindow);
        QObject::connect(slot.data(), &PopupWindow::Hide, [] { forgetPopupCell(); });
    }
    return slot.data();
}

QString cellText(DetailGridController &c, int row, int col) { return c.grid()->TextMatrix(row, col); }

// ---- The pop-ups -------------------------------------------------------------------------------

void openCalender(DetailGridController &c, int row, int col)
{
    // Has to be read before popupOf fills the slot, otherwise it would be false every time and the
    // result would never be connected. Connecting at every opening would instead apply one click
    // several times.
    const bool fresh = !state().popups.calender;
    frmInputCalender *p = popupOf(state().popups.calender);
    if (fresh)
        QObject::connect(p, &frmInputCalender::DateClick, [](const QDate &date) {
            applyPopup(date.toString(QStringLiteral("yyyy-MM-dd")));
        });
    QDate date = QDate::fromString(cellText(c, row, col).trimmed(), QStringLiteral("yyyy-MM-dd"));
    // Dates with slashes are accepted too, but the pop-up writes hyphens: "2024/3/5" comes back as
    // "2024-03-05" once a day is clicked. Text that fits neither form starts the calendar at
    // today.
    if (!date.isValid())
        date = QDate::fromString(cellText(c, row, col).trimmed(), QStringLiteral("yyyy/M/d"));
    p->setValue(date.isValid() ? date : QDate::currentDate());
    showPopup(c, row, col, p);
}

void openStation(DetailGridController &c, int row, int col, int firstLength)
{
    const bool fresh = !state().popups.sokuten;
    frmInputSokuten *p = popupOf(state().popups.sokuten);
    if (fresh)
        QObject::connect(p, &frmInputSokuten::Click, [](int, const QString &a, const QString &b) {
            // The widths are read at the click and not captured, because this connection is made
            // once while the first width differs between openings.
            applyPopup(JoinPopupParts({a, b}, state().lengths));
        });
    p->setMode(StationInputMode::Grid);
    p->setPalam1Len(firstLength);
    p->setPalam2Len(3);
    // Must match the widths given to the pop-up just above, since the click joins the parts by
    // this list.
    state().lengths = {firstLength, 3};
    const CellParts parts = SplitStationCell(cellText(c, row, col), firstLength);
    p->setPalam1(parts.a);
    p->setPalam2(parts.b);
    showPopup(c, row, col, p);
}

void openAngle(DetailGridController &c, int row, int col)
{
    const bool fresh = !state().popups.coordinate;
    frmInputCoordinate *p = popupOf(state().popups.coordinate);
    if (fresh)
        QObject::connect(p, &frmInputCoordinate::Click, [](const QString &d, const QString &m, const QString &s) {
            applyPopup(JoinPopupParts({d, m, s}, state().lengths));
        });
    // Replaces the widths a station may have left in the shared list. Here the pop-up supplies
    // them, so the list follows its own box sizes.
    state().lengths = {p->DegreesLen(), p->MinutesLen(), p->SecondsLen()};
    const CellParts parts = SplitAngleCell(cellText(c, row, col));
    p->setDegrees(parts.a);
    p->setMinutes(parts.b);
    p->setSeconds(parts.c);
    showPopup(c, row, col, p);
}

void openFileName(DetailGridController &c, int row, int col)
{
    const bool fresh = !state().popups.fileName;
    frmDrawFileName *p = popupOf(state().popups.fileName);
    if (fresh)
        QObject::connect(p, &frmDrawFileName::Click, [](const QString &name) { applyPopup(name); });
    // The pop-up outlives a single edit, so folder type, extension, number and name are all set
    // again; anything left out would still show the previous drawing.
    p->setFolderType(GetDrawingFolderType(c.views()));
    p->InitCboDrawType();
    p->setFileExt(GetCurrentDrawingExt().toUpper());
    p->setNumber(GetCurrentZumenNo());
    p->setFileName(cellText(c, row, col));
    showPopup(c, row, col, p);
}

// ---- The dialogs -------------------------------------------------------------------------------

QString koshuText(std::int32_t folderType, const QString &number)
{
    // The folder type chooses which rule number counts, and that number chooses the text function:
    // folder type 0 with GetDrawingSRule at 5 takes the civil text. Other numbers give an empty
    // text, which openKoshu takes as a sign to leave the cell alone.
    switch (folderType != 0 ? GetDrawingFRule() : GetDrawingSRule()) {
    case 2:
    case 5: return GetCivilKoshuText(folderType, number);
    case 3:
    case 6: return GetElectricKoshuText(folderType, number);
    case 7: return GetAgriKoshuText(folderType, number);
    case 8: return GetAgriElectricKoshuText(folderType, number);
    default: return QString();
    }
}

void openKoshu(DetailGridController &c, int row, int col)
{
    frmDrawTargetKoshus dialog(state().mainWindow);
    const std::int32_t folderType = GetDrawingFolderType(c.views());
    dialog.setFolderType(folderType);
    // The cell may show the longer text that this function writes below, so only its first three
    // characters are handed over as the number.
    dialog.setKoshuNumber(cellText(c, row, col).left(3));
    RunModal(&dialog);
    if (!dialog.Edit())
        return;
    const QString number = dialog.KoshuNumber();
    // The controller receives the bare number first, and the longer text is then put straight into
    // the grid. In the other order the number would overwrite the text. The step down is asked for
    // at the end, once the cell has its final content.
    c.ApplyDialogResult(row, col, number, false);
    const QString text = koshuText(folderType, number);
    if (!text.isEmpty())
        c.grid()->setTextMatrix(row, col, text);
    c.grid()->StepDownLater();
}

void openAddedType(DetailGridController &c, int row, int col)
{
    frmDrawAddedZumenType dialog(state().mainWindow);
    dialog.setFolderType(GetDrawingFolderType(c.views()));
    const QString text = cellText(c, row, col);
    // An empty cell starts from the drawing type in the drawing's file name (two rows below the
    // first row).
    const QString fileName = c.grid()->TextMatrix(c.grid()->FixedRows() + 2, col).trimmed();
    if (!text.trimmed().isEmpty()) {
        // The cell holds a two-character mark, two blanks and the summary, so the summary starts
        // at index 4: "XX  note" gives "XX" and "note".
        dialog.setAddedZumenTypeMark(text.left(2));
        dialog.setAddedZumenTypeSummary(text.mid(4));
    } else if (!fileName.isEmpty()) {
        // Characters 3 and 4 of the file name carry the type: "D0PL001Z.DWG" gives "PL". If the
        // cell and the file name are both empty, the dialog keeps its own starting values.
        dialog.setAddedZumenTypeMark(fileName.mid(2, 2));
        dialog.setAddedZumenTypeSummary(QString());
    }
    RunModal(&dialog);
    if (dialog.Edit())
        c.ApplyDialogResult(row, col, (dialog.AddedZumenTypeMark() + QStringLiteral("  ") + dialog.AddedZumenTypeSummary()).trimmed(), true);
}

template <class Dialog>
void openDrawingList(DetailGridController &c, int row, int col, QString (*text)(int, std::int32_t))
{
    Dialog dialog(state().mainWindow);
    dialog.setFolderType(GetDrawingFolderType(c.views()));
    dialog.setLinkID(GetSelectedDrawingID(c.views()));
    RunModal(&dialog);
    if (!dialog.Edit())
        return;
    // The text is fetched with the dialog's folder type and drawing id, not with the current
    // selection, so it belongs to the drawing that was edited. The cell is set directly, without
    // ApplyDialogResult, because the dialog has already stored its rows.
    c.grid()->setTextMatrix(row, col, text(dialog.FolderType(), dialog.LinkID()));
    c.grid()->StepDownLater();
}

void openFloors(DetailGridController &c, int row, int col)
{
    frmBuildFloors dialog(state().mainWindow);
    dialog.setFloorArray(cellText(c, row, col));
    RunModal(&dialog);
    // The whole cell text goes in and comes back as one string. Without a confirmed edit the cell
    // is not touched, not even with an equal value.
    if (dialog.Edit())
        c.ApplyDialogResult(row, col, dialog.FloorArray(), true);
}

void openKojiTypes(DetailGridController &c, int row, int col)
{
    frmBuildKojiTypes dialog(state().mainWindow);
    dialog.setKojiTypeArray(cellText(c, row, col));
    RunModal(&dialog);
    if (dialog.Edit())
        c.ApplyDialogResult(row, col, dialog.KojiTypeArray(), true);
}

} // namespace

// The reference shows the live state: a pointer in it stays null until its pop-up is first opened.
const GridPopups &CurrentGridPopups() { return state().popups; }

void InstallRecordDialogs(QWidget *mainWindow)
{
    state().mainWindow = mainWindow;
    using C = DetailGridController;
    // The codes have the top bit set and exceed the positive range of a signed 32-bit number, so
    // they are converted to the negative value with the same bits: 0x80000001 becomes -2147483647.
    const auto code = [](std::uint32_t c) { return std::int32_t(c); };
    C::RegisterSpecialEditor(code(0x80000001u), openCalender);
    // Two codes share one station pop-up and differ only in the width of the first part, 4 here
    // and 3 in the next.
    C::RegisterSpecialEditor(code(0x80000002u), [](C &c, int r, int col) { openStation(c, r, col, 4); });
    C::RegisterSpecialEditor(code(0x80000003u), [](C &c, int r, int col) { openStation(c, r, col, 3); });
    C::RegisterSpecialEditor(code(0x80000004u), openAngle);
    C::RegisterSpecialEditor(code(0x80000005u), openFileName);
    C::RegisterSpecialEditor(code(0x80000007u), openKoshu);
    C::RegisterSpecialEditor(code(0x80000008u), openAddedType);
    // The three list editors differ only in dialog class and text function. Each lambda ties the
    // two together, and they must be changed as a pair, or the cell would show the text of another
    // list.
    C::RegisterSpecialEditor(code(0x80000009u), [](C &c, int r, int col) {
        openDrawingList<frmDrawCoordinateBLs>(c, r, col, GetDrawingCoordinateBLText);
    });
    C::RegisterSpecialEditor(code(0x8000000Au), [](C &c, int r, int col) {
        openDrawingList<frmDrawCoordinateXYs>(c, r, col, GetDrawingCoordinateXYText);
    });
    C::RegisterSpecialEditor(code(0x8000000Bu), [](C &c, int r, int col) {
        openDrawingList<frmDrawLayers>(c, r, col, GetDrawingLayerText);
    });
    C::RegisterSpecialEditor(code(0x80002004u), openFloors);
    C::RegisterSpecialEditor(code(0x80002005u), openKojiTypes);
}

CategoryServices RecordDialogServices()
{
    // The values are matched by position, so their order has to follow the members of
    // CategoryServices. The owner window is looked up when a dialog opens, not when the services
    // are built.
    return CategoryServices{
        ui::Seam(),
        [](OrgFileInfo &info) { return ShowOrgFileInfoDialog(info, ui::OwnerWindow()); },
        [](OrgFileInfo &info) { return ShowBuildOrgFileInfoDialog(info, ui::OwnerWindow()); },
    };
}

bool EditDrawFolders(QWidget *owner, std::int32_t folderType)
{
    frmEditDrawFolders dialog(owner);
    dialog.setFolderType(folderType);
    RunModal(&dialog);
    // The answer is read after the modal run has ended and tells the caller whether the edit was
    // confirmed.
    return dialog.Edit();
}

bool EditOthrsFolders(QWidget *owner)
{
    frmEditOthrsFolders dialog(owner);
    RunModal(&dialog);
    return dialog.Edit();
}

bool EditAddedKoshu(QWidget *owner, std::int32_t folderType)
{
    frmDrawTargetKoshus dialog(owner);
    dialog.setFolderType(folderType);
    // The same dialog as in openKoshu, which leaves the edit mode at its default. No number is
    // passed in or read back here; the caller learns only whether something was edited.
    dialog.setEditMode(1);
    RunModal(&dialog);
    return dialog.Edit();
}

void ShowBuildLayerList(QWidget *owner)
{
    frmBuildLayerList dialog(owner);
    RunModal(&dialog);
}

CellParts SplitStationCell(const QString &text, int firstLength)
{
    QString a, b;
    SplitStationText(text, &a, &b);
    // Parts are cut to the pop-up's widths before conversion, so the boxes never start with more
    // characters than they take. A station has two parts, and the third stays empty.
    return {numberText(a.left(firstLength)), numberText(b.left(3)), {}};
}

// The widths 3, 2 and 2 are fixed here, while openAngle joins the result by the pop-up's own
// lengths; a change to one side needs a look at the other.
CellParts SplitAngleCell(const QString &text)
{
    QString degrees, minutes, seconds;
    SplitDegreesText(text, &degrees, &minutes, &seconds);
    return {numberText(degrees.left(3)), numberText(minutes.left(2)), numberText(seconds.left(2))};
}

} // namespace dt
