// The construction-information window of building works (工事情報, 営繕): the shared frame and fields of
// KojiInfoFormBase with the contract price on the second page, and the facility page: any number of
// facilities, each with any number of buildings, chosen by two tab strips, their reference points
// typed or set through the coordinate dialog. No order year, route, address grid or boundary boxes.
#pragma once

#include "info/construction/forms/KojiInfoFormBase.h"
#include "info/construction/kojiform/KojiFacilityList.h"

class QTabBar;

namespace dt {

class frmInputCoordinate2;

class frmKojiInfoB1 : public KojiInfoFormBase
{
    Q_OBJECT

public:
    // Builds the window and loads it from the information library's open project.
    explicit frmKojiInfoB1(QWidget *owner = nullptr);
    ~frmKojiInfoB1() override;

    void setRuleType(std::int32_t ruleType) override { model_.setRuleType(ruleType); }
    const KojiFacilityList &facilities() const { return facilities_; }

    // ---- Controls of this form ---------------------------------------------------------------------
    QLineEdit *txtContractPrice = nullptr;
    QTabBar *tabShisetsuInfo = nullptr, *tabBuildingInfo = nullptr;
    QPushButton *cmdAddShisetsu = nullptr, *cmdDelShisetsu = nullptr, *cmdAddBuilding = nullptr, *cmdDelBuilding = nullptr;
    QLineEdit *txtShisetsuCode = nullptr, *txtShisetsuName = nullptr, *txtShisetsuLat = nullptr, *txtShisetsuLon = nullptr;
    QLineEdit *txtBuildingCode = nullptr, *txtBuildingName = nullptr, *txtBuildingAddr = nullptr;
    QLineEdit *txtBuildingLat = nullptr, *txtBuildingLon = nullptr;
    QPushButton *rbnShisetsuLat = nullptr, *rbnShisetsuLon = nullptr, *rbnBuildingLat = nullptr, *rbnBuildingLon = nullptr;
    frmInputCoordinate2 *coordinateInput() const { return coordinateInput_; }

    void cmdAddShisetsu_Click();
    void cmdDelShisetsu_Click();
    void cmdAddBuilding_Click();
    void cmdDelBuilding_Click();
    // The coordinate dialog under the box; its value, rounded to six decimals, into the box. `typed`:
    // the keys the user typed on with after the key that opened it, which the dialog takes first.
    void EditCoordinateByDialog(QLineEdit *box, const QString &typed = QString());

protected:
    void showFormRecord() override;
    void collectFormRecord() override;
    bool leaveFormField(QWidget *field) override;
    bool formEvent(QObject *watched, QEvent *event) override;
    // The edit modes leave the contract price and the facility page as they are.
    bool keptByEditModes(QWidget *field) const override;

private:
    void buildPage1(QWidget *page);
    void buildPage2(QWidget *page);
    void buildPage4(QWidget *page);
    void RebuildFacilityTabs();
    void ShowCurrentFacility();
    void ShowCurrentBuilding();
    static void setTabCount(QTabBar *bar, int count);
    // The facility or building box that has the focus kept into its record before another is shown.
    void keepFocusedBox();

    // F2 or Enter in a reference-point box opens the dialog once the keys already typed are read:
    // those typed on into the box go to the dialog, as a user typing the degrees at once means.
    void openCoordinateByKey(QLineEdit *box);

    KojiFacilityList facilities_;
    bool fillingTabs_ = false;
    frmInputCoordinate2 *coordinateInput_ = nullptr;
    QLineEdit *openingPoint_ = nullptr; // the box whose dialog is about to open
    QString typedWhileOpening_;
};

} // namespace dt
