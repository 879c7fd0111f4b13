// Laying out the managed-value text. Numbers are rounded in their decimal form (halves away from
// zero), so that 1.25 shown with one place is 1.3 whatever its binary value; widths are counted in
// Shift_JIS bytes, as a fixed-pitch font shows them.
#include "exchange/mdlManagedValue.h"

#include "common/mdlRegConst.h"
#include "common/mdlValueRules.h"
#include "platform/codepage/CodePage932.h"

#include <QRegularExpression>
#include <cmath>

namespace dt {

namespace {

// One less than ManagedValueGrid::kRows, since row 0 holds titles. The loops run up to and
// including this number, so it must not grow without the grid.
constexpr int kDataRows = 49;
constexpr int kMaxPlaces = 9;
// As the KanriValuePlace setting, this value asks for as many places as the most precise number in
// the table has.
constexpr std::int32_t kAutomaticPlaces = 2147483647;

std::int32_t Setting(const char16_t *name, std::int32_t fallback)
{
    return ReadAppSettingLong(QStringLiteral("Options"), QString::fromUtf16(name), fallback);
}

// A plain decimal number with optional sign and surrounding blanks: "12", "-1.5", ".5", "3.".
const QRegularExpression &NumberForm()
{
    static const QRegularExpression form(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    return form;
}

bool IsNumber(const QString &text)
{
    const QRegularExpressionMatch m = NumberForm().match(text);
    // Every part of the pattern is optional, so blanks, a lone sign and a lone "." match too; a
    // digit on either side of the point is what makes a number.
    return m.hasMatch() && !(m.captured(2).isEmpty() && m.captured(3).isEmpty());
}

// The number written with exactly `places` decimals, rounded half away from zero in decimal.
QString FormatNumber(const QString &text, int places)
{
    // The text must have passed IsNumber. The steps work on the digits as text: "9.96" with one
    // place gives the digits "99" and a round-up, the carry turns them into "100", and the point
    // goes back in as "10.0".
    const QRegularExpressionMatch m = NumberForm().match(text);
    const bool negative = m.captured(1) == QStringLiteral("-");
    QString whole = m.captured(2);
    QString fraction = m.captured(3);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // All digits as one number of `places` decimals, plus whether the dropped part rounds up.
    const bool roundUp = fraction.size() > places && fraction.at(places) >= u'5';
    fraction = fraction.left(places).leftJustified(places, u'0');
    QString digits = whole + fraction;
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == u'9')
            digits[i--] = u'0';
        // The carry ran through every digit, so the number grows by one in front.
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    QString intPart = digits.left(digits.size() - places);
    while (intPart.size() > 1 && intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    const QString decimals = digits.right(places);
    // A value that rounds to nothing loses its sign: "-0.04" with one place becomes "0.0".
    const bool zero = !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative && !zero ? QStringLiteral("-") : QString()) + intPart +
           (places > 0 ? QStringLiteral(".") + decimals : QString());
}

int ByteWidth(const QString &text) { return codepage::ByteLength(text); }

// A text wider than the column comes back whole; the max keeps the count of blanks from going
// below zero.
QString PadRight(const QString &text, int width) { return text + QString(std::max(0, width - ByteWidth(text)), u' '); }

QString PadLeft(const QString &text, int width) { return QString(std::max(0, width - ByteWidth(text)), u' ') + text; }

bool OnlySpaces(const QString &text)
{
    for (QChar ch : text) {
        if (ch != u' ')
            return false;
    }
    return true;
}

} // namespace

// Tries each place in turn: scaled by that power of ten and rounded, a last digit other than 0
// means the place is used. "1.50" gives 15 and then 150, so the answer is 1 and trailing zeros do
// not count.
int CountDecimalPlaces(const QString &text)
{
    if (text.isEmpty() || !IsNumber(text))
        return -1;
    const double value = Val(text);
    int places = 0;
    for (int p = 1; p <= kMaxPlaces; ++p) {
        const double scaled = value * std::pow(10.0, p);
        // Stops before the scaled value leaves the 32-bit range, so large numbers have fewer
        // places looked at: 300000.12345 counts as 3.
        if (std::fabs(scaled) > 2147483647.0)
            break;
        if (CLngRound(scaled) % 10 != 0)
            places = p;
    }
    return places;
}

bool IsBlankText(const QString &text)
{
    for (QChar ch : text) {
        if (ch != u'\r' && ch != u'\n' && ch != u'\t')
            return false;
    }
    return true;
}

// Works in passes whose order matters: the common number of places needs all rows, the numbers are
// then rewritten in the grid itself, and only after that are the widths measured and the lines
// joined.
QString LayOutManagedValueTable(ManagedValueGrid &grid)
{
    const std::int32_t style = Setting(u"KanriValueStyle", 2);
    const std::int32_t placeSetting = Setting(u"KanriValuePlace", -3);
    const bool columnTitles = Setting(u"KanriColTitle", 0) != 0;
    const bool noParentheses = Setting(u"KanriNoParentheses", 0) != 0;

    // With titles on, row 0 takes part in the widths and the output. The number passes start at
    // row 1 either way, so titles are never reformatted.
    const int firstRow = columnTitles ? 0 : 1;
    QString lead, open, close;
    if (noParentheses) {
        // The blanks are as wide as the signs they replace, so the columns stand in the same place
        // with or without parentheses.
        lead = columnTitles ? QStringLiteral(" ") : QStringLiteral("   ");
        open = close = QStringLiteral(" ");
    } else {
        lead = columnTitles ? QStringLiteral("=") : QStringLiteral(" = ");
        open = QStringLiteral("(");
        close = QStringLiteral(")");
    }

    int places = 0;
    int mostPlaces = 0;
    for (int row = 1; row <= kDataRows; ++row) {
        for (int column : {2, 3})
            mostPlaces = std::max(mostPlaces, CountDecimalPlaces(grid.at(row, column)));
    }
    if (placeSetting == kAutomaticPlaces)
        places = mostPlaces;
    else if (placeSetting >= 0)
        places = placeSetting;
    else
        places = mostPlaces >= 1 ? -placeSetting : 0;
    places = std::min(places, kMaxPlaces);

    for (int row = 1; row <= kDataRows; ++row) {
        for (int column : {2, 3}) {
            QString &cell = grid.at(row, column);
            if (!cell.isEmpty() && IsNumber(cell))
                cell = FormatNumber(cell, places);
        }
    }

    int w1 = 0, w2 = 0, w3 = 0;
    for (int row = firstRow; row <= kDataRows; ++row) {
        w1 = std::max(w1, ByteWidth(grid.at(row, 1)));
        w2 = std::max(w2, ByteWidth(grid.at(row, 2)));
        w3 = std::max(w3, ByteWidth(grid.at(row, 3)));
    }

    QString text;
    for (int row = firstRow; row <= kDataRows; ++row) {
        const QString &item = grid.at(row, 1);
        // An empty second column is filled with blanks to hold the third in place; an empty third
        // one stays empty, so that it gets no parentheses.
        const QString t2 = grid.at(row, 2).isEmpty() ? QString(w2, u' ') : PadLeft(grid.at(row, 2), w2);
        const QString t3 = grid.at(row, 3).isEmpty() ? QString() : PadLeft(grid.at(row, 3), w3);
        if (item.isEmpty() && OnlySpaces(t2) && OnlySpaces(t3))
            continue;
        // Under style 2 without titles, an item 幅 with 1.500 and 1.250 in columns 2 and 3 becomes
        // "幅 = 1.500(1.250)".
        QString line = PadRight(item, w1) + lead;
        if (style == 0 || style == 2) {
            if (w2 > 0)
                line += t2;
            if (!t3.isEmpty())
                line += open + t3 + close;
        } else {
            if (w2 == 0) {
                // no second column at all
            } else if (!OnlySpaces(t2)) {
                line += open + t2 + close;
            } else {
                // Two blanks stand in for the missing parentheses, to keep the third column
                // aligned.
                line += u' ' + t2 + u' ';
            }
            line += t3;
        }
        text += line + QStringLiteral("\r\n");
    }
    text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 0);
    return text;
}

