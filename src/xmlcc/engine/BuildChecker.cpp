// The building checker frame. Every step of a walk is guarded by the DOM itself (absent nodes are
// nullptr, absent texts empty), so a bad document never stops the run: Check always answers true.
#include "xmlcc/engine/BuildChecker.h"

#include "common/basFileIO.h"
#include "exchange/mdlXMLBuild.h"
#include "xmlcc/engine/CCheckFile.h"
#include "xmlcc/engine/DocumentChecker.h"
#include "xmlcc/settings/CheckSettingItems.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <exception>

namespace dt::xmlcc {

namespace {

// Each kind owns three consecutive tags, 3k+6, 3k+7 and 3k+8: kind 1 has 9, 10, 11 and kind 10 has
// 36, 37, 38. As no tag is shared between kinds, the tag of a finding also tells which kind it
// belongs to.
constexpr BuildKindRow kBuildKinds[] = {
    {1, u"plandata", "DataCheckBPL", 9, 10, 11},
    {2, u"scheduledata", "DataCheckBSC", 12, 13, 14},
    {3, u"meetdata", "DataCheckBME", 15, 16, 17},
    {4, u"materialdata", "DataCheckBMR", 18, 19, 20},
    {5, u"processdata", "DataCheckBPR", 21, 22, 23},
    {6, u"inspectdata", "DataCheckBIN", 24, 25, 26},
    {7, u"salvagedata", "DataCheckBSA", 27, 28, 29},
    {8, u"drawingdata", "DataCheckBDF", 30, 31, 32},
    {9, u"maintdata", "DataCheckBMA", 33, 34, 35},
    {10, u"othrsdata", "DataCheckBOT", 36, 37, 38},
};

// Sub-tags a building document uses within one tag (the drawing record goes up to 17).
constexpr std::int32_t kLastSubTag = 24;

} // namespace

// Row order matters: CheckSoftwareInfo takes the sub-tag from the position, so moving a row would
// place its findings under another element's number.
const BuildSoftwareRow kBuildSoftwareRows[5] = {{u"ソフトウェア名", 6, 128},
                                                {u"バージョン情報", 3, 127},
                                                {u"メーカ名", 6, 128},
                                                {u"メーカ連絡先", 6, 254},
                                                {u"ソフトメーカ用TAG", 6, 128}};

// Only builds the text and does not count anything itself; the caller has already found the length
// to be wrong.
QString CodeDigitsMessage(const QString &tag, const QString &code, int digits)
{
    const QString n = QString::number(digits);
    return tag + QStringLiteral(" ｢ ") + code + QStringLiteral(" ｣ が") + n
           + QStringLiteral("桁で記入されていません。官庁営繕事業では通常、半角数字") + n
           + QStringLiteral("文字で記入します。\r\n※ただし、発注者から提示されたコードの場合は") + n
           + QStringLiteral("桁でなくても構いません。");
}

const BuildKindRow *BuildKindRowOf(std::int32_t kind)
{
    for (const BuildKindRow &row : kBuildKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// Derives everything that depends on the kind in one go, so tags and places cannot drift apart. An
// unknown kind leaves all three tags 0 and the place list empty.
void BuildChecker::setKind(std::int32_t kind)
{
    kind_ = kind;
    const BuildKindRow *row = BuildKindRowOf(kind);
    fileTag_ = row ? row->fileTag : 0;
    softwareTag_ = row ? row->softwareTag : 0;
    recordTag_ = row ? row->recordTag : 0;
    places_.clear();
    if (!row)
        return;
    // Three tags with sub-tags 0 to 24 give 75 places. For kind 1 the codes are 900 to 924, 1000
    // to 1024 and 1100 to 1124; sub-tags below 100 keep the codes of neighbouring tags from
    // overlapping.
    for (const std::int32_t tag : {fileTag_, softwareTag_, recordTag_})
        for (std::int32_t sub = 0; sub <= kLastSubTag; ++sub)
            places_.push_back({Item(tag, sub), tag, sub});
}

QString BuildChecker::Title() const
{
    return GetBuildKindTitle(kind_);
}

QString BuildChecker::SettingsKey() const
{
    return BuildSettingsKey(kind_);
}

// The settings must be read before the root is walked, because the walk asks On and Master, which
// look into switches_. AfterWalk lies inside the try as well, so an exception there also ends in
// the notice.
bool BuildChecker::Check()
{
    // CheckRecord raises the number before using it, so the first record becomes 1 and 0 stands
    // for findings outside any record.
    currentRecordId_ = 0;
    try {
        if (const std::unique_ptr<xml::Document> doc = LoadDocument()) {
            ReadCheckSettings();
            CheckRootElement(*doc);
            AfterWalk();
            return true;
        }
    } catch (const std::exception &) {
        // Falls through to the notice: the findings made so far stay.
    }
    // Reached both when LoadDocument returns null and after an exception; a completed walk has
    // already returned above.
    ErrorLogs()->AddErrorLog(fileTag_, 0, 0, kMessageLine, kCheckInterrupted);
    return true;
}

void BuildChecker::ReadCheckSettings()
{
    const BuildKindRow *row = BuildKindRowOf(kind_);
    bool ok = true;
    // Only a 0 that was read successfully turns the guideline off. An unknown kind, a failed read
    // or any other value leaves it on.
    const bool guideline =
        !row || GetCheckSettingLong(kCheckSection, QLatin1String(row->guidelineSwitch), 1, &ok) != 0 || !ok;
    // The whole switch table is replaced, and On answers false for a name that is not in it.
    switches_ = ReadCheckSwitches(SettingsKey(), guideline);
    ReadTextSettings(guideline);
}

void BuildChecker::CheckRootElement(const xml::Document &doc)
{
    const BuildKindRow *row = BuildKindRowOf(kind_);
    if (!row)
        return;
    const QString rootName = QString::fromUtf16(row->rootElement);
    for (const xml::Node *child : doc.childNodes()) {
        if (child->nodeType() != xml::NodeType::Element || child->nodeName() != rootName)
            continue;
        // The version is compared only under the standard the class names, and as text: "1" is
        // reported just like a wrong number. The finding does not stop the body walk that follows.
        if (Master() && StandardType() == DtdStandardCode()
            && child->getAttribute(QStringLiteral("DTD_version")) != QLatin1String("01"))
            AddDocumentMessage(QStringLiteral("DTD バージョンが不明です。"));
        CheckDocumentBody(child);
    }
}

// Walk gets no leaves here, only the two blocks with their handlers; the tallies it returns then
// serve to judge whether each block was there at all.
void BuildChecker::CheckDocumentBody(const xml::Node *root)
{
    const QString software = QStringLiteral("ソフトウェア情報");
    const QString record = RecordElement();
    const auto found = Walk(root, {},
                            {{software, [this](const xml::Node *e) { CheckSoftwareInfo(e); }},
                             {record, [this](const xml::Node *e) { CheckRecord(e); }}});
    BlockPresence(found.value(software).count, software, true, Item(softwareTag_, 0));
    // No record handler has run in this case, so currentRecordId_ is still 0 and the finding
    // belongs to the document, at sub-tag 0 of the record tag.
    if (found.value(record).count == 0)
        AddItemError(kMessageLine, Missing(record), RecordItem(0));
}

void BuildChecker::CheckSoftwareInfo(const xml::Node *element)
{
    QStringList tags;
    for (const BuildSoftwareRow &r : kBuildSoftwareRows)
        tags << QString::fromUtf16(r.tag);
    const auto found = Walk(element, tags);
    for (int i = 0; i < tags.size(); ++i) {
        const Tally t = found.value(tags[i]);
        const std::int32_t item = Item(softwareTag_, i + 1);
        // A repeated element is reported whatever the switches say, and its text is then not
        // judged.
        if (t.count > 1)
            AddItemError(kMessageLine, Repeated(tags[i]), item);
        else if (Master())
            CheckText(t.text, kBuildSoftwareRows[i].charClass, kBuildSoftwareRows[i].length, item);
    }
}

// The note is stored before it is tested, so the result window gets it even when it breaks a rule.
// With several blocks in one record the last note wins.
void BuildChecker::CheckOtherInfo(const xml::Node *element, QString &compNote, QString &reserve)
{
    const QString noteTag = QStringLiteral("受注者説明文");
    const QString reserveTag = QStringLiteral("予備");
    const auto found = Walk(element, {noteTag, reserveTag});
    const Tally note = found.value(noteTag);
    compNote = note.text;
    FieldTest(note, noteTag, On("CompNote"), Master(), 6, 254, RecordItem(CompNoteSubTag()));
    const Tally spare = found.value(reserveTag);
    // Two texts "a" and "b" become "a", CR LF, "b". Without any 予備 the caller's value stays as it
    // was, so a later block lacking it does not wipe an earlier one's.
    if (spare.count > 0)
        reserve = spare.texts.join(QStringLiteral("\r\n"));
    ListTest(spare, reserveTag, On("Reserve"), Master(), 6, 254, RecordItem(ReserveSubTag()),
             RecordItem(ReserveSubTag()), false);
}

// The file must first be found; after that the date and content tests are independent, so a file
// outside the period still has its content examined.
void BuildChecker::CheckDocumentFile(const QString &listed, int ordinal, bool dateCheck, bool contentCheck)
{
    const QString name = GetFileNamePart(listed);
    // As the disk spells it, found once for the looks at the file that follow.
    const QString path = NativePath(listed);
    const QString head = Title() + (ordinal == 0 ? QStringLiteral("ファイル") : QStringLiteral("オリジナルファイル"))
                         + QStringLiteral(" [") + name + QLatin1Char(']');
    // All original files share one sub-tag and wording, so the file name in brackets is what tells
    // them apart.
    const std::int32_t subTag = ordinal == 0 ? DataFileSubTag() : OrgFileSubTag();
    const auto add = [&](const QString &message) {
        ErrorLogs()->AddErrorLog(recordTag_, subTag, currentRecordId_, kMessageLine, message);
    };
    // A device or pipe under the name is never opened either.
    if (!IsAllowedPath(path) || !FileExists(path) || IsSystemFile(path)) {
        add(head + QStringLiteral(" が見つかりません。"));
        return;
    }
    if (dateCheck) {
        // The day has the same yyyymmdd form as the limits, such as 20240315, so comparing
        // integers compares dates. Both limits count as inside the period.
        const std::int32_t day = FileDateNumber(path);
        if (day < DateMin() || day > DateMax())
            add(head + QStringLiteral(" の最終更新日が工期内に収まっていません。"));
    }
    if (contentCheck) {
        // A fresh object for each file: CCheckFile remembers the characters it has already
        // reported, and a shared one would leave them out for the next file.
        CCheckFile check;
        check.setFilePath(path);
        switch (check.CheckFile()) {
        case check_file::NotChecked: add(head + QLatin1Char(' ') + check.TypeMsg()); break;
        case check_file::Checked:
            if (!check.ReturnMsg().isEmpty())
                add(head + QStringLiteral(" 内で利用禁止文字") + check.ReturnMsg()
                    + QStringLiteral("が使用されています。ファイル内でも可能であれば利用禁止文字は使用しないで下さい。"));
            break;
        case check_file::Failed: add(head + QStringLiteral(" のチェックに失敗しました。")); break;
        // TypeMsg comes first here because its phrase gives the reason ("since some program did
        // not start"), while for NotChecked it completes the sentence and follows the name.
        case check_file::ProgramMissing: add(check.TypeMsg() + head + QStringLiteral(" のチェックができません。")); break;
        default: break;
        }
    }
}

} // namespace dt::xmlcc
