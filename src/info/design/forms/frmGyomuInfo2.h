// The design-work information window of version 2 (業務情報): the design-work standards of August 2001
// and July 2003. Six pages over the design-work record: the work's name and addresses, the routes as a
// plain list with the period, the place with its one station and distance-marker range and the
// boundary boxes, orderer and contractor, the work fields and keywords (fixed rows, one choice button
// each), and the reserve lines. The base window holds what both versions share.
#pragma once

#include "info/design/forms/frmGyomuInfoBase.h"

#include <array>

namespace dt {

class frmSelectRosen;

class frmGyomuInfo2 : public frmGyomuInfoBase
{
    Q_OBJECT

public:
    // Builds the window and loads it from the information library's open project.
    explicit frmGyomuInfo2(QWidget *owner = nullptr);
    ~frmGyomuInfo2() override;

    QTableWidget *vfaGyomuRosen = nullptr;
    QPushButton *cmdAddRosen = nullptr, *cmdEditRosen = nullptr, *cmdDelRosen = nullptr;
    // txtPlacePSn, txtPlacePSm, txtPlacePEn, txtPlacePEm, txtPlaceMSn, txtPlaceMSm, txtPlaceMEn, txtPlaceMEm
    std::array<QLineEdit *, 8> placeBoxes{};
    QPushButton *cmdBunyaCode = nullptr, *cmdKeyword = nullptr;
    frmSelectRosen *rosenPicker() const { return rosenPicker_; }

    void cmdAddRosen_Click();
    void cmdEditRosen_Click();
    void cmdDelRosen_Click();
    // The pair into the route list unless listed already; the row becomes the current one.
    void AddRouteRow(const QString &code, const QString &name);

protected:
    void buildPages(const QList<QWidget *> &pages) override;
    void showVersionRecord() override;
    void collectVersionRecord() override;
    bool versionFieldLeft(QWidget *field) override;
    bool versionGridKey(QTableWidget *grid, QKeyEvent *key) override;
    void versionCellEdited(QTableWidget *grid, int row, int column) override;
    QWidget *beforeBoundaryBoxes() const override;
    QList<QPushButton *> versionEditButtons() const override
    {
        return {cmdAddRosen, cmdEditRosen, cmdDelRosen, cmdBunyaCode, cmdKeyword};
    }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A route read in is a row of the list, unless the list holds it.
    void AddReadInRoute(const QString &code, const QString &name) override { AddRouteRow(code, name); }
    void showRouteGrid(int current = -1);
    // Asks the route picker preset with `code` and `name`; false when nothing was chosen.
    bool pickRoute(const QString &code, const QString &name, QString &pickedCode, QString &pickedName);
    void placeBoxChanged(int index);

    frmSelectRosen *rosenPicker_ = nullptr;
};

} // namespace dt
