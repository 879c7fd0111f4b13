// The rules of the candidate-list window, for any of its variants: which list is current, the
// working copy of every list shown, the changed flags, accepting, renaming, deleting and moving
// entries, and the save that rewrites only the changed lists. The window hands every user step to
// this model and shows what it answers; the model tells the user nothing itself but through the
// question function it is given.
#pragma once

#include "master/model/CCaptions.h"
#include "master/model/CandidateDescriptors.h"
#include "platform/dao/Dao.h"
#include "platform/ui/MessageSeam.h"

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace dt::master {

// What a list view row shows of an entry: the caption of a one-part entry, or the first part (and,
// where the tab shows two columns, the second part) of a two-part entry.
struct ViewRow
{
    QString key;
    QString first;
    QString second;
};

// An accepted entry, as the list view must show it.
struct ListEdit
{
    enum Kind { Added, Renamed } kind = Added;
    int position = 0; // 0-based row
    ViewRow row;
};

// The answer to the input dialog's Enter: its cancel code (0 accepts; 1 keeps it open with the focus
// on the first box; 2 on the second box) and, when accepted, the change to show.
struct EntryOutcome
{
    int cancel = 0;
    std::optional<ListEdit> edit;
};

// The editing buttons for the row selected at a 0-based position (-1: none) of a view of count rows.
struct ButtonStates
{
    bool edit = false;
    bool del = false;
    bool up = false;
    bool down = false;
    friend bool operator==(const ButtonStates &, const ButtonStates &) = default;
};
ButtonStates ButtonsForSelection(int position, int count);

// A list the save could not rewrite; its table holds what it held before.
struct SaveFailure
{
    int tab = 0;
    int item = 0;
    RuntimeError error;
};

class CandidateEditorModel
{
public:
    // The open database of a tab, none when it is not open.
    using DatabaseOf = std::function<dao::DatabasePtr(ListDatabase)>;
    // Shows a message or asks a question and gives the answer (the window asks through the message
    // seam, over itself).
    using Ask = std::function<ui::Answer(const ui::MessageRequest &)>;

    CandidateEditorModel(const VariantDescriptor &variant, DatabaseOf databases, Ask ask,
                         QString title = QStringLiteral("マスター編集"));
    ~CandidateEditorModel();

    const VariantDescriptor &Variant() const { return variant_; }
    int TabCount() const { return int(variant_.tabs.size()); }
    const TabDescriptor &Tab(int tab) const { return variant_.tabs.at(std::size_t(tab)); }
    const ListDescriptor &List(int tab, int item) const { return Tab(tab).lists.at(std::size_t(item)); }

    // The list last shown (0-based tab and chooser item); the editing steps act on it.
    int CurrentTab() const { return currentTab_; }
    int CurrentItem() const { return currentItem_; }
    const ListDescriptor &CurrentList() const { return List(currentTab_, currentItem_); }
    // Whether the list's view shows two columns (a two-part list of a two-column tab).
    bool ShowsTwoColumns(int tab, int item) const;

    // Makes the list current and gives its entries: the working copy, read from the tab's database
    // when the list has none. While that database is not open the list is shown empty and read
    // again next time; a table that cannot be read is kept as an empty list.
    const CCaptions &ShowList(int tab, int item);
    // The rows of the current list's view, in order.
    QList<ViewRow> CurrentRows() const;
    // The caption of the current list's entry at the row (0-based); empty when there is none.
    QString EntryCaption(int position) const;
    ViewRow RowOf(const CCaption &entry) const;

    // The dialog's Enter for a one-part list: the text arrives converted; `selected` is the view's
    // selected row (0-based), which edit mode renames.
    EntryOutcome AcceptOnePart(const QString &text, bool editMode, int selected);
    // The two-line dialog's Enter for a two-part list.
    EntryOutcome AcceptTwoPart(const QString &first, const QString &second, bool editMode, int selected);

    // Removes the entry at the row; false when there is none.
    bool Delete(int position);
    // Swaps the captions of the row and the one above (below); false when it cannot move.
    bool MoveUp(int position);
    bool MoveDown(int position);

    bool Changed(int tab, int item) const { return changed_.count({tab, item}) > 0; }
    // True when any list has been changed.
    bool Modify() const { return !changed_.empty(); }
    // Whether the list has a working copy.
    bool HasWorkingCopy(int tab, int item) const { return copies_.count({tab, item}) > 0; }

    // Rewrites every changed list, tab by tab and item by item, each in a transaction of its own:
    // a list whose database is not open or has no such table is skipped, one that fails is rolled
    // back and stays changed; the others are done. Gives the lists that failed.
    QList<SaveFailure> Save();
    // The message that tells which lists could not be saved.
    QString SaveFailureMessage(const QList<SaveFailure> &failures) const;

private:
    using ListId = std::pair<int, int>;
    CCaptions &workingCopy();
    CCaptions *currentCopy() const;
    ui::Answer warn(const QString &text) const;
    int duplicateAt(const CCaptions &copy, const QString &name, bool firstPartOnly, int skip) const;
    EntryOutcome accept(const QString &caption, const QString &name, bool firstPartOnly, bool editMode, int selected);

    const VariantDescriptor &variant_;
    DatabaseOf databases_;
    Ask ask_;
    QString title_;
    int currentTab_ = 0;
    int currentItem_ = 0;
    std::map<ListId, std::unique_ptr<CCaptions>> copies_;
    CCaptions unkept_; // shown for a list whose database is not open
    std::set<ListId> changed_;
};

} // namespace dt::master
