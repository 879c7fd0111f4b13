// Dates typed into a date box ("yyyy/MM/dd") as into the date pickers of the forms: the digits fill
// the year, month and day one after the other, a part moves on once it is complete, and a "/" moves
// on from a part still being typed (one typed after a complete part is the same step and moves no
// further). Qt's date box keeps the old year when the whole date is selected and typed over, and
// skips a part when "/" follows a complete one; the rules here are the box's typing instead.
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
