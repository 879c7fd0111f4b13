// The links of the meeting records: upper and lower serial numbers, drawing links, photo links, and
// the photo renumbering list (PhotoRen.log) of the photo-management application. A record's link
// keys stay equal to its meetid through delete and renumbering, which is how the delivery writers
// find its links. The renumbering list is applied once: it is read while the project is held, and
// the commit that applies it also records which list it was, so a list left behind by a stop before
// its removal is only removed next time.
#include "categories/mdlRuleMeet.h"

#include "common/CString.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QtEndian>
#include <optional>

namespace dt {

namespace {

constexpr int kDrawLinks = 20;
constexpr int kPhotoLinks = 21;
const QString kDrawTable = QStringLiteral("tMEET_REFERRER_DRAW");
const QString kPhotoTable = QStringLiteral("tMEET_REFERRER_PHOTO");

bool meetHasColumn(const QString &column)
{
    try {
        auto rs = GetProjectDB()->OpenRecordset(QStringLiteral("SELECT * FROM [tMEET] WHERE 1=0"));
        return rs->HasField(column);
    } catch (const RuntimeError &) {
        return false;
    }
}

QString serialText(const QString &column, std::int32_t serialNo)
{
    QString text;
    Ignoring([&] {
        auto rs = OpenTableByCode(17, QStringLiteral("[%1]").arg(column), QStringLiteral("[meetid]=?"), QString(),
                                  QVariantList{serialNo});
        if (rs && !rs->Eof())
            text = DBText(rs->Value(0));
    });
    return text;
}

void setSerialText(const QString &column, std::int32_t serialNo, const QString &text)
{
    Ignoring([&] {
        auto rs = OpenTableByCode(17, QStringLiteral("*"), QStringLiteral("[meetid]=?"), QString(), QVariantList{serialNo});
        if (!rs || rs->Eof())
            return;
        rs->Edit();
        rs->SetValue(column, text);
        rs->Update();
    });
}

std::int32_t largest(const QString &sql)
{
    auto rs = GetProjectDB()->OpenRecordset(sql);
    return rs->Eof() ? 0 : DBLong(rs->Value(0));
}

// Above every meetid and link key in use, and above every LinkID of the link tables.
std::int32_t largestKeyInUse()
{
    std::int32_t top = largest(QStringLiteral("SELECT MAX([meetid]) FROM [tMEET]"));
    top = std::max(top, largest(QStringLiteral("SELECT MAX([DrawLinkID]) FROM [tMEET]")));
    top = std::max(top, largest(QStringLiteral("SELECT MAX([PhotoLinkID]) FROM [tMEET]")));
    for (const QString &table : {kDrawTable, kPhotoTable})
        if (ProjectTableExists(table))
            top = std::max(top, largest(QStringLiteral("SELECT MAX([LinkID]) FROM [%1]").arg(table)));
    return top;
}

void execute(const QString &sql, const QVariantList &params)
{
    GetProjectDB()->Execute(sql, params);
}

// The settings row that names the last renumbering list applied: its SHA-256 digest, its length and
// its modification time (milliseconds), 48 bytes. The length and digest tell one list from another;
// the time tells a list written anew with the same records (the same photo removed once more) from
// the one left behind, whose file nobody touched since.
constexpr int kAppliedRenameListType = 20;
const QString kAppliedRenameListWhere = QStringLiteral("DataType=%1").arg(kAppliedRenameListType);

// The list a file holds now, with its mark; none when there is no file to read.
struct RenameList
{
    QByteArray bytes;
    QByteArray mark;
};

std::optional<RenameList> readRenameList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    RenameList list;
    list.bytes = file.readAll();
    // The time of the file read, not of whatever holds the name by now (another program may
    // have removed the list meanwhile, or the application written the next one).
    const QDateTime stamp = file.fileTime(QFileDevice::FileModificationTime);
    list.mark = QCryptographicHash::hash(list.bytes, QCryptographicHash::Sha256);
    list.mark.resize(48);
    qToLittleEndian<std::int64_t>(list.bytes.size(), list.mark.data() + 32);
    qToLittleEndian<std::int64_t>(stamp.isValid() ? stamp.toMSecsSinceEpoch() : 0, list.mark.data() + 40);
    return list;
}

// Raises when the record cannot be read: the list then waits rather than being applied twice.
bool renameListWasApplied(const QByteArray &mark)
{
    auto rs = OpenTableByCode(4, QStringLiteral("[DataSource]"), kAppliedRenameListWhere, QString());
    return rs && !rs->Eof() && rs->Value(0).toByteArray() == mark;
}

// Inside the level that applies the list, so that both are kept or neither.
void recordAppliedRenameList(const QByteArray &mark)
{
    DeleteByCode(4, QString(), kAppliedRenameListWhere);
    execute(QStringLiteral("INSERT INTO [tSYSOPTION] ([ID], [DataType], [DataSource], [Comments]) VALUES (?, ?, ?, ?)"),
            {kAppliedRenameListType, kAppliedRenameListType, mark, QStringLiteral("写真番号変更の適用済み記録")});
}

// In file order, one statement each; an invalid record ends the list.
void applyRenameList(const QByteArray &bytes, const QByteArray &mark)
{
    for (qsizetype at = 0; at < bytes.size(); at += 8) {
        const std::int32_t oldNo = qFromLittleEndian<std::int32_t>(bytes.constData() + at);
        const std::int32_t newNo = qFromLittleEndian<std::int32_t>(bytes.constData() + at + 4);
        if (oldNo < 1 || oldNo > 9999999 || newNo < 0 || newNo > 9999999)
            break;
        if (newNo == 0)
            DeleteByCode(kPhotoLinks, QString(), QStringLiteral("[SerialNo]=?"), {QString::number(oldNo)});
        else
            execute(QStringLiteral("UPDATE [tMEET_REFERRER_PHOTO] SET [SerialNo]=? WHERE [SerialNo]=?"),
                    {QString::number(newNo), QString::number(oldNo)});
    }
    recordAppliedRenameList(mark);
}

} // namespace

