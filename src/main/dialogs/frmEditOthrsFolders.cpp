// A row keeps its naming columns unless the user touched the naming rule in the item dialog, so
// renaming a sub-folder never resets a rule set before.
#include "dialogs/frmEditOthrsFolders.h"

#include "common/basFileIO.h"
#include "common/basIMEMode.h"
#include "common/basStandardCtrl.h"
#include "common/mdlValueRules.h"
#include "database/mdlMasterDB.h"
#include "dialogs/CandidateLists.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/SubFolderRules.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace dt {

namespace {

// Lets the user edit a list of ORGnnn sub-folders, the properties of one of them, and the rule
// that builds its output file names. The list copies a row into the item dialog through
// prepareItem and reads it back through itemColumns. The item dialog in turn passes its naming
// values to the rule dialog and takes them back only when that one was left with OK. A flag in the
// item dialog records whether the naming was touched by the user and decides whether the row's
// naming columns are written.
const QString kHint = QStringLiteral(" ヒント ");
const QString kNoNeedToChange = QStringLiteral("※発注者からの指示などが特にない場合は、変更する必要はありません");

// The index of an entry equals its number of digits, from 0 for none to 3, so the getters and
// setters of the rule dialog use the index as the value. Adding or moving an entry would change
// what they return.
QComboBox *digitsList(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems({QStringLiteral("(なし)"), QStringLiteral("1桁"), QStringLiteral("2桁"), QStringLiteral("3桁")});
    return combo;
}

} // namespace

// ---- The own naming rule --------------------------------------------------------------------------

