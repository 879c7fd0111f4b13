// The operations are one table per category, each a weight and a step, drawn at random against the
// records the project holds at that moment. Every question is answered yes, as a user at work
// would; the question names what a delete is about, and that is what the log notes. Steps that
// pick a record and then change it by its id (a file added to a record or replacing its file, a
// link saved) pick outside the change, as a user whose screen another program may have made stale
// meanwhile, and hand the change the record as they picked it: the change lands there or nowhere.
#include "CrashWork.h"

#include "CrashShelves.h"
#include "categories/CategoryRecords.h"
#include "categories/FileJournal.h"
#include "categories/mdlRuleBuild.h"
#include "categories/mdlRuleDrawing.h"
#include "categories/mdlRuleFiles.h"
#include "categories/mdlRuleMeet.h"
#include "categories/mdlRuleOthrs.h"
#include "categories/mdlRulePlan.h"
#include "categories/mdlRuleSpec.h"
#include "common/CString.h"
#include "common/RuntimeError.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "database/mdlUpgradeProjectDB.h"
#include "platform/dao/Dao.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <optional>

namespace dt::crash {

void StartEngine()
{
    registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
    detail::ResetAppIdentityCaches();
    DatabaseHooks hooks;
    InstallMasterDatabaseHooks(hooks);
    hooks.upgradeProjectDB = [](const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, ui::Feedback &feedback) { return UpgradeProjectDB(db, ws, feedback); };
    SetDatabaseHooks(hooks);
    InitDatabaseEngine(ui::Seam());
}

void StopEngine()
{
    CloseProjectDB();
    ShutdownDatabase();
    SetDatabaseHooks({});
    CloseSoftInfoDB();
    registry::SetFolder(QString());
}

namespace {

constexpr int kCompletion = 31; // the completion drawings
const QString kBuildKind = QStringLiteral("b_plan");

// Every question is answered yes and every message taken. A delete question notes what it names
// (and, for a file of a folder, the token its bytes carry); a question before a replace makes the
// replacing file carry the name of the record it asks about.
struct YesToAll : ui::Answerer
{
    Log *log = nullptr;
    QString folder;    // the folder of the files a delete asks about
    QString replacing; // the replacing file, while a replace runs
    QString token;

    static QString named(const QString &text) { return text.section(QLatin1Char('\''), 1, 1); }
    ui::Answer message(QWidget *, const ui::MessageRequest &request) override
    {
        const QString name = named(request.text);
        // A change refused because another program changed its record: counted, nothing else.
        if (log && request.text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")))
            log->note('x', QStringLiteral("-"), {QStringLiteral("changed")});
        // A change refused because another program held the project: counted against the steps.
        if (log && request.text.contains(QStringLiteral("ほかの処理が使用中")))
            log->note('b', QStringLiteral("-"), {QStringLiteral("busy")});
        if (!replacing.isEmpty() && (request.title == u"置き換え確認" || request.title == u"削除確認")) {
            test::WriteFile(replacing, SourceBytes(QStringLiteral("@") + name, token, 0));
        } else if (request.title == u"削除確認" && log && !name.isEmpty()) {
            log->note('d', QStringLiteral("-"), {name});
            if (!folder.isEmpty())
                if (const FileHead head = ReadHead(folder + QLatin1Char('/') + name); !head.token.isEmpty())
                    log->note('d', QStringLiteral("-"), {head.token});
        }
        return request.buttons == ui::Buttons::YesNo || request.buttons == ui::Buttons::YesNoCancel ? ui::Answer::Yes
                                                                                                     : ui::Answer::Ok;
    }
    ui::FileAnswer file(QWidget *, const ui::FileRequest &) override { return {}; }
};

using Rows = QList<QStringList>;
Rows rows(const QString &sql, const QVariantList &values = {})
{
    Rows out;
    for (auto rs = GetProjectDB()->OpenRecordset(sql, values); !rs->Eof(); rs->MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs->FieldCount(); ++i)
            row << rs->Value(i).toString();
        out << row;
    }
    return out;
}

// What one step works with.
struct Step
{
    Log &log;
    YesToAll &yes;
    QRandomGenerator &random;
    const std::vector<Shelf> &shelves;
    QString token;  // unique to the step
    QString folder; // a folder of its own for its source files

