// How the main window follows a large project, at each project size, everything through the real
// main window offscreen as the user works in it: a click on the drawings folder (the document list
// filled and its first screen drawn), the first after the project opens and repeated, with the memory
// the process then holds; a drawing added by the add-files command into the shown list against the
// same add with no list shown; every drawing renumbered in reverse (the list sorted by its number
// column, descending, and the order committed) with the peak memory of the commit; the first drawing
// deleted against the drawing module's own delete of the same drawing in a copy of the same project;
// a new title made into the shown list, ready for its name to be typed; a drawing's name typed into
// the grid and ended with Tab, until it is stored and the next row is current, against bare SQLite's
// update of the same name; the tip of a grid value of 255 characters, until it shows;
// the drawing module's list filler alone, the folder-tree counts and the whole tree rebuild.
// Targets at 20,000 drawings: a click under 150 ms, first or repeated, a repeated one never dearer
// than the first; the add into the list at most 1.3 times the add without it and flat per add from
// 1,000 drawings up; the renumbering under 0.5 s and 200 MB at its peak; the delete at most 1.3 times
// the module's own; the Tab's save and the long value's tip flat from 1,000 drawings up. The click is
// also given as a ratio to the least any list of those drawings costs, bare SQLite reading the shown
// columns into texts, measured by turns with it so that both see the same load. A click is timed
// until the list is shown; what it leaves for idle time (deleting the rows it replaced, reading the
// files' facts) is done between clicks and given apart. The click and the add run on projects whose
// drawings all have their files, the renumbering, the delete and the grid's Tab and tip on copies of
// projects whose drawings have none, as the module's own benchmarks (DrawingBench) do.
#include "categories/mdlRuleDrawing.h"
#include "categories/CategoryRows.h"
#include "common/CString.h"
#include "common/basMSComctlLib.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "shell/MainCommandBar.h"
#include "shell/RecordJump.h"
#include "shell/RecordCommands.h"
#include "shell/frmMain.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "views/MainViewsWiring.h"
#include "views/RenumberFlow.h"
#include "views/TakenRows.h"
#include "views/mdlDTFolderView.h"
#include "support/BenchMain.h"
#include "support/BenchProject.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace dt;

namespace {

QString g_home;
std::map<int, QString> g_projects; // by size
frmMain *g_window = nullptr;
int g_open = 0; // the size of the project open in the window

// The project of the benchmark's size opened in the window (the one before closed); false, and the
// benchmark skipped, when it did not open.
bool openProject(benchmark::State &state)
{
    const int size = int(state.range(0));
    if (g_open == size)
        return true;
    g_window->CloseProject();
    g_open = 0;
    test::ReturnFreedMemory();
    g_window->projects()->OpenProject(g_projects.at(size));
    g_window->StopAutoBackup();
    QCoreApplication::processEvents();
    if (!g_window->projectOpen()) {
        state.SkipWithError("the project could not be opened");
        return false;
    }
    g_open = size;
    return true;
}

// The project of the size whose drawings have no files, made once; copies of it are changed.
std::map<int, QString> g_plainProjects;

// A fresh copy of the size's project without files; empty, and the benchmark skipped, when the
// project could not be made.
QString plainCopy(benchmark::State &state)
{
    const int size = int(state.range(0));
    QString &made = g_plainProjects[size];
    if (made.isEmpty()) {
        made = test::NewFolder(g_home, QStringLiteral("plain"));
        if (!test::MakeDrawingProject(made, size, false)) {
            made.clear();
            state.SkipWithError("the project could not be made");
            return {};
        }
    }
    const QString copy = test::NewFolder(g_home, QStringLiteral("copy"));
    for (const QString &name : QDir(made).entryList(QDir::Files))
        QFile::copy(made + QLatin1Char('/') + name, copy + QLatin1Char('/') + name);
    return copy;
}

// A fresh copy of the size's project without files, opened in the window (the one before closed);
// empty, and the benchmark skipped, when it could not be made or opened.
QString openCopyInWindow(benchmark::State &state)
{
    g_window->CloseProject();
    g_open = 0;
    const QString copy = plainCopy(state);
    if (copy.isEmpty())
        return {};
    test::ReturnFreedMemory();
    g_window->projects()->OpenProject(copy);
    g_window->StopAutoBackup();
    QCoreApplication::processEvents();
    if (!g_window->projectOpen()) {
        state.SkipWithError("the project could not be opened");
        return {};
    }
    return copy;
}

void closeCopy(const QString &copy)
{
    g_window->CloseProject();
    QCoreApplication::processEvents();
    QDir(copy).removeRecursively();
}

// A toolbar command as the user runs it; false when the window does not offer it.
bool runCommand(const char *key)
{
    QAction *action = g_window->atbMain()->action(QString::fromLatin1(key));
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    QCoreApplication::processEvents();
    return true;
}

// A click on the drawings folder as the user makes it: the node selected with the tree focused,
// the click handled, and the window drawn once.
void clickDrawings()
{
    QTreeWidget *tree = g_window->tvwFolderView();
    QTreeWidgetItem *node = FindNodeByKey(tree, QStringLiteral("drawings"));
    tree->setCurrentItem(node);
    node->setSelected(true);
    tree->setFocus();
    g_window->viewRules()->selection().NodeClick(node);
    g_window->viewRules()->selection().HandleTreeClick();
    QCoreApplication::processEvents();
}

// Lets the event loop run until the rows the list replaced are deleted; milliseconds.
double idleUntilRowsDeleted(QTreeWidget *list)
{
    QElapsedTimer timer;
    timer.start();
    while (RowsAwaitingDeletion(list) > 0)
        QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// The least a list of the drawings costs: bare SQLite reading the columns the list shows, in its
// order, into texts. Milliseconds, or -1 when the rows could not all be read.
double bareListRead(const QString &file, int rows)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    int read = 0;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT ZumenID, ZumenName, ZumenFileName, SoftwareName, vno FROM tDRAWING_S ORDER BY ZumenID",
                           -1, &st, nullptr) == SQLITE_OK) {
        std::vector<QStringList> texts;
        texts.reserve(size_t(rows));
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            row.reserve(5);
            for (int c = 0; c < 5; ++c)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                         sqlite3_column_bytes(st, c));
            texts.push_back(std::move(row));
        }
        read = int(texts.size());
        benchmark::DoNotOptimize(texts.data());
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return read == rows ? timer.nsecsElapsed() / 1e6 : -1;
}

