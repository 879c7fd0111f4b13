// The candidate-list rules over the three variants' descriptors, on copies of the shipped masters:
// every tab and list opens, takes, renames, moves and deletes names, refuses duplicates with the
// variant's own words, and a save rewrites only the changed lists, each whole with viewno 1 to n.
#include "MasterTestSupport.h"

#include "master/model/CandidateEditorModel.h"

#include <sqlite3.h>

using namespace dt;
using namespace dt::master;
using namespace dt::master::mastertest;

namespace DT_FILE_LOCAL {

// The photo folders keep their order in code and the other shapes in viewno. The save is checked
// against both in the same way, as a run from 1 to n.
QString orderColumn(ListShape shape)
{
    return shape == ListShape::PhotoFolder ? QStringLiteral("code") : QStringLiteral("viewno");
}

// The column with the first half of an entry, which is the half the duplicate check goes by. The
// empty return after the switch is reached only by a value outside the three shapes.
QString nameColumn(ListShape shape)
{
    switch (shape) {
    case ListShape::OnePart: return QStringLiteral("Name");
    case ListShape::TwoPart: return QStringLiteral("Name1");
    case ListShape::PhotoFolder: return QStringLiteral("Folder");
    }
    return {};
}

// Each test opens the masters it needs, so a test can also leave a slot closed on purpose.
class CandidateVariants : public SlotsTest
{
protected:
    // The variant's masters in the library's slots.
    void openMasters(const VariantDescriptor &variant)
    {
        // The variant is told by the address of its descriptor, so a copy of the design descriptor
        // would be given KojiInfo.dat. The civil and building variants both work on KojiInfo.dat,
        // and DsgnInfo.dat goes into the same KojiInfo slot.
        OpenSlot(Slot::KojiInfo, CopyShipped(&variant == &DesignCandidateLists() ? QStringLiteral("Data/DsgnInfo.dat")
                                                                                  : QStringLiteral("Data/KojiInfo.dat")));
        OpenSlot(Slot::PicInfo, MakeFromSchema(QStringLiteral("picinfo"), QStringLiteral("PicInfo.dat")));
    }

    // Static, so that its plain address can be handed to the model. Everything but PhotoInfo
    // resolves to the KojiInfo slot, which is why the design master has to be opened there.
    static dao::DatabasePtr databaseOf(ListDatabase d)
    {
        return SlotDatabase(d == ListDatabase::PhotoInfo ? Slot::PicInfo : Slot::KojiInfo);
    }

