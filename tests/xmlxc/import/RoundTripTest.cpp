// Our own delivery read back: a project of every category, filled as its user fills it, exported
// by the civil export driver into a folder and onto three media, then imported by the civil import
// driver into an empty folder. Every table the export reads holds the same records afterwards and
// every delivered file the same bytes; what the delivery cannot carry is named where it is left out.
#include "platform/ui/MessageSeam.h"
#include "xmlxc/export/DeliveryTestProject.h"
#include "support/ExportDriverTestSupport.h"
#include "xmlxc/export/XMLExportUnitC.h"
#include "xmlxc/import/ImportUnitC.h"

#include "ImportScripts.h"

#include <QDirIterator>
#include <map>

using namespace dt;

namespace DT_FILE_LOCAL {

// The equipment works guideline: every kind of the delivery, the facility file among them, with the
// photo guideline that a delivery of its index names.
constexpr std::int32_t kIndexRule = 7;
constexpr std::int32_t kDrawingRule = 5;
constexpr std::int32_t kPhotoRule = 5;

// What the delivery does not bring back, table by table: the columns the readers renumber, rebuild
// or cannot fill from the delivery, and why. Every other column of every table compares as it was.
const struct
{
    const char *database, *table, *columns, *why;
} kLosses[] = {
    {"index.dt", "tKOJI", "ID", "the index reader adds the project row without an id"},
    {"index.dt", "tDRAWING_S", "ZumenFileName", "a drawing comes back under its delivery name"},
    {"index.dt", "tDRAWING_F", "ZumenFileName", "a drawing comes back under its delivery name"},
    {"index.dt", "tDRAWING_S_SPECFILES", "FileName OutputFileName", "a special-provision file comes back under its delivery name"},
    {"index.dt", "tMEET_ORGFILES", "FileName OutputFileName Date", "an original file comes back under its delivery name, without its registration date"},
    {"index.dt", "tPLAN_ORGFILES", "FileName OutputFileName Date vno", "as the meeting's, and numbered over the whole table"},
    {"index.dt", "tFACILITY_ORGFILES", "FileName OutputFileName Date vno", "as the meeting's, and numbered over the whole table"},
    {"index.dt", "tOTHRS_ORGFILES", "FileName OutputFileName Date vno ReserveLinkID",
     "as the meeting's, numbered over the whole table, with no link to reserve texts the delivery does not hold"},
    {"index.dt", "tOTHRS", "SubFolderName SubFolderNameJP vno",
     "a document of the 03 family names its sub-folder (its kind follows from it) and is numbered within the sub-folder"},
    {"index.dt", "tOTHRS_SUBFOLDER", "ExpFileNameFolderNo ExpFileNameFileNo", "settings of the project's own, at their defaults"},
    {"index.dt", "tMEET_REFERRER_DRAW", "ZumenType ZumenID FileName", "compared on their own below"},
    {"photo.dt", "tPicInfo", "MediaNo ShootDate FolderID FolderID1 FolderID2 ViewNo",
     "the delivery adds the medium, the date comes as yyyymmdd, and the folders are rebuilt from the classification texts"},
    {"photo.dt", "tPicInfoDra", "ID DraFileName DraFilePrint1 DraFilePrint2 DraFilePrint3",
     "reference drawings are numbered and named by the run's count, and printed by default"},
    {"photo.dt", "tPicInfoDraNote", "ID", "note lines are numbered in the file's order"},
    {"photo.dt", "tPicInfoFolderNote", "ID", "note lines are numbered in the file's order"},
    {"photo.dt", "tPicInfoFolder", "*", "the folders are rebuilt from the classification texts"},
    // What only the delivery holds: the software tags of our export, and the standards record,
    // which is compared on its own.
    {"index.dt", "tDRAWING_S_SOFT", "*", "the delivery's software tags"},
    {"index.dt", "tDRAWING_F_SOFT", "*", "the delivery's software tags"},
    {"index.dt", "tMEET_SOFT", "*", "the delivery's software tags"},
    {"index.dt", "tPLAN_SOFT", "*", "the delivery's software tags"},
    {"index.dt", "tFACILITY_SOFT", "*", "the delivery's software tags"},
    {"index.dt", "tOTHRS_SOFT", "*", "the delivery's software tags"},
    {"index.dt", "tSYSOPTION", "*", "compared on its own below"},
    {"photo.dt", "tSYSOPTION", "*", "compared on its own below"},
};

QStringList LeftOut(const char *database, const QString &table)
{
    for (const auto &loss : kLosses)
        if (QLatin1String(loss.database) == QLatin1String(database) && table == QLatin1String(loss.table))
            return QString::fromLatin1(loss.columns).split(u' ');
    return {};
}

// Rows of a table, each as "column=value" joined by "|", sorted; the columns left out are not shown.
QStringList TableRows(const dao::DatabasePtr &db, const QString &table, const QStringList &leftOut = {})
{
    QStringList out;
    for (auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + table); !rs->Eof(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const QString name = rs->Column(i).name;
            if (!leftOut.contains(name, Qt::CaseInsensitive))
                values << name + u'=' + DBText(rs->Value(i));
        }
        out << values.join(u'|');
    }
    out.sort();
    return out;
}

