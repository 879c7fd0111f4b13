// The named print positions of the label designer: label stock sits differently in different
// printers, so the user keeps a list of offsets of the whole printed page, shared by every layout.
// The first entry, "標準印刷位置", always exists. The list is kept in "Data\PrtPos.dat" of this
// user's data folder as code page 932 text, three quoted fields a line, CR LF.
#pragma once

#include "label/model/LabelCollection.h"
#include "label/model/LayoutGeometry.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace dt::label {

inline const QString kStandardPositionName = QStringLiteral("標準印刷位置");
// The most positions a list holds, and the longest name a position keeps (characters).
inline constexpr int kMaxPositionRows = 32767;
inline constexpr int kMaxPositionNameLength = 128;
// The largest file a list can make: the header, then per position a quoted name of at most two
// bytes a character (a quote is written twice), two quoted 32-bit numbers, two commas and CR LF.
// A larger file is refused before it is read.
inline constexpr qint64 kMaxPrintPositionsFileBytes = 32 + qint64(kMaxPositionRows) * (2 + 2 * kMaxPositionNameLength + 2 * (2 + 11) + 2 + 2);
// Twips per centimetre, the unit the position dialog and the preview show.
inline constexpr double kTwipsPerCm = 567.0;

class CPrintPosition
{
public:
    const QString &Name() const { return name_; }
    void setName(const QString &v) { name_ = v; }
    // X horizontal, y vertical, twips; negative moves left or up. Changed in place.
    CPoint &Margin() { return margin_; }
    const CPoint &Margin() const { return margin_; }

private:
    QString name_;
    CPoint margin_;
};

class CPrintPositions : public LabelCollection<CPrintPosition>
{
public:
    // A new position named `name` (CreateName when empty), or the given one renamed when `name` is
    // not empty; placed by the list rule.
    std::shared_ptr<CPrintPosition> Add(std::shared_ptr<CPrintPosition> member = nullptr, std::int32_t index = 0,
                                        const QString &key = QString(), const QString &name = QString());
    // "印刷位置" for an empty list, else "印刷位置" followed by the first of 1, 2, 3 ... that no
    // member's name equals without regard to letter case.
    QString CreateName() const;
};

// Where the list is kept: this user's "Data\PrtPos.dat".
QString PrintPositionsPath();

// How reading or writing the file ended; Text for the designer's error box when not ok.
struct PrintPositionsResult
{
    bool ok = true;
    long Number = 0;
    QString Text;
};

// The file's bytes for the list: the header "登録名","上位置","下位置", then name, Margin.X and
// Margin.y of each position in order, every field quoted (a quote in a name doubled), CR LF.
QByteArray PrintPositionsBytes(const CPrintPositions &positions);
// Appends the positions the bytes hold (after the header) to the list. A number field that is not
// a number stops the reading: the positions before it stay, the one being read keeps its name.
PrintPositionsResult ParsePrintPositions(const QByteArray &bytes, CPrintPositions &positions);

// Fills the list from the file; without a file one standard position at the origin (nothing
// written), and the same with a failure for a file larger than any list makes. The path defaults
// to PrintPositionsPath().
PrintPositionsResult LoadPrintPositions(CPrintPositions &positions, const QString &path = QString());
// Writes the list to the file as a whole: a failed write keeps the file that was there.
PrintPositionsResult SavePrintPositions(const CPrintPositions &positions, const QString &path = QString());

} // namespace dt::label
