// The mail goes to the desktop's composer by an argument list, never a command line, so no name or
// text of a record can change what is started. Every record is read by its id with bound values; a
// missing record adds nothing, a missing column leaves its line out, and a file's lines are written
// only when the file exists and is attached.
#include "services/mdlSendMail.h"

#include "categories/CategoryData.h"
#include "categories/mdlRuleBuild.h"
#include "categories/mdlRuleMeet.h"
#include "categories/mdlSendMailDB.h"
#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/ProjectRecord.h"
#include "database/mdlDTDB.h"
#include "photo/mdlPhotoDB.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"

#include <QLocale>

namespace dt {

namespace {

// Turns the tree's node and the list's selected rows into a MailDraft, puts open questions to the
// user and starts xdg-email with the result. SendSelectionMail drives the run:
// ComposeSelectionMail writes the project header and the subject, ComposeCategory translates keys
// into record ids, and a Composer appends the blocks. The draft is the shared state: the Composer
// holds a reference to it and adds text, files, byte total, refused names and failed reads, which
// SendSelectionMail weighs after composing. The subject is also the gate: a node without one gets
// no record blocks.
const QString kTitle = QStringLiteral("メール送信");

// Compares case-sensitively from the first character. The prefix is read as Latin-1, so it must
// stay plain ASCII like the key prefixes used here.
bool Starts(const QString &key, const char *prefix) { return key.startsWith(QLatin1StringView(prefix)); }

// Pairs a kind key of the building categories with the title its mail subject starts with.
struct BuildKindTitle
{
    const char *kind;
    const char16_t *title;
};
// A kind absent from this table has no title, so SelectionMailSubject answers an empty subject for
// it and the mail then carries no records of that kind. A new kind therefore needs a row here.
constexpr BuildKindTitle kBuildKindTitles[] = {
    {"b_plan", u"施工計画書"},     {"b_sched", u"工程表"},         {"b_meet", u"打合せ簿"},
    {"b_mater", u"機材関係資料"},  {"b_proce", u"施工関係資料"},   {"b_inspe", u"検査関係資料"},
    {"b_salva", u"発生材関係資料"}, {"b_maint", u"保全に関する資料"}, {"b_othrs", u"その他資料"},
    {"b_drawf", u"完成図"},
};

// Looks for the whole key, not a prefix: "b_plan" gives 施工計画書, while a longer key beginning with
// "b_plan" gives an empty string.
QString BuildKindMailTitle(const QString &kind)
{
    for (const BuildKindTitle &t : kBuildKindTitles)
        if (kind == QLatin1StringView(t.kind))
            return QString::fromUtf16(t.title);
    return QString();
}

// Composes the blocks of one mail.
class Composer
{
public:
    // Keeps a reference to the draft, so the draft must outlive the Composer; the standards are
    // copied.
    Composer(MailDraft &draft, const StandardTypes &standards) : draft_(draft), standards_(standards) {}

    // Built anew from the copied standards on each call, so the family tests in one mail agree
    // with each other.
    Guideline guideline() const { return Guideline(standards_); }

    // The rows a read answers; a read that fails adds nothing to the mail and is counted, so that the
    // user hears of it before the mail goes.
    template <typename ReadRows>
    auto Read(ReadRows read) -> decltype(read())
    {
        // Starts as an empty list and stays so when the read throws. The callers' loops then
        // simply do not run, and one unreadable record does not stop the others.
        decltype(read()) rows;
        try {
            rows = read();
        } catch (...) {
            ++draft_.unreadRecords;
        }
        return rows;
    }

    // Ends with CR LF even for empty text; line(QString()) is how the blocks are set apart.
    void line(const QString &text) { draft_.body += text + QStringLiteral("\r\n"); }
    // "label" + the text, left out when the record's table has no such column.
    void field(const QString &label, const mail::Text &text)
    {
        // Tests whether the column is there, not whether it holds text: an empty value still
        // writes its label, only an absent one drops the line.
        if (text)
            line(label + *text);
    }

