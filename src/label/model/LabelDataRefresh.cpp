// Reading the project for the label data in the designer's workspace, then applying it.
#include "label/model/LabelDataRefresh.h"

#include "label/model/mdlLabelDataDB.h"

namespace dt::label {

namespace {

// Both entry points share this path: find the project database, read it in the designer's
// workspace, then hand the result to the caller's apply step. Each early return comes before that
// step, which is what leaves the label data untouched when there is no project or the read fails.
template <typename Apply>
RefreshResult FromProject(DesignerState &state, Apply &&apply)
{
    const QString path = GetProjectDatabasePath(state.ProjectFolder, state.ShowType);
    if (path.isEmpty())
        return {RefreshResult::NoProject, QString()};
    // Created on first need and kept in the state, so later calls reuse it.
    if (!state.DataWorkspace)
        state.DataWorkspace = CreateLabelDataWorkspace();
    QString error;
    const auto source = ReadLabelProjectSource(state.DataWorkspace, path, state.ShowType, &error);
    if (!source)
        return {RefreshResult::Failed, error};
    return apply(*source);
}

} // namespace

RefreshResult RefreshLabelDataFromProject(DesignerState &state, const QDate &today)
{
    return FromProject(state, [&](const LabelProjectSource &source) {
        return ApplyRefreshFromProject(state.LabelData, source, today);
    });
}

RefreshResult ReloadLabelDataFromProject(DesignerState &state, const QDate &today)
{
    return FromProject(state, [&](const LabelProjectSource &source) {
        return ApplyReloadFromProject(state.LabelData, source, state.ShowType, today);
    });
}

} // namespace dt::label
