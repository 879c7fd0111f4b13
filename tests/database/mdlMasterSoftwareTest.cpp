// The software look-ups of SoftInfo.dat: the preferred enabled row, the parts asked for, the text
// settings, the viewer program that exists, and the file reread after it was released.
#include "database/MasterTestSupport.h"

#include "common/basFileIO.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// The fixture puts SoftInfo.dat into the install folder's Data folder, and the look-ups read it
// once StartEngine has run. SetSoft changes how the parts that were found are joined, and it may
// be called between look-ups.
class SoftwareTest : public MasterTest
{
protected:
    QString SoftInfo() const { return appFolder + QStringLiteral("/Data/SoftInfo.dat"); }

    // Each row gives its seven values in the column order of the CREATE TABLE statement, because
    // the INSERT names no columns: id, Enabled, FileExt, FileName, maker, name, version.
    void MakeSoftInfo(const QList<QVariantList> &rows)
    {
        QDir().mkpath(appFolder + QStringLiteral("/Data"));
        // A file left by an earlier call has to go first, as CREATE TABLE fails where the table
        // exists already.
        QFile::remove(SoftInfo());
        dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QStringLiteral("soft"), QStringLiteral("admin"), QString());
        dao::DatabasePtr db = ws->CreateDatabase(SoftInfo());
        db->Execute(QStringLiteral("CREATE TABLE tSoftwareInfo (id LONG, Enabled LONG, FileExt TEXT(255), FileName TEXT(255), "
                                   "SoftwareMaker TEXT(255), SoftwareName TEXT(255), SoftwareVersion TEXT(255))"));
        for (const QVariantList &row : rows)
            db->Execute(QStringLiteral("INSERT INTO tSoftwareInfo VALUES (?, ?, ?, ?, ?, ?, ?)"), row);
        db->Close();
    }

    void SetSoft(const char *name, const QVariant &value)
    {
        WriteAppSetting(QStringLiteral("SoftInfo"), QString::fromLatin1(name), value);
    }
};

TEST_F(SoftwareTest, FirstEnabledRowGivesMakerNameAndVersion)
{
    // The insertion order and the id order differ on purpose. For DOC, id 3 is inserted first and
    // id 1 is disabled, so the expected answer, id 2, proves that the lowest enabled id wins.
    MakeSoftInfo({{3, 1, "DOC", "", "Late Maker", "Writer", "9"},
                  {1, 0, "DOC", "", "Off Maker", "Off", "1"},
                  {2, 1, "DOC", "", "Tiverlo Soft", "Word Pro", "2.0"},
                  {4, 1, "P21", "", "", "CAD", ""},
                  {5, 1, "PDF", "", "Adobe", "Adobe Acrobat", "4.0"},
                  {6, 1, "SFC", "", "Sun", "Sunrise CAD", ""}});
    StartEngine();
    // A name that begins with its maker names the maker once; a name that only begins with its letters
    // keeps it.
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("PDF"), -1), QStringLiteral("Adobe Acrobat 4.0"));
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("SFC"), -1), QStringLiteral("Sun Sunrise CAD"));
    // The extension is matched without regard to letter case, and -1 has all bits set, so it asks
    // for maker, name and version together.
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("doc"), -1), QStringLiteral("Tiverlo Soft Word Pro 2.0"));
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("DOC"), softinfo::Name), QStringLiteral("Word Pro"));
    // Leaving out the name must not leave its separator behind: the result has one space, not two.
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("DOC"), softinfo::Maker | softinfo::Version), QStringLiteral("Tiverlo Soft 2.0"));
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("P21"), -1), QStringLiteral("CAD"));
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("XLS"), -1), QString());
    // The apostrophe would end a quoted text if it were pasted into a statement as it stands. The
    // look-up has to find nothing and not fail.
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("D'OC"), -1), QString());

    SetSoft("Separator", QStringLiteral("/"));
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("DOC"), -1), QStringLiteral("Tiverlo Soft/Word Pro/2.0"));
    SetSoft("Separator", QStringLiteral(" "));
    SetSoft("ReplaceSpace", 1);
    // ReplaceSpace reaches the spaces inside a part as well as the separators, so "Word Pro"
    // becomes "Word_Pro".
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("DOC"), -1), QStringLiteral("Tiverlo_Soft_Word_Pro_2.0"));
    SetSoft("ReplaceText", QStringLiteral("-"));
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("DOC"), -1), QStringLiteral("Tiverlo-Soft-Word-Pro-2.0"));

    // Another program changes the list while it is open here: the next look-up sees the change.
    dao::DatabasePtr editor = Open(NativePath(GetUserDataFile(QStringLiteral("Data\\SoftInfo.dat"))));
    editor->Execute(QStringLiteral("UPDATE tSoftwareInfo SET SoftwareName = 'CAD2' WHERE id = 4"));
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("P21"), -1), QStringLiteral("CAD2"));
    // A second change shows that the list is watched continually and not reread just once.
    editor->Execute(QStringLiteral("UPDATE tSoftwareInfo SET SoftwareName = 'CAD3' WHERE id = 4"));
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("P21"), -1), QStringLiteral("CAD3"));
    editor->Close();
}