QString GetMeetUpperSerialNo(std::int32_t serialNo) { return serialText(QStringLiteral("UpperSerialNo"), serialNo); }
QString GetMeetLowerSerialNo(std::int32_t serialNo) { return serialText(QStringLiteral("LowerSerialNo"), serialNo); }
void SetMeetUpperSerialNo(std::int32_t serialNo, const QString &text)
{
    setSerialText(QStringLiteral("UpperSerialNo"), serialNo, text);
}
void SetMeetLowerSerialNo(std::int32_t serialNo, const QString &text)
{
    setSerialText(QStringLiteral("LowerSerialNo"), serialNo, text);
}

QString MakeDrawLinkKey(std::int32_t zumenType, std::int32_t zumenId)
{
    return QString::number(zumenType) + QLatin1Char('.') + QString::number(zumenId);
}

std::int32_t GetDrawLinkZumenType(const QString &key)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : CLngRound(Val(key.left(dot)));
}

std::int32_t GetDrawLinkZumenID(const QString &key)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : CLngRound(Val(key.mid(dot + 1)));
}

namespace meet {

LinkKeys ReadLinkKeys(std::int32_t meetid)
{
    LinkKeys keys;
    Ignoring([&] {
        auto rs = OpenTableByCode(17, QStringLiteral("[DrawLinkID], [PhotoLinkID]"), QStringLiteral("[meetid]=?"),
                                  QString(), QVariantList{meetid});
        if (rs && !rs->Eof()) {
            keys.draw = DBLong(rs->Value(0));
            keys.photo = DBLong(rs->Value(1));
        }
    });
    return keys;
}

void DropLinksOfDeleted(const LinkKeys &keys)
{
    const std::pair<std::int32_t, const QString &> links[] = {{keys.draw, kDrawTable}, {keys.photo, kPhotoTable}};
    for (const auto &[key, table] : links) {
        if (key == 0 || !ProjectTableExists(table))
            continue;
        if (CountByCode(17, QStringLiteral("[DrawLinkID]=? OR [PhotoLinkID]=?"), {key, key}) > 0)
            continue;
        execute(QStringLiteral("DELETE FROM [%1] WHERE [LinkID]=?").arg(table), {key});
    }
}

std::int32_t FreeLinkKey(std::int32_t meetid)
{
    if (!meetHasColumn(QStringLiteral("DrawLinkID")) || !meetHasColumn(QStringLiteral("PhotoLinkID")))
        return meetid;
    std::int32_t key = meetid;
    if (CountByCode(17, QStringLiteral("[DrawLinkID]=? OR [PhotoLinkID]=?"), {meetid, meetid}) > 0)
        key = largestKeyInUse() + 1;
    // Rows under a key no record holds were left by a deleted record; they are not the new one's.
    for (const QString &table : {kDrawTable, kPhotoTable})
        if (ProjectTableExists(table))
            execute(QStringLiteral("DELETE FROM [%1] WHERE [LinkID]=?").arg(table), {key});
    return key;
}

void MoveMeetLinks(const std::map<int, int> &oldToNew)
{
    if (oldToNew.empty() || !meetHasColumn(QStringLiteral("DrawLinkID")) || !meetHasColumn(QStringLiteral("PhotoLinkID")))
        return;
    // Each moved record's links go from the key it holds to its new meetid: key -> new id per table.
    std::map<int, int> drawMoves, photoMoves;
    std::map<int, int> keptDraw, keptPhoto; // new id -> new id of the records that hold a key
    for (const auto &[oldId, newId] : oldToNew) {
        if (newId == 0 || newId == oldId)
            continue;
        const LinkKeys keys = ReadLinkKeys(newId);
        if (keys.draw != 0) {
            keptDraw.emplace(newId, newId);
            if (keys.draw != newId)
                drawMoves.emplace(keys.draw, newId);
        }
        if (keys.photo != 0) {
            keptPhoto.emplace(newId, newId);
            if (keys.photo != newId)
                photoMoves.emplace(keys.photo, newId);
        }
    }
    const std::int32_t offset = RenumberOffset(largestKeyInUse());
    const std::pair<const QString &, const std::map<int, int> &> tables[] = {{kDrawTable, drawMoves}, {kPhotoTable, photoMoves}};
    for (const auto &[table, moves] : tables) {
        if (moves.empty() || !ProjectTableExists(table))
            continue;
        // One statement per phase; through key + offset, so that no row is moved twice when keys
        // trade places.
        ExecuteWithMoves(QStringLiteral("UPDATE [%1] SET [LinkID]=[LinkID]+?, [flags1]=1 WHERE [LinkID] IN (SELECT [oldId] FROM [moves])")
                             .arg(table),
                         moves, {offset});
        ExecuteWithMoves(QStringLiteral("UPDATE [%1] SET [LinkID]=[moves].[newId], [flags1]=0 FROM [moves] "
                                        "WHERE [%1].[LinkID]=[moves].[oldId]+? AND [%1].[flags1]<>0")
                             .arg(table),
                         moves, {offset});
    }
    // The moved records' keys become their new meetids.
    if (!keptDraw.empty())
        ExecuteWithMoves(QStringLiteral("UPDATE [tMEET] SET [DrawLinkID]=[meetid] WHERE [meetid] IN (SELECT [newId] FROM [moves])"),
                         keptDraw);
    if (!keptPhoto.empty())
        ExecuteWithMoves(QStringLiteral("UPDATE [tMEET] SET [PhotoLinkID]=[meetid] WHERE [meetid] IN (SELECT [newId] FROM [moves])"),
                         keptPhoto);
}

void ClearSerialTexts(std::int32_t deletedId)
{
    for (const QString &column : {QStringLiteral("UpperSerialNo"), QStringLiteral("LowerSerialNo")})
        if (meetHasColumn(column))
            execute(QStringLiteral("UPDATE [tMEET] SET [%1]='' WHERE [%1]=?").arg(column), {QString::number(deletedId)});
}

void RenumberSerialTexts(const std::map<int, int> &oldToNew)
{
    if (oldToNew.empty())
        return;
    for (const QString &column : {QStringLiteral("UpperSerialNo"), QStringLiteral("LowerSerialNo")}) {
        if (!meetHasColumn(column))
            continue;
        // Every row is marked first, and a changed value loses its mark, so no entry changes it again.
        execute(QStringLiteral("UPDATE [tMEET] SET [flags1]=1"), {});
        for (const auto &[oldId, newId] : oldToNew)
            if (newId != 0 && newId != oldId)
                execute(QStringLiteral("UPDATE [tMEET] SET [%1]=?, [flags1]=0 WHERE [%1]=? AND [flags1]<>0").arg(column),
                        {QString::number(newId), QString::number(oldId)});
    }
    execute(QStringLiteral("UPDATE [tMEET] SET [flags1]=0"), {});
}

void WritePhotoLinks(std::int32_t meetid, QString &value, int type, int bytes)
{
    const std::int32_t key = ReadLinkKeys(meetid).photo;
    const QStringList pieces = value.split(QLatin1Char(','));
    DeleteByCode(kPhotoLinks, QString(), QStringLiteral("[LinkID]=?"), {key});
    QStringList kept;
    if (key != 0) {
        auto rs = OpenTableByCode(kPhotoLinks, QStringLiteral("*"), QStringLiteral("[LinkID]=?"), QString(), {key});
        for (const QString &piece : pieces) {
            const QString serial = ConvertText(piece.trimmed(), ConvertTypeOption(type), bytes, ConvertStringFlags::rsNormal);
            if (!GetConversionMessages().isEmpty())
                SetConversionPending(true);
            if (serial.isEmpty())
                continue;
            kept << serial;
            const std::int32_t referrer = GetNextID(GetProjectDB(), kPhotoTable, QStringLiteral("ReferrerID"));
            rs->AddNew();
            rs->SetValue(QStringLiteral("ReferrerID"), referrer);
            rs->SetValue(QStringLiteral("LinkID"), key);
            rs->SetValue(QStringLiteral("SerialNo"), serial);
            rs->SetValue(QStringLiteral("vno"), int(kept.size()));
            rs->Update();
        }
    }
    // A record without a photo-link key keeps none, and the cell shows that.
    value = kept.join(QStringLiteral(", "));
}

} // namespace meet

