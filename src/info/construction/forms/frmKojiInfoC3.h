// The construction-information window of the civil 03 family (工事情報): six pages over the project's
// construction record, the pickers beside the fields, the route page with its tabs and grids, the
// boundary boxes, and OK with its deferred save. Every rule lives in KojiInfoC3Model and the input
// rules beside it; the window shows what the model holds, hands it the user's changes, and speaks.
#pragma once

#include "info/construction/component/InfoForm.h"
#include "info/construction/kojiform/KojiInfoC3Model.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace dt {

class BoundaryBoxes;
class frmInputSokuten;
class frmSelectAddress;
class frmSelectKosyu;
class frmSelectNNOrder;
class frmSelectOrder;
class frmSelectRosen;

class frmKojiInfoC3 : public QDialog, public InfoForm
{
    Q_OBJECT
    Q_PROPERTY(int RuleType READ RuleType)
    Q_PROPERTY(bool Edit READ Edit)

public:
    // Builds the window and loads it from the information library's open project.
    explicit frmKojiInfoC3(QWidget *owner = nullptr);
    ~frmKojiInfoC3() override;

    // InfoForm
    QDialog *Window() override { return this; }
    void setRuleType(std::int32_t ruleType) override;
    void SetFocusPos(std::int32_t &position) override;
    // With a 1-based route number: that route's tab is chosen when the item is on the route page.
    void SetFocusPos(std::int32_t position, int route);

    std::int32_t RuleType() const { return model_.RuleType(); }
    bool Edit() const { return edit_; }
    bool ReadOnly() const { return false; }
    bool IsPortal() const { return false; }
    KojiInfoC3Model &model() { return model_; }

    // What the deferred save and the range question see: the twelve boundary boxes' texts.
    BoundaryTexts BoundaryBoxTexts() const;
    // Refreshes the caution line from the boxes.
    void ShowBoundaryCaution();

    // ---- Controls (named as the users' manuals name them) ------------------------------------------
    QLineEdit *txtStandardTypeName = nullptr;
    QTabWidget *tabMain = nullptr;
    QLabel *lblContexts = nullptr;
    QPushButton *cmdReadFileC = nullptr, *cmdReadFileT = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;

    // 工事件名等1
    QComboBox *cboKojiNendo = nullptr;
    QLabel *lblKojiNo = nullptr;
    QLineEdit *txtKojiNo = nullptr;
    QPushButton *cmdAnkenNo = nullptr;
    QLineEdit *txtKojiName = nullptr;
    QComboBox *cboCorinsVer = nullptr, *cboKojiBunya = nullptr, *cboKojiGyosyu = nullptr;
    QTableWidget *vfaKojiKosyu = nullptr;
    QPushButton *cmdAddKosyu = nullptr, *cmdEditKosyu = nullptr, *cmdDelKosyu = nullptr;
    // 工事件名等2
    QTableWidget *vfaKojiAddress = nullptr;
    QPushButton *cmdAddAddress = nullptr, *cmdEditAddress = nullptr, *cmdDelAddress = nullptr;
    QDateEdit *dtpKojiBegin = nullptr, *dtpKojiEnd = nullptr;
    QPlainTextEdit *txtKojiNaiyo = nullptr;
    QComboBox *cboKojiPlace = nullptr;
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
    // 発注者/請負者
    QCheckBox *chkUseKKOrderCode = nullptr;
    QLineEdit *txtOrderCodeKKC = nullptr, *txtOrderCodeNN = nullptr, *txtOrderCodeKKD = nullptr;
    QPushButton *cmdOrder = nullptr;
    QLineEdit *txtOrderL = nullptr, *txtOrderM = nullptr, *txtOrderS = nullptr;
    QLineEdit *txtOrderName = nullptr, *txtOrderChargeName = nullptr, *txtOrderChargeEmail = nullptr;
    QLabel *lblOrderChargeEmail = nullptr, *lblCompCode = nullptr;
    QComboBox *cboCompCode = nullptr, *cboCompName = nullptr;
    QLineEdit *txtCompNote = nullptr;
    // その他
    QPlainTextEdit *txtKojiReserve = nullptr;

