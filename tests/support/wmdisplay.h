#pragma once
// An X display of its own with a window manager on it, for tests that look
// at windows as an operator's desktop places them: Xvfb with one screen of
// the given size, on the first free display number (Xvfb picks it and says
// which), and openbox managing it. Both are helpers, ended with the test.
//
// Where a window stands is read from the X server (xwininfo), not from the
// program that shows it, so a program's wrong idea of its own windows'
// positions cannot hide itself.

#include "helperprocess.h"

#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

class WindowManagerDisplay
{
public:
    WindowManagerDisplay();
    ~WindowManagerDisplay();

    // Starts the server and the window manager and waits until the manager
    // runs; false with the reason in error() otherwise.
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
    // Output of an X client run on this display, waited for.
    QByteArray run(const QString &program, const QStringList &arguments) const;

private:
    void stop();

    QTemporaryDir m_home;
    HelperProcess m_server;
    HelperProcess m_manager;
    QString m_name;
    QString m_error;
};
