// The lists of a drawing (new layers, latitude/longitude and plane-coordinate points) in their
// dialogs: what OK stores and in which order, that Cancel and a failed save leave the tables as they
// were, and the item dialogs' checks, as a user goes through them.
#include "main/dialogs/DialogTestSupport.h"

#include "dialogs/DrawingSubLists.h"
#include "dialogs/frmDrawCoordinateBLs.h"
#include "dialogs/frmDrawCoordinateXYs.h"
#include "dialogs/frmDrawLayers.h"
#include "platform/dao/Dao.h"
#include "support/Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace dt;
using dt::test::DialogProject;
using dt::test::ModalScript;

namespace DT_FILE_LOCAL {

// The tests put rows in the project's tables with SQL, change them through a SubListModel or the
// dialogs over it, and read them back with SQL to compare. Dialogs opened with RunModal act out
// the steps queued in a ModalScript, taken in the order the dialogs are shown. The list dialog's
// step is therefore queued before the steps of its item dialogs, which run nested inside its
// clicks on cmdAdd or cmdEdit. Messages to the user are collected by a ScriptedAnswerer, which has
// to exist before the code that raises them runs.
class DrawingLists : public DialogProject
{
protected:
    // Each stored row becomes one string, id|name|note|vno|xmlexport|flags1, sorted by vno. One
    // comparison thus checks the list order, the ids given out and the columns that the list does
    // not show.
    QStringList layers(std::int32_t link, const QString &table = QStringLiteral("tDRAWING_S_LAYER"))
    {
        return column(QStringLiteral("SELECT [LayerID] & '|' & [LayerName] & '|' & [LayerNote] & '|' & [vno] & '|' & "
                                     "[xmlexport] & '|' & [flags1] FROM [%1] WHERE [LinkID]=? ORDER BY [vno]")
                          .arg(table),
                      {link});
    }

    // Reads what the widget shows, not what the model holds, so a model change that never reaches
    // the screen makes the comparison fail.
    static QStringList listTexts(const QTreeWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < list->columnCount(); ++c)
                columns << list->topLevelItem(i)->text(c);
            texts << columns.join(QLatin1Char('|'));
        }
        return texts;
    }

    // Only sets the texts. The handling that belongs to leaving a box is not run here; a test that
    // wants it calls LeaveField afterwards.
    static void typeLayer(frmDrawLayer *d, const QString &life, const QString &object, const QString &constituent,
                          const QString &note)
    {
        d->cboLifeCycle()->setEditText(life);
        d->cboObject()->setEditText(object);
        d->cboConstituent()->setEditText(constituent);
        d->cboNote()->setEditText(note);
    }
};

TEST_F(DrawingLists, OkRewritesTheDrawingsLayersWithNewIdsInListOrder)
{
    const std::int32_t drawing = newDrawing();
    const std::int32_t other = newDrawing();
    // xmlexport 0 and flags1 5 differ from the values expected after the save (1 and 0), which
    // makes the rewrite of this row visible.
    exec("INSERT INTO tDRAWING_S_LAYER (LayerID, LinkID, LayerName, LayerNote, vno, xmlexport, flags1) VALUES (1, ?, 'D-STR', '構造', 1, 0, 5)",
         {drawing});
    exec("INSERT INTO tDRAWING_S_LAYER (LayerID, LinkID, LayerName, LayerNote, vno, xmlexport, flags1) VALUES (2, ?, 'C-BGD', '背景', 2, 1, 0)",
         {drawing});
    // A row of another drawing with the largest id in the table. It must survive both saves, and
    // it decides where the new ids begin.
    exec("INSERT INTO tDRAWING_S_LAYER (LayerID, LinkID, LayerName, LayerNote, vno, xmlexport, flags1) VALUES (7, ?, 'S-TTL', '図枠', 1, 1, 0)",
         {other});

    SubListModel model(LayerListSpec(0, drawing));
    model.Load();
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.rows()[0], (SubListRow{{"D-STR", "構造"}, 1}));
    model.Select(1);
    // The selected row is the last of two, so it has a row above it to change places with but none
    // below.
    EXPECT_EQ(model.Buttons(), (SubListButtons{true, true, true, false}));
    ASSERT_TRUE(model.MoveUp());
    // The selection goes along with the moved row, from index 1 to index 0.
    EXPECT_EQ(model.selected(), 0);
    ASSERT_TRUE(model.Save());

    // New ids count on from the largest id left once the drawing's rows are gone; every rewritten
    // row carries the table's defaults again.
    EXPECT_EQ(layers(drawing), (QStringList{"8|C-BGD|背景|1|1|0", "9|D-STR|構造|2|1|0"}));
    // Id 7 is still there when the new rows are numbered, which is why they get 8 and 9 and not 1
    // and 2.
    EXPECT_EQ(layers(other), (QStringList{"7|S-TTL|図枠|1|1|0"}));
    // Creating the drawings may have been announced too, so only the last announcement is compared
    // with the save.
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back().kind, RecordChange::Kind::Edited);
    EXPECT_EQ(announced.back().record.recordId, drawing);
    EXPECT_TRUE(announced.back().refreshGrid);
    // The text follows the saved order, one layer to a line with CRLF between them, so C-BGD now
    // comes first.
    EXPECT_EQ(GetDrawingLayerText(0, drawing), "レイヤ名: C-BGD, 概要: 背景\r\nレイヤ名: D-STR, 概要: 構造");

    // An emptied list deletes every row of the drawing.
    while (model.count() > 0)
        model.DeleteSelected();
    // The loop before this save relies on DeleteSelected leaving another row selected as long as
    // there is one; otherwise the count would never reach zero.
    ASSERT_TRUE(model.Save());
    EXPECT_TRUE(layers(drawing).isEmpty());
    EXPECT_EQ(layers(other).size(), 1);
}

