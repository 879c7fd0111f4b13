// The master candidate lists. Table names come only from the code tables below; the names users
// type are compared here and written through the recordset or bound parameters, never spliced into
// a statement.
#include "database/mdlMasterDB.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlUserData.h"
#include "common/mdlValueRules.h"
#include "database/mdlMasterSoftware.h"
#include "database/mdlMasterUpgrade.h"
#include "database/mdlDTDBState.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <array>

namespace dt {

namespace {

// The names of one list as the comparison folds them, read once and kept while the master's data
// version says the file holds what was read (plus this program's own appends).
struct NameSet
{
    quint32 version = 0;
    QSet<QString> folded;
};

struct MasterState
{
    dao::DatabasePtr db;
    bool readOnly = false;
    bool upgradeRunning = false;
    QHash<QString, NameSet> nameSets; // by table and column
    // Appends of the open transaction: the kept sets that took them hold for the file only when
    // the transaction commits with no other change to the master in between.
    bool appendedInLevel = false;
    quint32 versionInLevel = 0;
    qint64 changesAfterAppend = 0;
};

MasterState &master()
{
    static MasterState s;
    return s;
}

// Codes 0 to 42 in order; the four name-pair lists sit at 36, 37, 40 and 41 and are empty here.
constexpr std::array<const char *, 43> kListTables = {
    "tDrawingsZumenName", "tDrawingsMaker", "tDrawingsSoftwareName", "tDrawingsZumenSyakudo",
    "tDrawingsPlaceAddr", "tDrawingsStorage", "tMeetTypeName", "tMeetName", "tMeetKanriKubun",
    "tMeetMaker", "tMeetOrderName", "tMeetSoftwareName", "tMeetNaiyo", "tPlanName",
    "tPlanSoftwareName", "tPlanNaiyo", "tDrawingfZumenName", "tDrawingfMaker",
    "tDrawingfSoftwareName", "tDrawingfZumenSyakudo", "tDrawingfPlaceAddr", "tDrawingfStorage",
    "tOthrsName", "tOthrsTypeName", "tOthrsStorage", "tOthrsSoftwareName", "tOthrsNaiyo",
    "tFacilityName", "tFacilitySoftwareName", "tFacilityNaiyo", "tOthrsSubFolderName",
    "tMeetFileNameJP", "tPlanFileNameJP", "tOthrsFileNameJP", "tFacilityFileNameJP",
    "tDrawingsUserKoshuNote", "", "", "tDrawingsLayerNote", "tDrawingfUserKoshuNote", "", "",
    "tDrawingfLayerNote"};

// Building-works lists, codes 43 to 96: six per kind.
constexpr std::array<const char *, 9> kBuildKinds = {"Plan", "Schedule", "Meet", "Material", "Process",
                                                     "Inspect", "Salvage", "Maint", "Othrs"};
constexpr std::array<const char *, 6> kBuildSuffixes = {"Group1", "Group2", "Name", "SubName",
                                                        "SoftwareName", "OrgSoftwareName"};
constexpr std::array<const char *, 4> kBuildDrawFTables = {"tBDrawFName", "tBDrawFZumenSyakudo",
                                                           "tBDrawFSoftwareName", "tBDrawFOrgSoftwareName"};

// Raised when a list is read or extended while no master is open (number as an unset object).
constexpr long kMasterNotOpen = 91;

dao::DatabasePtr requireMaster()
{
    if (!master().db || !master().db->IsOpen())
        throw RuntimeError(kMasterNotOpen, GetAppTitle(),
                           QStringLiteral("工事情報マスタファイル「%1」を開けませんでした。ファイルがあるか、壊れていないかを確認し、"
                                          "プログラムを起動し直してください。")
                               .arg(QDir::toNativeSeparators(NativePath(GetMasterDBPath()))));
    return master().db;
}

// The file goes to the engine as the name, never inside this text.
const QString kConnect = QStringLiteral("MS Access;pwd=");

QString foldedName(const QString &name);

// The names of a list (its first `column`) as the comparison folds them. Every added drawing asks
// about long lists, so they are kept between calls while the file holds what was read.
NameSet &currentNames(const QString &table, const QString &column)
{
    const dao::DatabasePtr db = requireMaster();
    MasterState &m = master();
    const QString key = table + QLatin1Char('.') + column;
    const quint32 version = db->DataVersion();
    auto it = m.nameSets.find(key);
    if (it != m.nameSets.end() && it->version == version)
        return *it;
    NameSet set;
    set.version = version;
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2] ORDER BY [viewno];").arg(column, table));
    for (; !rs->Eof(); rs->MoveNext())
        set.folded.insert(foldedName(DBText(rs->Value(0))));
    return *m.nameSets.insert(key, std::move(set));
}

// True when the list (its first `column`) holds the name by the list comparison.
bool listHolds(const QString &table, const QString &column, const QString &name)
{
    return currentNames(table, column).folded.contains(foldedName(name));
}

// A name this program has just appended to a list joins the kept names of that list.
void keepAppendedName(const QString &table, const QString &column, const QString &name)
{
    MasterState &m = master();
    auto it = m.nameSets.find(table + QLatin1Char('.') + column);
    if (!m.db || it == m.nameSets.end())
        return;
    if (!m.appendedInLevel) {
        m.appendedInLevel = true;
        m.versionInLevel = it->version;
    }
    if (it->version == m.versionInLevel)
        it->folded.insert(foldedName(name));
    else
        m.nameSets.erase(it);
    m.changesAfterAppend = m.db->TotalChanges();
}

// At the end of the outer transaction: committed with nothing else written to the master since the
// last append, the kept sets that were current still are (the commit alone moved the version);
// otherwise they are read again when next asked. The number is the one the commit left, not read
// again: another program's commit right after this one must still make the sets be read again.
void settleKeptNames(bool allCommitted)
{
    MasterState &m = master();
    if (!m.appendedInLevel)
        return;
    m.appendedInLevel = false;
    if (!allCommitted || !m.db || !m.db->IsOpen() || m.db->TotalChanges() != m.changesAfterAppend) {
        m.nameSets.clear();
        return;
    }
    const quint32 now = m.db->LastDataVersion();
    for (NameSet &set : m.nameSets)
        if (set.version == m.versionInLevel)
            set.version = now;
}

// The master open for writing. One already open for writing is kept: when it holds an append of an
// outer transaction level, closing it would drop that append. One opened for writing and held
// read-only since its last append is released rather than opened again.
void openMasterForAppend()
{
    const dao::DatabasePtr db = master().db;
    if (db && db->IsOpen() && !master().readOnly)
        return;
    if (db && db->IsOpen() && db->OpenedForWriting()) {
        db->HoldReadOnly(false);
        master().readOnly = false;
        return;
    }
    CloseMasterDB();
    OpenMasterDB(false);
}

// Back to read-only, unless an outer transaction level still holds the master's changes: they are
// kept until that level ends (the layer's end-of-levels hook comes back here). The file stays open
// and is held read-only, so that the next append needs no new open and no new upgrade.
void reopenMasterReadOnly()
{
    if (GetTransDepth() > 0)
        return;
    const dao::DatabasePtr db = master().db;
    if (!db || !db->IsOpen() || master().readOnly)
        return;
    try {
        db->HoldReadOnly(true);
        master().readOnly = true;
        return;
    } catch (const RuntimeError &) {
        // The file could not be held read-only in place: it is opened again read-only.
    }
    CloseMasterDB();
    OpenMasterDB(true);
}

// Runs one append inside its own transaction level; a fault rolls the level back and is shown.
template <typename Write>
bool appendInLevel(Write write)
{
    try {
        openMasterForAppend();
    } catch (const RuntimeError &e) {
        ReportRuntimeError(dtdb::Feedback(), e);
        return false;
    }
    if (!BeginProjectTrans()) {
        reopenMasterReadOnly();
        return false;
    }
    try {
        write(requireMaster());
    } catch (const RuntimeError &e) {
        RollbackProjectTrans();
        ReportRuntimeError(dtdb::Feedback(), e);
        reopenMasterReadOnly();
        return false;
    }
    if (!CommitProjectTrans()) { // the level is ended (rolled back) and the user told
        reopenMasterReadOnly();
        return false;
    }
    reopenMasterReadOnly();
    return true;
}

// The new row goes after as many rows as the list has; the rows themselves are not read back, so
// a long list costs no more than a short one.
void appendRow(const dao::DatabasePtr &db, const QString &table, const QList<QPair<QString, QString>> &values)
{
    int count = 0;
    {
        dao::RecordsetPtr rows = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [%1];").arg(table));
        if (!rows->Eof())
            count = DBLong(rows->Value(0));
    }
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE 0 = 1;").arg(table));
    rs->AddNew();
    for (const auto &[column, value] : values)
        rs->SetValue(column, value);
    rs->SetValue(QStringLiteral("viewno"), count + 1);
    rs->Update();
    rs->Close();
}

// Width and kana folding of one character as the Japanese text comparison does it.
QString foldWidthAndKana(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            out += QChar(char16_t(u - 0xFEE0)); // full-width ASCII
        else if (u == 0x3000)
            out += QLatin1Char(' ');
        else if (u >= 0xFF61 && u <= 0xFF9F)
            out += QString(c).normalized(QString::NormalizationForm_KC); // half-width katakana
        else if (u >= 0x3041 && u <= 0x3096)
            out += QChar(char16_t(u + 0x60)); // hiragana to katakana
        else
            out += c;
    }
    // Half-width voiced marks come out as combining marks; join them to their letters.
    return out.normalized(QString::NormalizationForm_C);
}

