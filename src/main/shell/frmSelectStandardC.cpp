// The applied-standards dialog. The record is read when the dialog opens (and filled from the
// remembered default when it is still incomplete) and written only by OK; everything between is
// the boxes keeping each other and the preset box consistent.
#include "shell/frmSelectStandardC.h"

#include "common/RuntimeError.h"
#include "common/basComboBox.h"
#include "common/basErrTrap.h"
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/mdlDTHelp.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "platform/ui/PlainToolTip.h"
#include "shell/frmSelectStandardCModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dt {

namespace {

constexpr int kDropDownRows = 16;
constexpr long kHelpTopic = 303;
const QString kCommon = QStringLiteral("Common");

// Fills a box from a choice list, with the code as item data, so that the other methods work by
// code and never by position. The boxes are filled before the signals are connected, so filling
// starts no handler.
QComboBox *newCombo(QWidget *parent, const QList<StandardChoice> &choices)
{
    auto *box = new QComboBox(parent);
    for (const StandardChoice &c : choices)
        box->addItem(c.text, c.code);
    return box;
}

// A box without selection counts as code 0.
int codeOf(const QComboBox *box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData(kComboItemDataRole).toInt();
}

// Needed beside codeOf, because 0 is also a real code: the single item of the building 発注図 box has
// it, and a box without selection gives 0 too.
bool hasSelection(const QComboBox *box) { return box->currentIndex() >= 0; }

// Visible and enabled change together. cboIndex_Click relies on it: a disabled cboDrawings_ tells
// it that the building boxes are the ones shown.
void showBox(QComboBox *box, bool on)
{
    box->setVisible(on);
    box->setEnabled(on);
}

} // namespace

