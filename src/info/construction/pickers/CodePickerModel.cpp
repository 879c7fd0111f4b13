// A list whose query returns no row stays empty: an entry left from another parent could otherwise be
// chosen with codes that belong to no row of the master.
#include "info/construction/pickers/CodePickerModel.h"

#include "common/basFileIO.h"
#include "common/mdlValueRules.h"

namespace dt {

// Runs the list-by-list selection shared by the code pickers. Opening the master fills list 0;
// each selection records its index, empties the lists below and queries the next one with the
// codes chosen so far, cascading while a list has a single entry. The choice is allowed by the
// state of the lists, then computed by the derived picker and either kept or reported.
QString FormatCode(std::int32_t code, int width)
{
    // 7 in width 3 gives "007" and -7 in width 2 gives "-07"; longer numbers are not cut. Widening
    // to 64 bits first lets the smallest 32-bit value be negated without overflow.
    const QString digits = QString::number(code < 0 ? -qint64(code) : qint64(code)).rightJustified(width, QLatin1Char('0'));
    return code < 0 ? QLatin1Char('-') + digits : digits;
}

std::int32_t EntryCode(const QVariant &code)
{
    return ValLong(MasterText(code));
}

QString MasterText(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

CodePickerModel::CodePickerModel(dao::WorkspacePtr workspace, int levelCount, QObject *parent)
    : QObject(parent), workspace_(std::move(workspace)), levels_(size_t(levelCount))
{
}

CodePickerModel::~CodePickerModel()
{
    CloseDatabase();
}

void CodePickerModel::Load()
{
    ClearResults();
    selected_ = false;
    UpdateChooseEnabled();
}

bool CodePickerModel::OpenDatabase(const QString &fileName)
{
    try {
        if (!db_) {
            if (!workspace_)
                return false;
            // Read-only: a picker never writes the master it shows.
            db_ = workspace_->OpenDatabase(NativePath(GetShortPath(fileName)), false, true);
        }
        // Inside the try, so a failed first query also returns false, though the master stays open
        // for a later call.
        FillFirst();
    } catch (const RuntimeError &) {
        UpdateChooseEnabled();
        return false;
    }
    return true;
}

void CodePickerModel::CloseDatabase()
{
    if (db_) {
        try {
            // Also runs from the destructor, so a failing close must not throw out of here.
            db_->Close();
        } catch (const RuntimeError &) {
        }
    }
    db_.reset();
}

QString CodePickerModel::CurrentText(int level) const
{
    const Level &l = levels_[size_t(level)];
    return l.current >= 0 ? l.entries[l.current].text : QString();
}

std::int32_t CodePickerModel::CurrentCode(int level) const
{
    const Level &l = levels_[size_t(level)];
    return l.current >= 0 ? l.entries[l.current].code : 0;
}

void CodePickerModel::Select(int level, int index)
{
    if (level < 0 || level >= LevelCount())
        return;
    Level &l = levels_[size_t(level)];
    if (index < 0 || index >= l.entries.size() || !l.enabled)
        return;
    // Must be set before the lists below are filled, since their query reads the chosen codes
    // through `ParentCodes`.
    l.current = index;
    emit CurrentChanged(level);
    if (level + 1 < LevelCount()) {
        // Withdraws the permission while the lower lists are being refilled; it comes back below
        // if the cascade reaches a complete choice.
        chooseEnabled_ = false;
        emit ChooseEnabledChanged(false);
        try {
            FillBelow(level);
        } catch (const RuntimeError &) {
            // A query that fails leaves the lists below as far as they were filled.
        }
    }
    UpdateChooseEnabled();
}

bool CodePickerModel::SelectByCode(int level, std::int32_t code)
{
    const QList<Entry> &entries = Entries(level);
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].code == code) {
            Select(level, i);
            return true;
        }
    }
    return false;
}

QStringList CodePickerModel::ParentCodes(int level, const std::vector<int> &widths) const
{
    // For level 2 with chosen codes 3 and 1 and widths 2 and 1, this gives "03" and "1".
    QStringList codes;
    for (int i = 0; i < level; ++i)
        codes << FormatCode(CurrentCode(i), widths[size_t(i)]);
    return codes;
}

void CodePickerModel::SetEntries(int level, const QList<Entry> &entries)
{
    Level &l = levels_[size_t(level)];
    l.entries = entries;
    // Reset before the signal, so a receiver does not see an old index against the new entries.
    l.current = -1;
    emit LevelFilled(level);
}

void CodePickerModel::ClearFrom(int level)
{
    for (int i = level; i < LevelCount(); ++i)
        SetEntries(i, {});
}

void CodePickerModel::FillFirst()
{
    for (int i = 0; i < LevelCount(); ++i)
        SetLevelEnabled(i, true);
    // Emptied before the query, so that a query that throws leaves no old entries behind.
    ClearFrom(0);
    UpdateChooseEnabled();
    const QList<Entry> entries = QueryLevel(0);
    SetEntries(0, entries);
    if (entries.size() == 1)
        Select(0, 0);
    UpdateChooseEnabled();
}

void CodePickerModel::FillBelow(int level)
{
    ClearFrom(level + 1);
    const QList<Entry> entries = QueryLevel(level + 1);
    SetEntries(level + 1, entries);
    // `Select` calls `FillBelow` again, so a run of single-entry lists is chosen down to the first
    // list that offers a real choice or none.
    if (entries.size() == 1)
        Select(level + 1, 0);
}

bool CodePickerModel::ComputeChooseEnabled() const
{
    return CurrentIndex(LevelCount() - 1) >= 0;
}

void CodePickerModel::UpdateChooseEnabled()
{
    const bool enabled = ComputeChooseEnabled();
    if (enabled != chooseEnabled_) {
        chooseEnabled_ = enabled;
        emit ChooseEnabledChanged(enabled);
    }
}

QString CodePickerModel::RefusalMessage() const
{
    for (int i = 0; i < LevelCount(); ++i)
        if (CurrentIndex(i) < 0)
            return MissingMessage(i);
    return {};
}

CodePickerModel::Outcome CodePickerModel::Choose()
{
    if (!chooseEnabled_)
        return {};
    // Needed besides the permission check because a derived picker can override either rule.
    const QString refusal = RefusalMessage();
    if (!refusal.isEmpty())
        return {Outcome::Refused, refusal};
    bool found = false;
    try {
        found = ComputeResults();
    } catch (const RuntimeError &) {
        found = false;
    }
    if (!found)
        return {};
    // Continuous mode leaves `selected_` untouched, so the outcome and the signal carry the
    // choice.
    if (succession_) {
        const auto [code, name] = ReportedChoice();
        emit Selected(code, name);
        return {Outcome::Reported, {}};
    }
    selected_ = true;
    return {Outcome::Chosen, {}};
}

void CodePickerModel::Cancel()
{
    ClearResults();
    selected_ = false;
}

} // namespace dt
