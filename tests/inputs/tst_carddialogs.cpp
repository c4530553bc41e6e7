// The HDMI, HDBaseT and HD card dialogs: the option shown from Config.ini,
// the command "Ok" sends (bytes at a loopback peer) and the value it stores
// (read from the file), the title, and the close button that does neither.

#include "app/globals.h"
#include "app/startup.h"
#include "devicepeer.h"
#include "inputs/cdlghdbasetsetting.h"
#include "inputs/cdlghdcardsetting.h"
#include "inputs/cdlghdmisetting.h"
#include "link/cbasehost.h"
#include "link/ctcpclient.h"
#include "programfolder.h"

#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

class TestCardDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test: registers the resource bundle and creates the application's
    // global managers, which init and every dialog use.
    void initTestCase();
    void init();
    void cleanup();
    void hdmiOpensOnStoredOption_data();
    void hdmiOpensOnStoredOption();
    void confirm_data();
    void confirm();
    void closeButtonSendsAndStoresNothing();
    void inputAndOutputSidesApart();
    void titles();
    void hdCard_data();
    void hdCard();

private:
    // Pumps events for waitMs so that queued writes reach the peer, then returns all the peer has
    // received. It never clears, so a second call in the same test would also return the earlier
    // bytes.
    QByteArray sent(int waitMs = 150);
    template <typename Dialog>
    static void click(Dialog &dialog, const char *name)
    {
        // The dialog is shown first, so the later isVisible check proves that the click closed it.
        dialog.show();
        // The template keyword is needed because Dialog is a dependent type. A name that matches
        // no button gives a null pointer to mouseClick.
        QTest::mouseClick(dialog.template findChild<QAbstractButton *>(QLatin1String(name)), Qt::LeftButton);
    }

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<DevicePeer> m_peer;
    std::unique_ptr<CTcpClient> m_client;
};

void TestCardDialogs::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
    createGlobalManagers();
}

void TestCardDialogs::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    // Config.ini reads and writes follow g_strAppDir, so each test sees only its own empty folder.
    g_strAppDir = m_folder->path();
    m_peer = std::make_unique<DevicePeer>();
    m_client = std::make_unique<CTcpClient>();
    m_client->socket->connectToHost(QHostAddress::LocalHost, m_peer->port());
    // Both sides must report the connection; if either times out, the test fails here.
    QVERIFY(m_client->socket->waitForConnected(3000) && m_peer->waitForClient());
    // From here on, every command a dialog sends goes through this client to the peer.
    g_pBaseHost->setTcpClient(m_client.get());
}

void TestCardDialogs::cleanup()
{
    // The host is detached before the client is destroyed, so it never holds a pointer to a
    // deleted client. The teardown runs in the reverse order of init.
    g_pBaseHost->setTcpClient(nullptr);
    m_client.reset();
    m_peer.reset();
    g_strAppDir.clear();
    m_folder.reset();
}

QByteArray TestCardDialogs::sent(int waitMs)
{
    DevicePeer::pump(waitMs);
    return m_peer->received();
}

void TestCardDialogs::hdmiOpensOnStoredOption_data()
{
    // An empty string means the key is not written at all. Only a missing key or "1" opens on the
    // analog button Rbn_Simulate; "2", "0" and text all open on Rbn_Digital.
    QTest::addColumn<QString>("stored");   // empty: no key
    QTest::addColumn<bool>("first");
    QTest::newRow("no key") << "" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("2") << "2" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("text") << "digital" << false;
}

void TestCardDialogs::hdmiOpensOnStoredOption()
{
    QFETCH(QString, stored);
    QFETCH(bool, first);
    if (!stored.isEmpty())
        m_folder->writeConfig(QStringLiteral("HDMI/audioType2"), stored);
    // A value for port 3 is written so the test shows that only port 2's key, audioType2, decides
    // what is checked.
    m_folder->writeConfig(QStringLiteral("HDMI/audioType3"), QStringLiteral("2"));   // another port
    CDlgHDMISetting dialog;
    // The port must be set before loadAudioType, because the key it reads ends with the port
    // number.
    dialog.m_nPort = 2;
    dialog.loadAudioType();
    QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("Rbn_Simulate"))->isChecked(), first);
    QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("Rbn_Digital"))->isChecked(), !first);
    // Loading only reads the file; nothing reaches the peer within the shorter 50 ms wait.
    QCOMPARE(sent(50), QByteArray());
}

