// The route page of the information forms (水系-路線情報): one tab per route, the route's name (and,
// for design work, its code) and road division, and its four grids (river codes, bank or lane codes,
// stations, distance markers) with their row buttons and the station pop-up. The page shows the
// current route of a RouteEditor and writes into it whenever one of its fields or grids is left;
// the window around it names the field and help numbers and speaks for it.
#pragma once

#include "info/construction/record/RouteEditor.h"

#include <QWidget>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace dt {

class frmInputSokuten;

// What the page asks of the window it stands in.
class RoutePageHost
{
public:
    virtual ~RoutePageHost() = default;
    // The window takes the field into its focus handling: help line on entering, leaving handed back
    // to RoutePage::FieldLeft.
    virtual void registerRouteField(QWidget *field, int help, int fieldNumber) = 0;
    // A text converted by the window's field number.
    virtual QString convertRouteField(const QString &text, int fieldNumber) = 0;
    // A conversion left notes: the window's deferred notice starts.
    virtual void routeFieldConverted() = 0;
    // A command of the page was clicked: the window's pending notice is shown first.
    virtual void showPendingRouteNotice() = 0;
    // "選択...": the window's route picker for the current route's name (and code).
    virtual void pickRoute() = 0;
    // A route was put into the page (its delete buttons set by its rows): the window locks again what
    // its edit modes lock.
    virtual void routeShown() {}
};

// The numbers the window gives the page's fields: help numbers and field numbers (0: none).
struct RoutePageNumbers
{
    bool withCode = false; // a code box beside the name box (design work) instead of a name list
    int helpTabs = 0, helpCode = 0, helpName = 0, helpDivision = 0, helpRiver = 0, helpLR = 0, helpStations = 0, helpMarkers = 0;
    int fieldCode = 0, fieldName = 0, fieldDivision = 0, fieldRiver = 0, fieldLR = 0;
    int fieldStations = 0; // start number; its metres, end number and end metres follow
    int fieldMarkers = 0;
    int nameBytes = 254;
    bool divisionPoint = false; // the road division takes the point besides the digits (construction)
    bool divisionImeOff = true; // the road division turns the input method off (design work)
};

class RoutePage : public QWidget
{
    Q_OBJECT

public:
    RoutePage(RouteEditor &routes, const RoutePageNumbers &numbers, RoutePageHost &host, QWidget *parent);

    // The tabs anew from the routes, the first route shown (or the inputs disabled without one).
    void ShowRouteTabs();
    // The shown route's fields and grids written into its entry.
    void StoreRouteDetail();
    void ShowRouteInfo(int index);
    void EnableRouteInputs(bool enable);
    // A field or grid of the page was left: true when it was one of the page's.
    bool FieldLeft(QWidget *field);
    // The route picker's choice into the code and name boxes, each then left.
    void setPickedRoute(const QString &code, const QString &name);
    // The station pop-up's answer for the current cell of the kind's grid.
    void StationEntered(RangeKind kind, const QString &part1, const QString &part2, int length1, int length2);
    void OpenStationInput(RangeKind kind);
    frmInputSokuten *stationInput() const { return stationInput_; }

    void cmdAddRosen_Click();
    void cmdDelRosen_Click();
    void cmdAddCode_Click(RouteEditor::CodeList which);
    void cmdDelCode_Click(RouteEditor::CodeList which);
    void cmdAddRange_Click(RangeKind kind);
    void cmdDelRange_Click(RangeKind kind);

    // The name text of the shown route (the name box or list).
    QString RouteNameText() const;

    // ---- Controls ------------------------------------------------------------------------------------
    QPushButton *cmdAddRosen = nullptr, *cmdDelRosen = nullptr, *cmdEditRosen = nullptr;
    QTabBar *tabRosenInfo = nullptr;
    QLabel *lblSuikeiInfo = nullptr;
    QLineEdit *txtRosenCode = nullptr; // txtGyomuRosenCode (design work), hidden txtKojiRosenCode
    QLineEdit *txtRosen = nullptr;     // txtGyomuRosen (design work)
    QComboBox *cboRosen = nullptr;     // cboKojiRosen (construction)
    QComboBox *cboDivision = nullptr;
    QTableWidget *vfaKasenCode = nullptr, *vfaLRCode = nullptr, *vfaPlaceSokuten = nullptr, *vfaPlaceKyorihyo = nullptr;
    QPushButton *cmdAddKasenCode = nullptr, *cmdDelKasenCode = nullptr, *cmdAddLRCode = nullptr, *cmdDelLRCode = nullptr;
    QPushButton *cmdAddSokuten = nullptr, *cmdDelSokuten = nullptr, *cmdAddKyorihyo = nullptr, *cmdDelKyorihyo = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *nameField() const;
    void setNameText(const QString &text);
    void showCodeGrid(RouteEditor::CodeList which);
    void storeCodeGrid(RouteEditor::CodeList which);
    void showRangeGrid(RangeKind kind);
    void storeRangeGrid(RangeKind kind);
    void ShowLRCodeName(int row);
    void cellEdited(QTableWidget *grid, int row, int column);
    bool routeGridKey(QTableWidget *grid, QKeyEvent *key);

    RouteEditor &routes_;
    RoutePageNumbers numbers_;
    RoutePageHost &host_;
    bool filling_ = false;
    frmInputSokuten *stationInput_ = nullptr;
};

} // namespace dt
