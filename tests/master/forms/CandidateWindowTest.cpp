// The candidate-list windows as the master editor shows them: how each variant opens, its tabs,
// choosers, columns and explanation lines, names typed in the input dialog and refused in the
// variant's words, the buttons following the selection, OK writing the changed lists and Cancel
// leaving the master as it was, byte for byte.
#include "FormsTestSupport.h"

#include "common/basMSComctlLib.h"
#include "common/basScreen.h"
#include "master/forms/MasterEditor.h"
#include "master/forms/TabStrip.h"
#include "master/forms/frmCandidate.h"
#include "master/forms/frmLineText1.h"
#include "master/forms/frmLineText2.h"
#include "support/Screenshots.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace dt;
using namespace dt::master;
using namespace dt::master::mastertest;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

// Takes top-level rows only, in the order shown, so the result compares directly with a table
// column read ORDER BY viewno.
QStringList rowTexts(const QTreeWidget *view, int column = 0)
{
    QStringList texts;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        texts << view->topLevelItem(i)->text(column);
    return texts;
}

// Each test opens a master through editor, queues in modals what to do with each window that will
// open, and then lets show() run the whole session. Handlers have to be queued before the call
// that opens their window, because that call comes back only once the window is closed.
class CandidateWindow : public FormsTest
{
protected:
    // Shows the master number over a window of ours, its window handed to `steps`; the result.
    int show(int master, int param, const std::function<void(frmCandidate *)> &steps)
    {
        QWidget owner;
        modals.then([&](QWidget *w) {
            // Another kind of window is reported by its class name and left alone, so the steps
            // never run against a null pointer.
            auto *window = qobject_cast<frmCandidate *>(w);
            if (!window) {
                ADD_FAILURE() << w->metaObject()->className();
                return;
            }
            steps(window);
            // Steps may end the session themselves with OK or Cancel. If they did not, Cancel ends
            // it here, so ShowMaster can return and edits left pending are not written.
            if (window->isVisible())
                window->cmdCancel()->click();
        });
        const int result = editor.ShowMaster(&owner, master, param);
        // The dialogs that steps open take their handlers from the same queue, so these two checks
        // cover them as well as the main window.
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u' ').toStdString();
        return result;
    }

    // Names typed into the one-line dialog the next add opens, each confirmed; then the dialog closed.
    void typeNames(const QStringList &names)
    {
        // Only queues the handler, so call it before clicking cmdAdd. The names are captured by
        // value because the handler runs after this function has returned.
        modals.then([names](QWidget *w) {
            auto *dialog = qobject_cast<frmLineText1 *>(w);
            ASSERT_NE(dialog, nullptr);
            // The dialog stays open after each OK, whether the name was taken or refused, so one
            // add can enter several names. A refused name is simply overwritten by the next one.
            for (const QString &name : names) {
                dialog->txtName()->setText(name);
                dialog->cmdOK()->click();
            }
            if (dialog->isVisible())
                dialog->cmdCancel()->click();
        });
    }

    MasterEditor editor;
    ModalAnswers modals;
    Asked asked;
};

