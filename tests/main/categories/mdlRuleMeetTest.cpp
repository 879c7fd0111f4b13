// The meeting records on a real project: delete with its question, renumbering of ids, serial texts
// and links, type nodes per index standard, grid saves, drawing and photo links, PhotoRen.log, and
// the new records the commands make by meeting type.
#include "CivilDocumentsFixture.h"

#include "categories/mdlRuleMeet.h"
#include "common/CString.h"
#include "database/mdlDTDB.h"
#include "platform/dao/Dao.h"

#include <QDateTime>
#include <QFileInfo>
#include <functional>
#include <utility>

using namespace dt;

namespace DT_FILE_LOCAL {

class Meet : public test::CivilDocuments
{
protected:
    void addMeetings(const QStringList &names, int type = 3)
    {
        for (const QString &name : names)
            ASSERT_TRUE(NewMeet(ui::Seam(), type, name).Changed());
    }

    void addPhotoLink(int linkId, const QString &serial)
    {
        const int id = rows(QStringLiteral("SELECT COUNT(*) FROM tMEET_REFERRER_PHOTO")).first().first().toInt() + 1;
        exec(QStringLiteral("INSERT INTO tMEET_REFERRER_PHOTO (ReferrerID, LinkID, SerialNo, vno) VALUES (?, ?, ?, ?)"),
             {id, linkId, serial, id});
    }

