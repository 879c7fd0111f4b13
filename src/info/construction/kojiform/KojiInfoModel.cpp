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

namespace {

template <typename Row>
void padRows(QList<Row> &rows, int least)
{
    while (rows.size() < least)
        rows.append(Row{});
}

bool bothEmpty(const KosyuRow &row) { return row.Kosyu.isEmpty() && row.Koho.isEmpty(); }
bool bothEmpty(const AddressRow &row) { return row.AddrCode.isEmpty() && row.Addr.isEmpty(); }

template <typename Row>
int firstEmptyRow(const QList<Row> &rows)
{
    for (int i = 0; i < rows.size(); ++i)
        if (bothEmpty(rows[i]))
            return i;
    return int(rows.size());
}

} // namespace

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
    return kNumbers[int(form_)][int(field)];
}

QString KojiInfoModel::ConvertShared(Shared field, const QString &text) const
{
    const int number = SharedNumber(field);
    if (number == 0)
        return ConvertText(text, ConvertTypeOption::PrevWideCharAlphabetNumber, 128, ConvertStringFlags::rsNormal, false);
    return number < 0 ? text : ConvertField(number, text);
}

// ---- Load and save ----------------------------------------------------------------------------------

bool KojiInfoModel::Load(const dao::DatabasePtr &db, ui::Feedback &feedback, const QDate &today)
{
    const KojiParts parts = form_ == KojiForm::C3 ? kKojiPartsC3 : form_ == KojiForm::C2 ? kKojiPartsC2 : kKojiPartsB1;
    record_ = LoadKojiRecord(db, parts, feedback, today);
    begin_ = KojiDateShown(record_.KojiBegin, today).value_or(today);
    end_ = KojiDateShown(record_.KojiEnd, today).value_or(today);
    padRows(record_.kosyu, kKosyuMinimumRows);
    padRows(record_.addresses, kAddressMinimumRows);
    current_ = 0;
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
    padRows(record_.kosyu, row + 1);
    (column == 0 ? record_.kosyu[row].Kosyu : record_.kosyu[row].Koho) = text;
}

int KojiInfoModel::AddKosyuRow(const QString &kosyu, const QString &koho)
{
    for (const KosyuRow &row : record_.kosyu)
        if (row.Kosyu == kosyu && row.Koho == koho)
            return -1;
    const int target = firstEmptyRow(record_.kosyu);
    padRows(record_.kosyu, target + 1);
    record_.kosyu[target] = KosyuRow{kosyu, koho};
    return target;
}

void KojiInfoModel::DeleteKosyuRow(int row)
{
    if (!IsKosyuRow(row))
        return;
    record_.kosyu.removeAt(row);
    padRows(record_.kosyu, kKosyuMinimumRows);
}

// ---- Address grid -----------------------------------------------------------------------------------

void KojiInfoModel::setAddressCell(int row, int column, const QString &text)
{
    if (row < 0)
        return;
    padRows(record_.addresses, row + 1);
    (column == 0 ? record_.addresses[row].AddrCode : record_.addresses[row].Addr) = text;
}

int KojiInfoModel::AddAddressRow(const QString &code, const QString &name)
{
    const int target = firstEmptyRow(record_.addresses);
    QString lastCode;
    for (qsizetype i = record_.addresses.size() - 1; i >= 0; --i)
        if (!record_.addresses[i].AddrCode.isEmpty()) {
            lastCode = record_.addresses[i].AddrCode;
            break;
        }
    padRows(record_.addresses, target + 1);
    record_.addresses[target] = AddressRow{code == lastCode ? QString() : code, name};
    return target;
}

int KojiInfoModel::AddPickedAddress(const QString &code, const QString &name)
{
    const QString convertedName = ConvertShared(Shared::Addr, name);
    if (code.size() <= 5)
        return AddAddressRow(ConvertShared(Shared::AddrCode, code), convertedName);
    int last = -1;
    const QStringList parts = code.split(u',');
    for (int i = 0; i < parts.size(); ++i)
        last = AddAddressRow(ConvertShared(Shared::AddrCode, parts[i].trimmed()), i == 0 ? convertedName : QString());
    return last;
}

AddressRow KojiInfoModel::AddressPickerPreset() const
{
    for (qsizetype i = record_.addresses.size() - 1; i >= 0; --i)
        if (!record_.addresses[i].AddrCode.isEmpty() && !record_.addresses[i].Addr.isEmpty())
            return record_.addresses[i];
    return AddressRow{};
}

void KojiInfoModel::DeleteAddressRow(int row)
{
    if (!IsAddressRow(row))
        return;
    record_.addresses.removeAt(row);
    padRows(record_.addresses, kAddressMinimumRows);
}

// ---- Routes -----------------------------------------------------------------------------------------

void KojiInfoModel::setCurrentRoute(int index)
{
    if (index >= 0 && index < RouteCount())
        current_ = index;
}

RouteEntry *KojiInfoModel::Current()
{
    return current_ >= 0 && current_ < RouteCount() ? &record_.routes[current_] : nullptr;
}

void KojiInfoModel::AddRoute()
{
    record_.routes.append(RouteEntry{});
    current_ = RouteCount() - 1;
}

void KojiInfoModel::DeleteCurrentRoute()
{
    if (!Current())
        return;
    record_.routes.removeAt(current_);
    current_ = 0;
}

QStringList &KojiInfoModel::Codes(CodeList which)
{
    static QStringList none;
    RouteEntry *route = Current();
    if (!route) {
        none = QStringList{QString()};
        return none;
    }
    return which == CodeList::River ? route->riverCodes : route->lrCodes;
}

