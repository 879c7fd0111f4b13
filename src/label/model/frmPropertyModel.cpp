// The property window's rows, value texts, lists and the application of an edited value.
#include "label/model/frmPropertyModel.h"

#include "common/mdlValueRules.h"
#include "label/model/CanvasController.h"
#include "label/model/DesignerState.h"
#include "label/model/LayoutManagement.h"
#include "label/model/MoveControl.h"
#include "label/model/PaperSize.h"
#include "label/model/SelectionFont.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <span>

namespace dt::label {

namespace {

// 1440 twips to the inch make about 566.93 to the centimetre; 567 is used for showing and for
// reading back, so both directions agree.
constexpr double kTwipsPerCm = 567.0;
constexpr std::int16_t kOn = -1;

// One row of the window: the code that the value, editor and apply functions branch on, and the
// caption. Name holds UTF-8 bytes and must be decoded as such; Code is plain ASCII.
struct RowDef
{
    const char *Code;
    const char *Name;
};

// The order within each of these tables is the order of the rows in the window. One code may carry
// different captions in different tables, as ID0118 does for labels and for lines, but it is
// handled by the same branch when applied.
constexpr RowDef kSheetRows[] = {{"ID0001", "名前"},           {"ID0050", "コメント"},       {"ID0004", "シートサイズ"},
                                 {"ID0005", "シート方向"},     {"ID0010", "シート高さ(cm)"}, {"ID0011", "シート幅(cm)"},
                                 {"ID0007", "ページ数"}};
constexpr RowDef kLabelRows[] = {
    {"ID0101", "印刷"},         {"ID0102", "内容"},           {"ID0103", "Ｘ座標(cm)"},   {"ID0104", "Ｙ座標(cm)"},
    {"ID0105", "幅(cm)"},       {"ID0106", "高さ(cm)"},       {"ID0107", "均等割付"},     {"ID0108", "文字配置"},
    {"ID0109", "境界線"},       {"ID0118", "境界線色"},       {"ID0110", "自動折返し"},   {"ID0112", "フォント名"},
    {"ID0113", "フォントサイズ"}, {"ID0114", "フォント強調"}, {"ID0115", "フォント斜体"}, {"ID0116", "フォント下線"},
    {"ID0117", "フォント色"}};
// A data box shares the position, border and font codes of a label but has no ID0102: its content
// is looked up from group, item and row, and shown under ID0203.
constexpr RowDef kDataRows[] = {
    {"ID0101", "印刷"},         {"ID0201", "データ参照元"},   {"ID0202", "データ"},       {"ID0204", "データ行"},
    {"ID0203", "データ内容"},   {"ID0103", "Ｘ座標(cm)"},     {"ID0104", "Ｙ座標(cm)"},   {"ID0105", "幅(cm)"},
    {"ID0106", "高さ(cm)"},     {"ID0107", "均等割付"},       {"ID0108", "文字配置"},     {"ID0109", "境界線"},
    {"ID0118", "境界線色"},     {"ID0110", "自動折返し"},     {"ID0112", "フォント名"},   {"ID0113", "フォントサイズ"},
    {"ID0114", "フォント強調"}, {"ID0115", "フォント斜体"},   {"ID0116", "フォント下線"}, {"ID0117", "フォント色"}};
constexpr RowDef kLineRows[] = {{"ID0101", "印刷"},       {"ID0301", "Ｘ1座標(cm)"}, {"ID0302", "Ｙ1座標(cm)"},
                                {"ID0303", "Ｘ2座標(cm)"}, {"ID0304", "Ｙ2座標(cm)"}, {"ID0305", "線種"},
                                {"ID0306", "線の太さ"},   {"ID0118", "線の色"}};
constexpr RowDef kSquareRows[] = {{"ID0101", "印刷"},     {"ID0103", "Ｘ座標(cm)"}, {"ID0104", "Ｙ座標(cm)"},
                                  {"ID0105", "幅(cm)"},   {"ID0106", "高さ(cm)"},   {"ID0401", "形状"},
                                  {"ID0305", "線種"},     {"ID0306", "線の太さ"},   {"ID0118", "線の色"},
                                  {"ID0308", "パターン"}};
constexpr RowDef kPictureRows[] = {{"ID0101", "印刷"},     {"ID0701", "図"},       {"ID0702", "縮尺設定"},
                                   {"ID0103", "Ｘ座標(cm)"}, {"ID0104", "Ｙ座標(cm)"}, {"ID0105", "幅(cm)"},
                                   {"ID0106", "高さ(cm)"},   {"ID0307", "境界線"},   {"ID0118", "境界線色"}};
constexpr RowDef kArcRows[] = {{"ID0101", "印刷"},        {"ID0103", "Ｘ座標(cm)"},   {"ID0104", "Ｙ座標(cm)"},
                               {"ID0901", "半径(cm)"},    {"ID0902", "開始角(度)"},   {"ID0903", "終点角(度)"},
                               {"ID0305", "線種"},        {"ID0306", "線の太さ"},     {"ID0118", "線の色"}};

// Ties an element kind to its caption and row table. Kind is compared with the number from
// PropertyTarget::Kind, where 0 is the sheet; Rows only views the static tables above.
struct KindDef
{
    int Kind;
    const char *Caption;
    std::span<const RowDef> Rows;
};
constexpr KindDef kKinds[] = {{0, "シートのプロパティ", kSheetRows},        {1, "ラベルのプロパティ", kLabelRows},
                              {2, "データボックスのプロパティ", kDataRows}, {3, "線のプロパティ", kLineRows},
                              {4, "四角のプロパティ", kSquareRows},         {7, "画像コントロールのプロパティ", kPictureRows},
                              {8, "円弧のプロパティ", kArcRows}};

// Gives null for a kind without a table, such as 5 or 6; the callers then show an empty caption
// and no rows.
const KindDef *FindKind(int kind)
{
    for (const KindDef &k : kKinds)
        if (k.Kind == kind)
            return &k;
    return nullptr;
}

using Names = std::span<const char *const>;
constexpr const char *kOrientationNames[] = {"縦", "横"};
// The order is the reverse of kFlagNames: 0 means that the element is printed, whereas 0 means off
// for the flags.
constexpr const char *kPrintNames[] = {"する", "しない"};
constexpr const char *kFlagNames[] = {"しない", "する"};
constexpr const char *kAlignNames[] = {"上段左揃え", "上段中央揃え", "上段右揃え", "中段左揃え", "中段中央揃え",
                                       "中段右揃え", "下段左揃え", "下段中央揃え", "下段右揃え"};
constexpr const char *kBoxBorderNames[] = {"透明", "実線", "下線(実線)", "下線(点線)", "下線(二重線)"};
constexpr const char *kPictureBorderNames[] = {"透明", "実線"};
// The position in each name list is the stored number, so entries must not be reordered. The sixth
// style is offered for squares only.
constexpr const char *kLineStyleNames[] = {"実線", "鎖線", "点線", "一点鎖線", "二点鎖線", "実線なし"};
constexpr const char *kPatternNames[] = {"塗りつぶし", "透明", "横線", "縦線", "斜線 (左上 - 右下)",
                                         "斜線 (左下 - 右上)", "クロス", "網かけ"};
constexpr const char *kShapeNames[] = {"四角形", "楕円"};
constexpr const char *kZoomNames[] = {"原寸", "コントロールに合わせる", "縦横比一定"};
constexpr const char *kColourNames[] = {"黒", "赤", "緑", "黄", "青", "マゼンタ", "シアン", "白", "その他"};
// Red is in the low byte, so 0xFF is red and 0xFF0000 is blue. The order must match the first
// eight names of kColourNames, whose ninth has no value here.
constexpr std::array<std::int32_t, 8> kColourRgb = {0, 0xFF, 0xFF00, 0xFFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr const char *kFontSizes = "2 3 4 5 6 7 8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72";
constexpr const char *kAngles = "0 30 45 60 90 120 135 180 210 225 270";

// Builds the "number - name" form of the lists. ApplyPropertyValue reads the leading number back
// from it, so the number must stay in front.
QString Choice(int number, const QString &name)
{
    return QString::number(number) + QStringLiteral(" - ") + name;
}

QString ChoiceOf(Names names, int number)
{
    // A stored number outside the list still shows, with an empty name: 12 gives "12 - ".
    const QString name = number >= 0 && std::size_t(number) < names.size() ? QString::fromUtf8(names[std::size_t(number)])
                                                                            : QString();
    return Choice(number, name);
}

// The list ends at the smaller of count and the number of names, so a caller can offer fewer
// entries than there are names.
QStringList ChoiceList(Names names, std::size_t count)
{
    QStringList items;
    for (std::size_t i = 0; i < count && i < names.size(); ++i)
        items << Choice(int(i), QString::fromUtf8(names[i]));
    return items;
}

QString Centimetres(double twips)
{
    // Three decimals are enough to keep whole twips apart, one twip being about 0.0018 cm. They
    // also read back unchanged: 1000 twips show as "1.764", which is 1000.19 twips and rounds to
    // 1000.
    return QString::number(twips / kTwipsPerCm, 'f', 3);
}

std::int32_t TwipsOf(double centimetres)
{
    // Rounds to the nearest twip, halves away from zero: 5.5 cm is 3118.5 twips, stored as 3119
    // and shown afterwards as "5.501".
    return std::int32_t(std::llround(centimetres * kTwipsPerCm));
}

int Flag(std::int32_t v)
{
    // Flags are stored as -1 when set, but any value other than 0 reads as on, so that the result
    // can index kFlagNames.
    return v != 0 ? 1 : 0;
}

// Every selected element of the lists named, in list order.
template <typename T, typename Change>
void ForSelected(const T &list, Change change)
{
    for (const auto &e : list)
        if (e && e->Selected())
            change(*e);
}

// The change is called for labels first and then for data boxes, so it has to accept both types;
// callers take their common base TextBoxElement.
template <typename Change>
void ForSelectedTextBoxes(CDesignPage &page, Change change)
{
    ForSelected(page.Labels(), change);
    ForSelected(page.Datas(), change);
}

template <typename Change>
void ForSelectedAll(CDesignPage &page, Change change)
{
    ForSelected(page.Labels(), change);
    ForSelected(page.Datas(), change);
    ForSelected(page.Lines(), change);
    ForSelected(page.Squares(), change);
    ForSelected(page.Pics(), change);
    ForSelected(page.Cirs(), change);
}

// Whether an element of the page reaches beyond a sheet of that size: the box kinds but arcs by
// their right and bottom edges, lines by either end.
bool PageReachesBeyond(const CDesignPage &page, const CSize &size)
{
    // Every element of these lists counts, selected or not. An edge lying exactly on the sheet's
    // edge is still inside.
    auto box = [&](const auto &list) {
        for (const auto &e : list)
            if (e && (e->Right() > size.cx || e->Bottom() > size.cy))
                return true;
        return false;
    };
    if (box(page.Labels()) || box(page.Datas()) || box(page.Squares()) || box(page.Pics()))
        return true;
    for (const auto &l : page.Lines())
        if (l && (l->X1() > size.cx || l->x2() > size.cx || l->Y1() > size.cy || l->y2() > size.cy))
            return true;
    return false;
}

PropertyChange Refused(const QString &message)
{
    // ApplyPropertyValue returns most refusals directly, before the step at its end that marks the
    // layout changed.
    PropertyChange change;
    change.outcome = PropertyChange::Refused;
    change.Message = message;
    return change;
}

// A new sheet size, refused when the sheet shrinks in a direction and the page reaches beyond it.
PropertyChange Resize(CDesignSheet &sheet, const CDesignPage *page, const CSize &size, std::int32_t sizeNo,
                      std::int32_t orientation)
{
    const CSize old = sheet.SIZE();
    // Only a shrinking side starts the check, so enlarging a sheet is allowed even when an element
    // already lies outside it. Turning a sheet that is not square shrinks one side and is
    // therefore checked.
    if ((size.cx < old.cx || size.cy < old.cy) && page && PageReachesBeyond(*page, size))
        return Refused(kOutsideSheetMessage);
    // The sheet is first written here, after the check, so a refusal leaves its size, number and
    // orientation as they were.
    sheet.SIZE() = size;
    sheet.setSizeNo(sizeNo);
    sheet.setOrientation(orientation);
    PropertyChange change;
    change.Resized = true;
    return change;
}

std::optional<double> StrictNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Whether the text begins with a number that its leading-number reading takes ("2", "-1.5", ".5cm").
bool StartsWithNumber(const QString &text)
{
    // Blanks are allowed before and after the sign, so "- 5" passes; an empty text, "-" and "abc"
    // do not.
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?\\s*\\.?[0-9]"));
    return leading.match(text).hasMatch();
}

} // namespace

std::shared_ptr<CDesignSheet> PropertyTarget::Sheet() const
{
    // The sheet is looked up by name on each call, not held. Whoever renames it must update
    // SheetName too, or the target loses its sheet.
    return State ? State->LayoutSheets.Item(SheetName) : nullptr;
}

std::shared_ptr<CDesignPage> PropertyTarget::Page() const
{
    const auto sheet = Sheet();
    return sheet ? sheet->DPages().Item(PageNo) : nullptr;
}

int PropertyTarget::Kind() const
{
    // With no element shown the kind is 0, which selects the sheet's own rows.
    return Shown ? int(Shown->Kind()) : 0;
}

QString PropertyCaption(int kind)
{
    const KindDef *k = FindKind(kind);
    return k ? QString::fromUtf8(k->Caption) : QString();
}

std::vector<PropertyRow> PropertyRows(const PropertyTarget &target)
{
    std::vector<PropertyRow> rows;
    const KindDef *k = FindKind(target.Kind());
    // The sheet's rows need a sheet to read from; without one the window stays empty instead of
    // showing captions with blank values.
    if (!k || (k->Kind == 0 && !target.Sheet()))
        return rows;
    for (const RowDef &r : k->Rows) {
        const QString code = QString::fromLatin1(r.Code);
        // Each value is read as text at this moment, so the rows have to be built again after an
        // edit to show its result.
        rows.push_back({code, QString::fromUtf8(r.Name), PropertyValueText(target, code)});
    }
    return rows;
}

QString PropertyValueText(const PropertyTarget &target, const QString &code)
{
    // Without a shown element the codes are answered from the sheet. With one, the casts below are
    // tried in turn; they overlap, since a data box is also a text box, so a code that one block
    // does not know falls through to the next and ends as an empty text.
    const LayoutElement *e = target.Shown.get();
    if (!e) {
        const auto sheet = target.Sheet();
        if (!sheet)
            return QString();
        if (code == u"ID0001")
            return sheet->Name();
        if (code == u"ID0050")
            return sheet->Comment();
        // Paper numbers start at 1 but the choices at 0, so paper 1 shows as "0 - ...";
        // ApplyPropertyValue adds the one back.
        if (code == u"ID0004")
            return Choice(sheet->SizeNo() - 1, PaperName(sheet->SizeNo()));
        if (code == u"ID0005")
            return ChoiceOf(kOrientationNames, sheet->Orientation());
        if (code == u"ID0010")
            return Centimetres(sheet->SIZE().cy);
        if (code == u"ID0011")
            return Centimetres(sheet->SIZE().cx);
        if (code == u"ID0007")
            return QString::number(sheet->MaxPage());
        return QString();
    }
    // These two codes are in the table of every element kind, so they are answered before the kind
    // is looked at.
    if (code == u"ID0101")
        return ChoiceOf(kPrintNames, e->prt());
    if (code == u"ID0118")
        return ChoiceOf(kColourNames, ColourNumber(e->BorderColor()));
    if (const auto *box = dynamic_cast<const BoxElement *>(e)) {
        if (code == u"ID0103")
            return Centimetres(box->Left());
        if (code == u"ID0104")
            return Centimetres(box->Top());
        if (code == u"ID0105")
            return Centimetres(box->Width());
        if (code == u"ID0106")
            return Centimetres(box->Height());
    }
    if (const auto *t = dynamic_cast<const TextBoxElement *>(e)) {
        if (code == u"ID0102")
            return t->Text();
        if (code == u"ID0107")
            return ChoiceOf(kFlagNames, Flag(t->Equal()));
        if (code == u"ID0108")
            return ChoiceOf(kAlignNames, t->Align());
        if (code == u"ID0109")
            return ChoiceOf(kBoxBorderNames, t->BorderStyle());
        if (code == u"ID0110")
            return ChoiceOf(kFlagNames, Flag(t->WordWrap()));
        // The face shown can differ from the one stored; ApplyPropertyValue turns it back with
        // StoredFaceName.
        if (code == u"ID0112")
            return ShownFaceName(t->Font().Name());
        // The default format has six significant digits and drops trailing zeros: 10 shows as
        // "10", and the float nearest to 10.46 as "10.46" without its rounding error.
        if (code == u"ID0113")
            return QString::number(double(t->Font().SIZE()));
        if (code == u"ID0114")
            return ChoiceOf(kFlagNames, Flag(t->Font().Bold()));
        if (code == u"ID0115")
            return ChoiceOf(kFlagNames, Flag(t->Font().Italic()));
        if (code == u"ID0116")
            return ChoiceOf(kFlagNames, Flag(t->Font().Underline()));
        if (code == u"ID0117")
            return ChoiceOf(kColourNames, ColourNumber(t->Font().Color()));
    }
    if (const auto *d = dynamic_cast<const CDataPrintStyle *>(e)) {
        const bool designWork = target.State && target.State->IsDesignWork();
        if (code == u"ID0201")
            return Choice(d->shNo(), DataGroupName(d->shNo(), designWork));
        // An item number has a meaning only within its group, so both numbers are needed for the
        // name, as well as the kind of project.
        if (code == u"ID0202")
            return Choice(d->dtNo(), DataItemName(d->shNo(), d->dtNo(), designWork));
        if (code == u"ID0204")
            return QString::number(d->StartRow());
        if (code == u"ID0203") {
            const auto sheet = target.Sheet();
            // The content is looked up in the label's project data each time, for the box's group,
            // item and first row. Without a sheet one row per page is assumed.
            return target.State ? GetDataItemText(target.State->LabelData, d->shNo(), d->dtNo(), d->StartRow(),
                                                  sheet ? sheet->PageRow() : 1, 1)
                                : QString();
        }
    }
    if (const auto *l = dynamic_cast<const CLinePrintStyle *>(e)) {
        if (code == u"ID0301")
            return Centimetres(l->X1());
        if (code == u"ID0302")
            return Centimetres(l->Y1());
        if (code == u"ID0303")
            return Centimetres(l->x2());
        if (code == u"ID0304")
            return Centimetres(l->y2());
        if (code == u"ID0305")
            return ChoiceOf(kLineStyleNames, l->BorderStyle());
        if (code == u"ID0306")
            return QString::number(l->BorderWidth());
    }
    if (const auto *s = dynamic_cast<const CSquarePrintStyle *>(e)) {
        if (code == u"ID0401")
            return ChoiceOf(kShapeNames, s->Shape());
        if (code == u"ID0305")
            return ChoiceOf(kLineStyleNames, s->BorderStyle());
        if (code == u"ID0306")
            return QString::number(s->BorderWidth());
        if (code == u"ID0308")
            return ChoiceOf(kPatternNames, s->Pattern());
    }
    if (const auto *p = dynamic_cast<const CPicPrintStyle *>(e)) {
        if (code == u"ID0701")
            return p->Pic() && !p->Pic()->Bytes().isEmpty() ? QStringLiteral("(画像)") : QStringLiteral("(なし)");
        if (code == u"ID0702")
            return ChoiceOf(kZoomNames, p->PicZoom());
        if (code == u"ID0307")
            return ChoiceOf(kPictureBorderNames, p->BorderStyle());
    }
    if (const auto *c = dynamic_cast<const CCirPrintStyle *>(e)) {
        if (code == u"ID0901")
            return Centimetres(c->rd());
        // Arc angles are not stored in degrees; ArcAngleDegrees converts them for display and
        // ArcAngleStored converts an edited one back.
        if (code == u"ID0902")
            return QString::number(ArcAngleDegrees(c->StAn()), 'f', 3);
        if (code == u"ID0903")
            return QString::number(ArcAngleDegrees(c->EdAn()), 'f', 3);
        if (code == u"ID0305")
            return ChoiceOf(kLineStyleNames, c->BorderStyle());
        if (code == u"ID0306")
            return QString::number(c->BorderWidth());
    }
    return QString();
}

// Chooses how a row is edited, mostly by its code alone. The target matters only for the line
// styles and for the data groups and items; a code not named here gets a plain text box.
PropertyEditor PropertyEditorFor(const PropertyTarget &target, const QString &code, const QStringList &fontNames)
{
    using E = PropertyEditor;
    // ApplyPropertyValue has no branch for these two codes and refuses them, so they must stay
    // read-only here.
    if (code == u"ID0007" || code == u"ID0203")
        return {E::ReadOnly, {}};
    // A picture is set through SetSelectionPicture, not as text through ApplyPropertyValue.
    if (code == u"ID0701")
        return {E::Picture, {}};
    if (code == u"ID0004") {
        QStringList items;
        for (int n = 1; n <= kPaperNameCount; ++n)
            items << Choice(n - 1, PaperName(n));
        return {E::List, items};
    }
    if (code == u"ID0005")
        return {E::List, ChoiceList(kOrientationNames, 2)};
    if (code == u"ID0101")
        return {E::List, ChoiceList(kPrintNames, 2)};
    if (code == u"ID0107" || code == u"ID0110" || code == u"ID0114" || code == u"ID0115" || code == u"ID0116")
        return {E::List, ChoiceList(kFlagNames, 2)};
    if (code == u"ID0108")
        return {E::List, ChoiceList(kAlignNames, 9)};
    if (code == u"ID0109")
        return {E::List, ChoiceList(kBoxBorderNames, 5)};
    if (code == u"ID0307")
        return {E::List, ChoiceList(kPictureBorderNames, 2)};
    // The shown element decides the length of the list, even when elements of other kinds are
    // selected with it.
    if (code == u"ID0305")
        return {E::List, ChoiceList(kLineStyleNames, target.Kind() == int(ElementKind::Square) ? 6 : 5)};
    if (code == u"ID0308")
        return {E::List, ChoiceList(kPatternNames, 8)};
    if (code == u"ID0401")
        return {E::List, ChoiceList(kShapeNames, 2)};
    if (code == u"ID0702")
        return {E::List, ChoiceList(kZoomNames, 3)};
    // Text colours leave out the ninth name, which has no RGB value; the border colours below
    // include it.
    if (code == u"ID0117")
        return {E::List, ChoiceList(kColourNames, 8)};
    if (code == u"ID0118")
        return {E::List, ChoiceList(kColourNames, 9)};
    const bool designWork = target.State && target.State->IsDesignWork();
    if (code == u"ID0201") {
        QStringList items;
        for (int g = 0; g < kDataGroupCount; ++g)
            items << Choice(g, DataGroupName(g, designWork));
        return {E::List, items};
    }
    if (code == u"ID0202") {
        QStringList items;
        // The items offered are those of the shown data box's group. ApplyPropertyValue uses the
        // same group to decide which selected boxes take the choice, so the two must agree.
        const auto *d = dynamic_cast<const CDataPrintStyle *>(target.Shown.get());
        const int group = d ? d->shNo() : 0;
        for (int i = 0; i < DataItemCount(group); ++i)
            items << Choice(i, DataItemName(group, i, designWork));
        return {E::List, items};
    }
    if (code == u"ID0112")
        return {E::List, fontNames};
    // The sizes are only suggestions: the list is editable, so 10.5 can be typed.
    if (code == u"ID0113")
        return {E::EditableList, QString::fromLatin1(kFontSizes).split(u' ')};
    if (code == u"ID0902" || code == u"ID0903")
        return {E::EditableList, QString::fromLatin1(kAngles).split(u' ')};
    return {E::Text, {}};
}

// Applies one edited value. Codes of the sheet come first and work without a page; the others
// change every selected element they fit, not only the shown one. A refused or faulty value
// returns early or leaves change not ok, and only an ok change marks the layout as changed.
PropertyChange ApplyPropertyValue(PropertyTarget &target, const QString &code, const QString &text)
{
    PropertyChange change;
    const auto sheet = target.Sheet();
    const auto page = target.Page();
    if (!sheet || !target.State)
        return Refused(kCannotChangeMessage);
    const double val = Val(text);
    // For a list row this is the number in front of the choice: "3 - ..." gives 3. Decimals are
    // cut off, so rows that accept them work with val or with their own reading of the text.
    const int number = int(val);
    // Only the first character counts here, which is enough for the lists with one-digit numbers
    // that use it; an empty text gives 0.
    const int first = text.isEmpty() ? 0 : int(Val(text.left(1)));

    if (code == u"ID0001") {
        // The name keys the sheet in its layout: a name that is empty, taken or no plain name is refused.
        const QString name = text.trimmed();
        const auto refusal = LayoutNameRefusal(target.State->LayoutSheets, name, sheet.get());
        if (refusal)
            return Refused(*refusal);
        CDesignSheets &sheets = target.State->LayoutSheets;
        // The position is taken before the removal and used again for placing, so the renamed
        // sheet keeps its place among the others. The local shared pointer keeps the sheet alive
        // while it is out of the collection.
        const std::ptrdiff_t at = sheets.IndexOf(sheet.get());
        sheets.Remove(std::int32_t(at + 1));
        sheets.Place(sheet, std::int32_t(at + 1), name);
        // The name is held by the collection's key, the sheet, the state and the target, and all
        // four must change together. With the old name left in the target, target.Sheet() would
        // look for a sheet that is gone.
        sheet->setName(name);
        target.State->CurrentSheetName = name;
        target.SheetName = name;
        change.Renamed = true;
    } else if (code == u"ID0050") {
        sheet->setComment(text);
    } else if (code == u"ID0004") {
        const std::int32_t sizeNo = number + 1;
        // The user size has no measures of its own to look up, so choosing it keeps the sheet's
        // present ones.
        const CSize size = sizeNo == kUserPaperSize ? sheet->SIZE() : PaperSizeTwips(sizeNo, sheet->Orientation());
        // A paper without positive measures is refused before it can reach the sheet.
        if (size.cx <= 0 || size.cy <= 0)
            return Refused(kCannotChangeMessage);
        change = Resize(*sheet, page.get(), size, sizeNo, sheet->Orientation());
    } else if (code == u"ID0005") {
        const std::int32_t orientation = number;
        const CSize size = sheet->SizeNo() == kUserPaperSize ? CSize{sheet->SIZE().cy, sheet->SIZE().cx}
                                                             : PaperSizeTwips(sheet->SizeNo(), orientation);
        change = Resize(*sheet, page.get(), size, sheet->SizeNo(), orientation);
    } else if (code == u"ID0010" || code == u"ID0011") {
        const std::int32_t v = TwipsOf(val);
        // This also catches a text without a number, which reads as 0.
        if (v <= 0)
            return Refused(kCannotChangeMessage);
        const CSize size = code == u"ID0010" ? CSize{sheet->SIZE().cx, v} : CSize{v, sheet->SIZE().cy};
        // Typing a height or a width turns the paper into the user size, whatever it was before;
        // the other side keeps its measure.
        change = Resize(*sheet, page.get(), size, kUserPaperSize, sheet->Orientation());
    } else if (!page) {
        return Refused(kCannotChangeMessage);
    } else if (code == u"ID0101") {
        ForSelectedAll(*page, [&](LayoutElement &e) { e.setPrt(first); });
    } else if (code == u"ID0102") {
        // Only labels have a text of their own to edit; selected data boxes are passed over.
        ForSelected(page->Labels(), [&](CLabelPrintStyle &e) { e.setText(text); });
    } else if (code == u"ID0103" || code == u"ID0104" || code == u"ID0105" || code == u"ID0106") {
        // A text that is no number is said to be one, not taken as 0 and refused as off the sheet.
        if (!StartsWithNumber(text))
            return Refused(kNumberWantedMessage);
        const std::int32_t v = TwipsOf(val);
        // The four setters share one signature, so the code only picks which one runs. It works on
        // the whole selection and gets the sheet size to judge the limits; false becomes the
        // message that the sheet would be left.
        bool (*set)(CDesignPage &, std::int32_t, const CSize &) =
            code == u"ID0103" ? SetSelectionLeft : code == u"ID0104" ? SetSelectionTop
                                               : code == u"ID0105" ? SetSelectionWidth : SetSelectionHeight;
        if (!set(*page, v, sheet->SIZE()))
            return Refused(kOutsideSheetMessage);
        if (target.Kind() == int(ElementKind::Arc))
            change.ArcResized = true;
    } else if (code == u"ID0301" || code == u"ID0302" || code == u"ID0303" || code == u"ID0304") {
        if (!StartsWithNumber(text))
            return Refused(kNumberWantedMessage);
        // Line ends are stored as floats and not rounded to whole twips: 1.5 cm becomes 850.5
        // here, where a box position would become 851.
        const float v = float(val * kTwipsPerCm);
        bool (*set)(CDesignPage &, float, const CSize &) =
            code == u"ID0301" ? SetLineX1 : code == u"ID0302" ? SetLineY1 : code == u"ID0303" ? SetLineX2 : SetLineY2;
        if (!set(*page, v, sheet->SIZE()))
            return Refused(kOutsideSheetMessage);
    } else if (code == u"ID0107") {
        // Any number other than 0 is stored as -1, the form of a set flag.
        ForSelectedTextBoxes(*page, [&](TextBoxElement &e) { e.setEqual(number != 0 ? kOn : 0); });
    } else if (code == u"ID0110") {
        ForSelectedTextBoxes(*page, [&](TextBoxElement &e) { e.setWordWrap(number != 0 ? kOn : 0); });
    } else if (code == u"ID0108") {
        ForSelectedTextBoxes(*page, [&](TextBoxElement &e) { e.setAlign(std::uint8_t(number)); });
    } else if (code == u"ID0109") {
        ForSelectedTextBoxes(*page, [&](TextBoxElement &e) { e.setBorderStyle(std::uint8_t(number)); });
    } else if (code == u"ID0112") {
        // The row shows and lists the faces drawn, as the font list names them; a stand-in is stored
        // under its Windows name.
        SetSelectionFontName(*page, StoredFaceName(text));
    } else if (code == u"ID0113") {
        // The size must be a number as a whole: "12pt" is not cut to 12 but reported as a fault
        // with its own number and message, and no font is touched. A number out of range is no
        // fault; SetSelectionFontSize limits it, so 500 becomes 400.
        const auto size = StrictNumber(text);
        if (!size) {
            change.outcome = PropertyChange::Fault;
            change.Number = 13;
            change.Message = QStringLiteral("型が一致しません。");
            return change;
        }
        SetSelectionFontSize(*page, *size);
    } else if (code == u"ID0114") {
        SetSelectionFontBold(*page, number != 0);
    } else if (code == u"ID0115") {
        SetSelectionFontItalic(*page, number != 0);
    } else if (code == u"ID0116") {
        SetSelectionFontUnderline(*page, number != 0);
    } else if (code == u"ID0117") {
        SetSelectionFontColor(*page, ColourRgb(number));
    } else if (code == u"ID0118") {
        ForSelectedAll(*page, [&](LayoutElement &e) { e.setBorderColor(ColourRgb(number)); });
    } else if (code == u"ID0201") {
        ForSelected(page->Datas(), [&](CDataPrintStyle &d) {
            // The old item number would name something else in a new group, so it goes back to the
            // first item. A box already in the chosen group keeps its item.
            if (d.shNo() != number) {
                d.setShNo(number);
                d.setDtNo(0);
            }
        });
    } else if (code == u"ID0202") {
        const auto *shown = dynamic_cast<const CDataPrintStyle *>(target.Shown.get());
        const std::int32_t group = shown ? shown->shNo() : 0;
        ForSelected(page->Datas(), [&](CDataPrintStyle &d) {
            // The number was picked from the list of the shown box's group, so selected boxes of
            // other groups are left alone; there it would stand for a different item.
            if (d.shNo() == group)
                d.setDtNo(number);
        });
    } else if (code == u"ID0204") {
        const auto row = StrictNumber(text);
        // The limits are tested before the decimals are cut: 2.7 is stored as 2, but 99.5 is
        // refused and not stored as 99.
        if (!row || *row < 1 || *row > 99)
            return Refused(kCannotChangeMessage);
        ForSelected(page->Datas(), [&](CDataPrintStyle &d) { d.setStartRow(std::int32_t(*row)); });
    } else if (code == u"ID0305") {
        ForSelected(page->Lines(), [&](CLinePrintStyle &l) {
            l.setBorderStyle(number);
            // A line that is not solid is set back to width 1; the width row then refuses to
            // change it until the line is solid again.
            if (number != kLineSolid)
                l.setBorderWidth(1);
        });
        ForSelected(page->Squares(), [&](CSquarePrintStyle &s) { s.setBorderStyle(std::uint8_t(number)); });
        ForSelected(page->Cirs(), [&](CCirPrintStyle &c) { c.setBorderStyle(std::uint8_t(number)); });
    } else if (code == u"ID0306") {
        const LayoutElement *shown = target.Shown.get();
        // The style of the shown element decides whether a width can be set at all; the selected
        // elements are then tested one by one further down.
        std::int32_t shownStyle = 0;
        if (const auto *l = dynamic_cast<const CLinePrintStyle *>(shown))
            shownStyle = l->BorderStyle();
        else if (const auto *s = dynamic_cast<const CSquarePrintStyle *>(shown))
            shownStyle = s->BorderStyle();
        else if (const auto *c = dynamic_cast<const CCirPrintStyle *>(shown))
            shownStyle = c->BorderStyle();
        // The refusal carries an empty message, unlike the one for a width out of range.
        if (shownStyle != kLineSolid)
            return Refused(QString());
        // The unrounded value is tested, so 20.5 is refused, while 1.9 passes and is stored as 1.
        if (val < 1 || val > 20)
            return Refused(kBorderWidthMessage);
        ForSelected(page->Lines(), [&](CLinePrintStyle &l) {
            // The selection may mix styles: only its solid lines, squares and arcs take the new
            // width, and the others keep theirs.
            if (l.BorderStyle() == kLineSolid)
                l.setBorderWidth(number);
        });
        ForSelected(page->Squares(), [&](CSquarePrintStyle &s) {
            if (s.BorderStyle() == kLineSolid)
                s.setBorderWidth(std::uint8_t(number));
        });
        ForSelected(page->Cirs(), [&](CCirPrintStyle &c) {
            if (c.BorderStyle() == kLineSolid)
                c.setBorderWidth(std::uint8_t(number));
        });
    } else if (code == u"ID0307") {
        ForSelected(page->Pics(), [&](CPicPrintStyle &p) { p.setBorderStyle(number); });
    } else if (code == u"ID0308") {
        ForSelected(page->Squares(), [&](CSquarePrintStyle &s) { s.setPattern(number); });
    } else if (code == u"ID0401") {
        ForSelected(page->Squares(), [&](CSquarePrintStyle &s) { s.setShape(std::int16_t(first)); });
    } else if (code == u"ID0702") {
        ForSelected(page->Pics(), [&](CPicPrintStyle &p) { p.setPicZoom(first); });
    } else if (code == u"ID0901") {
        const std::int32_t r = TwipsOf(val);
        bool outside = r <= 0;
        // A first pass only tests the selected arcs and a second one changes them, so one arc that
        // does not fit leaves all of them as they were.
        ForSelected(page->Cirs(), [&](const CCirPrintStyle &c) {
            // The arc's box is two radii wide and must end at least 50 twips before the right
            // edge. With the left at 1000 on a sheet 11907 wide, a radius of 5428 ends at 11856
            // and fits, while 5429 ends at 11858 and is refused. The 64-bit sum keeps a huge
            // radius from overflowing.
            if (std::int64_t(c.Left()) + 2 * std::int64_t(r) > sheet->SIZE().cx - 50)
                outside = true;
        });
        if (outside)
            return Refused(kOutsideSheetMessage);
        ForSelected(page->Cirs(), [&](CCirPrintStyle &c) {
            c.setRd(r);
            // The left and top stay fixed and the box grows to the right and downwards, so the
            // centre moves. A radius of 2 cm is 1134 twips and gives a box of 2268 by 2268, which
            // has to match the stored radius.
            c.setRight(c.Left() + 2 * r);
            c.setBottom(c.Top() + 2 * r);
        });
        change.ArcResized = true;
    } else if (code == u"ID0902" || code == u"ID0903") {
        const float radians = ArcAngleStored(val);
        ForSelected(page->Cirs(), [&](CCirPrintStyle &c) {
            if (code == u"ID0902")
                c.setStAn(radians);
            else
                c.setEdAn(radians);
        });
    } else {
        // Reached by codes without a branch above, among them the read-only rows and the picture
        // row.
        return Refused(kCannotChangeMessage);
    }
    // Resize hands its refusal back in change instead of returning from here, so the outcome has
    // to be tested before the layout is marked.
    if (change.ok())
        target.State->LayoutChanged = true;
    return change;
}

bool IsPropertyPictureFile(const QString &path)
{
    static const char *const kExtensions[] = {".BMP", ".ICO", ".WMF", ".EMF", ".JPG"};
    // Only the end of the name is compared, in any case: "a.jpg" passes and "a.jpeg" does not. The
    // content is tested later, in SetSelectionPicture.
    for (const char *ext : kExtensions)
        if (path.endsWith(QLatin1StringView(ext), Qt::CaseInsensitive))
            return true;
    return false;
}

// Puts one image file into every selected picture element. All the tests come before the first
// change, so false means that the page is as it was; true is also returned when no picture element
// is selected. Nothing here marks the layout changed, so that is left to the caller.
bool SetSelectionPicture(CDesignPage &page, const QString &path)
{
    if (!IsPropertyPictureFile(path))
        return false;
    QFile file(path);
    // The isFile test rejects a folder whose name happens to end like a picture.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The file is read and decoded once, and the result is given to every selected element.
    const auto picture = LabelPicture::FromBlock(file.readAll());
    if (!picture || !picture->IsValid())
        return false;
    ForSelected(page.Pics(), [&](CPicPrintStyle &p) {
        p.setPic(picture);
        // The scaling is reset with the picture, so a setting chosen for the previous image does
        // not carry over.
        p.setPicZoom(kPictureActualSize);
    });
    return true;
}

std::int32_t ColourRgb(int number)
{
    // A number outside the eight entries, negative ones included, gives 0, which is black.
    return number >= 0 && std::size_t(number) < kColourRgb.size() ? kColourRgb[std::size_t(number)] : 0;
}

int ColourNumber(std::int32_t rgb)
{
    // The search can start at 1 because black, entry 0, is also the answer for a colour that is
    // not in the table: 0xFF gives 1, while 0x123456 gives 0.
    for (std::size_t i = 1; i < kColourRgb.size(); ++i)
        if (kColourRgb[i] == rgb)
            return int(i);
    return 0;
}

} // namespace dt::label
