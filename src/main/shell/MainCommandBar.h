// The menu bar, the two toolbars and the context menus of the main window, built from the tool
// table with one QAction per tool key. Every click and every menu opening goes to the dispatcher;
// the availability routines' changes come back through apply().
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "shell/ToolStates.h"

class QAbstractButton;
class QAction;
class QIcon;
class QMainWindow;
class QMenu;
class QToolBar;

namespace dt {

class CommandDispatcher;

class MainCommandBar : public QObject
{
    Q_OBJECT

public:
    // Gives the picture stored under an image name (empty icon when there is none).
    using IconProvider = std::function<QIcon(const QString &imageName)>;

    MainCommandBar(QMainWindow *window, CommandDispatcher *dispatcher, IconProvider icons = {});

    QAction *action(const QString &key) const;   // the tool's action (a menu's own action for menus)
    QMenu *menu(const QString &key) const;       // menus, submenus and the four context menus
    QList<QToolBar *> toolbars() const { return toolbars_; }

    // A header ribbon button takes the picture and tooltip of its tool and runs it on click; file
    // ribbons also follow the enabled states that apply() hands them.
    void connectFileRibbon(QAbstractButton *button, int index);
    void connectFolderRibbon(QAbstractButton *button, int index);

    // Applies availability changes together, with the window's repainting held meanwhile.
    void apply(const ToolStatePatch &patch);
    // Pressed state of a state button (the result list's), set only by the command that owns it.
    void setPressed(const QString &key, bool pressed);

private:
    void createTools();
    void fillMenus();
    void createMenuBar();
    void createToolbars();
    void connectRibbon(QAbstractButton *button, const QString &key);

    QMainWindow *window_;
    CommandDispatcher *dispatcher_;
    IconProvider icons_;
    QHash<QString, QAction *> actions_;
    QHash<QString, QMenu *> menus_;
    QList<QToolBar *> toolbars_;
    QHash<int, QAbstractButton *> fileRibbons_;
};

// Commands that belong to the window frame itself: the six edit shortcuts on when 表示 or 編集
// opens and off when a context menu opens, the page-setup notice, and quit (closes the window).
void InstallFrameCommands(CommandDispatcher &dispatcher, MainCommandBar &bar, QMainWindow *window);

} // namespace dt
