// The main window's launches of the exchange wizards and the photo application launcher: the
// checks first, the component made through the component factory, its documented members set and
// called by name, and what the window does afterwards. A component that cannot be made is
// reported in the user's words and nothing else happens; so is a command this version lacks.
#pragma once

#include "common/Guideline.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace dt {

class ProjectController;

// What a launch needs of the main window.
struct LaunchContext
{
    QWidget *owner = nullptr;
    ProjectController *projects = nullptr;
    // Switches the database watch off and on around a wizard.
    std::function<void(bool on)> dbWatch;
    // The window's data check object, made when it holds none (nullptr: the check cannot be made),
    // and the data check run, for the question before an export.
    std::function<QObject *()> checkObject;
    std::function<void()> runDataCheck;
};

// The message for an exchange wizard that could not be started: its first line, then the two lines
// telling the user to reinstall.
QString WizardMissingMessage(const QString &firstLine);

// A command whose feature this version does not have says so, titled with the application title: in
// the missing component's own words where the command starts a component, else that the command is
// not available in this version.
QString UnavailableCommandMessage(const QString &key);
void ReportUnavailableCommand(const QString &key, QWidget *owner);

// The template manager's standard type ("StdType") for the project's guideline: the type whose
// construction code is the project's index standard (0 for 1, 2 for 2, 4 for 6, 6 for 7, 8 for 10,
// 10 for 11, 12 for building works); none for the others (the component keeps its default).
std::optional<int> TemplateStdType(const Guideline &guideline);

// FILE_XMLEXPORT and the task menu's export. With Options\PreDataCheck on (the default) and a
// project open whose data were not checked since the check object was made or reset, the user is
// asked first whether to check them; "はい" starts the data check instead of the wizard.
void StartExportWizard(const LaunchContext &context);
// FILE_XMLIMPORT.
void StartImportWizard(const LaunchContext &context);
// FILE_PHOTOXMLIMPORT (readType 0) and FILE_LKIMPORT (readType 1).
void StartPhotoImportWizard(const LaunchContext &context, int readType);
// TOOL_PHOTO.
void StartPhotoLauncher(const LaunchContext &context);

} // namespace dt