    // Stands in for the message boxes: it records each request and gives the answers queued in it.
    // An answer must be queued before the call that asks.
    Asked asked;
};

// The first part of a name typed for a list, and the second of a two-part list.
struct Typed
{
    QString first;
    // Ignored for one-part lists, as the lambdas below pass only the first part to AcceptOnePart.
    QString second;
};

// Works in two passes per variant: first every list is edited in one model without saving, then a
// single Save is checked by reading the tables with SQL. Edits that leaked from one list into
// another would show up in the second pass.
TEST_F(CandidateVariants, EveryListOfEveryVariantTakesRenamesMovesAndDeletesNamesAndTheSaveWritesThemInOrder)
{
    const struct
    {
        const VariantDescriptor *variant;
        int tabs;
        int lists;
    } variants[] = {{&CivilCandidateLists(), 9, 62}, {&DesignCandidateLists(), 7, 61}, {&BuildingCandidateLists(), 11, 62}};
    // The tab and list counts are fixed here, so a tab or list added to a descriptor, or dropped
    // from it, has to be matched in the table above.
    for (const auto &v : variants) {
        const VariantDescriptor &variant = *v.variant;
        SCOPED_TRACE(variant.formName.toStdString());
        ASSERT_EQ(int(variant.tabs.size()), v.tabs);
        ASSERT_EQ(variant.ListCount(), v.lists);
        openMasters(variant);
        CandidateEditorModel model(variant, &databaseOf, asked.fn());

        // What each list must hold after the save: its rows before, then the names kept below.
        std::map<std::pair<int, int>, QStringList> expected;
        for (int t = 0; t < model.TabCount(); ++t) {
            for (int i = 0; i < int(model.Tab(t).lists.size()); ++i) {
                const ListDescriptor &list = model.List(t, i);
                SCOPED_TRACE(list.table.toStdString());
                // The database belongs to the tab, not to the list, so all lists of a tab are read
                // from the same master.
                const dao::DatabasePtr db = databaseOf(model.Tab(t).database);
                // The model shows a missing table as an empty list and skips it in the save, so
                // without this check a misspelled table name would surface only as a puzzling
                // mismatch later.
                ASSERT_TRUE(db->TableExists(list.table));
                // Read by SQL before the model shows the list, so the model's rows are compared
                // with the table and not with themselves.
                const QStringList before =
                    Column(db, QStringLiteral("SELECT [%1] FROM [%2] ORDER BY [%3]").arg(nameColumn(list.shape), list.table,
                                                                                       orderColumn(list.shape)));
                // ShowList also makes this the current list. The accept, move and delete calls
                // below take only a row, so they act on whichever list was shown last.
                const CCaptions &shown = model.ShowList(t, i);
                ASSERT_EQ(shown.Count(), before.size());
                // A copy of the count, because shown is a reference and the list is edited below.
                // Rows count from 0, so n is the row the first new entry gets.
                const int n = shown.Count();
                // A new entry is told by false and row -1, a rename by true and the row being
                // renamed.
                const auto add = [&](const Typed &typed) {
                    return list.twoPart() ? model.AcceptTwoPart(typed.first, typed.second, false, -1)
                                          : model.AcceptOnePart(typed.first, false, -1);
                };
                const auto rename = [&](int row, const Typed &typed) {
                    return list.twoPart() ? model.AcceptTwoPart(typed.first, typed.second, true, row)
                                          : model.AcceptOnePart(typed.first, true, row);
                };

                // With 3 rows before, this entry lands on row 3, and ab and AB added further down
                // land on rows 4 and 5. The row numbers used below all follow from that.
                EntryOutcome out = add({QStringLiteral("候補"), QStringLiteral("説明")});
                // cancel is 0 for an accepted entry and 1 for a refused one. A 2 means that the
                // question about an empty note was not answered with Yes.
                ASSERT_EQ(out.cancel, 0);
                // Asserted rather than expected, because the next lines dereference edit.
                ASSERT_TRUE(out.edit);
                EXPECT_EQ(out.edit->kind, ListEdit::Added);
                EXPECT_EQ(out.edit->position, n);
                EXPECT_EQ(out.edit->row.first, QStringLiteral("候補"));
                // Goes by the columns shown and not by twoPart, since the edit carries the row for
                // display. Whether the second half reaches the table is checked after the save.
                EXPECT_EQ(out.edit->row.second, model.ShowsTwoColumns(t, i) ? QStringLiteral("説明") : QString());
                // Blanks around a name count as the trimmed name; letter case counts.
                asked.clear();
                out = add({QStringLiteral(" 候補 "), QStringLiteral("別の説明")});
                EXPECT_EQ(out.cancel, 1);
                EXPECT_FALSE(out.edit);
                // The message quotes the trimmed name, not the text with its blanks. The different
                // note did not help, as only the first part is compared.
                EXPECT_EQ(asked.texts(), QStringList{variant.DuplicateMessage(QStringLiteral("候補"))});
                EXPECT_EQ(asked.requests.value(0).title, QStringLiteral("マスター編集"));
                EXPECT_EQ(add({QStringLiteral("ab"), QStringLiteral("x")}).cancel, 0);
                EXPECT_EQ(add({QStringLiteral("AB"), QStringLiteral("y")}).cancel, 0);
                // Renamed to a name another entry has: refused; to its own name: accepted.
                asked.clear();
                // Row n + 1 is ab, and 候補 still stands on row n.
                EXPECT_EQ(rename(n + 1, {QStringLiteral("候補"), QStringLiteral("z")}).cancel, 1);
                EXPECT_EQ(asked.requests.size(), 1);
                // The row being renamed is left out of the duplicate check. Otherwise a note could
                // not be changed while its name stays.
                out = rename(n, {QStringLiteral("候補"), QStringLiteral("説明")});
                EXPECT_EQ(out.cancel, 0);
                out = rename(n, {QStringLiteral("候補２"), QStringLiteral("説明２")});
                ASSERT_TRUE(out.edit);
                EXPECT_EQ(out.edit->kind, ListEdit::Renamed);
                EXPECT_EQ(out.edit->position, n);
                EXPECT_EQ(out.edit->row.first, QStringLiteral("候補２"));
                // ab moves above 候補２, and AB goes.
                EXPECT_TRUE(model.MoveUp(n + 1));
                // AB on row n + 2 is the last row, so it has nowhere to go and the call reports
                // false.
                EXPECT_FALSE(model.MoveDown(n + 2));
                EXPECT_TRUE(model.Delete(n + 2));
                EXPECT_TRUE(model.Changed(t, i));
                QStringList names;
                // With 3 rows before, the moves leave ab on row 3 and 候補２ on row 4, and AB is gone
                // from row 5.
                for (const ViewRow &row : model.CurrentRows())
                    names << row.first;
                const QStringList want = before + QStringList{QStringLiteral("ab"), QStringLiteral("候補２")};
                // Keyed by tab and list index, so the check after the save finds the descriptor
                // again.
                expected[std::make_pair(t, i)] = want;
                EXPECT_EQ(names, want);
            }
        }
        // Nothing was asked but what the steps above asked.
        EXPECT_TRUE(model.Save().isEmpty());
        // A save without failures clears the changed state of the model as a whole.
        EXPECT_FALSE(model.Modify());
        // Reads the tables themselves, so a model that only believed it had saved would fail here.
        for (const auto &[id, names] : expected) {
            const ListDescriptor &list = model.List(id.first, id.second);
            const dao::DatabasePtr db = databaseOf(model.Tab(id.first).database);
            EXPECT_EQ(Column(db, QStringLiteral("SELECT [%1] FROM [%2] ORDER BY [%3]")
                                     .arg(nameColumn(list.shape), list.table, orderColumn(list.shape))),
                      names)
                << list.table.toStdString();
            // Column gives text, so the numbers are compared as strings: 5 names want "1" to "5".
            // Gaps or repeats in the numbering of the old rows must be gone, since a changed list
            // is written anew as a whole.
            QStringList order;
            for (int k = 1; k <= names.size(); ++k)
                order << QString::number(k);
            EXPECT_EQ(Column(db, QStringLiteral("SELECT [%1] FROM [%2] ORDER BY [%1]").arg(orderColumn(list.shape), list.table)),
                      order)
                << list.table.toStdString();
            // The note x was typed with ab before ab was moved, so finding it beside ab shows that
            // both halves of a row travel together. The photo folders keep the second half in
            // FolderKana.
            if (list.twoPart()) {
                EXPECT_EQ(Column(db, QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = 'ab'")
                                         .arg(list.shape == ListShape::PhotoFolder ? QStringLiteral("FolderKana")
                                                                                   : QStringLiteral("Name2"),
                                              list.table, nameColumn(list.shape))),
                          QStringList{QStringLiteral("x")});
            }
        }
        // The next variant opens its own masters in these same two slots.
        CloseSlot(Slot::KojiInfo);
        CloseSlot(Slot::PicInfo);
    }
}

// Needs no database, as everything here is read from the descriptors. The checks go by index, so a
// tab or list inserted in front of one of these shifts the numbers.
TEST_F(CandidateVariants, EachVariantTellsItsTabsExplanationsAndLabels)
{
    const VariantDescriptor &civil = CivilCandidateLists();
    EXPECT_EQ(civil.tabs[0].lists[0].chooserText, QStringLiteral("対象水系路線名（路線水系名等）"));
    EXPECT_EQ(civil.tabs[0].lists[0].table, QStringLiteral("tRosen"));
    // Hidden tabs stay in the tabs vector and are part of its 9 entries, so they count in every
    // tab index.
    EXPECT_TRUE(civil.tabs[5].hidden);
    EXPECT_TRUE(civil.tabs[7].hidden);
    EXPECT_EQ(ExplanationLine(civil.tabs[1], civil.tabs[1].lists[0]), QStringLiteral("発注図面編集時の入力候補を追加、編集します。"));
    // One tab can hold lists with different explanations, which is why ExplanationLine takes the
    // list as well as the tab: lists 0 and 1 of tab 7 name different screens.
    EXPECT_EQ(ExplanationLine(civil.tabs[7], civil.tabs[7].lists[0]), QStringLiteral("施工管理値作成時の入力候補を追加、編集します。"));
    EXPECT_EQ(ExplanationLine(civil.tabs[7], civil.tabs[7].lists[1]), QStringLiteral("測点名編集時の入力候補を追加、編集します。"));
    EXPECT_EQ(civil.tabs[5].classLabel, QStringLiteral("項目名(&N):"));
    EXPECT_EQ(civil.tabs[1].lists[5].header1, QStringLiteral("名称"));
    EXPECT_EQ(civil.tabs[4].lists[6].header1, QStringLiteral("略語"));
    EXPECT_EQ(civil.tabs[4].lists[6].table, QStringLiteral("tDrawingfUserZumenType"));
    // The civil editor takes contractor names with the input method off, the building-works one on.
    EXPECT_EQ(civil.tabs[0].lists[3].rule.ime, 2);
    EXPECT_EQ(BuildingCandidateLists().tabs[0].lists[3].rule.ime, 1);

    const VariantDescriptor &design = DesignCandidateLists();
    EXPECT_EQ(design.tabs[5].classLabel, QStringLiteral("項目名(&N):"));
    EXPECT_EQ(design.tabs[5].lists[0].table, QStringLiteral("tBoringGtstTester"));
    EXPECT_EQ(ExplanationLine(design.tabs[4], design.tabs[4].lists[0]),
              QStringLiteral("地質調査(ボーリング、コア写真)編集時の入力候補を追加、編集します。"));
    EXPECT_EQ(design.tabs[0].lists[1].rule.type, 3);
    EXPECT_EQ(design.tabs[0].lists[1].rule.bytes, 127);

    const VariantDescriptor &building = BuildingCandidateLists();
    EXPECT_EQ(ExplanationLine(building.tabs[9], building.tabs[9].lists[0]), QStringLiteral("保全に関する資料編集時の入力候補を追加、編集します。"));
    EXPECT_EQ(building.tabs[9].lists[5].table, QStringLiteral("tBMaintOrgSoftwareName"));
    EXPECT_EQ(building.tabs[8].lists[1].rule.type, 3);
    // The whole sentence belongs to the variant, and it is compared character by character, quote
    // marks included.
    EXPECT_EQ(building.DuplicateMessage(QStringLiteral("A")), QStringLiteral("'A' は既に追加されています。内容を変更してください。"));
    EXPECT_EQ(civil.DuplicateMessage(QStringLiteral("A")), QStringLiteral("'A’は既に存在しています。"));
}

// All lists used here are two-part ones of the civil variant. What is asked depends on the tab and
// the list, not on the two-part shape alone.
TEST_F(CandidateVariants, TwoPartEntriesAreRefusedOrAskedAboutInTheirTabsWords)
{
    openMasters(CivilCandidateLists());
    CandidateEditorModel model(CivilCandidateLists(), &databaseOf, asked.fn());
    const struct
    {
        int tab, item;
        // Decoded with fromUtf8 below, so these literals have to reach the program as UTF-8.
        const char *emptyFirst;
    } cases[] = {{1, 5, "名称が入力されていません。名称は必ず入力してください。"},
                 {4, 5, "名称が入力されていません。"},
                 {4, 6, "略語が入力されていません。"},
                 {5, 2, "名前が入力されていません。"}};
    for (const auto &c : cases) {
        model.ShowList(c.tab, c.item);
        asked.clear();
        // Two blanks count as no name. The name is refused although a note is given, and the exact
        // match of the texts shows that nothing further is asked.
        EXPECT_EQ(model.AcceptTwoPart(QStringLiteral("  "), QStringLiteral("note"), false, -1).cancel, 1);
        EXPECT_EQ(asked.texts(), QStringList{QString::fromUtf8(c.emptyFirst)});
        EXPECT_EQ(asked.requests[0].icon, ui::Icon::Warning);
    }
    // An empty note is asked about (No the default); No keeps the dialog on the note box.
    model.ShowList(1, 5);
    asked.clear();
    // No answer is queued, and the question then counts as not confirmed. DOC1 is not added by
    // this call, otherwise the next attempt would be refused as a duplicate.
    EXPECT_EQ(model.AcceptTwoPart(QStringLiteral("DOC1"), QString(), false, -1).cancel, 2);
    ASSERT_EQ(asked.requests.size(), 1);
    EXPECT_EQ(asked.requests[0].text, QStringLiteral("概要が入力されていません。このまま追加しますか？"));
    EXPECT_EQ(asked.requests[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.requests[0].defaultButton, 1);
    // The same entry again, this time with Yes waiting, so the empty note is let through.
    asked.answers << ui::Answer::Yes;
    const EntryOutcome out = model.AcceptTwoPart(QStringLiteral("DOC1"), QString(), false, -1);
    EXPECT_EQ(out.cancel, 0);
    // The same name with another note is still a duplicate.
    asked.clear();
    EXPECT_EQ(model.AcceptTwoPart(QStringLiteral("DOC1"), QStringLiteral("other"), false, -1).cancel, 1);
    EXPECT_EQ(asked.texts(), QStringList{QStringLiteral("'DOC1’は既に存在しています。")});
    // The photo folders refuse an empty reading.
    model.ShowList(5, 3);
    asked.clear();
    // Here an empty second half is a plain refusal with 1, where the list above asked and returned
    // 2.
    EXPECT_EQ(model.AcceptTwoPart(QStringLiteral("区分"), QString(), false, -1).cancel, 1);
    EXPECT_EQ(asked.texts(), QStringList{QStringLiteral("フリガナが入力されていません。")});

    EXPECT_TRUE(model.Save().isEmpty());
    const dao::DatabasePtr db = SlotDatabase(Slot::KojiInfo);
    // QString() compares equal to an empty string, so this checks that there is one DOC1 row
    // without a note, and not how the empty note is stored.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT name2 FROM tDrawingsSubFolder WHERE name1 = 'DOC1'")), QStringList{QString()});
}

// The rows are put in by SQL because the entry calls refuse an empty name. They stand for rows
// already in a master, which a save must carry along.
TEST_F(CandidateVariants, AHalfOfATwoPartRowThatIsNullIsKeptAndAnEmptyNameStaysAnEntry)
{
    openMasters(CivilCandidateLists());
    const dao::DatabasePtr db = SlotDatabase(Slot::KojiInfo);
    // Clears the list so that rows 0 and 1 below are exactly the two inserted here.
    db->Execute(QStringLiteral("DELETE FROM tDrawingsSubFolder"));
    db->Execute(QStringLiteral("INSERT INTO tDrawingsSubFolder (name1, name2, viewno) VALUES (NULL, 'note only', 1)"));
    db->Execute(QStringLiteral("INSERT INTO tDrawingsSubFolder (name1, name2, viewno) VALUES ('NAME', NULL, 2)"));
    db->Execute(QStringLiteral("INSERT INTO tDrawingsMaker (Name, viewno) VALUES ('maker', 98)"));
    // The high viewno puts the nameless row last, where the checks on the last row look for it.
    db->Execute(QStringLiteral("INSERT INTO tDrawingsMaker (Name, viewno) VALUES (NULL, 99)"));
    CandidateEditorModel model(CivilCandidateLists(), &databaseOf, asked.fn());
    model.ShowList(1, 5);
    const QList<ViewRow> rows = model.CurrentRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].first, QString());
    EXPECT_EQ(rows[0].second, QStringLiteral("note only"));
    EXPECT_EQ(rows[1].first, QStringLiteral("NAME"));
    // A list is written only when it was changed, so without this move the save would leave the
    // NULLs as they are and prove nothing.
    EXPECT_TRUE(model.MoveDown(0));
    model.ShowList(1, 1);
    const int makers = model.CurrentRows().size();
    EXPECT_EQ(model.CurrentRows().last().first, QString());
    // Moves the nameless row from makers - 1 to makers - 2, which is where it is looked for after
    // the save.
    EXPECT_TRUE(model.MoveUp(makers - 1));
    EXPECT_TRUE(model.Save().isEmpty());
    // In SQL, joining with a NULL gives NULL. Getting NAME| and |note only therefore shows that
    // the missing halves were written back as empty strings, and that the rows were swapped.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT name1 || '|' || name2 FROM tDrawingsSubFolder ORDER BY viewno")),
              (QStringList{QStringLiteral("NAME|"), QStringLiteral("|note only")}));
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Name FROM tDrawingsMaker ORDER BY viewno")).value(makers - 2), QString());
}

