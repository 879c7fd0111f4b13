// The construction-information window of the civil 02 family (工事情報): the shared frame and fields of
// KojiInfoFormBase with the route name on the first page, and a place page of single values: the start
// and end station and distance marker in eight small boxes, the boundary boxes and the facility name.
#pragma once

#include "info/construction/forms/KojiInfoFormBase.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"

#include <array>

namespace dt {

class BoundaryBoxes;

class frmKojiInfoC2 : public KojiInfoFormBase
{
    Q_OBJECT

public:
    // Builds the window and loads it from the information library's open project.
    explicit frmKojiInfoC2(QWidget *owner = nullptr);
    ~frmKojiInfoC2() override;

    void setRuleType(std::int32_t ruleType) override;

    BoundaryTexts BoundaryBoxTexts() const;

    // ---- Controls of this form ---------------------------------------------------------------------
    QComboBox *cboKojiRosen = nullptr;
    // The station and distance-marker boxes: start number, start metres, end number, end metres of
    // the station (txtPlacePSn ... txtPlacePEm), then of the distance marker (txtPlaceMSn ... txtPlaceMEm).
    std::array<QLineEdit *, 8> placeBoxes{};
    std::array<QLineEdit *, kBoundaryBoxes> boundaryBoxes{};
    QPushButton *cmdRectService = nullptr, *cmdRectPaste = nullptr;
    QLabel *lblCaution = nullptr;
    QComboBox *cboShisetsuName = nullptr;

protected:
    void FillFixedLists() override { fillYearList(); }
    void showFormRecord() override;
    void collectFormRecord() override;
    bool leaveFormField(QWidget *field) override;
    bool leaveFocusedFormControl(QWidget *focused) override;
    bool formEvent(QObject *watched, QEvent *event) override;
    QString SaveQuestion() const override;
    QString formSaveRefusal() const override;
    void ShowCautions() override;
    QList<QPushButton *> formServiceButtons() const override { return {cmdRectService, cmdRectPaste}; }

private:
    void buildPage1(QWidget *page);
    void buildPage3(QWidget *page);
    int placeBoxIndex(const QObject *box) const;
    int placeBoxWidth(int index) const;
    void placeBoxEdited(int index);
    bool backspaceToPrevious(int index);

    BoundaryBoxes *boundary_ = nullptr;
};

} // namespace dt
