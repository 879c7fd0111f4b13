// Dates in the Japanese calendar from a table of our own (Qt has none): the era of a date, its year
// in the era, and the few Windows date pictures the labels print ("ggge年m月d日", "yyyy/m/d" ...).
// The first year of an era is written "元年" (令和元年5月1日).
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace dt::label {

struct EraYear
{
    QString era;  // "令和"
    int year = 0; // 1 for the era's first year
};

// The era of the date: 明治 from 1868-01-01 (as the Windows calendar starts it), 大正 from
// 1912-07-30, 昭和 from 1926-12-25, 平成 from 1989-01-08, 令和 from 2019-05-01; none before 1868.
std::optional<EraYear> EraOf(const QDate &date);

// The date in a Windows date picture: "ggg" (or "gg", "g") the era's name, "e" the year in the era
// ("元" for the first, "ee" two digits), "yyyy" the year, "m"/"mm" and "d"/"dd" month and day without
// and with a leading zero; every other character stands for itself. A picture asking for the era
// of a date before 1868 gives an empty text.
QString FormatDatePicture(const QDate &date, const QString &picture);

} // namespace dt::label
