// The program's help file, PDF manual and demonstration, the maker's web pages, and the version
// window. Help, manual and demonstration open in the desktop's own viewers through the shell layer.
#pragma once

#include "platform/ui/Feedback.h"

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace dt {

// Install folder + "\DTMAIN3.CHM" and + "\Manual\dt30.pdf".
QString GetHelpFilePath();
QString GetManualPath();

// Open the help file, or tell the user that it is not installed. A desktop viewer takes no topic
// number, so every topic opens the help file at its start.
void ShowHelpContents(QWidget *owner = nullptr);
void ShowHelpTopic(QWidget *owner, long contextId);
// Asks the message with its ヘルプ button (the request's help topic): each press opens the topic over
// `owner` and asks again, as a box whose Help button leaves it open; the answer of any other button.
ui::Answer AskWithHelp(ui::Feedback &feedback, const ui::MessageRequest &request, QWidget *owner);
// Forgets that help was opened: the viewer is a program of its own and closes with the desktop.
void CloseHelp(QWidget *window = nullptr);
// True while help was opened and not yet closed.
bool IsHelpOpened();

// Open the manual or the demonstration program, or tell the user that it is not installed.
void ShowManual(QWidget *owner = nullptr);
void ShowDemoMovie(QWidget *owner = nullptr);

void OpenSupportPage(QWidget *owner = nullptr);
void OpenDownloadPage(QWidget *owner = nullptr);
void OpenMakerHomePage(QWidget *owner = nullptr);

// The version window is the main program's splash window in its version-information mode. The
// main program registers how it is made; the window takes the mode through its Qt property
// "VersionInfoMode". Without a registered maker ShowVersionInfo does nothing.
using VersionWindowMaker = std::function<QDialog *(QWidget *owner)>;
void SetVersionWindowMaker(VersionWindowMaker maker);
// Shows the version window modally, owned by the owner when that is a window; the owner repaints
// itself afterwards.
void ShowVersionInfo(QWidget *owner = nullptr);

} // namespace dt
