// The conversion notice, offscreen: when it shows, and that ticking "do not show again" (by OK or
// by the close box) is stored while a cleared box stores nothing.
#include "common/frmStringConvMsg.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "common/mdlStringConvMsg.h"
#include "platform/registry/Registry.h"
#include "support/StubStringConverter.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace DT_FILE_LOCAL {

// Runs the conversion notice on the notes of a fake converter. A conversion first leaves its notes
// with the client, then ShowConversionNotice shows them in a modal window, and a timer queued
// beforehand works that window from inside its event loop. The converter has notes only for texts
// with ①, so the text decides whether there is anything to show. SetUp installs the maker before
// it opens the converter, and TearDown closes the converter before it removes the maker.
class NotingConverter : public dt::test::StubStringConverter
{
public:
    int ConvertString(QString &NewText, const QString &SrcText, dt::ConvertTypeOption, int, dt::ConvertStringFlags) override
    {
        NewText = SrcText;
        note_ = SrcText.contains(u'①') ? QStringLiteral("①を(1)に変換しました。\r\n②を(2)に変換しました。") : QString();
        return 1;
    }
};

class ConversionNoticeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dt::registry::SetFolder(dt::test::NewScratchFolder(QStringLiteral("notice")));
        dt::SetStringConverterMaker([] { return std::make_unique<NotingConverter>(); });
        dt::OpenStringConverter();
    }
    void TearDown() override
    {
        dt::CloseStringConverter();
        dt::SetStringConverterMaker({});
        dt::registry::SetFolder(QString());
    }

    // Shows the notice; when it appears, runs the action on it. Returns whether it appeared.
    bool show(bool force, const std::function<void(dt::frmStringConvMsg *)> &action)
    {
        bool shown = false;
        // Queued before the notice is opened, because that call does not return while the window
        // is up. The callback refers to local variables and the parameter of this function, so it
        // has to run before the function returns.
        QTimer::singleShot(0, [&] {
            // Null when no notice is open; shown then stays false and the action is not run.
            auto *window = qobject_cast<dt::frmStringConvMsg *>(QApplication::activeModalWidget());
            if (!window)
                return;
            shown = true;
            detail = window->DetailMessage();
            action(window);
        });
        dt::ShowConversionNotice(nullptr, force);
        QApplication::processEvents(); // lets the timer go when nothing was shown
        return shown;
    }
    // Reaches the controls by object name, so the window has to keep the names chkInvisibleMessage
    // and cmdOK.
    static void tickAndOk(dt::frmStringConvMsg *w)
    {
        w->findChild<QCheckBox *>("chkInvisibleMessage")->setChecked(true);
        w->findChild<QPushButton *>("cmdOK")->click();
    }
    // Gives 0 while nothing is stored, so a 1 shows that the ticked box was written.
    long stored() { return dt::ReadAppSettingLong("Options", "AutoConvertNoMessage", 0); }

    QString detail;
};

TEST_F(ConversionNoticeTest, ShowsTheNotesAndStoresTheTickedChoice)
{
    dt::ConvertText(QStringLiteral("①②"), dt::ConvertTypeOption::WideCharAlphabetNumber, 0, dt::ConvertStringFlags::rsNormal);
    ASSERT_TRUE(show(false, tickAndOk));
    // The converter parts its notes with a carriage return and a line feed; the window gives them
    // back with the line feed alone.
    EXPECT_EQ(detail, QStringLiteral("①を(1)に変換しました。\n②を(2)に変換しました。"));
    EXPECT_EQ(stored(), 1);

    // Hidden from now on unless forced; a forced display with the box cleared keeps the choice.
    EXPECT_FALSE(show(false, [](dt::frmStringConvMsg *w) { w->accept(); }));
    EXPECT_TRUE(show(true, [](dt::frmStringConvMsg *w) { w->findChild<QPushButton *>("cmdOK")->click(); }));
    EXPECT_EQ(stored(), 1);
}

TEST_F(ConversionNoticeTest, NothingIsShownWhenTheConversionChangedNothing)
{
    // The text has no ①, so the notes are empty, and then even a forced display shows no window.
    dt::ConvertText(QStringLiteral("abc"), dt::ConvertTypeOption::WideCharAlphabetNumber, 0, dt::ConvertStringFlags::rsNormal);
    EXPECT_FALSE(show(true, [](dt::frmStringConvMsg *w) { w->accept(); }));
}

TEST_F(ConversionNoticeTest, TheCloseBoxActsAsOkAndTheChoiceIsStillStored)
{
    dt::ConvertText(QStringLiteral("①"), dt::ConvertTypeOption::WideCharAlphabetNumber, 0, dt::ConvertStringFlags::rsNormal);
    // A start value that is neither Accepted nor Rejected, so a finished signal that never came
    // would show up.
    int result = -1;
    ASSERT_TRUE(show(false, [&](dt::frmStringConvMsg *w) {
        QObject::connect(w, &QDialog::finished, [&](int r) { result = r; });
        w->findChild<QCheckBox *>("chkInvisibleMessage")->setChecked(true);
        // A plain QDialog rejects when it is closed, so the Accepted result below depends on the
        // window's own handling of the close.
        w->close();
    }));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(stored(), 1);
}

TEST(frmStringConvMsg, CaptionAndPropertiesOfTheWindow)
{
    dt::frmStringConvMsg window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("文字の自動変換"));
    EXPECT_EQ(window.DetailMessage(), "");
    window.setInvisibleMessage(1);
    EXPECT_EQ(window.InvisibleMessage(), 1);
    EXPECT_TRUE(window.findChild<QPushButton *>("cmdOK")->isDefault());
}

} // namespace

