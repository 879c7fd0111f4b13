// What a mail of the selected records reads of them: by record id, each record's texts and the
// files it names, its original files, and a meeting's related drawings and photos. A text is absent
// where the record's table has no such column (the mail then leaves its line out); a missing record
// reads as nothing. Every read raises when its table cannot be read or no project is open.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dt::mail {

using Text = std::optional<QString>;

struct DrawingFacts
{
    Text fileName, name, number, scale; // ZumenFileName, ZumenName, ZumenNo, ZumenSyakudo
};
// The drawing of the drawing table (27 ordering, 31 completion drawings).
std::vector<DrawingFacts> ReadDrawing(int tableCode, std::int32_t zumenId);

struct SpecFileFacts
{
    Text fileName;
};
std::vector<SpecFileFacts> ReadSpecFile(std::int32_t id);

struct MeetFacts
{
    Text typeName, name, kanrikubun, number; // meettypename, meetname, kanrikubun, meetno
};
std::vector<MeetFacts> ReadMeeting(std::int32_t meetId);

struct PlanFacts
{
    Text name;
};
std::vector<PlanFacts> ReadPlan(std::int32_t planId);

struct OthrsFacts
{
    Text name, typeName, subFolderName, subFolderNameJP; // othrsname, othrstypename, SubFolderName, SubFolderNameJP
};
std::vector<OthrsFacts> ReadOthrs(std::int32_t othrsId);

struct FacilityFacts
{
    Text name;
};
std::vector<FacilityFacts> ReadFacility(std::int32_t facilityId);

// The original files of a record, in display order.
struct OriginalFileFacts
{
    Text fileName, fileNameJP, softwareName, contents; // FileName, FileNameJP, SoftwareName, Naiyo
};
enum class OriginalsOf
{
    Meet,
    Plan,
    Othrs,
    Facility
};
std::vector<OriginalFileFacts> ReadOriginalFiles(OriginalsOf category, std::int32_t recordId);

// A meeting's related drawings and photos under its link keys, in display order.
struct DrawLinkFacts
{
    std::int32_t zumenType = 0; // 1 ordering, 2 completion drawing
    QString fileName;
};
std::vector<DrawLinkFacts> ReadDrawLinks(std::int32_t drawLinkKey);
// The serial numbers of the linked photos.
std::vector<QString> ReadPhotoLinkSerials(std::int32_t photoLinkKey);

// A building record of the kind ("b_plan" … "b_drawf") and its original files.
struct BuildDataFacts
{
    Text name, fileName, group1, group2, softwareName; // DataName, DataFileName, DataGroup1, DataGroup2, SoftwareName
};
std::vector<BuildDataFacts> ReadBuildData(const QString &kind, std::int32_t dataId);
std::vector<OriginalFileFacts> ReadBuildOriginalFiles(const QString &kind, std::int32_t dataId);

} // namespace dt::mail
