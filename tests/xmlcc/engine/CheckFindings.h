// What the civil checks' tests compare a run's findings by: the message each check wrote, where the
// result window files it (tag, sub-tag, record and sub-record), and a small builder of XML elements.
#pragma once

#include <QString>
#include <cstdint>
#include <ostream>
#include <vector>

namespace dt::test {

struct CheckFinding
{
    QString text;
    std::int32_t tag;
    std::int32_t subTag;
    std::int32_t infoId = 0;
    std::int32_t subInfoId = 0;
    bool operator==(const CheckFinding &) const = default;
};
inline void PrintTo(const CheckFinding &f, std::ostream *os)
{
    *os << f.text.toStdString() << " [" << f.tag << "," << f.subTag << "," << f.infoId << "," << f.subInfoId << "]";
}
using CheckFindings = std::vector<CheckFinding>;

// <name>text</name>
inline QString Element(const QString &name, const QString &text)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + text + QStringLiteral("</") + name + QLatin1Char('>');
}

} // namespace dt::test
