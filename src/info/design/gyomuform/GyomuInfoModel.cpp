// The lists keep their least number of rows here, so that a window only draws what it is given; the
// boundary values are checked to fit before anything is written.
#include "info/design/gyomuform/GyomuInfoModel.h"

#include "common/basErrTrap.h"
#include "common/mdlValueRules.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/kojiform/mdlKojiCandidateDB.h"
#include "info/design/record/mdlGyomuDB.h"

#include <cstdlib>

namespace dt {

namespace {

// Holds one design-work record while a window edits it. Load reads the record, pads its lists and
// splits dates, work content and boundary coordinates into editable values; Save turns these back
// into stored form and hands the record on. The lists are edited in the record itself, so Load has
// to come before any edit and replaces what was there. The version and the RuleType steer field
// numbers, coordinate format and wording, and the candidate lists are read separately from the
// master databases.
const QString kNoArea = QStringLiteral("99999999");

// Accepts only the ASCII digits, not full-width ones. Empty text counts as digits, which lets
// padded() turn an empty part into zeros.
bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The digits of a part padded to `width`; nothing when they do not fit. A text that is not a number
// is padded as it stands (it cannot be typed; a stored one is kept as it was).
std::optional<QString> padded(const QString &text, int width)
{
    // Longer text loses its left end here: "12ab5" at width 3 becomes "ab5".
    if (!allDigits(text))
        return (QString(width, u'0') + text).right(width);
    // Only surplus leading zeros are dropped: at width 3 "0075" becomes "075", while "1234" stays
    // too long and is refused rather than cut.
    QString digits = text;
    while (digits.size() > width && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > width)
        return std::nullopt;
    return (QString(width, u'0') + digits).right(width);
}


} // namespace

// ---- Boundary coordinates -------------------------------------------------------------------------

CoordinateParts GyomuBoundaryShown(GyomuVersion version, const QString &stored)
{
    if (version == GyomuVersion::V3)
        return SplitCoordinateText(stored);
    // Fixed positions: "1354530" gives 135, 45, 30 and "-354530" gives -35, 45, 30. Shorter text
    // leaves the later parts empty.
    CoordinateParts p;
    p.degrees = stored.left(3);
    if (stored.size() > 4)
        p.minutes = stored.mid(3, 2);
    if (stored.size() > 5)
        p.seconds = stored.mid(5, 2);
    return p;
}

// Returns nullopt when a part does not fit. For -5, 3, 7 version 3 stores "-0050307" and version 2
// "-050307".
std::optional<QString> GyomuBoundaryStored(GyomuVersion version, const CoordinateParts &parts)
{
    const QString raw = parts.degrees + parts.minutes + parts.seconds;
    // Only a wholly empty coordinate stays empty. With degrees 135 alone, minutes and seconds are
    // filled up to "1350000".
    if (raw.isEmpty())
        return raw;
    const bool v3 = version == GyomuVersion::V3;
    // Must come before the padding: the four-digit 9999 would not fit the three digits allowed for
    // degrees.
    if (v3 && raw == kNoArea)
        return raw;
    const std::optional<QString> minutes = padded(parts.minutes, 2), seconds = padded(parts.seconds, 2);
    if (!minutes || !seconds)
        return std::nullopt;
    // The sign is taken off first, since padded() would treat "-5" as text that is not a number.
    const bool negative = parts.degrees.startsWith(u'-');
    const QString magnitude = negative ? parts.degrees.mid(1) : parts.degrees;
    // Version 3 puts the sign before three digits; version 2 keeps it inside its three characters.
    const std::optional<QString> degrees = padded(magnitude, negative && !v3 ? 2 : 3);
    if (!degrees)
        return std::nullopt;
    return (negative ? QStringLiteral("-") : QString()) + *degrees + *minutes + *seconds;
}

QString GyomuBoundaryLeaveText(GyomuVersion version, BoundaryBoxPart part, const QString &text, const FieldConversion &convert)
{
    if (version == GyomuVersion::V2)
        return BoundaryPaddedText(part, text, 3, convert);
    // Four-digit degrees stay as typed. Unless the whole coordinate is the no-area value,
    // GyomuBoundaryStored then refuses them at saving, so the user sees the number that was
    // entered.
    if (part == BoundaryBoxPart::Degrees && !text.isEmpty() && (IsBoundaryNoRegionDegrees(text) || std::abs(ValLong(text)) >= 1000))
        return text;
    return BoundaryLeaveText(part, text, convert);
}

QString GyomuBoundaryRanges(GyomuVersion version, const BoundaryTexts &boxes)
{
    return ValidateBoundaryCoordinates(boxes, version == GyomuVersion::V3 ? BoundaryRangeRule::AbsoluteDegrees
                                                                         : BoundaryRangeRule::SignedDegrees);
}

// ---- RuleType ---------------------------------------------------------------------------------------

bool GyomuInfoModel::IsAgricultural() const
{
    // Version 2 is never agricultural here, whatever its RuleType.
    return version_ == GyomuVersion::V3 && Guideline::OfIndexD(ruleType_).IsAgriculturalDesignWork();
}

QString GyomuInfoModel::NumberLabel() const
{
    return IsAgricultural() ? QStringLiteral("案件番号(&N):") : QStringLiteral("設計書コード(&N):");
}

// At 96 dpi a pixel is 15 twips, so the widths are 252 and 364 pixels.
int GyomuInfoModel::NumberBoxWidthTwips() const { return IsAgricultural() ? 3780 : 5460; }

// ---- Load and save ----------------------------------------------------------------------------------

bool GyomuInfoModel::Load(const dao::DatabasePtr &db, ui::Feedback &feedback, int workContentCount, const QDate &today)
{
    // The result reports only whether the record was complete; the model is filled either way.
    record_ = LoadGyomuRecord(db, version_, feedback, today);
    begin_ = KojiDateShown(record_.GyomuBegin, today).value_or(today);
    end_ = KojiDateShown(record_.GyomuEnd, today).value_or(today);
    // The blank rows become part of record_ and are passed to SaveGyomuRecord with the rest.
    PadGridRows(record_.addresses, kGyomuAddressMinimumRows);
    PadGridRows(record_.bunyaCodes, kGyomuBunyaRows);
    PadGridRows(record_.keywords, kGyomuKeywordRows);
    if (version_ == GyomuVersion::V2)
        PadGridRows(record_.routes, kGyomuRouteMinimumRowsV2);
    const int n = record_.GyomuNaiyo;
    // The record counts from 1, the list from 0: with four items 3 becomes index 2, while 0 or 9
    // falls back to index 0. An empty list gives -1.
    workContent_ = n >= 1 && n <= workContentCount ? n - 1 : (workContentCount > 0 ? 0 : -1);
    // West, east, north, south is the order of boundary_; Save uses the same order and casts the
    // index to BoundaryBoxSide for its message.
    const QString sides[] = {record_.PlaceDW, record_.PlaceDE, record_.PlaceDN, record_.PlaceDS};
    for (int s = 0; s < 4; ++s)
        boundary_[s] = GyomuBoundaryShown(version_, sides[s]);
    routes_.Reset();
    return record_.complete;
}

bool GyomuInfoModel::Save(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, ui::Feedback &feedback, const QString &title)
{
    QString *sides[] = {&record_.PlaceDW, &record_.PlaceDE, &record_.PlaceDN, &record_.PlaceDS};
    for (int s = 0; s < 4; ++s) {
        // A refusal leaves before SaveGyomuRecord, so the database is untouched, though sides
        // already passed have been copied into record_.
        const std::optional<QString> stored = GyomuBoundaryStored(version_, boundary_[s]);
        if (!stored) {
            feedback.message(BoundaryRefusedText(BoundaryBoxSide(s), boundary_[s]), title, ui::Icon::Warning);
            return false;
        }
        *sides[s] = *stored;
    }
    record_.GyomuBegin = KojiDateStored(begin_);
    record_.GyomuEnd = KojiDateStored(end_);
    // Back to counting from 1; no selection (-1) is stored as 0.
    record_.GyomuNaiyo = std::int16_t(std::max(0, workContent_ + 1));
    return SaveGyomuRecord(ws, db, version_, record_, feedback, title);
}

// ---- Lists ------------------------------------------------------------------------------------------

int GyomuInfoModel::AddPickedAddress(const QString &code, const QString &name)
{
    // The first number of each pair is the version-3 field, the second the version-2 field, as in
    // the item tables.
    const int codeField = field(14, 17), nameField = field(15, 18);
    // The dt:: is needed because the member of the same name hides the free function.
    return dt::AddPickedAddress(
        record_.addresses, code, name, [this, codeField](const QString &t) { return Convert(t, codeField); },
        [this, nameField](const QString &t) { return Convert(t, nameField); });
}

int GyomuInfoModel::AddCode(CodeGrid grid, const QString &text)
{
    QStringList &rows = codes(grid);
    // Version 2 does not let its grids grow: a new code needs a blank row, otherwise -1. A code
    // already listed still goes on to AddUniqueCode.
    if (version_ == GyomuVersion::V2 && !rows.contains(text) && !rows.contains(QString()))
        return -1;
    return AddUniqueCode(rows, text);
}

int GyomuInfoModel::CodeField(CodeGrid grid) const
{
    return grid == CodeGrid::Bunya ? field(60, 55) : field(61, 56);
}

void GyomuInfoModel::setRouteCell(int row, int column, const QString &text)
{
    if (row < 0)
        return;
    // The row must exist before it is indexed below. Column 0 is the code; any other column writes
    // the name.
    PadGridRows(record_.routes, row + 1);
    (column == 0 ? record_.routes[row].RosenCode : record_.routes[row].Rosen) = text;
}

int GyomuInfoModel::AddRouteRow(const QString &code, const QString &name)
{
    int target = int(record_.routes.size());
    // The whole list is searched for a duplicate before a blank row is chosen; with rows A, blank,
    // B, adding B gives -1 and adding C gives 1. Code and name must both match, so the same code
    // under another name is a new row.
    for (int i = 0; i < record_.routes.size(); ++i) {
        const RosenInfo &r = record_.routes[i];
        if (r.RosenCode == code && r.Rosen == name)
            return -1;
    }
    for (int i = 0; i < record_.routes.size(); ++i)
        if (record_.routes[i].RosenCode.isEmpty() && record_.routes[i].Rosen.isEmpty()) {
            target = i;
            break;
        }
    // Adds a row only when no blank one was found and target is still the old size.
    PadGridRows(record_.routes, target + 1);
    record_.routes[target].RosenCode = code;
    record_.routes[target].Rosen = name;
    return target;
}

ReserveConversion GyomuInfoModel::ConvertReserveText(const QString &text) const
{
    const int reserveField = field(63, 58);
    return dt::ConvertReserveText(text, [this, reserveField](const QString &line) { return Convert(line, reserveField); });
}

// ---- Work content and candidates --------------------------------------------------------------------

QStringList GyomuInfoModel::WorkContentItems(const Guideline &project) const
{
    // The order is part of the data: Save stores the index plus 1, so moving a name changes the
    // meaning of stored records.
    if (version_ == GyomuVersion::V3) {
        if (project.IsAgriculturalDesignWork())
            return {QStringLiteral("測量業務"), QStringLiteral("調査業務"), QStringLiteral("設計業務"), QStringLiteral("施工計画"),
                    QStringLiteral("施工管理"), QStringLiteral("積算"),     QStringLiteral("記録・広報"), QStringLiteral("その他")};
        return {QStringLiteral("調査設計"), QStringLiteral("地質調査"), QStringLiteral("測量"), QStringLiteral("その他")};
    }
    // Without a code database the list stays empty, and a count of 0 makes Load set the work
    // content to -1.
    QStringList names;
    Ignoring([&] {
        if (const dao::DatabasePtr db = GetTecrisCodeDB())
            names = ReadCandidateNames(db, QStringLiteral("tGyomuNaiyo"), false);
    });
    return names;
}

const QList<GyomuInfoModel::CandidateList> &GyomuInfoModel::CandidateLists()
{
    // Each row pairs a combo box with its master table. The list is built at the first call and
    // lives on, so the returned reference stays valid.
    static const QList<CandidateList> lists = {
        {"cboShisetsuName", "tShisetsu"},
        {"cboCompName", "tCompName"},
        {"cboCompCode", "tCompCode"},
    };
    return lists;
}

QStringList GyomuInfoModel::CandidateNames(const CandidateList &list)
{
    QStringList names;
    Ignoring([&] {
        if (const dao::DatabasePtr db = GetDesignMasterDB())
            names = ReadCandidateNames(db, QString::fromLatin1(list.table), true);
    });
    return names;
}

void GyomuInfoModel::AddCandidateValue(const CandidateList &list, const QString &typed, const QStringList &offered)
{
    // Uses the same table name CandidateNames reads; whether the typed value is added is decided
    // in AppendTypedCandidate.
    AppendTypedCandidate(InfoMasterConnection(InfoMaster::Design), QString::fromLatin1(list.table), typed, offered);
}

} // namespace dt
