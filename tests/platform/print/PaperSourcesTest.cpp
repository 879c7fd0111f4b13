// A printer's paper sources: the trays of a printer description in the user's language, the
// printer's own current tray, and the same read from a queue of a scheduler of the test's own, from
// its description or over IPP.
#include "platform/print/PaperSources.h"

#include "support/PrivateScheduler.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QFile>
#include <clocale>
#include <cstdlib>
#include <utility>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// The tests below rely on this description offering Auto, Tray1 and CDTray in that order, with
// Tray1 as its default tray. A change to the fixture has to be carried into their expected lists.
const QString kFixture = QStringLiteral(DT_FIXTURES "/print/disc-label-printer.ppd");

// Keeps the order of the list, so a comparison with the result also checks the order of the trays.
QStringList Keys(const print::PaperSourceList &list)
{
    QStringList keys;
    for (const print::PaperSource &source : list.Sources)
        keys << source.Key;
    return keys;
}

QStringList Names(const print::PaperSourceList &list)
{
    QStringList names;
    for (const print::PaperSource &source : list.Sources)
        names << source.Name;
    return names;
}

// The description without its paper sources.
QByteArray WithoutSources()
{
    // A line goes if it mentions InputSlot anywhere, so the option's frame, its default and its
    // choices disappear together and the rest of the description is kept. A missing fixture would
    // not be noticed here.
    QByteArray ppd;
    for (const QByteArray &line : dt::test::ReadFile(kFixture).split('\n'))
        if (!line.contains("InputSlot"))
            ppd += line + '\n';
    return ppd;
}

// The user's language for the print system while it lives: the locale variables and the C locale.
class UserLanguage
{
public:
    // Sets all three variables, so it does not matter which of them the print system looks at
    // first. If the machine lacks the locale, setlocale returns null and leaves the C locale as it
    // was, while the variables are changed all the same; a test therefore asks ok() before it
    // relies on the language.
    explicit UserLanguage(const char *locale)
    {
        for (const char *name : kNames) {
            // An unset variable is saved as a null array and one set to nothing as an empty array.
            // The destructor needs that difference to unset the first and write back the second.
            saved_.append(qgetenv(name));
            qputenv(name, locale);
        }
        // The returned text belongs to the C library and the next setlocale call may overwrite it,
        // so it is copied into a string before the locale changes.
        savedLocale_ = std::setlocale(LC_ALL, nullptr);
        ok_ = std::setlocale(LC_ALL, locale) != nullptr;
    }
    ~UserLanguage()
    {
        // Runs on every way out of a scope, a skipped test included, so no language leaks into the
        // next case or test.
        for (qsizetype i = 0; i < saved_.size(); ++i) {
            if (saved_[i].isNull())
                qunsetenv(kNames[i]);
            else
                qputenv(kNames[i], saved_[i]);
        }
        std::setlocale(LC_ALL, savedLocale_.c_str());
    }
    // Whether this machine has the locale.
    bool ok() const { return ok_; }

private:
    static constexpr const char *kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // One entry for each name in kNames, in the same order; the destructor pairs them by index.
    QList<QByteArray> saved_;
    std::string savedLocale_;
    bool ok_ = false;
};

TEST(PaperSources, APrinterDescriptionsTraysInTheUsersLanguage)
{
    if (!print::ReadsPaperSources())
        GTEST_SKIP() << "built without CUPS";
    struct Case
    {
        const char *locale;
        QStringList names;
    };
    // "C" comes first because it exists on every system: the untranslated names are checked even
    // where the Japanese locale is missing and the loop ends in a skip.
    const Case cases[] = {
        {"C", {QStringLiteral("Automatic Selection"), QStringLiteral("Tray 1"), QStringLiteral("CD/DVD Tray")}},
        {"ja_JP.UTF-8", {QStringLiteral("自動選択"), QStringLiteral("トレイ 1"), QStringLiteral("CD/DVD トレイ")}},
    };
    for (const Case &c : cases) {
        UserLanguage language(c.locale);
        if (!language.ok())
            GTEST_SKIP() << "the locale " << c.locale << " is not generated on this machine";
        const print::PaperSourceList list = print::PaperSourcesOfPpd(kFixture);
        EXPECT_EQ(list.Option, QStringLiteral("InputSlot"));
        // The keys are what the description itself calls the trays, so they stay the same in both
        // languages; only the names change.
        EXPECT_EQ(Keys(list), (QStringList{QStringLiteral("Auto"), QStringLiteral("Tray1"), QStringLiteral("CDTray")}));
        EXPECT_EQ(Names(list), c.names) << c.locale;
        EXPECT_EQ(list.Current, QStringLiteral("Tray1"));
    }
}

TEST(PaperSources, NoneFromADescriptionWithoutTraysOrNoDescription)
{
    // The first path is a readable description without trays, the second a file that was never
    // written. Both must give a wholly empty list, with no option name or current tray left in it.
    const QString plain = dt::test::WriteFile(dt::test::NewScratchFolder() + QStringLiteral("/plain.ppd"), WithoutSources());
    for (const QString &path : {plain, dt::test::NewScratchFolder() + QStringLiteral("/none.ppd")}) {
        const print::PaperSourceList list = print::PaperSourcesOfPpd(path);
        EXPECT_TRUE(list.Option.isEmpty()) << path.toStdString();
        EXPECT_TRUE(list.Sources.isEmpty()) << path.toStdString();
        EXPECT_TRUE(list.Current.isEmpty()) << path.toStdString();
    }
}

