// The code look-ups that complete a record read from a registration file: orderer names by level
// codes, the TECRIS orderer code of a CORINS one, region, route and keyword names. Each answers an
// empty text when nothing is found or the master cannot be read; codes from the file reach the
// masters only as bound values.
#pragma once

#include "info/construction/readers/RegistrationMasters.h"

#include <array>
#include <optional>

namespace dt {

// The orderer name of a level (1-4) of the orderer master, by the level codes; empty when there is
// no such row or the name is Null.
QString OrderLevelName(const dao::DatabasePtr &orderMaster, int level, const std::array<QString, 4> &codes);
// Order3.dat: the TECRIS orderer code paired with a CORINS orderer code.
QString LookupTecrisOrderCode(const RegistrationMasters &masters, const QString &corinsCode);
// Address.dat: the prefecture (the code's first two characters) followed by the municipality
// (characters 3-5); empty unless both are found.
QString LookupTecrisRegionName(const RegistrationMasters &masters, const QString &regionCode);
// Tecris.dat tRosen3: the route named by the code's first, second and third to fifth characters.
QString LookupTecrisRouteName(const RegistrationMasters &masters, const QString &routeCode);
// Tecris.dat tKeyword2: the keyword of the code.
QString LookupTecrisKeyword(const RegistrationMasters &masters, const QString &keywordCode);
// Tecris.dat tGyomuNaiyo: the name of the main work content of the code; none when the master is not
// available or has no such code.
std::optional<QString> LookupTecrisWorkContentName(const RegistrationMasters &masters, const QString &code);

} // namespace dt