std::optional<CString> GetMeetDrawLinks(std::int32_t meetid)
{
    const std::int32_t key = meet::ReadLinkKeys(meetid).draw;
    if (key == 0)
        return std::nullopt;
    CString keys;
    Ignoring([&] {
        auto rs = OpenTableByCode(kDrawLinks, QStringLiteral("[ZumenType], [ZumenID]"), QStringLiteral("[LinkID]=?"),
                                  QStringLiteral("[vno]"), QVariantList{key});
        for (; rs && !rs->Eof(); rs->MoveNext())
            keys.Add(MakeDrawLinkKey(DBLong(rs->Value(0)), DBLong(rs->Value(1))));
    });
    return keys;
}

namespace {

// The drawing table of a link's drawing type; 0 for any other type.
int drawingTableOf(std::int32_t zumenType) { return zumenType == 1 ? 27 : zumenType == 2 ? 31 : 0; }

// The record and the drawings its keys name are still the ones the dialog showed; a key whose
// drawing the dialog did not show (gone already) is kept as it was.
void checkShownLinks(const ShownDrawLinks &shown, const CString &keys)
{
    CheckConfirmedRecords(17, QStringLiteral("meetid"), {{shown.meetid, {{QStringLiteral("meetname"), shown.meetName}}}});
    for (const QString &link : keys) {
        const auto it = shown.drawings.find(link);
        const int table = drawingTableOf(GetDrawLinkZumenType(link));
        if (it == shown.drawings.end() || table == 0)
            continue;
        CheckConfirmedRecords(table, QStringLiteral("zumenid"),
                              {{GetDrawLinkZumenID(link),
                                {{QStringLiteral("ZumenName"), it->second.first}, {QStringLiteral("ZumenFileName"), it->second.second}}}});
    }
}

// Replaces the record's links inside one level that runs `confirm` first; raises on a fault.
bool writeDrawLinks(std::int32_t meetid, const CString *keys, const std::function<void()> &confirm)
{
    ProjectTransaction trans;
    if (confirm)
        confirm();
    // Read inside the level: the record's key is the one the commit keeps.
    const std::int32_t key = meet::ReadLinkKeys(meetid).draw;
    if (key == 0)
        return false;
    DeleteByCode(kDrawLinks, QString(), QStringLiteral("[LinkID]=?"), {key});
    if (keys && keys->Count() > 0) {
        auto rs = OpenTableByCode(kDrawLinks, QStringLiteral("*"), QStringLiteral("[LinkID]=?"), QString(), {key});
        for (int i = 1; i <= keys->Count(); ++i) {
            const QString link = keys->Item(i);
            rs->AddNew();
            rs->SetValue(QStringLiteral("ReferrerID"), GetNextID(GetProjectDB(), kDrawTable, QStringLiteral("ReferrerID")));
            rs->SetValue(QStringLiteral("LinkID"), key);
            rs->SetValue(QStringLiteral("ZumenType"), GetDrawLinkZumenType(link));
            rs->SetValue(QStringLiteral("ZumenID"), GetDrawLinkZumenID(link));
            rs->SetValue(QStringLiteral("vno"), i);
            rs->Update();
        }
    }
    trans.Commit();
    return true;
}

} // namespace

