// The template window and its two components offscreen: the tree each standard type shows, the list
// filled from the queue in name order with sizes in KB, sorting by a column, the add and delete
// commands with the shell's questions, the popup menu of selection mode, and what Show hands back.
#include "tmpl/forms/TemplateComponents.h"
#include "tmpl/forms/frmTemplate.h"
#include "tmpl/store/mdlTemplateStore.h"

#include "common/basMSComctlLib.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::tmpl;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

// Drives the template window by its buttons, rows and keys and reads back its tree, its list and
// the files below the template root. A test either makes a frmTemplate itself, sets its code,
// selects a category and flushes the listing, or goes through Master or SelectFile, whose Show
// returns once the window has closed; the steps in the window are then queued with ModalAnswers
// before Show, and their findings copied out to the test. nodeTexts walks the tree parents first
// and joins each caption to its tag, where the count stands, as in "施工計画書(2)".
QStringList nodeTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        texts << (*it)->text(0) + ItemTag(*it);
    return texts;
}

// Reads the rows from top to bottom as they stand now, so the result follows a sort or an added
// row.
QStringList column(const QTreeWidget *list, int c)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(c);
    return texts;
}

// A left click at a point of a widget, as the mouse gives it.
void mouseClick(QWidget *w, const QPoint &at)
{
    // sendEvent delivers at once, so the click has had its effect when this returns. The release
    // names the left button as its cause but no button as still held.
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

// Goes straight to the widget, so it needs neither the keyboard focus nor an active window.
void keyClick(QWidget *w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// For the steps run inside Show. The list must hold a row already, so flush the listing first.
void clickFirstRow(frmTemplate *w)
{
    QTreeWidget *list = w->lvwFileList();
    mouseClick(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
}

// Gives each test an empty template root, which the counts in the tree and the rows of the list
// depend on, and the steps that the tests share.
class TemplateWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = GetTemplateRoot();
        QDir(root).removeRecursively();
    }
    void TearDown() override { QDir(root).removeRecursively(); }

    QString put(const QString &relative, const QByteArray &bytes = "x")
    {
        return test::WriteFile(root + u'/' + relative, bytes);
    }

    // Selecting a category only queues its files; the flush lists the rest, so that the rows can
    // be read when this returns.
    void select(frmTemplate &w, const QString &key)
    {
        w.SetSelectFolder(key);
        w.FlushListing();
    }

    // `row` counts from 0 in the order shown. visualItemRect gives viewport coordinates, so the
    // click goes to the viewport and not to the list around it.
    void clickRow(frmTemplate &w, int row)
    {
        QTreeWidget *list = w.lvwFileList();
        mouseClick(list->viewport(), list->visualItemRect(list->topLevelItem(row)).center());
    }

    QString root;
};

// In these cases selection takes the management codes and fills in a zero: the first becomes 6,
// the second 4. Type 0 has {1, 0} and {1, 4}, type 7 has {0, 5} and {6, 5}, and a type without
// codes, 13 or -1, has {0, 0} and {6, 4}.
TEST(TemplateCodes, EachStandardTypeGivesTheWindowItsCodes)
{
    const struct
    {
        int stdType;
        TemplateCodes master, select;
    } cases[] = {
        {0, {1, 0}, {1, 4}},   {1, {0, 1}, {6, 1}},   {2, {2, 0}, {2, 4}},    {5, {0, 4}, {6, 4}},
        {6, {7, 0}, {7, 4}},   {7, {0, 5}, {6, 5}},   {10, {11, 0}, {11, 4}}, {11, {0, 11}, {6, 11}},
        {12, {14, 0}, {14, 4}}, {13, {0, 0}, {6, 4}}, {-1, {0, 0}, {6, 4}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MasterCodes(c.stdType), c.master) << c.stdType;
        EXPECT_EQ(SelectFileCodes(c.stdType), c.select) << c.stdType;
    }
}

TEST_F(TemplateWindow, MasterShowsTheTreeOfItsStandardTypeInManagementMode)
{
    put("b_plan/計画.doc");
    put("b_plan/工程.xls");
    // Lies in the root itself. Neither tree of the first two cases counts its root, so it shows
    // there as no "(1)"; the construction tree further down does count it.
    put("direct.txt");
    const struct
    {
        int stdType;
        QStringList nodes;
    } cases[] = {
        {12, {"テンプレート フォルダ", "施工計画書(2)", "工程表", "打合せ簿", "機材関係資料", "施工関係資料", "検査関係資料",
              "発生材関係資料", "完成図", "保全に関する資料", "その他資料"}},
        {13, {"テンプレート フォルダ"}},
    };
    for (const auto &c : cases) {
        QStringList seen;
        bool manage = false;
        ModalAnswers modals;
        // Runs inside Show, while the window is up. The findings go into variables of the test,
        // which are checked after Show has returned.
        modals.then([&](QWidget *w) {
            auto *window = qobject_cast<frmTemplate *>(w);
            ASSERT_NE(window, nullptr);
            seen = nodeTexts(window->tvwFolder());
            // isVisible holds only while the window itself is shown, so the buttons have to be
            // looked at here and not after Show.
            manage = window->button("cmdAdd")->isVisible() && !window->button("cmdOK")->isVisible()
                     && window->button("cmdCancel")->text() == "閉じる(&C)";
            window->button("cmdCancel")->click();
        });
        Master master;
        master.setStdType(c.stdType);
        EXPECT_EQ(master.Show(nullptr), 0);
        EXPECT_TRUE(modals.done());
        EXPECT_EQ(seen, c.nodes) << c.stdType;
        EXPECT_TRUE(manage);
    }

    // Code 6 (type 4): the construction tree with the root's own template counted, and "提示".
    Master master;
    master.setStdType(4);
    ModalAnswers modals;
    QStringList seen;
    modals.then([&](QWidget *w) {
        seen = nodeTexts(static_cast<frmTemplate *>(w)->tvwFolder());
        w->close();
    });
    master.Show(nullptr);
    // direct.txt alone: the two files in b_plan belong to a subfolder and do not count for the
    // root.
    EXPECT_EQ(seen.value(0), "テンプレート フォルダ(1)");
    EXPECT_TRUE(seen.contains("提示"));
    // This node comes with the codes 2, 7 and 11, not with 6.
    EXPECT_FALSE(seen.contains("設備図書"));
    // Type 5: the design-work tree of code 4.
    master.setStdType(5);
    modals.then([&](QWidget *w) {
        seen = nodeTexts(static_cast<frmTemplate *>(w)->tvwFolder());
        w->close();
    });
    master.Show(nullptr);
    EXPECT_TRUE(seen.contains("ボーリング柱状図"));
    EXPECT_FALSE(seen.contains("打合せ簿"));
}

TEST_F(TemplateWindow, TheListFillsInNameOrderWithSizesInKilobytes)
{
    // Written from 25 down and with the case of the first letter in turn, so neither the order of
    // writing nor one that puts capitals first gives the expected rows. File i has i * 100 bytes.
    for (int i = 25; i >= 1; --i)
        put(QStringLiteral("plan/%1file%2.txt").arg(i % 2 ? "A" : "a").arg(i, 2, 10, QLatin1Char('0')), QByteArray(i * 100, 'x'));
    // Its "1,206" is the widest number, and its five characters set the width that the smaller
    // sizes are padded to.
    put("plan/big.doc", QByteArray(1234567, 'x'));
    frmTemplate w;
    w.setStdTypeC(6);
    w.SetSelectFolder("plan");
    // Listed from the queue ten rows a tick, not at once.
    QCoreApplication::processEvents();
    // 26 rows need three ticks of ten; this lists what the queue still holds without waiting for
    // them.
    w.FlushListing();
    QTreeWidget *list = w.lvwFileList();
    ASSERT_EQ(list->topLevelItemCount(), 26);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Afile01.txt");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "afile02.txt");
    EXPECT_EQ(list->topLevelItem(25)->text(0), "big.doc");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "    1 KB");
    // Row 10 is Afile11.txt with 1100 bytes, just over one kilobyte.
    EXPECT_EQ(list->topLevelItem(10)->text(1), "    2 KB");
    EXPECT_EQ(list->topLevelItem(25)->text(1), "1,206 KB");
    // The row's tag holds the full path.
    EXPECT_EQ(ItemTag(list->topLevelItem(25)), root + "/plan/big.doc");
    EXPECT_FALSE(list->topLevelItem(0)->text(3).isEmpty());
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // Nothing is selected after a listing, so there is nothing to confirm yet.
    EXPECT_FALSE(w.button("cmdOK")->isEnabled());

    // The size heading: ascending, descending, ascending.
    list->header()->sectionClicked(1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "    1 KB");
    EXPECT_EQ(list->topLevelItem(25)->text(1), "1,206 KB");
    list->header()->sectionClicked(1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "big.doc");
    list->header()->sectionClicked(1);
    EXPECT_EQ(list->topLevelItem(25)->text(0), "big.doc");
}

