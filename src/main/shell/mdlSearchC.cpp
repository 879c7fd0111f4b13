// The text search. Every category search is one to three statements of the searches' data module,
// with the typed text bound as a value. The hit cycle keeps the results per slot and walks them in
// slot and id order until it comes round to the first hit it showed.
#include "shell/mdlSearchC.h"

#include "categories/CategoryData.h"
#include "categories/mdlSearchDB.h"
#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"

#include <algorithm>
#include <optional>

namespace dt {

namespace {

// The position gives the slot number less one: "b_plan" at index 8 is slot 9. runSearches writes
// slots 1 to 8 by literal number and loops over the building kinds from 9, so a reordering here
// must be matched there.
constexpr const char *kSlotKeys[kSearchSlotCount] = {
    "drawings", "spec", "meet", "plan", "drawingf", "photo", "othrs", "facility", "b_plan", "b_sched",
    "b_meet", "b_mater", "b_proce", "b_inspe", "b_salva", "b_drawf", "b_maint", "b_othrs"};


// Keeps the order of the ids, which the hit cycle relies on, since it takes the first id above the
// current one.
SearchResults ToResults(const std::vector<std::int32_t> &ids)
{
    SearchResults results;
    for (std::int32_t id : ids)
        results.Add(QString(), 0, id);
    return results;
}

// The rule stays 0 when reading it fails, so a search still runs with that value.
std::int32_t IndexRule()
{
    std::int32_t rule = 0;
    Ignoring([&] { rule = GetIndexRule(); });
    return rule;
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

SearchResults SearchDrawingS(const QString &text)
{
    std::int32_t rule = 0;
    Ignoring([&] { rule = GetDrawingSRule(); });
    return ToResults(FindDrawingIds(27, rule, text));
}

SearchResults SearchDrawingF(const QString &text)
{
    std::int32_t rule = 0;
    Ignoring([&] { rule = GetDrawingFRule(); });
    return ToResults(FindDrawingIds(31, rule, text));
}

SearchResults SearchSpecFiles(const QString &text) { return ToResults(FindSpecFileIds(text)); }

SearchResults SearchMeet(const QString &text) { return ToResults(FindMeetIds(Guideline::OfIndexC(IndexRule()).IsFamily02(), text)); }

SearchResults SearchPlan(const QString &text) { return ToResults(FindPlanIds(Guideline::OfIndexC(IndexRule()).IsFamily02(), text)); }

SearchResults SearchPhoto(const QString &)
{
    return {};
}

SearchResults SearchOthrs(const QString &text) { return ToResults(FindOthrsIds(Guideline::OfIndexC(IndexRule()).IsFamily02(), text)); }

SearchResults SearchFacility(const QString &text) { return ToResults(FindFacilityIds(Guideline::OfIndexC(IndexRule()).IsFamily02(), text)); }

SearchResults SearchBuildData(const QString &kind, const QString &text) { return ToResults(FindBuildDataIds(kind, text)); }

// ---- The hit cycle ---------------------------------------------------------------------------------

void TextSearch::runSearches(const QString &F, const QString &G)
{
    // Fills only the slots of the chosen scope; the rest stay as fillLists cleared them. When no
    // case fits, nothing is written and the cycle reports that nothing was found.
    const Guideline guideline = Guideline::OfIndexC(IndexRule());
    const auto put = [this](int slot, SearchResults results) { lists_.at(std::size_t(slot - 1)) = std::move(results); };
    // Matching the parent as well lets a node directly below a category search that category.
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
        // The drawings folder covers the spec slot too, while the spec folder searches slot 2
        // alone.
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
        // Each key IsBuildingKindKey accepts must stand in kSlotKeys: for any other,
        // SearchSlotOfKey gives 0 and at() in put throws.
        put(SearchSlotOfKey(F), SearchBuildData(F, text_));
    } else if (IsBuildingKindKey(G)) {
        put(SearchSlotOfKey(G), SearchBuildData(G, text_));
    }
}

void TextSearch::fillLists()
{
    // Without the clearing, hits of an earlier, wider search would remain in slots that a search
    // of one folder does not write.
    for (SearchResults &list : lists_)
        list.Clear();
    runSearches(folder_, parentFolder_);
}

void TextSearch::RunTextSearch(int changed)
{
    const QString text = host_.windowSearchText();
    const int target = std::clamp(host_.windowSearchTarget(), 0, 1);
    // Compared before the members are overwritten below, or a change would never show.
    const bool criteriaChanged = !searched_ || text != text_ || target != target_;
    text_ = text;
    target_ = target;
    searched_ = true;
    if (stale_ || criteriaChanged) {
        // A rerun from FindNextSearchHit passes 0 and so stays in the folder of the search before.
        if (changed == 1) {
            folder_ = host_.selectedNodeKey();
            parentFolder_ = host_.selectedParentKey();
        }
        // Cleared before the step below, which would otherwise take the results as stale and ask
        // for another search.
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
    // RunTextSearch ends by calling this method again, and that inner call shows the hit, so the
    // outer one returns at once. The flag keeps the two from calling each other without end.
    if (stale_ && !rerunning_) {
        rerunning_ = true;
        RunTextSearch(0);
        rerunning_ = false;
        return;
    }
    Position at = last_;
    // An unset first_ marks a new cycle. From {0, 0} the walk starts at {1, -1}, so that the test
    // for a greater id lets any id from 0 up through in slot 1.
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
    // Slot 18 is followed by 18 % 18 + 1 = 1. The eighteenth step comes back to the starting slot
    // and reads it from its beginning, so a lone hit is found again and ends the cycle.
    for (int step = 0; !hit && step < kSearchSlotCount; ++step) {
        slot = slot % kSearchSlotCount + 1;
        hit = nextIn(slot, 0);
    }
    const auto tell = [this](const QString &text) {
        ui::MsgBox(text, QStringLiteral("検索"), ui::Icon::Information, ui::Buttons::Ok, 0, host_.messageOwner());
    };
    // Marked stale, so the next request searches the data again instead of walking the same empty
    // lists.
    if (!hit) {
        stale_ = true;
        first_ = {};
        tell(QStringLiteral("検索する文字列が見つかりませんでした。"));
        return;
    }
    const Position found{slot, *hit};
    // With ids 4 and 9 in slot 1 and 2 in slot 3, the steps show {1, 4}, {1, 9} and {3, 2}; the
    // fourth finds {1, 4} again and ends here without a jump. The next request searches anew from
    // slot 1.
    if (first_ != Position{} && first_ == found) {
        stale_ = true;
        first_ = {};
        tell(QStringLiteral("検索が終了しました。"));
        return;
    }
    if (first_ == Position{})
        first_ = found;
    // Stored before the jump, so the position is already current while the window handles the hit.
    last_ = found;
    host_.jumpToHit(SearchSlotKey(found.slot), QString::number(found.id));
}

} // namespace dt