void ClickDrawings(benchmark::State &state)
{
    const int size = int(state.range(0));
    if (!openProject(state))
        return;
    QTreeWidget *docList = g_window->lvwDocView();
    clickDrawings();
    ReadListFacts(docList);
    idleUntilRowsDeleted(docList);
    double clicks = 0, bareReads = 0, facts = 0, deletions = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        clickDrawings();
        clicks += timer.nsecsElapsed() / 1e6;
        state.PauseTiming();
        // The idle time after the click: the facts of the rows still unread, then the old rows deleted.
        timer.restart();
        ReadListFacts(docList);
        facts += timer.nsecsElapsed() / 1e6;
        deletions += idleUntilRowsDeleted(docList);
        const double bare = bareListRead(g_projects.at(size) + QStringLiteral("/index.dt"), size);
        state.ResumeTiming();
        if (bare < 0) {
            state.SkipWithError("bare SQLite could not read the drawings");
            return;
        }
        bareReads += bare;
    }
    state.counters["idle_facts_ms"] = benchmark::Counter(facts, benchmark::Counter::kAvgIterations);
    state.counters["idle_delete_ms"] = benchmark::Counter(deletions, benchmark::Counter::kAvgIterations);
    state.counters["bare_read_ms"] = benchmark::Counter(bareReads, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_bare"] = bareReads > 0 ? clicks / bareReads : 0;
    if (docList->topLevelItemCount() != size)
        state.SkipWithError("the document list does not hold every drawing");
    const test::ResidentMemory memory = test::ReadResidentMemory();
    state.counters["rss_MB"] = memory.now;
    state.counters["peak_MB"] = memory.peak;
}

// The first click on the drawings folder after the project opens. "repeated_ms" is the click made
// right after it, once the first click's idle work is done. "first_faults" and "repeated_faults" are
// the pages each click was handed anew by the system (one fault each): the first click fills memory
// the process gave back, the repeated one mostly reuses what the rows before it freed.
void FirstClickDrawings(benchmark::State &state)
{
    QTreeWidget *docList = g_window->lvwDocView();
    double repeated = 0, firstFaults = 0, repeatedFaults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_window->CloseProject();
        g_open = 0;
        const bool opened = openProject(state);
        state.ResumeTiming();
        if (!opened)
            return;
        long faults = test::MinorPageFaults();
        QElapsedTimer timer;
        timer.start();
        clickDrawings();
        const double first = timer.nsecsElapsed() / 1e6;
        state.PauseTiming();
        firstFaults += double(test::MinorPageFaults() - faults);
        ReadListFacts(docList);
        idleUntilRowsDeleted(docList);
        faults = test::MinorPageFaults();
        timer.restart();
        clickDrawings();
        repeated += timer.nsecsElapsed() / 1e6;
        repeatedFaults += double(test::MinorPageFaults() - faults);
        ReadListFacts(docList);
        idleUntilRowsDeleted(docList);
        state.ResumeTiming();
        state.SetIterationTime(first / 1000);
    }
    state.counters["repeated_ms"] = benchmark::Counter(repeated, benchmark::Counter::kAvgIterations);
    state.counters["first_faults"] = benchmark::Counter(firstFaults, benchmark::Counter::kAvgIterations);
    state.counters["repeated_faults"] = benchmark::Counter(repeatedFaults, benchmark::Counter::kAvgIterations);
    if (docList->topLevelItemCount() != int(state.range(0)))
        state.SkipWithError("the document list does not hold every drawing");
}

