// The meeting records on a real project: delete with its question, renumbering of ids, serial texts
// and links, type nodes per index standard, grid saves, drawing and photo links, and PhotoRen.log.
#include "CivilDocumentsFixture.h"

#include "categories/mdlRuleMeet.h"
#include "common/CString.h"

using namespace dt;

namespace {

// Checks the meeting functions against real project databases, comparing what they leave in the
// tables, the folder tree, the list, the grid and the project folder. A test adds meetings through
// the code under test, then plants file rows, links or serial texts with plain SQL, calls one
// operation and reads the results back. Ids run from 1 without gaps, so expected values follow
// from the order of creation. Where a list view takes part it has to be filled before the
// operation, because the operation updates the rows already there.
class Meet : public test::CivilDocuments
{
protected:
    // Meetings get the ids 1, 2, 3 and so on in the order of the names. A failed ASSERT leaves
    // this helper but not the test that called it. The default type puts the nodes under
    // "meet_kyogi".
    void addMeetings(const QStringList &names, int type = 3)
    {
        for (const QString &name : names)
            ASSERT_GT(NewMeet(type, &tree, nullptr, name), 0);
    }

    void addPhotoLink(int linkId, const QString &serial)
    {
        // Row count plus one gives a free id as long as rows are not removed singly. The same
        // number goes into vno, so ordering by vno returns the links in the order they were added,
        // across all link ids.
        const int id = rows(QStringLiteral("SELECT COUNT(*) FROM tMEET_REFERRER_PHOTO")).first().first().toInt() + 1;
        exec(QStringLiteral("INSERT INTO tMEET_REFERRER_PHOTO (ReferrerID, LinkID, SerialNo, vno) VALUES (?, ?, ?, ?)"),
             {id, linkId, serial, id});
    }

    QString photoLog() const { return folder + QStringLiteral("/PhotoRen.log"); }
};

// Meeting 2 of five is removed, so the old ids 3, 4 and 5 become 2, 3 and 4. Everything that
// refers to a meeting by number has to make the same move, or files and links would end up with a
// neighbour.
TEST_F(Meet, DeletingAskedAboutItsFilesClosesTheGapAndCarriesFilesReserveAndLinksAlong)
{
    addMeetings({QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
    // Two files belong to X, which goes, and one to C, which stays. This tells removal apart from
    // renumbering in the same table.
    exec(QStringLiteral("INSERT INTO tMEET_ORGFILES (ID, MeetID, FileName, vno) VALUES (1, 2, 'a.pdf', 1), "
                        "(2, 2, 'b.pdf', 2), (3, 3, 'c.pdf', 1)"));
    for (const char *name : {"a.pdf", "b.pdf", "c.pdf"})
        projectFile(QStringLiteral("MEET\\ORG"), QLatin1String(name));
    exec(QStringLiteral("INSERT INTO tMEET_RESERVE (ID, MeetID, Reserve, vno) VALUES (1, 3, 'r', 1)"));
    addPhotoLink(2, QStringLiteral("99"));
    addPhotoLink(3, QStringLiteral("12"));
    // A names X as its lower serial and E names D as its upper one: one reference loses its
    // target, the other has its target renumbered.
    exec(QStringLiteral("UPDATE tMEET SET LowerSerialNo='2' WHERE meetid=1"));
    exec(QStringLiteral("UPDATE tMEET SET UpperSerialNo='4' WHERE meetid=5"));
    FillMeetList(&list, 0);

    // Answering No has to leave all five records in place and return false, so that a caller can
    // tell that nothing was deleted.
    answers.answer(ui::Answer::No);
    EXPECT_FALSE(DeleteMeet(2, &tree, &list));
    EXPECT_EQ(column(QStringLiteral("SELECT meetname FROM tMEET ORDER BY meetid")).size(), 5);

    answers.answer(ui::Answer::Yes);
    ASSERT_TRUE(DeleteMeet(2, &tree, &list));
    // This is a reference into the message list, so it is read before another message can be
    // added.
    const ui::MessageRequest &asked = answers.messages.last();
    // The count is 2 because a.pdf and b.pdf are X's files on disk; c.pdf belongs to C and is left
    // out.
    EXPECT_EQ(asked.text, QStringLiteral("選択された打合せ簿 'X' を削除してもよろしいですか?\r\n\r\n"
                                         "(この打合せ簿に関連付けられた 2 個のファイルはごみ箱へ移動します。)"));
    EXPECT_EQ(asked.title, QStringLiteral("削除確認"));
    EXPECT_EQ(asked.icon, ui::Icon::Warning);
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, 1);

    EXPECT_EQ(column(QStringLiteral("SELECT meetname FROM tMEET ORDER BY meetid")),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}));
    // Serial number, order number and both link keys equal the id again after the gap is closed.
    // For C, all of them go from 3 to 2.
    for (const QVariantList &r : rows(QStringLiteral("SELECT meetid, serialno, vno, DrawLinkID, PhotoLinkID FROM tMEET"))) {
        EXPECT_EQ(r[1].toString(), r[0].toString());
        for (int i = 2; i < 5; ++i)
            EXPECT_EQ(r[i].toInt(), r[0].toInt());
    }
    // One row is left, the one for c.pdf, and its meeting id went from 3 to 2. The reserve line of
    // C makes the same step.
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

