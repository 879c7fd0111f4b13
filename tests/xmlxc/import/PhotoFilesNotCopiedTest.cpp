// Photos and reference drawings whose files the import did not copy keep their records without a
// file name; a delivery naming many of them is cleared in one pass over each table, not one pass a file.
#include "xmlxc/import/ImportTestProject.h"

#include "xmlxc/import/ImportPHOTO.h"

#include <sqlite3.h>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Clears the file names of photos and drawings that were not copied, and counts the table scans
// this takes. SetUp stores 400 photos with one drawing apiece; the test then builds a list of
// files, passes it to ForgetFilesNotCopied under an SQLite trace, and compares the tables with the
// list.
class PhotoFilesNotCopied : public ImportProject
{
protected:
    void SetUp() override
    {
        ImportProject::SetUp();
        database = project + QStringLiteral("/photo.dt");
        rows(QStringLiteral("DELETE * FROM tPicInfo"));
        // One transaction around the 800 inserts; otherwise SQLite would commit them one by one,
        // which is slow.
        dao::DBEngine::DefaultWorkspace()->BeginTrans();
        for (int i = 1; i <= kPhotos; ++i) {
            db->Execute(QStringLiteral("INSERT INTO tPicInfo (PicInfoID, SerialNo, PicFileName) VALUES (?, ?, ?)"),
                        {i, QString::number(i), Name('P', i)});
            db->Execute(QStringLiteral("INSERT INTO tPicInfoDra (ID, PicInfoID, ViewNo, DraFileName) VALUES (?, ?, 1, ?)"),
                        {i, i, Name('D', i)});
        }
        dao::DBEngine::DefaultWorkspace()->CommitTrans();
    }

    // Pads the number to seven digits: Name('P', 3) is P0000003.JPG.
    static QString Name(char kind, int i) { return QLatin1Char(kind) + QStringLiteral("%1.JPG").arg(i, 7, 10, QLatin1Char('0')); }

    static constexpr int kPhotos = 400;
};

TEST_F(PhotoFilesNotCopied, TheRecordsNamedLoseTheirFileNameInOnePassOverEachTable)
{
    // Every other photo and every fourth drawing not copied; one name as the medium wrote it in small letters.
    std::vector<CFile> files;
    // Odd numbers give 200 photos; the step of 4 below gives drawings 1, 5, 9 and so on up to 397,
    // 100 in number.
    for (int i = 1; i <= kPhotos; i += 2) {
        const QString name = i == 3 ? Name('P', i).toLower() : Name('P', i);
        files.push_back({project + QStringLiteral("/PHOTO/PIC/") + name, 1, 0, i, QStringLiteral("\\PIC\\IMG.JPG")});
    }
    for (int i = 1; i <= kPhotos; i += 4)
        files.push_back({project + QStringLiteral("/PHOTO/DRA/") + Name('D', i), 1, 0, i, QStringLiteral("\\DRA\\REF.JPG")});

    QStringList scans;
    // The profile event comes when a statement finishes. A full-scan step count above zero means
    // that it walked a table without an index, and its SQL is then noted once, however many rows
    // it passed.
    sqlite3_trace_v2(
        db->handle(), SQLITE_TRACE_PROFILE,
        [](unsigned, void *context, void *stmt, void *) {
            auto *s = static_cast<sqlite3_stmt *>(stmt);
            if (sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0) > 0)
                static_cast<QStringList *>(context)->append(QString::fromUtf8(sqlite3_sql(s)));
            return 0;
        },
        &scans);
    CErrorLogs log;
    ImportPHOTO::ForgetFilesNotCopied(db, files, log);
    // Turned off before the queries below, whose own scans would otherwise be added to the list.
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);

    // One scan for either table. Clearing file by file could take up to 300, one for each listed
    // name.
    EXPECT_LE(scans.size(), 2) << scans.mid(0, 4).join(u'\n').toStdString();
    const QStringList photos = rows(QStringLiteral("SELECT PicInfoID FROM tPicInfo WHERE PicFileName = ''"));
    const QStringList drawings = rows(QStringLiteral("SELECT ID FROM tPicInfoDra WHERE DraFileName = ''"));
    EXPECT_EQ(photos.size(), kPhotos / 2);
    EXPECT_EQ(drawings.size(), kPhotos / 4);
    // Photo 3 is the one listed in small letters, so its presence proves that names match
    // regardless of case.
    EXPECT_TRUE(photos.contains(QStringLiteral("3")) && photos.contains(QStringLiteral("1")) && !photos.contains(QStringLiteral("2")));
    EXPECT_TRUE(drawings.contains(QStringLiteral("5")) && !drawings.contains(QStringLiteral("2")));
    EXPECT_EQ(rows(QStringLiteral("SELECT PicFileName FROM tPicInfo WHERE PicInfoID = 2")), QStringList{Name('P', 2)});
}

} // namespace
