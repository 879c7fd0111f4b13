// What the photo wizard reads of a building photo delivery before the reading: its project
// information (the last value of a label, continuation lines, enclosing marks), which a file linked
// out of the delivery, a pipe, an oversized file or broken Shift_JIS never supplies.
#include "exchange/mdlBuildPhotoDelivery.h"

#include "platform/codepage/CodePage932.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace dt;
using namespace dt::test;

TEST(BuildPhotoDeliveryTest, TheProjectInformationIsTheLastValueOfEachLabelOfAFileInsideTheDelivery)
{
    const QString root = NewScratchFolder(QStringLiteral("新庁舎"));
    WriteFile(root + QStringLiteral("/工事情報.TXT"), codepage::ToCP932(QStringLiteral("\"工事番号\",<2027-B-001>\r\n"
                                                                                     "工事名称\t旧名称\r\n工事名称\r\n新庁舎改修工事\r\n"
                                                                                     "請負者名\r\n")));
    const QHash<QString, QString> info = ReadBuildPhotoProjectInfo(root);
    EXPECT_EQ(info.value(QStringLiteral("工事番号")), QStringLiteral("2027-B-001"));
    EXPECT_EQ(info.value(QStringLiteral("工事名称")), QStringLiteral("新庁舎改修工事"));
    EXPECT_FALSE(info.contains(QStringLiteral("請負者名")));

    const QString outside = WriteFile(NewScratchFolder(QStringLiteral("outside")) + QStringLiteral("/INDEX.TXT"),
                                      codepage::ToCP932(QStringLiteral("工事名称\t秘密\r\n")));
    const struct
    {
        const char *label;
        std::function<void(const QString &file)> arrange;
    } hostile[] = {
        {"linked out of the delivery", [&](const QString &file) { QFile::link(outside, file); }},
        {"a pipe", [](const QString &file) { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); }},
        {"50 MB", [](const QString &file) { WriteFile(file, QByteArray(50 * 1024 * 1024, 'x')); }},
        {"broken Shift_JIS", [](const QString &file) { WriteFile(file, "\x95\x5c\x82\r\n"); }},
    };
    for (const auto &c : hostile) {
        const QString folder = NewScratchFolder(QStringLiteral("hostile"));
        c.arrange(folder + QStringLiteral("/INDEX.TXT"));
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(ReadBuildPhotoProjectInfo(folder).isEmpty()) << c.label;
        EXPECT_LT(clock.elapsed(), 10000) << c.label;
    }
}
