// Upgrade blocks, their CRC, the reply scanners and the download commands,
// checked against values worked out independently of the code (the CRC
// values are those of the CRC-16/XMODEM catalogue entry and Python's crc_hqx).

#include "maintenance/cdlgfirmwareupgrade.h"

#include <QtTest>

#include <cstring>
#include <vector>

using Dlg = CDlgFirmwareUpgrade;

// Drives the dialog class's static helpers directly, without building a dialog.
class TstFirmwareBlock : public QObject
{
    Q_OBJECT
private slots:
    void crc_data();
    void crc();
    void block_data();
    void block();
    void scanners_data();
    void scanners();
    void commands_data();
    void commands();
};

void TstFirmwareBlock::crc_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value 1..9") << QByteArray("123456789") << 0x31C3;
    // An empty input gives 0, so the register starts at 0.
    QTest::newRow("nothing") << QByteArray() << 0;
    // The block tests' "empty file" row expects this same value, because an empty chunk is sent as
    // 1024 filler bytes.
    QTest::newRow("1024 filler bytes") << QByteArray(1024, '\x1A') << 0xFC96;
    // The block tests' "1-byte file" row expects this value: one 'A' followed by 1023 filler
    // bytes.
    QTest::newRow("A and filler") << (QByteArray("A") + QByteArray(1023, '\x1A')) << 0x5575;
    QByteArray ramp;
    for (int i = 0; i < 1024; ++i)
        ramp.append(char(i & 0xFF));
    // The ramp repeats 0..255 four times to reach 1024 bytes.
    QTest::newRow("every byte value") << ramp << 0xC2E0;
}

void TstFirmwareBlock::crc()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, crc);
    QCOMPARE(int(Dlg::calcCrc16(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                bytes.size())),
             crc);
}

void TstFirmwareBlock::block_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("crc");   // -1: not checked here
    // The header is 0x02, the block number's low byte and that byte's complement: block 3 gives 03
    // FC, 255 gives FF 00, 256 wraps to 00 FF and 257 repeats block 1's 01 FE.
    QTest::newRow("block 1, full") << 1 << 1024 << QByteArray("\x02\x01\xFE", 3) << -1;
    QTest::newRow("block 3, 952 bytes") << 3 << 952 << QByteArray("\x02\x03\xFC", 3) << -1;
    QTest::newRow("block 255") << 255 << 1024 << QByteArray("\x02\xFF\x00", 3) << -1;
    QTest::newRow("block 256") << 256 << 1024 << QByteArray("\x02\x00\xFF", 3) << -1;
    QTest::newRow("block 257") << 257 << 1024 << QByteArray("\x02\x01\xFE", 3) << -1;
    // The CRC is checked only where the data field's contents are known beforehand, here 'A' plus
    // filler.
    QTest::newRow("1-byte file") << 1 << 1 << QByteArray("\x02\x01\xFE", 3) << 0x5575;
    QTest::newRow("empty file") << 1 << 0 << QByteArray("\x02\x01\xFE", 3) << 0xFC96;
}

void TstFirmwareBlock::block()
{
    QFETCH(int, number);
    QFETCH(int, count);
    QFETCH(QByteArray, header);
    QFETCH(int, crc);
    // Only the first count bytes of the chunk are filled, with A to Z repeating.
    std::vector<unsigned char> chunk(Dlg::kDataSize, 0);
    for (int i = 0; i < count; ++i)
        chunk[std::size_t(i)] = static_cast<unsigned char>('A' + i % 26);
    unsigned char block[Dlg::kBlockSize];
    // Filling the block with 0xEE first exposes any byte buildBlock leaves unwritten.
    std::memset(block, 0xEE, sizeof block);
    Dlg::buildBlock(block, number, chunk.data(), count);

    const QByteArray wire(reinterpret_cast<const char *>(block), Dlg::kBlockSize);
    QCOMPARE(wire.left(3), header);
    QCOMPARE(wire.mid(3, count), QByteArray(reinterpret_cast<const char *>(chunk.data()), count));
    // The rest of the 1024-byte data field must be 0x1A filler.
    QCOMPARE(wire.mid(3 + count, 1024 - count), QByteArray(1024 - count, '\x1A'));
    // The CRC follows the 3-byte header and 1024 data bytes, high byte first.
    const int onWire = (block[1027] << 8) | block[1028];
    if (crc >= 0)
        QCOMPARE(onWire, crc);
    // The CRC covers the data field only, never the header.
    QCOMPARE(onWire, int(Dlg::calcCrc16(block + 3, 1024)));
}

