// The drawing property grid (rows from the drawing blocks of the string table): the rows of one
// drawing, the drop-down list of a row, and saving one edited value with the rows it changed too.
#include "categories/mdlRuleDrawing.h"

#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "categories/GridRowDefs.h"
#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "categories/mdlRuleCommon.h"

namespace dt {

namespace {

// Shows and saves the property grid of one drawing, where a row's position decides which field it
// stands for. FillDrawingGrid lists the texts in row order and notes the drawing's number and file
// extension as the current ones. SetDrawingGridComboList picks a row's list from two tables kept
// in that same order. SaveDrawingGrid turns an edited row back into its field and builds output
// names from the noted number and extension, so the grid is filled for a drawing before one of its
// rows is saved. Codes 2 and 3 have a layout of their own, and a new row must go to the same place
// in all three functions.
enum class Drop { Typed, Button, Names, Makers, Software, Scales, Addresses, Storage, SubFolders, Zones, Datum };

// Indexed by the grid row itself, in the order in which FillDrawingGrid adds the texts for codes 2
// and 3: entry 20 is PlaceAddr and offers the addresses, entry 28 is Storage, entry 29 the reserve
// lines.
constexpr Drop kEarlierDrops[] = {Drop::Names, Drop::Button, Drop::Button, Drop::Makers, Drop::Software, Drop::Scales,
                                  Drop::Typed, Drop::Button, Drop::Button, Drop::Button, Drop::Button, Drop::Button,
                                  Drop::Button, Drop::Button, Drop::Button, Drop::Zones, Drop::Typed, Drop::Typed,
                                  Drop::Typed, Drop::Typed, Drop::Addresses, Drop::Button, Drop::Button, Drop::Zones,
                                  Drop::Typed, Drop::Typed, Drop::Typed, Drop::Typed, Drop::Storage, Drop::Typed};
// Indexed by the civil row, so an electric grid row passes through civilRow first. Entry 9 is
// SubFolder, entry 10 is Land, and 11 to 13 are the coordinate and layer rows, which show several
// stored lines and so get a button instead of a list.
constexpr Drop kCivilDrops[] = {Drop::Names, Drop::Button, Drop::Button, Drop::Makers, Drop::Software, Drop::Scales,
                                Drop::Typed, Drop::Button, Drop::Button, Drop::SubFolders, Drop::Datum, Drop::Button,
                                Drop::Button, Drop::Button, Drop::Typed, Drop::Typed, Drop::Typed};

// Chooses between the two layouts. Filling, lists and saving all ask this one test, as a row
// number means different fields on its two sides.
bool isEarlier(std::int32_t code) { return code == 2 || code == 3; }
bool isElectric(std::int32_t code) { return Guideline::IsDrawing03(code) && Guideline::IsElectricDrawing(code); }

// The civil row a grid row of the newer layouts stands for (the electric ones lack row 8).
int civilRow(std::int32_t code, int row)
{
    // Electric row 7 stays 7, while row 8 becomes 9 (SubFolder) and row 15 becomes 16, the reserve
    // lines.
    return isElectric(code) && row >= 8 ? row + 1 : row;
}

QString koshuText(std::int32_t code, int folderType, const QString &number)
{
    // The same number names different work under different standards, so the code picks the table.
    // A code outside 5 to 8 leaves the cell blank even when the record holds a number.
    switch (code) {
    case 5: return GetCivilKoshuText(folderType, number);
    case 6: return GetElectricKoshuText(folderType, number);
    case 7: return GetAgriKoshuText(folderType, number);
    case 8: return GetAgriElectricKoshuText(folderType, number);
    default: return QString();
    }
}

QString field(const dao::Recordset &rs, const char *name)
{
    return DBText(rs.Value(QLatin1String(name)));
}

QString convert(const QString &text, int type, int bytes, bool force = false)
{
    // The result is cut to what the row's type and byte limit allow, so callers store and show
    // this text and not the one typed.
    const QString converted = ConvertText(text, ConvertTypeOption(type), bytes, ConvertStringFlags::rsNormal, force);
    // The pending mark is only ever raised here; a later conversion without messages does not take
    // it back.
    if (!GetConversionMessages().isEmpty())
        SetConversionPending(true);
    return converted;
}

} // namespace

int DrawingGridBase(std::int32_t standardCode)
{
    return DrawingGridBlock(standardCode);
}

GridContent FillDrawingGrid(std::int32_t id, int tableCode)
{
    const drawing::Kind &kind = drawing::KindOf(tableCode);
    const std::int32_t code = drawing::StandardCode(kind);
    const int base = DrawingGridBase(code);
    // The position in this list is the grid row, so each branch below has to add exactly one text
    // per row, an empty one included.
    QStringList values;
    bool exists = false;
    try {
        auto rs = OpenTableByCode(kind.table, QStringLiteral("*"), QStringLiteral("[zumenid]=?"), QString(), QVariantList{id});
        // A standard without a grid block counts as a missing drawing: the content then comes back
        // with no texts.
        exists = base != 0 && rs && !rs->Eof();
        if (exists) {
            const QString fileName = field(*rs, "ZumenFileName");
            // SaveDrawingGrid reads these back: a new file name is combined with the current
            // number, and a new number with the current extension. The extension is kept in upper
            // case in both places.
            drawing::SetCurrentDrawing(field(*rs, "ZumenNo"), GetExtensionPart(fileName).toUpper());
            values << field(*rs, "ZumenName") << fileName << field(*rs, "OutputFileName") << field(*rs, "Maker")
                   << field(*rs, "SoftwareName") << field(*rs, "ZumenSyakudo") << field(*rs, "ZumenNo");
            if (isEarlier(code)) {
                auto dms = [&](const char *name) {
                    // The angle is stored as one joined string and is split only for display;
                    // SaveDrawingGrid joins the three parts again.
                    QString text = field(*rs, name), d, m, s;
                    SplitLatLongText(text, d, m, s);
                    return FormatDMSParts(d, m, s);
                };
                values << JoinPlus(field(*rs, "PlacePSn"), field(*rs, "PlacePSm"))
                       << JoinPlus(field(*rs, "PlacePEn"), field(*rs, "PlacePEm"))
                       << JoinPlus(field(*rs, "PlaceMSn"), field(*rs, "PlaceMSm"))
                       << JoinPlus(field(*rs, "PlaceMEn"), field(*rs, "PlaceMEm")) << dms("PlaceDW") << dms("PlaceDE")
                       << dms("PlaceDN") << dms("PlaceDS") << field(*rs, "PlaceF") << field(*rs, "PlaceFW")
                       << field(*rs, "PlaceFE") << field(*rs, "PlaceFN") << field(*rs, "PlaceFS") << field(*rs, "PlaceAddr")
                       << dms("DatumLatitude") << dms("DatumLongitude") << field(*rs, "DatumFNo") << field(*rs, "DatumFX")
                       << field(*rs, "DatumFY") << field(*rs, "CompNote") << field(*rs, "ordernote") << field(*rs, "Storage");
            } else {
                // Rows 7 and up of the newer layouts. The field holds just the number; the name
                // beside it is looked up.
                values << koshuText(code, kind.folderType, field(*rs, "TargetKosyu"));
                // The electric layouts have no such row, which is the gap that civilRow closes for
                // the other two functions.
                if (!isElectric(code)) {
                    const QString mark = field(*rs, "AddedZumenTypeMark"), note = field(*rs, "AddedZumenTypeNote");
                    // The two blanks matter to saving, which takes the mark from the first three
                    // characters: mark "A" with note "plan" shows as "A  plan", and cutting after
                    // three characters gives both back.
                    values << ((mark.isEmpty() && note.isEmpty()) ? QString() : mark + QStringLiteral("  ") + note);
                }
                values << field(*rs, "SubFolder") << field(*rs, "Land") << GetDrawingCoordinateBLText(kind.folderType, id)
                       << GetDrawingCoordinateXYText(kind.folderType, id) << GetDrawingLayerText(kind.folderType, id)
                       << field(*rs, "CompNote") << field(*rs, "ordernote");
            }
            // Must stay the last text, because SaveDrawingGrid knows the reserve row by its being
            // the last of the block.
            values << ReadReserveLines(kind.reserve, QStringLiteral("zumenid"), id);
        }
    } catch (const RuntimeError &) {
        // Reads that fail leave the texts read so far.
    }
    GridContent content;
    content.base = base;
    content.exists = exists;
    if (exists)
        content.values = values;
    return content;
}

QString SetDrawingGridComboList(int row, int tableCode)
{
    const drawing::Kind &kind = drawing::KindOf(tableCode);
    const std::int32_t code = drawing::StandardCode(kind);
    Drop drop = Drop::Typed;
    if (isEarlier(code)) {
        // Rows outside the table keep Drop::Typed, which yields an empty list.
        if (row >= 0 && row < int(std::size(kEarlierDrops)))
            drop = kEarlierDrops[row];
    } else if (DrawingGridBase(code) != 0 && row >= 0 && row < GridBlockRowCount(DrawingGridBase(code))) {
        // The row is checked against the size of the grid block, not of the table, so a block may
        // have at most 17 rows, or 16 for the electric layouts, where civilRow adds one.
        drop = kCivilDrops[civilRow(code, row)];
    }
    // Each drawing kind has its candidate lists at consecutive codes from this base.
    // SaveDrawingGrid adds new names by the same offsets 0 to 5, so the two must agree.
    const int c = kind.candidateBase;
    QString list;
    switch (drop) {
    case Drop::Typed: break;
    case Drop::Button: list = QStringLiteral("..."); break;
    case Drop::Names: list = DrawingCandidateCache(c + 0); break;
    case Drop::Makers: list = DrawingCandidateCache(c + 1); break;
    case Drop::Software: list = DrawingCandidateCache(c + 2); break;
    case Drop::Scales: list = DrawingCandidateCache(c + 3); break;
    case Drop::Addresses: list = DrawingCandidateCache(c + 4); break;
    case Drop::Storage: list = DrawingCandidateCache(c + 5); break;
    case Drop::SubFolders: list = DrawingSubFolderCache(kind.folderType); break;
    case Drop::Zones: list = QStringLiteral("|01|02|03|04|05|06|07|08|09|10|11|12|13|14|15|16|17|18|19"); break;
    // A bar parts the entries, and a tab parts the code from its description.
    case Drop::Datum: list = QStringLiteral("|00\t日本測地系 (旧測地系)|01\t世界測地系 (新測地系)"); break;
    }
    return list;
}

GridSave SaveDrawingGrid(ui::Feedback &feedback, std::int32_t id, int row, const QString &value, int tableCode, const ConfirmStep &confirm)
{
    const drawing::Kind &kind = drawing::KindOf(tableCode);
    const std::int32_t code = drawing::StandardCode(kind);
    // The definitions lie ten apart, starting ten above the block's base: row 0 is base + 10 and
    // row 6 is base + 70. Without a definition, type and byte limit are both 0.
    const GridRowDef *def = DrawingGridBase(code) != 0 ? FindGridRow(DrawingGridBase(code) + 10 * (row + 1)) : nullptr;
    const int bytes = def ? def->bytes : 0;
    const int type = def ? def->type : 0;
    const GridSave refused{true, value, {}};
    GridSave saved{false, value, {}};
    // An alias, so every conversion below also changes the value handed back to the grid, while a
    // refused result keeps the value as it was passed in.
    QString &text = saved.value;
    // The list shows the drawing's name, file and software: its row follows every stored value.
    auto announced = [&] {
        // Called only after the change is stored, since listeners may read the record again.
        RecordEvents::Announce(drawing::Change(RecordChange::Kind::Edited, kind, id));
        return saved;
    };
    // The grid row can be tested directly, as both layouts agree on rows 0 to 7.
    if (row == 1 && text.isEmpty()) {
        // The removal asks first and checks inside its own level that the drawing is still the one
        // it asked about; this makes sure that one is the drawing the user emptied the cell of.
        if (confirm) {
            try {
                confirm();
            } catch (const RuntimeError &e) {
                ReportCategoryError(feedback, e);
                return refused;
            }
        }
        // An empty optional means that nothing was removed. Otherwise it holds the new output
        // name, which row 2 has to show.
        const std::optional<QString> output = RemoveDrawingFile(feedback, id, tableCode);
        if (!output)
            return refused;
        saved.otherRows.emplace_back(2, *output);
        return announced();
    }
    // A typed file name is stored as the name of a file inside the drawing folder, nothing else.
    if (row == 1 && !IsNameInsideFolder(text, false)) {
        ReportRefusedFileName(feedback, text);
        return refused;
    }
    const bool earlier = isEarlier(code);
    // From here on, logical names the field for the newer layouts, while row is still needed for
    // the block's last row and for the earlier layout.
    const int logical = earlier ? row : civilRow(code, row);
    int candidate = -1; // list offset of the row (0 names, 1 makers, 2 software, 3 scales, 4 addresses, 5 storage)
    try {
        ProjectTransaction trans;
        // Runs inside the transaction, so the check and the write belong together. It refuses by
        // throwing, which the catch below reports before anything is committed.
        if (confirm)
            confirm();
        auto rs = OpenTableByCode(kind.table, QStringLiteral("*"), QStringLiteral("[zumenid]=?"), QString(), QVariantList{id});
        const bool exists = rs && !rs->Eof();
        // Under the newer layouts a drawing that is gone takes no value: the cell keeps its text
        // rather than showing one that was never stored.
        if (!exists && !earlier)
            return refused;
        // Stores all fields of one edit in a single Update. For codes 2 and 3 a missing record is
        // created under the drawing's id; the newer layouts have already returned in that case.
        auto writeFields = [&](std::initializer_list<std::pair<const char *, QString>> values) {
            if (exists) {
                rs->Edit();
            } else {
                rs->AddNew();
                rs->SetValue(QStringLiteral("zumenid"), id);
            }
            for (const auto &[name, value] : values)
                rs->SetValue(QLatin1String(name), value);
            rs->Update();
        };
        // Reads the output name still stored, so it has to run before writeFields replaces it. A
        // record about to be created has an empty previous name.
        auto outputWith = [&](const QString &ext, const QString &number) {
            const QString previous = exists ? DBText(rs->Value(QStringLiteral("OutputFileName"))) : QString();
            return MakeDrawingOutputName(previous, ext, number);
        };
        // Compared with the grid row and not the logical one, because the count belongs to the
        // same block as the row. It is tested first, so that the last row is never taken for a
        // field.
        const bool lastRow = row == GridBlockRowCount(DrawingGridBase(code)) - 1;
        if (lastRow) {
            WriteReserveLines(kind.reserve, QStringLiteral("zumenid"), id, text, type, bytes);
        } else if (logical == 0 || logical == 3 || logical == 4 || logical == 5) {
            text = convert(text, type, bytes);
            // Entries 1 and 2 are null because the condition above keeps those rows out; they have
            // branches of their own.
            static const char *const names[] = {"ZumenName", nullptr, nullptr, "Maker", "SoftwareName", "ZumenSyakudo"};
            writeFields({{names[logical], text}});
            // Maps the row to its list offset: row 0 gives 0, while rows 3, 4 and 5 give 1, 2 and
            // 3.
            candidate = logical == 0 ? 0 : logical - 2;
        } else if (logical == 1) {
            text = convert(text, type, bytes);
            // Taken from the converted name, so that the output name matches what is stored.
            const QString ext = GetExtensionPart(text).toUpper();
            const QString output = outputWith(ext, GetCurrentZumenNo());
            writeFields({{"ZumenFileName", text}, {"OutputFileName", output}});
            // Without this, a later edit of the number would build the output name with the
            // extension of the former file.
            drawing::SetCurrentDrawingExt(ext);
            saved.otherRows.emplace_back(2, output);
        } else if (logical == 2) {
            text = convert(text, type, bytes);
            writeFields({{"OutputFileName", text}});
        } else if (logical == 6) {
            // Forced conversion, unlike the name rows. The output name contains the number, so
            // both fields are written together.
            text = convert(text, type, bytes, true);
            const QString output = outputWith(GetCurrentDrawingExt(), text);
            writeFields({{"ZumenNo", text}, {"OutputFileName", output}});
            drawing::SetCurrentZumenNo(text);
            saved.otherRows.emplace_back(2, output);
        } else if (!earlier) {
            switch (logical) {
            case 7:
                text = convert(text, type, bytes, true);
                // The value passed in must be the bare number: koshuText looks the stored text up
                // as a whole and would not find "001  道路".
                writeFields({{"TargetKosyu", text}});
                break;
            case 8: {
                // One cell feeds two fields, each with its own type and limit instead of the
                // row's. "AB  plan" gives mark "AB" and note "plan", as the blanks around the cut
                // are trimmed.
                const QString mark = convert(text.left(3).trimmed(), 11, 2);
                const QString note = convert(text.mid(3).trimmed(), 6, 254);
                writeFields({{"AddedZumenTypeMark", mark}, {"AddedZumenTypeNote", note}});
                break;
            }
            case 9:
                text = convert(text.trimmed(), type, bytes);
                writeFields({{"SubFolder", text}});
                break;
            case 10:
                text = convert(text, type, bytes);
                writeFields({{"Land", text}});
                break;
            case 14:
                text = convert(text, type, bytes);
                writeFields({{"CompNote", text}});
                break;
            case 15:
                text = convert(text, type, bytes);
                writeFields({{"ordernote", text}});
                break;
            default: break; // the list rows are saved by their dialogs
            }
        } else {
            // Forces the numeric and position rows. The address (20), the notes (26, 27) and the
            // storage (28) are converted like ordinary text.
            const bool forced = (row >= 6 && row <= 19) || (row >= 21 && row <= 25);
            text = convert(text, type, bytes, forced);
            QString a, b, c;
            switch (row) {
            // Undoes the JoinPlus of FillDrawingGrid: the one text of the cell goes back into its
            // two fields.
            case 7: SplitStationText(text, a, b); writeFields({{"PlacePSn", a}, {"PlacePSm", b}}); break;
            case 8: SplitStationText(text, a, b); writeFields({{"PlacePEn", a}, {"PlacePEm", b}}); break;
            case 9: SplitDistanceMarkText(text, a, b); writeFields({{"PlaceMSn", a}, {"PlaceMSm", b}}); break;
            case 10: SplitDistanceMarkText(text, a, b); writeFields({{"PlaceMEn", a}, {"PlaceMEm", b}}); break;
            case 11: case 12: case 13: case 14: case 21: case 22: {
                static const char *const names[] = {"PlaceDW", "PlaceDE", "PlaceDN", "PlaceDS"};
                // Row 13 gives index 2, PlaceDN; rows 21 and 22 lie apart from the other angles
                // and are named directly.
                const char *name = row <= 14 ? names[row - 11] : (row == 21 ? "DatumLatitude" : "DatumLongitude");
                SplitLatLongText(text, a, b, c);
                writeFields({{name, a + b + c}});
                break;
            }
            default: {
                // Indexed by row - 15, so row 24 gives DatumFX. The two nulls are rows 21 and 22,
                // already handled above; the null check keeps them from being used as a field
                // name.
                static const char *const names[] = {"PlaceF", "PlaceFW", "PlaceFE", "PlaceFN", "PlaceFS", "PlaceAddr",
                                                    nullptr, nullptr, "DatumFNo", "DatumFX", "DatumFY", "CompNote",
                                                    "ordernote", "Storage"};
                if (row >= 15 && row <= 28 && names[row - 15])
                    writeFields({{names[row - 15], text}});
                // The address and storage rows also feed drop-down lists, at the offsets that
                // SetDrawingGridComboList reads.
                if (row == 20)
                    candidate = 4;
                if (row == 28)
                    candidate = 5;
            }
            }
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return refused;
    }
    // Done after the commit, so that a refused value never enters a list and a list that fails
    // cannot undo the save. Empty texts are not offered.
    if (candidate >= 0 && !text.isEmpty()) {
        const int listCode = kind.candidateBase + candidate;
        // A name the list cannot take leaves the stored value as it is.
        Ignoring([&] {
            // Only a name that was really added goes on to the kept list as well.
            if (AddCandidateName(listCode, text))
                drawing::KeepAddedCandidate(listCode, text);
        });
    }
    return announced();
}

} // namespace dt
