// Texts of the drawing grid that are not plain fields: the target kind of work as number and name,
// and the drawing's latitude/longitude, plane-coordinate and added-layer rows as one line each.
#include "categories/mdlRuleDrawing.h"

#include "categories/mdlRuleCommon.h"
#include "categories/mdlSubListDB.h"
#include "common/basErrTrap.h"
#include "database/mdlDTDB.h"

#include <span>

namespace dt {

namespace {

// Turns the number of a kind of work into a display text and a drawing's linked rows into
// multi-line cell texts. Each standard has its own fixed table of numbers and names; koshuText
// searches that table first and then the entries added to the project. The coordinate and layer
// functions differ only in the linked table and the line format they give to joinedLines. Nothing
// is written here, and a failed read of project data ends in a shorter or empty text instead of an
// error.
struct Koshu
{
    const char16_t *number;
    const char16_t *name;
};

// Used for standard codes 2 and 5. The numbers are text and keep their leading zeros, as the
// lookup compares whole strings.
constexpr Koshu kCivil[] = {
    {u"001", u"道路"}, {u"002", u"歩道"}, {u"003", u"平面交差点"}, {u"004", u"立体交差"}, {u"005", u"道路休憩施設"},
    {u"006", u"一般構造物"}, {u"007", u"地下横断歩道等"}, {u"008", u"共同溝"}, {u"009", u"電線共同溝"},
    {u"010", u"地下駐車場"}, {u"011", u"山岳トンネル"}, {u"012", u"シールドトンネル（立坑）"}, {u"013", u"開削トンネル"},
    {u"014", u"橋梁"}, {u"015", u"護岸"}, {u"016", u"樋門・樋管、堰、水門、排水機場"}, {u"017", u"床止め"},
    {u"018", u"堤防、護岸、緩傾斜堤、胸壁"}, {u"019", u"突堤"}, {u"020", u"離岸堤、人工リーフ、消波堤"},
    {u"021", u"高潮・津波防波堤"}, {u"022", u"人工岬"}, {u"023", u"人工海浜"}, {u"024", u"付帯設備"},
    {u"025", u"砂防ダム及び床固工"}, {u"026", u"流路工"}, {u"027", u"土石流対策工及び流木対策工"}, {u"028", u"護岸工"},
    {u"029", u"山腹工"}, {u"030", u"重力式コンクリートダム"}, {u"031", u"ゾーン型フィルダム"}, {u"032", u"宅地開発"},
    {u"033", u"公園（基盤整備）"}, {u"034", u"下水道（管路）"}, {u"035", u"地質"},
};

// Used for codes 3 and 6. Its numbers overlap the civil ones: "001" is a different kind of work
// here, so a number means nothing without its standard.
constexpr Koshu kElectric[] = {
    {u"001", u"特高受変電施設詳細設計"}, {u"002", u"トンネル防災施設詳細設計"},
    {u"003", u"道路、交差点、橋梁照明施設詳細設計"}, {u"004", u"共同溝電気施設詳細設計"},
    {u"005", u"配電線路経路等詳細設計"}, {u"006", u"単信無線施設詳細設計"}, {u"007", u"テレメータ・警報施設詳細設計"},
    {u"008", u"多重無線施設詳細設計"}, {u"009", u"光ケーブル経路詳細設計"}, {u"010", u"反射板上部工詳細設計"},
    {u"011", u"反射板基礎工詳細設計"}, {u"012", u"鉄塔詳細設計"}, {u"013", u"ラジオ再放送設備詳細設計"},
    {u"014", u"CCTV 設備詳細設計"}, {u"015", u"道路情報システム詳細設計"}, {u"016", u"河川情報システム詳細設計"},
    {u"017", u"地震計ネットワークシステム詳細設計"}, {u"018", u"土砂災害情報システム詳細設計"},
    {u"019", u"画像情報システム詳細設計"}, {u"020", u"建設フォトメールシステム詳細設計"},
    {u"021", u"ヘリコプタ画像伝送システム詳細設計"}, {u"022", u"ネットワークシステム詳細設計"},
    {u"023", u"河川管理施設管理システム詳細設計"}, {u"024", u"レーダ雨（雪）量計システム詳細設計"}, {u"025", u"地質"},
};

// Used for code 7; the only table here that counts from 501.
constexpr Koshu kAgri[] = {
    {u"501", u"頭首工・ポンプ場"}, {u"502", u"用水路(開水路)"}, {u"503", u"水路トンネル"}, {u"504", u"排水路"},
    {u"505", u"パイプライン"}, {u"506", u"農道"}, {u"507", u"農道橋"}, {u"508", u"ほ場整備"}, {u"509", u"地すべり"},
    {u"510", u"ため池改修"}, {u"511", u"地質"},
};

constexpr Koshu kAgriElectric[] = {
    {u"001", u"特別高圧受変電設備詳細設計"}, {u"002", u"高圧受変電・配電設備詳細設計"},
    {u"003", u"配電線路経路等詳細設計"}, {u"004", u"水管理システム詳細設計"}, {u"005", u"単信無線設備詳細設計"},
    {u"006", u"雨水テレメータ・警報警報設備詳細設計"}, {u"007", u"CCTV 設備詳細設計"}, {u"008", u"鉄塔詳細設計"},
    {u"009", u"光ケーブル経路詳細設計"}, {u"010", u"地質"},
};

// Gives number, two blanks and name, so "014" in the civil table becomes "014  橋梁". A number found
// in neither list gives an empty text.
QString koshuText(std::span<const Koshu> list, int folderType, const QString &number)
{
    QString name;
    for (const Koshu &k : list) {
        // An exact match, so a number stored with blanks around it is not found here, although the
        // result is shown trimmed.
        if (number == QString::fromUtf16(k.number)) {
            name = QString::fromUtf16(k.name);
            break;
        }
    }
    // The added entries are asked only when the fixed table has no name, so they cannot replace a
    // standard one. This comparison ignores case.
    if (name.isEmpty()) {
        Ignoring([&] {
            for (const StoredListRow &added : ReadAddedKoshu(folderType)) {
                if (added.values.value(0).compare(number, Qt::CaseInsensitive) == 0) {
                    name = added.values.value(1);
                    break;
                }
            }
        });
    }
    return name.isEmpty() ? QString() : number.trimmed() + QStringLiteral("  ") + name;
}

// One line per row the drawing owns in the table, in stored order.
QString joinedLines(const LinkedListTable &table, std::int32_t id, const std::function<QString(const QStringList &)> &line)
{
    QStringList lines;
    // An error ends the reading, and the cell shows the lines gathered until then.
    Ignoring([&] {
        for (const StoredListRow &row : ReadLinkedRows(table, id))
            lines << line(row.values);
    });
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// Lists the fixed entries only, without those added to the project, and also serves codes 2 and 3,
// for which the grid has no such row. Other codes give an empty list.
std::vector<std::pair<QString, QString>> GetStandardKoshuList(std::int32_t standardCode)
{
    // Only refers to one of the constant tables; the texts returned are copies of their own.
    std::span<const Koshu> list;
    switch (standardCode) {
    case 2:
    case 5: list = kCivil; break;
    case 3:
    case 6: list = kElectric; break;
    case 7: list = kAgri; break;
    case 8: list = kAgriElectric; break;
    default: break;
    }
    std::vector<std::pair<QString, QString>> entries;
    for (const Koshu &k : list)
        entries.emplace_back(QString::fromUtf16(k.number), QString::fromUtf16(k.name));
    return entries;
}

QString GetCivilKoshuText(int folderType, const QString &number) { return koshuText(kCivil, folderType, number); }
QString GetElectricKoshuText(int folderType, const QString &number) { return koshuText(kElectric, folderType, number); }
QString GetAgriKoshuText(int folderType, const QString &number) { return koshuText(kAgri, folderType, number); }
QString GetAgriElectricKoshuText(int folderType, const QString &number)
{
    return koshuText(kAgriElectric, folderType, number);
}

QString GetDrawingCoordinateBLText(int folderType, std::int32_t id)
{
    // value() gives an empty string for a missing column, so a short row still shows its labels.
    return joinedLines(DrawingCoordinateBLTable(folderType), id, [](const QStringList &v) {
        return QStringLiteral("緯度: ") + FormatLatLongDMS(v.value(0)) + QStringLiteral(",  経度: ") + FormatLatLongDMS(v.value(1));
    });
}

QString GetDrawingCoordinateXYText(int folderType, std::int32_t id)
{
    // Columns 0, 1 and 2 of the linked row must be zone number, X and Y, as only their position
    // tells them apart.
    return joinedLines(DrawingCoordinateXYTable(folderType), id, [](const QStringList &v) {
        return QStringLiteral("系番号: ") + v.value(0) + QStringLiteral(", X 座標: ") + v.value(1) + QStringLiteral(", Y 座標: ") +
               v.value(2);
    });
}

QString GetDrawingLayerText(int folderType, std::int32_t id)
{
    // Expects the layer's name in column 0 and its summary in column 1.
    return joinedLines(DrawingLayerTable(folderType), id, [](const QStringList &v) {
        return QStringLiteral("レイヤ名: ") + v.value(0) + QStringLiteral(", 概要: ") + v.value(1);
    });
}

} // namespace dt
