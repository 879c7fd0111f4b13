// The window both design-work information windows (業務情報, versions 2 and 3) derive from: the frame
// with the applied standard, the pages and the help line, the footer with the read-in buttons, OK and
// Cancel; the fields every version has (registration, name, addresses, period, boundary boxes,
// facility, orderer and contractor, work content, field codes, keywords, outline, reserve); what
// happens when a field is entered and left, the pickers of those fields, the load and what OK saves
// over GyomuInfoModel, and the edit modes; OK, Cancel and the close box are InfoDialog's. A version
// builds its pages from the blocks here and adds what only it has.
#pragma once

#include "info/construction/forms/InfoDialog.h"
#include "info/construction/forms/InfoFormWidgets.h"
#include "info/construction/forms/InfoPickers.h"
#include "info/construction/record/KojiFieldItems.h"
#include "info/design/gyomuform/GyomuInfoModel.h"
#include "info/design/readin/GyomuReadInForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace dt {

class BoundaryBoxes;
class BunyaPickerForm;
class KeywordPickerForm;

class frmGyomuInfoBase : public InfoDialog, private GyomuReadInForm
{
    Q_OBJECT
    Q_PROPERTY(int RuleType READ RuleType)

public:
    ~frmGyomuInfoBase() override;

    // InfoForm
    void setRuleType(std::int32_t ruleType) override;
    void SetFocusPos(std::int32_t &position) override;

    std::int32_t RuleType() const { return model_.RuleType(); }
    GyomuInfoModel &model() { return model_; }

    // The twelve boundary boxes' texts (west, east, north, south; degrees, minutes, seconds) and the
    // caution line under them.
    BoundaryTexts BoundaryBoxTexts() const;
    void CheckBoundaryOrder();

    // ---- Controls (named as the users' manuals name them) ------------------------------------------
    QLineEdit *txtStandardTypeName = nullptr;
    QTabWidget *tabMain = nullptr;
    QLabel *lblContexts = nullptr;
    QPushButton *cmdReadFileT = nullptr, *cmdReadFileC = nullptr;
    QLineEdit *txtGyomuNo = nullptr, *txtGyomuCode = nullptr, *txtGyomuName = nullptr;
    QLabel *lblGyomuCode = nullptr;
    QTableWidget *vfaGyomuAddress = nullptr;
    QPushButton *cmdAddAddress = nullptr, *cmdEditAddress = nullptr, *cmdDelAddress = nullptr;
    QDateEdit *dtpGyomuBegin = nullptr, *dtpGyomuEnd = nullptr;
    std::array<QLineEdit *, kBoundaryBoxes> boundaryBoxes{}; // txtPlaceDWDo ... txtPlaceDSByou
    QPushButton *cmdRectService = nullptr, *cmdRectPaste = nullptr;
    QLabel *lblCaution = nullptr;
    QComboBox *cboShisetsuName = nullptr;
    QCheckBox *chkUseKKOrderCode = nullptr;
    QLineEdit *txtOrderCodeKKD = nullptr, *txtOrderCodeNN = nullptr;
    QPushButton *cmdOrder = nullptr;
    QLineEdit *txtOrderName = nullptr, *txtOrderChargeName = nullptr, *txtOrderChargeEmail = nullptr;
    QLabel *lblOrderChargeEmail = nullptr;
    QComboBox *cboCompCode = nullptr, *cboCompName = nullptr, *cboGyomuNaiyo = nullptr;
    QTableWidget *vfaBunyaCode = nullptr, *vfaKeyword = nullptr;
    QPlainTextEdit *txtGyomuGaiyo = nullptr, *txtGyomuReserve = nullptr;

    // The pickers, made at their first use and kept while the window lives.
    frmSelectAddress *addressPicker() const { return pickers_.address(); }
    frmSelectOrder *orderPicker() const { return pickers_.order(); }

    // The buttons' work, as their clicks run it (OK's deferred step as its timer runs it).
    void CommitAndSave() { SaveAndHide(); }
    void cmdReadFileT_Click();
    void cmdReadFileC_Click();
    void cmdOrder_Click();
    void cmdAddAddress_Click();
    void cmdEditAddress_Click();
    void cmdDelAddress_Click();
    // Each pick of the address picker in continuous mode.
    void mSelectAddr_Selected(const QString &code, const QString &name);
    // A field code or keyword picked (version 3's add, version 2's choice into the current row).
    void AddFieldCode(const QString &code);
    void AddKeyword(const QString &keyword);

protected:
    frmGyomuInfoBase(GyomuVersion version, QWidget *owner);

    // Builds the frame with the version's page captions, calls buildPages, then loads the window.
    void buildAndLoad(const QStringList &pageCaptions);
    // The version's pages, each page of tabMain given in order.
    virtual void buildPages(const QList<QWidget *> &pages) = 0;
    // What the version shows of the record beyond the common fields, and takes back before a save.
    virtual void showVersionRecord() {}
    virtual void collectVersionRecord() {}
    // A field only the version has was left: true when it was handled.
    virtual bool versionFieldLeft(QWidget *field) { Q_UNUSED(field); return false; }
    // A key in a grid only the version has: true when it was consumed.
    virtual bool versionGridKey(QTableWidget *grid, QKeyEvent *key) { Q_UNUSED(grid); Q_UNUSED(key); return false; }
    // A cell of a grid only the version has was edited.
    virtual void versionCellEdited(QTableWidget *grid, int row, int column) { Q_UNUSED(grid); Q_UNUSED(row); Q_UNUSED(column); }
    // The control before the west degrees box (Backspace in the empty box goes there), and the
    // fields the RuleType changes.
    virtual QWidget *beforeBoundaryBoxes() const = 0;
    virtual void applyRuleType() {}
    // What the edit modes lock beyond the fields of the version's item table and the shared buttons:
    // the version's own buttons that edit the record, and whether a locked field shows the locked
    // colours now.
    virtual QList<QPushButton *> versionEditButtons() const { return {}; }
    virtual bool showsLockedColours(QWidget *field) const { Q_UNUSED(field); return true; }
    void ApplyEditModes() override;

