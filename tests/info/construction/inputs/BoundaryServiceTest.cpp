// The boundary-coordinate service: copied texts read by table, then the paste into a form's twelve
// boxes with the user's answers scripted, and the page's command.
#include "info/construction/inputs/BoundaryCoordinateRules.h"
#include "info/construction/inputs/mdlFunctions.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Plays the user for the code under test: each message passed to `ask` is recorded in order and
// gets the same preset answer. A test sets `answer` before the call and reads `requests` after it.
class ScriptedFeedback : public ui::Feedback
{
public:
    ui::Answer ask(const ui::MessageRequest &request) override
    {
        // The request arrives by reference, so a copy is kept for checks made after the call has
        // returned.
        requests.push_back(request);
        return answer;
    }
    ui::Answer answer = ui::Answer::Ok;
    std::vector<ui::MessageRequest> requests;
};

// A form with the twelve boxes, each holding "x".
struct BoundaryForm
{
    // Each box is a child of `form`, which deletes it, and carries the object name that `side`
    // looks it up by. The starting "x" tells a box left alone apart from one that was written or
    // emptied.
    BoundaryForm()
    {
        for (const BoundarySide side : kBoundarySides)
            for (const QString &name : BoundaryBoxNames(side)) {
                auto *box = new QLineEdit(QStringLiteral("x"), &form);
                box->setObjectName(name);
            }
    }
    // The texts come in the order of `BoundaryBoxNames`: degrees, minutes, seconds. `findChild`
    // gives null for an unknown name, so this relies on the constructor having made a box for
    // every name.
    QStringList side(BoundarySide s) const
    {
        QStringList texts;
        for (const QString &name : BoundaryBoxNames(s))
            texts << form.findChild<QLineEdit *>(name)->text();
        return texts;
    }
    QWidget form;
};

const QString kExample = QStringLiteral("東端: 139°45′39″\r\n西端: 139°45′36″\r\n北端: 35°40′45″\r\n南端: 35°40′42″\r\n");

