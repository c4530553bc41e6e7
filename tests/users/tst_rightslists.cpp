// The stored text of a rights list and the check boxes of the right codes:
// empty entries never reach the text, reading keeps them, and every code has
// its own box.

#include "app/rightcodes.h"

#include <QSet>
#include <QtTest>

// Covers both conversions between a rights list and its stored text, and the box names in the
// right-code table.
class TestRightsLists : public QObject
{
    Q_OBJECT

private slots:
    void toText_data();
    void toText();
    void fromText_data();
    void fromText();
    void checkBoxes();
};

void TestRightsLists::toText_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");
    // Writing joins with commas after dropping empty entries, so {""} and {} both give "", while
    // order and repeats stay.
    QTest::newRow("codes") << QStringList({"0", "4", "13"}) << "0,4,13";
    QTest::newRow("empty list") << QStringList() << "";
    QTest::newRow("one empty entry") << QStringList({""}) << "";
    QTest::newRow("empty entries left out") << QStringList({"", "3", "", "7", ""}) << "3,7";
    QTest::newRow("order and repeats kept") << QStringList({"9", "2", "9"}) << "9,2,9";
}

void TestRightsLists::toText()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    QCOMPARE(rightsListText(entries), text);
}

void TestRightsLists::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("codes") << "0,4,13" << QStringList({"0", "4", "13"});
    // Reading splits on commas with empty parts kept, so "" gives {""} and ",5," gives three
    // entries; blanks are not trimmed.
    QTest::newRow("empty (or NULL)") << "" << QStringList({""});
    QTest::newRow("empty parts kept") << ",5," << QStringList({"", "5", ""});
    QTest::newRow("blanks kept as written") << " 5" << QStringList({" 5"});
}

void TestRightsLists::fromText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QCOMPARE(rightsListFromText(text), entries);
    // A null QString reads the same as an empty one.
    QCOMPARE(rightsListFromText(QString()), QStringList({QString()}));
}

void TestRightsLists::checkBoxes()
{
    QSet<QString> boxes;
    // Every table row must name a box starting with Cbx_; a set size equal to kRightCodeCount
    // shows that no two codes share a box.
    for (const RightCode &row : kRightCodes) {
        QVERIFY(row.box);
        QVERIFY(QByteArray(row.box).startsWith("Cbx_"));
        boxes.insert(QLatin1String(row.box));
    }
    QCOMPARE(boxes.size(), kRightCodeCount);
    // rightCode() finds codes 0, 7 and 14 by number, each with its own box.
    QCOMPARE(QLatin1String(rightCode(0)->box), QLatin1String("Cbx_Joint"));
    QCOMPARE(QLatin1String(rightCode(7)->box), QLatin1String("Cbx_SolidUp"));
    QCOMPARE(QLatin1String(rightCode(14)->box), QLatin1String("Cbx_JointPlanPoll"));
}

QTEST_MAIN(TestRightsLists)
#include "tst_rightslists.moc"
