// The record commands of the main window: a new record (DATA_DOCADD), adding files, templates and
// dropped files (DATA_FILEADD, DATA_TEMPLATE, tree drops, the grid's file button), delete
// (EDIT_DELETE and the Delete key), and the shell commands on a row's file (SHELL_OPEN,
// SHELL_PROPERTIES, DATA_FILEINFO). They read the selection and call the category module of the
// selected node; the views show what the module announces it changed.
#pragma once

#include "views/MainViews.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace dt {

class CString;
class CommandDispatcher;

struct RecordCommandHooks
{
    std::function<void()> refreshCommandStates; // after every command, whether or not it changed anything
    std::function<void(bool enabled)> dbWatch;  // DBWatchEnabled
    std::function<bool(QWidget *view)> holdsFocus; // default: the view has the keyboard focus
    // Delete with the grid focused: the grid's own cell clear (DeleteGridCell of the grid controller).
    std::function<void()> gridDelete;
    // Puts the grid's row marker on a row (MoveRowMarker of the grid controller).
    std::function<void(int row)> markGridRow;
    // Opens a file with the viewer registered for its type (OpenFileWithProgram).
    std::function<void(const QString &path, QWidget *owner)> openFile;
};

class RecordCommands
{
public:
    RecordCommands(const MainViews &views, RecordCommandHooks hooks = {});

    RecordCommandHooks &hooks() { return hooks_; }
    const MainViews &views() const { return views_; }

    // DATA_DOCADD.
    void AddNewDocument();
    // 0 nothing can be added, 1 one file makes a new record, 2 files go to the selected record.
    int GetAddTarget() const;
    // DATA_FILEADD (false, 0, none), DATA_TEMPLATE (true, 0, none), a tree drop (false, 0, files),
    // the grid's file button (false, grid row, none).
    bool AddFilesToCategory(bool fromTemplate, int gridRow, const CString *dropped);
    // EDIT_DELETE and the Delete key of the four views.
    void DeleteSelection();
    // mode 0 opens, 1 shows the properties; fromDoubleClick acts only on the row under the pointer.
    void RunShellFileCommand(int mode, bool fromDoubleClick);
    // DATA_FILEINFO.
    void ShowFileInformation();

    // Wires the command keys to these operations.
    void Install(CommandDispatcher &dispatcher);

    // The file dialogs, replaceable for tests; the defaults go through the message seam and the
    // template chooser of the component factory.
    std::function<std::optional<CString>(bool multiple, bool pdfFirst)> chooseFiles;
    std::function<std::optional<CString>(bool multiple)> chooseTemplate;

private:
    bool focused(QWidget *view) const;
    std::optional<CString> ChooseFilesToAdd(bool multiple, bool pdfFirst);
    std::optional<CString> ChooseTemplateFile(bool multiple);

    MainViews views_;
    RecordCommandHooks hooks_;
};

} // namespace dt