QStringList TableNames(const dao::DatabasePtr &db)
{
    QStringList names;
    for (const dao::TableDefPtr &t : db->TableDefs())
        names << t->Name();
    names.sort();
    return names;
}

QStringList Column(const dao::DatabasePtr &db, const QString &sql)
{
    QStringList values;
    for (auto rs = db->OpenRecordset(sql); !rs->Eof(); rs->MoveNext())
        values << DBText(rs->Value(0));
    return values;
}

// Every file below the folder, relative to it; the journals of the databases the test holds open
// left out.
QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(folder).relativeFilePath(it.next());
        if (!file.endsWith(QStringLiteral("-wal")) && !file.endsWith(QStringLiteral("-shm")))
            files << file;
    }
    files.sort();
    return files;
}

// The records that name a file of the project: the file's folder, and a query of a key and the
// file name, whose rows pair the files before and after by key.
const struct
{
    const char *database, *folder, *sql;
} kFileRecords[] = {
    {"index.dt", "DRAWINGS", "SELECT ZumenID, ZumenFileName FROM tDRAWING_S"},
    {"index.dt", "DRAWINGF", "SELECT ZumenID, ZumenFileName FROM tDRAWING_F"},
    {"index.dt", "DRAWINGS/SPEC", "SELECT ID, FileName FROM tDRAWING_S_SPECFILES"},
    {"index.dt", "MEET/ORG", "SELECT ID, FileName FROM tMEET_ORGFILES"},
    {"index.dt", "PLAN/ORG", "SELECT ID, FileName FROM tPLAN_ORGFILES"},
    {"index.dt", "FACILITY/ORG", "SELECT ID, FileName FROM tFACILITY_ORGFILES"},
    {"index.dt", "OTHRS/ORG", "SELECT ID, FileName FROM tOTHRS_ORGFILES"},
    {"photo.dt", "PHOTO/PIC", "SELECT PicInfoID, PicFileName FROM tPicInfo"},
    {"photo.dt", "PHOTO/DRA", "SELECT PicInfoID & '-' & ViewNo, DraFileName FROM tPicInfoDra"},
};

class RoundTrip : public test::DeliveryTestProject
{
protected:
    void SetUp() override
    {
        DeliveryTestProject::SetUp();
        useGuidelines(kIndexRule, kDrawingRule, kPhotoRule);
        ASSERT_NO_FATAL_FAILURE(fillEveryCategory(true));
    }

    // The project delivered into the folder, divided onto media of `mediumBytes` when given.
    void exportInto(const QString &save, std::int64_t mediumBytes = 0)
    {
        ExportUnitC unit(ui::Seam());
        unit.setOwner(&exportOwner);
        unit.setDrive(&drive);
        unit.setKojiFolder(project);
        unit.setSaveFolder(save);
        unit.setExportMeet(true);
        unit.setExportPlan(true);
        unit.setExportOthrs(true);
        unit.setExportFacility(true);
        unit.setExportDrawingS(true);
        unit.setExportSpec(true);
        unit.setExportDrawingF(true);
        unit.setExportPhoto(true);
        exportOwner.divide = mediumBytes > 0;
        exportOwner.diskSize = mediumBytes;
        ASSERT_TRUE(unit.ExportXML()) << Messages(unit).join(u'\n').toStdString();
        mediaCount = unit.MediaCount();
    }

    // The delivery whose first medium is the folder read into a new project folder.
    bool importFrom(const QString &medium, const QString &target)
    {
        ImportUnitC driver(importOwner, prompts, ui::Seam());
        driver.setMediaDir(medium);
        driver.setSaveFolder(target);
        driver.setIndexFileTitle(QStringLiteral("INDEX_EC.XML")); // the agricultural works name their index so
        const bool ok = driver.Import();
        for (const CErrorLog &line : driver.ErrorLogs())
            importLog << line.ErrCustomMessage();
        return ok;
    }

