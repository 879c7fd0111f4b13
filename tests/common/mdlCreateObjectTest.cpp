// The component factory: creation by class name from a real test library, the missing-or-
// unregistered message naming the library file, silence for a missing file, and the creators'
// lookup in the install folder.
#include <QFile>
#include <gtest/gtest.h>

#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "common/mdlRegConst.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "strlib/api/StringCtrl.h"
#include "support/TestEnv.h"

namespace DT_FILE_LOCAL {

// Exercises the component factory with real files: a test copies the test library, or writes a
// junk file, into a scratch folder and asks for a class by name and path. A scripted answerer
// collects the messages the user would have been shown, so both the returned object and the
// messages can be compared. The tests of the named creators store a folder as the install path
// instead, and clear the identity caches before and after, since that path is kept for the whole
// process.
const QString kTestFile = dt::components::LibraryFileName("DTTEST3");
const QString kTestLibrary = QStringLiteral(DT_TEST_COMPONENTS "/") + kTestFile;
const QString kDamagedFile = dt::components::LibraryFileName("DTXXX3");

// Builds the expected message around the bare file name; the factory is given a full path, so it
// has to strip the folder before it tells the user.
QString missingOrUnregistered(const QString &fileName)
{
    return QStringLiteral("このアプリケーションを正常に動作させるために必要なファイル '") + fileName +
           QStringLiteral("' が見つからないか登録されていません。\r\nアプリケーションを再インストールして下さい。");
}

// The path as the factory is given it: the folder, a backslash and the file name.
QString stored(const QString &folder, const QString &fileName) { return folder + QLatin1Char('\\') + fileName; }

TEST(CreateComponent, CreatesARegisteredClassWithoutAMessage)
{
    dt::ui::ScriptedAnswerer script;
    const QString folder = dt::test::NewScratchFolder();
    ASSERT_TRUE(QFile::copy(kTestLibrary, folder + "/" + kTestFile));
    auto object = dt::CreateComponent("DTTEST3.Greeter", stored(folder, kTestFile));
    EXPECT_TRUE(object);
    // A second class name from the same library file: registering reports success and, like
    // creating, shows nothing.
    EXPECT_TRUE(dt::RegisterComponent("DTTEST3.Latecomer", stored(folder, kTestFile)));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(CreateComponent, ALibraryThatStillFailsNamesItsFile)
{
    const QString folder = dt::test::NewScratchFolder();
    ASSERT_TRUE(QFile::copy(kTestLibrary, folder + "/" + kTestFile));
    dt::test::WriteFile(folder + "/" + kDamagedFile, "not a library");
    struct Case
    {
        const char *name;
        QString className, fileName;
    };
    // Two ways to fail while the file is present: DTXXX3 holds plain text and cannot be loaded,
    // and DTTEST3 loads but does not create Nobody. The user gets the same message for both.
    const Case cases[] = {
        {"damaged library", "DTXXX3.Greeter", kDamagedFile},
        {"class the library does not create", "DTTEST3.Nobody", kTestFile},
    };
    for (const Case &c : cases) {
        // A new answerer for each case, so that the count of one below belongs to this case alone.
        dt::ui::ScriptedAnswerer script;
        EXPECT_FALSE(dt::CreateComponent(c.className, stored(folder, c.fileName))) << c.name;
        ASSERT_EQ(script.messages.size(), 1) << c.name;
        EXPECT_EQ(script.messages[0].text, missingOrUnregistered(c.fileName)) << c.name;
        EXPECT_EQ(script.messages[0].title, dt::GetAppTitle());
        EXPECT_EQ(script.messages[0].icon, dt::ui::Icon::Warning);
    }
}

TEST(CreateComponent, AMissingLibraryFileGivesNothingAndNoMessage)
{
    dt::ui::ScriptedAnswerer script;
    const QString folder = dt::test::NewScratchFolder();
    // The folder is empty, so creating, registering and RunRegSvr32 all report failure through
    // their result only; a caller has to test it, as the user is told nothing.
    EXPECT_FALSE(dt::CreateComponent("DTTEST3.Greeter", stored(folder, kTestFile)));
    EXPECT_FALSE(dt::RegisterComponent("DTTEST3.Greeter", stored(folder, kTestFile)));
    EXPECT_FALSE(dt::RunRegSvr32(stored(folder, kTestFile), false));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST(CreateComponent, CreatorsLookInTheInstallFolder)
{
    const QString folder = dt::test::NewScratchFolder();
    // A library under the exchange library's name that lacks its classes.
    ASSERT_TRUE(QFile::copy(kTestLibrary, folder + "/" + dt::components::LibraryFileName("DTXCHG3")));
    dt::registry::SetFolder(dt::test::NewScratchFolder());
    dt::WriteAppSetting("Common", "Path", folder);
    // An earlier test may have left another install path in the cache, and the creators would then
    // look there.
    dt::detail::ResetAppIdentityCaches();

    dt::ui::ScriptedAnswerer script;
    // A missing file is silent, so the one message shows that the creator did find the copied
    // library in the scratch install folder and failed on the class.
    EXPECT_FALSE(dt::CreateXmlExport());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text, missingOrUnregistered(dt::components::LibraryFileName("DTXCHG3")));
    EXPECT_FALSE(dt::CreateInfoEditor()); // its library is not installed: no second message
    EXPECT_EQ(script.messages.size(), 1);

    // Later tests must not see the scratch folder, neither through the registry nor through the
    // cached path.
    dt::registry::SetFolder(QString());
    dt::detail::ResetAppIdentityCaches();
}

TEST(CreateComponent, CreatesTheDeliveredStringConverter)
{
    dt::ui::ScriptedAnswerer script;
    dt::registry::SetFolder(dt::test::NewScratchFolder());
    dt::WriteAppSetting("Common", "Path", QStringLiteral(DT_APP_DIR));
    dt::detail::ResetAppIdentityCaches();

    auto object = dt::CreateStringCtrl();
    ASSERT_TRUE(object);
    // The cast gives null when the object is not a StringCtrl, so this checks the type and not
    // just that something was made.
    EXPECT_TRUE(qobject_cast<dt::StringCtrl *>(object.get()));
    EXPECT_TRUE(script.messages.isEmpty());

    dt::registry::SetFolder(QString());
    dt::detail::ResetAppIdentityCaches();
}

} // namespace