// The add-files command with one file and the tree focused: a new drawing made from the file.
double addOneDrawing(const QString &file)
{
    CString files;
    files.Add(file);
    QElapsedTimer timer;
    timer.start();
    g_window->records()->AddFilesToCategory(false, 0, &files);
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// A left click sent to a point of a view's viewport, as the user gives it, and handled.
void clickAt(QWidget *viewport, QPoint at)
{
    if (QWidget *view = viewport->parentWidget(); view && view->focusPolicy() & Qt::ClickFocus)
        view->setFocus(Qt::MouseFocusReason);
    const QPoint global = viewport->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    QCoreApplication::processEvents();
}

// A fresh copy of the size's project without files opened in the window, its drawings shown in the
// list; empty, and the benchmark skipped, when it could not be made, opened or shown whole.
QString copyWithDrawingsShown(benchmark::State &state)
{
    const QString copy = openCopyInWindow(state);
    if (copy.isEmpty())
        return {};
    // A guideline version chosen, as every project the program makes has one: the grid then shows a
    // drawing's attributes.
    StandardTypes types = GetStandardTypes();
    types[standard::DrawingS] = 5;
    SetStandardTypes(types);
    clickDrawings();
    if (g_window->lvwDocView()->topLevelItemCount() != int(state.range(0))) {
        state.SkipWithError("the document list does not hold every drawing");
        closeCopy(copy);
        return {};
    }
    return copy;
}

// A click on the list's row `index` as the user makes it, handled until the grid shows more than
// `gridRows` rows; the drawing's id.
std::int32_t clickDrawingRow(int index, int gridRows)
{
    QTreeWidget *docList = g_window->lvwDocView();
    DetailGrid *grid = g_window->vfaDetailView();
    QTreeWidgetItem *row = docList->topLevelItem(index);
    docList->scrollToItem(row);
    clickAt(docList->viewport(), docList->visualItemRect(row).center());
    // The grid is filled once the click has been handled to its end.
    QDeadlineTimer limit(10000);
    while (grid->Rows() <= gridRows && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return KeyToID(ItemKey(row), QStringLiteral("docdrws"));
}

// The user's way between the list and the grid: a click on a drawing (the grid shows it anew, with no
// current cell), then a click on a value cell of the grid, which moves the grid's row marker there.
// "grid_click_ms" is the second click alone.
void DrawingThenGridRow(benchmark::State &state)
{
    const int size = int(state.range(0));
    const QString copy = copyWithDrawingsShown(state);
    if (copy.isEmpty())
        return;
    DetailGrid *grid = g_window->vfaDetailView();
    double gridClicks = 0;
    int turn = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const int gridRow = 3 + turn % 2;
        clickDrawingRow((size / 2 + turn) % size, gridRow);
        const double listClick = timer.nsecsElapsed() / 1e6;
        timer.restart();
        clickAt(grid->viewport(), grid->visualRect(grid->gridModel()->index(gridRow, 2)).center());
        const double gridClick = timer.nsecsElapsed() / 1e6;
        if (grid->Row() != gridRow) {
            state.SkipWithError("the click did not move the grid's current row");
            break;
        }
        gridClicks += gridClick;
        state.SetIterationTime((listClick + gridClick) / 1e3);
        ++turn;
    }
    state.counters["grid_click_ms"] = benchmark::Counter(gridClicks, benchmark::Counter::kAvgIterations);
    closeCopy(copy);
}

// The middle of `times`, the time most operations took whatever a few stalls of a loaded machine
// added to the mean; 0 for none.
double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// Keys typed where the keyboard focus is, one event each as the user types them (the first, on a cell
// not being edited, opens its editor); false when no control of the window has the focus.
bool typeKeys(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focused = test::WaitForFocusWidget(g_window);
        if (!focused)
            return false;
        const int key = c.unicode() < 128 && c.isLetterOrNumber() ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focused, &press);
        QCoreApplication::processEvents();
    }
    return true;
}

