// The page set-up's paper sources on a printer of a scheduler of the test's own: the printer's trays
// listed with its current one selected, the tray chosen reaching the print job from the preview, and
// a printer without trays keeping the list off and its jobs naming none.
#include "label/forms/DesignerFixture.h"
#include "label/forms/PrintDlg.h"
#include "label/forms/frmPageSet.h"
#include "label/forms/frmPreviewSheet.h"
#include "label/forms/frmPrtStatus.h"
#include "label/model/LayoutFile.h"

#include "label/LayoutFixture.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/PrivateScheduler.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QPrintDialog>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace {

const QString kDescription = QStringLiteral(DT_FIXTURES "/print/disc-label-printer.ppd");

QStringList ItemKeys(const QComboBox *box)
{
    QStringList keys;
    for (int i = 0; i < box->count(); ++i)
        keys << box->itemData(i).toString();
    return keys;
}

// Two queues, each held so that its jobs stay: "disc" with an automatic source, tray 1 (its
// default) and a CD/DVD tray, the default printer; "plain", the same printer naming no source.
class PrinterWithTrays : public label::test::DesignerWindow
{
protected:
    void SetUp() override
    {
        DesignerWindow::SetUp();
        QByteArray plain;
        for (const QByteArray &line : dt::test::ReadFile(kDescription).split('\n'))
            if (!line.contains("InputSlot"))
                plain += line + '\n';
        const auto started = scheduler.Start({{QStringLiteral("disc"), dt::test::ReadFile(kDescription)},
                                              {QStringLiteral("plain"), plain}});
        if (started == dt::test::PrivateScheduler::Started::NotInstalled)
            GTEST_SKIP() << "no cupsd on this machine";
        ASSERT_EQ(started, dt::test::PrivateScheduler::Started::Running) << scheduler.Log().toStdString();
    }

    // The jobs the scheduler holds once it holds `count`.
    QList<QMap<QString, QString>> jobs(qsizetype count)
    {
        QList<QMap<QString, QString>> held;
        (void)QTest::qWaitFor([&] { return (held = scheduler.Jobs()).size() >= count; }, 10000);
        return held;
    }

    // Prints the shipped default layout's disc label on the designer's printer, as the print command
    // runs the job.
    void printJob(PrintDlg &printer)
    {
        DesignerState state;
        ASSERT_TRUE(LoadLayoutFile(state, QStringLiteral(DT_APP_DIR "/style/KDefault.tvd")).ok());
        state.CurrentSheetName = state.LayoutSheets.Item(1)->Name();
        dt::test::ModalAnswers answers;
        answers.then([](QWidget *) {}); // the job runs and closes its window itself
        frmPrtStatus status(printer, state, state.CurrentSheetName, PrintRequest{1, 1, 1}, nullptr);
        status.exec();
        EXPECT_EQ(status.PagesDrawn(), 1);
    }

    dt::test::PrivateScheduler scheduler;
};

TEST_F(PrinterWithTrays, ThePreviewsPageSetUpListsTheTraysAndTheChosenOneFeedsTheJob)
{
    ui::ScriptedAnswerer messages;
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    window->command(QStringLiteral("IDM_MNUFILEPREV"))->trigger();
    QCoreApplication::processEvents();
    frmPreviewSheet *preview = window->preview();
    ASSERT_NE(preview, nullptr);

    QStringList listed;
    QString current;
    bool enabled = false;
    dt::test::ModalAnswers modal;
    modal.then([&](QWidget *w) {
        auto *dialog = qobject_cast<frmPageSet *>(w);
        ASSERT_NE(dialog, nullptr);
        listed = ItemKeys(dialog->cboBin());
        current = dialog->cboBin()->currentData().toString();
        enabled = dialog->cboBin()->isEnabled();
        dialog->cboBin()->setCurrentIndex(dialog->cboBin()->findData(QStringLiteral("CDTray")));
        dialog->cmdOK_Click();
    });
    preview->button(QStringLiteral("pageset"))->trigger();
    ASSERT_TRUE(modal.done());
    EXPECT_TRUE(enabled);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Auto"), QStringLiteral("Tray1"), QStringLiteral("CDTray")}));
    EXPECT_EQ(current, QStringLiteral("Tray1"));

    modal.then([](QWidget *w) {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
    });
    modal.then([](QWidget *) {}); // the job's window
    preview->button(QStringLiteral("print"))->trigger();
    EXPECT_TRUE(modal.done());
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(u'|').toStdString();
    EXPECT_TRUE(messages.messages.isEmpty());
    const auto held = jobs(1);
    ASSERT_EQ(held.size(), 1);
    EXPECT_TRUE(held[0].value(QStringLiteral("job-printer-uri")).endsWith(QStringLiteral("/printers/disc")));
    EXPECT_EQ(held[0].value(QStringLiteral("InputSlot")), QStringLiteral("CDTray"));
    EXPECT_EQ(held[0].value(QStringLiteral("document-format")), QStringLiteral("application/pdf"));
}

TEST_F(PrinterWithTrays, ThePrintersTrayIsKnownAndTakesAChoiceWithoutListingTheTraysFirst)
{
    PrintDlg printer;
    ASSERT_EQ(printer.Printer().printerName(), QStringLiteral("disc"));
    EXPECT_EQ(printer.PaperSource(), QStringLiteral("Tray1"));
    PrintDlg chooser;
    chooser.setPaperSource(QStringLiteral("CDTray"));
    EXPECT_EQ(chooser.PaperSource(), QStringLiteral("CDTray"));
    printJob(chooser);
    const auto held = jobs(1);
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held[0].value(QStringLiteral("InputSlot")), QStringLiteral("CDTray"));
}

TEST_F(PrinterWithTrays, APrinterWithoutTraysKeepsTheListOffAndATrayStaysWithItsPrinter)
{
    PrintDlg printer;
    ASSERT_EQ(printer.Printer().printerName(), QStringLiteral("disc"));
    {
        frmPageSet dialog(printer, nullptr);
        dialog.cboBin()->setCurrentIndex(dialog.cboBin()->findData(QStringLiteral("CDTray")));
        dialog.cmdOK_Click();
    }
    EXPECT_EQ(printer.PaperSource(), QStringLiteral("CDTray"));

    printer.Printer().setPrinterName(QStringLiteral("plain"));
    {
        frmPageSet dialog(printer, nullptr);
        EXPECT_FALSE(dialog.cboBin()->isEnabled());
        EXPECT_EQ(dialog.cboBin()->count(), 0);
        dialog.cmdOK_Click();
        EXPECT_TRUE(dialog.Edit());
    }
    EXPECT_EQ(printer.PaperSource(), QString());
    printJob(printer);

    // Back on its printer, the tray chosen for it is the job's.
    printer.Printer().setPrinterName(QStringLiteral("disc"));
    {
        frmPageSet dialog(printer, nullptr);
        EXPECT_EQ(dialog.cboBin()->currentData().toString(), QStringLiteral("CDTray"));
    }
    printJob(printer);

    const auto held = jobs(2);
    ASSERT_EQ(held.size(), 2);
    EXPECT_TRUE(held[0].value(QStringLiteral("job-printer-uri")).endsWith(QStringLiteral("/printers/plain")));
    EXPECT_FALSE(held[0].contains(QStringLiteral("InputSlot")));
    EXPECT_FALSE(held[0].contains(QStringLiteral("media-source")));
    EXPECT_EQ(held[1].value(QStringLiteral("InputSlot")), QStringLiteral("CDTray"));
}

} // namespace
