// What a construction-information window edits, without the window: the project's construction record
// between load and save, the rows of the work-type and address grids, the route list with its current
// route, the variant rules of the form's RuleType, and the candidate lists. One model serves the
// civil 03, civil 02 and building-works forms: what differs between them (record parts, save,
// descriptions, the field numbers of shared fields) follows the form it is made for.
// The window shows what the model holds and hands it every change; the model loads and saves the
// record through its data module and reports through the feedback it is given.
#pragma once

#include "info/construction/record/KojiFieldItems.h"
#include "info/construction/record/InfoGridRules.h"
#include "info/construction/record/KojiRecord.h"
#include "info/construction/record/RouteEditor.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace dt {

// The candidate combo boxes of the form and where their lists come from.
enum class KojiCandidate { Rosen, KojiPlace, CompName, CompCode, Shisetsu, Bunya, Gyoshu };
struct KojiCandidateList
{
    KojiCandidate which;
    const char *control; // cboKojiRosen
    const char *table;   // tRosen
    bool codeMaster;     // Corins.dat instead of KojiInfo.dat
    bool appended;       // a new name goes into the table after a save
};
const QList<KojiCandidateList> &KojiCandidateLists();

class KojiInfoModel
{
public:
    explicit KojiInfoModel(KojiForm form = KojiForm::C3) : form_(form) {}
    KojiForm Form() const { return form_; }

    // ---- RuleType ---------------------------------------------------------------------------------
    void setRuleType(std::int32_t ruleType) { ruleType_ = ruleType; }
    std::int32_t RuleType() const { return ruleType_; }
    // The agriculture ministry's standards: case number, their orderer codes, their route master.
    bool IsAgricultural() const;
    // "案件番号(&N):" or "工事番号(&N):", and the number box's width in twips.
    QString NumberLabel() const;
    int NumberBoxWidthTwips() const;
    // Whether the ministry's orderer code box shows instead of the CORINS one.
    bool ShowsNNOrderCode(bool useCorinsCode) const;
    // The description line of field n of the form; empty while the RuleType shows none.
    QString Description(int n) const;
    bool HasDescriptions() const;
    // The digit count of a distance marker's kilometres.
    int MarkerDigits() const { return kMarkerWidthC3; }

    // ---- Conversions --------------------------------------------------------------------------------
    // A field's text converted by its number (the civil forms' item, the building form's field).
    QString ConvertField(int number, const QString &text) const;
    // The shared fields by what they are.
    enum class Shared { Kosyu, Koho, AddrCode, Addr, OrderL, OrderM, OrderS, OrderCode, OrderName };
    // Their numbers on this form (0: the building form's work types, converted directly; -1: unchanged).
    int SharedNumber(Shared field) const;
    QString ConvertShared(Shared field, const QString &text) const;

    // ---- Load and save ----------------------------------------------------------------------------
    // Reads the project's record; without a database the record is empty. False when it could not be
    // read to its end (the fault has been told): the window then never saves.
    bool Load(const dao::DatabasePtr &db, ui::Feedback &feedback, const QDate &today = QDate::currentDate());
    bool LoadComplete() const { return record_.complete; }
    // The record's plain fields as the window shows and edits them.
    KojiRecord &record() { return record_; }
    const KojiRecord &record() const { return record_; }
    QDate BeginDate() const { return begin_; }
    void setBeginDate(const QDate &date) { begin_ = date; }
    QDate EndDate() const { return end_; }
    void setEndDate(const QDate &date) { end_ = date; }
    // The reserve box's text and the dates put into the record, then the record written in one
    // transaction. False when nothing was written (the fault and the failure have been told).
    void setReserveText(const QString &text);
    bool Save(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, ui::Feedback &feedback, const QString &title);

