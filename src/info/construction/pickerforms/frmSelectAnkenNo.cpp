// The combo boxes show the model's lists; the entry codes ride in the item data as the lists store
// them. Plain Qt layout: the dialog has no designed geometry.
#include "info/construction/pickerforms/frmSelectAnkenNo.h"

#include "common/basComboBox.h"
#include "common/basMoveForm.h"
#include "common/basStandardCtrl.h"
#include "info/construction/pickers/frmSelectAnkenNoModel.h"
#include "platform/ui/PlainToolTip.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace dt {

namespace {

// Lets the user compose a case number from four boxes and keeps them in step with a model that
// holds the parts. Each change in a box goes to the model's matching setter, and the model's
// signals come back to showBureaus, showOffices and showParts, which redraw with the boxes'
// signals blocked so that nothing echoes back. Filling a combo box leaves it with no selection;
// showParts then puts in the model's indexes. The signals are connected before Load(), so the
// first fill is drawn as well.
void fillCombo(QComboBox *combo, const QList<AnkenChoice> &choices)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->setToolTip(QString());
    for (const AnkenChoice &choice : choices)
        combo->addItem(choice.text, choice.code);
    combo->setCurrentIndex(-1);
}

} // namespace

// A currentYear of 0 or less means the year of the system clock; a positive one fixes it. The
// model is a child of the dialog and is deleted with it.
frmSelectAnkenNo::frmSelectAnkenNo(QWidget *owner, int currentYear)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(new frmSelectAnkenNoModel(currentYear > 0 ? currentYear : QDate::currentDate().year(), this))
{
    setObjectName(QStringLiteral("frmSelectAnkenNo"));
    setWindowTitle(QStringLiteral("案件番号"));
    setModal(true);
    QFont font = this->font();
    // The font in use so far stays second in the list, as the fallback where the first family is
    // not installed.
    font.setFamilies({QStringLiteral("MS UI Gothic"), font.family()});
    font.setPointSizeF(9.75);
    setFont(font);

    cboKyoku = new QComboBox(this);
    cboKyoku->setObjectName(QStringLiteral("cboKyoku"));
    cboYear = new QComboBox(this);
    cboYear->setObjectName(QStringLiteral("cboYear"));
    // Editable, so a year outside the list can be typed. NoInsert stops Enter from adding the
    // typed text as an item, which would also upset the item count that showParts compares.
    cboYear->setEditable(true);
    cboYear->setInsertPolicy(QComboBox::NoInsert);
    cboJigyosho = new QComboBox(this);
    cboJigyosho->setObjectName(QStringLiteral("cboJigyosho"));
    txtSeiriNo = new QLineEdit(this);
    txtSeiriNo->setObjectName(QStringLiteral("txtSeiriNo"));
    // The limit holds for text set by code as well: Qt cuts "12345" to "1234".
    txtSeiriNo->setMaxLength(4);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *form = new QFormLayout;
    // The buddy makes the Alt key in the label's text, such as Alt+C for the bureau, move the
    // focus to the field.
    const auto row = [&](const QString &text, QWidget *field) {
        auto *label = new QLabel(text, this);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(QStringLiteral("局コード(&C)"), cboKyoku);
    row(QStringLiteral("西暦年度(&Y)"), cboYear);
    row(QStringLiteral("事業所(&J)"), cboJigyosho);
    row(QStringLiteral("整理番号(&N)"), txtSeiriNo);
    form->addRow(QString(), new QLabel(QStringLiteral("※整理番号については、監督職員にご確認下さい。"), this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(buttons);
    cboKyoku->setMinimumWidth(260);

    // A combo box has a line edit only while it is editable, so this must come after
    // setEditable(true).
    AttachKeyFilter(cboYear->lineEdit(), FilterSignedIntegerKey);
    AttachKeyFilter(txtSeiriNo, FilterSignedIntegerKey);
    // Brings the box's focus events to eventFilter below, which selects its text.
    txtSeiriNo->installEventFilter(this);

    connect(model_, &frmSelectAnkenNoModel::BureausFilled, this, &frmSelectAnkenNo::showBureaus);
    connect(model_, &frmSelectAnkenNoModel::OfficesFilled, this, &frmSelectAnkenNo::showOffices);
    // A new year list needs no slot of its own, as showParts refills the years when their number
    // differs.
    connect(model_, &frmSelectAnkenNoModel::YearsFilled, this, &frmSelectAnkenNo::showParts);
    connect(model_, &frmSelectAnkenNoModel::PartsChanged, this, &frmSelectAnkenNo::showParts);
    // An index of -1, no selection, is passed on like any other, so the model also learns that a
    // box was emptied.
    connect(cboKyoku, &QComboBox::currentIndexChanged, this, [this](int index) {
        cboKyoku->setToolTip(ui::PlainToolTip(cboKyoku->currentText()));
        model_->setBureauIndex(index);
    });
    connect(cboJigyosho, &QComboBox::currentIndexChanged, this, [this](int index) {
        cboJigyosho->setToolTip(ui::PlainToolTip(cboJigyosho->currentText()));
        model_->setOfficeIndex(index);
    });
    // The text signal covers both ways of giving a year, typing it and picking it from the list.
    connect(cboYear, &QComboBox::currentTextChanged, model_, &frmSelectAnkenNoModel::setYearText);
    connect(txtSeiriNo, &QLineEdit::textChanged, model_, &frmSelectAnkenNoModel::setSerialText);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectAnkenNo::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectAnkenNo::reject);

    // The dialog's load.
    model_->Load();
    adjustSize();
    CenterFormInWorkArea(this, 2, 2.8);
}

// The refill drops the selection, and the model's index returns to the box when showParts next
// runs.
void frmSelectAnkenNo::showBureaus()
{
    fillCombo(cboKyoku, model_->Bureaus());
    SetComboDropDownRows(cboKyoku, 15);
    FitComboDropDownWidth(cboKyoku, this);
}

void frmSelectAnkenNo::showOffices()
{
    fillCombo(cboJigyosho, model_->Offices());
    SetComboDropDownRows(cboJigyosho, 15);
    FitComboDropDownWidth(cboJigyosho, this);
}

void frmSelectAnkenNo::showParts()
{
    // All four boxes are blocked together: setting one would otherwise call its setter on the
    // model while the others still show old parts.
    const QSignalBlocker b1(cboKyoku), b2(cboJigyosho), b3(cboYear), b4(txtSeiriNo);
    // An ordinary change of a part leaves the items alone. When the list is refilled, clear() also
    // empties the edit text, which is put back further down.
    if (cboYear->count() != model_->Years().size()) {
        cboYear->clear();
        cboYear->addItems(model_->Years());
    }
    cboKyoku->setCurrentIndex(model_->BureauIndex());
    cboKyoku->setToolTip(ui::PlainToolTip(cboKyoku->currentText()));
    cboJigyosho->setCurrentIndex(model_->OfficeIndex());
    cboJigyosho->setToolTip(ui::PlainToolTip(cboJigyosho->currentText()));
    // Setting a text moves the caret to its end, even when the text is the same. The comparison
    // spares a user who is typing in the middle of the year or the serial number.
    if (cboYear->currentText() != model_->YearText())
        cboYear->setEditText(model_->YearText());
    if (txtSeiriNo->text() != model_->SerialText())
        txtSeiriNo->setText(model_->SerialText());
}

bool frmSelectAnkenNo::Edit() const { return model_->Edit(); }
QString frmSelectAnkenNo::KyokuNo() const { return model_->KyokuNo(); }
void frmSelectAnkenNo::setKyokuNo(const QString &code) { model_->setKyokuNo(code); }
QString frmSelectAnkenNo::Year() const { return model_->Year(); }
void frmSelectAnkenNo::setYear(const QString &year) { model_->setYear(year); }
QString frmSelectAnkenNo::JigyoshoNo() const { return model_->JigyoshoNo(); }
void frmSelectAnkenNo::setJigyoshoNo(const QString &code) { model_->setJigyoshoNo(code); }
QString frmSelectAnkenNo::SeiriNo() const { return model_->SeiriNo(); }
void frmSelectAnkenNo::setSeiriNo(const QString &serial) { model_->setSeiriNo(serial); }
QString frmSelectAnkenNo::AnkenNo() const { return model_->AnkenNo(); }
void frmSelectAnkenNo::setAnkenNo(const QString &number) { model_->setAnkenNo(number); }

void frmSelectAnkenNo::accept()
{
    // The model settles its result before the dialog hides, so a caller returning from exec() can
    // read Edit() and the parts at once.
    model_->OK();
    QDialog::accept();
}

void frmSelectAnkenNo::reject()
{
    // Same order as in accept(): the model first, then the dialog's own closing.
    model_->Cancel();
    QDialog::reject();
}

void frmSelectAnkenNo::closeEvent(QCloseEvent *event)
{
    // The close box cancels and only hides.
    event->ignore();
    reject();
}

bool frmSelectAnkenNo::eventFilter(QObject *watched, QEvent *event)
{
    // The selection waits for the event loop, because a mouse click that gives the focus then
    // places the caret and would undo a selection made here. With the box as the timer's context,
    // the call is dropped if the box is deleted first. The event itself goes on to the base class.
    if (watched == txtSeiriNo && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtSeiriNo, [this] { SelectAllText(txtSeiriNo); });
    return QDialog::eventFilter(watched, event);
}

} // namespace dt
