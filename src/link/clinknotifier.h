#pragma once
// The link layer's signals for the main window and the views above it. The
// clients and the connection dialog live below the views, so they announce
// what the main window shows through this object; the main window connects
// each signal to its member of the same name.

#include "link/linktitle.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class CLinkNotifier : public QObject
{
    Q_OBJECT
public:
    // Lives in the GUI thread, whichever thread asks first.
    static CLinkNotifier *instance();

    // The link went down: no card is known any more (g_nLinkCardType 0), and
    // the card-type label says so.
    void clearLinkCardType();

    // The link's state on the main window's title (si_setWindowTitleText).
    // The word is kept: a change of language shows it again, translated anew.
    void showLinkState(const LinkTitle::StateWord &word);
    // The title for the last state shown, in the language installed now;
    // empty while no link state has been shown since the start.
    QString linkTitleText() const;

signals:
    // One chunk read from the device, for the command monitor.
    void si_showReceivedData(QByteArray data);
    // The text of the main window's own title label.
    void si_setWindowTitleText(QString text);
    // Connected: only Disconnect can be pressed; otherwise only Connect.
    void si_setConnectedButtons(bool connected);
    // The card-type label follows g_nLinkCardType (a negative value changes nothing).
    void si_updateLinkCardType(int nType);
    // The status bar's link message (an empty text changes nothing).
    void si_setLinkMessage(QString text);
    // The screen-group dialog forgets its output numbers before a connect.
    void si_clearOutputNumbers();
    // The preview panel stops every tile.
    void si_stopAllVideos();
    // The preview panel starts its streams again, with the device's TCP port.
    void si_RePlayVideo(int nBroadCastPort);
    // The connection dialog's OK asks for the main window's Connect handler
    // (which connects and arms the answer time-out).
    void si_connectDeviceRequested();

private:
    CLinkNotifier();

    LinkTitle::StateWord m_stateWord;
};
