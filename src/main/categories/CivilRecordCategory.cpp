// The record operations the meeting records, plans, facility documents and other documents share:
// lists, nodes, new, delete and renumbering on one record table with its file and reserve rows.
#include "CivilRecordCategory.h"

#include "mdlRuleFacility.h"
#include "mdlRuleFiles.h"
#include "mdlRuleMeet.h"
#include "mdlRuleOthrs.h"
#include "mdlRulePlan.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "views/DetailGrid.h"
#include "views/GridRowDefs.h"
#include "views/mdlDTFolderView.h"

#include <QTreeWidget>

namespace dt {

RecordTableDef CivilCategoryDef::Table() const
{
    RecordTableDef def;
    def.code = recordCode;
    def.idField = IdField();
    def.serialField = QStringLiteral("serialno");
    def.vnoFollowsId = true;
    def.children = {{orgCode, {}, IdField()}, {reserveCode, {}, IdField()}};
    return def;
}

bool IsOlderIndexRule(int indexRule) { return indexRule == 1 || indexRule == 2; }

std::int32_t CountCivilRecords(const CivilCategoryDef &def, const RecordFilter &filter)
{
    return CountByCode(def.recordCode, filter.where, filter.values);
}

std::int32_t CountCivilOrgFiles(const CivilCategoryDef &def, std::int32_t id)
{
    return CountByCode(def.orgCode, QStringLiteral("[%1]=?").arg(def.IdField()), {id});
}

Documents GetCivilNodes(const CivilCategoryDef &def, const RecordFilter &filter)
{
    Documents nodes;
    try {
        auto rs = OpenTableByCode(def.recordCode, QStringLiteral("[%1], [%2]").arg(def.IdField(), def.NameField()),
                                  filter.where, QStringLiteral("[%1]").arg(def.IdField()), filter.values);
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            const std::int32_t id = DBLong(rs->Value(0));
            nodes.Add(def.NodePrefix() + QString::number(id), DBText(rs->Value(1)), id);
        }
    } catch (const RuntimeError &) {
    }
    return nodes;
}

dao::RecordsetPtr ReadCivilRecord(const CivilCategoryDef &def, std::int32_t id)
{
    return OpenTableByCode(def.recordCode, QStringLiteral("*"), QStringLiteral("[%1]=?").arg(def.IdField()), QString(),
                           QVariantList{id});
}

void FillCivilListItem(const CivilCategoryDef &def, QTreeWidgetItem *row, QTreeWidget *list,
                       const dao::Recordset &record, const ExtraFieldFn &field)
{
    const std::int32_t id = DBLong(record.Value(def.IdField()));
    WriteListRowTexts(
        list, row,
        [&](const QString &key) -> std::optional<QString> {
            if (field)
                if (auto text = field(key, record))
                    return text;
            return RecordFieldText(record, key);
        },
        QString(), 0, [&] { return QString::number(CountCivilOrgFiles(def, id)); });
}

void FillCivilList(const CivilCategoryDef &def, QTreeWidget *list, std::span<const ListColumnDef> columns,
                   const QString &firstKey, const RecordFilter &filter, const ExtraFieldFn &field)
{
    if (!list)
        return;
    const bool visible = list->isVisible();
    list->setVisible(false);
    SetListColumns(list, columns, firstKey);
    list->clear();
    try {
        auto rs = OpenTableByCode(def.recordCode, QStringLiteral("*"), filter.where,
                                  QStringLiteral("[%1]").arg(def.IdField()), filter.values);
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            auto *row = AddListRow(list, def.RowPrefix() + QString::number(DBLong(rs->Value(def.IdField()))),
                                   QStringLiteral("DOCUMENT"));
            FillCivilListItem(def, row, list, *rs, field);
        }
    } catch (const RuntimeError &) {
    }
    list->setVisible(visible);
}

void RefreshCivilListItem(const CivilCategoryDef &def, std::int32_t id, QTreeWidget *list, const ExtraFieldFn &field)
{
    QTreeWidgetItem *row = FindListRow(list, def.RowPrefix() + QString::number(id));
    if (!row)
        return;
    try {
        auto rs = ReadCivilRecord(def, id);
        if (rs && !rs->Eof())
            FillCivilListItem(def, row, list, *rs, field);
    } catch (const RuntimeError &) {
    }
}

bool OfferCandidate(int list, const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    try {
        return AddCandidateName(list, name);
    } catch (const RuntimeError &) {
        return false;
    }
}

GridRowRule GridRowRuleOf(const DetailGrid *grid, int row)
{
    GridRowRule rule;
    if (const GridRowDef *def = FindGridRow(GridRowResource(grid, row))) {
        rule.bytes = def->bytes;
        rule.type = def->type;
    }
    return rule;
}

QString ConvertGridValue(const QString &value, const GridRowRule &rule)
{
    const QString converted = ConvertText(value, ConvertTypeOption(rule.type), rule.bytes, ConvertStringFlags::rsNormal);
    if (!GetConversionMessages().isEmpty())
        SetConversionPending(true);
    return converted;
}

void WriteCivilField(const CivilCategoryDef &def, std::int32_t id, const QString &field, const QString &value)
{
    auto rs = ReadCivilRecord(def, id);
    if (!rs)
        throw RuntimeError(3078, QStringLiteral("Dovetrace"), QStringLiteral("表が見つかりません。"));
    if (rs->Eof()) {
        rs->AddNew();
        rs->SetValue(def.IdField(), id);
    } else {
        rs->Edit();
    }
    rs->SetValue(field, value);
    rs->Update();
}

namespace {

// A node of the tree by key; nullptr without a tree or when the tree does not have it.
QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &key)
{
    return tree && !key.isEmpty() ? FindNodeByKey(tree, key) : nullptr;
}

} // namespace

