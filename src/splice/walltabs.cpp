#include "splice/walltabs.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "mainwindow/widget.h"

#include <QString>
#include <QTabBar>
#include <QTabWidget>

namespace {
namespace walltabs {

constexpr int kWallCount = 5;
// Room beside the tabs for the style's frame and the first tab's offset.
constexpr int kBarMargin = 6;

} // namespace walltabs
} // namespace

namespace WallTabs {

void keepAllVisible(QTabWidget *tabs)
{
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideRight);
}

void showWalls(QTabWidget *tabs, const QString &fallback)
{
    const int wall = g_pAppStatus ? g_pAppStatus->currentWall : 1;
    if (wall >= 1 && wall <= walltabs::kWallCount)
        tabs->setCurrentIndex(wall - 1);
    for (int w = 1; w <= walltabs::kWallCount && w <= tabs->count(); ++w) {
        if (g_pWidget)
            tabs->setTabText(w - 1, g_pWidget->getScreenWallName(w));
        else if (!fallback.isEmpty())
            tabs->setTabText(w - 1, fallback.arg(w));
    }
}

int neededWidth(const QTabWidget *tabs)
{
    // The bar's size hint lays every tab out with its whole title.
    return tabs->tabBar()->sizeHint().width() + walltabs::kBarMargin;
}

} // namespace WallTabs
