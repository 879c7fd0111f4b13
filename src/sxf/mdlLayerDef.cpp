// The four layer tables as data, and the choice of table by drawing standard code. The tables are
// read once into LayerTable form and kept; nothing changes them afterwards.
#include "sxf/mdlLayerDef.h"

#include <map>
#include <string_view>

namespace dt::sxf {

namespace {

// Holds the layer name lists as constant text and turns one of them into a LayerTable on request.
// A caller takes a base number from LayerTableBase and passes it to LayerTableOf, which calls
// LoadLayerTable the first time that base is asked for and keeps the result. Prefixes and rests
// stay separate lists, so the rest "-STR" serves S-STR, D-STR, C-STR and M-STR alike.
constexpr std::string_view kPrefixes[] = {"S", "D", "C", "M"};

// Each entry is the rest of a layer name with its leading hyphen, ready to follow a prefix. An
// entry is literal unless it ends in a lower-case n, so the case of that last letter carries
// meaning and must be kept.
constexpr std::string_view kNamesCivil[] = {
    "-OTRS", "-WORK", "-TTL", "-TTL-FRAM", "-TTL-LINE", "-TTL-TXT", "-TTL-BAND", "-BGD", "-BGD-DIM", "-BGD-TXT",
    "-BGD-CRST", "-BGD-ETRL", "-BGD-BRG", "-BGD-HICN", "-BGD-LWCN", "-BGD-RSTR", "-BGD-EXST", "-BGD-EXS1",
    "-BGD-EXS2", "-BGD-HTXT", "-BGD-BNDR", "-BGD-EXPL", "-BGD-BNDF", "-BGD-BGD1", "-BGD-BGD2", "-BGD-BGD3",
    "-BMK", "-BMK-SRVR", "-BMK-ROW", "-BMK-HTXT", "-STR", "-STR-DIM", "-STR-TXT", "-STR-HTXT", "-STR-STR1",
    "-STR-STR2", "-STR-STR3", "-STR-STR4", "-STR-STR5", "-STR-STR6", "-STR-STR7", "-STR-STR8", "-STR-STR9",
    "-STR-STRA", "-STR-STRB", "-STR-STRC", "-STR-STRn", "-STR-DIMn", "-STR-TXTn", "-STR-DIM1", "-STR-TXT1",
    "-STR-DIM2", "-STR-TXT2", "-BYP", "-BYP-STRn", "-BYP-DIM", "-BYP-TXT", "-BYP-HTXT", "-BYP-UTL", "-MTR",
    "-MTR-FRAM", "-MTR-TXT", "-DCR-HCH1", "-DCR-HCH2", "-DCR-HCHn", "-DCR-HCH3"
};

// The telecommunication volumes of both ministries share this list.
constexpr std::string_view kNamesTelecom[] = {
    "-OTRS", "-WORK", "-TTL", "-TTL-FRAM", "-TTL-LINE", "-TTL-TXTn", "-TTL-OTRn", "-BGD", "-BGD-TXTn",
    "-BGD-DIMn", "-BGD-CNTR", "-BGD-HCHn", "-BGD-RSTR", "-BGD-HICN", "-BGD-LWCN", "-BGD-BDRL", "-BGD-CRST",
    "-BGD-EST", "-BGD-OTRn", "-BMK", "-BMK-TXTn", "-BMK-DIMn", "-BMK-CNTR", "-BMK-EST", "-BMK-OBJn", "-BMK-PLN",
    "-BMK-ACON", "-BMK-OTRn", "-STR", "-STR-TXTn", "-STR-DIMn", "-STR-CNTR", "-STR-HCHn", "-STR-STRn",
    "-STR-SPRn", "-STR-OTRn", "-BYP", "-BYP-TXTn", "-BYP-DIMn", "-BYP-CNTR", "-BYP-HCHn", "-BYP-STRn",
    "-BYP-SPRn", "-BYP-OTRn", "-DCR", "-DCR-LINE", "-DCR-TXTn", "-DCR-DIMn", "-DCR-HCHn", "-DCR-OTRn", "-EEQP",
    "-EEQP-TXTn", "-EEQP-DIMn", "-EEQP-CNTR", "-EEQP-HCHn", "-EEQP-SPRn", "-EEQP-BOXn", "-EEQP-CLSn",
    "-EEQP-EST", "-EEQP-OBJn", "-EEQP-PLN", "-EEQP-ACON", "-EEQP-OTRn", "-ECDT", "-ECDT-TXTn", "-ECDT-DIMn",
    "-ECDT-CNTR", "-ECDT-HCHn", "-ECDT-SPRn", "-ECDT-MHHn", "-ECDT-BOXn", "-ECDT-CLSn", "-ECDT-EST",
    "-ECDT-OBJn", "-ECDT-PLN", "-ECDT-ACON", "-ECDT-OTRn", "-MCDT", "-MCDT-TXTn", "-MCDT-DIMn", "-MCDT-CNTR",
    "-MCDT-HCHn", "-MCDT-SPRn", "-MCDT-MHHn", "-MCDT-BOXn", "-MCDT-CLSn", "-MCDT-EST", "-MCDT-OBJn", "-MCDT-PLN",
    "-MCDT-ACON", "-MCDT-OTRn", "-CBL", "-CBL-TXTn", "-CBL-DIMn", "-CBL-CNTR", "-CBL-HCHn", "-CBL-SPRn",
    "-CBL-MHHn", "-CBL-BOXn", "-CBL-CLSn", "-CBL-EST", "-CBL-OBJn", "-CBL-PLN", "-CBL-ACON", "-CBL-OTRn", "-ELC",
    "-ELC-TXTn", "-ELC-DIMn", "-ELC-CNTR", "-ELC-HCHn", "-ELC-SPRn", "-ELC-MHHn", "-ELC-BOXn", "-ELC-CLSn",
    "-ELC-EST", "-ELC-OBJn", "-ELC-PLN", "-ELC-ACON", "-ELC-OTRn", "-MEC", "-MEC-TXTn", "-MEC-DIMn", "-MEC-CNTR",
    "-MEC-HCHn", "-MEC-SPRn", "-MEC-MHHn", "-MEC-BOXn", "-MEC-CLSn", "-MEC-EST", "-MEC-OBJn", "-MEC-PLN",
    "-MEC-ACON", "-MEC-OTRn"
};

// This list has no "-BYP" group, and unlike the civil list it carries "-MTR-MTXT" and the
// "-DCR-MAK" entries.
constexpr std::string_view kNamesAgriculture[] = {
    "-OTRS", "-WORK", "-TTL", "-TTL-FRAM", "-TTL-LINE", "-TTL-TXT", "-TTL-BAND", "-BGD", "-BGD-HICN",
    "-BGD-LWCN", "-BGD-CRST", "-BGD-RSTR", "-BGD-EXST", "-BGD-TXT", "-BGD-HTXT", "-BGD-DIM", "-BGD-BGD1",
    "-BGD-BGD2", "-BGD-BGD3", "-BGD-BRG", "-BGD-BNDR", "-BGD-BNDF", "-BGD-ETRL", "-BMK", "-BMK-SRVR",
    "-BMK-HTXT", "-BMK-ROW", "-STR", "-STR-DIM", "-STR-TXT", "-STR-HTXT", "-STR-STR1", "-STR-STR2", "-STR-STR3",
    "-STR-STR4", "-STR-STR5", "-STR-STR6", "-STR-STR7", "-STR-STR8", "-STR-STR9", "-STR-STRA", "-STR-STRB",
    "-STR-STRC", "-STR-STRn", "-MTR", "-MTR-FRAM", "-MTR-TXT", "-MTR-MTXT", "-DCR-HCH1", "-DCR-HCH2",
    "-DCR-HCH3", "-DCR-HCHn", "-DCR-MAK1", "-DCR-MAKn"
};

// The one rest of every table that is only permitted after consultation: the work layer.
constexpr std::string_view kConsultName = "-WORK";

// Points at one of the constant lists without owning it. The lists differ in length, so the count
// travels with the pointer.
struct TableSource
{
    int base;
    const std::string_view *names;
    // Taken with std::size from the array itself, so a name added to a list needs no second edit.
    std::size_t count;
};

// Two bases point at kNamesTelecom, so an edit to that list changes both tables. Each base may
// stand here once only, because LoadLayerTable stops at the first match.
constexpr TableSource kTables[] = {
    {kBaseCivil, kNamesCivil, std::size(kNamesCivil)},
    {kBaseTelecom, kNamesTelecom, std::size(kNamesTelecom)},
    {kBaseAgriculture, kNamesAgriculture, std::size(kNamesAgriculture)},
    {kBaseAgricultureTelecom, kNamesTelecom, std::size(kNamesTelecom)},
};

// Several codes may lead to one base, which is why the codes are kept apart from kTables.
struct StandardTable
{
    std::int32_t code;
    int base;
};

// Codes 1, 2 and 5 are the civil standard's editions, 3 and 6 its telecommunication volume, 7 and 8
// the agriculture ministry's rules; every other code is judged by the civil table.
constexpr StandardTable kStandardTables[] = {
    {1, kBaseCivil}, {2, kBaseCivil},       {3, kBaseTelecom},           {5, kBaseCivil},
    {6, kBaseTelecom}, {7, kBaseAgriculture}, {8, kBaseAgricultureTelecom},
};

// The length is passed on because a string_view need not end in a NUL. Latin-1 is enough while the
// names are plain ASCII.
QString Text(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

// Resets the table first, so a table that is filled again keeps nothing of its old content and an
// unknown base ends with both counts at 0.
void LoadLayerTable(LayerTable &table, int base)
{
    table = LayerTable();
    for (const TableSource &source : kTables) {
        if (source.base != base)
            continue;
        for (std::string_view prefix : kPrefixes)
            table.Prefixes.append(Text(prefix));
        table.PrefixCount = static_cast<std::int32_t>(table.Prefixes.size());
        for (std::size_t i = 0; i < source.count; ++i) {
            table.Names.append(Text(source.names[i]));
            // Pushed in the same pass as the name, so index i means the same entry in Names and
            // ConsultFlags. The whole rest is compared: "-WORK" gets 1, "-OTRS" gets 0.
            table.ConsultFlags.push_back(source.names[i] == kConsultName ? 1 : 0);
        }
        table.NameCount = static_cast<std::int32_t>(table.Names.size());
        return;
    }
}

// Code 6 gives 12000. Code 4 has no row, so it falls through to 10000.
int LayerTableBase(std::int32_t standardType)
{
    for (const StandardTable &entry : kStandardTables)
        if (entry.code == standardType)
            return entry.base;
    return kBaseCivil;
}

const LayerTable &LayerTableOf(int base)
{
    // One thread uses the library; the map only grows, so the references handed out stay valid.
    static std::map<int, LayerTable> loaded;
    // An unknown base is cached too, as an empty table, so asking for it again does not repeat the
    // load.
    auto it = loaded.find(base);
    if (it == loaded.end()) {
        LayerTable table;
        LoadLayerTable(table, base);
        // The table is filled before it enters the map, so no half-filled entry can be found
        // there. Map nodes do not move when others are added.
        it = loaded.emplace(base, std::move(table)).first;
    }
    return it->second;
}

} // namespace dt::sxf
