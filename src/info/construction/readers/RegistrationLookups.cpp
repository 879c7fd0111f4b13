/*
 * Turns codes into names, or a CORINS orderer code into a TECRIS one, by querying the masters that
 * RegistrationMasters describes. Masters known by path are opened for one call and closed when the
 * local RegistrationMaster goes out of scope; the TECRIS code master comes from a callback and is
 * not closed here. A missing master ends a look-up early, and a RuntimeError raised by a query is
 * swallowed, so callers see just a missing result.
 */
#include "info/construction/readers/RegistrationLookups.h"

#include "common/RuntimeError.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/pickers/mdlCodeMasterDB.h"

namespace dt {

namespace {

QString nameOf(const std::optional<QVariant> &found)
{
    return found ? InfoDBText(*found) : QString();
}

// Runs a look-up whose faults count as nothing found.
template <typename F>
QString quietly(F lookup)
{
    try {
        return lookup();
    } catch (const RuntimeError &) {
        return QString();
    }
}

} // namespace

QString OrderLevelName(const dao::DatabasePtr &orderMaster, int level, const std::array<QString, 4> &codes)
{
    // The range check guards both indexes below: level - 1 into the level table and i into the
    // four codes.
    if (!orderMaster || level < 1 || level > 4)
        return QString();
    QStringList wanted;
    // Level 2, for example, searches Order[1] with codes[0] and codes[1].
    for (int i = 0; i < level; ++i)
        wanted << codes[std::size_t(i)];
    return quietly([&] { return nameOf(FindMasterName(orderMaster, masterlevels::Order[level - 1], wanted)); });
}

QString LookupTecrisOrderCode(const RegistrationMasters &masters, const QString &corinsCode)
{
    const RegistrationMaster master(masters, masters.orderMaster);
    const dao::DatabasePtr &db = master.db;
    if (!db)
        return QString();
    return quietly([&] {
        // Two steps: the CORINS code gives the four level codes of a row, and these give the row's
        // order codes, from which the TECRIS one is taken.
        const std::optional<std::array<QString, 4>> codes = FindOrderByCorinsCode(db, corinsCode, Order4Name::Any);
        const std::optional<OrderCodes> order = codes ? ReadOrderCodes(db, *codes) : std::nullopt;
        return order ? order->tecris : QString();
    });
}

QString LookupTecrisRegionName(const RegistrationMasters &masters, const QString &regionCode)
{
    const RegistrationMaster master(masters, masters.addressMaster);
    const dao::DatabasePtr &db = master.db;
    if (!db)
        return QString();
    return quietly([&] {
        // A code 13101 splits into 13 and 101; the municipality is searched by both parts.
        const QString code1 = regionCode.left(2), code2 = regionCode.mid(2, 3);
        const std::optional<QVariant> prefecture = FindMasterName(db, masterlevels::Address[0], {code1});
        const std::optional<QVariant> municipality = FindMasterName(db, masterlevels::Address[1], {code1, code2});
        return prefecture && municipality ? InfoDBText(*prefecture) + InfoDBText(*municipality) : QString();
    });
}

QString LookupTecrisRouteName(const RegistrationMasters &masters, const QString &routeCode)
{
    const dao::DatabasePtr db = masters.tecrisCodes ? masters.tecrisCodes() : nullptr;
    if (!db)
        return QString();
    return quietly([&] {
        // A code 12345 is searched as 1, 2 and 345.
        return nameOf(FindMasterName(db, masterlevels::Rosen[2], {routeCode.left(1), routeCode.mid(1, 1), routeCode.mid(2, 3)}));
    });
}

QString LookupTecrisKeyword(const RegistrationMasters &masters, const QString &keywordCode)
{
    const dao::DatabasePtr db = masters.tecrisCodes ? masters.tecrisCodes() : nullptr;
    if (!db)
        return QString();
    return quietly([&] { return nameOf(FindKeywordByCode(db, keywordCode)); });
}

std::optional<QString> LookupTecrisWorkContentName(const RegistrationMasters &masters, const QString &code)
{
    const dao::DatabasePtr db = masters.tecrisCodes ? masters.tecrisCodes() : nullptr;
    if (!db)
        return std::nullopt;
    try {
        const std::optional<QVariant> found = FindTecrisWorkContentName(db, code);
        // A row whose name is empty still answers a filled optional, unlike a code that is not
        // found.
        return found ? std::optional<QString>(InfoDBText(*found)) : std::nullopt;
    } catch (const RuntimeError &) {
        return std::nullopt;
    }
}

} // namespace dt