frmEditOthrsFile::frmEditOthrsFile(QWidget *parent)
    : frmFieldDialog(QStringLiteral("オリジナルファイル名（出力ファイル名）の設定"), 0, parent, kHint)
{
    setObjectName(QStringLiteral("frmEditOthrsFile"));
    cmdHelp()->hide();
    txtStr1_ = NewTextBox(this, "txtStr1", 8);
    SetImeMode(txtStr1_, ImeDisable);
    // The filter changes the key in place through the reference, before it becomes text in the
    // box.
    AttachKeyFilter(txtStr1_, [](QLineEdit *, int &key) { key = OthrsLeadingKey(char16_t(key)); });
    // Made in the order they stand in the name, which the tab keys follow.
    cboFolderNo_ = digitsList(this, "cboFolderNo");
    chkStr2_ = new QCheckBox(QStringLiteral("アンダーライン ( _ )で区切る"), this);
    chkStr2_->setObjectName(QStringLiteral("chkStr2"));
    cboFileNo_ = digitsList(this, "cboFileNo");
    lblPreview_ = new QLabel(this);
    lblPreview_->setObjectName(QStringLiteral("lblPreview"));
    lblPreview_->setTextFormat(Qt::PlainText);
    lblPreview_->setStyleSheet(QStringLiteral("color: blue;"));
    auto *cmdReset = new QPushButton(QStringLiteral("全て初期化"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    // Push buttons in a dialog are auto-default unless told otherwise. Turned off here, Enter does
    // not start the reset when this button has the focus.
    cmdReset->setAutoDefault(false);

    QGridLayout *g = fieldGrid();
    g->addWidget(new QLabel(QStringLiteral("サブフォルダに出力されるオリジナルファイル名を設定します"), this), 0, 0, 1, 7);
    const auto framed = [this](const QString &caption, QWidget *w) {
        auto *box = new QGroupBox(caption, this);
        auto *l = new QVBoxLayout(box);
        l->addWidget(w);
        return box;
    };
    g->addWidget(framed(QStringLiteral("先頭文字"), txtStr1_), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("＋"), this), 1, 1);
    g->addWidget(framed(QStringLiteral("フォルダ番号"), cboFolderNo_), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("＋"), this), 1, 3);
    g->addWidget(framed(QStringLiteral("区切文字"), chkStr2_), 1, 4);
    g->addWidget(new QLabel(QStringLiteral("＋"), this), 1, 5);
    g->addWidget(framed(QStringLiteral("ファイル連番"), cboFileNo_), 1, 6);
    // The start values use the whole limit: "ORG" (3), two digits, "_" (1) and two digits make 8
    // characters.
    g->addWidget(new QLabel(QStringLiteral("※組み合わせ後、8文字以内になるように設定してください。"), this), 2, 0, 1, 7);
    g->addWidget(framed(QStringLiteral("出力ファイル名の例"), lblPreview_), 3, 0, 1, 5);
    g->addWidget(cmdReset, 3, 5, 1, 2);

    const QString noDigits = QStringLiteral("※桁が足りず表示できない場合は、アルファベットに変換して対応します。");
    // The values after the description are type, bytes, convert, force, notice and selectAll, in
    // the order of FieldRule. Here the text is converted when the focus leaves, not forced when
    // automatic conversion is off, and followed by a notice if there are messages. The empty
    // string puts a blank line in the description.
    bindField(txtStr1_, {{QStringLiteral("ファイル名に付ける頭文字を半角英数大文字で入力します。"), QString(), kNoNeedToChange},
                         ConvertTypeOption::UCAlphabetNumber, 8, true, false, true, true});
    // Only a description is given, so convert stays false and leaving the list does not alter its
    // value.
    bindField(cboFolderNo_, {{QStringLiteral("ファイル名に付けるフォルダ番号の表示桁数を指定します。"),
                              QStringLiteral("フォルダ番号は、サブフォルダ名が「ORG001」の場合、「001」を差します。"), QString(), noDigits}});
    bindField(chkStr2_, {{QStringLiteral("フォルダ番号とファイル連番の間に区切り文字のアンダーライン（ _ ）を"), QStringLiteral("付けます")}});
    bindField(cboFileNo_, {{QStringLiteral("ファイル名に付けるファイルの連番の表示桁数を指定します。"),
                            QStringLiteral("フォルダ内に保存されるファイルに連番を付加します。"), QString(), noDigits}});
    // Follows typing only. Text set by code while the box has no focus or the dialog is hidden
    // does not refresh the example, so such code calls refreshPreview itself.
    connect(txtStr1_, &QLineEdit::textChanged, this, [this] {
        if (isVisible() && QApplication::focusWidget() == txtStr1_)
            refreshPreview();
    });
    // activated and clicked are raised by the user's action and not by setCurrentIndex or
    // setChecked, so the setters below leave the example as it is.
    connect(cboFolderNo_, &QComboBox::activated, this, &frmEditOthrsFile::refreshPreview);
    connect(cboFileNo_, &QComboBox::activated, this, &frmEditOthrsFile::refreshPreview);
    connect(chkStr2_, &QCheckBox::clicked, this, &frmEditOthrsFile::refreshPreview);
    connect(cmdReset, &QPushButton::clicked, this, &frmEditOthrsFile::cmdReset_Click);
    // cmdReset_Click sets these same four values, so a change of the defaults has to be made in
    // both places.
    setExpFileNameStr1(QStringLiteral("ORG"));
    setExpFileNameStr2(QStringLiteral("_"));
    setExpFileNameFolderNo(2);
    setExpFileNameFileNo(2);
    refreshPreview();
}

QString frmEditOthrsFile::ExpFileNameStr1() const { return txtStr1_->text(); }
void frmEditOthrsFile::setExpFileNameStr1(const QString &text) { txtStr1_->setText(text); }
QString frmEditOthrsFile::ExpFileNameStr2() const { return chkStr2_->isChecked() ? QStringLiteral("_") : QString(); }
// Any text other than "_" clears the box, so another separator reads back as empty.
void frmEditOthrsFile::setExpFileNameStr2(const QString &text) { chkStr2_->setChecked(text == QLatin1String("_")); }
// A combo box without a selection has index -1, which is returned as 0 digits.
std::int32_t frmEditOthrsFile::ExpFileNameFolderNo() const { return std::max(0, cboFolderNo_->currentIndex()); }
// Values outside the list go to its nearest end: 5 selects three digits and -1 selects none.
void frmEditOthrsFile::setExpFileNameFolderNo(std::int32_t digits) { cboFolderNo_->setCurrentIndex(std::clamp(digits, 0, 3)); }
std::int32_t frmEditOthrsFile::ExpFileNameFileNo() const { return std::max(0, cboFileNo_->currentIndex()); }
void frmEditOthrsFile::setExpFileNameFileNo(std::int32_t digits) { cboFileNo_->setCurrentIndex(std::clamp(digits, 0, 3)); }

