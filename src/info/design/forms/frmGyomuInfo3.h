// The design-work information window of version 3 (業務情報): the June 2004 design-work standards and
// their April 2005 agricultural counterparts. Six pages over the design-work record: the work's name
// and period, the place with the geodetic system and the boundary boxes, the routes with their
// sub-tabs (the route page the construction form shows too), orderer and contractor, the work
// fields and keywords, and the reserve lines. The base window holds what both versions share.
#pragma once

#include "info/construction/forms/RoutePage.h"
#include "info/design/forms/frmGyomuInfoBase.h"

namespace dt {

class frmSelectRosen;

class frmGyomuInfo3 : public frmGyomuInfoBase, private RoutePageHost
{
    Q_OBJECT

public:
    // Builds the window and loads it from the information library's open project.
    explicit frmGyomuInfo3(QWidget *owner = nullptr);
    ~frmGyomuInfo3() override;

    QComboBox *cboTecrisVer = nullptr, *cboLand = nullptr;
    QPushButton *cmdAnkenNo = nullptr, *cmdResetKyokai = nullptr;
    QPushButton *cmdAddBunyaCode = nullptr, *cmdEditBunyaCode = nullptr, *cmdDelBunyaCode = nullptr;
    QPushButton *cmdAddKeyword = nullptr, *cmdEditKeyword = nullptr, *cmdDelKeyword = nullptr;
    RoutePage *routePage = nullptr;
    frmSelectRosen *rosenPicker() const { return rosenPicker_; }

    void cmdAnkenNo_Click();
    void cmdResetKyokai_Click();
    void cmdDelCode_Click(GyomuInfoModel::CodeGrid which);

protected:
    void buildPages(const QList<QWidget *> &pages) override;
    void showVersionRecord() override;
    void collectVersionRecord() override;
    bool versionFieldLeft(QWidget *field) override;
    QWidget *beforeBoundaryBoxes() const override;
    void applyRuleType() override;
    QList<QPushButton *> versionEditButtons() const override;
    bool showsLockedColours(QWidget *field) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // RoutePageHost
    void registerRouteField(QWidget *field, int help, int fieldNumber) override;
    QString convertRouteField(const QString &text, int fieldNumber) override;
    void routeFieldConverted() override { convertedWithNotes(); }
    void showPendingRouteNotice() override { showPendingNotice(); }
    void pickRoute() override;
    void routeShown() override { relockEditModes(); }
    // A route read in is a new route, as the add button makes it, with the code and name given.
    void AddReadInRoute(const QString &code, const QString &name) override;

    frmSelectRosen *rosenPicker_ = nullptr;
};

} // namespace dt
