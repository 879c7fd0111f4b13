// The switch of automatic conversion in the master editor library: its windows pass typed names
// through the common conversion, which applies the box's conversion type only while this is on.
#pragma once

namespace dt::master {

// Options\AutoConvert read as a number: on when it is not 0. A missing value counts as on; a text
// that is not a number, and a failed read, as off. No project setting is consulted.
bool IsMasterAutoConvert();

// Makes the library's conversion ask IsMasterAutoConvert (done once when the library is loaded).
void UseMasterAutoConvert();

} // namespace dt::master
