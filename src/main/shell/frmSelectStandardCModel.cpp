// The guideline tables of the applied-standards dialog. Item texts are shown to the user exactly
// as the guidelines are titled, so they are data here, not built from parts.
#include "shell/frmSelectStandardCModel.h"


namespace dt {

// The codes are what the project's record holds, so they must not be renumbered. The order is only
// that of the display: 6 stands before 2.
QList<StandardChoice> IndexStandardChoices()
{
    return {
        {1, QStringLiteral("工事完成図書の電子納品要領(案) 平成13年8月 国土交通省")},
        {6, QStringLiteral("工事完成図書の電子納品要領(案) 平成16年6月 国土交通省")},
        {2, QStringLiteral("工事完成図書の電子納品要領(案) 電気通信設備編 平成15年7月 国土交通省")},
        {7, QStringLiteral("工事完成図書の電子納品要領(案) 電気通信設備編 平成16年6月 国土交通省")},
        {14, QStringLiteral("営繕工事電子納品要領(案) 平成14年11月 国土交通省")},
        {10, QStringLiteral("工事完成図書の電子納品要領(案) 平成17年4月 農林水産省")},
        {11, QStringLiteral("工事完成図書の電子納品要領(案) 電気通信設備編 平成17年4月 農林水産省")},
    };
}

// One list for both civil drawing boxes, 発注図 and 完成図.
QList<StandardChoice> DrawingStandardChoices()
{
    return {
        {2, QStringLiteral("CAD製図基準(案) 平成15年7月 国土交通省")},
        {5, QStringLiteral("CAD製図基準(案) 平成16年6月 国土交通省")},
        {3, QStringLiteral("CAD製図基準(案) 電気通信設備編 平成15年7月 国土交通省")},
        {6, QStringLiteral("CAD製図基準(案) 電気通信設備編 平成16年6月 国土交通省")},
        {7, QStringLiteral("電子化図面データの作成要領(案) 平成17年4月 農林水産省")},
        {8, QStringLiteral("電子化図面データの作成要領(案) 電気通信設備編 平成17年4月 農林水産省")},
    };
}

QList<StandardChoice> PhotoStandardChoices()
{
    return {
        {2, QStringLiteral("デジタル写真管理情報基準(案) 平成14年7月 国土交通省")},
        {5, QStringLiteral("デジタル写真管理情報基準(案) 平成16年6月 国土交通省")},
        {9, QStringLiteral("デジタル写真管理情報基準(案) 平成18年1月 国土交通省")},
        {11, QStringLiteral("電子化写真データの作成要領(案) 平成17年4月(平成18年4月正誤表対応版) 農林水産省")},
        {6, QStringLiteral("電子化写真データの作成要領(案) 平成17年4月 農林水産省")},
        {7, QStringLiteral("工事写真の撮り方 (改訂第2版) 建築編 公共建築協会")},
        {8, QStringLiteral("工事写真の撮り方 (改訂第2版) 建築設備編 公共建築協会")},
    };
}

QList<StandardChoice> BuildingDrawingSChoices()
{
    // Code 0 is a real item here, so the box counts as chosen although its text says there is no
    // standard.
    return {{0, QStringLiteral("(なし)")}};
}

QList<StandardChoice> BuildingDrawingFChoices()
{
    return {{9, QStringLiteral("建築CAD図面作成要領(案) 平成14年11月 国土交通省大臣官房官庁営繕部")}};
}

StandardTypes DefaultStandardTypes(int defRuleIndexC, const StandardTypes &kept)
{
    // The photo code stands before the drawing codes. Row {10, 10, 6, 7, 7} therefore means index
    // 10, photo 6 and both drawings 7.
    struct Row { int rule, index, photo, drawingS, drawingF; };
    static constexpr Row kRows[] = {
        {1, 1, 2, 2, 2},   {2, 2, 2, 3, 3},   {6, 6, 9, 5, 5},    {7, 7, 9, 6, 6},
        {10, 10, 6, 7, 7}, {11, 11, 6, 8, 8}, {14, 14, 7, 0, 9},
    };
    // Used when no row has the rule: 3, for example, gives index 6 with photo 5 and drawings 5 and
    // 5. Rule 6 has its own row and gives photo 9.
    Row row{0, 6, 5, 5, 5};
    for (const Row &r : kRows)
        if (r.rule == defRuleIndexC)
            row = r;
    // Copied first, so that the entries not named below keep what the project had.
    StandardTypes record = kept;
    record[standard::IndexC] = row.index;
    record[standard::Photo] = row.photo;
    record[standard::DrawingS] = row.drawingS;
    record[standard::DrawingF] = row.drawingF;
    return record;
}

} // namespace dt