bool SaveMeetDrawLinks(std::int32_t meetid, const CString *keys)
{
    try {
        return writeDrawLinks(meetid, keys, {});
    } catch (const RuntimeError &) {
        // The old links stay as they were.
        return false;
    }
}

ShownDrawLinks ShownMeetForLinks(std::int32_t meetid)
{
    ShownDrawLinks shown;
    shown.meetid = meetid;
    Ignoring([&] {
        auto rs = OpenTableByCode(17, QStringLiteral("[meetname]"), QStringLiteral("[meetid]=?"), QString(), QVariantList{meetid});
        if (rs && !rs->Eof())
            shown.meetName = DBText(rs->Value(0));
    });
    return shown;
}

DrawLinksSave SaveShownMeetDrawLinks(ui::Feedback &feedback, const ShownDrawLinks &shown, const CString &keys)
{
    bool changed = false;
    const auto confirm = [&] {
        changed = true; // stays so when the check raises
        checkShownLinks(shown, keys);
        changed = false;
    };
    try {
        return writeDrawLinks(shown.meetid, &keys, confirm) ? DrawLinksSave::Saved : DrawLinksSave::Failed;
    } catch (const RuntimeError &e) {
        if (!changed)
            return DrawLinksSave::Failed; // the old links stay as they were
        ReportCategoryError(feedback, e);
        return DrawLinksSave::Changed;
    }
}