    const Shelf &shelf(const QString &key) const { return *FindShelf(shelves, key); }
    // A source file of the step under one of a few base names, so that names meet in the folders.
    QString source(const QString &ext, const QString &owner = {})
    {
        const QString base = QStringLiteral("X%1").arg(random.bounded(3));
        return test::WriteFile(folder + QLatin1Char('/') + base + ext, SourceBytes(token, owner, int(random.bounded(20000))));
    }
    // Ids and names of a shelf's records in id order.
    Rows records(const Shelf &s) const
    {
        return rows(QStringLiteral("SELECT [%1], [%2] FROM [%3] ORDER BY [%1]").arg(s.idField, s.nameField.isEmpty() ? s.idField : s.nameField, s.table));
    }
    QStringList pick(const Rows &from) { return from.at(random.bounded(int(from.size()))); }
    // The moment a user takes in a dialog between choosing a record and the change, in which
    // another program may change the project.
    void choosing() { QThread::msleep(random.bounded(0, 40)); }
    // A new order of ids 1..n (index: current id, value: new id); none while the ids have a gap
    // (another program is between a delete and its gap being closed).
    std::optional<std::vector<std::int32_t>> shuffled(const Rows &present)
    {
        std::vector<std::int32_t> order;
        for (const QStringList &row : present)
            order.push_back(row.value(0).toInt());
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] != std::int32_t(i + 1))
                return std::nullopt;
        return permuted(order);
    }
    // The same ids in a random order (index: id, value: the id it takes).
    std::vector<std::int32_t> permuted(const std::vector<std::int32_t> &ids)
    {
        std::vector<std::int32_t> to = ids;
        for (std::size_t i = to.size(); i > 1; --i)
            std::swap(to[i - 1], to[std::size_t(random.bounded(int(i)))]);
        std::vector<std::int32_t> map(std::size_t(*std::max_element(ids.begin(), ids.end())) + 1, 0);
        for (std::size_t i = 0; i < ids.size(); ++i)
            map[std::size_t(ids[i])] = to[i];
        return map;
    }
};

CString one(const QString &path)
{
    CString c;
    c.Add(path);
    return c;
}

// Runs `change` inside one transaction level; true when the level was committed.
bool atOnce(const std::function<bool()> &change)
{
    try {
        ProjectTransaction trans;
        if (!change())
            return false;
        trans.Commit();
        return true;
    } catch (const RuntimeError &) {
        return false;
    }
}

// ---- The steps of each category --------------------------------------------------------------

void addDrawing(Step &s)
{
    const QString source = s.source(QStringLiteral(".P21"));
    if (s.random.bounded(2))
        test::WriteFile(QFileInfo(source).path() + u'/' + QFileInfo(source).completeBaseName() + QStringLiteral(".TIF"),
                        SourceBytes(s.token, QStringLiteral("img"), 0));
    s.log.note('a', QStringLiteral("drawings"), {s.token});
    if (NewDrawingWithFile(ui::Seam(), source, s.token, kCompletion).Changed())
        s.log.note('A', QStringLiteral("drawings"), {s.token});
}

