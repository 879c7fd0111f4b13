// The field events of the information windows. The window stays the event filter of its fields (it
// also handles their keys) and hands each event here first.
#include "info/construction/forms/InfoFieldEvents.h"

#include "common/basErrTrap.h"
#include "common/basShell.h"
#include "common/basStandardCtrl.h"
#include "common/mdlStringConv.h"
#include "common/mdlStringConvMsg.h"
#include "info/construction/forms/BoundaryBoxes.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace dt {

// All three handlers must be set, as they are called without a test. The window is also the
// QObject parent, so it deletes this object and the timer with it.
InfoFieldEvents::InfoFieldEvents(QWidget *window, int noticeDelayMs, Handlers handlers)
    : QObject(window), window_(window), handlers_(std::move(handlers))
{
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setObjectName(QStringLiteral("tmrConvStringMessage"));
    noticeTimer_->setInterval(noticeDelayMs);
    // Starting a running timer restarts its delay, so several conversions in quick succession end
    // in one notice, counted from the last of them.
    noticeTimer_->setSingleShot(true);
    connect(noticeTimer_, &QTimer::timeout, this, [] { ShowConversionNotice(nullptr, false); });
}

// ---- Help line ----------------------------------------------------------------------------------------

QLabel *InfoFieldEvents::CreateHelpLine(QWidget *parent)
{
    helpLine_ = new QLabel(parent);
    helpLine_->setObjectName(QStringLiteral("lblContexts"));
    helpLine_->setWordWrap(true);
    helpLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines is kept from the start, so short or empty help does not shrink the
    // line. With a line spacing of 16, for example, the minimum is 16 * 3 + 8 = 56 pixels.
    helpLine_->setMinimumHeight(helpLine_->fontMetrics().lineSpacing() * 3 + 8);
    helpLine_->setFrameShape(QFrame::StyledPanel);
    return helpLine_;
}

void InfoFieldEvents::ShowHelp(int help)
{
    if (const std::optional<QString> text = handlers_.help(help); text && helpLine_)
        helpLine_->setText(*text);
}

void InfoFieldEvents::ClearHelp()
{
    if (helpLine_)
        helpLine_->clear();
}

// ---- Fields -------------------------------------------------------------------------------------------

void InfoFieldEvents::Add(QWidget *field, const Rule &rule) { rules_.insert(field, rule); }

// The pointer leads into the hash and may dangle after the next Add, so use it at once and do not
// store it.
const InfoFieldEvents::Rule *InfoFieldEvents::Find(QWidget *field) const
{
    const auto rule = rules_.constFind(field);
    return rule == rules_.constEnd() ? nullptr : &*rule;
}

// The climb begins at the widget itself and ends with null when no ancestor is registered.
QWidget *InfoFieldEvents::FieldOf(QWidget *widget) const
{
    while (widget && !rules_.contains(widget))
        widget = widget->parentWidget();
    return widget;
}

// Call this after the last Add, and after combo boxes were made editable: a field or edit part
// that appears later sends no events to the filter. The edit part needs its own filter because it,
// not the combo box, receives the typing.
void InfoFieldEvents::Watch(QObject *filter) const
{
    for (QWidget *field : rules_.keys()) {
        field->installEventFilter(filter);
        if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(filter);
    }
}

void InfoFieldEvents::WatchButtons(const QList<QPushButton *> &buttons, QObject *filter)
{
    for (QPushButton *b : buttons)
        if (b)
            b->installEventFilter(filter);
}

// Connections to this object's own methods end by themselves when either side is destroyed.
void InfoFieldEvents::Follow(BoundaryBoxes *boxes)
{
    connect(boxes, &BoundaryBoxes::BoxEntered, this, &InfoFieldEvents::ShowHelp);
    connect(boxes, &BoundaryBoxes::BoxLeft, this, &InfoFieldEvents::ClearHelp);
    connect(boxes, &BoundaryBoxes::Converted, this, &InfoFieldEvents::ConvertedWithNotes);
}

