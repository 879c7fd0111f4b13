// What the three construction-information windows (工事情報: civil 03, civil 02, building works) have in
// common, built once: the frame (standard header, pages, description line, legend, CORINS/TECRIS, OK
// and Cancel), the fields every form shows (number, name, field and kind, the work-type grid with its
// picker, period, content and place, the orderer and contractor page with the orderer picker, the
// reserve lines), the address grid with its picker where a form has one, the field rules (description
// on entry, conversion on leaving), load, what OK saves, the cursor position and the edit modes; OK,
// Cancel and the close box are InfoDialog's. A form adds its own pages and fields and says where it differs.
#pragma once

#include "info/construction/forms/InfoDialog.h"
#include "info/construction/forms/InfoFormWidgets.h"
#include "info/construction/forms/InfoPickers.h"
#include "info/construction/kojiform/KojiInfoModel.h"
#include "info/construction/readin/KojiReadInForm.h"
#include "info/construction/record/KojiFieldItems.h"


class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace dt {

class frmSelectKosyu;

class KojiInfoFormBase : public InfoDialog, public KojiReadInForm
{
    Q_OBJECT
    Q_PROPERTY(int RuleType READ RuleType)

public:
    ~KojiInfoFormBase() override;

    // InfoForm
    void SetFocusPos(std::int32_t &position) override;

    std::int32_t RuleType() const { return model_.RuleType(); }
    KojiInfoModel &model() { return model_; }

    // ---- Controls every form has (named as the users' manuals name them) ---------------------------
    QLineEdit *txtStandardTypeName = nullptr;
    QTabWidget *tabMain = nullptr;
    QLabel *lblContexts = nullptr;
    QPushButton *cmdReadFileC = nullptr, *cmdReadFileT = nullptr;
    QComboBox *cboKojiNendo = nullptr; // the civil forms
    QLineEdit *txtKojiNo = nullptr, *txtKojiName = nullptr;
    QComboBox *cboKojiBunya = nullptr, *cboKojiGyosyu = nullptr;
    QTableWidget *vfaKojiKosyu = nullptr;
    QPushButton *cmdAddKosyu = nullptr, *cmdEditKosyu = nullptr, *cmdDelKosyu = nullptr;
    QTableWidget *vfaKojiAddress = nullptr; // the civil forms
    QPushButton *cmdAddAddress = nullptr, *cmdEditAddress = nullptr, *cmdDelAddress = nullptr;
    QDateEdit *dtpKojiBegin = nullptr, *dtpKojiEnd = nullptr;
    QPlainTextEdit *txtKojiNaiyo = nullptr;
    QComboBox *cboKojiPlace = nullptr;
    QCheckBox *chkUseKKOrderCode = nullptr;
    QLineEdit *txtOrderCodeKKC = nullptr, *txtOrderCodeNN = nullptr, *txtOrderCodeKKD = nullptr;
    QPushButton *cmdOrder = nullptr;
    QLineEdit *txtOrderL = nullptr, *txtOrderM = nullptr, *txtOrderS = nullptr;
    QLineEdit *txtOrderName = nullptr, *txtOrderChargeName = nullptr, *txtOrderChargeEmail = nullptr;
    QLabel *lblOrderChargeEmail = nullptr, *lblCompCode = nullptr;
    QComboBox *cboCompCode = nullptr, *cboCompName = nullptr;
    QLineEdit *txtCompNote = nullptr;
    QPlainTextEdit *txtKojiReserve = nullptr;

    // The pickers, made at their first use and kept while the window lives.
    frmSelectOrder *orderPicker() const { return pickers_.order(); }
    frmSelectNNOrder *nnOrderPicker() const { return pickers_.nnOrder(); }
    frmSelectKosyu *kosyuPicker() const { return kosyuPicker_; }
    frmSelectAddress *addressPicker() const { return pickers_.address(); }

    // The buttons' work, as their clicks run it (OK's deferred step as its timer runs it).
    void FinishKojiInfoSave() { SaveAndHide(); }
    void cmdOrder_Click();
    void cmdAddKosyu_Click();
    void cmdEditKosyu_Click();
    void cmdDelKosyu_Click();
    void cmdAddAddress_Click();
    void cmdEditAddress_Click();
    void cmdDelAddress_Click();
    // Reading the project's registration from a CORINS or TECRIS file, the same for every form.
    void ReadCorinsFile();
    void ReadTecrisFile();

    // KojiReadInForm: what the CORINS and TECRIS read-in put into the window. Only the civil 03 form
    // has routes to add.
    CheckListForm ReadInTargets() const override;
    QWidget *ReadInWindow() override { return this; }
    void ShowPendingNotice() override { showPendingNotice(); }
    void PutReadInText(const QString &control, const QString &text) override;
    void PutReadInDate(const QString &control, const QDate &date) override;
    void AddReadInWorkKind(const QString &kind, const QString &method) override;
    void AddReadInAddress(const QString &code, const QString &name) override;
    void AddReadInRoute(const QString &name) override { Q_UNUSED(name) }

protected:
    // The frame with its pages (captions in order); the form builds the pages, then calls Loaded.
    KojiInfoFormBase(KojiForm form, const QStringList &pageCaptions, QWidget *owner);

    // ---- Building the pages --------------------------------------------------------------------------
    QWidget *page(int index) const;
    static QLabel *label(const QString &text, QWidget *buddy, QWidget *parent, bool required = false)
    {
        return InfoLabel(text, buddy, parent, required);
    }
    static QPushButton *button(const QString &text, const char *name, QWidget *parent) { return InfoButton(text, name, parent); }
    static QLineEdit *lineEdit(const char *name, int maxLength, QWidget *parent) { return InfoLineEdit(name, maxLength, parent); }
    static QComboBox *comboBox(const char *name, QWidget *parent) { return InfoComboBox(name, parent, true); }
    static QTableWidget *grid(const char *name, int columns, QWidget *parent) { return InfoGrid(name, columns, parent); }
    // Key filters: a byte limit; digits (and the point) within a byte limit.
    static void limitBytes(QWidget *field, int limit) { LimitInfoFieldBytes(field, limit); }
    static void digitsBytes(QWidget *field, int limit, bool point);

