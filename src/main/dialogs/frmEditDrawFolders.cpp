// A sub-folder name is a folder name on the delivery medium: the characters a file name cannot hold
// are dropped as they are typed, and the name is cut to eight half-width characters when left.
#include "dialogs/frmEditDrawFolders.h"

#include "common/basFileIO.h"
#include "common/basIMEMode.h"
#include "common/basStandardCtrl.h"
#include "database/mdlMasterDB.h"
#include "dialogs/CandidateLists.h"
#include "dialogs/SubFolderRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace dt {

// Two editable combo boxes hold one sub-folder's name and its description, and a list dialog opens
// that item dialog for its rows. Picking a name from the candidates passes its index on to the
// description box, so the two are chosen as a pair. The folder type decides which candidates and
// which list layout are used; the list hands its own type to the item dialog before the texts of a
// row. Confirmed pairs go back into the candidate list they were offered from.
frmEditDrawFolder::frmEditDrawFolder(QWidget *parent) : frmFieldDialog(QStringLiteral("サブフォルダのプロパティ"), 200, parent)
{
    setObjectName(QStringLiteral("frmEditDrawFolder"));
    cboName_ = NewCandidateCombo(this, "cboName", 8);
    cboNote_ = NewCandidateCombo(this, "cboNote", 254);
    SetImeMode(cboName_, ImeOff);
    SetImeMode(cboNote_, ImeOn);
    AttachKeyFilter(cboName_->lineEdit(), [](QLineEdit *, int &key) { key = FilterFileNameKey(key, true); });
    auto *nameLabel = new QLabel(QStringLiteral("サブフォルダ名称(&N):"), this);
    nameLabel->setBuddy(cboName_);
    auto *noteLabel = new QLabel(QStringLiteral("サブフォルダ名称の概要(&S):"), this);
    noteLabel->setBuddy(cboNote_);
    fieldGrid()->addWidget(nameLabel, 0, 0);
    fieldGrid()->addWidget(cboName_, 1, 0);
    fieldGrid()->addWidget(noteLabel, 2, 0);
    fieldGrid()->addWidget(cboNote_, 3, 0);
    bindField(cboName_, {{QStringLiteral("半角英数字, 8 文字以内"), QStringLiteral("作成するサブフォルダ名を記入します。"),
                          QStringLiteral("重複した名称は使用できません。")},
                         ConvertTypeOption::AlphabetNumberOnly, 8, true, false, true, true});
    // The limit counts bytes: 127 full-width characters at two bytes each make the 254 given here
    // and to the combo above.
    bindField(cboNote_, {{QStringLiteral("全角文字＋半角英数字, 127 文字以内"), QStringLiteral("サブフォルダの概要を具体的に記入します")},
                         ConvertTypeOption::WideCharAlphabetNumber, 254, true, false, true, true});
    // OK is judged after the description has followed the name, as okAllowed looks at both texts.
    connect(cboName_, &QComboBox::activated, this, [this](int index) {
        FollowPairedEntry(cboNote_, index);
        updateOKButton();
    });
    for (QComboBox *combo : {cboName_, cboNote_}) {
        connect(combo, &QComboBox::editTextChanged, this, &frmEditDrawFolder::updateOKButton);
        connect(combo, &QComboBox::activated, this, &frmEditDrawFolder::updateOKButton);
    }
    // setFolderType returns early for the type already held, so the candidates of the initial type
    // 0 have to be loaded here.
    fillCandidates();
    updateOKButton();
}

void frmEditDrawFolder::fillCandidates()
{
    FillPairedCombos(cboName_, cboNote_, CandidatePairs(DrawFolderCandidateList(folderType_)));
}

void frmEditDrawFolder::setFolderType(std::int32_t folderType)
{
    if (folderType == folderType_)
        return;
    folderType_ = folderType;
    fillCandidates();
}

// Trimmed, so a name of blanks alone counts as empty in okAllowed and checkValues.
QString frmEditDrawFolder::SubFolderName() const { return cboName_->currentText().trimmed(); }
void frmEditDrawFolder::setSubFolderName(const QString &name) { cboName_->setEditText(name); }
QString frmEditDrawFolder::SubFolderNote() const { return cboNote_->currentText().trimmed(); }
void frmEditDrawFolder::setSubFolderNote(const QString &note) { cboNote_->setEditText(note); }

bool frmEditDrawFolder::okAllowed() const { return !SubFolderName().isEmpty() && !SubFolderNote().isEmpty(); }

// Makes the same two tests as okAllowed, but tells the user which text is missing and puts the
// focus there; the name comes first when both are empty.
bool frmEditDrawFolder::checkValues()
{
    if (SubFolderName().isEmpty()) {
        warn(QStringLiteral("サブフォルダ名称を入力して下さい。"));
        cboName_->setFocus();
        return false;
    }
    if (SubFolderNote().isEmpty()) {
        warn(QStringLiteral("サブフォルダ名称の概要を入力して下さい。"));
        cboNote_->setFocus();
        return false;
    }
    return true;
}

// Uses the same list key as fillCandidates, so the pair is added to the candidates of the folder
// type being edited.
void frmEditDrawFolder::accepted()
{
    AddDrawingUserName(DrawFolderCandidateList(folderType_), SubFolderName(), SubFolderNote(), 1);
}

// ---- The list ------------------------------------------------------------------------------------

frmEditDrawFolders::frmEditDrawFolders(QWidget *parent) : frmSubList(parent)
{
    setObjectName(QStringLiteral("frmEditDrawFolders"));
    setSpec(DrawFolderListSpec(folderType_));
}

void frmEditDrawFolders::setFolderType(std::int32_t folderType)
{
    if (folderType == folderType_)
        return;
    folderType_ = folderType;
    setSpec(DrawFolderListSpec(folderType_));
}

frmFieldDialog *frmEditDrawFolders::createItemDialog() { return new frmEditDrawFolder(this); }

// The type goes first, so that the texts are set after the combos have been refilled. Without a
// row both texts are set empty, which clears what an earlier item may have left.
void frmEditDrawFolders::prepareItem(frmFieldDialog *item, const SubListRow *row)
{
    auto *folder = static_cast<frmEditDrawFolder *>(item);
    folder->setFolderType(folderType_);
    folder->setSubFolderName(row ? row->column(0) : QString());
    folder->setSubFolderNote(row ? row->column(1) : QString());
}

QStringList frmEditDrawFolders::itemColumns(frmFieldDialog *item, const SubListRow *)
{
    // The cast relies on createItemDialog making this class. Name then description is the column
    // order that prepareItem reads back.
    auto *folder = static_cast<frmEditDrawFolder *>(item);
    return {folder->SubFolderName(), folder->SubFolderNote()};
}

} // namespace dt
