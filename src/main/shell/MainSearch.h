// The main window's search commands: DATA_SEARCH shows the search window, DATA_SEARCHNEXT steps to
// the next hit, DATA_LINKSEARCH lists the broken links. Both windows are made on first use and kept
// until the main window goes; a hit or a chosen broken link is shown through the record jump.
#pragma once

#include "shell/frmSearch.h"
#include "shell/frmSearchLinklostC.h"
#include "shell/mdlSearchC.h"
#include "views/MainViews.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace dt {

class MainSearch : public QObject, public TextSearchHost
{
    Q_OBJECT

public:
    // The jump: category key, id, name, and whether it comes from the search or the link list.
    using Jump = std::function<void(const QString &, const QString &, const QString &, bool)>;

    MainSearch(const MainViews &views, Jump jump, QObject *parent = nullptr);
    ~MainSearch() override;

    void ShowSearchDialog();
    void FindNextSearchHit() { search_.FindNextSearchHit(); }
    void ShowBrokenLinks();
    // A grid cell was saved: the next step searches again.
    void MarkDataChanged() { search_.MarkDataChanged(); }
    // Another node was selected: the next step from the window searches the folder now selected.
    void SearchRestart();

    frmSearch *searchWindow() const { return searchWindow_; }
    frmSearchLinklostC *linkWindow() const { return linkWindow_; }
    TextSearch &search() { return search_; }

    // TextSearchHost
    QString windowSearchText() const override;
    int windowSearchTarget() const override;
    QString selectedNodeKey() const override;
    QString selectedParentKey() const override;
    void showSearchWindow() override { ShowSearchDialog(); }
    void jumpToHit(const QString &categoryKey, const QString &id) override;
    QWidget *messageOwner() const override;

private:
    void focusMainWindow();

    MainViews views_;
    Jump jump_;
    TextSearch search_;
    QPointer<frmSearch> searchWindow_;
    QPointer<frmSearchLinklostC> linkWindow_;
};

} // namespace dt
