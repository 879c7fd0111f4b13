// The database layer raises while no project is open; the views treat that as "no project" (index
// standard 0, no name, no folder) instead of letting the error reach a paint or click handler. The
// project name is the categories' own answer, which does the same.
#include "views/ViewEnvironment.h"

#include "categories/mdlRuleCommon.h"
#include "database/mdlDTDB.h"

namespace dt {

namespace {

int DatabaseIndexRule()
{
    try {
        return GetIndexRule();
    } catch (...) {
        return 0;
    }
}

QString DatabaseProjectFolder()
{
    try {
        return GetProjectFolder();
    } catch (...) {
        return QString();
    }
}

ViewEnvironment Defaults()
{
    return ViewEnvironment{DatabaseIndexRule, GetKojiName, DatabaseProjectFolder};
}

} // namespace

ViewEnvironment &Views()
{
    static ViewEnvironment environment = Defaults();
    return environment;
}

void SetViewEnvironment(const ViewEnvironment &environment)
{
    ViewEnvironment e = Defaults();
    if (environment.indexRule)
        e.indexRule = environment.indexRule;
    if (environment.kojiName)
        e.kojiName = environment.kojiName;
    if (environment.projectFolder)
        e.projectFolder = environment.projectFolder;
    Views() = e;
}

void ResetViewEnvironment() { Views() = Defaults(); }

int ViewIndexRule() { return Views().indexRule(); }
Guideline ViewGuideline() { return Guideline::OfIndexC(ViewIndexRule()); }
QString ViewKojiName() { return Views().kojiName(); }
QString ViewProjectFolder() { return Views().projectFolder(); }

} // namespace dt
