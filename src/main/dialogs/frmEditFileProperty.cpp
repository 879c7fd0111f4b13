// Each field keeps a value of its own like a spinner: a text that is no number falls back to it, and
// a number outside the field's bounds is refused with the range and the field's last value put back.
#include "dialogs/frmEditFileProperty.h"

#include "common/basFileIO.h"
#include "common/mdlDTHelp.h"
#include "common/basStandardCtrl.h"
#include "dialogs/DialogSupport.h"
#include "platform/ui/MessageSeam.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace dt {

namespace {

// Shows a file's facts and its time stamps, with one box for each part of a date and time, and
// writes the ticked rows back. setFileName reads the facts and fills the boxes; OK starts from the
// times read then. ValidateBox checks a part when its box is left, at Enter and at OK, and
// spinner_ holds the value each box falls back to. OK stops at the first refusal with the dialog
// still open. Closing hides the dialog instead of destroying it, so the caller can still ask
// Edit() for the result.
constexpr const char16_t *kRowCaptions[kFileTimeRows] = {u"作成日時:", u"変更日時:", u"アクセス日時:"};
// Indexed by row like the captions above: 0 creation, 1 last write, 2 last access. The boxes,
// check boxes and facts_.times use the same index, so the order cannot be changed in one place
// alone.
constexpr const char16_t *kCheckCaptions[kFileTimeRows] = {u"変更(&C)", u"変更(&W)", u"変更(&A)"};

// Field numbers run from 0 for the year to 5 for the second: of 2024-05-06 07:08:09, field 2 gives
// 6 and field 3 gives 7.
int timeField(const QDateTime &t, int field)
{
    switch (field) {
    case 0: return t.date().year();
    case 1: return t.date().month();
    case 2: return t.date().day();
    case 3: return t.time().hour();
    case 4: return t.time().minute();
    default: return t.time().second();
    }
}

QLineEdit *infoBox(QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setReadOnly(true);
    return b;
}

} // namespace

frmEditFileProperty::frmEditFileProperty(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditFileProperty"));
    auto *outer = new QVBoxLayout(this);
    auto *info = new QFormLayout;
    txtFileName_ = infoBox(this);
    txtFileType_ = infoBox(this);
    txtPath_ = infoBox(this);
    txtFileSize_ = infoBox(this);
    txtFileDiskSize_ = infoBox(this);
    info->addRow(QStringLiteral("ファイル名:"), txtFileName_);
    info->addRow(QStringLiteral("ファイルの種類:"), txtFileType_);
    info->addRow(QStringLiteral("場所:"), txtPath_);
    info->addRow(QStringLiteral("サイズ:"), txtFileSize_);
    info->addRow(QStringLiteral("ディスク上のサイズ:"), txtFileDiskSize_);
    outer->addLayout(info);
    auto *times = new QGridLayout;
    for (int r = 0; r < kFileTimeRows; ++r) {
        times->addWidget(new QLabel(QString::fromUtf16(kRowCaptions[r]), this), r, 0);
        for (int f = 0; f < kFileTimeFields; ++f) {
            const FileTimeField &def = FileTimeFieldOf(f);
            auto *b = new QLineEdit(this);
            b->setMaxLength(def.width);
            // Room for two digits more than can be typed: a four-digit field is as wide as six
            // zeros.
            b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QString(def.width + 2, QLatin1Char('0'))));
            AttachKeyFilter(b, [](QLineEdit *box, int &key) { FilterDigitKey(box, key); });
            // The dialog itself is the filter, and eventFilter finds the box again by its pointer
            // in boxes_.
            b->installEventFilter(this);
            boxes_[std::size_t(r)][std::size_t(f)] = b;
            units_[std::size_t(r)][std::size_t(f)] = new QLabel(QString::fromUtf16(def.unit), this);
            // Starts within the field's bounds, so there is a value to fall back to before the
            // first check.
            spinner_[std::size_t(r)][std::size_t(f)] = def.minimum;
            // The caption takes column 0, then each field takes two columns, box and unit: field 3
            // stands in columns 7 and 8. The check box follows the last unit.
            times->addWidget(b, r, 1 + f * 2);
            times->addWidget(units_[std::size_t(r)][std::size_t(f)], r, 2 + f * 2);
        }
        auto *chk = new QCheckBox(QString::fromUtf16(kCheckCaptions[r]), this);
        chk_[std::size_t(r)] = chk;
        times->addWidget(chk, r, 1 + kFileTimeFields * 2);
        // The row is captured by value, as the loop variable is gone by the time the box is
        // toggled.
        connect(chk, &QCheckBox::toggled, this, [this, r](bool on) { enableRow(r, on); });
        // The creation time is not kept in a form that can be set here: it is shown as it is.
        chk->setEnabled(FileTimeSettable(r));
        // toggled is sent on a change alone, and the box starts unticked, so the row has to be
        // disabled by hand once.
        enableRow(r, false);
    }
    outer->addLayout(times);
    auto *buttons = new QHBoxLayout;
    // Made in the order of the tab keys after the last box: OK, キャンセル, ヘルプ.
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    auto *help = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    // There is no default button: Enter confirms a field, never the dialog.
    for (QPushButton *b : {help, ok, cancel})
        b->setAutoDefault(false);
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmEditFileProperty::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmEditFileProperty::cmdCancel_Click);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(nullptr, 205); });
    MakeFixedDialog(this);
}