// The file of a drawing is replaced by one carrying that drawing's name (told by the question;
// "?" for a drawing without a file, which is not asked about).
void replaceDrawing(Step &s)
{
    const Rows present = s.records(s.shelf(QStringLiteral("drawings")));
    if (present.isEmpty())
        return;
    // The file carries the name of the drawing picked, and that of the drawing a question asks about.
    const QStringList drawing = s.pick(present);
    s.yes.replacing = test::WriteFile(s.folder + QStringLiteral("/X.SFC"), SourceBytes(QStringLiteral("@") + drawing.value(1), s.token, 0));
    s.yes.token = s.token;
    s.log.note('r', QStringLiteral("drawings"), {s.token});
    s.choosing();
    const ConfirmedRecord picked{drawing.value(0).toInt(), {{QStringLiteral("ZumenName"), drawing.value(1)}}};
    if (ReplaceDrawingFile(ui::Seam(), picked.id, s.yes.replacing, kCompletion, picked).Changed())
        s.log.note('R', QStringLiteral("drawings"), {s.token});
    s.yes.replacing.clear();
}

void deleteDrawing(Step &s)
{
    if (const Rows present = s.records(s.shelf(QStringLiteral("drawings"))); !present.isEmpty())
        DeleteDrawing(ui::Seam(), s.pick(present).value(0).toInt(), kCompletion);
}

void renumberDrawings(Step &s)
{
    if (const auto map = s.shuffled(s.records(s.shelf(QStringLiteral("drawings")))))
        RenumberDrawings(ui::Seam(), *map, kCompletion);
}

void addSpec(Step &s)
{
    const QString source = s.source(QStringLiteral(".PDF"));
    s.log.note('a', QStringLiteral("spec"), {s.token});
    if (AddSpecFiles(ui::Seam(), one(source)).Changed())
        s.log.note('A', QStringLiteral("spec"), {s.token});
}

void deleteSpec(Step &s)
{
    const Shelf &shelf = s.shelf(QStringLiteral("spec"));
    if (const Rows present = s.records(shelf); !present.isEmpty()) {
        s.yes.folder = shelf.folder;
        DeleteSpecFiles(ui::Seam(), {s.pick(present).value(0).toInt()});
    }
}

void renumberSpec(Step &s)
{
    if (const auto map = s.shuffled(s.records(s.shelf(QStringLiteral("spec")))))
        RenumberSpecFiles(ui::Seam(), *map);
}

// The civil records: their own add, delete and renumber, and their original files.
struct Civil
{
    QString key;
    int recordCode;
    int orgCode;
    std::function<RecordChange(const QString &)> make;
    std::function<RecordChange(std::int32_t)> remove;
    std::function<RecordChange(const RenumberMap &)> renumber;
};

const Civil &civil(const QString &key)
{
    static const std::vector<Civil> all = {
        {QStringLiteral("meetings"), 17, 18, [](const QString &n) { return NewMeet(ui::Seam(), 1, n); },
         [](std::int32_t id) { return DeleteMeet(ui::Seam(), id); },
         [](const RenumberMap &m) { return RenumberMeet(ui::Seam(), m); }},
        {QStringLiteral("plans"), 23, 24, [](const QString &n) { return NewPlan(ui::Seam(), n); },
         [](std::int32_t id) { return DeletePlan(ui::Seam(), id); }, [](const RenumberMap &m) { return RenumberPlan(ui::Seam(), m); }},
        {QStringLiteral("others"), 34, 35, [](const QString &n) { return NewOthrs(ui::Seam(), 1, n); },
         [](std::int32_t id) { return DeleteOthrs(ui::Seam(), id); },
         [](const RenumberMap &m) { return RenumberOthrs(ui::Seam(), m); }},
    };
    return *std::find_if(all.begin(), all.end(), [&](const Civil &c) { return c.key == key; });
}

void addRecord(Step &s, const QString &key)
{
    s.log.note('a', key, {s.token});
    if (civil(key).make(s.token).Changed())
        s.log.note('A', key, {s.token});
}

void deleteRecord(Step &s, const QString &key)
{
    if (const Rows present = s.records(s.shelf(key)); !present.isEmpty())
        civil(key).remove(s.pick(present).value(0).toInt());
}

