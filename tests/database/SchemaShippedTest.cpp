// The definitions in data/schema against what the program reads and writes: every table and field
// that the project, photo, master and code-master code uses must be defined, the layouts the upgrades
// create must come in their order and kinds, and the shipped seeds must hold the default entries.
#include "database/schema/SchemaSource.h"
#include "database/schema/SchemaWriter.h"
#include "database/SqliteQuery.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

using namespace dt::schema;

using dt::test::QueryFile;

namespace DT_FILE_LOCAL {

// Checks the shipped definition files and seeds from two sides. Definitions are parsed, mostly
// through the cache in LoadShipped, and compared with lists kept by hand here: kUsed gives the
// least that must exist, kMade gives exact layouts. Other tests pass the parsed schema to
// WriteDatabase together with a seed folder, then read the result back with SQL or as raw bytes. A
// change to a definition file therefore usually has to be matched in these lists. The folder
// returned here is found relative to the fixture folder fixed at compile time.
QString DataFolder()
{
    return QDir::cleanPath(QStringLiteral(DT_FIXTURES) + QStringLiteral("/../../data"));
}

// Each definition file is read once per test program; the results live until it ends.
const ParseResult &LoadShipped(const char *name)
{
    // The returned references point into this map. Inserting into a std::map does not move its
    // existing elements, so a test can hold the schema of "index" while "photo" is being loaded. A
    // container that relocates its elements, such as a vector, would leave such references
    // dangling.
    static std::map<std::string, ParseResult> read;
    auto it = read.find(name);
    // A result with parse errors is cached like a good one, and nothing is reported here. Callers
    // that depend on a clean parse check ok() themselves, and EveryDefinitionFileReads reports the
    // errors of each file it finds.
    if (it == read.end())
        it = read.emplace(name, ParseSchemaFile(DataFolder() + QStringLiteral("/schema/") + QLatin1String(name) + QStringLiteral(".schema"))).first;
    return it->second;
}

// Tables and the fields of them that some part of the program reads or writes.
struct Used {
    // Base name of the definition file, without folder or extension, as LoadShipped takes it:
    // "index" becomes schema/index.schema under the data folder. It is needed beside the table
    // name because some table names occur in several databases, for example tSYSOPTION in index,
    // photo and design.
    const char *schema;
    const char *table;
    // Field names separated by spaces. An empty string means that the table itself must exist and
    // that nothing is asked of its fields.
    const char *fields;
};

// A lower bound, not a full layout: a definition may hold more fields than are named here, and
// their order does not matter. For instance, tFACILITY names seven fields in this list, while
// kMade gives all twelve of them. When code starts to use another field, adding it here makes the
// tests notice if the definitions lack it.
const Used kUsed[] = {
    // project database
    {"index", "tSYSINFO", "UseAppName Major Minor"},
    {"index", "tSYSLOGS", ""},
    {"index", "tSYSUSERS", ""},
    {"index", "tSYSOPTION", "ID DataType DataSource Comments"},
    {"index", "tKOJI_BASE", ""},
    {"index", "tKOJI_SOFT", "ID SoftwareName SoftwareVersion SoftMakerName SoftMakerAddr SoftMakerTag vno"},
    {"index", "tKOJI", "ID KojiNendo KojiNo CorinsVersion KojiName KojiBunya KojiGyoshu KojiBegin KojiEnd KojiNaiyo KojiPlace "
                       "KojiRosen Land PlaceDW PlaceDE PlaceDN PlaceDS PlacePSn PlacePSm PlacePEn PlacePEm PlaceMSn PlaceMSm "
                       "PlaceMEn PlaceMEm ShisetsuName OrderCode GyomuOrderCode NNOrderCode UseKKOrderCode OrderName1 "
                       "OrderName2 OrderName3 GyomuOrderName OrderChargeName OrderChargeEmail CompCode CompName ContractPrice OrderNote CompNote"},
    {"index", "tKOJI_KOSYU", "ID Kosyu Koho vno"},
    {"index", "tKOJI_ADDR", "ID AddrCode Addr vno"},
    {"index", "tKOJI_RESERVE", "ID Reserve vno"},
    {"index", "tMEET_SOFT", "ID SoftwareName SoftwareVersion SoftMakerName SoftMakerAddr SoftMakerTag vno"},
    {"index", "tMEET", "MeetID SerialNo UpperSerialNo LowerSerialNo meettypename meetname kanrikubun meetno maker ordername "
                       "issuedate acceptdate completedate CompNote ordernote vno DrawLinkID PhotoLinkID flags1"},
    {"index", "tMEET_ORGFILES", "ID MeetID FileName FileNameJP SoftwareName Naiyo OutputFileName Date vno flags1"},
    {"index", "tMEET_RESERVE", "ID MeetID Reserve vno"},
    {"index", "tPLAN_SOFT", "ID SoftwareName SoftwareVersion SoftMakerName SoftMakerAddr SoftMakerTag vno"},
    {"index", "tPLAN", "PlanID SerialNo PlanName CompNote ordernote vno flags1"},
    {"index", "tPLAN_ORGFILES", "ID PlanID FileName FileNameJP SoftwareName Naiyo OutputFileName Date vno flags1"},
    {"index", "tPLAN_RESERVE", "ID PlanID Reserve vno"},
    {"index", "tDRAWING_S_SOFT", "ID SoftwareName SoftwareVersion SoftMakerName SoftMakerAddr SoftMakerTag vno"},
    {"index", "tDRAWING_S", "ZumenID vno ZumenName ZumenFileName OutputFileName Maker SoftwareName ZumenSyakudo ZumenNo "
                            "PlacePSn PlacePSm PlacePEn PlacePEm PlaceMSn PlaceMSm PlaceMEn PlaceMEm PlaceDW PlaceDE PlaceDN "
                            "PlaceDS PlaceF PlaceFW PlaceFE PlaceFN PlaceFS PlaceAddr DatumLatitude DatumLongitude DatumFNo "
                            "DatumFX DatumFY Storage CompNote ordernote TargetKosyu AddedZumenTypeMark AddedZumenTypeNote "
                            "SubFolder Land LinkID xmlexport flags1"},
    {"index", "tDRAWING_S_SPECFILES", "ID FileName OutputFileName vno flags1"},
    {"index", "tDRAWING_S_RESERVE", "ID ZumenID Reserve vno"},
    {"index", "tDRAWING_F_SOFT", "ID SoftwareName SoftwareVersion SoftMakerName SoftMakerAddr SoftMakerTag vno"},
    {"index", "tDRAWING_F", "ZumenID vno ZumenName ZumenFileName OutputFileName Maker SoftwareName ZumenSyakudo ZumenNo "
                            "PlacePSn PlacePSm PlacePEn PlacePEm PlaceMSn PlaceMSm PlaceMEn PlaceMEm PlaceDW PlaceDE PlaceDN "
                            "PlaceDS PlaceF PlaceFW PlaceFE PlaceFN PlaceFS PlaceAddr DatumLatitude DatumLongitude DatumFNo "
                            "DatumFX DatumFY Storage CompNote ordernote TargetKosyu AddedZumenTypeMark AddedZumenTypeNote "
                            "SubFolder Land LinkID xmlexport flags1"},
    {"index", "tDRAWING_F_RESERVE", "ID ZumenID Reserve vno"},
    {"index", "tOTHRS_SOFT", "ID SoftwareName SoftwareVersion SoftMakerName SoftMakerAddr SoftMakerTag vno"},
    {"index", "tOTHRS", "OthrsID SubFolderID SubFolderName SubFolderNameJP SerialNo othrsname othrstypename storage CompNote "
                        "ordernote vno flags1"},
    {"index", "tOTHRS_ORGFILES", "ID OthrsID SerialNo FileName FileNameJP SoftwareName Naiyo OutputFileName Date ReserveLinkID "
                                 "vno flags1"},
    {"index", "tOTHRS_RESERVE", "ID OthrsID Reserve vno"},
    {"index", "tFACILITY_SOFT", "id SoftwareName SoftwareVersion SoftMakerName SoftMakerTag vno"},
    {"index", "tFACILITY", "facilityid serialno facilityname compnote ordernote vno flags1"},
    {"index", "tFACILITY_ORGFILES", "id facilityid FileName FileNameJP SoftwareName Naiyo OutputFileName date vno flags1"},
    {"index", "tFACILITY_RESERVE", "id facilityid Reserve vno"},
    {"index", "tOTHRS_SUBFOLDER", "FolderID FolderName FolderNameJP vno OutputFileName ExpFileNameStr1 ExpFileNameStr2 "
                                  "ExpFileNameFolderNo ExpFileNameFileNo"},
    {"index", "tBUILD_PLAN", "DataID vno DataGroup1 DataGroup2 DataName CreateDate DataSubName DataFileName DataFileNameJP "
                             "SoftwareName CompNote OutputFileName flags1 flags2 flags3"},
    {"index", "tBUILD_DRAWF", "DataID vno DataName ZumenType Floor ZumenCount ZumenNo ZumenSyakudo ShisetsuCode BuildingCode "
                              "KojiType MediaType DataFileName DataFileNameJP SoftwareName CompNote OutputFileName"},
    {"index", "tBUILD_OTHRS_ORGFILES", "ID vno DataID FileName FileNameJP SoftwareName OutputFileName"},
    {"index", "tBUILD_MAINT_RESERVE", "ID DataID Reserve vno"},
    // photo database
    {"photo", "tSYSOPTION", "ID DataType DataSource Comments"},
    {"photo", "tSYSINFO", "UseAppName Major Minor"},
    {"photo", "tPHOTO_BASE", ""},
    {"photo", "tPHOTO_SOFT", ""},
    {"photo", "tSysSokuten", "id"},
    {"photo", "tManageInfo", "ID KojiNendo KojiNo KojiRosen KojiName KojiPlace KojiBegin KojiEnd OrderName1 OrderName2 "
                             "OrderName3 OrderCode GyomuOrderName CompName CompCode CompNote ordernote NNOrderCode "
                             "UseKKOrderCode ContractPrice"},
    {"photo", "tManageRosen", "id KasenCode vno"},
    {"photo", "tManageKasenCode", "KasenCodeID RosenID KasenCode vno"},
    {"photo", "tManageAddr", ""}, {"photo", "tManageKosyu", ""}, {"photo", "tManageReserve", ""},
    {"photo", "tManageSoft", ""}, {"photo", "tManageLRCode", ""}, {"photo", "tManageSokuten", ""},
    {"photo", "tManageKyorihyo", ""}, {"photo", "tManageBunyaCode", ""}, {"photo", "tManageKeyword", ""},
    {"photo", "tPicInfo", "PicInfoID SerialNo PicFileName PicFileNameJP PicFileOrg PicFileSize PicFileWidth PicFileHeight "
                          "PicFileRotate MediaNo PicFileMIME PicFileNote Folder1 Folder2 Folder3 Folder4 Folder5 Folder1RTF "
                          "Folder2RTF Folder3RTF Folder4RTF Folder5RTF FolderID PicFileTitle PicFileTitleRTF FigFileName "
                          "FigFileFlags Place PlaceRTF ShootDate ManagedVal ManagedValRTF ManagedTableID StateNote "
                          "ContractorNote OldFlag OldFilmNo OldKomaNo OldOrderNote FlagsInputChk FlagsPrint1 FlagsPrint2 "
                          "FlagsPrint3 FlagsXMLExport KeyFlags FolderID1 FolderID2 ViewNo"},
    {"photo", "tPicInfoDra", "ID PicInfoID ViewNo DraFileName DraFileNameJP DraFileTitle DraFileTitleRTF DraFileMIME "
                             "DraFileNote DraFilePrint1 DraFilePrint2 DraFilePrint3"},
    {"photo", "tPicInfoDraNote", "ID PicInfoID draviewno ViewNo Note"},
    {"photo", "tPicInfoFolder", "FolderID Namae ParentID Level ViewNo"},
    {"photo", "tPicInfoFolderNote", "ID PicInfoID ViewNo Note"},
    {"photo", "tPicInfoShootNote", "ID PicInfoID ViewNo Note"},
    {"photo", "tPicInfoManageNote", "ID PicInfoID ViewNo Note"},
    {"photo", "tPicInfoNote", "ID PicInfoID ViewNo Note"},
    {"photo", "tPicInfoSoft", "ID SoftMakerTag vno"},
    {"photo", "tPicInfoTable", "ID kmFontName kmFontSize kmBold kmItalic kmUnderline kmForeColor skFontName skFontSize "
                               "skBold skItalic skUnderline skForeColor jsFontName jsFontSize jsBold jsItalic jsUnderline "
                               "jsForeColor"},
    {"photo", "tPicInfoTableRow", "ID KanriID Komoku Sekkei Jissoku"},
    // masters
    {"kojiinfo", "tRosen", "id Name viewno other"},
    {"kojiinfo", "tKojiPlace", "id Name viewno"},
    {"kojiinfo", "tShisetsu", "id Name viewno"},
    {"kojiinfo", "tCompCode", "id Name viewno"},
    {"kojiinfo", "tCompName", "id Name viewno"},
    {"kojiinfo", "tDrawingsSubFolder", "id name1 name2 viewno other"},
    {"kojiinfo", "tDrawingfUserZumenType", "id name1 name2 viewno other"},
    {"kojiinfo", "tBOthrsOrgSoftwareName", "id Name viewno other"},
    {"softinfo", "tSoftwareInfo", "ID Enabled FileExt SoftwareMaker SoftwareName SoftwareVersion FileName"},
    {"dsgninfo", "tShisetsu", "ID Name viewno"},
    {"dsgninfo", "tCompCode", "ID Name viewno"},
    {"dsgninfo", "tCompName", "ID Name viewno"},
    {"dsgninfo", "tDrawingSubFolder", "ID Name1 Name2 viewno"},
    {"dsgninfo", "tBoringOthrsNaiyo", "ID Name viewno"},
    {"design", "tSYSOPTION", "ID DataType DataSource Comments"},
    {"design", "tGYOMU", "TecrisVersion GyomuNo GyomuCode GyomuName GyomuBegin GyomuEnd Land PlaceDW PlaceDE PlaceDN PlaceDS "
                         "PlacePSn PlacePSm PlacePEn PlacePEm PlaceMSn PlaceMSm PlaceMEn PlaceMEm ShisetsuName OrderCode "
                         "OrderName OrderChargeName OrderChargeEmail CompCode CompName GyomuNaiyo GyomuGaiyo KojiNendo KojiRosen "
                         "OrderName1 OrderName2 OrderName3 GyomuOrderName GyomuOrderCode NNOrderCode UseKKOrderCode OrderNote CompNote"},
    {"design", "tGYOMU_ADDR", "id AddrCode Addr vno"},
    {"design", "tGYOMU_ROSEN", "id RosenCode Rosen RoadDivision vno"},
    {"design", "tGYOMU_ROSENINFO_KASENCODE", "KasenCodeID RosenID KasenCode vno"},
    {"design", "tGYOMU_ROSENINFO_LRCODE", "LRCodeID RosenID LRCode vno"},
    {"design", "tGYOMU_ROSENINFO_SOKUTEN", "PlacePID RosenID PlacePSn PlacePSm PlacePEn PlacePEm vno"},
    {"design", "tGYOMU_ROSENINFO_KYORIHYO", "PlaceMID RosenID PlaceMSn PlaceMSm PlaceMEn PlaceMEm vno"},
    {"design", "tGYOMU_BUNYACODE", "id BunyaCode vno"},
    {"design", "tGYOMU_KEYWORD", "id Keyword vno"},
    {"design", "tGYOMU_RESERVE", "Reserve vno"},
    // code masters
    {"order3", "tOrder1", "Order1 code1"},
    {"order3", "tOrder2", "Order2 Code2 Code1"},
    {"order3", "tOrder3", "order3 code3 Code1 Code2"},
    {"order3", "tOrder4", "order4 code4 Code1 Code2 Code3 OrderCodeCorins OrderCodeTecris NNOrderCode OrderName"},
    {"order", "tOrder1", "Order1 code1"},
    {"order", "tOrder2", "Order2 Code1 Code2"},
    {"order", "tOrder3", "order3 Code1 Code2 code3"},
    {"order", "tOrder4", "order4 Code1 Code2 Code3 code4"},
    {"nnorder3", "tOrder1", "Order1 code1"},
    {"nnorder3", "tOrder2", "Order2 Code2 Code1 NNOrderCode OrderCodeCorins OrderCodeTecris OrderName OrderName1 OrderName2 "
                            "OrderName3"},
    {"address", "tAddress1", "Address1 code1"},
    {"address", "tAddress2", "Address2 code2 Code1 c1 c2 c3 c4 C5 C6 c7 c8 C9"},
    {"corins", "tBunya", "id Name viewno"},
    {"corins", "tGyoshu", "id Name viewno"},
    {"corins", "tKoshu", "Koshu1 code1"},
    {"corins", "tKoho", "Koshu2 code2 Code1"},
    {"tecris", "tRosen1", "code1 rosen1"}, {"tecris", "tRosen2", "code2 rosen2 Code1"},
    {"tecris", "tRosen3", "code3 rosen3 Code1 Code2"},
    {"tecris", "tKeyword1", "code1 keyword1"}, {"tecris", "tKeyword2", "code2 keyword2 Code1"},
    {"tecris", "tBunya1", "code1 bunya1"}, {"tecris", "tBunya2", "code2 bunya2 Code1"},
    {"tecris", "tBunya3", "code3 bunya3 Code1 Code2"}, {"tecris", "tBunya4", "code4 bunya4 Code1 Code2 Code3"},
    {"tecris", "tGyomuNaiyo", "id Name viewno"},
    {"nncode", "tRosen1", "code1 rosen1"}, {"nncode", "tRosen2", "code2 rosen2 Code1"},
    {"nncode", "tRosen3", "code3 rosen3 Code1 Code2"},
    {"nncode", "tKeyword1", "code1 keyword1"}, {"nncode", "tKeyword2", "code2 keyword2 Code1"},
    {"nncode", "tKeyword3", "code3 keyword3 Code1 Code2"}, {"nncode", "tKeyword4", "code4 keyword4 Code1 Code2 Code3"},
    {"nncode", "tBunya1", "code1 bunya1"}, {"nncode", "tBunya2", "code2 bunya2 Code1"},
    {"nncode", "tBunya3", "code3 bunya3 Code1 Code2"},
};

// Layouts the upgrades create, field by field in their order, with their kinds.
struct Made {
    // Base name of the definition file, looked up through LoadShipped in the same way as for Used.
    const char *schema;
    const char *table;
    QStringList fields;   // "name notation"
};

// Shared tail of many layouts below, joined on with +. It has to stay above kMade: objects in one
// source file are initialised in the order of their definition, and kMade copies these strings
// while it is being built.
const QStringList kFlags3 = {"flags1 Long", "flags2 Long", "flags3 Long"};

// These lists are compared as a whole, so a missing, additional, renamed or moved field fails, and
// so does a change of type or of letter case. Small differences between entries count: xmlexport
// is "Long (1)" in tFACILITY but plain "Long" in tBUILD_SALVAGE, and the two must not be evened
// out. Where further fields follow the three flags, as in tKOJI_ROSENINFO_SOKUTEN, they are joined
// on after kFlags3 to keep the order.
const Made kMade[] = {
    {"index", "tFACILITY", QStringList{"facilityid Long", "serialno Text 255", "facilityname Text 255", "compnote Text 255",
                                       "ordernote Text 255", "vno Long", "xmlexport Long (1)", "flags1 Long", "flags2 Long",
                                       "flags3 Long", "flags4 Long", "flags5 Long"}},
    {"index", "tFACILITY_ORGFILES", QStringList{"id Long", "facilityid Long", "FileName Text 255", "SoftwareName Text 255",
                                                "Naiyo Text 255", "OutputFileName Text 255", "vno Long", "xmlexport Long (1)",
                                                "flags1 Long", "flags2 Long", "flags3 Long", "flags4 Long", "flags5 Long",
                                                "date Date", "FileNameJP Text 255"}},
    {"index", "tFACILITY_RESERVE", QStringList{"id AutoNumber", "facilityid Long", "Reserve Text 255", "vno Long",
                                               "xmlexport Long (1)", "flags1 Long", "flags2 Long", "flags3 Long",
                                               "flags4 Long", "flags5 Long"}},
    {"index", "tFACILITY_SOFT", QStringList{"id AutoNumber", "SoftwareName Text 255", "SoftwareVersion Text 255",
                                            "SoftMakerName Text 255", "SoftMakerTag Text 255", "vno Long"}},
    {"index", "tKOJI_ROSENINFO", QStringList{"id Long", "RosenCode Text 255", "Rosen Text 255", "RoadDivision Text 255",
                                             "KasenCode Text 255", "vno Long"} + kFlags3},
    {"index", "tKOJI_ROSENINFO_KASENCODE", QStringList{"KasenCodeID Long", "RosenID Long", "KasenCode Text 255", "vno Long"} + kFlags3},
    {"index", "tKOJI_ROSENINFO_LRCODE", QStringList{"LRCodeID Long", "RosenID Long", "LRCode Text 255", "vno Long"} + kFlags3},
    {"index", "tKOJI_ROSENINFO_SOKUTEN", QStringList{"PlacePID Long", "RosenID Long", "PlacePSn Text 255", "PlacePSm Text 255",
                                                     "PlacePEn Text 255", "PlacePEm Text 255", "vno Long"} + kFlags3 + QStringList{"flags4 Long"}},
    {"index", "tKOJI_ROSENINFO_KYORIHYO", QStringList{"PlaceMID Long", "RosenID Long", "PlaceMSn Text 255", "PlaceMSm Text 255",
                                                      "PlaceMEn Text 255", "PlaceMEm Text 255", "vno Long"} + kFlags3 + QStringList{"flags4 Long"}},
    {"index", "tMEET_REFERRER_DRAW", QStringList{"ReferrerID Long", "LinkID Long", "ZumenType Long", "ZumenID Long",
                                                 "FileName Text 255", "vno Long"} + kFlags3},
    {"index", "tMEET_REFERRER_PHOTO", QStringList{"ReferrerID Long", "LinkID Long", "SerialNo Text 255", "vno Long"} + kFlags3},
    {"index", "tOTHRS_ORGFILES_RESERVE", QStringList{"id Long", "LinkID Long", "Reserve Text 255", "vno Long"} + kFlags3},
    {"index", "tOTHRS_SUBFOLDER", QStringList{"FolderID Long", "FolderName Text 255", "FolderNameJP Text 255", "vno Long",
                                              "xmlexport Long (1)", "OutputFileName Text 255", "Reserve Text 255"} + kFlags3 +
                                      QStringList{"ExpFileNameStr1 Text 255", "ExpFileNameStr2 Text 255", "ExpFileNameStr3 Text 255",
                                                  "ExpFileNameFolderNo Long", "ExpFileNameFileNo Long"}},
    {"index", "tDRAWING_F_KOSYU", QStringList{"AddKosyuID Long", "AddKosyuValue Text 255", "AddKosyuNote Text 255", "vno Long",
                                              "xmlexport Long (1)"} + kFlags3},
    {"index", "tDRAWING_S_FOLDER", QStringList{"SubFolderID Long", "SubFolderName Text 255", "SubFolderNote Text 255", "vno Long",
                                               "xmlexport Long (1)"} + kFlags3},
    {"index", "tDRAWING_S_COORDINATEBL", QStringList{"CoordinateBLID Long", "LinkID Long", "Latitude Text 255",
                                                     "Longitude Text 255", "vno Long", "xmlexport Long (1)"} + kFlags3},
    {"index", "tDRAWING_F_COORDINATEXY", QStringList{"CoordinateXYID Long", "LinkID Long", "ZoneNo Text 255", "X Text 255",
                                                     "Y Text 255", "vno Long", "xmlexport Long (1)"} + kFlags3},
    {"index", "tDRAWING_S_LAYER", QStringList{"LayerID Long", "LinkID Long", "LayerName Text 255", "LayerNote Text 255",
                                              "vno Long", "xmlexport Long (1)"} + kFlags3},
    {"index", "tKOJI_SHISETSUINFO", QStringList{"ShisetsuID Long", "ShisetsuCode Text 255", "ShisetsuName Text 255",
                                                "ShisetsuLat Text 255", "ShisetsuLon Text 255"}},
    {"index", "tKOJI_BUILDINGINFO", QStringList{"BuildingID Long", "ShisetsuID Long", "BuildingCode Text 255",
                                                "BuildingName Text 255", "BuildingAddr Text 255", "BuildingLat Text 255",
                                                "BuildingLon Text 255"}},
    {"index", "tBUILD_SALVAGE", QStringList{"DataID Long", "DataGroup1 Text 255", "DataGroup2 Text 255", "DataName Text 255",
                                            "CreateDate Text 255", "DataSubName Text 255", "DataFileName Text 255",
                                            "DataFileNameJP Text 255", "SoftwareName Text 255", "OutputFileName Text 255",
                                            "CompNote Text 255", "vno Long", "xmlexport Long"} + kFlags3},
    {"index", "tBUILD_DRAWF", QStringList{"DataID Long", "DataName Text 255", "ZumenType Text 255", "Floor Memo",
                                          "ZumenCount Text 255", "ZumenNo Text 255", "ZumenSyakudo Text 255",
                                          "ShisetsuCode Text 255", "BuildingCode Text 255", "KojiType Memo",
                                          "MediaType Text 255", "DataFileName Text 255", "DataFileNameJP Text 255",
                                          "SoftwareName Text 255", "OutputFileName Text 255", "CompNote Text 255",
                                          "vno Long", "xmlexport Long"} + kFlags3},
    {"index", "tBUILD_DRAWF_ORGFILES", QStringList{"ID Long", "DataID Long", "FileName Text 255", "FileNameJP Text 255",
                                                   "SoftwareName Text 255", "OutputFileName Text 255", "vno Long",
                                                   "xmlexport Long"} + kFlags3},
    {"index", "tBUILD_PLAN_RESERVE", QStringList{"ID Long", "DataID Long", "Reserve Text 255", "vno Long", "xmlexport Long"} + kFlags3},
    {"photo", "tManageKasenCode", QStringList{"KasenCodeID Long", "RosenID Long", "KasenCode Text 255", "vno Long"}},
};

// Turns a table into the form that kMade uses, one string per field in definition order, made of
// the name, a space and the notation, such as "vno Long". Upgrade marks and indexes are not part
// of the result, so tests that care about those look at them separately.
QStringList Notations(const TableDef &t)
{
    QStringList out;
    for (const FieldDef &f : t.fields)
        out << f.name + QLatin1Char(' ') + FieldNotation(f);
    return out;
}

TEST(ShippedSchema, EveryDefinitionFileReads)
{
    // Each file names the database it describes; together they are the install folder's databases
    // and the design-work file.
    QStringList described;
    // The folder is listed instead of being read from a fixed set of names, so a new definition
    // file is parsed as soon as it is added. It then also needs its database name in the expected
    // list below, or the comparison fails.
    for (const QString &f : QDir(DataFolder() + QStringLiteral("/schema")).entryList({QStringLiteral("*.schema")})) {
        const ParseResult r = ParseSchemaFile(DataFolder() + QStringLiteral("/schema/") + f);
        // EXPECT lets the loop go on after a bad file, so one run reports the errors of all files
        // that do not parse.
        EXPECT_TRUE(r.ok()) << r.errors.join(QLatin1Char('\n')).toStdString();
        described << r.schema.fileName;
    }
    // Sorting makes the comparison independent of the order in which the folder lists its files.
    // The sort goes by character code, with capitals before small letters: Data/KSSFolder.dat
    // comes before Data/KojiInfo.dat, and design.dt comes after Tecris.dat. A new name has to be
    // put into the expected list at its place in that order.
    described.sort();
    EXPECT_EQ(described, (QStringList{"Address.dat", "Corins.dat", "Data/DsgnInfo.dat", "Data/KSSFolder.dat",
                                      "Data/KojiInfo.dat", "Data/PicInfo.dat", "Data/SoftInfo.dat", "Drawing.dat", "NNCode.dat",
                                      "NNOrder3.dat", "Order.dat", "Order3.dat", "Tecris.dat", "design.dt", "index.tpl",
                                      "photo.tpl"}));
}

TEST(ShippedSchema, HoldsEveryTableAndFieldTheProgramUses)
{
    for (const Used &u : kUsed) {
        const ParseResult &r = LoadShipped(u.schema);
        const TableDef *t = r.schema.table(QLatin1String(u.table));
        // A missing table ends the test at once, because the field checks below dereference the
        // pointer. Missing fields are recorded with EXPECT instead, so several of them can show up
        // in one run.
        ASSERT_NE(t, nullptr) << u.schema << ": no table " << u.table;
        // Splitting an empty string would otherwise yield one empty part, and the loop would look
        // for a field without a name. With empty parts skipped, entries such as tSYSLOGS run the
        // loop zero times and check the table alone.
        for (const QString &f : QString::fromLatin1(u.fields).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_NE(t->field(f), nullptr) << u.schema << ": " << u.table << " has no field " << f.toStdString();
    }
}

TEST(ShippedSchema, UpgradeMadeTablesKeepTheUpgradesLayout)
{
    for (const Made &m : kMade) {
        const TableDef *t = LoadShipped(m.schema).schema.table(QLatin1String(m.table));
        ASSERT_NE(t, nullptr) << m.table;
        // The mark is expected on the table itself. It is what separates these tables from the
        // ones that TemplatesHoldTheLayoutBeforeTheUpgrade collects as part of the template.
        EXPECT_TRUE(t->byUpgrade) << m.table;
        EXPECT_EQ(Notations(*t), m.fields) << m.table;
    }
}

// Sorts the definitions by their upgrade marks and pins both halves: what a template contains, and
// what is added to it later. The lists are compared in the order of the definition file, so moving
// a table or field there changes the result even when nothing is added or removed.
TEST(ShippedSchema, TemplatesHoldTheLayoutBeforeTheUpgrade)
{
    const SchemaDef &index = LoadShipped("index").schema;
    QStringList inTemplate, upgradeFields;
    for (const TableDef &t : index.tables) {
        if (!t.byUpgrade)
            inTemplate << t.name;
        // This loop also visits tables that are themselves made by the upgrade, yet the expected
        // list names none of their fields. The mark therefore belongs on the table alone in that
        // case. Marking the fields of tFACILITY as well, for example, would put them into this
        // list and fail the comparison.
        for (const FieldDef &f : t.fields) {
            if (f.byUpgrade)
                upgradeFields << t.name + QLatin1Char('.') + f.name + QLatin1Char(' ') + FieldNotation(f);
        }
    }
    EXPECT_EQ(inTemplate, (QStringList{"tSYSINFO", "tSYSLOGS", "tSYSUSERS", "tSYSOPTION", "tKOJI_BASE", "tKOJI_SOFT", "tKOJI",
                                       "tKOJI_KOSYU", "tKOJI_ADDR", "tKOJI_RESERVE", "tMEET_SOFT", "tMEET", "tMEET_ORGFILES",
                                       "tMEET_RESERVE", "tPLAN_SOFT", "tPLAN", "tPLAN_ORGFILES", "tPLAN_RESERVE",
                                       "tDRAWING_S_SOFT", "tDRAWING_S", "tDRAWING_S_SPECFILES", "tDRAWING_S_RESERVE",
                                       "tDRAWING_F_SOFT", "tDRAWING_F", "tDRAWING_F_RESERVE", "tOTHRS_SOFT", "tOTHRS",
                                       "tOTHRS_ORGFILES", "tOTHRS_RESERVE"}));
    // What the upgrade adds to template tables comes last in each, in the order it adds them.
    EXPECT_EQ(upgradeFields, (QStringList{
        "tKOJI.CorinsVersion Text 255", "tKOJI.Land Text 255", "tKOJI.NNOrderCode Text 255", "tKOJI.UseKKOrderCode Long",
        "tKOJI.ContractPrice Text 255", "tMEET.UpperSerialNo Text 255", "tMEET.LowerSerialNo Text 255",
        "tMEET.DrawLinkID Long", "tMEET.PhotoLinkID Long", "tMEET_ORGFILES.FileNameJP Text 255",
        "tPLAN_ORGFILES.FileNameJP Text 255",
        "tDRAWING_S.TargetKosyu Text 255", "tDRAWING_S.AddedZumenTypeMark Text 255", "tDRAWING_S.AddedZumenTypeNote Text 255",
        "tDRAWING_S.SubFolder Text 255", "tDRAWING_S.Land Text 255", "tDRAWING_S.LinkID Long",
        "tDRAWING_F.TargetKosyu Text 255", "tDRAWING_F.AddedZumenTypeMark Text 255", "tDRAWING_F.AddedZumenTypeNote Text 255",
        "tDRAWING_F.SubFolder Text 255", "tDRAWING_F.Land Text 255", "tDRAWING_F.LinkID Long",
        "tOTHRS.SubFolderID Long", "tOTHRS.SubFolderName Text 255", "tOTHRS.SubFolderNameJP Text 255",
        "tOTHRS_ORGFILES.SerialNo Text 255", "tOTHRS_ORGFILES.FileNameJP Text 255", "tOTHRS_ORGFILES.ReserveLinkID Long"}));
    // Indexes the upgrade adds to template tables, on the keys that records are renumbered and
    // listed by.
    QStringList upgradeIndexes;
    // Indexes carry an upgrade mark of their own, apart from that of their table and fields. In
    // tMEET the fields UpperSerialNo and DrawLinkID are marked and so are the indexes named after
    // them, and both marks have to be kept in the definition file.
    for (const TableDef &t : index.tables) {
        for (const IndexDef &ix : t.indexes) {
            if (ix.byUpgrade)
                upgradeIndexes << t.name + QLatin1Char('.') + ix.name;
        }
    }
    EXPECT_EQ(upgradeIndexes, (QStringList{"tMEET.DrawLinkID", "tMEET.PhotoLinkID", "tMEET.UpperSerialNo",
                                           "tMEET.LowerSerialNo", "tOTHRS.SubFolderID"}));
    // The list of upgrade fields above shows their order among themselves but not where they stand
    // among the unmarked ones. This pass checks that position: once a marked field has been seen,
    // no unmarked field may follow in the same table.
    for (const TableDef &t : index.tables) {
        bool seenUpgrade = false;
        for (const FieldDef &f : t.fields) {
            // The check comes before the flag is updated, so the first marked field passes. With
            // fields that are unmarked, marked and unmarked again, the flag is false, false and
            // true at the three checks, and the third one fails.
            EXPECT_FALSE(seenUpgrade && !f.byUpgrade) << t.name.toStdString() << "." << f.name.toStdString();
            seenUpgrade = seenUpgrade || f.byUpgrade;
        }
    }
    int buildTables = 0;
    // Adds one for each table whose name starts with tBUILD_ and which carries the upgrade mark.
    // kMade spells out the layout of just four of these tables, so the total also notices a table
    // that was dropped or lost its mark without being named in any list here.
    for (const TableDef &t : index.tables)
        buildTables += t.name.startsWith(QLatin1String("tBUILD_")) && t.byUpgrade;
    EXPECT_EQ(buildTables, 30);

    const SchemaDef &photo = LoadShipped("photo").schema;
    QStringList photoUpgrade;
    // Tables and fields go into one list here, so their positions relative to each other are
    // checked too: tManageKasenCode has to stand after the marked fields of tManageInfo and before
    // those of tPicInfo. It appears by its name alone, which again means that the fields of a
    // table made by the upgrade carry no mark.
    for (const TableDef &t : photo.tables) {
        if (t.byUpgrade)
            photoUpgrade << t.name;
        for (const FieldDef &f : t.fields) {
            if (f.byUpgrade)
                photoUpgrade << t.name + QLatin1Char('.') + f.name + QLatin1Char(' ') + FieldNotation(f);
        }
    }
    EXPECT_EQ(photoUpgrade, (QStringList{"tManageInfo.NNOrderCode Text 255", "tManageInfo.UseKKOrderCode Long",
                                         "tManageInfo.ContractPrice Text 255", "tManageKasenCode", "tPicInfo.FolderID1 Long",
                                         "tPicInfo.FolderID2 Long"}));
}

// Works on two levels. The parsed definitions are checked for the presence and layout of the
// lists, then a database written from them with its seeds is queried for the entries. Tables are
// looked up by name, so the definition file may hold others beyond those expected here, such as
// tKojiPlace from kUsed.
TEST(ShippedSchema, MasterHoldsEveryListWithItsDefaultEntries)
{
    const ParseResult &r = LoadShipped("kojiinfo");
    ASSERT_TRUE(r.ok());
    const QString path = dt::test::NewScratchFolder() + QStringLiteral("/KojiInfo.dat");
    QString error;
    // The seed folder supplies the rows that the queries at the end read. A failed write has to
    // stop the test here, since those queries would have no proper file to work on.
    ASSERT_TRUE(WriteDatabase(r.schema, Layout::Full, DataFolder() + QStringLiteral("/seed/kojiinfo"), path, error))
        << error.toStdString();

    // The lists the master upgrade expects, with the layout it would give them.
    QStringList expected = {"tFacilityName", "tFacilitySoftwareName", "tFacilityNaiyo", "tRosen", "tOthrsSubFolderName",
                            "tMeetFileNameJP", "tPlanFileNameJP", "tOthrsFileNameJP", "tFacilityFileNameJP",
                            "tDrawingsUserKoshuNote", "tDrawingsSubFolder", "tDrawingsUserZumenType", "tDrawingsLayerNote",
                            "tDrawingfUserKoshuNote", "tDrawingfSubFolder", "tDrawingfUserZumenType", "tDrawingfLayerNote"};
    // Nine kinds times six suffixes give 54 names, from tBPlanGroup1 to tBOthrsOrgSoftwareName.
    // The drawing lists do not follow this pattern, having neither groups nor a SubName, and are
    // therefore added one by one afterwards.
    for (const char *kind : {"Plan", "Schedule", "Meet", "Material", "Process", "Inspect", "Salvage", "Maint", "Othrs"})
        for (const char *suffix : {"Group1", "Group2", "Name", "SubName", "SoftwareName", "OrgSoftwareName"})
            expected << QStringLiteral("tB%1%2").arg(QLatin1String(kind), QLatin1String(suffix));
    expected << "tBDrawFName" << "tBDrawFZumenSyakudo" << "tBDrawFSoftwareName" << "tBDrawFOrgSoftwareName";
    // Checks the hand-built list, not the schema: 17 names written out, 54 generated and 4 for
    // drawings make 75. A name lost from the list would otherwise just mean one check fewer,
    // without any failure.
    ASSERT_EQ(expected.size(), 75);
    for (const QString &name : expected) {
        const TableDef *t = r.schema.table(name);
        ASSERT_NE(t, nullptr) << name.toStdString();
        // Lists that hold two names per entry are recognised by the end of the table name. Four
        // match: tDrawingsSubFolder, tDrawingfSubFolder and the two ending in UserZumenType.
        // tOthrsSubFolderName contains SubFolder but ends in Name, so it has the layout with a
        // single Name column. A test for containment instead of the ending would give it the wrong
        // layout.
        const bool pair = name.endsWith(QLatin1String("SubFolder")) || name.endsWith(QLatin1String("UserZumenType"));
        const QStringList layout = pair ? QStringList{"id AutoNumber", "name1 Text 255", "name2 Text 255", "viewno Long", "other Text 255"}
                                        : QStringList{"id AutoNumber", "Name Text 255", "viewno Long", "other Text 255"};
        EXPECT_EQ(Notations(*t), layout) << name.toStdString();
    }

    // Entries come back in the order of viewno, so the comparisons below check the display order
    // as well as the texts, and last() means the entry with the highest viewno.
    const auto list = [&](const char *table) {
        return QueryFile(path, QStringLiteral("SELECT Name FROM %1 ORDER BY viewno").arg(QLatin1String(table)));
    };
    // The expected texts are Japanese literals that Qt decodes as UTF-8 when it builds a QString
    // from them, so this source file has to stay in that encoding.
    EXPECT_EQ(list("tOthrsSubFolderName"), (QStringList{"工事履行報告書", "段階確認書"}));
    EXPECT_EQ(list("tBMeetGroup1"), QStringList{"打合せ簿"});
    EXPECT_EQ(list("tBScheduleGroup2"), (QStringList{"実施工程表", "週間工程表", "月間工程表", "工種別工程表"}));
    EXPECT_EQ(list("tBMaintGroup2").size(), 9);
    EXPECT_EQ(list("tBMaintGroup2").last(), QStringLiteral("鍵・備品・工具リスト"));
    EXPECT_EQ(list("tBOthrsGroup2").size(), 13);
    // The table is part of the layout, but its list starts out empty: no default entry may be
    // seeded for it.
    EXPECT_EQ(list("tBPlanName"), QStringList{});
    // The aggregate folds all rows into a single string of id:viewno pairs. "1:1,2:2" stands for
    // exactly two entries, whose ids and view numbers both start at 1 and run in step.
    EXPECT_EQ(QueryFile(path, QStringLiteral("SELECT group_concat(id || ':' || viewno) FROM tBPlanGroup2")), QStringList{"1:1,2:2"});
}

TEST(ShippedSchema, TemplatesAreMadeWithTheirSystemRecord)
{
    for (const char *name : {"index", "photo"}) {
        const ParseResult &r = LoadShipped(name);
        const QString path = dt::test::NewScratchFolder() + QStringLiteral("/t.tpl");
        QString error;
        // Layout::Template is used here, while the tests of the master lists and of the journal
        // write Layout::Full. The seed folder has the same name as the definition file and
        // provides the system record that is read next.
        ASSERT_TRUE(WriteDatabase(r.schema, Layout::Template, DataFolder() + QStringLiteral("/seed/") + QLatin1String(name),
                                  path, error)) << error.toStdString();
        // The three columns are joined without separators, so a Major of 1 and a Minor of 0 appear
        // as the ending 10. In SQL, joining with NULL gives NULL, so the expected text also
        // requires that none of the three is unset. As the result is a list with one element, a
        // second system record would fail as well.
        EXPECT_EQ(QueryFile(path, QStringLiteral("SELECT UseAppName || Major || Minor FROM tSYSINFO")), QStringList{"Dovetrace10"});
        // kMade requires tFACILITY to be marked as made by the upgrade in the index definitions,
        // so its absence from that file shows that the template layout leaves such tables out.
        // count(*) returns a row even when nothing matches, which is why the expected result is
        // "0" and not an empty list.
        EXPECT_EQ(QueryFile(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='tFACILITY'")),
                  QStringList{"0"});
    }
}

// A made database is left with the rollback journal, one file at rest: reading it where it is shipped
// then needs no log or shared-memory file beside it.
TEST(ShippedSchema, AMadeDatabaseRestsWithTheRollbackJournal)
{
    const ParseResult &r = LoadShipped("corins");
    ASSERT_TRUE(r.ok());
    const QString folder = dt::test::NewScratchFolder();
    const QString path = folder + QStringLiteral("/Corins.dat");
    // What an earlier file of the same name left beside it goes with it.
    for (const char *stale : {"-wal", "-shm", "-journal"})
        dt::test::WriteFile(path + QLatin1String(stale), "stale");
    QString error;
    ASSERT_TRUE(WriteDatabase(r.schema, Layout::Full, DataFolder() + QStringLiteral("/seed/corins"), path, error))
        << error.toStdString();
    // The file is read as plain bytes, without SQLite. Opening it as a database could itself
    // create or remove the companion files that the last check is about.
    const QByteArray bytes = dt::test::ReadFile(path);
    // The highest offset read below is 19, so at least 20 bytes are needed. An empty or cut-off
    // file stops the test here instead of being indexed beyond its end.
    ASSERT_GT(bytes.size(), 19);
    // In the SQLite file header, byte 18 is the write version and byte 19 the read version. Both
    // are 1 for the rollback journal and 2 for write-ahead logging, so a file left in the latter
    // mode would show 2 in both places.
    EXPECT_EQ(bytes.at(18), 1);
    EXPECT_EQ(bytes.at(19), 1);
    // One comparison covers two things: the three stale files planted beforehand are gone, and
    // writing the database has left no companion file of its own behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Corins.dat")});
}

} // namespace
