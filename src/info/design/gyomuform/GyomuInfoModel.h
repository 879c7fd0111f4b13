// What a design-work information window edits, without the window: the design-work record between
// load and save, its dates, boundary coordinates and work content as the window shows them, the
// address, field-code and keyword lists, the routes (the version-3 route page through the route
// editor the construction form uses too, the version-2 route list as rows), the wording of the
// window's RuleType and the candidate lists. Both windows stand on it; it loads and saves through
// the record's data module and reports through the feedback it is given.
#pragma once

#include "common/Guideline.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"
#include "info/construction/record/InfoGridRules.h"
#include "info/construction/record/RouteEditor.h"
#include "info/design/gyomuform/GyomuFieldItems.h"
#include "info/design/record/GyomuRecord.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"

#include <QDate>
#include <array>
#include <optional>

namespace dt {

// ---- Boundary coordinates -------------------------------------------------------------------------

// A stored side split into the three boxes. Version 3 knows the no-area value and signed degrees;
// version 2 takes characters 1-3, 4-5 and 6-7.
CoordinateParts GyomuBoundaryShown(GyomuVersion version, const QString &stored);
// The three boxes as stored: empty, the no-area value (version 3), else degrees three digits (a
// minus sign in front, version 3; version 2 keeps a sign inside its three characters: "-5" is
// "-05"), minutes and seconds two. Nothing when a part does not fit its digits ("1234" degrees, a
// three-digit minute): the value is refused, never cut.
std::optional<QString> GyomuBoundaryStored(GyomuVersion version, const CoordinateParts &parts);
// What a box's text becomes when it is left: degrees three digits (signed as above), minutes and
// seconds two, passed through `convert`; empty stays empty, "9999" degrees stay in version 3, and a
// degree value of four or more digits stays as typed (the save refuses it).
QString GyomuBoundaryLeaveText(GyomuVersion version, BoundaryBoxPart part, const QString &text, const FieldConversion &convert);
// The question before a save: one line per value out of range, then "このまま保存してよろしいですか?";
// empty when all are in range. A value equal to its limit (180 or 90 degrees, 60 minutes or seconds)
// is in range. Version 2 also names degrees below 0 and knows no no-area value.
QString GyomuBoundaryRanges(GyomuVersion version, const BoundaryTexts &boxes);

// ---- The model ---------------------------------------------------------------------------------------

class GyomuInfoModel
{
public:
    explicit GyomuInfoModel(GyomuVersion version) : version_(version) {}
    GyomuInfoModel(const GyomuInfoModel &) = delete;
    GyomuInfoModel &operator=(const GyomuInfoModel &) = delete;

    GyomuVersion Version() const { return version_; }

    // ---- RuleType -----------------------------------------------------------------------------------
    void setRuleType(std::int32_t ruleType) { ruleType_ = ruleType; }
    std::int32_t RuleType() const { return ruleType_; }
    // The agriculture ministry's standards (version 3 only): case number, their orderer codes and
    // pickers, their wording.
    bool IsAgricultural() const;
    // "案件番号(&N):" or "設計書コード(&N):", and the code box's width in twips.
    QString NumberLabel() const;
    int NumberBoxWidthTwips() const;
    // Whether the ministry's orderer code box shows instead of the TECRIS one.
    bool ShowsNNOrderCode(bool useTecrisCode) const { return IsAgricultural() && !useTecrisCode; }
    // The help line of help number n; HasHelp false leaves the line as it is.
    bool HasHelp() const { return HasGyomuFieldHelp(version_, ruleType_); }
    QString Help(int n) const { return GyomuFieldHelp(version_, ruleType_, n); }
    // A field's text converted by this window's item table.
    QString Convert(const QString &text, int field) const { return ConvertFieldText(version_, text, field); }

    // ---- Load and save ------------------------------------------------------------------------------
    // Reads the record; `workContentCount` is the number of items of the work-content list, which
    // the stored position chooses from. False when the record could not be read to its end (the
    // fault has been told): the window then never saves.
    bool Load(const dao::DatabasePtr &db, ui::Feedback &feedback, int workContentCount, const QDate &today = QDate::currentDate());
    bool LoadComplete() const { return record_.complete; }
    GyomuRecord &record() { return record_; }
    const GyomuRecord &record() const { return record_; }
    QDate BeginDate() const { return begin_; }
    void setBeginDate(const QDate &date) { begin_ = date; }
    QDate EndDate() const { return end_; }
    void setEndDate(const QDate &date) { end_ = date; }
    // The work content's list position (0-based, -1: none).
    int WorkContentIndex() const { return workContent_; }
    void setWorkContentIndex(int index) { workContent_ = index; }
    // The three boxes of a side as loaded, and as the window hands them back.
    CoordinateParts Boundary(BoundaryBoxSide side) const { return boundary_[int(side)]; }
    void setBoundary(BoundaryBoxSide side, const CoordinateParts &parts) { boundary_[int(side)] = parts; }
    void setReserveText(const QString &text) { record_.reserveLines = ReserveLinesFromText(text); }
    // The dates, boundary values, work content and reserve lines put into the record, then the record
    // written in one transaction. False when nothing was written: a refused boundary value is told
    // under `title`, a fault and "業務情報の保存に失敗しました。" through the data module.
    bool Save(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, ui::Feedback &feedback, const QString &title);