void TestCardDialogs::confirm_data()
{
    // HDMI port 2 sends "$2AudioA!" or "$2AudioD!" and stores 1 or 2 under HDMI/audioType2.
    // HDBaseT with portKind 0 (input) uses the same form under inputType, and portKind 1 (output)
    // adds "Out" under outputType. portKind 4 sends and stores nothing.
    QTest::addColumn<QString>("dialogKind");   // "hdmi" or "hdbaset"
    QTest::addColumn<int>("portKind");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("HDMI analog") << "hdmi" << 0 << 2 << "Rbn_Simulate" << QByteArray("$2AudioA!") << "HDMI/audioType2" << "1";
    QTest::newRow("HDMI digital") << "hdmi" << 0 << 2 << "Rbn_Digital" << QByteArray("$2AudioD!") << "HDMI/audioType2" << "2";
    QTest::newRow("HDBaseT input, network") << "hdbaset" << 0 << 6 << "Rbn_Digital" << QByteArray("$6AudioD!")
                                           << "HDBaset/inputType6" << "2";
    QTest::newRow("HDBaseT input, phoenix") << "hdbaset" << 0 << 6 << "Rbn_Simulate" << QByteArray("$6AudioA!")
                                           << "HDBaset/inputType6" << "1";
    QTest::newRow("HDBaseT output, phoenix") << "hdbaset" << 1 << 11 << "Rbn_Simulate" << QByteArray("$11AudioAOut!")
                                            << "HDBaset/outputType11" << "1";
    QTest::newRow("HDBaseT output, network") << "hdbaset" << 1 << 11 << "Rbn_Digital" << QByteArray("$11AudioDOut!")
                                            << "HDBaset/outputType11" << "2";
    QTest::newRow("HDBaseT, unknown side") << "hdbaset" << 4 << 11 << "Rbn_Digital" << QByteArray() << "" << "";
}

void TestCardDialogs::confirm()
{
    QFETCH(QString, dialogKind);
    QFETCH(int, portKind);
    QFETCH(int, port);
    QFETCH(QString, option);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, key);
    QFETCH(QString, value);
    if (dialogKind == QLatin1String("hdmi")) {
        CDlgHDMISetting dialog;
        dialog.m_nPort = port;
        dialog.loadAudioType();
        // The option is picked after loading, since loading sets the radio buttons from the file
        // and would otherwise overwrite the choice.
        dialog.findChild<QRadioButton *>(option)->setChecked(true);
        click(dialog, "pushButton");
        QVERIFY(!dialog.isVisible());
    } else {
        CDlgHDBasetSetting dialog;
        dialog.m_nPort = port;
        dialog.m_nPortKind = portKind;
        // loadInputType is called even for the output rows; the command and key still follow
        // m_nPortKind, as the rows show.
        dialog.loadInputType();
        dialog.findChild<QRadioButton *>(option)->setChecked(true);
        click(dialog, "btnOK");
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(sent(), bytes);
    // An empty key means nothing may be stored: the config file must be missing or have zero size.
    if (key.isEmpty()) {
        QFile ini(m_folder->configPath());
        QVERIFY(!ini.exists() || ini.size() == 0);
    } else {
        QCOMPARE(m_folder->readConfig(key).toString(), value);
    }
}