void frmEditOthrsFile::refreshPreview()
{
    lblPreview_->setText(OthrsFileNamePreview(ExpFileNameStr1(), ExpFileNameFolderNo(), chkStr2_->isChecked(), ExpFileNameFileNo()));
}

// The caller fills in the values before the dialog is shown and the setters do not refresh the
// example, so it is built again on each showing.
void frmEditOthrsFile::showEvent(QShowEvent *event)
{
    frmFieldDialog::showEvent(event);
    refreshPreview();
}

void frmEditOthrsFile::cmdReset_Click()
{
    const ui::Answer answer = ui::MsgBox(QStringLiteral("現在の設定を初期化して、システムが自動で付けるファイル名にリセットします。 \r\n"
                                                        "よろしいですか？"),
                                         QStringLiteral("全て初期化"), ui::Icon::Question, ui::Buttons::YesNo, 0, this);
    // Any answer but Yes leaves the four values untouched.
    if (answer != ui::Answer::Yes)
        return;
    setExpFileNameStr1(QStringLiteral("ORG"));
    setExpFileNameFolderNo(2);
    setExpFileNameStr2(QStringLiteral("_"));
    setExpFileNameFileNo(2);
    refreshPreview();
}

// Called by the base class's OK after the focused field was converted, so the length is that of
// the final text. A length of 8 passes and 9 is refused. Returning false keeps the dialog open and
// Edit() false.
bool frmEditOthrsFile::checkValues()
{
    if (OthrsFileNameLength(ExpFileNameStr1(), ExpFileNameFolderNo(), chkStr2_->isChecked(), ExpFileNameFileNo()) <= 8)
        return true;
    warn(QStringLiteral("ファイル名が全体で8文字を超えてしまっています。　8文字以内になるように、設定してください。"));
    return false;
}

// ---- One sub-folder --------------------------------------------------------------------------------