// A name as the list comparison sees it. Plain ASCII has no widths or kana to fold.
QString foldedName(const QString &name)
{
    for (const QChar c : name) {
        if (c.unicode() >= 0x80)
            return foldWidthAndKana(name).toCaseFolded();
    }
    return name.toCaseFolded();
}

QString withoutTrailingBackslash(const QString &path)
{
    QString p = path;
    while (p.size() > 1 && (p.endsWith(u'\\') || p.endsWith(u'/')))
        p.chop(1);
    return p;
}

QString documentsFolder()
{
    return withoutTrailingBackslash(GetSpecialFolderPath(csidl::Personal));
}

} // namespace

// ---- List codes ----------------------------------------------------------------------------------

QString GetCandidateTableName(std::int32_t code)
{
    if (code >= 0 && code < std::int32_t(kListTables.size()))
        return QString::fromLatin1(kListTables[code]);
    if (code >= 43 && code <= 96) {
        const int i = code - 43;
        return QStringLiteral("tB") + QLatin1String(kBuildKinds[i / 6]) + QLatin1String(kBuildSuffixes[i % 6]);
    }
    if (code >= 97 && code <= 100)
        return QString::fromLatin1(kBuildDrawFTables[code - 97]);
    return QString();
}

QString GetDrawingUserTableName(std::int32_t code)
{
    switch (code) {
    case 36: return QStringLiteral("tDrawingsSubFolder");
    case 37: return QStringLiteral("tDrawingsUserZumenType");
    case 40: return QStringLiteral("tDrawingfSubFolder");
    case 41: return QStringLiteral("tDrawingfUserZumenType");
    default: return QString();
    }
}