    QString photoLog() const { return folder + QStringLiteral("/PhotoRen.log"); }
    // The list written again with the given modification time, as a copy left behind would stand.
    void writePhotoLogAt(const QByteArray &bytes, const QDateTime &time) const
    {
        test::WriteFile(photoLog(), bytes);
        QFile file(photoLog());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    static QStringList links() { return column(QStringLiteral("SELECT SerialNo FROM tMEET_REFERRER_PHOTO ORDER BY vno")); }
    // Photo 1 removed, photo 2 moved up into its place: applied twice, the moved link would go.
    const QByteArray removedFirst = QByteArray::fromHex("01000000000000000200000001000000");
    // Meeting A with photo links 1 to 3 and `removedFirst` applied to them once: when it was written.
    QDateTime applyRemovedFirst()
    {
        addMeetings({QStringLiteral("A")});
        for (const char *serial : {"1", "2", "3"})
            addPhotoLink(1, QLatin1String(serial));
        test::WriteFile(photoLog(), removedFirst);
        const QDateTime written = QFileInfo(photoLog()).lastModified();
        ApplyPhotoRenameLog();
        EXPECT_EQ(links(), (QStringList{"1", "3"}));
        return written;
    }
};

TEST_F(Meet, DeletingAskedAboutItsFilesClosesTheGapAndCarriesFilesReserveAndLinksAlong)
{
    addMeetings({QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
    exec(QStringLiteral("INSERT INTO tMEET_ORGFILES (ID, MeetID, FileName, vno) VALUES (1, 2, 'a.pdf', 1), "
                        "(2, 2, 'b.pdf', 2), (3, 3, 'c.pdf', 1)"));
    for (const char *name : {"a.pdf", "b.pdf", "c.pdf"})
        projectFile(QStringLiteral("MEET\\ORG"), QLatin1String(name));
    exec(QStringLiteral("INSERT INTO tMEET_RESERVE (ID, MeetID, Reserve, vno) VALUES (1, 3, 'r', 1)"));
    addPhotoLink(2, QStringLiteral("99"));
    addPhotoLink(3, QStringLiteral("12"));
    exec(QStringLiteral("UPDATE tMEET SET LowerSerialNo='2' WHERE meetid=1"));
    exec(QStringLiteral("UPDATE tMEET SET UpperSerialNo='4' WHERE meetid=5"));

    answers.answer(ui::Answer::No);
    announced.clear();
    EXPECT_FALSE(DeleteMeet(ui::Seam(), 2).Changed());
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(column(QStringLiteral("SELECT meetname FROM tMEET ORDER BY meetid")).size(), 5);

    answers.answer(ui::Answer::Yes);
    const RecordChange deleted = DeleteMeet(ui::Seam(), 2);
    ASSERT_EQ(deleted.kind, RecordChange::Kind::Deleted);
    const ui::MessageRequest &asked = answers.messages.last();
    EXPECT_EQ(asked.text, QStringLiteral("選択された打合せ簿 'X' を削除してもよろしいですか?\r\n\r\n"
                                         "(この打合せ簿に関連付けられた 2 個のファイルはごみ箱へ移動します。)"));
    EXPECT_EQ(asked.title, QStringLiteral("削除確認"));
    EXPECT_EQ(asked.icon, ui::Icon::Warning);
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, 1);

    EXPECT_EQ(column(QStringLiteral("SELECT meetname FROM tMEET ORDER BY meetid")),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}));
    for (const QVariantList &r : rows(QStringLiteral("SELECT meetid, serialno, vno, DrawLinkID, PhotoLinkID FROM tMEET"))) {
        EXPECT_EQ(r[1].toString(), r[0].toString());
        for (int i = 2; i < 5; ++i)
            EXPECT_EQ(r[i].toInt(), r[0].toInt());
    }
    EXPECT_EQ(column(QStringLiteral("SELECT MeetID FROM tMEET_ORGFILES")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(column(QStringLiteral("SELECT MeetID FROM tMEET_RESERVE")), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/MEET/ORG/a.pdf")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/MEET/ORG/b.pdf")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/MEET/ORG/c.pdf")));
    // The links followed C to id 2; X's links went with X.
    EXPECT_EQ(GetMeetPhotoLinkText(2), QStringLiteral("12"));
    EXPECT_EQ(column(QStringLiteral("SELECT SerialNo FROM tMEET_REFERRER_PHOTO")), QStringList{QStringLiteral("12")});
    // The text that named X is emptied; the one that named D (4) now names it as 3.
    EXPECT_EQ(GetMeetLowerSerialNo(1), QString());
    EXPECT_EQ(GetMeetUpperSerialNo(4), QStringLiteral("3"));

    // The views learn which record went and which took new ids, shown in the serial-number column.
    EXPECT_EQ(deleted.record.recordId, 2);
    EXPECT_EQ(deleted.moved, (std::map<int, int>{{3, 2}, {4, 3}, {5, 4}}));
    EXPECT_EQ(deleted.numberKey, QStringLiteral("serialno"));
    EXPECT_EQ(deleted.numberWidth, 4);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].moved, deleted.moved);
    const Documents nodes = GetMeetNodes(3);
    EXPECT_EQ(keysOf(nodes), (QStringList{"dirmeet1", "dirmeet2", "dirmeet3", "dirmeet4"}));
    EXPECT_EQ(nodes.Item(2)->Text, QStringLiteral("C"));
    const ListContent list = FillMeetList(0);
    EXPECT_EQ(rowKeys(list), (QStringList{"docmeet1", "docmeet2", "docmeet3", "docmeet4"}));
    EXPECT_EQ(text(list, list.rows[2], QStringLiteral("serialno")), QStringLiteral("   3"));
}

// The list reads only what it shows and counts the files of all records at once: each row is the
// one the record answers alone, with its own number of files.
TEST_F(Meet, ListRowsMatchTheRecordsOwnRowsWithTheirFileCounts)
{
    addMeetings({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    addMeetings({QStringLiteral("D")}, 1);
    exec(QStringLiteral("UPDATE tMEET SET maker='M', issuedate='2006-04-01' WHERE meetid=2"));
    exec(QStringLiteral("INSERT INTO tMEET_ORGFILES (ID, MeetID, FileName, vno) VALUES (1, 3, 'a.pdf', 1), "
                        "(2, 3, 'b.pdf', 2), (3, 1, 'c.pdf', 1)"));
    const ListContent list = FillMeetList(0);
    ASSERT_EQ(list.rows.size(), 4u);
    QStringList counts;
    for (const ListRow &row : list.rows) {
        SCOPED_TRACE(row.key.toStdString());
        counts << text(list, row, QStringLiteral("filecount"));
        const std::optional<ListRow> alone = RefreshMeetListItem(row.ref.recordId);
        ASSERT_TRUE(alone.has_value());
        EXPECT_EQ(row.texts, alone->texts);
        EXPECT_EQ(row.ref, alone->ref);
    }
    EXPECT_EQ(counts, (QStringList{"1", "0", "2", "0"}));
    EXPECT_NE(list.rows[3].ref.scope.selector, list.rows[0].ref.scope.selector);
}

TEST_F(Meet, PhotoRenumberingListIsAppliedInFileOrderAndRemoved)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList serials;
    };
    const Case cases[] = {
        {"(5, 8) and (7, 0)", QByteArray::fromHex("05000000080000000700000000000000"), {"8", "9"}},
        {"12 bytes", QByteArray::fromHex("050000000800000007000000"), {"5", "7", "9"}},
        {"invalid first record", QByteArray::fromHex("00000000050000000500000008000000"), {"5", "7", "9"}},
        {"stops at an invalid record", QByteArray::fromHex("05000000080000000700000080969800"), {"8", "7", "9"}},
    };
    addMeetings({QStringLiteral("A")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM tMEET_REFERRER_PHOTO"));
        for (const char *serial : {"5", "7", "9"})
            addPhotoLink(1, QLatin1String(serial));
        test::WriteFile(photoLog(), c.bytes);
        ApplyPhotoRenameLog();
        EXPECT_EQ(column(QStringLiteral("SELECT SerialNo FROM tMEET_REFERRER_PHOTO ORDER BY vno")), c.serials);
        EXPECT_FALSE(QFile::exists(photoLog()));
    }
}

TEST_F(Meet, PhotoRenumberingListThatFailsIsRolledBackAndKept)
{
    addMeetings({QStringLiteral("A")});
    for (const char *serial : {"5", "7"})
        addPhotoLink(1, QLatin1String(serial));
    exec(QStringLiteral("CREATE TRIGGER keep_links BEFORE DELETE ON tMEET_REFERRER_PHOTO BEGIN SELECT RAISE(ABORT, 'busy'); END"));
    test::WriteFile(photoLog(), QByteArray::fromHex("05000000080000000700000000000000"));
    ApplyPhotoRenameLog();
    EXPECT_EQ(column(QStringLiteral("SELECT SerialNo FROM tMEET_REFERRER_PHOTO ORDER BY vno")),
              (QStringList{QStringLiteral("5"), QStringLiteral("7")}));
    EXPECT_TRUE(QFile::exists(photoLog()));
}

TEST_F(Meet, PhotoRenumberingListLeftBehindAfterItsCommitIsNotAppliedAgain)
{
    const QDateTime written = applyRemovedFirst();
    ASSERT_FALSE(HasFailure());

    // A stop after the commit and before the removal: the untouched list is still there at the next open.
    writePhotoLogAt(removedFirst, written);
    CloseProjectDB();
    ASSERT_TRUE(OpenProjectDB(folder));
    ApplyPhotoRenameLog();
    EXPECT_EQ(links(), (QStringList{"1", "3"}));
    EXPECT_FALSE(QFile::exists(photoLog()));

    // The application writes the same records anew (the new photo 1 removed too), then another list.
    writePhotoLogAt(removedFirst, written.addSecs(5));
    ApplyPhotoRenameLog();
    EXPECT_EQ(links(), (QStringList{"3"}));
    test::WriteFile(photoLog(), QByteArray::fromHex("0300000007000000"));
    ApplyPhotoRenameLog();
    EXPECT_EQ(links(), (QStringList{"7"}));
    EXPECT_FALSE(QFile::exists(photoLog()));
}

// Another program holds the project as this one comes to apply the list: a copy of a list this one
// applied before still stands (the other program applied it too and has not removed it yet). While
// this one waits, the other program removes it and the application writes the next list. The list
// applied is the one found once the project is held: the next list is applied, not removed unread,
// and the one applied before is not applied again.
TEST_F(Meet, PhotoRenumberingListIsTheOneFoundOnceTheProjectIsHeld)
{
    const QDateTime written = applyRemovedFirst();
    ASSERT_FALSE(HasFailure());
    writePhotoLogAt(removedFirst, written);

    dao::WorkspacePtr other = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    dao::DatabasePtr shared = other->OpenDatabase(folder + QStringLiteral("/index.dt"), false, false,
                                                  QStringLiteral("MS Access;pwd="));
    other->BeginTrans();
    shared->BeginWriting();
    std::function<void()> whileWaiting = [&] {
        QFile::remove(photoLog());
        test::WriteFile(photoLog(), QByteArray::fromHex("0300000007000000"));
        other->Rollback();
    };
    dao::DBEngine::setBusyWaitHook([&](bool waiting) {
        if (waiting && whileWaiting)
            std::exchange(whileWaiting, nullptr)();
    });
    ApplyPhotoRenameLog();
    dao::DBEngine::setBusyWaitHook(nullptr);
    EXPECT_FALSE(whileWaiting) << "the other program's hold was never waited for";
    EXPECT_EQ(links(), (QStringList{"1", "7"}));
    EXPECT_FALSE(QFile::exists(photoLog()));
}

// The application writes its next list just as this program has committed the one it applied: the
// next list is not removed with it, and the next selection applies it.
TEST_F(Meet, PhotoRenumberingListWrittenJustAfterTheCommitStaysForTheNextSelection)
{
    addMeetings({QStringLiteral("A")});
    for (const char *serial : {"5", "7"})
        addPhotoLink(1, QLatin1String(serial));
    test::WriteFile(photoLog(), QByteArray::fromHex("0500000008000000"));
    DatabaseHooks hooks;
    bool next = false;
    hooks.transactionsEnded = [&](bool) {
        if (!std::exchange(next, true))
            test::WriteFile(photoLog(), QByteArray::fromHex("0700000009000000"));
    };
    SetDatabaseHooks(hooks);
    ApplyPhotoRenameLog();
    SetDatabaseHooks({});
    ASSERT_TRUE(next);
    EXPECT_EQ(links(), (QStringList{"8", "7"}));
    ASSERT_TRUE(QFile::exists(photoLog()));
    ApplyPhotoRenameLog();
    EXPECT_EQ(links(), (QStringList{"8", "9"}));
    EXPECT_FALSE(QFile::exists(photoLog()));
}

TEST_F(Meet, RenumberingSwapsRecordsWithTheirSerialTextsAndLinks)
{
    addMeetings({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    exec(QStringLiteral("UPDATE tMEET SET UpperSerialNo='1', LowerSerialNo='2' WHERE meetid=3"));
    exec(QStringLiteral("UPDATE tMEET SET UpperSerialNo='2' WHERE meetid=1"));
    addPhotoLink(1, QStringLiteral("11"));
    addPhotoLink(2, QStringLiteral("22"));

    const RecordChange renumbered = RenumberMeet(ui::Seam(), {0, 2, 1, 3});
    EXPECT_EQ(renumbered.kind, RecordChange::Kind::Renumbered);
    EXPECT_EQ(renumbered.moved, (std::map<int, int>{{1, 2}, {2, 1}}));
    EXPECT_TRUE(renumbered.showRecord);

    EXPECT_EQ(column(QStringLiteral("SELECT meetname FROM tMEET ORDER BY meetid")),
              (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(GetMeetUpperSerialNo(3), QStringLiteral("2"));
    EXPECT_EQ(GetMeetLowerSerialNo(3), QStringLiteral("1"));
    EXPECT_EQ(GetMeetUpperSerialNo(2), QStringLiteral("1"));
    EXPECT_EQ(GetMeetPhotoLinkText(1), QStringLiteral("22"));
    EXPECT_EQ(GetMeetPhotoLinkText(2), QStringLiteral("11"));
    EXPECT_TRUE(rows(QStringLiteral("SELECT meetid FROM tMEET WHERE flags1<>0 OR serialno<>CAST(meetid AS TEXT)")).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT ReferrerID FROM tMEET_REFERRER_PHOTO WHERE flags1<>0")).isEmpty());
    EXPECT_EQ(GetMeetNodes(0).Item(1)->Text, QStringLiteral("B"));
    const std::optional<ListRow> first = RefreshMeetListItem(1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->texts.value(MeetListLayout().IndexOf(QStringLiteral("meetname"))), QStringLiteral("B"));
}

TEST_F(Meet, TypeNodesFollowTheIndexStandard)
{
    const RecordChange presented = NewMeet(ui::Seam(), 5, QStringLiteral("P"));
    const RecordChange other = NewMeet(ui::Seam(), 0, QStringLiteral("N"));
    // Each new record comes with its node's folder and the scope of the type folder that lists it.
    EXPECT_EQ(presented.folderKey, QStringLiteral("meet_teiji"));
    EXPECT_EQ(presented.record.scope.selector, 5);
    EXPECT_EQ(presented.nodeText, QStringLiteral("P"));
    EXPECT_EQ(other.folderKey, QStringLiteral("meet_etc"));
    EXPECT_EQ(other.record.scope.selector, -1);
    ASSERT_TRUE(other.row.has_value());
    EXPECT_EQ(other.row->ref, other.record);
    EXPECT_EQ(keysOf(GetMeetNodes(5)), QStringList{QStringLiteral("dirmeet1")});
    EXPECT_EQ(keysOf(GetMeetNodes(-1)), QStringList{QStringLiteral("dirmeet2")});
    EXPECT_EQ(column(QStringLiteral("SELECT meettypename FROM tMEET ORDER BY meetid")),
              (QStringList{QStringLiteral("提示"), QString()}));
    EXPECT_EQ(CountMeetItems(5), 1);
    EXPECT_EQ(CountMeetItems(-1), 1);

    // Under the agricultural standards 提示 is one of the others.
    useIndexRule(10);
    EXPECT_EQ(CountMeetItems(-1), 2);
    EXPECT_EQ(keysOf(GetMeetNodes(-1)), (QStringList{QStringLiteral("dirmeet1"), QStringLiteral("dirmeet2")}));
    EXPECT_EQ(RefreshMeetListItem(1)->ref.scope.selector, -1);
    // A changed type moves the record's node to the folder of the type (row 3 under these standards).
    announced.clear();
    const GridSave saved = SaveMeetGrid(ui::Seam(), 1, 3, QStringLiteral("協議"));
    EXPECT_FALSE(saved.refused);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].kind, RecordChange::Kind::Edited);
    EXPECT_EQ(announced[0].folderKey, QStringLiteral("meet_kyogi"));
    EXPECT_EQ(announced[0].record.scope.selector, 3);
    EXPECT_EQ(announced[0].nodeText, QStringLiteral("P"));
    EXPECT_EQ(keysOf(GetMeetNodes(3)), QStringList{QStringLiteral("dirmeet1")});
}

TEST_F(Meet, GridRowsSaveFieldsPhotoLinksAndReserveLines)
{
    addMeetings({QStringLiteral("A")});
    const GridContent grid = FillMeetGrid(1);
    ASSERT_TRUE(grid.exists);
    EXPECT_EQ(grid.base, 11000);
    ASSERT_EQ(grid.values.size(), 16);
    EXPECT_EQ(grid.values[4], QStringLiteral("A"));
    EXPECT_TRUE(grid.hints.value(4).startsWith(QStringLiteral("打合せ簿情報: 打合せ簿名称") + QChar(0) +
                                                QStringLiteral("※全角文字／半角英数字\n※127 文字以内")));
    EXPECT_FALSE(FillMeetGrid(9).exists);

    const GridSave photos = SaveMeetGrid(ui::Seam(), 1, 7, QStringLiteral(" 12 , ,34"));
    EXPECT_EQ(photos.value, QStringLiteral("12, 34"));
    EXPECT_EQ(column(QStringLiteral("SELECT vno || ':' || SerialNo FROM tMEET_REFERRER_PHOTO WHERE LinkID=1 ORDER BY vno")),
              (QStringList{QStringLiteral("1:12"), QStringLiteral("2:34")}));

    const GridSave reserve = SaveMeetGrid(ui::Seam(), 1, 15, QStringLiteral("a\r\n\r\nb"));
    EXPECT_EQ(reserve.value, QStringLiteral("a\r\nb"));
    EXPECT_EQ(column(QStringLiteral("SELECT vno || ':' || Reserve FROM tMEET_RESERVE WHERE MeetID=1 ORDER BY vno")),
              (QStringList{QStringLiteral("1:a"), QStringLiteral("2:b")}));

    SetConversionPending(false);
    announced.clear();
    const GridSave name = SaveMeetGrid(ui::Seam(), 1, 4, QString(150, QChar(0x3042))); // 300 bytes
    EXPECT_FALSE(name.refused);
    EXPECT_EQ(codepage::ByteLength(name.value), 254);
    EXPECT_TRUE(IsConversionPending());
    EXPECT_EQ(column(QStringLiteral("SELECT meetname FROM tMEET WHERE meetid=1")), QStringList{name.value});
    EXPECT_TRUE(GetCandidateList(7, QStringLiteral("|")).contains(name.value));
    // The list row and the node show the name as stored.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].nodeText, name.value);
    ASSERT_TRUE(announced[0].row.has_value());
    EXPECT_EQ(announced[0].row->key, QStringLiteral("docmeet1"));
    EXPECT_EQ(announced[0].row->texts.value(0), name.value);

    EXPECT_TRUE(SetMeetGridComboList(4).contains(name.value));
    EXPECT_EQ(SetMeetGridComboList(10), QStringLiteral("..."));
    EXPECT_EQ(SetMeetGridComboList(0), QString());

    // The drawing links are stored by their own dialog: the row saves nothing and tells nothing.
    announced.clear();
    EXPECT_FALSE(SaveMeetGrid(ui::Seam(), 1, 6, QStringLiteral("x")).refused);
    EXPECT_TRUE(announced.empty());
}

TEST_F(Meet, DrawingLinksAreKeptInOrderAndShownByOutputName)
{
    const struct
    {
        const char *key;
        int type, id;
    } keys[] = {{"1.27", 1, 27}, {"2.3", 2, 3}, {"12", 0, 0}, {"", 0, 0}};
    for (const auto &k : keys) {
        EXPECT_EQ(GetDrawLinkZumenType(QLatin1String(k.key)), k.type) << k.key;
        EXPECT_EQ(GetDrawLinkZumenID(QLatin1String(k.key)), k.id) << k.key;
    }
    EXPECT_EQ(MakeDrawLinkKey(2, 15), QStringLiteral("2.15"));

    addMeetings({QStringLiteral("A"), QStringLiteral("B")});
    exec(QStringLiteral("INSERT INTO tDRAWING_S (zumenid, OutputFileName) VALUES (27, 'D0027.P21')"));
    exec(QStringLiteral("INSERT INTO tDRAWING_F (zumenid, OutputFileName) VALUES (3, 'F0003.P21')"));
    CString links;
    links.Add(QStringLiteral("2.3"));
    links.Add(QStringLiteral("1.27"));
    ASSERT_TRUE(SaveMeetDrawLinks(1, &links));
    const auto read = GetMeetDrawLinks(1);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->Count(), 2);
    EXPECT_EQ(read->Item(1), QStringLiteral("2.3"));
    EXPECT_EQ(read->Item(2), QStringLiteral("1.27"));
    EXPECT_EQ(GetMeetDrawLinkText(1), QStringLiteral("F0003.P21, D0027.P21"));

    CString none;
    EXPECT_TRUE(SaveMeetDrawLinks(1, &none));
    EXPECT_EQ(GetMeetDrawLinks(1)->Count(), 0);

    exec(QStringLiteral("UPDATE tMEET SET DrawLinkID=NULL WHERE meetid=2"));
    EXPECT_FALSE(SaveMeetDrawLinks(2, &links));
    EXPECT_FALSE(GetMeetDrawLinks(2).has_value());
    EXPECT_FALSE(GetMeetDrawLinks(9).has_value());
}

TEST_F(Meet, NewRecordNeverTakesLinkKeysOrLinkRowsOfAnother)
{
    addMeetings({QStringLiteral("A"), QStringLiteral("B")});
    // An older project: B's link key is not its id, and rows of a long-deleted record linger.
    exec(QStringLiteral("UPDATE tMEET SET DrawLinkID=3, PhotoLinkID=3 WHERE meetid=2"));
    addPhotoLink(3, QStringLiteral("30"));
    addPhotoLink(7, QStringLiteral("70"));

    const std::int32_t id = NewMeet(ui::Seam(), 1, QString()).record.recordId;
    ASSERT_EQ(id, 3);
    const auto keys = rows(QStringLiteral("SELECT DrawLinkID, PhotoLinkID, meetname FROM tMEET WHERE meetid=3")).first();
    EXPECT_EQ(keys[0].toInt(), 8);
    EXPECT_EQ(keys[1].toInt(), 8);
    EXPECT_EQ(keys[2].toString(), QStringLiteral("新しい打合せ簿3"));
    EXPECT_EQ(GetMeetPhotoLinkText(2), QStringLiteral("30"));
    EXPECT_EQ(GetMeetPhotoLinkText(3), QString());

    ASSERT_EQ(NewMeet(ui::Seam(), 1, QString()).record.recordId, 4);
    // Key 4 is free; nothing lingers under it.
    EXPECT_EQ(rows(QStringLiteral("SELECT DrawLinkID FROM tMEET WHERE meetid=4")).first().first().toInt(), 4);
}

TEST_F(Meet, CommandsMakeRecordsOfTheSelectedTypeAndTheFirstFileNamesAndDatesOne)
{
    CategoryModule &meet = module(category::Meet);
    // A new title on a type folder, on a record node under 提示 (beside it), and on "meet" itself.
    const RecordChange onFolder = meet.NewRecord(NodeItem(QStringLiteral("meet_kyogi"), QStringLiteral("meet")));
    const RecordChange beside = meet.NewRecord(NodeItem(QStringLiteral("dirmeet1"), QStringLiteral("meet_teiji")));
    const RecordChange untyped = meet.NewRecord(NodeItem(QStringLiteral("meet"), QStringLiteral("root")));
    EXPECT_EQ(onFolder.folderKey, QStringLiteral("meet_kyogi"));
    EXPECT_EQ(beside.folderKey, QStringLiteral("meet_teiji"));
    EXPECT_EQ(untyped.folderKey, QStringLiteral("meet_etc"));
    EXPECT_EQ(column(QStringLiteral("SELECT meetid || ':' || meettypename || ':' || meetname FROM tMEET ORDER BY meetid")),
              (QStringList{"1:協議:新しい打合せ簿1", "2:提示:新しい打合せ簿2", "3::新しい打合せ簿3"}));
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[2].kind, RecordChange::Kind::Added);
    EXPECT_TRUE(meet.NewRecord(CategoryItem{}).kind == RecordChange::Kind::None);

    // The tree focused on 指示: the file makes a new record named after it, dated by its last write.
    const QString scratch = test::NewScratchFolder(QStringLiteral("src"));
    const QString minutes = test::WriteFile(scratch + QStringLiteral("/議事録.pdf"), "pdf");
    {
        QFile f(minutes);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime(QDate(2006, 4, 1), QTime(10, 0)), QFileDevice::FileModificationTime);
    }
    AddFilesRequest request;
    request.node = NodeItem(QStringLiteral("meet_shiji"), QStringLiteral("meet"));
    request.files = {minutes};
    const RecordChange made = meet.AddFiles(request);
    ASSERT_EQ(made.kind, RecordChange::Kind::Added);
    EXPECT_EQ(made.record.recordId, 4);
    EXPECT_EQ(made.nodeText, QStringLiteral("議事録"));
    ASSERT_TRUE(made.row.has_value());
    EXPECT_EQ(made.row->texts.value(MeetListLayout().IndexOf(QStringLiteral("filecount"))), QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("SELECT meettypename || ':' || issuedate || ':' || acceptdate || ':' || "
                                    "IFNULL(completedate, '') FROM tMEET WHERE meetid=4")),
              QStringList{"指示:2006-04-01:2006-04-01:"});
    EXPECT_EQ(column(QStringLiteral("SELECT MeetID || ':' || FileName FROM tMEET_ORGFILES")), QStringList{"4:議事録.pdf"});

    // A row of the folder selected outside the tree: the files join that record, the first selected.
    request.rowCase = true;
    request.row = RowItem(request.node, QStringLiteral("docmeet4"));
    request.files = {test::WriteFile(scratch + QStringLiteral("/a.doc"), "a"), test::WriteFile(scratch + QStringLiteral("/b.doc"), "b")};
    const RecordChange joined = meet.AddFiles(request);
    ASSERT_EQ(joined.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(joined.record.recordId, 4);
    EXPECT_EQ(joined.selectFileId, 2);
    EXPECT_EQ(joined.row->texts.value(MeetListLayout().IndexOf(QStringLiteral("filecount"))), QStringLiteral("3"));

    // A record node takes the files whatever has the focus.
    request = AddFilesRequest{};
    request.node = NodeItem(QStringLiteral("dirmeet1"), QStringLiteral("meet_kyogi"));
    request.files = {test::WriteFile(scratch + QStringLiteral("/c.doc"), "c")};
    EXPECT_EQ(meet.AddFiles(request).record.recordId, 1);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM tMEET WHERE meetid>4")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT MeetID FROM tMEET_ORGFILES ORDER BY ID")), (QStringList{"4", "4", "4", "1"}));
}

} // namespace