QString BuildManagedValueText(const dao::DatabasePtr &photoDb, std::int32_t tableId, ManagedValueGrid &grid)
{
    const std::int32_t style = Setting(u"KanriValueStyle", 2);
    // This picks the order of the values, and the layout picks which one is enclosed: 0 is
    // design(measured), 1 (design)measured, 2 measured(design), 3 (measured)design.
    const bool measuredFirst = style == 2 || style == 3;
    // Row 0 and column 0 are left alone, so titles the caller has put in stay.
    for (int row = 1; row < ManagedValueGrid::kRows; ++row) {
        for (int column = 1; column < ManagedValueGrid::kColumns; ++column)
            grid.at(row, column).clear();
    }
    if (!photoDb)
        return QString();
    int rows = 0;
    try {
        dao::RecordsetPtr rs =
            photoDb->OpenRecordset(QStringLiteral("SELECT * FROM tPicInfoTableRow WHERE kanriid = ? ORDER BY id"), {tableId});
        for (; !rs->Eof() && rows < kDataRows; rs->MoveNext()) {
            // Counted before the row is read: a fault in the middle leaves its three cells empty,
            // and the layout drops such a row.
            ++rows;
            const QString design = VariantToText(rs->Value(QStringLiteral("Sekkei")));
            const QString measured = VariantToText(rs->Value(QStringLiteral("Jissoku")));
            grid.at(rows, 1) = VariantToText(rs->Value(QStringLiteral("Komoku")));
            grid.at(rows, 2) = measuredFirst ? measured : design;
            grid.at(rows, 3) = measuredFirst ? design : measured;
        }
    } catch (const RuntimeError &) {
        // the rows read so far still make a text
    }
    return rows == 0 ? QString() : LayOutManagedValueTable(grid);
}

QString BuildManagedValueText(const dao::DatabasePtr &photoDb, std::int32_t tableId)
{
    ManagedValueGrid grid;
    return BuildManagedValueText(photoDb, tableId, grid);
}

} // namespace dt
