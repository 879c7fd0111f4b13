// The element names of the delivery XML files: Japanese texts of the exchange library's string
// table, loaded by number, one block of numbers per document kind and guideline family.
#pragma once

#include <QString>

namespace dt {

// The exchange library's own table, kept apart from the main program's table of the same name:
// a test that exports a project made through the category modules links both.
namespace xchg {
// The text of the number; an empty text for a number the table does not hold.
QString LoadResString(int id);
} // namespace xchg

using xchg::LoadResString;

} // namespace dt