// The value cell of the grid's row `row` made the current one, ready for typing: by a click where it
// is not current yet, else by the focus alone (a click on the current cell opens its editor only once
// the double-click time is over, and the keys typed before that are not the editor's). Whether it is.
bool clickGridValue(DetailGrid *grid, int row)
{
    const QModelIndex cell = grid->gridModel()->index(row, 2);
    grid->scrollTo(cell);
    if (grid->currentIndex() == cell)
        grid->setFocus(Qt::MouseFocusReason);
    else
        clickAt(grid->viewport(), grid->visualRect(cell).center());
    return grid->Row() == row && test::FocusComesTo(grid);
}

// Bare SQLite's connection to a project file, set as the program sets its own (write-ahead log, a
// sync at every commit), with the update of one drawing's name prepared.
class BareNameUpdate
{
public:
    explicit BareNameUpdate(const QString &file)
    {
        ok_ = sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_busy_timeout(db_, 10000) == SQLITE_OK &&
              sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "UPDATE tDRAWING_S SET ZumenName=? WHERE ZumenID=?", -1, &st_, nullptr) == SQLITE_OK;
    }
    ~BareNameUpdate()
    {
        sqlite3_finalize(st_);
        sqlite3_close_v2(db_);
    }
    BareNameUpdate(const BareNameUpdate &) = delete;
    BareNameUpdate &operator=(const BareNameUpdate &) = delete;

    // The drawing `id` named `name`, committed; milliseconds, or -1 when no row was written.
    double Run(std::int32_t id, const QString &name)
    {
        const QByteArray text = name.toUtf8();
        QElapsedTimer timer;
        timer.start();
        const bool written = ok_ && sqlite3_bind_text(st_, 1, text.constData(), int(text.size()), SQLITE_STATIC) == SQLITE_OK &&
                             sqlite3_bind_int(st_, 2, id) == SQLITE_OK && sqlite3_step(st_) == SQLITE_DONE &&
                             sqlite3_changes(db_) == 1;
        const double elapsed = timer.nsecsElapsed() / 1e6;
        sqlite3_reset(st_);
        return written ? elapsed : -1;
    }

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *st_ = nullptr;
    bool ok_ = false;
};

// A drawing's name changed in the grid as the user changes it, in a copy of the project with the
// drawing in the middle of the list shown: a click on the name's value, a new name typed key by key
// into the editor the first key opens, and Tab. The time is the Tab's, until the name is stored and
// the next row is the current one; "median_ms" is the middle Tab, "typing_ms" the keys before it.
// Each change is read back through the drawing module, and bare SQLite then stores the same name in
// the same row of the same file, by turns so that both see the same load: "bare_ms" and
// "bare_median_ms", and "ratio_to_bare" the Tab's time over bare SQLite's. Two names take turns,
// each new to the row it is typed into, so that every Tab writes; a first pair, not timed, puts both
// into the names the drawings offer, as every later Tab finds them.
void GridTabSave(benchmark::State &state)
{
    const int size = int(state.range(0));
    const QString copy = copyWithDrawingsShown(state);
    if (copy.isEmpty())
        return;
    DetailGrid *grid = g_window->vfaDetailView();
    const std::int32_t id = clickDrawingRow(size / 2, 0);
    const int nameRow = GridNameRow(grid);
    BareNameUpdate bare(copy + QStringLiteral("/index.dt"));
    double tabs = 0, typing = 0, bareRuns = 0;
    std::vector<double> tabTimes, bareTimes;
    int turn = 0;
    // One change through the grid; an empty text when it all went as the user would see it, else
    // what went wrong.
    const auto change = [&](double &typed, double &tabbed) -> const char * {
        const QString name = turn++ % 2 ? QStringLiteral("縦断図") : QStringLiteral("平面図");
        if (!clickGridValue(grid, nameRow))
            return "the click did not make the name's value the current cell";
        QElapsedTimer timer;
        timer.start();
        if (!typeKeys(name))
            return "no control of the window has the keyboard focus";
        typed = timer.nsecsElapsed() / 1e6;
        QWidget *editor = QApplication::focusWidget();
        if (!grid->isEditing() || !grid->viewport()->isAncestorOf(editor))
            return "the keys opened no editor in the grid";
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        timer.restart();
        QApplication::sendEvent(editor, &tab);
        const bool ended = test::WaitFor([&] { return !grid->isEditing() && grid->Row() == nameRow + 1; });
        tabbed = timer.nsecsElapsed() / 1e6;
        if (!ended)
            return "Tab did not end the edit on the next row";
        if (FillDrawingGrid(id, 27).values.value(nameRow - grid->FixedRows()) != name ||
            grid->TextMatrix(nameRow, 2) != name)
            return "the typed name is not the stored one";
        const double bareRun = bare.Run(id, name);
        if (bareRun < 0)
            return "bare SQLite could not store the name";
        bareRuns += bareRun;
        bareTimes.push_back(bareRun);
        return "";
    };
    for (int first = 0; first < 2; ++first) {
        double unused = 0;
        if (const char *fault = change(unused, unused); *fault) {
            state.SkipWithError(fault);
            closeCopy(copy);
            return;
        }
    }
    bareRuns = 0;
    bareTimes.clear();
    for (auto _ : state) {
        double typed = 0, tabbed = 0;
        if (const char *fault = change(typed, tabbed); *fault) {
            state.SkipWithError(fault);
            break;
        }
        typing += typed;
        tabs += tabbed;
        tabTimes.push_back(tabbed);
        state.SetIterationTime(tabbed / 1000);
    }
    state.counters["median_ms"] = median(tabTimes);
    state.counters["typing_ms"] = benchmark::Counter(typing, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bareRuns, benchmark::Counter::kAvgIterations);
    state.counters["bare_median_ms"] = median(bareTimes);
    state.counters["ratio_to_bare"] = bareRuns > 0 ? tabs / bareRuns : 0;
    closeCopy(copy);
}

