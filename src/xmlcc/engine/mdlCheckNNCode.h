// The agriculture ministry writes its orderer codes with a "Z" (two digits, Z, five digits), which
// the digits-only rule of the orderer code forbids; a code of that form passes when the shipped
// orderer master NNOrder3.dat holds it.
#pragma once

#include <QString>
#include <cstdint>

namespace dt::xmlcc {

// GetAppPath() + "\NNOrder3.dat".
QString GetNNOrderDatabasePath();
// True when tOrder2 of the master holds the code in NNOrderCode; false when it does not, or the
// master cannot be read.
bool IsKnownNNOrderCode(const QString &code);
// Clears the forbidden-character bit of a character-test result when the code has the ministry's
// form, exactly `length` characters, and the master holds it; else leaves the result as it is.
void CheckOrdererNNCode(std::int32_t &result, const QString &code, int length);

} // namespace dt::xmlcc
