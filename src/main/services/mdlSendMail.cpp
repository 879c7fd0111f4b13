// The mail goes to the desktop's composer by an argument list, never a command line, so no name or
// text of a record can change what is started. Every record is read by its id with bound values; a
// missing record adds nothing, a missing column leaves its line out, and a file's lines are written
// only when the file exists and is attached.
#include "services/mdlSendMail.h"

#include "categories/CategoryData.h"
#include "categories/mdlRuleBuild.h"
#include "categories/mdlRuleMeet.h"
#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "photo/mdlPhotoDB.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"

#include <QLocale>

namespace dt {

namespace {

const QString kTitle = QStringLiteral("メール送信");

bool Starts(const QString &key, const char *prefix) { return key.startsWith(QLatin1StringView(prefix)); }

struct BuildKindTitle
{
    const char *kind;
    const char16_t *title;
};
constexpr BuildKindTitle kBuildKindTitles[] = {
    {"b_plan", u"施工計画書"},     {"b_sched", u"工程表"},         {"b_meet", u"打合せ簿"},
    {"b_mater", u"機材関係資料"},  {"b_proce", u"施工関係資料"},   {"b_inspe", u"検査関係資料"},
    {"b_salva", u"発生材関係資料"}, {"b_maint", u"保全に関する資料"}, {"b_othrs", u"その他資料"},
    {"b_drawf", u"完成図"},
};

QString BuildKindMailTitle(const QString &kind)
{
    for (const BuildKindTitle &t : kBuildKindTitles)
        if (kind == QLatin1StringView(t.kind))
            return QString::fromUtf16(t.title);
    return QString();
}

// One read row: its values by column name; a column the table lacks reads as absent.
class Row
{
public:
    explicit Row(const dao::Recordset &rs) : rs_(rs) {}
    bool has(const char *name) const { return rs_.HasField(QLatin1StringView(name)); }
    QString text(const char *name) const
    {
        return has(name) ? DBText(rs_.Value(QLatin1StringView(name))) : QString();
    }
    std::int32_t number(const char *name) const { return has(name) ? DBLong(rs_.Value(QLatin1StringView(name))) : 0; }

private:
    const dao::Recordset &rs_;
};

// The rows of a table code whose key column holds the id, in display order.
template <typename Each>
void ForRows(int code, const char *keyColumn, const QVariant &id, Each each)
{
    Ignoring([&] {
        auto rs = OpenTableByCode(code, QStringLiteral("*"), QStringLiteral("[%1]=?").arg(QLatin1StringView(keyColumn)),
                                  QStringLiteral("[vno]"), {id});
        for (; rs && !rs->Eof(); rs->MoveNext())
            each(Row(*rs));
    });
}

// Composes the blocks of one mail.
class Composer
{
public:
    Composer(MailDraft &draft, const StandardTypes &standards) : draft_(draft), standards_(standards) {}

    Guideline guideline() const { return Guideline(standards_); }

    void line(const QString &text) { draft_.body += text + QStringLiteral("\r\n"); }
    // "label" + the column's text, left out when the table has no such column.
    void field(const Row &row, const QString &label, const char *column)
    {
        if (row.has(column))
            line(label + row.text(column));
    }

    // Attaches the file when it exists; only then are its lines written.
    bool attach(const QString &folder, const QString &name)
    {
        if (folder.isEmpty() || name.isEmpty())
            return false;
        const QFileInfo info = NativeFileInfo(AddTrailingBackslash(folder) + name);
        if (!info.isFile())
            return false;
        draft_.attachments << info.absoluteFilePath();
        draft_.attachedBytes += info.size();
        return true;
    }

    void drawing(int code, const QString &folder, int scaleRule, std::int32_t id)
    {
        ForRows(code, "zumenid", id, [&](const Row &row) {
            line(QString());
            if (!attach(folder, row.text("ZumenFileName")))
                return;
            field(row, "図面ファイル名: ", "ZumenFileName");
            field(row, "図面名: ", "ZumenName");
            field(row, "図面番号: ", "ZumenNo");
            if (scaleRule == 2 || scaleRule == 3)
                field(row, "図面尺度: ", "ZumenSyakudo");
            else if (scaleRule >= 5 && scaleRule <= 8)
                field(row, "縮尺: ", "ZumenSyakudo");
        });
    }

    void spec(std::int32_t id)
    {
        ForRows(28, "id", id, [&](const Row &row) {
            line(QString());
            if (attach(GetSpecFolder(), row.text("FileName")))
                field(row, "特記仕様書ファイル名: ", "FileName");
        });
    }

