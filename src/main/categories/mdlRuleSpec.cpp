// The special-specification files: list, add, delete and renumber, with the shared record steps.
#include "mdlRuleSpec.h"

#include "CategoryRecords.h"
#include "CategoryViews.h"
#include "mdlRuleCommon.h"
#include "common/CString.h"
#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"

#include <QFile>
#include <QTreeWidget>

namespace dt {

namespace {

constexpr int kSpecCode = 28;
const QString kPrefix = QStringLiteral("docspec");

RecordTableDef specTable()
{
    RecordTableDef def;
    def.code = kSpecCode;
    def.idField = QStringLiteral("id");
    return def;
}

QString rowPath(const dao::Recordset &rs)
{
    return CategoryFilePath(GetSpecFolder(), DBText(rs.Value(QStringLiteral("FileName"))), false);
}

void addRow(QTreeWidget *list, const dao::Recordset &rs)
{
    const QString path = rowPath(rs);
    auto *row = AddListRow(list, kPrefix + QString::number(DBLong(rs.Value(QStringLiteral("id")))),
                           path.isEmpty() ? QStringLiteral("UNKNOWN") : AppendFileTypeIcon(list, path));
    FillSpecListRow(row, list, rs, path);
}

} // namespace

std::int32_t CountSpecFiles()
{
    return CountByCode(kSpecCode);
}

void SetSpecListColumns(QTreeWidget *list)
{
    static constexpr ListColumnDef columns[] = {
        {u"FileName", u"ファイル名", 1800, false}, {u"vno", u"No", 555, true},     {u"FileSize", u"サイズ", 990, true},
        {u"FileType", u"種類", 2400, false},       {u"Date", u"更新日", 1620, false},
    };
    SetListColumns(list, columns, QStringLiteral("vno"));
}

void FillSpecListRow(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record, const QString &path)
{
    WriteListRowTexts(list, row,
                      [&](const QString &key) -> std::optional<QString> {
                          if (key == QLatin1String("FileName"))
                              return GetFileNamePart(path.isEmpty() ? DBText(record.Value(key)) : path);
                          return RecordFieldText(record, key);
                      },
                      path, 0);
}

void AlignSpecFileSizeColumn(QTreeWidget *list)
{
    PadListColumns(list, {QStringLiteral("FileSize")});
}

void FillSpecFileList(QTreeWidget *list)
{
    if (!list)
        return;
    const bool visible = list->isVisible();
    list->setVisible(false);
    SetSpecListColumns(list);
    list->clear();
    try {
        auto rs = OpenTableByCode(kSpecCode, QStringLiteral("*"), QString(), QStringLiteral("[id]"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            addRow(list, *rs);
    } catch (const RuntimeError &) {
    }
    AlignSpecFileSizeColumn(list);
    list->setVisible(visible);
}

std::int32_t AddSpecFiles(const CString &paths, QTreeWidget *list)
{
    const QString folder = GetSpecFolder();
    if (folder.isEmpty())
        return 0;
    std::vector<std::int32_t> added;
    try {
        PendingCopies copies;
        ProjectTransaction trans;
        std::int32_t next = NextRecordId(kSpecCode, QStringLiteral("id"));
        auto rs = OpenTableByCode(kSpecCode, QStringLiteral("*"), QStringLiteral("[id]=0"), QString());
        for (const QString &source : paths) {
            const QString target = copies.Copy(folder, source);
            if (target.isEmpty())
                continue;
            rs->AddNew();
            rs->SetValue(QStringLiteral("id"), next);
            rs->SetValue(QStringLiteral("FileName"), GetFileNamePart(target));
            rs->SetValue(QStringLiteral("vno"), next);
            rs->Update();
            added.push_back(next++);
        }
        trans.Commit();
        copies.Keep();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        return 0;
    }
    if (list) {
        for (std::int32_t id : added) {
            try {
                auto rs = OpenTableByCode(kSpecCode, QStringLiteral("*"), QStringLiteral("[id]=?"), QString(), QVariantList{id});
                if (rs && !rs->Eof())
                    addRow(list, *rs);
            } catch (const RuntimeError &) {
            }
        }
        AlignSpecFileSizeColumn(list);
    }
    return std::int32_t(added.size());
}

bool DeleteSpecFiles(const CString *ids, QTreeWidget *list)
{
    if (!ids)
        return false;
    QStringList paths;
    std::vector<std::int32_t> found;
    for (const QString &item : *ids) {
        const std::int32_t id = ValLong(item);
        if (id <= 0)
            continue;
        try {
            auto rs = OpenTableByCode(kSpecCode, QStringLiteral("*"), QStringLiteral("[id]=?"), QString(), QVariantList{id});
            if (!rs || rs->Eof())
                continue;
            paths << rowPath(*rs);
            found.push_back(id);
        } catch (const RuntimeError &) {
        }
    }
    if (found.empty())
        return false;
    QStringList names;
    for (const QString &path : paths)
        names << GetFileNamePart(path);
    if (!ConfirmFileDelete(names))
        return false;
    const auto moved = DeleteRecords(specTable(), found);
    if (!moved)
        return false;
    // The rows are gone for good; only now do their files go to the trash.
    RecycleFiles(paths);
    if (list) {
        for (std::int32_t id : found)
            RemoveListRow(list, kPrefix + QString::number(id));
        RekeyListRows(list, kPrefix, *moved, 0, [](int newId) { return QString::number(newId); });
    }
    return true;
}

void RenumberSpecFiles(std::vector<std::int32_t> newIds, QTreeWidget *list)
{
    const auto done = RenumberRecords(specTable(), std::move(newIds));
    if (done)
        RekeyListRows(list, kPrefix, done->oldToNew, done->offset, [](int newId) { return QString::number(newId); });
}

} // namespace dt
