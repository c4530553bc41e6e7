// A program for the test that kills a save: builds the main window on the
// project file named by its argument (the walls and their windows load at
// start-up), then saves the walls round after round, each round with all
// five wall margins set to the round's number. Prints "round N" before each
// save. Runs until it is killed.

#include "helper_mainwindow.h"

#include "app/cprojectmodified.h"
#include "app/globals.h"
#include "mainwindow/widget.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    g_strProjectFile = QString::fromLocal8Bit(argv[1]);
    MainWindowFixture fixture{QString()};
    for (int round = 1;; ++round) {
        const int margins[Widget::kWallCount] = {round, round, round, round, round};
        fixture.widget().setWallMargins(margins);
        g_pProjectModified->wallsModified = true;
        std::printf("round %d\n", round);
        std::fflush(stdout);
        if (!fixture.widget().saveProject())
            return 1;
    }
}
