// The designer's print and preview commands clicked with the real mouse on an X server: each click
// answers as the first did, from the toolbar, the menu and the preview alike, and none of them changes
// the layout.
#include "label/forms/DesignerFixture.h"
#include "label/forms/PrintDlg.h"
#include "label/forms/frmPreviewSheet.h"
#include "label/model/DesignerState.h"

#include "label/LayoutFixture.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/RealInput.h"
#include "support/Waits.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

// The message boxes of the designer come up as the user sees them, as windows of their own.
class RealMessageBoxes
{
public:
    RealMessageBoxes() : previous_(&ui::answerer()) { ui::setAnswerer(nullptr); }
    ~RealMessageBoxes() { ui::setAnswerer(previous_); }

private:
    ui::Answerer *previous_;
};

class DesignerRealClicks : public label::test::DesignerWindow
{
protected:
    void SetUp() override
    {
        DesignerWindow::SetUp();
        QString why;
        if (!dt::test::RealInputAvailable(&why))
            GTEST_SKIP() << why.toStdString();
        if (PrintDlg::HasInstalledPrinter())
            GTEST_SKIP() << "a printer is installed";
    }

    QWidget *toolButton(const char *key)
    {
        QAction *action = window->command(QString::fromLatin1(key));
        return window->toolbar(QStringLiteral("IDM_MNUTLB0"))->widgetForAction(action);
    }

    // What one command did: the modal windows in their order, and whether the preview came up.
    std::string answers(const std::function<void()> &click)
    {
        QStringList seen;
        dt::test::ModalAnswers modal;
        // Every window is answered with the mouse, as the user answers it.
        for (int i = 0; i < 4; ++i)
            modal.then([&seen](QWidget *w) {
                if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    seen << box->text();
                    QAbstractButton *ok = box->buttons().value(0);
                    dt::test::RealClick(ok, ok->rect().center());
                } else {
                    // The print dialog of a system without a printer prints to a PDF file.
                    auto *print = qobject_cast<QPrintDialog *>(w);
                    seen << (print && print->printer()->outputFormat() == QPrinter::PdfFormat
                                 ? QStringLiteral("PDF")
                                 : QString::fromLatin1(w->metaObject()->className()));
                    QPushButton *cancel = nullptr;
                    for (QPushButton *b : w->findChildren<QPushButton *>())
                        if (b->isVisible() && (b->text().contains(u"キャンセル") || b->text().contains(u"Cancel")))
                            cancel = b;
                    if (cancel)
                        dt::test::RealClick(cancel, cancel->rect().center());
                    else if (auto *dialog = qobject_cast<QDialog *>(w))
                        dialog->reject();
                }
            });
        click();
        dt::test::SettleRealInput();
        if (frmPreviewSheet *preview = window->preview(); preview && preview->isVisible()) {
            seen << QStringLiteral("preview");
            QWidget *close = preview->findChild<QToolBar *>()->widgetForAction(preview->button(QStringLiteral("close")));
            dt::test::RealClick(close, close->rect().center());
            dt::test::SettleRealInput();
        }
        return seen.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(DesignerRealClicks, PrintAndPreviewAnswerTheSameAtEveryClick)
{
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    // Wide enough for every button of the toolbars (no window manager maximises it).
    window->showNormal();
    window->setGeometry(20, 40, 1500, 1000);
    dt::test::SettleWindowSystem();
    ASSERT_TRUE(dt::test::FocusForRealInput(window));
    RealMessageBoxes boxes;
    const std::string printed = "プリンタが追加されていません。 | PDF";
    const std::string previewed = "プリンタが追加されていません。 | preview";

    // The user looks into the zoom box and the font size box first; nothing is typed into them.
    for (QComboBox *box : {window->zoomBox(), window->fontSizeBox()})
        dt::test::RealClick(box->lineEdit(), box->lineEdit()->rect().center());
    ASSERT_TRUE(dt::test::FocusComesTo(window->fontSizeBox()));

    QWidget *print = toolButton("IDM_MNUFILEPRINT");
    QWidget *preview = toolButton("IDM_MNUFILEPREV");
    ASSERT_NE(print, nullptr);
    ASSERT_NE(preview, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answers([&] { dt::test::RealClick(print, print->rect().center()); }),
                  printed)
            << "print, click " << i + 1;
        ASSERT_TRUE(dt::test::FocusForRealInput(window));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answers([&] { dt::test::RealClick(preview, preview->rect().center()); }),
                  previewed)
            << "preview, click " << i + 1;
        ASSERT_TRUE(dt::test::FocusForRealInput(window));
    }

    // From the menu.
    QMenu *file = window->findChild<QMenu *>(QStringLiteral("IDM_MNUFILE"));
    ASSERT_NE(file, nullptr);
    for (const char *key : {"IDM_MNUFILEPREV", "IDM_MNUFILEPRINT", "IDM_MNUFILEPREV"}) {
        const std::string seen = answers([&] {
            QMenuBar *bar = window->menuBar();
            dt::test::RealClick(bar, bar->actionGeometry(file->menuAction()).center());
            QAction *entry = window->command(QString::fromLatin1(key));
            dt::test::RealClick(file, file->actionGeometry(entry).center());
        });
        EXPECT_EQ(seen, std::string(key) == "IDM_MNUFILEPREV" ? previewed : printed)
            << key;
        ASSERT_TRUE(dt::test::FocusForRealInput(window));
    }

    // From the preview's own button: the same answers as from the toolbar and the menu.
    {
        dt::test::ModalAnswers notice;
        notice.then([](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            QAbstractButton *ok = box->buttons().value(0);
            dt::test::RealClick(ok, ok->rect().center());
        });
        dt::test::RealClick(preview, preview->rect().center());
        dt::test::SettleRealInput();
        EXPECT_TRUE(notice.done());
    }
    frmPreviewSheet *shown = window->preview();
    ASSERT_NE(shown, nullptr);
    QWidget *previewPrint = shown->findChild<QToolBar *>(QStringLiteral("tlb"))->widgetForAction(shown->button(QStringLiteral("print")));
    EXPECT_EQ(answers([&] { dt::test::RealClick(previewPrint, previewPrint->rect().center()); }),
              printed + " | preview");

    // Nothing was edited: the layout is unchanged and the designer closes without a question.
    EXPECT_FALSE(window->state().LayoutChanged);
    ui::ScriptedAnswerer closing;
    window->close();
    EXPECT_TRUE(closing.messages.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

} // namespace
