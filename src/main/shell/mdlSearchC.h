// The text search of the main window: the category searches that find the records whose
// attributes, reserve lines or original files contain a text, and the hit cycle that steps through
// them one at a time across the eighteen category slots. Headless: the window answers what the
// search asks of it through TextSearchHost, and every hit is shown through the record jump.
#pragma once

#include "categories/mdlSearchDB.h"
#include "shell/SearchResults.h"

#include <QString>
#include <array>
#include <cstdint>

class QWidget;

namespace dt {

// ---- Category slots ------------------------------------------------------------------------------

inline constexpr int kSearchSlotCount = 18;
// The category key of a slot (1 drawings … 8 facility, 9 … 18 the building kinds); empty outside.
QString SearchSlotKey(int slot);
// The slot of a category key; 0 for any other key.
int SearchSlotOfKey(const QString &key);

// ---- Category searches -----------------------------------------------------------------------------

// ContainsPattern, the pattern each search matches the typed text with, is the searches' data
// module's (categories/mdlSearchDB.h).

// Each asks the open project and answers the ids of the matching records in ascending order, each
// once; a table that cannot be read contributes nothing. An empty text finds nothing.
SearchResults SearchDrawingS(const QString &text);
SearchResults SearchDrawingF(const QString &text);
SearchResults SearchSpecFiles(const QString &text);
SearchResults SearchMeet(const QString &text);
SearchResults SearchPlan(const QString &text);
SearchResults SearchPhoto(const QString &text);
SearchResults SearchOthrs(const QString &text);
SearchResults SearchFacility(const QString &text);
SearchResults SearchBuildData(const QString &kind, const QString &text);

// ---- The hit cycle -----------------------------------------------------------------------------------

// What the search asks of the main window.
class TextSearchHost
{
public:
    virtual ~TextSearchHost() = default;
    // The criteria the search window shows now (0 all folders, 1 the current folder only).
    virtual QString windowSearchText() const = 0;
    virtual int windowSearchTarget() const = 0;
    // The selected tree node's key and its parent's key (empty when none).
    virtual QString selectedNodeKey() const = 0;
    virtual QString selectedParentKey() const = 0;
    virtual void showSearchWindow() = 0;
    // Brings the record into view (marked as coming from the search).
    virtual void jumpToHit(const QString &categoryKey, const QString &id) = 0;
    // The window the search's messages are shown over.
    virtual QWidget *messageOwner() const = 0;
};

class TextSearch
{
public:
    struct Position
    {
        int slot = 0;
        std::int32_t id = 0;
        bool operator==(const Position &) const = default;
    };

    explicit TextSearch(TextSearchHost &host) : host_(host) {}

    // The search window's "next": searches again when the results are stale or the criteria
    // changed (changed 1 also takes the selected node as the current folder), then steps on.
    void RunTextSearch(int changed);
    // DATA_SEARCHNEXT: the next hit, shown through the record jump.
    void FindNextSearchHit();
    // A saved grid cell makes the results stale: the next step searches again.
    void MarkDataChanged() { stale_ = true; }

    bool stale() const { return stale_; }
    const SearchResults &results(int slot) const { return lists_.at(std::size_t(slot - 1)); }
    Position lastShown() const { return last_; }
    QString currentFolder() const { return folder_; }

private:
    void fillLists();
    void runSearches(const QString &F, const QString &G);

    TextSearchHost &host_;
    QString text_;
    int target_ = 0;
    bool searched_ = false;
    QString folder_, parentFolder_;
    std::array<SearchResults, kSearchSlotCount> lists_;
    Position last_, first_;
    bool stale_ = false;
    bool rerunning_ = false;
};

} // namespace dt