void frmEditFileProperty::setFileName(const QString &path)
{
    fileName_ = path;
    facts_ = ReadFileFacts(path);
    setWindowTitle(QStringLiteral("'") + facts_.name + QStringLiteral("' のプロパティ"));
    txtFileName_->setText(facts_.name);
    txtFileType_->setText(facts_.type);
    txtPath_->setText(DisplayPath(facts_.folder));
    // Name, type and folder are already shown, and the message uses the window title set above.
    // For a missing file the sizes and time boxes stay as they were.
    if (!facts_.exists) {
        ui::MsgBox(QStringLiteral("ファイルが見つかりません。"), windowTitle(), ui::Icon::Critical, ui::Buttons::Ok, 0, this);
        return;
    }
    txtFileSize_->setText(facts_.size);
    txtFileDiskSize_->setText(facts_.diskSize);
    // A time stamp that could not be read as a valid time leaves its whole row blank.
    for (int r = 0; r < kFileTimeRows; ++r)
        for (int f = 0; f < kFileTimeFields; ++f)
            boxes_[std::size_t(r)][std::size_t(f)]->setText(
                facts_.times[std::size_t(r)].isValid() ? QString::number(timeField(facts_.times[std::size_t(r)], f)) : QString());
}

void frmEditFileProperty::enableRow(int row, bool on)
{
    for (int f = 0; f < kFileTimeFields; ++f) {
        boxes_[std::size_t(row)][std::size_t(f)]->setEnabled(on);
        units_[std::size_t(row)][std::size_t(f)]->setEnabled(on);
    }
}

// CheckFileTimeField gets the text and the last value and answers with the value to keep and, on
// refusal, a warning. That value goes into both spinner_ and the box either way, so the box holds
// a plain number afterwards, whatever was typed.
bool frmEditFileProperty::ValidateBox(int row, int field)
{
    QLineEdit *b = box(row, field);
    int &spinner = spinner_[std::size_t(row)][std::size_t(field)];
    const FieldCheck check = CheckFileTimeField(field, b->text(), spinner);
    spinner = check.value;
    // Written back even when accepted, which brings the text into one form: 05 taken as 5 is shown
    // as 5.
    b->setText(QString::number(check.value));
    if (check.warning.isEmpty())
        return true;
    WarnInDialog(this, check.warning);
    // Focus and selection follow the warning, so that the user can type over the restored value at
    // once.
    b->setFocus();
    b->selectAll();
    return false;
}

