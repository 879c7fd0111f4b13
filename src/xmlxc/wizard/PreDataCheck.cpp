// The civil check ends at the first "stay" or at any fault; the building check passes over a kind
// table it cannot read. Rows are read in table order; a record's original files are looked up by
// its id as a bound parameter, and names from the records become paths only inside their folder.
#include "xmlxc/wizard/PreDataCheck.h"

#include "common/RuntimeError.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "exchange/mdlExchangeDB.h"
#include "exchange/mdlXMLBuild.h"

#include <QList>
#include <QVariant>

namespace dt {

namespace {

// How a civil check ends early: the user stays on the page, or ignores every further problem.
struct StayOnPage
{
};
struct IgnoreAll
{
};

using Row = QList<QString>;

// Every row of a query as texts, in the order of its columns.
QList<Row> readRows(const dao::DatabasePtr &db, const QString &sql, const QVariantList &params = {})
{
    QList<Row> rows;
    for (dao::RecordsetPtr rs = db->OpenRecordset(sql, params); !rs->Eof(); rs->MoveNext()) {
        Row row;
        for (int i = 0; i < rs->FieldCount(); ++i)
            row << DBText(rs->Value(i));
        rows << row;
    }
    return rows;
}

// A file named by a record "exists" when the name stays inside its folder and names a file there.
bool fileInFolder(const QString &projectFolder, const QString &folder, const QString &name)
{
    return IsNameInsideFolder(name) && FileExists(projectFolder + u'\\' + folder + u'\\' + name);
}

// ---- Civil -------------------------------------------------------------------------------------

class CivilCheck
{
public:
    CivilCheck(const QString &folder, const dao::DatabasePtr &db, const CivilCheckDialog &dialog)
        : folder_(folder), db_(db), dialog_(dialog)
    {
    }

    void problem(const QString &text) const
    {
        const int button = dialog_(2, text);
        if (button == 0)
            throw IgnoreAll();
        if (button != 1)
            throw StayOnPage();
    }

    // Ordering and completion drawings: each row names its file and its delivery name, no later
    // row has the same delivery name (as the database compares texts: without regard to case),
    // and the file is there. Each finding names its drawing, so that the user finds it in the list.
    void drawings(const QString &table, const QString &folder, const QString &title) const
    {
        const QList<Row> rows = readRows(db_, QStringLiteral("SELECT ZumenFileName, OutputFileName, ZumenName FROM ") + table);
        if (rows.isEmpty())
            problem(title + QStringLiteral("にファイルが１個も含まれていません。"));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString &file = rows[i][0];
            const QString &output = rows[i][1];
            const QString drawing =
                QStringLiteral("\r\n\r\n図面名: ") + (rows[i][2].isEmpty() ? QStringLiteral("(図面名なし)") : rows[i][2]);
            if (file.isEmpty()) {
                problem(title + QStringLiteral("にファイル名の登録されてないデータがあります。") + drawing);
                continue;
            }
            if (output.isEmpty()) {
                problem(title + QStringLiteral("に出力ファイル名の登録されてないデータがあります。") + drawing +
                        QStringLiteral("\r\nファイル: ") + file +
                        QStringLiteral("\r\n\r\n図面ファイル名のない図面は提出データに含まれません。"));
            } else {
                for (qsizetype j = i + 1; j < rows.size(); ++j) {
                    if (rows[j][1].compare(output, Qt::CaseInsensitive) == 0) {
                        problem(title + QStringLiteral("に出力ファイル名が重複しているデータがあります。") + drawing +
                                QStringLiteral("\r\n図面ファイル名: ") + output);
                        break;
                    }
                }
            }
            if (!fileInFolder(folder_, folder, file))
                problem(title + QStringLiteral("に登録されているファイルが見つかりません。") + drawing +
                        QStringLiteral("\r\nファイル: ") + file);
        }
    }

    // The original files of a kind: each names its file, and the file is there.
    void originals(const QString &table, const QString &folder, const QString &emptyText, const QString &missingText) const
    {
        for (const Row &row : readRows(db_, QStringLiteral("SELECT FileName FROM ") + table)) {
            if (row[0].isEmpty())
                problem(emptyText);
            else if (!fileInFolder(folder_, folder, row[0]))
                problem(missingText);
        }
    }

    // A kind of titled records with original files: meetings, plans, facility documents.
    void titled(const QString &table, const QString &folder, const QString &title) const
    {
        if (readRows(db_, QStringLiteral("SELECT * FROM ") + table).isEmpty())
            problem(title + QStringLiteral("に標題が１個も含まれていません。"));
        originals(table + QStringLiteral("_ORGFILES"), folder, title + QStringLiteral("にファイル名の登録されてないデータがあります。"),
                  title + QStringLiteral("に登録されているファイルが見つかりません。"));
    }

    void spec(const QString &kindName) const
    {
        if (readRows(db_, QStringLiteral("SELECT FileName FROM tDRAWING_S_SPECFILES")).isEmpty())
            problem(kindName + QStringLiteral("にファイルが１個も含まれていません。"));
        const QString prefix = QStringLiteral("発注図-") + kindName;
        originals(QStringLiteral("tDRAWING_S_SPECFILES"), QStringLiteral("DRAWINGS\\SPEC"),
                  prefix + QStringLiteral("オリジナルファイルにファイル名の登録されてないデータがあります。"),
                  prefix + QStringLiteral("オリジナルファイルに登録されているファイルが見つかりません。"));
    }

