// What a building-works photo delivery holds, read the way its reader reads it: the text of one of
// its Shift_JIS files, the items of an information file and the project information of the delivery,
// which the photo wizard shows before the reading.
#pragma once

#include "platform/fs/FolderEntries.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace dt {

// The text of one of the delivery's text files. False, with the user's reason in *failure, when it
// is no plain file, is far larger than any such file, cannot be read or holds bytes that are no
// Shift_JIS.
bool ReadBuildPhotoText(const QString &path, QString *text, QString *failure);

// "The text" without its enclosing double quotes or angle brackets.
QString StripBuildPhotoMarks(const QString &text);

// The items of an information file's text in file order, as label and value. A line is a label, a
// tab (else a comma) and a value; a line without either is a label alone, or, after a label, a
// further value of that label. Labels outside `labels` and lines before the first label carry nothing.
using BuildPhotoItems = std::vector<std::pair<QString, QString>>;
BuildPhotoItems ParseBuildPhotoText(const QString &text, const QStringList &labels);

// The file directly in `folder` whose name is one of `names` (compared exactly, letter case
// included); of several, the one met last in the folder's listing. Empty when there is none.
QString FindBuildPhotoFile(const QString &folder, const QStringList &names);
// The same among the entries of a listing of the folder already read, in name order.
QString FindBuildPhotoFile(const QString &folder, const std::vector<fs::FolderEntry> &entries, const QStringList &names);

// The project information file of the delivery at `root` (INDEX.TXT or 工事情報.TXT), each label
// with its last value. Empty when the root holds none, the file lies outside the root (a link) or
// it cannot be read; the reading itself then tells why.
QHash<QString, QString> ReadBuildPhotoProjectInfo(const QString &root);

} // namespace dt
