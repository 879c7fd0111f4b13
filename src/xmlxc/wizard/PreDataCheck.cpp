// The civil check ends at the first "stay" or at any fault, which it tells; the building check
// passes over a kind table it cannot read. The records are read by the export's source reads; names from the records
// become paths only inside their folder.
#include "xmlxc/wizard/PreDataCheck.h"

#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "exchange/mdlExchangeDB.h"
#include "exchange/mdlXMLBuild.h"
#include "xmlxc/export/mdlExportSourceDB.h"

#include <QVariant>

namespace dt {

namespace {

// How a civil check ends early: the user stays on the page.
struct StayOnPage
{
};

// A file named by a record "exists" when the name stays inside its folder and names a file there.
bool fileInFolder(const QString &projectFolder, const QString &folder, const QString &name)
{
    return IsNameInsideFolder(name) && FileExists(projectFolder + u'\\' + folder + u'\\' + name);
}

// ---- Civil -------------------------------------------------------------------------------------

// After "ignore all" no further problem is asked, but the files are still looked for: every file
// missing when the user went on is one the user chose to go on without.
class CivilCheck
{
public:
    CivilCheck(const QString &folder, const dao::DatabasePtr &db, const CivilCheckDialog &dialog, QStringList *missing)
        : folder_(folder), db_(db), dialog_(dialog), missing_(missing)
    {
    }

    bool ignoringAll() const { return ignoringAll_; }

    void problem(const QString &text)
    {
        if (ignoringAll_)
            return;
        const int button = dialog_(2, text);
        if (button == 0)
            ignoringAll_ = true;
        else if (button != 1)
            throw StayOnPage();
    }

    // Whether the file a record names is there; one that is not is noted as missing.
    bool present(const QString &folder, const QString &name)
    {
        if (fileInFolder(folder_, folder, name))
            return true;
        if (IsNameInsideFolder(name))
            *missing_ << folder_ + u'\\' + folder + u'\\' + name;
        return false;
    }

    // Ordering and completion drawings: each row names its file and its delivery name, no later
    // row has the same delivery name (as the database compares texts: without regard to case),
    // and the file is there. Each finding names its drawing, so that the user finds it in the list.
    void drawings(const QString &table, const QString &folder, const QString &title)
    {
        const std::vector<DrawingFileNames> rows = ReadDrawingFileAndOutputNames(db_, table);
        if (rows.empty())
            problem(title + QStringLiteral("にファイルが１個も含まれていません。"));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QString &file = rows[i].file;
            const QString &output = rows[i].output;
            const QString drawing =
                QStringLiteral("\r\n\r\n図面名: ") + (rows[i].name.isEmpty() ? QStringLiteral("(図面名なし)") : rows[i].name);
            if (file.isEmpty()) {
                problem(title + QStringLiteral("にファイル名の登録されてないデータがあります。") + drawing);
                continue;
            }
            if (output.isEmpty()) {
                problem(title + QStringLiteral("に出力ファイル名の登録されてないデータがあります。") + drawing +
                        QStringLiteral("\r\nファイル: ") + NativeSeparators(file) +
                        QStringLiteral("\r\n\r\n図面ファイル名のない図面は提出データに含まれません。"));
            } else if (!ignoringAll_) {
                for (std::size_t j = i + 1; j < rows.size(); ++j) {
                    if (rows[j].output.compare(output, Qt::CaseInsensitive) == 0) {
                        problem(title + QStringLiteral("に出力ファイル名が重複しているデータがあります。") + drawing +
                                QStringLiteral("\r\n図面ファイル名: ") + output);
                        break;
                    }
                }
            }
            if (!present(folder, file))
                problem(title + QStringLiteral("に登録されているファイルが見つかりません。") + drawing +
                        QStringLiteral("\r\nファイル: ") + NativeSeparators(file));
        }
    }

    // The original files of a kind: each names its file, and the file is there.
    void originals(const QString &table, const QString &folder, const QString &emptyText, const QString &missingText)
    {
        for (const QString &file : ReadStoredFileNames(db_, table)) {
            if (file.isEmpty())
                problem(emptyText);
            else if (!present(folder, file))
                problem(missingText);
        }
    }

    // A kind of titled records with original files: meetings, plans, facility documents.
    void titled(const QString &table, const QString &folder, const QString &title)
    {
        if (!TableHasRows(db_, table))
            problem(title + QStringLiteral("に標題が１個も含まれていません。"));
        originals(table + QStringLiteral("_ORGFILES"), folder, title + QStringLiteral("にファイル名の登録されてないデータがあります。"),
                  title + QStringLiteral("に登録されているファイルが見つかりません。"));
    }

    void spec(const QString &kindName)
    {
        if (ReadStoredFileNames(db_, QStringLiteral("tDRAWING_S_SPECFILES")).isEmpty())
            problem(kindName + QStringLiteral("にファイルが１個も含まれていません。"));
        const QString prefix = QStringLiteral("発注図-") + kindName;
        originals(QStringLiteral("tDRAWING_S_SPECFILES"), QStringLiteral("DRAWINGS\\SPEC"),
                  prefix + QStringLiteral("オリジナルファイルにファイル名の登録されてないデータがあります。"),
                  prefix + QStringLiteral("オリジナルファイルに登録されているファイルが見つかりません。"));
    }

