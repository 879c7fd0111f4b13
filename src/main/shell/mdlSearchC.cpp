// The text search. Every category search is one to three statements, one condition per table: each
// searched field contributes "[field] LIKE ?" with the typed text bound as the value, so no text can
// change what a statement does. The hit cycle keeps the results per slot and walks them in slot and
// id order until it comes round to the first hit it showed.
#include "shell/mdlSearchC.h"

#include "categories/CategoryData.h"
#include "categories/mdlRuleBuild.h"
#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>

namespace dt {

namespace {

using Fields = std::initializer_list<const char *>;

constexpr const char *kSlotKeys[kSearchSlotCount] = {
    "drawings", "spec", "meet", "plan", "drawingf", "photo", "othrs", "facility", "b_plan", "b_sched",
    "b_meet", "b_mater", "b_proce", "b_inspe", "b_salva", "b_drawf", "b_maint", "b_othrs"};

// Drawing fields by the drawing standard of the folder.
constexpr Fields kDrawingFields57 = {
    "zumenid", "ZumenName", "ZumenFileName", "OutputFileName", "Maker", "SoftwareName", "ZumenSyakudo", "ZumenNo",
    "TargetKosyu", "AddedZumenTypeMark", "AddedZumenTypeNote", "SubFolder", "Land", "compnote", "ordernote", "storage"};
constexpr Fields kDrawingFields68 = {
    "zumenid", "ZumenName", "ZumenFileName", "OutputFileName", "Maker", "SoftwareName", "ZumenSyakudo", "ZumenNo",
    "PlacePSn", "PlacePSm", "PlacePEn", "PlacePEm", "PlaceMSn", "PlaceMSm", "PlaceMEn", "PlaceMEm", "PlaceF",
    "PlaceAddr", "DatumFNo", "compnote", "ordernote", "storage"};
constexpr Fields kDrawingFields23 = {
    "zumenid", "ZumenName", "ZumenFileName", "OutputFileName", "Maker", "SoftwareName", "ZumenSyakudo", "ZumenNo",
    "TargetKosyu", "SubFolder", "Land", "compnote", "ordernote", "storage"};

constexpr Fields kMeetFields02 = {"serialno", "meettypename", "meetname", "kanrikubun", "meetno", "maker",
                                  "ordername", "issuedate", "acceptdate", "completedate", "compnote", "ordernote"};
constexpr Fields kMeetFields03 = {"serialno", "UpperSerialNo", "LowerSerialNo", "meettypename", "meetname",
                                  "kanrikubun", "maker", "ordername", "issuedate", "acceptdate", "completedate",
                                  "compnote", "ordernote"};
constexpr Fields kOrgFields02 = {"FileName", "SoftwareName", "Naiyo"};
constexpr Fields kOrgFields03 = {"FileName", "FileNameJP", "SoftwareName", "Naiyo"};
constexpr Fields kPlanFields = {"serialno", "planname", "compnote", "ordernote"};
constexpr Fields kFacilityFields = {"serialno", "facilityname", "compnote", "ordernote"};
constexpr Fields kOthrsFields02 = {"serialno", "othrsname", "othrstypename", "storage", "compnote", "ordernote"};
constexpr Fields kOthrsFields03 = {"SubFolderName", "SubFolderNameJP", "othrsname", "compnote", "ordernote"};
constexpr Fields kOthrsOrgFields03 = {"SerialNo", "FileName", "FileNameJP", "SoftwareName", "Naiyo"};
constexpr Fields kReserveFields = {"Reserve"};
constexpr Fields kBuildDrawfFields = {"DataName", "ZumenType", "Floor", "ZumenCount", "ZumenNo", "ZumenSyakudo",
                                      "ShisetsuCode", "BuildingCode", "KojiType", "MediaType", "DataFileName", "CompNote"};
constexpr Fields kBuildDataFields = {"DataGroup1", "DataGroup2", "DataName", "CreateDate", "DataSubName",
                                     "DataFileName", "SoftwareName", "CompNote"};
constexpr Fields kBuildOrgFields = {"FileName", "SoftwareName"};


// Adds the ids of the rows of one table in which any of the fields contains the text.
void CollectIds(std::set<std::int32_t> &ids, const QString &table, const char *idField, Fields fields,
                const QString &text)
{
    if (table.isEmpty() || fields.size() == 0)
        return;
    QStringList conditions;
    QVariantList values;
    const QString pattern = ContainsPattern(text);
    for (const char *field : fields) {
        conditions << QStringLiteral("( [%1] LIKE ? )").arg(QLatin1String(field));
        values << pattern;
    }
    const QString id = QStringLiteral("[%1]").arg(QLatin1String(idField));
    const QString sql = QStringLiteral("SELECT %1 FROM [%2] WHERE %3 ORDER BY %1")
                            .arg(id, table, conditions.join(QStringLiteral(" OR ")));
    Ignoring([&] {
        const dao::DatabasePtr db = GetProjectDB();
        if (!db)
            return;
        for (auto rs = db->OpenRecordset(sql, values); !rs->Eof(); rs->MoveNext())
            ids.insert(DBLong(rs->Value(0)));
    });
}

SearchResults ToResults(const std::set<std::int32_t> &ids)
{
    SearchResults results;
    for (std::int32_t id : ids)
        results.Add(QString(), 0, id);
    return results;
}

std::int32_t IndexRule()
{
    std::int32_t rule = 0;
    Ignoring([&] { rule = GetIndexRule(); });
    return rule;
}

SearchResults SearchDrawings(int tableCode, std::int32_t drawingRule, const QString &text)
{
    std::set<std::int32_t> ids;
    if (text.isEmpty())
        return {};
    switch (drawingRule) {
    case 5:
    case 7:
        CollectIds(ids, GetTableNameByCode(tableCode), "zumenid", kDrawingFields57, text);
        break;
    case 6:
    case 8:
        CollectIds(ids, GetTableNameByCode(tableCode), "zumenid", kDrawingFields68, text);
        break;
    case 2:
    case 3:
        CollectIds(ids, GetTableNameByCode(tableCode), "zumenid", kDrawingFields23, text);
        break;
    default:
        break;
    }
    return ToResults(ids);
}

// A record table with its reserve lines and its original files, all keyed by the record id.
SearchResults SearchRecordTables(int recordCode, int reserveCode, int orgCode, const char *idField, Fields recordFields,
                                 Fields orgFields, const QString &text)
{
    if (text.isEmpty())
        return {};
    std::set<std::int32_t> ids;
    CollectIds(ids, GetTableNameByCode(recordCode), idField, recordFields, text);
    CollectIds(ids, GetTableNameByCode(reserveCode), idField, kReserveFields, text);
    CollectIds(ids, GetTableNameByCode(orgCode), idField, orgFields, text);
    return ToResults(ids);
}

} // namespace

QString SearchSlotKey(int slot)
{
    return slot >= 1 && slot <= kSearchSlotCount ? QString::fromLatin1(kSlotKeys[slot - 1]) : QString();
}

int SearchSlotOfKey(const QString &key)
{
    for (int slot = 1; slot <= kSearchSlotCount; ++slot)
        if (key == QLatin1String(kSlotKeys[slot - 1]))
            return slot;
    return 0;
}

QString ContainsPattern(const QString &text)
{
    static const QString kWild = QStringLiteral("*?#[%_");
    QString pattern = QStringLiteral("*");
    for (const QChar c : text) {
        if (kWild.contains(c))
            pattern += u'[' + QString(c) + u']';
        else
            pattern += c;
    }
    return pattern + u'*';
}

SearchResults SearchDrawingS(const QString &text)
{
    std::int32_t rule = 0;
    Ignoring([&] { rule = GetDrawingSRule(); });
    return SearchDrawings(27, rule, text);
}

SearchResults SearchDrawingF(const QString &text)
{
    std::int32_t rule = 0;
    Ignoring([&] { rule = GetDrawingFRule(); });
    return SearchDrawings(31, rule, text);
}

SearchResults SearchSpecFiles(const QString &text)
{
    if (text.isEmpty())
        return {};
    std::set<std::int32_t> ids;
    CollectIds(ids, GetTableNameByCode(28), "id", {"id", "FileName"}, text);
    return ToResults(ids);
}

SearchResults SearchMeet(const QString &text)
{
    const bool f02 = Guideline::OfIndexC(IndexRule()).IsFamily02();
    return SearchRecordTables(17, 19, 18, "meetid", f02 ? kMeetFields02 : kMeetFields03,
                              f02 ? kOrgFields02 : kOrgFields03, text);
}

SearchResults SearchPlan(const QString &text)
{
    const bool f02 = Guideline::OfIndexC(IndexRule()).IsFamily02();
    return SearchRecordTables(23, 25, 24, "planid", kPlanFields, f02 ? kOrgFields02 : kOrgFields03, text);
}

SearchResults SearchPhoto(const QString &)
{
    return {};
}

SearchResults SearchOthrs(const QString &text)
{
    const bool f02 = Guideline::OfIndexC(IndexRule()).IsFamily02();
    return SearchRecordTables(34, 36, 35, "othrsid", f02 ? kOthrsFields02 : kOthrsFields03,
                              f02 ? kOrgFields02 : kOthrsOrgFields03, text);
}

SearchResults SearchFacility(const QString &text)
{
    const bool f02 = Guideline::OfIndexC(IndexRule()).IsFamily02();
    return SearchRecordTables(38, 40, 39, "facilityid", kFacilityFields, f02 ? kOrgFields02 : kOrgFields03, text);
}

SearchResults SearchBuildData(const QString &kind, const QString &text)
{
    if (text.isEmpty() || !IsBuildingKindKey(kind))
        return {};
    std::set<std::int32_t> ids;
    CollectIds(ids, GetBuildDataTableName(kind), "DataID", IsBuildDrawfKind(kind) ? kBuildDrawfFields : kBuildDataFields,
               text);
    CollectIds(ids, GetBuildReserveTableName(kind), "DataID", kReserveFields, text);
    CollectIds(ids, GetBuildOrgTableName(kind), "DataID", kBuildOrgFields, text);
    return ToResults(ids);
}

// ---- The hit cycle ---------------------------------------------------------------------------------

void TextSearch::runSearches(const QString &F, const QString &G)
{
    const Guideline guideline = Guideline::OfIndexC(IndexRule());
    const auto put = [this](int slot, SearchResults results) { lists_.at(std::size_t(slot - 1)) = std::move(results); };
    const auto either = [&](const char *key) { return F == QLatin1String(key) || G == QLatin1String(key); };

    if (target_ == 0 || F == u"root") {
        if (guideline.IsBuildingWorks()) {
            for (int slot = 9; slot <= kSearchSlotCount; ++slot)
                put(slot, SearchBuildData(SearchSlotKey(slot), text_));
            return;
        }
        put(1, SearchDrawingS(text_));
        put(2, SearchSpecFiles(text_));
        put(3, SearchMeet(text_));
        put(4, SearchPlan(text_));
        put(5, SearchDrawingF(text_));
        put(6, SearchPhoto(text_));
        put(7, SearchOthrs(text_));
        if (guideline.HasFacility())
            put(8, SearchFacility(text_));
        return;
    }
    // The current folder only: the first case that fits.
    if (F == u"drawings") {
        put(1, SearchDrawingS(text_));
        put(2, SearchSpecFiles(text_));
    } else if (F == u"spec") {
        put(2, SearchSpecFiles(text_));
    } else if (F == u"meet") {
        put(3, SearchMeet(text_));
    } else if (either("plan")) {
        put(4, SearchPlan(text_));
    } else if (F == u"drawingf") {
        put(5, SearchDrawingF(text_));
    } else if (F == u"photo") {
        put(6, SearchPhoto(text_));
    } else if (F == u"othrs") {
        put(7, SearchOthrs(text_));
    } else if (either("facility")) {
        if (guideline.HasFacility())
            put(8, SearchFacility(text_));
    } else if (IsMeetTypeNode(F) || IsMeetTypeNode(G)) {
        // A meeting type's hits are those of every meeting: the jump selects the row where it is.
        put(3, SearchMeet(text_));
    } else if (F.startsWith(u"othrs_folder") || G.startsWith(u"othrs_folder")) {
        put(7, SearchOthrs(text_));
    } else if (IsBuildingKindKey(F)) {
        put(SearchSlotOfKey(F), SearchBuildData(F, text_));
    } else if (IsBuildingKindKey(G)) {
        put(SearchSlotOfKey(G), SearchBuildData(G, text_));
    }
}

void TextSearch::fillLists()
{
    for (SearchResults &list : lists_)
        list.Clear();
    runSearches(folder_, parentFolder_);
}

void TextSearch::RunTextSearch(int changed)
{
    const QString text = host_.windowSearchText();
    const int target = std::clamp(host_.windowSearchTarget(), 0, 1);
    const bool criteriaChanged = !searched_ || text != text_ || target != target_;
    text_ = text;
    target_ = target;
    searched_ = true;
    if (stale_ || criteriaChanged) {
        if (changed == 1) {
            folder_ = host_.selectedNodeKey();
            parentFolder_ = host_.selectedParentKey();
        }
        stale_ = false;
        last_ = {};
        first_ = {};
        fillLists();
    }
    FindNextSearchHit();
}

void TextSearch::FindNextSearchHit()
{
    if (!searched_ || host_.windowSearchText().isEmpty()) {
        host_.showSearchWindow();
        return;
    }
    if (stale_ && !rerunning_) {
        rerunning_ = true;
        RunTextSearch(0);
        rerunning_ = false;
        return;
    }
    Position at = last_;
    if (first_ == Position{}) {
        if (at.slot == 0)
            at.slot = 1;
        at.id -= 1;
    }
    // The first id above the current one in a slot's ascending list.
    const auto nextIn = [this](int slot, std::int32_t after) -> std::optional<std::int32_t> {
        for (const SearchResult &r : lists_.at(std::size_t(slot - 1)))
            if (r.ID > after)
                return r.ID;
        return std::nullopt;
    };
    std::optional<std::int32_t> hit = nextIn(at.slot, at.id);
    int slot = at.slot;
    for (int step = 0; !hit && step < kSearchSlotCount; ++step) {
        slot = slot % kSearchSlotCount + 1;
        hit = nextIn(slot, 0);
    }
    const auto tell = [this](const QString &text) {
        ui::MsgBox(text, QStringLiteral("検索"), ui::Icon::Information, ui::Buttons::Ok, 0, host_.messageOwner());
    };
    if (!hit) {
        stale_ = true;
        first_ = {};
        tell(QStringLiteral("検索する文字列が見つかりませんでした。"));
        return;
    }
    const Position found{slot, *hit};
    if (first_ != Position{} && first_ == found) {
        stale_ = true;
        first_ = {};
        tell(QStringLiteral("検索が終了しました。"));
        return;
    }
    if (first_ == Position{})
        first_ = found;
    last_ = found;
    host_.jumpToHit(SearchSlotKey(found.slot), QString::number(found.id));
}

} // namespace dt