    // Attaches the file when it exists; only then are its lines written. A stored name that would lead
    // out of its folder is refused and kept for the user to hear of.
    bool attach(const QString &folder, const QString &name)
    {
        // An empty folder is a normal input: related() passes one for a drawing type it does not
        // know. Without this test the name would be looked up with no folder of its own.
        if (folder.isEmpty() || name.isEmpty())
            return false;
        // Comes before the file system is asked, so a refused name is reported whether or not such
        // a file exists.
        if (!IsNameInsideFolder(name, true)) {
            draft_.refusedFiles << name;
            return false;
        }
        const QFileInfo info = NativeFileInfo(AddTrailingBackslash(folder) + name);
        if (!info.isFile())
            return false;
        // Path and size are added together, which keeps attachedBytes the sum over the attachments
        // list. A file reached through two records is listed and counted twice.
        draft_.attachments << info.absoluteFilePath();
        draft_.attachedBytes += info.size();
        return true;
    }
    // An absent file name column becomes an empty name and so attaches nothing, without being
    // counted as refused.
    bool attach(const QString &folder, const mail::Text &name) { return attach(folder, name.value_or(QString())); }

    // The caller supplies the code, the folder and the standard's number, so both drawing
    // categories share this block. Here the attribute lines depend on the file: without it only
    // the empty line remains.
    void drawing(int code, const QString &folder, int scaleRule, std::int32_t id)
    {
        for (const mail::DrawingFacts &d : Read([&] { return mail::ReadDrawing(code, id); })) {
            line(QString());
            if (!attach(folder, d.fileName))
                continue;
            field(QStringLiteral("図面ファイル名: "), d.fileName);
            field(QStringLiteral("図面名: "), d.name);
            field(QStringLiteral("図面番号: "), d.number);
            // The standard's number picks the label of the scale: 2 or 3 writes 図面尺度, 5 to 8
            // writes 縮尺, and another value such as 4 writes no scale line.
            if (scaleRule == 2 || scaleRule == 3)
                field(QStringLiteral("図面尺度: "), d.scale);
            else if (scaleRule >= 5 && scaleRule <= 8)
                field(QStringLiteral("縮尺: "), d.scale);
        }
    }

    void spec(std::int32_t id)
    {
        for (const mail::SpecFileFacts &f : Read([&] { return mail::ReadSpecFile(id); })) {
            line(QString());
            // The name line is the only one of this block, so a specification whose file is not
            // attached leaves just the empty line.
            if (attach(GetSpecFolder(), f.fileName))
                field(QStringLiteral("特記仕様書ファイル名: "), f.fileName);
        }
    }

    // The original files of a civil record: name, Japanese name where the family has it, software
    // and contents.
    void originals(mail::OriginalsOf category, std::int32_t id, const QString &folder, const char *kind, bool japaneseName)
    {
        // The category's name arrives as a UTF-8 literal and starts the labels: "打合せ簿" gives
        // "打合せ簿オリジナルファイル名: ". The contents label further down goes without it.
        const QString k = QString::fromUtf8(kind);
        for (const mail::OriginalFileFacts &f : Read([&] { return mail::ReadOriginalFiles(category, id); })) {
            line(QString());
            if (!attach(folder, f.fileName))
                continue;
            field(k + QStringLiteral("オリジナルファイル名: "), f.fileName);
            if (japaneseName)
                field(k + QStringLiteral("オリジナルファイル日本語名: "), f.fileNameJP);
            field(k + QStringLiteral("オリジナルファイル作成ソフトバージョン情報: "), f.softwareName);
            field(QStringLiteral("オリジナルファイル内容: "), f.contents);
        }
    }

    // Writes the meeting's own lines first, then the related files if the user wants them, then
    // the original files. The meeting's lines need no file, unlike those of a drawing.
    void meeting(std::int32_t id)
    {
        // The rows are kept in a variable because their emptiness decides what follows: for a
        // missing or unreadable meeting the user is not asked and no original files are looked
        // for.
        const auto meetings = Read([&] { return mail::ReadMeeting(id); });
        for (const mail::MeetFacts &m : meetings) {
            line(QString());
            field(QStringLiteral("打合せ簿種類: "), m.typeName);
            field(QStringLiteral("打合せ簿名称: "), m.name);
            field(QStringLiteral("管理区分: "), m.kanrikubun);
            if (guideline().IsFamily02())
                field(QStringLiteral("打合せ簿番号: "), m.number);
        }
        if (meetings.empty())
            return;
        // The family test stands first so that the question is not shown for other families. It is
        // asked per meeting: three selected meetings of the 03 family bring it up to three times.
        if (guideline().IsFamily03() &&
            ui::MsgBox(QStringLiteral("関連資料のファイルも添付しますか？　"), kTitle, ui::Icon::Question,
                       ui::Buttons::YesNo) == ui::Answer::Yes)
            related(id);
        originals(mail::OriginalsOf::Meet, id, GetMeetOrgFolder(), "打合せ簿", guideline().IsFamily03());
    }

