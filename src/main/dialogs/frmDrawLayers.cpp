// The name's three parts are converted to half-width letters and digits even with automatic
// conversion off: a layer name with other characters would not be a layer name at all.
#include "dialogs/frmDrawLayers.h"

#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "common/basComboBox.h"
#include "common/basIMEMode.h"
#include "dialogs/CandidateLists.h"
#include "dialogs/DrawingSubLists.h"
#include "dialogs/DrawingValueRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace dt {

namespace {

// First hint line shared by the three boxes that make up the layer name.
const QString kLayerLead = QStringLiteral("新規レイヤ名を規則に沿って記入します。");

// Number of the candidate list for notes: 38 for folder type 0, 42 for the others. Filling the
// combo box and saving an accepted note both use it, so a note returns to the list it was offered
// from.
std::int32_t noteList(std::int32_t folderType) { return folderType == 0 ? 38 : 42; }

} // namespace

frmDrawLayer::frmDrawLayer(QWidget *parent) : frmFieldDialog(QStringLiteral("その他/新規レイヤのプロパティ"), 103, parent)
{
    setObjectName(QStringLiteral("frmDrawLayer"));
    cboLifeCycle_ = NewCandidateCombo(this, "cboLifeCycle", 1);
    cboObject_ = NewCandidateCombo(this, "cboObject", 4);
    cboConstituent_ = NewCandidateCombo(this, "cboConstituent", 4);
    cboNote_ = NewCandidateCombo(this, "cboNote", 254);
    // The name parts are codes of half-width letters and digits, so the input method is off for
    // them; the note is free Japanese text and gets it switched on.
    for (QComboBox *code : {cboLifeCycle_, cboObject_, cboConstituent_})
        SetImeMode(code, ImeDisable);
    SetImeMode(cboNote_, ImeOn);
    auto *nameLabel = new QLabel(QStringLiteral("新規レイヤ名(&L) :"), this);
    nameLabel->setBuddy(cboLifeCycle_);
    auto *noteLabel = new QLabel(QStringLiteral("新規レイヤ概要(&N):"), this);
    noteLabel->setBuddy(cboNote_);
    QGridLayout *g = fieldGrid();
    g->addWidget(nameLabel, 0, 0, 1, 5);
    g->addWidget(cboLifeCycle_, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("-"), this), 1, 1);
    g->addWidget(cboObject_, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("-"), this), 1, 3);
    g->addWidget(cboConstituent_, 1, 4);
    g->addWidget(noteLabel, 2, 0, 1, 5);
    g->addWidget(cboNote_, 3, 0, 1, 5);

    // The length given with each binding repeats the one its combo box was created with (1, 4, 4
    // and 254); change both together.
    bindField(cboLifeCycle_, {{kLayerLead, QStringLiteral("責任主体(S:測量, D:設計, C:施工, M:維持管理)を表す半角英字(1 文字)を記入します。")},
                              ConvertTypeOption::AlphabetNumberOnly, 1, true, true, false, true});
    bindField(cboObject_, {{kLayerLead, QStringLiteral("図面オブジェクトを表す半角英数字(4 文字以下)を記入します。(例: 図枠:TTL, 背景:BGD, 基準:MBK, 主構造物:STR, 副構造物:BYP, 材料表:MTR, 説明、着色:DCR)")},
                           ConvertTypeOption::AlphabetNumberOnly, 4, true, true, false, true});
    bindField(cboConstituent_, {{kLayerLead, QStringLiteral("作図要素を表す半角英数字(4 文字以下)を記入します。(例: 旗上げ: HTXT)")},
                                ConvertTypeOption::AlphabetNumberOnly, 4, true, true, false, true});
    bindField(cboNote_, {{QStringLiteral("新規レイヤに関する内容を記入します。")},
                         ConvertTypeOption::WideCharAlphabetNumber, 254, true, false, true, true});
    // Typing is reported by editTextChanged and a pick from the list by activated; OK has to
    // follow both.
    for (QComboBox *combo : {cboLifeCycle_, cboObject_, cboConstituent_, cboNote_}) {
        connect(combo, &QComboBox::editTextChanged, this, &frmDrawLayer::updateOKButton);
        connect(combo, &QComboBox::activated, this, &frmDrawLayer::updateOKButton);
    }
    // The folder type is already 0, but setFolderType has no early return, so this call does the
    // first filling of the lists.
    setFolderType(0);
    updateOKButton();
}

