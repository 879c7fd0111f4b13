// The file dialogs: the property sheet's sizes, field bounds and time stamps written (an impossible
// day refused rather than run into the next month, nothing written without a checked row), the
// original-file information dialogs of each kind with their limits, and the building layer list's
// slots.
#include "main/dialogs/DialogTestSupport.h"

#include "categories/mdlBuildLayerList.h"
#include "categories/mdlRuleFiles.h"
#include "common/basFileIO.h"
#include "dialogs/frmBuildLayerList.h"
#include "dialogs/frmEditFileProperty.h"
#include "dialogs/frmEditOrgFileInfo.h"
#include "platform/ui/MessageSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dt;
using dt::test::DialogProject;
using dt::test::ModalScript;

namespace DT_FILE_LOCAL {

TEST(FileProperty, SizesAndFieldBoundsFollowTheSheet)
{
    // Only the end of the text is compared, which leaves the rounded part in front of the byte
    // count open.
    EXPECT_TRUE(FileSizeText(1212018).endsWith(QStringLiteral(" (1,212,018 バイト)")));
    EXPECT_TRUE(FileSizeText(0).endsWith(QStringLiteral(" ( バイト)")));
    struct Case { int field; QString text; int spinner, value; bool warned; };
    // Fields are numbered from 0, the year, in the order year, month, day, hour, minute, second. A
    // number in range is taken over. Anything else falls back to the spinner's value, but only a
    // number out of range brings a warning, as with month 13, while empty or unreadable text falls
    // back silently.
    for (const Case &c : {Case{0, "2005", 100, 2005, false}, Case{0, "99", 100, 100, true}, Case{2, "31", 1, 31, false},
                          Case{3, "", 7, 7, false}, Case{3, "x", 0, 0, false}, Case{1, "13", 4, 4, true}}) {
        const FieldCheck check = CheckFileTimeField(c.field, c.text, c.spinner);
        EXPECT_EQ(check.value, c.value) << c.field << c.text.toStdString();
        EXPECT_EQ(!check.warning.isEmpty(), c.warned) << c.field << c.text.toStdString();
    }
    EXPECT_EQ(CheckFileTimeField(0, "99", 100).warning, QStringLiteral("西暦は 100 ～ 9999 の範囲にしてください。"));
    QString refusal;
    // Each field of 31 February lies within its own bounds, so only putting the date together can
    // find the error. The refusal text is filled in that case.
    EXPECT_FALSE(CombineFileTime({2005, 2, 31, 0, 0, 0}, &refusal));
    EXPECT_FALSE(refusal.isEmpty());
    // A caller that does not want the reason may pass a null pointer. The result must hold a value
    // before it is dereferenced.
    EXPECT_EQ(*CombineFileTime({2005, 2, 28, 13, 5, 9}, nullptr), QDateTime(QDate(2005, 2, 28), QTime(13, 5, 9)));
}

class FileDialogs : public DialogProject
{
protected:
    // The file goes into the project folder of the fixture. It is closed when the QFile leaves
    // scope, so the bytes are written out before a caller reads the path.
    QString makeFile(const QString &name, const QByteArray &bytes = "abc")
    {
        const QString path = project + QLatin1Char('/') + name;
        QFile f(path);
        // This has to be EXPECT and not ASSERT, because a fatal assertion returns without a value
        // and does not compile in a function that returns a string.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

TEST_F(FileDialogs, ThePropertySheetWritesTheCheckedTimesAndRefusesADayTheMonthLacks)
{
    const QString path = makeFile(QStringLiteral("plan.pdf"));
    // Taken before the first run so that an OK without a checked row can be shown to leave the
    // file's time alone.
    const QDateTime before = QFileInfo(path).lastModified();
    ui::ScriptedAnswerer answers;
    ModalScript script;
    // The script handles the dialog while it is open, so each handler has to be queued before the
    // call that shows it and blocks.
    script.then<frmEditFileProperty>([](frmEditFileProperty *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("'plan.pdf' のプロパティ"));
        EXPECT_FALSE(d->chkChange(0)->isEnabled()); // the creation time is shown only
        d->cmdOK_Click();                           // no row checked: nothing written
    });
    EXPECT_FALSE(ShowFilePropertyDialogFor(path, nullptr));
    EXPECT_EQ(QFileInfo(path).lastModified(), before);

    // Row 1 is the time of last change, as the comparison with lastModified below shows. All six
    // of its boxes are filled, year first.
    script.then<frmEditFileProperty>([](frmEditFileProperty *d) {
        d->chkChange(1)->setChecked(true);
        const QStringList values{"2005", "2", "31", "10", "20", "30"};
        for (int f = 0; f < 6; ++f)
            d->box(1, f)->setText(values[f]);
        d->cmdOK_Click();
        EXPECT_TRUE(d->isVisible()); // 31 February refused, the dialog stays
        // Only the day is corrected. The other five boxes keep what was typed before the refusal,
        // which the written time confirms.
        d->box(1, 2)->setText(QStringLiteral("28"));
        d->cmdOK_Click();
    });
    EXPECT_TRUE(ShowFilePropertyDialogFor(path, nullptr));
    EXPECT_EQ(QFileInfo(path).lastModified(), QDateTime(QDate(2005, 2, 28), QTime(10, 20, 30)));
    // One message over both runs: the refused day. Neither the OK without a checked row nor the
    // successful write says anything.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);

    // A file gone before OK: the failure is told, nothing reported as written.
    script.then<frmEditFileProperty>([&](frmEditFileProperty *d) {
        d->chkChange(2)->setChecked(true);
        // The file is removed while the dialog is open, so the loss shows only when OK tries to
        // write.
        QFile::remove(path);
        d->cmdOK_Click();
    });
    EXPECT_FALSE(ShowFilePropertyDialogFor(path, nullptr));
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("ファイルのプロパティの保存に失敗しました。"));
}

TEST_F(FileDialogs, EachKindOfOriginalFileDialogGivesBackItsValues)
{
    const QString path = makeFile(QStringLiteral("memo.doc"));
    ModalScript script;
    // The same structure is input and output and is carried through all the dialogs below, so each
    // stage starts from what the one before it gave back.
    OrgFileInfo info;
    info.tableCode = 18;
    info.dialogKind = 1;
    info.path = path;
    // Candidates are separated by line breaks, and the line holding only a blank is skipped, which
    // leaves two entries in the box.
    info.softwareCandidates = QStringLiteral("Word\r\n \r\nExcel");
    info.softwareName = QStringLiteral("Word");
    script.then<frmEditOrgFileInfo>([](frmEditOrgFileInfo *d) {
        EXPECT_EQ(d->txtFileTitle()->text(), QStringLiteral("memo.doc"));
        EXPECT_EQ(d->cboSoftware()->count(), 2);
        EXPECT_EQ(d->Software(), QStringLiteral("Word"));
        // Meeting contents are cut to 128 bytes when the box is left.
        d->cboContents()->setEditText(QString(200, QLatin1Char('a')));
        // Setting the text from code does not shorten it. The cut belongs to leaving the field, so
        // that step is called by hand.
        d->LeaveField(d->cboContents());
        // This dialog trims the software name on OK, unlike the building works dialog further
        // down, which gives back CAD with its trailing blank.
        d->cboSoftware()->setEditText(QStringLiteral("  Word 2003  "));
        d->cmdOK_Click();
    });
    ASSERT_TRUE(ShowOrgFileInfoDialog(info, nullptr));
    EXPECT_EQ(info.softwareName, QStringLiteral("Word 2003"));
    EXPECT_EQ(info.contents.size(), 128);

    // The kind selects the dialog class: 1 opened the one above, 3 opens the one for other
    // documents, and 2 is used at the end.
    info.dialogKind = 3;
    info.serialText = QStringLiteral("7");
    info.reserveText = QStringLiteral("一行目\r\n二行目");
    script.then<frmEditOrgFileInfoOthrs>([](frmEditOrgFileInfoOthrs *d) {
        EXPECT_EQ(d->SerialNo(), QStringLiteral("7"));
        d->cboFileTitleJP()->setEditText(QStringLiteral("打合せメモ"));
        d->cmdOK_Click();
    });
    ASSERT_TRUE(ShowOrgFileInfoDialog(info, nullptr));
    EXPECT_EQ(info.fileNameJP, QStringLiteral("打合せメモ"));
    // The reserve text was not touched in the dialog and has to come back with the same line
    // break, carriage return included.
    EXPECT_EQ(info.reserveText, QStringLiteral("一行目\r\n二行目"));

    // Building works: the software as the box holds it; Cancel gives nothing back.
    script.then<frmEditOrgFileInfoReport1>([](frmEditOrgFileInfoReport1 *d) {
        // This dialog has no contents box, and its accessor says so with a null pointer, which
        // code shared between the dialogs must expect.
        EXPECT_EQ(d->cboContents(), nullptr);
        d->cboSoftware()->setEditText(QStringLiteral("CAD "));
        d->cmdOK_Click();
    });
    ASSERT_TRUE(ShowBuildOrgFileInfoDialog(info, nullptr));
    EXPECT_EQ(info.softwareName, QStringLiteral("CAD "));
    script.then<frmEditOrgFileInfo2>([](frmEditOrgFileInfo2 *d) { d->cmdCancel_Click(); });
    info.dialogKind = 2;
    // A false result is the caller's sign that the dialog was cancelled.
    EXPECT_FALSE(ShowOrgFileInfoDialog(info, nullptr));
}

TEST_F(FileDialogs, TheOpenAndPropertyButtonsNameAMissingFile)
{
    ui::ScriptedAnswerer answers;
    frmEditOrgFileInfo2 dialog;
    dialog.setFileName(project + QStringLiteral("/ORG/gone.pdf"));
    // The dialog is not shown here. The button handlers are called directly, and the answerer
    // records the messages in the order in which they come.
    dialog.cmdProperty_Click();
    dialog.setFileName(QString());
    dialog.cmdOpen_Click();
    ASSERT_EQ(answers.messages.size(), 2);
    // The message shows the file name without its folder. With no name set, the general wording
    // without quotation marks is used.
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("ファイル 'gone.pdf' が見つかりません。"));
    EXPECT_EQ(answers.messages[1].text, QStringLiteral("ファイルが見つかりません。"));
}

