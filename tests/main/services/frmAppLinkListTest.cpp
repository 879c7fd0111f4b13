// The software settings: the rows edited in order and written back to the user's SoftInfo.dat as
// one change that the program's look-ups see at once, and the window's buttons following the rows.
#include <gtest/gtest.h>

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlUserData.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterSoftware.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "services/frmAppLinkList.h"
#include "support/AccessKeys.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/TestEnv.h"
#include "support/WidgetChecks.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace dt;

namespace DT_FILE_LOCAL {

// Each test works on its own registry settings with the database engine running. The tests drive
// the row model or the windows, then load the rows again through a second model, so what they
// compare has been through storage and is not left over in memory.
class SoftwareSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the registry folder is redirected before Common/Path is written, or
        // the path would land in the settings used until then. The identity caches are reset after
        // the write so that a path remembered from an earlier test is not used.
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        detail::ResetAppIdentityCaches();
        InitDatabaseEngine(ui::Seam());
    }
    void TearDown() override
    {
        // The software database is closed while the engine still runs. The caches are dropped
        // last, once the registry folder is back, so that nothing read from this test's settings
        // outlives it.
        CloseSoftInfoDB();
        ShutdownDatabase();
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }
    // Maker and version are the same in every row, so rows built here differ only in extension,
    // name and the enabled flag.
    static SoftwareRow Row(const char *ext, const char *name, bool enabled = true)
    {
        return {enabled, QString::fromLatin1(ext), QStringLiteral("Maker"), QString::fromUtf8(name), QStringLiteral("1.0"), QString()};
    }
    static QStringList Exts(const frmAppLinkListModel &m)
    {
        QStringList exts;
        for (const SoftwareRow &r : m.rows)
            exts << r.fileExt;
        return exts;
    }
};

TEST_F(SoftwareSettingsTest, RowOperationsKeepTheOrderAndTheSelectionWhereTheUserLooks)
{
    frmAppLinkListModel m;
    m.Add(Row("A", "a"));
    m.Add(Row("B", "b"));
    m.Add(Row("C", "c"));
    m.selected = 1;
    // Insert puts the new row at the selected index and leaves the index alone: with B selected at
    // 1, N takes place 1, B moves to 2, and the selection is now on N.
    m.Insert(Row("N", "n"));
    EXPECT_EQ(Exts(m), QStringList({"A", "N", "B", "C"}));
    EXPECT_EQ(m.selected, 1);
    // Moving carries the selection along with the row. N goes from index 1 to 3, where no further
    // move down is possible.
    m.MoveBottom();
    EXPECT_EQ(Exts(m), QStringList({"A", "B", "C", "N"}));
    EXPECT_EQ(m.selected, 3);
    EXPECT_FALSE(m.CanMoveDown());
    m.MoveTop();
    EXPECT_EQ(Exts(m), QStringList({"N", "A", "B", "C"}));
    // N goes from index 0 to 1 and changes places with A, so the row switched off next by its
    // index is N.
    m.MoveDown();
    EXPECT_EQ(Exts(m), QStringList({"A", "N", "B", "C"}));
    m.rows[1].enabled = false;
    // The duplicate stands next to its source and index 1 is still disabled. One disabled row
    // among enabled ones is enough for the caption to offer enabling all; it offers disabling all
    // once every row is on.
    m.Copy();
    EXPECT_EQ(Exts(m), QStringList({"A", "N", "N", "B", "C"}));
    EXPECT_FALSE(m.rows[1].enabled);
    EXPECT_EQ(m.AllEnableCaption(), QStringLiteral("全て有効(&L)"));
    m.SetAllEnabled(true);
    EXPECT_EQ(m.AllEnableCaption(), QStringLiteral("全て無効(&L)"));
    // Deleting the last row selects the new last one; a middle row the one that moved up.
    m.selected = 4;
    // Of five rows, index 4 is C. Removing it leaves four, so the selection falls back to 3.
    // Removing index 1 next takes one of the two N rows, and the other moves up into the same
    // place.
    m.Delete();
    EXPECT_EQ(m.selected, 3);
    m.selected = 1;
    m.Delete();
    EXPECT_EQ(m.selected, 1);
    EXPECT_EQ(Exts(m), QStringList({"A", "N", "B"}));
}

TEST_F(SoftwareSettingsTest, SavedRowsAreRenumberedInOrderAndTheLookUpsSeeThemAtOnce)
{
    frmAppLinkListModel m;
    m.LoadSoftwareRows();
    // The program has read the shipped rows before the user edits them.
    GetSoftwareInfoText(QStringLiteral("ZZQ"), -1);
    // Two rows share an extension and the first is disabled, so the look-up below shows three
    // things: disabled rows are passed over, letter case is ignored, and the rows read earlier are
    // no longer used.
    m.rows = {Row("ZZQ", "first", false), Row("ZZQ", "second"), Row("P21", "CAD")};
    ASSERT_TRUE(m.SaveSoftwareRows());
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("zzq"), softinfo::Name), QStringLiteral("second"));

    // A fresh model reads the rows back. Comparing whole rows covers their order and the disabled
    // one as well.
    frmAppLinkListModel again;
    ASSERT_TRUE(again.LoadSoftwareRows());
    EXPECT_EQ(again.rows, m.rows);
    // The shipped file stays as installed.
    EXPECT_NE(GetUserDataFile(QStringLiteral("Data\\SoftInfo.dat")), GetShippedFilePath(QStringLiteral("Data\\SoftInfo.dat")));

    // These two options go to the registry through a call of their own, not with the rows. The
    // flag is stored as the text 1.
    m.separator = QStringLiteral("/");
    m.replaceSpace = true;
    m.SaveSoftInfoSettings();
    EXPECT_EQ(ReadAppSetting(QStringLiteral("SoftInfo"), QStringLiteral("Separator")).toString(), QStringLiteral("/"));
    EXPECT_EQ(ReadAppSetting(QStringLiteral("SoftInfo"), QStringLiteral("ReplaceSpace")).toString(), QStringLiteral("1"));
}