// The date column shows a template's date and time whole in the list's font, in the system's language
// (the window tests run in the C and the Japanese locale), for the widest dates of the year.
TEST_F(TemplateWindow, TheDateColumnShowsTheWholeDateAndTime)
{
    // Month, day and hour have two digits in both, which gives the longest texts. The month and
    // day also name the files, 1216.doc and 1128.doc.
    for (const QDateTime &when : {QDateTime(QDate(2026, 12, 16), QTime(10, 58)), QDateTime(QDate(2026, 11, 28), QTime(22, 48))}) {
        QFile file(put(QStringLiteral("plan/%1.doc").arg(when.toString(QStringLiteral("MMdd")))));
        // setFileTime works only on an open file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    frmTemplate w;
    w.setStdTypeC(6);
    w.show();
    select(w, "plan");
    QTreeWidget *list = w.lvwFileList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // What the rows' texts ask, as the view measures them for a column fitted to its contents.
    EXPECT_GE(list->columnWidth(3), static_cast<const QAbstractItemView *>(list)->sizeHintForColumn(3))
        << column(list, 3).join(u' ').toStdString();
}

// Names are listed in the order of the program's Japanese: a full-width letter among the half-width
// ones, kanji by the order of their readings, as the store enumerates them and the window shows them.
TEST_F(TemplateWindow, NamesFollowTheJapaneseOrder)
{
    // Plain code point order would give another list: 工 (U+5DE5) comes before 計 (U+8A08), and the
    // full-width Ｃ (U+FF23) after both. By reading, けいかくしょ comes before こうていひょう.
    for (const char *name : {"工程表.xls", "計画書.doc", "Ｃ.doc", "b.doc"})
        put(QStringLiteral("plan/") + QString::fromUtf8(name));
    const QStringList expected{"b.doc", "Ｃ.doc", "計画書.doc", "工程表.xls"};
    // A default QLocale is a copy of the default in force, kept here to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QStringList enumerated;
    for (const QString &path : EnumerateTemplates(GetTemplateCategoryFolder("plan")))
        enumerated << QFileInfo(path).fileName();
    frmTemplate w;
    w.setStdTypeC(6);
    select(w, "plan");
    // Put back before the checks, so that the tests after this one run in their own locale
    // whatever the outcome.
    QLocale::setDefault(before);
    EXPECT_EQ(enumerated, expected);
    EXPECT_EQ(column(w.lvwFileList(), 0), expected);
}

// The 更新日 column speaks the program's Japanese, whatever the desktop's own locale.
TEST_F(TemplateWindow, TheDateColumnHasTheProgramsShortDateAndTime)
{
    const QString path = put("plan/a.doc");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(9, 5)), QFileDevice::FileModificationTime));
    file.close();
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    frmTemplate w;
    w.setStdTypeC(6);
    select(w, "plan");
    // The row's text was made while the Japanese locale was the default and is only read after
    // this.
    QLocale::setDefault(before);
    ASSERT_EQ(w.lvwFileList()->topLevelItemCount(), 1);
    // The hour has no leading zero, the minute has one.
    EXPECT_EQ(w.lvwFileList()->topLevelItem(0)->text(3), "2026/12/16 9:05");
}

