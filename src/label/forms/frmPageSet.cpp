// The page set-up dialog over the designer's printer.
#include "label/forms/frmPageSet.h"

#include "common/PointerGuard.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "label/forms/PrintDlg.h"
#include "label/model/OptionRules.h"
#include "platform/ui/MessageSeam.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dt::label {

namespace {

const QString kCaption = QStringLiteral("ページ設定");

void FillChoices(QComboBox *box, const QList<PrinterChoice> &choices, int current)
{
    for (const PrinterChoice &c : choices) {
        box->addItem(c.Name, c.Code);
        if (c.Code == current)
            box->setCurrentIndex(box->count() - 1);
    }
    if (choices.isEmpty())
        box->setCurrentIndex(-1);
    box->setEnabled(!choices.isEmpty());
    box->setBackgroundRole(choices.isEmpty() ? QPalette::Button : QPalette::Base);
}

} // namespace

frmPageSet::frmPageSet(PrintDlg &printer, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), printer_(printer)
{
    PointerHourglass hourglass;
    setObjectName(QStringLiteral("frmPageSet"));
    setWindowTitle(kCaption);
    setModal(true);
    auto *tabs = new QTabWidget(this);

    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("ページ"));
    cboPapar_ = new QComboBox(page);
    cboPapar_->setObjectName(QStringLiteral("cboPapar"));
    cboBin_ = new QComboBox(page);
    cboBin_->setObjectName(QStringLiteral("cboBin"));
    FillChoices(cboPapar_, printer_.PaperSizes(), printer_.PaperCode());
    FillChoices(cboBin_, printer_.PaperSources(), printer_.PaperSource());
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("サイズ(&Z):"), cboPapar_);
    form->addRow(QStringLiteral("給紙方法(&S):"), cboBin_);
    auto *orientation = new QGroupBox(QStringLiteral("用紙の向き"), page);
    auto *orientationLayout = new QHBoxLayout(orientation);
    const QString captions[2] = {QStringLiteral("縦(&O)"), QStringLiteral("横(&A)")};
    for (int i = 0; i < 2; ++i) {
        orientation_[size_t(i)] = new QRadioButton(captions[i], orientation);
        orientation_[size_t(i)]->setObjectName(QStringLiteral("optOrientation%1").arg(i));
        orientationLayout->addWidget(orientation_[size_t(i)]);
    }
    orientation_[size_t(printer_.Orientation() == 2 ? 1 : 0)]->setChecked(true);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(form);
    pageLayout->addWidget(orientation);
    pageLayout->addStretch();

    auto *marginPage = new QWidget(tabs);
    tabs->addTab(marginPage, QStringLiteral("余白"));
    auto *marginBox = new QGroupBox(QStringLiteral("余白 (mm) "), marginPage);
    auto *marginForm = new QFormLayout(marginBox);
    const char *names[4] = {"txtMarginT", "txtMarginB", "txtMarginL", "txtMarginR"};
    const QString labels[4] = {QStringLiteral("上(&T):"), QStringLiteral("下(&B):"), QStringLiteral("左(&L):"),
                               QStringLiteral("右(&R):")};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(marginBox);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setMaxLength(5);
        box->installEventFilter(this);
        marginForm->addRow(labels[i], box);
        margins_[size_t(i)] = box;
    }
    auto *reset = new QPushButton(QStringLiteral("リセット(&E)..."), marginPage);
    reset->setObjectName(QStringLiteral("cmdReset"));
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, &frmPageSet::cmdReset_Click);
    auto *marginLayout = new QVBoxLayout(marginPage);
    marginLayout->addWidget(marginBox);
    marginLayout->addWidget(reset, 0, Qt::AlignRight);
    marginLayout->addStretch();

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &frmPageSet::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        edit_ = false;
        reject();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    resize(TwipsToPixelsX(7200), sizeHint().height());
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmPageSet::cmdOK_Click()
{
    if (cboPapar_->currentIndex() >= 0)
        printer_.setPaperCode(cboPapar_->currentData().toInt());
    if (cboBin_->currentIndex() >= 0)
        printer_.setPaperSource(cboBin_->currentData().toInt());
    printer_.setOrientation(orientation_[0]->isChecked() ? 1 : 2);
    edit_ = true;
    accept();
}

bool frmPageSet::CheckMargin(int index)
{
    QLineEdit *box = margins_[size_t(index)];
    const auto checked = CheckedMarginText(box->text());
    if (!checked) {
        ui::MsgBox(kMarginRangeMessage, kCaption, ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        return false;
    }
    box->setText(*checked);
    return true;
}

void frmPageSet::cmdReset_Click()
{
    const ui::Answer answer = ui::MsgBox(QStringLiteral("余白の設定を初期値に戻します。\nよろしいですか？"), kCaption,
                                         ui::Icon::Information, ui::Buttons::YesNo, 0, this);
    if (answer != ui::Answer::Yes)
        return;
    for (QLineEdit *box : margins_)
        box->setText(kDefaultMarginText);
}

bool frmPageSet::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 4; ++i) {
        if (watched != margins_[size_t(i)])
            continue;
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, margins_[size_t(i)], &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut && !checking_) {
            checking_ = true;
            if (!CheckMargin(i))
                QTimer::singleShot(0, margins_[size_t(i)], [box = margins_[size_t(i)]] { box->setFocus(); });
            checking_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::label
