// The document skeleton: settings, root and DTD version, the 02 body walk, the software, notes and
// original-file blocks, and the pass over the original files found.
#include "xmlcc/engine/DocumentChecker.h"

#include "common/basFileIO.h"
#include "xmlcc/engine/CCheckFile.h"
#include "xmlcc/settings/CheckSettingItems.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QDateTime>
#include <algorithm>

namespace dt::xmlcc {

// Carries one document check from load to findings. Check loads the XML, reads the switches, and
// hands each root element of the profile's name to the DTD test and to the body walk the derived
// checker supplies. During that walk CheckOrgFileInfo tests the original-file blocks and queues
// the files it finds on disk in orgFiles_, together with the id of the record that named them.
// CheckOriginalFiles comes last because it works from that queue. The switches must be read before
// the walk, since Switch and Master answer false until then, and currentRecordId_ decides whether
// a block's fields are tested.
std::int32_t FileDateNumber(const QString &path)
{
    QDateTime created, accessed, written;
    if (!GetFileTimes(path, created, accessed, written) || !written.isValid())
        return 0;
    // Year, month and day as one number keep calendar order: 5 March 2024 becomes 20240305, which
    // can be compared directly with the period limits.
    return written.date().toString(QStringLiteral("yyyyMMdd")).toInt();
}

bool DocumentChecker::Check()
{
    const std::unique_ptr<xml::Document> doc = LoadDocument();
    if (doc) {
        ReadCheckSettings();
        CheckRootElement(*doc);
        CheckOriginalFiles();
    } else {
        AddDocumentMessage(kCheckInterrupted);
    }
    // True even when the load failed; the caller learns of that only through the interrupted
    // message, not through the result.
    return true;
}

void DocumentChecker::ReadCheckSettings()
{
    // With the prefix "PL" the key is "PLDataCheck", taken as 1 when it is not set. The answer
    // goes into ReadCheckSwitches, so it has to be known before the single switches are read.
    const bool guideline =
        ReadCheckBoolean(GetCheckSetting(kCheckSection, profile_.prefix + QStringLiteral("DataCheck"), 1));
    switches_ = ReadCheckSwitches(profile_.settingsKey, guideline, GuidelineFixes::OnOnly);
}

void DocumentChecker::CheckRootElement(const xml::Document &doc)
{
    for (const xml::Node *child : doc.childNodes()) {
        // Comments and processing instructions can stand beside the root among the document's
        // children, hence the test of the node type before the name.
        if (child->nodeType() == xml::NodeType::Element && child->nodeName() == profile_.rootName) {
            CheckDTDVersion(child);
            CheckDocumentBody(child);
        }
    }
}

void DocumentChecker::CheckDTDVersion(const xml::Node *root)
{
    if (!Master())
        return;
    // A null dtdEditions means the profile wants no DTD test. It must be tested first, because the
    // call through the member pointer would be undefined on null.
    if (!profile_.dtdEditions || !(Guideline::OfIndexC(StandardType()).*profile_.dtdEditions)())
        return;
    if (root->getAttribute(QStringLiteral("DTD_version")) != profile_.dtdVersion)
        AddDocumentMessage(QStringLiteral("DTD バージョンが不明です。"));
}

void DocumentChecker::CheckDocumentBody02(const xml::Node *root, const BlockHandler &recordCheck)
{
    const QString software = QStringLiteral("ソフトウェア情報");
    // The handlers run while Walk goes through the children, so software and record findings are
    // already logged when the counts below are tested.
    const auto found = Walk(root, {},
                            {{software,
                              [this](const xml::Node *e) {
                                  CheckSoftwareInfo(e, profile_.softwareItems, profile_.makerContactLength, Master());
                              }},
                             {profile_.recordElement, recordCheck}});
    const int softwareCount = found.value(software).count;
    if (softwareCount == 0)
        AddItemError(kMessageLine, Missing(software), 1);
    else if (softwareCount > 1)
        AddItemError(kMessageLine, Repeated(software), 1);
    // Only absence is a fault here: unlike the software block, the record element may occur many
    // times.
    if (found.value(profile_.recordElement).count == 0)
        AddItemError(kMessageLine, Missing(profile_.recordElement), 7);
}

void DocumentChecker::CheckOtherInfo(const xml::Node *element)
{
    const QString comp = QStringLiteral("請負者説明文"), order = QStringLiteral("発注者説明文"),
                  reserve = QStringLiteral("予備");
    const auto found = Walk(element, {comp, order, reserve});
    // The walk above runs even without an accepted record, so that its own findings are still
    // made; the field tests need a record to belong to and stop here.
    if (currentRecordId_ <= 0)
        return;
    FieldTest(found.value(comp), comp, Switch(QStringLiteral("CompNote")), Master(), 6, 254, profile_.noteItems[0]);
    FieldTest(found.value(order), order, Switch(QStringLiteral("OrderNote")), Master(), 6, 254, profile_.noteItems[1]);
    ListTest(found.value(reserve), reserve, Switch(QStringLiteral("Reserve")), Master(), 6, 254,
             profile_.noteItems[2], profile_.noteItems[2], false);
}

void DocumentChecker::CheckOrgFileInfo(const xml::Node *element, COrgFileInfo2s &files, int ordinal)
{
    // The entry is added before the record test below, so a caller without an accepted record must
    // pass a list it does not keep. A null result only means that no texts are stored; the tests
    // still run.
    COrgFileInfo2 *info = files.Add(QString::number(ordinal));
    const QString &w = profile_.word;
    const QString nameTag = w + QStringLiteral("オリジナルファイル名");
    const QString jpTag = w + QStringLiteral("オリジナルファイル日本語名");
    const QString softTag = w + QStringLiteral("オリジナルファイル作成ソフトバージョン情報");
    // The content element carries no document word, in every family.
    const QString contentTag = QStringLiteral("オリジナルファイル内容");
    // The Japanese name is a known element in the 03 family only; in the 02 family it is left out
    // of the list given to Walk.
    QStringList leaves = {nameTag, softTag, contentTag};
    if (profile_.family03)
        leaves << jpTag;
    const auto found = Walk(element, leaves);
    if (currentRecordId_ <= 0)
        return;

    const Tally name = found.value(nameTag);
    const bool nameSwitch = Switch(QStringLiteral("FileName"));
    if (info)
        info->FileName = name.text;
    // With the FileName switch off, an absent name also enters this branch, with its empty text.
    // With the switch on it falls through to the missing finding. Two or more names are reported
    // as repeated whatever the switch says.
    if ((name.present() || !nameSwitch) && name.count < 2) {
        if (Master())
            CheckText(name.text, 8, 12, profile_.orgFileItems[0]);
        // A profile without a fileNameRule fails this test for every name, so a profile whose
        // switches turn it on has to supply one.
        if ((Master() || nameSwitch) && !(profile_.fileNameRule && profile_.fileNameRule(name.text)))
            AddItemError(kMessageLine,
                         w + QStringLiteral("オリジナルファイル[") + name.text
                             + QStringLiteral("]はファイル名命名規則に準拠していません。"),
                         profile_.orgFileItems[0]);
        const QString path = OriginalFilePath(name.comment, name.text);
        // An unusable path, an absent file and a system file share one finding, and none of them
        // is queued; the later pass therefore sees only files that were present during the walk.
        if (!path.isEmpty() && FileExists(path) && !IsSystemFile(path))
            RegisterOriginalFile(path);
        else
            AddItemError(kMessageLine, QStringLiteral("ファイル '") + name.text + QStringLiteral("' が見つかりません。"), 0);
    } else if (name.count > 1) {
        AddItemError(kMessageLine, Repeated(nameTag), profile_.orgFileItems[0]);
    } else {
        AddItemError(kMessageLine, Missing(nameTag), profile_.orgFileItems[0]);
    }

    if (profile_.family03) {
        const Tally jp = found.value(jpTag);
        if (info)
            info->FileNameJP = jp.text;
        FieldTest(jp, jpTag, Switch(QStringLiteral("FileNameJP")), Master(), 6, 254, profile_.orgFileItems[1]);
    }
    const Tally soft = found.value(softTag);
    if (info)
        info->SoftwareName = soft.text;
    FieldTest(soft, softTag, Switch(QStringLiteral("SoftwareName")), Master(), 6, profile_.family03 ? 254 : 128,
              profile_.orgFileItems[2]);
    const Tally content = found.value(contentTag);
    if (info)
        info->Naiyo = content.text;
    FieldTest(content, contentTag, Switch(QStringLiteral("Naiyo")), Master(), 6, profile_.orgContentLength,
              profile_.orgFileItems[3]);
}

QString DocumentChecker::OriginalFilePath(const QString &comment, const QString &name) const
{
    QString path = comment;
    if (path.isEmpty()) {
        // Another tool's delivery carries no source comments: the file lies in the document's ORG folder.
        if (!IsNameInsideFolder(name) || FolderName().isEmpty())
            return QString();
        path = FolderName() + QStringLiteral("\\ORG\\") + name;
    }
    // As the disk spells it, found once for the looks at the file that follow.
    const QString found = NativePath(path);
    // Tested on the resolved spelling and after both branches, so a path from a comment and one
    // built from the ORG folder meet the same rule.
    return IsAllowedPath(found) ? found : QString();
}

void DocumentChecker::RegisterOriginalFile(const QString &path, std::int32_t fileId)
{
    // Two records may name one file: each keeps an entry of its own, so each gets its findings.
    CFile &file = orgFiles_.Add(path);
    file.SrcFileName = path;
    // Any id from 0 up is kept; a negative one stands for the current record. With record 12
    // current, -1 gives 12 while 0 stays 0. The id is stored now because currentRecordId_ changes
    // as the walk goes on.
    file.FileID = fileId >= 0 ? fileId : currentRecordId_;
}

QString DocumentChecker::contentFinding(const QString &shownPath, const QString &found) const
{
    const QString head = profile_.word + QStringLiteral("オリジナルファイル[") + shownPath;
    switch (profile_.contentMessage) {
    case ContentMessage::ForbiddenCharacters:
        return head + QStringLiteral("]内で利用禁止文字") + found + QStringLiteral("が使用されています。");
    case ContentMessage::VendorCharacters:
        return head + QStringLiteral("]内で機種依存文字") + found
               + QStringLiteral("が使用されています。オリジナルファイル内でも可能な限り機種依存文字は使用しないことが望ましいです。");
    case ContentMessage::VendorCharactersSpaced:
        return head + QStringLiteral("]内で機種依存文字 ") + found
               + QStringLiteral(" が使用されています。オリジナルファイル内でも可能な限り機種依存文字は使用しないことが望ましいです。");
    }
    // Reached only by a value outside the enumeration, as each named wording returns above.
    return QString();
}

void DocumentChecker::CheckOriginalFiles()
{
    const QString &w = profile_.word;
    const bool dateCheck = Switch(QStringLiteral("DateCheck"));
    const bool contentCheck = Switch(QStringLiteral("FileCharacterCheck"));
    for (const CFile &file : orgFiles_) {
        const QString &p = file.FileName;
        // The user reads the path in the system's own form.
        const QString shown = DisplayPath(p);
        const QString head = w + QStringLiteral("オリジナルファイル[") + shown + QLatin1Char(']');
        // Findings carry the id stored with the file, not currentRecordId_, since the walk is over
        // and that no longer points to the record that named this file.
        auto add = [&](const QString &message) {
            ErrorLogs()->AddErrorLog(profile_.fileTag, 0, file.FileID, kMessageLine, message);
        };
        // The file existed when it was queued but may have gone since. The rest is skipped,
        // because the date and content tests need the file.
        if (!FileExists(p)) {
            AddDocumentMessage(head + QStringLiteral("が見つかりません。"));
            continue;
        }
        if (dateCheck) {
            const std::int32_t day = FileDateNumber(p);
            // Both limits belong to the period: with 20240401 to 20250331, a file written on
            // either day passes. An unreadable date arrives as 0 and is reported whenever the
            // lower limit is above 0.
            if (day < DateMin() || day > DateMax())
                add(head + QStringLiteral("の最終更新日が工期内に収まっていません。"));
        }
        if (contentCheck) {
            CCheckFile check;
            check.setFilePath(p);
            switch (check.CheckFile()) {
            case check_file::NotChecked: add(head + check.TypeMsg()); break;
            case check_file::Checked:
                // An empty ReturnMsg means the content was examined and gave nothing to report;
                // otherwise it holds the characters that contentFinding puts into the profile's
                // wording.
                if (!check.ReturnMsg().isEmpty())
                    add(contentFinding(shown, check.ReturnMsg()));
                break;
            case check_file::Failed: add(head + QStringLiteral("のチェックに失敗しました。")); break;
            case check_file::ProgramMissing: add(check.TypeMsg() + head + QStringLiteral("のチェックができません。")); break;
            default: break;
            }
        }
    }
}

} // namespace dt::xmlcc
