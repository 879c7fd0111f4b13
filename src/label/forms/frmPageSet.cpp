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
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace dt::label {

namespace {

// Lets the user change a PrintDlg's paper size, source and orientation, and enter four margins.
// The constructor fills the page controls from the printer, and only cmdOK_Click writes them back
// and sets edit_, by which the caller learns of it. The margins stay inside the dialog: the event
// filter runs CheckMargin when a box is left and tells MarginPicture which box has the focus. When
// it paints, the picture reads that box and the landscape button directly. Boxes and picture share
// the index order top, bottom, left, right.
const QString kCaption = QStringLiteral("ページ設定");

// Stores each code as item data, which cmdOK_Click reads back. If no code equals current, the
// first entry stays selected, because Qt selects the first item added to an empty box; if several
// match, the last one wins.
void FillChoices(QComboBox *box, const QList<PrinterChoice> &choices, int current)
{
    for (const PrinterChoice &c : choices) {
        box->addItem(c.Name, c.Code);
        if (c.Code == current)
            box->setCurrentIndex(box->count() - 1);
    }
    if (choices.isEmpty())
        box->setCurrentIndex(-1);
    // A box without entries is disabled and takes the button colour. Its index is -1, so OK writes
    // nothing for it.
    box->setEnabled(!choices.isEmpty());
    box->setBackgroundRole(choices.isEmpty() ? QPalette::Button : QPalette::Base);
}

// The printer's paper sources, the current one selected; none selected when the printer does not say
// which it takes, so that OK leaves its own choice alone.
void FillSources(QComboBox *box, const QList<print::PaperSource> &sources, const QString &current)
{
    for (const print::PaperSource &source : sources)
        box->addItem(source.Name, source.Key);
    // Adding items has already selected the first one, so -1 must be set explicitly to undo that.
    // findData also returns -1 for a key that is not in the list.
    box->setCurrentIndex(current.isEmpty() ? -1 : box->findData(current));
    box->setEnabled(!sources.isEmpty());
    box->setBackgroundRole(sources.isEmpty() ? QPalette::Button : QPalette::Base);
}

} // namespace

// A sheet of paper in the page's orientation, with a red line where the margin being entered lies
// (its box's number of millimetres on an A4 sheet, 12.7 while the box holds no number).
class MarginPicture : public QWidget
{
public:
    // Copies the four box pointers, so the boxes must exist before the picture is made. It does
    // not own them or the button.
    MarginPicture(const std::array<QLineEdit *, 4> &margins, const QRadioButton *landscape, QWidget *parent)
        : QWidget(parent), margins_(margins), landscape_(landscape)
    {
        setObjectName(QStringLiteral("picMargin"));
        setMinimumSize(TwipsToPixelsX(1500), TwipsToPixelsY(1800));
    }

    int guide() const { return guide_; }
    void setGuide(int margin)
    {
        guide_ = margin;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Read at each paint, so an orientation chosen on the other tab shows the next time the
        // picture is drawn.
        const bool across = landscape_->isChecked();
        const double paperW = across ? 297 : 210, paperH = across ? 210 : 297;
        // The right and bottom edges give up 10 pixels instead of 6, which leaves room for the
        // shadow drawn 4 pixels off the sheet.
        const QRectF area = QRectF(rect()).adjusted(6, 6, -10, -10);
        // The smaller ratio keeps the whole sheet visible in its true proportions. An upright
        // sheet in an area of 105 by 297 pixels has ratios 0.5 and 1, so it is drawn at 0.5 as 105
        // by 148.5.
        const double scale = std::min(area.width() / paperW, area.height() / paperH);
        QRectF page(0, 0, paperW * scale, paperH * scale);
        page.moveCenter(area.center());
        QPainter painter(this);
        // The shadow goes first; the white sheet then covers all of it but a strip at the right
        // and bottom.
        painter.fillRect(page.translated(4, 4), palette().color(QPalette::Dark));
        painter.fillRect(page, Qt::white);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(page);
        // Without a guide the index is -1 and must not reach the array access below.
        if (guide_ < 0 || guide_ > 3)
            return;
        bool ok = false;
        double mm = margins_[size_t(guide_)]->text().trimmed().toDouble(&ok);
        if (!ok)
            mm = kDefaultMarginText.toDouble();
        // The text may be half typed or out of range, so the line is held within 0 to 100 mm,
        // which lies inside the sheet in both orientations. An entry of 150 is drawn at 100 mm, or
        // 50 pixels at a scale of 0.5.
        const double at = std::clamp(mm, 0.0, 100.0) * scale;
        painter.setPen(QPen(Qt::red, 1));
        switch (guide_) {
        case 0:
            painter.drawLine(QPointF(page.left(), page.top() + at), QPointF(page.right(), page.top() + at));
            break;
        case 1:
            // Bottom and right margins are measured inwards from the far edge, hence the
            // subtraction.
            painter.drawLine(QPointF(page.left(), page.bottom() - at), QPointF(page.right(), page.bottom() - at));
            break;
        case 2:
            painter.drawLine(QPointF(page.left() + at, page.top()), QPointF(page.left() + at, page.bottom()));
            break;
        default:
            painter.drawLine(QPointF(page.right() - at, page.top()), QPointF(page.right() - at, page.bottom()));
            break;
        }
    }

private:
    std::array<QLineEdit *, 4> margins_;
    const QRadioButton *landscape_;
    int guide_ = -1;
};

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
    const QList<print::PaperSource> sources = printer_.PaperSources();
    FillSources(cboBin_, sources, printer_.PaperSource());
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
    // Only 2 selects landscape; any other value from the printer shows as portrait, and OK then
    // writes 1.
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
        // The filter uses picture_, which is created further down. That works because no box can
        // receive the focus before the dialog is shown.
        box->installEventFilter(this);
        marginForm->addRow(labels[i], box);
        margins_[size_t(i)] = box;
    }
    auto *reset = new QPushButton(QStringLiteral("リセット(&E)..."), marginPage);
    reset->setObjectName(QStringLiteral("cmdReset"));
    // Keeps Reset from becoming the default button, so that Enter in a box does not ask to reset
    // the margins.
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, &frmPageSet::cmdReset_Click);
    // Must come after the loop above, since the picture copies the pointers in margins_ as they
    // are now.
    picture_ = new MarginPicture(margins_, orientation_[1], marginPage);
    auto *boxes = new QVBoxLayout;
    boxes->addWidget(marginBox);
    boxes->addWidget(reset, 0, Qt::AlignRight);
    boxes->addStretch();
    auto *marginLayout = new QHBoxLayout(marginPage);
    marginLayout->addLayout(boxes);
    marginLayout->addWidget(picture_, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &frmPageSet::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        // Clears the result of an earlier OK in case the same dialog object is shown again and
        // then cancelled.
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
    // An index of -1 means that nothing was chosen, and the printer then keeps its present
    // setting.
    if (cboPapar_->currentIndex() >= 0)
        printer_.setPaperCode(cboPapar_->currentData().toInt());
    if (cboBin_->currentIndex() >= 0)
        printer_.setPaperSource(cboBin_->currentData().toString());
    printer_.setOrientation(orientation_[0]->isChecked() ? 1 : 2);
    // Set before accept(), which emits its signals at once, so that a slot connected to them
    // already sees the new value from Edit().
    edit_ = true;
    accept();
}

