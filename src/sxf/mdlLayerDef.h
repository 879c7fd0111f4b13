// The layer tables of the CAD drawing standards: the permitted first parts of a layer name, the
// permitted rests, and which rests are only permitted after consultation with the client. Four
// tables serve all standards; a standard code picks one by its base number.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dt::sxf {

struct LayerTable
{
    std::int32_t PrefixCount = 0;
    QStringList Prefixes;
    std::int32_t NameCount = 0;
    // A name ending in a lower-case "n" stands for the name followed by one character 1-9 or A-Z.
    QStringList Names;
    // 1: permitted after consultation only; 0: permitted. One per name.
    std::vector<std::int32_t> ConsultFlags;
};

// The table base numbers, as the standards are tabled.
inline constexpr int kBaseCivil = 10000;           // CAD drawing standard (civil)
inline constexpr int kBaseTelecom = 12000;         // its telecommunication facilities volume
inline constexpr int kBaseAgriculture = 14000;     // agriculture ministry's drawing rules
inline constexpr int kBaseAgricultureTelecom = 16000; // and their telecommunication volume

// Fills the table with base number base; an unknown base leaves it empty (every name refused).
void LoadLayerTable(LayerTable &table, int base);
// The base number of the table that judges layer names under the drawing standard code.
int LayerTableBase(std::int32_t standardType);
// The table of the base, loaded on first use and kept unchanged for the life of the library.
const LayerTable &LayerTableOf(int base);

} // namespace dt::sxf
