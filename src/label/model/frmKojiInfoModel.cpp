// The project-information dialog's load and store and its address grid rules.
#include "label/model/frmKojiInfoModel.h"

#include "common/mdlValueRules.h"

namespace dt::label {

namespace {

QDate StoredDate(const QString &text, const QDate &today)
{
    const auto date = DateFromCompactText(text);
    // A text that gives no valid date becomes today, so an empty stored date turns into a real one
    // if the loaded values are stored again unchanged.
    return date && date->isValid() ? *date : today;
}

QString DateText(const QDate &date)
{
    // An invalid date is written as empty text, which StoredDate later reads as today.
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

} // namespace

QString KojiInfoCaption(bool designWork)
{
    return designWork ? QStringLiteral("業務情報") : QStringLiteral("工事情報");
}

QString KojiInfoStoreFailedMessage(bool designWork)
{
    return designWork ? QStringLiteral("業務情報の保存に失敗しました。") : QStringLiteral("工事情報の保存に失敗しました。");
}

QStringList KojiNendoYears(int currentYear)
{
    QStringList years;
    // Both ends are included, in ascending order: 2024 gives the seven years 2021 to 2027.
    for (int y = currentYear - 3; y <= currentYear + 3; ++y)
        years << QString::number(y);
    return years;
}

KojiInfoValues LoadProjectInfo(const LabelProjectData &data, const QDate &today)
{
    KojiInfoValues v;
    const ProjectRecord &p = data.Project;
    v.KojiNendo = p.KojiNendo.Text;
    v.KojiNo = p.KojiNo.Text;
    v.KojiRosen = p.KojiRosen.Text;
    v.KojiName = p.KojiName.Text;
    v.KojiPlace = p.KojiPlace.Text;
    const QStringList &codes = p.KojiAddress.Codes.Items;
    const QStringList &names = p.KojiAddress.Names.Items;
    // The code and name lists may differ in length, so the loop runs to the longer one; value()
    // gives an empty string past the end. Two codes and three names make three rows, the last
    // without a code.
    for (qsizetype i = 0; i < std::max(codes.size(), names.size()); ++i)
        v.Addresses << AddressRow{codes.value(i), names.value(i)};
    // This only adds rows: one stored address is followed by two empty rows, and five stay five.
    while (v.Addresses.size() < kAddressGridMinRows)
        v.Addresses << AddressRow{};
    v.KojiBegin = StoredDate(p.KojiBegin.Text, today);
    v.KojiEnd = StoredDate(p.KojiEnd.Text, today);
    const OrdererRecord &o = data.Orderer;
    v.OrderCode = o.OrderCode.Text;
    v.OrderL = o.OrderL.Text;
    v.OrderM = o.OrderM.Text;
    v.OrderS = o.OrderS.Text;
    v.OrderLbl = o.OrderLbl.Text;
    v.OrderChargeName = o.OrderChargeName.Text;
    v.OrderChargeEmail = o.OrderChargeEmail.Text;
    v.OrderNote = o.OrderNote.Text;
    v.CompCode = o.CompCode.Text;
    v.CompName = o.CompName.Text;
    v.CompNote = o.CompNote.Text;
    const DiscRecord &d = data.Disc;
    v.CreateDate = StoredDate(d.CreateDate, today);
    v.Page = d.Page;
    v.VirusSoft = d.VirusSoft;
    v.VirusDef = d.VirusDef;
    v.CheckDate = StoredDate(d.CheckDate, today);
    v.Format = d.Format;
    v.KojiReserve = d.KojiReserve;
    return v;
}

void StoreProjectInfo(const KojiInfoValues &v, LabelProjectData &data)
{
    ProjectRecord &p = data.Project;
    p.KojiNendo.Text = v.KojiNendo;
    p.KojiNo.Text = v.KojiNo;
    p.KojiRosen.Text = v.KojiRosen;
    p.KojiName.Text = v.KojiName;
    p.KojiPlace.Text = v.KojiPlace;
    QStringList codes, names;
    for (const auto &[code, name] : v.Addresses) {
        const QString c = code.trimmed(), n = name.trimmed();
        // A row is dropped only when both cells are blank. One with just a code keeps its empty
        // name, because code and name are matched by index when they are loaded.
        if (c.isEmpty() && n.isEmpty())
            continue;
        codes << c;
        names << n;
    }
    p.KojiAddress.Codes.Items = codes;
    p.KojiAddress.Names.Items = names;
    // The count follows the rows kept, not the grid: three grid rows with one filled in store 1.
    data.AddressRowCount = std::int32_t(codes.size());
    p.KojiBegin.Text = DateText(v.KojiBegin);
    p.KojiEnd.Text = DateText(v.KojiEnd);
    OrdererRecord &o = data.Orderer;
    o.OrderCode.Text = v.OrderCode;
    o.OrderL.Text = v.OrderL;
    o.OrderM.Text = v.OrderM;
    o.OrderS.Text = v.OrderS;
    o.OrderLbl.Text = v.OrderLbl;
    o.OrderChargeName.Text = v.OrderChargeName;
    o.OrderChargeEmail.Text = v.OrderChargeEmail;
    o.OrderNote.Text = v.OrderNote;
    o.CompCode.Text = v.CompCode;
    o.CompName.Text = v.CompName;
    o.CompNote.Text = v.CompNote;
    DiscRecord &d = data.Disc;
    d.CreateDate = DateText(v.CreateDate);
    d.Page = v.Page;
    d.VirusSoft = v.VirusSoft;
    d.VirusDef = v.VirusDef;
    d.CheckDate = DateText(v.CheckDate);
    d.Format = v.Format;
    d.KojiReserve = v.KojiReserve;
}

int AddAddressRow(QList<AddressRow> &rows, const QString &code, const QString &name)
{
    // The whole grid is searched for a duplicate before an empty row is filled. The match is exact
    // and untrimmed, so "12" and "12 " are different rows; an empty pair is refused while an empty
    // row exists.
    for (const AddressRow &row : rows)
        if (row.first == code && row.second == name)
            return -1;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].first.isEmpty() && rows[i].second.isEmpty()) {
            rows[i] = {code, name};
            return int(i);
        }
    // No row was free, so the grid grows by one and the new last index is returned.
    rows << AddressRow{code, name};
    return int(rows.size() - 1);
}

bool DeleteAddressRow(QList<AddressRow> &rows, int row)
{
    if (row < 0 || row >= rows.size())
        return false;
    rows.removeAt(row);
    // The floor here is two rows, not kAddressGridMinRows: deleting from three rows leaves two,
    // and deleting from two adds an empty one at the end.
    while (rows.size() < 2)
        rows << AddressRow{};
    return true;
}

} // namespace dt::label