void renumberRecords(Step &s, const QString &key)
{
    if (const auto map = s.shuffled(s.records(s.shelf(key))))
        civil(key).renumber(*map);
}

// Original files: added to a record as picked, deleted, and reordered in one record.
using AddFiles = std::function<bool(const ConfirmedRecord &record, const CString &paths)>;
using DeleteFile = std::function<void(std::int32_t file)>;
using RenumberFiles = std::function<void(std::int32_t record, const std::vector<std::int32_t> &map)>;

void addFile(Step &s, const QString &key, const AddFiles &add)
{
    const Shelf &records = s.shelf(key);
    const Rows present = s.records(records);
    if (present.isEmpty())
        return;
    const QStringList record = s.pick(present);
    const QString owner = record.value(1);
    const QString source = s.source(QStringLiteral(".DOC"), owner);
    s.log.note('a', key + QStringLiteral("-files"), {s.token, owner});
    s.choosing();
    if (add({record.value(0).toInt(), {{records.nameField, owner}}}, one(source)))
        s.log.note('A', key + QStringLiteral("-files"), {s.token, owner});
}

void deleteFile(Step &s, const QString &key, const DeleteFile &remove)
{
    const Shelf &files = s.shelf(key + QStringLiteral("-files"));
    if (const Rows present = s.records(files); !present.isEmpty()) {
        s.yes.folder = files.folder;
        remove(s.pick(present).value(0).toInt());
    }
}

void renumberFiles(Step &s, const QString &key, const RenumberFiles &renumber)
{
    const Shelf &files = s.shelf(key + QStringLiteral("-files"));
    const Rows owners = rows(QStringLiteral("SELECT [%1] FROM [%2] GROUP BY [%1] HAVING COUNT(*) > 1").arg(files.parentLink, files.table));
    if (owners.isEmpty())
        return;
    const std::int32_t record = s.pick(owners).value(0).toInt();
    std::vector<std::int32_t> ids;
    for (const QStringList &row : rows(QStringLiteral("SELECT [id] FROM [%1] WHERE [%2]=? ORDER BY [id]").arg(files.table, files.parentLink), {record}))
        ids.push_back(row.value(0).toInt());
    if (ids.size() > 1)
        renumber(record, s.permuted(ids));
}

void addOrgFile(Step &s, const QString &key)
{
    const Civil &c = civil(key);
    const QString idField = s.shelf(key).idField;
    addFile(s, key, [&](const ConfirmedRecord &record, const CString &paths) {
        return AddOrgFiles(ui::Seam(), c.orgCode, record.id, paths, nullptr, ConfirmRecordStep(c.recordCode, idField, record)) > 0;
    });
}
void deleteOrgFile(Step &s, const QString &key)
{
    const int code = civil(key).orgCode;
    deleteFile(s, key, [code](std::int32_t file) { DeleteOrgFiles(ui::Seam(), code, file); });
}
void renumberOrgFiles(Step &s, const QString &key)
{
    const int code = civil(key).orgCode;
    renumberFiles(s, key, [code](std::int32_t record, const std::vector<std::int32_t> &map) { RenumberOrgFiles(ui::Seam(), code, record, map); });
}

// A meeting's drawing links replaced by a link to one drawing, both as picked and shown by the link
// dialog.
void linkMeeting(Step &s)
{
    const Rows meetings = s.records(s.shelf(QStringLiteral("meetings")));
    const Rows drawings = rows(QStringLiteral("SELECT [ZumenID], [ZumenName], [ZumenFileName] FROM [tDRAWING_F]"));
    if (meetings.isEmpty() || drawings.isEmpty())
        return;
    const QStringList meeting = s.pick(meetings), drawing = s.pick(drawings);
    s.log.note('l', QStringLiteral("meetings"), {meeting.value(1), drawing.value(1)});
    ShownDrawLinks shown{meeting.value(0).toInt(), meeting.value(1), {}};
    const QString key = MakeDrawLinkKey(2, drawing.value(0).toInt());
    shown.drawings[key] = {drawing.value(1), drawing.value(2)};
    s.choosing();
    SaveShownMeetDrawLinks(ui::Seam(), shown, one(key));
}

