// The delivery project made through the category modules, and the photo database beside it.
#include "support/DeliveryProject.h"

#include "categories/mdlRuleDrawing.h"
#include "categories/mdlRuleFacility.h"
#include "categories/mdlRuleFiles.h"
#include "categories/mdlRuleMeet.h"
#include "categories/mdlRuleOthrs.h"
#include "categories/mdlRulePlan.h"
#include "categories/mdlRuleSpec.h"
#include "common/CString.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"

#include <QDir>
#include <QFile>

namespace dt::test {

namespace {

// The table codes of the drawing folders and of the original files, as the modules know them.
constexpr int kOrderingDrawings = 27, kCompletionDrawings = 31;
constexpr int kMeetFiles = 18, kPlanFiles = 24, kOthrsFiles = 35, kFacilityFiles = 39;
constexpr int kOutputNameRow = 2;                     // the drawing grid's row of the delivery name
constexpr std::int32_t kOrdering = 1, kCompletion = 2; // drawing kinds of a meeting's link key

// Gives back the path it wrote, or an empty string on failure, so that a call can stand where a
// path is wanted. Folders on the way are made, and a file already there is replaced.
QString Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Packs the paths, in their order, into the list type that the category modules take.
CString Paths(const QStringList &paths)
{
    CString list;
    for (const QString &p : paths)
        list.Add(p);
    return list;
}

} // namespace

QString AddEveryCategory(const QString &sourceFolder)
{
    // Writes a source file below the source folder and gives its path. The content matters only in
    // that there is some, hence the default.
    const auto source = [&](const QString &name, const QByteArray &bytes = QByteArrayLiteral("document")) {
        return Write(sourceFolder + u'/' + name, bytes);
    };

    const std::int32_t plan = NewPlan(ui::Seam(), QStringLiteral("施工計画書")).record.recordId;
    // The angle brackets put characters into the project that XML text must escape.
    const std::int32_t plan2 = NewPlan(ui::Seam(), QStringLiteral("変更施工計画書 <第1回>")).record.recordId;
    // An id of 0 is taken as a record that was not made, and any count but 1 as a file that was
    // not added. The ids are checked first, so no file is attached to a missing record.
    if (plan == 0 || plan2 == 0 || AddOrgFiles(ui::Seam(), kPlanFiles, plan, Paths({source(QStringLiteral("計画書.doc"))})) != 1
        || AddOrgFiles(ui::Seam(), kPlanFiles, plan2, Paths({source(QStringLiteral("変更.pdf"))})) != 1)
        return QStringLiteral("plans");

    const std::int32_t facility = NewFacility(ui::Seam(), QStringLiteral("排水機場")).record.recordId;
    if (facility == 0 || AddOrgFiles(ui::Seam(), kFacilityFiles, facility, Paths({source(QStringLiteral("台帳.xls"))})) != 1)
        return QStringLiteral("facility");

    // The image is written before the drawing of the same base name is added, so that it already
    // lies beside the P21 when NewDrawingWithFile is given that path.
    source(QStringLiteral("平面図.TIF"), "tif");
    const std::int32_t ordering =
        NewDrawingWithFile(ui::Seam(), source(QStringLiteral("平面図.P21"), "p21"), QStringLiteral("平面図"), kOrderingDrawings).record.recordId;
    source(QStringLiteral("完成平面図.TIF"), "tif");
    const std::int32_t completion = NewDrawingWithFile(ui::Seam(), source(QStringLiteral("完成平面図.P21"), "p21"),
                                                       QStringLiteral("完成平面図"), kCompletionDrawings)
                                        .record.recordId;
    // The delivery name, typed into the drawing's grid.
    if (ordering == 0 || completion == 0 || SaveDrawingGrid(ui::Seam(), ordering, kOutputNameRow, QStringLiteral("D0PL001Z.P21"), kOrderingDrawings).refused
        || SaveDrawingGrid(ui::Seam(), completion, kOutputNameRow, QStringLiteral("D0PL001Z.P21"), kCompletionDrawings).refused)
        return QStringLiteral("drawings");

    // Both files go in with one call, and the check is that something changed, not how many files
    // were taken.
    if (!AddSpecFiles(ui::Seam(), Paths({source(QStringLiteral("特記仕様書.pdf")), source(QStringLiteral("追加仕様.pdf"))})).Changed())
        return QStringLiteral("special-provision files");

    const std::int32_t meet = NewMeet(ui::Seam(), 1, QStringLiteral("工事打合せ簿"), QStringLiteral("2025-06-01")).record.recordId;
    CString links;
    // The key carries the drawing's kind along with its id, because the id alone does not tell
    // whether an ordering or a completion drawing is meant.
    links.Add(MakeDrawLinkKey(kOrdering, ordering));
    links.Add(MakeDrawLinkKey(kCompletion, completion));
    if (meet == 0 || AddOrgFiles(ui::Seam(), kMeetFiles, meet, Paths({source(QStringLiteral("打合せ簿.doc"))})) != 1
        || !SaveMeetDrawLinks(meet, &links))
        return QStringLiteral("meeting");

    // The sub-folders are read from the project in display order rather than assumed by id.
    std::vector<std::int32_t> subFolders;
    for (auto rs = GetProjectDB()->OpenRecordset(QStringLiteral("SELECT FolderID FROM tOTHRS_SUBFOLDER ORDER BY vno")); !rs->Eof();
         rs->MoveNext())
        subFolders.push_back(DBLong(rs->Value(0)));
    if (subFolders.size() < 2)
        return QStringLiteral("sub-folders of the other documents");
    // Fills the first two sub-folders with one document each; FillWhatTheUserEnters puts its own
    // into the third.
    for (int i = 0; i < 2; ++i) {
        const std::int32_t othrs = NewOthrs(ui::Seam(), subFolders[size_t(i)], QStringLiteral("資料 %1").arg(i + 1)).record.recordId;
        if (othrs == 0 || AddOrgFiles(ui::Seam(), kOthrsFiles, othrs, Paths({source(QStringLiteral("資料%1.pdf").arg(i + 1))})) != 1)
            return QStringLiteral("other documents");
    }
    return QString();
}

// Works on a project that AddEveryCategory has filled: the updates below change rows that are
// already there, and with no drawings or meeting they would change nothing and raise no error.
QString FillWhatTheUserEnters(const QString &sourceFolder)
{
    const dao::DatabasePtr db = GetProjectDB();
    try {
        db->Execute(QStringLiteral(
            "INSERT INTO tKOJI (ID, KojiNendo, KojiNo, KojiName, CorinsVersion, KojiBunya, KojiGyoshu, KojiBegin, KojiEnd, "
            "KojiNaiyo, Land, PlaceDW, PlaceDE, PlaceDN, PlaceDS, OrderName1, OrderName2, OrderName3, OrderCode, CompName) "
            "VALUES (1, '2025', 'K-1', '排水機場改修工事', '3.0', '農業土木', '土木一式工事', '20250401', '20260331', "
            "'排水機場の電気設備を改修する', '01', '1394500', '1394600', '0354100', '0354000', '農林水産省', '関東農政局', "
            "'利根川水系事業所', '12345', '株式会社テスト建設')"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_KOSYU (ID, Kosyu, Koho, vno) VALUES (1, '電気設備工事', '受変電設備', 1)"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ADDR (ID, AddrCode, Addr, vno) VALUES (1, '08201', '茨城県水戸市', 1)"));
        // A plan drawing of the first work type, located by one reference point, with the software
        // that made it (the software list knows none for SXF files).
        for (const QString &table : {QStringLiteral("tDRAWING_S"), QStringLiteral("tDRAWING_F")}) {
            // There is no WHERE, so every drawing in the table gets the same values.
            db->Execute(QStringLiteral("UPDATE %1 SET Maker = '株式会社テスト建設', ZumenSyakudo = '1:500', "
                                       "TargetKosyu = '001', Land = '01', SoftwareName = 'SXF CAD 3.1'")
                            .arg(table));
            // Starts again for each table, as each has its own coordinate table: the first drawing
            // by id gets point 1 in both, whatever its own id is.
            std::int32_t point = 0;
            for (auto rs = db->OpenRecordset(QStringLiteral("SELECT ZumenID FROM %1 ORDER BY ZumenID").arg(table)); !rs->Eof();
                 rs->MoveNext())
                db->Execute(QStringLiteral("INSERT INTO %1_COORDINATEBL (CoordinateBLID, LinkID, Latitude, Longitude, vno, "
                                           "xmlexport) VALUES (?, ?, '0354030', '1394530', 1, 1)")
                                .arg(table),
                            {++point, DBLong(rs->Value(0))});
        }
        // Applies to every meeting in the project, again without a WHERE.
        db->Execute(QStringLiteral("UPDATE tMEET SET maker = '株式会社テスト建設', ordername = '関東農政局', "
                                   "issuedate = '2025-06-01', acceptdate = '2025-06-02'"));
    } catch (const RuntimeError &e) {
        return QStringLiteral("values: ") + e.Description;
    }

    std::vector<std::int32_t> subFolders;
    for (auto rs = db->OpenRecordset(QStringLiteral("SELECT FolderID FROM tOTHRS_SUBFOLDER ORDER BY vno")); !rs->Eof();
         rs->MoveNext())
        subFolders.push_back(DBLong(rs->Value(0)));
    // The third one is used below, so fewer than three is reported here instead of being read past
    // the end.
    if (subFolders.size() < 3)
        return QStringLiteral("third sub-folder of the other documents");
    const std::int32_t othrs = NewOthrs(ui::Seam(), subFolders[2], QStringLiteral("資料 3")).record.recordId;
    // The result is kept in a variable so that a failed write is caught before an empty path
    // reaches AddOrgFiles.
    const QString file = Write(sourceFolder + QStringLiteral("/資料3.pdf"), QByteArrayLiteral("document"));
    if (othrs == 0 || file.isEmpty() || AddOrgFiles(ui::Seam(), kOthrsFiles, othrs, Paths({file})) != 1)
        return QStringLiteral("other document of the third sub-folder");
    return QString();
}

// Makes the drawings one by one and stops at the first that fails, leaving those before it in the
// project. A count of 0 makes none and succeeds.
QString AddCompletionDrawings(const QString &sourceFolder, int count)
{
    for (int i = 1; i <= count; ++i) {
        // The source names run D1PL0001, D1PL0002 and so on, apart from the delivery names worked
        // out below. The serial is padded to four digits and simply grows longer past 9999.
        const QString base = sourceFolder + QStringLiteral("/D1PL%1").arg(i, 4, 10, QLatin1Char('0'));
        if (Write(base + QStringLiteral(".TIF"), QByteArray(512, 't')).isEmpty())
            return QStringLiteral("cannot write the sources");
        // The fill character follows the last digit of the serial, so neighbouring drawings differ
        // in content: drawing 12 is 4096 times the character 2.
        const QString file = Write(base + QStringLiteral(".P21"), QByteArray(4096, char('0' + i % 10)));
        const std::int32_t id =
            file.isEmpty() ? 0 : NewDrawingWithFile(ui::Seam(), file, QStringLiteral("平面図 %1").arg(i), kCompletionDrawings).record.recordId;
        // Plans first, then structure and section drawings: three digits of serial for each kind,
        // and the digit before the kind counted up once all three are full.
        static const char *const kinds[] = {"PL", "ST", "SE"};
        // Counts the full blocks of 999 before this drawing. Drawing 999 is still in block 0 and
        // gets D0PL999Z.P21, 1000 gets D0ST001Z.P21, and 2998, in block 3, gets D1PL001Z.P21. The
        // leading number stays a single digit up to drawing 29970.
        const int filled = (i - 1) / 999;
        const QString deliveryName = QStringLiteral("D%1%2%3Z.P21")
                                         .arg(filled / 3)
                                         .arg(QLatin1String(kinds[filled % 3]))
                                         .arg((i - 1) % 999 + 1, 3, 10, QLatin1Char('0'));
        // The id is tested first, so the grid is never saved for a drawing that was not made.
        if (id == 0 || SaveDrawingGrid(ui::Seam(), id, kOutputNameRow, deliveryName, kCompletionDrawings).refused)
            return QStringLiteral("drawing %1 was not made").arg(i);
    }
    return QString();
}

// Writes the rows straight into the photo database and the files into the open project's PHOTO
// folder, without the category modules. The folder count must be at least 1 when photos are asked
// for, because the photos are spread by the remainder of a division by it.
QString AddPhotos(int folders, int photos)
{
    // The photo database is opened in a workspace of its own, so the transaction below is separate
    // from those of the project database.
    dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    dao::DatabasePtr db = ws->OpenDatabase(NativePath(GetPhotoDBPath()));
    const QString project = NativePath(GetProjectFolder());
    // One transaction holds all the rows, which saves a commit for each insert; they count only
    // once CommitTrans is reached.
    ws->BeginTrans();
    // Folders 1 to 4 are at the top level and the later ones are shared out below them in turn: 5
    // goes under 1, 6 under 2, 8 under 4 and 9 under 1 again. A parent is therefore always
    // inserted before its children.
    for (int f = 1; f <= folders; ++f)
        db->Execute(QStringLiteral("INSERT INTO tPicInfoFolder (FolderID, ParentID, Level, ViewNo, Namae) VALUES (?, ?, ?, ?, ?)"),
                    {f, f <= 4 ? 0 : (f - 1) % 4 + 1, f <= 4 ? 1 : 2, f, QStringLiteral("フォルダ%1").arg(f)});
    for (int i = 1; i <= photos; ++i) {
        // The name goes into the row and onto the file below, so both must come from this one
        // value. Photo 12 is P0000012.JPG.
        const QString name = QStringLiteral("P%1.JPG").arg(i, 7, 10, QLatin1Char('0'));
        // The photos go round the folders in turn: with 20 folders, photo 20 lands in folder 20
        // and photo 21 in folder 1. ViewNo keeps counting over the whole project instead of
        // starting again in each folder.
        db->Execute(QStringLiteral("INSERT INTO tPicInfo (PicInfoID, FolderID, ViewNo, FlagsXMLExport, SerialNo, PicFileName, "
                                   "Folder1, Folder2, Folder3, PicFileTitle, Place, ShootDate, ManagedVal, ContractorNote) "
                                   "VALUES (?, ?, ?, 1, ?, ?, '工事', '施工状況写真', '道路土工', ?, 'No.10+5.0', '2025-06-14', "
                                   "'設計 100 実測 101', '請負者の説明')"),
                    {i, (i - 1) % folders + 1, i, QString::number(i), name, QStringLiteral("施工状況 %1").arg(i)});
        // There is one note to a photo, so the photo's id serves as the note's id as well.
        db->Execute(QStringLiteral("INSERT INTO tPicInfoFolderNote (ID, PicInfoID, ViewNo, Note) VALUES (?, ?, 1, '工種区分の予備')"),
                    {i, i});
        if (Write(project + QStringLiteral("/PHOTO/PIC/") + name, QByteArray(2048, 'p')).isEmpty())
            return QStringLiteral("cannot write photo %1").arg(i);
        // Photos 4, 8, 12 and so on get a reference drawing, so 100 photos leave 125 files under
        // PHOTO. Whoever checks the number of files must add this quarter, rounded down.
        if (i % 4 == 0) {
            const QString drawing = QStringLiteral("D%1.JPG").arg(i, 7, 10, QLatin1Char('0'));
            db->Execute(QStringLiteral("INSERT INTO tPicInfoDra (ID, PicInfoID, ViewNo, DraFileName, DraFileTitle) "
                                       "VALUES (?, ?, 1, ?, '位置図')"),
                        {i, i, drawing});
            // The draviewno of 1 repeats the ViewNo given to the reference drawing just above;
            // together with the photo's id it ties the note to that drawing.
            db->Execute(QStringLiteral("INSERT INTO tPicInfoDraNote (ID, PicInfoID, draviewno, ViewNo, Note) "
                                       "VALUES (?, ?, 1, 1, '参考図の予備')"),
                        {i, i});
            if (Write(project + QStringLiteral("/PHOTO/DRA/") + drawing, QByteArray(1024, 'd')).isEmpty())
                return QStringLiteral("cannot write drawing %1").arg(i);
        }
    }
    // The commit comes before the close, while the database the rows belong to is still open.
    ws->CommitTrans();
    db->Close();
    return QString();
}

} // namespace dt::test
