// Each command runs in three stages that the tests drive apart: the file and its reader, the check
// list, and Apply. The items' targets are a table per window version: the field whose conversion a
// value passes through and where it goes.
#include "info/design/readin/GyomuReadIn.h"

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "info/construction/readers/CorinsFile.h"
#include "info/construction/readers/RegistrationLookups.h"
#include "info/construction/readers/RegistrationText.h"
#include "info/construction/readers/TecrisFile.h"
#include "info/construction/readin/ReadInFile.h"
#include "info/construction/readin/frmTecris.h"
#include "platform/ui/MessageSeam.h"

#include <QDate>
#include <QWidget>
#include <algorithm>
#include <array>

namespace dt {

namespace {

// Each kind stands for one way applyItem hands a value to the form; None drops the value, which is
// also what a table row left out would get.
enum class How { None, Text, OrderCode, Date, Address, Route, WorkContent, FieldCode, Keyword };

// Text and Date rows name the control they write to. Address and Route rows carry field 0 because
// their two fields come from RouteFields, not because their values go in unconverted.
struct ItemTarget
{
    How how = How::None;
    const char *control = nullptr;
    int field = 0; // the field whose conversion the value passes through; 0: none
};

// The tables and the value lists share this length. A table with more rows than this does not
// compile, while one with fewer compiles and its last items are silently ignored.
constexpr int kItemCount = 21;
using ItemTable = std::array<ItemTarget, kItemCount>;

// Items 5 to 7 convert their code and name as a route's code and name.
struct RouteFields
{
    int code, name;
};
// The two versions number these fields one apart, so 20 is the code field in version 3 but the
// name field in version 2. Picking the pair by version keeps a name from being converted as a
// code.
constexpr RouteFields kRouteFieldsV3{20, 21};
constexpr RouteFields kRouteFieldsV2{19, 20};

// A row belongs to an item by position alone: row 8 (OrderCode, field 53) receives v[8], the
// Ji_hacode of either kind of record. Moving a row means moving the same index in TecrisValues and
// CorinsValues.
constexpr ItemTable kTargetsV3{{
    {How::Text, "txtGyomuNo", 11},
    {How::Text, "txtGyomuCode", 12},
    {How::Text, "txtGyomuName", 13},
    {How::Date, "dtpGyomuBegin", 0},
    {How::Date, "dtpGyomuEnd", 0},
    {How::Address, nullptr, 0},
    {How::Route, nullptr, 0},
    {How::Route, nullptr, 0},
    {How::OrderCode, nullptr, 53},
    {How::Text, "txtOrderName", 54},
    {How::WorkContent, "cboGyomuNaiyo", 62},
    {How::FieldCode, nullptr, 12},
    {How::FieldCode, nullptr, 12},
    {How::FieldCode, nullptr, 12},
    {How::Keyword, nullptr, 61},
    {How::Keyword, nullptr, 61},
    {How::Keyword, nullptr, 61},
    {How::Keyword, nullptr, 61},
    {How::Keyword, nullptr, 61},
    {How::Text, "txtGyomuGaiyo", 62},
    {How::Text, "cboTecrisVer", 0},
}};

// The kinds follow the version-3 order up to item 19, so the same value lists serve both tables;
// the field numbers differ.
constexpr ItemTable kTargetsV2{{
    {How::Text, "txtGyomuNo", 14},
    {How::Text, "txtGyomuCode", 15},
    {How::Text, "txtGyomuName", 16},
    {How::Date, "dtpGyomuBegin", 0},
    {How::Date, "dtpGyomuEnd", 0},
    {How::Address, nullptr, 0},
    {How::Route, nullptr, 0},
    {How::Route, nullptr, 0},
    {How::OrderCode, nullptr, 48},
    {How::Text, "txtOrderName", 49},
    {How::WorkContent, "cboGyomuNaiyo", 57},
    {How::FieldCode, nullptr, 15},
    {How::FieldCode, nullptr, 15},
    {How::FieldCode, nullptr, 15},
    {How::Keyword, nullptr, 56},
    {How::Keyword, nullptr, 56},
    {How::Keyword, nullptr, 56},
    {How::Keyword, nullptr, 56},
    {How::Keyword, nullptr, 56},
    {How::Text, "txtGyomuGaiyo", 57},
    {How::None, nullptr, 0}, // the version-2 window has no registration-system version
}};

// The index is not checked here, so the caller must have limited it to 0 to 20 first, as applyItem
// does.
const ItemTarget &targetOf(GyomuVersion version, int index)
{
    return (version == GyomuVersion::V3 ? kTargetsV3 : kTargetsV2)[std::size_t(index)];
}

} // namespace

// The form is held by reference and must outlive this object.
GyomuReadIn::GyomuReadIn(GyomuReadInForm &form) : form_(form) {}

void GyomuReadIn::setMasters(const RegistrationMasters &masters)
{
    masters_ = masters;
}

// Passing an empty function brings back the built-in window, because showCheckList tests show_ on
// each call.
void GyomuReadIn::setCheckListShow(CheckListShow show)
{
    show_ = std::move(show);
}

QString GyomuReadIn::TecrisFailedText()
{
    return QStringLiteral("TECRIS ファイルからデータの読み込みに失敗しました。\r\n"
                          "（読み込みができるファイル名はKEIYAKU,HENKO,KANRYOの3種類です。\r\n"
                          "TECRIS.FDファイルは読込めません。）");
}

// The list starts with no value in any slot. A blank field of the record still becomes an empty
// string, which is not the same as no value; item 10 alone can stay without one. The dates stay
// text here and are parsed when they are applied.
QList<std::optional<QString>> GyomuReadIn::TecrisValues(const TecrisKarte &k, const QString &systemVersion,
                                                        GyomuVersion version, const RegistrationMasters &masters)
{
    QList<std::optional<QString>> v(kItemCount);
    v[0] = k.Ji_entryno;
    v[1] = k.Ji_code;
    v[2] = k.Ji_name;
    v[3] = k.Ji_koki_s;
    v[4] = k.Ji_koki_e;
    v[5] = k.Ji_chiiki_name;
    v[6] = k.Ji_rosenname1;
    v[7] = k.Ji_rosenname2;
    v[8] = k.Ji_hacode;
    v[9] = k.Ji_haname;
    // The work content by the name the code master gives its code; no value at all without one.
    v[10] = LookupTecrisWorkContentName(masters, k.Ji_gyomunaiyo);
    v[11] = k.Ji_gyomubunya1;
    v[12] = k.Ji_gyomubunya2;
    v[13] = k.Ji_gyomubunya3;
    v[14] = k.Ji_gyomukeyword1;
    v[15] = k.Ji_gyomukeyword2;
    v[16] = k.Ji_gyomukeyword3;
    v[17] = k.Ji_gyomukeyword4;
    v[18] = k.Ji_gyomukeyword5;
    v[19] = k.Ji_gyomugaiyo;
    v[20] = version == GyomuVersion::V3 ? systemVersion : QString();
    return v;
}

// Unlike TecrisValues, the list starts out filled with empty strings, so items without a CORINS
// source, such as the second route (7) or the keywords (14 to 18), are empty but present.
QList<std::optional<QString>> GyomuReadIn::CorinsValues(const CorinsKarte &k)
{
    QList<std::optional<QString>> v(kItemCount, QString());
    v[2] = k.Ji_name;
    v[3] = k.Ji_koki_s;
    v[4] = k.Ji_koki_e;
    v[5] = k.Ji_basho_name_s;
    v[6] = k.Ji_rosen;
    v[8] = k.Ji_hacode;
    return v;
}

// The window's list is copied back after exec returns, because the ticks and the OK state travel
// in the list; the result of exec itself is not used.
void GyomuReadIn::showInWindow(ReadCheckList &list)
{
    frmTecris window(form_.ReadInWindow());
    window.setList(list);
    window.PlaceOnScreen();
    window.exec();
    list = window.List();
}

bool GyomuReadIn::showCheckList(ReadCheckList &list)
{
    PointerDefault pointer;
    if (show_)
        show_(list);
    else
        showInWindow(list);
    // The form may have no window, hence the test. The call only schedules a repaint.
    if (QWidget *window = form_.ReadInWindow())
        window->update();
    return list.Edit();
}

void GyomuReadIn::ReadTecrisFile()
{
    form_.ShowPendingNotice();
    const auto read = [this](const TecrisFile &file, ui::Feedback &) {
        // The collection counts from 1, so this is the first record. The reference points into the
        // file's data and is used only inside this callback.
        const TecrisKarte &karte = *file.Kartes().Item(1);
        ReadCheckList list(ReadCheckList::Kind::DesignWork);
        FillReadCheckList(list, TecrisValues(karte, file.SystemVersion(), form_.ReadInVersion(), file.Masters()));
        // The list carries names for the address and the routes; their codes go alongside it, so
        // that applyItem can pair each name with its code.
        if (showCheckList(list))
            Apply(list, {karte.Ji_chiiki_code, karte.Ji_rosencode1, karte.Ji_rosencode2});
    };
    ReadRegistrationFile<TecrisFile>(form_.ReadInWindow(), TecrisOpenFilter(), masters_, TecrisFailedText(), TecrisReadFailedTitle(), read);
}

void GyomuReadIn::ReadCorinsFile()
{
    form_.ShowPendingNotice();
    const auto read = [this](const CorinsFile &file, ui::Feedback &) {
        const CorinsKarte &karte = *file.Kartes().Item(1);
        ReadCheckList list(ReadCheckList::Kind::DesignWork);
        FillReadCheckList(list, CorinsValues(karte));
        // A CORINS record names its route without a code.
        if (showCheckList(list))
            Apply(list, {karte.Ji_basho_code_s, QString(), QString()});
    };
    ReadRegistrationFile<CorinsFile>(form_.ReadInWindow(), CorinsOpenFilter(), masters_, CorinsReadFailedText(), CorinsReadFailedTitle(), read);
}

// The accepted state is tested again although the commands have already done so, which lets Apply
// be called directly with any list.
void GyomuReadIn::Apply(const ReadCheckList &list, const GyomuReadInCodes &codes)
{
    if (!list.Edit())
        return;
    for (const auto &[index, value] : list.Chosen())
        // A value that cannot be put in place is skipped; the others are applied.
        Ignoring([&] { applyItem(index, value, codes); });
}

void GyomuReadIn::applyItem(int index, const QString &value, const GyomuReadInCodes &codes)
{
    if (index < 0 || index >= kItemCount)
        return;
    const GyomuVersion version = form_.ReadInVersion();
    const ItemTarget &target = targetOf(version, index);
    const RouteFields route = version == GyomuVersion::V3 ? kRouteFieldsV3 : kRouteFieldsV2;
    // Field 0 passes the text through untouched, as for cboTecrisVer in version 3.
    const auto converted = [&](const QString &text, int field) { return field ? form_.ConvertReadInField(text, field) : text; };
    switch (target.how) {
    case How::None: break;
    // An empty value is not filtered out: ticked, it clears the control, whereas the address,
    // route, field code and keyword cases skip it.
    case How::Text: form_.PutReadInText(QLatin1String(target.control), converted(value, target.field)); break;
    // The code is converted once and written to both boxes, so they cannot differ after a read-in.
    case How::OrderCode: {
        const QString code = converted(value, target.field);
        form_.PutReadInText(QStringLiteral("txtOrderCodeKKD"), code);
        form_.PutReadInText(QStringLiteral("txtOrderCodeNN"), code);
        break;
    }
    // A text that gives no date leaves the picker as it was.
    case How::Date:
        if (const std::optional<QDate> date = RegistrationDate(value))
            form_.PutReadInDate(QLatin1String(target.control), *date);
        break;
    // The value is the name, and it alone decides: with an empty name nothing is added, even if
    // the record has an address code.
    case How::Address:
        if (!value.isEmpty())
            form_.AddReadInAddress(converted(codes.address, route.code), converted(value, route.name));
        break;
    // Only rows 6 and 7 have this kind, so anything but 6 means the second route. In version 3,
    // item 6 converts route1 by field 20 and the name by field 21. A CORINS route arrives with an
    // empty code and is still added by its name.
    case How::Route:
        if (!value.isEmpty())
            form_.AddReadInRoute(converted(index == 6 ? codes.route1 : codes.route2, route.code), converted(value, route.name));
        break;
    // The returned false is dropped, so a name without a match is not reported from here.
    case How::WorkContent: form_.SelectReadInWorkContent(converted(value, target.field)); break;
    case How::FieldCode:
        if (!value.isEmpty())
            form_.AddReadInFieldCode(converted(value, target.field));
        break;
    case How::Keyword:
        if (!value.isEmpty())
            form_.AddReadInKeyword(converted(value, target.field));
        break;
    }
}

} // namespace dt
