// The element names of the delivery XML files: Japanese texts of the exchange library's string
// table, loaded by number, one block of numbers per document kind and guideline family.
#pragma once

#include <QString>

namespace dt {

// The text of the number; an empty text for a number the table does not hold.
QString LoadResString(int id);

} // namespace dt