TEST_F(CandidateWindow, TheCivilWindowOpensOnItsFirstListAndShowsEachListAsItsChooserChoosesIt)
{
    const QString path = CopyShipped(QStringLiteral("Data/KojiInfo.dat"));
    ASSERT_TRUE(editor.OpenKojiInfo(path));
    // Inserted before the window opens, so they are part of what it loads. The test expects
    // exactly these two rows, which relies on tRosen being empty in the shipped master.
    SlotDatabase(Slot::KojiInfo)->Execute(QStringLiteral("INSERT INTO tRosen (Name, viewno) VALUES ('一級河川', 1), ('国道', 2)"));
    const int result = show(1, 1, [&](frmCandidate *w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("frmCandidateC"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("マスター編集"));
        // CurrentTab and setCurrentTab count tabs from 1, while tabMain, cboClass and lvwList
        // count from 0: tab 1 here is index 0 below.
        EXPECT_EQ(w->CurrentTab(), 1);
        EXPECT_EQ(w->cboClass(0)->currentText(), QStringLiteral("対象水系路線名（路線水系名等）"));
        EXPECT_EQ(rowTexts(w->lvwList(0)), (QStringList{QStringLiteral("一級河川"), QStringLiteral("国道")}));
        EXPECT_TRUE(w->lvwList(0)->isHeaderHidden());
        EXPECT_EQ(w->lblClass()->text(), QStringLiteral("入力項目(&I):"));
        EXPECT_EQ(w->lblList()->text(), QStringLiteral("工事情報編集時の入力候補を追加、編集します。"));
        // A hidden tab keeps its index, so index 8 still names the same tab although 5 and 7 are
        // not shown.
        EXPECT_FALSE(w->tabMain()->isTabVisible(5));
        EXPECT_FALSE(w->tabMain()->isTabVisible(7));
        EXPECT_TRUE(w->tabMain()->isTabVisible(8));
        // The first row is selected: edit and delete, and down, are offered.
        EXPECT_TRUE(w->cmdEdit()->isEnabled());
        EXPECT_TRUE(w->cmdDown()->isEnabled());
        EXPECT_FALSE(w->cmdUp()->isEnabled());

        // Tab 2's sub-folders: two columns with their headers.
        w->tabMain()->setCurrentIndex(1);
        EXPECT_EQ(w->lblList()->text(), QStringLiteral("発注図面編集時の入力候補を追加、編集します。"));
        // The chooser of a tab that is not in front is disabled.
        EXPECT_FALSE(w->cboClass(0)->isEnabled());
        w->cboClass(1)->setCurrentIndex(5);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test emits it itself to make the window load the chosen list.
        emit w->cboClass(1)->activated(5);
        QTreeWidget *view = w->lvwList(1);
        EXPECT_EQ(view->columnCount(), 2);
        EXPECT_FALSE(view->isHeaderHidden());
        EXPECT_EQ(view->headerItem()->text(0), QStringLiteral("名称"));
        EXPECT_EQ(view->headerItem()->text(1), QStringLiteral("概要"));
        EXPECT_EQ(view->columnWidth(1), TwipsToPixelsX(2575));
        w->cboClass(1)->setCurrentIndex(0);
        emit w->cboClass(1)->activated(0);
        // One view serves all lists of a tab, so going from a two-part list back to a one-part
        // list must remove the second column and the header again.
        EXPECT_EQ(view->columnCount(), 1);
        EXPECT_TRUE(view->isHeaderHidden());
        // Back on tab 1 its list and selection are as they were.
        w->setCurrentTab(1);
        EXPECT_EQ(rowTexts(w->lvwList(0)).size(), 2);
        EXPECT_EQ(w->lvwList(0)->currentItem(), w->lvwList(0)->topLevelItem(0));
        if (!dt::test::ScreenshotFolder().isEmpty())
            dt::test::Photograph(w, QStringLiteral("master-frmCandidateC"));
    });
    // The steps above never close the window, so show() clicked Cancel.
    EXPECT_EQ(result, -1); // also after Cancel
}