TEST_F(SoftwareSettingsTest, TheWindowAddsThroughItsRowDialogAndCancelWritesNothing)
{
    // The shipped rows are the baseline. Counts below are relative to it, so the test does not
    // depend on how many there are.
    frmAppLinkListModel before;
    before.LoadSoftwareRows();
    {
        frmAppLinkList window;
        // The runner takes the place of showing the row dialog: it fills in the boxes and presses
        // OK itself. OK stays disabled until the extension holds more than spaces.
        window.setRowDialogRunner([](frmAppLinkEdit *row) {
            EXPECT_FALSE(row->cmdOK->isEnabled());
            row->txtFileExt->setText(QStringLiteral("  "));
            EXPECT_FALSE(row->cmdOK->isEnabled());
            row->txtFileExt->setText(QStringLiteral("JWW"));
            // The spaces around the name are trimmed on the way to the list, which shows it
            // without them.
            row->txtSoftwareName->setText(QStringLiteral(" Jw_cad "));
            EXPECT_EQ(row->windowTitle(), QStringLiteral("'JWW' の設定"));
            row->cmdOK->click();
        });
        // Add is pressed with nothing selected. The new row still goes last and becomes the
        // selection, so Delete is enabled and Move Down is not.
        window.lvwList->clearSelection();
        window.cmdAdd->click();
        ASSERT_EQ(window.lvwList->topLevelItemCount(), int(before.rows.size()) + 1);
        QTreeWidgetItem *added = window.lvwList->topLevelItem(window.lvwList->topLevelItemCount() - 1);
        EXPECT_EQ(added->text(0), QStringLiteral("JWW"));
        EXPECT_EQ(added->text(2), QStringLiteral("Jw_cad"));
        EXPECT_TRUE(added->isSelected());
        EXPECT_TRUE(window.cmdDelete->isEnabled());
        EXPECT_FALSE(window.cmdMoveDown->isEnabled());
        window.cmdClose->click();
    }
    frmAppLinkListModel after;
    after.LoadSoftwareRows();
    EXPECT_EQ(after.rows, before.rows);

    // The same addition, now confirmed with the window's own OK, reaches the stored table. Only
    // the extension is filled in, which is enough for a row to be accepted.
    frmAppLinkList window;
    window.setRowDialogRunner([](frmAppLinkEdit *row) {
        row->txtFileExt->setText(QStringLiteral("JWW"));
        row->cmdOK->click();
    });
    window.cmdAdd->click();
    window.cmdOK->click();
    after.LoadSoftwareRows();
    ASSERT_EQ(after.rows.size(), before.rows.size() + 1);
    EXPECT_EQ(after.rows.back().fileExt, QStringLiteral("JWW"));
}

TEST_F(SoftwareSettingsTest, EveryLabelsAccessKeyIsDrawnAndLeadsToItsBox)
{
    frmAppLinkList list;
    frmAppLinkEdit row;
    // The number is how many labels in each window must have a working access key. It has to
    // change when a label with a key is added or removed.
    const struct
    {
        QWidget *window;
        int labels;
    } windows[] = {{&list, 1}, {&row, 5}};
    for (const auto &w : windows) {
        EXPECT_EQ(test::LabelsShowingAmpersands(w.window), QStringList()) << w.window->objectName().toStdString();
        int tried = 0;
        EXPECT_EQ(test::LabelKeysAstray(w.window, &tried), QStringList()) << w.window->objectName().toStdString();
        // Without this count, a window in which no key was tried would pass too, since its list of
        // stray keys would also be empty.
        EXPECT_EQ(tried, w.labels) << w.window->objectName().toStdString();
        w.window->hide();
    }
}

TEST_F(SoftwareSettingsTest, TheWindowsCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmAppLinkList list;
    test::Photograph(&list, QStringLiteral("software-list"));
    list.hide();
    frmAppLinkEdit row;
    test::Photograph(&row, QStringLiteral("software-row"));
}

TEST_F(SoftwareSettingsTest, RowsThatCannotBeWrittenKeepTheWindowOpenAndAreSaid)
{
    // The user's copy of the software table is damaged: the rows cannot be written.
    const QString file = NativePath(GetUserDataFile(QStringLiteral("Data\\SoftInfo.dat")));
    // The database is closed before its file is overwritten, so that saving has to open the
    // damaged file and cannot go on with a connection made earlier.
    CloseSoftInfoDB();
    test::WriteFile(file, "not a database");
    // The answerer has to exist before OK is clicked, as it collects the message that would
    // otherwise wait for a user.
    ui::ScriptedAnswerer answers;
    frmAppLinkList window;
    window.show();
    window.cmdOK->click();
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_TRUE(answers.messages.last().text.startsWith(QStringLiteral("ソフトウェアの設定を保存できませんでした。")));
    EXPECT_EQ(answers.messages.last().title, window.windowTitle());
    EXPECT_TRUE(window.isVisible()) << "the rows stay for another try";
    window.cmdClose->click();
    // Saving may have opened the damaged file again, so it is closed before the file is removed.
    // Left in place, the file would spoil later reads of the user's table.
    CloseSoftInfoDB();
    QFile::remove(file);
}

} // namespace