void frmEditFileProperty::cmdOK_Click()
{
    // Begins with the times read from the file, so rows that are not ticked are passed on as they
    // were read.
    std::array<QDateTime, kFileTimeRows> times = facts_.times;
    bool any = false;
    for (int r = 0; r < kFileTimeRows; ++r) {
        if (!chk_[std::size_t(r)]->isChecked())
            continue;
        any = true;
        std::array<int, kFileTimeFields> values{};
        // Every box of a ticked row is checked again before its number is used. The early return
        // leaves the file untouched, as writing comes after all rows have passed.
        for (int f = 0; f < kFileTimeFields; ++f) {
            if (!ValidateBox(r, f))
                return;
            values[std::size_t(f)] = box(r, f)->text().toInt();
        }
        QString refusal;
        // Parts that are each within bounds can still make no date, such as month 4 with day 31.
        // When nothing comes back, the reason is shown and the focus goes to field 2, the day.
        const auto combined = CombineFileTime(values, &refusal);
        if (!combined) {
            WarnInDialog(this, refusal);
            box(r, 2)->setFocus();
            return;
        }
        times[std::size_t(r)] = *combined;
    }
    // With no row ticked, OK closes like a cancel: nothing is written and Edit() is false.
    if (!any) {
        edit_ = false;
        hide();
        return;
    }
    // The dialog closes after a failed write too; the user gets the message and the caller sees
    // Edit() as false.
    edit_ = WriteFileTimes(fileName_, times);
    if (!edit_)
        ui::MsgBox(QStringLiteral("ファイルのプロパティの保存に失敗しました。"), windowTitle(), ui::Icon::Critical,
                   ui::Buttons::Ok, 0, this);
    hide();
}

void frmEditFileProperty::cmdCancel_Click()
{
    edit_ = false;
    hide();
}

bool frmEditFileProperty::eventFilter(QObject *watched, QEvent *event)
{
    for (int r = 0; r < kFileTimeRows; ++r)
        for (int f = 0; f < kFileTimeFields; ++f) {
            if (watched != boxes_[std::size_t(r)][std::size_t(f)])
                continue;
            QLineEdit *b = boxes_[std::size_t(r)][std::size_t(f)];
            if (event->type() == QEvent::FocusIn) {
                SelectAllText(b);
            } else if (event->type() == QEvent::FocusOut && isVisible()) {
                // Skipped while the dialog is not visible, so hiding it brings up no warning. The
                // result is not needed, as ValidateBox has already restored the value and taken
                // the focus back.
                ValidateBox(r, f);
            } else if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                const FileTimeField &def = FileTimeFieldOf(f);
                bool number = false;
                // number stays false for an empty box, and the arrow keys then go on to the normal
                // handling.
                const int v = b->text().toInt(&number);
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    ValidateBox(r, f);
                    // The key is used up here, so Enter checks the field and does not reach the
                    // dialog.
                    return true;
                }
                if ((key == Qt::Key_Up || key == Qt::Key_Down) && number) {
                    // Up stops at the maximum and Down at the minimum: with a maximum of 12, Up on
                    // 12 gives min(13, 12) = 12. spinner_ moves along, so a later fallback returns
                    // to the number reached by the arrows.
                    const int next = key == Qt::Key_Up ? std::min(v + 1, def.maximum) : std::max(v - 1, def.minimum);
                    spinner_[std::size_t(r)][std::size_t(f)] = next;
                    b->setText(QString::number(next));
                    return true;
                }
            }
            return QDialog::eventFilter(watched, event);
        }
    return QDialog::eventFilter(watched, event);
}

// The window's close button ends the same way as cancel: the event is refused and the dialog
// hidden, with edit_ cleared.
void frmEditFileProperty::closeEvent(QCloseEvent *event)
{
    event->ignore();
    cmdCancel_Click();
}

// QDialog calls this for Escape, so that key also goes through the cancel path.
void frmEditFileProperty::reject() { cmdCancel_Click(); }

bool ShowFilePropertyDialogFor(const QString &path, QWidget *owner)
{
    // Owned here although it has a parent, so it is deleted on return and not kept until the owner
    // goes.
    auto dialog = std::make_unique<frmEditFileProperty>(owner);
    dialog->setFileName(path);
    RunModal(dialog.get());
    return dialog->Edit();
}

} // namespace dt