TEST_F(CandidateWindow, NamesTypedInTheDialogAreTakenOrRefusedAndOkWritesTheChangedListOnly)
{
    const QString path = CopyShipped(QStringLiteral("Data/KojiInfo.dat"));
    ASSERT_TRUE(editor.OpenKojiInfo(path));
    const dao::DatabasePtr db = SlotDatabase(Slot::KojiInfo);
    // Both columns are read before the window opens. scales is the base for the expected result;
    // meetIds belongs to a list the test never touches. Its ids are compared rather than its
    // names, because a needless rewrite could keep the names and still change the ids.
    const QStringList scales = Column(db, QStringLiteral("SELECT Name FROM tDrawingsZumenSyakudo ORDER BY viewno"));
    const QStringList meetIds = Column(db, QStringLiteral("SELECT id FROM tMeetTypeName ORDER BY viewno"));
    // The test deletes the first row and then renames the one that follows it.
    ASSERT_GE(scales.size(), 2);
    ui::ScriptedAnswerer answers;
    show(1, 1, [&](frmCandidate *w) {
        w->setCurrentTab(2);
        w->setCurrentCombo(4); // 縮尺（図面尺度）
        QTreeWidget *view = w->lvwList(1);
        EXPECT_EQ(rowTexts(view), scales);
        // One name taken, one refused as a duplicate, one with blanks taken trimmed.
        typeNames({QStringLiteral("1/250"), scales[0], QStringLiteral(" 1/750 ")});
        w->cmdAdd()->click();
        // Only the duplicate raises a message; trimming the blanks around 1/750 happens silently.
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("'") + scales[0] + QStringLiteral("’は既に存在しています。"));
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("マスター編集"));
        const QStringList added{QStringLiteral("1/250"), QStringLiteral("1/750")};
        EXPECT_EQ(rowTexts(view), scales + added);
        // The last name added becomes the selected row. It stands at the bottom, so only moving up
        // is possible.
        EXPECT_EQ(view->currentItem(), view->topLevelItem(view->topLevelItemCount() - 1));
        EXPECT_FALSE(w->cmdDown()->isEnabled());
        EXPECT_TRUE(w->cmdUp()->isEnabled());
        // Up moves it; the first row deleted with the Delete key.
        w->cmdUp()->click();
        // The two additions stood at indexes scales.size() and scales.size() + 1. Moving the
        // second up puts 1/750 before 1/250.
        EXPECT_EQ(rowTexts(view).value(scales.size()), QStringLiteral("1/750"));
        view->setCurrentItem(view->topLevelItem(0));
        view->topLevelItem(0)->setSelected(true);
        PressKey(view, Qt::Key_Delete);
        EXPECT_EQ(rowTexts(view).first(), scales.value(1));
        // Renamed through the edit dialog.
        modals.then([](QWidget *d) {
            auto *dialog = qobject_cast<frmLineText1 *>(d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("名前の変更"));
            EXPECT_TRUE(dialog->EditMode());
            dialog->txtName()->setText(QStringLiteral("1/1000"));
            dialog->cmdOK()->click();
        });
        view->setCurrentItem(view->topLevelItem(0));
        view->topLevelItem(0)->setSelected(true);
        w->cmdEdit()->click();
        EXPECT_EQ(rowTexts(view).first(), QStringLiteral("1/1000"));
        w->cmdOK()->click();
        EXPECT_FALSE(w->isVisible());
    });
    // Replays the edits on the old list: mid(1) drops the deleted row, the new first row gets its
    // new name, and the additions follow in their swapped order.
    QStringList want = scales.mid(1);
    want[0] = QStringLiteral("1/1000");
    want << QStringLiteral("1/750") << QStringLiteral("1/250");
    EXPECT_EQ(Column(db, QStringLiteral("SELECT Name FROM tDrawingsZumenSyakudo ORDER BY viewno")), want);
    // One row deleted and two added leave scales.size() + 1 rows, and the highest viewno must
    // equal that count: the saved positions follow the edited list, not the old numbers.
    EXPECT_EQ(Column(db, QStringLiteral("SELECT viewno FROM tDrawingsZumenSyakudo ORDER BY viewno")).last(),
              QString::number(want.size()));
    EXPECT_EQ(Column(db, QStringLiteral("SELECT id FROM tMeetTypeName ORDER BY viewno")), meetIds);
}

TEST_F(CandidateWindow, CancelAfterChangesAndOkWithoutChangesLeaveTheMasterByteForByte)
{
    const QString path = CopyShipped(QStringLiteral("Data/KojiInfo.dat"));
    const QByteArray before = ReadFile(path);
    // Both passes use the same file, so the OK pass also starts from the bytes the Cancel pass had
    // to preserve.
    for (const bool ok : {false, true}) {
        ASSERT_TRUE(editor.OpenKojiInfo(path));
        show(1, 1, [&](frmCandidate *w) {
            if (ok) {
                w->cmdOK()->click();
                return;
            }
            typeNames({QStringLiteral("新しい河川")});
            w->cmdAdd()->click();
            // Deletes the row just added, which is the selected one. The list is back to its old
            // content, yet Modify() stays true: it records that edits were made, not that the
            // content differs.
            w->cmdDel()->click();
            EXPECT_TRUE(w->Modify());
            w->cmdCancel()->click();
        });
        // The slot holds the file exclusively while open, so it is emptied before the bytes are
        // compared and before the next pass opens the file again.
        editor.CloseKojiInfo();
        EXPECT_EQ(ReadFile(path), before) << (ok ? "OK" : "Cancel");
    }
}

