// The record commands of the main window: which selection a command acts on and with which files;
// the category module of the selection decides what that means for its records.
#include "shell/RecordCommands.h"

#include "categories/CategoryModule.h"
#include "categories/mdlRuleBuild.h"
#include "categories/mdlRuleCommon.h"
#include "categories/mdlRuleFiles.h"
#include "common/CString.h"
#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "database/mdlDTDB.h"
#include "dialogs/frmEditFileProperty.h"
#include "platform/ui/MessageSeam.h"
#include "shell/CommandDispatcher.h"
#include "shell/ComponentLaunch.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"

#include <QTreeWidget>
#include <QVariant>

namespace dt {

namespace {

bool isMeetFolder(const QString &key) { return key == QLatin1String("meet") || IsMeetTypeNode(key); }

bool isOthrsFolder(const QString &key)
{
    return key == QLatin1String("othrs") || KeyStartsWith(key, QStringLiteral("othrs_folder"));
}

class WatchOff
{
public:
    explicit WatchOff(const RecordCommandHooks &hooks) : hooks_(hooks)
    {
        if (hooks_.dbWatch)
            hooks_.dbWatch(false);
    }
    ~WatchOff()
    {
        if (hooks_.dbWatch)
            hooks_.dbWatch(true);
    }

private:
    const RecordCommandHooks &hooks_;
};

} // namespace

RecordCommands::RecordCommands(const MainViews &views, RecordCommandHooks hooks) : views_(views), hooks_(std::move(hooks))
{
    chooseFiles = [this](bool multiple, bool pdf) { return ChooseFilesToAdd(multiple, pdf); };
    chooseTemplate = [this](bool multiple) { return ChooseTemplateFile(multiple); };
}

bool RecordCommands::focused(QWidget *view) const
{
    if (!view)
        return false;
    return hooks_.holdsFocus ? hooks_.holdsFocus(view) : view->hasFocus();
}

// ---- New record --------------------------------------------------------------------------------

void RecordCommands::AddNewDocument()
{
    PointerHourglass hourglass;
    const ViewSelection selection = CurrentSelection(views_);
    if (selection.keys.K.isEmpty())
        return;
    RecordChange made;
    {
        WatchOff watch(hooks_);
        // The module announces the new record; the views show it from that announcement.
        Ignoring([&] { made = CategoryModuleOf(selection.node.category).NewRecord(selection.node); });
    }
    // The new title is there to be filled in: what the user types next starts the edit of its name.
    DetailGrid *grid = views_.grid;
    const int nameRow = GridNameRow(grid);
    if (made.kind == RecordChange::Kind::Added && nameRow >= 0 && grid->isVisible()) {
        grid->setCurrentCell(nameRow, 2);
        if (hooks_.markGridRow)
            hooks_.markGridRow(nameRow);
        grid->setFocus(Qt::OtherFocusReason);
    }
    if (hooks_.refreshCommandStates)
        hooks_.refreshCommandStates();
}

// ---- Adding files ------------------------------------------------------------------------------

int RecordCommands::GetAddTarget() const
{
    const SelectionKeys keys = CurrentKeys(views_);
    const QString &K = keys.K;
    if (K == QLatin1String("root"))
        return 0;
    if (K == QLatin1String("drawings") || K == QLatin1String("drawingf"))
        return 1;
    const bool rowCase = !focused(views_.tree) && !keys.D.isEmpty();
    if (isMeetFolder(K) || K == QLatin1String("plan") || isOthrsFolder(K) || K == QLatin1String("facility") ||
        IsBuildingKindKey(K))
        return rowCase ? 2 : 1;
    return 2;
}

std::optional<CString> RecordCommands::ChooseFilesToAdd(bool multiple, bool pdfFirst)
{
    ui::FileRequest request;
    request.kind = multiple ? ui::FileRequest::OpenMany : ui::FileRequest::Open;
    request.filter = pdfFirst ? QStringLiteral("PDF ファイル (*.pdf);;すべてのファイル (*)") : QStringLiteral("すべてのファイル (*)");
    const ui::FileAnswer chosen = ui::answerer().file(views_.mainWindow, request);
    if (chosen.isEmpty())
        return std::nullopt;
    PointerHourglass hourglass;
    CString files;
    for (const QString &path : chosen)
        if (!path.trimmed().isEmpty() && PathOrFileExists(NativePath(path)))
            files.Add(path);
    return files;
}

std::optional<CString> RecordCommands::ChooseTemplateFile(bool multiple)
{
    // The template chooser of the template manager, made by the component factory by class name.
    std::unique_ptr<QObject> selector;
    try {
        selector = CreateTemplateFileSelector();
    } catch (const RuntimeError &e) {
        ReportRuntimeError(e);
        return std::nullopt;
    }
    if (!selector) {
        ui::MsgBox(QStringLiteral("テンプレート管理機能がインストールされていません。"), GetAppTitle(), ui::Icon::Warning,
                   ui::Buttons::Ok, 0, views_.mainWindow);
        return std::nullopt;
    }
    if (const std::optional<int> type = TemplateStdType(ProjectGuideline()))
        selector->setProperty("StdType", *type);
    static const QStringList ownKeys = {"root", "drawings", "spec", "meet", "meet_shiji", "meet_shodaku", "meet_kyogi",
                                        "meet_teishutsu", "meet_teiji", "meet_houkoku", "meet_tsuchi", "plan", "drawingf",
                                        "othrs", "othrs_folder1", "othrs_folder2", "facility"};
    const SelectionKeys keys = CurrentKeys(views_);
    const QString folderKey = keys.K.isEmpty() ? QString() : (ownKeys.contains(keys.K) ? keys.K : keys.P);
    int result = 0;
    if (!QMetaObject::invokeMethod(selector.get(), "Show", Qt::DirectConnection, Q_RETURN_ARG(int, result),
                                   Q_ARG(QObject *, views_.mainWindow), Q_ARG(int, 1), Q_ARG(QString, folderKey)))
        return std::nullopt;
    if (result == 1) {
        CString files;
        const QString chosen = selector->property("FileName").toString();
        if (FileExists(NativePath(chosen)))
            files.Add(chosen);
        return files;
    }
    if (result == 2)
        return chooseFiles(multiple, false);
    return std::nullopt;
}

bool RecordCommands::AddFilesToCategory(bool fromTemplate, int gridRow, const CString *dropped)
{
    std::optional<PointerHourglass> hourglass(std::in_place);
    const SelectionKeys keys = CurrentKeys(views_);
    const QString &K = keys.K, &P = keys.P, &D = keys.D;
    if (K.isEmpty())
        return false;
    // Photos are registered by the photo application or read from delivered photos, never from files
    // chosen here: the user is told so before any file is chosen.
    if (K == QLatin1String("photo")) {
        hourglass.reset();
        ui::MsgBox(QStringLiteral("写真はファイル追加では登録できません。\n"
                                  "[表示]-[写真管理] で登録するか、[ファイル]-[写真提出データ読み込みウィザード] で読み込んでください。"),
                   GetAppTitle(), ui::Icon::Information, ui::Buttons::Ok, 0, views_.mainWindow);
        return false;
    }
    const int target = GetAddTarget();
    if (target == 0)
        return false;
    const ViewSelection selection = CurrentSelection(views_);
    const bool rowCase = !focused(views_.tree) && !D.isEmpty();
    AddFilesRequest request;
    request.node = selection.node;
    request.row = rowCase ? selection.row : CategoryItem{};
    request.rowCase = rowCase;
    request.gridRow = gridRow;
    request.fileListFocused = focused(views_.fileList);
    // The record the files are for, as it is now: while the files are chosen another program may
    // close up the ids, and the add then leaves the record that took this one's id alone.
    Ignoring([&] { request.target = CategoryModuleOf(selection.node.category).FilesTarget(request); });
    bool multiple = target == 2;
    // A building item takes only the first file where it becomes a new item or replaces the item's
    // data file: the dialog then lets one file be chosen, so that none is dropped unseen.
    if (multiple && request.node.Is(category::Build) && BuildAddTakesOneFile(request))
        multiple = false;
    const bool pdfFirst = (KeyStartsWith(K, QStringLiteral("b_")) || KeyStartsWith(P, QStringLiteral("b_"))) &&
                          (focused(views_.tree) || gridRow == 5);
    CString files;
    if (dropped) {
        files = *dropped;
    } else {
        hourglass.reset();
        std::optional<CString> chosen = fromTemplate ? chooseTemplate(multiple) : chooseFiles(multiple, pdfFirst);
        if (!chosen)
            return false;
        files = *chosen;
        hourglass.emplace();
    }
    for (int i = 1; i <= files.Count(); ++i)
        request.files << files.Item(i);
    {
        WatchOff watch(hooks_);
        Ignoring([&] { CategoryModuleOf(selection.node.category).AddFiles(request); });
    }
    if (hooks_.refreshCommandStates)
        hooks_.refreshCommandStates();
    return true;
}

// ---- Delete ------------------------------------------------------------------------------------

void RecordCommands::DeleteSelection()
{
    const ViewSelection selection = CurrentSelection(views_);
    if (selection.keys.K.isEmpty())
        return;
    if (focused(views_.grid)) {
        // The grid clears its current cell through its own save.
        if (hooks_.gridDelete)
            hooks_.gridDelete();
    } else {
        // A record from the tree or the document list, an original file from the file list; a
        // folder is never deleted: with a folder in the tree, the record selected in the list beside
        // it is (the one just made from the folder, most often), as the command's state says.
        CategoryItem item = focused(views_.tree)       ? selection.node
                            : focused(views_.docList)  ? selection.row
                            : focused(views_.fileList) ? selection.file
                                                       : CategoryItem{};
        if (focused(views_.tree) && item.kind == ItemKind::Folder && views_.docList && views_.docList->isVisible())
            item = selection.row;
        if (item.kind == ItemKind::Record || item.kind == ItemKind::File) {
            WatchOff watch(hooks_);
            Ignoring([&] { CategoryModuleOf(item.category).Delete(item); });
        }
    }
    if (hooks_.refreshCommandStates)
        hooks_.refreshCommandStates();
}

// ---- Shell commands ----------------------------------------------------------------------------

void RecordCommands::RunShellFileCommand(int mode, bool fromDoubleClick)
{
    QTreeWidget *chosen = nullptr;
    const bool fileListShown = views_.fileList && views_.fileList->isVisible();
    if (focused(views_.docList) || focused(views_.grid)) {
        chosen = views_.docList;
        ReadRowFacts(SelectedRow(chosen));
        if (ItemTag(SelectedRow(chosen)).isEmpty() && fileListShown)
            chosen = views_.fileList;
    } else if (focused(views_.fileList)) {
        chosen = views_.fileList;
    } else if (focused(views_.tree) && SelectedNode(views_.tree)) {
        const QString K = ItemKey(SelectedNode(views_.tree));
        if (K == QLatin1String("spec") || K == QLatin1String("drawings") || K == QLatin1String("drawingf"))
            chosen = views_.docList && views_.docList->isVisible() ? views_.docList : nullptr;
        else
            chosen = fileListShown ? views_.fileList : nullptr;
    }
    if (!chosen || !chosen->isVisible())
        return;
    QTreeWidgetItem *row = SelectedRow(chosen);
    if (!row)
        return;
    if (fromDoubleClick && GetListItemUnderCursor(chosen) != row)
        return;
    ReadRowFacts(row);
    const QString path = ItemTag(row);
    if (path.isEmpty() || !FileExists(NativePath(path))) {
        const QString text = path.isEmpty() ? QStringLiteral("ファイルが見つかりません。")
                                            : QStringLiteral("ファイル '") + GetFileNamePart(path) + QStringLiteral("' が見つかりません。");
        ui::MsgBox(text, GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, views_.mainWindow);
        return;
    }
    if (mode == 0) {
        if (hooks_.openFile)
            hooks_.openFile(path, views_.mainWindow);
        else
            ShellOpenFile(NativePath(path), views_.mainWindow, {}, {}, true);
    } else if (mode == 1) {
        if (!ShowFilePropertyDialogFor(path, views_.mainWindow))
            return;
        const ViewSelection selection = CurrentSelection(views_);
        DispatchOrgFileAction(chosen == views_.fileList ? selection.file : selection.row);
    }
}

void RecordCommands::ShowFileInformation()
{
    const ViewSelection selection = CurrentSelection(views_);
    if (selection.file.kind == ItemKind::File)
        Ignoring([&] { CategoryModuleOf(selection.file.category).EditFileInfo(selection.file); });
}

void RecordCommands::Install(CommandDispatcher &dispatcher)
{
    dispatcher.setHandler(QStringLiteral("DATA_DOCADD"), [this] { AddNewDocument(); });
    dispatcher.setHandler(QStringLiteral("DATA_FILEADD"), [this] { AddFilesToCategory(false, 0, nullptr); });
    dispatcher.setHandler(QStringLiteral("DATA_TEMPLATE"), [this] { AddFilesToCategory(true, 0, nullptr); });
    dispatcher.setHandler(QStringLiteral("EDIT_DELETE"), [this] { DeleteSelection(); });
    dispatcher.setHandler(QStringLiteral("SHELL_OPEN"), [this] { RunShellFileCommand(0, false); });
    dispatcher.setHandler(QStringLiteral("SHELL_PROPERTIES"), [this] { RunShellFileCommand(1, false); });
    dispatcher.setHandler(QStringLiteral("DATA_FILEINFO"), [this] { ShowFileInformation(); });
}

} // namespace dt
