// The construction plans and their twins, the facility documents: lists, nodes, the property grid
// with its one name drop-down, new, delete and renumbering over the shared civil record operations.
#include "categories/mdlRulePlan.h"

#include "categories/GridRowDefs.h"
#include "common/basErrTrap.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "categories/mdlRuleFacility.h"

#include <QHash>

namespace dt {

namespace plantwin {

const Twin &Plans()
{
    // One shared instance for the whole run. TwinModule keeps a reference to it, so it must not
    // become a temporary or a local object.
    static const Twin twin{{category::Plan, 23, 24, 25, u"planid", u"planname", u"plan", u"施工計画書", u"施工計画書",
                            u"新しい施工計画書", 13},
                           u"plan", int(RecordKind::Plan)};
    return twin;
}

const Twin &Facilities()
{
    // Differs from the plans in data alone: table codes, field names, texts, candidate list,
    // folder key and grid kind. The functions below take the twin as a parameter and need no
    // branch for it.
    static const Twin twin{{category::Facility, 38, 39, 40, u"facilityid", u"facilityname", u"facility", u"設備図書",
                            u"設備図書", u"新しい設備図書", 27},
                           u"facility", int(RecordKind::Facility)};
    return twin;
}

namespace {

// The name drop-down of each twin, kept between calls as the only state of the module.
QString &candidateCache(const Twin &t)
{
    // Keyed by the record code, which keeps the two name lists apart. The first access creates an
    // empty text. Use the returned reference at once, since a later insertion may move the entries
    // of a QHash.
    static QHash<int, QString> cache;
    return cache[t.def.recordCode];
}

int gridBase(const Twin &t)
{
    // The grid block depends on the applied index rule, so it is looked up at each use and not
    // stored in the twin.
    return GridBlockFor(RecordKind(t.recordKind), GetIndexRule());
}

} // namespace

CivilRecords Records(const Twin &t)
{
    // The name column takes its key from the twin, planname or facilityname; the other two columns
    // have the same keys for both.
    ListLayout layout{{{t.def.nameField, u"名称", 2700, false},
                       {u"serialno", u"シリアル番号", 1200, true},
                       {u"filecount", u"ファイル数", 990, false}},
                      QStringLiteral("serialno"),
                      {}};
    const QString folderKey = QString::fromUtf16(t.folderKey);
    // The key is captured by value because the hook outlives this call. It ignores the record:
    // documents of a twin all sit directly under the category's folder.
    return CivilRecords{t.def, std::move(layout), {},
                        [folderKey](const dao::Recordset &) { return RecordPlace{{}, folderKey}; }};
}

std::int32_t CountItems(const Twin &t) { return CountCivilRecords(t.def); }
std::int32_t CountOrgFiles(const Twin &t, std::int32_t id) { return CountCivilOrgFiles(t.def, id); }
// The empty filter takes in the whole table, as there are no sub-folders to choose from.
void ReadList(const Twin &t, ListSink &sink) { ReadCivilList(Records(t), {}, sink); }
ListContent FillList(const Twin &t)
{
    return CollectList([&t](ListSink &sink) { ReadList(t, sink); });
}
std::optional<ListRow> RefreshListItem(const Twin &t, std::int32_t id) { return CivilRow(Records(t), id); }
Documents GetNodes(const Twin &t) { return GetCivilNodes(t.def); }

Document GetFirstNode(const Twin &t)
{
    const Documents all = GetNodes(t);
    // The collection counts from 1, and the test keeps an empty one from being dereferenced.
    return all.Count() > 0 ? *all.Item(1) : Document{};
}

void LoadCandidates(const Twin &t)
{
    // If the list cannot be read, the text from the last successful load stays in use.
    Ignoring([&] { candidateCache(t) = GetCandidateList(t.def.nameCandidateList, QStringLiteral("|")); });
}

QString CandidateText(const Twin &t) { return candidateCache(t); }

// Row 1 is the name because FillGrid puts it second, after the serial number.
QString GridComboList(const Twin &t, int row) { return row == 1 ? candidateCache(t) : QString(); }

GridContent FillGrid(const Twin &t, std::int32_t id)
{
    QStringList values;
    bool exists = false;
    Ignoring([&] {
        auto rs = ReadCivilRecord(t.def, id);
        // Leaves the lambda only; the candidates are still loaded and the grid comes back marked
        // as having no record.
        if (!rs || rs->Eof())
            return;
        exists = true;
        // This order sets the row numbers SaveGrid relies on: 0 serial number, 1 name, 2 compnote,
        // 3 ordernote, and then 4 for the reserve lines.
        for (const QString &field : {QStringLiteral("serialno"), t.def.NameField(), QStringLiteral("compnote"),
                                     QStringLiteral("ordernote")})
            values << DBText(rs->Value(field));
        values << ReadReserveLines(t.def.reserveCode, t.def.IdField(), id);
    });
    LoadCandidates(t);
    return CivilGridContent(gridBase(t), values, exists);
}

GridSave SaveGrid(ui::Feedback &feedback, const Twin &t, std::int32_t id, int row, const QString &value, const ConfirmStep &confirm)
{
    // The gap at row 1 stands for the name, whose field differs between the twins and is taken
    // from NameField() at the write below. Row 4 is handled before this array is used.
    static const char16_t *const fields[] = {u"serialno", nullptr, u"compnote", u"ordernote"};
    GridSave saved{false, value, {}};
    // A row outside 0 to 4 changes nothing and is not reported as a failure.
    if (row < 0 || row > 4)
        return saved;
    const GridRowRule rule = GridRowRuleAt(gridBase(t), row);
    try {
        ProjectTransaction trans;
        // The check sits inside the transaction and ahead of the write, so a RuntimeError from it
        // leaves nothing committed.
        if (confirm)
            confirm();
        if (row == 4) {
            WriteReserveLines(t.def.reserveCode, t.def.IdField(), id, saved.value, rule.type, rule.bytes);
        } else {
            // Conversion follows the rule of the row, and its result is what gets stored, offered
            // as a candidate and returned to the grid.
            saved.value = ConvertGridValue(value, rule);
            WriteCivilField(t.def, id, row == 1 ? t.def.NameField() : QString::fromUtf16(fields[row]), saved.value);
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        // Hands back the value as typed, not a converted one, together with the failure flag.
        return GridSave{true, value, {}};
    }
    // The name is offered only once it has been stored, and the drop-down is read again only when
    // OfferCandidate returns true.
    if (row == 1 && !saved.value.isEmpty() && OfferCandidate(t.def.nameCandidateList, saved.value))
        LoadCandidates(t);
    RecordEvents::Announce(CivilRecordChange(Records(t), RecordChange::Kind::Edited, id));
    return saved;
}

namespace {

// A new record, not yet announced.
RecordChange make(ui::Feedback &feedback, const Twin &t, const QString &name)
{
    // The empty last argument means there are no further fields to fill, unlike the other
    // documents with their sub-folder and kind.
    RecordChange change = MakeCivilRecord(feedback, Records(t), name, {});
    // A given name may have joined the candidates, so the cached list is refreshed; without a new
    // record it stays as it is.
    if (change.Changed() && !name.isEmpty())
        LoadCandidates(t);
    return change;
}

} // namespace

// Adds the announcement to make, which TwinModule::MakeRecord calls directly to get the change
// unannounced.
RecordChange New(ui::Feedback &feedback, const Twin &t, const QString &name) { return RecordEvents::Announce(make(feedback, t, name)); }

RecordChange Delete(ui::Feedback &feedback, const Twin &t, std::int32_t id)
{
    return RecordEvents::Announce(DeleteCivilRecord(feedback, Records(t), id));
}

RecordChange Renumber(ui::Feedback &feedback, const Twin &t, const RenumberMap &map, const ShownRows &shown)
{
    return RecordEvents::Announce(RenumberCivilRecords(feedback, Records(t), map, {}, shown));
}

namespace {

// One class serves both twins, told apart by t_. Scopes are ignored throughout because neither
// twin has sub-folders.
class TwinModule : public CivilRecordModule
{
public:
    TwinModule(const CategoryServices &services, const Twin &t) : CivilRecordModule(services, t.def), t_(t) {}

    std::int32_t Count(const CategoryScope &) override { return plantwin::CountItems(t_); }
    Documents Nodes(const CategoryScope &) override { return plantwin::GetNodes(t_); }
    void List(const CategoryScope &, ListSink &sink) override { plantwin::ReadList(t_, sink); }
    std::optional<ListRow> Row(std::int32_t id, const CategoryScope &) override
    {
        return plantwin::RefreshListItem(t_, id);
    }
    GridContent Grid(std::int32_t id, const CategoryScope &) override { return plantwin::FillGrid(t_, id); }
    QString GridChoices(std::int32_t, int row, const CategoryScope &) override
    {
        return plantwin::GridComboList(t_, row);
    }
    void ReloadChoices(const CategoryScope &) override { plantwin::LoadCandidates(t_); }
    GridSave SaveGridValue(std::int32_t id, int row, const QString &value, const CategoryScope &,
                           const std::optional<ConfirmedRecord> &seen) override
    {
        // Passes the record as the user saw it on as a check, which SaveGrid runs before writing.
        return plantwin::SaveGrid(feedback(), t_, id, row, value, gridConfirm(seen));
    }
    RecordChange RenumberRecords(const RenumberMap &map, const CategoryScope &, const ShownRows &shown) override
    {
        return plantwin::Renumber(feedback(), t_, map, shown);
    }

protected:
    RecordChange MakeRecord(const CategoryItem &, const QString &name, const QString &) override
    {
        return plantwin::make(feedback(), t_, name);
    }
    RecordChange DeleteRecord(std::int32_t id) override { return plantwin::Delete(feedback(), t_, id); }

private:
    // Not owned: the twin must outlive the module, which holds for the statics returned by Plans()
    // and Facilities().
    const Twin &t_;
};

} // namespace

std::shared_ptr<CategoryModule> MakeModule(const CategoryServices &services, const Twin &t)
{
    return std::make_shared<TwinModule>(services, t);
}

} // namespace plantwin

using plantwin::Plans;

// From here on the plan functions bind the twin functions to Plans() and hold no logic or state of
// their own.
std::int32_t CountPlanItems() { return plantwin::CountItems(Plans()); }
std::int32_t CountPlanOrgFiles(std::int32_t planid) { return plantwin::CountOrgFiles(Plans(), planid); }
ListContent FillPlanList() { return plantwin::FillList(Plans()); }
std::optional<ListRow> RefreshPlanListItem(std::int32_t planid) { return plantwin::RefreshListItem(Plans(), planid); }
Documents GetPlanNodes() { return plantwin::GetNodes(Plans()); }
Document GetFirstPlanNode() { return plantwin::GetFirstNode(Plans()); }
void LoadPlanCandidates() { plantwin::LoadCandidates(Plans()); }
QString SetPlanGridComboList(int row) { return plantwin::GridComboList(Plans(), row); }
GridContent FillPlanGrid(std::int32_t planid) { return plantwin::FillGrid(Plans(), planid); }
GridSave SavePlanGrid(ui::Feedback &feedback, std::int32_t planid, int row, const QString &value)
{
    // No confirm step is passed, so this path saves without comparing the record first; the
    // module's SaveGridValue does pass one.
    return plantwin::SaveGrid(feedback, Plans(), planid, row, value);
}
RecordChange NewPlan(ui::Feedback &feedback, const QString &name) { return plantwin::New(feedback, Plans(), name); }
RecordChange DeletePlan(ui::Feedback &feedback, std::int32_t planid) { return plantwin::Delete(feedback, Plans(), planid); }
RecordChange RenumberPlan(ui::Feedback &feedback, const RenumberMap &newIds, const ShownRows &shown) { return plantwin::Renumber(feedback, Plans(), newIds, shown); }

void RegisterPlanModule(const CategoryServices &services)
{
    RegisterCategoryModule(QLatin1String(category::Plan), plantwin::MakeModule(services, Plans()));
}

} // namespace dt