// Starts a scheduler with two queues for each test: "disc" has the full description, "plain" the
// one without trays.
class SchedulerSources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto started = scheduler.Start({{QStringLiteral("disc"), dt::test::ReadFile(kFixture)},
                                              {QStringLiteral("plain"), WithoutSources()}});
        // A skip in SetUp also keeps the test's body from running. Only a missing cupsd is
        // excused; a scheduler that is there but does not run fails the test and shows its log.
        if (started == dt::test::PrivateScheduler::Started::NotInstalled)
            GTEST_SKIP() << "no cupsd on this machine";
        ASSERT_EQ(started, dt::test::PrivateScheduler::Started::Running) << scheduler.Log().toStdString();
    }

    dt::test::PrivateScheduler scheduler;
};

TEST_F(SchedulerSources, AQueueNamesItsDescriptionsTraysAndTheUsersOwnDefault)
{
    UserLanguage language("C");
    print::PaperSourceList list = print::PaperSourcesOf(QStringLiteral("disc"));
    EXPECT_EQ(list.Option, QStringLiteral("InputSlot"));
    EXPECT_EQ(Keys(list), (QStringList{QStringLiteral("Auto"), QStringLiteral("Tray1"), QStringLiteral("CDTray")}));
    EXPECT_EQ(Names(list).last(), QStringLiteral("CD/DVD Tray"));
    EXPECT_EQ(list.Current, QStringLiteral("Tray1"));

    // The default the user keeps for the queue (lpoptions) is the current tray, also of an instance.
    dt::test::WriteFile(dt::test::Home() + QStringLiteral("/.cups/lpoptions"),
                        "Dest disc InputSlot=CDTray\nDest disc/draft InputSlot=Auto\n");
    // The user's choice wins over the description's default: Tray1 before the file was written,
    // CDTray after it. The instance "disc/draft" has its own line and gives Auto.
    EXPECT_EQ(print::PaperSourcesOf(QStringLiteral("disc")).Current, QStringLiteral("CDTray"));
    EXPECT_EQ(print::PaperSourcesOf(QStringLiteral("disc/draft")).Current, QStringLiteral("Auto"));
    // The file lies in the home folder that the tests share, so it must not outlive this one. The
    // checks above are EXPECTs, which do not return early, so this line is reached even when they
    // fail.
    QFile::remove(dt::test::Home() + QStringLiteral("/.cups/lpoptions"));

    EXPECT_TRUE(print::PaperSourcesOf(QStringLiteral("plain")).Sources.isEmpty());
    EXPECT_TRUE(print::PaperSourcesOf(QStringLiteral("nowhere")).Sources.isEmpty());
    // A queue without trays, an unknown queue and an empty name all end in the same empty list.
    EXPECT_TRUE(print::PaperSourcesOf(QString()).Sources.isEmpty());
}

TEST_F(SchedulerSources, OverIppTheSourcesAreTheDestinationsMediaSourcesInJapaneseInEveryLocale)
{
    for (const char *locale : {"C", "ja_JP.UTF-8"}) {
        UserLanguage language(locale);
        if (!language.ok())
            GTEST_SKIP() << "the locale " << locale << " is not generated on this machine";
        const print::PaperSourceList list = print::PaperSourcesOverIpp(QStringLiteral("disc"));
        EXPECT_EQ(list.Option, QStringLiteral("media-source"));
        // These are IPP keywords, not the description's keys: Auto, Tray1 and CDTray come back as
        // auto, tray-1 and disc.
        EXPECT_EQ(Keys(list), (QStringList{QStringLiteral("auto"), QStringLiteral("tray-1"), QStringLiteral("disc")}));
        EXPECT_EQ(Names(list), (QStringList{QStringLiteral("自動選択"), QStringLiteral("トレイ 1"), QStringLiteral("CD/DVD トレイ")}))
            << locale;
    }
    EXPECT_TRUE(print::PaperSourcesOverIpp(QStringLiteral("plain")).Sources.isEmpty());
}

TEST(PaperSources, TheRegistrysMediaSourcesHaveJapaneseNamesAndOthersNone)
{
    const std::pair<const char *, QString> cases[] = {
        {"auto", QStringLiteral("自動選択")},
        {"manual", QStringLiteral("手差し")},
        {"by-pass-tray", QStringLiteral("手差しトレイ")},
        {"bottom", QStringLiteral("下段トレイ")},
        {"large-capacity", QStringLiteral("大容量トレイ")},
        {"envelope", QStringLiteral("封筒トレイ")},
        {"disc", QStringLiteral("CD/DVD トレイ")},
        {"main-roll", QStringLiteral("メインロール紙")},
        {"tray-1", QStringLiteral("トレイ 1")},
        {"tray-20", QStringLiteral("トレイ 20")},
        {"tray-112", QStringLiteral("トレイ 112")},
        {"roll-3", QStringLiteral("ロール紙 3")},
        // A vendor's own keyword, a number the registry does not write and a near miss keep no name.
        {"tray-1-hp", QString()},
        {"tray-0", QString()},
        {"tray-01", QString()},
        {"tray-", QString()},
        {"tray-١", QString()},
        {"Auto", QString()},
        {"autox", QString()},
        {"", QString()},
    };
    // fromUtf8 matters for the keyword that ends in an Arabic-Indic digit: it must arrive as that
    // digit to show that only ASCII digits count as a tray number. A null and an empty name
    // compare equal here.
    for (const auto &[keyword, name] : cases)
        EXPECT_EQ(print::MediaSourceName(QString::fromUtf8(keyword)), name) << keyword;
}

} // namespace