TEST_F(DrawingLists, LayersAddedInTheDialogAreStoredOnOkAndAreConvertedAsTheyAreLeft)
{
    const std::int32_t drawing = newDrawing(31);
    ui::ScriptedAnswerer answers;
    frmDrawLayers dialog;
    // Folder type -1 goes with a drawing of table code 31 and makes the dialog use
    // tDRAWING_F_LAYER instead of tDRAWING_S_LAYER.
    dialog.setFolderType(-1);
    dialog.setLinkID(drawing);
    ModalScript script;
    // Queues one run through the item dialog. The inner step copies the four texts because it runs
    // later, inside RunModal, when the references passed to addLayer may no longer be valid.
    const auto addLayer = [&](const QString &life, const QString &object, const QString &constituent, const QString &note) {
        script.then<frmDrawLayer>([=](frmDrawLayer *d) {
            EXPECT_EQ(d->LayerName(), "");
            EXPECT_FALSE(d->cmdOK()->isEnabled());
            typeLayer(d, life, object, constituent, note);
            // Leaving the boxes is part of what is tested: the full-width Ｄ and ＳＴＲ typed for the
            // first layer have to end up as D and STR.
            for (QComboBox *part : {d->cboLifeCycle(), d->cboObject(), d->cboConstituent(), d->cboNote()})
                d->LeaveField(part);
            EXPECT_TRUE(d->cmdOK()->isEnabled());
            d->cmdOK()->click();
            EXPECT_FALSE(d->isVisible());
        });
    };
    // Queued first because the list is the first dialog shown. ModalScript takes a step off its
    // queue before running it, so each cmdAdd click inside this one finds the next addLayer step
    // at the front.
    script.then<frmDrawLayers>([&](frmDrawLayers *d) {
        d->cmdAdd()->click();
        d->cmdAdd()->click();
        // The same name twice is accepted; the new row is selected.
        EXPECT_EQ(listTexts(d->lvwList()), (QStringList{"D-STR-TXT1|構造物", "C-BGD|構造物"}));
        EXPECT_EQ(d->model().selected(), 1);
        d->cmdOK()->click();
    });
    addLayer("Ｄ", "ＳＴＲ", "TXT1", "構造物");
    // With no third part the name is C-BGD, without a trailing hyphen.
    addLayer("C", "BGD", "", "構造物");
    RunModal(&dialog);
    // Counts dialogs that were shown when no step was left for them.
    EXPECT_EQ(script.unexpected, 0);
    // Edit() is how the caller learns that the list was stored: true here after OK, false after
    // Cancel or a failed save.
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(column("SELECT [LayerName] FROM tDRAWING_F_LAYER WHERE [LinkID]=? ORDER BY [vno]", {drawing}),
              (QStringList{"D-STR-TXT1", "C-BGD"}));
    // The note joins the completion drawings' note candidates once.
    EXPECT_TRUE(GetCandidateList(42, QStringLiteral("|")).split('|').contains(QStringLiteral("構造物")));
    // Both layers carry this note. The count is of the substring in the whole joined text, so a
    // second entry containing it would fail the test as well.
    EXPECT_EQ(GetCandidateList(42, QStringLiteral("|")).count(QStringLiteral("構造物")), 1);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(DrawingLists, CancelAfterAnyChangeLeavesTheTableExactlyAsItWas)
{
    const std::int32_t drawing = newDrawing();
    // flags1 and flags2 hold unusual values on purpose: a delete and re-insert of the same layer
    // would lose them even if its name and note came back.
    exec("INSERT INTO tDRAWING_S_LAYER (LayerID, LinkID, LayerName, LayerNote, vno, xmlexport, flags1, flags2) VALUES (3, ?, 'D-STR', '構造', 1, 0, 2, 9)",
         {drawing});
    const QStringList before = dump(QStringLiteral("tDRAWING_S_LAYER"), QStringLiteral("LayerID"));
    ui::ScriptedAnswerer answers;
    frmDrawLayers dialog;
    dialog.setLinkID(drawing);
    ModalScript script;
    // One row added and one deleted brings the count back to 1, but the row left is the new one.
    // The count alone would not show a change, hence the full dump at the end.
    script.then<frmDrawLayers>([](frmDrawLayers *d) {
        d->cmdAdd()->click();
        d->model().Select(0);
        d->cmdDelete()->click();
        EXPECT_EQ(d->model().count(), 1);
        d->cmdCancel()->click();
    });
    script.then<frmDrawLayer>([](frmDrawLayer *d) {
        typeLayer(d, "C", "BGD", "", "背景");
        d->cmdOK()->click();
    });
    RunModal(&dialog);
    EXPECT_FALSE(dialog.Edit());
    EXPECT_EQ(dump(QStringLiteral("tDRAWING_S_LAYER"), QStringLiteral("LayerID")), before);
    EXPECT_TRUE(announced.size() <= 1); // only the drawing's creation
}

TEST_F(DrawingLists, AFailedSaveKeepsTheStoredRowsTellsTheUserAndKeepsTheDialogOpen)
{
    const std::int32_t drawing = newDrawing();
    exec("INSERT INTO tDRAWING_S_LAYER (LayerID, LinkID, LayerName, LayerNote, vno) VALUES (3, ?, 'D-STR', '構造', 1)", {drawing});
    const QStringList before = dump(QStringLiteral("tDRAWING_S_LAYER"), QStringLiteral("LayerID"));
    // Set up after the fixture row is in, since the trigger refuses that insert too. Deletes still
    // work, so a save that removes the old rows first and then fails on the insert must be rolled
    // back for the dump to match.
    breakInserts(QStringLiteral("tDRAWING_S_LAYER"));
    ui::ScriptedAnswerer answers;
    frmDrawLayers dialog;
    dialog.setLinkID(drawing);
    // The creation of the drawing may already be in the list, so the size is compared with this
    // value and not with zero.
    const std::size_t announcedBefore = announced.size();
    ModalScript script;
    script.then<frmDrawLayers>([&](frmDrawLayers *d) {
        d->cmdOK()->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(d->model().count(), 1); // the user's rows are still there to try again
        // The failed OK left the dialog open, so the step has to close it itself.
        d->cmdCancel()->click();
    });
    RunModal(&dialog);
    EXPECT_FALSE(dialog.Edit());
    EXPECT_EQ(dump(QStringLiteral("tDRAWING_S_LAYER"), QStringLiteral("LayerID")), before);
    EXPECT_EQ(announced.size(), announcedBefore);
}

TEST_F(DrawingLists, TheLayerDialogWarnsForWhatIsMissingAndEditsTheSelectedRow)
{
    const std::int32_t drawing = newDrawing();
    exec("INSERT INTO tDRAWING_S_LAYER (LayerID, LinkID, LayerName, LayerNote, vno) VALUES (1, ?, 'D-STR-TXT1', '構造', 1)", {drawing});
    ui::ScriptedAnswerer answers;
    frmDrawLayers dialog;
    dialog.setLinkID(drawing);
    ModalScript script;
    script.then<frmDrawLayers>([&](frmDrawLayers *d) {
        // Index -1 means that no row is selected. The handler is called directly so that its own
        // check runs whatever the state of the button. It must not open the item dialog, which
        // would use up the step queued for the real edit.
        d->model().Select(-1);
        d->cmdEdit_Click();
        EXPECT_EQ(answers.messages.back().text, "レイヤが選択されていません。");
        EXPECT_EQ(answers.messages.back().title, "その他/新規レイヤ");
        d->model().Select(0);
        d->cmdEdit()->click();
        EXPECT_EQ(listTexts(d->lvwList()), QStringList{"M-MTR|材料表"});
        d->cmdOK()->click();
    });
    script.then<frmDrawLayer>([&](frmDrawLayer *d) {
        // The stored name D-STR-TXT1 is split at its hyphens into the three boxes, the reverse of
        // how the name is put together.
        EXPECT_EQ(d->cboLifeCycle()->currentText(), "D");
        EXPECT_EQ(d->cboObject()->currentText(), "STR");
        EXPECT_EQ(d->cboConstituent()->currentText(), "TXT1");
        EXPECT_EQ(d->LayerNote(), "構造");
        d->cboLifeCycle()->setEditText("");
        d->cboObject()->setEditText("");
        d->cboConstituent()->setEditText("");
        d->cmdOK_Click(); // as Enter does, even while the button is off
        ASSERT_FALSE(answers.messages.isEmpty());
        EXPECT_EQ(answers.messages.back().text, "新規レイヤ名を入力して下さい。");
        EXPECT_EQ(answers.messages.back().title, "その他/新規レイヤのプロパティ");
        EXPECT_TRUE(d->isVisible());
        // The name is complete now and the note empty, so the handler gets past its first check
        // and stops at the second. In the first attempt the note was still filled in and only the
        // name was missing.
        typeLayer(d, "M", "MTR", "", "");
        d->cmdOK_Click();
        EXPECT_EQ(answers.messages.back().text, "新規レイヤ概要を入力して下さい。");
        d->cboNote()->setEditText("材料表");
        d->cmdOK()->click();
    });
    RunModal(&dialog);
    EXPECT_EQ(column("SELECT [LayerName] & '/' & [LayerNote] FROM tDRAWING_S_LAYER WHERE [LinkID]=?", {drawing}),
              QStringList{"M-MTR/材料表"});
}

TEST_F(DrawingLists, PointsAreStoredInTheirStoredFormAndShownAsDegrees)
{
    const std::int32_t drawing = newDrawing();
    // The latitude has five digits where the stored form has seven; the longitude is already in
    // that form, 135 30 45.
    exec("INSERT INTO tDRAWING_S_COORDINATEBL (CoordinateBLID, LinkID, Latitude, Longitude, vno) VALUES (4, ?, '12345', '1353045', 1)",
         {drawing});
    frmDrawCoordinateBLs dialog;
    dialog.setLinkID(drawing);
    // A stored value of another length is shown as stored and normalised when the list is saved.
    EXPECT_EQ(dialog.model().rows()[0].columns, (QStringList{"12345", "135度30分45秒"}));
    ModalScript script;
    script.then<frmDrawCoordinateBLs>([](frmDrawCoordinateBLs *d) {
        d->cmdAdd()->click();
        // Boxes left empty count as zero. The 75 typed for the minutes is brought down to 60 and
        // stays there; it is not carried over into the degrees.
        EXPECT_EQ(d->model().rows()[1].columns, (QStringList{"-35度00分12秒", "135度60分00秒"}));
        d->cmdOK()->click();
    });
    script.then<frmDrawCoordinateBL>([](frmDrawCoordinateBL *d) {
        EXPECT_FALSE(d->cmdOK()->isEnabled());
        d->box(DmsBox::LatitudeDegrees)->setText("-35");
        d->box(DmsBox::LatitudeSeconds)->setText("12");
        // A latitude alone is not enough. OK comes on once the longitude has its degrees and
        // minutes, even though the latitude minutes and longitude seconds are still empty.
        EXPECT_FALSE(d->cmdOK()->isEnabled());
        d->box(DmsBox::LongitudeDegrees)->setText("135");
        d->box(DmsBox::LongitudeMinutes)->setText("75");
        EXPECT_TRUE(d->cmdOK()->isEnabled());
        d->cmdOK()->click();
    });
    RunModal(&dialog);
    // Three digits of degrees and two each of minutes and seconds, with a minus sign in front if
    // needed: 12345 is padded to 0012345, and -35, 00, 12 becomes -0350012.
    EXPECT_EQ(column("SELECT [Latitude] & ',' & [Longitude] FROM tDRAWING_S_COORDINATEBL WHERE [LinkID]=? ORDER BY [vno]", {drawing}),
              (QStringList{"0012345,1353045", "-0350012,1356000"}));
    // Read back from the padded form, 0012345 splits into 001, 23 and 45, and the degrees lose
    // their leading zeros.
    EXPECT_EQ(GetDrawingCoordinateBLText(0, drawing),
              "緯度: 1度23分45秒,  経度: 135度30分45秒\r\n緯度: -35度00分12秒,  経度: 135度60分00秒");
}

// Typing a whole point moves the focus box by box as each fills, and after the last box to OK, so
// that Enter or Space there takes the point.
TEST_F(DrawingLists, TypingAPointMovesTheFocusBoxByBoxAndThenToOK)
{
    frmDrawCoordinateBL dialog;
    ASSERT_TRUE(test::ShowActive(&dialog));
    ASSERT_TRUE(test::FocusComesTo(dialog.box(DmsBox::LatitudeDegrees)));
    QStringList path;
    // Thirteen digits fill the six boxes: 35 00 12 for the latitude and 135 30 45 for the
    // longitude. The two-digit latitude degrees must move on by themselves although they are
    // stored with three digits.
    for (const QChar c : QStringLiteral("3500121353045")) {
        QWidget *focused = test::WaitForFocusWidget(&dialog);
        ASSERT_NE(focused, nullptr) << "no box has the keyboard focus to type " << c.toLatin1() << " into";
        QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
        QApplication::sendEvent(focused, &key);
        // Lets events queued by the key press run before the focus is looked at again.
        QCoreApplication::processEvents();
        // Only a change of focus is noted, so a digit that leaves its box unfilled adds nothing to
        // the path.
        if (QWidget *now = test::WaitForFocusWidget(&dialog); now && now != focused)
            path << now->objectName();
    }
    EXPECT_EQ(path.join(u',').toStdString(), "txtBMinutes,txtBSeconds,txtLDegrees,txtLMinutes,txtLSeconds,cmdOK");
    EXPECT_EQ(dialog.CoordinateB(), QStringLiteral("0350012"));
    EXPECT_EQ(dialog.CoordinateL(), QStringLiteral("1353045"));
    // The buttons follow in the order OK, キャンセル, ヘルプ, and the boxes come round again.
    QStringList after;
    // Starts from cmdOK, where the last digit left the focus; the third Tab has to wrap round to
    // the first box.
    for (int i = 0; i < 3; ++i) {
        QWidget *focused = test::WaitForFocusWidget(&dialog);
        ASSERT_NE(focused, nullptr) << "no control has the keyboard focus to press Tab at";
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focused, &tab);
        QWidget *next = test::WaitForFocusWidget(&dialog);
        after << (next ? next->objectName() : QStringLiteral("(no focus)"));
    }
    EXPECT_EQ(after.join(u',').toStdString(), "cmdCancel,cmdHelp,txtBDegrees");
}

