// Pure rules of the grid editors, kept apart so the placement and the text forms are checked
// without opening pop-ups.
#include "views/GridEditorRules.h"

#include "common/mdlValueRules.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace dt {

// Reads decimal text only. The 0x8000.... codes are stored as negative numbers: 0x80000001 is read
// from -2147483647, while 2147483649 is out of range and gives 0 with ok false.
std::int32_t EditorCodeOf(const QVariant &cellData, bool *ok)
{
    bool good = false;
    const qlonglong v = cellData.toString().trimmed().toLongLong(&good);
    good = good && v >= INT32_MIN && v <= INT32_MAX;
    if (ok)
        *ok = good;
    return good ? std::int32_t(v) : 0;
}

namespace {
bool InRange(std::int32_t code, std::uint32_t first, std::uint32_t last)
{
    // As signed numbers these codes are negative; the unsigned view lets them be compared with the
    // hexadecimal bounds.
    const auto u = std::uint32_t(code);
    return u >= first && u <= last;
}
} // namespace

bool CanCutOrPaste(std::int32_t code)
{
    // The refusing code -1 is 0xFFFFFFFF unsigned and so lies above the range.
    return code >= 0 || InRange(code, 0x80000001u, 0x80000005u) || code == editor::SerialNo;
}

bool CanDeleteGridValue(std::int32_t code)
{
    // Covers all that CanCutOrPaste allows, so DeleteGridCell does not turn down a code that
    // CutGridCell has let through.
    return code >= 0 || InRange(code, 0x80000001u, 0x80000008u) || code == editor::SerialNo ||
           code == std::int32_t(0x80002004u) || code == std::int32_t(0x80002005u);
}

QPointF PopupPosition(const QRectF &cell, const QPointF &gridTopLeft, const QSizeF &popup, double mainWindowRight,
                      double screenHeight)
{
    double left = cell.left() + gridTopLeft.x();
    double top = cell.top() + cell.height() + gridTopLeft.y();
    // A left edge of 800 with width 300 and a window ending at 1000 moves to 700; a pop-up wider
    // than the window starts at 0.
    if (left + popup.width() > mainWindowRight)
        left = qMax(0.0, mainWindowRight - popup.width());
    // Without room below, the pop-up's bottom edge meets the cell's top.
    if (top + popup.height() > screenHeight)
        top = cell.top() + gridTopLeft.y() - popup.height();
    return QPointF(left, top);
}

void SplitStationText(const QString &text, QString *part1, QString *part2)
{
    // The cells show a stored station joined with a half-width plus; a typed one may hold the
    // full-width form.
    qsizetype plus = text.indexOf(u'+');
    if (plus < 0)
        plus = text.indexOf(QStringLiteral("＋"));
    if (plus < 0) {
        *part1 = text.trimmed();
        part2->clear();
        return;
    }
    *part1 = text.left(plus).trimmed();
    *part2 = text.mid(plus + 1).trimmed();
}

void SplitDegreesText(const QString &text, QString *degrees, QString *minutes, QString *seconds)
{
    const qsizetype d = text.indexOf(QStringLiteral("度"));
    if (d < 0) {
        *degrees = text.trimmed();
        minutes->clear();
        seconds->clear();
        return;
    }
    *degrees = text.left(d).trimmed();
    // Searched from the degree sign on: 35度41分22 gives 35, 41 and 22, and 35度41 leaves the seconds
    // empty.
    const qsizetype m = text.indexOf(QStringLiteral("分"), d);
    if (m < 0) {
        *minutes = text.mid(d + 1).trimmed();
        seconds->clear();
        return;
    }
    *minutes = text.mid(d + 1, m - d - 1).trimmed();
    *seconds = text.mid(m + 1).trimmed();
}

QString ZeroPad(const QString &text, int length)
{
    if (length <= 0)
        return QString();
    // Cuts as well as pads, keeping the last characters: for length 3, 5 becomes 005 and 1234
    // becomes 234.
    return (QString(length, u'0') + text).right(length);
}

QString JoinPopupParts(const QStringList &parts, const QList<int> &lengths)
{
    bool allEmpty = true;
    for (const QString &p : parts)
        allEmpty = allEmpty && p.isEmpty();
    // Without this, untouched fields would yield a value of zeros.
    if (allEmpty)
        return QString();
    QString value;
    // Parts 5 and 12 with lengths 3 and 2 give 00512; a part without a length adds nothing.
    for (int i = 0; i < parts.size(); ++i)
        value += ZeroPad(parts[i], i < lengths.size() ? lengths[i] : 0);
    return value;
}

QString TypedDateText(const QString &text)
{
    const std::optional<QDate> date = ParseDateText(text);
    // Text that is no readable date passes unchanged, leaving the decision to the category's save.
    return date ? date->toString(QStringLiteral("yyyy-MM-dd")) : text;
}

} // namespace dt
