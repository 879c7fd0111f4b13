// The search windows of the main window and what the search asks of it: the criteria the search
// window shows, the selected node as the current folder, and the jump.
#include "shell/MainSearch.h"

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basMSComctlLib.h"
#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "shell/frmSearch.h"
#include "shell/frmSearchLinklostC.h"
#include "shell/mdlLinkSearch.h"

#include <QTreeWidget>
#include <optional>

namespace dt {

// search_ is handed this object as its host while construction is still under way: it is built
// after views_ and jump_ but before the two window pointers.
MainSearch::MainSearch(const MainViews &views, Jump jump, QObject *parent)
    : QObject(parent), views_(views), jump_(std::move(jump)), search_(*this)
{
}

MainSearch::~MainSearch()
{
    // A window that has already been destroyed has left its QPointer null, and deleting null does
    // nothing, so either order of destruction works.
    delete searchWindow_.data();
    delete linkWindow_.data();
}

void MainSearch::ShowSearchDialog()
{
    // The connections are made only together with the window. Making them at each call would run
    // one search step several times per click.
    if (!searchWindow_) {
        searchWindow_ = new frmSearch(views_.mainWindow);
        connect(searchWindow_, &frmSearch::SearchNext, this, [this](int changed) { search_.RunTextSearch(changed); });
        connect(searchWindow_, &frmSearch::HideForm, this, &MainSearch::focusMainWindow);
    }
    searchWindow_->show();
    searchWindow_->raise();
    searchWindow_->activateWindow();
}

void MainSearch::SearchRestart()
{
    // Without a window there is nothing to flag.
    if (searchWindow_)
        searchWindow_->setFlagUpdate(true);
}

void MainSearch::ShowBrokenLinks()
{
    // Held in an optional so that the hourglass can be ended before the list or the message
    // appears, not only at the end of the function.
    std::optional<PointerHourglass> hourglass(std::in_place);
    if (!linkWindow_) {
        linkWindow_ = new frmSearchLinklostC(views_.mainWindow);
        connect(linkWindow_, &frmSearchLinklostC::Jump, this,
                [this](const QString &key, const QString &id, const QString &name) {
                    if (jump_)
                        jump_(key, id, name, true);
                });
        connect(linkWindow_, &frmSearchLinklostC::HideForm, this, &MainSearch::focusMainWindow);
    }
    // A list left open from an earlier run is hidden first, so its old entries do not stay on
    // screen when this run finds nothing.
    if (linkWindow_->isVisible())
        linkWindow_->hide();
    // Stays 0 unless GetIndexRule delivers a value. The same rule goes to the search and to the
    // list window.
    std::int32_t rule = 0;
    Ignoring([&] { rule = GetIndexRule(); });
    const SearchResults entries = FindBrokenLinksOfProject(rule);
    if (entries.Count() > 0) {
        linkWindow_->setLists(entries, rule);
        hourglass.reset();
        linkWindow_->show();
        linkWindow_->raise();
        return;
    }
    hourglass.reset();
    ui::MsgBox(QStringLiteral("リンク切れのファイルは見つかりませんでした。"), QStringLiteral("リンク切れファイル検索"),
               ui::Icon::Information, ui::Buttons::Ok, 0, views_.mainWindow);
}

QString MainSearch::windowSearchText() const { return searchWindow_ ? searchWindow_->SearchText() : QString(); }

// Target 1 applies as long as no search window has been made.
int MainSearch::windowSearchTarget() const { return searchWindow_ ? searchWindow_->SearchTarget() : 1; }

QString MainSearch::selectedNodeKey() const { return ItemKey(SelectedNode(views_.tree)); }

QString MainSearch::selectedParentKey() const
{
    // A top-level item has a null parent(), which is passed on to ItemKey; with no selection the
    // key is empty.
    const QTreeWidgetItem *node = SelectedNode(views_.tree);
    return node ? ItemKey(node->parent()) : QString();
}

void MainSearch::jumpToHit(const QString &categoryKey, const QString &id)
{
    // A text hit carries no name, unlike a link chosen in the list; both pass true as the last
    // argument.
    if (jump_)
        jump_(categoryKey, id, QString(), true);
}

QWidget *MainSearch::messageOwner() const
{
    // While the search window is showing, it owns the messages; once hidden it cannot, and the
    // main window takes over.
    if (searchWindow_ && searchWindow_->isVisible())
        return searchWindow_;
    return views_.mainWindow;
}

void MainSearch::focusMainWindow()
{
    if (views_.mainWindow) {
        views_.mainWindow->activateWindow();
        views_.mainWindow->setFocus();
    }
}

} // namespace dt
