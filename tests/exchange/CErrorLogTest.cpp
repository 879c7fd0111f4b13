// Findings come back in the order they were added, show the text the display rule picks, and a
// record handed out can still be filled in.
#include "exchange/CErrorLog.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace dt;

TEST(CErrorLogTest, RecordsKeepTheirOrderAndShowTheTextOfTheirType)
{
    CErrorLogs logs;
    logs.AddMessage(QStringLiteral("写真データがないため、写真管理の提出データは作成されませんでした。"));
    logs.AddMessage(QString());
    CErrorLog &copyFailure = logs.AddErrorLog(1, 2, 3, 0, QStringLiteral("not shown"));
    copyFailure.setErrMessage(QStringLiteral("ファイルのコピーに失敗しました。"));
    copyFailure.setErrSubInfoID(7);

    ASSERT_EQ(logs.Count(), 3);
    EXPECT_EQ(logs.Item(1)->ErrType(), kMessageLine);
    EXPECT_EQ(logs.Item(2)->DisplayText(), QString());
    EXPECT_EQ(logs.Item(3)->DisplayText(), QStringLiteral("ファイルのコピーに失敗しました。"));
    EXPECT_EQ(logs.Item(3)->ErrInfoID(), 3);
    EXPECT_EQ(logs.Item(3)->ErrSubInfoID(), 7);
    EXPECT_EQ(logs.Item(0), nullptr);
    EXPECT_EQ(logs.Item(4), nullptr);

    QStringList seen;
    for (const CErrorLog &record : logs)
        seen << record.ErrCustomMessage();
    EXPECT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.last(), QStringLiteral("not shown"));

    CErrorLogs driver;
    driver.AddMessage(QStringLiteral("first"));
    driver.AppendFrom(logs);
    EXPECT_EQ(driver.Count(), 4);
    EXPECT_EQ(driver.Item(4)->DisplayText(), QStringLiteral("ファイルのコピーに失敗しました。"));
}