// Each dialog lives in its own scope and is destroyed before the checks. The close button must
// neither send nor write, even with Rbn_Digital checked.
void TestCardDialogs::closeButtonSendsAndStoresNothing()
{
    {
        CDlgHDMISetting dialog;
        dialog.m_nPort = 2;
        dialog.loadAudioType();
        dialog.findChild<QRadioButton *>(QStringLiteral("Rbn_Digital"))->setChecked(true);
        click(dialog, "m_pBtnCloseDialog");
        QVERIFY(!dialog.isVisible());
    }
    {
        CDlgHDBasetSetting dialog;
        dialog.m_nPort = 6;
        dialog.m_nPortKind = 1;
        dialog.loadOutputType();
        dialog.findChild<QRadioButton *>(QStringLiteral("Rbn_Digital"))->setChecked(true);
        click(dialog, "m_pBtnCloseDialog");
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(sent(), QByteArray());
    QVERIFY(!m_folder->hasConfig(QStringLiteral("HDMI/audioType2")));
    // outputType6 is the key OK would write for port 6 on the output side.
    QVERIFY(!m_folder->hasConfig(QStringLiteral("HDBaset/outputType6")));
}

// Input and output keys are separate. Only outputType5 is stored, so the input dialog on port 5
// falls back to Rbn_Simulate, while the output dialog reads "2" and shows Rbn_Digital.
void TestCardDialogs::inputAndOutputSidesApart()
{
    m_folder->writeConfig(QStringLiteral("HDBaset/outputType5"), QStringLiteral("2"));
    CDlgHDBasetSetting input;
    input.m_nPort = 5;
    input.loadInputType();
    QVERIFY(input.findChild<QRadioButton *>(QStringLiteral("Rbn_Simulate"))->isChecked());
    CDlgHDBasetSetting output;
    output.m_nPort = 5;
    output.m_nPortKind = 1;
    output.loadOutputType();
    QVERIFY(output.findChild<QRadioButton *>(QStringLiteral("Rbn_Digital"))->isChecked());
}

// An empty port name gives a fixed title; a non-empty name gives a "select(name)" form of the
// title instead.
void TestCardDialogs::titles()
{
    CDlgHDMISetting hdmi;
    hdmi.setPortName(QString());
    QCOMPARE(hdmi.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
             QStringLiteral("HDMI Analog to digital audio options"));
    hdmi.setPortName(QStringLiteral("Camera 2"));
    QCOMPARE(hdmi.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
             QStringLiteral("HDMI Analog digital audio select(Camera 2)"));
    CDlgHDBasetSetting hdbaset;
    hdbaset.setPortName(QString());
    QCOMPARE(hdbaset.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
             QStringLiteral("HDBaset phoenix/network infrared serial input"));
    hdbaset.setPortName(QStringLiteral("Hall"));
    QCOMPARE(hdbaset.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
             QStringLiteral("HDBaset phoenix/network infrared serial select(Hall)"));
    CDlgHDCardSetting hd;
    // The HD card dialog takes the output flag together with the name, and the title follows it.
    hd.setPortName(QStringLiteral("Out 4"), true);
    QCOMPARE(hd.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
             QStringLiteral("HDOutput CardInfrared Serial Select(Out 4)"));
}

// Port 3 throughout. Phoenix sends "A" and network sends "D", the output side adds "Out", and with
// no radio button checked OK sends nothing.
void TestCardDialogs::hdCard_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("input, phoenix") << false << "Rbn_PhenixHead" << QByteArray("$3AudioA!");
    QTest::newRow("input, network") << false << "Rbn_Net" << QByteArray("$3AudioD!");
    QTest::newRow("output, phoenix") << true << "Rbn_PhenixHead" << QByteArray("$3AudioAOut!");
    QTest::newRow("output, network") << true << "Rbn_Net" << QByteArray("$3AudioDOut!");
    QTest::newRow("nothing checked") << true << "" << QByteArray();
}

void TestCardDialogs::hdCard()
{
    QFETCH(bool, output);
    QFETCH(QString, option);
    QFETCH(QByteArray, bytes);
    CDlgHDCardSetting dialog;
    dialog.m_nPort = 3;
    // No m_nPortKind is set here; setPortName's second argument alone decides whether the "Out"
    // form is sent.
    dialog.setPortName(QStringLiteral("Port 3"), output);
    if (!option.isEmpty())
        dialog.findChild<QRadioButton *>(option)->setChecked(true);
    click(dialog, "pushButton");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sent(), bytes);
    // The HD card dialog only sends; it never creates or fills the config file.
    QVERIFY(!QFile::exists(m_folder->configPath()) || QFile(m_folder->configPath()).size() == 0);
}

QTEST_MAIN(TestCardDialogs)
#include "tst_carddialogs.moc"