    // The shared fields, each made on the page given, with their byte limits and wiring. The form
    // lays them out (the lay… helpers put the usual rows) and registers their numbers.
    void createYearBox(QWidget *page);
    // The order years: three before this year to three after it, none chosen.
    void fillYearList();
    void createNameFields(QWidget *page);
    void createKosyuGrid(QWidget *page, int column0Twips);
    void createAddressGrid(QWidget *page);
    void createPeriodFields(QWidget *page);
    // Work types at `row`: label, grid and its three buttons.
    void layKosyuGrid(QGridLayout *g, int row, QWidget *page);
    // Addresses at `row` under the caption ("住所情報(&J):", "施工場所(&J):").
    void layAddressGrid(QGridLayout *g, int row, QWidget *page, const QString &caption);
    // Begin, end, content and place from `row` on.
    void layPeriodFields(QGridLayout *g, int row, QWidget *page);
    // The orderer and contractor page: which labels carry the required colour.
    struct OrdererRequired
    {
        bool orderNames = true;   // 大分類, 中分類, 小分類
        bool ordererName = false; // 発注者名
        bool compCode = false;    // 請負者コード
    };
    void buildOrdererPage(QWidget *page, const OrdererRequired &required);
    void buildReservePage(QWidget *page);
    // The civil forms' page of the addresses (under `addressCaption`), the period, content and place;
    // the content is converted by `contentNumber` when it is left.
    void buildAddressPeriodPage(QWidget *page, const QString &addressCaption, int contentNumber);

    // A field's rules: its description, the number its text is converted by when it is left (0: not
    // converted; -1 passed through), whether entering it selects its text, whether a conversion with
    // notes starts the deferred notice.
    void registerField(QWidget *field, int description, int number, bool selectAll = false, bool notice = true)
    {
        fields_->Add(field, {description, number, selectAll, notice});
    }
    // The buttons that keep a pending conversion notice when they get the focus.
    void watchNoticeButtons(const QList<QPushButton *> &buttons) { InfoFieldEvents::WatchButtons(buttons, this); }

    // After the pages: sizes and places the window, fills the candidate lists, loads the record.
    void Loaded(int widthTwips, int heightTwips);

    // ---- What a form adds ----------------------------------------------------------------------------
    virtual void FillFixedLists() {}
    // The form's own controls shown from and kept into the record.
    virtual void showFormRecord() {}
    virtual void collectFormRecord() {}
    // Why the form's own controls cannot be saved as they stand (empty: they can); the save is then
    // refused with it.
    virtual QString formSaveRefusal() const { return QString(); }
    // A field the form leaves itself (true: handled).
    virtual bool leaveFormField(QWidget *field) { Q_UNUSED(field) return false; }
    // A grid other than the work types and addresses: a cell edited, the grid left.
    virtual void formGridEdited(QTableWidget *grid, int row, int column) { Q_UNUSED(grid) Q_UNUSED(row) Q_UNUSED(column) }
    virtual void formGridLeft(QTableWidget *grid) { Q_UNUSED(grid) }
    // An event of the form's own controls (true: eaten).
    virtual bool formEvent(QObject *watched, QEvent *event) { Q_UNUSED(watched) Q_UNUSED(event) return false; }
    // The caution lines refreshed after the load.
    virtual void ShowCautions() {}
    // What the edit modes lock beyond the fields of the form's item table and the shared buttons: the
    // form's own buttons that edit the record, its boundary-service buttons (IsPortal only), and
    // whether a locked field shows the locked colours now.
    virtual QList<QPushButton *> formEditButtons() const { return {}; }
    virtual QList<QPushButton *> formServiceButtons() const { return {}; }
    virtual bool showsLockedColours(QWidget *field) const { Q_UNUSED(field) return true; }
    // A field of the item table the modes leave as it is (the building-works form keeps its facility
    // page and contract price editable).
    virtual bool keptByEditModes(QWidget *field) const { Q_UNUSED(field) return false; }
    void ApplyEditModes() override;

    void showRecord();
    void collectRecord();
    void showKosyuGrid(int current = -1);
    void showAddressGrid(int current = -1);
    // A cell of a grid edited: converted and kept (the form's own grids through formGridEdited).
    void gridCellEdited(QTableWidget *grid, int row, int column);
    void applyOrderCodeBox();
    // The description line by the RuleType; entering a field sets the input method, leaving it
    // converts and keeps its text.
    std::optional<QString> fieldHelp(int description) const override;
    void fieldEntered(QWidget *field) override;
    void fieldLeft(QWidget *field) override;
    void setFocusTarget(QWidget *target) { focusTarget_ = target; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    // OK: the record goes into the project database and the typed values into the construction
    // candidates.
    bool SaveRecord(ui::Feedback &feedback) override;
    void KeepTypedValues() override;

    static QLineEdit *editOf(QWidget *field) { return InfoFieldEdit(field); }

    KojiInfoModel model_;
    bool fillingGrid_ = false;

private:
    void FillCandidateLists();
    void LoadKojiInfo();

    // The work-type picker under its grid, preset; none when its master does not open.
    frmSelectKosyu *openKosyuPicker(bool succession, const KosyuRow &preset);

    QList<QWidget *> pages_;

    InfoPickers pickers_{this};
    frmSelectKosyu *kosyuPicker_ = nullptr;
};

} // namespace dt
