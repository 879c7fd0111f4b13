// Font families found by any of their names: the IPA faces by their Latin and their Japanese names
// alike, whichever of them the locale's font list holds (run under C and under ja_JP.UTF-8).
#include "common/FontFamilies.h"

#include "support/QtPrinters.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace dt;

namespace {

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
