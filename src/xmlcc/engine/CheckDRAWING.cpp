// What both drawing checkers share: the tags chosen by the list, the settings, the walk of the
// document, the drawing file's name, number and coordinate-block rules, and the pass over the
// drawing files found.
#include "xmlcc/engine/CheckDRAWING.h"

#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "xmlcc/engine/CCheckFile.h"
#include "xmlcc/engine/DocumentChecker.h"
#include "xmlcc/engine/mdlDrawingRules.h"
#include "xmlcc/engine/mdlFileNameRules.h"
#include "xmlcc/settings/CheckSettingItems.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <algorithm>

namespace dt::xmlcc {

namespace {

// The drawing kinds whose drawings must say where they lie: 位置図, 平面図 and 一般図.
const QStringList kLocationKinds = {QStringLiteral("LC"), QStringLiteral("PL"), QStringLiteral("GV")};

} // namespace

void CheckDRAWING::setIsS(bool orderingDrawings)
{
    isS_ = orderingDrawings;
    tags_ = orderingDrawings ? Tags{2, 18, 19, 20} : Tags{5, 28, 29, 30};
    places_.clear();
    for (const ItemRow &row : rows_) {
        const std::int32_t tag = row.place == Place::Common     ? tags_.common
                                 : row.place == Place::Software ? tags_.software
                                 : row.place == Place::Drawing  ? tags_.drawing
                                                                : tags_.document;
        places_.push_back({row.code, tag, row.subTag});
    }
    if (orderingDrawings)
        drawings_ = std::make_shared<CDrawingSInfos>();
    else
        drawings_ = std::make_shared<CDrawingFInfos>();
}

bool CheckDRAWING::Check()
{
    const std::unique_ptr<xml::Document> doc = LoadDocument();
    if (!doc) {
        AddDocumentMessage(kCheckInterrupted);
        return true;
    }
    ReadCheckSettings();
    for (const xml::Node *child : doc->childNodes()) {
        if (child->nodeType() == xml::NodeType::Element && child->nodeName() == QLatin1String("drawingdata")) {
            CheckDTDVersion(child);
            CheckDocumentBody(child);
        }
        if (HonoursAbort() && AbortFlag())
            break;
    }
    if (HonoursAbort() && AbortFlag()) {
        // Drawing files not yet examined may hold faults: the user is told the check is incomplete.
        AddDocumentMessage(kCheckInterrupted);
        return true;
    }
    CheckDrawingFiles();
    return true;
}

void CheckDRAWING::ReadCheckSettings()
{
    const QString key = kCheckSection + (isS_ ? QStringLiteral("\\DRAWINGS") : QStringLiteral("\\DRAWINGF"))
                        + (family03_ ? QStringLiteral("03") : QStringLiteral("02"));
    // In guideline mode every switch of the drawing lists is the guideline's, none is read.
    const bool guideline =
        GetCheckSettingLong(kCheckSection, isS_ ? QStringLiteral("DSDataCheck") : QStringLiteral("DFDataCheck"), 1) != 0;
    switches_ = ReadCheckSwitches(key, guideline);
    fileTypes_ = ReadCheckText(key, QStringLiteral("DRFileTypeDefault"), guideline);
}

void CheckDRAWING::DTDVersionTest(const xml::Node *root, const std::vector<std::int32_t> &codes, const QString &version)
{
    if (!Master() || std::find(codes.begin(), codes.end(), StandardType()) == codes.end())
        return;
    if (root->getAttribute(QStringLiteral("DTD_version")) != version)
        AddDocumentMessage(QStringLiteral("DTD バージョンが不明です。"));
}

CDrawingInfo2 *CheckDRAWING::NewDrawing()
{
    ++currentRecordId_;
    return drawings_->Add(currentRecordId_);
}

void CheckDRAWING::CheckDrawingFileName(const Tally &name, const QString &subFolder, std::int32_t item)
{
    const QString tag = QStringLiteral("図面ファイル名");
    const bool required = Switch("DRZumenFile");
    kindCode_.clear();
    locationDrawing_ = false;
    if (!name.present() && required) {
        AddItemError(kMessageLine, Missing(tag), item);
        return;
    }
    if (name.count >= 2) {
        AddItemError(kMessageLine, Repeated(tag), item);
        return;
    }
    const QString &n = name.text;
    kindCode_ = n.mid(2, 2);
    if (Master())
        CheckText(n, 8, 12, item);
    if ((Master() || required) && !IsDrawingFileName(n))
        AddItemError(kMessageLine,
                     QStringLiteral("図面ファイル [") + n + QStringLiteral("] はファイル名命名規則に準拠していません。"), item);
    if (Switch("DRFileTypeCheck") && !IsAllowedFileType(n, fileTypes_))
        AddItemError(kMessageLine,
                     QStringLiteral("図面ファイル [") + n + QStringLiteral("] は許可されたファイル種類ではありません。"), item);
    locationDrawing_ = kLocationKinds.contains(kindCode_);

    // The export names the source file in a comment; another tool's list has none, and its drawing
    // files lie beside the list (in the drawing's sub-folder when it names one).
    QString path = name.comment;
    if (path.isEmpty() && IsNameInsideFolder(n) && !FolderName().isEmpty()) {
        path = FolderName() + QLatin1Char('\\');
        if (!subFolder.isEmpty() && IsNameInsideFolder(subFolder))
            path += subFolder + QLatin1Char('\\');
        path += n;
    }
    // Looked up once as the disk spells it: the file pass below looks at it again, and a disc whose
    // names read in another case would have each look find it anew.
    const QString found = NativePath(path);
    if (!found.isEmpty() && IsAllowedPath(found) && FileExists(found) && !IsSystemFile(found)) {
        CFile &file = files_.Add(found);
        file.SrcFileName = found;
        file.FileID = currentRecordId_;
    } else {
        AddItemError(kMessageLine, QStringLiteral("ファイル '") + n + QStringLiteral("' が見つかりません。"), 0);
    }
}

void CheckDRAWING::CheckDrawingNumber(const Tally &number, std::int32_t item)
{
    const bool required = Switch("DRZumenNo");
    FieldTest(number, QStringLiteral("図面番号"), required, Master(), 1, 3, item);
    if ((number.present() || !required) && number.count < 2 && number.text.contains(QLatin1Char('.')))
        AddItemError(kMessageLine, QStringLiteral("小数点が使用されています。"), item);
}

void CheckDRAWING::ZoneTest(const Tally &zone, const QString &tag, std::int32_t item)
{
    if (zone.count != 1 || zone.text.isEmpty() || !Master())
        return;
    const std::int32_t value = zone.text.toInt();
    if (!Like(zone.text, QStringLiteral("##")) || value < 1 || value > 19)
        AddItemError(kMessageLine, tag + QStringLiteral("は 01～19 までの2桁の数字で記入しなければなりません。"), item);
}

void CheckDRAWING::CoordinatesBlock(int count, const QString &tag, bool needed, bool complete, const QString &message,
                                    std::int32_t item)
{
    if (count >= 2)
        AddItemError(kMessageLine, Repeated(tag), item);
    else if (needed && (count == 0 || !complete))
        AddItemError(kMessageLine, message, item);
}

void CheckDRAWING::CheckDrawingFiles()
{
    const bool dateCheck = Switch("DRDateCheck");
    const bool layerCheck = Switch("DRZumenLayer");
    const bool characterCheck = Switch("DRCharacterCheck");
    for (const CFile &file : files_) {
        // The list keeps the path as stored; the user reads it in the system's own form.
        const QString head = QStringLiteral("図面ファイル[") + DisplayPath(file.FileName) + QLatin1Char(']');
        if (!FileExists(file.FileName)) {
            ErrorLogs()->AddErrorLog(tags_.drawing, 0, 0, kMessageLine, head + QStringLiteral("が見つかりません。"));
            continue;
        }
        auto add = [&](const QString &message) {
            ErrorLogs()->AddErrorLog(tags_.drawing, 0, file.FileID, kMessageLine, message);
        };
        if (dateCheck) {
            const std::int32_t day = FileDateNumber(file.FileName);
            if (day < DateMin() || day > DateMax())
                add(head + QStringLiteral("の最終更新日が工期内に収まっていません。"));
        }
        if (!layerCheck && !characterCheck)
            continue;
        CCheckFile check;
        check.setFilePath(file.FileName);
        check.setStandardTypeDrawing(StandardType());
        switch (check.CheckFile()) {
        case check_file::NotChecked: add(head + check.TypeMsg()); break;
        case check_file::Checked:
            if (layerCheck && !check.ErrLayer().isEmpty())
                add(head + QStringLiteral("内に、基準（案）で定義されていないレイヤ名") + check.ErrLayer()
                    + QStringLiteral("が使用されています。"));
            if (layerCheck && !check.DisscussLayer().isEmpty())
                add(head + QStringLiteral("内で、その他の構造物を表すレイヤまたは作業レイヤ") + check.DisscussLayer()
                    + QStringLiteral("が使用されていますが、受発注者間で協議の上使用していれば問題ありません。"));
            if (characterCheck && !check.ReturnMsg().isEmpty())
                add(head + QStringLiteral("内で利用禁止文字") + check.ReturnMsg() + QStringLiteral("が使用されています。"));
            break;
        case check_file::Failed: add(head + QStringLiteral("のチェックに失敗しました。")); break;
        case check_file::ProgramMissing: add(check.TypeMsg() + head + QStringLiteral("のチェックができません。")); break;
        default: break;
        }
    }
}

} // namespace dt::xmlcc
