// The drawing types and the map to Drawing.dat's standards are tables; the shipped Drawing.dat
// carries the same Code1 numbers.
#include "dialogs/DrawFileNameRules.h"

#include "common/basStandardCtrl.h"
#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"

namespace dt {

namespace {

// DrawingTypeCodes hands the codes out in the order written here.
constexpr const char *kCommonTypes[] = {
    "AE", "AF", "AL", "AR", "AS", "BR", "CB", "CE", "CM", "CP", "CR", "CS", "DD", "DF", "DH", "DL", "DP",
    "DR", "DS", "DT", "DU", "DW", "EJ", "EW", "FB", "GA", "GF", "GP", "GS", "GT", "GV", "HR", "IP", "IW",
    "JN", "LC", "LR", "LS", "LT", "MC", "MG", "MM", "NB", "PF", "PL", "PR", "PS", "PV", "RA", "RB", "RF",
    "RH", "RL", "RP", "RS", "SH", "SL", "SS", "ST", "SW", "TC", "TF", "TL", "TP", "TS", "VP", "VS", "WP"};
constexpr const char *kElectricTypes[] = {"EA", "EB", "EC", "ED", "EE"};

struct Code1Entry
{
    std::int32_t standard, code1;
};
// Standard 4 has no entry, so DrawingStandardCode1 answers 0 for it, as it does for any unknown
// number.
constexpr Code1Entry kCode1[] = {{1, 1}, {2, 2}, {3, 5}, {5, 6}, {6, 7}, {7, 9}, {8, 10}};

bool isLetter(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Pads on the left and keeps the right end, so the result always has the given width: for width 2,
// "" gives two blanks, "A" gives " A" and "ABC" gives "BC".
QString lastOf(const QString &text, int width)
{
    return (QString(width, QLatin1Char(' ')) + text).right(width);
}

} // namespace

// Each "?" stands for one character of any sort, so only the length and the place of the dot are
// tested, not whether the letters are valid codes.
bool IsDrawingFileName(const QString &name)
{
    return Like(name, QStringLiteral("????????.*")) || Like(name, QStringLiteral("????????"));
}

DrawFileNameParts ParseDrawFileName(const QString &name)
{
    if (!IsDrawingFileName(name))
        return {QStringLiteral("C"), QStringLiteral("1"), QString(), QStringLiteral("0")};
    // "C1PL0032.DWG" gives "C", "1", "PL" and "2". The drawing number in characters 5 to 7 ("003")
    // is left out; ComposeDrawFileName takes the number as an argument of its own.
    return {name.mid(0, 1), name.mid(1, 1), name.mid(2, 2), name.mid(7, 1)};
}

QString ComposeDrawFileName(const DrawFileNameParts &p, const QString &number, const QString &extension)
{
    // Every piece has a fixed width, so the name before the dot is always eight characters and
    // ParseDrawFileName finds the parts again. "C", "1", "PL", "0" with number "12" and extension
    // "DWG" gives "C1PL0120.DWG"; number "1234" is cut to "234", and an empty one becomes "000".
    QString name = lastOf(p.lifeCycle, 1) + lastOf(p.reference, 1) + lastOf(p.type, 2) +
                   (QStringLiteral("000") + number).right(3) + lastOf(p.revision, 1);
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    return name;
}

QStringList DrawFileLifeCycles()
{
    return {QStringLiteral("S"), QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("M")};
}

QStringList DrawFileReferenceCharacters()
{
    QStringList list;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        list << QString(QChar(c));
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        list << QString(QChar(c));
    return list;
}

QStringList DrawingTypeCodes(std::int32_t drawingStandard)
{
    QStringList list;
    if (drawingStandard == 3 || drawingStandard == 6 || drawingStandard == 8) {
        for (const char *code : kElectricTypes)
            list << QString::fromLatin1(code);
    } else {
        for (const char *code : kCommonTypes)
            list << QString::fromLatin1(code);
    }
    return list;
}

std::int32_t DrawingStandardCode1(std::int32_t drawingStandard)
{
    for (const Code1Entry &e : kCode1)
        if (e.standard == drawingStandard)
            return e.code1;
    return 0;
}

char16_t AcceptDrawFileNameKey(DrawFileNameBox box, char16_t key, int textLength, int selectedLength)
{
    // The key is narrowed and raised to upper case before the tests, because isLetter and isDigit
    // know only the plain A-Z and 0-9.
    char16_t c = NarrowKeyChar(key);
    if (c >= u'a' && c <= u'z')
        c = char16_t(c - u'a' + u'A');
    bool allowed = false;
    switch (box) {
    case DrawFileNameBox::LifeCycle: allowed = c == u'S' || c == u'D' || c == u'C' || c == u'M'; break;
    case DrawFileNameBox::Type: allowed = isLetter(c); break;
    case DrawFileNameBox::Reference:
    case DrawFileNameBox::Revision: allowed = isLetter(c) || isDigit(c); break;
    }
    const int maxLength = box == DrawFileNameBox::Type ? 2 : 1;
    // Selected characters will be replaced by the key, so they do not count: a type box holding
    // two letters with one selected has 2 - 1 = 1 and takes another letter, but with none selected
    // it refuses.
    if (!allowed || textLength - selectedLength >= maxLength)
        return 0;
    return c;
}

QString DrawFileNameBoxOnLeave(DrawFileNameBox box, const QString &text)
{
    switch (box) {
    case DrawFileNameBox::LifeCycle: {
        if (text.isEmpty())
            return text;
        // Only the first character counts: "dx" becomes "D", while "xd" becomes empty because X is
        // not a life cycle.
        const QString first = QString(QChar(NarrowKeyChar(text.front().unicode()))).toUpper();
        return DrawFileLifeCycles().contains(first) ? first : QString();
    }
    case DrawFileNameBox::Type:
        // The lengths given to the converter, 2 here and 1 below, have to agree with maxLength in
        // AcceptDrawFileNameKey.
        return ConvertText(text, ConvertTypeOption::UCAlphabetOnly, 2, ConvertStringFlags::rsNormal);
    case DrawFileNameBox::Reference:
    case DrawFileNameBox::Revision:
        return ConvertText(text, ConvertTypeOption::UCAlphabetNumberOnly, 1, ConvertStringFlags::rsNormal);
    }
    return text;
}

} // namespace dt
