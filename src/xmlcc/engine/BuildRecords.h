// What the building-works checkers found, kept as records for the building result window: a
// CBuildInfo per 資料情報 of the nine document kinds and a CDrawBInfo per 図面情報 of the completion
// drawings, each with its original files. Plain records with the texts as read.
#pragma once

#include "xmlcc/engine/CheckRecords.h"

#include <QString>
#include <cstdint>

namespace dt::xmlcc {

// One document record of a building-works kind.
struct CBuildInfo
{
    QString Key;
    std::int32_t DataID = 0;
    QString DataGroup1, DataGroup2, DataName, CreateDate, DataSubName, FileName, SoftwareName;
    QString CompNote;
    QString Reserve; // the 予備 texts joined by CR LF
    COrgFileInfo2s OrgFiles;
};

class CBuildInfos : public KeyedRecords<CBuildInfo>
{
public:
    // The new record under "K" + id; nullptr, and nothing added, when that key is taken.
    CBuildInfo *Add(std::int32_t id);
};

// One completion drawing of a building-works delivery.
struct CDrawBInfo
{
    QString Key;
    std::int32_t DataID = 0;
    QString DataName, ZumenType;
    QString Floor; // the 階数 texts joined by ","
    QString ZumenCount, ZumenNo, ZumenSyakudo, ShisetsuCode, BuildingCode;
    QString KojiType; // the 工事種別 texts joined by ","
    QString MediaType, FileName, CompNote;
    QString Reserve; // the 予備 texts joined by CR LF
    COrgFileInfo2s OrgFiles;
};

class CDrawBInfos : public KeyedRecords<CDrawBInfo>
{
public:
    CDrawBInfo *Add(std::int32_t id);
};

} // namespace dt::xmlcc