// ---- The master database -------------------------------------------------------------------------

QString GetMasterDBPath()
{
    return GetUserDataFile(QStringLiteral("Data\\KojiInfo.dat"));
}

void OpenMasterDB(bool readOnly)
{
    const QString path = GetShortPath(GetMasterDBPath());
    if (path.isEmpty() || !FileExists(path)) {
        dtdb::Feedback().message(QStringLiteral("工事情報マスタファイルが見つかりません。"), GetAppTitle(), ui::Icon::Warning);
        return;
    }
    CloseMasterDB();
    MasterState &s = master();
    const dao::WorkspacePtr ws = GetWorkspace();
    if (!ws)
        return;
    const QString native = NativePath(path);
    try {
        // Opened read-only at every start; its definitions are read when a list is first asked for.
        s.db = ws->OpenDatabase(native, false, readOnly, kConnect, !readOnly);
        s.readOnly = readOnly;
    } catch (const RuntimeError &) {
        if (!readOnly) {
            Ignoring([&] {
                s.db = ws->OpenDatabase(native, false, true, kConnect);
                s.readOnly = true;
            });
        }
    }
    if (!s.db)
        return;
    if (!s.upgradeRunning) {
        s.upgradeRunning = true;
        Ignoring([&] {
            UpgradeMasterDB();
        });
        s.upgradeRunning = false;
    }
}

void CloseMasterDB()
{
    MasterState &s = master();
    s.nameSets.clear();
    s.appendedInLevel = false;
    if (s.db) {
        s.db->Close();
        s.db.reset();
        s.readOnly = false;
    }
}

dao::DatabasePtr GetMasterDB()
{
    const dao::DatabasePtr db = master().db;
    return db && db->IsOpen() ? db : nullptr;
}

bool IsMasterDBReadOnly()
{
    return master().readOnly;
}

bool IsMasterUpgradeRunning()
{
    return master().upgradeRunning;
}

void SetMasterUpgradeRunning(bool running)
{
    master().upgradeRunning = running;
}

// ---- Candidate lists -----------------------------------------------------------------------------

