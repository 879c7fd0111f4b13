// Floors are written 1, 2 … for the storeys, B1 … for basements, P1 … for penthouses and RF for the
// roof; "0" stands for a drawing without floors.
#include "dialogs/BuildListRules.h"

namespace dt {

namespace {

// Splitting cuts at the bare comma and trims each part, so the blank matters only for how the text
// looks: "1,2" and "1, 2" read as the same list.
const QString kSeparator = QStringLiteral(", ");

// The return value decides whether *n may be used, because a failed conversion leaves 0 there.
// Signed numbers pass as well ("-2" gives -2), so the callers test the range themselves.
bool numberOf(const QString &text, int *n)
{
    bool ok = false;
    *n = text.trimmed().toInt(&ok);
    return ok && !text.trimmed().isEmpty();
}

} // namespace

QStringList SplitBuildList(BuildListKind kind, const QString &text)
{
    QStringList items;
    if (text.isEmpty())
        return items;
    const QStringList parts = text.split(QLatin1Char(','));
    // Only a lone "0" means that there are no floors. In "0, 1" the "0" stays an ordinary item.
    if (kind == BuildListKind::Floors && parts.size() == 1 && parts.first() == QLatin1String("0"))
        return items;
    // Empty parts are kept, so the positions hold: "1,,2" gives "1", "" and "2".
    for (const QString &part : parts)
        items << part.trimmed();
    return items;
}

QString JoinBuildList(BuildListKind kind, const QStringList &items)
{
    QString text;
    for (const QString &item : items)
        text = text.isEmpty() ? item : text + kSeparator + item;
    // This mirrors the "0" test in SplitBuildList: an empty floor list is written as "0" and read
    // back as an empty list. Work types have no such mark and stay an empty text.
    if (kind == BuildListKind::Floors && text.isEmpty())
        return QStringLiteral("0");
    return text;
}

QString SuggestNextFloor(const QString &last)
{
    if (last.isEmpty() || last == QLatin1String("RF"))
        return {};
    // Only the leading letter is raised to upper case, so "p2" still proposes "P3".
    const QChar lead = last.front().toUpper();
    int n = 0;
    if (lead == QLatin1Char('B') && numberOf(last.mid(1), &n)) {
        // Basements count down towards the ground and there is no floor 0, so "B1" is followed by
        // "1", while "B3" gives "B2". "B0" gives nothing.
        if (n == 1)
            return QStringLiteral("1");
        return n > 1 ? QStringLiteral("B") + QString::number(n - 1) : QString();
    }
    if ((lead == QLatin1Char('P') || lead == QLatin1Char('F')) && numberOf(last.mid(1), &n))
        return n > 0 ? QString(lead) + QString::number(n + 1) : QString();
    // Plain storeys come last, when no letter form matched. A text such as "PH" also ends up here,
    // fails the conversion and gets no proposal; "0" is stopped by n > 0.
    if (numberOf(last, &n) && n > 0)
        return QString::number(n + 1);
    return {};
}

QStringList BuildListCandidates(BuildListKind kind)
{
    if (kind == BuildListKind::Floors)
        return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("B1"), QStringLiteral("B2"),
                QStringLiteral("B3"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("RF")};
    return {QStringLiteral("意匠"), QStringLiteral("構造"), QStringLiteral("電力"), QStringLiteral("通信"),
            QStringLiteral("空調"), QStringLiteral("衛生"), QStringLiteral("エレベーター"), QStringLiteral("その他")};
}

SubListSpec BuildListSpec(BuildListKind kind)
{
    SubListSpec spec;
    if (kind == BuildListKind::Floors) {
        spec.caption = QStringLiteral("図面情報/階数");
        spec.listLabel = QStringLiteral("階数一覧(&L):");
        spec.note = QStringLiteral("※階数がない場合は自動的に「0」が記入されます。");
        spec.notSelected = QStringLiteral("階数が選択されていません。");
        spec.columns = {{QStringLiteral("階数"), 1.0}};
    } else {
        spec.caption = QStringLiteral("図面情報/工事種別");
        spec.listLabel = QStringLiteral("工事種別一覧(&L):");
        spec.note = QStringLiteral("※意匠、構造、電力、通信、空調、衛生、エレベーター、その他を記入します。");
        spec.notSelected = QStringLiteral("工事種別が選択されていません。");
        spec.columns = {{QStringLiteral("工事種別"), 1.0}};
    }
    spec.helpId = 0;
    return spec;
}

// The text carries nothing but the items, so every row gets the same 0 beside its single column.
std::vector<SubListRow> BuildListRows(BuildListKind kind, const QString &text)
{
    std::vector<SubListRow> rows;
    for (const QString &item : SplitBuildList(kind, text))
        rows.push_back(SubListRow{{item}, 0});
    return rows;
}

// The order of the rows becomes the order in the text, and only column 0 is read.
QString BuildListText(BuildListKind kind, const std::vector<SubListRow> &rows)
{
    QStringList items;
    for (const SubListRow &row : rows)
        items << row.column(0);
    return JoinBuildList(kind, items);
}

} // namespace dt