    // The original files of a civil record: name, Japanese name where the family has it, software
    // and contents.
    void originals(int code, const char *keyColumn, std::int32_t id, const QString &folder, const char *kind,
                   bool japaneseName)
    {
        const QString k = QString::fromUtf8(kind);
        ForRows(code, keyColumn, id, [&](const Row &row) {
            line(QString());
            if (!attach(folder, row.text("FileName")))
                return;
            field(row, k + QStringLiteral("オリジナルファイル名: "), "FileName");
            if (japaneseName)
                field(row, k + QStringLiteral("オリジナルファイル日本語名: "), "FileNameJP");
            field(row, k + QStringLiteral("オリジナルファイル作成ソフトバージョン情報: "), "SoftwareName");
            field(row, "オリジナルファイル内容: ", "Naiyo");
        });
    }

    void meeting(std::int32_t id)
    {
        bool found = false;
        ForRows(17, "meetid", id, [&](const Row &row) {
            found = true;
            line(QString());
            field(row, "打合せ簿種類: ", "meettypename");
            field(row, "打合せ簿名称: ", "meetname");
            field(row, "管理区分: ", "kanrikubun");
            if (guideline().IsFamily02())
                field(row, "打合せ簿番号: ", "meetno");
        });
        if (!found)
            return;
        if (guideline().IsFamily03() &&
            ui::MsgBox(QStringLiteral("関連資料のファイルも添付しますか？　"), kTitle, ui::Icon::Question,
                       ui::Buttons::YesNo) == ui::Answer::Yes)
            related(id);
        originals(18, "meetid", id, GetMeetOrgFolder(), "打合せ簿", guideline().IsFamily03());
    }

    // A meeting's related drawings and photos, found through its link keys.
    void related(std::int32_t id)
    {
        const meet::LinkKeys keys = meet::ReadLinkKeys(id);
        if (keys.draw != 0)
            ForRows(20, "LinkID", keys.draw, [&](const Row &row) {
                line(QString());
                const int type = row.number("ZumenType");
                const QString folder = type == 1 ? GetDrawingSFolder() : type == 2 ? GetDrawingFFolder() : QString();
                if (attach(folder, row.text("FileName")))
                    field(row, "関連資料－図面ファイル名: ", "FileName");
            });
        dao::DatabasePtr photos;
        bool opened = false;
        if (keys.photo != 0)
            ForRows(21, "LinkID", keys.photo, [&](const Row &row) {
                if (!opened) {
                    opened = true;
                    Ignoring([&] { photos = photo::OpenPhotoDBReadOnly(GetPhotoDBPath()); });
                }
                line(QString());
                if (photos)
                    Ignoring([&] { relatedPhoto(*photos, row.text("SerialNo")); });
            });
        if (photos)
            Ignoring([&] { photos->Close(); });
    }

    // A related photo's lines: the tPicInfo row of the serial number and its picture file.
    void relatedPhoto(dao::Database &photos, const QString &serial)
    {
        auto pic = photos.OpenRecordset(QStringLiteral("SELECT [PicFileName] FROM [tPicInfo] WHERE [SerialNo]=?"), {serial});
        if (pic->Eof())
            return;
        const QString file = DBText(pic->Value(0));
        if (!attach(GetPhotoPicFolder(), file))
            return;
        line(QStringLiteral("関連資料－シリアル番号: ") + serial);
        line(QStringLiteral("写真ファイル名: ") + file);
    }

    void plan(std::int32_t id)
    {
        bool found = false;
        ForRows(23, "planid", id, [&](const Row &row) {
            found = true;
            line(QString());
            field(row, "施工計画書名称: ", "planname");
        });
        if (found)
            originals(24, "planid", id, GetPlanOrgFolder(), "施工計画書", guideline().IsFamily03());
    }

    void others(std::int32_t id)
    {
        bool found = false;
        ForRows(34, "othrsid", id, [&](const Row &row) {
            found = true;
            line(QString());
            field(row, "資料名: ", "othrsname");
            if (guideline().IsFamily03()) {
                if (row.has("SubFolderNameJP"))
                    line(QStringLiteral("その他サブフォルダ名: ") + row.text("SubFolderNameJP") + QStringLiteral(" <") +
                         row.text("SubFolderName") + QStringLiteral(">"));
            } else if (guideline().IsFamily02()) {
                field(row, "その他資料種類: ", "othrstypename");
            }
        });
        if (found)
            originals(35, "othrsid", id, GetOthrsOrgFolder(), "その他資料", guideline().IsFamily03());
    }

    void facility(std::int32_t id)
    {
        bool found = false;
        ForRows(38, "facilityid", id, [&](const Row &row) {
            found = true;
            line(QString());
            field(row, "設備図書名称: ", "facilityname");
        });
        if (found)
            originals(39, "facilityid", id, GetFacilityOrgFolder(), "設備図書", guideline().IsElectricEdition03());
    }