    // The pickers, made at their first use and kept while the window lives.
    frmSelectOrder *orderPicker() const { return orderPicker_; }
    frmSelectNNOrder *nnOrderPicker() const { return nnOrderPicker_; }
    frmSelectKosyu *kosyuPicker() const { return kosyuPicker_; }
    frmSelectAddress *addressPicker() const { return addressPicker_; }
    frmSelectRosen *rosenPicker() const { return rosenPicker_; }
    frmInputSokuten *stationInput() const { return stationInput_; }

    // The buttons' work, as their clicks run it.
    void cmdOK_Click();
    void FinishKojiInfoSave();
    void cmdCancel_Click();
    void cmdOrder_Click();
    void cmdAnkenNo_Click();
    void cmdAddKosyu_Click();
    void cmdEditKosyu_Click();
    void cmdDelKosyu_Click();
    void cmdAddAddress_Click();
    void cmdEditAddress_Click();
    void cmdDelAddress_Click();
    void cmdResetKyokai_Click();
    void cmdAddRosen_Click();
    void cmdDelRosen_Click();
    void cmdEditRosen_Click();
    void cmdAddCode_Click(KojiInfoC3Model::CodeList which);
    void cmdDelCode_Click(KojiInfoC3Model::CodeList which);
    void cmdAddRange_Click(RangeKind kind);
    void cmdDelRange_Click(RangeKind kind);
    // The station dialog's answer for the current cell of the kind's grid.
    void StationEntered(RangeKind kind, const QString &part1, const QString &part2, int length1, int length2);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    // A field's rules: its description, the item its text is converted by when it is left (0: not
    // converted; -1 passed through), whether entering it selects its text.
    struct FieldRule
    {
        int description = 0;
        int item = 0;
        bool selectAll = false;
    };

    void buildPage1(QWidget *page);
    void buildPage2(QWidget *page);
    void buildPage3(QWidget *page);
    void buildPage4(QWidget *page);
    void buildPage5(QWidget *page);
    void buildPage6(QWidget *page);
    void buildFooter(QWidget *panel);

    void registerField(QWidget *field, int description, int item, bool selectAll = false);
    void fieldEntered(QWidget *field);
    void fieldLeft(QWidget *field);
    void gridLeft(QTableWidget *grid);
    // Starts the deferred conversion notice when the last conversion left notes.
    void convertedWithNotes();
    void showPendingNotice();
    void storePendingNotice();

    void FillFixedLists();
    void FillCandidateLists();
    void LoadKojiInfo();
    void showRecord();
    void collectRecord();
    void showKosyuGrid(int current = -1);
    void showAddressGrid(int current = -1);
    void showRouteTabs();
    void ShowRouteInfo(int index);
    void ResetRouteDetail(bool enable);
    void storeRouteDetail();
    void showCodeGrid(KojiInfoC3Model::CodeList which);
    void storeCodeGrid(KojiInfoC3Model::CodeList which);
    bool routeGridKey(QTableWidget *grid, QKeyEvent *key);
    void showRangeGrid(RangeKind kind);
    void storeRangeGrid(RangeKind kind);
    void ShowLRCodeName(int row);
    void OpenStationInput(RangeKind kind);
    void applyOrderCodeBox();
    void placePicker(QWidget *picker, QTableWidget *grid);
    void gridCellEdited(QTableWidget *grid, int row, int column);

    KojiInfoC3Model model_;
    BoundaryBoxes *boundary_ = nullptr;
    QHash<QWidget *, FieldRule> fields_;
    bool edit_ = false;
    bool pendingNotice_ = false;
    bool fillingGrid_ = false;
    QPointer<QWidget> focusTarget_;
    QTimer *Timer = nullptr;
    QTimer *tmrConvStringMessage = nullptr;

    frmSelectOrder *orderPicker_ = nullptr;
    frmSelectNNOrder *nnOrderPicker_ = nullptr;
    frmSelectKosyu *kosyuPicker_ = nullptr;
    frmSelectAddress *addressPicker_ = nullptr;
    frmSelectRosen *rosenPicker_ = nullptr;
    frmInputSokuten *stationInput_ = nullptr;
};

} // namespace dt
