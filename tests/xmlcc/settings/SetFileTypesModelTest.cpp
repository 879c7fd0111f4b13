// The permitted drawing file types without their windows: the known list and the caller's permitted
// subset, duplicates refused, moving and deleting with the buttons each state allows, the reset, and
// what OK stores (the known list) and hands back (the permitted one).
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/settings/SetFileTypesModel.h"

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

QStringList Texts(const SetFileTypesModel &m)
{
    QStringList out;
    for (const SetFileTypesModel::Row &r : m.Rows())
        out << r.ext + (r.permitted ? QStringLiteral("+") : QString());
    return out;
}

class SetFileTypesModelTest : public XmlccTest
{
};

TEST_F(SetFileTypesModelTest, TheCallersPermittedTypesAreMarkedAndAMissingOneJoinsTheKnownList)
{
    SetFileTypesModel m;
    m.Load();
    EXPECT_EQ(Texts(m), QStringList({"P21", "SFC"}));
    m.setPermitFileTypes(QStringLiteral("SFC|DWG"));
    EXPECT_EQ(Texts(m), QStringList({"P21", "SFC+", "DWG+"}));
    m.Save();
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("SetFileTypes"))->text, QStringLiteral("P21|SFC|DWG"));
    EXPECT_EQ(m.PermitFileTypes(), QStringLiteral("SFC|DWG"));

    // Unchecking every row hands back an empty list and keeps every known type.
    SetFileTypesModel again;
    again.Load();
    again.setPermitFileTypes(QString());
    EXPECT_EQ(Texts(again), QStringList({"P21", "SFC", "DWG"}));
    again.Save();
    EXPECT_EQ(again.PermitFileTypes(), QString());
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("SetFileTypes"))->text, QStringLiteral("P21|SFC|DWG"));
}

TEST_F(SetFileTypesModelTest, AnExtensionIsListedOnceThoughARowMayKeepItsOwn)
{
    SetFileTypesModel m;
    m.Load();
    m.setPermitFileTypes(QStringLiteral("P21"));
    EXPECT_FALSE(m.ApplyItem(0, QStringLiteral("P21"), true));
    EXPECT_FALSE(m.ApplyItem(2, QStringLiteral("P21"), true));
    EXPECT_TRUE(m.ApplyItem(1, QStringLiteral("P21"), false));
    EXPECT_TRUE(m.ApplyItem(0, QStringLiteral("DWG"), true));
    EXPECT_EQ(Texts(m), QStringList({"P21", "SFC", "DWG+"}));
    EXPECT_EQ(m.Selected(), 3);
}

TEST_F(SetFileTypesModelTest, RowsMoveWithTheirMarkAndTheButtonsFollowTheSelection)
{
    SetFileTypesModel m;
    m.Load();
    m.setPermitFileTypes(QStringLiteral("SFC"));
    EXPECT_FALSE(m.EditEnabled());
    EXPECT_TRUE(m.DeleteEnabled());
    m.select(1);
    EXPECT_FALSE(m.UpEnabled());
    EXPECT_TRUE(m.DownEnabled());
    m.select(2);
    EXPECT_TRUE(m.UpEnabled());
    EXPECT_FALSE(m.DownEnabled());
    m.MoveSelected(-1);
    EXPECT_EQ(Texts(m), QStringList({"SFC+", "P21"}));
    EXPECT_EQ(m.Selected(), 1);
    m.DeleteSelected();
    EXPECT_EQ(Texts(m), QStringList({"P21"}));
    m.DeleteSelected();
    EXPECT_FALSE(m.DeleteEnabled());
    EXPECT_EQ(m.Selected(), 0);
    m.DeleteSelected(); // nothing selected: nothing happens
}

TEST_F(SetFileTypesModelTest, ResetBringsBackTheFactoryListWithTheCallersTypesMarked)
{
    SetFileTypesModel m;
    m.Load();
    m.setPermitFileTypes(QStringLiteral("P21"));
    m.select(2);
    m.DeleteSelected(); // SFC
    m.ApplyItem(0, QStringLiteral("DWG"), false);
    m.Reset();
    EXPECT_EQ(Texts(m), QStringList({"P21+", "SFC"}));
    // Nothing is written before OK.
    EXPECT_FALSE(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("SetFileTypes")).has_value());
}

} // namespace
} // namespace dt::test