QString GetDrawingOutputName(std::int32_t zumenType, std::int32_t zumenId)
{
    const int code = drawingTableOf(zumenType);
    if (code == 0)
        return QString();
    QString name;
    Ignoring([&] {
        auto rs = OpenTableByCode(code, QStringLiteral("[OutputFileName]"), QStringLiteral("[zumenid]=?"), QString(),
                                  QVariantList{zumenId});
        if (rs && !rs->Eof())
            name = DBText(rs->Value(0));
    });
    return name;
}

namespace meet {

namespace {

LinkableDrawing linkableDrawing(const dao::Recordset &rs)
{
    LinkableDrawing d;
    d.zumenId = DBLong(rs.Value(QStringLiteral("ZumenID")));
    d.name = DBText(rs.Value(QStringLiteral("ZumenName")));
    d.outputName = DBText(rs.Value(QStringLiteral("OutputFileName")));
    d.fileName = DBText(rs.Value(QStringLiteral("ZumenFileName")));
    return d;
}

} // namespace

std::optional<LinkableDrawing> ReadLinkableDrawing(std::int32_t zumenType, std::int32_t zumenId)
{
    const int code = drawingTableOf(zumenType);
    if (code == 0)
        return std::nullopt;
    auto rs = OpenTableByCode(code, QStringLiteral("*"), QStringLiteral("[ZumenID]=?"), QString(), {zumenId});
    if (!rs || rs->Eof())
        return std::nullopt;
    return linkableDrawing(*rs);
}

std::vector<LinkableDrawing> ReadLinkableDrawings(std::int32_t zumenType)
{
    std::vector<LinkableDrawing> drawings;
    const int code = drawingTableOf(zumenType);
    if (code == 0)
        return drawings;
    auto rs = OpenTableByCode(code, QStringLiteral("*"), QString(), QStringLiteral("vno"));
    for (; rs && !rs->Eof(); rs->MoveNext())
        drawings.push_back(linkableDrawing(*rs));
    return drawings;
}

} // namespace meet