    // ---- Blocks of the pages ----------------------------------------------------------------------
    static QLabel *label(const QString &text, QWidget *buddy, QWidget *parent, bool required = false)
    {
        return InfoLabel(text, buddy, parent, required);
    }
    static QPushButton *button(const QString &text, const char *name, QWidget *parent) { return InfoButton(text, name, parent); }
    static QLineEdit *lineEdit(const char *name, int maxLength, QWidget *parent) { return InfoLineEdit(name, maxLength, parent); }
    static QComboBox *comboBox(const char *name, QWidget *parent, bool editable = true) { return InfoComboBox(name, parent, editable); }
    static QTableWidget *grid(const char *name, int columns, QWidget *parent) { return InfoGrid(name, columns, parent); }
    static QHBoxLayout *section(const QString &caption, QWidget *parent) { return InfoSection(caption, parent); }
    // A grid with its caption and buttons to its right.
    static QLayout *gridWithButtons(QLabel *caption, QTableWidget *grid, const QList<QPushButton *> &buttons);
    // The registration number, code and name rows (the code row's button, if any, beside its box).
    void buildNameRows(QGridLayout *g, int row, QWidget *page, const QString &numberCaption, int numberLength,
                       QPushButton *codeButton);
    // The address list with its three buttons; `required` marks its caption.
    QLayout *buildAddressBlock(QWidget *page, const QString &delCaption, bool required);
    // The two date pickers as two rows of `g`.
    void buildPeriodRows(QGridLayout *g, int row, QWidget *page);
    // The boundary boxes (the information forms' boundary widget with the version's layout) under
    // their caption, with the service, paste and no-area buttons and the caution line.
    QLayout *buildBoundaryBlock(QWidget *page, const BoundaryBoxLayout &layout);
    // The facility name row.
    QLayout *buildFacilityRow(QWidget *page);
    // The orderer and contractor page.
    void buildOrdererPage(QWidget *page, const QString &orderButtonCaption, const QString &compCodeCaption);
    // The work content, the field-code and keyword lists (with the buttons given) and the outline.
    void buildWorkPage(QWidget *page, const QList<QPushButton *> &bunyaButtons, const QList<QPushButton *> &keywordButtons);
    void buildReservePage(QWidget *page);

    // ---- Fields -----------------------------------------------------------------------------------
    // The field's help number, its field number (0: not converted when left) and whether entering
    // it selects its text.
    void registerField(QWidget *field, int help, int fieldNumber, bool selectAll = false)
    {
        fields_->Add(field, {help, fieldNumber, selectAll});
    }
    // The help line by the standard's family; entering a field sets the input method, leaving it
    // converts and keeps its text.
    std::optional<QString> fieldHelp(int help) const override;
    void fieldEntered(QWidget *field) override;
    void fieldLeft(QWidget *field) override;
    void showAddressGrid(int current = -1);
    void showCodeGrid(GyomuInfoModel::CodeGrid which, int current = -1);
    QTableWidget *codeGrid(GyomuInfoModel::CodeGrid which) const;
    // The code-list choice into a row (version 2's buttons, version 3's edit).
    void editCode(GyomuInfoModel::CodeGrid which, bool appendNew);
    void applyOrderCodeBox();

    bool eventFilter(QObject *watched, QEvent *event) override;
    // OK: a boundary box is left by the boxes, the question is the boundary ranges, the record goes
    // into the design-work data file and the typed values into the design-work candidates.
    bool leaveFocusedFormControl(QWidget *focused) override;
    QString SaveQuestion() const override;
    bool SaveRecord(ui::Feedback &feedback) override;
    void KeepTypedValues() override;

    GyomuInfoModel model_;
    BoundaryBoxes *boundary_ = nullptr;
    bool fillingGrid_ = false;
    BunyaPickerForm *bunyaPicker_ = nullptr;
    KeywordPickerForm *keywordPicker_ = nullptr;

private:
    // GyomuReadInForm: the read-in puts its values in place as the window's own commands do. The
    // version adds a route (AddReadInRoute) its own way.
    GyomuVersion ReadInVersion() const override { return model_.Version(); }
    QWidget *ReadInWindow() override { return this; }
    void ShowPendingNotice() override { showPendingNotice(); }
    QString ConvertReadInField(const QString &text, int field) override;
    void PutReadInText(const QString &control, const QString &text) override;
    void PutReadInDate(const QString &control, const QDate &date) override;
    void AddReadInAddress(const QString &code, const QString &name) override;
    bool SelectReadInWorkContent(const QString &name) override;
    void AddReadInFieldCode(const QString &code) override { AddFieldCode(code); }
    void AddReadInKeyword(const QString &keyword) override { AddKeyword(keyword); }

    void LoadMasterCombos();
    void LoadGyomuInfo();
    void showRecord();
    void collectRecord();
    void gridCellEdited(QTableWidget *grid, int row, int column);

    dao::DatabasePtr designDb_;
    bool sharedDb_ = false; // the information library's own connection: it closes it
    InfoPickers pickers_{this};
};

} // namespace dt
