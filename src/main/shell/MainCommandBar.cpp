// Builds the main window's menus and toolbars from the tool table and keeps them in step with the
// availability rules. Nothing here runs a command: clicks go to the dispatcher.
#include "shell/MainCommandBar.h"

#include "shell/CommandDispatcher.h"
#include "shell/ToolTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace dt {

namespace {

// Qt falls back to the button text when a tooltip is empty; these tools have none at all.
class NoToolTip : public QObject
{
public:
    using QObject::QObject;
    // Returning true ends the event here, so the button never gets to show its fallback text;
    // everything else goes on as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

MainCommandBar::MainCommandBar(QMainWindow *window, CommandDispatcher *dispatcher, IconProvider icons)
    : QObject(window), window_(window), dispatcher_(dispatcher), icons_(std::move(icons))
{
    // The tools come first: the three steps after it look up the actions and menus made here by
    // key and use most of them without a null check.
    createTools();
    fillMenus();
    createMenuBar();
    createToolbars();
}

// Null for a key without a tool; a menu's key gives the action that stands for the menu.
QAction *MainCommandBar::action(const QString &key) const
{
    return actions_.value(key);
}

QMenu *MainCommandBar::menu(const QString &key) const
{
    return menus_.value(key);
}

void MainCommandBar::createTools()
{
    for (const ToolDef &tool : ToolTable()) {
        const QString key = QString::fromLatin1(tool.key);
        const QString caption = QString::fromUtf8(tool.caption);
        QAction *action = nullptr;
        if (tool.kind == ToolKind::Menu) {
            auto *menu = new QMenu(caption, window_);
            menu->setObjectName(key);
            menus_.insert(key, menu);
            // A menu is entered in the action table through its own action, so a state patch can
            // enable or hide it like any other tool.
            action = menu->menuAction();
            // Opening a menu is a click of its tool, as 表示 and 編集 switch the edit shortcuts on.
            connect(menu, &QMenu::aboutToShow, this, [this, key] { dispatcher_->ToolClick(key); });
        } else {
            action = new QAction(caption, window_);
            action->setShortcut(ShortcutFromCode(tool.shortcut));
            if (tool.kind == ToolKind::StateButton)
                action->setCheckable(true);
            // Actions on no visible menu (F1) still need a widget for their shortcut.
            window_->addAction(action);
            // Qt has already flipped a checkable action when it emits triggered, so setting the
            // opposite of the new value restores the old one: an unpressed button arrives with
            // checked true and is set back to false. This emits toggled but not triggered, so it
            // does not start a second click.
            connect(action, &QAction::triggered, this, [this, key, action](bool checked) {
                // The pressed state follows the command's own state, never the click.
                if (action->isCheckable())
                    action->setChecked(!checked);
                dispatcher_->ToolClick(key);
            });
        }
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(ToolTipOf(tool));
        if (icons_)
            action->setIcon(icons_(IconNameOf(tool)));
        actions_.insert(key, action);
    }
}

// A null item is a separator, and a key that has a menu becomes a submenu. Each menu of the table
// must be a tool of kind Menu, as its lookup is not checked.
void MainCommandBar::fillMenus()
{
    for (const MenuDef &def : MenuTable()) {
        QMenu *menu = menus_.value(QString::fromLatin1(def.key));
        for (const char *item : def.items) {
            if (!item) {
                menu->addSeparator();
                continue;
            }
            const QString key = QString::fromLatin1(item);
            if (QMenu *sub = menus_.value(key))
                menu->addMenu(sub);
            else
                menu->addAction(actions_.value(key));
        }
    }
}

void MainCommandBar::createMenuBar()
{
    QMenuBar *bar = window_->menuBar();
    for (const QString &key : MenuBarKeys()) {
        QMenu *menu = menus_.value(key);
        // The action hidden here is also the one in the action table, so a patch that makes a
        // POPUP_ key visible would put that menu on the bar.
        bar->addMenu(menu);
        // The context menus sit on the bar only to be opened by the views on a right click.
        if (key.startsWith(QLatin1String("POPUP_")))
            menu->menuAction()->setVisible(false);
    }
}

void MainCommandBar::createToolbars()
{
    for (const ToolbarDef &def : ToolbarTable()) {
        QToolBar *toolbar = window_->addToolBar(QString::fromUtf8(def.name));
        toolbar->setObjectName(QString::fromLatin1(def.objectName));
        toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        for (const ToolbarItem &item : def.items) {
            if (!item.key) {
                toolbar->addSeparator();
                continue;
            }
            const QString key = QString::fromLatin1(item.key);
            QAction *action = actions_.value(key);
            // The icon text is what the toolbar button shows; menus go on showing the caption. An
            // action has only one, so the last toolbar item for a key decides it.
            action->setIconText(QString::fromUtf8(item.text));
            toolbar->addAction(action);
            const ToolDef *tool = FindTool(key);
            // Only an empty tooltip text suppresses the tooltip; a null one leaves the button
            // alone. The button exists only once the action has been added, and it owns its
            // filter.
            if (tool && tool->tooltip && !*tool->tooltip) {
                if (QWidget *button = toolbar->widgetForAction(action))
                    button->installEventFilter(new NoToolTip(button));
            }
        }
        toolbars_.append(toolbar);
    }
}

// Copies the action's tooltip and icon as they are now; later changes to the action do not reach
// the button. Without an icon on the action the button keeps its own.
void MainCommandBar::connectRibbon(QAbstractButton *button, const QString &key)
{
    if (!button || key.isEmpty())
        return;
    if (QAction *action = actions_.value(key)) {
        button->setToolTip(action->toolTip());
        if (!action->icon().isNull())
            button->setIcon(action->icon());
    }
}

void MainCommandBar::connectFileRibbon(QAbstractButton *button, int index)
{
    const QString key = FileRibbonToolKey(index);
    if (!button || key.isEmpty())
        return;
    // The layer-list button keeps its own picture and tooltip; it is shown only for building works.
    if (index != 12)
        connectRibbon(button, key);
    // Kept by index so that patches can enable and show the button; folder ribbon buttons are not
    // kept and no patch reaches them.
    fileRibbons_.insert(index, button);
    connect(button, &QAbstractButton::clicked, this, [this, index] { dispatcher_->FileRibbonClick(index); });
}

void MainCommandBar::connectFolderRibbon(QAbstractButton *button, int index)
{
    const QString key = FolderRibbonToolKey(index);
    if (!button || key.isEmpty())
        return;
    connectRibbon(button, key);
    connect(button, &QAbstractButton::clicked, this, [this, index] { dispatcher_->FolderRibbonClick(index); });
}

// Keys without a tool or button are skipped. Painting is held back so that the changes appear
// together, and the earlier setting is put back, so a caller that had turned updates off keeps
// them off.
void MainCommandBar::apply(const ToolStatePatch &patch)
{
    if (patch.isEmpty())
        return;
    const bool updates = window_->updatesEnabled();
    window_->setUpdatesEnabled(false);
    for (auto it = patch.tools.cbegin(); it != patch.tools.cend(); ++it) {
        QAction *action = actions_.value(it.key());
        if (!action)
            continue;
        // Each field is optional: the test asks whether the patch sets it, so a stored false still
        // disables the tool, while an unset field leaves it as it is.
        if (it->enabled)
            action->setEnabled(*it->enabled);
        if (it->visible)
            action->setVisible(*it->visible);
        if (it->shortcut)
            action->setShortcut(ShortcutFromCode(*it->shortcut));
    }
    for (auto it = patch.fileRibbonEnabled.cbegin(); it != patch.fileRibbonEnabled.cend(); ++it) {
        if (QAbstractButton *button = fileRibbons_.value(it.key()))
            button->setEnabled(it.value());
    }
    for (auto it = patch.fileRibbonShown.cbegin(); it != patch.fileRibbonShown.cend(); ++it) {
        if (QAbstractButton *button = fileRibbons_.value(it.key()))
            button->setVisible(it.value());
    }
    window_->setUpdatesEnabled(updates);
}

// Changing the checked state does not emit triggered, so showing a state here never starts the
// command.
void MainCommandBar::setPressed(const QString &key, bool pressed)
{
    if (QAction *action = actions_.value(key); action && action->isCheckable())
        action->setChecked(pressed);
}

// The menu handlers run through the dispatcher's queue: opening a menu clicks its tool, and the
// shortcuts change one event later. They hold the bar by reference, so it must live as long as the
// dispatcher can run them.
void InstallFrameCommands(CommandDispatcher &dispatcher, MainCommandBar &bar, QMainWindow *window)
{
    const auto shortcutsOn = [&bar] { bar.apply(SetEditShortcuts(true)); };
    const auto shortcutsOff = [&bar] { bar.apply(SetEditShortcuts(false)); };
    for (const char *key : {"MENU_VIEW", "MENU_EDIT"})
        dispatcher.setHandler(QString::fromLatin1(key), shortcutsOn);
    for (const char *key : {"POPUP_TREE", "POPUP_LIST", "POPUP_GRID", "POPUP_FILE"})
        dispatcher.setHandler(QString::fromLatin1(key), shortcutsOff);
    dispatcher.setHandler(QStringLiteral("PRINT_PAGESET"), [window] { ShowPageSetupNotice(window); });
    // Closing goes through the window's close event, which can still refuse it.
    dispatcher.setHandler(QStringLiteral("FILE_QUIT"), [window] { window->close(); });
}

} // namespace dt
