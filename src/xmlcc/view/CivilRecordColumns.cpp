// The column sets are tables by record category; an entry that cannot be read falls back to its
// position's default, so a damaged layout never hides the grid.
#include "xmlcc/view/CivilRecordColumns.h"

#include "common/Guideline.h"
#include "common/mdlValueRules.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <algorithm>
#include <initializer_list>

namespace dt::xmlcc::view {

namespace {

// A default width (pixels) holds its header's whole caption in the Japanese screen font (IPA Gothic
// at 9 points); a width the user drags is stored and taken instead.
struct ColumnDef
{
    // The id is what a stored layout entry names and what recordCells uses to pick the record's
    // field, so giving an id another meaning would change what layouts already saved show.
    int id;
    const char *header2;
    const char *header3;
    int width;
    // These two are only the defaults by version; once an entry is stored for a position, its own
    // visible part decides.
    bool visible2, visible3;
};
using ColumnSet = std::initializer_list<ColumnDef>;

// A list at namespace scope keeps its backing array for the whole run, which is why ColumnsOf can
// hand out references to these sets. Id 7 starts hidden in version 2 and shown in version 3.
const ColumnSet kDrawingColumns = {
    {0, "エラーメッセージ", "エラーメッセージ", 300, true, true},
    {1, "図面名", "図面名", 170, true, true},
    {2, "図面ファイル名", "図面ファイル名", 150, true, true},
    {3, "作成者名", "作成者名", 120, true, true},
    {4, "図面ファイル作成ソフトウェア名", "図面ファイル作成ソフトウェア名", 190, true, true},
    {5, "図面尺度", "縮尺", 70, true, true},
    {6, "図面番号", "図面番号", 70, true, true},
    {7, "場所情報", "対象工種-数値", 120, false, true},
};
const ColumnSet kMeetColumns = {
    {0, "エラーメッセージ", "エラーメッセージ", 300, true, true},
    {1, "シリアル番号", "シリアル番号", 80, true, true},
    {2, "打合せ簿種類", "打合せ簿種類", 120, true, true},
    {3, "打合せ簿名称", "打合せ簿名称", 150, true, true},
    {4, "管理区分", "管理区分", 100, true, true},
    {5, "打合せ簿番号", "関連資料", 80, true, false},
    {6, "作成者", "作成者", 200, true, true},
    {7, "提出先", "提出先", 120, true, true},
    {8, "発行日付", "発行日付", 120, true, true},
    {9, "受理日付", "受理日付", 120, true, true},
    {10, "完了日付", "完了日付", 120, true, true},
};
const ColumnSet kPlanColumns = {
    {0, "エラーメッセージ", "エラーメッセージ", 300, true, true},
    {1, "シリアル番号", "シリアル番号", 80, true, true},
    {2, "施工計画書名称", "施工計画書名称", 200, true, true},
};
const ColumnSet kFacilityColumns = {
    {0, "エラーメッセージ", "エラーメッセージ", 300, true, true},
    {1, "シリアル番号", "シリアル番号", 80, true, true},
    {2, "設備図書名称", "設備図書名称", 200, true, true},
};
// The others differ by version in their ids' meaning as well: documents (2), sub-folders (3).
const ColumnSet kOthrs2Columns = {
    {0, "エラーメッセージ", "", 300, true, true},
    {1, "シリアル番号", "", 80, true, true},
    {2, "資料名", "", 150, true, true},
    {3, "その他資料種類", "", 95, true, true},
};
// The version 2 captions are blank because ColumnsOf picks this set for version 3 alone;
// kOthrs2Columns mirrors that.
const ColumnSet kOthrs3Columns = {
    {0, "", "エラーメッセージ", 300, true, true},
    {1, "", "その他サブフォルダ名", 150, true, true},
    {2, "", "その他サブフォルダ日本語名", 200, true, true},
    {3, "", "その他資料情報", 150, true, true},
};
const ColumnSet kNoColumns = {};

// Only the others category changes its set with the version. The rest share one set, and the
// callers choose caption and visibility by version. Photos and unknown categories get the empty
// set, hence no entries to read.
const ColumnSet &ColumnsOf(int category, int version)
{
    switch (category) {
    case kRecordDrawings:
    case kRecordDrawingF: return kDrawingColumns;
    case kRecordMeet: return kMeetColumns;
    case kRecordPlan: return kPlanColumns;
    case kRecordOthrs: return version == 3 ? kOthrs3Columns : kOthrs2Columns;
    case kRecordFacility: return kFacilityColumns;
    default: return kNoColumns;
    }
}

// Indexed by record category, so the order must follow the kRecord constants; ColumnEntryName lets
// only 1 to 7 through to this array.
const char *const kPrefixes[] = {"", "DSCol", "MECol", "PLCol", "DFCol", "PHCol", "OTCol", "FCCol"};

} // namespace

int RecordCategoryOfTag(int tag)
{
    return IsRecordTag(tag) ? CategoryOfTag(tag) - 1 : 0;
}

int ColumnVersion(int recordCategory, const StandardCodes &codes)
{
    // Each drawing category looks at its own code, where 5 to 8 give version 3 and 4 or 9 give 2.
    // Meetings, plans and others follow the family of the index code.
    switch (recordCategory) {
    case kRecordDrawings: return codes.DrawingS >= 5 && codes.DrawingS <= 8 ? 3 : 2;
    case kRecordDrawingF: return codes.DrawingF >= 5 && codes.DrawingF <= 8 ? 3 : 2;
    case kRecordFacility: return Guideline::OfIndexC(codes.IndexC).IsElectricEdition03() ? 3 : 2;
    default: return IndexFamily(codes.IndexC) == Family::F03 ? 3 : 2;
    }
}

QString ColumnEntryName(int recordCategory, int version, int position)
{
    if (recordCategory < 1 || recordCategory > 7)
        return QString();
    // Category 2, version 3, position 4 gives "MECol3_4". The position is the place in the layout,
    // not the column id.
    return QLatin1String(kPrefixes[recordCategory]) + QString::number(version) + u'_' + QString::number(position);
}

QStringList DefaultColumnEntries(int recordCategory, int version)
{
    QStringList entries;
    // Drawing id 7 becomes "7#VisibleFalse#120" in version 2 and "7#VisibleTrue#120" in version 3.
    for (const ColumnDef &def : ColumnsOf(recordCategory, version))
        entries << ColumnEntry{def.id, version == 3 ? def.visible3 : def.visible2, QString::number(def.width)}.text();
    return entries;
}

QString ColumnHeader(int recordCategory, int version, int id)
{
    // Answered before the table is searched, so the message column has its caption even in a
    // category without a column set.
    if (id == 0)
        return QStringLiteral("エラーメッセージ");
    for (const ColumnDef &def : ColumnsOf(recordCategory, version))
        if (def.id == id)
            return QString::fromUtf8(version == 3 ? def.header3 : def.header2);
    return QString();
}

int BoundColumnWidth(int pixels) { return std::clamp(pixels, 10, 999); }

// The bounds apply here and not in ParseColumnEntry, so text() writes back the width as it was
// read. A stored 5 is shown as 10 and 1200 as 999.
int ColumnEntry::width() const { return BoundColumnWidth(ValLong(widthText)); }

ColumnEntry ParseColumnEntry(const QString &entry)
{
    // value() yields an empty string for a part that is not there, so an entry with too few '#' is
    // parsed as hidden and without a width instead of failing.
    const QStringList parts = entry.split(u'#');
    ColumnEntry parsed;
    parsed.id = ValLong(parts.value(0));
    parsed.visible = parts.value(1) == u"VisibleTrue";
    parsed.widthText = parts.value(2);
    return parsed;
}

QStringList ReadColumnEntries(int recordCategory, int version)
{
    // The default list also fixes how many positions are read; each default then serves as the
    // fallback for its own position.
    QStringList entries = DefaultColumnEntries(recordCategory, version);
    for (int position = 0; position < entries.size(); ++position) {
        const QVariant stored = GetCheckSetting(kCheckSection, ColumnEntryName(recordCategory, version, position),
                                                entries[position]);
        entries[position] = stored.toString();
    }
    return entries;
}

void WriteColumnEntries(int recordCategory, int version, const QStringList &entries)
{
    for (int position = 0; position < entries.size(); ++position)
        SaveCheckSetting(kCheckSection, ColumnEntryName(recordCategory, version, position), entries[position]);
}

std::vector<RecordColumn> BuildRecordColumns(int recordCategory, int version, const QStringList &entries)
{
    std::vector<RecordColumn> columns;
    // The order of the entries is the order on screen, whatever their ids. An entry with an id the
    // category lacks still makes a column if visible, with an empty header.
    for (const QString &text : entries) {
        const ColumnEntry entry = ParseColumnEntry(text);
        if (entry.visible)
            columns.push_back({entry.id, ColumnHeader(recordCategory, version, entry.id), entry.width()});
    }
    return columns;
}

int ErrorListWidth(int column)
{
    const int fallback = column == 1 ? 200 : 300;
    bool ok = true;
    const std::int32_t value = GetCheckSettingLong(kCheckSection, column == 1 ? QStringLiteral("ColWidth1")
                                                                              : QStringLiteral("ColWidth2"),
                                                   fallback, &ok);
    // Zero and negative widths count as unreadable, so the list cannot open with a column of no
    // width.
    return ok && value > 0 ? value : fallback;
}

void SetErrorListWidth(int column, int pixels)
{
    SaveCheckSetting(kCheckSection, column == 1 ? QStringLiteral("ColWidth1") : QStringLiteral("ColWidth2"), pixels);
}

} // namespace dt::xmlcc::view
