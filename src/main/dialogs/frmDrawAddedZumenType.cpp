// The pair goes into the folder's master list with OK: a new mark is added, a known one gets the
// summary entered here.
#include "dialogs/frmDrawAddedZumenType.h"

#include "common/basFileIO.h"
#include "common/basIMEMode.h"
#include "common/basStandardCtrl.h"
#include "database/mdlMasterDB.h"
#include "dialogs/CandidateLists.h"
#include "dialogs/DrawingValueRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace dt {

namespace {

// The mark and the summary are two editable combos filled as pairs from one candidate list, number
// 37 for folder type 0 and 41 for any other. Picking a mark brings its summary along, and OK needs
// both values. After OK, accepted hands the pair to AddDrawingUserName under the same list number
// that filled the combos, so the folder type must be set before the user works in the dialog.
std::int32_t pairList(std::int32_t folderType) { return folderType == 0 ? 37 : 41; }

} // namespace

frmDrawAddedZumenType::frmDrawAddedZumenType(QWidget *parent) : frmFieldDialog(QStringLiteral("追加図面種類"), 100, parent)
{
    setObjectName(QStringLiteral("frmDrawAddedZumenType"));
    cboMark_ = NewCandidateCombo(this, "cboMark", 8);
    cboSummary_ = NewCandidateCombo(this, "cboSummary", 254);
    SetImeMode(cboMark_, ImeOff);
    SetImeMode(cboSummary_, ImeOn);
    // The filter replaces the key in place, so a typed character passes the file name rule before
    // it reaches the box.
    AttachKeyFilter(cboMark_->lineEdit(), [](QLineEdit *, int &key) { key = FilterFileNameKey(key, true); });
    auto *markLabel = new QLabel(QStringLiteral("追加図面種類(略語)(&M):"), this);
    markLabel->setBuddy(cboMark_);
    auto *summaryLabel = new QLabel(QStringLiteral("追加図面種類(概要)(&S):"), this);
    summaryLabel->setBuddy(cboSummary_);
    fieldGrid()->addWidget(markLabel, 0, 0);
    fieldGrid()->addWidget(cboMark_, 1, 0);
    fieldGrid()->addWidget(summaryLabel, 2, 0);
    fieldGrid()->addWidget(cboSummary_, 3, 0);
    bindField(cboMark_, {{QStringLiteral("半角英数字, 2 文字"), QStringLiteral("基準(案)で定義していない図面種類を追加する場合に記入します"),
                          QStringLiteral("ただし、同一工種内での重複は認められていないません")},
                         ConvertTypeOption::AlphabetNumber, 2, true, true, true, true});
    bindField(cboSummary_, {{QStringLiteral("全角文字＋半角英数字, 127 文字以内"), QStringLiteral("追加図面種類の概要を具体的に記入します")},
                            ConvertTypeOption::WideCharAlphabetNumber, 254, true, false, true, true});
    // Connected to activated, which setEditText does not emit, so a mark set by the program leaves
    // the summary alone. The summary is brought along first, so the OK test sees the new pair.
    connect(cboMark_, &QComboBox::activated, this, [this](int index) {
        FollowPairedEntry(cboSummary_, index);
        updateOKButton();
    });
    connect(cboMark_, &QComboBox::editTextChanged, this, &frmDrawAddedZumenType::updateOKButton);
    connect(cboSummary_, &QComboBox::editTextChanged, this, &frmDrawAddedZumenType::updateOKButton);
    connect(cboSummary_, &QComboBox::activated, this, &frmDrawAddedZumenType::updateOKButton);
    // folderType_ is still 0 here, so the dialog starts with list 37.
    FillPairedCombos(cboMark_, cboSummary_, CandidatePairs(pairList(folderType_)));
    updateOKButton();
}

void frmDrawAddedZumenType::setFolderType(std::int32_t folderType)
{
    // The combos already hold this type's pairs, from the constructor or an earlier call;
    // returning here leaves them and their text untouched.
    if (folderType == folderType_)
        return;
    folderType_ = folderType;
    FillPairedCombos(cboMark_, cboSummary_, CandidatePairs(pairList(folderType_)));
}

// The dt:: is needed: inside the class the plain name finds this member, which takes no argument.
// A typed "A" reads back as "A" and a blank, "ABC" as "AB".
QString frmDrawAddedZumenType::AddedZumenTypeMark() const { return dt::AddedZumenTypeMark(cboMark_->currentText()); }
void frmDrawAddedZumenType::setAddedZumenTypeMark(const QString &mark) { cboMark_->setEditText(mark); }
QString frmDrawAddedZumenType::AddedZumenTypeSummary() const { return cboSummary_->currentText(); }
void frmDrawAddedZumenType::setAddedZumenTypeSummary(const QString &summary) { cboSummary_->setEditText(summary); }

bool frmDrawAddedZumenType::okAllowed() const
{
    // The mark is padded to two characters, so without the trim an empty box would give two blanks
    // and pass as filled.
    return !AddedZumenTypeMark().trimmed().isEmpty() && !AddedZumenTypeSummary().isEmpty();
}

bool frmDrawAddedZumenType::checkValues()
{
    // The checks go from top to bottom and stop at the first missing value, so the user gets one
    // message and the focus lands on that box.
    if (AddedZumenTypeMark().trimmed().isEmpty()) {
        warn(QStringLiteral("追加図面種類(略語)を入力して下さい。"));
        cboMark_->setFocus();
        return false;
    }
    if (AddedZumenTypeSummary().isEmpty()) {
        warn(QStringLiteral("追加図面種類(概要)を入力して下さい。"));
        cboSummary_->setFocus();
        return false;
    }
    return true;
}

void frmDrawAddedZumenType::accepted()
{
    // The padding is taken off for the master list: a one-letter mark goes there as "A", while the
    // getter still returns it with its blank.
    AddDrawingUserName(pairList(folderType_), AddedZumenTypeMark().trimmed(), AddedZumenTypeSummary(), 1);
}

} // namespace dt
