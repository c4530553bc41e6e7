#pragma once
// For the firmware dialog's tests in a main window linked to a device over a
// pseudo-terminal pair: a device played by the test that answers the link,
// and the main window with the steps an operator takes around the dialog.

#include "helper_mainwindow.h"

#include "maintenance/cdlgfirmwareupgrade.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <memory>

class CDlgCommunicate;
class Widget;

// The device's end of a pair, played by the test: it answers the link's
// model query and heartbeats as a device does and keeps every byte received.
class AnsweringDevice : public QObject
{
public:
    bool open(const QString &path);
    void send(const QByteArray &bytes);
    QByteArray received;

private:
    void take();

    QSerialPort m_port;
    QByteArray m_pending;
};

class FirmwareLinkWindow
{
public:
    // What a loaded machine may need for a device or the device script to answer.
    static constexpr int kDeviceWaitMs = 60000;

    // Builds the window, an administrator logged in (call from init()), and
    // takes it down (cleanup()).
    void setUpWindow();
    void tearDownWindow();

    Widget &widget() const;
    CDlgCommunicate *link() const;
    CDlgFirmwareUpgrade *dialog() const;
    QString title() const;
    template <class T>
    T *dialogChild(const char *name) const
    {
        return dialog()->findChild<T *>(QLatin1String(name));
    }

    // Chooses the port in the connection dialog and connects; true once the
    // device has answered the model query.
    bool connectOverSerial(const QString &path);
    // Presses Firmware; true when the dialog is up with the link dropped and
    // the link's port in the dialog's port row.
    bool openFirmwareDialog(const QString &path);
    // Control card and the file, chosen through the Upload file button.
    bool chooseControlCardFile(const QString &file);

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
    QString m_startDir;
};