frmSelectStandardC::frmSelectStandardC(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectStandardC"));
    setWindowTitle(QStringLiteral("適用する要領・基準(案)の選択"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *header = new QLabel(QStringLiteral("要領・基準の選択"), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto *intro = new QLabel(QStringLiteral("適用する要領・基準の種類を一覧から選択してください。 "
                                            "どの要領・基準を適用するかは、工事・業務の契約時期や発注者との協議内容等によって異なります。"),
                             this);
    intro->setWordWrap(true);

    // The item data is the preset's number, which cboSetting_Click looks up. The last item is the
    // one matchPreset falls back to, so the order of the presets matters.
    cboSetting_ = new QComboBox(this);
    for (const StandardPreset &p : StandardPresets())
        cboSetting_->addItem(p.text, p.preset);
    auto *lblSetting = new QLabel(QStringLiteral("要領・基準(&E):"), this);
    lblSetting->setBuddy(cboSetting_);

    auto *frame = new QGroupBox(QStringLiteral("詳細設定 (※通常は変更する必要ありません)"), this);
    cboIndex_ = newCombo(frame, IndexStandardChoices());
    cboDrawings_ = newCombo(frame, DrawingStandardChoices());
    cboDrawingf_ = newCombo(frame, DrawingStandardChoices());
    cboBDrawings_ = newCombo(frame, BuildingDrawingSChoices());
    cboBDrawingf_ = newCombo(frame, BuildingDrawingFChoices());
    cboPhoto_ = newCombo(frame, PhotoStandardChoices());
    // The building boxes take the places of the civil drawing boxes, in the button-face colour.
    for (QComboBox *b : {cboBDrawings_, cboBDrawingf_}) {
        b->setBackgroundRole(QPalette::Button);
        showBox(b, false);
    }
    auto *grid = new QGridLayout(frame);
    const struct { const char16_t *label; QComboBox *box; QComboBox *twin; } rows[] = {
        {u"工事管理等(&K):", cboIndex_, nullptr},
        {u"発注図(&S):", cboDrawings_, cboBDrawings_},
        {u"完成図(&F):", cboDrawingf_, cboBDrawingf_},
        {u"写真管理(&P):", cboPhoto_, nullptr},
    };
    for (int r = 0; r < 4; ++r) {
        auto *label = new QLabel(QString::fromUtf16(rows[r].label), frame);
        label->setBuddy(rows[r].box);
        grid->addWidget(label, r, 0);
        grid->addWidget(rows[r].box, r, 1);
        // The twin shares the grid cell of the civil box. Just one of the two is visible at a
        // time, so the row doesn't move when the kind of works changes.
        if (rows[r].twin)
            grid->addWidget(rows[r].twin, r, 1);
    }
    grid->setColumnStretch(1, 1);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setDefault(true);
    auto *cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    auto *cmdHelp = new QPushButton(QStringLiteral("ヘルプ"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);

    auto *settingRow = new QHBoxLayout;
    settingRow->addWidget(lblSetting);
    settingRow->addWidget(cboSetting_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(intro);
    layout->addLayout(settingRow);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Runs after the boxes are filled, since the width of a drop-down depends on its items.
    for (QComboBox *b : {cboSetting_, cboIndex_, cboDrawings_, cboDrawingf_, cboBDrawings_, cboBDrawingf_, cboPhoto_}) {
        SetComboDropDownRows(b, kDropDownRows);
        FitComboDropDownWidth(b, this);
    }

    // The connections come after the filling and before Form_Load, which sets the boxes under
    // quiet_ and then needs the handlers' results.
    connect(cmdOK_, &QPushButton::clicked, this, &frmSelectStandardC::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectStandardC::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, kHelpTopic); });
    connect(cboSetting_, &QComboBox::currentIndexChanged, this, &frmSelectStandardC::cboSetting_Click);
    connect(cboIndex_, &QComboBox::currentIndexChanged, this, &frmSelectStandardC::cboIndex_Click);
    for (QComboBox *b : {cboDrawings_, cboDrawingf_, cboBDrawings_, cboBDrawingf_, cboPhoto_})
        connect(b, &QComboBox::currentIndexChanged, this, [this, b] { detailChanged(b); });

    Form_Load();
}

void frmSelectStandardC::Form_Load()
{
    // Shows the project's record. If one of the four choices has no matching item, the default
    // record is written and shown instead. The drawing boxes are tested through activeDrawingS and
    // activeDrawingF, so a building project isn't called incomplete for its hidden civil boxes.
    edit_ = false;
    ++quiet_;
    cboSetting_->setCurrentIndex(0);
    --quiet_;
    selectRecord();

    const bool incomplete = !hasSelection(cboIndex_) || !hasSelection(cboPhoto_) ||
                            !hasSelection(activeDrawingS()) || !hasSelection(activeDrawingF());
    if (incomplete) {
        // A new project's record is still zero: it gets the remembered default at once, so the
        // project has standards even when the user cancels.
        StandardTypes kept{};
        // When the record can't be read, kept stays all zero, and so do the four entries the
        // default table doesn't set.
        Ignoring([&] { kept = GetStandardTypes(); });
        // The last OK left its index code here. The other three codes come from the table row of
        // that index, not from their own remembered settings. With 6, the record gets index 6,
        // photo 9 and drawings 5 and 5.
        const int rule = ReadAppSettingLong(kCommon, QStringLiteral("DefRuleIndexC"), 6);
        const StandardTypes record = DefaultStandardTypes(rule, kept);
        // recordWritten_ is set inside the same block, so a write that throws leaves it false. The
        // boxes show the default either way.
        Ignoring([&] {
            SetStandardTypes(record);
            recordWritten_ = true;
        });
        selectRecord(record);
    }

    FitClientArea(this, 7290, 3540);
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmSelectStandardC::selectRecord()
{
    StandardTypes record{};
    try {
        record = GetStandardTypes();
    } catch (const RuntimeError &) {
        // No project open: the boxes show the remembered defaults and cannot be stored.
    }
    selectRecord(record);
}

void frmSelectStandardC::selectRecord(const StandardTypes &record)
{
    // The index goes first: its signal runs cboIndex_Click, which doesn't look at quiet_ and, when
    // leaving building works, fills the drawing boxes with a default. The record's own drawing
    // codes must come after that to win.
    ++quiet_;
    SelectComboByItemData(cboIndex_, record[standard::IndexC], -1);
    SelectComboByItemData(cboDrawings_, record[standard::DrawingS], -1);
    SelectComboByItemData(cboDrawingf_, record[standard::DrawingF], -1);
    SelectComboByItemData(cboPhoto_, record[standard::Photo], -1);
    --quiet_;
    // Selecting the index switches between the civil and the building drawing boxes even when the
    // index stayed the same item (the record of another kind of works may have been shown).
    cboIndex_Click();
}

// The kind of works is always derived from the index box and kept nowhere else, so it is right as
// soon as that box has changed.
bool frmSelectStandardC::isBuilding() const { return Guideline::OfIndexC(codeOf(cboIndex_)).IsBuildingWorks(); }
QComboBox *frmSelectStandardC::activeDrawingS() const { return isBuilding() ? cboBDrawings_ : cboDrawings_; }
QComboBox *frmSelectStandardC::activeDrawingF() const { return isBuilding() ? cboBDrawingf_ : cboDrawingf_; }

void frmSelectStandardC::cboSetting_Click()
{
    if (quiet_ > 0)
        return;
    // An item whose number has no preset gives null. The boxes then stay as they are, and just the
    // OK button and the preset match are worked out again.
    const StandardPreset *p = FindStandardPreset(cboSetting_->currentData(kComboItemDataRole).toInt());
    if (p) {
        ++quiet_;
        SelectComboByItemData(cboIndex_, p->index, -1);
        --quiet_;
        // Called directly because no signal comes when the index was already the selected one.
        // quiet_ is back at 0, so the match inside may move cboSetting_ while the boxes are half
        // set. That does no harm to the rest: p was fetched before, and the last detailChanged
        // matches again.
        cboIndex_Click();
        ++quiet_;
        // For building works cboIndex_Click has already chosen the single item of each drawing
        // box, so the preset's drawing codes aren't needed.
        if (!Guideline::OfIndexC(p->index).IsBuildingWorks()) {
            SelectComboByItemData(cboDrawings_, p->drawingS, -1);
            SelectComboByItemData(cboDrawingf_, p->drawingF, -1);
        }
        SelectComboByItemData(cboPhoto_, p->photo, -1);
        --quiet_;
    }
    detailChanged(cboPhoto_);
}

void frmSelectStandardC::cboIndex_Click()
{
    // Shows the drawing boxes that belong to the index. It acts on the state and not on the
    // change, so it can be called again for the same index without altering a civil choice.
    if (isBuilding()) {
        showBox(cboBDrawings_, true);
        showBox(cboBDrawingf_, true);
        cboBDrawings_->setCurrentIndex(0);
        cboBDrawingf_->setCurrentIndex(0);
        showBox(cboDrawings_, false);
        // Reached only when the building boxes were showing. A change from one civil index to
        // another leaves the chosen drawing standards alone.
        showBox(cboDrawingf_, false);
    } else if (!cboDrawings_->isEnabled()) {
        // Coming back from building works: the drawing boxes take the new index's own standard.
        showBox(cboDrawings_, true);
        showBox(cboDrawingf_, true);
        showBox(cboBDrawings_, false);
        showBox(cboBDrawingf_, false);
        // Both drawing boxes hold the same list of codes, so the one rule asked for DrawingS
        // serves both.
        const int drawing = DefaultDrawingRule(codeOf(cboIndex_), standard::DrawingS);
        ++quiet_;
        SelectComboByItemData(cboDrawings_, drawing, -1);
        SelectComboByItemData(cboDrawingf_, drawing, -1);
        --quiet_;
    }
    detailChanged(cboIndex_);
}

void frmSelectStandardC::detailChanged(QComboBox *box)
{
    if (quiet_ > 0)
        return;
    // The building boxes hold one item each and need no choice, so the index and the photo box
    // decide alone there.
    const bool drawingsChosen = isBuilding() || (hasSelection(cboDrawings_) && hasSelection(cboDrawingf_));
    cmdOK_->setEnabled(hasSelection(cboIndex_) && hasSelection(cboPhoto_) && drawingsChosen);
    box->setToolTip(ui::PlainToolTip(box->currentText()));
    matchPreset();
}

void frmSelectStandardC::matchPreset()
{
    // Unselected boxes enter as code 0. For building works the drawing codes are 0 and 9, taken
    // from the boxes shown.
    const int preset = MatchStandardPreset(codeOf(cboIndex_), codeOf(activeDrawingS()), codeOf(activeDrawingF()),
                                           codeOf(cboPhoto_));
    ++quiet_;
    // A combination without an item of its own selects the last one. quiet_ keeps cboSetting_Click
    // from applying the found preset back onto the boxes.
    SelectComboByItemData(cboSetting_, preset, cboSetting_->count() - 1);
    --quiet_;
    cboSetting_->setToolTip(ui::PlainToolTip(cboSetting_->currentText()));
}

void frmSelectStandardC::cmdOK_Click()
{
    StandardTypes record{};
    // Starts from the project's present record, because only four of its entries are set below and
    // the others must survive the write.
    Ignoring([&] { record = GetStandardTypes(); });
    const QString title = windowTitle();
    // Shows the message and moves the focus to the box at fault. It returns nothing, so "return
    // refuse(...)" leaves the slot with the dialog still open.
    auto refuse = [&](QComboBox *box, const QString &text) {
        ui::MsgBox(text, title, ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        box->setFocus();
    };

    if (!hasSelection(cboIndex_))
        return refuse(cboIndex_, QStringLiteral("工事管理等に使用する要領(案)を選択してください。"));
    WriteAppSetting(kCommon, QStringLiteral("DefRuleIndexC"), codeOf(cboIndex_));
    record[standard::IndexC] = codeOf(cboIndex_);
    // 0 and 9 are the codes of the two single building items. The remembered civil drawing
    // defaults aren't touched, so they are still there for the next civil project.
    if (isBuilding()) {
        record[standard::DrawingS] = 0;
        record[standard::DrawingF] = 9;
    } else {
        if (!hasSelection(cboDrawings_))
            return refuse(cboDrawings_, QStringLiteral("発注図に使用する基準(案)を選択してください。"));
        WriteAppSetting(kCommon, QStringLiteral("DefRuleDrawings"), codeOf(cboDrawings_));
        record[standard::DrawingS] = codeOf(cboDrawings_);
        if (!hasSelection(cboDrawingf_))
            return refuse(cboDrawingf_, QStringLiteral("完成図に使用する基準(案)を選択してください。"));
        WriteAppSetting(kCommon, QStringLiteral("DefRuleDrawingf"), codeOf(cboDrawingf_));
        record[standard::DrawingF] = codeOf(cboDrawingf_);
    }
    if (!hasSelection(cboPhoto_))
        return refuse(cboPhoto_, QStringLiteral("写真管理に使用する基準(案)を選択してください。"));
    WriteAppSetting(kCommon, QStringLiteral("DefRulePhoto"), codeOf(cboPhoto_));
    record[standard::Photo] = codeOf(cboPhoto_);

    try {
        SetStandardTypes(record);
    } catch (const RuntimeError &e) {
        // Not stored: OK must not report a change that the project does not hold.
        ReportRuntimeError(e);
        return;
    }
    // Set only after SetStandardTypes has returned, and before accept ends the dialog, so that a
    // caller reading Edit afterwards sees the stored state.
    edit_ = true;
    recordWritten_ = true;
    hide();
    accept();
}

void frmSelectStandardC::cmdCancel_Click()
{
    // recordWritten_ is left alone on purpose: opening the dialog may already have filled the
    // record, and cancelling doesn't take that back.
    edit_ = false;
    reject();
}

void frmSelectStandardC::closeEvent(QCloseEvent *event)
{
    edit_ = false;
    QDialog::closeEvent(event);
}

} // namespace dt
