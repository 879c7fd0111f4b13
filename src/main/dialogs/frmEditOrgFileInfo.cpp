// Nothing here is checked at OK: the guideline allows every attribute to be empty, and each text is
// already converted to what the guideline permits when the focus leaves its box.
#include "dialogs/frmEditOrgFileInfo.h"

#include "categories/mdlRuleFiles.h"
#include "common/basComboBox.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlStringConv.h"
#include "dialogs/CandidateLists.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/frmEditFileProperty.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace dt {

namespace {

// One base class builds the common rows, file name, candidate combos and file buttons, from a
// Fields record, and each dialog adds or changes what differs for it. A combo that a dialog does
// not ask for stays null; its getter then gives an empty text and its setters do nothing. The two
// Show functions at the end carry an OrgFileInfo through a dialog: path, candidate lists, texts,
// modal run, and values copied back after OK alone.
const QString kCaption = QStringLiteral("オリジナルファイル情報");

// Report1 is the dialog that turns trimming off, so blanks around its software text are kept.
QString trimmedIf(const QString &text, bool trim) { return trim ? text.trimmed() : text; }

} // namespace

// ---- The family ---------------------------------------------------------------------------------

frmOrgFileInfoBase::frmOrgFileInfoBase(const Fields &fields, long helpId, QWidget *parent)
    : frmFieldDialog(kCaption, helpId, parent, QString()), fields_(fields)
{
    QGridLayout *g = fieldGrid();
    // Moves on only for rows that are really made, so a combo left out leaves no gap.
    int row = 0;
    txtFileTitle_ = NewTextBox(this, "txtFileTitle", 0);
    txtFileTitle_->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("オリジナルファイル名 :"), this), row, 0);
    g->addWidget(txtFileTitle_, row++, 1);
    // Separate from the byte limit given to bindField: Report1 passes 0 here, yet its software is
    // bound with 128 bytes.
    const int limit = fields.limitCombos ? 254 : 0;
    const auto combo = [&](const char *name, const QString &label, int bytes) {
        QComboBox *c = NewCandidateCombo(this, name, limit);
        auto *l = new QLabel(label, this);
        // The buddy lets the letter after & in the label move the focus to the combo.
        l->setBuddy(c);
        g->addWidget(l, row, 0);
        g->addWidget(c, row++, 1);
        bindField(c, {{}, ConvertTypeOption::WideCharAlphabetNumber, bytes, true, false, true, true});
        return c;
    };
    if (fields.titleJP)
        cboFileTitleJP_ = combo("cboFileTitleJP", QStringLiteral("オリジナルファイル日本語名(&J):"), 254);
    cboSoftware_ = combo("cboSoftware", fields.softwareLabel, fields.softwareBytes);
    if (fields.contents)
        cboContents_ = combo("cboContents", QStringLiteral("オリジナルファイル内容(&C):"), fields.contentsBytes);
    // With all three combos the file name is in row 0 and the combos in rows 1 to 3, so row is 4
    // and a dialog's own rows begin at 5.
    nextRow_ = row + 1;
    auto *fileButtons = new QHBoxLayout;
    cmdOpen_ = new QPushButton(QStringLiteral("開く(&O)"), this);
    cmdOpen_->setObjectName(QStringLiteral("cmdOpen"));
    cmdProperty_ = new QPushButton(QStringLiteral("プロパティ(&R)"), this);
    cmdProperty_->setObjectName(QStringLiteral("cmdProperty"));
    for (QPushButton *b : {cmdOpen_, cmdProperty_}) {
        // Keeps Enter in a field from pressing one of these buttons.
        b->setAutoDefault(false);
        fileButtons->addWidget(b);
    }
    fileButtons->addStretch();
    // Row 50 is well below the rows in use, so rows that a derived constructor adds later still
    // land above the buttons. Such rows must stay under 50.
    g->addLayout(fileButtons, 50, 0, 1, 2);
    connect(cmdOpen_, &QPushButton::clicked, this, &frmOrgFileInfoBase::cmdOpen_Click);
    connect(cmdProperty_, &QPushButton::clicked, this, &frmOrgFileInfoBase::cmdProperty_Click);
}

