// Level codes are compared as the master writes them: level 1 as a plain number, levels 2 and 3
// with two digits, level 4 with three.
#include "info/construction/pickers/frmSelectOrderModel.h"

#include "info/construction/pickers/mdlCodeMasterDB.h"

namespace dt {

namespace {
// Chosen codes 1, 2, 3 and 4 are thus compared as "1", "02", "03" and "004". The fourth width is
// used only by chosenCodes, as no list lies below level 4.
const std::vector<int> kWidths{1, 2, 2, 3};
} // namespace

frmSelectOrderModel::frmSelectOrderModel(dao::WorkspacePtr workspace, QObject *parent)
    : CodePickerModel(std::move(workspace), 4, parent)
{
}

QList<CodePickerModel::Entry> frmSelectOrderModel::QueryLevel(int level)
{
    QList<Entry> entries;
    for (const MasterRow &row : ReadMasterLevel(database(), masterlevels::Order[level], ParentCodes(level, kWidths))) {
        entries.append({row.name.isNull() ? QString::fromUtf16(kBlankName) : MasterText(row.name), EntryCode(row.code)});
    }
    return entries;
}

std::array<QString, 4> frmSelectOrderModel::chosenCodes() const
{
    // Level 4 is one past the last list, so the codes of all four levels are returned, topmost
    // first.
    const QStringList codes = ParentCodes(4, kWidths);
    return {codes[0], codes[1], codes[2], codes[3]};
}

bool frmSelectOrderModel::ComputeResults()
{
    const std::optional<OrderCodes> row = ReadOrderCodes(database(), chosenCodes());
    if (!row)
        return false;
    codeKKC_ = row->corins;
    codeKKD_ = row->tecris;
    codeNN_ = row->nn;
    orderName_ = row->orderName;
    // The names are taken from the lists, not from the row, so a nameless level gives kBlankName.
    // setSelectCodeKKC recognises that same text when it is handed back through setSelectOrder3.
    for (int i = 0; i < 4; ++i)
        orders_[size_t(i)] = CurrentText(i);
    return true;
}

void frmSelectOrderModel::ClearResults()
{
    codeKKC_.clear();
    codeKKD_.clear();
    codeNN_.clear();
    orderName_.clear();
    orders_ = {};
}

QString frmSelectOrderModel::MissingMessage(int) const
{
    return QStringLiteral("発注者が選択されていません。");
}

// Goes from the top down, because each choice fills the list in which the next code is searched.
void frmSelectOrderModel::selectPath(const std::array<QString, 4> &codes)
{
    for (int level = 0; level < 4; ++level)
        SelectByCode(level, EntryCode(codes[size_t(level)]));
}

void frmSelectOrderModel::setSelectCodeKKC(const QString &code)
{
    codeKKC_ = code;
    if (!database())
        return;
    try {
        std::optional<std::array<QString, 4>> found;
        // With no or one orderer for the code the name is not needed. From two on, orders_[3]
        // decides, so setSelectOrder3 has to be called before this method.
        if (CountOrdersByCorinsCode(database(), code) < 2)
            found = FindOrderByCorinsCode(database(), code, Order4Name::Any);
        else if (orders_[3] != QString::fromUtf16(kBlankName))
            found = FindOrderByCorinsCode(database(), code, Order4Name::Equal, orders_[3]);
        else
            found = FindOrderByCorinsCode(database(), code, Order4Name::Null);
        if (found)
            selectPath(*found);
    } catch (const RuntimeError &) {
        // What was chosen before the fault stays chosen.
    }
}

void frmSelectOrderModel::setSelectCodeKKD(const QString &code)
{
    codeKKD_ = code;
    if (!database())
        return;
    try {
        // No name is consulted here: when several orderers share the code, the one with the lowest
        // level codes is taken.
        if (const auto found = FindOrderByTecrisCode(database(), code))
            selectPath(*found);
    } catch (const RuntimeError &) {
    }
}

} // namespace dt