    // Table by table and file by file, the imported project against the one that was delivered.
    void compareWith(const QString &imported)
    {
        const dao::WorkspacePtr ws = dao::DBEngine::DefaultWorkspace();
        std::map<QString, dao::DatabasePtr> before, after;
        for (const char *file : {"index.dt", "photo.dt"}) {
            before[QLatin1String(file)] = ws->OpenDatabase(project + u'/' + QLatin1String(file));
            after[QLatin1String(file)] = ws->OpenDatabase(imported + u'/' + QLatin1String(file));
            for (const QString &table : TableNames(before[QLatin1String(file)])) {
                const QStringList leftOut = LeftOut(file, table);
                if (leftOut == QStringList{QStringLiteral("*")})
                    continue;
                EXPECT_EQ(TableRows(after[QLatin1String(file)], table, leftOut), TableRows(before[QLatin1String(file)], table, leftOut))
                    << file << " " << table.toStdString();
            }
        }
        const dao::DatabasePtr index = after[QStringLiteral("index.dt")];
        // The standards the delivery was made under, in both new databases.
        EXPECT_EQ(ReadStandardTypes(index), GetStandardTypes());
        EXPECT_EQ(ReadStandardTypes(after[QStringLiteral("photo.dt")]), GetStandardTypes());
        // A meeting names its drawings by their delivery name only; the ordering and the completion
        // drawing share "D0PL001Z.P21", so both links end on the completion drawing read last.
        EXPECT_EQ(Column(index, QStringLiteral("SELECT LinkID & ' ' & ZumenType & ' ' & ZumenID & ' ' & FileName FROM tMEET_REFERRER_DRAW ORDER BY vno")),
                  (QStringList{QStringLiteral("1 2 1 D0PL001Z.P21"), QStringLiteral("1 2 1 D0PL001Z.P21")}));
        // The folders the photos' classification texts name.
        EXPECT_EQ(Column(after[QStringLiteral("photo.dt")], QStringLiteral("SELECT Level & ' ' & Namae FROM tPicInfoFolder ORDER BY Level")),
                  (QStringList{QStringLiteral("1 工事"), QStringLiteral("2 施工状況写真"), QStringLiteral("3 道路土工")}));

        // Each file a record names has the bytes of the file the same record named before, and the
        // new project holds no other file but its databases.
        QStringList named{QStringLiteral("index.dt"), QStringLiteral("photo.dt")};
        for (const auto &f : kFileRecords) {
            const auto pairs = [&](const dao::DatabasePtr &db) {
                std::map<QString, QString> byKey;
                for (auto rs = db->OpenRecordset(QLatin1String(f.sql)); !rs->Eof(); rs->MoveNext())
                    byKey[DBText(rs->Value(0))] = DBText(rs->Value(1));
                return byKey;
            };
            const auto was = pairs(before[QLatin1String(f.database)]), is = pairs(after[QLatin1String(f.database)]);
            EXPECT_EQ(is.size(), was.size()) << f.sql;
            for (const auto &[key, name] : was) {
                ASSERT_TRUE(is.count(key)) << f.sql << " " << key.toStdString();
                const QString folder = QLatin1String(f.folder) + u'/';
                EXPECT_EQ(test::ReadFile(imported + u'/' + folder + is.at(key)), test::ReadFile(project + u'/' + folder + name))
                    << f.sql << " " << key.toStdString();
                named << folder + is.at(key);
                // A drawing's image came along under the drawing's name.
                if (folder.startsWith(QStringLiteral("DRAWING")) && name.endsWith(QStringLiteral(".P21"))) {
                    const QString image = is.at(key).chopped(4) + QStringLiteral(".TIF");
                    EXPECT_EQ(test::ReadFile(imported + u'/' + folder + image), test::ReadFile(project + u'/' + folder + name.chopped(4) + QStringLiteral(".TIF")));
                    named << folder + image;
                }
            }
        }
        named.sort();
        EXPECT_EQ(FilesBelow(imported), named);
    }

    test::RecordingOwner exportOwner;
    test::TestDrive drive;
    int mediaCount = 0;
    test::ScriptedOwner importOwner;
    test::ScriptedPrompts prompts;
    QStringList importLog;
    ui::ScriptedAnswerer answers;
};

TEST_F(RoundTrip, AFolderDeliveryReadsBackIntoTheSameRecordsAndFiles)
{
    const QString save = out + QStringLiteral("/delivery");
    exportInto(save);
    ASSERT_EQ(mediaCount, 1);
    const QString imported = out + QStringLiteral("/imported");
    ASSERT_TRUE(importFrom(save, imported)) << importLog.join(u'\n').toStdString();
    EXPECT_EQ(importLog, QStringList());
    EXPECT_EQ(prompts.asked, QStringList());
    compareWith(imported);
}

TEST_F(RoundTrip, ThreeMediaReadBackIntoTheSameRecordsAndFiles)
{
    const QString save = out + QStringLiteral("/media");
    exportInto(save, 30000);
    ASSERT_EQ(mediaCount, 3);
    const QString imported = out + QStringLiteral("/imported");
    ASSERT_TRUE(importFrom(save + QStringLiteral("/DISK1"), imported)) << importLog.join(u'\n').toStdString();
    EXPECT_EQ(importLog, QStringList());
    EXPECT_EQ(prompts.asked, QStringList());
    compareWith(imported);
}

} // namespace