    // A meeting's related drawings and photos, found through its link keys.
    void related(std::int32_t id)
    {
        const meet::LinkKeys keys = meet::ReadLinkKeys(id);
        // A key of 0 means that the meeting has no links of that sort, and the read is left out.
        if (keys.draw != 0)
            for (const mail::DrawLinkFacts &link : Read([&] { return mail::ReadDrawLinks(keys.draw); })) {
                line(QString());
                // Type 1 lies in the DrawingS folder and type 2 in the DrawingF folder. Any other
                // type leaves the folder empty, which attach() answers with false, so the link
                // adds only its empty line.
                const QString folder = link.zumenType == 1   ? GetDrawingSFolder()
                                       : link.zumenType == 2 ? GetDrawingFFolder()
                                                             : QString();
                if (attach(folder, link.fileName))
                    line(QStringLiteral("関連資料－図面ファイル名: ") + link.fileName);
            }
        dao::DatabasePtr photos;
        // Records that opening was tried, not that it succeeded. The photo database is opened at
        // the first serial number, so a meeting without photo links does not touch it, and a
        // failed opening is not repeated for each further photo.
        bool opened = false;
        if (keys.photo != 0)
            for (const QString &serial : Read([&] { return mail::ReadPhotoLinkSerials(keys.photo); })) {
                if (!opened) {
                    opened = true;
                    Ignoring([&] { photos = photo::OpenPhotoDBReadOnly(GetPhotoDBPath()); });
                }
                line(QString());
                // Guarded per photo, so that a failure with one serial number does not end the
                // loop and the database is still closed below.
                if (photos)
                    Ignoring([&] { relatedPhoto(photos, serial); });
            }
        if (photos)
            Ignoring([&] { photos->Close(); });
    }

    // A related photo's lines: the photo of the serial number and its picture file.
    void relatedPhoto(const dao::DatabasePtr &photos, const QString &serial)
    {
        // No value means that no picture was found for the serial number. The lines below then
        // stay out, just as when the file cannot be attached.
        const std::optional<QString> file = photo::ReadPicFileNameBySerial(photos, serial);
        if (!file || !attach(GetPhotoPicFolder(), *file))
            return;
        line(QStringLiteral("関連資料－シリアル番号: ") + serial);
        line(QStringLiteral("写真ファイル名: ") + *file);
    }

    void plan(std::int32_t id)
    {
        // Kept for the same reason as in meeting(): original files are looked for only when the
        // plan itself was read.
        const auto plans = Read([&] { return mail::ReadPlan(id); });
        for (const mail::PlanFacts &p : plans) {
            line(QString());
            field(QStringLiteral("施工計画書名称: "), p.name);
        }
        if (!plans.empty())
            originals(mail::OriginalsOf::Plan, id, GetPlanOrgFolder(), "施工計画書", guideline().IsFamily03());
    }

    void others(std::int32_t id)
    {
        const auto documents = Read([&] { return mail::ReadOthrs(id); });
        for (const mail::OthrsFacts &o : documents) {
            line(QString());
            field(QStringLiteral("資料名: "), o.name);
            // The families differ in the extra line: 03 shows the subfolder as "Japanese name
            // <folder name>", with empty brackets when the folder name is absent, 02 shows the
            // type of document, and others get neither.
            if (guideline().IsFamily03()) {
                if (o.subFolderNameJP)
                    line(QStringLiteral("その他サブフォルダ名: ") + *o.subFolderNameJP + QStringLiteral(" <") +
                         o.subFolderName.value_or(QString()) + QStringLiteral(">"));
            } else if (guideline().IsFamily02()) {
                field(QStringLiteral("その他資料種類: "), o.typeName);
            }
        }
        if (!documents.empty())
            originals(mail::OriginalsOf::Othrs, id, GetOthrsOrgFolder(), "その他資料", guideline().IsFamily03());
    }