TEST_F(DrawingLists, PlaneCoordinatesNeedAllThreeValuesAndAreStoredAsShown)
{
    const std::int32_t drawing = newDrawing(31);
    ui::ScriptedAnswerer answers;
    frmDrawCoordinateXYs dialog;
    dialog.setFolderType(-1);
    dialog.setLinkID(drawing);
    ModalScript script;
    script.then<frmDrawCoordinateXYs>([](frmDrawCoordinateXYs *d) {
        d->cmdAdd()->click();
        d->cmdOK()->click();
    });
    script.then<frmDrawCoordinateXY>([&](frmDrawCoordinateXY *d) {
        d->cboZoneNo()->setEditText("7");
        // The zone number gets its leading zero when the box is left, 7 becoming 07.
        d->LeaveField(d->cboZoneNo());
        EXPECT_EQ(d->cboZoneNo()->currentText(), "07");
        d->txtX()->setText("12345.6789");
        EXPECT_FALSE(d->cmdOK()->isEnabled());
        // The button is off while Y is missing, so the handler is called directly to get its
        // message.
        d->cmdOK_Click();
        EXPECT_EQ(answers.messages.back().text, "基準点 Y 座標を入力して下さい。");
        d->txtY()->setText("-50.10");
        d->cmdOK()->click();
    });
    RunModal(&dialog);
    // X is rounded to three decimals, 12345.6789 to 12345.679, and Y loses its trailing zero,
    // -50.10 to -50.1.
    EXPECT_EQ(column("SELECT [ZoneNo] & ',' & [X] & ',' & [Y] FROM tDRAWING_F_COORDINATEXY WHERE [LinkID]=?", {drawing}),
              QStringList{"07,12345.679,-50.1"});
    EXPECT_EQ(GetDrawingCoordinateXYText(-1, drawing), "系番号: 07, X 座標: 12345.679, Y 座標: -50.1");
}

