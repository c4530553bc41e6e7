// The right codes: the code of each name as the rights dialog writes it,
// the buttons each code gives back, and how a stored rights list reads.

#include "app/rightcodes.h"

#include <QtTest>

class TestRightCodes : public QObject
{
    Q_OBJECT

private slots:
    void codesOfDialogBoxes_data();
    void codesOfDialogBoxes();
    void buttonsOfCodes_data();
    void buttonsOfCodes();
    void parse_data();
    void parse();
};

void TestRightCodes::codesOfDialogBoxes_data()
{
    QTest::addColumn<int>("position");   // check box position in the rights dialog
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    const char *names[] = {"Splice", "Screen Mapping", "Screen Resolution", "Screen Rename", "CenterControl",
                           "EDID", "User manage", "Firmware Upgrade", "Title setting", "Charactor setting",
                           "Open Project", "Pre-switch setting", "Global group", "Matrix Plan", "Joint Plan"};
    // Codes follow dialog positions except in two swaps: CenterControl at position 4 has code 5
    // and EDID at 5 has code 4, and Title setting at 8 has code 9 while Charactor setting at 9 has
    // code 8.
    const int codes[] = {0, 1, 2, 3, 5, 4, 6, 7, 9, 8, 10, 11, 12, 13, 14};
    for (int i = 0; i < 15; ++i)
        QTest::newRow(names[i]) << i << QString::fromLatin1(names[i]) << codes[i];
}

void TestRightCodes::codesOfDialogBoxes()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(int, code);
    // The table is indexed by check box position and gives the code that the dialog writes for
    // that box.
    QCOMPARE(kRightCodesInDialogOrder[size_t(position)], code);
    QCOMPARE(rightName(code), name);
    // Looking up a code returns the table row that carries that same code.
    QCOMPARE(rightCode(code)->code, code);
}

void TestRightCodes::buttonsOfCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("flag");
    // Every code here has flag None except 13 and 14, which carry the matrix plan and joint plan
    // flags.
    QTest::newRow("3 renames walls, no button") << 3 << QStringList() << int(RightFlag::None);
    QTest::newRow("5 both center-control buttons") << 5
        << QStringList({"centerControlButton", "centerControlSettingButton"}) << int(RightFlag::None);
    QTest::newRow("8 character overlay") << 8 << QStringList({"InputCharSettingButton"}) << int(RightFlag::None);
    QTest::newRow("9 title") << 9 << QStringList({"TitleSetting"}) << int(RightFlag::None);
    QTest::newRow("13 matrix plans") << 13 << QStringList({"btnPollMatrixPlan"}) << int(RightFlag::MatrixPlan);
    QTest::newRow("14 splice plans") << 14 << QStringList({"btnPollJointPlan"}) << int(RightFlag::JointPlan);
}

void TestRightCodes::buttonsOfCodes()
{
    QFETCH(int, code);
    QFETCH(QStringList, buttons);
    QFETCH(int, flag);
    const RightCode *row = rightCode(code);
    QVERIFY(row);
    QStringList names;
    // The button slots of a row are a fixed array whose unused slots are null; only the named
    // slots are collected, in order.
    for (const char *b : row->buttons) {
        if (b)
            names.append(QLatin1String(b));
    }
    QCOMPARE(names, buttons);
    QCOMPARE(int(row->flag), flag);
}

void TestRightCodes::parse_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("empty text") << "" << QList<int>();
    QTest::newRow("in order, repeats kept") << "14,0,0" << QList<int>({14, 0, 0});
    // Leading, trailing and doubled commas all produce empty entries, and parsing skips them.
    QTest::newRow("empty entries skipped") << ",3,,7," << QList<int>({3, 7});
    QTest::newRow("not a number reads as 0") << "x,13" << QList<int>({0, 13});
    // Parsing keeps codes outside the table even though rightCode returns null for them, as
    // checked below.
    QTest::newRow("outside the table kept") << "15,-1" << QList<int>({15, -1});
}

void TestRightCodes::parse()
{
    QFETCH(QString, stored);
    QFETCH(QList<int>, codes);
    // Splitting "" gives a single empty entry, which parses to an empty list.
    QCOMPARE(parseRightCodes(stored.split(QLatin1Char(','))), codes);
    QVERIFY(!rightCode(15) && !rightCode(-1));
    QVERIFY(rightName(15).isEmpty());
}

QTEST_MAIN(TestRightCodes)
#include "tst_rightcodes.moc"
