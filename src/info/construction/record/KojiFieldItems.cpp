// The two item tables are data: a new field or a changed limit is one row here. Items 50, 54, 58 and
// 62 (and 44, 48, 52, 56 of the 02 form) name a whole coordinate: they place the cursor but convert
// nothing.
#include "info/construction/record/KojiFieldItems.h"

#include "common/mdlStringConv.h"

namespace dt {

namespace {

// Holds the input fields of the three forms as tables and answers from them how a field's text is
// converted and where the cursor goes. ConvertKojiField looks a row up by item number and
// ConvertKojiFieldB1 by field number, and both leave the conversion to convertByRow. FindKojiFocus
// reads tab and control names from the same rows, so one edit to a row can affect both uses.
// KojiEditModes stands apart from the tables and keeps the lock flags and the one-time portal
// notice.
constexpr int kNone = -1;
// The options are kept as int so that kNone, which is no ConvertTypeOption, fits into the same
// table column. convertByRow casts back only after it has ruled kNone out.
constexpr int kNumberOnly = int(ConvertTypeOption::NumberOnly);
constexpr int kAlphabetNumber = int(ConvertTypeOption::AlphabetNumber);
constexpr int kWide = int(ConvertTypeOption::WideCharAlphabetNumber);
constexpr int kPrevWide = int(ConvertTypeOption::PrevWideCharAlphabetNumber);
constexpr int kSignNumber = int(ConvertTypeOption::SignNumberOnly);

// clang-format off
const QList<KojiFieldItem> kItemsC3{
    {17, "cboKojiNendo", -1, 1, kNumberOnly, 4},
    {18, "txtKojiNo", -1, 1, kAlphabetNumber, 127},
    {19, "txtKojiName", -1, 1, kWide, 254},
    {20, "cboCorinsVer", -1, 1, kNumberOnly, 12},
    {21, "cboKojiBunya", -1, 1, kWide, 32},
    {22, "cboKojiGyosyu", -1, 1, kWide, 32},
    {23, "vfaKojiKosyu", 0, 1, kWide, 254},
    {24, "vfaKojiKosyu", 1, 1, kWide, 254},
    {25, "vfaKojiAddress", 0, 2, kNumberOnly, 5},
    {26, "vfaKojiAddress", 1, 2, kWide, 254},
    {27, "dtpKojiBegin", -1, 2, kAlphabetNumber, 10},
    {28, "dtpKojiEnd", -1, 2, kAlphabetNumber, 10},
    {29, "txtKojiNaiyo", -1, 2, kWide, 254},
    {30, "cboLand", -1, 3, kNumberOnly, 2},
    {32, "cboKojiRosen", -1, 4, kWide, 254},
    {33, "cboDivision", -1, 4, kNumberOnly, 1},
    {34, "vfaKasenCode", 1, 4, kNumberOnly, 10},
    {35, "vfaLRCode", 1, 4, kNumberOnly, 2},
    {37, "vfaPlaceSokuten", 1, 4, kNumberOnly, 4},
    {38, "vfaPlaceSokuten", 1, 4, kNumberOnly, 3},
    {39, "vfaPlaceSokuten", 2, 4, kNumberOnly, 4},
    {40, "vfaPlaceSokuten", 2, 4, kNumberOnly, 3},
    {42, "vfaPlaceKyorihyo", 1, 4, kNumberOnly, kKojiMarkerWidth},
    {43, "vfaPlaceKyorihyo", 1, 4, kNumberOnly, 3},
    {44, "vfaPlaceKyorihyo", 2, 4, kNumberOnly, kKojiMarkerWidth},
    {45, "vfaPlaceKyorihyo", 2, 4, kNumberOnly, 3},
    {47, "txtPlaceDWDo", -1, 3, kNumberOnly, 4},
    {48, "txtPlaceDWFun", -1, 3, kNumberOnly, 2},
    {49, "txtPlaceDWByou", -1, 3, kNumberOnly, 2},
    {50, "txtPlaceDWDo", -1, 3, kNone, 0},
    {51, "txtPlaceDEDo", -1, 3, kNumberOnly, 4},
    {52, "txtPlaceDEFun", -1, 3, kNumberOnly, 2},
    {53, "txtPlaceDEByou", -1, 3, kNumberOnly, 2},
    {54, "txtPlaceDEDo", -1, 3, kNone, 0},
    {55, "txtPlaceDNDo", -1, 3, kNumberOnly, 4},
    {56, "txtPlaceDNFun", -1, 3, kNumberOnly, 2},
    {57, "txtPlaceDNByou", -1, 3, kNumberOnly, 2},
    {58, "txtPlaceDNDo", -1, 3, kNone, 0},
    {59, "txtPlaceDSDo", -1, 3, kNumberOnly, 4},
    {60, "txtPlaceDSFun", -1, 3, kNumberOnly, 2},
    {61, "txtPlaceDSByou", -1, 3, kNumberOnly, 2},
    {62, "txtPlaceDSDo", -1, 3, kNone, 0},
    {63, "cboShisetsuName", -1, 3, kWide, 254},
    {64, "txtOrderL", -1, 5, kWide, 32},
    {65, "txtOrderM", -1, 5, kWide, 64},
    {66, "txtOrderS", -1, 5, kWide, 60},
    {67, "txtOrderCodeKKC", -1, 5, kAlphabetNumber, 8, "txtOrderCodeNN"},
    {68, "cboCompName", -1, 5, kWide, 254},
    {69, "cboCompCode", -1, 5, kNumberOnly, 127},
    {70, "txtKojiReserve", -1, 6, kWide, 254},
};

// Item numbers belong to one form: item 20 is cboKojiNendo here but cboCorinsVer in kItemsC3. Tabs
// and limits differ too: cboKojiRosen is on tab 1 with 128 bytes here and on tab 4 with 254 there.
// A change to a shared control therefore has to be considered in each table. Columns left out at
// the end of a row take the struct's defaults.
const QList<KojiFieldItem> kItemsC2{
    {20, "cboKojiNendo", -1, 1, kNumberOnly, 4},
    {21, "txtKojiNo", -1, 1, kAlphabetNumber, 127},
    {22, "cboKojiRosen", -1, 1, kWide, 128},
    {23, "txtKojiName", -1, 1, kWide, 254},
    {24, "cboKojiBunya", -1, 1, kWide, 32},
    {25, "cboKojiGyosyu", -1, 1, kWide, 32},
    {26, "vfaKojiKosyu", 0, 1, kWide, 128},
    {27, "vfaKojiKosyu", 1, 1, kWide, 128},
    {28, "vfaKojiAddress", 0, 2, kAlphabetNumber, 5},
    {29, "vfaKojiAddress", 1, 2, kWide, 128},
    {30, "dtpKojiBegin", -1, 2, kAlphabetNumber, 10},
    {31, "dtpKojiEnd", -1, 2, kAlphabetNumber, 10},
    {32, "txtKojiNaiyo", -1, 2, kWide, 254},
    {33, "txtPlacePSn", -1, 3, kAlphabetNumber, 4},
    {34, "txtPlacePSm", -1, 3, kAlphabetNumber, 3},
    {35, "txtPlacePEn", -1, 3, kAlphabetNumber, 4},
    {36, "txtPlacePEm", -1, 3, kAlphabetNumber, 3},
    {37, "txtPlaceMSn", -1, 3, kAlphabetNumber, kKojiMarkerWidth},
    {38, "txtPlaceMSm", -1, 3, kAlphabetNumber, 3},
    {39, "txtPlaceMEn", -1, 3, kAlphabetNumber, kKojiMarkerWidth},
    {40, "txtPlaceMEm", -1, 3, kAlphabetNumber, 3},
    {41, "txtPlaceDWDo", -1, 3, kAlphabetNumber, 3},
    {42, "txtPlaceDWFun", -1, 3, kAlphabetNumber, 2},
    {43, "txtPlaceDWByou", -1, 3, kAlphabetNumber, 2},
    {44, "txtPlaceDWDo", -1, 3, kNone, 0},
    {45, "txtPlaceDEDo", -1, 3, kAlphabetNumber, 3},
    {46, "txtPlaceDEFun", -1, 3, kAlphabetNumber, 2},
    {47, "txtPlaceDEByou", -1, 3, kAlphabetNumber, 2},
    {48, "txtPlaceDEDo", -1, 3, kNone, 0},
    {49, "txtPlaceDNDo", -1, 3, kAlphabetNumber, 3},
    {50, "txtPlaceDNFun", -1, 3, kAlphabetNumber, 2},
    {51, "txtPlaceDNByou", -1, 3, kAlphabetNumber, 2},
    {52, "txtPlaceDNDo", -1, 3, kNone, 0},
    {53, "txtPlaceDSDo", -1, 3, kAlphabetNumber, 3},
    {54, "txtPlaceDSFun", -1, 3, kAlphabetNumber, 2},
    {55, "txtPlaceDSByou", -1, 3, kAlphabetNumber, 2},
    {56, "txtPlaceDSDo", -1, 3, kNone, 0},
    {57, "cboShisetsuName", -1, 3, kWide, 128},
    {58, "txtOrderL", -1, 4, kWide, 32},
    {59, "txtOrderM", -1, 4, kWide, 64},
    {60, "txtOrderS", -1, 4, kWide, 32},
    {61, "txtOrderCodeKKC", -1, 4, kAlphabetNumber, 8},
    {62, "cboCompName", -1, 4, kWide, 254},
    {63, "cboCompCode", -1, 4, kAlphabetNumber, 127},
    {64, "txtKojiReserve", -1, 5, kWide, 254},
};

// Item (cursor position), control, grid column, tab, type, bytes, stand-in, field (conversion).
const QList<KojiFieldItem> kItemsB1{
    {30, "txtKojiNo", -1, 1, kAlphabetNumber, 127, nullptr, 1},
    {31, "txtKojiName", -1, 1, kPrevWide, 254, nullptr, 2},
    {32, "cboKojiBunya", -1, 1, kPrevWide, 32, nullptr, 3},
    {33, "cboKojiGyosyu", -1, 1, kPrevWide, 32, nullptr, 4},
    {34, "vfaKojiKosyu", 0, 1, kNone, 0, nullptr, 5},
    {35, "vfaKojiKosyu", 1, 1, kNone, 0, nullptr, 0},
    {36, "txtContractPrice", -1, 2, kNone, 0, nullptr, 6},
    {37, "dtpKojiBegin", -1, 2, kNone, 0, nullptr, 7},
    {38, "dtpKojiEnd", -1, 2, kNone, 0, nullptr, 8},
    {39, "txtKojiNaiyo", -1, 2, kPrevWide, 254, nullptr, 9},
    {0, "cboKojiPlace", -1, 2, kNone, 0, nullptr, 10},
    {40, "txtOrderCodeKKC", -1, 3, kAlphabetNumber, 8, "txtOrderCodeNN", 11},
    {0, "txtOrderL", -1, 3, kPrevWide, 32, nullptr, 12},
    {0, "txtOrderM", -1, 3, kPrevWide, 64, nullptr, 13},
    {0, "txtOrderS", -1, 3, kPrevWide, 60, nullptr, 14},
    {41, "txtOrderName", -1, 3, kPrevWide, 254, nullptr, 15},
    {42, "cboCompCode", -1, 3, kAlphabetNumber, 127, nullptr, 16},
    {43, "cboCompName", -1, 3, kPrevWide, 254, nullptr, 17},
    {0, "txtCompNote", -1, 3, kNone, 0, nullptr, 18},
    {0, "txtOrderChargeName", -1, 3, kNone, 0, nullptr, 19},
    {0, "txtOrderChargeEmail", -1, 3, kNone, 0, nullptr, 20},
    {44, "txtShisetsuCode", -1, 4, kAlphabetNumber, 127, nullptr, 21},
    {45, "txtShisetsuName", -1, 4, kPrevWide, 254, nullptr, 22},
    {46, "txtShisetsuLat", -1, 4, kSignNumber, 10, nullptr, 23},
    {47, "txtShisetsuLon", -1, 4, kSignNumber, 11, nullptr, 24},
    {48, "txtBuildingCode", -1, 4, kAlphabetNumber, 127, nullptr, 25},
    {49, "txtBuildingName", -1, 4, kPrevWide, 254, nullptr, 26},
    {50, "txtBuildingAddr", -1, 4, kPrevWide, 254, nullptr, 27},
    {51, "txtBuildingLat", -1, 4, kSignNumber, 10, nullptr, 28},
    {52, "txtBuildingLon", -1, 4, kSignNumber, 11, nullptr, 29},
    {53, "txtKojiReserve", -1, 5, kNone, 0, nullptr, 30},
};
// clang-format on

QString convertByRow(const KojiFieldItem *i, const QString &text, int markerWidth)
{
    // A lookup that found no row counts as "nothing to convert", so an unlisted number such as
    // item 31 of the C3 form gives the text back unchanged.
    if (!i || i->type == kNone)
        return text;
    // kKojiMarkerWidth in the bytes column is a marker, replaced by the width the caller passes:
    // item 42 of the C3 form with markerWidth 4 is converted with a limit of 4. The constant must
    // differ from the real limits in the tables, or those rows would take the marker width as
    // well.
    const int bytes = i->bytes == kKojiMarkerWidth ? markerWidth : i->bytes;
    return ConvertText(text, static_cast<ConvertTypeOption>(i->type), bytes, ConvertStringFlags::rsNormal, false);
}

} // namespace

// The B1 table is returned after the switch, so the function has a result on every path. The
// reference is to a constant table that lives as long as the program.
const QList<KojiFieldItem> &KojiFieldItems(KojiForm form)
{
    switch (form) {
    case KojiForm::C3:
        return kItemsC3;
    case KojiForm::C2:
        return kItemsC2;
    case KojiForm::B1:
        break;
    }
    return kItemsB1;
}

const KojiFieldItem *FindKojiFieldItem(KojiForm form, int item)
{
    // Item 0 marks rows of the B1 table that have no cursor position. Without this test a search
    // for 0 would return the first of them, cboKojiPlace.
    if (item <= 0)
        return nullptr;
    for (const KojiFieldItem &i : KojiFieldItems(form))
        if (i.item == item)
            return &i;
    return nullptr;
}

// Field numbers are separate from item numbers: txtKojiNo is field 1 and item 30, txtKojiReserve
// is field 30 and item 53. Field 0 marks the second work kind column, which has no field of its
// own, so 0 and negative numbers give null. The pointer leads into the table and is not the
// caller's to delete.
const KojiFieldItem *FindKojiFieldB1(int field)
{
    if (field <= 0)
        return nullptr;
    for (const KojiFieldItem &i : kItemsB1)
        if (i.field == field)
            return &i;
    return nullptr;
}

// Item 37 of the C3 form, for example, finds the first vfaPlaceSokuten row and converts as a
// number of up to 4 bytes. markerWidth matters only for the rows that name kKojiMarkerWidth: items
// 42 and 44 of C3, 37 and 39 of C2.
QString ConvertKojiField(KojiForm form, const QString &text, int item, int markerWidth)
{
    // The building-works form's items place the cursor only; it converts by its fields.
    if (form == KojiForm::B1)
        return text;
    return convertByRow(FindKojiFieldItem(form, item), text, markerWidth);
}

// No row of the B1 table names kKojiMarkerWidth, so the 3 merely fills the parameter.
QString ConvertKojiFieldB1(const QString &text, int field) { return convertByRow(FindKojiFieldB1(field), text, 3); }

KojiFocusTarget FindKojiFocus(KojiForm form, int item)
{
    const KojiFieldItem *i = FindKojiFieldItem(form, item);
    if (!i)
        return {};
    return {i->tab, QLatin1String(i->control), i->altControl ? QLatin1String(i->altControl) : QString()};
}

// ---- edit modes ---------------------------------------------------------------------------------

void KojiEditModes::setReadOnly(bool on)
{
    // Switching on adds locks to whatever is locked already. Switching off clears readOnly_ alone
    // and leaves the locks as they are.
    readOnly_ = on;
    if (on)
        fieldsLocked_ = okLocked_ = contactLocked_ = true;
}

void KojiEditModes::setIsPortal(bool on)
{
    // Portal mode locks the fields and the rectangle but, unlike read-only mode, leaves the OK and
    // contact locks untouched. The two modes can be combined in either order, since neither setter
    // releases a lock.
    isPortal_ = on;
    if (on)
        fieldsLocked_ = rectLocked_ = true;
}

// Asking uses the notice up: the first call in portal mode returns true and later ones false, so a
// caller that gets true has to show the text. Outside portal mode nothing is used up, and the
// notice is still due if the mode is switched on later.
bool KojiEditModes::TakePortalNotice()
{
    if (!isPortal_ || noticeShown_)
        return false;
    noticeShown_ = true;
    return true;
}

QString InfoPortalNoticeText(const QString &subject)
{
    // arg replaces every %1, so the one subject fills both sentences.
    return QStringLiteral("システム連携中は%1を編集できません。\r\n%1の編集は Lumenark の呼び出し元でおこなってください。").arg(subject);
}

QString KojiPortalNoticeText() { return InfoPortalNoticeText(QStringLiteral("工事情報")); }

} // namespace dt