    // The views have to carry the new keys too, since a node still keyed by an old id would open
    // the wrong meeting.
    const QStringList nodes = {QStringLiteral("dirmeet1"), QStringLiteral("dirmeet2"), QStringLiteral("dirmeet3"),
                               QStringLiteral("dirmeet4")};
    EXPECT_EQ(childKeys(QStringLiteral("meet_kyogi")), nodes);
    EXPECT_EQ(rowKeys(), (QStringList{QStringLiteral("docmeet1"), QStringLiteral("docmeet2"), QStringLiteral("docmeet3"),
                                      QStringLiteral("docmeet4")}));
    EXPECT_EQ(FindNodeByKey(&tree, QStringLiteral("dirmeet2"))->text(0), QStringLiteral("C"));
    EXPECT_EQ(ListRowText(FindListRow(&list, QStringLiteral("docmeet3")), &list, QStringLiteral("serialno")),
              QStringLiteral("3"));
}

// Each case starts from the serials 5, 7 and 9 and applies one list. A pair holds the old serial
// and the new one, and a new serial of 0 removes the link.
TEST_F(Meet, PhotoRenumberingListIsAppliedInFileOrderAndRemoved)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList serials;
    };
    // With (5, 8) and (7, 0), serial 5 becomes 8, 7 disappears and 9 stays. The 12-byte list
    // changes nothing. An invalid record ends the work, but what was applied before it is kept: in
    // the last case 5 has become 8 while 7 remains.
    const Case cases[] = {
        {"(5, 8) and (7, 0)", QByteArray::fromHex("05000000080000000700000000000000"), {"8", "9"}},
        {"12 bytes", QByteArray::fromHex("050000000800000007000000"), {"5", "7", "9"}},
        {"invalid first record", QByteArray::fromHex("00000000050000000500000008000000"), {"5", "7", "9"}},
        {"stops at an invalid record", QByteArray::fromHex("05000000080000000700000080969800"), {"8", "7", "9"}},
    };
    addMeetings({QStringLiteral("A")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the table gives each case the same start, and it also lets addPhotoLink count
        // from 1 again.
        exec(QStringLiteral("DELETE FROM tMEET_REFERRER_PHOTO"));
        for (const char *serial : {"5", "7", "9"})
            addPhotoLink(1, QLatin1String(serial));
        test::WriteFile(photoLog(), c.bytes);
        ApplyPhotoRenameLog(nullptr);
        EXPECT_EQ(column(QStringLiteral("SELECT SerialNo FROM tMEET_REFERRER_PHOTO ORDER BY vno")), c.serials);
        // The list is removed even when none of its records was applied, so it is not read a
        // second time.
        EXPECT_FALSE(QFile::exists(photoLog()));
    }
}