frmEditOthrsFolder::frmEditOthrsFolder(QWidget *parent)
    : frmFieldDialog(QStringLiteral("サブフォルダのプロパティ"), 204, parent, kHint)
{
    setObjectName(QStringLiteral("frmEditOthrsFolder"));
    // Holds just the three digits; "ORG" is a fixed label beside it and is put in front by
    // SubFolderName.
    txtName_ = NewTextBox(this, "txtName", 3);
    SetImeMode(txtName_, ImeDisable);
    AttachKeyFilter(txtName_, [](QLineEdit *b, int &key) { FilterDigitKey(b, key); });
    cboNameJP_ = NewCandidateCombo(this, "cboNameJP", 254);
    SetImeMode(cboNameJP_, ImeOn);
    AttachKeyFilter(cboNameJP_->lineEdit(), [](QLineEdit *, int &key) { key = FilterFileNameKey(key, false); });
    chkFileNameAuto_ = new QCheckBox(QStringLiteral("自動的にファイル名を設定する"), this);
    chkFileNameAuto_->setObjectName(QStringLiteral("chkFileNameAuto"));
    cmdFileName_ = new QPushButton(QStringLiteral("ファイル名を設定(&S)"), this);
    cmdFileName_->setObjectName(QStringLiteral("cmdFileName"));
    cmdFileName_->setAutoDefault(false);

    auto *nameLabel = new QLabel(QStringLiteral("その他サブフォルダ名(&F) :"), this);
    // The buddy gives the letter after & in the label its target: Alt+F moves the focus to the
    // digits box.
    nameLabel->setBuddy(txtName_);
    auto *jpLabel = new QLabel(QStringLiteral("その他サブフォルダ日本語名(&J):"), this);
    jpLabel->setBuddy(cboNameJP_);
    auto *fileLabel = new QLabel(QStringLiteral("オリジナルファイル名（出力ファイル名） (&O) :"), this);
    fileLabel->setBuddy(chkFileNameAuto_);
    QGridLayout *g = fieldGrid();
    g->addWidget(nameLabel, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("ORG"), this), 1, 0);
    g->addWidget(txtName_, 1, 1);
    g->addWidget(jpLabel, 2, 0, 1, 2);
    g->addWidget(cboNameJP_, 3, 0, 1, 2);
    g->addWidget(fileLabel, 4, 0, 1, 2);
    g->addWidget(chkFileNameAuto_, 5, 0);
    g->addWidget(cmdFileName_, 5, 1);

    bindField(txtName_, {{QStringLiteral("半角英数大文字, 6 文字以内　（ [ORG] ＋ [半角数字3桁] ）"),
                          QStringLiteral("その他サブフォルダ名 (ORG001～nnn) の数字3桁部を記入します。"), QString(), kNoNeedToChange},
                         ConvertTypeOption::NumberString, 3, true, false, true, true});
    bindField(cboNameJP_, {{QStringLiteral("全角文字＋半角英数字, 127 文字以内"), QStringLiteral("格納する資料の内容がわかるように記入します。")},
                           ConvertTypeOption::WideCharAlphabetNumber, 254, true, false, true, true});
    const QStringList naming{QStringLiteral("サブフォルダに保存するオリジナルファイルの出力ファイル名を設定します。"),
                             QStringLiteral("ファイル名は自動的に設定することも、任意に設定することもできます。"), QString(),
                             QStringLiteral("※発注者からの指示などが特にない場合は、設定する必要はありません")};
    // The check box and the button describe the same choice, so they share one text.
    bindField(chkFileNameAuto_, {naming});
    bindField(cmdFileName_, {naming});

    // These signals also come when code changes the text, so the OK button follows the setters as
    // well as the typing.
    connect(txtName_, &QLineEdit::textChanged, this, &frmEditOthrsFolder::updateOKButton);
    connect(cboNameJP_, &QComboBox::editTextChanged, this, &frmEditOthrsFolder::updateOKButton);
    connect(cboNameJP_, &QComboBox::activated, this, &frmEditOthrsFolder::updateOKButton);
    // clicked is raised by the user and not by setChecked, so filling the dialog through
    // setAutoFileName does not mark the naming as touched. For the same reason setAutoFileName has
    // to set the button's state itself.
    connect(chkFileNameAuto_, &QCheckBox::clicked, this, [this] {
        cmdFileName_->setEnabled(!chkFileNameAuto_->isChecked());
        if (isVisible())
            expFileNameSetting_ = true;
    });
    connect(cmdFileName_, &QPushButton::clicked, this, &frmEditOthrsFolder::cmdFileName_Click);
    ExpFileNameStr1 = QStringLiteral("ORG");
    ExpFileNameStr2 = QStringLiteral("_");
    setAutoFileName(1);
    // Both boxes are still empty here, so OK starts disabled. The call must follow the creation of
    // the fields, because okAllowed reads them.
    updateOKButton();
}

// The digits box is bound first and would get the focus by default; this sends it to the Japanese
// name instead.
QWidget *frmEditOthrsFolder::firstField() const { return cboNameJP_; }

// The result can be shorter than a full name: "1" in the box gives "ORG1". okAllowed and
// checkValues rely on the length to notice that.
QString frmEditOthrsFolder::SubFolderName() const { return QStringLiteral("ORG") + txtName_->text().trimmed(); }
void frmEditOthrsFolder::setSubFolderName(const QString &name) { txtName_->setText(OthrsFolderDigits(name)); }
QString frmEditOthrsFolder::SubFolderNameJP() const { return cboNameJP_->currentText().trimmed(); }

