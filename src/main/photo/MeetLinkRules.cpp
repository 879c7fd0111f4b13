// The drawing rows are read through the project database's table codes (27 ordering, 31
// completion drawings) with bound ids; a drawing that cannot be read is simply not listed.
#include "main/photo/MeetLinkRules.h"

#include "categories/mdlRuleMeet.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"

namespace dt::photo {

CString ParseSerialList(const QString &cellText)
{
    CString serials;
    if (cellText.trimmed().isEmpty())
        return serials;
    for (const QString &part : cellText.split(QLatin1Char(','))) {
        const std::int32_t n = CLngRound(Val(part.trimmed()));
        if (n != 0)
            serials.Add(QString::number(n));
    }
    return serials;
}

QString JoinSerialList(const CString &serials)
{
    QStringList parts;
    for (int i = 1; i <= serials.Count(); ++i)
        parts << serials.Item(i);
    return parts.join(QStringLiteral(", "));
}

GridCell CellOfPosition(int position)
{
    return GridCell{(position - 1) / kThumbColumns, (position - 1) % kThumbColumns};
}

int PositionOfCell(GridCell cell, int count)
{
    if (cell.row < 0 || cell.column < 0 || cell.column >= kThumbColumns)
        return 0;
    const int position = cell.row * kThumbColumns + cell.column + 1;
    return position <= count ? position : 0;
}

int ThumbRowsFor(int count) { return (count + kThumbColumns - 1) / kThumbColumns; }

QString DrawingKindText(std::int32_t zumenType)
{
    if (zumenType == kOrderingDrawing)
        return QStringLiteral("発注図");
    if (zumenType == kCompletionDrawing)
        return QStringLiteral("完成図");
    return QString();
}

QString DrawingNumberText(std::int32_t zumenId) { return QString::number(zumenId).rightJustified(3, u' '); }

namespace {

int tableCodeOf(std::int32_t zumenType)
{
    return zumenType == kOrderingDrawing ? 27 : zumenType == kCompletionDrawing ? 31 : 0;
}

DrawingLinkRow rowOf(const dao::Recordset &rs, std::int32_t zumenType)
{
    DrawingLinkRow row;
    row.zumenType = zumenType;
    row.zumenId = DBLong(rs.Value(QStringLiteral("ZumenID")));
    row.linkKey = MakeDrawLinkKey(zumenType, row.zumenId);
    row.kind = DrawingKindText(zumenType);
    row.number = DrawingNumberText(row.zumenId);
    row.name = DBText(rs.Value(QStringLiteral("ZumenName")));
    row.outputName = DBText(rs.Value(QStringLiteral("OutputFileName")));
    row.fileName = DBText(rs.Value(QStringLiteral("ZumenFileName")));
    return row;
}

} // namespace

std::optional<DrawingLinkRow> ReadLinkedDrawing(const QString &linkKey)
{
    const std::int32_t type = GetDrawLinkZumenType(linkKey);
    const int code = tableCodeOf(type);
    if (code == 0)
        return std::nullopt;
    std::optional<DrawingLinkRow> row;
    Ignoring([&] {
        auto rs = OpenTableByCode(code, QStringLiteral("*"), QStringLiteral("[ZumenID]=?"), QString(),
                                  {GetDrawLinkZumenID(linkKey)});
        if (rs && !rs->Eof())
            row = rowOf(*rs, type);
    });
    return row;
}

std::vector<DrawingLinkRow> ReadAllDrawings()
{
    std::vector<DrawingLinkRow> rows;
    for (const std::int32_t type : {kOrderingDrawing, kCompletionDrawing})
        Ignoring([&] {
            auto rs = OpenTableByCode(tableCodeOf(type), QStringLiteral("*"), QString(), QStringLiteral("vno"));
            for (; rs && !rs->Eof(); rs->MoveNext())
                rows.push_back(rowOf(*rs, type));
        });
    return rows;
}

QString DrawingLinkFile(const DrawingLinkRow &row)
{
    if (!IsNameInsideFolder(row.fileName, false))
        return QString();
    const QString folder = row.zumenType == kOrderingDrawing ? GetDrawingSFolder() : GetDrawingFFolder();
    return folder.isEmpty() ? QString() : folder + u'\\' + row.fileName;
}

std::vector<MeetTypeChoice> MeetTypeChoices(bool agriculture)
{
    std::vector<MeetTypeChoice> choices{{QStringLiteral("(すべて)"), 0}, {QStringLiteral("指示"), 1},
                                        {QStringLiteral("承諾"), 2},   {QStringLiteral("協議"), 3},
                                        {QStringLiteral("提出"), 4}};
    if (!agriculture)
        choices.push_back({QStringLiteral("提示"), 5});
    choices.push_back({QStringLiteral("報告"), 6});
    choices.push_back({QStringLiteral("通知"), 7});
    choices.push_back({QStringLiteral("(その他)"), -1});
    return choices;
}

bool IsOwnSerialNo(const QString &chosen, const QString &own) { return chosen.trimmed() == own; }

} // namespace dt::photo