TEST_F(Meet, PhotoRenumberingListThatFailsIsRolledBackAndKept)
{
    addMeetings({QStringLiteral("A")});
    for (const char *serial : {"5", "7"})
        addPhotoLink(1, QLatin1String(serial));
    // The trigger refuses to delete a link row. The first pair, which changes 5 to 8, can go
    // through, and the failure comes with the second, which removes 7.
    exec(QStringLiteral("CREATE TRIGGER keep_links BEFORE DELETE ON tMEET_REFERRER_PHOTO BEGIN SELECT RAISE(ABORT, 'busy'); END"));
    test::WriteFile(photoLog(), QByteArray::fromHex("05000000080000000700000000000000"));
    ApplyPhotoRenameLog(nullptr);
    // Serial 5 is back although its own change had worked, which shows that the whole list runs as
    // one transaction.
    EXPECT_EQ(column(QStringLiteral("SELECT SerialNo FROM tMEET_REFERRER_PHOTO ORDER BY vno")),
              (QStringList{QStringLiteral("5"), QStringLiteral("7")}));
    // Keeping the file leaves the renumbering available for another attempt, in contrast to a list
    // that was worked through.
    EXPECT_TRUE(QFile::exists(photoLog()));
}

TEST_F(Meet, RenumberingSwapsRecordsWithTheirSerialTextsAndLinks)
{
    addMeetings({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // C names both meetings of the swap and A names B, so the serial texts have to be translated
    // in a record that stays as well as in one that moves.
    exec(QStringLiteral("UPDATE tMEET SET UpperSerialNo='1', LowerSerialNo='2' WHERE meetid=3"));
    exec(QStringLiteral("UPDATE tMEET SET UpperSerialNo='2' WHERE meetid=1"));
    addPhotoLink(1, QStringLiteral("11"));
    addPhotoLink(2, QStringLiteral("22"));
    FillMeetList(&list, 0);

    // The index is the old id and the value the new one, with index 0 unused: 1 goes to 2, 2 goes
    // to 1 and 3 stays.
    RenumberMeet({0, 2, 1, 3}, &list, &tree);

    EXPECT_EQ(column(QStringLiteral("SELECT meetname FROM tMEET ORDER BY meetid")),
              (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    // C's upper text named A, now 2, and its lower text named B, now 1. Translating one number
    // after the other over the same text would turn both into the same value.
    EXPECT_EQ(GetMeetUpperSerialNo(3), QStringLiteral("2"));
    EXPECT_EQ(GetMeetLowerSerialNo(3), QStringLiteral("1"));
    // A itself is now record 2, and its reference to B reads 1.
    EXPECT_EQ(GetMeetUpperSerialNo(2), QStringLiteral("1"));
    EXPECT_EQ(GetMeetPhotoLinkText(1), QStringLiteral("22"));
    EXPECT_EQ(GetMeetPhotoLinkText(2), QStringLiteral("11"));
    // No record may keep a non-zero flags1 after the swap, neither in the meeting table nor among
    // the photo links.
    EXPECT_TRUE(rows(QStringLiteral("SELECT meetid FROM tMEET WHERE flags1<>0 OR serialno<>CAST(meetid AS TEXT)")).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT ReferrerID FROM tMEET_REFERRER_PHOTO WHERE flags1<>0")).isEmpty());
    EXPECT_EQ(FindNodeByKey(&tree, QStringLiteral("dirmeet1"))->text(0), QStringLiteral("B"));
    EXPECT_EQ(ListRowText(FindListRow(&list, QStringLiteral("docmeet1")), &list, QStringLiteral("meetname")),
              QStringLiteral("B"));
}

// The type nodes depend on the applied standard as well as on the record's type name, so the same
// records are counted under two standards.
TEST_F(Meet, TypeNodesFollowTheIndexStandard)
{
    addMeetings({QStringLiteral("P")}, 5);
    addMeetings({QStringLiteral("N")}, 0);
    EXPECT_EQ(childKeys(QStringLiteral("meet_teiji")), QStringList{QStringLiteral("dirmeet1")});
    EXPECT_EQ(childKeys(QStringLiteral("meet_etc")), QStringList{QStringLiteral("dirmeet2")});
    // Type 0 stores an empty type name, and such a meeting hangs under "meet_etc", which is
    // counted with -1.
    EXPECT_EQ(column(QStringLiteral("SELECT meettypename FROM tMEET ORDER BY meetid")),
              (QStringList{QStringLiteral("提示"), QString()}));
    EXPECT_EQ(CountMeetItems(5), 1);
    EXPECT_EQ(CountMeetItems(-1), 1);

    // Under the agricultural standards 提示 is one of the others.
    useIndexRule(10);
    EXPECT_EQ(FindNodeByKey(&tree, QStringLiteral("meet_teiji")), nullptr);
    // P was not edited, yet it now counts among the others because its own type node is missing
    // under this standard.
    EXPECT_EQ(CountMeetItems(-1), 2);
    EXPECT_EQ(GetMeetNodes(-1).Count(), 2);
    EXPECT_EQ(childKeys(QStringLiteral("meet_etc")), (QStringList{QStringLiteral("dirmeet1"), QStringLiteral("dirmeet2")}));
    exec(QStringLiteral("UPDATE tMEET SET meettypename='協議' WHERE meetid=1"));
    // The type name was changed behind the tree's back, so the refresh has to move the node to its
    // new parent. It also leaves that node as the current one.
    RefreshMeetTreeNode(1, &tree, true, true);
    EXPECT_EQ(childKeys(QStringLiteral("meet_kyogi")), QStringList{QStringLiteral("dirmeet1")});
    EXPECT_EQ(ItemKey(tree.currentItem()), QStringLiteral("dirmeet1"));
}

// Saves are addressed by grid row: 4 is the name, 7 the photo links and 15 the reserve lines. The
// value is passed by reference and comes back as it was stored.
TEST_F(Meet, GridRowsSaveFieldsPhotoLinksAndReserveLines)
{
    addMeetings({QStringLiteral("A")});
    FillMeetGrid(&grid, 1);
    ASSERT_EQ(grid.Rows(), 16);
    EXPECT_EQ(GridValue(&grid, 4), QStringLiteral("A"));
    // The cell data joins a caption and its help text with a null character. QString keeps its own
    // length, so the comparison does not end there.
    EXPECT_TRUE(grid.CellData(4, 0).toString().startsWith(QStringLiteral("打合せ簿情報: 打合せ簿名称") + QChar(0) +
                                                          QStringLiteral("※全角文字／半角英数字\n※127 文字以内")));

    bool cancel = false;
    // Parts are trimmed and blank ones dropped, so the text becomes "12, 34" and gives two rows
    // numbered 1 and 2 without a gap.
    QString photos = QStringLiteral(" 12 , ,34");
    SaveMeetGrid(&grid, 1, 7, photos, cancel);
    EXPECT_EQ(photos, QStringLiteral("12, 34"));
    EXPECT_EQ(column(QStringLiteral("SELECT vno || ':' || SerialNo FROM tMEET_REFERRER_PHOTO WHERE LinkID=1 ORDER BY vno")),
              (QStringList{QStringLiteral("1:12"), QStringLiteral("2:34")}));

    QString reserve = QStringLiteral("a\r\n\r\nb");
    SaveMeetGrid(&grid, 1, 15, reserve, cancel);
    EXPECT_EQ(reserve, QStringLiteral("a\r\nb"));
    EXPECT_EQ(column(QStringLiteral("SELECT vno || ':' || Reserve FROM tMEET_RESERVE WHERE MeetID=1 ORDER BY vno")),
              (QStringList{QStringLiteral("1:a"), QStringLiteral("2:b")}));

    // The flag is cleared first, so that finding it set below can be put down to this one save.
    SetConversionPending(false);
    QString name(150, QChar(0x3042)); // 300 bytes
    SaveMeetGrid(&grid, 1, 4, name, cancel);
    // The 300 bytes are cut to 254, which is the 127 full-width characters named in the help text.
    // The variable itself is shortened, and the later checks compare with that.
    EXPECT_EQ(codepage::ByteLength(name), 254);
    EXPECT_TRUE(IsConversionPending());
    EXPECT_EQ(column(QStringLiteral("SELECT meetname FROM tMEET WHERE meetid=1")), QStringList{name});
    EXPECT_TRUE(GetCandidateList(7, QStringLiteral("|")).contains(name));
    EXPECT_FALSE(cancel);

    // The choices depend on the current cell, so the cell is set before each call. The name row
    // offers the name just saved, row 10 just "...".
    grid.setCurrentCell(4, 2);
    SetMeetGridComboList(&grid);
    EXPECT_TRUE(GridComboList(&grid).contains(name));
    grid.setCurrentCell(10, 2);
    SetMeetGridComboList(&grid);
    EXPECT_EQ(GridComboList(&grid), QStringLiteral("..."));
}

TEST_F(Meet, DrawingLinksAreKeptInOrderAndShownByOutputName)
{
    const struct
    {
        const char *key;
        // A key is a drawing type and an id joined by a dot. Without a dot both parts read as 0,
        // even for "12".
        int type, id;
    } keys[] = {{"1.27", 1, 27}, {"2.3", 2, 3}, {"12", 0, 0}, {"", 0, 0}};
    for (const auto &k : keys) {
        EXPECT_EQ(GetDrawLinkZumenType(QLatin1String(k.key)), k.type) << k.key;
        EXPECT_EQ(GetDrawLinkZumenID(QLatin1String(k.key)), k.id) << k.key;
    }
    EXPECT_EQ(MakeDrawLinkKey(2, 15), QStringLiteral("2.15"));

    addMeetings({QStringLiteral("A"), QStringLiteral("B")});
    // Type 1 is looked up in tDRAWING_S and type 2 in tDRAWING_F, so "1.27" is shown as D0027.P21
    // and "2.3" as F0003.P21.
    exec(QStringLiteral("INSERT INTO tDRAWING_S (zumenid, OutputFileName) VALUES (27, 'D0027.P21')"));
    exec(QStringLiteral("INSERT INTO tDRAWING_F (zumenid, OutputFileName) VALUES (3, 'F0003.P21')"));
    CString links;
    // The type 2 link goes in first, so a result sorted by type or id would be noticed.
    links.Add(QStringLiteral("2.3"));
    links.Add(QStringLiteral("1.27"));
    ASSERT_TRUE(SaveMeetDrawLinks(1, &links));
    const auto read = GetMeetDrawLinks(1);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->Count(), 2);
    // Items are counted from 1.
    EXPECT_EQ(read->Item(1), QStringLiteral("2.3"));
    EXPECT_EQ(read->Item(2), QStringLiteral("1.27"));
    EXPECT_EQ(GetMeetDrawLinkText(1), QStringLiteral("F0003.P21, D0027.P21"));

    CString none;
    // Saving an empty list removes the links and still succeeds. Reading then gives a list with no
    // items, which differs from no list at all.
    EXPECT_TRUE(SaveMeetDrawLinks(1, &none));
    EXPECT_EQ(GetMeetDrawLinks(1)->Count(), 0);

    // Without a link key there is nothing to hang the links on: saving returns false and reading
    // gives no value, just as for meeting 9, which does not exist.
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
    // Link id 3 is B's own key, while no meeting holds link id 7.
    addPhotoLink(3, QStringLiteral("30"));
    addPhotoLink(7, QStringLiteral("70"));

    const std::int32_t id = NewMeet(1, &tree, nullptr, QString());
    ASSERT_EQ(id, 3);
    const auto keys = rows(QStringLiteral("SELECT DrawLinkID, PhotoLinkID, meetname FROM tMEET WHERE meetid=3")).first();
    // The new meeting's id, 3, is taken as a key, and using it would show B's photo 30 here. The
    // key becomes 8, one above the highest in use, which is 7.
    EXPECT_EQ(keys[0].toInt(), 8);
    EXPECT_EQ(keys[1].toInt(), 8);
    EXPECT_EQ(keys[2].toString(), QStringLiteral("新しい打合せ簿3"));
    EXPECT_EQ(GetMeetPhotoLinkText(2), QStringLiteral("30"));
    EXPECT_EQ(GetMeetPhotoLinkText(3), QString());

    ASSERT_EQ(NewMeet(1, &tree, nullptr, QString()), 4);
    // Key 4 is free; nothing lingers under it.
    EXPECT_EQ(rows(QStringLiteral("SELECT DrawLinkID FROM tMEET WHERE meetid=4")).first().first().toInt(), 4);
}

} // namespace