// Three lists are told apart: one only shown, one whose write fails and one that can be written.
TEST_F(CandidateVariants, ASaveRewritesOnlyChangedListsAndAFailingListIsRolledBackWhileTheOthersAreSaved)
{
    openMasters(CivilCandidateLists());
    const dao::DatabasePtr db = SlotDatabase(Slot::KojiInfo);
    const QString ids = QStringLiteral("SELECT id FROM tMeetTypeName ORDER BY viewno");
    const QStringList meetIds = Column(db, ids);
    // With no rows, the comparison of the ids after the save would hold whatever the save did.
    ASSERT_FALSE(meetIds.isEmpty());
    // ABORT fails the one INSERT and leaves the open transaction as it is, so undoing the rest of
    // the list is up to the save. The entry itself is accepted, because nothing is written before
    // Save.
    db->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tDrawingsMaker WHEN NEW.Name = 'boom' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    db->Execute(QStringLiteral("INSERT INTO tDrawingsMaker (Name, viewno) VALUES ('kept', 1)"));

    CandidateEditorModel model(CivilCandidateLists(), &databaseOf, asked.fn());
    // Shown but not changed: not written; changed: written.
    model.ShowList(2, 0);
    model.ShowList(1, 1);
    EXPECT_EQ(model.AcceptOnePart(QStringLiteral("boom"), false, -1).cancel, 0);
    // Stands after the failing list in the same tab, so its being saved shows that one failure
    // does not stop the others.
    model.ShowList(1, 2);
    EXPECT_EQ(model.AcceptOnePart(QStringLiteral("新ソフト"), false, -1).cancel, 0);

    const QList<SaveFailure> failures = model.Save();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].tab, 1);
    EXPECT_EQ(failures[0].item, 1);
    // The failed list stays changed, and so the next save tries it again without another edit.
    EXPECT_TRUE(model.Changed(1, 1));
    EXPECT_FALSE(model.Changed(1, 2));
    // The message names a list by its tab and its own name, joined by a dash.
    EXPECT_TRUE(model.SaveFailureMessage(failures).contains(QStringLiteral("発注図面 - 作成者名")));
    // A rewrite replaces the old rows, so kept is still here only because the failed list was
    // rolled back as a whole.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Name FROM tDrawingsMaker")), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Name FROM tDrawingsSoftwareName")), QStringList{QStringLiteral("新ソフト")});
    // The same ids as before the save, so these rows were not written anew.
    EXPECT_EQ(Column(db, ids), meetIds);
    // Once the list can be written, the next save writes it whole.
    db->Execute(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_TRUE(model.Save().isEmpty());
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Name FROM tDrawingsMaker ORDER BY viewno")),
              (QStringList{QStringLiteral("kept"), QStringLiteral("boom")}));
    // Each transaction the two saves began is closed, the rolled back one included. One left open
    // would hold later writes uncommitted.
    EXPECT_EQ(db->GetWorkspace()->TransactionDepth(), 0);
}