    // ---- Work-type grid ---------------------------------------------------------------------------
    const QList<KosyuRow> &KosyuRows() const { return record_.kosyu; }
    void setKosyuCell(int row, int column, const QString &text);
    // The pair into the first empty row (or a new one); -1 when a row holds exactly this pair already.
    int AddKosyuRow(const QString &kosyu, const QString &koho);
    // A data row between the first and the last; false when `row` is none.
    bool IsKosyuRow(int row) const { return row >= 0 && row < record_.kosyu.size(); }
    // Removes the row; the grid keeps at least its least number of rows.
    void DeleteKosyuRow(int row);

    // ---- Address grid -----------------------------------------------------------------------------
    const QList<AddressRow> &AddressRows() const { return record_.addresses; }
    void setAddressCell(int row, int column, const QString &text);
    // The code and name into the first empty row (or a new one); the code stays out when it repeats
    // the last code above. The row written.
    int AddAddressRow(const QString &code, const QString &name);
    // A choice of the address picker: the name and the code converted for their items; a
    // jurisdiction's comma-separated codes give one row each, the name on the first. The last row
    // written.
    int AddPickedAddress(const QString &code, const QString &name);
    // The picker's preset: the last row whose code and address are both filled in.
    AddressRow AddressPickerPreset() const;
    bool IsAddressRow(int row) const { return row >= 0 && row < record_.addresses.size(); }
    void DeleteAddressRow(int row);

    // ---- Routes -----------------------------------------------------------------------------------
    // The route page's lists, kept by the editor the design-work form uses too.
    RouteEditor &Routes() { return routes_; }
    int RouteCount() const { return routes_.RouteCount(); }
    int CurrentRoute() const { return routes_.CurrentRoute(); }
    void setCurrentRoute(int index) { routes_.setCurrentRoute(index); }
    const RouteEntry &Route(int index) const { return routes_.Route(index); }
    RouteEntry *Current() { return routes_.Current(); }
    void AddRoute() { routes_.AddRoute(); }
    void DeleteCurrentRoute() { routes_.DeleteCurrentRoute(); }
    using CodeList = RouteEditor::CodeList;
    QStringList &Codes(CodeList which) { return routes_.Codes(which); }
    bool AddCodeRow(CodeList which) { return routes_.AddCodeRow(which); }
    void DeleteCodeRow(CodeList which, int row) { routes_.DeleteCodeRow(which, row); }
    QList<PlaceRangeEntry> &Ranges(RangeKind kind) { return routes_.Ranges(kind); }
    bool AddRangeRow(RangeKind kind) { return routes_.AddRangeRow(kind); }
    void DeleteRangeRow(RangeKind kind, int row) { routes_.DeleteRangeRow(kind, row); }
    void ClearRangeEnd(RangeKind kind, int row, bool start) { routes_.ClearRangeEnd(kind, row, start); }
    void StoreRangeCell(RangeKind kind, int row, bool start, const QString &cellText) { routes_.StoreRangeCell(kind, row, start, cellText); }
    static QString StationCellText(const QString &part1, const QString &part2, int length1, int length2)
    {
        return RouteEditor::StationCellText(part1, part2, length1, length2);
    }
    static QPair<QString, QString> SplitStationCell(const QString &cellText) { return RouteEditor::SplitStationCell(cellText); }

    // ---- Reserve lines ----------------------------------------------------------------------------
    // The reserve box's text converted line by line as it is left, every line kept, and the notes
    // of the conversions (empty when nothing was changed).
    using ReserveResult = ReserveConversion;
    ReserveResult ConvertReserveText(const QString &text) const;

    // ---- Candidate lists --------------------------------------------------------------------------
    // The names the combo box offers, from the master the database layer holds open; empty without it.
    static QStringList CandidateNames(const KojiCandidateList &list);
    // After a successful save: the typed name appended to its table when its list lacks it (compared
    // without regard to letter case). Failures pass silently.
    static void AddCandidateValue(const KojiCandidateList &list, const QString &typed, const QStringList &offered);

private:
    KojiForm form_;
    std::int32_t ruleType_ = 0;
    KojiRecord record_;
    QDate begin_, end_;
    RouteEditor routes_{record_.routes, kMarkerWidthC3};
};

} // namespace dt
