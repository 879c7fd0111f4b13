// The captions carry the file each document becomes, with the access key inside the file name.
#include "shell/frmSelectCheckModel.h"

#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "common/mdlRegConst.h"

namespace dt {

namespace {

const QString kSection = QStringLiteral("xmlchk");

// One row of a family's box table: the caption shown and the name of the registry switch. An empty
// value means the box has no switch.
struct BoxDef
{
    const char16_t *caption;
    const char *value;
};

// The row order is the order of boxes_ in the model. The last row has an empty value, which Read
// and Store both test for.
constexpr BoxDef kCivil[] = {
    {u"工事情報 < &INDEX_C.XML >", "CheckEnabledIC"}, {u"打合せ簿 < &MEET.XML >", "CheckEnabledME"},
    {u"施工計画書 < P&LAN.XML >", "CheckEnabledPL"},  {u"その他資料 < &OTHRS.XML >", "CheckEnabledOT"},
    {u"設備図書 < F&ACILITY.XML >", "CheckEnabledFC"}, {u"発注図 < DRAWING&S.XML >", "CheckEnabledDS"},
    {u"完成図 < DRAWING&F.XML >", "CheckEnabledDF"},  {u"写真管理 < &PHOTO.XML >", ""},
};
constexpr BoxDef kBuilding[] = {
    {u"工事情報 < &INDEX_C.XML >", "CheckEnabledB01"},      {u"施工計画書 < P&LAN.XML >", "CheckEnabledBPL"},
    {u"工程表 < &SCHEDULE.XML >", "CheckEnabledBSC"},       {u"打合せ簿 < &MEET.XML >", "CheckEnabledBME"},
    {u"機材関係資料 < MAT&ERIAL.XML >", "CheckEnabledBMR"}, {u"施工関係資料 < &PROCESS.XML >", "CheckEnabledBPR"},
    {u"検査関係資料 < I&NSPECT.XML >", "CheckEnabledBIN"},  {u"発生材関係資料 < SAL&VAGE.XML >", "CheckEnabledBSA"},
    {u"保全に関する資料 < MAIN&T.XML >", "CheckEnabledBMA"}, {u"その他資料 < &OTHRS.XML >", "CheckEnabledBOT"},
    {u"完成図 < DRAWING&F.XML >", "CheckEnabledBDF"},
};


} // namespace

frmSelectCheckModel::frmSelectCheckModel(bool building) : building_(building)
{
    const auto add = [this](const BoxDef &d) {
        SelectCheckBox box;
        box.caption = QString::fromUtf16(d.caption);
        box.value = QString::fromLatin1(d.value);
        boxes_.append(box);
    };
    if (building)
        for (const BoxDef &d : kBuilding)
            add(d);
    else
        for (const BoxDef &d : kCivil)
            add(d);
    // The boxes must be in place before this. indexC_ is still 0 here, so the facility box follows
    // code 0 until setIndexC is called.
    Read();
}

void frmSelectCheckModel::setIndexC(int indexC)
{
    // Read takes every switch anew, so ticks changed since the last Store are replaced by the
    // stored ones.
    indexC_ = indexC;
    Read();
}

void frmSelectCheckModel::Read()
{
    Ignoring([&] { everyCheck_ = ReadAppSettingLong(kSection, QStringLiteral("EveryCheck"), 1) != 0; });
    for (SelectCheckBox &box : boxes_) {
        if (box.value.isEmpty()) {
            box.enabled = false;
            box.checked = false;
            continue;
        }
        // A read that throws leaves the tick as it was. The stored tick is taken even for a
        // facility box then disabled, so Store writes it back unchanged.
        Ignoring([&] { box.checked = ReadAppSettingLong(kSection, box.value, 1) != 0; });
        box.enabled = building_ || box.value != u"CheckEnabledFC" || Guideline::OfIndexC(indexC_).HasFacility();
    }
}

void frmSelectCheckModel::Store() const
{
    Ignoring([&] { WriteAppSetting(kSection, QStringLiteral("EveryCheck"), everyCheck_ ? 1 : 0); });
    for (const SelectCheckBox &box : boxes_)
        if (!box.value.isEmpty())
            Ignoring([&] { WriteAppSetting(kSection, box.value, box.checked ? 1 : 0); });
}

frmSelectCheckModel::AllState frmSelectCheckModel::allState() const
{
    // Disabled boxes don't count. With photo and facility disabled, six civil boxes remain: six
    // ticked give Checked, four Partial, none Unchecked. The test for 0 comes first, or a list
    // without enabled boxes would pass as Checked.
    int enabled = 0, checked = 0;
    for (const SelectCheckBox &box : boxes_) {
        if (!box.enabled)
            continue;
        ++enabled;
        checked += box.checked ? 1 : 0;
    }
    if (checked == 0)
        return AllState::Unchecked;
    return checked == enabled ? AllState::Checked : AllState::Partial;
}

void frmSelectCheckModel::setAll(bool checked)
{
    // Disabled boxes keep their stored tick, which Store would otherwise overwrite.
    for (SelectCheckBox &box : boxes_)
        if (box.enabled)
            box.checked = checked;
}

bool frmSelectCheckModel::okEnabled() const { return allState() != AllState::Unchecked; }

bool frmSelectCheckModel::familyChanged(int indexC) const
{
    const Guideline guideline = Guideline::OfIndexC(indexC);
    return building_ ? guideline.IsCivilWorks() : guideline.IsBuildingWorks();
}

} // namespace dt