void frmEditOthrsFolder::setSubFolderNameJP(const QString &name)
{
    // The text is set after the refill, so whatever the refill leaves in the edit line is replaced
    // by the given name. The list number 30 must match the one in accepted(), which adds names to
    // it.
    FillCombo(cboNameJP_, CandidateNames(30));
    cboNameJP_->setEditText(name);
}

std::int32_t frmEditOthrsFolder::AutoFileName() const { return chkFileNameAuto_->isChecked() ? 1 : 2; }

void frmEditOthrsFolder::setAutoFileName(std::int32_t mode)
{
    // Only 2 selects the own rule. Any other number, such as 0, ticks the box and reads back from
    // AutoFileName as 1.
    chkFileNameAuto_->setChecked(mode != 2);
    cmdFileName_->setEnabled(mode == 2);
}

QString frmEditOthrsFolder::leaveConversion(QWidget *field, const QString &text)
{
    // The digits have a conversion of their own, so the type and size bound for this box are not
    // used when the focus leaves it. Its description, selection and notice still come from the
    // bound rule.
    if (field == txtName_)
        return OthrsDigitsOnLeave(text);
    return frmFieldDialog::leaveConversion(field, text);
}

// Six characters are "ORG" and three digits: "001" passes, while "12" gives a length of 5 and
// keeps OK disabled.
bool frmEditOthrsFolder::okAllowed() const { return SubFolderName().size() == 6 && !SubFolderNameJP().isEmpty(); }

// Tests the same conditions as okAllowed again, because OK converts the focused field first and
// that can change a text after the button was enabled. Each failure has its own message and puts
// the focus on the field concerned.
bool frmEditOthrsFolder::checkValues()
{
    if (SubFolderName().size() != 6) {
        warn(QStringLiteral("その他サブフォルダ名の連番部分を半角数字3桁で入力して下さい。"));
        txtName_->setFocus();
        return false;
    }
    if (SubFolderNameJP().isEmpty()) {
        warn(QStringLiteral("その他サブフォルダ日本語名を入力して下さい。"));
        cboNameJP_->setFocus();
        return false;
    }
    return true;
}

QWidget *frmEditOthrsFolder::refusedFocus() const { return cboNameJP_; }

// Runs after the checks and the OKClick handler have passed, so a refused name is not added to the
// candidates.
void frmEditOthrsFolder::accepted() { AddCandidateName(30, SubFolderNameJP()); }

// After OK the flag stays set, since itemColumns still has to read it.
void frmEditOthrsFolder::cancelled() { expFileNameSetting_ = false; }

// Works on a local dialog, which hides itself when left and so can still be read after RunModal.
// If it was cancelled, the method returns before anything is copied back, and both the earlier
// rule and the flag stay as they were.
void frmEditOthrsFolder::cmdFileName_Click()
{
    frmEditOthrsFile file(this);
    file.SubFolderName = SubFolderName();
    file.SubFolderNameJP = SubFolderNameJP();
    file.setExpFileNameStr1(ExpFileNameStr1);
    file.setExpFileNameStr2(ExpFileNameStr2);
    file.setExpFileNameFolderNo(ExpFileNameFolderNo);
    file.setExpFileNameFileNo(ExpFileNameFileNo);
    RunModal(&file);
    if (!file.Edit())
        return;
    expFileNameSetting_ = true;
    ExpFileNameStr1 = file.ExpFileNameStr1();
    ExpFileNameStr2 = file.ExpFileNameStr2();
    ExpFileNameStr3.clear();
    ExpFileNameFolderNo = file.ExpFileNameFolderNo();
    ExpFileNameFileNo = file.ExpFileNameFileNo();
}

// ---- The list ------------------------------------------------------------------------------------

frmEditOthrsFolders::frmEditOthrsFolders(QWidget *parent) : frmSubList(parent)
{
    setObjectName(QStringLiteral("frmEditOthrsFolders"));
    cmdCommitOrder_ = new QPushButton(QStringLiteral("連番（nnn）\r\nの更新..."), this);
    cmdCommitOrder_->setObjectName(QStringLiteral("cmdCommitOrder"));
    cmdCommitOrder_->setAutoDefault(false);
    // Inserting at count() - 1 puts the button before the last item of the layout: with five items
    // it takes index 4 and the last one moves to 5.
    rightButtons_->insertWidget(rightButtons_->count() - 1, cmdCommitOrder_);
    connect(cmdCommitOrder_, &QPushButton::clicked, this, &frmEditOthrsFolders::cmdCommitOrder_Click);
    setSpec(OthrsFolderListSpec());
}