    void facility(std::int32_t id)
    {
        const auto facilities = Read([&] { return mail::ReadFacility(id); });
        for (const mail::FacilityFacts &f : facilities) {
            line(QString());
            field(QStringLiteral("設備図書名称: "), f.name);
        }
        // The Japanese file name depends here on the electric edition of 03, not on the 03 family
        // as in the other categories.
        if (!facilities.empty())
            originals(mail::OriginalsOf::Facility, id, GetFacilityOrgFolder(), "設備図書", guideline().IsElectricEdition03());
    }

    void building(const QString &kind, std::int32_t id)
    {
        // Splits the building kinds in two: drawings have a name and a file, documents also have
        // two group levels and a software name. The same flag picks the labels of the original
        // files below.
        const bool drawings = IsBuildDrawfKind(kind);
        const auto records = Read([&] { return mail::ReadBuildData(kind, id); });
        for (const mail::BuildDataFacts &d : records) {
            line(QString());
            if (drawings) {
                field(QStringLiteral("図面名称: "), d.name);
                // The name line is already written at this point, so a drawing without its file
                // still appears in the mail by name. This differs from drawing(), which writes
                // nothing but the empty line then.
                if (attach(GetBuildDataFolder(kind), d.fileName))
                    field(QStringLiteral("図面ファイル名: "), d.fileName);
                continue;
            }
            field(QStringLiteral("資料大分類: "), d.group1);
            field(QStringLiteral("資料小分類: "), d.group2);
            field(QStringLiteral("資料名称: "), d.name);
            if (attach(GetBuildDataFolder(kind), d.fileName)) {
                field(QStringLiteral("資料ファイル名: "), d.fileName);
                field(QStringLiteral("資料ファイル作成ソフトウェア名: "), d.softwareName);
            }
        }
        if (records.empty())
            return;
        // Chosen once before the loop, since all original files of one call belong to the same
        // kind.
        const QString name = drawings ? QStringLiteral("図面オリジナルファイル名: ") : QStringLiteral("資料オリジナルファイル名: ");
        const QString software = drawings ? QStringLiteral("図面オリジナルファイル作成ソフトウェア名: ")
                                          : QStringLiteral("資料オリジナルファイル作成ソフトウェア名: ");
        for (const mail::OriginalFileFacts &f : Read([&] { return mail::ReadBuildOriginalFiles(kind, id); })) {
            line(QString());
            if (!attach(GetBuildOrgFolder(kind), f.fileName))
                continue;
            field(name, f.fileName);
            field(software, f.softwareName);
        }
    }

private:
    MailDraft &draft_;
    StandardTypes standards_;
};

// The ids of the selected rows that carry the prefix.
QList<std::int32_t> RowIds(const MailSelection &selection, const QString &prefix)
{
    // Rows whose key has another prefix are passed over, so a list of mixed rows yields only the
    // wanted kind, in the order of the selection.
    QList<std::int32_t> ids;
    for (const QString &key : selection.rowKeys)
        if (KeyStartsWith(key, prefix))
            ids << KeyToID(key, prefix);
    return ids;
}

// A record node composes its own record once; a folder node the list's selected rows.
QList<std::int32_t> RecordIds(const MailSelection &selection, const char *nodePrefix, const char *rowPrefix)
{
    // With the node prefix "dirplan", a node whose key starts with it gives one id and the
    // selected rows are ignored; the node "plan" gives the ids of the selected "docplan" rows.
    if (Starts(selection.nodeKey, nodePrefix))
        return {KeyToID(selection.nodeKey, QLatin1StringView(nodePrefix))};
    return RowIds(selection, QLatin1StringView(rowPrefix));
}

// Finds the category by the node's key and hands each id to the matching Composer method. The
// branches follow those of SelectionMailSubject, which decides whether this is called at all; a
// category added to one needs its branch in the other.
void ComposeCategory(const MailSelection &selection, Composer &c)
{
    const QString &key = selection.nodeKey;
    // An id of 0 stands for no record and is skipped before any read, so it counts neither as a
    // record nor as a failure.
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
        // The kind is the node's own key for a kind folder and the parent's key for a record below
        // it. Own key first: with "b_plan" selected the ids come from the rows, with a child of
        // "b_plan" the single id comes from the child's key.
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

// Needs only the keys and the standard's index, no database. The node "plan" gives 施工計画書情報を送ります;
// the two drawing categories change their wording with the 02 family.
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
    // The ending is added only to a found category, so that an empty result stays usable as the
    // sign for "no category".
    return subject.isEmpty() ? QString() : subject + QStringLiteral("情報を送ります");
}

bool ComposeSelectionMail(const MailSelection &selection, MailDraft &draft)
{
    if (selection.nodeKey.isEmpty())
        return false;
    PointerHourglass hourglass;
    // Clears whatever the caller's draft held, so that byte total, refused names and read count
    // start at nothing for this mail.
    draft = MailDraft();
    StandardTypes standards{};
    // If the standards cannot be read, the value-initialized ones stay and the header can still be
    // composed.
    Ignoring([&] { standards = GetStandardTypes(); });

    // Header and recipient are filled as far as they can be read: a failure part way keeps the
    // lines already added, and a missing project record leaves both header and recipient out.
    Ignoring([&] {
        const std::optional<ProjectRecord> koji = ReadOpenProjectRecord();
        if (!koji)
            return;
        draft.body += QStringLiteral("工事名称: ") + koji->name + QStringLiteral("\r\n");
        draft.body += QStringLiteral("河川-路線名等: ") + koji->place + QStringLiteral("\r\n");
        // The setting counts as on when absent (default 1). At 0 the recipient stays empty and
        // MailProgramArguments passes no address.
        if (ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("MailToAddress"), 1) != 0) {
            draft.recipientAddress = koji->orderChargeEmail.trimmed();
            draft.recipientName = koji->orderChargeName.trimmed();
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
    // The body is passed even when empty, while the subject option is left out without a subject.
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
    // Stays false when composing throws, so a half-filled draft is never handed over.
    bool composed = false;
    Ignoring([&] { composed = ComposeSelectionMail(selection, draft); });
    if (!composed)
        return false;
    // What could not go into the mail is said before it goes, not passed over.
    if (!draft.refusedFiles.isEmpty() || draft.unreadRecords > 0) {
        QString text;
        if (!draft.refusedFiles.isEmpty())
            text += QStringLiteral("次のファイルは工事フォルダの外を指しているため、添付しません。\r\n") +
                    NativeSeparators(draft.refusedFiles.join(QStringLiteral("\r\n"))) + QStringLiteral("\r\n\r\n");
        if (draft.unreadRecords > 0)
            text += QStringLiteral("読み込めなかった情報があるため、メールに含まれていない情報があります。\r\n\r\n");
        text += QStringLiteral("メールの送信を続けますか？");
        if (ui::MsgBox(text, kTitle, ui::Icon::Warning, ui::Buttons::YesNo) != ui::Answer::Yes)
            return false;
    }
    // Held in 64 bits so that the multiplication by 1024 below cannot overflow. With the default
    // of 500 the limit is 512000 bytes: exactly that many pass without a question, 512001 bring it
    // up.
    const qint64 limitKb = ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("MailToAttach"), 500);
    if (ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("MailToMessage"), 1) != 0 &&
        limitKb * 1024 < draft.attachedBytes) {
        const QString text = QStringLiteral("添付するファイルの合計が ' ") + QLocale(QLocale::English, QLocale::UnitedStates).toString(limitKb) +
                             QStringLiteral(" KB ' 以上になっています。\r\n\r\nメールの送信を続けますか？");
        if (ui::MsgBox(text, kTitle, ui::Icon::Question, ui::Buttons::YesNo) != ui::Answer::Yes)
            return false;
    }
    // A result of 0 is taken as "not started" and leads to the notice. True at the end therefore
    // means that the composer was started, not that the user sent the mail.
    if (shell::desktop().startDetached(QStringLiteral("xdg-email"), MailProgramArguments(draft), QString()) == 0) {
        ShowMailProgramMissing(kTitle);
        return false;
    }
    return true;
}

} // namespace dt
