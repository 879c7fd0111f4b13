// The standard-type tables are data. Even types are the construction guideline versions, odd types the
// design-work version of the same row, 12 building works. In selection mode every type gets a
// construction code, so the design-work code never decides the tree there.
#include "tmpl/forms/TemplateComponents.h"

#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "common/basShell.h"
#include "tmpl/forms/frmTemplate.h"

#include <QWidget>
#include <memory>

namespace dt::tmpl {

namespace {

// Translates the caller's standard type into two window codes and runs one template window for
// each Show. Both Show methods set the codes first, then the dialog mode, and then block in
// showOver until the window closes. The window object outlives its closing, so the outcome is read
// from it afterwards.
struct StdTypeRow
{
    std::int32_t stdType;
    TemplateCodes master;
    TemplateCodes select;
};

constexpr StdTypeRow kStdTypes[] = {
    {0, {1, 0}, {1, 4}},   {1, {0, 1}, {6, 1}},   {2, {2, 0}, {2, 4}},   {3, {0, 2}, {6, 2}},
    {4, {6, 0}, {6, 4}},   {5, {0, 4}, {6, 4}},   {6, {7, 0}, {7, 4}},   {7, {0, 5}, {6, 5}},
    {8, {10, 0}, {10, 4}}, {9, {0, 10}, {6, 10}}, {10, {11, 0}, {11, 4}}, {11, {0, 11}, {6, 11}},
    {12, {14, 0}, {14, 4}},
};
// Used for types without a row, such as 13 or -1: management gets no code at all, selection gets
// the pair of types 4 and 5.
constexpr TemplateCodes kOtherMaster{0, 0};
constexpr TemplateCodes kOtherSelect{6, 4};

const StdTypeRow *rowOf(std::int32_t stdType)
{
    for (const StdTypeRow &row : kStdTypes)
        if (row.stdType == stdType)
            return &row;
    return nullptr;
}

// Shows the window modally over the owner window, or without owner.
void showOver(frmTemplate &window, QWidget *owner)
{
    if (owner) {
        // The flags are handed over again because setParent with a parent alone would clear them
        // and embed the dialog in its owner.
        window.setParent(owner, window.windowFlags());
        window.setWindowModality(Qt::WindowModal);
    }
    window.exec();
}

} // namespace

TemplateCodes MasterCodes(std::int32_t stdType)
{
    const StdTypeRow *row = rowOf(stdType);
    return row ? row->master : kOtherMaster;
}

TemplateCodes SelectFileCodes(std::int32_t stdType)
{
    const StdTypeRow *row = rowOf(stdType);
    return row ? row->select : kOtherSelect;
}

int Master::Show(QObject *Owner)
{
    QWidget *owner = OwnerWindowOf(Owner);
    auto window = std::make_unique<frmTemplate>();
    int result = 0;
    try {
        const TemplateCodes codes = MasterCodes(stdType_);
        window->setStdTypeC(codes.construction);
        window->setStdTypeD(codes.design);
        window->setDialogMode(0);
        showOver(*window, owner);
    } catch (const RuntimeError &fault) {
        if (owner)
            ReportRuntimeError(fault);
    }
    if (owner)
        RefreshOwnerWindow(owner);
    // In mode 0 the open button is hidden, so the window's OpenSelected returns before it records
    // a choice.
    result = window->Edit() ? 1 : 0;
    return result;
}

int SelectFile::Show(QObject *Owner, int Modal, const QString &SelFolder)
{
    Q_UNUSED(Modal);
    QWidget *owner = OwnerWindowOf(Owner);
    auto window = std::make_unique<frmTemplate>();
    // Cleared before the window runs, so a path from an earlier Show cannot survive a cancelled
    // one.
    fileName_.clear();
    Ignoring([&] {
        const TemplateCodes codes = SelectFileCodes(stdType_);
        window->setStdTypeC(codes.construction);
        window->setStdTypeD(codes.design);
        window->setDialogMode(1);
        // Must follow the two codes, since a changed code rebuilds the tree and drops the selected
        // node.
        if (!SelFolder.isEmpty())
            window->SetSelectFolder(SelFolder);
        showOver(*window, owner);
    });
    if (owner)
        RefreshOwnerWindow(owner);
    if (window->Edit()) {
        fileName_ = window->FileName();
        return 1;
    }
    return window->Refer() ? 2 : 0;
}

} // namespace dt::tmpl
