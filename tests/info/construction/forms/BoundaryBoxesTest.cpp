// The boundary boxes as the 02-family place page lays them out, between the controls the page puts
// before and after them: the chain runs into those controls, minutes take no point, no no-region
// button, the stored sides round-trip.
#include "info/InfoWindowTest.h"
#include "info/construction/forms/BoundaryBoxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Sets the twelve boundary boxes between two plain line edits in one small active window and
// drives them with key events, the way a page would use them. Page lays out the three widgets,
// tells the boxes which controls stand on either side and waits until the window can take the
// focus. The first test follows the focus from box to box out to the control after, then back to
// the control before. The second skips the keys and loads whole sides as stored strings, checking
// how they are split, joined again and judged.
struct Page
{
    // Declared before the three pointers, so it is constructed when they name it as parent; as
    // their parent it also deletes them.
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    BoundaryBoxes *boxes = new BoundaryBoxes(kBoundaryBoxesC2, &window);
    QLineEdit *after = new QLineEdit(&window);
    Page()
    {
        auto *v = new QVBoxLayout(&window);
        v->addWidget(before);
        v->addWidget(boxes);
        v->addWidget(after);
        boxes->setNeighbours(before, after);
        if (!ShowActive(&window))
            ADD_FAILURE() << "the window did not become the active window";
        settle();
    }
    QLineEdit *box(BoundaryBoxSide side, BoundaryBoxPart part) const { return boxes->Boxes()[BoundaryBoxIndex(side, part)]; }
};

TEST(BoundaryBoxes, TheChainRunsFromTheControlBeforeToTheControlAfter)
{
    Page page;
    EXPECT_EQ(page.boxes->cmdResetKyokai, nullptr);
    int entered = 0;
    QObject::connect(page.boxes, &BoundaryBoxes::BoxEntered, [&](int d) { entered = d; });

    type(page.box(BoundaryBoxSide::East, BoundaryBoxPart::Degrees), QStringLiteral("139"));
    EXPECT_TRUE(FocusComesTo(page.box(BoundaryBoxSide::East, BoundaryBoxPart::Minutes)));
    EXPECT_EQ(entered, 25);
    key(page.box(BoundaryBoxSide::East, BoundaryBoxPart::Minutes), QStringLiteral("."));
    EXPECT_EQ(page.box(BoundaryBoxSide::East, BoundaryBoxPart::Minutes)->text(), QString()) << "no point in the 02 form";
    // Typing goes on in whichever box has the focus, so this order is the order of the chain: the
    // rest of east, then west, north and south. Texts() lists west first, hence 36 before 39. Two
    // digits are enough to move on from the latitude degrees, and 35 becomes 035.
    for (const char *part : {"45", "39", "139", "45", "36", "35", "40", "45", "35", "40", "42"})
        typeOn(&page.window, QString::fromLatin1(part));
    EXPECT_TRUE(FocusComesTo(page.after));
    EXPECT_EQ(page.boxes->Texts(), (BoundaryTexts{"139", "45", "36", "139", "45", "39", "035", "40", "45", "035", "40", "42"}));
    EXPECT_EQ(page.boxes->StoredText(BoundaryBoxSide::North), QStringLiteral("0354045"));

    // Backspace in the empty west degrees goes back to the control before and takes its last digit.
    page.before->setText(QStringLiteral("123"));
    QLineEdit *west = page.box(BoundaryBoxSide::West, BoundaryBoxPart::Degrees);
    // The chain has left 139 here, and the step back is checked from an empty box.
    west->clear();
    focusOn(west);
    settle();
    key(west, QString(QChar(8)), Qt::Key_Backspace);
    EXPECT_TRUE(FocusComesTo(page.before));
    EXPECT_EQ(page.before->text(), QStringLiteral("12"));
}

TEST(BoundaryBoxes, StoredSidesCautionAndRangeQuestion)
{
    Page page;
    // West 010 00 00 lies above east 005 00 00, which is the case the caution names.
    page.boxes->setStoredText(BoundaryBoxSide::West, QStringLiteral("0100000"));
    page.boxes->setStoredText(BoundaryBoxSide::East, QStringLiteral("0050000"));
    // The last four digits are minutes and seconds and the rest are degrees, so eight digits give
    // 9999, 99 and 99.
    page.boxes->setStoredText(BoundaryBoxSide::North, QStringLiteral("99999999"));
    // The minus sign makes this a southern latitude of 35 degrees with 61 minutes, one past what
    // the range question lets by.
    page.boxes->setStoredText(BoundaryBoxSide::South, QStringLiteral("-0356100"));
    EXPECT_EQ(page.box(BoundaryBoxSide::North, BoundaryBoxPart::Degrees)->text(), QStringLiteral("9999"));
    EXPECT_EQ(page.boxes->StoredText(BoundaryBoxSide::North), QStringLiteral("99999999"));
    EXPECT_EQ(page.boxes->StoredText(BoundaryBoxSide::South), QStringLiteral("-0356100"));
    page.boxes->ShowCaution();
    EXPECT_EQ(page.boxes->lblCaution->text(), QStringLiteral("※西側経度が東側経度より大きくなっています。"));
    EXPECT_TRUE(page.boxes->RangeQuestion().contains(QStringLiteral("・南緯(分)が 60 分を超えています。")));
}

} // namespace
