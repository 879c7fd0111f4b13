// Characters are judged by the code Windows gives them in code page 932; a character the code page
// lacks, or a single-byte one, is never machine-dependent.
#include "sxf/CCheckString.h"

#include "platform/codepage/CodePage932.h"

namespace dt::sxf {

namespace {

struct CodeRange
{
    int first, last;
};
// NEC special characters and selected IBM extensions (rows 13 and 89-92), the IBM extensions
// proper, and the user-defined area.
constexpr CodeRange kMachineDependent[] = {
    {0x8540, 0x889E}, {0xED40, 0xEEFC}, {0xFA40, 0xFC4B}, {0xF040, 0xF9FC}};

} // namespace

bool IsMachineDependentCode(int code)
{
    for (const CodeRange &range : kMachineDependent)
        if (code >= range.first && code <= range.last)
            return true;
    return false;
}

QString CCheckString::Check(const QString &text)
{
    QString answer;
    for (QChar ch : text) {
        const int code = codepage::CodeOf(ch.unicode());
        if (code < 0x100 || !IsMachineDependentCode(code))
            continue;
        const QString character(ch);
        if (seen_.contains(character))
            continue;
        seen_.insert(character);
        answer += QStringLiteral("「") + character + QStringLiteral("」");
    }
    return answer;
}

} // namespace dt::sxf
