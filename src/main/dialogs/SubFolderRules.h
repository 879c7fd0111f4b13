// The sub-folders of the drawing folders (a name of up to eight letters and digits with its
// description) and of the other documents (ORG and three digits, a Japanese name and the rule that
// names the original files on the medium). Their list descriptions, the save that rewrites them with
// their positions as numbers (re-pointing the other documents whose sub-folder moved), the guards
// against deleting a sub-folder that records still use, and the naming rule's small rules.
#pragma once

#include "dialogs/SubListModel.h"

#include <QString>
#include <cstdint>

namespace dt {

// ---- Drawing sub-folders -------------------------------------------------------------------------

// Folder type 0 the ordering drawings (発注図), any other the completion drawings (完成図).
SubListSpec DrawFolderListSpec(int folderType);
bool SaveDrawFolders(int folderType, const std::vector<SubListRow> &rows);
// The name-pair candidate list of the folder (36 or 40).
std::int32_t DrawFolderCandidateList(int folderType);

// ---- Other-document sub-folders ------------------------------------------------------------------

// Columns of a row: Japanese name, ORGnnn, naming mode ("1" automatic, "2" own settings), leading
// characters, folder digits, separator, file digits.
namespace othrs_column {
inline constexpr int NameJP = 0, Name = 1, Mode = 2, Str1 = 3, FolderNo = 4, Str2 = 5, FileNo = 6;
}

SubListSpec OthrsFolderListSpec();
// Rewrites the sub-folders in list order (their positions as numbers) and moves the documents of
// every sub-folder whose number changed to the new number and names, in one transaction.
bool SaveOthrsFolders(const std::vector<SubListRow> &rows);
// The automatic naming rule of a new sub-folder.
QStringList OthrsNewFolderRow(const QString &nameJP, const QString &name);

// The first of ORG001 … ORG999 no row holds; empty when all are taken.
QString NextFreeOthrsFolderName(const std::vector<SubListRow> &rows);
// ORG + the position with three digits, for every row.
void RenumberOthrsFolderNames(SubListModel &model);

// The digits box: set from a name (ORG + the number of characters 4-6 with three digits; empty for
// any other name), and left (converted to at most three digits, zero-filled when above 0).
QString OthrsFolderDigits(const QString &name);
QString OthrsDigitsOnLeave(const QString &text);

// The manual rule's file name: leading characters, the folder sample, "_" when separated, the file
// sample (for 0-3 digits: "", "1", "01", "001"), then ".（拡張子）"; and its length without the extension.
QString OthrsFileNamePreview(const QString &str1, int folderDigits, bool separated, int fileDigits);
int OthrsFileNameLength(const QString &str1, int folderDigits, bool separated, int fileDigits);
// A leading-characters key: capitals, digits, "-", "_" and backspace pass, small letters become
// capitals, anything else gives 0.
char16_t OthrsLeadingKey(char16_t key);

} // namespace dt
