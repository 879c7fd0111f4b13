// The mail goes to the desktop's composer by an argument list, never a command line, so no name or
// text of a record can change what is started. The project header comes from the construction
// record; the orderer's person in charge is the default recipient when the options say so.
#include "services/mdlSendMail.h"

#include "categories/CategoryModule.h"
#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "views/CategoryContentView.h"

#include <QLocale>
#include <QTreeWidget>

namespace dt {

namespace {

bool Family02(int indexC) { return indexC == 1 || indexC == 2; }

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

bool Starts(const QString &key, const char *prefix) { return key.startsWith(QLatin1StringView(prefix)); }

// Attaches an existing file and gives its line; nothing for a missing one.
void AttachFile(MailDraft &draft, const QString &storedPath, const QString &caption)
{
    if (storedPath.isEmpty())
        return;
    const QFileInfo info = NativeFileInfo(storedPath);
    if (!info.isFile())
        return;
    draft.attachments << info.absoluteFilePath();
    draft.attachedBytes += info.size();
    draft.body += caption + GetFileNamePart(storedPath) + QStringLiteral("\r\n");
}

void ComposeRecord(MailDraft &draft, const CategoryItem &ref)
{
    CategoryModule *module = FindCategoryModule(ref.category);
    if (!module || ref.recordId == 0)
        return;
    const std::optional<ListRow> row = module->Row(ref.recordId, ref.scope);
    if (!row)
        return;
    draft.body += QStringLiteral("\r\n");
    if (!row->texts.isEmpty())
        draft.body += QStringLiteral("名称: ") + row->texts.first() + QStringLiteral("\r\n");
    AttachFile(draft, row->file, QStringLiteral("ファイル名: "));
    for (const ListRow &file : module->FileList(ref.recordId, ref.scope).rows)
        AttachFile(draft, file.file, QStringLiteral("オリジナルファイル名: "));
}

} // namespace

QString SelectionMailSubject(const QString &key, const QString &parentKey, int indexC)
{
    QString subject;
    if (key == u"drawings")
        subject = Family02(indexC) ? QStringLiteral("発注図面") : QStringLiteral("発注図");
    else if (key == u"spec")
        subject = QStringLiteral("特記仕様書");
    else if (IsMeetTypeNode(key) || key == u"meet" || Starts(key, "dirmeet"))
        subject = QStringLiteral("打合せ簿");
    else if (key == u"plan" || Starts(key, "dirplan"))
        subject = QStringLiteral("施工計画書");
    else if (key == u"drawingf")
        subject = Family02(indexC) ? QStringLiteral("完成図面") : QStringLiteral("完成図");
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

bool ComposeSelectionMail(QTreeWidget *tree, QTreeWidget *docList, MailDraft &draft)
{
    if (!tree || !docList)
        return false;
    QTreeWidgetItem *node = tree->currentItem();
    if (!node || !node->isSelected())
        node = tree->selectedItems().value(0);
    if (!node)
        return false;
    PointerHourglass hourglass;
    draft = MailDraft();
    StandardTypes record{};
    Ignoring([&] { record = GetStandardTypes(); });

    draft.body = QStringLiteral("\r\n");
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

    const QString key = ItemKey(node);
    draft.subject = SelectionMailSubject(key, ItemKey(node->parent()), record[standard::IndexC]);
    if (draft.subject.isEmpty())
        return true; // the root or the photo folder: the project header alone
    const CategoryItem ref = CategoryItemOf(node);
    if (ref.kind == ItemKind::Record) {
        Ignoring([&] { ComposeRecord(draft, ref); });
        return true;
    }
    for (int i = 0; i < docList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = docList->topLevelItem(i);
        if (row->isSelected())
            Ignoring([&] { ComposeRecord(draft, CategoryItemOf(row)); });
    }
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

bool SendSelectionMail(QTreeWidget *tree, QTreeWidget *docList)
{
    MailDraft draft;
    bool composed = false;
    Ignoring([&] { composed = ComposeSelectionMail(tree, docList, draft); });
    if (!composed)
        return false;
    const qint64 limitKb = ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("MailToAttach"), 500);
    if (ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("MailToMessage"), 1) != 0 &&
        limitKb * 1024 < draft.attachedBytes) {
        const QString text = QStringLiteral("添付するファイルの合計が ' ") + QLocale(QLocale::English, QLocale::UnitedStates).toString(limitKb) +
                             QStringLiteral(" KB ' 以上になっています。\r\n\r\nメールの送信を続けますか？");
        if (ui::MsgBox(text, QStringLiteral("メール送信"), ui::Icon::Question, ui::Buttons::YesNo) != ui::Answer::Yes)
            return false;
    }
    if (shell::desktop().startDetached(QStringLiteral("xdg-email"), MailProgramArguments(draft), QString()) == 0) {
        ui::MsgBox(QStringLiteral("メールソフトを起動できませんでした。\nメールソフトが既定のアプリケーションとして設定されているか確認してください。"),
                   QStringLiteral("メール送信"), ui::Icon::Warning, ui::Buttons::Ok);
        return false;
    }
    return true;
}

} // namespace dt
