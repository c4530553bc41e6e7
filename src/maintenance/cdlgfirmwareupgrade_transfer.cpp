// The byte side of the upgrade: blocks and their CRC, the receive ring, its
// scanners and the reply-driven transfer.

#include "maintenance/cdlgfirmwareupgrade.h"

#include "ui_cdlgfirmwareupgrade.h"

#include <QFile>
#include <QMessageBox>
#include <QMutexLocker>
#include <QSerialPort>
#include <QTimer>

#include <array>
#include <cstring>

namespace {
namespace cdlgfirmwareupgrade_transfer {

// Both banners are scanned without their terminating zero: the arrow form is 17 bytes long and the
// plain form 13.
constexpr char kBannerArrows[] = "Enter Update!>>>>";
constexpr char kBanner[] = "Enter Update!";
// The device may spell its banner "Enter update!".
constexpr int kLowerCaseAllowedAt = 6;

// Built at compile time. Entry i is byte i run through eight shift steps with polynomial 0x1021.
// For example, entry 1 starts as 0x0100, reaches 0x8000 after seven shifts and becomes 0x1021 on
// the eighth.
constexpr std::array<quint16, 256> makeCrcTable()
{
    std::array<quint16, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint16 crc = quint16(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
        table[std::size_t(i)] = crc;
    }
    return table;
}

constexpr std::array<quint16, 256> kCrcTable = makeCrcTable();

int ringNext(int index)
{
    // Wraps from kRingSize - 1 back to 0.
    return (index + 1) % CDlgFirmwareUpgrade::kRingSize;
}

CDlgFirmwareUpgrade::PARSERESULT scanBanner(const unsigned char *ring, int &readIndex,
                                            int endIndex, const char *banner, int length)
{
    // Checks byte by byte from the read index. Reaching the write index before a decision gives
    // PARSE_INCOMPLETE, so a banner split across two reads is matched on a later pass.
    int pos = readIndex % CDlgFirmwareUpgrade::kRingSize;
    if (pos == endIndex)
        return CDlgFirmwareUpgrade::PARSE_INCOMPLETE;
    for (int i = 0; i < length; ++i) {
        if (pos == endIndex)
            return CDlgFirmwareUpgrade::PARSE_INCOMPLETE;
        const unsigned char want = static_cast<unsigned char>(banner[i]);
        const unsigned char got = ring[pos];
        // Only position 6, the 'U' of "Update", also accepts a lower-case 'u'.
        if (got != want && !(i == kLowerCaseAllowedAt && got == 'u'))
            return CDlgFirmwareUpgrade::PARSE_MISMATCH;
        pos = ringNext(pos);
    }
    // The read index moves only after the whole banner matched; a mismatch or incomplete result
    // leaves it unchanged.
    readIndex = (readIndex + length) % CDlgFirmwareUpgrade::kRingSize;
    return CDlgFirmwareUpgrade::PARSE_MATCHED;
}

} // namespace cdlgfirmwareupgrade_transfer
} // namespace