// Two ways for a list to have no table: its database is not open, or the open database lacks it.
// In both the user can go on, and the save passes over the list.
TEST_F(CandidateVariants, ListsOfAClosedDatabaseShowEmptyAndAreNotSaved)
{
    // Only KojiInfo is opened. The PicInfo slot stays closed, and the lists of tab 5 depend on it.
    OpenSlot(Slot::KojiInfo, CopyShipped(QStringLiteral("Data/KojiInfo.dat")));
    CandidateEditorModel model(CivilCandidateLists(), &databaseOf, asked.fn());
    EXPECT_EQ(model.ShowList(5, 0).Count(), 0);
    EXPECT_FALSE(model.HasWorkingCopy(5, 0));
    // The entry is accepted although there is no working copy behind the list, so 0 does not
    // promise that something will be saved.
    EXPECT_EQ(model.AcceptOnePart(QStringLiteral("写真"), false, -1).cancel, 0);
    EXPECT_TRUE(model.Save().isEmpty());
    // A table the master lacks is shown empty and skipped without a word.
    SlotDatabase(Slot::KojiInfo)->Execute(QStringLiteral("DROP TABLE tPlanNaiyo"));
    EXPECT_EQ(model.ShowList(3, 3).Count(), 0);
    EXPECT_EQ(model.AcceptOnePart(QStringLiteral("内容"), false, -1).cancel, 0);
    EXPECT_TRUE(model.Save().isEmpty());
    // Never cleared in this test, so it covers both halves: no message for the closed database and
    // none for the dropped table.
    EXPECT_TRUE(asked.requests.isEmpty());
}

