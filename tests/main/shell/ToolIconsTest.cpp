// The tools' pictures: drawn by the style once and read from the user's cache folder at later starts,
// the same pixels either way; a damaged or foreign file is drawn anew.
#include "shell/ToolIcons.h"
#include "support/KillCampaign.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include "common/basScreen.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProxyStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <iterator>

using namespace dt;

namespace DT_FILE_LOCAL {

// The application's style, counting the pictures it is asked for.
class CountingStyle : public QProxyStyle
{
public:
    // Built on a named style, so the pictures do not depend on the desktop the tests run on. The
    // proxy style takes ownership of the style it is given.
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}
    QIcon standardIcon(StandardPixmap picture, const QStyleOption *option, const QWidget *widget) const override
    {
        ++asked;
        return QProxyStyle::standardIcon(picture, option, widget);
    }
    // Mutable because standardIcon is const. Pictures a test asks the style for directly are
    // counted too.
    mutable int asked = 0;
};

class ToolIcons : public ::testing::Test
{
protected:
    // Only the old style's name is kept, because setting a new style destroys the old object;
    // TearDown creates it again by name. The cache file and the pictures in memory are both
    // dropped, so the first ToolIcon of a test has to draw.
    void SetUp() override
    {
        previous = QApplication::style()->name();
        style = new CountingStyle;
        QApplication::setStyle(style);
        QFile::remove(detail::ToolIconCacheFile());
        detail::ResetToolIcons();
    }
    void TearDown() override
    {
        detail::ResetToolIcons();
        QFile::remove(detail::ToolIconCacheFile());
        QApplication::setStyle(QStyleFactory::create(previous));
    }

    // The picture as the window shows it at a size, as an image to compare.
    static QImage Shown(const QIcon &icon, int size) { return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

    QString previous;
    // Owned by the application once set, so it is never deleted here and dangles as soon as
    // another style is set.
    CountingStyle *style = nullptr;
};

TEST_F(ToolIcons, AreDrawnOnceAndReadFromTheCacheAtTheNextStartWithTheSamePixels)
{
    const QIcon first = ToolIcon(QStringLiteral("FILE_XMLEXPORT"));
    EXPECT_GT(style->asked, 0);
    EXPECT_TRUE(QFile::exists(detail::ToolIconCacheFile()));
    const int drawn = style->asked;

    detail::ResetToolIcons(); // as the next start
    const QIcon kept = ToolIcon(QStringLiteral("FILE_XMLEXPORT"));
    // An unchanged count proves that the second picture came from the file; equal pixels alone
    // could also come from drawing it again.
    EXPECT_EQ(style->asked, drawn);
    // Asks the counting style itself, so it must stay below the check of the count.
    const QIcon direct = QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton);
    for (int size : {style->pixelMetric(QStyle::PM_SmallIconSize), style->pixelMetric(QStyle::PM_ToolBarIconSize)}) {
        EXPECT_EQ(Shown(kept, size), Shown(direct, size)) << size;
        EXPECT_EQ(Shown(kept, size), Shown(first, size)) << size;
    }
    EXPECT_TRUE(ToolIcon(QStringLiteral("NO_SUCH_PICTURE")).isNull());
}