QString GetMeetDrawLinkText(std::int32_t meetid)
{
    const std::int32_t key = meet::ReadLinkKeys(meetid).draw;
    if (key == 0)
        return QString();
    QString text;
    Ignoring([&] {
        auto rs = OpenTableByCode(kDrawLinks, QStringLiteral("[ZumenType], [ZumenID]"), QStringLiteral("[LinkID]=?"),
                                  QStringLiteral("[vno]"), QVariantList{key});
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            const QString name = GetDrawingOutputName(DBLong(rs->Value(0)), DBLong(rs->Value(1)));
            text = text.isEmpty() ? name : text + QStringLiteral(", ") + name;
        }
    });
    return text;
}

QString GetMeetPhotoLinkText(std::int32_t meetid)
{
    const std::int32_t key = meet::ReadLinkKeys(meetid).photo;
    if (key == 0)
        return QString();
    QStringList serials;
    Ignoring([&] {
        auto rs = OpenTableByCode(kPhotoLinks, QStringLiteral("[SerialNo]"), QStringLiteral("[LinkID]=?"),
                                  QStringLiteral("[vno]"), QVariantList{key});
        for (; rs && !rs->Eof(); rs->MoveNext())
            serials << DBText(rs->Value(0));
    });
    return serials.join(QStringLiteral(", "));
}

void DeleteMeetPhotoLinksBySerial(std::int32_t serialNo)
{
    Ignoring([&] {
        DeleteByCode(kPhotoLinks, QString(), QStringLiteral("[SerialNo]=?"), {QString::number(serialNo)});
    });
}

void RenameMeetPhotoLinkSerial(std::int32_t oldSerialNo, std::int32_t newSerialNo)
{
    Ignoring([&] {
        execute(QStringLiteral("UPDATE [tMEET_REFERRER_PHOTO] SET [SerialNo]=? WHERE [SerialNo]=?"),
                {QString::number(newSerialNo), QString::number(oldSerialNo)});
    });
}

void ApplyPhotoRenameLog()
{
    const QString folder = RemoveTrailingBackslash(GetProjectFolder());
    if (folder.isEmpty())
        return;
    const QString path = NativePath(folder + QStringLiteral("\\PhotoRen.log"));
    if (!FileExists(path))
        return;
    std::optional<RenameList> list;
    try {
        // Read once the level holds the project: of two programs on one project, the second then
        // finds the list removed or recorded as applied, never one it read before the first one
        // applied it and recorded a later list over it.
        ProjectTransaction trans;
        list = readRenameList(path);
        if (list && !list->bytes.isEmpty() && list->bytes.size() % 8 == 0 && !renameListWasApplied(list->mark))
            applyRenameList(list->bytes, list->mark);
        trans.Commit();
    } catch (const RuntimeError &) {
        // Nothing of the list was kept; it stays for the next selection of a meeting record.
        return;
    }
    // Only the list just settled goes: one the application wrote since waits for the next selection.
    if (const std::optional<RenameList> now = list ? readRenameList(path) : std::nullopt; now && now->mark == list->mark)
        QFile::remove(path);
}

} // namespace dt
