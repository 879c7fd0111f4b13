// The grids keep their least number of rows here, so that the window only draws what it is given.
#include "info/construction/kojiform/KojiInfoC3Model.h"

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

// Holds one record between Load and Save and carries out the edits to its grids, routes and lists.
// Load reads the record, derives the two dates shown and pads the grids; Save puts the dates back
// into the record before storing it. Cell edits and added rows grow a grid through padRows, and an
// added row takes the first blank one before the grid gets longer. Edits inside a route depend on
// Current(), which is null when no route is selected; Codes and Ranges then hand out a static
// placeholder instead of record data.
template <typename Row>
void padRows(QList<Row> &rows, int least)
{
    while (rows.size() < least)
        rows.append(Row{});
}

bool bothEmpty(const KosyuRow &row) { return row.Kosyu.isEmpty() && row.Koho.isEmpty(); }
bool bothEmpty(const AddressRow &row) { return row.AddrCode.isEmpty() && row.Addr.isEmpty(); }

// Gives the row count when no row is blank, so callers must pad to the result plus one before they
// write there.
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
    // The last two entries carry their two flags the other way round from the first five, so
    // CandidateNames and AddCandidateValue treat them differently.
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

bool KojiInfoC3Model::IsAgricultural() const { return Guideline::OfIndexC(ruleType_).IsAgricultural(); }

QString KojiInfoC3Model::NumberLabel() const
{
    return IsAgricultural() ? QStringLiteral("案件番号(&N):") : QStringLiteral("工事番号(&N):");
}

int KojiInfoC3Model::NumberBoxWidthTwips() const { return IsAgricultural() ? 3855 : 5520; }

bool KojiInfoC3Model::ShowsNNOrderCode(bool useCorinsCode) const { return IsAgricultural() && !useCorinsCode; }

QString KojiInfoC3Model::Description(int n) const { return KojiFieldDescription(ruleType_, n); }

// ---- Load and save ----------------------------------------------------------------------------------

bool KojiInfoC3Model::Load(const dao::DatabasePtr &db, ui::Feedback &feedback, const QDate &today)
{
    record_ = LoadKojiRecord(db, kKojiPartsC3, feedback, today);
    // A date with nothing to show falls back to today. Save stores begin_ and end_, so a date left
    // untouched on the form is then saved as today.
    begin_ = KojiDateShown(record_.KojiBegin, today).value_or(today);
    end_ = KojiDateShown(record_.KojiEnd, today).value_or(today);
    padRows(record_.kosyu, kKosyuMinimumRows);
    padRows(record_.addresses, kAddressMinimumRows);
    current_ = 0;
    // The model is filled and padded even when this is false; the result only passes on the
    // record's own flag.
    return record_.complete;
}

void KojiInfoC3Model::setReserveText(const QString &text) { record_.reserveLines = ReserveLinesFromText(text); }

bool KojiInfoC3Model::Save(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, ui::Feedback &feedback, const QString &title)
{
    record_.KojiBegin = KojiDateStored(begin_);
    record_.KojiEnd = KojiDateStored(end_);
    return SaveKojiRecordC3(ws, db, record_, feedback, title);
}

// ---- Work-type grid ---------------------------------------------------------------------------------

void KojiInfoC3Model::setKosyuCell(int row, int column, const QString &text)
{
    if (row < 0)
        return;
    // A row past the end is created together with the blank rows before it: writing row 5 of a
    // three-row grid leaves six rows. Any column other than 0 means Koho.
    padRows(record_.kosyu, row + 1);
    (column == 0 ? record_.kosyu[row].Kosyu : record_.kosyu[row].Koho) = text;
}

int KojiInfoC3Model::AddKosyuRow(const QString &kosyu, const QString &koho)
{
    // Both texts must match exactly to count as a duplicate. A blank pair equals a blank padding
    // row, so it is refused while one is present.
    for (const KosyuRow &row : record_.kosyu)
        if (row.Kosyu == kosyu && row.Koho == koho)
            return -1;
    const int target = firstEmptyRow(record_.kosyu);
    padRows(record_.kosyu, target + 1);
    record_.kosyu[target] = KosyuRow{kosyu, koho};
    return target;
}

void KojiInfoC3Model::DeleteKosyuRow(int row)
{
    if (!IsKosyuRow(row))
        return;
    record_.kosyu.removeAt(row);
    // The minimum is restored at the end of the list, so the rows below the deleted one move up
    // and a blank one follows them.
    padRows(record_.kosyu, kKosyuMinimumRows);
}

// ---- Address grid -----------------------------------------------------------------------------------

void KojiInfoC3Model::setAddressCell(int row, int column, const QString &text)
{
    if (row < 0)
        return;
    padRows(record_.addresses, row + 1);
    (column == 0 ? record_.addresses[row].AddrCode : record_.addresses[row].Addr) = text;
}

