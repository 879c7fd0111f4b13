// The calendar popup of the grid's date cells: a click on a day, or Enter on the highlighted day,
// hands the date back through DateClick; Escape or a click elsewhere closes it without one.
#pragma once

#include "common/PopupWindow.h"

#include <QDate>

class QCalendarWidget;

namespace dt {

class frmInputCalender : public PopupWindow
{
    Q_OBJECT

public:
    explicit frmInputCalender(QWidget *owner = nullptr);

    QDate Value() const;
    // Moves the calendar to the date; Enter right after hands it back.
    void setValue(const QDate &date);

    QCalendarWidget *mvwCalender() const { return mvwCalender_; }

    // A day chosen (the mouse) or Enter on the remembered day.
    void ChooseDate(const QDate &date);
    void PressEnter();

signals:
    void DateClick(const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void firstActivation() override;

private:
    QCalendarWidget *mvwCalender_ = nullptr;
    QDate remembered_;
};

} // namespace dt