QTreeWidgetItem *PlaceRecordNode(QTreeWidget *tree, const QString &key, const QString &text, const QString &parentKey,
                                 bool select)
{
    if (!tree)
        return nullptr;
    delete findNode(tree, key);
    QTreeWidgetItem *parent = findNode(tree, parentKey);
    if (!parent)
        return nullptr;
    QTreeWidgetItem *node = AddFolderNode(tree, parent, key, text, QStringLiteral("docclose"));
    if (node && select) {
        tree->setCurrentItem(node);
        node->setSelected(true);
        tree->scrollToItem(node);
    }
    return node;
}

std::int32_t NewCivilRecord(const CivilCategoryDef &def, QTreeWidget *tree, QTreeWidget *list, const QString &parentKey,
                            const QString &name, const InitialValuesFn &initial, const ExtraFieldFn &field)
{
    std::int32_t id = 0;
    QString shownName;
    try {
        ProjectTransaction trans;
        id = NextRecordId(def.recordCode, def.IdField());
        const int bytes = IsOlderIndexRule(GetIndexRule()) ? 80 : 254;
        const QString text = name.isEmpty() ? QString::fromUtf16(def.defaultName) + QString::number(id) : name;
        shownName = ConvertText(text, ConvertTypeOption::WideCharAlphabetNumber, bytes, ConvertStringFlags::rsNormal);
        auto rs = ReadCivilRecord(def, id);
        rs->AddNew();
        rs->SetValue(def.IdField(), id);
        rs->SetValue(QStringLiteral("serialno"), QString::number(id));
        rs->SetValue(QStringLiteral("vno"), id);
        rs->SetValue(def.NameField(), shownName);
        if (initial)
            initial(*rs, id);
        rs->Update();
        if (!name.isEmpty())
            OfferCandidate(def.nameCandidateList, name);
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(e);
        return 0;
    }

    QTreeWidgetItem *node = nullptr;
    if (QTreeWidgetItem *parent = findNode(tree, parentKey))
        node = AddFolderNode(tree, parent, def.NodePrefix() + QString::number(id), shownName, QStringLiteral("docclose"));
    QTreeWidgetItem *row = nullptr;
    if (list) {
        try {
            auto rs = ReadCivilRecord(def, id);
            if (rs && !rs->Eof()) {
                row = AddListRow(list, def.RowPrefix() + QString::number(id), QStringLiteral("DOCUMENT"));
                FillCivilListItem(def, row, list, *rs, field);
            }
        } catch (const RuntimeError &) {
        }
    }
    ShowNewRecord(tree, node, list, row);
    return id;
}

bool DeleteCivilRecord(const CivilCategoryDef &def, std::int32_t id, QTreeWidget *tree, QTreeWidget *list,
                       const MovedRecordsFn &alsoInside)
{
    if (id <= 0)
        return false;
    QString name;
    QStringList files;
    try {
        auto rs = ReadCivilRecord(def, id);
        if (!rs || rs->Eof())
            return false;
        name = DBText(rs->Value(def.NameField()));
        const QString folder = GetOrgFolder(def.orgCode);
        auto org = OpenTableByCode(def.orgCode, QStringLiteral("[FileName]"), QStringLiteral("[%1]=?").arg(def.IdField()),
                                   QStringLiteral("[vno]"), QVariantList{id});
        for (; org && !org->Eof(); org->MoveNext()) {
            // A name that leads out of the folder is told to the user and its file left alone.
            const QString path = CategoryFilePath(folder, DBText(org->Value(0)), true);
            if (!path.isEmpty() && FileExists(NativePath(path)))
                files << path;
        }
    } catch (const RuntimeError &) {
        return false;
    }

    if (!ConfirmRecordDelete(QString::fromUtf16(def.noun), QString::fromUtf16(def.fileNoun), name, files))
        return false;

    const auto moved = DeleteRecords(def.Table(), {id}, [&](const std::map<int, int> &movedRecords) {
        if (alsoInside)
            alsoInside(id, movedRecords);
    });
    if (!moved)
        return false;
    // The rows no longer name these files, so the trash may have them now.
    RecycleFiles(files);

    if (tree)
        delete findNode(tree, def.NodePrefix() + QString::number(id));
    RekeyTreeNodes(tree, def.NodePrefix(), *moved, 0);
    if (list) {
        RemoveListRow(list, def.RowPrefix() + QString::number(id));
        RekeyListRows(list, def.RowPrefix(), *moved, 0, {});
        ShowNewSerialNumbers(list, def.RowPrefix(), *moved);
    }
    return true;
}

void RenumberCivilRecords(const CivilCategoryDef &def, const RenumberMap &map, QTreeWidget *docList, QTreeWidget *tree,
                          const RenumberedFn &alsoInside)
{
    const auto done = RenumberRecords(def.Table(), map, alsoInside);
    if (!done)
        return;
    RekeyListRows(docList, def.RowPrefix(), done->oldToNew, done->offset, {});
    ShowNewSerialNumbers(docList, def.RowPrefix(), done->oldToNew);
    RekeyTreeNodes(tree, def.NodePrefix(), done->oldToNew, done->offset);
}

void ShowNewSerialNumbers(QTreeWidget *list, const QString &prefix, const std::map<int, int> &oldToNew)
{
    for (const auto &[oldId, newId] : oldToNew)
        if (newId != 0)
            SetListRowText(FindListRow(list, prefix + QString::number(newId)), list, QStringLiteral("serialno"),
                           QString::number(newId));
}

void RegisterCivilDocumentModules()
{
    RegisterMeetModule();
    RegisterPlanModule();
    RegisterFacilityModule();
    RegisterOthrsModule();
}

} // namespace dt