    void building(const QString &kind, std::int32_t id)
    {
        const bool drawings = IsBuildDrawfKind(kind);
        bool found = false;
        ForRows(GetBuildDataTableCode(kind), "DataID", id, [&](const Row &row) {
            found = true;
            line(QString());
            if (drawings) {
                field(row, "図面名称: ", "DataName");
                if (attach(GetBuildDataFolder(kind), row.text("DataFileName")))
                    field(row, "図面ファイル名: ", "DataFileName");
                return;
            }
            field(row, "資料大分類: ", "DataGroup1");
            field(row, "資料小分類: ", "DataGroup2");
            field(row, "資料名称: ", "DataName");
            if (attach(GetBuildDataFolder(kind), row.text("DataFileName"))) {
                field(row, "資料ファイル名: ", "DataFileName");
                field(row, "資料ファイル作成ソフトウェア名: ", "SoftwareName");
            }
        });
        if (!found)
            return;
        const QString name = drawings ? QStringLiteral("図面オリジナルファイル名: ") : QStringLiteral("資料オリジナルファイル名: ");
        const QString software = drawings ? QStringLiteral("図面オリジナルファイル作成ソフトウェア名: ")
                                          : QStringLiteral("資料オリジナルファイル作成ソフトウェア名: ");
        ForRows(GetBuildOrgTableCode(kind), "DataID", id, [&](const Row &row) {
            line(QString());
            if (!attach(GetBuildOrgFolder(kind), row.text("FileName")))
                return;
            field(row, name, "FileName");
            field(row, software, "SoftwareName");
        });
    }

private:
    MailDraft &draft_;
    StandardTypes standards_;
};

// The ids of the selected rows that carry the prefix.
QList<std::int32_t> RowIds(const MailSelection &selection, const QString &prefix)
{
    QList<std::int32_t> ids;
    for (const QString &key : selection.rowKeys)
        if (KeyStartsWith(key, prefix))
            ids << KeyToID(key, prefix);
    return ids;
}

// A record node composes its own record once; a folder node the list's selected rows.
QList<std::int32_t> RecordIds(const MailSelection &selection, const char *nodePrefix, const char *rowPrefix)
{
    if (Starts(selection.nodeKey, nodePrefix))
        return {KeyToID(selection.nodeKey, QLatin1StringView(nodePrefix))};
    return RowIds(selection, QLatin1StringView(rowPrefix));
}

void ComposeCategory(const MailSelection &selection, Composer &c)
{
    const QString &key = selection.nodeKey;
    const auto each = [](const QList<std::int32_t> &ids, const auto &compose) {
        for (std::int32_t id : ids)
            if (id != 0)
                compose(id);
    };
    const StandardTypes standards = GetStandardTypes();
    if (key == u"drawings")
        each(RowIds(selection, QStringLiteral("docdrws")),
             [&](std::int32_t id) { c.drawing(27, GetDrawingSFolder(), standards[standard::DrawingS], id); });
    else if (key == u"spec")
        each(RowIds(selection, QStringLiteral("docspec")), [&](std::int32_t id) { c.spec(id); });
    else if (IsMeetTypeNode(key) || key == u"meet" || Starts(key, "dirmeet"))
        each(RecordIds(selection, "dirmeet", "docmeet"), [&](std::int32_t id) { c.meeting(id); });
    else if (key == u"plan" || Starts(key, "dirplan"))
        each(RecordIds(selection, "dirplan", "docplan"), [&](std::int32_t id) { c.plan(id); });
    else if (key == u"drawingf")
        each(RowIds(selection, QStringLiteral("docdrwf")),
             [&](std::int32_t id) { c.drawing(31, GetDrawingFFolder(), standards[standard::DrawingF], id); });
    else if (key == u"othrs" || Starts(key, "othrs_folder") || Starts(key, "dirothrs"))
        each(RecordIds(selection, "dirothrs", "docothrs"), [&](std::int32_t id) { c.others(id); });
    else if (key == u"facility" || Starts(key, "dirfacility"))
        each(RecordIds(selection, "dirfacility", "docfacility"), [&](std::int32_t id) { c.facility(id); });
    else {
        const QString kind = Starts(key, "b_") ? key : Starts(selection.parentKey, "b_") ? selection.parentKey : QString();
        if (kind.isEmpty())
            return;
        QList<std::int32_t> ids;
        if (Starts(key, "b_"))
            for (const QString &row : selection.rowKeys)
                ids << BuildDataNodeKeyToID(kind, row);
        else
            ids << BuildDataNodeKeyToID(kind, key);
        each(ids, [&](std::int32_t id) { c.building(kind, id); });
    }
}

} // namespace

QString SelectionMailSubject(const QString &key, const QString &parentKey, int indexC)
{
    QString subject;
    if (key == u"drawings")
        subject = Guideline::OfIndexC(indexC).IsFamily02() ? QStringLiteral("発注図面") : QStringLiteral("発注図");
    else if (key == u"spec")
        subject = QStringLiteral("特記仕様書");
    else if (IsMeetTypeNode(key) || key == u"meet" || Starts(key, "dirmeet"))
        subject = QStringLiteral("打合せ簿");
    else if (key == u"plan" || Starts(key, "dirplan"))
        subject = QStringLiteral("施工計画書");
    else if (key == u"drawingf")
        subject = Guideline::OfIndexC(indexC).IsFamily02() ? QStringLiteral("完成図面") : QStringLiteral("完成図");
    else if (key == u"othrs" || Starts(key, "othrs_folder") || Starts(key, "dirothrs"))
        subject = QStringLiteral("その他資料");
    else if (key == u"facility" || Starts(key, "dirfacility"))
        subject = QStringLiteral("設備図書");
    else if (Starts(key, "b_"))
        subject = BuildKindMailTitle(key);
    else if (Starts(parentKey, "b_"))
        subject = BuildKindMailTitle(parentKey);
    return subject.isEmpty() ? QString() : subject + QStringLiteral("情報を送ります");
}

bool ComposeSelectionMail(const MailSelection &selection, MailDraft &draft)
{
    if (selection.nodeKey.isEmpty())
        return false;
    PointerHourglass hourglass;
    draft = MailDraft();
    StandardTypes standards{};
    Ignoring([&] { standards = GetStandardTypes(); });

    Ignoring([&] {
        auto koji = OpenTableByCode(12, QString(), QString(), QString());
        if (!koji || koji->Eof())
            return;
        draft.body += QStringLiteral("工事名称: ") + DBText(koji->Value(QStringLiteral("KojiName"))) + QStringLiteral("\r\n");
        draft.body += QStringLiteral("河川-路線名等: ") + DBText(koji->Value(QStringLiteral("KojiRosen"))) +
                      QStringLiteral("\r\n");
        if (ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("MailToAddress"), 1) != 0) {
            draft.recipientAddress = DBText(koji->Value(QStringLiteral("OrderChargeEmail"))).trimmed();
            draft.recipientName = DBText(koji->Value(QStringLiteral("OrderChargeName"))).trimmed();
        }
    });