    void othrs()
    {
        const QStringList names = ReadOthrsNames(db_);
        if (names.isEmpty())
            problem(QStringLiteral("その他資料に標題が１個も含まれていません。"));
        for (const QString &name : names)
            if (name.isEmpty())
                problem(QStringLiteral("その他資料に資料名が設定されてないデータがあります。"));
        originals(QStringLiteral("tOTHRS_ORGFILES"), QStringLiteral("OTHRS\\ORG"),
                  QStringLiteral("その他資料にファイル名の登録されてないデータがあります。"),
                  QStringLiteral("その他資料に登録されているファイルが見つかりません。"));
    }

private:
    QString folder_;
    dao::DatabasePtr db_;
    const CivilCheckDialog &dialog_;
    QStringList *missing_;
    bool ignoringAll_ = false;
};

// ---- Building ----------------------------------------------------------------------------------

// What differs between a building kind and the completion drawings.
struct BuildingTexts
{
    int kind = 0;         // 1 to 10; 8 the completion drawings
    bool drawings = false; // the completion drawings' records, read in id order
    QString title, folder, orgFolder;
    QString noTitle, unnamed, missingFile, noFile, fileAdvice, missingOriginal, originalAdvice;
    // The completion drawings deliver their file only when 電子成果物の有無 says so: an unset one
    // is told (empty: the kind has no such field).
    QString mediaTypeUnset;
};

int checkBuilding(const dao::DatabasePtr &db, const QString &projectFolder, const BuildingCheckDialog &dialog, const BuildingTexts &t)
{
    std::vector<BuildRecordFile> rows;
    try {
        rows = t.drawings ? ReadBuildDrawingFiles(db) : ReadBuildRecordFiles(db, t.kind);
    } catch (const RuntimeError &) {
        return building_answer::Ignore; // a table that cannot be read counts as nothing found
    }
    if (rows.empty())
        return dialog(t.noTitle + QStringLiteral("\r\nフォルダは作成されますが、XML ファイル、DTD ファイルは作成されません。"), 4);

    int answer = building_answer::Ignore;
    for (const BuildRecordFile &row : rows) {
        if (answer != building_answer::Ignore)
            break;
        const QString &file = row.file;
        const QString name = row.name.isEmpty() ? t.unnamed : row.name;
        const QString lead = t.title + QStringLiteral("の '") + name;
        if (file.isEmpty())
            answer = dialog(lead + t.noFile + QStringLiteral("\r\n") + t.fileAdvice, 3);
        else if (!fileInFolder(projectFolder, t.folder, file))
            answer = dialog(lead + t.missingFile + QStringLiteral("\r\n") + t.fileAdvice, 3);
        else if (!t.mediaTypeUnset.isEmpty() && row.mediaType.trimmed().isEmpty())
            answer = dialog(lead + t.mediaTypeUnset, 3);
        if (answer != building_answer::Ignore)
            break;
        QStringList originals;
        try {
            originals = ReadBuildOriginalFileNames(db, t.kind, row.id);
        } catch (const RuntimeError &) {
            continue; // errors are passed over step by step
        }
        for (const QString &original : originals) {
            if (original.isEmpty() || fileInFolder(projectFolder, t.orgFolder, original))
                continue;
            answer = dialog(lead + t.missingOriginal + NativeSeparators(original) + QStringLiteral("' が見つかりません。\r\n") + t.originalAdvice, 3);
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

namespace {

bool checkCivilKinds(const QString &projectFolder, const CivilCheckKinds &kinds, const CivilCheckDialog &dialog, QStringList *missing)
{
    if (projectFolder.isEmpty() || !dialog)
        return false;
    const ReadOnlyDatabase project = OpenReadOnly(projectFolder + QStringLiteral("\\index.dt"));
    if (!project.db)
        return false;
    CivilCheck check(projectFolder, project.db, dialog, missing);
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
        if (kinds.photo && !check.ignoringAll()) {
            const ReadOnlyDatabase photo = OpenReadOnly(projectFolder + QStringLiteral("\\photo.dt"));
            if (!photo.db)
                return false;
            if (!HasFiledPhotos(photo.db))
                check.problem(QStringLiteral("写真が 1 枚も含まれていません。"));
        }
        if (kinds.othrs)
            check.othrs();
        if (kinds.facility && kinds.hasFacilityKind)
            check.titled(QStringLiteral("tFACILITY"), QStringLiteral("FACILITY\\ORG"), kinds.facilityKindName);
    } catch (const StayOnPage &) {
        return false;
    } catch (const RuntimeError &error) {
        // A table that cannot be read ends the check, after "ignore all" too: the files of the tables
        // not read yet were never looked for, and the export would stop on one the user was never
        // shown. The user is told why the page stays.
        ReportRuntimeError(error);
        return false;
    }
    return true;
}

} // namespace

bool CheckCivilData(const QString &projectFolder, const CivilCheckKinds &kinds, const CivilCheckDialog &dialog, QStringList *missing)
{
    QStringList found;
    const bool passed = checkCivilKinds(projectFolder, kinds, dialog, &found);
    if (missing)
        *missing = passed ? found : QStringList();
    return passed;
}

int CheckBuildKind(const dao::DatabasePtr &db, const QString &projectFolder, const BuildingCheckDialog &dialog, int kind)
{
    const QString title = GetBuildKindTitle(kind);
    if (title.isEmpty())
        return building_answer::Ignore;
    BuildingTexts t;
    t.kind = kind;
    t.title = title;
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
    t.kind = 8;
    t.drawings = true;
    t.title = QStringLiteral("完成図");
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