void TstFirmwareBlock::scanners_data()
{
    QTest::addColumn<QByteArray>("unread");
    QTest::addColumn<int>("start");          // ring position of the first unread byte
    QTest::addColumn<int>("arrowsResult");
    QTest::addColumn<int>("shortResult");
    QTest::addColumn<int>("consumedOnMatch");

    // The long banner is 17 bytes and the short one "Enter Update!" 13; both scanners accept
    // either case of the U.
    const int M = Dlg::PARSE_MATCHED, X = Dlg::PARSE_MISMATCH, I = Dlg::PARSE_INCOMPLETE;
    QTest::newRow("long banner") << QByteArray("Enter Update!>>>>") << 0 << M << M << 17;
    QTest::newRow("lower-case u") << QByteArray("Enter update!>>>>") << 0 << M << M << 17;
    // After "\r\n" the arrows scanner reports a mismatch, but the short scanner matches and
    // consumes 13 bytes, leaving the line break unread.
    QTest::newRow("short banner and line break")
        << QByteArray("Enter Update!\r\n") << 100 << X << M << 13;
    QTest::newRow("question mark") << QByteArray("Enter Update?>>>>") << 0 << X << X << 0;
    // Nine bytes that agree with the banner so far, or none at all, are incomplete: the caller
    // should wait for more.
    QTest::newRow("first nine bytes") << QByteArray("Enter Upd") << 0 << I << I << 0;
    QTest::newRow("nothing unread") << QByteArray() << 0 << I << I << 0;
    // Starting eight bytes before the end, the 17 bytes wrap past the end of the ring, so a match
    // leaves the index at 9.
    QTest::newRow("wraps around the end")
        << QByteArray("Enter Update!>>>>") << Dlg::kRingSize - 8 << M << M << 17;
    // A lone 0x06 is a mismatch, not incomplete, so a reply that can't start the banner is
    // rejected at once.
    QTest::newRow("an ACK") << QByteArray("\x06") << 5 << X << X << 0;
}

void TstFirmwareBlock::scanners()
{
    QFETCH(QByteArray, unread);
    QFETCH(int, start);
    QFETCH(int, arrowsResult);
    QFETCH(int, shortResult);
    QFETCH(int, consumedOnMatch);

    std::vector<unsigned char> ring(Dlg::kRingSize, 0);
    for (int i = 0; i < unread.size(); ++i)
        ring[std::size_t((start + i) % Dlg::kRingSize)] = static_cast<unsigned char>(unread[i]);
    // end is one past the last unread byte, taken modulo the ring size.
    const int end = (start + unread.size()) % Dlg::kRingSize;

    int index = start;
    QCOMPARE(int(Dlg::scanEnterUpdateArrows(ring.data(), index, end)), arrowsResult);
    // On a match the index moves past the consumed bytes; on any other result it stays at start.
    QCOMPARE(index, arrowsResult == Dlg::PARSE_MATCHED
                        ? (start + consumedOnMatch) % Dlg::kRingSize : start);
    // The short scanner is tried only when the arrows scanner didn't match.
    if (arrowsResult == Dlg::PARSE_MATCHED)
        return;
    index = start;
    QCOMPARE(int(Dlg::scanEnterUpdate(ring.data(), index, end)), shortResult);
    QCOMPARE(index, shortResult == Dlg::PARSE_MATCHED
                        ? (start + consumedOnMatch) % Dlg::kRingSize : start);
}

void TstFirmwareBlock::commands_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("board");
    QTest::addColumn<QString>("command");
    // Type 1 always gives "DownLoadCode.", whatever side, channel and board are.
    QTest::newRow("control card") << 1 << 0 << 0 << 0 << "DownLoadCode.";
    QTest::newRow("control card ignores the rest") << 1 << 2 << 5 << 3 << "DownLoadCode.";
    // Side 2 gives Out and side 1 gives In; a non-zero channel number is appended after the side.
    QTest::newRow("MCU out 12") << 2 << 2 << 12 << 0 << "DownLoadOut12.";
    QTest::newRow("MCU in, no channel") << 2 << 1 << 0 << 0 << "DownLoadIn.";
    // A non-zero board with channel 0 puts the board's name in the command, in front of the side.
    QTest::newRow("MCU HDMI in") << 2 << 1 << 0 << 1 << "DownLoadHDMIIn.";
    QTest::newRow("MCU SDI out") << 2 << 2 << 0 << 4 << "DownLoadSDIOut.";
    QTest::newRow("FPGA out 7") << 3 << 2 << 7 << 0 << "DownLoadFPGAOut7.";
    QTest::newRow("FPGA in 3") << 3 << 1 << 3 << 0 << "DownLoadFPGAIn3.";
    QTest::newRow("FPGA VGA in") << 3 << 1 << 0 << 3 << "DownLoadFPGAVGAIn.";
    QTest::newRow("FPGA-A&B out 2") << 4 << 2 << 2 << 0 << "DownLoadBoardOut2.";
    QTest::newRow("FPGA-A&B with a board") << 4 << 1 << 0 << 7 << "DownLoadFPGABrowseIn.";
    QTest::newRow("channel 144") << 3 << 1 << 144 << 0 << "DownLoadFPGAIn144.";
    // Type 0 gives an empty command, even with a side and a channel.
    QTest::newRow("no type") << 0 << 0 << 0 << 0 << "";
    QTest::newRow("no type, a channel") << 0 << 1 << 4 << 0 << "";
}

void TstFirmwareBlock::commands()
{
    QFETCH(int, type);
    QFETCH(int, side);
    QFETCH(int, channel);
    QFETCH(int, board);
    QFETCH(QString, command);
    QCOMPARE(Dlg::buildFamily0Command(type, side, channel, board), command);
}

QTEST_GUILESS_MAIN(TstFirmwareBlock)
#include "tst_firmwareblock.moc"
