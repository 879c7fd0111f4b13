// The photo database upgrade on a new photo.dt: the river codes moved in route order, the fields
// added, and a second run (or a table an earlier release filled) changing nothing.
#include "xmlxc/import/ImportTestProject.h"

#include "platform/ui/MessageSeam.h"
#include "xmlxc/import/mdlPhotoDBUpgrade.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Runs the upgrade on the photo database of a project whose route table holds three known rows,
// and checks the tables and fields afterwards. SetUp prepares tManageRosen, and a test may then
// add a partly made tManageKasenCode or drop the route table before it calls upgrade. The result
// is seen through rows for the data and through db for the structure.
class PhotoDBUpgrade : public ImportProject
{
protected:
    void SetUp() override
    {
        ImportProject::SetUp();
        database = project + QStringLiteral("/photo.dt");
        rows(QStringLiteral("DELETE * FROM tManageRosen"));
        // Inserted out of order on purpose: copying in the order of insertion would give 7, 5, 6,
        // while id and vno both sort to 5, 6, 7.
        for (const char *row : {"(7, 'R7', 3)", "(5, 'R5', 1)", "(6, 'R6', 2)"})
            db->Execute(QStringLiteral("INSERT INTO tManageRosen (id, KasenCode, vno) VALUES ") + QLatin1String(row));
    }
    bool upgrade() { return UpgradePhotoDatabase(db, dao::DBEngine::DefaultWorkspace(), ui::Seam()); }
};

TEST_F(PhotoDBUpgrade, MovesRiverCodesInRouteOrderOnceAndAddsTheFields)
{
    ASSERT_TRUE(upgrade());
    // KasenCodeID is numbered anew from 1 in route order and RosenID keeps the old id: route 5
    // becomes code 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT KasenCodeID, RosenID, KasenCode, vno FROM tManageKasenCode ORDER BY KasenCodeID")),
              (QStringList{QStringLiteral("1|5|R5|1"), QStringLiteral("2|6|R6|1"), QStringLiteral("3|7|R7|1")}));
    for (const auto &[table, field] : {std::pair{"tManageInfo", "NNOrderCode"}, {"tManageInfo", "UseKKOrderCode"},
                                       {"tManageInfo", "ContractPrice"}, {"tPicInfo", "FolderID1"}, {"tPicInfo", "FolderID2"}})
        EXPECT_TRUE(db->GetTableDef(QLatin1String(table))->GetField(QLatin1String(field))) << table << "." << field;
    EXPECT_TRUE(db->IndexExists(QStringLiteral("tManageKasenCode"), QStringLiteral("PrimaryKey")));

    // A second copy of the codes would make the count 6.
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM tManageKasenCode")), QStringList{QStringLiteral("3")});
}

TEST_F(PhotoDBUpgrade, ATableThatLacksOnlyVnoKeepsItsRowsWithoutASecondCopy)
{
    // One row against three routes: a repeated copy would bring in R6 and R7 or double R5.
    db->Execute(QStringLiteral("CREATE TABLE tManageKasenCode (KasenCodeID INTEGER, RosenID INTEGER, KasenCode TEXT)"));
    db->Execute(QStringLiteral("INSERT INTO tManageKasenCode VALUES (1, 5, 'R5')"));
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(rows(QStringLiteral("SELECT KasenCodeID, RosenID, KasenCode FROM tManageKasenCode")),
              QStringList{QStringLiteral("1|5|R5")});
    EXPECT_TRUE(db->GetTableDef(QStringLiteral("tManageKasenCode"))->GetField(QStringLiteral("vno")));
}

TEST_F(PhotoDBUpgrade, AMissingRouteTableFailsTheFirstStepAndLeavesNoTableBehind)
{
    db->Execute(QStringLiteral("DROP TABLE tManageRosen"));
    // Declared before the upgrade so that it receives the message shown on failure; exactly one is
    // expected.
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(upgrade());
    EXPECT_FALSE(db->TableExists(QStringLiteral("tManageKasenCode")));
    // The field belongs to another step, so its absence shows that the upgrade stopped at the
    // failed one.
    EXPECT_FALSE(db->GetTableDef(QStringLiteral("tPicInfo"))->GetField(QStringLiteral("FolderID1")));
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_FALSE(UpgradePhotoDatabase(nullptr, nullptr, ui::Seam()));
}

} // namespace
