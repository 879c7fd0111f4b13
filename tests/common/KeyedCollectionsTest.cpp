// CString and CLong: order, 1-based positions, letter-case-blind unique keys, before/after
// placement, the default "K" key of CLong, and members that never raise.
#include <gtest/gtest.h>

#include "common/CLong.h"
#include "common/CString.h"

namespace DT_FILE_LOCAL {

// Copies the set out through its own iteration, so a comparison with the result checks content and
// order in one go.
QStringList texts(const dt::CString &set)
{
    QStringList out;
    for (const QString &t : set)
        out << t;
    return out;
}

// The same for CLong; keys are lost on the way, so two equal values under different keys both show
// up.
QList<qint32> values(const dt::CLong &list)
{
    QList<qint32> out;
    for (qint32 v : list)
        out << v;
    return out;
}

TEST(CString, KeysIgnoreLetterCase)
{
    dt::CString set;
    EXPECT_TRUE(set.Add("abc"));
    EXPECT_FALSE(set.Add("ABC"));
    EXPECT_EQ(set.Count(), 1);
    // The lookup folds case just as Add does, so a third spelling finds the entry.
    EXPECT_TRUE(set.FindKey("Abc"));
    EXPECT_EQ(set.Item("ABC"), "abc"); // the text as first added
    // Full-width letters fold too: case is ignored across the whole repertoire.
    EXPECT_TRUE(set.Add(QStringLiteral("ＸＹ")));
    EXPECT_FALSE(set.Add(QStringLiteral("ｘｙ")));
}

// A null QString and an empty one are treated alike: neither is stored, so an empty text can never
// be a key.
TEST(CString, EmptyTextIsRefusedAndNeverFound)
{
    dt::CString set;
    EXPECT_FALSE(set.Add(""));
    EXPECT_FALSE(set.Add(QString()));
    EXPECT_FALSE(set.FindKey(""));
    EXPECT_EQ(set.Count(), 0);
}

// Positions count the items as they stand before the insertion. A position outside the set still
// adds the text at the end, but a key that is not there refuses the whole call and leaves the set
// unchanged.
TEST(CString, PlacementBeforeAndAfter)
{
    struct Case
    {
        const char *name;
        // An ItemRef holds either a position or a key; {} means that no place is given.
        dt::ItemRef before, after;
        bool added;
        QStringList order;
    };
    // Starting from the set b, d.
    const Case cases[] = {
        {"before position 1", 1, {}, true, {"x", "b", "d"}},
        {"before position 2", 2, {}, true, {"b", "x", "d"}},
        {"before position out of range appends", 5, {}, true, {"b", "d", "x"}},
        {"before position 0 appends", 0, {}, true, {"b", "d", "x"}},
        {"before key, any case", "D", {}, true, {"b", "x", "d"}},
        {"before missing key refuses", "zz", {}, false, {"b", "d"}},
        {"after position 1", {}, 1, true, {"b", "x", "d"}},
        {"after last position", {}, 2, true, {"b", "d", "x"}},
        {"after key", {}, "b", true, {"b", "x", "d"}},
        {"after missing key refuses", {}, "zz", false, {"b", "d"}},
        {"empty before looks at after", "", 1, true, {"b", "x", "d"}},
        {"before decides over after", 1, 2, true, {"x", "b", "d"}},
        {"neither appends", {}, {}, true, {"b", "d", "x"}},
    };
    // Add changes the set, so every row starts from a fresh b, d.
    for (const Case &c : cases) {
        dt::CString set;
        set.Add("b");
        set.Add("d");
        EXPECT_EQ(set.Add("x", c.before, c.after), c.added) << c.name;
        EXPECT_EQ(texts(set), c.order) << c.name;
    }
}

TEST(CString, MissingItemsGiveEmptyTextAndRemoveIsSilent)
{
    dt::CString set;
    set.Add("a");
    set.Add("b");
    EXPECT_EQ(set.Item(2), "b");
    // Two items make 1 and 2 the valid positions; 3 and 0 lie just outside on either side.
    EXPECT_EQ(set.Item(3), "");
    EXPECT_EQ(set.Item(0), "");
    EXPECT_EQ(set.Item("c"), "");
    set.Remove(9);
    set.Remove("c");
    EXPECT_EQ(set.Count(), 2);
    set.Remove("A");
    EXPECT_EQ(texts(set), QStringList{"b"});
    EXPECT_TRUE(set.Add("a")); // a removed key is free again
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    // Clear must drop the keys along with the texts, or a later Add of the same text would be
    // refused.
    EXPECT_FALSE(set.FindKey("b"));
}

TEST(CLong, KeylessValuesAreKeptUnderK)
{
    dt::CLong list;
    // Without a key the value 5 is stored under "K5". The second 5 fails because that key is
    // taken, not because the value repeats: under "x" the same value goes in.
    EXPECT_TRUE(list.Add(5));
    EXPECT_FALSE(list.Add(5));
    EXPECT_TRUE(list.Add(5, "x"));
    EXPECT_TRUE(list.Add(-3));
    EXPECT_TRUE(list.FindKey("K5"));
    // The sign belongs to the default key, so -3 is found under K-3, here in lower case.
    EXPECT_TRUE(list.FindKey("k-3"));
    EXPECT_FALSE(list.FindKey(""));
    EXPECT_FALSE(list.Add(7, "X")); // key in another case
    EXPECT_EQ(values(list), (QList<qint32>{5, 5, -3}));
}

// A text is looked up as a key and an integer of any width as a position, but 1.0 is not taken as
// position 1. Anything not found gives 0, which a caller cannot tell from a stored 0.
TEST(CLong, ItemValueByKindOfArgument)
{
    dt::CLong list;
    list.Add(5);
    list.Add(9, "nine");
    struct Case
    {
        const char *name;
        dt::ItemRef arg;
        qint32 value;
    };
    const Case cases[] = {
        {"key", "K5", 5},
        {"key any case", "NINE", 9},
        {"missing key", "K6", 0},
        {"position", 1, 5},
        {"position of a wider integer", qint64(2), 9},
        {"position out of range", 3, 0},
        {"floating-point number", 1.0, 0},
        {"missing", {}, 0},
        {"empty text", "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list.ItemValue(c.arg), c.value) << c.name;
}

TEST(CLong, FindValueRemoveAndPlacement)
{
    dt::CLong list;
    list.Add(1);
    list.Add(3);
    // The empty key asks for the default one, K2, and the third argument is the place to insert
    // before, so 2 lands between 1 and 3.
    EXPECT_TRUE(list.Add(2, "", "K3"));
    EXPECT_EQ(values(list), (QList<qint32>{1, 2, 3}));
    EXPECT_TRUE(list.FindValue(2));
    EXPECT_FALSE(list.FindValue(4));
    list.Remove("K2");
    // No seventh item exists; the call must pass without effect.
    list.Remove(7);
    EXPECT_EQ(values(list), (QList<qint32>{1, 3}));
    EXPECT_TRUE(list.Add(2)); // its default key is free again
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemValue(1), 0);
}

} // namespace
