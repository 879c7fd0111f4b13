// Bureau codes are compared with two digits, project codes with six.
#include "info/construction/pickers/frmSelectNNOrderModel.h"

#include "info/construction/pickers/frmSelectOrderModel.h"
#include "info/construction/pickers/mdlCodeMasterDB.h"

namespace dt {

namespace {
// The project list needs only the bureau's width; the second one is used when ComputeResults asks
// for both codes.
const std::vector<int> kWidths{2, 6};
} // namespace

frmSelectNNOrderModel::frmSelectNNOrderModel(dao::WorkspacePtr workspace, QObject *parent)
    : CodePickerModel(std::move(workspace), 2, parent)
{
}

QList<CodePickerModel::Entry> frmSelectNNOrderModel::QueryLevel(int level)
{
    QList<Entry> entries;
    // A project or bureau whose name is NULL still gets an entry, under the same blank text as in
    // the other orderer picker, so that it can be chosen.
    for (const MasterRow &row : ReadMasterLevel(database(), masterlevels::NNOrder[level], ParentCodes(level, kWidths)))
        entries.append({row.name.isNull() ? QString::fromUtf16(frmSelectOrderModel::kBlankName) : MasterText(row.name), EntryCode(row.code)});
    return entries;
}

bool frmSelectNNOrderModel::ComputeResults()
{
    // Level 2 is one past the deepest list, so the codes of both lists come back: bureau first,
    // then project.
    const QStringList codes = ParentCodes(2, kWidths);
    const std::optional<NNOrderCodes> row = ReadNNOrderCodes(database(), codes[0], codes[1]);
    // Leaving before the first assignment keeps the results from being half replaced.
    if (!row)
        return false;
    codeKKC_ = row->corins;
    codeKKD_ = row->tecris;
    codeNN_ = row->nn;
    orderName_ = row->orderName;
    // The last element is the project's own name, the field its list shows; the first three come
    // from OrderName1 to OrderName3.
    orders_ = {row->orderName1, row->orderName2, row->orderName3, row->order2};
    return true;
}

void frmSelectNNOrderModel::ClearResults()
{
    codeKKC_.clear();
    codeKKD_.clear();
    codeNN_.clear();
    orderName_.clear();
    orders_ = {};
}

QString frmSelectNNOrderModel::MissingMessage(int) const
{
    return QStringLiteral("発注者が選択されていません。");
}

void frmSelectNNOrderModel::setSelectCodeNN(const QString &code)
{
    // Stored before the search, so the code is kept even when no project carries it or the
    // database cannot be read.
    codeNN_ = code;
    if (!database())
        return;
    try {
        if (const auto found = FindNNOrderByCode(database(), code)) {
            // The bureau has to come first: choosing it fills the project list in which the second
            // code is looked up.
            SelectByCode(0, EntryCode((*found)[0]));
            SelectByCode(1, EntryCode((*found)[1]));
        }
    } catch (const RuntimeError &) {
    }
}

} // namespace dt
