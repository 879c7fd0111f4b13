// What the views read of the open project: the applied index standard, the project name and the
// project folder. The defaults ask the database layer; tests put their own answers in place so the
// views can be driven without a project on disk.
#pragma once

#include "common/Guideline.h"

#include <QString>
#include <functional>

namespace dt {

struct ViewEnvironment
{
    std::function<int()> indexRule;        // GetIndexRule; 0 while no project is open
    std::function<QString()> kojiName;     // the project name, "(工事名称なし)" when empty
    std::function<QString()> projectFolder; // GetProjectFolder; empty when none
};

// The environment in force (the database layer's unless replaced).
ViewEnvironment &Views();
// Replaces the environment; an empty function keeps the database layer's answer for that item.
void SetViewEnvironment(const ViewEnvironment &environment);
// Puts the database layer's answers back.
void ResetViewEnvironment();

int ViewIndexRule();
// The guideline of the applied index standard (ViewIndexRule).
Guideline ViewGuideline();
QString ViewKojiName();
QString ViewProjectFolder();

} // namespace dt
