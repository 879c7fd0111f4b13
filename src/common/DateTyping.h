// Dates typed into a date box ("yyyy/MM/dd"): the digits fill year, month and day one after the other,
// a complete part moves on, and "/" moves on from a part still being typed (after a complete part it
// is the same step). Qt's own typing keeps the old year under a selected date and skips a part when
// "/" follows a complete one.
#pragma once

#include <QDate>
#include <QString>

class QDateEdit;

namespace dt {

class DateTyping
{
public:
    enum Part { Year, Month, Day };

    // Typing starts in `part` of `date`; the dates outside [minimum, maximum] are never set.
    DateTyping(const QDate &date, Part part, const QDate &minimum = QDate(100, 1, 1),
               const QDate &maximum = QDate(9999, 12, 31));

    // A typed character: a digit (half or full width) or a separator ("/", "-", ".", a blank).
    // False for any other character, which the typing does not take.
    bool Type(QChar c);
    // The typing ends (the part or the box is left): a year typed in part takes effect, two digits
    // or fewer as a year of this century.
    void Finish();

    QDate Date() const { return date_; }
    Part CurrentPart() const { return part_; }

private:
    void setParts(int year, int month, int day);
    void completePart();

    QDate date_;
    Part part_;
    QDate minimum_, maximum_;
    QString digits_;          // typed into the current part
    bool justCompleted_ = false; // the last digit completed a part
};

// Makes the box take typed dates by these rules (the arrows, the calendar and the other keys keep
// their work). Typing starts in the part the caret stands in, in the year when the whole date is
// selected.
void AttachDateTyping(QDateEdit *box);

} // namespace dt
