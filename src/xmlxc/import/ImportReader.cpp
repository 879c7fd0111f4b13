// The readers' common steps: the database of the new project opened in the driver's workspace, the
// management file loaded safely and checked for its root and version, the walk run as one level of
// the import's transaction, and the text cut that marks CutString.
#include "xmlxc/import/ImportReader.h"

#include "common/HiddenControls.h"
#include "common/RuntimeError.h"
#include "common/basFileIO.h"
#include "exchange/mdlExchangeDB.h"

#include <QFileInfo>

namespace dt {

QString ImportErrorTitle() { return QStringLiteral("提出データ読み込みエラー"); }

void OrgFolder::setFolderName(const QString &name)
{
    folderName_ = name;
    if (folderNameJP_.isEmpty())
        folderNameJP_ = name;
}

OrgFolder *OrgFolders::Add(const QString &folderName, const QString &folderNameJP, const QString &key)
{
    // An empty key skips the duplicate test, so items without a key can be added in any number;
    // they are reached by position or iteration, since Item(key) answers nullptr for an empty key.
    if (!key.isEmpty() && Item(key))
        return nullptr;
    auto item = std::make_shared<OrgFolder>();
    item->setKey(key);
    // The order matters: setFolderName fills a blank Japanese name with the folder name, and the
    // setter after it then puts the caller's value in place, even an empty one.
    item->setFolderName(folderName);
    item->setFolderNameJP(folderNameJP);
    items_.push_back(item);
    // The list keeps the item through a shared pointer, so this address stays valid while later
    // additions make the vector grow; it must not be used once the item is removed or the list
    // cleared.
    return item.get();
}

OrgFolder *OrgFolders::Item(int position) const
{
    // Position 1 is items_[0]; 0 and Count() + 1 both give nullptr.
    return position >= 1 && position <= Count() ? items_[size_t(position - 1)].get() : nullptr;
}

OrgFolder *OrgFolders::Item(const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    for (const auto &item : items_)
        if (item->Key() == key)
            return item.get();
    return nullptr;
}

void OrgFolders::Remove(int position)
{
    // Removing closes the gap: after Remove(1) the former item 2 answers to position 1. A position
    // out of range changes nothing.
    if (position >= 1 && position <= Count())
        items_.erase(items_.begin() + (position - 1));
}

void OrgFolders::Remove(const QString &key)
{
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (!key.isEmpty() && (*it)->Key() == key) {
            // The erase invalidates the iterator, so the loop must end here; one match is enough
            // because Add refuses a key already held.
            items_.erase(it);
            return;
        }
}

ImportReader::~ImportReader() = default;

QString ImportReader::Cut(const QString &text, int width)
{
    // The codes are written before the measuring, so they count towards the width, and a text that
    // fitted as delivered can still be cut.
    return CutName(ShowHiddenControls(text), width);
}

QString ImportReader::CutName(const QString &text, int width)
{
    // A text of exactly the width passes: with 255, a length of 255 is kept and 256 loses its last
    // unit and sets the flag. The length is in UTF-16 units, and a later text that fits does not
    // clear the flag.
    if (text.size() <= width)
        return text;
    cutString_ = true;
    return text.left(width);
}

QString ImportReader::ElementValue(const xml::Node *element)
{
    const xml::Node *first = element ? element->firstChild() : nullptr;
    return first ? first->text() : QString();
}

ui::Feedback &ImportReader::told()
{
    static ui::LogFeedback log;
    return feedback_ ? *feedback_ : log;
}

dao::DatabasePtr ImportReader::OpenDatabase()
{
    const QFileInfo info(databaseFile_);
    if (!info.isFile()) {
        told().message(QStringLiteral("データファイルが見つかりません。"), BoxTitle(), ui::Icon::Warning);
        return nullptr;
    }
    // A workspace set by the driver is kept, so the database opens inside the driver's
    // transaction.
    if (!workspace_)
        workspace_ = CreateExchangeWorkspace();
    if (!workspace_) {
        told().message(QStringLiteral("ワークスーペースを作成できません。読み込みを中止します。"), BoxTitle(),
                       ui::Icon::Warning);
        return nullptr;
    }
    QString failure;
    db_ = OpenExchangeDatabase(workspace_, databaseFile_, false, &failure);
    if (!db_)
        told().message(QStringLiteral("データベースが開けません。読み込みを中止します。"), BoxTitle(), ui::Icon::Warning);
    return db_;
}

std::unique_ptr<xml::Document> ImportReader::LoadManagementFile(const QString &path, const QString &rootName,
                                                                bool (*accept)(const QString &), const QString &versionLabel,
                                                                bool *missing)
{
    *missing = false;
    const QString label = QFileInfo(path).fileName();
    // Tested before the load because a missing file and a failed one both return nullptr; only
    // *missing tells the caller which it was.
    if (!QFileInfo::exists(path)) {
        *missing = true;
        return nullptr;
    }
    auto doc = std::make_unique<xml::Document>();
    if (!doc->load(path)) {
        AddFailure(ParseFailure(label, doc->parseError()));
        return nullptr;
    }
    if (!CheckDeliveredBytes(*doc, label))
        return nullptr;
    const xml::Node *root = doc->documentElement();
    if (!root || root->nodeName() != rootName) {
        AddFailure(QStringLiteral("%1 は %2 の管理ファイルではありません。提出データを確認してください。").arg(label, rootName));
        return nullptr;
    }
    const QString version = root->getAttribute(QStringLiteral("DTD_version"));
    // A null accept takes every version.
    if (accept && !accept(version)) {
        // All three texts go into one arg call, which fills the markers in a single pass, so a
        // "%3" inside the delivered version text is not taken for a marker.
        AddFailure(QStringLiteral("%1 のDTDバージョン「%2」は%3として読み込めません。提出データを確認してください。")
                       .arg(label, version, versionLabel));
        return nullptr;
    }
    return doc;
}

QString ImportReader::ParseFailure(const QString &label, const xml::ParseError &error)
{
    return error.line > 0 ? QStringLiteral("%1 を読み込めません（%2 行目: %3）。提出データを確認してください。")
                                .arg(label, QString::number(error.line), error.reason)
                          : QStringLiteral("%1 を読み込めません（%2）。提出データを確認してください。").arg(label, error.reason);
}

bool ImportReader::CheckDeliveredBytes(const xml::Document &doc, const QString &label)
{
    if (doc.byteFacts().entityText) {
        AddFailure(QStringLiteral("%1 には実体宣言（<!ENTITY>）が含まれているため読み込みません。提出データを確認してください。").arg(label));
        return false;
    }
    if (doc.byteFacts().undecodable) {
        AddFailure(QStringLiteral("%1 には Shift_JIS として読めない文字があるため読み込みません。提出データを確認してください。").arg(label));
        return false;
    }
    return true;
}

bool ImportReader::runInTransaction(const QString &fileLabel, const std::function<void()> &walk)
{
    // Needs workspace_ set, as OpenDatabase leaves it on success. The depth at entry is the level
    // to return to: entered at 1, BeginTrans makes it 2, and a throwing walk is rolled back to 1,
    // including levels it opened itself, while the driver's own level stays open. If BeginTrans
    // throws without opening a level, nothing is rolled back.
    const int depth = workspace_->TransactionDepth();
    try {
        workspace_->BeginTrans();
        walk();
        workspace_->CommitTrans();
        return true;
    } catch (const RuntimeError &error) {
        AddFailure(QStringLiteral("%1 をプロジェクトに書き込めません（%2）。").arg(fileLabel, error.Description));
    } catch (const std::exception &error) {
        AddFailure(QStringLiteral("%1 をプロジェクトに書き込めません（%2）。").arg(fileLabel, QString::fromLocal8Bit(error.what())));
    }
    while (workspace_->TransactionDepth() > depth)
        workspace_->Rollback();
    return false;
}

bool IsVersion03(const QString &version) { return version == QStringLiteral("03"); }
// An empty version belongs to neither family: "02" is accepted here, "03" and "" are not.
bool IsVersionBefore03(const QString &version) { return !version.isEmpty() && !IsVersion03(version); }

} // namespace dt
