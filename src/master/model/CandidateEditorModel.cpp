// Working copies are made when a list is first shown or added to and live until the window goes;
// the changed flags say which of them the save rewrites.
#include "master/model/CandidateEditorModel.h"

#include "common/PointerGuard.h"

#include <QStringList>

namespace dt::master {

// Positions are 0-based, and -1 or any other position outside the list leaves the states at their
// defaults. With three entries, position 0 allows down but not up and position 2 up but not down;
// a single entry can only be edited or deleted.
ButtonStates ButtonsForSelection(int position, int count)
{
    ButtonStates s;
    if (position < 0 || position >= count)
        return s;
    s.edit = s.del = true;
    s.up = position > 0;
    s.down = position < count - 1;
    return s;
}

CandidateEditorModel::CandidateEditorModel(const VariantDescriptor &variant, DatabaseOf databases, Ask ask, QString title)
    : variant_(variant), databases_(std::move(databases)), ask_(std::move(ask)), title_(std::move(title))
{
}

CandidateEditorModel::~CandidateEditorModel() = default;

// Both conditions are needed: the tab must want two columns and the list must have the TwoPart
// shape, so a PhotoFolder list stays in one column on any tab.
bool CandidateEditorModel::ShowsTwoColumns(int tab, int item) const
{
    return Tab(tab).twoColumns && List(tab, item).shape == ListShape::TwoPart;
}

const CCaptions &CandidateEditorModel::ShowList(int tab, int item)
{
    Hourglass hourglass;
    // Set before anything else, because currentCopy, workingCopy and the later edits all work on
    // this pair instead of taking a tab and list of their own.
    currentTab_ = tab;
    currentItem_ = item;
    // A list shown before comes back with its unsaved edits and is not read from its table again.
    if (CCaptions *copy = currentCopy())
        return *copy;
    const ListDescriptor &list = List(tab, item);
    const dao::DatabasePtr db = databases_ ? databases_(Tab(tab).database) : nullptr;
    // Without a database no copy is filed, so showing the list again tries the database again. A
    // failed read below does file its empty copy, and the table is not read a second time.
    if (!db) {
        unkept_.Clear();
        return unkept_;
    }
    CCaptions &copy = workingCopy();
    try {
        copy.AppendRows(ReadCandidateRows(db, list.table, list.shape));
    } catch (const RuntimeError &) {
        // A table that cannot be read shows as an empty list; names can still be added to it.
        copy.Clear();
    }
    return copy;
}

// Uses find, as operator[] would create an empty slot just by looking.
CCaptions *CandidateEditorModel::currentCopy() const
{
    const auto it = copies_.find({currentTab_, currentItem_});
    return it == copies_.end() ? nullptr : it->second.get();
}

CCaptions &CandidateEditorModel::workingCopy()
{
    // The first use creates a null slot, which is filled below. The list lives behind a pointer,
    // so references handed out by ShowList stay valid while further lists are added.
    std::unique_ptr<CCaptions> &copy = copies_[{currentTab_, currentItem_}];
    if (!copy)
        copy = std::make_unique<CCaptions>();
    return *copy;
}

ViewRow CandidateEditorModel::RowOf(const CCaption &entry) const
{
    ViewRow row;
    row.key = entry.Key();
    if (CurrentList().twoPart()) {
        row.first = CaptionFirstPart(entry.Caption());
        // When only one column is shown, second stays empty; the full caption with both parts
        // still comes from EntryCaption.
        if (ShowsTwoColumns(currentTab_, currentItem_))
            row.second = CaptionSecondPart(entry.Caption());
    } else {
        row.first = entry.Caption();
    }
    return row;
}

QList<ViewRow> CandidateEditorModel::CurrentRows() const
{
    QList<ViewRow> rows;
    if (const CCaptions *copy = currentCopy()) {
        rows.reserve(copy->Count());
        for (const CCaption &entry : copy->Entries())
            rows << RowOf(entry);
    }
    return rows;
}

QString CandidateEditorModel::EntryCaption(int position) const
{
    const CCaptions *copy = currentCopy();
    // Item counts from 1, hence the plus one. A position of -1 becomes 0, which Item answers with
    // nullptr, and the result is an empty string.
    const CCaption *entry = copy ? copy->Item(position + 1) : nullptr;
    return entry ? entry->Caption() : QString();
}

ui::Answer CandidateEditorModel::warn(const QString &text) const
{
    // Without an ask callback the message is dropped and the refusal still stands, since callers
    // set the cancel value themselves.
    return ask_ ? ask_({text, title_, ui::Icon::Warning, ui::Buttons::Ok, 0}) : ui::Answer::Ok;
}

// The 0-based position of an entry other than `skip` whose caption (or first part) is the name
// exactly, letter case, width and kana all counting; -1 when there is none.
int CandidateEditorModel::duplicateAt(const CCaptions &copy, const QString &name, bool firstPartOnly, int skip) const
{
    const std::vector<CCaption> &entries = copy.Entries();
    for (int i = 0; i < int(entries.size()); ++i) {
        if (i == skip)
            continue;
        const QString caption = entries[std::size_t(i)].Caption();
        if ((firstPartOnly ? CaptionFirstPart(caption) : caption) == name)
            return i;
    }
    return -1;
}

// The common end of both Accept methods: caption is what gets stored, name is what is compared
// with the other entries. They are the same for a one-part list. Cancel 1 keeps the dialog open.
EntryOutcome CandidateEditorModel::accept(const QString &caption, const QString &name, bool firstPartOnly, bool editMode,
                                          int selected)
{
    EntryOutcome out;
    CCaptions &copy = workingCopy();
    // When renaming, the selected entry is left out of the search, so confirming it with its name
    // unchanged is not refused as a duplicate.
    if (duplicateAt(copy, name, firstPartOnly, editMode ? selected : -1) >= 0) {
        warn(variant_.DuplicateMessage(name));
        out.cancel = 1;
        return out;
    }
    ListEdit edit;
    if (!editMode) {
        // NewEntryKey returns a key that is neither empty nor in use, so Add cannot return nullptr
        // here and added may be dereferenced. With keys K2, K4 and K5 it starts at 4 and ends at
        // K6.
        const CCaption *added = copy.Add(caption, copy.NewEntryKey());
        edit.kind = ListEdit::Added;
        edit.position = copy.Count() - 1;
        edit.row = RowOf(*added);
    } else {
        CCaption *entry = copy.Item(selected + 1);
        if (!entry) // no selected entry to rename: nothing changes
            return out;
        entry->setCaption(caption);
        edit.kind = ListEdit::Renamed;
        edit.position = selected;
        edit.row = RowOf(*entry);
    }
    // Reached only after a real add or rename; a refused name or a missing selection leaves the
    // list unflagged.
    changed_.insert({currentTab_, currentItem_});
    out.edit = edit;
    return out;
}

EntryOutcome CandidateEditorModel::AcceptOnePart(const QString &text, bool editMode, int selected)
{
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        warn(QStringLiteral("名前が入力されていません。"));
        return {1, std::nullopt};
    }
    return accept(name, name, false, editMode, selected);
}