// The tip of a long grid value as the view asks for it, in a copy of the project with the drawing in
// the middle of the list shown: a value of 255 characters, the longest a line of the drawing's 予備
// takes, entered there as the user enters it, then a help event sent to the grid at that cell, timed
// until the tip shows, and the tip hidden again before the next. The tip must hold the whole value;
// "median_ms" is the middle tip, "tip_lines" and "tip_width_px" tell how it was laid out.
void GridLongValueTip(benchmark::State &state)
{
    const int size = int(state.range(0));
    const QString copy = copyWithDrawingsShown(state);
    if (copy.isEmpty())
        return;
    DetailGrid *grid = g_window->vfaDetailView();
    clickDrawingRow(size / 2, 0);
    const int row = GridRowOfField(grid, QStringLiteral("その他/予備"));
    const QString value = QStringLiteral("第三工区　橋梁下部工　起点側橋台　躯体配筋図（その二）　").repeated(10).left(255);
    // The value entered: its first key opens the editor, the rest is put in as a paste would, Enter.
    bool entered = false;
    if (row >= 0 && clickGridValue(grid, row) && typeKeys(value.left(1)))
        if (QLineEdit *input = DetailGrid::editorInput(QApplication::focusWidget())) {
            input->setText(value);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(input, &enter);
            entered = test::WaitFor([&] { return !grid->isEditing(); }) && grid->TextMatrix(row, 2) == value;
        }
    if (!entered) {
        state.SkipWithError("the long value could not be entered into the grid");
        closeCopy(copy);
        return;
    }
    const QModelIndex cell = grid->gridModel()->index(row, 2);
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    QString tip;
    int width = 0;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        const bool visible = test::WaitFor([] { return QToolTip::isVisible(); });
        const double shown = timer.nsecsElapsed() / 1e6;
        tip = QToolTip::text();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == u"qtooltip_label" && top->isVisible())
                width = top->width();
        const bool whole = visible && QString(tip).remove(u'\n') == value;
        QToolTip::hideText();
        const bool hidden = test::WaitFor([] { return !QToolTip::isVisible(); });
        if (!whole || !hidden) {
            state.SkipWithError(whole ? "the tip did not hide" : "the tip does not show the whole value");
            break;
        }
        times.push_back(shown);
        state.SetIterationTime(shown / 1000);
    }
    state.counters["median_ms"] = median(times);
    state.counters["tip_lines"] = double(tip.count(u'\n') + 1);
    state.counters["tip_width_px"] = width;
    closeCopy(copy);
}

