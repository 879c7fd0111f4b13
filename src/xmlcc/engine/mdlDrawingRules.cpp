// The standards' tables (work-type ranges, the map to Drawing.dat's kind groups) are data; the
// master is read through its qFilter3 view with bound numbers, opened afresh for every look-up so a
// master replaced while the program runs is read as it now is.
#include "xmlcc/engine/mdlDrawingRules.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlValueRules.h"
#include "exchange/mdlStringCheck.h"
#include "platform/dao/Dao.h"

#include <QStringList>

namespace dt::xmlcc {

namespace {

struct RangeRow
{
    std::int32_t standardType;
    WorkTypeRanges ranges;
};
constexpr RangeRow kRanges[] = {{6, {1, 25, 100}}, {7, {501, 511, 600}}, {8, {1, 10, 100}}};
constexpr WorkTypeRanges kDefaultRanges{1, 35, 100};

// A run of work types of a standard that share one kind group of Drawing.dat; a group of 0 means
// the group's number is the work type itself.
struct GroupRow
{
    std::int32_t standardType;
    std::int32_t low, high;
    std::int32_t code1, code2;
};
constexpr GroupRow kGroups[] = {
    {5, 1, 6, 6, 1},    {5, 7, 7, 6, 2},    {5, 8, 8, 6, 3},    {5, 9, 9, 6, 4},     {5, 10, 10, 6, 5},
    {5, 11, 11, 6, 6},  {5, 12, 12, 6, 7},  {5, 13, 13, 6, 8},  {5, 14, 14, 6, 9},   {5, 15, 17, 6, 10},
    {5, 18, 24, 6, 11}, {5, 25, 29, 6, 12}, {5, 30, 31, 6, 13}, {5, 32, 34, 6, 14},  {6, 1, 24, 7, 0},
    {7, 501, 510, 9, 0}, {8, 1, 9, 10, 0},
};

} // namespace

WorkTypeRanges WorkTypeRangesOf(std::int32_t standardType)
{
    for (const RangeRow &row : kRanges)
        if (row.standardType == standardType)
            return row.ranges;
    return kDefaultRanges;
}

int LookUpDrawingKind(std::int32_t standardType, const QString &workType, const QString &kindMark, QString *kindName)
{
    if (workType.isEmpty() || !Like(workType, QStringLiteral("###")) || kindMark.isEmpty())
        return drawing_kind::NotLookedUp;
    if (standardType < 5 || standardType > 8)
        return drawing_kind::NotLookedUp;
    const std::int32_t t = workType.toInt();
    if (!WorkTypeRangesOf(standardType).inBase(t))
        return drawing_kind::NotLookedUp;
    if (CheckStringClass(kindMark, 3, 2, false, false) != 0)
        return drawing_kind::NotLookedUp;
    const GroupRow *group = nullptr;
    for (const GroupRow &row : kGroups)
        if (row.standardType == standardType && t >= row.low && t <= row.high)
            group = &row;
    if (!group)
        return drawing_kind::NotLookedUp;
    const std::int32_t code2 = group->code2 ? group->code2 : t;

    const QString path = NativePath(GetAppPath() + QStringLiteral("\\Drawing.dat"));
    if (!FileExists(path))
        return drawing_kind::NotLookedUp;
    int result = drawing_kind::NotDefined;
    try {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QStringLiteral("DrawingKind"), QStringLiteral("admin"), QString());
        const dao::DatabasePtr db = ws->OpenDatabase(path, false, true);
        const dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM qFilter3 WHERE Code1=? AND Code2=? ORDER BY Code1, Code2, Code3;"),
            {group->code1, code2});
        for (; !rs->Eof(); rs->MoveNext()) {
            const QVariant mark = rs->Value(QStringLiteral("FileName"));
            const QVariant name = rs->Value(QStringLiteral("ZumenName"));
            if (mark.isNull() || name.isNull())
                continue;
            if (mark.toString() == kindMark) {
                if (kindName)
                    *kindName = name.toString();
                result = drawing_kind::Defined;
                break;
            }
        }
        rs->Close();
        db->Close();
        ws->Close();
    } catch (const RuntimeError &) {
        // A drawing master that cannot be read defines no kind: the kinds found before the fault stand.
    }
    return result;
}

bool IsAllowedFileType(const QString &fileName, const QString &extensions)
{
    if (extensions.isEmpty())
        return false;
    const QString upper = fileName.toUpper();
    for (const QString &extension : extensions.split(QLatin1Char('|')))
        if (Like(upper, QStringLiteral("*?.") + extension.toUpper()))
            return true;
    return false;
}

bool IsLayerName(const QString &name)
{
    if (name.isEmpty() || !QStringLiteral("SDCM").contains(name.front()))
        return false;
    int hyphens = 0;
    for (qsizetype i = 1; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == QLatin1Char('-')) {
            if (++hyphens > 2)
                return false;
        } else if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                   && !(c >= QLatin1Char('a') && c <= QLatin1Char('z'))) {
            return false;
        }
    }
    return hyphens == 1 || hyphens == 2;
}

} // namespace dt::xmlcc
