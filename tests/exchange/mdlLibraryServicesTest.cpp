// The stored dates of original files follow the files on disk; rows whose file is missing keep theirs.
#include "exchange/mdlLibraryServices.h"

#include "common/basFileIO.h"
#include "exchange/ExchangeTestSupport.h"

#include <QFile>

using namespace dt;

namespace DT_FILE_LOCAL {

// Runs RefreshFileDates over three rows of which two have a file on disk, then reads the dates
// back. The query passed in chooses the rows and supplies the file name and date columns, while
// the folder says where the files lie. The call returns nullptr both after a refresh and for a
// source it cannot open, so only the reading back shows what was written.
class LibraryServicesTest : public test::ExchangeTest
{
};

TEST_F(LibraryServicesTest, FileDatesAreRefreshedForTheFilesThatExist)
{
    dao::DatabasePtr db = makeDatabase(QStringLiteral("index.dt"),
                                       {QStringLiteral("CREATE TABLE tPLAN_ORGFILES (ID INTEGER PRIMARY KEY, PlanID INTEGER, "
                                                       "FileName TEXT, Date DATETIME, vno INTEGER)")});
    const QDateTime stored(QDate(2001, 1, 1), QTime(0, 0));
    // f2.pdf gets a row but no file; all rows start from the same date, so a changed one can only
    // come from the refresh.
    for (int i = 1; i <= 3; ++i)
        db->Execute(QStringLiteral("INSERT INTO tPLAN_ORGFILES VALUES (?, 1, ?, ?, ?)"),
                    {i, QStringLiteral("f%1.pdf").arg(i), stored, i});
    const QString org = folder + QStringLiteral("/PLAN/ORG");
    test::WriteFile(org + QStringLiteral("/f1.pdf"), "1");
    test::WriteFile(org + QStringLiteral("/f3.pdf"), "3");
    const QDateTime when(QDate(2023, 5, 6), QTime(7, 8, 9));
    QDateTime c, a;
    // All three times get the same value, so the expected date holds whichever of them the refresh
    // reads.
    for (const char *name : {"/f1.pdf", "/f3.pdf"})
        ASSERT_TRUE(SetFileTimes(org + QLatin1String(name), when, when, when));

    EXPECT_EQ(RefreshFileDates(db, QStringLiteral("SELECT FileName, Date FROM tPLAN_ORGFILES WHERE PlanID = ? ORDER BY vno"),
                               folder + QStringLiteral("\\PLAN\\ORG"), {1}),
              nullptr);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Date FROM tPLAN_ORGFILES ORDER BY ID"));
    QList<QDateTime> dates;
    for (; !rs->Eof(); rs->MoveNext())
        dates << rs->Value(0).toDateTime();
    EXPECT_EQ(dates, (QList<QDateTime>{when, stored, when}));

    // A source that cannot be opened changes nothing.
    EXPECT_EQ(RefreshFileDates(db, QStringLiteral("tMissing"), folder), nullptr);
}

} // namespace