// One add with the list shown and one with the list empty, by turns, so that both see the same
// load of the machine and a project of the same size; "ratio" is the first's time over the second's.
// What the click leaves for idle time (the rows it replaced, the files' facts) is done before the
// add, as between clicks, and a first pair of adds, not timed, opens what every later add reuses.
void AddIntoShownList(benchmark::State &state)
{
    const int size = int(state.range(0));
    if (!openProject(state))
        return;
    const QString sources = g_home + QStringLiteral("/add-%1").arg(size);
    QDir().mkpath(sources);
    QTreeWidget *docList = g_window->lvwDocView();
    double withList = 0, withoutList = 0;
    int n = 0;
    const auto files = [&] {
        const QString a = test::WriteFile(sources + QStringLiteral("/a%1.p21").arg(n), "ISO-10303-21;");
        const QString b = test::WriteFile(sources + QStringLiteral("/b%1.p21").arg(n), "ISO-10303-21;");
        ++n;
        return std::pair{a, b};
    };
    const auto showList = [&] {
        clickDrawings();
        ReadListFacts(docList);
        idleUntilRowsDeleted(docList);
    };
    {
        const auto [a, b] = files();
        showList();
        addOneDrawing(a);
        ClearListContent(docList);
        idleUntilRowsDeleted(docList);
        addOneDrawing(b);
    }
    for (auto _ : state) {
        state.PauseTiming();
        const auto [fileA, fileB] = files();
        showList();
        const int before = docList->topLevelItemCount();
        state.ResumeTiming();
        const double shown = addOneDrawing(fileA);
        state.PauseTiming();
        if (docList->topLevelItemCount() != before + 1) {
            state.SkipWithError("the new drawing is not in the list");
            break;
        }
        ClearListContent(docList);
        idleUntilRowsDeleted(docList);
        const double hidden = addOneDrawing(fileB);
        if (docList->topLevelItemCount() != 0) {
            state.SkipWithError("a list that was not shown got a row");
            break;
        }
        state.ResumeTiming();
        withList += shown;
        withoutList += hidden;
        state.SetIterationTime(shown / 1000);
    }
    state.counters["without_list_ms"] = benchmark::Counter(withoutList, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = withoutList > 0 ? withList / withoutList : 0;
}

// The least the renumbering costs: bare SQLite running the statements a reversal of every ordering
// drawing takes, on a copy of the project written as the program writes it (write-ahead log, a sync
// at the commit): the read of the shown columns for the check, the table of moves, the two passes
// over the drawings and the pass that clears old marks, the linked rows, the meeting links.
// Milliseconds, or -1 when a statement failed.
double bareRenumber(const QString &file, int rows)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK;
    const QByteArray offset = QByteArray::number((rows / 10000) * 10000 + 10000);
    QByteArray moves = "{";
    for (int id = 1; id <= rows; ++id)
        if (rows + 1 - id != id)
            moves += (moves.size() > 1 ? ",\"" : "\"") + QByteArray::number(id) + "\":" + QByteArray::number(rows + 1 - id);
    moves += '}';
    auto run = [&](const QByteArray &sql, const QByteArray &text = {}) {
        sqlite3_stmt *st = nullptr;
        ok = ok && sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK &&
             (text.isNull() || sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_STATIC) == SQLITE_OK);
        int rc = SQLITE_ROW;
        while (ok && rc == SQLITE_ROW) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
        }
        ok = ok && rc == SQLITE_DONE;
        sqlite3_finalize(st);
    };
    QElapsedTimer timer;
    timer.start();
    run("BEGIN IMMEDIATE");
    run("SELECT ZumenID, ZumenName, ZumenFileName FROM tDRAWING_S");
    run("CREATE TEMP TABLE moves (oldId INTEGER PRIMARY KEY, newId INTEGER NOT NULL)");
    run("INSERT INTO temp.moves (oldId, newId) SELECT CAST(key AS INTEGER), value FROM json_each(?)", moves);
    run("UPDATE tDRAWING_S SET ZumenID=ZumenID+" + offset + ", flags1=1 WHERE ZumenID IN (SELECT oldId FROM moves)");
    run("UPDATE tDRAWING_S SET ZumenID=moves.newId, vno=moves.newId, flags1=0 FROM moves "
        "WHERE tDRAWING_S.ZumenID=moves.oldId+" + offset + " AND tDRAWING_S.flags1<>0");
    run("UPDATE tDRAWING_S SET flags1=0 WHERE flags1<>0");
    for (const char *linked : {"tDRAWING_S_RESERVE.ZumenID", "tDRAWING_S_COORDINATEBL.LinkID", "tDRAWING_S_COORDINATEXY.LinkID",
                               "tDRAWING_S_LAYER.LinkID"}) {
        const QList<QByteArray> table = QByteArray(linked).split('.');
        run("UPDATE " + table[0] + " SET " + table[1] + "=moves.newId FROM moves WHERE " + linked + "=moves.oldId");
    }
    run("UPDATE tMEET_REFERRER_DRAW SET ZumenID=moves.newId FROM moves "
        "WHERE tMEET_REFERRER_DRAW.ZumenID=moves.oldId AND tMEET_REFERRER_DRAW.ZumenType=1");
    run("UPDATE tMEET_REFERRER_DRAW SET flags1=0 WHERE ZumenType=1 AND flags1<>0");
    run("DROP TABLE temp.moves");
    run("COMMIT");
    const double elapsed = timer.nsecsElapsed() / 1e6;
    sqlite3_close_v2(db);
    return ok ? elapsed : -1;
}

