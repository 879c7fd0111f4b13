// The label layout file (.tvd): one layout's sheets, pages and elements and its label data, as
// little-endian packed records with texts in code page 932 ("Tvlb", version 1.0). The designer
// checks a file's header before it reads it, opens and saves the project's layout, and reads the
// sheets of another file (or of the template) to copy one of them.
//
// Reading trusts nothing in the file: every count and size is bounded by the bytes that are left,
// a file is read whole before anything of the open layout changes, and a file that does not hold a
// whole layout is refused with a message. Saving writes a new file beside the old one and puts it
// in place only when it is complete, so a failed save keeps the old file.
#pragma once

#include "label/model/DesignerState.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace dt::label {

// How an operation on a layout file ended, and what the designer tells the user.
struct LayoutFileResult
{
    enum Kind {
        Ok,      // done
        Silent,  // refused without a word (no such file, not a .tvd file)
        Warning, // refused: show Text with the warning icon (the header check's three messages)
        Fault,   // failed: show Text in the designer's error box, titled Source
    };
    Kind kind = Ok;
    QString Text;
    long Number = 0;
    QString Source;

    bool ok() const { return kind == Ok; }
};

// The magic and version of the files this system reads and writes.
inline const QByteArray kLayoutMagic = QByteArrayLiteral("Tvlb");
inline constexpr std::int16_t kLayoutMajorVersion = 1;
inline constexpr std::int16_t kLayoutMinorVersion = 0;
// The longest text a record holds (a 16-bit byte count).
inline constexpr int kMaxTextBytes = 65535;

// Whether the file may be read: Silent when it does not exist or its name does not end in ".tvd";
// Warning "<path>はスタイルファイルではありません。" when its magic is not "Tvlb", and the older- or
// newer-system message when its version is not 1.0; Fault when its header cannot be read.
LayoutFileResult CheckLayoutFileHeader(const QString &path);

// What a layout file holds.
struct LayoutContent
{
    std::int32_t WriterShowType = 0; // the show type of the designer that wrote it; kept, not used
    LabelProjectData Data;
    CDesignSheets Sheets;
};

// Reads a layout from the bytes of a file (path names it in messages). On failure `content` is
// left as it was read so far and the result says why; callers take it only after Ok.
LayoutFileResult ParseLayout(const QByteArray &bytes, const QString &path, LayoutContent &content);
// The bytes of a layout file for the sheets and the label data, written by a designer of showType.
// Fails (Fault) when a list is longer or a text longer than the format counts.
LayoutFileResult SerializeLayout(const CDesignSheets &sheets, const LabelProjectData &data, std::int32_t showType,
                                 QByteArray &bytes);

// Replaces the open layout (state.LayoutSheets) and its label data with the file's, only when the
// whole file was read; on failure the open layout stays as it was.
LayoutFileResult LoadLayoutFile(DesignerState &state, const QString &path);
// Reads only the file's sheets into state.ImportSheets (emptied first) for copying one of them; the
// open layout and its label data are not touched.
LayoutFileResult LoadSheetsForImport(DesignerState &state, const QString &path);
// Writes the open layout and its label data to the file under the designer's ShowType, replacing
// it whole; then keeps the label's virus checker name in the settings for new layouts.
LayoutFileResult SaveLayoutFile(const DesignerState &state, const QString &path);

} // namespace dt::label