// Defined here because the header only declares MarginPicture, and the conversion to QWidget needs
// the full class.
QWidget *frmPageSet::picMargin() const { return picture_; }

int frmPageSet::MarginGuide() const { return picture_->guide(); }

// CheckedMarginText returns no value for a text it refuses. The user is then warned and the typed
// text stays for correction; otherwise the box takes the returned text.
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
    // Any answer other than Yes leaves the boxes alone. Yes changes only their texts, not the
    // printer.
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
            // Deferred so that the mouse click that brought the focus does not clear the selection
            // again.
            QTimer::singleShot(0, margins_[size_t(i)], &QLineEdit::selectAll);
            picture_->setGuide(i);
        } else if (event->type() == QEvent::FocusOut && picture_->guide() == i) {
            // Clears the guide only while it is still this box's, so a guide already set for
            // another box survives.
            picture_->setGuide(-1);
        }
        // The warning in CheckMargin runs its own event loop and takes the focus from the box the
        // user has just moved to. That second FocusOut arrives while the first check is still
        // running, and checking_ keeps it from opening another warning.
        if (event->type() == QEvent::FocusOut && !checking_) {
            checking_ = true;
            // The focus is still changing during this event, so it is given back only once the
            // event has been handled.
            if (!CheckMargin(i))
                QTimer::singleShot(0, margins_[size_t(i)], [box = margins_[size_t(i)]] { box->setFocus(); });
            checking_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::label
