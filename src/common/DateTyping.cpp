// A part is complete when no further digit can belong to it: four digits of a year, two of a month or
// day, or one digit that no second one could follow (a month from 2, a day from 4). A part's value
// is set as soon as it is a valid one; a day beyond its month's end becomes the month's last day.
#include "common/DateTyping.h"

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

#include <algorithm>
#include <optional>

namespace dt {

namespace {

// Maps the full-width digits and slash of a Japanese input method to their ASCII forms, so that
// Type compares one form only; U+FF13 becomes "3". Every other character comes back unchanged.
QChar narrow(QChar c)
{
    if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
        return QChar(u'0' + (c.unicode() - 0xFF10));
    if (c.unicode() == 0xFF0F)
        return QChar(u'/');
    return c;
}

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'-' || c == u'.' || c == u' ';
}

} // namespace

DateTyping::DateTyping(const QDate &date, Part part, const QDate &minimum, const QDate &maximum)
    : date_(date), part_(part), minimum_(minimum), maximum_(maximum)
{
}

// Takes the parts into date_ together, or leaves date_ as it was: for a month or day of 0, a month
// past 12, a year QDate doesn't have, or a result outside the limits.
void DateTyping::setParts(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1)
        return;
    // The month's length is read from its first day, since a date such as February 31 would be
    // invalid. January 31 with month 2 typed becomes February 29 in 2024, and date_ keeps 29 from
    // then on.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    const QDate date(year, month, std::min(day, first.daysInMonth()));
    if (date >= minimum_ && date <= maximum_)
        date_ = date;
}

void DateTyping::completePart()
{
    digits_.clear();
    justCompleted_ = true;
    // The day is the last part and stays current; with digits_ cleared, a further digit starts the
    // day anew.
    if (part_ != Day)
        part_ = Part(part_ + 1);
}

// For "24/3/5", the first "/" makes the year 2024 through Finish and moves to the month, "3" sets
// March and completes it, the second "/" is absorbed, and "5" sets the day.
bool DateTyping::Type(QChar typed)
{
    const QChar c = narrow(typed);
    if (isSeparator(c)) {
        if (justCompleted_) {
            // Completing the part has already moved on, so this separator is used up without
            // another step; a second one in a row does move on.
            justCompleted_ = false;
            return true;
        }
        Finish();
        if (part_ != Day)
            part_ = Part(part_ + 1);
        return true;
    }
    if (c < u'0' || c > u'9')
        return false;
    digits_ += c;
    justCompleted_ = false;
    const int value = digits_.toInt();
    switch (part_) {
    case Year:
        if (digits_.size() == 4) {
            setParts(value, date_.month(), date_.day());
            completePart();
        }
        break;
    case Month:
        // Set at each digit, so "1" gives January at once and a following "2" makes it December. A
        // leading "0" changes nothing until the next digit.
        setParts(date_.year(), value, date_.day());
        if (digits_.size() == 2 || value >= 2)
            completePart();
        break;
    case Day:
        setParts(date_.year(), date_.month(), value);
        if (digits_.size() == 2 || value >= 4)
            completePart();
        break;
    }
    return true;
}

void DateTyping::Finish()
{
    // Only an unfinished year still has to be applied, as Type sets month and day digit by digit.
    // "24" gives 2024, while three digits are taken as the year itself.
    if (part_ == Year && !digits_.isEmpty()) {
        const int value = digits_.toInt();
        setParts(digits_.size() <= 2 ? 2000 + value : value, date_.month(), date_.day());
    }
    digits_.clear();
    justCompleted_ = false;
}

namespace {

// The box's typing, from the first typed character to the next key that is no typing.
class DateTypingFilter : public QObject
{
public:
    // The box is the parent, so the filter is deleted with it.
    explicit DateTypingFilter(QDateEdit *box) : QObject(box), box_(box), line_(box->findChild<QLineEdit *>()) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A click in the text moves the caret to another part: the typing starts again there.
        if (watched == line_ && event->type() == QEvent::MouseButtonPress) {
            finish();
            return false;
        }
        if (watched != box_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            // A character the typing takes is consumed here and never reaches Qt's own date
            // editing. Any other key ends the typing first, so that the box acts on the finished
            // date.
            if (plain && text.size() == 1 && typeInto(text.at(0)))
                return true;
            finish();
            return false;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            finish();
            return false;
        default:
            return false;
        }
    }

private:
    static QDateTimeEdit::Section sectionOf(DateTyping::Part part)
    {
        switch (part) {
        case DateTyping::Year:
            return QDateTimeEdit::YearSection;
        case DateTyping::Month:
            return QDateTimeEdit::MonthSection;
        case DateTyping::Day:
            break;
        }
        return QDateTimeEdit::DaySection;
    }

    DateTyping::Part partOfCurrentSection() const
    {
        if (line_ && !line_->text().isEmpty() && line_->selectedText() == line_->text())
            return DateTyping::Year;
        switch (box_->currentSection()) {
        case QDateTimeEdit::MonthSection:
            return DateTyping::Month;
        case QDateTimeEdit::DaySection:
            return DateTyping::Day;
        default:
            return DateTyping::Year;
        }
    }

    bool typeInto(QChar c)
    {
        // Date, part and limits are read from the box only for the first character; later ones
        // continue from typing_. Working on a copy means a refused character starts no typing.
        DateTyping typing = typing_ ? *typing_ : DateTyping(box_->date(), partOfCurrentSection(), box_->minimumDate(), box_->maximumDate());
        if (!typing.Type(c))
            return false;
        typing_ = typing;
        show();
        return true;
    }

    // Does nothing when no typing is in progress, so the event filter can call it freely. show()
    // reads typing_, hence the reset comes last.
    void finish()
    {
        if (!typing_)
            return;
        typing_->Finish();
        show();
        typing_.reset();
    }

    // Brings the box in line with typing_. The digits of an unfinished year are not shown: the box
    // keeps the old year, selected, until the year is applied.
    void show()
    {
        if (typing_->Date() != box_->date())
            box_->setDate(typing_->Date());
        box_->setSelectedSection(sectionOf(typing_->CurrentPart()));
    }

    QDateEdit *box_;
    QLineEdit *line_;
    std::optional<DateTyping> typing_;
};

} // namespace

void AttachDateTyping(QDateEdit *box)
{
    // One filter watches both objects: the box for keys and focus, its inner line edit for clicks
    // in the text.
    auto *filter = new DateTypingFilter(box);
    box->installEventFilter(filter);
    if (QLineEdit *line = box->findChild<QLineEdit *>())
        line->installEventFilter(filter);
}

} // namespace dt