void frmEditOthrsFolders::updateButtons()
{
    frmSubList::updateButtons();
    // The pointer is null until the constructor has made the button, so an earlier call skips it.
    if (cmdCommitOrder_)
        cmdCommitOrder_->setEnabled(model().count() > 0);
}

void frmEditOthrsFolders::cmdCommitOrder_Click()
{
    // The method is public and can be called without the button, so the empty list is tested here
    // too.
    if (model().count() == 0)
        return;
    const ui::Answer answer =
        ui::MsgBox(QStringLiteral("現在のフォルダの並び順で、サブフォルダ名（ORGnnn）の連番(nnn部)を \r\n「001」から順に設定します。\r\n\r\n"
                                  "フォルダ名の連番を更新しますか？"),
                   QStringLiteral("フォルダ名の連番（nnn）の更新"), ui::Icon::Question, ui::Buttons::YesNo, 1, this);
    if (answer != ui::Answer::Yes)
        return;
    // The names change in the model first; refresh then brings the shown list in line with it.
    RenumberOthrsFolderNames(model());
    refresh();
}

// prepareItem and itemColumns cast the item to frmEditOthrsFolder without a check, so this must go
// on returning that type.
frmFieldDialog *frmEditOthrsFolders::createItemDialog() { return new frmEditOthrsFolder(this); }

void frmEditOthrsFolders::prepareItem(frmFieldDialog *item, const SubListRow *row)
{
    auto *folder = static_cast<frmEditOthrsFolder *>(item);
    // No row means a new sub-folder, which starts from a default row with the next free name.
    const QStringList columns = row ? row->columns : OthrsNewFolderRow(QString(), NextFreeOthrsFolderName(model().rows()));
    // value() gives an empty string for an index past the end, so a row with few columns can be
    // read as well.
    const auto column = [&](int i) { return columns.value(i); };
    folder->setSubFolderNameJP(column(othrs_column::NameJP));
    folder->setSubFolderName(column(othrs_column::Name));
    folder->setAutoFileName(ValLong(column(othrs_column::Mode)));
    folder->ExpFileNameStr1 = column(othrs_column::Str1);
    folder->ExpFileNameStr2 = column(othrs_column::Str2);
    folder->ExpFileNameFolderNo = ValLong(column(othrs_column::FolderNo));
    folder->ExpFileNameFileNo = ValLong(column(othrs_column::FileNo));
}

// Starts from the row's own columns, so those not assigned below are carried over unchanged.
QStringList frmEditOthrsFolders::itemColumns(frmFieldDialog *item, const SubListRow *row)
{
    auto *folder = static_cast<frmEditOthrsFolder *>(item);
    QStringList columns = row ? row->columns : QStringList();
    // Assigning through an index needs the element to exist, so a new or short row is first filled
    // up to seven columns.
    while (columns.size() < 7)
        columns << QString();
    columns[othrs_column::NameJP] = folder->SubFolderNameJP();
    columns[othrs_column::Name] = folder->SubFolderName();
    // A new row has no earlier rule and always gets the values. For an existing untouched row,
    // writing them could alter it: a stored mode of 0 would come back as 1.
    if (!row || folder->ExpFileNameSetting()) {
        columns[othrs_column::Mode] = QString::number(folder->AutoFileName());
        columns[othrs_column::Str1] = folder->ExpFileNameStr1;
        columns[othrs_column::FolderNo] = QString::number(folder->ExpFileNameFolderNo);
        columns[othrs_column::Str2] = folder->ExpFileNameStr2;
        columns[othrs_column::FileNo] = QString::number(folder->ExpFileNameFileNo);
    }
    return columns;
}

} // namespace dt