TEST_F(TemplateWindow, AddingListsTheNewTemplateAndCountsItAndDeletingTakesItAway)
{
    put("meet/shiji/old.doc", QByteArray(2000, 'o'));
    const QString source = test::WriteFile(test::NewScratchFolder() + "/new form.doc", QByteArray(3 * 1024 * 1024, 'n'));
    frmTemplate w;
    w.setStdTypeC(7);
    w.setDialogMode(0);
    w.show();
    select(w, "meet_shiji");
    // The same node is read after each step below: the count changes in its tag and the item
    // stays.
    QTreeWidgetItem *node = FindNodeByKey(w.tvwFolder(), "meet_shiji");
    EXPECT_EQ(ItemTag(node), "(1)");

    ui::ScriptedAnswerer answers;
    // Queued before the click, because the command asks for its file while the click is still
    // running.
    answers.choose({source});
    w.button("cmdAdd")->click();
    w.FlushListing();
    // A template added to a listed category comes last; the wider size re-pads every row.
    ASSERT_EQ(column(w.lvwFileList(), 0), (QStringList{"old.doc", "new form.doc"}));
    // 2000 bytes round up to 2 and 3 MiB make 3,072, so the "2" is padded to five characters.
    EXPECT_EQ(column(w.lvwFileList(), 1), (QStringList{"    2 KB", "3,072 KB"}));
    EXPECT_EQ(ItemTag(node), "(2)");
    EXPECT_TRUE(QFileInfo::exists(root + "/meet/shiji/new form.doc"));
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].filter, "すべてのファイル (*)");

    // The same name again: the shell asks, the row and the count stay.
    answers.choose({source}).answer(ui::Answer::Yes);
    w.button("cmdAdd")->click();
    w.FlushListing();
    // A replaced template is the same file under the same name, so it gets no second row.
    EXPECT_EQ(w.lvwFileList()->topLevelItemCount(), 2);
    EXPECT_EQ(ItemTag(node), "(2)");

    // Deleting: declined, then confirmed.
    clickRow(w, 0);
    EXPECT_TRUE(w.button("cmdDelete")->isEnabled());
    answers.answer(ui::Answer::No);
    w.button("cmdDelete")->click();
    EXPECT_EQ(w.lvwFileList()->topLevelItemCount(), 2);
    answers.answer(ui::Answer::Yes);
    // No new click on the row: the declined delete left it selected.
    w.button("cmdDelete")->click();
    EXPECT_EQ(column(w.lvwFileList(), 0), QStringList{"new form.doc"});
    EXPECT_EQ(ItemTag(node), "(1)");
    EXPECT_FALSE(QFileInfo::exists(root + "/meet/shiji/old.doc"));
    // The selection went with the deleted row, though another row is left.
    EXPECT_FALSE(w.button("cmdDelete")->isEnabled());

    // A click on the empty part of the list clears the selection.
    clickRow(w, 0);
    EXPECT_TRUE(w.button("cmdEdit")->isEnabled());
    // Five pixels above the lower edge, well below the one row that is left; this needs the window
    // shown and laid out.
    mouseClick(w.lvwFileList()->viewport(), QPoint(5, w.lvwFileList()->viewport()->height() - 5));
    EXPECT_TRUE(w.lvwFileList()->selectedItems().isEmpty());
    EXPECT_FALSE(w.button("cmdEdit")->isEnabled());
}

