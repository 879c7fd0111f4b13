// Start-up: one instance per user (the second finds the first, which brings its window back), the
// OK-only notice with its "do not show again" box, and the splash in its two modes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTranslator>

#include "platform/registry/Registry.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "shell/frmConfirmOKOnly.h"
#include "shell/frmSplash.h"
#include "shell/mdlMain.h"
#include "support/Screenshots.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

using namespace dt;

namespace DT_FILE_LOCAL {

QString UniqueServerName(const char *hint)
{
    static int n = 0;
    return QStringLiteral("dt-test-%1-%2-%3").arg(QCoreApplication::applicationPid()).arg(QLatin1String(hint)).arg(++n);
}

TEST(SingleInstance, SecondStartFindsTheFirstWhichRestoresItsWindow)
{
    const QString name = UniqueServerName("raise");
    InstanceListener first(name);
    ASSERT_TRUE(first.Listen());
    int activations = 0;
    QObject::connect(&first, &InstanceListener::activationRequested, [&] { ++activations; });

    InstanceListener second(name);
    EXPECT_FALSE(second.Listen()) << "a second listener must see the running instance";

    // On X, minimising is the window manager's work; the X server of the window tests runs none, and
    // there Qt takes a minimised state back at the window's next property change, whatever the
    // program asked. There the window is shown as it is, and the request must still find and show it.
    const bool minimised = QGuiApplication::platformName() != QLatin1String("xcb");
    QWidget window;
    if (minimised)
        window.showMinimized();
    else
        window.show();
    QCoreApplication::processEvents();

    const QString found = FindPreviousInstance(name);
    EXPECT_EQ(found, name);
    EXPECT_TRUE(ActivatePreviousInstance(found));
    EXPECT_EQ(activations, 1);
    if (minimised) {
        EXPECT_FALSE(window.isMinimized());
    }
    EXPECT_TRUE(window.isVisible());
}

TEST(SingleInstance, NothingRunningIsNotFoundAndTheNameCanBeTakenOver)
{
    const QString name = UniqueServerName("none");
    EXPECT_TRUE(FindPreviousInstance(name, 300).isEmpty());
    EXPECT_FALSE(ActivatePreviousInstance(QString()));
    EXPECT_FALSE(ActivatePreviousInstance(name, 300));

    {
        InstanceListener gone(name);
        ASSERT_TRUE(gone.Listen());
    }
    // The earlier instance ended: the next start becomes the first one.
    InstanceListener next(name);
    EXPECT_TRUE(next.Listen());
    EXPECT_EQ(FindPreviousInstance(name), name);
}

TEST(SingleInstance, NameIsPerUser)
{
    EXPECT_EQ(InstanceServerName(), InstanceServerName());
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", home + "/other-user");
    const QString other = InstanceServerName();
    qputenv("HOME", home);
    EXPECT_NE(other, InstanceServerName());
}

// The built program itself: a second start ends at once while the first keeps running. The first
// has removed at its start what a killed run of ours left in the temporary folder.
TEST(SingleInstance, SecondProgramEndsWhileTheFirstRuns)
{
    const QString program = QStringLiteral(DT_APP_DIR "/DTMAIN3");
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << "DTMAIN3 is not built";
    const QString killedRun = QDir::tempPath() + QStringLiteral("/Dovetrace3-export-Ab12Cd");
    test::WriteFile(killedRun + QStringLiteral("/~dtrun.lock"), "");
    test::WriteFile(killedRun + QStringLiteral("/~tm1A2B.tmp"), "half a delivery");
    QProcess first;
    first.setProgram(program);
    first.start();
    ASSERT_TRUE(first.waitForStarted(test::kStateWaitMs));
    // Until the first answers, a second start would not find it: wait for its listener.
    ASSERT_TRUE(test::WaitFor([&] {
        return first.state() != QProcess::Running || !FindPreviousInstance(InstanceServerName(), 100).isEmpty();
    })) << "the first instance never answered";
    ASSERT_EQ(first.state(), QProcess::Running) << "the first instance ended before it answered";

    QProcess second;
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(test::kStateWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(killedRun));

    first.terminate();
    if (!first.waitForFinished(test::kStateWaitMs)) {
        first.kill();
        first.waitForFinished(test::kStateWaitMs);
    }
}

// ---- The program's language ---------------------------------------------------------------------

TEST(Language, QtsOwnButtonsSpeakJapaneseAndAMissingTranslationLeavesThemAsTheyWere)
{
    QDialogButtonBox english(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    const QString cancel = english.button(QDialogButtonBox::Cancel)->text();

    // Without the translation file the program still starts, in Qt's own words.
    EXPECT_EQ(InstallQtTranslation(test::NewScratchFolder(QStringLiteral("no-translations"))), nullptr);

    QTranslator *translation = InstallQtTranslation();
    ASSERT_NE(translation, nullptr) << "qtbase_ja.qm was not found in Qt's translations folder";
    QDialogButtonBox japanese(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(japanese.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(japanese.button(QDialogButtonBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(japanese.button(QDialogButtonBox::No)->text(), QStringLiteral("いいえ(&N)"));
    // What Qt's file lacks comes from the program's own: the printer properties' options page.
    EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"), QStringLiteral("詳細設定"));
    QCoreApplication::removeTranslator(translation);
    delete translation;
    EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), cancel);
    EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"), QStringLiteral("Advanced"));
}

TEST(Language, TheProgramsLocaleIsJapaneseWhateverTheSystemsIs)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    UseJapaneseLocale();
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    QLocale::setDefault(before);
}

// ---- The run script ------------------------------------------------------------------------------

// Without a display there is nobody to see the program: the script says so and stops at once,
// before it installs or builds anything and without starting a virtual display.
TEST(RunScript, WithoutADisplayItStopsAndSaysWhy)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Were the script to go on, it would find no package manager and no compiler on this path.
    env.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("/bin/bash"), {QStringLiteral(DT_SOURCE_DIR "/scripts/run")});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_NE(run.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(run.readAllStandardError() + run.readAllStandardOutput());
    EXPECT_TRUE(said.contains(QStringLiteral("display"), Qt::CaseInsensitive)) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("xvfb"), Qt::CaseInsensitive)) << said.toStdString();
}