TEST_F(SoftwareTest, AFileTheListDoesNotNameGetsNoSoftwareNameAndMissingSoftInfoGivesNothing)
{
    StartEngine(); // no SoftInfo.dat at all
    // Messages from the start itself are dropped, so the check below counts those of the look-ups
    // alone.
    answers.messages.clear();
    EXPECT_EQ(GetSoftwareInfoText(QStringLiteral("DOC"), -1), QString());
    EXPECT_EQ(GetViewerFileName(QStringLiteral("DOC")), QString());
    EXPECT_EQ(GetSoftwareNameOfFile(QString(), -1), QString());
    EXPECT_EQ(GetSoftwareNameOfFile(QStringLiteral("C:\\work\\plan.zzq"), -1), QString());
    EXPECT_TRUE(answers.messages.isEmpty());
    // A type name ("tif ファイル", "TIFF image") is no software name: the field stays for the user.
    const QString scan = WriteFile(NewScratchFolder(QStringLiteral("soft")) + QStringLiteral("/scan.tif"), "II*");
    EXPECT_EQ(GetSoftwareNameOfFile(scan, -1), QString());
    const QString drawing = WriteFile(NewScratchFolder(QStringLiteral("soft")) + QStringLiteral("/D1PL0011.SFC"), "x");
    EXPECT_EQ(GetSoftwareNameOfFile(drawing, -1), QString());

    // Written later (the software settings editor) and released: the next look-up sees it.
    MakeSoftInfo({{1, 1, "ZZQ", "", "M", "Viewer", ""}});
    CloseSoftInfoDB();
    // A copy in the user's folder would hide the new list, so it is removed as well.
    QFile::remove(GetUserDataFolder() + QStringLiteral("/Data/SoftInfo.dat"));
    EXPECT_EQ(GetSoftwareNameOfFile(QStringLiteral("C:\\work\\plan.zzq"), -1), QStringLiteral("M Viewer"));
}

TEST_F(SoftwareTest, ViewerIsTheFirstRegisteredProgramThatExists)
{
    const QString bin = NewScratchFolder(QStringLiteral("bin"));
    const QString viewer = WriteFile(bin + QStringLiteral("/viewer"), "#!");
    // Each row fails or passes for one reason: row 1 names a program that does not exist, row 2 is
    // disabled, and row 3 is right once the spaces around its path are trimmed.
    MakeSoftInfo({{1, 1, "PDF", bin + QStringLiteral("/missing"), "", "", ""},
                  {2, 0, "PDF", viewer + QStringLiteral("-disabled"), "", "", ""},
                  {3, 1, "PDF", QStringLiteral("  ") + viewer + QStringLiteral(" "), "", "", ""}});
    // The disabled program does exist, so only its Enabled value of 0 can rule it out.
    WriteFile(viewer + QStringLiteral("-disabled"), "#!");
    StartEngine();
    EXPECT_EQ(GetViewerFileName(QStringLiteral("pdf")), viewer);
    EXPECT_EQ(GetViewerFileName(QStringLiteral("TXT")), QString());
}

} // namespace
