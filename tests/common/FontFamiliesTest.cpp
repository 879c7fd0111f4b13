// Font families found by any of their names: the IPA faces by their Latin and their Japanese names
// alike, whichever of them the locale's font list holds (run under C and under ja_JP.UTF-8), and the
// first question of a program under ja_JP.UTF-8.
#include "common/FontFamilies.h"

#include "support/QtPrinters.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QFontDatabase>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>

using namespace dt;

namespace DT_FILE_LOCAL {

TEST(FontFamilies, AFaceIsFoundByEachOfItsNamesAndListedUnderTheLocalesOne)
{
    const QStringList listed = QFontDatabase::families();
    struct Case
    {
        const char *latin, *japanese;
    };
    const Case faces[] = {{"IPAMincho", "IPA明朝"}, {"IPAGothic", "IPAゴシック"}, {"IPAPMincho", "IPA P明朝"},
                          {"IPAPGothic", "IPA Pゴシック"}};
    for (const Case &c : faces) {
        const QString latin = QString::fromUtf8(c.latin), japanese = QString::fromUtf8(c.japanese);
        const QString entry = ListedFontFamily(latin);
        // One entry of the list, whichever name the locale gives it.
        EXPECT_TRUE(listed.contains(entry)) << c.latin << " as " << entry.toStdString();
        EXPECT_TRUE(entry == latin || entry == japanese) << c.latin;
        EXPECT_EQ(ListedFontFamily(japanese), entry) << c.japanese;
        EXPECT_EQ(ListedFontFamily(latin.toLower()), entry) << c.latin;
        EXPECT_TRUE(IsSameFontFamily(latin, japanese)) << c.latin;
        EXPECT_TRUE(IsJapaneseFontFamily(japanese)) << c.japanese;
    }
    EXPECT_FALSE(IsSameFontFamily(QStringLiteral("IPAMincho"), QStringLiteral("IPA P明朝")));
    EXPECT_FALSE(IsSameFontFamily(QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho")));
}

TEST(FontFamilies, ANameOfNoInstalledFaceIsListedNowhere)
{
    for (const char *name : {"", "Dovetrace Nonexistent Face", "ＭＳ 明朝"}) {
        EXPECT_TRUE(ListedFontFamily(QString::fromUtf8(name)).isEmpty()) << name;
        EXPECT_FALSE(IsJapaneseFontFamily(QString::fromUtf8(name))) << name;
    }
    // Two names of no installed face are the same only as texts.
    EXPECT_TRUE(IsSameFontFamily(QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ 明朝")));
    EXPECT_FALSE(IsSameFontFamily(QStringLiteral("ＭＳ 明朝"), QStringLiteral("Dovetrace Nonexistent Face")));
    // A face without Japanese glyphs is installed but writes no Japanese.
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) {
        EXPECT_FALSE(IsJapaneseFontFamily(QStringLiteral("DejaVu Sans")));
    }
}

} // namespace

// The first font question of a session, asked in a program of its own under the Japanese locale of a
// contractor's desktop: fontconfig lists the IPA faces there by their Japanese names, and a face asked
// for by its Latin name before anything has read the font list must still be found.
namespace DT_FILE_LOCAL {

struct FirstQuestion
{
    const char *name;
    // The question, asked first in the child, and its answer as text.
    QString (*ask)();
};

QString AskListed()
{
    return ListedFontFamily(QStringLiteral("IPAMincho"));
}

QString AskSame()
{
    return IsSameFontFamily(QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")) ? QStringLiteral("same")
                                                                                         : QStringLiteral("different");
}

QString AskJapanese()
{
    return IsJapaneseFontFamily(QStringLiteral("IPAPMincho")) ? QStringLiteral("japanese") : QStringLiteral("not japanese");
}

const FirstQuestion kFirstQuestions[] = {{"listed", AskListed}, {"same", AskSame}, {"japanese", AskJapanese}};

TEST(FontFamiliesFirstQuestion, Child)
{
    const QByteArray which = qgetenv("DT_FIRST_FONT_QUESTION");
    if (which.isEmpty())
        GTEST_SKIP() << "run by the fresh-program test only";
    for (const FirstQuestion &q : kFirstQuestions) {
        if (which != q.name)
            continue;
        const QString first = q.ask();
        const QString again = q.ask();
        std::cout << "locale " << QLocale::system().name().toStdString() << "\nfirst " << first.toStdString()
                  << "\nagain " << again.toStdString() << std::endl;
        return;
    }
    FAIL() << "no question " << which.constData();
}

TEST(FontFamiliesFirstQuestion, AFaceAskedByItsLatinNameFirstUnderAJapaneseLocaleIsFound)
{
    const QString expected[] = {QStringLiteral("IPA明朝"), QStringLiteral("same"), QStringLiteral("japanese")};
    for (std::size_t i = 0; i < std::size(kFirstQuestions); ++i) {
        const FirstQuestion &q = kFirstQuestions[i];
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DT_FIRST_FONT_QUESTION"), QString::fromLatin1(q.name));
        env.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("ja_JP.UTF-8"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess child;
        test::StartChildTest(child, QStringLiteral("FontFamiliesFirstQuestion.Child"), env);
        ASSERT_TRUE(child.waitForFinished(test::kStateWaitMs)) << q.name;
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        ASSERT_EQ(child.exitCode(), 0) << q.name << "\n" << out.toStdString();
        const QStringList lines = out.split(QLatin1Char('\n'));
        const auto line = [&](const QString &key) {
            for (const QString &l : lines)
                if (l.startsWith(key + QLatin1Char(' ')))
                    return l.mid(key.size() + 1);
            return QStringLiteral("(none)");
        };
        ASSERT_EQ(line(QStringLiteral("locale")), QStringLiteral("ja_JP")) << q.name << "\n" << out.toStdString();
        // The answer of the first question is the one every later question gets, and finds the face.
        EXPECT_EQ(line(QStringLiteral("first")), line(QStringLiteral("again"))) << q.name;
        EXPECT_EQ(line(QStringLiteral("first")), expected[i]) << q.name;
    }
}

} // namespace