QString GetCandidateList(std::int32_t code, const QString &separator)
{
    const QString table = GetCandidateTableName(code);
    if (table.isEmpty())
        return QString();
    QString list;
    try {
        dao::RecordsetPtr rs =
            requireMaster()->OpenRecordset(QStringLiteral("SELECT [Name] FROM [%1] ORDER BY [viewno];").arg(table));
        for (; !rs->Eof(); rs->MoveNext())
            list += separator + DBText(rs->Value(0));
    } catch (const RuntimeError &e) {
        ReportRuntimeError(dtdb::Feedback(), e);
        return QString();
    }
    return list.isEmpty() ? separator : list;
}

bool AddCandidateName(std::int32_t code, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QString table = GetCandidateTableName(code);
    if (table.isEmpty())
        return false;
    try {
        if (listHolds(table, QStringLiteral("name"), trimmed))
            return false;
    } catch (const RuntimeError &e) {
        ReportRuntimeError(dtdb::Feedback(), e);
        return false;
    }
    return appendInLevel([&](const dao::DatabasePtr &db) {
        appendRow(db, table, {{QStringLiteral("name"), trimmed}});
        keepAppendedName(table, QStringLiteral("name"), trimmed);
    });
}

bool AddDrawingUserName(std::int32_t code, const QString &firstName, const QString &secondName, std::int16_t mode)
{
    const QString table = GetDrawingUserTableName(code);
    if (table.isEmpty())
        return false;
    const QString first = firstName.trimmed();
    bool found = false;
    try {
        found = listHolds(table, QStringLiteral("name1"), first);
    } catch (const RuntimeError &e) {
        ReportRuntimeError(dtdb::Feedback(), e);
        return false;
    }
    if (found && mode != 1)
        return false;
    return appendInLevel([&](const dao::DatabasePtr &db) {
        if (!found) {
            appendRow(db, table, {{QStringLiteral("name1"), first}, {QStringLiteral("name2"), secondName}});
            keepAppendedName(table, QStringLiteral("name1"), first);
            return;
        }
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE [name1] = ? ORDER BY [viewno];").arg(table), QVariantList{first});
        if (!rs->Eof()) {
            rs->Edit();
            rs->SetValue(QStringLiteral("name2"), secondName);
            rs->Update();
        }
        rs->Close();
    });
}

bool IsSameCandidateName(const QString &a, const QString &b)
{
    return foldedName(a) == foldedName(b);
}

std::vector<std::pair<QString, QString>> GetDrawingUserPairs(std::int32_t code)
{
    std::vector<std::pair<QString, QString>> pairs;
    const QString table = GetDrawingUserTableName(code);
    const dao::DatabasePtr db = GetMasterDB();
    if (table.isEmpty() || !db)
        return pairs;
    auto rs = db->OpenRecordset(QStringLiteral("SELECT [name1],[name2] FROM [%1] ORDER BY [viewno];").arg(table));
    for (; !rs->Eof(); rs->MoveNext())
        pairs.emplace_back(DBText(rs->Value(0)), DBText(rs->Value(1)));
    return pairs;
}

// ---- Folders -------------------------------------------------------------------------------------

QString GetDataRootFolder(bool createDefault)
{
    // The user's own folder, never the install folder: that one is read-only at run time, and
    // projects kept in it would go with the next installation.
    const auto usersFolder = [] {
        const QString documents = documentsFolder();
        if (!documents.isEmpty() && IsExistingFolder(documents))
            return documents;
        return withoutTrailingBackslash(GetSpecialFolderPath(csidl::Profile));
    };
    const QString dataPath = VariantToText(ReadAppSetting(QStringLiteral("Common"), QStringLiteral("DataPath"), QString()));
    QString folder;
    if (!dataPath.isEmpty() && IsExistingFolder(dataPath)) {
        folder = dataPath;
    } else {
        folder = usersFolder();
        if (createDefault) {
            folder += QStringLiteral("\\工事データ");
            CreateFolderPath(folder);
        }
    }
    if (folder.isEmpty() || !IsExistingFolder(folder))
        folder = usersFolder();
    return folder;
}

QString GetDefineFolder()
{
    const QString app = GetAppPath();
    return app.isEmpty() ? QString() : app + QStringLiteral("\\define");
}

void InstallMasterDatabaseHooks(DatabaseHooks &hooks)
{
    hooks.openMasterDB = [](bool readOnly) { OpenMasterDB(readOnly); };
    hooks.closeMasterDB = [] { CloseMasterDB(); };
    hooks.closeSoftInfoDB = [] { CloseSoftInfoDB(); };
    hooks.transactionsEnded = [](bool allCommitted) {
        settleKeptNames(allCommitted);
        reopenMasterReadOnly();
    };
}

} // namespace dt
