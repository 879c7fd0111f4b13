// The work-type folder master's rules on a copy of the shipped (empty) work-type folder database:
// codes counted on under each parent, names unique per level and parent without regard to case,
// the reserved work-type names, deleting what lies below, the kana tabs, and one transaction per
// showing that Cancel rolls back.
#include "MasterTestSupport.h"

#include "master/model/KSSMasterModel.h"

using namespace dt;
using namespace dt::master;
using namespace dt::master::mastertest;

namespace DT_FILE_LOCAL {

// The tests and the model share one connection, so SQL run by a test sees what the model has done
// before its transaction ends.
class KSSMaster : public SlotsTest
{
protected:
    void SetUp() override
    {
        OpenSlot(Slot::Folder, CopyShipped(QStringLiteral("Data/KSSFolder.dat")));
        db = SlotDatabase(Slot::Folder);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use db
        // without checking it.
        ASSERT_NE(db, nullptr);
    }

    // Opens the master as one showing: Begin starts the transaction that End(true) keeps and
    // End(false) rolls back. Level 0 is the work types, 1 their kinds and 2 the details. The
    // parent holds the codes of the levels above, so {1, 8} at level 2 means the details of kind 8
    // of work type 1.
    std::unique_ptr<KSSMasterModel> show(int level, FolderParent parent = {})
    {
        // Runtime errors are collected instead of thrown, so a test has to look at faults to
        // notice them.
        auto model = std::make_unique<KSSMasterModel>(db, asked.fn(), [this](const RuntimeError &e) { faults << e.Description; });
        model->Begin();
        model->SetLevel(level);
        model->SetParent(parent);
        return model;
    }

    static QStringList names(const QList<FolderEntry> &entries)
    {
        QStringList n;
        for (const FolderEntry &e : entries)
            n << e.name;
        return n;
    }

