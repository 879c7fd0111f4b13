// Codes that were never given out (3 of the guidelines, 4 of the CAD standards) are absent from
// the tables and come back empty like any unknown code.
#include "common/mdlStandardVersion.h"

#include <cstddef>


namespace dt {

namespace {

// Translates a numeric edition code into its title through three separate tables and one shared
// linear search. Each public function binds the search to its own table, so a code means something
// only together with its kind: code 1 names a different document in each table. Row order does not
// affect the result, but a code must occur once per table, since the first match wins.
struct Title
{
    // Stored in projects, so an existing number must keep its title; a new edition takes a new
    // code.
    long code;
    const char16_t *text;
};

// Some titles here also stand in the photo table under other codes: the edition with code 8 here
// has code 1 there.
constexpr Title kDeliveryGuidelines[] = {
    {1, u"工事完成図書の電子納品要領(案) 平成13年8月 国土交通省"},
    {2, u"工事完成図書の電子納品要領(案) 電気通信設備編 平成15年7月 国土交通省"},
    {4, u"工事記録写真等撮影要領(工事編) 平成14年12月 日本道路公団"},
    {5, u"工事記録写真等撮影要領(施設編) 平成16年4月 日本道路公団"},
    {6, u"工事完成図書の電子納品要領(案) 平成16年6月 国土交通省"},
    {7, u"工事完成図書の電子納品要領(案) 電気通信設備編 平成16年6月 国土交通省"},
    {8, u"デジタル写真管理情報基準(案) 平成11年8月 国土交通省"},
    {9, u"デジタル写真管理情報基準(案) 平成14年7月 国土交通省"},
    {10, u"工事完成図書の電子納品要領(案) 平成17年4月 農林水産省"},
    {11, u"工事完成図書の電子納品要領(案) 電気通信設備編 平成17年4月 農林水産省"},
    {12, u"工事写真の撮り方 (改訂第2版) 建築編 公共建築協会"},
    {13, u"工事写真の撮り方 (改訂第2版) 建築設備編 公共建築協会"},
    {14, u"営繕工事電子納品要領(案) 平成14年11月 国土交通省"},
    {15, u"工事記録写真等撮影要領 平成18年7月 東・中・西日本高速道路(株)"},
};

// Codes 6 and 11 differ only in the note on the errata, so both rows are needed to tell the
// editions apart.
constexpr Title kPhotoStandards[] = {
    {1, u"デジタル写真管理情報基準(案) 平成11年8月 国土交通省"},
    {2, u"デジタル写真管理情報基準(案) 平成14年7月 国土交通省"},
    {3, u"工事記録写真等撮影要領(工事編) 平成14年12月 日本道路公団"},
    {4, u"工事記録写真等撮影要領(施設編) 平成16年4月 日本道路公団"},
    {5, u"デジタル写真管理情報基準(案) 平成16年6月 国土交通省"},
    {6, u"電子化写真データの作成要領(案) 平成17年4月 農林水産省"},
    {7, u"工事写真の撮り方 (改訂第2版) 建築編 公共建築協会"},
    {8, u"工事写真の撮り方 (改訂第2版) 建築設備編 公共建築協会"},
    {9, u"デジタル写真管理情報基準(案) 平成18年1月 国土交通省"},
    {10, u"工事記録写真等撮影要領 平成18年7月 東・中・西日本高速道路(株)"},
    {11, u"電子化写真データの作成要領(案) 平成17年4月(平成18年4月正誤表対応版) 農林水産省"},
};

constexpr Title kCadStandards[] = {
    {1, u"CAD製図基準(案) 平成14年7月 国土交通省"},
    {2, u"CAD製図基準(案) 平成15年7月 国土交通省"},
    {3, u"CAD製図基準(案) 電気通信設備編 平成15年7月 国土交通省"},
    {5, u"CAD製図基準(案) 平成16年6月 国土交通省"},
    {6, u"CAD製図基準(案) 電気通信設備編 平成16年6月 国土交通省"},
    {7, u"電子化図面データの作成要領(案) 平成17年4月 農林水産省"},
    {8, u"電子化図面データの作成要領(案) 電気通信設備編 平成17年4月 農林水産省"},
    {9, u"建築CAD図面作成要領(案) 平成14年11月 国土交通省大臣官房官庁営繕部"},
};

// The array is taken by reference so that its length is deduced; adding a row needs no count to be
// updated.
template <std::size_t N>
QString lookUp(const Title (&table)[N], long code)
{
    for (const Title &t : table)
        if (t.code == code)
            return QString::fromUtf16(t.text);
    return {};
}

} // namespace

QString GetDeliveryGuidelineName(long code) { return lookUp(kDeliveryGuidelines, code); }
QString GetPhotoStandardName(long code) { return lookUp(kPhotoStandards, code); }
QString GetCadStandardName(long code) { return lookUp(kCadStandards, code); }

} // namespace dt