TEST(ConfirmOKOnly, LoadsWithInformationIconAndUntickedBox)
{
    frmConfirmOKOnly dialog;
    EXPECT_EQ(dialog.MessageCaption(), QStringLiteral("メッセージ"));
    EXPECT_EQ(dialog.MessageIcon(), 3);
    EXPECT_EQ(dialog.NeverVisibleFlag(), 0);
    EXPECT_EQ(dialog.chkNeverVisibleFlag->text(), QStringLiteral("今後このダイアログを表示しない(&P)"));
    EXPECT_TRUE(dialog.cmdOK->isDefault());
}

TEST(ConfirmOKOnly, IconOutsideTheFourIsKeptAsInformation)
{
    frmConfirmOKOnly dialog;
    const auto image = [&](QStyle::StandardPixmap which) {
        const int side = dialog.imgIcon->pixmap().width();
        return dialog.style()->standardIcon(which, nullptr, &dialog).pixmap(side, side).toImage();
    };
    const struct
    {
        int set;
        int read;
        QStyle::StandardPixmap shown;
    } cases[] = {
        {0, 0, QStyle::SP_MessageBoxCritical}, {1, 1, QStyle::SP_MessageBoxQuestion},
        {2, 2, QStyle::SP_MessageBoxWarning},  {7, 3, QStyle::SP_MessageBoxInformation},
        {-1, 3, QStyle::SP_MessageBoxInformation},
    };
    for (const auto &c : cases) {
        dialog.setMessageIcon(c.set);
        EXPECT_EQ(dialog.MessageIcon(), c.read) << c.set;
        EXPECT_EQ(dialog.imgIcon->pixmap().toImage(), image(c.shown)) << c.set;
    }
}