TEST_F(TemplateWindow, TheListMenuOfSelectionModeOffersAddAndDelete)
{
    put("plan/a.doc");
    // The mode is not set here: the menu is that of the mode a new window starts in.
    frmTemplate w;
    w.setStdTypeC(6);
    w.show();
    select(w, "plan");
    clickRow(w, 0);
    QTreeWidget *list = w.lvwFileList();
    // The signal's point is in viewport coordinates, as visualItemRect gives it. The menu is still
    // open when this returns, and is closed once its entries have been read.
    list->customContextMenuRequested(list->visualItemRect(list->topLevelItem(0)).center());
    QStringList shown;
    // An entry that is disabled would get a "-" at its end; none is expected, as a row is
    // selected.
    for (QAction *a : w.mnuPopup()->actions())
        if (a->isVisible() && !a->isSeparator())
            shown << a->text() + (a->isEnabled() ? "" : "-");
    w.mnuPopup()->close();
    EXPECT_EQ(shown, (QStringList{"開く(&O)", "編集(&E)", "別のファイルを参照(&R)...", "テンプレート追加(&A)...", "削除(&D)", "プロパティ(&R)"}));
    EXPECT_EQ(w.mnuPopup()->defaultAction()->text(), "開く(&O)");
}

TEST_F(TemplateWindow, SelectFileHandsBackTheChosenPathOrAsksForAnotherFile)
{
    const QString chosen = put("meet/teishutsu/提出書 A.doc");
    SelectFile selector;
    selector.setStdType(6);
    ModalAnswers modals;
    QString firstSelected;
    modals.then([&](QWidget *w) {
        auto *window = static_cast<frmTemplate *>(w);
        // Read before anything is clicked, so it shows the category that Show opened on.
        firstSelected = ItemKey(window->tvwFolder()->currentItem());
        window->FlushListing();
        ASSERT_EQ(window->lvwFileList()->topLevelItemCount(), 1);
        clickFirstRow(window);
        // Return on a selected row confirms it as cmdOK does below: Show gives 1 and FileName the
        // path.
        keyClick(window->lvwFileList(), Qt::Key_Return);
    });
    EXPECT_EQ(selector.Show(nullptr, 1, "meet_teishutsu"), 1);
    EXPECT_EQ(firstSelected, "meet_teishutsu");
    EXPECT_EQ(selector.FileName(), chosen);

    // Asking for another file closes the window with 2 and leaves no path, though the choice
    // before had set one.
    modals.then([](QWidget *w) { static_cast<frmTemplate *>(w)->button("cmdRefer")->click(); });
    EXPECT_EQ(selector.Show(nullptr), 2);
    EXPECT_EQ(selector.FileName(), QString());

    // Cancelled, and closed by the close box, after an earlier choice.
    for (int how = 0; how < 2; ++how) {
        // Each round first makes a choice that succeeds, so that the empty FileName after the
        // cancel shows the old path was dropped and not merely never set.
        modals.then([&](QWidget *w) {
            auto *window = static_cast<frmTemplate *>(w);
            window->FlushListing();
            clickFirstRow(window);
            window->button("cmdOK")->click();
        });
        ASSERT_EQ(selector.Show(nullptr, 1, "meet_teishutsu"), 1);
        modals.then([&](QWidget *w) {
            if (how == 0)
                static_cast<frmTemplate *>(w)->button("cmdCancel")->click();
            else
                w->close();
        });
        EXPECT_EQ(selector.Show(nullptr, 1, "meet_teishutsu"), 0);
        EXPECT_EQ(selector.FileName(), QString());
    }

    // Code 11 has no "提示": the window opens on the root.
    selector.setStdType(10);
    // Type 10 selects with the codes {11, 4}, and the tree for 11 lacks meet_teiji, so the key
    // that Show is given finds no node.
    modals.then([&](QWidget *w) {
        firstSelected = ItemKey(static_cast<frmTemplate *>(w)->tvwFolder()->currentItem());
        w->close();
    });
    EXPECT_EQ(selector.Show(nullptr, 1, "meet_teiji"), 0);
    EXPECT_EQ(firstSelected, "root");
    // Covers every step queued in this test, as one `modals` served all the windows.
    EXPECT_TRUE(modals.done());
}

TEST_F(TemplateWindow, TheWindowCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    put("meet/shiji/指示書.doc", QByteArray(5000, 'x'));
    put("meet/shiji/協議書 様式.xls", QByteArray(50000, 'x'));
    // A new window for each mode: 0 is management, 1 selection.
    for (int mode = 0; mode < 2; ++mode) {
        frmTemplate w;
        w.setStdTypeC(7);
        w.setDialogMode(mode);
        w.show();
        select(w, "meet_shiji");
        test::Photograph(&w, mode == 0 ? "template-manage" : "template-select");
    }
}

} // namespace