// The full path is kept for opening the file and for its property sheet; the box shows the name
// part alone.
void frmOrgFileInfoBase::setFileName(const QString &path)
{
    fileName_ = path;
    txtFileTitle_->setText(GetFileNamePart(path));
}

QString frmOrgFileInfoBase::Software() const { return trimmedIf(cboSoftware_->currentText(), fields_.trimSoftware); }
void frmOrgFileInfoBase::setSoftware(const QString &text) { cboSoftware_->setEditText(text); }
// Dialogs without a contents combo give an empty text here, so a caller that stores the result
// must know whether the dialog has the field.
QString frmOrgFileInfoBase::Contents() const { return cboContents_ ? cboContents_->currentText().trimmed() : QString(); }
void frmOrgFileInfoBase::setContents(const QString &text)
{
    if (cboContents_)
        cboContents_->setEditText(text);
}
QString frmOrgFileInfoBase::FileTitleJP() const { return cboFileTitleJP_ ? cboFileTitleJP_->currentText().trimmed() : QString(); }
void frmOrgFileInfoBase::setFileTitleJP(const QString &text)
{
    if (cboFileTitleJP_)
        cboFileTitleJP_->setEditText(text);
}

void frmOrgFileInfoBase::SetComboSoftware(const QString &lines) { FillCombo(cboSoftware_, SplitCandidateLines(lines)); }
void frmOrgFileInfoBase::SetComboContents(const QString &lines)
{
    if (cboContents_)
        FillCombo(cboContents_, SplitCandidateLines(lines));
}