    dao::DatabasePtr db;
    Asked asked;
    QStringList faults;
};

// The codes 1, 2 and 7 under work type 1 give 8: the gap after 2 is not filled, and the 9 under
// work type 2 does not count.
TEST_F(KSSMaster, CodesCountOnFromTheHighestUnderTheSameParent)
{
    db->Execute(QStringLiteral("INSERT INTO tFolder1 VALUES (1, '土工', 'ドコウ'), (2, '舗装工', 'ホソウコウ')"));
    db->Execute(QStringLiteral("INSERT INTO tFolder2 VALUES (1, 1, 'a', ''), (1, 2, 'b', ''), (1, 7, 'c', ''), (2, 9, 'd', '')"));
    auto model = show(1, {1, 0});
    FolderEntry added;
    EXPECT_EQ(model->AddEntry(QStringLiteral("掘削工"), QStringLiteral("クッサクコウ"), &added), 0);
    EXPECT_EQ(added.code, 8);
    // Nothing lies under parent 3, so the codes start at 1.
    model->SetParent({3, 0});
    EXPECT_EQ(model->AddEntry(QStringLiteral("掘削工"), QStringLiteral("クッサクコウ"), &added), 0);
    EXPECT_EQ(added.code, 1);
    // End has to come before the next show, which begins a new transaction on the same connection
    // before the old model is replaced.
    model->End(true);
    model = show(2, {1, 8});
    EXPECT_EQ(model->AddEntry(QStringLiteral("掘削"), QStringLiteral("クッサク"), &added), 0);
    EXPECT_EQ(added.code, 1);
    model->End(true);
    // Read after the commit. The detail carries the codes of both its parents in front of its own.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT code1 || '.' || code2 || '.' || code3 FROM tFolder3")), QStringList{QStringLiteral("1.8.1")});
    EXPECT_TRUE(faults.isEmpty());
}

// AddEntry and RenameEntry return 0 when done and 1 when refused. AddEntry returns 2 when the
// question about an empty reading is not confirmed.
TEST_F(KSSMaster, NamesAreUniquePerLevelAndParentAndDocAndPhotoAreNoWorkTypes)
{
    auto model = show(0);
    const QString reserved = QStringLiteral("指定した工種名は使用できません。他の名前に変更してください。");
    for (const char *name : {"photo", "Photo", "DOC"}) {
        asked.clear();
        EXPECT_EQ(model->AddEntry(QString::fromLatin1(name), QStringLiteral("ア")), 1) << name;
        EXPECT_EQ(asked.texts(), QStringList{reserved});
    }
    EXPECT_EQ(model->AddEntry(QStringLiteral("Earth"), QStringLiteral("アース")), 0);
    asked.clear();
    EXPECT_EQ(model->AddEntry(QStringLiteral("EARTH"), QStringLiteral("アース")), 1);
    EXPECT_EQ(asked.texts(), QStringList{QStringLiteral("同じ名前が既に存在しています。")});
    EXPECT_EQ(asked.requests[0].title, QStringLiteral("工種の編集"));
    // Empty name, and an empty reading asked about.
    asked.clear();
    EXPECT_EQ(model->AddEntry(QStringLiteral(" "), QStringLiteral("ア")), 1);
    // No answer is queued, so Road is not added here. The same call succeeds below once Yes is
    // waiting.
    EXPECT_EQ(model->AddEntry(QStringLiteral("Road"), QString()), 2);
    EXPECT_EQ(asked.texts(), (QStringList{QStringLiteral("名前を入力してください。名前は必ず入力する必要があります。"),
                                          QStringLiteral("フリガナが入力されていません。このまま追加しますか?")}));
    asked.answers << ui::Answer::Yes;
    EXPECT_EQ(model->AddEntry(QStringLiteral("Road"), QString()), 0);
    // As kinds and details the reserved names are plain names.
    const int earth = FolderCodeOfName(db, 0, {}, QStringLiteral("Earth"));
    model->SetLevel(1);
    model->SetParent({earth, 0});
    EXPECT_EQ(model->AddEntry(QStringLiteral("photo"), QStringLiteral("フォト")), 0);
    model->SetLevel(2);
    // The kind photo was the first under this work type, so its code is 1.
    model->SetParent({earth, 1});
    EXPECT_EQ(model->AddEntry(QStringLiteral("DOC"), QStringLiteral("ドック")), 0);

    // Renames: its own name with another reading; another work type's name refused; a quote kept whole.
    model->SetLevel(0);
    model->SetParent({});
    // Only the case differs from the old name. The row itself has to be left out of the duplicate
    // check, or this would be refused.
    EXPECT_EQ(model->RenameEntry(QStringLiteral("Earth"), QStringLiteral("earth"), QStringLiteral("アース２")), 0);
    asked.clear();
    // Differs from Road only in case, so it clashes with that other row.
    EXPECT_EQ(model->RenameEntry(QStringLiteral("earth"), QStringLiteral("road"), QStringLiteral("ロード")), 1);
    EXPECT_EQ(asked.texts(), QStringList{QStringLiteral("同じ名前が既に存在しています。")});
    EXPECT_EQ(model->RenameEntry(QStringLiteral("earth"), QStringLiteral("photo"), QStringLiteral("フォト")), 1);
    // Pasted into an SQL text, the quotes would end the name early and the rest would become a
    // condition true for every row. The name must be stored as typed and touch only the one row.
    EXPECT_EQ(model->RenameEntry(QStringLiteral("Road"), QStringLiteral("Joe's' OR '1'='1"), QStringLiteral("ジョー")), 0);
    EXPECT_EQ(names(model->ListEntries(kAllKanaTab)),
              (QStringList{QStringLiteral("earth"), QStringLiteral("Joe's' OR '1'='1")}));
    // Looked up by the code from before the rename. The code must stay, because kinds and details
    // are tied to their work type by it. The reading also shows that the refused renames changed
    // nothing.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT folder1kana FROM tFolder1 WHERE code1 = %1").arg(earth)),
              QStringList{QStringLiteral("アース２")});
    EXPECT_EQ(FolderCodeOfName(db, 0, {}, QStringLiteral("earth")), earth);
    model->End(true);
    EXPECT_TRUE(faults.isEmpty());
}

