// Which DTD and style sheet go onto a medium with each delivered XML file, where they are taken
// from in the install folder's define tree, and the pages of the style-sheet extension; by the
// guideline codes of the project. Also the copy of one such delivery file.
#pragma once

#include "database/mdlDTDB.h"

#include <QString>
#include <cstdint>

namespace dt {

class CErrorLogs;

// The documents of a civil delivery, in the order the driver runs their writers; the index first.
enum class DeliveryDoc { Index, DrawingS, Spec, Meet, Plan, DrawingF, Photo, Othrs, Facility };

// What the user chose that changes the file set.
struct FileSetOptions
{
    bool styleSheet = false;   // ExportStyleSheet
    bool styleSheetEx = false; // ExportStyleSheetEx
    bool photo04 = false;      // ExportPhoto04DTD on (counts for photo code 9)
};

// The management files of one document besides its XML file. Sources are full paths in the stored
// form under the define folder; names are what the medium calls them. An empty style sheet: none.
struct DeliveryFileSet
{
    QString dtdName, dtdSource;
    QString styleName, styleSource;
};

// The set of a document (not the special-provision files, which have no XML file) for the project's codes.
DeliveryFileSet GetDeliveryFileSet(DeliveryDoc doc, const StandardTypes &codes, const FileSetOptions &options);

// The XML file of a document on the medium ("MEET.XML"); empty for the special-provision files.
QString GetDeliveryXmlName(DeliveryDoc doc);

// "INDEX_EC.XML" for IndexC 7 and 11, "INDEX_C.XML" for every other code.
QString GetIndexFileName(std::int32_t indexC);

// The DTD sub-folder of define for a document ("KKC", "KKEC", …; empty: define itself).
QString GetDtdFolder(DeliveryDoc doc, const StandardTypes &codes);

// The style-sheet extension: its six pages, their places on the medium and their sources, for the
// IndexC codes that have one (6, 7, 10, 11).
struct ExtensionPage
{
    QString target; // relative to the medium root: "Menu.htm", "XSLS\Menu1.htm"
    QString source; // full stored path
};
QList<ExtensionPage> GetExtensionPages(std::int32_t indexC);
// The sum of the lengths of the pages that exist, each rounded up to the sector size; 0 for a code
// without the extension.
std::int64_t GetExtensionSize(std::int32_t indexC, std::int32_t sectorSize);
// Copies the pages that exist into the medium folder; a missing source is passed over.
void CopyExtensionPages(std::int32_t indexC, const QString &mediumFolder, CErrorLogs &errors);

// Copies a delivery file to its place on the medium: an empty source makes the target a folder
// (every missing level, failure ignored); else the target's folder is made first (on failure the
// file is passed over) and the copy replaces what is there. A failed copy adds "ファイル '" +
// target + "' のコピーに失敗しました。" to `errors`. True when the target exists afterwards.
bool CopyDeliveryFile(const QString &source, const QString &target, CErrorLogs &errors);

} // namespace dt
