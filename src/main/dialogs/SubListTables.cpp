// The rows come from and go to the list tables' data module; here they only become list rows and
// back, through the list's own conversion of each value.
#include "dialogs/SubListTables.h"

#include "categories/CategoryRecords.h"
#include "database/mdlDTDB.h"
#include "dialogs/RecordDialogs.h"
#include "platform/ui/MessageSeam.h"

namespace dt {

std::vector<SubListRow> LoadLinkedRows(const LinkedListTable &t, std::int32_t linkId,
                                       const std::function<QString(int, const QString &)> &shown)
{
    std::vector<SubListRow> rows;
    for (const StoredListRow &stored : ReadLinkedRows(t, linkId)) {
        SubListRow row;
        row.tag = stored.id;
        // The conversion is given the column index with each value, so it can treat columns
        // differently; without one the stored text is shown unchanged.
        for (int i = 0; i < stored.values.size(); ++i)
            row.columns << (shown ? shown(i, stored.values[i]) : stored.values[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The transaction lives inside the try block, so it has already ended when the handler shows the
// error, and no message box keeps it open. The result turns true only after Commit has returned.
// The watch is switched on again after success and after a reported failure alike.
bool WriteInOneTransaction(const std::function<void()> &work)
{
    SwitchDBWatch(RecordDialogsDBWatch(), false);
    bool written = false;
    try {
        ProjectTransaction trans;
        work();
        trans.Commit();
        written = true;
    } catch (const RuntimeError &e) {
        ReportCategoryError(ui::Seam(), e);
    }
    SwitchDBWatch(RecordDialogsDBWatch(), true);
    return written;
}

bool SaveLinkedRows(const LinkedListTable &t, std::int32_t linkId, const std::vector<SubListRow> &rows,
                    const std::function<QString(int, const QString &)> &stored, const std::function<void()> &confirm)
{
    return WriteInOneTransaction([&] {
        // Raised inside the work, so a closed project is reported the same way as a failed write
        // and gives false.
        if (!GetProjectDB())
            throw RuntimeError(3034, QStringLiteral("Dovetrace"), QStringLiteral("工事データが開かれていません。"));
        if (confirm)
            confirm();
        std::vector<QStringList> values;
        for (const SubListRow &row : rows) {
            QStringList v;
            // The table's value fields set the number of values, not the row: extra columns are
            // ignored and absent ones are written as empty texts.
            for (int i = 0; i < t.valueFields.size(); ++i)
                v << (stored ? stored(i, row.column(i)) : row.column(i));
            values.push_back(std::move(v));
        }
        WriteLinkedRows(t, linkId, values);
    });
}

} // namespace dt
