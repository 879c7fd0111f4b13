// The remembered day follows the calendar's selection reports; a date set from outside is
// remembered at once as well, since the calendar does not report a change made that way.
#include "dialogs/frmInputCalender.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace dt {

frmInputCalender::frmInputCalender(QWidget *owner) : PopupWindow(owner)
{
    setObjectName(QStringLiteral("frmInputCalender"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    mvwCalender_ = new QCalendarWidget(this);
    mvwCalender_->setObjectName(QStringLiteral("mvwCalender"));
    layout->addWidget(mvwCalender_);
    setValue(QDate::currentDate());
    connect(mvwCalender_, &QCalendarWidget::selectionChanged, this, [this] { remembered_ = mvwCalender_->selectedDate(); });
    connect(mvwCalender_, &QCalendarWidget::clicked, this, &frmInputCalender::ChooseDate);
    // Enter inside the calendar's day table reaches the window's handler first.
    mvwCalender_->installEventFilter(this);
    for (QWidget *child : mvwCalender_->findChildren<QWidget *>())
        child->installEventFilter(this);
    adjustSize();
}

QDate frmInputCalender::Value() const { return mvwCalender_->selectedDate(); }

void frmInputCalender::setValue(const QDate &date)
{
    mvwCalender_->setSelectedDate(date);
    remembered_ = mvwCalender_->selectedDate();
}

void frmInputCalender::ChooseDate(const QDate &date)
{
    emit DateClick(date);
    ClosePopup();
}

void frmInputCalender::PressEnter() { ChooseDate(remembered_); }

bool frmInputCalender::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PressEnter();
            return true;
        }
        if (key == Qt::Key_Escape) {
            ClosePopup();
            return true;
        }
    }
    return PopupWindow::eventFilter(watched, event);
}

void frmInputCalender::firstActivation() { mvwCalender_->setFocus(); }

} // namespace dt
