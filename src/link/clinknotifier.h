#pragma once
// The link layer's signals for the main window. The clients live below the
// views, so they announce what the main window shows through this object;
// the main window connects each signal to its member of the same name.

#include <QByteArray>
#include <QObject>

class CLinkNotifier : public QObject
{
    Q_OBJECT
public:
    // Lives in the GUI thread, whichever thread asks first.
    static CLinkNotifier *instance();

signals:
    // One chunk read from the device, for the command monitor.
    void si_showReceivedData(QByteArray data);

private:
    CLinkNotifier();
};