// Each byte is combined with the high byte of the running CRC to pick a table entry. A length of 0
// or below leaves the initial 0.
quint16 CDlgFirmwareUpgrade::calcCrc16(const unsigned char *data, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i)
        crc = quint16((crc << 8) ^ cdlgfirmwareupgrade_transfer::kCrcTable[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

void CDlgFirmwareUpgrade::buildBlock(unsigned char *block, int number,
                                     const unsigned char *chunk, int count)
{
    // Counts are clamped, so 2000 sends the first 1024 bytes and -1 sends an all-filler block.
    count = qBound(0, count, kDataSize);
    block[0] = kStx;
    // Block 257 goes on the wire as 0x01, with 0xFE as its complement.
    block[1] = static_cast<unsigned char>(number & 0xFF);
    block[2] = static_cast<unsigned char>(255 - block[1]);
    unsigned char *data = block + 3;
    if (count > 0)
        std::memcpy(data, chunk, std::size_t(count));
    std::memset(data + count, kFiller, std::size_t(kDataSize - count));
    // The CRC covers the 1024 data bytes, filler included, and is stored high byte first.
    const quint16 crc = calcCrc16(data, kDataSize);
    block[3 + kDataSize] = static_cast<unsigned char>(crc >> 8);
    block[4 + kDataSize] = static_cast<unsigned char>(crc & 0xFF);
}

CDlgFirmwareUpgrade::PARSERESULT CDlgFirmwareUpgrade::scanEnterUpdateArrows(
    const unsigned char *ring, int &readIndex, int endIndex)
{
    return cdlgfirmwareupgrade_transfer::scanBanner(ring, readIndex, endIndex, cdlgfirmwareupgrade_transfer::kBannerArrows, int(sizeof(cdlgfirmwareupgrade_transfer::kBannerArrows)) - 1);
}

CDlgFirmwareUpgrade::PARSERESULT CDlgFirmwareUpgrade::scanEnterUpdate(const unsigned char *ring,
                                                                      int &readIndex,
                                                                      int endIndex)
{
    return cdlgfirmwareupgrade_transfer::scanBanner(ring, readIndex, endIndex, cdlgfirmwareupgrade_transfer::kBanner, int(sizeof(cdlgfirmwareupgrade_transfer::kBanner)) - 1);
}

CDlgFirmwareUpgrade::PARSERESULT CDlgFirmwareUpgrade::scanByte(const unsigned char *ring,
                                                               int &readIndex, int endIndex,
                                                               unsigned char byte)
{
    // On a mismatch the index stays put, leaving it to the caller to decide how to skip.
    const int pos = readIndex % kRingSize;
    if (pos == endIndex)
        return PARSE_INCOMPLETE;
    if (ring[pos] != byte)
        return PARSE_MISMATCH;
    readIndex = cdlgfirmwareupgrade_transfer::ringNext(pos);
    return PARSE_MATCHED;
}

void CDlgFirmwareUpgrade::sl_TimerSendSpace()
{
    // While the space timer runs, each tick writes one space to wake the device.
    if (m_pSerialPort)
        writeFlushed(QByteArrayLiteral(" "));
}

void CDlgFirmwareUpgrade::sl_ComRecvMessage()
{
    // Replies are ignored while no port, timer or file exists, and after a CAN has cleared
    // m_bAcceptReplies.
    if (!m_pSerialPort || !m_pTimerSpace || !m_pFile || !m_bAcceptReplies)
        return;
    // A flush inside the scan pass may report further bytes: the running
    // handler takes them when its pass ends.
    if (m_bReceiving)
        return;
    m_bReceiving = true;
    while (m_pSerialPort && m_bAcceptReplies && m_pSerialPort->bytesAvailable() > 0) {
        int unread;
        {
            QMutexLocker lock(&m_ringMutex);
            // Unread bytes are counted under the mutex, because the timed mode's thread shares the
            // ring. With 100 unread bytes, a read takes at most 20379 bytes.
            unread = (m_endPtr - m_nReadIndex + kRingSize) % kRingSize;
        }
        // Never more than the ring's free room: a larger read is taken in parts.
        const QByteArray bytes = m_pSerialPort->read(kRingSize - 1 - unread);
        if (bytes.isEmpty())
            break;
        receiveBytes(bytes);
    }
    m_bReceiving = false;
}

void CDlgFirmwareUpgrade::receiveBytes(const QByteArray &bytes)
{
    // The log shows the text up to the first zero byte; the ring gets every byte.
    const int zero = bytes.indexOf('\0');
    const QByteArray text = zero < 0 ? bytes : bytes.left(zero);
    if (!text.isEmpty())
        sl_UpdateBrowser(QString::fromUtf8(text));
    appendToRing(reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned int>(bytes.size()));
    scanReplies();
    // The warning comes only after scanReplies has released the ring mutex, and clearing the flag
    // first makes one CAN warn only once.
    if (m_bCancelled) {
        m_bCancelled = false;
        warn(tr("Warning"), tr("The device cancelled the firmware upgrade."));
    }
}

void CDlgFirmwareUpgrade::appendToRing(const unsigned char *data, unsigned int length)
{
    QMutexLocker lock(&m_ringMutex);
    // Input longer than the ring is cut to kRingSize bytes.
    const int len = int(qMin<unsigned int>(length, kRingSize));
    // A wrapping copy: with the write index at 20000 and 1000 bytes, 480 go to the end, 520 go to
    // the start, and the write index ends at 520.
    if (m_endPtr + len >= kRingSize) {
        const int head = kRingSize - m_endPtr;
        std::memcpy(m_ring + m_endPtr, data, std::size_t(head));
        std::memcpy(m_ring, data + head, std::size_t(len - head));
    } else {
        std::memcpy(m_ring + m_endPtr, data, std::size_t(len));
    }
    m_endPtr = (m_endPtr + len) % kRingSize;
    // Zeroes the free region between the new write index and the read index, so stale bytes can
    // never be matched as replies.
    if (m_endPtr >= m_nReadIndex) {
        std::memset(m_ring, 0, std::size_t(m_nReadIndex));
        std::memset(m_ring + m_endPtr, 0, std::size_t(kRingSize - m_endPtr));
    } else {
        std::memset(m_ring + m_endPtr, 0, std::size_t(m_nReadIndex - m_endPtr));
    }
}

void CDlgFirmwareUpgrade::scanReplies()
{
    QMutexLocker lock(&m_ringMutex);
    // An exit sequence ends the upgrade: what follows it in the ring is not acted on.
    while (m_nReadIndex != m_endPtr && m_bAcceptReplies) {
        const unsigned char first = m_ring[m_nReadIndex];
        // Slashes and stars are skipped one at a time, with no reaction.
        if (first == '/' || first == '*') {
            m_nReadIndex = cdlgfirmwareupgrade_transfer::ringNext(m_nReadIndex);
            continue;
        }
        // The arrow banner is tried first and the plain one only on a mismatch. If the bytes end,
        // for example right after "Enter Update!", the pass stops and waits for more rather than
        // taking the shorter banner.
        PARSERESULT banner = scanEnterUpdateArrows(m_ring, m_nReadIndex, m_endPtr);
        if (banner == PARSE_MISMATCH)
            banner = scanEnterUpdate(m_ring, m_nReadIndex, m_endPtr);
        if (banner == PARSE_INCOMPLETE)
            break;
        if (banner == PARSE_MATCHED) {
            // The flag is cleared either way, so only the first banner after a Send is answered.
            if (m_bUpdatePending)
                sendUpdateKeyword();
            m_bUpdatePending = false;
            continue;
        }
        // A byte that starts no banner is consumed on its own and acted on by its value.
        m_nReadIndex = cdlgfirmwareupgrade_transfer::ringNext(m_nReadIndex);
        switch (first) {
        case '>':
            if (m_bUpdatePending) {
                sendUpdateKeyword();
                m_bUpdatePending = false;
            }
            break;
        case 'C':
            // The count carries over across passes; each third C acts and then restarts the count.
            if (++m_nCCount >= 3) {
                m_nCCount = 0;
                if (m_lastWrite == WroteNothing) {
                    sendFirstBlock();
                    // From now on an ACK asks for the next block instead of the exit sequence.
                    m_bSending = true;
                } else {
                    // The device asks again: it has not taken what was written last.
                    repeatLastWrite();
                }
            }
            break;
        case kAck:
            handleAck();
            break;
        case kNak:
            stopSpaceTimer();
            repeatLastWrite();
            break;
        case kCan:
            stopSpaceTimer();
            // The flag makes receiveBytes warn; clearing m_bAcceptReplies makes the rest of the
            // ring and later reads go unhandled.
            m_bCancelled = true;
            SendNormalExitUpdateCode();
            m_bAcceptReplies = false;
            ui->m_pPgsSend->setValue(0);
            break;
        default:
            break;
        }
    }
}

void CDlgFirmwareUpgrade::sendUpdateKeyword()
{
    // Half a second after the banner, "update" is written, followed by a carriage return after
    // another half second. The timer is stopped again after the blocking pause.
    stopSpaceTimer();
    pause(500);
    stopSpaceTimer();
    if (!m_pSerialPort)
        return;
    writeFlushed(QByteArrayLiteral("update"));
    pause(500);
    writeFlushed(QByteArrayLiteral("\r"));
}

void CDlgFirmwareUpgrade::sendFirstBlock()
{
    stopSpaceTimer();
    pause(1000);
    stopSpaceTimer();
    unsigned char chunk[kDataSize];
    const int count = readChunk(chunk);
    // A failed read leaves m_lastWrite at WroteNothing, so a later third C tries the first block
    // again.
    if (count < 0)
        return;   // a failed read sends nothing; End/Exit ends the upgrade
    buildNextBlock(chunk, count);
    writeBlockBuffer();
}

int CDlgFirmwareUpgrade::readChunk(unsigned char *chunk)
{
    // With no file the result is -1, the same as a failed read. The count is also kept for the
    // timed mode's thread.
    const qint64 count = m_pFile ? m_pFile->read(reinterpret_cast<char *>(chunk), kDataSize) : -1;
    m_nLastRead = int(count);
    return int(count);
}

void CDlgFirmwareUpgrade::buildNextBlock(const unsigned char *chunk, int count)
{
    // The total counts file bytes only, not filler, so progress ends at the file size.
    m_nTotalBytes += count;
    buildBlock(m_block, m_nBlockNo, chunk, count);
}

void CDlgFirmwareUpgrade::sendNextBlock()
{
    unsigned char chunk[kDataSize];
    const int count = readChunk(chunk);
    if (count < 0)
        return;
    // End of file: EOT replaces a block, and clearing m_bSending sends the device's ACK to the EOT
    // on to the exit sequence through handleAck.
    if (count == 0) {
        if (m_pSerialPort) {
            writeFlushed(&kEot, 1);
            m_lastWrite = WroteEot;
        }
        m_bSending = false;
        return;
    }
    buildNextBlock(chunk, count);
    writeBlockBuffer();
}

void CDlgFirmwareUpgrade::writeBlockBuffer()
{
    if (!m_pSerialPort)
        return;
    writeFlushed(m_block, kBlockSize);
    m_lastWrite = WroteBlock;
    ui->m_pPgsSend->setValue(m_nTotalBytes);
    // The buffer keeps the block just sent, for a NAK or a repeated C, while the number already
    // names the next block.
    ++m_nBlockNo;
}

void CDlgFirmwareUpgrade::repeatLastWrite()
{
    if (!m_pSerialPort)
        return;
    // Before any write there is nothing to repeat, so a NAK at that point writes nothing.
    if (m_lastWrite == WroteBlock)
        writeFlushed(m_block, kBlockSize);
    else if (m_lastWrite == WroteEot)
        writeFlushed(&kEot, 1);
}

void CDlgFirmwareUpgrade::handleAck()
{
    if (m_bSending)
        sendNextBlock();
    else
        SendNormalExitUpdateCode();
}

void CDlgFirmwareUpgrade::writeFlushed(const QByteArray &bytes)
{
    writeFlushed(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size());
}

void CDlgFirmwareUpgrade::writeFlushed(const unsigned char *data, int length)
{
    // During the timed mode the port belongs to the thread.
    if (m_pSerialPort && m_pSerialPort->thread() != thread()) {
        qWarning("Firmware upgrade: the port is busy with the timed upgrade");
        return;
    }
    // The result is not used; only a drain timeout is logged, by writeToPort.
    writeToPort(m_pSerialPort, data, length);
}

bool CDlgFirmwareUpgrade::writeToPort(QSerialPort *port, const unsigned char *data, int length)
{
    // Returns false for a missing or closed port, a short write, or a wait that drained nothing
    // for 5 seconds.
    if (!port || !port->isOpen())
        return false;
    if (port->write(reinterpret_cast<const char *>(data), length) != length)
        return false;
    // 1029 bytes take about 90 ms at 115200 baud; a port that cannot send
    // them in seconds is stuck.
    while (port->bytesToWrite() > 0) {
        if (!port->waitForBytesWritten(5000)) {
            qWarning("Firmware upgrade: the port did not take %d bytes: %s", length,
                     qPrintable(port->errorString()));
            return false;
        }
    }
    return true;
}