int KojiInfoC3Model::AddAddressRow(const QString &code, const QString &name)
{
    const int target = firstEmptyRow(record_.addresses);
    QString lastCode;
    // Searching from the bottom passes over the blank padding rows and the rows whose repeated
    // code was left out.
    for (qsizetype i = record_.addresses.size() - 1; i >= 0; --i)
        if (!record_.addresses[i].AddrCode.isEmpty()) {
            lastCode = record_.addresses[i].AddrCode;
            break;
        }
    padRows(record_.addresses, target + 1);
    // A code equal to the last one in the grid is stored blank, so a run of addresses under one
    // code shows it once. After a row with "13101", adding "13101" again stores only the name.
    record_.addresses[target] = AddressRow{code == lastCode ? QString() : code, name};
    return target;
}

int KojiInfoC3Model::AddPickedAddress(const QString &code, const QString &name)
{
    const QString convertedName = ConvertKojiFieldC3(name, 26);
    // Up to five characters are taken as one code. Longer text is split at commas: "13101,13102"
    // gives two rows, with the name on the first only, and the index of the second is returned.
    if (code.size() <= 5)
        return AddAddressRow(ConvertKojiFieldC3(code, 25), convertedName);
    int last = -1;
    const QStringList parts = code.split(u',');
    for (int i = 0; i < parts.size(); ++i)
        last = AddAddressRow(ConvertKojiFieldC3(parts[i].trimmed(), 25), i == 0 ? convertedName : QString());
    return last;
}

AddressRow KojiInfoC3Model::AddressPickerPreset() const
{
    // Takes the lowest row that has both texts. Rows with a left-out code and rows added without a
    // name are skipped; if none qualifies, the preset is blank.
    for (qsizetype i = record_.addresses.size() - 1; i >= 0; --i)
        if (!record_.addresses[i].AddrCode.isEmpty() && !record_.addresses[i].Addr.isEmpty())
            return record_.addresses[i];
    return AddressRow{};
}

void KojiInfoC3Model::DeleteAddressRow(int row)
{
    if (!IsAddressRow(row))
        return;
    record_.addresses.removeAt(row);
    padRows(record_.addresses, kAddressMinimumRows);
}

// ---- Routes -----------------------------------------------------------------------------------------

void KojiInfoC3Model::setCurrentRoute(int index)
{
    if (index >= 0 && index < RouteCount())
        current_ = index;
}

// Null when the record has no routes, since Load sets current_ to 0 without looking at the count.
// The pointer refers into the list and must not be kept across AddRoute or DeleteCurrentRoute.
RouteEntry *KojiInfoC3Model::Current()
{
    return current_ >= 0 && current_ < RouteCount() ? &record_.routes[current_] : nullptr;
}

void KojiInfoC3Model::AddRoute()
{
    record_.routes.append(RouteEntry{});
    current_ = RouteCount() - 1;
}

void KojiInfoC3Model::DeleteCurrentRoute()
{
    if (!Current())
        return;
    record_.routes.removeAt(current_);
    // The selection goes back to the first route, whichever was deleted. If none is left, index 0
    // is out of range and Current() returns null.
    current_ = 0;
}

QStringList &KojiInfoC3Model::Codes(CodeList which)
{
    static QStringList none;
    RouteEntry *route = Current();
    if (!route) {
        // The placeholder is one static list for all models, reset to a single blank row on each
        // such call. What is written to it never reaches the record, so the editing methods test
        // Current() first.
        none = QStringList{QString()};
        return none;
    }
    return which == CodeList::River ? route->riverCodes : route->lrCodes;
}

bool KojiInfoC3Model::AddCodeRow(CodeList which)
{
    if (!Current())
        return false;
    QStringList &codes = Codes(which);
    if (codes.isEmpty())
        codes.append(QString());
    // A lone blank row is already free to type in, so no second one is added. The result is false
    // even if that row was created just above.
    if (codes.size() == 1 && codes[0].isEmpty())
        return false;
    codes.append(QString());
    return true;
}

void KojiInfoC3Model::DeleteCodeRow(CodeList which, int row)
{
    if (!Current())
        return;
    QStringList &codes = Codes(which);
    // The last row is emptied instead of removed, whatever row number is passed, so the list keeps
    // a row to type in.
    if (codes.size() <= 1) {
        codes = QStringList{QString()};
        return;
    }
    if (row >= 0 && row < codes.size())
        codes.removeAt(row);
}

QList<PlaceRangeEntry> &KojiInfoC3Model::Ranges(RangeKind kind)
{
    static QList<PlaceRangeEntry> none;
    RouteEntry *route = Current();
    if (!route) {
        // Reset on each call as in Codes, so a range written here without a route is lost.
        none = QList<PlaceRangeEntry>{PlaceRangeEntry{}};
        return none;
    }
    return kind == RangeKind::Station ? route->stations : route->markers;
}

