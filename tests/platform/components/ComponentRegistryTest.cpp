// Creating component classes by name from library files: a real test library, a damaged file and
// a missing one; re-registering reads a repaired file anew, and never unloads code that a living
// object still runs in.
#include <QFile>
#include <QMetaObject>
#include <gtest/gtest.h>

#include "platform/components/ComponentRegistry.h"
#include "support/TestEnv.h"

namespace DT_FILE_LOCAL {

using namespace dt::components;

const QString kCurrent = QStringLiteral(DT_TEST_COMPONENTS "/") + LibraryFileName("DTTEST3");

// Puts a copy of the test library into a folder and returns its path. A file already there is
// removed first, as an installer does with a file that may be mapped.
QString install(const QString &folder)
{
    const QString to = folder + QLatin1Char('/') + LibraryFileName("DTTEST3");
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(kCurrent, to)) << kCurrent.toStdString();
    return to;
}

QString greet(QObject *o)
{
    QString answer;
    EXPECT_TRUE(QMetaObject::invokeMethod(o, "greet", Q_RETURN_ARG(QString, answer)));
    return answer;
}

TEST(ComponentRegistry, NamesOfClassesAndLibraries)
{
    EXPECT_EQ(LibraryPart("DTXCHG3.XMLExport"), "DTXCHG3");
    EXPECT_EQ(ClassPart("DTXCHG3.XMLExport"), "XMLExport");
    EXPECT_EQ(ClassPart("DTXCHG3"), "");
#ifdef Q_OS_WIN
    EXPECT_EQ(LibraryFileName("DTXCHG3"), "DTXCHG3.dll");
#else
    EXPECT_EQ(LibraryFileName("DTXCHG3"), "DTXCHG3.so");
#endif
}

TEST(ComponentRegistry, CreatesAClassOfTheLibraryByName)
{
    const QString lib = install(dt::test::NewScratchFolder());
    auto greeter = CreateObject("DTTEST3.Greeter", lib);
    ASSERT_TRUE(greeter);
    EXPECT_EQ(greet(greeter.get()), QStringLiteral("こんにちは"));
    // The path as stored settings write it, with backslashes, names the same file.
    QString backslashed = lib;
    backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_TRUE(CreateObject("dttest3.Latecomer", backslashed));
}

TEST(ComponentRegistry, WhatCannotBeCreatedGivesNothing)
{
    const QString folder = dt::test::NewScratchFolder();
    const QString lib = install(folder);
    const QString damaged = dt::test::WriteFile(folder + "/" + LibraryFileName("DTXXX3"), QByteArray("MZ\x90 this is no library", 22));
    struct Case
    {
        const char *name;
        QString className, path;
    };
    const Case cases[] = {
        {"class the library does not have", "DTTEST3.Nobody", lib},
        {"class of another library", "DTXCHG3.Greeter", lib},
        {"class name without library", "Greeter", lib},
        {"missing library file", "DTTEST3.Greeter", folder + "/missing/DTTEST3.so"},
        {"folder instead of a file", "DTTEST3.Greeter", folder},
        {"damaged library file", "DTXXX3.Greeter", damaged},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(CreateObject(c.className, c.path)) << c.name;
    EXPECT_FALSE(RegisterLibrary(damaged));
    EXPECT_FALSE(RegisterLibrary(folder + "/missing/DTTEST3.so"));
    EXPECT_FALSE(UnregisterLibrary(folder + "/missing/DTTEST3.so"));
}

TEST(ComponentRegistry, ReregisteringReadsARepairedLibrary)
{
    const QString folder = dt::test::NewScratchFolder();
    const QString lib = dt::test::WriteFile(folder + QLatin1Char('/') + LibraryFileName("DTTEST3"), "damaged");
    EXPECT_FALSE(CreateObject("DTTEST3.Greeter", lib));
    install(folder);
    EXPECT_FALSE(CreateObject("DTTEST3.Greeter", lib)) << "the damaged file's verdict holds until re-registering";
    EXPECT_TRUE(UnregisterLibrary(lib));
    EXPECT_TRUE(RegisterLibrary(lib));
    EXPECT_TRUE(CreateObject("DTTEST3.Greeter", lib));
}

TEST(ComponentRegistry, ReregisteringKeepsTheCodeOfLivingObjects)
{
    const QString lib = install(dt::test::NewScratchFolder());
    auto greeter = CreateObject("DTTEST3.Greeter", lib);
    ASSERT_TRUE(greeter);
    EXPECT_TRUE(UnregisterLibrary(lib));
    EXPECT_TRUE(RegisterLibrary(lib));
    EXPECT_EQ(greet(greeter.get()), QStringLiteral("こんにちは"));
    greeter.reset();
    // With the last object gone the library can go too, and comes back on the next creation.
    EXPECT_TRUE(UnregisterLibrary(lib));
    EXPECT_TRUE(CreateObject("DTTEST3.Greeter", lib));
}

} // namespace