// The photo application renumbers: two photo links with fresh numbers N and N + 1 are given to a
// meeting, and the list "N + 1 → N + 2, N → N + 1" is applied as a meeting selection applies it.
// Applied once the links are N + 1 and N + 2; applied twice both would be N + 2. A selection first
// applies whatever list a killed program left behind.
void renumberPhotos(Step &s)
{
    ApplyPhotoRenameLog();
    std::int32_t first = 0;
    const bool committed = atOnce([&] {
        const Rows meetings = rows(QStringLiteral("SELECT [PhotoLinkID] FROM [tMEET] WHERE [PhotoLinkID]<>0"));
        if (meetings.isEmpty())
            return false;
        std::int32_t top = 0, referrer = 0;
        for (const QStringList &row : rows(QStringLiteral("SELECT [SerialNo], [ReferrerID] FROM [tMEET_REFERRER_PHOTO]"))) {
            top = std::max(top, row.value(0).toInt());
            referrer = std::max(referrer, row.value(1).toInt());
        }
        first = top + 10;
        const int link = s.pick(meetings).value(0).toInt();
        for (int i = 0; i < 2; ++i)
            GetProjectDB()->Execute(QStringLiteral("INSERT INTO [tMEET_REFERRER_PHOTO] ([ReferrerID], [LinkID], [SerialNo], [vno]) VALUES (?, ?, ?, ?)"),
                                    {referrer + 1 + i, link, QString::number(first + i), 100 + i});
        return true;
    });
    if (!committed)
        return;
    QByteArray list(16, '\0');
    for (const auto &[at, number] : {std::pair{0, first + 1}, {4, first + 2}, {8, first}, {12, first + 1}})
        qToLittleEndian<std::int32_t>(number, list.data() + at);
    test::WriteFile(NativePath(RemoveTrailingBackslash(GetProjectFolder()) + QStringLiteral("\\PhotoRen.log")), list);
    ApplyPhotoRenameLog();
}

// Building-works documents: made and given their file in one level, their file replaced, deleted,
// reordered, and their original files.
void addBuild(Step &s)
{
    const QString source = s.source(QStringLiteral(".PDF"));
    bool placed = false;
    s.log.note('a', QStringLiteral("build"), {s.token});
    const bool committed = atOnce([&] {
        const RecordChange made = NewBuildData(ui::Seam(), kBuildKind, s.token, QString());
        placed = made.Changed() && ReplaceBuildDataFile(ui::Seam(), kBuildKind, made.record.recordId, source).Changed();
        return placed;
    });
    if (committed && placed)
        s.log.note('A', QStringLiteral("build"), {s.token});
}

void replaceBuild(Step &s)
{
    const Rows present = s.records(s.shelf(QStringLiteral("build")));
    if (present.isEmpty())
        return;
    const QStringList item = s.pick(present);
    s.yes.replacing = test::WriteFile(s.folder + QStringLiteral("/X.PDF"), SourceBytes(QStringLiteral("@") + item.value(1), s.token, 0));
    s.yes.token = s.token;
    s.log.note('r', QStringLiteral("build"), {s.token});
    s.choosing();
    const ConfirmedRecord picked{item.value(0).toInt(), {{QStringLiteral("DataName"), item.value(1)}}};
    if (ReplaceBuildDataFile(ui::Seam(), kBuildKind, picked.id, s.yes.replacing, picked).Changed())
        s.log.note('R', QStringLiteral("build"), {s.token});
    s.yes.replacing.clear();
}

void deleteBuild(Step &s)
{
    if (const Rows present = s.records(s.shelf(QStringLiteral("build"))); !present.isEmpty())
        DeleteBuildData(ui::Seam(), kBuildKind, s.pick(present).value(0).toInt());
}