// While a list of a drawing is open another program deletes the first drawing and closes up the ids:
// OK then writes the rows to no drawing (the one now holding the id least of all) and tells the user;
// with nobody in between they go to the drawing the list was opened for.
TEST_F(DrawingLists, RowsGoOnlyToTheDrawingTheListWasOpenedFor)
{
    // One kind of list: the function that makes its spec, the table its rows go to, and a row its
    // checks accept.
    struct List
    {
        const char *what;
        SubListSpec (*spec)(int folderType, std::int32_t linkId);
        const char *table;
        QStringList row;
    };
    const List lists[] = {
        {"layers", LayerListSpec, "tDRAWING_F_LAYER", {"D-STR", "構造"}},
        {"latitude and longitude", CoordinateBLListSpec, "tDRAWING_F_COORDINATEBL", CoordinateBLRow("350000.0000", "1390000.0000")},
        {"plane coordinates", CoordinateXYListSpec, "tDRAWING_F_COORDINATEXY", {"09", "1.000", "2.000"}},
    };
    for (const List &list : lists) {
        // The undisturbed round is the control: it shows that the same steps do store the row when
        // the ids have not moved.
        for (const bool interrupted : {true, false}) {
            SCOPED_TRACE(std::string(list.what) + (interrupted ? ", another program in between" : ", alone"));
            // Emptying the table makes the three new drawings take the ids 1, 2 and 3, which the
            // fixed link id and the other program's SQL rely on.
            exec("DELETE FROM tDRAWING_F");
            exec(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(list.table)));
            for (const char *name : {"甲", "乙", "丙"})
                newDrawing(31, QString::fromUtf8(name));
            // Link id 2 is 乙 at this moment, and the model has to remember more than the number to
            // notice a later change.
            SubListModel model(list.spec(1, 2));
            model.Load();
            if (interrupted) {
                // A workspace and connection of its own on the same file stands in for the other
                // program, so the changes do not pass through the project's connection.
                dao::WorkspacePtr other = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
                dao::DatabasePtr db = other->OpenDatabase(GetProjectDB()->Name());
                db->Execute(QStringLiteral("DELETE FROM tDRAWING_F WHERE ZumenID=1"));
                // With 甲 gone, 乙 moves from 2 to 1 and 丙 from 3 to 2. The id the list was opened
                // with still exists but now means 丙, so checking that it exists would not be
                // enough.
                db->Execute(QStringLiteral("UPDATE tDRAWING_F SET ZumenID=ZumenID-1"));
                db->Close();
            }
            // An empty result from BeginAdd and Accept means no objection; the row is then in the
            // model but not yet in the table.
            ASSERT_TRUE(model.BeginAdd().isEmpty());
            ASSERT_TRUE(model.Accept(list.row).isEmpty());
            ui::ScriptedAnswerer answers;
            // Save has to run before the query, which the left-to-right order of << in C++17
            // ensures. The join turns each stored row into the name of the drawing that owns it
            // now, so a row given to 丙 would show up by name.
            const QStringList owners =
                QStringList{} << (model.Save() ? QStringLiteral("saved") : QStringLiteral("refused"))
                              << column(QStringLiteral("SELECT d.ZumenName FROM [%1] r JOIN tDRAWING_F d ON d.ZumenID=r.LinkID")
                                            .arg(QString::fromLatin1(list.table)));
            if (!interrupted) {
                EXPECT_EQ(owners, (QStringList{"saved", "乙"}));
                EXPECT_TRUE(answers.messages.isEmpty());
                continue;
            }
            // No name follows, so no row in the table belongs to any of the drawings left.
            EXPECT_EQ(owners, QStringList{"refused"});
            ASSERT_EQ(answers.messages.size(), 1);
            EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")));
            // The refused save must also end its transaction, or the next rounds would work inside
            // it.
            EXPECT_EQ(GetTransDepth(), 0);
        }
    }
}

} // namespace