// The first two flags need only a valid row. The third is off on the first row and the fourth on
// the last, so a single row (0 of 1) has both off. A position equal to the count is as good as no
// selection.
TEST(CandidateButtons, FollowTheSelectedRow)
{
    const struct
    {
        int position, count;
        ButtonStates states;
    } cases[] = {{-1, 3, {false, false, false, false}}, {0, 1, {true, true, false, false}},
                 {0, 3, {true, true, false, true}},     {1, 3, {true, true, true, true}},
                 {2, 3, {true, true, true, false}},     {3, 3, {false, false, false, false}}};
    for (const auto &c : cases)
        EXPECT_EQ(ButtonsForSelection(c.position, c.count), c.states) << c.position << "/" << c.count;
}

// The new key starts at the number of entries plus one and counts up while that key is taken. The
// highest key does not matter: K17 does not lead to K18.
TEST(CandidateCaptions, NewKeysCountOnFromTheEntriesAndSkipTakenOnes)
{
    CCaptions captions;
    EXPECT_EQ(captions.NewEntryKey(), QStringLiteral("K1"));
    ASSERT_NE(captions.Add(QStringLiteral("a"), QStringLiteral("K17")), nullptr);
    // A key already taken, like an empty one, is refused with a null pointer, and the caption does
    // not become an entry.
    EXPECT_EQ(captions.Add(QStringLiteral("b"), QStringLiteral("K17")), nullptr);
    EXPECT_EQ(captions.Add(QStringLiteral("b"), QString()), nullptr);
    captions.Add(QStringLiteral("b"), QStringLiteral("K2"));
    captions.Add(QStringLiteral("c"), QStringLiteral("K4"));
    // Three entries make K4 the first try. It is taken, so K5 comes out. After K5 is added, four
    // entries make K5 the first try, and the result is K6.
    EXPECT_EQ(captions.NewEntryKey(), QStringLiteral("K5"));
    captions.Add(QStringLiteral("d"), QStringLiteral("K5"));
    EXPECT_EQ(captions.NewEntryKey(), QStringLiteral("K6"));
    EXPECT_EQ(captions.Item(QStringLiteral("K4"))->Caption(), QStringLiteral("c"));
    // Numeric positions count from 1 and follow the order of adding, not the order of the keys.
    EXPECT_EQ(captions.Item(1)->Key(), QStringLiteral("K17"));
    captions.Remove(QStringLiteral("K2"));
    EXPECT_EQ(captions.Captions(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));

    // Rows read from a table count for the keys as entries added one by one do.
    CCaptions read;
    // Each row gives the key first and the caption second, the other way round from Add.
    read.AppendRows({{QStringLiteral("K1"), QStringLiteral("x")}, {QStringLiteral("K3"), QStringLiteral("y")}});
    EXPECT_EQ(read.Add(QStringLiteral("z"), QStringLiteral("K3")), nullptr);
    EXPECT_EQ(read.NewEntryKey(), QStringLiteral("K4"));
    EXPECT_EQ(read.Item(QStringLiteral("K3"))->Caption(), QStringLiteral("y"));
    // Removes by position, here the entry K1. One entry is left, so the next key is K2, which is
    // free although K3 exists.
    read.Remove(1);
    EXPECT_EQ(read.NewEntryKey(), QStringLiteral("K2"));
    // Removing an entry also frees its key for use again.
    EXPECT_NE(read.Add(QStringLiteral("x"), QStringLiteral("K1")), nullptr);
}

} // namespace