TEST_F(CandidateWindow, EachVariantShowsEveryListOfItsVisibleTabsWithItsExplanation)
{
    // Masters 1 and 6 open the same shipped file and differ only in the descriptor that says which
    // tabs and lists are shown. The design file goes through the same slot.
    const struct
    {
        int master;
        const char *file;
        const VariantDescriptor *variant;
    } cases[] = {{1, "Data/KojiInfo.dat", &CivilCandidateLists()},
                 {5, "Data/DsgnInfo.dat", &DesignCandidateLists()},
                 {6, "Data/KojiInfo.dat", &BuildingCandidateLists()}};
    for (const auto &c : cases) {
        ASSERT_TRUE(editor.OpenKojiInfo(CopyShipped(QString::fromLatin1(c.file))));
        const dao::DatabasePtr db = SlotDatabase(Slot::KojiInfo);
        show(c.master, 2, [&](frmCandidate *w) {
            EXPECT_EQ(w->objectName(), c.variant->formName);
            // The caller's list number counts from 1, so the 2 passed to show() selects chooser
            // index 1.
            EXPECT_EQ(w->cboClass(0)->currentIndex(), 1); // the caller's list of the first tab
            for (int t = 0; t < int(c.variant->tabs.size()); ++t) {
                const TabDescriptor &tab = c.variant->tabs[std::size_t(t)];
                // Descriptor tabs and window tabs share one index, hidden ones included, so t can
                // address both.
                EXPECT_EQ(w->tabMain()->isTabVisible(t), !tab.hidden);
                if (tab.hidden)
                    continue;
                w->tabMain()->setCurrentIndex(t);
                EXPECT_EQ(w->lblClass()->text(), tab.classLabel);
                ASSERT_EQ(w->cboClass(t)->count(), int(tab.lists.size()));
                for (int i = 0; i < int(tab.lists.size()); ++i) {
                    const ListDescriptor &list = tab.lists[std::size_t(i)];
                    w->cboClass(t)->setCurrentIndex(i);
                    emit w->cboClass(t)->activated(i);
                    EXPECT_EQ(w->cboClass(t)->currentText(), list.chooserText);
                    EXPECT_EQ(w->lblList()->text(), ExplanationLine(tab, list));
                    // The view's first column comes from Name in a one-part table and from Name1
                    // in the others.
                    const QString name = list.shape == ListShape::OnePart ? QStringLiteral("Name") : QStringLiteral("Name1");
                    EXPECT_EQ(rowTexts(w->lvwList(t)),
                              Column(db, QStringLiteral("SELECT [%1] FROM [%2] ORDER BY viewno").arg(name, list.table)))
                        << list.table.toStdString();
                }
            }
            if (!dt::test::ScreenshotFolder().isEmpty())
                dt::test::Photograph(w, QStringLiteral("master-") + c.variant->formName);
        });
        editor.CloseKojiInfo();
    }
}

TEST_F(CandidateWindow, TheBuildingWorksWindowRefusesADuplicateInItsOwnWordsAndTheSubFoldersAskAboutAnEmptyNote)
{
    ASSERT_TRUE(editor.OpenKojiInfo(CopyShipped(QStringLiteral("Data/KojiInfo.dat"))));
    ui::ScriptedAnswerer answers;
    show(6, 1, [&](frmCandidate *w) {
        w->setCurrentTab(10);
        EXPECT_EQ(w->lblList()->text(), QStringLiteral("保全に関する資料編集時の入力候補を追加、編集します。"));
        // The second name has a trailing blank. Once trimmed it equals the first, so it is refused
        // and only one row is added.
        typeNames({QStringLiteral("鍵"), QStringLiteral("鍵 ")});
        w->cmdAdd()->click();
        w->cmdOK()->click();
    });
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("'鍵' は既に追加されています。内容を変更してください。"));
    EXPECT_EQ(Column(SlotDatabase(Slot::KojiInfo), QStringLiteral("SELECT Name FROM tBMaintGroup1 ORDER BY viewno")).last(),
              QStringLiteral("鍵"));

    editor.OpenKojiInfo(CopyShipped(QStringLiteral("Data/KojiInfo.dat")));
    answers.messages.clear();
    // Answers are used in order: No to the first question about the empty note, Yes to the second.
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    show(1, 1, [&](frmCandidate *w) {
        w->setCurrentTab(2);
        // Chooser entry 6 is index 5, the two-column sub-folder list, so adding opens the two-line
        // dialog instead of the one-line one.
        w->setCurrentCombo(6);
        modals.then([](QWidget *d) {
            auto *dialog = qobject_cast<frmLineText2 *>(d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->TextLabel(), QStringLiteral("名称"));
            EXPECT_EQ(dialog->txtName()->maxLength(), 8);
            dialog->txtName()->setText(QStringLiteral("PLAN1"));
            dialog->cmdOK()->click(); // No: back to the note
            EXPECT_EQ(dialog->focusWidget(), dialog->txtKana());
            dialog->cmdOK()->click(); // Yes: taken with an empty note
            if (dialog->isVisible())
                dialog->cmdCancel()->click();
        });
        w->cmdAdd()->click();
        // The list held nothing before, and the attempt answered with No added no row.
        EXPECT_EQ(rowTexts(w->lvwList(1)), QStringList{QStringLiteral("PLAN1")});
        w->cmdOK()->click();
    });
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("概要が入力されていません。このまま追加しますか？"));
    // In SQL, joining with a null gives null, which Column would return as "<null>". Reading
    // "PLAN1|" therefore also shows that the missing note was stored as an empty string.
    EXPECT_EQ(Column(SlotDatabase(Slot::KojiInfo), QStringLiteral("SELECT name1 || '|' || name2 FROM tDrawingsSubFolder")),
              QStringList{QStringLiteral("PLAN1|")});
}

} // namespace
