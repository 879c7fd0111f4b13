// Qt's print dialog in Japanese where Qt's own translation has no text: the printer properties,
// opened from the dialog on a queue of the test's own scheduler, name their pages in Japanese.
#include "platform/print/PrintDialogTexts.h"

#include "support/ModalAnswers.h"
#include "support/PrivateScheduler.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

TEST(PrintDialogTexts, ThePrinterPropertiesNameTheirOptionsPageInJapanese)
{
    dt::test::PrivateScheduler scheduler;
    const auto started = scheduler.Start(
        {{QStringLiteral("disc"), dt::test::ReadFile(QStringLiteral(DT_FIXTURES "/print/disc-label-printer.ppd"))}});
    if (started == dt::test::PrivateScheduler::Started::NotInstalled)
        GTEST_SKIP() << "no cupsd on this machine";
    ASSERT_EQ(started, dt::test::PrivateScheduler::Started::Running) << scheduler.Log().toStdString();

    print::PrintDialogTexts texts;
    ASSERT_TRUE(QCoreApplication::installTranslator(&texts));
    // Only the texts it holds: every other one is left to the translators installed before it.
    EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesWidget", "Page"), QStringLiteral("Page"));

    QPrinter printer;
    printer.setPrinterName(QStringLiteral("disc"));
    QPrintDialog dialog(&printer);
    QStringList pages;
    dt::test::ModalAnswers modal;
    modal.then([](QWidget *w) {
        auto *properties = w->findChild<QPushButton *>(QStringLiteral("properties"));
        if (!properties || !properties->isEnabled())
            ADD_FAILURE() << "the print dialog offers no printer properties";
        else
            properties->click(); // its window is answered next, in its own loop
        static_cast<QDialog *>(w)->reject();
    });
    modal.then([&](QWidget *w) {
        for (const QTabWidget *tabs : w->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                pages << tabs->tabText(i);
        if (!dt::test::ScreenshotFolder().isEmpty())
            dt::test::Photograph(w, QStringLiteral("printer-properties"));
        static_cast<QDialog *>(w)->reject();
    });
    dialog.exec();
    EXPECT_TRUE(modal.done());
    EXPECT_TRUE(pages.contains(QStringLiteral("詳細設定"))) << pages.join(u'|').toStdString();
    EXPECT_FALSE(pages.contains(QStringLiteral("Advanced")));
}

} // namespace DT_FILE_LOCAL