TEST_F(FileDialogs, ALayerListSlotIsRegisteredByCopyAndAsksBeforeReplacing)
{
    const QString source = makeFile(QStringLiteral("mine.pdf"), "%PDF");
    ui::ScriptedAnswerer answers;
    frmBuildLayerList dialog;
    EXPECT_EQ(dialog.txtLayerList(0)->text(), QStringLiteral("(未登録)"));
    EXPECT_FALSE(dialog.cmdDelete(0)->isEnabled());
    // This queues the answer of the file chooser and must stand before the click that opens it.
    answers.choose(QStringList{source});
    dialog.cmdSelect_Click(0);
    // The chosen file is copied to a fixed name, so slot 0 shows LAYERL_S.PDF afterwards and not
    // mine.pdf.
    EXPECT_TRUE(FileExists(GetLayerListFilePath(false)));
    EXPECT_EQ(dialog.txtLayerList(0)->text(), QStringLiteral("LAYERL_S.PDF"));
    EXPECT_TRUE(dialog.cmdOpen(0)->isEnabled());
    answers.choose(QStringList{source});
    // The slot is now taken, so the second choice leads to a question. Both answers are queued in
    // the order in which they will be asked for.
    answers.answer(ui::Answer::Cancel);
    dialog.cmdSelect_Click(0);
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("登録されているファイルを上書きしてもよろしいですか？"));
    // Standard 8 has a template of its own, while 3 uses the one without the F.
    EXPECT_EQ(LayerListTemplateName(8), QStringLiteral("LyrLstBF.xlt"));
    EXPECT_EQ(LayerListTemplateName(3), QStringLiteral("LyrLstB.xlt"));
}

} // namespace
