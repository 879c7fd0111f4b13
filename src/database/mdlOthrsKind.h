// The kind of an other document (その他資料種類) as a sub-folder gives it: the project's grid and the
// import of a delivery both name a document of a sub-folder by the one rule below.
#pragma once

#include <QString>

namespace dt {

// The kind a sub-folder's Japanese name gives its documents: "工事履行報告書" or "段階確認書" when
// the trimmed name contains one of them, else the trimmed name itself.
QString OthrsKindOfSubFolder(const QString &folderNameJP);

} // namespace dt