EntryOutcome CandidateEditorModel::AcceptTwoPart(const QString &first, const QString &second, bool editMode, int selected)
{
    const TabDescriptor &tab = Tab(currentTab_);
    const ListDescriptor &list = CurrentList();
    const QString l1 = LabelWithoutAccelerator(list.label1);
    const QString l2 = LabelWithoutAccelerator(list.label2);
    const QString name = first.trimmed();
    const QString note = second.trimmed();
    // The first part is tested before the note, so with both boxes empty only the first message
    // appears.
    if (name.isEmpty()) {
        switch (tab.emptyFirst) {
        case EmptyFirstPart::Name: warn(QStringLiteral("名前が入力されていません。")); break;
        case EmptyFirstPart::Label: warn(l1 + QStringLiteral("が入力されていません。")); break;
        case EmptyFirstPart::LabelMustEnter:
            warn(l1 + QStringLiteral("が入力されていません。") + l1 + QStringLiteral("は必ず入力してください。"));
            break;
        }
        return {1, std::nullopt};
    }
    if (note.isEmpty()) {
        if (!tab.asksEmptySecond) {
            warn(QStringLiteral("フリガナが入力されていません。"));
            return {1, std::nullopt};
        }
        const ui::Answer answer =
            ask_ ? ask_({l2 + QStringLiteral("が入力されていません。このまま追加しますか？"), title_, ui::Icon::Question,
                         ui::Buttons::YesNo, 1})
                 : ui::Answer::No;
        if (answer != ui::Answer::Yes)
            return {2, std::nullopt};
    }
    // Only the name is compared: a second entry with the same name is refused even if its note
    // differs.
    return accept(JoinCaption(name, note), name, true, editMode, selected);
}