    draft.subject = SelectionMailSubject(selection.nodeKey, selection.parentKey, standards[standard::IndexC]);
    if (draft.subject.isEmpty())
        return true; // the root or the photo folder: the project header alone
    Composer composer(draft, standards);
    ComposeCategory(selection, composer);
    return true;
}

QStringList MailProgramArguments(const MailDraft &draft)
{
    QStringList arguments{QStringLiteral("--utf8")};
    if (!draft.subject.isEmpty())
        arguments << QStringLiteral("--subject") << draft.subject;
    arguments << QStringLiteral("--body") << draft.body;
    for (const QString &file : draft.attachments)
        arguments << QStringLiteral("--attach") << file;
    // The composer takes the address alone; one that reads as an option is left for the user to type.
    if (!draft.recipientAddress.isEmpty() && !draft.recipientAddress.startsWith(u'-'))
        arguments << draft.recipientAddress;
    return arguments;
}

bool SendSelectionMail(const MailSelection &selection)
{
    MailDraft draft;
    bool composed = false;
    Ignoring([&] { composed = ComposeSelectionMail(selection, draft); });
    if (!composed)
        return false;
    const qint64 limitKb = ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("MailToAttach"), 500);
    if (ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("MailToMessage"), 1) != 0 &&
        limitKb * 1024 < draft.attachedBytes) {
        const QString text = QStringLiteral("添付するファイルの合計が ' ") + QLocale(QLocale::English, QLocale::UnitedStates).toString(limitKb) +
                             QStringLiteral(" KB ' 以上になっています。\r\n\r\nメールの送信を続けますか？");
        if (ui::MsgBox(text, kTitle, ui::Icon::Question, ui::Buttons::YesNo) != ui::Answer::Yes)
            return false;
    }
    if (shell::desktop().startDetached(QStringLiteral("xdg-email"), MailProgramArguments(draft), QString()) == 0) {
        ui::MsgBox(QStringLiteral("メールソフトを起動できませんでした。\nメールソフトが既定のアプリケーションとして設定されているか確認してください。"),
                   kTitle, ui::Icon::Warning, ui::Buttons::Ok);
        return false;
    }
    return true;
}

} // namespace dt
