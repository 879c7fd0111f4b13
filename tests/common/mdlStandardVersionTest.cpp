// Standard titles by code, with the codes that were never given out.
#include "common/mdlStandardVersion.h"

#include <gtest/gtest.h>

// Samples three lookups from code to title, at known codes and at codes without a title. Zero, a
// gap such as 3, and 16, just above the known 15, give an empty text, so a caller must be ready
// for one.
TEST(StandardTitles, KnownCodesGiveTheirEditionAndOthersNothing)
{
    EXPECT_EQ(dt::GetDeliveryGuidelineName(1), QStringLiteral("工事完成図書の電子納品要領(案) 平成13年8月 国土交通省"));
    EXPECT_EQ(dt::GetDeliveryGuidelineName(15), QStringLiteral("工事記録写真等撮影要領 平成18年7月 東・中・西日本高速道路(株)"));
    EXPECT_EQ(dt::GetPhotoStandardName(11),
              QStringLiteral("電子化写真データの作成要領(案) 平成17年4月(平成18年4月正誤表対応版) 農林水産省"));
    EXPECT_EQ(dt::GetCadStandardName(9), QStringLiteral("建築CAD図面作成要領(案) 平成14年11月 国土交通省大臣官房官庁営繕部"));
    EXPECT_EQ(dt::GetCadStandardName(5), QStringLiteral("CAD製図基準(案) 平成16年6月 国土交通省"));

    EXPECT_EQ(dt::GetDeliveryGuidelineName(3), "");
    EXPECT_EQ(dt::GetDeliveryGuidelineName(16), "");
    EXPECT_EQ(dt::GetPhotoStandardName(0), "");
    EXPECT_EQ(dt::GetCadStandardName(4), "");
}