    // ---- Address list -------------------------------------------------------------------------------
    const QList<AddressRow> &AddressRows() const { return record_.addresses; }
    void setAddressCell(int row, int column, const QString &text) { SetAddressCell(record_.addresses, row, column, text); }
    // A choice of the address picker, converted by this window's fields; the last row written.
    int AddPickedAddress(const QString &code, const QString &name);
    AddressRow AddressPickerPreset() const { return dt::AddressPickerPreset(record_.addresses); }
    bool IsAddressRow(int row) const { return row >= 0 && row < record_.addresses.size(); }
    void DeleteAddressRow(int row) { DeleteGridRow(record_.addresses, row, kGyomuAddressMinimumRows); }

    // ---- Field codes and keywords -------------------------------------------------------------------
    enum class CodeGrid { Bunya, Keyword };
    const QStringList &Codes(CodeGrid grid) const { return grid == CodeGrid::Bunya ? record_.bunyaCodes : record_.keywords; }
    void setCode(CodeGrid grid, int row, const QString &text) { SetCodeCell(codes(grid), row, text); }
    // A picked value into the first empty row (or a new one, version 3; version 2 keeps its rows);
    // -1 when the value is listed already or no row is free.
    int AddCode(CodeGrid grid, const QString &text);
    bool IsCodeRow(CodeGrid grid, int row) const { return row >= 0 && row < Codes(grid).size(); }
    void DeleteCode(CodeGrid grid, int row) { DeleteGridRow(codes(grid), row, leastRows(grid)); }
    // The field number a grid's cells convert by.
    int CodeField(CodeGrid grid) const;

    // ---- Routes -------------------------------------------------------------------------------------
    // Version 3: the route page's lists.
    RouteEditor &Routes() { return routes_; }
    // Version 2: the route list as rows of code and name.
    const QList<RosenInfo> &RouteRows() const { return record_.routes; }
    void setRouteCell(int row, int column, const QString &text);
    // The pair into the first empty row (or a new one); -1 when a row holds exactly this pair.
    int AddRouteRow(const QString &code, const QString &name);
    bool IsRouteRow(int row) const { return row >= 0 && row < record_.routes.size(); }
    void DeleteRouteRow(int row) { DeleteGridRow(record_.routes, row, kGyomuRouteMinimumRowsV2); }

    // ---- Reserve text -------------------------------------------------------------------------------
    // The reserve box's text converted line by line as it is left, every line kept.
    ReserveConversion ConvertReserveText(const QString &text) const;

    // ---- Work content and candidate lists -----------------------------------------------------------
    // The work-content list: version 3 by the family of the project's design-work standard, version 2
    // from the TECRIS code master (empty when it is not open).
    QStringList WorkContentItems(const Guideline &project) const;
    // The candidate combo boxes, filled from the design-work candidate master and appended to after
    // a successful save.
    struct CandidateList
    {
        const char *control; // cboCompName
        const char *table;   // tCompName
    };
    static const QList<CandidateList> &CandidateLists();
    static QStringList CandidateNames(const CandidateList &list);
    // The typed name appended to its table when the list lacks it (compared without regard to letter
    // case); nothing without a writable master. Failures pass silently.
    static void AddCandidateValue(const CandidateList &list, const QString &typed, const QStringList &offered);

private:
    QStringList &codes(CodeGrid grid) { return grid == CodeGrid::Bunya ? record_.bunyaCodes : record_.keywords; }
    int leastRows(CodeGrid grid) const { return grid == CodeGrid::Bunya ? kGyomuBunyaRows : kGyomuKeywordRows; }
    int field(int v3, int v2) const { return version_ == GyomuVersion::V3 ? v3 : v2; }

    GyomuVersion version_;
    std::int32_t ruleType_ = 0;
    GyomuRecord record_;
    QDate begin_, end_;
    int workContent_ = -1;
    std::array<CoordinateParts, 4> boundary_{};
    RouteEditor routes_{record_.routes, kMarkerWidthC3};
};

} // namespace dt
