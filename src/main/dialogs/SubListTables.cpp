// Values are always bound; only table and field names, which come from our own descriptions, are
// written into the statements.
#include "dialogs/SubListTables.h"

#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"

namespace dt {

namespace {

QString bracketed(const QStringList &fields)
{
    QStringList parts;
    for (const QString &f : fields)
        parts << QLatin1Char('[') + f + QLatin1Char(']');
    return parts.join(QStringLiteral(", "));
}

} // namespace

std::vector<SubListRow> LoadLinkedRows(const LinkedListTable &t, std::int32_t linkId,
                                       const std::function<QString(int, const QString &)> &shown)
{
    std::vector<SubListRow> rows;
    auto db = GetProjectDB();
    if (!db)
        return rows;
    auto rs = db->OpenRecordset(
        QStringLiteral(" SELECT [%1], %2 FROM [%3] WHERE [LinkID]=? ORDER BY [vno], [%1];")
            .arg(t.idField, bracketed(t.valueFields), t.table),
        QVariantList{linkId});
    for (; !rs->Eof(); rs->MoveNext()) {
        SubListRow row;
        row.tag = DBLong(rs->Value(0));
        for (int i = 0; i < t.valueFields.size(); ++i) {
            const QString value = DBText(rs->Value(i + 1));
            row.columns << (shown ? shown(i, value) : value);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool WriteInOneTransaction(const std::function<void()> &work)
{
    SetDBWatchEnabled(false);
    bool written = false;
    try {
        ProjectTransaction trans;
        work();
        trans.Commit();
        written = true;
    } catch (const RuntimeError &e) {
        ReportCategoryError(ui::Seam(), e);
    }
    SetDBWatchEnabled(true);
    return written;
}

bool SaveLinkedRows(const LinkedListTable &t, std::int32_t linkId, const std::vector<SubListRow> &rows,
                    const std::function<QString(int, const QString &)> &stored, const std::function<void()> &confirm)
{
    return WriteInOneTransaction([&] {
        auto db = GetProjectDB();
        if (!db)
            throw RuntimeError(3034, QStringLiteral("Dovetrace"), QStringLiteral("工事データが開かれていません。"));
        if (confirm)
            confirm();
        db->Execute(QStringLiteral(" DELETE * FROM [%1] WHERE [LinkID]=?;").arg(t.table), {linkId});
        QStringList marks;
        for (int i = 0; i < t.valueFields.size() + 3; ++i)
            marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT INTO [%1] ([%2], [LinkID], %3, [vno]) VALUES (%4)")
                                   .arg(t.table, t.idField, bracketed(t.valueFields), marks.join(QStringLiteral(", ")));
        std::int32_t vno = 0;
        for (const SubListRow &row : rows) {
            QVariantList values{GetNextID(db, t.table, QLatin1Char('[') + t.idField + QLatin1Char(']')), linkId};
            for (int i = 0; i < t.valueFields.size(); ++i)
                values << (stored ? stored(i, row.column(i)) : row.column(i));
            values << ++vno;
            db->Execute(insert, values);
        }
    });
}

} // namespace dt