// Asked at each click, because the file can disappear while the dialog is open. Without a path the
// message has no name to show and uses the shorter text.
bool frmOrgFileInfoBase::checkFileExists()
{
    if (!fileName_.isEmpty() && FileExists(fileName_))
        return true;
    const QString text = fileName_.isEmpty()
                             ? QStringLiteral("ファイルが見つかりません。")
                             : QStringLiteral("ファイル '") + GetFileNamePart(fileName_) + QStringLiteral("' が見つかりません。");
    ui::MsgBox(text, GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
    return false;
}

void frmOrgFileInfoBase::cmdOpen_Click()
{
    if (checkFileExists())
        OpenDialogFile(fileName_, this);
}

// The property sheet writes the time stamps itself, and nothing shown in this dialog depends on
// them, so its result is not used.
void frmOrgFileInfoBase::cmdProperty_Click()
{
    if (checkFileExists())
        ShowFilePropertyDialogFor(fileName_, this);
}

// ---- The four dialogs ---------------------------------------------------------------------------

frmEditOrgFileInfo::frmEditOrgFileInfo(QWidget *parent)
    : frmOrgFileInfoBase(Fields{false, true, true, true, 128, 254, QStringLiteral("作成ソフトバージョン情報(&V):")}, 201, parent)
{
    setObjectName(QStringLiteral("frmEditOrgFileInfo"));
}

// The base constructor has already bound the contents combo with 254 bytes; this binds it again
// for the table code. Code 35 gives 128 bytes, room for 64 full-width characters, and code 24
// gives 254. It relies on this class asking for the contents combo in its Fields.
void frmEditOrgFileInfo::setEditType(std::int32_t code)
{
    editType_ = code;
    // Meetings and other documents keep 128 bytes of contents under these standards.
    const int bytes = code == 18 || code == 35 ? 128 : 254;
    bindField(cboContents_, {{}, ConvertTypeOption::WideCharAlphabetNumber, bytes, true, false, true, true});
}

frmEditOrgFileInfo2::frmEditOrgFileInfo2(QWidget *parent)
    : frmOrgFileInfoBase(Fields{true, true, true, true, 254, 254, QStringLiteral("作成ソフトバージョン情報(&V):")}, 202, parent)
{
    setObjectName(QStringLiteral("frmEditOrgFileInfo2"));
}

frmEditOrgFileInfoOthrs::frmEditOrgFileInfoOthrs(QWidget *parent)
    : frmOrgFileInfoBase(Fields{true, true, true, true, 254, 254, QStringLiteral("作成ソフトバージョン情報(&V):")}, 203, parent)
{
    setObjectName(QStringLiteral("frmEditOrgFileInfoOthrs"));
    QGridLayout *g = fieldGrid();
    txtSerialNo_ = NewTextBox(this, "txtSerialNo", 0);
    txtSerialNo_->setReadOnly(true);
    // The serial number stands first, above the file's name.
    g->addWidget(new QLabel(QStringLiteral("シリアル番号 :"), this), nextRow(), 0);
    g->addWidget(txtSerialNo_, nextRow(), 1);
    txtReserve_ = new QPlainTextEdit(this);
    txtReserve_->setObjectName(QStringLiteral("txtReserve"));
    txtReserve_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of entering a tab character, so the box can be left
    // from the keyboard, and leaving it is what starts the conversion.
    txtReserve_->setTabChangesFocus(true);
    auto *label = new QLabel(QStringLiteral("予備(&E):"), this);
    label->setBuddy(txtReserve_);
    g->addWidget(label, nextRow() + 1, 0, Qt::AlignTop);
    g->addWidget(txtReserve_, nextRow() + 1, 1);
    // The file's buttons stand under these boxes and follow them in the tab order.
    setTabOrder(txtReserve_, cmdOpen());
    setTabOrder(cmdOpen(), cmdProperty());
    bindField(txtReserve_, {{}, ConvertTypeOption::WideCharAlphabetNumber, 254, true, false, false, true});
}

QString frmEditOrgFileInfoOthrs::SerialNo() const { return txtSerialNo_->text().trimmed(); }
void frmEditOrgFileInfoOthrs::setSerialNo(const QString &text) { txtSerialNo_->setText(text); }
QString frmEditOrgFileInfoOthrs::Reserve() const
{
    // The edit box separates lines with LF, while callers get CR LF: two lines a and b come out as
    // a, CR LF, b. Trimming comes first, so blank lines at either end are dropped.
    QString text = txtReserve_->toPlainText().trimmed();
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
void frmEditOrgFileInfoOthrs::setReserve(const QString &text)
{
    // A copy, because replace changes the string it is called on.
    QString shown = text;
    txtReserve_->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString frmEditOrgFileInfoOthrs::leaveConversion(QWidget *field, const QString &text)
{
    // The other fields take the common conversion; the reserve box needs its own because it is
    // converted line by line.
    if (field != txtReserve_)
        return frmFieldDialog::leaveConversion(field, text);
    QString notes;
    // ConvertReserveLines splits at CR LF, so the LF of the edit box is changed first; otherwise
    // the whole text would count as a single line. The return below changes it back for the box.
    QString converted = ConvertReserveLines(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")), &notes);
    if (!notes.isEmpty()) {
        // Shown every time, whatever the user chose about the conversion notice.
        QApplication::processEvents();
        ui::MsgBox(QStringLiteral("要領・基準(案)に沿わない文字が存在したため自動変換されました。\r\n\r\n詳細:\r\n") + notes,
                   QStringLiteral("文字の自動変換"), ui::Icon::Information, ui::Buttons::Ok, 0, this);
    }
    return converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

frmEditOrgFileInfoReport1::frmEditOrgFileInfoReport1(QWidget *parent)
    : frmOrgFileInfoBase(Fields{false, false, false, false, 128, 0, QStringLiteral("作成ソフトバージョン情報(&S):")}, 207, parent)
{
    setObjectName(QStringLiteral("frmEditOrgFileInfoReport1"));
}

// No text is refused here. The conversion has to change the combo before Software() is read once
// the dialog has closed.
bool frmEditOrgFileInfoReport1::checkValues()
{
    // The software is converted at OK wherever the focus is.
    LeaveField(cboSoftware());
    return true;
}

QString ConvertReserveLines(const QString &text, QString *notes)
{
    // Empty lines inside the text are kept by the split, so a, an empty line and b are three lines
    // and the spacing survives the join. An empty text gives one empty line.
    const QStringList lines = text.trimmed().split(QStringLiteral("\r\n"));
    QStringList out, changed;
    for (const QString &line : lines) {
        // The 254 bytes apply to each line by itself, not to the whole text.
        const QString converted = ConvertText(line, ConvertTypeOption::WideCharAlphabetNumber, 254, ConvertStringFlags::rsNormal);
        // GetConversionMessages takes no line as argument, so it is read right after that line's
        // conversion and before the next one. A line that changed without any message adds no
        // note.
        if (converted != line && !GetConversionMessages().isEmpty())
            changed << GetConversionMessages();
        out << converted;
    }
    // A caller that does not want the notes may pass null; otherwise the string is replaced, and
    // is empty when there is nothing to report.
    if (notes)
        *notes = changed.join(QStringLiteral("\r\n"));
    return out.join(QStringLiteral("\r\n"));
}

// ---- Shown for the category modules ------------------------------------------------------------

bool ShowOrgFileInfoDialog(OrgFileInfo &info, QWidget *owner)
{
    std::unique_ptr<frmOrgFileInfoBase> dialog;
    // A second, non-owning pointer for the serial number and reserve lines, which the base class
    // does not know. It stays null for the other kinds, and the later steps test it.
    frmEditOrgFileInfoOthrs *othrs = nullptr;
    if (info.dialogKind == 1) {
        auto *d = new frmEditOrgFileInfo(owner);
        d->setEditType(info.tableCode);
        dialog.reset(d);
    } else if (info.dialogKind == 3) {
        othrs = new frmEditOrgFileInfoOthrs(owner);
        dialog.reset(othrs);
    } else {
        // Any kind other than 1 and 3 gets the dialog with the Japanese name.
        dialog.reset(new frmEditOrgFileInfo2(owner));
    }
    dialog->setFileName(info.path);
    // The lists first: setting a list empties its box.
    dialog->SetComboSoftware(info.softwareCandidates);
    dialog->SetComboContents(info.contentsCandidates);
    // Has no effect for kind 1, whose dialog lacks this combo.
    dialog->setFileTitleJP(info.fileNameJP);
    dialog->setSoftware(info.softwareName);
    dialog->setContents(info.contents);
    if (othrs) {
        othrs->setSerialNo(info.serialText);
        othrs->setReserve(info.reserveText);
    }
    RunModal(dialog.get());
    // Returning here leaves info exactly as the caller passed it.
    if (!dialog->Edit())
        return false;
    // For kind 1 FileTitleJP() is empty because the combo is missing, and copying it would wipe
    // the name held in info.
    if (info.dialogKind != 1)
        info.fileNameJP = dialog->FileTitleJP();
    info.softwareName = dialog->Software();
    info.contents = dialog->Contents();
    // The serial number is not copied back, as its box is read-only.
    if (othrs)
        info.reserveText = othrs->Reserve();
    return true;
}

bool ShowBuildOrgFileInfoDialog(OrgFileInfo &info, QWidget *owner)
{
    // Needs no choice of kind, so it lives on the stack. On OK the software name is the one value
    // of info that changes.
    frmEditOrgFileInfoReport1 dialog(owner);
    dialog.setFileName(info.path);
    dialog.SetComboSoftware(info.softwareCandidates);
    dialog.setSoftware(info.softwareName);
    RunModal(&dialog);
    if (!dialog.Edit())
        return false;
    info.softwareName = dialog.Software();
    return true;
}

} // namespace dt
