/*
 * Plays both sides of a main window linked to a device over a pseudo-terminal for the firmware
 * dialog's tests. AnsweringDevice keeps every byte the link sends and replies to each model query
 * and heartbeat found in its unread bytes. FirmwareLinkWindow builds the main window fixture in
 * the test's own folder with an administrator logged in. Tests then run its steps in order:
 * connect over serial, open the firmware dialog, and choose a file.
 */
#include "helper_firmwarelink.h"

#include "helper_projectfiles.h"

#include "app/cappstatus.h"
#include "app/globals.h"
#include "link/cdlgcommunicate.h"
#include "link/cserialclient.h"
#include "mainwindow/widget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPair>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

bool AnsweringDevice::open(const QString &path)
{
    m_port.setPortName(path);
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    // Connecting after a successful open means take runs on each readyRead only for an open port.
    connect(&m_port, &QSerialPort::readyRead, this, &AnsweringDevice::take);
    return true;
}

void AnsweringDevice::send(const QByteArray &bytes)
{
    m_port.write(bytes);
    // Waiting up to a second puts the reply on the wire before take looks for the next query.
    m_port.waitForBytesWritten(1000);
}

void AnsweringDevice::take()
{
    const QByteArray bytes = m_port.readAll();
    received += bytes;
    m_pending += bytes;
    static const QList<QPair<QByteArray, QByteArray>> replies = {
        {"/*Type;", "<ZLK-1600>\r\n"}, {"/:HeartBeat;", "<HeartBeat>\r\n"}};
    for (;;) {
        int first = -1;
        const QPair<QByteArray, QByteArray> *hit = nullptr;
        for (const auto &reply : replies) {
            const int at = m_pending.indexOf(reply.first);
            if (at >= 0 && (first < 0 || at < first)) {
                first = at;
                hit = &reply;
            }
        }
        if (!hit)
            break;
        send(hit->second);
        m_pending.remove(0, first + hit->first.size());
    }
    // Keeping the last 16 bytes, more than the 12 of "/:HeartBeat;", preserves a query split
    // across two reads.
    m_pending = m_pending.right(16);   // the start of a query still to come
}

void FirmwareLinkWindow::setUpWindow()
{
    // The starting directory is saved so tearDownWindow can restore it.
    m_startDir = QDir::currentPath();
    m_fixture = std::make_unique<MainWindowFixture>();
    // The analysis thread logs into the working directory: the test's own folder.
    QVERIFY(QDir::setCurrent(m_fixture->folder().path()));
    m_fixture->login(QStringLiteral("Administrators"));
}

void FirmwareLinkWindow::tearDownWindow()
{
    if (dialog())
        dialog()->hide();
    // The dialog is hidden and the link dropped while the fixture still exists; the fixture is
    // destroyed last because widget() depends on it.
    link()->disconnectDevice();
    QDir::setCurrent(m_startDir);
    m_fixture.reset();
}

Widget &FirmwareLinkWindow::widget() const
{
    return m_fixture->widget();
}

CDlgCommunicate *FirmwareLinkWindow::link() const
{
    return widget().dlgCommunicate();
}

CDlgFirmwareUpgrade *FirmwareLinkWindow::dialog() const
{
    return widget().firmwareDialog();
}

QString FirmwareLinkWindow::title() const
{
    return widget().findChild<QLabel *>(QStringLiteral("label_windowTitle"))->text();
}

bool FirmwareLinkWindow::connectOverSerial(const QString &path)
{
    link()->findChild<QRadioButton *>(QStringLiteral("rdoCOMConnect"))->click();
    link()->findChild<QComboBox *>(QStringLiteral("cmbCom"))->setCurrentText(path);
    // Clearing the flag first means the wait below only sees an answer to this connection.
    g_pAppStatus->deviceAnswered = false;
    link()->connectDevice();
    if (!link()->serialClient->isOpen()) {
        qWarning("the link did not open %s", qPrintable(path));
        return false;
    }
    if (!QTest::qWaitFor([] { return g_pAppStatus->deviceAnswered.load(); }, kDeviceWaitMs)) {
        qWarning("the device on %s did not answer the model query", qPrintable(path));
        return false;
    }
    return true;
}

bool FirmwareLinkWindow::openFirmwareDialog(const QString &path)
{
    m_fixture->button(QStringLiteral("firmwareUpgradeButton"))->click();
    // Success needs all of these: the dialog is visible, the link is dropped (serial port closed
    // and not connected), the title shows Disconnect, and the dialog's port and its port row both
    // equal path.
    return dialog() && dialog()->isVisible() && !link()->serialClient->isOpen() && !g_bConnected
           && title().contains(QLatin1String("Disconnect")) && dialog()->portName() == path
           && dialogChild<QComboBox>("m_pCbxCOM")->currentText() == path;
}

bool FirmwareLinkWindow::chooseControlCardFile(const QString &file)
{
    dialogChild<QComboBox>("m_pCbxFirmwareType")->setCurrentIndex(1);
    // The file dialog's answer is prepared before Upload file is clicked. Success is judged only
    // by the dialog's firmware path matching the file.
    answerFileDialog(file);
    QTest::mouseClick(dialogChild<QPushButton>("m_pBtnLoadFile"), Qt::LeftButton);
    return dialog()->firmwarePath() == file;
}