TEST(BoundaryService, CopiedTextsAreReadSideBySide)
{
    using V = BoundaryValues;
    // Degrees are expected padded to three digits, so 35 reads as "035", and seconds are cut
    // rather than rounded: 39.5 gives "39" and 0.5 gives "00". A later line replaces only the
    // parts it has digits for, so "140°″" after 139°45′39″ leaves 140, 45, 39.
    const struct
    {
        const char *name;
        QString text;
        // `V{}` expects a side for which no part was found.
        V east, north;
    } cases[] = {
        {"the example", kExample, V{"139", "45", "39"}, V{"035", "40", "45"}},
        {"LF only, blanks around", QStringLiteral("　 東端: 139°45′39″ \n北:35°40′45″"), V{"139", "45", "39"}, V{"035", "40", "45"}},
        {"no seconds", QStringLiteral("北端: 35°40′"), V{}, V{"035", "40", std::nullopt}},
        {"decimal seconds give their whole seconds", QStringLiteral("東端: 139°45′39.5″\n北端: 35°40′0.5″"),
         V{"139", "45", "39"}, V{"035", "40", "00"}},
        {"a later line replaces what it holds", QStringLiteral("東端: 139°45′39″\n東: 140°″"), V{"140", "45", "39"}, V{}},
        {"lines not beginning with a side", QStringLiteral("境界座標\n  139°45′39″ 東"), V{}, V{}},
        {"a mark without digits in front", QStringLiteral("東端: °′″"), V{}, V{}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const BoundaryPaste p = ParseBoundaryText(c.text);
        EXPECT_EQ(p.side(BoundarySide::East), c.east);
        EXPECT_EQ(p.side(BoundarySide::North), c.north);
    }
    // The table compares only east and north, so west and south are checked here on the full
    // example.
    const BoundaryPaste example = ParseBoundaryText(kExample);
    EXPECT_EQ(example.side(BoundarySide::West), (BoundaryValues{"139", "45", "36"}));
    EXPECT_EQ(example.side(BoundarySide::South), (BoundaryValues{"035", "40", "42"}));
}

TEST(BoundaryService, APasteAsksFirstAndWritesOnlyThePartsFound)
{
    {
        SCOPED_TRACE("the example fills all twelve");
        BoundaryForm f;
        ScriptedFeedback feedback;
        EXPECT_TRUE(PasteBoundaryText(&f.form, kExample, feedback));
        // An assertion rather than an expectation, because the lines below index the first request
        // and must not run on an empty list.
        ASSERT_EQ(feedback.requests.size(), 1u);
        EXPECT_EQ(feedback.requests[0].text, "境界座標入力支援サービスのホームページにてコピーした経度緯度を貼り付けます。");
        EXPECT_EQ(feedback.requests[0].title, "境界座標の貼り付け");
        EXPECT_EQ(feedback.requests[0].helpTopic, 0) << "the question has no help";
        EXPECT_EQ(f.side(BoundarySide::East), (QStringList{"139", "45", "39"}));
        EXPECT_EQ(f.side(BoundarySide::West), (QStringList{"139", "45", "36"}));
        EXPECT_EQ(f.side(BoundarySide::North), (QStringList{"035", "40", "45"}));
        EXPECT_EQ(f.side(BoundarySide::South), (QStringList{"035", "40", "42"}));
    }
    {
        SCOPED_TRACE("an east line and a north line without seconds");
        BoundaryForm f;
        ScriptedFeedback feedback;
        EXPECT_TRUE(PasteBoundaryText(&f.form, QStringLiteral("東端: 139°45′39″\r\n北端: 35°40′"), feedback));
        EXPECT_EQ(f.side(BoundarySide::East), (QStringList{"139", "45", "39"}));
        // The missing seconds leave the third box at its old "x"; it is not cleared.
        EXPECT_EQ(f.side(BoundarySide::North), (QStringList{"035", "40", "x"}));
        EXPECT_EQ(f.side(BoundarySide::West), (QStringList{"x", "x", "x"}));
    }
    {
        SCOPED_TRACE("cancel changes nothing");
        BoundaryForm f;
        ScriptedFeedback feedback;
        // The text is the valid example, so the false result can only come from the answer.
        feedback.answer = ui::Answer::Cancel;
        EXPECT_FALSE(PasteBoundaryText(&f.form, kExample, feedback));
        EXPECT_EQ(f.side(BoundarySide::East), (QStringList{"x", "x", "x"}));
    }
    // The answer stays Ok for these texts, so the refusal comes from the text itself. The second
    // one holds a complete coordinate, but no line begins with a side.
    const struct
    {
        const char *name;
        QString text;
        QString message;
    } refused[] = {
        {"nothing copied", QString(), QStringLiteral("境界座標入力支援サービスのホームページにて経度緯度をコピーしてからおこなって下さい。")},
        {"no coordinate", QStringLiteral("139°45′39″\r\nabc"), BoundaryPasteFormatText()},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        BoundaryForm f;
        ScriptedFeedback feedback;
        EXPECT_FALSE(PasteBoundaryText(&f.form, c.text, feedback));
        // A single request shows that the warning takes the place of the paste question instead of
        // following it.
        ASSERT_EQ(feedback.requests.size(), 1u);
        EXPECT_EQ(feedback.requests[0].text, c.message);
        EXPECT_EQ(feedback.requests[0].icon, ui::Icon::Warning);
        EXPECT_EQ(feedback.requests[0].helpTopic, 206);
        EXPECT_EQ(f.side(BoundarySide::East), (QStringList{"x", "x", "x"}));
    }
    // Only the opening instruction and the last example line are compared, so the wording between
    // them can change without failing here.
    EXPECT_TRUE(BoundaryPasteFormatText().startsWith("境界座標入力支援サービスのホームページにて境界座標をコピーして下さい。\r\n\r\n"));
    EXPECT_TRUE(BoundaryPasteFormatText().endsWith("　南端: 35°40′42″\r\n"));
}

TEST(BoundaryService, ThePageOpensOnlyAfterOk)
{
    ScriptedFeedback feedback;
    // Cancel keeps the run on the declining path, and the checks below look at the question that
    // was put.
    feedback.answer = ui::Answer::Cancel;
    OpenBoundaryService(nullptr, feedback);
    ASSERT_EQ(feedback.requests.size(), 1u);
    EXPECT_EQ(feedback.requests[0].title, "境界座標入力支援サービス");
    EXPECT_EQ(feedback.requests[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(feedback.requests[0].helpTopic, 206);
    // The text is matched by its start and its end, which leaves the middle of the address
    // unchecked.
    EXPECT_TRUE(feedback.requests[0].text.startsWith(
        "測量成果電子納品「業務管理項目」境界座標入力支援サービスのホームページを開いて境界座標を取得します。\r\n(Web ブラウザにて https://"));
    EXPECT_TRUE(feedback.requests[0].text.endsWith("/koukyou/rect/index.html を開きます。)"));
}

} // namespace