// The filter is the window, not this object, because the window passes its events on to Handle.
// The address box must not be null, since a click on the label reads it unchecked.
void InfoFieldEvents::SetMailLabel(QLabel *label, QLineEdit *address)
{
    mailLabel_ = label;
    mailAddress_ = address;
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(window_);
}

// The selection is queued so that it comes after the mouse press that gave the focus; done at
// once, that press would place the cursor and clear it. It therefore also runs after the entered
// handler. If the field is destroyed first, the queued call is dropped.
void InfoFieldEvents::Enter(QWidget *field)
{
    const Rule *rule = Find(field);
    if (!rule)
        return;
    ShowHelp(rule->help);
    if (rule->selectAll)
        QTimer::singleShot(0, field, [field] { SelectAllText(field); });
    handlers_.entered(field);
}

// The window's event filter must call this for what it watches. Focus events become Enter or the
// left handler, and a button's focus parks the notice.
void InfoFieldEvents::Handle(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // A combo box's line edit speaks for the combo box.
    QWidget *field = widget;
    // An unregistered widget whose parent is no registered combo box stays as it is and fails the
    // lookups below.
    if (widget && !rules_.contains(widget))
        if (auto *combo = qobject_cast<QComboBox *>(widget->parentWidget()); combo && rules_.contains(combo))
            field = combo;
    switch (event->type()) {
    case QEvent::FocusIn:
        // Buttons are tested before fields, since they carry no rule and would otherwise be passed
        // over.
        if (qobject_cast<QPushButton *>(watched))
            StorePendingNotice();
        else if (rules_.contains(field))
            Enter(field);
        break;
    case QEvent::FocusOut: {
        // A popup, such as the combo box's own list or a context menu, takes the focus only for a
        // while, so the field does not count as left.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && rules_.contains(field)) {
            // A grid's cell editor takes the focus from its grid without leaving it, and a combo box
            // and its edit part are one field.
            const QWidget *now = QApplication::focusWidget();
            // Moving from a grid to its cell editor makes `now` a descendant of the field, so
            // nothing is reported. With no focus widget at all, `now` is null and the field does
            // count as left.
            if (!(now && (now == field || field->isAncestorOf(now))))
                handlers_.left(field);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // The label and its address box are set together, so a match on the label means the
        // address can be read. An empty address does nothing.
        if (watched == mailLabel_ && mailLabel_ && !mailAddress_->text().isEmpty())
            Ignoring([&] { OpenMailTo(mailAddress_->text(), window_); });
        break;
    default:
        break;
    }
}

// ---- Conversion notice --------------------------------------------------------------------------------

void InfoFieldEvents::ConvertedWithNotes()
{
    if (!GetConversionMessages().isEmpty())
        noticeTimer_->start();
}

void InfoFieldEvents::StorePendingNotice()
{
    // The timer's state must be read before it is stopped, or nothing would ever be pending. If a
    // button gets the focus while the delay runs, the flag becomes true and the notice shows only
    // through ShowPendingNotice.
    pendingNotice_ = noticeTimer_->isActive();
    noticeTimer_->stop();
}

void InfoFieldEvents::ShowPendingNotice()
{
    if (pendingNotice_) {
        // The flag is cleared before the notice opens, so a second call made meanwhile finds
        // nothing pending.
        pendingNotice_ = false;
        ShowConversionNotice(nullptr, false);
    }
}

void InfoFieldEvents::TellReserveConversion(const QString &notes)
{
    // These notes come from the caller, so neither the timer nor the pending flag is involved.
    if (!notes.isEmpty())
        ui::MsgBox(QStringLiteral("要領・基準(案)に沿わない文字が入力されたため自動変換されました。\r\n\r\n詳細:\r\n") + notes,
                   QStringLiteral("文字の自動変換"), ui::Icon::Information, ui::Buttons::Ok, 0, window_);
}

} // namespace dt