bool KojiInfoModel::AddCodeRow(CodeList which)
{
    if (!Current())
        return false;
    QStringList &codes = Codes(which);
    if (codes.isEmpty())
        codes.append(QString());
    if (codes.size() == 1 && codes[0].isEmpty())
        return false;
    codes.append(QString());
    return true;
}

void KojiInfoModel::DeleteCodeRow(CodeList which, int row)
{
    if (!Current())
        return;
    QStringList &codes = Codes(which);
    if (codes.size() <= 1) {
        codes = QStringList{QString()};
        return;
    }
    if (row >= 0 && row < codes.size())
        codes.removeAt(row);
}

QList<PlaceRangeEntry> &KojiInfoModel::Ranges(RangeKind kind)
{
    static QList<PlaceRangeEntry> none;
    RouteEntry *route = Current();
    if (!route) {
        none = QList<PlaceRangeEntry>{PlaceRangeEntry{}};
        return none;
    }
    return kind == RangeKind::Station ? route->stations : route->markers;
}

bool KojiInfoModel::AddRangeRow(RangeKind kind)
{
    if (!Current())
        return false;
    QList<PlaceRangeEntry> &ranges = Ranges(kind);
    if (ranges.isEmpty())
        ranges.append(PlaceRangeEntry{});
    if (ranges.size() == 1 && ranges[0].isEmpty())
        return false;
    ranges.append(PlaceRangeEntry{});
    return true;
}

void KojiInfoModel::DeleteRangeRow(RangeKind kind, int row)
{
    if (!Current())
        return;
    QList<PlaceRangeEntry> &ranges = Ranges(kind);
    if (ranges.size() <= 1) {
        ranges = QList<PlaceRangeEntry>{PlaceRangeEntry{}};
        return;
    }
    if (row >= 0 && row < ranges.size())
        ranges.removeAt(row);
}

void KojiInfoModel::ClearRangeEnd(RangeKind kind, int row, bool start)
{
    QList<PlaceRangeEntry> &ranges = Ranges(kind);
    if (!Current() || row < 0 || row >= ranges.size())
        return;
    if (start)
        ranges[row].startNumber.clear(), ranges[row].startMetres.clear();
    else
        ranges[row].endNumber.clear(), ranges[row].endMetres.clear();
}

void KojiInfoModel::StoreRangeCell(RangeKind kind, int row, bool start, const QString &cellText)
{
    QList<PlaceRangeEntry> &ranges = Ranges(kind);
    if (!Current() || row < 0 || row >= ranges.size())
        return;
    const bool station = kind == RangeKind::Station;
    if (cellText.size() <= (station ? 7 : 6))
        return;
    const qsizetype plus = cellText.indexOf(u'+');
    const int numberWidth = station ? 4 : MarkerDigits();
    const QString number = plus < 0 ? QString() : cellText.mid(std::max<qsizetype>(0, plus - numberWidth), std::min<qsizetype>(plus, numberWidth)).trimmed();
    const QString metres = cellText.right(3).trimmed();
    if (start)
        ranges[row].startNumber = number, ranges[row].startMetres = metres;
    else
        ranges[row].endNumber = number, ranges[row].endMetres = metres;
}

QString KojiInfoModel::StationCellText(const QString &part1, const QString &part2, int length1, int length2)
{
    if (part1.isEmpty() && part2.isEmpty())
        return QString();
    const auto fill = [](const QString &part, int length) { return (QString(length, u'0') + part).right(length); };
    return fill(part1, length1) + u'+' + fill(part2, length2);
}

QPair<QString, QString> KojiInfoModel::SplitStationCell(const QString &cellText)
{
    qsizetype plus = -1;
    for (qsizetype i = 0; i < cellText.size(); ++i)
        if (cellText[i] == u'+' || cellText[i] == u'＋') {
            plus = i;
            break;
        }
    if (plus < 0)
        return {cellText.trimmed(), QString()};
    return {cellText.left(plus).trimmed(), cellText.mid(plus + 1).trimmed()};
}

// ---- Reserve lines ----------------------------------------------------------------------------------

KojiInfoModel::ReserveResult KojiInfoModel::ConvertReserveText(const QString &text) const
{
    ReserveResult result;
    if (text.isEmpty())
        return result;
    QStringList lines = ReserveLinesFromText(text);
    for (QString &line : lines) {
        switch (form_) {
        case KojiForm::C3:
            line = ConvertField(70, line);
            break;
        case KojiForm::C2:
            line = ConvertField(64, line);
            break;
        case KojiForm::B1:
            line = ConvertText(line, ConvertTypeOption::PrevWideCharAlphabetNumber, 254, ConvertStringFlags::rsNormal, false);
            break;
        }
        const QString notes = GetConversionMessages();
        if (!notes.isEmpty())
            result.notes += notes + QStringLiteral("\r\n");
    }
    result.text = ReserveTextFromLines(lines);
    return result;
}

// ---- Candidate lists --------------------------------------------------------------------------------

QStringList KojiInfoModel::CandidateNames(const KojiCandidateList &list)
{
    QStringList names;
    Ignoring([&] {
        const dao::DatabasePtr db = list.codeMaster ? GetCorinsCodeDB() : GetKojiMasterDB();
        if (db)
            names = ReadCandidateNames(db, QString::fromLatin1(list.table), !list.codeMaster);
    });
    return names;
}

void KojiInfoModel::AddCandidateValue(const KojiCandidateList &list, const QString &typed, const QStringList &offered)
{
    const dao::DatabasePtr db = InfoMasterConnection(InfoMaster::Koji);
    if (!db || !list.appended)
        return;
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return;
    for (const QString &entry : offered)
        if (QString::compare(entry, name, Qt::CaseInsensitive) == 0)
            return;
    Ignoring([&] { AppendCandidateName(db, QString::fromLatin1(list.table), name); });
}

} // namespace dt
