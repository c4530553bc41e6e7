#pragma once
// Firmware upgrade over a serial port of the dialog's own. The operator picks
// what to update and a file; Send writes the download command at 9600 baud,
// reopens the port at 115200 baud and transfers the file as XMODEM-1K blocks
// (1029 bytes, CRC-16/XMODEM, 0x1A filler) driven by the device's replies:
// spaces wake the device, its banner is answered with "update", the third "C"
// starts the first block, every ACK asks for the next one, NAK repeats what
// was written last, CAN ends the upgrade. The exit words "go", CR and "End."
// close every upgrade, and the port is opened again at 9600 baud.
//
// The pauses between device writes are blocking sleeps on purpose: the scan
// pass holds the ring mutex across them, so they must not run the event loop.
// Every write is flushed (waitForBytesWritten) before a pause or a close.

#include "app/cframelessdialog.h"

#include <QMutex>
#include <QString>

#include <atomic>

namespace Ui {
class CDlgFirmwareUpgrade;
}

class QFile;
class QSerialPort;
class QTimer;
class CThreadUpdateFirmware;

class CDlgFirmwareUpgrade : public CFramelessDialog
{
    Q_OBJECT
public:
    static constexpr int kBlockSize = 1029;     // STX, number, complement, data, CRC
    static constexpr int kDataSize = 1024;
    static constexpr int kRingSize = 20480;
    static constexpr unsigned char kStx = 0x02;
    static constexpr unsigned char kEot = 0x04;
    static constexpr unsigned char kAck = 0x06;
    static constexpr unsigned char kNak = 0x15;
    static constexpr unsigned char kCan = 0x18;
    static constexpr unsigned char kFiller = 0x1A;
    // Rate codes of openSerialPort.
    static constexpr int kRateDownload = 9000;      // 9600 baud
    static constexpr int kRateTransfer = 115200;    // 115200 baud
    static constexpr int kChannelCount = 144;

    enum PARSERESULT { PARSE_MATCHED = 1, PARSE_MISMATCH = 2, PARSE_INCOMPLETE = 3 };

    explicit CDlgFirmwareUpgrade(QWidget *parent = nullptr);
    ~CDlgFirmwareUpgrade() override;

    // CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection), table-driven;
    // 0 for a length below 1.
    static quint16 calcCrc16(const unsigned char *data, int length);
    // Fills block with the upgrade block of number (its low 8 bits on the
    // wire) carrying count bytes of chunk (0..1024), 0x1A up to 1024 bytes.
    static void buildBlock(unsigned char *block, int number, const unsigned char *chunk,
                           int count);

    // Ring scanners: the read index advances (modulo the ring size) only on a
    // match; the write index reached before a decision is PARSE_INCOMPLETE.
    static PARSERESULT scanEnterUpdateArrows(const unsigned char *ring, int &readIndex,
                                             int endIndex);
    static PARSERESULT scanEnterUpdate(const unsigned char *ring, int &readIndex, int endIndex);
    static PARSERESULT scanByte(const unsigned char *ring, int &readIndex, int endIndex,
                                unsigned char byte);

    // The download command for the entry numbers of the four lists (device
    // family 0); empty when the choices have no command. The words are fixed
    // ASCII whatever language the lists show.
    static QString buildFamily0Command(int firmwareType, int inOut, int channel, int boardType);

    // The port the device link has just released; the operator may also type a path.
    void setPortName(const QString &name);
    QString portName() const;
    // The file Send uploads (what the Upload file button chooses).
    void setFirmwarePath(const QString &path);
    QString firmwarePath() const { return m_strLastPath; }
    // The upgrade port (null before the first open), for the owner and tests.
    QSerialPort *serialPort() const { return m_pSerialPort; }
    int firmwareTypeIndex() const;
    bool isSending() const { return m_bSending; }
    // The thread of the timed mode (a board type chosen), for the owner and tests.
    CThreadUpdateFirmware *timedSendThread() const { return m_pThread; }

