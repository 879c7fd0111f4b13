// A layer name is a prefix (S, D, C, M: the drawing's stage) and a rest from the standard's list.
// Letter case of the file is ignored against the table; the user's added names count only as
// written.
#include "sxf/CCheckLayer.h"

#include "sxf/mdlLayerDef.h"

namespace dt::sxf {

namespace {

// A rest pattern ("-STR-STRn") stands for its stem and exactly one more character 1-9 or A-Z.
bool MatchesPattern(const QString &pattern, const QString &rest)
{
    const QString stem = pattern.left(pattern.size() - 1).toUpper();
    if (rest.size() != stem.size() + 1 || !rest.startsWith(stem))
        return false;
    const QChar last = rest.back();
    return (last >= QLatin1Char('1') && last <= QLatin1Char('9')) || (last >= QLatin1Char('A') && last <= QLatin1Char('Z'));
}

enum class TableAnswer { Permitted, Consult, NotInTable };

TableAnswer LookUp(const LayerTable &table, const QString &upper)
{
    qsizetype prefixLength = -1;
    for (const QString &prefix : table.Prefixes) {
        if (upper.startsWith(prefix.toUpper())) {
            prefixLength = prefix.size();
            break;
        }
    }
    if (prefixLength < 0)
        return TableAnswer::NotInTable;
    const QString rest = upper.mid(prefixLength);
    for (qsizetype i = 0; i < table.Names.size(); ++i) {
        const QString &name = table.Names[i];
        if (name.endsWith(QLatin1Char('n'))) {
            if (MatchesPattern(name, rest))
                return TableAnswer::Permitted;
        } else if (name.toUpper() == rest) {
            const bool consult = static_cast<std::size_t>(i) < table.ConsultFlags.size() && table.ConsultFlags[i] != 0;
            return consult ? TableAnswer::Consult : TableAnswer::Permitted;
        }
    }
    return TableAnswer::NotInTable;
}

} // namespace

void CCheckLayer::setAddLayers(const QStringList &names)
{
    if (layerCount_ > 0)
        addLayers_ = names;
}

std::int32_t CCheckLayer::Check(const QString &layerName) const
{
    const LayerTable &table = LayerTableOf(LayerTableBase(standardType_));
    switch (LookUp(table, layerName.toUpper())) {
    case TableAnswer::Permitted: return layer_verdict::Permitted;
    case TableAnswer::Consult: return layer_verdict::Consult;
    case TableAnswer::NotInTable: break;
    }
    if (layerCount_ > 0 && addLayers_.contains(layerName, Qt::CaseSensitive))
        return layer_verdict::Permitted;
    return layer_verdict::NotPermitted;
}

} // namespace dt::sxf
