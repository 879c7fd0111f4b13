// The library's three database slots and its conversion switch: a slot holds its file exclusively
// from the open on, another holder keeps an open out, and the switch reads the user's setting.
#include "MasterTestSupport.h"

#include "common/mdlRegConst.h"
#include "master/model/mdlMasterConvert.h"
#include "platform/registry/Registry.h"

using namespace dt;
using namespace dt::master;
using namespace dt::master::mastertest;

namespace DT_FILE_LOCAL {

class MasterSlots : public SlotsTest
{
};

TEST_F(MasterSlots, ASlotHoldsItsFileAloneUntilItIsEmptied)
{
    const QString path = CopyShipped(QStringLiteral("Data/KojiInfo.dat"));
    EXPECT_EQ(SlotDatabase(Slot::KojiInfo), nullptr);
    OpenSlot(Slot::KojiInfo, path);
    ASSERT_NE(SlotDatabase(Slot::KojiInfo), nullptr);
    dao::DBEngine::setBusyTimeout(0);
    // Another slot (or anyone else) cannot open the file meanwhile.
    try {
        OpenSlot(Slot::PicInfo, path);
        ADD_FAILURE() << "a held file was opened twice";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.Number, dao::errc::Locked);
    }
    EXPECT_EQ(SlotDatabase(Slot::PicInfo), nullptr);
    // Opening a slot again first closes what it held.
    OpenSlot(Slot::KojiInfo, path);
    EXPECT_NE(SlotDatabase(Slot::KojiInfo), nullptr);
    CloseSlot(Slot::KojiInfo);
    EXPECT_EQ(SlotDatabase(Slot::KojiInfo), nullptr);
    OpenSlot(Slot::PicInfo, path);
    EXPECT_NE(SlotDatabase(Slot::PicInfo), nullptr);
    dao::DBEngine::setBusyTimeout(5000);
    EXPECT_THROW(OpenSlot(Slot::Folder, path + QStringLiteral(".missing")), RuntimeError);
    EXPECT_EQ(SlotDatabase(Slot::Folder), nullptr);
}

TEST(MasterAutoConvert, IsOnForANonZeroNumberAndWhenMissing)
{
    registry::SetFolder(dt::test::NewScratchFolder(QStringLiteral("reg")));
    EXPECT_TRUE(IsMasterAutoConvert());
    const struct
    {
        const char *value;
        bool on;
    } cases[] = {{"1", true}, {"2", true}, {"-1", true}, {"0", false}, {"", false}, {"on", false}, {"1x", false}};
    for (const auto &c : cases) {
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvert"), QString::fromLatin1(c.value));
        EXPECT_EQ(IsMasterAutoConvert(), c.on) << c.value;
    }
    registry::SetFolder(QString());
}

} // namespace