    bool openSerialPort(int rateCode);
    QString buildDownloadCommand();
    void resetSelection(bool enable);
    void setControlsEnabled(bool enable);
    // The selection, file and send controls (not those of the port).
    QList<QWidget *> upgradeControls() const;


signals:
    void si_UpdateProgressValue(int value);
    void si_UpdateFinish();
    void si_UpdateBrowser(QString strText);
    void si_SendNormalExitUpdateCode();
    // The timed mode stopped on a failed file read or port write.
    void si_TimedSendFailed(QString strText);
    // The dialog was closed and has released its port: the device link may
    // take the port again (the owner connects it).
    void si_reconnectDevice();

public slots:
    void sl_UpdateBrowser(QString strText);
    void sl_UpdateProgressValue(int value);
    void sl_UpdateFinish();
    void SendNormalExitUpdateCode();

protected slots:
    void sl_ComRecvMessage();
    void sl_TimerSendSpace();

private slots:
    void on_m_pBtnRefresh_clicked();
    void on_m_pCbxFirmwareType_currentIndexChanged(int index);
    void on_m_pCbxInOrOut_currentIndexChanged(int index);
    void on_m_pCbxChanelSelect_currentIndexChanged(int index);
    void on_m_pCbxTypeSelect_currentIndexChanged(int index);
    void on_m_pBtnLoadFile_clicked();
    void on_m_pBtnSend_clicked();
    void on_m_pBtnExit_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the dialog the way its close button does.
    void reject() override;
    void changeEvent(QEvent *event) override;

private:
    enum LastWrite { WroteNothing, WroteBlock, WroteEot };

    void retranslateTexts();
    void fillPortList();
    void fillChannelList();
    void releasePort();
    void warn(const QString &title, const QString &text);
    // Writes bytes and waits until they have left the program; false when the
    // port did not take them.
    static bool writeToPort(QSerialPort *port, const unsigned char *data, int length);
    void writeFlushed(const QByteArray &bytes);
    void writeFlushed(const unsigned char *data, int length);
    void stopSpaceTimer();
    static void pause(int ms);

    // One read (or part of one) from the port: the log text, the ring and one scan pass.
    void receiveBytes(const QByteArray &bytes);
    void appendToRing(const unsigned char *data, unsigned int length);
    void scanReplies();
    void sendUpdateKeyword();
    // Reads the next chunk of the file (up to 1024 bytes) and keeps the count
    // as the last read count; -1 when the read failed.
    int readChunk(unsigned char *chunk);
    // Builds the block of the current block number from a chunk into the block
    // buffer and adds the chunk's bytes to the total.
    void buildNextBlock(const unsigned char *chunk, int count);
    void sendFirstBlock();
    void sendNextBlock();
    void writeBlockBuffer();
    void repeatLastWrite();
    void handleAck();
    void sendExitWords();
    void sendAbortExitCode();
    void startTimedSend();
    // Stops the timed mode's thread, waits for it to end and takes the port back.
    void stopTimedSend();
    void sl_TimedSendEnded();
    void sl_TimedSendFailed(const QString &text);

    Ui::CDlgFirmwareUpgrade *ui;
    int m_nDeviceFamily = 0;
    QSerialPort *m_pSerialPort = nullptr;
    QString m_strLastPath;
    QFile *m_pFile = nullptr;
    QTimer *m_pTimerSpace = nullptr;
    // Shared with the timed mode's thread.
    std::atomic<bool> m_bSending{false};
    unsigned char m_block[kBlockSize] = {};
    std::atomic<int> m_nLastRead{0};
    std::atomic<int> m_nBlockNo{1};
    std::atomic<int> m_nTotalBytes{0};
    std::atomic<bool> m_bAcceptReplies{true};
    int m_nReadIndex = 0;
    int m_endPtr = 0;
    unsigned char m_ring[kRingSize] = {};
    QMutex m_ringMutex;
    bool m_bUpdatePending = false;
    int m_nCCount = 0;
    LastWrite m_lastWrite = WroteNothing;
    bool m_bReceiving = false;   // a read is being handled (the flushes may report more)
    bool m_bCancelled = false;   // the device sent CAN during this upgrade
    CThreadUpdateFirmware *m_pThread = nullptr;
    // The firmware type of the timed upgrade under way (the thread never reads a widget).
    std::atomic<int> m_nTimedFirmwareType{0};
    // The thread wrote its EOT and asked for the normal exit sequence; cleared
    // when End/Exit or the close button ends the upgrade first.
    std::atomic<bool> m_bTimedExitDue{false};

    friend class CThreadUpdateFirmware;
};
