// The character check of a drawing's texts: the characters whose Shift_JIS code lies in the
// vendor-specific rows, which other systems show differently or not at all. Each character is
// listed once per object, at its first occurrence.
#pragma once

#include <QSet>
#include <QString>

namespace dt::sxf {

// True when the code page 932 code is one of the machine-dependent ranges.
bool IsMachineDependentCode(int code);

class CCheckString
{
public:
    // "「c」" for every machine-dependent character of the text not met before by this object.
    QString Check(const QString &text);

private:
    // Exact characters: "ⅰ" and "Ⅰ" are two characters to report, not one in two cases.
    QSet<QString> seen_;
};

} // namespace dt::sxf
