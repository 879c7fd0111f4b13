// The items of the label data and their printed texts, the defaults of a new layout, and the two
// ways the label follows the project database. A refresh works on a copy and puts it in place only
// when every value it needed was there: a project table that lacks a column leaves the label as it
// was and says which column, instead of stopping half-way.
#include "label/model/LabelProjectData.h"

#include "common/Guideline.h"
#include "label/model/DesignerState.h"
#include "label/model/JapaneseEra.h"
#include "common/mdlValueRules.h"

#include <array>

namespace dt::label {

namespace {

// The names are kept as plain UTF-8 literals, so the tables below can be constexpr; NameOf makes
// the QString when a name is asked for.
struct ItemNames
{
    const char *construction;
    const char *designWork; // nullptr: the same as construction
};

// The position in this table is the group number shNo that a data box stores, so reordering the
// rows would make existing boxes point at another group.
constexpr std::array<ItemNames, kDataGroupCount> kGroups = {{
    {"工事件名等", "業務情報"},
    {"発注者/請負者", "発注者・請負者情報"},
    {"ディスクラベル", "ウイルスチェック情報"},
    {"予備", "その他"},
}};

// The position is the item number dtNo and has to agree with the cases of ProjectItemText: row 7,
// the start date in era form, is the text that case 7 formats. DataItemCount takes the number of
// items from this table's size.
constexpr std::array<ItemNames, 13> kProjectItems = {{
    {"発注年度", nullptr},
    {"工事番号", "TECRIS番号"},
    {"路線水系名等", nullptr},
    {"工事名称", "業務名称"},
    {"工事箇所", "設計書コード"},
    {"施工箇所:住所コード", nullptr},
    {"施工箇所:住所", nullptr},
    {"工期開始日:年月日(平成15年1月1日)", "履行期間-着手:年月日(平成15年1月1日)"},
    {"工期開始日:年月日(2003年1月1日)", "履行期間-着手:年月日(2003年1月1日)"},
    {"工期開始日:年月日(2003/1/1)", "履行期間-着手:年月日(2003/1/1)"},
    {"工期終了日:年月日(平成15年1月1日)", "履行期間-完了:年月日(平成15年1月1日)"},
    {"工期終了日:年月日(2003年1月1日)", "履行期間-完了:年月日(2003年1月1日)"},
    {"工期終了日:年月日(2003/9/1)", "履行期間-完了:年月日(2003/9/1)"},
}};

// Runs parallel to OrdererItems and kOrdererColumns: entry i of each of the three stands for the
// same item, so an insertion or a move has to be made in all three.
constexpr std::array<ItemNames, 11> kOrdererItems = {{
    {"発注者コード", nullptr},
    {"発注者大分類", nullptr},
    {"発注者中分類", nullptr},
    {"発注者小分類", nullptr},
    {"発注者名", nullptr},
    {"担当者名", nullptr},
    {"E-Mail", nullptr},
    {"発注者備考", nullptr},
    {"請負者コード", "受注者コード"},
    {"請負者名", "受注者名"},
    {"請負者備考", "受注者備考"},
}};

// The position is the dtNo that DiscItemText switches on; the two change together.
constexpr std::array<ItemNames, 11> kDiscItems = {{
    {"作成年月日:年月(平成15年1月)", nullptr},
    {"作成年月日:年月(2003年1月)", nullptr},
    {"作成年月日:年月(2003/1)", nullptr},
    {"ページ", nullptr},
    {"総ページ数", nullptr},
    {"ウイルス対策ソフト", nullptr},
    {"ウイルス定義", nullptr},
    {"チェック年月日:年月日(平成15年1月1日)", nullptr},
    {"チェック年月日:年月日(2003年1月1日)", nullptr},
    {"チェック年月日:年月日(2003/1/1)", nullptr},
    {"フォーマット形式", nullptr},
}};

// A missing design-work name falls back to the construction one, so 発注年度 reads the same in both
// modes while 工事名称 becomes 業務名称.
QString NameOf(const ItemNames &names, bool designWork)
{
    return QString::fromUtf8(designWork && names.designWork ? names.designWork : names.construction);
}

const QString kEraDay = QStringLiteral("ggge年m月d日");
const QString kYearDay = QStringLiteral("yyyy年m月d日");
const QString kSlashDay = QStringLiteral("yyyy/m/d");

// The index is in the array's own numbering, which starts at LowerBound: with a lower bound of 1,
// index 1 is position 0 and index 0 is outside. The subtraction is done in 64 bits because the
// bound is kept as the file held it, and an extreme value could overflow 32 bits.
bool HasArrayItem(const TextArray &array, std::int32_t index)
{
    const qint64 at = qint64(index) - array.LowerBound;
    return at >= 0 && at < array.Items.size();
}

// A row outside the array gives an empty text, the same as a row that holds one; a caller that
// must tell them apart asks HasArrayItem first.
QString ArrayItem(const TextArray &array, std::int32_t index)
{
    return HasArrayItem(array, index) ? array.Items.at(qsizetype(qint64(index) - array.LowerBound)) : QString();
}

QString ProjectItemText(const LabelProjectData &data, std::int32_t dtNo, std::int32_t startRow)
{
    const ProjectRecord &p = data.Project;
    switch (dtNo) {
    case 0: return p.KojiNendo.Text;
    case 1: return p.KojiNo.Text;
    case 2: return p.KojiRosen.Text;
    case 3: return p.KojiName.Text;
    case 4: return p.KojiPlace.Text;
    // startRow counts from 1 while an array we write starts at 0, so row 1 reads index 0, and row
    // 0 becomes -1 and prints nothing.
    case 5: return ArrayItem(p.KojiAddress.Codes, startRow - 1);
    case 6: return ArrayItem(p.KojiAddress.Names, startRow - 1);
    case 7: return FormatStoredDate(p.KojiBegin.Text, kEraDay);
    case 8: return FormatStoredDate(p.KojiBegin.Text, kYearDay);
    case 9: return FormatStoredDate(p.KojiBegin.Text, kSlashDay);
    case 10: return FormatStoredDate(p.KojiEnd.Text, kEraDay);
    case 11: return FormatStoredDate(p.KojiEnd.Text, kYearDay);
    case 12: return FormatStoredDate(p.KojiEnd.Text, kSlashDay);
    }
    return {};
}

// The orderer items in their order, for walking them.
std::array<ProjectItem *, 11> OrdererItems(OrdererRecord &o)
{
    // The pointers lead into the caller's record and are good only while that record stays where
    // it is. The order is that of kOrdererItems and kOrdererColumns.
    return {&o.OrderCode, &o.OrderL, &o.OrderM, &o.OrderS, &o.OrderLbl, &o.OrderChargeName, &o.OrderChargeEmail,
            &o.OrderNote, &o.CompCode, &o.CompName, &o.CompNote};
}
// The project column each orderer item follows.
constexpr std::array<const char *, 11> kOrdererColumns = {"OrderCode", "OrderName1", "OrderName2", "OrderName3",
                                                          "GyomuOrderName", "OrderChargeName", "OrderChargeEmail",
                                                          "OrderNote", "CompCode", "CompName", "CompNote"};

QString OrdererItemText(const LabelProjectData &data, std::int32_t dtNo)
{
    // Checked before the number is used as an array index; the 11 is the size of the array
    // OrdererItems returns.
    if (dtNo < 0 || dtNo >= 11)
        return {};
    // OrdererItems hands out writable pointers and so needs a record that is not const. The text
    // is returned by value, so it outlives this local copy.
    OrdererRecord copy = data.Orderer;
    return OrdererItems(copy)[size_t(dtNo)]->Text;
}

QString DiscItemText(const LabelProjectData &data, std::int32_t dtNo, std::int32_t page)
{
    const DiscRecord &d = data.Disc;
    switch (dtNo) {
    case 0: return FormatStoredDate(d.CreateDate, QStringLiteral("ggge年m月"));
    case 1: return FormatStoredDate(d.CreateDate, QStringLiteral("yyyy年m月"));
    case 2: return FormatStoredDate(d.CreateDate, QStringLiteral("yyyy/m"));
    // The number of the page being drawn comes from the caller; the total in the next case is
    // stored text, printed as it was entered.
    case 3: return QString::number(page);
    case 4: return d.Page;
    case 5: return d.VirusSoft;
    case 6: return d.VirusDef;
    case 7: return FormatStoredDate(d.CheckDate, kEraDay);
    case 8: return FormatStoredDate(d.CheckDate, kYearDay);
    case 9: return FormatStoredDate(d.CheckDate, kSlashDay);
    case 10: return d.Format;
    }
    return {};
}

// Collects the columns a refresh reads; the first one the table lacks ends it.
class ColumnReader
{
public:
    explicit ColumnReader(const LabelProjectSource &source) : source_(source) {}
    // Gives the column's text, or an empty one when the table lacks the column. Reading goes on
    // after a miss, so the caller has to ask Failed() before it puts any of the values in place.
    QString operator()(const char *name)
    {
        const QString column = QString::fromLatin1(name);
        if (const auto value = source_.Column(column))
            return *value;
        // The first missing column is kept for the message; later misses do not replace it.
        if (missing_.isEmpty())
            missing_ = column;
        return {};
    }
    bool Failed() const { return !missing_.isEmpty(); }
    QString Message(bool designWork) const
    {
        // The three texts go in with a single arg call, so a percent sign inside the table or
        // column name is not taken for another place marker.
        return QStringLiteral("%1を工事データベースから読み込めませんでした。\r\nテーブル %2 に列 %3 がありません。")
            .arg(designWork ? QStringLiteral("業務情報") : QStringLiteral("工事情報"), source_.Table, missing_);
    }

private:
    // Held by reference: the source has to outlive the reader.
    const LabelProjectSource &source_;
    QString missing_;
};

// The orderer code the project names: the ministry's own code when the project does not use the
// CORINS code under the agriculture ministry's editions, the TECRIS code for design work, else CORINS.
QString OrdererCode(const LabelProjectSource &source, ColumnReader &read)
{
    // Read for every edition before the choice is made, so a table without this column fails the
    // refresh whenever the orderer code is looked up.
    const bool useCorins = Val(read("UseKKOrderCode")) != 0;
    const Guideline &standards = source.Standards;
    // This test has to come before the design-work one: agricultural design work without the
    // CORINS code takes NNOrderCode and does not get as far as GyomuOrderCode.
    if (!useCorins && (standards.IsAgricultural() || standards.IsAgriculturalDesignWork()))
        return read("NNOrderCode");
    if (!standards.HasNoIndexD())
        return read("GyomuOrderCode");
    return read("OrderCode");
}

// An unlinked item keeps its text and its column is not even read, so a table lacking that column
// does not fail the refresh on its account.
void TakeIfLinked(ProjectItem &item, ColumnReader &read, const char *column)
{
    if (item.Linked())
        item.Text = read(column);
}

// Stands in for a project row that does not exist: for 5 March 2024 the linked year becomes "2024"
// and both linked dates "20240305", the compact form FormatStoredDate expects. Other linked items
// keep their texts.
void TakeTodayDefaults(LabelProjectData &data, const QDate &today)
{
    ProjectRecord &p = data.Project;
    if (p.KojiNendo.Linked())
        p.KojiNendo.Text = today.toString(QStringLiteral("yyyy"));
    if (p.KojiBegin.Linked())
        p.KojiBegin.Text = today.toString(QStringLiteral("yyyyMMdd"));
    if (p.KojiEnd.Linked())
        p.KojiEnd.Text = today.toString(QStringLiteral("yyyyMMdd"));
}

bool DesignWorkShowType(std::int32_t showType) { return showType == kShowTypeDesignWork; }

} // namespace

int DataItemCount(std::int32_t shNo)
{
    switch (shNo) {
    case 0: return int(kProjectItems.size());
    case 1: return int(kOrdererItems.size());
    case 2: return int(kDiscItems.size());
    // The size of DiscRecord::KojiReserve; GetDataItemText checks against the same number.
    case 3: return 10;
    }
    return 0;
}

QString DataGroupName(std::int32_t shNo, bool designWork)
{
    if (shNo < 0 || shNo >= kDataGroupCount)
        return {};
    return NameOf(kGroups[size_t(shNo)], designWork);
}

QString DataItemName(std::int32_t shNo, std::int32_t dtNo, bool designWork)
{
    // An unknown group has a count of 0, so this one test turns away a bad group as well as a bad
    // item before a table is indexed.
    if (dtNo < 0 || dtNo >= DataItemCount(shNo))
        return {};
    switch (shNo) {
    case 0: return NameOf(kProjectItems[size_t(dtNo)], designWork);
    case 1: return NameOf(kOrdererItems[size_t(dtNo)], designWork);
    case 2: return NameOf(kDiscItems[size_t(dtNo)], designWork);
    // The stored number starts at 0 and the shown one at 1: dtNo 0 is 予備1.
    case 3: return QStringLiteral("予備%1").arg(dtNo + 1);
    }
    return {};
}

QString FormatStoredDate(const QString &stored, const QString &picture)
{
    // Anything after the eighth character is ignored, so "20030101" followed by a time still
    // prints its date, while the shorter "200311" gives an empty text.
    if (stored.size() < 8)
        return {};
    const auto date = DateFromCompactText(stored.left(8));
    return date ? FormatDatePicture(*date, picture) : QString();
}

// Only the two address items use startRow, and only the page item uses page.
QString GetDataItemText(const LabelProjectData &data, std::int32_t shNo, std::int32_t dtNo, std::int32_t startRow,
                        std::int32_t /*pageRow*/, std::int32_t page)
{
    switch (shNo) {
    case 0: return ProjectItemText(data, dtNo, startRow);
    case 1: return OrdererItemText(data, dtNo);
    case 2: return DiscItemText(data, dtNo, page);
    case 3: return dtNo >= 0 && dtNo < 10 ? data.Disc.KojiReserve[size_t(dtNo)] : QString();
    }
    return {};
}

LabelProjectData NewLabelProjectData(const QDate &today, const QString &virusSoft)
{
    LabelProjectData data;
    ProjectRecord &p = data.Project;
    // The address list is of another type and carries a single link flag for all its rows, so it
    // is linked separately below.
    for (ProjectItem *item : {&p.KojiNendo, &p.KojiNo, &p.KojiRosen, &p.KojiName, &p.KojiPlace, &p.KojiBegin, &p.KojiEnd})
        item->setLinked(true);
    for (ProjectItem *item : OrdererItems(data.Orderer))
        item->setLinked(true);
    p.KojiAddress.setLinked(true);
    // One empty row in each of the parallel lists, to agree with the AddressRowCount of 1.
    p.KojiAddress.Codes.Items = QStringList{QString()};
    p.KojiAddress.Names.Items = QStringList{QString()};
    data.AddressRowCount = 1;
    const QString day = today.isValid() ? today.toString(QStringLiteral("yyyyMMdd")) : QString();
    data.Disc.CreateDate = day;
    data.Disc.CheckDate = day;
    data.Disc.Format = QStringLiteral("ISO9660(レベル1)");
    data.Disc.VirusSoft = virusSoft;
    data.Disc.Page = QStringLiteral("1");
    return data;
}

void InitLabelProjectData(LabelProjectData &data, const QDate &today)
{
    data = NewLabelProjectData(today, ReadVirusSoftName());
}

std::optional<QString> LabelProjectSource::Column(const QString &name) const
{
    // The keys of Row are case-folded, so the name is folded too: "KojiName" finds "kojiname". A
    // column that is there but Null gives "", which is not the same as nothing, the answer for a
    // missing column.
    const auto it = Row.constFind(name.toCaseFolded());
    if (it == Row.constEnd())
        return std::nullopt;
    return *it;
}

RefreshResult ApplyRefreshFromProject(LabelProjectData &data, const LabelProjectSource &source, const QDate &today)
{
    LabelProjectData staged = data;
    ColumnReader read(source);
    ProjectRecord &p = staged.Project;
    if (source.HasProjectRow) {
        TakeIfLinked(p.KojiNendo, read, "KojiNendo");
        TakeIfLinked(p.KojiRosen, read, "KojiRosen");
        // Here the applied standards choose between the two sets of columns;
        // ApplyReloadFromProject goes by showType instead. The year and the route above have one
        // column for both.
        const bool design = !source.Standards.HasNoIndexD();
        TakeIfLinked(p.KojiNo, read, design ? "GyomuNo" : "KojiNo");
        TakeIfLinked(p.KojiPlace, read, design ? "GyomuCode" : "KojiPlace");
        TakeIfLinked(p.KojiName, read, design ? "GyomuName" : "KojiName");
        TakeIfLinked(p.KojiBegin, read, design ? "GyomuBegin" : "KojiBegin");
        TakeIfLinked(p.KojiEnd, read, design ? "GyomuEnd" : "KojiEnd");
        const auto items = OrdererItems(staged.Orderer);
        // The code's column depends on the project and the edition, so it goes through
        // OrdererCode, and the loop below starts at 1.
        if (items[0]->Linked())
            items[0]->Text = OrdererCode(source, read);
        for (size_t i = 1; i < items.size(); ++i)
            TakeIfLinked(*items[i], read, kOrdererColumns[i]);
    } else {
        TakeTodayDefaults(staged, today);
    }
    // Has to come before the move at the end: a missing column has left an empty text in the copy,
    // which is dropped here with data untouched.
    if (read.Failed())
        return {RefreshResult::Failed, read.Message(!source.Standards.HasNoIndexD())};
    // A project without address rows leaves the stored list as it is instead of emptying it.
    if (p.KojiAddress.Linked() && !source.Addresses.isEmpty()) {
        // Fresh arrays also put the lower bound back to 0, so the new rows are numbered from 0
        // whatever the file held.
        p.KojiAddress.Codes = TextArray();
        p.KojiAddress.Names = TextArray();
        for (const auto &[code, address] : source.Addresses) {
            p.KojiAddress.Codes.Items << code;
            p.KojiAddress.Names.Items << address;
        }
        staged.AddressRowCount = std::int32_t(source.Addresses.size());
    }
    // p refers into staged, so nothing may use it after this move.
    data = std::move(staged);
    return {RefreshResult::Refreshed, QString()};
}

RefreshResult ApplyReloadFromProject(LabelProjectData &data, const LabelProjectSource &source, std::int32_t showType,
                                     const QDate &today)
{
    LabelProjectData staged = data;
    ColumnReader read(source);
    ProjectRecord &p = staged.Project;
    if (source.HasProjectRow) {
        // Design work has no column here for the year and the route, so those two keep their texts
        // and their links.
        if (DesignWorkShowType(showType)) {
            TakeIfLinked(p.KojiNo, read, "GyomuNo");
            TakeIfLinked(p.KojiName, read, "GyomuName");
            TakeIfLinked(p.KojiBegin, read, "GyomuBegin");
            TakeIfLinked(p.KojiEnd, read, "GyomuEnd");
            TakeIfLinked(p.KojiPlace, read, "GyomuCode");
        } else {
            TakeIfLinked(p.KojiNendo, read, "KojiNendo");
            TakeIfLinked(p.KojiNo, read, "KojiNo");
            TakeIfLinked(p.KojiRosen, read, "KojiRosen");
            TakeIfLinked(p.KojiPlace, read, "KojiPlace");
            TakeIfLinked(p.KojiName, read, "KojiName");
            TakeIfLinked(p.KojiBegin, read, "KojiBegin");
            TakeIfLinked(p.KojiEnd, read, "KojiEnd");
        }
        // The orderer items keep their texts; each is linked exactly when it equals the project's
        // value, so a text typed in the label's dialog unlinks it and stays. The code, once
        // unlinked, stays unlinked.
        const auto items = OrdererItems(staged.Orderer);
        // Once the code is unlinked OrdererCode is not called, and the columns it needs may then
        // be missing without failing the save.
        if (items[0]->Linked())
            items[0]->setLinked(items[0]->Text == OrdererCode(source, read));
        // Unlike the code, these are compared whether linked or not, so an item whose text matches
        // the project again is linked again. It also means that each of these columns has to
        // exist.
        for (size_t i = 1; i < items.size(); ++i)
            items[i]->setLinked(items[i]->Text == read(kOrdererColumns[i]));
    } else {
        TakeTodayDefaults(staged, today);
    }
    if (read.Failed())
        return {RefreshResult::Failed, read.Message(DesignWorkShowType(showType))};
    // With no address rows in the project there is nothing to compare with, and the link stays as
    // it was.
    if (!source.Addresses.isEmpty()) {
        bool same = staged.AddressRowCount == source.Addresses.size();
        for (qsizetype i = 0; same && i < source.Addresses.size(); ++i) {
            const auto row = std::int32_t(i);
            // The presence tests matter because ArrayItem gives "" for a missing row, which would
            // otherwise pass for a match with an empty code or address in the database.
            same = HasArrayItem(p.KojiAddress.Codes, row) && HasArrayItem(p.KojiAddress.Names, row)
                   && ArrayItem(p.KojiAddress.Codes, row) == source.Addresses[i].first
                   && ArrayItem(p.KojiAddress.Names, row) == source.Addresses[i].second;
        }
        // Set either way: one differing row or a different number of rows unlinks the whole list,
        // and a full match links it again. The stored rows themselves are not changed.
        p.KojiAddress.setLinked(same);
    }
    data = std::move(staged);
    return {RefreshResult::Refreshed, QString()};
}

} // namespace dt::label