// The test rows are inserted before show begins its transaction, so rolling back the showing
// leaves them in place.
TEST_F(KSSMaster, DeletingAWorkTypeTakesItsKindsAndDetailsAndCancelBringsThemBack)
{
    db->Execute(QStringLiteral("INSERT INTO tFolder1 VALUES (1, '土工', 'ドコウ'), (2, '舗装工', 'ホソウコウ')"));
    db->Execute(QStringLiteral("INSERT INTO tFolder2 VALUES (1, 1, '掘削工', ''), (2, 1, '路盤工', '')"));
    db->Execute(QStringLiteral("INSERT INTO tFolder3 VALUES (1, 1, 1, '掘削', ''), (2, 1, 1, '下層', '')"));
    const auto count = [&](const char *table) {
        return Column(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).value(0).toInt();
    };
    auto model = show(0);
    // No to either question deletes nothing.
    asked.answers << ui::Answer::No;
    EXPECT_FALSE(model->DeleteEntry(QStringLiteral("土工")));
    // Yes to the first question alone is not enough, and nothing may be deleted before the second
    // is answered.
    asked.answers << ui::Answer::Yes << ui::Answer::No;
    EXPECT_FALSE(model->DeleteEntry(QStringLiteral("土工")));
    EXPECT_EQ(count("tFolder1"), 2);
    asked.clear();
    asked.answers << ui::Answer::Yes << ui::Answer::Yes;
    EXPECT_TRUE(model->DeleteEntry(QStringLiteral("土工")));
    EXPECT_EQ(asked.texts(), (QStringList{QStringLiteral("'土工' を削除します。よろしいですか?"),
                                          QStringLiteral("この工種に含まれる種別、細別も一緒に削除されます。よろしいですか?")}));
    EXPECT_EQ(asked.requests[0].icon, ui::Icon::Warning);
    EXPECT_EQ(asked.requests[0].defaultButton, 1);
    // One row is left in each table, the one under work type 2. Both details have kind code 1, so
    // the delete has to go by the work type code as well.
    EXPECT_EQ(count("tFolder1"), 1);
    EXPECT_EQ(count("tFolder2"), 1);
    EXPECT_EQ(count("tFolder3"), 1);
    // Ends the showing as Cancel does, and the counts go back to 2 on all three levels.
    model->End(false);
    EXPECT_EQ(count("tFolder1"), 2);
    EXPECT_EQ(count("tFolder2"), 2);
    EXPECT_EQ(count("tFolder3"), 2);

    // A kind goes with its details; a detail alone without a second question.
    model = show(1, {2, 0});
    asked.clear();
    asked.answers << ui::Answer::Yes << ui::Answer::Yes;
    // Takes the detail 2.1.1 along but must spare 1.1.1, which has the same kind code. The delete
    // of 掘削 below works only if it is still there.
    EXPECT_TRUE(model->DeleteEntry(QStringLiteral("路盤工")));
    EXPECT_EQ(asked.texts().value(1), QStringLiteral("この種別に含まれる細別も一緒に削除されます。よろしいですか?"));
    model->SetLevel(2);
    model->SetParent({1, 1});
    asked.clear();
    // A single Yes is enough, since nothing lies below a detail.
    asked.answers << ui::Answer::Yes;
    EXPECT_TRUE(model->DeleteEntry(QStringLiteral("掘削")));
    EXPECT_EQ(asked.requests.size(), 1);
    model->End(true);
    EXPECT_EQ(count("tFolder2"), 1);
    EXPECT_EQ(count("tFolder3"), 0);
    EXPECT_EQ(db->GetWorkspace()->TransactionDepth(), 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A reading belongs to the tab of its first kana. Voiced and small kana count with their plain
// form, and so do hiragana and half-width katakana: ボウ, ポンプ, ぱいぷ and ﾎｿｳ all go to tab 5 with ハシ.
TEST_F(KSSMaster, EachKanaTabListsEveryKanaOfItsRow)
{
    const struct
    {
        const char *kana;
        // -1 marks readings that no row tab lists, the empty one and the Latin one. They are found
        // only on the tab for all.
        int tab;
    } entries[] = {{"アース", 0}, {"ヴィラ", 0}, {"ガス", 1}, {"ヶ所", 1}, {"ゾーン", 2}, {"ッテ", 3}, {"ノ", 4},
                   {"ハシ", 5}, {"ボウ", 5}, {"ポンプ", 5}, {"ぱいぷ", 5}, {"ﾎｿｳ", 5}, {"モ", 6}, {"ャ", 7},
                   {"ロ", 8}, {"ヲ", 9}, {"ン", 9}, {"", -1}, {"ABC", -1}};
    auto model = show(0);
    asked.answers << ui::Answer::Yes; // the one empty reading is asked about
    int n = 0;
    for (const auto &e : entries)
        ASSERT_EQ(model->AddEntry(QStringLiteral("n%1").arg(++n), QString::fromUtf8(e.kana)), 0) << e.kana;
    for (int tab = 0; tab < kAllKanaTab; ++tab) {
        QStringList want;
        // Counts through the entries again to rebuild the names given above. Tab 1, for example,
        // wants n3 and n4, for ガス and ヶ所.
        n = 0;
        for (const auto &e : entries) {
            ++n;
            if (e.tab == tab)
                want << QStringLiteral("n%1").arg(n);
        }
        // Both lists are sorted as text, because only membership of a tab is checked here and not
        // the order of display.
        QStringList got = names(model->ListEntries(tab));
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << QString::fromUtf16(KanaTabs()[std::size_t(tab)].caption).toStdString();
    }
    // The tab for all has to hold the two entries that are on no other tab as well.
    EXPECT_EQ(model->ListEntries(kAllKanaTab).size(), int(std::size(entries)));
}

} // namespace