TEST(ConfirmOKOnly, CloseBoxActsAsOkAndKeepsTheBoxReadable)
{
    frmConfirmOKOnly dialog;
    dialog.setMessageTitle(QStringLiteral("一行目\n二行目"));
    dialog.show();
    dialog.chkNeverVisibleFlag->setChecked(true);
    dialog.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.NeverVisibleFlag(), 1);
    EXPECT_EQ(dialog.MessageTitle(), QStringLiteral("一行目\n二行目"));

    // Esc is OK as well.
    dialog.show();
    dialog.reject();
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(Splash, StartUpModeShowsPlainAddressesAndAClickHidesIt)
{
    frmSplash splash;
    EXPECT_FALSE(splash.VersionInfoMode());
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 3.0.0 "));
    EXPECT_EQ(splash.lblSystemType->text(), QStringLiteral("[ Korvel ]"));
    // The edition's name is the product's own, and the window says what it is.
    EXPECT_EQ(splash.lblSystemTypeNote->text(), QStringLiteral("製品エディション"));
    EXPECT_EQ(splash.lblCorporation->text(), QStringLiteral("Pelvorn Corporation"));
    splash.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(splash.lblURLDammy->isVisible());
    EXPECT_FALSE(splash.pnlURL->isVisible());
    EXPECT_FALSE(splash.scmdOK->isVisible());
    EXPECT_FALSE(splash.scmdSysInfo->isVisible());

    // A click on a label is a click on the window.
    const QPoint onLabel = splash.lblCorporation->geometry().center();
    QMouseEvent press(QEvent::MouseButtonPress, onLabel, splash.mapToGlobal(onLabel), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QWidget *target = splash.childAt(onLabel) ? splash.childAt(onLabel) : &splash;
    QApplication::sendEvent(target, &press);
    EXPECT_TRUE(splash.isHidden());
}

// The version window as the user reads it, saved as a picture when photographs are asked for.
TEST(Splash, TheVersionWindowCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmSplash splash;
    splash.setProperty("VersionInfoMode", true);
    test::Photograph(&splash, QStringLiteral("version-window"));
}

TEST(Splash, VersionModeShowsButtonsLinksAndANarrowerNotice)
{
    frmSplash splash;
    splash.show();
    const int startUpWidth = splash.lblDisclaimer->width();
    splash.setProperty("VersionInfoMode", true);
    EXPECT_TRUE(splash.VersionInfoMode());
    EXPECT_TRUE(splash.scmdOK->isVisible());
    EXPECT_TRUE(splash.scmdSysInfo->isVisible());
    EXPECT_TRUE(splash.pnlURL->isVisible());
    EXPECT_TRUE(splash.pnlEMail->isVisible());
    EXPECT_FALSE(splash.lblURLDammy->isVisible());
    EXPECT_NEAR(double(splash.lblDisclaimer->width()) / startUpWidth, 0.73 / 0.96, 0.02);
    EXPECT_EQ(splash.pnlURL->palette().color(QPalette::WindowText), frmSplash::LinkColour());
    splash.pnlURL->setHover(true);
    EXPECT_EQ(splash.pnlURL->palette().color(QPalette::WindowText), frmSplash::LinkHoverColour());

    // In version mode a click on the background does nothing; OK hides.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), splash.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&splash, &press);
    EXPECT_TRUE(splash.isVisible());
    splash.scmdOK->click();
    EXPECT_TRUE(splash.isHidden());
}

TEST(Splash, LinksOpenOnlyInVersionMode)
{
    shell::RecordingDesktop desktop;
    frmSplash splash;
    emit splash.pnlURL->Click();
    EXPECT_TRUE(desktop.opened.isEmpty());
    splash.setVersionInfoMode(true);
    emit splash.pnlURL->Click();
    emit splash.pnlEMail->Click();
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[0].toString(), frmSplash::MakerUrl());
    EXPECT_EQ(desktop.opened[1].scheme(), QStringLiteral("mailto"));
}

TEST(Splash, SystemInformationWithoutARegisteredViewerSaysSo)
{
    registry::SetFolder(test::NewScratchFolder(QStringLiteral("sysinfo-reg")));
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    frmSplash splash;
    splash.setVersionInfoMode(true);
    splash.scmdSysInfo->click();
    registry::SetFolder(QString());
    EXPECT_TRUE(desktop.started.isEmpty());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("システム情報を使用できません。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("システム情報"));
    EXPECT_EQ(answers.messages[0].buttons, ui::Buttons::Ok);
}

} // namespace
