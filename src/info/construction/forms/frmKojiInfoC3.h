// The construction-information window of the civil 03 family (工事情報): the shared frame and fields of
// KojiInfoFormBase, and its own: the CORINS system version, the case number dialog, the place page
// with its geodetic system and boundary boxes, and the route page (RoutePage, the one the design-work
// window shows too) with its construction numbers and the route picker. Every rule lives in
// KojiInfoModel and the input rules beside it; the window shows what the model holds, hands it the
// user's changes, and speaks.
#pragma once

#include "info/construction/forms/KojiInfoFormBase.h"
#include "info/construction/forms/RoutePage.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"

#include <array>

namespace dt {

class BoundaryBoxes;
class frmSelectRosen;

class frmKojiInfoC3 : public KojiInfoFormBase, private RoutePageHost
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
    RoutePage *routePage = nullptr;

    frmSelectRosen *rosenPicker() const { return rosenPicker_; }

    void cmdAnkenNo_Click();
    void cmdResetKyokai_Click();
    // A route the read-in adds: as the add-route button adds it, named.
    void AddReadInRoute(const QString &name) override;

protected:
    void FillFixedLists() override;
    void showFormRecord() override;
    void collectFormRecord() override;
    bool leaveFormField(QWidget *field) override;
    bool leaveFocusedFormControl(QWidget *focused) override;
    void formGridLeft(QTableWidget *grid) override;
    bool formEvent(QObject *watched, QEvent *event) override;
    QString SaveQuestion() const override;
    QString formSaveRefusal() const override;
    void ShowCautions() override { ShowBoundaryCaution(); }
    QList<QPushButton *> formEditButtons() const override;
    QList<QPushButton *> formServiceButtons() const override { return {cmdRectService, cmdRectPaste}; }
    // The route page's boxes and grids take the locked colours only while it shows a route.
    bool showsLockedColours(QWidget *field) const override;

private:
    void buildPage1(QWidget *page);
    void buildPage3(QWidget *page);
    void buildPage4(QWidget *page);

    // RoutePageHost
    void registerRouteField(QWidget *field, int help, int fieldNumber) override { registerField(field, help, fieldNumber); }
    QString convertRouteField(const QString &text, int fieldNumber) override { return model_.ConvertField(fieldNumber, text); }
    void routeFieldConverted() override { convertedWithNotes(); }
    void showPendingRouteNotice() override { showPendingNotice(); }
    void pickRoute() override;
    void routeShown() override { relockEditModes(); }

    BoundaryBoxes *boundary_ = nullptr;
    frmSelectRosen *rosenPicker_ = nullptr;
};

} // namespace dt
