// The broken-link search: every registered file that is missing from its category folder, and every
// record or original-file entry that names no file at all, as rows the list window shows and jumps
// from. Headless; a file is looked up by its exact name first and then without regard to letter
// case, as files delivered from Windows often differ from the stored name only in case.
#pragma once

#include "shell/SearchResults.h"

#include <QList>
#include <QString>

namespace dt {

// Civil standards: drawings, special-provision files, meetings, plans, completion drawings, other
// documents and facility documents, in that order.
SearchResults FindBrokenLinks();
// Building standard: the data file and the original files of each of the ten kinds.
SearchResults FindBrokenBuildLinks();
// The one of the two the project's index standard calls for.
SearchResults FindBrokenLinksOfProject(int indexRule);

// The category key of an entry's RuleType (1 drawings … 18 b_othrs); empty for an unknown type.
QString BrokenLinkCategoryKey(int ruleType);
// The kind label the list shows for an entry of that RuleType under the index standard.
QString BrokenLinkKindLabel(int ruleType, int indexRule);

// One row of the list: the kind label, the number padded on the left to the longest number, the
// name, the file name or "(ファイル未登録)", and the category key the row jumps to.
struct BrokenLinkRow
{
    QString kind, number, name, fileName, categoryKey;
};
QList<BrokenLinkRow> BrokenLinkRows(const SearchResults &entries, int indexRule);

} // namespace dt