void renumberBuild(Step &s)
{
    if (const auto map = s.shuffled(s.records(s.shelf(QStringLiteral("build")))))
        RenumberBuildData(ui::Seam(), kBuildKind, *map);
}

struct Operation
{
    const char *category;
    int weight;
    std::function<void(Step &)> run;
};

const std::vector<Operation> &operations()
{
    static const std::vector<Operation> table = [] {
        std::vector<Operation> t = {
            {"drawings", 4, &addDrawing},    {"drawings", 2, &replaceDrawing}, {"drawings", 1, &deleteDrawing},
            {"drawings", 1, &renumberDrawings},
            {"spec", 4, &addSpec},           {"spec", 2, &deleteSpec},         {"spec", 1, &renumberSpec},
            {"build", 3, &addBuild},         {"build", 2, &replaceBuild},      {"build", 1, &deleteBuild},
            {"build", 1, &renumberBuild},
            {"build", 3, [](Step &s) { addFile(s, QStringLiteral("build"), [](const ConfirmedRecord &d, const CString &p) {
                             return AddBuildOrgFiles(ui::Seam(), d.id, p, kBuildKind, d).Changed(); }); }},
            {"build", 1, [](Step &s) { deleteFile(s, QStringLiteral("build"), [](std::int32_t f) { DeleteBuildOrgFiles(ui::Seam(), kBuildKind, f); }); }},
            {"build", 1, [](Step &s) { renumberFiles(s, QStringLiteral("build"), [](std::int32_t d, const std::vector<std::int32_t> &m) {
                             RenumberBuildOrgFiles(ui::Seam(), kBuildKind, d, m); }); }},
            {"meetings", 2, &linkMeeting},   {"meetings", 1, &renumberPhotos},
        };
        for (const char *key : {"meetings", "plans", "others"}) {
            const QString k = QString::fromLatin1(key);
            t.push_back({key, 3, [k](Step &s) { addRecord(s, k); }});
            t.push_back({key, 1, [k](Step &s) { deleteRecord(s, k); }});
            t.push_back({key, 1, [k](Step &s) { renumberRecords(s, k); }});
            t.push_back({key, 3, [k](Step &s) { addOrgFile(s, k); }});
            t.push_back({key, 1, [k](Step &s) { deleteOrgFile(s, k); }});
            t.push_back({key, 1, [k](Step &s) { renumberOrgFiles(s, k); }});
        }
        return t;
    }();
    return table;
}

} // namespace

void Work(const QString &project, const QString &logPath, const QString &who, const QString &categories)
{
    StartEngine();
    Log log(logPath);
    YesToAll yes;
    yes.log = &log;
    ui::setAnswerer(&yes);
    if (!OpenProjectDB(project)) {
        std::fputs("unopenable\n", stdout);
        std::fflush(stdout);
        return;
    }
    SettleFileJournals();
    const std::vector<Shelf> shelves = ProjectShelves();
    const QString sources = test::NewScratchFolder(QStringLiteral("src"));
    const QStringList only = categories.split(u',', Qt::SkipEmptyParts);
    std::vector<const Operation *> chances;
    for (const Operation &op : operations())
        if (only.isEmpty() || only.contains(QString::fromLatin1(op.category)))
            for (int i = 0; i < op.weight; ++i)
                chances.push_back(&op);
    QRandomGenerator random(QRandomGenerator::system()->generate());
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        Step step{log, yes, random, shelves, QStringLiteral("%1n%2").arg(who).arg(n), sources + QStringLiteral("/%1").arg(n)};
        QDir().mkpath(step.folder);
        yes.folder.clear();
        log.note('o', QStringLiteral("-"), {step.token});
        chances.at(std::size_t(random.bounded(int(chances.size()))))->run(step);
    }
}

} // namespace dt::crash