void frmDrawLayer::setFolderType(std::int32_t folderType)
{
    folderType_ = folderType;
    // The drawing standard decides only the object list, and the folder type itself the note list.
    // The life cycles and constituents are the same for every folder type.
    const std::int32_t standard = folderType == 0 ? GetDrawingSRule() : GetDrawingFRule();
    FillCombo(cboLifeCycle_, LayerLifeCycles());
    FillCombo(cboObject_, LayerObjects(standard));
    FillCombo(cboConstituent_, LayerConstituents());
    FillCombo(cboNote_, CandidateNames(noteList(folderType)));
    SetComboDropDownRows(cboObject_, 16);
    SetComboDropDownRows(cboConstituent_, 16);
    // Refilling can touch the combo texts that OK depends on, so its state is worked out again.
    updateOKButton();
}

QString frmDrawLayer::LayerName() const
{
    return JoinLayerName({cboLifeCycle_->currentText(), cboObject_->currentText(), cboConstituent_->currentText()});
}

// Splits the name into its three parts, the reverse of LayerName(). Each box takes its part as
// edit text, so a code that is not in the list is still shown.
void frmDrawLayer::setLayerName(const QString &name)
{
    const LayerNameParts parts = SplitLayerName(name);
    cboLifeCycle_->setEditText(parts.lifeCycle);
    cboObject_->setEditText(parts.object);
    cboConstituent_->setEditText(parts.constituent);
}

// Trimmed, so a note of nothing but spaces counts as empty both for the OK button and in
// checkValues.
QString frmDrawLayer::LayerNote() const { return cboNote_->currentText().trimmed(); }

void frmDrawLayer::setLayerNote(const QString &note) { cboNote_->setEditText(note); }

// The same two conditions as checkValues, but without messages, since it only decides whether OK
// is enabled.
bool frmDrawLayer::okAllowed() const { return !LayerName().isEmpty() && !LayerNote().isEmpty(); }

bool frmDrawLayer::checkValues()
{
    if (LayerName().isEmpty()) {
        warn(QStringLiteral("新規レイヤ名を入力して下さい。"));
        // The focus goes to the first empty part from left to right. If no part is empty, it stays
        // where it is.
        for (QComboBox *part : {cboLifeCycle_, cboObject_, cboConstituent_}) {
            if (part->currentText().isEmpty()) {
                part->setFocus();
                break;
            }
        }
        return false;
    }
    if (LayerNote().isEmpty()) {
        warn(QStringLiteral("新規レイヤ概要を入力して下さい。"));
        cboNote_->setFocus();
        return false;
    }
    return true;
}

QWidget *frmDrawLayer::refusedFocus() const { return cboLifeCycle_; }

// Adds the trimmed note to the candidates of the current folder type. As prepareItem sets the
// folder type each time, the list is read again before the dialog's next use.
void frmDrawLayer::accepted() { AddCandidateName(noteList(folderType_), LayerNote()); }

// ---- The list ------------------------------------------------------------------------------------

frmDrawLayers::frmDrawLayers(QWidget *parent) : frmDrawingSubList(LayerListSpec, parent)
{
    setObjectName(QStringLiteral("frmDrawLayers"));
}

frmFieldDialog *frmDrawLayers::createItemDialog() { return new frmDrawLayer(this); }

// The folder type comes first because it refills the combo boxes; name and note are set afterwards
// so that the refill cannot disturb them. Without a row, both are cleared for a new layer. The
// cast relies on createItemDialog making only frmDrawLayer dialogs.
void frmDrawLayers::prepareItem(frmFieldDialog *item, const SubListRow *row)
{
    auto *layer = static_cast<frmDrawLayer *>(item);
    layer->setFolderType(FolderType());
    layer->setLayerName(row ? row->column(0) : QString());
    layer->setLayerNote(row ? row->column(1) : QString());
}

// Name in column 0 and note in column 1, the order in which prepareItem reads them back.
QStringList frmDrawLayers::itemColumns(frmFieldDialog *item, const SubListRow *)
{
    auto *layer = static_cast<frmDrawLayer *>(item);
    return {layer->LayerName(), layer->LayerNote()};
}

} // namespace dt