// Every drawing renumbered in reverse as the user does it: the list sorted by its number column
// twice (ascending, then descending) and the order committed with the list focused. The commit is
// timed until the window has shown it; "peak_MB" is the most the process held during the commit,
// "ratio_to_bare" its time over bare SQLite's run of the same statements on another copy, measured
// by turns with it so that both see the same load.
void RenumberInReverse(benchmark::State &state)
{
    const int size = int(state.range(0));
    QTreeWidget *docList = g_window->lvwDocView();
    double peak = 0, commits = 0, bareRuns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = openCopyInWindow(state);
        if (copy.isEmpty())
            return;
        clickDrawings();
        ReadListFacts(docList);
        idleUntilRowsDeleted(docList);
        const int column = ListColumnIndex(docList, QStringLiteral("vno"));
        SortListByColumn(docList, column);
        SortListByColumn(docList, column);
        const QString lastName = ListRowText(docList->topLevelItem(0), docList, QStringLiteral("ZumenName"));
        docList->setFocus();
        SelectListRow(docList, docList->topLevelItem(0));
        QCoreApplication::processEvents();
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Ok);
        test::ReturnFreedMemory();
        test::ResetPeakMemory();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const bool ran = runCommand("COMMIT_SORT_ORDER");
        commits += timer.nsecsElapsed() / 1e6;
        state.PauseTiming();
        peak = std::max(peak, test::ReadResidentMemory().peak);
        QTreeWidgetItem *first = docList->topLevelItem(0);
        const bool renumbered = ran && ItemKey(first) == QStringLiteral("docdrws1") &&
                                ListRowText(first, docList, QStringLiteral("ZumenName")) == lastName &&
                                ListRowText(first, docList, QStringLiteral("vno")).trimmed() == QStringLiteral("1");
        closeCopy(copy);
        const QString bareCopy = plainCopy(state);
        const double bare = bareCopy.isEmpty() ? -1 : bareRenumber(bareCopy + QStringLiteral("/index.dt"), size);
        QDir(bareCopy).removeRecursively();
        state.ResumeTiming();
        if (!renumbered) {
            state.SkipWithError("the drawings were not renumbered through the window");
            return;
        }
        if (bare < 0) {
            state.SkipWithError("bare SQLite could not renumber the drawings");
            return;
        }
        bareRuns += bare;
    }
    state.counters["peak_MB"] = peak;
    state.counters["bare_ms"] = benchmark::Counter(bareRuns, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_bare"] = bareRuns > 0 ? commits / bareRuns : 0;
}

// A new title made as the user makes it, in a copy of the project with its drawings shown: the
// command 標題の追加 through the window, timed until the new drawing's row is in the list and the
// detail grid holds the focus on its name row, ready for what the user types next. "first_ms" is the
// first add after the list is shown; the time given is the mean of the adds, which stays the same at
// every size where an add does not grow with the list it adds to.
void NewTitleIntoShownList(benchmark::State &state)
{
    const int size = int(state.range(0));
    const QString copy = openCopyInWindow(state);
    if (copy.isEmpty())
        return;
    // The drawings of a project whose guideline version is chosen, as every project the program makes
    // has one: the grid then shows a drawing's attributes.
    StandardTypes types = GetStandardTypes();
    types[standard::DrawingS] = 5;
    types[standard::DrawingF] = 5;
    SetStandardTypes(types);
    QTreeWidget *docList = g_window->lvwDocView();
    DetailGrid *grid = g_window->vfaDetailView();
    clickDrawings();
    ReadListFacts(docList);
    idleUntilRowsDeleted(docList);
    double first = -1;
    int made = 0;
    for (auto _ : state) {
        const int before = docList->topLevelItemCount();
        QElapsedTimer timer;
        timer.start();
        const bool ran = runCommand("DATA_DOCADD");
        const double shown = timer.nsecsElapsed() / 1e6;
        if (!ran || docList->topLevelItemCount() != before + 1 || grid->Row() != GridNameRow(grid)
            || !dt::test::FocusComesTo(grid)) {
            state.SkipWithError("the new title is not shown with its name row focused");
            break;
        }
        if (first < 0)
            first = shown;
        ++made;
        state.SetIterationTime(shown / 1000);
    }
    if (made > 0)
        state.counters["first_ms"] = first;
    if (made > 0 && docList->topLevelItemCount() != size + made)
        state.SkipWithError("the list does not hold every drawing");
    closeCopy(copy);
}

