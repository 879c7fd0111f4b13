// The three candidate-list editors (civil, design work, building works) as tables: their tabs, the
// lists on each tab with their tables and input rules, and the texts in which each variant differs.
// One window and one model serve all three; a new variant is a new table here.
#pragma once

#include "master/data/mdlCandidateDB.h"

#include <QString>
#include <vector>

namespace dt::master {

// What the input dialog is told for a box: its input method (1 on, 2 off, 4 hiragana, 5 katakana),
// the conversion type (ConvertTypeOption) and the byte limit of the conversion.
struct InputRule
{
    int ime = 1;
    int type = 6;
    int bytes = 254;
};

// Which database of the library holds a tab's lists.
enum class ListDatabase { Candidate, PhotoInfo };

struct ListDescriptor
{
    QString chooserText;
    QString table;
    ListShape shape = ListShape::OnePart;
    InputRule rule;         // a one-part list's box, or the first box of a two-part list
    QString label1;         // two-part: the first box's label ("名称(&N):")
    InputRule rule2;        // two-part: the second box
    QString label2;
    QString header1;        // two-part lists of a two-column tab: the column headers
    QString header2;
    QString explanation;    // replaces the tab's explanation line while this list is shown

    bool twoPart() const { return shape != ListShape::OnePart; }
};

// How a two-part entry with an empty first part is refused.
enum class EmptyFirstPart {
    Name,            // "名前が入力されていません。"
    Label,           // L1 + "が入力されていません。"
    LabelMustEnter,  // L1 + "が入力されていません。" + L1 + "は必ず入力してください。"
};

struct TabDescriptor
{
    QString caption;
    ListDatabase database = ListDatabase::Candidate;
    bool hidden = false;
    QString classLabel = QStringLiteral("入力項目(&I):");
    QString explanation;    // empty: the caption followed by "編集時の入力候補を追加、編集します。"
    bool twoColumns = false; // two-part lists show their second part as a second column
    EmptyFirstPart emptyFirst = EmptyFirstPart::Name;
    bool asksEmptySecond = false; // an empty second part is asked about, else refused
    std::vector<ListDescriptor> lists;
};

struct VariantDescriptor
{
    QString formName;          // frmCandidateC, frmCandidateD, frmCandidateB
    std::vector<TabDescriptor> tabs;
    QString duplicatePrefix;   // the refusal of a name the list holds: prefix + name + suffix
    QString duplicateSuffix;
    int heightTwips = 5100;    // the window's height; the tab captions take tabRows rows
    int tabRows = 1;

    QString DuplicateMessage(const QString &name) const { return duplicatePrefix + name + duplicateSuffix; }
    int ListCount() const;
};

const VariantDescriptor &CivilCandidateLists();
const VariantDescriptor &DesignCandidateLists();
const VariantDescriptor &BuildingCandidateLists();

// The explanation line of a tab while one of its lists is shown.
QString ExplanationLine(const TabDescriptor &tab, const ListDescriptor &list);
// A box label up to its "(&" ("名称(&N):" gives "名称"); the whole label when it has none.
QString LabelWithoutAccelerator(const QString &label);

} // namespace dt::master