// The first loop draws the three pictures and keeps them; after the reset each must come from the
// file and match the style's own picture at each size given for it. A size left out of the cache
// would show up as a scaled picture with other pixels.
TEST_F(ToolIcons, TheWindowsOwnPicturesAreKeptAtTheSizesItShowsThem)
{
    const int small = style->pixelMetric(QStyle::PM_SmallIconSize);
    const int toolbar = style->pixelMetric(QStyle::PM_ToolBarIconSize);
    const struct
    {
        const char *name;
        QStyle::StandardPixmap standard;
        QList<int> sizes;
    } cases[] = {
        {"FORM", QStyle::SP_FileDialogDetailedView, {small, toolbar, 32, 48}},
        {"HELP", QStyle::SP_MessageBoxInformation, {TwipsToPixelsX(480)}},
        {"OVERFLOW", QStyle::SP_ToolBarHorizontalExtensionButton, {style->pixelMetric(QStyle::PM_ButtonIconSize)}},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(ToolIcon(QLatin1String(c.name)).isNull()) << c.name;
    const int drawn = style->asked;

    detail::ResetToolIcons(); // as the next start
    for (const auto &c : cases) {
        const QIcon kept = ToolIcon(QLatin1String(c.name));
        // Raises the count by one for each case. With three cases the final count must be drawn +
        // 3, which leaves no room for a drawing by ToolIcon.
        const QIcon direct = QApplication::style()->standardIcon(c.standard);
        for (int size : c.sizes)
            EXPECT_EQ(Shown(kept, size), Shown(direct, size)) << c.name << ' ' << size;
    }
    EXPECT_EQ(style->asked, drawn + int(std::size(cases))); // only the direct ones above
}

TEST_F(ToolIcons, ADamagedOrForeignFileIsDrawnAnewAndReplaced)
{
    ToolIcon(QStringLiteral("FILE_NEW"));
    QFile file(detail::ToolIconCacheFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();

    // Four kinds of damage: a file cut in half, one with a byte too many, one of just four bytes
    // and an empty one. A check of the beginning alone would miss the first two.
    const QByteArray damaged[] = {whole.left(whole.size() / 2), whole + "x", QByteArray("DTIC"), QByteArray()};
    for (const QByteArray &bytes : damaged) {
        // Truncating matters, as the file is whole again after each round and a shorter sample
        // would otherwise keep the old rest.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        detail::ResetToolIcons();
        const int before = style->asked;
        EXPECT_FALSE(ToolIcon(QStringLiteral("FILE_NEW")).isNull());
        EXPECT_GT(style->asked, before) << bytes.size();

        detail::ResetToolIcons(); // the file written again is read at the next start
        const int redrawn = style->asked;
        ToolIcon(QStringLiteral("FILE_NEW"));
        EXPECT_EQ(style->asked, redrawn) << bytes.size();
    }

    // Kept under another style: drawn again for this one.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("windows")));
    // The counting style was destroyed by the call above, so from here on only pixels can be
    // compared, not counts.
    style = nullptr;
    // Only memory is cleared; the file with the pictures of the former style stays, and is what
    // the next call must refuse.
    detail::ResetToolIcons();
    const QIcon other = ToolIcon(QStringLiteral("FILE_NEW"));
    EXPECT_EQ(Shown(other, 16), Shown(QApplication::style()->standardIcon(QStyle::SP_FileIcon), 16));
}

// The program a campaign kills: a start that keeps the pictures, again and again.
TEST(ToolIconsKill, Child)
{
    const QString folder = test::CampaignChildFolder();
    // In an ordinary test run there is no campaign folder, and the loop below has no end, so the
    // test must be skipped.
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    qputenv("XDG_CACHE_HOME", folder.toLocal8Bit());
    test::CampaignChildReady();
    for (;;) {
        // Without the file each round has to write it again, so a kill has a good chance of
        // landing in the middle of a write.
        QFile::remove(detail::ToolIconCacheFile());
        detail::ResetToolIcons();
        ToolIcon(QStringLiteral("FILE_NEW"));
    }
}

TEST_F(ToolIcons, AStartKilledWhileItKeepsThePicturesLeavesTheNextOneTheFileAlone)
{
    const QByteArray home = qgetenv("XDG_CACHE_HOME");
    const QString folder = test::NewScratchFolder(QStringLiteral("cache"));
    // The test looks at the same cache folder that the killed program is given, so both mean the
    // same file.
    qputenv("XDG_CACHE_HOME", folder.toLocal8Bit());
    const QString file = detail::ToolIconCacheFile();
    const QString name = QFileInfo(file).fileName();
    int leftBehind = 0;
    test::RunKillCampaign({QStringLiteral("ToolIconsKill.Child"), folder, 60}, [&](const test::CampaignKill &kill) {
        // Counted before the next start, which is expected to clear them away. How many there are
        // depends on when each kill lands, so the sum is printed and not checked.
        leftBehind += test::EntriesBesides(QFileInfo(file).path(), {name}).size();
        detail::ResetToolIcons(); // the next start
        EXPECT_FALSE(ToolIcon(QStringLiteral("FILE_NEW")).isNull()) << "kill " << kill.number;
        EXPECT_EQ(test::EntriesBesides(QFileInfo(file).path(), {name}), QStringList()) << "kill " << kill.number;
    });
    std::printf("%d files of killed starts removed by the next one\n", leftBehind);
    qputenv("XDG_CACHE_HOME", home);
}

} // namespace
