// The grids keep their least number of rows here, so that the window only draws what it is given.
#include "info/construction/kojiform/KojiInfoModel.h"

#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "common/mdlStringConv.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/kojiform/mdlKojiCandidateDB.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"
#include "info/construction/record/KojiFieldItems.h"
#include "info/construction/record/mdlKojiDB.h"

namespace dt {


// Serves three kinds of form, C3, C2 and B1, with one model: form_ selects the parts to load, the
// conversions and the save function. Fields that the forms have in common go through SharedNumber,
// which finds the form's own item number, and ConvertShared, which also handles the two special
// values 0 and -1. Address rows and reserve text are passed to free functions, together with
// lambdas that bring in the form's conversion. Load fills the record and the two dates, and Save
// writes the dates back into the record before storing it.
const QList<KojiCandidateList> &KojiCandidateLists()
{
    static const QList<KojiCandidateList> lists = {
        {KojiCandidate::Rosen, "cboKojiRosen", "tRosen", false, true},
        {KojiCandidate::KojiPlace, "cboKojiPlace", "tKojiPlace", false, true},
        {KojiCandidate::CompName, "cboCompName", "tCompName", false, true},
        {KojiCandidate::CompCode, "cboCompCode", "tCompCode", false, true},
        {KojiCandidate::Shisetsu, "cboShisetsuName", "tShisetsu", false, true},
        {KojiCandidate::Bunya, "cboKojiBunya", "tBunya", true, false},
        {KojiCandidate::Gyoshu, "cboKojiGyosyu", "tGyoshu", true, false},
    };
    return lists;
}

// ---- RuleType -------------------------------------------------------------------------------------

bool KojiInfoModel::IsAgricultural() const { return Guideline::OfIndexC(ruleType_).IsAgricultural(); }

QString KojiInfoModel::NumberLabel() const
{
    return IsAgricultural() ? QStringLiteral("案件番号(&N):") : QStringLiteral("工事番号(&N):");
}

int KojiInfoModel::NumberBoxWidthTwips() const { return IsAgricultural() ? 3855 : 5520; }

bool KojiInfoModel::ShowsNNOrderCode(bool useCorinsCode) const { return IsAgricultural() && !useCorinsCode; }

QString KojiInfoModel::Description(int n) const { return KojiFieldDescription(form_, ruleType_, n); }

bool KojiInfoModel::HasDescriptions() const { return HasKojiFieldDescriptions(form_, ruleType_); }

// ---- Conversions ------------------------------------------------------------------------------------

QString KojiInfoModel::ConvertField(int number, const QString &text) const
{
    // B1 has a converter of its own; C3 and C2 share one, which is told the form and the current
    // marker digits.
    if (form_ == KojiForm::B1)
        return ConvertKojiFieldB1(text, number);
    return ConvertKojiField(form_, text, number, MarkerDigits());
}

int KojiInfoModel::SharedNumber(Shared field) const
{
    // Work type, method, address code, address, orderer L, M, S, code, name.
    static constexpr int kNumbers[3][9] = {
        {23, 24, 25, 26, 64, 65, 66, -1, -1}, // C3: codes and name as chosen
        {26, 27, 28, 29, 58, 59, 60, -1, -1}, // C2
        {0, 0, -1, -1, 12, 13, 14, 11, 15},   // B1
    };
    // The enum values serve directly as row and column, so KojiForm and Shared must keep the order
    // of the table. Orderer L on C2 is row 1, column 4, which gives 58.
    return kNumbers[int(form_)][int(field)];
}

QString KojiInfoModel::ConvertShared(Shared field, const QString &text) const
{
    const int number = SharedNumber(field);
    // 0 stands for a field converted by the general rule instead of by an item number; without
    // this test it would reach ConvertField as item 0. A negative number returns the text
    // unchanged, as for the address code on B1.
    if (number == 0)
        return ConvertText(text, ConvertTypeOption::PrevWideCharAlphabetNumber, 128, ConvertStringFlags::rsNormal, false);
    return number < 0 ? text : ConvertField(number, text);
}

// ---- Load and save ----------------------------------------------------------------------------------

bool KojiInfoModel::Load(const dao::DatabasePtr &db, ui::Feedback &feedback, const QDate &today)
{
    // Any form other than C3 and C2 is loaded as B1, and Save falls through to B1 in the same way,
    // so a new form needs a branch in both.
    const KojiParts parts = form_ == KojiForm::C3 ? kKojiPartsC3 : form_ == KojiForm::C2 ? kKojiPartsC2 : kKojiPartsB1;
    record_ = LoadKojiRecord(db, parts, feedback, today);
    // If there is no date to show, today is used, and Save then stores it unless the date is
    // changed.
    begin_ = KojiDateShown(record_.KojiBegin, today).value_or(today);
    end_ = KojiDateShown(record_.KojiEnd, today).value_or(today);
    PadGridRows(record_.kosyu, kKosyuMinimumRows);
    PadGridRows(record_.addresses, kAddressMinimumRows);
    routes_.Reset();
    return record_.complete;
}

void KojiInfoModel::setReserveText(const QString &text) { record_.reserveLines = ReserveLinesFromText(text); }

bool KojiInfoModel::Save(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, ui::Feedback &feedback, const QString &title)
{
    record_.KojiBegin = KojiDateStored(begin_);
    record_.KojiEnd = KojiDateStored(end_);
    switch (form_) {
    case KojiForm::C3:
        return SaveKojiRecordC3(ws, db, record_, feedback, title);
    case KojiForm::C2:
        return SaveKojiRecordC2(ws, db, record_, kMarkerWidthC3, feedback, title);
    case KojiForm::B1:
        break;
    }
    return SaveKojiRecordB1(ws, db, record_, feedback, title);
}

// ---- Work-type grid ---------------------------------------------------------------------------------

void KojiInfoModel::setKosyuCell(int row, int column, const QString &text)
{
    if (row < 0)
        return;
    PadGridRows(record_.kosyu, row + 1);
    (column == 0 ? record_.kosyu[row].Kosyu : record_.kosyu[row].Koho) = text;
}

int KojiInfoModel::AddKosyuRow(const QString &kosyu, const QString &koho)
{
    // Only an exact match of both texts is refused; the same work type with another method gets
    // its own row.
    for (const KosyuRow &row : record_.kosyu)
        if (row.Kosyu == kosyu && row.Koho == koho)
            return -1;
    // Starts as the row count, which means append, and is replaced by the first blank row if there
    // is one. With five filled rows the target is 5, so the list must have six rows before the
    // write.
    int target = int(record_.kosyu.size());
    for (int i = 0; i < record_.kosyu.size(); ++i)
        if (record_.kosyu[i].Kosyu.isEmpty() && record_.kosyu[i].Koho.isEmpty()) {
            target = i;
            break;
        }
    PadGridRows(record_.kosyu, target + 1);
    record_.kosyu[target] = KosyuRow{kosyu, koho};
    return target;
}

void KojiInfoModel::DeleteKosyuRow(int row)
{
    if (!IsKosyuRow(row))
        return;
    record_.kosyu.removeAt(row);
    PadGridRows(record_.kosyu, kKosyuMinimumRows);
}

// ---- Address grid -----------------------------------------------------------------------------------

void KojiInfoModel::setAddressCell(int row, int column, const QString &text) { SetAddressCell(record_.addresses, row, column, text); }

// The dt:: prefix is needed: inside the class the plain name finds this member, which hides the
// free function.
int KojiInfoModel::AddAddressRow(const QString &code, const QString &name) { return dt::AddAddressRow(record_.addresses, code, name); }

int KojiInfoModel::AddPickedAddress(const QString &code, const QString &name)
{
    // The lambdas make the item numbers follow the form: code and address use 25 and 26 on C3, 28
    // and 29 on C2. On B1 both are -1, so the texts go in as picked.
    return dt::AddPickedAddress(
        record_.addresses, code, name, [this](const QString &t) { return ConvertShared(Shared::AddrCode, t); },
        [this](const QString &t) { return ConvertShared(Shared::Addr, t); });
}

AddressRow KojiInfoModel::AddressPickerPreset() const { return dt::AddressPickerPreset(record_.addresses); }

void KojiInfoModel::DeleteAddressRow(int row) { DeleteGridRow(record_.addresses, row, kAddressMinimumRows); }

// ---- Reserve lines ----------------------------------------------------------------------------------

KojiInfoModel::ReserveResult KojiInfoModel::ConvertReserveText(const QString &text) const
{
    return dt::ConvertReserveText(text, [this](const QString &line) {
        // The reserve line is not among the shared fields, so its item is chosen here: 70 on C3
        // and 64 on C2. B1 leaves the switch for the general conversion with its own limit of 254.
        switch (form_) {
        case KojiForm::C3:
            return ConvertField(70, line);
        case KojiForm::C2:
            return ConvertField(64, line);
        case KojiForm::B1:
            break;
        }
        return ConvertText(line, ConvertTypeOption::PrevWideCharAlphabetNumber, 254, ConvertStringFlags::rsNormal, false);
    });
}

// ---- Candidate lists --------------------------------------------------------------------------------

QStringList KojiInfoModel::CandidateNames(const KojiCandidateList &list)
{
    QStringList names;
    Ignoring([&] {
        const dao::DatabasePtr db = list.codeMaster ? GetCorinsCodeDB() : GetKojiMasterDB();
        // Without a database the names stay empty, so the form offers no candidates.
        if (db)
            names = ReadCandidateNames(db, QString::fromLatin1(list.table), !list.codeMaster);
    });
    return names;
}

void KojiInfoModel::AddCandidateValue(const KojiCandidateList &list, const QString &typed, const QStringList &offered)
{
    // For lists that are not appended to, nothing happens and the connection is not even
    // requested.
    if (list.appended)
        AppendTypedCandidate(InfoMasterConnection(InfoMaster::Koji), QString::fromLatin1(list.table), typed, offered);
}

} // namespace dt
