/*
 * Turns the values read from a registration file into a list of items the user can tick, and tells
 * the form where each ticked item goes. CorinsCheckValues or TecrisCheckValues builds the values,
 * FillReadCheckList passes them to setData, and after accept() Chosen returns the ticked ones.
 * CheckItemTargetOf then gives the control and conversion for an index, and SplitCheckValue takes
 * apart the items that hold two parts. The item index ties all of this together: the captions,
 * both value builders and the target table must keep the same order.
 */
#include "info/construction/readers/ReadCheckList.h"

#include "common/RuntimeError.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/pickers/mdlCodeMasterDB.h"

namespace dt {

namespace {

// The position of a caption is its item index, and the length of the array sets the number of
// items. "&" marks the access key in a Qt label.
const char16_t *const kConstructionCaptions[] = {
    u"河川-路線名等(&R):", u"工事名称(&K):", u"工事分野(&N):", u"工事業種(&Y):", u"工種/工法型式 &1 :",
    u"工種/工法型式 &2 :", u"工種/工法型式 &3 :", u"工種/工法型式 &4 :", u"工種/工法型式 &5 :", u"施工場所 始点(&O):",
    u"施工場所 終点(&T):", u"工事開始日(&B):", u"工期終了日(&E):", u"工事箇所(&P):", u"発注者コード(&C):",
    u"発注者-大分類(&L):", u"発注者-中分類(&M):", u"発注者-小分類(&S):", u"請負者名(&G):",
    u"工事実績システムバージョン番号(&V):",
};

const char16_t *const kDesignWorkCaptions[] = {
    u"業務実績システム登録番号(&T) :", u"設計書コード(&D) :", u"業務名称(&N) :", u"履行期間-着手(&B) :",
    u"履行期間-完了(&E) :", u"業務対象地域名称(&E) :", u"対象水系路線名 1(&L) :", u"対象水系路線名 2(&R) :",
    u"発注者機関コード(&C) :", u"発注者機関事務所名(&O) :", u"主な業務内容(&M) :", u"業務分野コード 1(&X) :",
    u"業務分野コード 2(&Y) :", u"業務分野コード 3(&Z) :", u"業務キーワード &1 :", u"業務キーワード &2 :",
    u"業務キーワード &3 :", u"業務キーワード &4 :", u"業務キーワード &5 :", u"業務概要(&S) :",
    u"業務実績システムバージョン番号(&V) :",
};

// The separator appears only when both texts are filled: "A" and "B" with "," give "A,B", while an
// empty text and "B" give "B".
QString joined(const QString &a, const QString &separator, const QString &b)
{
    if (a.isEmpty())
        return b;
    return b.isEmpty() ? a : a + separator + b;
}

// Items 2 to 8 from Corins.dat: nothing when the master is missing or the code unknown.
std::optional<QString> corinsName(const dao::DatabasePtr &db, CorinsCodeTable table, const QString &id)
{
    if (!db)
        return std::nullopt;
    try {
        const std::optional<QVariant> name = FindCorinsCodeName(db, table, id);
        return name ? std::optional<QString>(InfoDBText(*name)) : std::nullopt;
    } catch (const RuntimeError &) {
        // A failed query counts as an unknown code, so one unreadable table leaves its items
        // unfilled instead of stopping the import.
        return std::nullopt;
    }
}

// Works in two steps: the code finds the method, whose code1 then finds the name of its work type.
// The result is "type method", the form that SplitCheckValue splits at the first space.
std::optional<QString> workKind(const dao::DatabasePtr &db, const QString &code)
{
    if (!db)
        return std::nullopt;
    try {
        const std::optional<KohoEntry> koho = FindKohoByCode(db, code);
        if (!koho)
            return std::nullopt;
        const std::optional<QVariant> kind = FindMasterName(db, masterlevels::Kosyu[0], {koho->code1});
        const QString method = InfoDBText(koho->name);
        // Without a row for the work type the method name stands alone, with no space added in
        // front.
        return kind ? InfoDBText(*kind) + QLatin1Char(' ') + method : method;
    } catch (const RuntimeError &) {
        return std::nullopt;
    }
}

} // namespace

ReadCheckList::ReadCheckList(Kind kind) : kind_(kind)
{
    // Taking the size from the caption table of the same kind lets Caption index that table after
    // checking against Count() alone.
    items_.resize(kind == Kind::Construction ? int(std::size(kConstructionCaptions)) : int(std::size(kDesignWorkCaptions)));
}

QString ReadCheckList::Caption(int index) const
{
    if (index < 0 || index >= Count())
        return QString();
    return QString::fromUtf16(kind_ == Kind::Construction ? kConstructionCaptions[index] : kDesignWorkCaptions[index]);
}

void ReadCheckList::setData(int index, const QString &value)
{
    if (index < 0 || index >= Count())
        return;
    Item &item = items_[index];
    // Trimming serves the test only; a filled value is stored with its spaces.
    const bool empty = value.trimmed().isEmpty();
    item.placeholder = empty;
    item.shown = empty ? NoReadDataText() : value;
    // Each call sets the tick anew, so a later call overrides what the user chose.
    item.checked = item.enabled = !empty;
}

QString ReadCheckList::Data(int index) const
{
    // The flag decides, not the text, so the placeholder is never handed out as a value.
    if (index < 0 || index >= Count() || items_[index].placeholder)
        return QString();
    return items_[index].shown;
}

QString ReadCheckList::Shown(int index) const
{
    return index < 0 || index >= Count() ? QString() : items_[index].shown;
}

int ReadCheckList::Check(int index) const
{
    return index >= 0 && index < Count() && items_[index].checked ? 1 : 0;
}

bool ReadCheckList::Enabled(int index) const
{
    return index >= 0 && index < Count() && items_[index].enabled;
}

void ReadCheckList::setChecked(int index, bool checked)
{
    // An item showing the placeholder is disabled and cannot be ticked, which keeps it out of
    // Chosen. An item never set is enabled, so it can be ticked and then yields an empty text.
    if (Enabled(index))
        items_[index].checked = checked;
}

QList<std::pair<int, QString>> ReadCheckList::Chosen() const
{
    QList<std::pair<int, QString>> chosen;
    if (!edit_)
        return chosen;
    for (int i = 0; i < Count(); ++i)
        if (Check(i) == 1)
            chosen.append({i, Data(i)});
    return chosen;
}

QString NoReadDataText()
{
    return QStringLiteral("(読み込みデータがありません)");
}

QString ReadCheckListNote()
{
    return QStringLiteral("読み込むデータにチェックをつけて下さい。（読み込みデータが無いものは空白になります）");
}

QList<std::optional<QString>> CorinsCheckValues(const CorinsKarte &k, const dao::DatabasePtr &corinsCodes,
                                                const QString &systemVersion)
{
    QList<std::optional<QString>> v;
    // The values are appended in item order, 20 in all: 0 to 3 here, the work kinds at 4 to 8, the
    // two places at 9 and 10, and the rest up to the version at 19. Adding or dropping one shifts
    // all that follow.
    v << k.Ji_rosen << k.Ji_name << corinsName(corinsCodes, CorinsCodeTable::Bunya, k.Ji_kojibunya)
      << corinsName(corinsCodes, CorinsCodeTable::Gyoshu, k.Ji_kojiGyousyu);
    for (const QString *code : {&k.Ji_kojino1, &k.Ji_kojino2, &k.Ji_kojino3, &k.Ji_kojino4, &k.Ji_kojino5})
        v << workKind(corinsCodes, *code);
    // With neither code nor name the text is a single space, which setData treats as empty. The
    // largest orderer class offered is Ji_haorder2; Ji_haorder1 is not in the list.
    v << k.Ji_basho_code_s + QLatin1Char(' ') + k.Ji_basho_name_s << k.Ji_basho_code_e + QLatin1Char(' ') + k.Ji_basho_name_e
      << k.Ji_koki_s << k.Ji_koki_e << k.Ji_basho_name << k.Ji_hacode << k.Ji_haorder2 << k.Ji_haorder3 << k.Ji_haorder4
      << k.Ji_gy_name << systemVersion;
    return v;
}

QList<std::optional<QString>> TecrisCheckValues(const TecrisKarte &k)
{
    // Every item starts as an empty text, not as nothing, so FillReadCheckList does set the ones a
    // TECRIS record cannot fill and they become disabled placeholders.
    QList<std::optional<QString>> v(20, QString());
    v[0] = joined(k.Ji_rosenname1, QStringLiteral(","), k.Ji_rosenname2);
    v[1] = k.Ji_name;
    v[9] = k.Ji_chiiki_code + QLatin1Char(' ') + k.Ji_chiiki_name;
    v[11] = k.Ji_koki_s;
    v[12] = k.Ji_koki_e;
    v[14] = k.Ji_hacode;
    v[15] = k.Ji_haorder2;
    v[16] = k.Ji_haorder3;
    v[17] = k.Ji_haorder4;
    return v;
}

void FillReadCheckList(ReadCheckList &list, const QList<std::optional<QString>> &values)
{
    for (int i = 0; i < values.size(); ++i)
        if (values[i])
            list.setData(i, *values[i]);
}

// Rows follow the item index and columns the order of CheckListForm (C3, C2, B1), so a change to
// either order must be made here too. An empty entry has How::None. For an address the first type
// and limit apply to the name and the second pair to the code: on C3 the name uses type 6 with 254
// bytes, the code type 1 with 5.
const CheckItemTarget &CheckItemTargetOf(CheckListForm form, int index)
{
    using H = CheckItemTarget::How;
    // Conversion types: 1 NumberOnly, 3 AlphabetNumber, 6 WideCharAlphabetNumber, 20 PrevWideCharAlphabetNumber.
    static const CheckItemTarget targets[20][3] = {
        {{H::Route, "tabRosenInfo", 6, 254}, {H::Text, "cboKojiRosen", 6, 128}, {}},
        {{H::Text, "txtKojiName", 6, 254}, {H::Text, "txtKojiName", 6, 254}, {H::Text, "txtKojiName", 20, 254}},
        {{H::Text, "cboKojiBunya", 6, 32}, {H::Text, "cboKojiBunya", 6, 32}, {H::Text, "cboKojiBunya", 20, 32}},
        {{H::Text, "cboKojiGyosyu", 6, 32}, {H::Text, "cboKojiGyosyu", 6, 32}, {H::Text, "cboKojiGyosyu", 20, 32}},
#define DT_WORK_KIND {{H::WorkKind, "vfaKojiKosyu", 6, 254}, {H::WorkKind, "vfaKojiKosyu", 6, 128}, {H::WorkKind, "vfaKojiKosyu", 20, 128}}
        DT_WORK_KIND, DT_WORK_KIND, DT_WORK_KIND, DT_WORK_KIND, DT_WORK_KIND,
#undef DT_WORK_KIND
#define DT_ADDRESS {{H::Address, "vfaKojiAddress", 6, 254, 1, 5}, {H::Address, "vfaKojiAddress", 6, 128, 3, 5}, {}}
        DT_ADDRESS, DT_ADDRESS,
#undef DT_ADDRESS
        {{H::Date, "dtpKojiBegin"}, {H::Date, "dtpKojiBegin"}, {H::Date, "dtpKojiBegin"}},
        {{H::Date, "dtpKojiEnd"}, {H::Date, "dtpKojiEnd"}, {H::Date, "dtpKojiEnd"}},
        {{H::Text, "cboKojiPlace", 6, 128}, {H::Text, "cboKojiPlace", 6, 128}, {H::Unconverted, "cboKojiPlace"}},
        {{H::OrderCode, "txtOrderCodeKKC", 3, 8}, {H::OrderCode, "txtOrderCodeKKC", 3, 8}, {H::OrderCode, "txtOrderCodeKKC", 3, 8}},
        {{H::Text, "txtOrderL", 6, 32}, {H::Text, "txtOrderL", 6, 32}, {H::Text, "txtOrderL", 20, 32}},
        {{H::Text, "txtOrderM", 6, 64}, {H::Text, "txtOrderM", 6, 64}, {H::Text, "txtOrderM", 20, 64}},
        {{H::Text, "txtOrderS", 6, 60}, {H::Text, "txtOrderS", 6, 32}, {H::Text, "txtOrderS", 20, 60}},
        {{H::Text, "cboCompName", 6, 254}, {H::Text, "cboCompName", 6, 254}, {H::Text, "cboCompName", 20, 254}},
        {{H::Text, "cboCorinsVer", 1, 12}, {}, {}},
    };
    // Static, because the function returns a reference that must outlive the call.
    static const CheckItemTarget none{};
    if (index < 0 || index >= 20)
        return none;
    return targets[index][int(form)];
}

std::optional<std::pair<QString, QString>> SplitCheckValue(const QString &value)
{
    // Later spaces stay in the second part: "123 A B" gives "123" and "A B". A leading space gives
    // an empty first part.
    const qsizetype space = value.indexOf(u' ');
    if (space < 0)
        return std::nullopt;
    return std::pair{value.left(space), value.mid(space + 1)};
}

} // namespace dt
