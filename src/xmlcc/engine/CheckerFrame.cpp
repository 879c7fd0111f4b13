// The shared checker procedures. Every XML access is guarded by the DOM itself (absent nodes are
// nullptr, absent texts empty), so a walk never stops on a bad document.
#include "xmlcc/engine/CheckerFrame.h"

#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlStringCheck.h"
#include "exchange/mdlXMLDateFormat.h"

#include <QDir>
#include <QFileInfo>

namespace dt::xmlcc {

const QString kCheckInterrupted =
    QStringLiteral("チェックが中断されました。検出されていないエラーが残っている可能性があります。");

namespace {

// Fault bits of the character test and the kind each is recorded as (no bit gives kind 11, and
// "nothing entered" is never reported: required elements are the field tests' business).
struct BitKind
{
    std::int32_t bit;
    std::int32_t kind;
};
// The order of the rows is the order in which a text's findings are recorded. Tab and line break
// share kind 12, so a text with both gives two findings of that kind, each with the message of its
// own bit.
constexpr BitKind kBitKinds[] = {
    {check_bit::TooLong, 2},       {check_bit::WrongLength, 3},   {check_bit::ForbiddenChar, 4},
    {check_bit::BadParameter, 5},  {check_bit::MustBeBlank, 6},   {check_bit::WrongValue, 7},
    {check_bit::DateOrder, 8},     {check_bit::NotAllWide, 9},    {check_bit::XmlReserved, 10},
    {check_bit::Tab, 12},          {check_bit::LineBreak, 12},    {check_bit::NarrowDigit, 13},
    {check_bit::NarrowLower, 14},  {check_bit::NarrowOther, 15},  {check_bit::NarrowKana, 16},
    {check_bit::WideDigit, 17},    {check_bit::WideLatin, 18},    {check_bit::WideSymbol, 19},
    {check_bit::NecSpecial, 20},   {check_bit::NecSelectedIbm, 21}, {check_bit::IbmExtension, 22},
    {check_bit::UserDefined, 23},  {check_bit::FileNameChar, 24},
};

} // namespace

// Tells whether a path lies below one of the allowed roots. Relative paths are refused, and with
// no roots set every path is.
bool Checker::IsAllowedPath(const QString &path) const
{
    const QString native = NativePath(path);
    if (!QDir::isAbsolutePath(native))
        return false;
    // Both separators are treated alike and whole levels are compared. A path with ".." as a level
    // is refused even if it would lead back inside a root, while a name such as "a..b" passes.
    const QStringList levels = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    if (levels.contains(QStringLiteral("..")))
        return false;
    // Compared as the disk resolves them, so a link inside a root cannot lead outside it.
    const QFileInfo file(native);
    // A canonical path exists only for something on the disk. For a missing file the cleaned
    // absolute path is compared instead, so the question can still be answered.
    const QString resolved = file.exists() ? file.canonicalFilePath() : QDir::cleanPath(file.absoluteFilePath());
    for (const QString &root : allowedRoots_) {
        const QFileInfo folder(NativePath(root));
        const QString base = folder.exists() ? folder.canonicalFilePath() : QDir::cleanPath(folder.absoluteFilePath());
        // The slash after the root stops a sibling from matching: the root C:/job accepts
        // C:/job/a.xml but not C:/job2/a.xml. An empty base must be skipped, or the test would
        // shrink to a single "/" and match any path that begins with one.
        if (!base.isEmpty() && resolved.startsWith(base + QLatin1Char('/')))
            return true;
    }
    return false;
}

void Checker::setFileName(const QString &path)
{
    fileName_ = path;
    // Takes the later of the two separators, as a path may mix them. C:\job\PLAN\PLAN.XML gives
    // the folder C:\job\PLAN, and a bare file name gives an empty folder.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    folderName_ = cut < 0 ? QString() : path.left(cut);
}

std::int32_t Checker::InfoIdOf(std::int32_t) const
{
    // The item plays no part here: a finding is filed under the record being worked on.
    return currentRecordId_;
}

// Looks up where an item's findings belong. The first matching place wins, and an item without a
// place is filed under the document's own tag with sub tag 0.
void Checker::AddItemError(std::int32_t type, const QString &message, std::int32_t item)
{
    std::int32_t tag = DocumentTag();
    std::int32_t subTag = 0;
    for (const ItemPlace &place : ItemPlaces()) {
        if (place.code == item) {
            tag = place.tag;
            subTag = place.subTag;
            break;
        }
    }
    CErrorLog &log = errors_->AddErrorLog(tag, subTag, InfoIdOf(item), type, message);
    log.setErrMessage(message);
    log.setErrSubInfoID(SubInfoIdOf(item));
}

void Checker::AddStringCheckErrors(std::int32_t result, std::int32_t item)
{
    // Each fault bit is tested separately, so one text can give several findings. A result of 0
    // gives none, and a bit that is not in the table is passed over.
    for (const BitKind &bk : kBitKinds)
        if (result & bk.bit)
            AddItemError(bk.kind, GetStringCheckMessage(bk.bit, QString()), item);
}

void Checker::CheckText(const QString &text, std::int32_t charClass, std::int32_t length, std::int32_t item)
{
    AddStringCheckErrors(CheckStringClass(text, charClass, length, false, CheckSymbols()), item);
}

// Tests one end of the construction period and stores it as a bound. The tests run from presence
// to repetition to form, and the first two end the method, so a missing or repeated date leaves
// the bound unchanged.
void Checker::PeriodDateTest(const Tally &tally, const QString &tag, bool required, bool master, std::int32_t item,
                             bool start)
{
    if (!tally.present() && required) {
        AddItemError(kMessageLine, Missing(tag), item);
        return;
    }
    if (tally.count > 1) {
        AddItemError(kMessageLine, Repeated(tag), item);
        return;
    }
    if (master) {
        CheckText(tally.text, 9, 10, item);
        // An empty text gets no finding about its form.
        if (!tally.text.isEmpty() && !IsHyphenDate(tally.text))
            AddItemError(kMessageLine,
                         QStringLiteral("'") + tally.text + QStringLiteral("' は") + tag
                             + QStringLiteral("の命名規則に従っていません。"),
                         item);
    }
    // Storing does not depend on the form test or on master. A date that breaks the naming rule
    // but can still be parsed is recorded as a finding and also becomes the bound, so the order
    // test has something to compare.
    if (const auto day = ParseDateText(tally.text)) {
        const std::int32_t number = day->toString(QStringLiteral("yyyyMMdd")).toInt();
        start ? setDateMin(number) : setDateMax(number);
    }
}

void Checker::PeriodOrderTest(bool on, std::int32_t item)
{
    // Numbers in the form yyyymmdd sort like the dates themselves: an end of 20240331 with a start
    // of 20240401 is a finding, while a period of one day passes. Both PeriodDateTest calls must
    // have run before this.
    if (on && DateMax() < DateMin())
        AddItemError(kMessageLine, QStringLiteral("工期開始日が工期終了日より後になっています。"), item);
}

void Checker::AddUnknownTagError(const QString &name)
{
    AddDocumentMessage(QStringLiteral("'") + name + QStringLiteral("' は不明なタグ名です。"));
}

void Checker::AddTagMessage(const QString &message, std::int32_t tag, std::int32_t subTag)
{
    // The caller names the place directly, so no item is looked up, and record 0 ties the message
    // to no single record.
    errors_->AddErrorLog(tag, subTag, 0, kMessageLine, message);
}

bool Checker::HasEmptyItem(const QStringList *texts)
{
    // A null list counts as having an empty item, but a list without entries does not. ListTest
    // therefore tests for a count of 0 on its own.
    if (!texts)
        return true;
    for (const QString &t : *texts)
        if (t.isEmpty())
            return true;
    return false;
}

QString Checker::GetCommentText(const xml::Node *element)
{
    if (!element)
        return QString();
    for (const xml::Node *child : element->childNodes())
        if (child->nodeType() == xml::NodeType::Comment)
            return PathFromSourceComment(child->nodeValue());
    return QString();
}

// Makes one pass over the direct children and counts them by name. Leaves are collected into
// tallies for the field tests to judge afterwards, blocks go to their handlers at once, and other
// elements are recorded as unknown tags. A null element gives an empty result, so required fields
// then show up as missing.
QHash<QString, Tally> Checker::Walk(const xml::Node *element, const QStringList &leaves, const std::vector<Block> &blocks)
{
    QHash<QString, Tally> found;
    if (!element)
        return found;
    for (const xml::Node *child : element->childNodes()) {
        if (child->nodeType() != xml::NodeType::Element)
            continue;
        const QString name = child->nodeName();
        if (leaves.contains(name)) {
            Tally &t = found[name];
            ++t.count;
            // For a repeated leaf, text and comment hold the last occurrence, while texts keeps
            // each value in document order. FieldTestLast relies on the first, ListTest on the
            // second.
            t.text = child->text();
            t.comment = GetCommentText(child);
            t.texts.append(t.text);
            continue;
        }
        bool handled = false;
        for (const Block &block : blocks) {
            if (block.name == name) {
                // Blocks are only counted here, for BlockPresence; their content is left to the
                // handler.
                ++found[name].count;
                block.handler(child);
                handled = true;
                break;
            }
        }
        if (!handled)
            AddUnknownTagError(name);
    }
    return found;
}

void Checker::FieldTest(const Tally &tally, const QString &tag, bool required, bool master, std::int32_t charClass,
                        std::int32_t length, std::int32_t item)
{
    // An optional element that is absent also takes this branch, and its empty text goes through
    // the character test. A repeated element gets the repetition finding only, and its text is not
    // tested.
    if (tally.present() || !required) {
        if (tally.count > 1)
            AddItemError(kMessageLine, Repeated(tag), item);
        else if (master)
            CheckText(tally.text, charClass, length, item);
    } else {
        AddItemError(kMessageLine, Missing(tag), item);
    }
}

// Like FieldTest, but repetition is accepted: the last occurrence is the one tested.
void Checker::FieldTestLast(const Tally &tally, const QString &tag, bool required, bool master,
                            std::int32_t charClass, std::int32_t length, std::int32_t item)
{
    if (tally.present() || !required) {
        if (master)
            CheckText(tally.text, charClass, length, item);
    } else {
        AddItemError(kMessageLine, Missing(tag), item);
    }
}

void Checker::OptionalTest(const Tally &tally, const QString &tag, bool master, std::int32_t charClass,
                           std::int32_t length, std::int32_t item)
{
    // Unlike FieldTest with required off, an absent element ends here and no character test is run
    // on an empty text.
    if (!tally.present())
        return;
    if (tally.count > 1)
        AddItemError(kMessageLine, Repeated(tag), item);
    else if (master)
        CheckText(tally.text, charClass, length, item);
}

void Checker::ListTest(const Tally &tally, const QString &tag, bool required, bool master, std::int32_t charClass,
                       std::int32_t length, std::int32_t item, std::int32_t missingItem, bool emptyCounts)
{
    // With emptyCounts set, one blank entry is enough: three elements of which one is empty count
    // as missing. If the list is required, that gives a single finding under missingItem and none
    // of the texts is tested.
    const bool missing = tally.count == 0 || (emptyCounts && HasEmptyItem(&tally.texts));
    if (required && missing) {
        AddItemError(kMessageLine, Missing(tag), missingItem);
        return;
    }
    if (master)
        for (const QString &text : tally.texts)
            CheckText(text, charClass, length, item);
}

void Checker::BlockPresence(int count, const QString &tag, bool required, std::int32_t item, bool once)
{
    if (count == 0 && required)
        AddItemError(kMessageLine, Missing(tag), item);
    else if (once && count > 1)
        AddItemError(kMessageLine, Repeated(tag), item);
}

// The items must be in the order of the rows below, since both are read with the same index. No
// tag is required here: an absent one is tested as an empty text.
void Checker::CheckSoftwareInfo(const xml::Node *element, const std::int32_t (&items)[5],
                                std::int32_t makerContactLength, bool master)
{
    struct Row
    {
        const char16_t *tag;
        std::int32_t charClass;
        std::int32_t length;
    };
    const Row rows[] = {{u"ソフトウェア名", 6, 128},
                        {u"バージョン情報", 3, 127},
                        {u"メーカ名", 6, 128},
                        {u"メーカ連絡先", 6, makerContactLength},
                        {u"ソフトメーカ用TAG", 6, 254}};
    QStringList tags;
    for (const Row &r : rows)
        tags << QString::fromUtf16(r.tag);
    // The names passed to Walk come from the same table, so a tag without a row is reported as
    // unknown.
    const auto found = Walk(element, tags);
    for (int i = 0; i < 5; ++i) {
        const Tally t = found.value(tags[i]);
        if (t.count > 1)
            AddItemError(kMessageLine, Repeated(tags[i]), items[i]);
        else if (master)
            CheckText(t.text, rows[i].charClass, rows[i].length, items[i]);
    }
}

// Gives the parsed document to the caller, who owns it. On nullptr the reason has already been
// passed to LoadFailure, so callers need not report it again.
std::unique_ptr<xml::Document> Checker::LoadDocument()
{
    // A device or pipe under the document's name is never opened: it counts as no file.
    if (!FileExists(fileName_) || IsSystemFile(fileName_)) {
        LoadFailure(LoadFault::Missing, {});
        return nullptr;
    }
    auto doc = std::make_unique<xml::Document>();
    if (!doc->load(NativePath(fileName_))) {
        LoadFailure(LoadFault::NotWellFormed, doc->parseError());
        return nullptr;
    }
    return doc;
}

void Checker::LoadFailure(LoadFault fault, const xml::ParseError &error)
{
    switch (fault) {
    case LoadFault::Missing:
        AddItemError(kMessageLine, QStringLiteral("ファイルが見つかりません。"), 0);
        break;
    case LoadFault::NoParser:
        AddItemError(kMessageLine, QStringLiteral("XML ファイルの読み込み準備に失敗しました。"), 0);
        break;
    case LoadFault::NotWellFormed:
        // The parser's own reason becomes the message. As with the other faults it is filed under
        // item 0, which AddItemError puts under the document's tag unless the checker gives that
        // item a place.
        AddItemError(kMessageLine, error.reason, 0);
        break;
    }
}

} // namespace dt::xmlcc
