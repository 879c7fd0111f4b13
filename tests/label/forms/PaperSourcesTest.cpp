// The page set-up's paper sources on a printer of a scheduler of the test's own: the printer's trays
// listed with its current one selected, the tray chosen reaching the print job from the preview, the
// print dialog's printer properties opening on that tray and the tray confirmed last there feeding the
// job, and a printer without trays keeping the list off and its jobs naming none.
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
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

const QString kDescription = QStringLiteral(DT_FIXTURES "/print/disc-label-printer.ppd");

QStringList ItemKeys(const QComboBox *box)
{
    QStringList keys;
    for (int i = 0; i < box->count(); ++i)
        keys << box->itemData(i).toString();
    return keys;
}

QStringList ItemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QStringList TrayNames(const print::PaperSourceList &trays)
{
    QStringList names;
    for (const print::PaperSource &tray : trays.Sources)
        names << tray.Name;
    return names;
}

// The list of a window that offers the printer's trays, by their names in the user's language.
QComboBox *TrayBox(const QWidget *window, const print::PaperSourceList &trays)
{
    for (QComboBox *box : window->findChildren<QComboBox *>())
        if (ItemTexts(box) == TrayNames(trays))
            return box;
    return nullptr;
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

    // The designer's print preview over a project of the test's own.
    frmPreviewSheet *openPreview()
    {
        const auto project = label::test::MakeProject(6, 0, 0);
        start(project.folder);
        window->command(QStringLiteral("IDM_MNUFILEPREV"))->trigger();
        QCoreApplication::processEvents();
        return window->preview();
    }

    // The preview's page set-up: the tray it opens on, `choose` chosen and confirmed.
    static QString setUpTray(frmPreviewSheet *preview, dt::test::ModalAnswers &modal, const QString &choose)
    {
        QString shown;
        modal.then([&](QWidget *w) {
            auto *dialog = qobject_cast<frmPageSet *>(w);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->cboBin()->currentData().toString();
            dialog->cboBin()->setCurrentIndex(dialog->cboBin()->findData(choose));
            dialog->cmdOK_Click();
        });
        preview->button(QStringLiteral("pageset"))->trigger();
        EXPECT_TRUE(modal.done());
        return shown;
    }

    // The preview's print: in the print dialog the printer's properties, whose list of trays shows the
    // tray it returns; `pick` is picked there and confirmed (OK) or not (Cancel), and the dialog prints.
    static QString printPickingInTheProperties(frmPreviewSheet *preview, dt::test::ModalAnswers &modal,
                                               const print::PaperSourceList &trays, const QString &pick, bool confirm)
    {
        QString shown;
        modal.then([](QWidget *w) {
            auto *dialog = qobject_cast<QPrintDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            auto *properties = dialog->findChild<QPushButton *>(QStringLiteral("properties"));
            if (!properties) {
                ADD_FAILURE() << "the print dialog has no properties button";
                dialog->reject();
                return;
            }
            properties->click(); // its window is answered next, in its own loop
            dialog->accept();
        });
        modal.then([&](QWidget *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
            if (!buttons || !buttons->button(QDialogButtonBox::Ok)) {
                ADD_FAILURE() << "no OK and Cancel in " << w->metaObject()->className();
                if (auto *dialog = qobject_cast<QDialog *>(w))
                    dialog->reject();
                return;
            }
            if (QComboBox *box = TrayBox(w, trays)) {
                shown = box->currentIndex() >= 0 ? trays.Sources[box->currentIndex()].Key : QString();
                for (qsizetype i = 0; i < trays.Sources.size(); ++i)
                    if (trays.Sources[i].Key == pick)
                        box->setCurrentIndex(int(i));
            } else {
                ADD_FAILURE() << "the printer's properties list no trays " << TrayNames(trays).join(u'|').toStdString();
            }
            buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        modal.then([](QWidget *) {}); // the job's window
        preview->button(QStringLiteral("print"))->trigger();
        EXPECT_TRUE(modal.done());
        return shown;
    }

    dt::test::PrivateScheduler scheduler;
};

TEST_F(PrinterWithTrays, ThePreviewsPageSetUpListsTheTraysAndTheChosenOneFeedsTheJob)
{
    ui::ScriptedAnswerer messages;
    frmPreviewSheet *preview = openPreview();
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

TEST_F(PrinterWithTrays, ThePrintDialogOpensOnThePageSetUpsTrayAndTheJobCarriesTheTrayConfirmedLast)
{
    ui::ScriptedAnswerer messages;
    frmPreviewSheet *preview = openPreview();
    ASSERT_NE(preview, nullptr);
    const print::PaperSourceList trays = print::PaperSourcesOf(QStringLiteral("disc"));
    ASSERT_EQ(trays.Sources.size(), 3);
    dt::test::ModalAnswers modal;
    EXPECT_EQ(setUpTray(preview, modal, QStringLiteral("CDTray")), QStringLiteral("Tray1"));

    // The properties open on the page set-up's tray; one picked there and cancelled is dropped.
    EXPECT_EQ(printPickingInTheProperties(preview, modal, trays, QStringLiteral("Auto"), false), QStringLiteral("CDTray"));
    // Picked and confirmed, it is the job's, and the page set-up's from then on.
    EXPECT_EQ(printPickingInTheProperties(preview, modal, trays, QStringLiteral("Auto"), true), QStringLiteral("CDTray"));
    EXPECT_EQ(setUpTray(preview, modal, QStringLiteral("Auto")), QStringLiteral("Auto"));
    // The tray the printer takes by itself, confirmed there, is named to the job as well.
    EXPECT_EQ(printPickingInTheProperties(preview, modal, trays, QStringLiteral("Tray1"), true), QStringLiteral("Auto"));
    EXPECT_EQ(setUpTray(preview, modal, QStringLiteral("Tray1")), QStringLiteral("Tray1"));

    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(u'|').toStdString();
    EXPECT_TRUE(messages.messages.isEmpty());
    const auto held = jobs(3);
    ASSERT_EQ(held.size(), 3);
    EXPECT_EQ(held[0].value(QStringLiteral("InputSlot")), QStringLiteral("CDTray"));
    EXPECT_EQ(held[1].value(QStringLiteral("InputSlot")), QStringLiteral("Auto"));
    EXPECT_EQ(held[2].value(QStringLiteral("InputSlot")), QStringLiteral("Tray1"));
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
