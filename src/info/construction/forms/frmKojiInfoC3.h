// The construction-information window of the civil 03 family (工事情報): the shared frame and fields of
// KojiInfoFormBase, and its own: the CORINS system version, the case number dialog, the place page
// with its geodetic system and boundary boxes, and the route page with its tabs and grids. Every rule
// lives in KojiInfoModel and the input rules beside it; the window shows what the model holds, hands it
// the user's changes, and speaks.
#pragma once

#include "info/construction/forms/KojiInfoFormBase.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"

#include <array>

class QKeyEvent;
class QTabBar;

namespace dt {

class BoundaryBoxes;
class frmInputSokuten;
class frmSelectRosen;

class frmKojiInfoC3 : public KojiInfoFormBase
{
    Q_OBJECT

public:
    // Builds the window and loads it from the information library's open project.
    explicit frmKojiInfoC3(QWidget *owner = nullptr);
    ~frmKojiInfoC3() override;

    void setRuleType(std::int32_t ruleType) override;
    using KojiInfoFormBase::SetFocusPos;
    // With a 1-based route number: that route's tab is chosen when the item is on the route page.
    void SetFocusPos(std::int32_t position, int route);

    // What the deferred save and the range question see: the twelve boundary boxes' texts.
    BoundaryTexts BoundaryBoxTexts() const;
    // Refreshes the caution line from the boxes.
    void ShowBoundaryCaution();

    // ---- Controls of this form ---------------------------------------------------------------------
    // 工事件名等1
    QLabel *lblKojiNo = nullptr;
    QPushButton *cmdAnkenNo = nullptr;
    QComboBox *cboCorinsVer = nullptr;
    // 場所情報/施設情報
    QComboBox *cboLand = nullptr;
    std::array<QLineEdit *, kBoundaryBoxes> boundaryBoxes{}; // txtPlaceDWDo ... txtPlaceDSByou
    QPushButton *cmdRectService = nullptr, *cmdRectPaste = nullptr, *cmdResetKyokai = nullptr;
    QLabel *lblCaution = nullptr;
    QComboBox *cboShisetsuName = nullptr;
    // 水系-路線情報
    QPushButton *cmdAddRosen = nullptr, *cmdDelRosen = nullptr, *cmdEditRosen = nullptr;
    QTabBar *tabRosenInfo = nullptr;
    QLabel *lblSuikeiInfo = nullptr;
    QComboBox *cboKojiRosen = nullptr, *cboDivision = nullptr;
    QLineEdit *txtKojiRosenCode = nullptr;
    QTableWidget *vfaKasenCode = nullptr, *vfaLRCode = nullptr, *vfaPlaceSokuten = nullptr, *vfaPlaceKyorihyo = nullptr;
    QPushButton *cmdAddKasenCode = nullptr, *cmdDelKasenCode = nullptr, *cmdAddLRCode = nullptr, *cmdDelLRCode = nullptr;
    QPushButton *cmdAddSokuten = nullptr, *cmdDelSokuten = nullptr, *cmdAddKyorihyo = nullptr, *cmdDelKyorihyo = nullptr;

    frmSelectRosen *rosenPicker() const { return rosenPicker_; }
    frmInputSokuten *stationInput() const { return stationInput_; }

    void cmdAnkenNo_Click();
    void cmdResetKyokai_Click();
    void cmdAddRosen_Click();
    // A route the read-in adds: as the add-route button adds it, named.
    void AddReadInRoute(const QString &name) override;
    void cmdDelRosen_Click();
    void cmdEditRosen_Click();
    void cmdAddCode_Click(KojiInfoModel::CodeList which);
    void cmdDelCode_Click(KojiInfoModel::CodeList which);
    void cmdAddRange_Click(RangeKind kind);
    void cmdDelRange_Click(RangeKind kind);
    // The station dialog's answer for the current cell of the kind's grid.
    void StationEntered(RangeKind kind, const QString &part1, const QString &part2, int length1, int length2);

protected:
    void FillFixedLists() override;
    void showFormRecord() override;
    void collectFormRecord() override;
    bool leaveFormField(QWidget *field) override;
    bool leaveFocusedFormControl(QWidget *focused) override;
    void formGridEdited(QTableWidget *grid, int row, int column) override;
    void formGridLeft(QTableWidget *grid) override;
    bool formEvent(QObject *watched, QEvent *event) override;
    QString SaveQuestion() const override;
    void ShowCautions() override { ShowBoundaryCaution(); }
    QList<QPushButton *> formEditButtons() const override;
    QList<QPushButton *> formServiceButtons() const override { return {cmdRectService, cmdRectPaste}; }
    // The route page's boxes and grids take the locked colours only while it shows a route.
    bool showsLockedColours(QWidget *field) const override;

private:
    void buildPage1(QWidget *page);
    void buildPage2(QWidget *page);
    void buildPage3(QWidget *page);
    void buildPage4(QWidget *page);

    void showRouteTabs();
    void ShowRouteInfo(int index);
    void ResetRouteDetail(bool enable);
    void storeRouteDetail();
    void showCodeGrid(KojiInfoModel::CodeList which);
    void storeCodeGrid(KojiInfoModel::CodeList which);
    bool routeGridKey(QTableWidget *grid, QKeyEvent *key);
    void showRangeGrid(RangeKind kind);
    void storeRangeGrid(RangeKind kind);
    void ShowLRCodeName(int row);
    void OpenStationInput(RangeKind kind);

    BoundaryBoxes *boundary_ = nullptr;
    frmSelectRosen *rosenPicker_ = nullptr;
    frmInputSokuten *stationInput_ = nullptr;
};

} // namespace dt