bool KojiInfoC3Model::AddRangeRow(RangeKind kind)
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

void KojiInfoC3Model::DeleteRangeRow(RangeKind kind, int row)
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

void KojiInfoC3Model::ClearRangeEnd(RangeKind kind, int row, bool start)
{
    QList<PlaceRangeEntry> &ranges = Ranges(kind);
    // Ranges may have returned the placeholder, whose row 0 passes the range check; the Current()
    // test is what stops the edit then.
    if (!Current() || row < 0 || row >= ranges.size())
        return;
    if (start)
        ranges[row].startNumber.clear(), ranges[row].startMetres.clear();
    else
        ranges[row].endNumber.clear(), ranges[row].endMetres.clear();
}

void KojiInfoC3Model::StoreRangeCell(RangeKind kind, int row, bool start, const QString &cellText)
{
    QList<PlaceRangeEntry> &ranges = Ranges(kind);
    if (!Current() || row < 0 || row >= ranges.size())
        return;
    const bool station = kind == RangeKind::Station;
    // A cell that is too short is ignored and the old values stay. A full station cell has eight
    // characters, four digits, the plus and three digits, so seven or fewer are refused; for
    // markers the limit is six.
    if (cellText.size() <= (station ? 7 : 6))
        return;
    const qsizetype plus = cellText.indexOf(u'+');
    const int numberWidth = station ? 4 : MarkerDigits();
    // Takes at most numberWidth characters directly before the plus: "0012+345" gives "0012", and
    // "12+34567" gives "12" because the start is held at 0. Without a plus the number becomes
    // empty, while the metres still take the last three characters.
    const QString number = plus < 0 ? QString() : cellText.mid(std::max<qsizetype>(0, plus - numberWidth), std::min<qsizetype>(plus, numberWidth)).trimmed();
    const QString metres = cellText.right(3).trimmed();
    if (start)
        ranges[row].startNumber = number, ranges[row].startMetres = metres;
    else
        ranges[row].endNumber = number, ranges[row].endMetres = metres;
}

QString KojiInfoC3Model::StationCellText(const QString &part1, const QString &part2, int length1, int length2)
{
    if (part1.isEmpty() && part2.isEmpty())
        return QString();
    // Pads with zeros on the left and keeps the last characters: at length 4, "12" becomes "0012"
    // and "12345" becomes "2345". If only one part is empty it turns into zeros, as in "0012+000".
    const auto fill = [](const QString &part, int length) { return (QString(length, u'0') + part).right(length); };
    return fill(part1, length1) + u'+' + fill(part2, length2);
}

QPair<QString, QString> KojiInfoC3Model::SplitStationCell(const QString &cellText)
{
    qsizetype plus = -1;
    // The first plus of either width splits the cell, so "12+34+5" gives "12" and "34+5". Without
    // one, the whole text is the first part.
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

KojiInfoC3Model::ReserveResult KojiInfoC3Model::ConvertReserveText(const QString &text)
{
    ReserveResult result;
    if (text.isEmpty())
        return result;
    QStringList lines = ReserveLinesFromText(text);
    for (QString &line : lines) {
        line = ConvertKojiFieldC3(line, 70);
        // Fetched inside the loop, so that the messages are collected line by line; each non-empty
        // one ends with a line break.
        const QString notes = GetConversionMessages();
        if (!notes.isEmpty())
            result.notes += notes + QStringLiteral("\r\n");
    }
    result.text = ReserveTextFromLines(lines);
    return result;
}

// ---- Candidate lists --------------------------------------------------------------------------------

QStringList KojiInfoC3Model::CandidateNames(const KojiCandidateList &list)
{
    QStringList names;
    Ignoring([&] {
        const dao::DatabasePtr db = list.codeMaster ? GetCorinsCodeDB() : GetKojiMasterDB();
        // With no database the list stays empty, and the caller gets that rather than an error.
        if (db)
            names = ReadCandidateNames(db, QString::fromLatin1(list.table), !list.codeMaster);
    });
    return names;
}

void KojiInfoC3Model::AddCandidateValue(const KojiCandidateList &list, const QString &typed, const QStringList &offered)
{
    const dao::DatabasePtr db = InfoMasterConnection(InfoMaster::Koji);
    if (!db || !list.appended)
        return;
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return;
    // The comparison ignores case and uses the list the caller passes in, not the table: "abc" is
    // not appended when "ABC" is offered.
    for (const QString &entry : offered)
        if (QString::compare(entry, name, Qt::CaseInsensitive) == 0)
            return;
    Ignoring([&] { AppendCandidateName(db, QString::fromLatin1(list.table), name); });
}

} // namespace dt