bool CandidateEditorModel::Delete(int position)
{
    CCaptions *copy = currentCopy();
    if (!copy || position < 0 || position >= copy->Count())
        return false;
    copy->Remove(position + 1);
    changed_.insert({currentTab_, currentItem_});
    return true;
}

bool CandidateEditorModel::MoveUp(int position)
{
    CCaptions *copy = currentCopy();
    if (!copy || copy->Count() < 2 || position < 1 || position >= copy->Count())
        return false;
    // Item is 1-based, so Item(position) is the entry above. For position 2 the entries at index 1
    // and 2 trade captions, while their keys stay where they are.
    CCaption *upper = copy->Item(position);
    CCaption *lower = copy->Item(position + 1);
    const QString caption = upper->Caption();
    upper->setCaption(lower->Caption());
    lower->setCaption(caption);
    changed_.insert({currentTab_, currentItem_});
    return true;
}

bool CandidateEditorModel::MoveDown(int position)
{
    const CCaptions *copy = currentCopy();
    if (!copy || position < 0 || position + 1 >= copy->Count())
        return false;
    // Moving an entry down is moving the one below it up: position 0 down swaps the same pair as
    // position 1 up.
    return MoveUp(position + 1);
}

// One failing list does not stop the others; each RuntimeError is collected with its tab and list
// numbers, and an empty result means no rewrite failed.
QList<SaveFailure> CandidateEditorModel::Save()
{
    Hourglass hourglass;
    QList<SaveFailure> failures;
    for (int t = 0; t < TabCount(); ++t) {
        const dao::DatabasePtr db = databases_ ? databases_(Tab(t).database) : nullptr;
        for (int i = 0; i < int(Tab(t).lists.size()); ++i) {
            if (!Changed(t, i))
                continue;
            const ListDescriptor &list = List(t, i);
            // A list whose table is not there to be opened is skipped, as is one never copied.
            if (!CandidateTableExists(db, list.table))
                continue;
            const auto copy = copies_.find({t, i});
            const QStringList captions = copy == copies_.end() ? QStringList() : copy->second->Captions();
            try {
                RewriteCandidateTable(db, list.table, list.shape, captions);
                // Cleared only after the rewrite succeeded. A failed list keeps its flag, so the
                // next Save tries it again while the lists already written are passed over.
                changed_.erase({t, i});
            } catch (const RuntimeError &e) {
                failures.append({t, i, e});
            }
        }
    }
    return failures;
}

// Gives one line per failure, starting for example "・工事情報 - 施設名称: " and ending with the error's
// description. All three values go into a single arg call, so a "%1" inside a description is not
// taken for a placeholder.
QString CandidateEditorModel::SaveFailureMessage(const QList<SaveFailure> &failures) const
{
    QStringList lines;
    for (const SaveFailure &f : failures)
        lines << QStringLiteral("・%1 - %2: %3").arg(Tab(f.tab).caption, List(f.tab, f.item).chooserText, f.error.Description);
    return QStringLiteral("次の入力候補を保存できませんでした。これらの一覧は保存前の内容のままです。") + QLatin1Char('\n')
           + lines.join(QLatin1Char('\n')) + QLatin1Char('\n')
           + QStringLiteral("もう一度 [OK] を押して保存するか、[キャンセル] で編集を取り消してください。");
}

} // namespace dt::master
