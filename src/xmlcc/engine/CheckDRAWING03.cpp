// The drawing lists of the 03 family: the common block that declares work types and sub-folders,
// and the drawing blocks with their work type, added kind, sub-folder, base point and new layers,
// each judged against what the common block declared so far.
#include "xmlcc/engine/CheckDRAWING.h"

#include "common/mdlValueRules.h"
#include "xmlcc/engine/mdlDrawingRules.h"

namespace dt::xmlcc {

namespace {

using P = CheckDRAWING;

const QString kCommon = QStringLiteral("共通情報");
const QString kDrawing = QStringLiteral("図面情報");
// This element name occurs in two blocks: in the common block it declares a work type, in a
// drawing block it uses one, and CheckTargetWorkType compares the two.
const QString kWorkType = QStringLiteral("対象工種-数値");
const QString kAddedWorkType = QStringLiteral("追加対象工種-数値");
const QString kAddedWorkNote = QStringLiteral("追加対象工種-概要");
const QString kSubFolder = QStringLiteral("追加サブフォルダ名称");
const QString kSubFolderNote = QStringLiteral("追加サブフォルダ名称の概要");
const QString kNewLayerName = QStringLiteral("新規レイヤ-略語");
const QString kNewLayerNote = QStringLiteral("新規レイヤ-概要");

// Builds the message for a half-filled pair. The first argument names the empty half and the next
// two name the pair in its fixed order; callers also pass the item code of the empty half, so the
// user is led to the element to fill in.
QString BothNeeded(const QString &missing, const QString &first, const QString &second, const char16_t *ending)
{
    return missing + QStringLiteral("を記入して下さい。'") + first + QStringLiteral("'と'") + second + QStringLiteral("'")
           + QString::fromUtf16(ending);
}

// Pads with zeros to at least three places, as work types are written: 7 becomes "007", while 100
// stays as it is.
QString ThreeDigits(std::int32_t value)
{
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

} // namespace

// The true selects the settings key ending in 03. Each row gives an item code, the block that
// decides its tag and its sub-tag; the base keeps the rows, because setIsS works out the places
// again whenever the list changes. An item code newly used by a test of this class needs a row
// here.
CheckDRAWING03::CheckDRAWING03()
    : CheckDRAWING(true, {{0, P::Place::Document, 0},  {1, P::Place::Document, 0},  {2, P::Place::Common, 0},
                          {3, P::Place::Common, 0},    {4, P::Place::Common, 0},    {5, P::Place::Common, 0},
                          {6, P::Place::Common, 0},    {7, P::Place::Common, 0},    {8, P::Place::Drawing, 0},
                          {9, P::Place::Drawing, 1},   {10, P::Place::Drawing, 2},  {11, P::Place::Drawing, 3},
                          {12, P::Place::Drawing, 4},  {13, P::Place::Drawing, 5},  {14, P::Place::Drawing, 6},
                          {15, P::Place::Drawing, 37}, {16, P::Place::Drawing, 38}, {17, P::Place::Drawing, 39},
                          {18, P::Place::Drawing, 40}, {19, P::Place::Drawing, 49}, {24, P::Place::Drawing, 8},
                          {26, P::Place::Drawing, 41}, {28, P::Place::Drawing, 43}, {29, P::Place::Drawing, 44},
                          {31, P::Place::Drawing, 46}, {32, P::Place::Drawing, 47}, {33, P::Place::Drawing, 48},
                          {34, P::Place::Drawing, 9},  {35, P::Place::Drawing, 51}, {36, P::Place::Drawing, 52},
                          {37, P::Place::Drawing, 9},  {38, P::Place::Drawing, 9},  {39, P::Place::Drawing, 9},
                          {40, P::Place::Document, 0}})
{
}

// Public so that the rule can be asked for outside a check as well; CheckNewLayer applies the same
// rule to the names in the document.
bool CheckDRAWING03::CheckLayerName(const QString &layerName) const
{
    return IsLayerName(layerName);
}

// The version is compared only for these four standard types, and only while the contents check is
// on; for other types DTDVersionTest returns without looking at the attribute.
void CheckDRAWING03::CheckDTDVersion(const xml::Node *root)
{
    DTDVersionTest(root, {5, 6, 7, 8}, QStringLiteral("03"));
}

// Goes through the children itself, so that it can stop between two blocks when an abort is
// requested. Blocks are judged in document order: a drawing sees only the work types and
// sub-folders declared by common blocks before it, and a second common block adds to the same
// lists.
void CheckDRAWING03::CheckDocumentBody(const xml::Node *root)
{
    int commons = 0, drawings = 0;
    QStringList makerTags;
    for (const xml::Node *child : root->childNodes()) {
        if (child->nodeType() != xml::NodeType::Element)
            continue;
        const QString name = child->nodeName();
        if (name == kCommon) {
            ++commons;
            CheckCommonInfo(child);
        } else if (name == kDrawing) {
            // Counted before the record is examined, so even an empty drawing block keeps the
            // missing-block error away.
            ++drawings;
            CheckDrawingRecord(child);
        } else if (name == QStringLiteral("ソフトメーカ用TAG")) {
            // Only collected here; the texts are tested after the loop, so their errors follow
            // those of the blocks.
            makerTags << child->text();
        } else {
            AddUnknownTagError(name);
        }
        // Leaves before the count tests below, since blocks not yet reached would be reported as
        // missing. Check then adds the message that the check was interrupted.
        if (AbortFlag())
            return;
    }
    if (commons == 0)
        AddItemError(kMessageLine, Missing(kCommon), 1);
    else if (commons > 1)
        AddItemError(kMessageLine, Repeated(kCommon), 1);
    if (drawings == 0)
        AddItemError(kMessageLine, Missing(kDrawing), 8);
    if (Master())
        for (const QString &text : makerTags)
            CheckText(text, 6, 254, 40);
}

// The walk runs CheckAddedWorkType and CheckSubFolderInfo first, so addedWorkTypes_ is filled
// before the declared numbers are read. The search for unused added types comes last because it
// needs both lists: with 100 and 101 added but only 100 declared, 101 is reported.
void CheckDRAWING03::CheckCommonInfo(const xml::Node *element)
{
    const QString guideline = QStringLiteral("適用要領基準");
    const auto found = Walk(element, {guideline, kWorkType},
                            {{QStringLiteral("追加工種"), [this](const xml::Node *e) { CheckAddedWorkType(e); }},
                             {QStringLiteral("サブフォルダ"), [this](const xml::Node *e) { CheckSubFolderInfo(e); }}});
    const Tally g = found.value(guideline);
    // A missing or repeated guideline name is reported whatever the switches say; only the test of
    // its text depends on the contents check.
    if (g.count == 0)
        AddItemError(kMessageLine, Missing(guideline), 2);
    else if (g.count > 1)
        AddItemError(kMessageLine, Repeated(guideline), 2);
    else if (Master())
        CheckText(g.text, 6, 60, 2);

    // With the contents check off, declaredWorkTypes_ stays empty. That raises no false errors,
    // because CheckTargetWorkType looks a number up only while the same switch is on, and added
    // types are not collected either.
    if (Master()) {
        for (const QString &v : found.value(kWorkType).texts) {
            CheckText(v, 1, 3, 3);
            if (v.isEmpty())
                continue;
            // A malformed number is reported but still goes into the list below, so a second copy
            // of it is reported as a duplicate too.
            if (!Like(v, QStringLiteral("###")))
                AddItemError(kMessageLine, kWorkType + QStringLiteral("は 3桁の数字で記入しなければなりません。"), 3);
            if (!AddOnce(declaredWorkTypes_, v))
                AddItemError(kMessageLine, Duplicated(kWorkType, v), 3);
        }
    }
    // A single added work type may stand for itself; from two on each must be one the block declares.
    if (found.value(QStringLiteral("追加工種")).count >= 2)
        for (const QString &added : addedWorkTypes_)
            if (!declaredWorkTypes_.contains(added))
                AddItemError(kMessageLine,
                             QStringLiteral("未使用の追加工種 '") + added
                                 + QStringLiteral("'が定義されています。不要な追加対象工種は削除して下さい"),
                             3);
}

// Tests one added work type, its number and its note. The two halves are tested separately first,
// then against each other.
void CheckDRAWING03::CheckAddedWorkType(const xml::Node *element)
{
    const auto found = Walk(element, {kAddedWorkType, kAddedWorkNote});
    const Tally n = found.value(kAddedWorkType), s = found.value(kAddedWorkNote);
    if (n.present()) {
        if (n.count > 1) {
            AddItemError(kMessageLine, Repeated(kAddedWorkType), 4);
        } else if (Master()) {
            CheckText(n.text, 1, 3, 4);
            // The range is looked at only for three digits: "12" gets the format message, "099"
            // the range message and "100" passes both.
            if (!Like(n.text, QStringLiteral("###")))
                AddItemError(kMessageLine, kAddedWorkType + QStringLiteral("は 3桁の数字で記入しなければなりません。"), 4);
            else if (const std::int32_t v = n.text.toInt(); v < 100 || v > 999)
                AddItemError(kMessageLine, kAddedWorkType + QStringLiteral("は 100～999までの数字で記入しなければなりません。"), 4);
            // Runs even after a format or range error, so that repeated numbers are found among
            // faulty ones too and CheckCommonInfo can compare the number with the declared ones.
            if (!AddOnce(addedWorkTypes_, n.text))
                AddItemError(kMessageLine, Duplicated(kAddedWorkType, n.text), 4);
        }
    }
    if (s.present()) {
        if (s.count > 1)
            AddItemError(kMessageLine, Repeated(kAddedWorkNote), 5);
        else if (Master())
            CheckText(s.text, 6, 254, 5);
    }
    // The pair rule does not depend on the contents check. A number 100 without a note is reported
    // on item 5, a note without a number on item 4; if both are empty nothing is said.
    if (!n.text.isEmpty() && s.text.isEmpty())
        AddItemError(kMessageLine, BothNeeded(kAddedWorkNote, kAddedWorkType, kAddedWorkNote, u"は両方とも記入してください。"), 5);
    else if (n.text.isEmpty() && !s.text.isEmpty())
        AddItemError(kMessageLine, BothNeeded(kAddedWorkType, kAddedWorkType, kAddedWorkNote, u"は両方とも記入してください。"), 4);
}

void CheckDRAWING03::CheckSubFolderInfo(const xml::Node *element)
{
    const auto found = Walk(element, {kSubFolder, kSubFolderNote});
    const Tally f = found.value(kSubFolder), s = found.value(kSubFolderNote);
    if (f.present()) {
        if (f.count > 1) {
            AddItemError(kMessageLine, Repeated(kSubFolder), 6);
        } else if (Master()) {
            CheckText(f.text, 3, 8, 6);
            // A name that differs only in letter case is refused, yet drawings are matched
            // exactly. After "Sub1" a second entry "SUB1" is a duplicate and is not kept, so a
            // drawing that names "SUB1" is reported as undeclared.
            if (!AddOnce(declaredSubFolders_, f.text))
                AddItemError(kMessageLine, Duplicated(kSubFolder, f.text), 6);
        }
    }
    if (s.present()) {
        if (s.count > 1)
            AddItemError(kMessageLine, Repeated(kSubFolderNote), 7);
        else if (Master())
            CheckText(s.text, 6, 254, 7);
    }
    // As with added work types, the error goes to the empty half, item 7 for the note and item 6
    // for the name, whether or not the contents check is on.
    if (!f.text.isEmpty() && s.text.isEmpty())
        AddItemError(kMessageLine, BothNeeded(kSubFolderNote, kSubFolder, kSubFolderNote, u"は両方とも記入してください。"), 7);
    else if (f.text.isEmpty() && !s.text.isEmpty())
        AddItemError(kMessageLine, BothNeeded(kSubFolder, kSubFolder, kSubFolderNote, u"は両方とも記入してください。"), 6);
}

// Fills one record and tests it. The order of the steps counts: the file name test gives the kind
// code and the location mark, the work type test needs the kind code, and the test of the added
// kind needs the stored work type.
void CheckDRAWING03::CheckDrawingRecord(const xml::Node *element)
{
    // An empty block uses up no record id and leaves nothing in the result window.
    if (!element->hasChildNodes())
        return;
    CDrawingInfo2 *drawing = NewDrawing();
    CDrawingInfo2 spare; // stands in should the id be taken already, so the tests still run
    CDrawingInfo2 *record = drawing ? drawing : &spare;

    const QString name = QStringLiteral("図面名"), file = QStringLiteral("図面ファイル名"), maker = QStringLiteral("作成者名"),
                  software = QStringLiteral("図面ファイル作成ソフトウェア名"), ratio = QStringLiteral("縮尺"),
                  number = QStringLiteral("図面番号"), subFolder = QStringLiteral("格納サブフォルダ"),
                  addedKind = QStringLiteral("追加図面種類"), basePoint = QStringLiteral("基準点情報"),
                  other = QStringLiteral("その他");
    // The handlers write the added kind and the new layers into the record while the walk runs, so
    // AddZumenMark is already there for the work type test below. They may point to the local
    // spare record because they are used only within this call.
    const auto found =
        Walk(element, {name, file, maker, software, ratio, number, kWorkType, subFolder},
             {{addedKind, [this, record](const xml::Node *e) { CheckAddedDrawingKind(e, record); }},
              {basePoint, [this](const xml::Node *e) { CheckBasePointInfo(e); }},
              {other, [this, record](const xml::Node *e) { CheckDrawingOtherInfo(e, record); }}});

    const Tally t = found.value(name);
    record->ZumenName = t.text;
    FieldTest(t, name, Switch("DRZumenName"), Master(), 6, 128, 9);

    const Tally f = found.value(file);
    record->ZumenFileName = f.text;
    const Tally folder = found.value(subFolder);
    // The sub-folder is handed over before it has been tested, as the file may have to be looked
    // for there; CheckDrawingFileName uses it only when the element carries no comment with the
    // source path and the name stays inside the folder.
    CheckDrawingFileName(f, folder.text, 10);

    record->Maker = found.value(maker).text;
    FieldTest(found.value(maker), maker, Switch("DRMaker"), Master(), 6, 64, 11);
    record->SoftwareName = found.value(software).text;
    FieldTest(found.value(software), software, Switch("DRSoftwareName"), Master(), 6, 128, 12);

    const Tally r = found.value(ratio);
    record->ZumenRatio = r.text;
    // A repeated scale gets its own message with advice on mixed scales. When the scale is
    // required but not present, the case goes to FieldTest instead, even if the element occurs
    // more than once.
    if (r.count > 1 && (r.present() || !Switch("DRZumenRatio")))
        AddItemError(kMessageLine,
                     Repeated(ratio) + QStringLiteral("複数の縮尺が混在する場合は、代表の縮尺を記入します。"), 13);
    else
        FieldTest(r, ratio, Switch("DRZumenRatio"), Master(), 3, 16, 13);

    record->ZumenNo = found.value(number).text;
    CheckDrawingNumber(found.value(number), 14);

    // The work type is stored before the tests because CheckAddedKindDefined reads it back from
    // the record and not from the document.
    const Tally w = found.value(kWorkType);
    record->TargetKosyu = w.text;
    CheckTargetWorkType(w, record);

    CheckAddedKindDefined(found.value(addedKind).count, record);

    record->SubFolder = folder.text;
    if (folder.present()) {
        if (folder.count >= 2) {
            AddItemError(kMessageLine, Repeated(subFolder), 19);
        } else if (Master()) {
            // The declared names are collected only while the contents check is on, so the lookup
            // has to stay under the same switch; otherwise every named sub-folder would be
            // reported as undeclared.
            CheckText(folder.text, 3, 8, 19);
            if (!declaredSubFolders_.contains(folder.text))
                AddItemError(kMessageLine,
                             subFolder + QStringLiteral(" '") + folder.text + QStringLiteral("'が共通情報の 'サブフォルダ 'に記入されていません。"),
                             19);
        }
    }

    // One complete form, latitude with longitude or the plane values, is enough. Flags left by an
    // earlier drawing do not matter, because a drawing without a base point is already decided by
    // its count of 0.
    CoordinatesBlock(found.value(basePoint).count, basePoint, locationDrawing_ && Switch("DRBaseNecessary"),
                     latLongComplete_ || planeComplete_,
                     QStringLiteral("「位置図」「平面図」「一般図」の場合、緯度経度、又は平面直角座標のどちらか片方は必須記入となります。"),
                     24);

    // Without the block, CheckDrawingOtherInfo never runs, so a note or reserve entry that a
    // switch requires can only be reported here.
    const int others = found.value(other).count;
    if (others == 0 && (Switch("DRCompNote") || Switch("DROrderNote") || Switch("DRReserve")))
        AddItemError(kMessageLine, Missing(other), 34);
    else if (others >= 2)
        AddItemError(kMessageLine, Repeated(other), 34);
}

// Goes from the plain tests to those that need other data: presence, repetition, text, digits,
// then range, declaration and drawing kind. The early returns keep one fault from causing
// follow-up errors, but the last three tests are independent and may all report.
void CheckDRAWING03::CheckTargetWorkType(const Tally &w, const CDrawingInfo2 *drawing)
{
    const bool required = Switch("DRTargetKosyu");
    if (!w.present() && required) {
        AddItemError(kMessageLine, Missing(kWorkType), 15);
        return;
    }
    if (w.count >= 2) {
        AddItemError(kMessageLine, Repeated(kWorkType), 15);
        return;
    }
    if (Master())
        CheckText(w.text, 1, 3, 15);
    // The tests below compare the number with the guideline and the common block; they need a
    // value and both switches, the contents check and the required work type.
    if (!Master() || !required || w.text.isEmpty())
        return;
    // Returns here because the range tests below work on the number from toInt, which means
    // nothing for a text that is not three digits.
    if (!Like(w.text, QStringLiteral("###"))) {
        AddItemError(kMessageLine, kWorkType + QStringLiteral("は 3桁の数字で記入しなければなりません。"), 15);
        return;
    }
    const WorkTypeRanges ranges = WorkTypeRangesOf(StandardType());
    const std::int32_t t = w.text.toInt();
    // The limits depend on the standard type. ThreeDigits writes them as the user must enter them,
    // so a lower limit of 1 would read 001.
    if (!ranges.inBase(t) && !ranges.inAdded(t))
        AddItemError(kMessageLine,
                     kWorkType + QStringLiteral(" は ") + ThreeDigits(ranges.baseLow) + QStringLiteral("～")
                         + ThreeDigits(ranges.baseHigh) + QStringLiteral("（追加工種の場合は") + ThreeDigits(ranges.addedLow)
                         + QStringLiteral("～999）の範囲で記入してください。"),
                     15);
    if (!declaredWorkTypes_.contains(w.text))
        AddItemError(kMessageLine,
                     kWorkType + QStringLiteral(" '") + w.text + QStringLiteral("' が共通情報の '") + kWorkType
                         + QStringLiteral("' に記入されていません。"),
                     15);
    // Only base work types have their kinds looked up; a type from the added range passes. A kind
    // unknown to the guideline is accepted if this drawing adds it, so XX in the file name goes
    // with the mark XX. If the file name is missing or repeated, kindCode_ is empty and equals an
    // empty mark, which avoids a second error for the same cause.
    if (ranges.inBase(t) && LookUpDrawingKind(StandardType(), w.text, kindCode_) == drawing_kind::NotDefined
        && kindCode_ != drawing->AddZumenMark)
        AddItemError(kMessageLine,
                     QStringLiteral("図面ファイル名 中の図面種類 '") + kindCode_
                         + QStringLiteral("' は対象工種の図面種類として基準(案)で定義されていません。対象工種-数値を記入するか、図面ファイル名を変更してください。"),
                     15);
}

// Makes sure that an added kind is really new for the drawing's work type. It relies on
// TargetKosyu and AddZumenMark having been stored in the record by then.
void CheckDRAWING03::CheckAddedKindDefined(int count, const CDrawingInfo2 *drawing)
{
    const QString tag = QStringLiteral("追加図面種類");
    if (count == 0)
        return;
    if (count >= 2) {
        AddItemError(kMessageLine, Repeated(tag), 16);
        return;
    }
    // The communication-equipment editions have no added kinds at all.
    const QString noSuchTag = StandardType() == 6 ? QStringLiteral("CAD製図基準(案) 電気通信設備編 平成16年6月 国土交通省")
                              : StandardType() == 8
                                  ? QStringLiteral("電子化図面データの作成要領(案) 電気通信設備編 平成17年4月 農林水産省")
                                  : QString();
    // For standard types 6 and 8 the block itself is the error, so the kind is not looked up.
    if (!noSuchTag.isEmpty()) {
        AddItemError(kMessageLine, tag + QStringLiteral("は「") + noSuchTag + QStringLiteral("」には存在しないタグです。"), 16);
        return;
    }
    QString kindName;
    // Only a kind the guideline already defines is an error here; with any other result the
    // addition stands.
    if (LookUpDrawingKind(StandardType(), drawing->TargetKosyu, drawing->AddZumenMark, &kindName) != drawing_kind::Defined)
        return;
    const QString head = tag + QStringLiteral(" '") + drawing->AddZumenMark;
    // The lookup may find the kind without giving a name for it; the message then leaves the name
    // out instead of showing empty quotes.
    AddItemError(kMessageLine,
                 kindName.isEmpty() ? head + QStringLiteral("' は対象工種において、すでに定義されているので追加できません。")
                                    : head + QStringLiteral("' は対象工種において '") + kindName
                                          + QStringLiteral("' として定義されているので追加できません。"),
                 16);
}

// Stores both texts as entered, even if their tests fail. A further block would overwrite them,
// but CheckAddedKindDefined then reports the repetition and looks nothing up.
void CheckDRAWING03::CheckAddedDrawingKind(const xml::Node *element, CDrawingInfo2 *drawing)
{
    const QString markTag = QStringLiteral("追加図面種類-略語"), noteTag = QStringLiteral("追加図面種類-概要");
    const auto found = Walk(element, {markTag, noteTag});
    const Tally m = found.value(markTag), s = found.value(noteTag);
    drawing->AddZumenMark = m.text;
    OptionalTest(m, markTag, Master(), 3, 2, 17);
    drawing->AddZumenNote = s.text;
    OptionalTest(s, noteTag, Master(), 6, 254, 18);
}

void CheckDRAWING03::CheckBasePointInfo(const xml::Node *element)
{
    // The two handlers below only ever set these flags to true, so they must be cleared before the
    // walk; otherwise a complete base point of an earlier drawing would cover for an incomplete
    // one here.
    latLongComplete_ = false;
    planeComplete_ = false;
    const QString datum = QStringLiteral("測地系");
    const auto found =
        Walk(element, {datum},
             {{QStringLiteral("緯度経度"), [this](const xml::Node *e) { CheckBasePointLatLong(e); }},
              {QStringLiteral("平面直角座標"), [this](const xml::Node *e) { CheckBasePointPlane(e); }}});
    FieldTest(found.value(datum), datum, Switch("DRBasePointLand"), Master(), 1, 2, 26);
}

void CheckDRAWING03::CheckBasePointLatLong(const xml::Node *element)
{
    const QString lat = QStringLiteral("基準点情報緯度"), lon = QStringLiteral("基準点情報経度");
    const auto found = Walk(element, {lat, lon});
    FieldTest(found.value(lat), lat, Switch("DRBasePointLatitude"), Master(), 9, 8, 28);
    FieldTest(found.value(lon), lon, Switch("DRBasePointLongitude"), Master(), 9, 8, 29);
    // Completeness asks only for entered texts. A latitude in the wrong form still counts, and its
    // fault is reported by FieldTest.
    if (!found.value(lat).text.isEmpty() && !found.value(lon).text.isEmpty())
        latLongComplete_ = true;
}

void CheckDRAWING03::CheckBasePointPlane(const xml::Node *element)
{
    const QString zone = QStringLiteral("基準点情報平面直角座標系番号"), x = QStringLiteral("基準点情報平面直角座標X座標"),
                  y = QStringLiteral("基準点情報平面直角座標Y座標");
    const auto found = Walk(element, {zone, x, y});
    FieldTest(found.value(zone), zone, Switch("DRBasePointNo"), Master(), 3, 2, 31);
    // ZoneTest accepts two digits from 01 to 19, so "09" passes while "9" and "20" are reported.
    if (found.value(zone).count < 2)
        ZoneTest(found.value(zone), zone, 31);
    FieldTest(found.value(x), x, Switch("DRBasePointX"), Master(), 3, 11, 32);
    FieldTest(found.value(y), y, Switch("DRBasePointY"), Master(), 3, 11, 33);
    // The zone is needed as well as X and Y, because the same pair of values occurs in every zone
    // and would not fix a place without it.
    if (!found.value(zone).text.isEmpty() && !found.value(x).text.isEmpty() && !found.value(y).text.isEmpty())
        planeComplete_ = true;
}

void CheckDRAWING03::CheckDrawingOtherInfo(const xml::Node *element, CDrawingInfo2 *drawing)
{
    const QString comp = QStringLiteral("受注者説明文"), order = QStringLiteral("発注者説明文"), reserve = QStringLiteral("予備");
    // Counts the layers of this drawing only, from 1; the number is the key under which
    // CheckNewLayer adds the layer to the record.
    int layers = 0;
    const auto found = Walk(element, {comp, order, reserve},
                            {{QStringLiteral("新規レイヤ"),
                              [this, drawing, &layers](const xml::Node *e) { CheckNewLayer(e, drawing, ++layers); }}});
    FieldTest(found.value(comp), comp, Switch("DRCompNote"), Master(), 6, 254, 37);
    FieldTest(found.value(order), order, Switch("DROrderNote"), Master(), 6, 254, 38);
    ListTest(found.value(reserve), reserve, Switch("DRReserve"), Master(), 6, 254, 39, 39, false);
}

void CheckDRAWING03::CheckNewLayer(const xml::Node *element, CDrawingInfo2 *drawing, int ordinal)
{
    CLayer spare;
    // Add may give no layer for the number; the spare one then takes the texts, so that the tests
    // still run.
    CLayer *layer = drawing->Layers.Add(ordinal);
    if (!layer)
        layer = &spare;
    const auto found = Walk(element, {kNewLayerName, kNewLayerNote});
    const Tally l = found.value(kNewLayerName), s = found.value(kNewLayerNote);
    // Here the rule that name and note go together follows a switch, unlike the pairs of the
    // common block, where it holds regardless.
    const bool pairSwitch = Switch("DRAddLayerNote");

    layer->AddLayerName = l.text;
    // The chain lets one cause win: a note without a name is reported as a broken pair, a repeated
    // name as a repetition, and only otherwise is the name itself tested.
    if (l.text.isEmpty() && !s.text.isEmpty() && pairSwitch) {
        AddItemError(kMessageLine, BothNeeded(kNewLayerName, kNewLayerName, kNewLayerNote, u"はセットで記入してください。"), 35);
    } else if (l.count > 1) {
        AddItemError(kMessageLine, Repeated(kNewLayerName), 35);
    } else {
        if (Master())
            CheckText(l.text, 3, 11, 35);
        // Either switch is enough for the naming rule, so it can apply while the contents check is
        // off. An empty name is left alone, as the pair rule above deals with it.
        if ((Master() || Switch("DRAddLayerName")) && !l.text.isEmpty() && !CheckLayerName(l.text))
            AddItemError(kMessageLine,
                         kNewLayerName + QStringLiteral(" '") + l.text + QStringLiteral("' はレイヤ名の命名規則に準拠していません。"), 35);
    }

    layer->AddLayerNote = s.text;
    // Mirrors the name's chain for the note, with the error on item 36. A layer with neither name
    // nor note breaks no pair rule.
    if (s.text.isEmpty() && !l.text.isEmpty() && pairSwitch)
        AddItemError(kMessageLine, BothNeeded(kNewLayerNote, kNewLayerName, kNewLayerNote, u"はセットで記入してください。"), 36);
    else if (s.count > 1)
        AddItemError(kMessageLine, Repeated(kNewLayerNote), 36);
    else if (Master())
        CheckText(s.text, 6, 254, 36);
}

} // namespace dt::xmlcc
