#pragma once
// An X display of its own with a window manager on it, for tests that look
// at windows as an operator's desktop places them: Xvfb with one screen of
// the given size, on the first free display number (Xvfb picks it and says
// which), managed by a small window manager of this fixture that runs in
// the test program.
//
// The manager frames windows the way reparenting managers do (openbox
// among them), with the moment that makes a program's idea of a new
// window's position go wrong held open on purpose: it puts a newly mapped
// window in the screen's top-left corner, frames it there, and places the
// frame where the program asked only once the program has answered a ping
// sent after that. A program reading its window's position from the events
// of the framing therefore reads the corner, every time; once placed, the
// window stands where the program asked, so the manager tells the program
// nothing more. A window moved later by the program moves with its frame,
// and the program is told where it now stands, as every manager does.
// Decorations, focus, stacking policy and maximising are left out: the
// program places its own windows.
//
// Where a window stands is read from the X server (xwininfo), not from the
// program that shows it, so a program's wrong idea of its own windows'
// positions cannot hide itself.

#include "helperprocess.h"

#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class PlacingWindowManager;

class WindowManagerDisplay
{
public:
    WindowManagerDisplay();
    ~WindowManagerDisplay();

    // Starts the server and the window manager; false with the reason in
    // error() otherwise. The manager works while the test's event loop runs
    // (QTest::qWaitFor and the like).
    bool start(const QSize &screen, int timeoutMs = 60000);
    QString error() const { return m_error; }
    // ":N".
    QString name() const { return m_name; }
    // The environment of a Qt program that shows its windows on this display.
    QProcessEnvironment environment() const;

    struct Window
    {
        QRect area;            // on the screen, the window's own area (no frame)
        bool viewable = false; // mapped, and every window above it too
        bool known = false;    // the server answered for it
    };
    // The window with the X id as the server has it now.
    Window window(quint64 id) const;
    // Where the manager placed the window with the X id at its last
    // showing (the top-left corner of the window's own area); false while
    // it has not placed it.
    bool placement(quint64 id, QPoint *topLeft) const;
    // Output of an X client run on this display, waited for.
    QByteArray run(const QString &program, const QStringList &arguments) const;

private:
    void stop();

    QTemporaryDir m_home;
    HelperProcess m_server;
    std::unique_ptr<PlacingWindowManager> m_manager;
    QString m_name;
    QString m_error;
};