// The first drawing deleted as the user deletes it (its row selected with the list focused, the
// delete command, the question answered Yes), and the drawing module's own delete of the same
// drawing in another copy of the project opened without the window, by turns so that both see the
// same load; "ratio" is the first's time over the second's.
void DeleteFirstDrawing(benchmark::State &state)
{
    const int size = int(state.range(0));
    QTreeWidget *docList = g_window->lvwDocView();
    double throughWindow = 0, moduleAlone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString copy = openCopyInWindow(state);
        if (copy.isEmpty())
            return;
        clickDrawings();
        ReadListFacts(docList);
        idleUntilRowsDeleted(docList);
        docList->setFocus();
        SelectListRow(docList, docList->topLevelItem(0));
        emit docList->itemClicked(docList->topLevelItem(0), 0);
        QCoreApplication::processEvents();
        bool deleted = false;
        double shown = 0;
        {
            ui::ScriptedAnswerer answers;
            answers.answer(ui::Answer::Yes);
            QElapsedTimer timer;
            timer.start();
            deleted = runCommand("EDIT_DELETE");
            shown = timer.nsecsElapsed() / 1e6;
        }
        deleted = deleted && docList->topLevelItemCount() == size - 1 && CountDrawings(27) == size - 1;
        closeCopy(copy);
        // The module's delete of the same drawing with the window showing no project.
        copy = plainCopy(state);
        if (copy.isEmpty())
            return;
        double alone = 0;
        if (deleted && OpenProjectDB(copy)) {
            ui::ScriptedAnswerer answers;
            answers.answer(ui::Answer::Yes);
            QElapsedTimer timer;
            timer.start();
            deleted = DeleteDrawing(ui::Seam(), 1, 27).Changed();
            alone = timer.nsecsElapsed() / 1e6;
            deleted = deleted && CountDrawings(27) == size - 1;
            CloseProjectDB();
        } else {
            deleted = false;
        }
        QDir(copy).removeRecursively();
        state.ResumeTiming();
        if (!deleted) {
            state.SkipWithError("the drawing was not deleted");
            return;
        }
        throughWindow += shown;
        moduleAlone += alone;
        state.SetIterationTime(shown / 1000);
    }
    state.counters["module_ms"] = benchmark::Counter(moduleAlone, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = moduleAlone > 0 ? throughWindow / moduleAlone : 0;
}

void DrawingFillerAlone(benchmark::State &state)
{
    if (!openProject(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(FillDrawingList(27));
}

void FolderTreeCounts(benchmark::State &state)
{
    if (!openProject(state))
        return;
    QTreeWidget *tree = g_window->tvwFolderView();
    for (auto _ : state)
        UpdateFolderNodeCounts(tree);
    if (ItemTag(FindNodeByKey(tree, QStringLiteral("drawings"))) != QStringLiteral("(%1)").arg(CountDrawings(27)))
        state.SkipWithError("the drawings count is wrong");
}

void BuildWholeTree(benchmark::State &state)
{
    if (!openProject(state))
        return;
    for (auto _ : state)
        BuildFolderTree(g_window->tvwFolderView());
}

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv);
    g_home = bench.Home();
    for (int size : bench.Sizes()) {
        const QString folder = g_home + QStringLiteral("/project-%1").arg(size);
        if (!test::MakeDrawingProject(folder, size, true)) {
            fprintf(stderr, "the benchmark project could not be made from the install folder\n");
            return 1;
        }
        g_projects[size] = folder;
    }
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("ShowFirstOpen"), 0);
    {
        frmMain window;
        window.Load();
        window.resize(1200, 800);
        if (!dt::test::ShowActive(&window)) {
            fprintf(stderr, "the main window did not become the active window\n");
            return 1;
        }
        QCoreApplication::processEvents();
        g_window = &window;

        bench.BySize("ClickDrawings", ClickDrawings);
        bench.BySize("FirstClickDrawings", FirstClickDrawings)->Iterations(3)->UseManualTime();
        bench.BySize("AddIntoShownList", AddIntoShownList)->Iterations(10)->UseManualTime();
        bench.BySize("RenumberInReverse", RenumberInReverse)->Iterations(3);
        bench.BySize("DeleteFirstDrawing", DeleteFirstDrawing)->Iterations(5)->UseManualTime();
        bench.BySize("NewTitleIntoShownList", NewTitleIntoShownList)->Iterations(10)->UseManualTime();
        bench.BySize("DrawingThenGridRow", DrawingThenGridRow)->Iterations(20)->UseManualTime();
        bench.BySize("GridTabSave", GridTabSave)->Iterations(20)->UseManualTime();
        bench.BySize("GridLongValueTip", GridLongValueTip)->Iterations(20)->UseManualTime();
        bench.BySize("DrawingFillerAlone", DrawingFillerAlone);
        bench.BySize("FolderTreeCounts", FolderTreeCounts);
        bench.BySize("BuildWholeTree", BuildWholeTree);
        bench.Run();
        window.CloseProject();
        g_window = nullptr;
    }
    return 0;
}
