// The print-position dialog's rules.
#include "label/model/PrintPositionGrid.h"

#include "common/mdlValueRules.h"

#include <algorithm>

namespace dt::label {

// Turns the position list into rows of text and back, and answers the dialog's questions about
// those rows. Offsets are twips in the list and centimetre text in the rows; three decimals are
// fine enough for whole twips to survive the trip, as 100 twips show as 0.176, which is 99.792 and
// rounds to 100. No state is kept between calls.
QList<PositionRow> PositionRowsOf(const CPrintPositions &positions)
{
    QList<PositionRow> rows;
    for (const auto &p : positions)
        rows.append({p->Name(), CentimetreText(p->Margin().y), CentimetreText(p->Margin().X)});
    return rows;
}

QString CentimetreText(double twips)
{
    return QString::number(twips / kTwipsPerCm, 'f', 3);
}

std::int32_t CentimetreTextToTwips(const QString &text)
{
    bool ok = false;
    double cm = text.trimmed().toDouble(&ok);
    if (!ok)
        cm = 0;
    // The flag is reused for the conversion to a whole number; if that fails, the offset is 0,
    // just as for text that is no number.
    const std::int32_t twips = CLngRound(cm * kTwipsPerCm, &ok);
    return ok ? twips : 0;
}

QString LimitedCentimetreText(const QString &text)
{
    bool ok = false;
    double cm = text.trimmed().toDouble(&ok);
    if (!ok)
        cm = 0;
    return QString::number(std::clamp(cm, -300.0, 300.0), 'f', 3);
}

PositionButtons PositionButtonStates(int currentRow, int rowCount)
{
    PositionButtons b;
    b.Delete = currentRow != 1 && rowCount > 1;
    b.Add = rowCount <= kMaxPositionRows - 1;
    b.Insert = b.Add && currentRow != 1;
    // Row 2 cannot move up, as that would push the standard position out of row 1. With 4 rows,
    // row 2 allows only Down, row 3 both and row 4 only Up.
    b.Up = currentRow >= 3;
    b.Down = currentRow >= 2 && currentRow <= rowCount - 1;
    return b;
}

QString NewPositionName(const QList<PositionRow> &rows)
{
    const QString base = QStringLiteral("印刷位置");
    if (rows.size() >= 100)
        return base;
    const auto taken = [&](const QString &name) {
        return std::any_of(rows.begin(), rows.end(), [&](const PositionRow &r) { return r.Name == name; });
    };
    if (!taken(base))
        return base;
    // The search ends because a finite list can hold only finitely many of the numbered names.
    for (int n = 1;; ++n)
        if (!taken(base + QString::number(n)))
            return base + QString::number(n);
}

std::optional<int> DuplicatePositionRow(const QList<PositionRow> &rows)
{
    // Pairs are tried in row order, so the names A, B, B, A give row 0. For the standard name the
    // later row is chosen, since the standard position's own name cannot be edited.
    for (int i = 0; i < rows.size(); ++i)
        for (int j = i + 1; j < rows.size(); ++j)
            if (rows[i].Name == rows[j].Name)
                return rows[i].Name == kStandardPositionName ? j : i;
    return std::nullopt;
}

CPrintPositions PositionsOfRows(const QList<PositionRow> &rows)
{
    CPrintPositions positions;
    for (const PositionRow &row : rows) {
        auto p = positions.Place(std::make_shared<CPrintPosition>());
        p->setName(row.Name.left(kMaxPositionNameLength));
        p->Margin().y = CentimetreTextToTwips(row.Vertical);
        p->Margin().X = CentimetreTextToTwips(row.Horizontal);
    }
    return positions;
}

} // namespace dt::label
