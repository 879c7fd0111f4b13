// The placement rules are the civil window's and the building window's alike: a stored position
// off the screen falls back to the origin, a size beyond it to 12100 x 9000 twips.
#include "xmlcc/viewer/ResultWindowFrame.h"

#include "common/basScreen.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>

namespace dt::xmlcc::viewer {

namespace {

std::int32_t ReadLong(const QString &name, std::int32_t fallback)
{
    bool ok = true;
    const std::int32_t value = GetCheckSettingLong(kCheckSection, name, fallback, &ok);
    return ok ? value : fallback;
}

} // namespace

static_assert(kRowValueRole == Qt::UserRole + 10);

QAction *AddResultTool(QToolBar *bar, const char *name, const QString &caption, const QString &tip)
{
    QAction *action = bar->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(tip);
    action->setStatusTip(tip);
    return action;
}

void PrepareResultGrid(QTableWidget *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setWordWrap(true);
    // Rows of 400 to 3000 twips, fitted to their wrapped text.
    grid->verticalHeader()->setMinimumSectionSize(std::max(1, TwipsToPixelsY(400)));
    grid->verticalHeader()->setMaximumSectionSize(std::max(1, TwipsToPixelsY(3000)));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
}

void RestoreResultPlacement(QMainWindow &window, QSplitter &splitter)
{
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    const double screenW = GetScreenWidthTwips(), screenH = GetScreenHeightTwips();
    std::int32_t left = ReadLong(QStringLiteral("WndLeft"), 0), top = ReadLong(QStringLiteral("WndTop"), 0);
    std::int32_t width = ReadLong(QStringLiteral("WndWidth"), 0), height = ReadLong(QStringLiteral("WndHeight"), 0);
    const bool stored = left != 0 || top != 0 || width != 0 || height != 0;
    if (left < 0 || left > screenW)
        left = 0;
    if (top < 0 || top > screenH)
        top = 0;
    if (width < 0 || width > screenW)
        width = 12100;
    if (height < 0 || height > screenH)
        height = 9000;
    if (!stored) {
        width = 12100;
        height = 9000;
    }
    QRect r(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
    r.setWidth(std::min(r.width(), screen.width()));
    r.setHeight(std::min(r.height(), screen.height()));
    if (!stored)
        r.moveTopLeft(screen.topLeft()
                      + QPoint(std::max(0, (screen.width() - TwipsToPixelsX(8880)) / 3),
                               std::max(0, (screen.height() - TwipsToPixelsY(5490)) / 3)));
    r.moveLeft(std::clamp(r.left(), screen.left(), std::max(screen.left(), screen.right() - r.width())));
    r.moveTop(std::clamp(r.top(), screen.top(), std::max(screen.top(), screen.bottom() - r.height())));
    window.setGeometry(r);
    if (ReadLong(QStringLiteral("WndState"), 0) == 2)
        window.setWindowState(Qt::WindowMaximized);

    // The splitter keeps a margin of 2500 twips (half the width in a narrow window) on each side.
    const double inner = PixelsToTwipsX(r.width());
    const double margin = inner < 5000 ? inner / 2 : 2500;
    const double position = std::clamp<double>(ReadLong(QStringLiteral("SplitterLeft"), 3000), margin,
                                               std::max(margin, inner - margin));
    splitter.setSizes({TwipsToPixelsX(position), std::max(1, r.width() - TwipsToPixelsX(position))});
}

void StoreResultPlacement(const QMainWindow &window)
{
    SaveCheckSetting(kCheckSection, QStringLiteral("WndState"), window.isMaximized() ? 2 : 0);
    const QRect r = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    SaveCheckSetting(kCheckSection, QStringLiteral("WndLeft"), qRound(PixelsToTwipsX(r.left())));
    SaveCheckSetting(kCheckSection, QStringLiteral("WndTop"), qRound(PixelsToTwipsY(r.top())));
    SaveCheckSetting(kCheckSection, QStringLiteral("WndWidth"), qRound(PixelsToTwipsX(r.width())));
    SaveCheckSetting(kCheckSection, QStringLiteral("WndHeight"), qRound(PixelsToTwipsY(r.height())));
}

} // namespace dt::xmlcc::viewer