    void othrs() const
    {
        const QList<Row> rows = readRows(db_, QStringLiteral("SELECT othrsname FROM tOTHRS"));
        if (rows.isEmpty())
            problem(QStringLiteral("その他資料に標題が１個も含まれていません。"));
        for (const Row &row : rows)
            if (row[0].isEmpty())
                problem(QStringLiteral("その他資料に資料名が設定されてないデータがあります。"));
        originals(QStringLiteral("tOTHRS_ORGFILES"), QStringLiteral("OTHRS\\ORG"),
                  QStringLiteral("その他資料にファイル名の登録されてないデータがあります。"),
                  QStringLiteral("その他資料に登録されているファイルが見つかりません。"));
    }

private:
    QString folder_;
    dao::DatabasePtr db_;
    const CivilCheckDialog &dialog_;
};

// ---- Building ----------------------------------------------------------------------------------

// What differs between a building kind and the completion drawings.
struct BuildingTexts
{
    QString title, table, order, orgTable, folder, orgFolder;
    QString noTitle, unnamed, missingFile, noFile, fileAdvice, missingOriginal, originalAdvice;
    // The completion drawings deliver their file only when 電子成果物の有無 says so: an unset one
    // is told (empty: the kind has no such field).
    QString mediaTypeUnset;
};

int checkBuilding(const dao::DatabasePtr &db, const QString &projectFolder, const BuildingCheckDialog &dialog, const BuildingTexts &t)
{
    QList<Row> rows;
    try {
        rows = readRows(db, QStringLiteral("SELECT DataFileName, DataName, DataID") +
                                (t.mediaTypeUnset.isEmpty() ? QString() : QStringLiteral(", MediaType")) + QStringLiteral(" FROM ") +
                                t.table + QStringLiteral(" ORDER BY ") + t.order);
    } catch (const RuntimeError &) {
        return building_answer::Ignore; // a table that cannot be read counts as nothing found
    }
    if (rows.isEmpty())
        return dialog(t.noTitle + QStringLiteral("\r\nフォルダは作成されますが、XML ファイル、DTD ファイルは作成されません。"), 4);

    int answer = building_answer::Ignore;
    for (const Row &row : rows) {
        if (answer != building_answer::Ignore)
            break;
        const QString &file = row[0];
        const QString name = row[1].isEmpty() ? t.unnamed : row[1];
        const QString lead = t.title + QStringLiteral("の '") + name;
        if (file.isEmpty())
            answer = dialog(lead + t.noFile + QStringLiteral("\r\n") + t.fileAdvice, 3);
        else if (!fileInFolder(projectFolder, t.folder, file))
            answer = dialog(lead + t.missingFile + QStringLiteral("\r\n") + t.fileAdvice, 3);
        else if (!t.mediaTypeUnset.isEmpty() && row[3].trimmed().isEmpty())
            answer = dialog(lead + t.mediaTypeUnset, 3);
        if (answer != building_answer::Ignore)
            break;
        QList<Row> originals;
        try {
            originals = readRows(db, QStringLiteral("SELECT FileName FROM ") + t.orgTable + QStringLiteral(" WHERE DataID = ? ORDER BY vno, ID"),
                                 {row[2].isEmpty() ? QVariant() : QVariant(row[2].toLongLong())});
        } catch (const RuntimeError &) {
            continue; // errors are passed over step by step
        }
        for (const Row &original : originals) {
            if (original[0].isEmpty() || fileInFolder(projectFolder, t.orgFolder, original[0]))
                continue;
            answer = dialog(lead + t.missingOriginal + original[0] + QStringLiteral("' が見つかりません。\r\n") + t.originalAdvice, 3);
            if (answer != building_answer::Ignore)
                break;
        }
    }
    return answer;
}

} // namespace

ReadOnlyDatabase OpenReadOnly(const QString &path)
{
    ReadOnlyDatabase opened;
    if (!FileExists(path))
        return opened;
    opened.ws = CreateExchangeWorkspace();
    if (opened.ws)
        opened.db = OpenExchangeDatabase(opened.ws, path, true);
    return opened;
}

