// What the civil and the building-works result windows share of their frame: the tools of the
// band, the grids' row rules, and the placement and splitter position both keep under "xmlchk",
// so that either window opens where the other was last closed.
#pragma once

#include <QString>

class QAction;
class QMainWindow;
class QSplitter;
class QTableWidget;
class QToolBar;

namespace dt::xmlcc::viewer {

// The role of a list row's first cell that holds the row's value for the jump.
inline constexpr int kRowValueRole = 0x0100 + 10;

QAction *AddResultTool(QToolBar *bar, const char *name, const QString &caption, const QString &tip);
// Read-only rows of 400 to 3000 twips that wrap their text, whole rows selected.
void PrepareResultGrid(QTableWidget *grid);

// Places the window and its splitter from the stored values.
void RestoreResultPlacement(QMainWindow &window, QSplitter &splitter);
void StoreResultPlacement(const QMainWindow &window);

} // namespace dt::xmlcc::viewer
