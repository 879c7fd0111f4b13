// The reading contract between the drawing checks and a reader of one SXF drawing form: the layer
// and definition tables, the assemblies (sheet, composite figures, composite curves) and the
// features of each. Texts are code page 932 bytes in fixed fields that end at their first NUL, or
// fill the whole field. The checks drive a reader in one fixed order and trust nothing else of it.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dt::sxf {

inline constexpr int kNameBytes = 257;
inline constexpr int kKindBytes = 64;
// The largest fixed feature record a check takes (an angular dimension).
inline constexpr int kFeatureBufferBytes = 565;
// What Close answers when the file could not be closed cleanly.
inline constexpr int kCloseIncomplete = -10011;

// Tables 1 (layers) to 7 (text fonts); only the layer names are used.
inline constexpr int kLayerTable = 1;
inline constexpr int kTableCount = 7;

// Assembly types: 1 the sheet, 2 composite figures, 3 composite curves.
inline constexpr int kSheet = 1;
inline constexpr int kCompositeFigure = 2;
inline constexpr int kCompositeCurve = 3;

struct TableRecord
{
    char name[kNameBytes];
    std::int32_t value;
};

struct AssemblyRecord
{
    char name[kNameBytes];
    // For composite figures: 1 and 2 partial drawings, 3 a drawing group, 4 a drawing part.
    std::int32_t kind;
};

// The variable-length data of the features read through GetData.
struct FeatureData
{
    std::vector<double> firstList, secondList;
    char text[kNameBytes];
};

// Where the fixed feature records hold their text: the bytes a check takes from the feature buffer
// and the offset of the 257-byte text in them.
struct FixedTextRecord
{
    const char *kind;
    int bytes;
    int textOffset;
};
inline constexpr FixedTextRecord kFixedTextRecords[] = {
    {"TEXT", 333, 12},
    {"SFIG_LOCATE", 305, 4},
    {"EXTERNALLY_DEFINED_SYMBOL", 305, 12},
    {"LINEAR_DIMENSION", 557, 232},
    {"ANGULAR_DIMENSION", 565, 240},
    {"RADIUS_DIMENSION", 413, 88},
    {"DIAMETER_DIMENSION", 445, 120},
};

// The features whose data come through GetData; hasText: its text field is collected.
struct DataRecord
{
    const char *kind;
    bool hasText;
};
inline constexpr DataRecord kDataRecords[] = {
    {"LABEL", true},
    {"BALLOON", true},
    {"EXTERNALLY_DEFINED_HATCH", true},
    {"FILL_AREA_STYLE_TILES", true},
    {"FILL_AREA_STYLE_COLOUR", false},
    {"FILL_AREA_STYLE_HATCHING", false},
    {"SPLINE", false},
};

class SxfReader
{
public:
    virtual ~SxfReader() = default;

    // 0 or above: the file is open; below 0: it could not be opened or is not a drawing of this form.
    virtual int Open(const QString &fileName) = 0;
    // Table 1 to 7: 1 or above when the record holds an entry; sets endFlag once the table has no
    // more entries.
    virtual int ReadTable(int table, TableRecord &record, std::int32_t &endFlag) = 0;
    // Type 1 to 3: below 0 when there is no further assembly of that type.
    virtual int ReadAssemblyName(int type, AssemblyRecord &record, std::int32_t &endFlag) = 0;
    // The next feature of the assembly read last: above 0 when one was read, its kind name in the
    // kind buffer and its fixed record at the start of the feature buffer (never written past
    // featureBytes); sets endFlag once the assembly has no more features.
    virtual int ReadNextFeature(char *kind, unsigned char *feature, int featureBytes, std::int32_t &endFlag) = 0;
    // The variable-length data of the feature read last.
    virtual void GetData(const char *kind, FeatureData &data) = 0;
    // kCloseIncomplete when the close did not complete; any other value: closed.
    virtual int Close() = 0;
};

} // namespace dt::sxf