bool CheckCivilData(const QString &projectFolder, const CivilCheckKinds &kinds, const CivilCheckDialog &dialog)
{
    if (projectFolder.isEmpty() || !dialog)
        return false;
    const ReadOnlyDatabase project = OpenReadOnly(projectFolder + QStringLiteral("\\index.dt"));
    if (!project.db)
        return false;
    const CivilCheck check(projectFolder, project.db, dialog);
    try {
        if (kinds.drawingS)
            check.drawings(QStringLiteral("tDRAWING_S"), QStringLiteral("DRAWINGS"), QStringLiteral("発注図"));
        if (kinds.spec)
            check.spec(kinds.specKindName);
        if (kinds.meet)
            check.titled(QStringLiteral("tMEET"), QStringLiteral("MEET\\ORG"), QStringLiteral("打合せ簿"));
        if (kinds.plan)
            check.titled(QStringLiteral("tPLAN"), QStringLiteral("PLAN\\ORG"), QStringLiteral("施工計画書"));
        if (kinds.drawingF)
            check.drawings(QStringLiteral("tDRAWING_F"), QStringLiteral("DRAWINGF"), QStringLiteral("完成図"));
        if (kinds.photo) {
            const ReadOnlyDatabase photo = OpenReadOnly(projectFolder + QStringLiteral("\\photo.dt"));
            if (!photo.db)
                return false;
            if (readRows(photo.db, QStringLiteral("SELECT PicInfoID FROM tPicInfo WHERE folderid > 0")).isEmpty())
                check.problem(QStringLiteral("写真が 1 枚も含まれていません。"));
        }
        if (kinds.othrs)
            check.othrs();
        if (kinds.facility && kinds.hasFacilityKind)
            check.titled(QStringLiteral("tFACILITY"), QStringLiteral("FACILITY\\ORG"), kinds.facilityKindName);
    } catch (const IgnoreAll &) {
        return true;
    } catch (const StayOnPage &) {
        return false;
    } catch (const RuntimeError &) {
        return false;
    }
    return true;
}

int CheckBuildKind(const dao::DatabasePtr &db, const QString &projectFolder, const BuildingCheckDialog &dialog, int kind)
{
    const QString title = GetBuildKindTitle(kind);
    if (title.isEmpty())
        return building_answer::Ignore;
    BuildingTexts t;
    t.title = title;
    t.table = GetBuildKindTable(kind);
    t.order = QStringLiteral("vno, DataID");
    t.orgTable = GetBuildKindOrgFilesTable(kind);
    t.folder = GetBuildKindWorkFolder(kind);
    t.orgFolder = GetBuildKindWorkOrgFolder(kind);
    t.noTitle = u'\'' + title + QStringLiteral("' に標題がありません。");
    t.unnamed = QStringLiteral("(資料名称なし)");
    t.missingFile = QStringLiteral("' に登録されている資料ファイルが見つかりません。");
    t.noFile = QStringLiteral("' に資料ファイルが登録されていません。");
    t.fileAdvice = QStringLiteral("ウィザードを中断し、資料ファイルを登録してください。");
    t.missingOriginal = QStringLiteral("' に登録されている資料オリジナルファイル '");
    t.originalAdvice = QStringLiteral("ウィザードを中断し、資料オリジナルファイルを登録してください。");
    return checkBuilding(db, projectFolder, dialog, t);
}

int CheckBuildDrawF(const dao::DatabasePtr &db, const QString &projectFolder, const BuildingCheckDialog &dialog)
{
    BuildingTexts t;
    t.title = QStringLiteral("完成図");
    t.table = QStringLiteral("tBUILD_DRAWF");
    t.order = QStringLiteral("DataID");
    t.orgTable = QStringLiteral("tBUILD_DRAWF_ORGFILES");
    t.folder = QStringLiteral("B_DRAWF");
    t.orgFolder = QStringLiteral("B_DRAWF\\ORG");
    t.noTitle = QStringLiteral("'完成図' に標題がありません。");
    t.unnamed = QStringLiteral("(図面名称なし)");
    t.missingFile = QStringLiteral("' に登録されている図面ファイルが見つかりません。");
    t.noFile = QStringLiteral("' に図面ファイルが登録されていません。");
    t.fileAdvice = QStringLiteral("ウィザードを中断し、図面ファイルを登録してください。");
    t.missingOriginal = QStringLiteral("' に登録されている図面オリジナルファイル '");
    t.originalAdvice = QStringLiteral("ウィザードを中断し、図面オリジナルファイルを登録してください。");
    t.mediaTypeUnset = QStringLiteral("' は電子成果物の有無が設定されていないため、図面ファイルは提出データに含まれません。\r\n"
                                      "ウィザードを中断し、電子成果物の有無を設定してください。");
    return checkBuilding(db, projectFolder, dialog, t);
}

bool CheckBuildingData(const QString &projectFolder, const std::array<bool, 12> &boxes, const BuildingCheckDialog &dialog)
{
    if (projectFolder.isEmpty() || !dialog)
        return false;
    const ReadOnlyDatabase project = OpenReadOnly(projectFolder + QStringLiteral("\\index.dt"));
    const ReadOnlyDatabase photo = OpenReadOnly(projectFolder + QStringLiteral("\\photo.dt"));
    if (!project.db || !photo.db)
        return false;
    for (int box = 0; box < int(boxes.size()); ++box) {
        if (!boxes[box])
            continue;
        int answer = building_answer::Ignore;
        if (box == 8)
            answer = CheckBuildDrawF(project.db, projectFolder, dialog);
        else if (box >= 1 && box <= kBuildKindCount)
            answer = CheckBuildKind(project.db, projectFolder, dialog, box);
        if (answer == building_answer::IgnoreAll)
            return true;
        if (answer != building_answer::Ignore)
            return false;
    }
    return true;
}

} // namespace dt
