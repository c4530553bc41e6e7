// Simulator project files: the table check and its messages, host and device,
// the updates of a project copy, and the page and object images.

#include "programmable/cdatabasesimulator.h"

#include "helper_centercontrol.h"
#include "modalanswerer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Tests CDataBaseSimulator on project files built in a fresh temporary folder for each test. It
// covers the table check and the error box it shows, reading and rewriting the host and device
// values in ProjectEx, and exporting page and object images into numbered folders. Fixtures come
// from makeSimulatorProject(), which takes extra SQL, tables to leave out and a design-tool flag.
// A ModalAnswerer closes any box. Each check reads the results back through the sqlite3 tool, a
// file comparison or the exported directory tree.
class TestSimulatorProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void checkTables_data();
    void checkTables();
    void readHostAndDevice_data();
    void readHostAndDevice();
    void updatesSetEveryRow_data();
    void updatesSetEveryRow();
    void exportPageImages_data();
    void exportPageImages();
    void exportWithoutPagesFails();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Registers the resources once for the whole test case, before any test runs.
void TestSimulatorProject::initTestCase()
{
    Q_INIT_RESOURCE(corvexa);
}

void TestSimulatorProject::init()
{
    // Replacing the pointer removes the previous test's folder and its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Tables are checked in a fixed order, General, ImageList, Project, ProjectEx, SetOfPages, with
// codes 0x00001 to 0x00005. So leaving out Project and SetOfPages reports 0x00003, and a text file
// fails at the first check with 0x00001.
void TestSimulatorProject::checkTables_data()
{
    QTest::addColumn<QString>("fixture"); // "export", "design", "text", "missing"
    QTest::addColumn<QStringList>("omit");
    QTest::addColumn<QString>("message"); // empty: the check passes without a box

    QTest::newRow("simulator export") << "export" << QStringList() << QString();
    QTest::newRow("design tool project")
        << "design" << QStringList()
        << QStringLiteral("The project maybe Skorvel project，not ！请在Skorvel V1.9.1.9以上（包括V1.9.1.9）"
                          "版本中的菜单栏中File->Save As Quorvane Simulator Project中导出工程.");
    QTest::newRow("no General") << "export" << QStringList{"General"} << "ErrorCode：0x00001";
    QTest::newRow("no ImageList") << "export" << QStringList{"ImageList"} << "ErrorCode：0x00002";
    QTest::newRow("no Project") << "export" << QStringList{"Project"} << "ErrorCode：0x00003";
    QTest::newRow("no ProjectEx") << "export" << QStringList{"ProjectEx"} << "ErrorCode：0x00004";
    QTest::newRow("no SetOfPages") << "export" << QStringList{"SetOfPages"}
                                   << "ErrorCode：0x00005";
    QTest::newRow("first missing table counts")
        << "export" << QStringList{"Project", "SetOfPages"} << "ErrorCode：0x00003";
    QTest::newRow("not a database") << "text" << QStringList() << "ErrorCode：0x00001";
}

void TestSimulatorProject::checkTables()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, omit);
    QFETCH(QString, message);

    const QString file = path(QStringLiteral("Hall.KRB"));
    // The text fixture is the same line repeated 50 times, so the file is not an SQLite database.
    if (fixture == QLatin1String("text"))
        QVERIFY(FileContent::put(file, QByteArray("not a database, just some text\n").repeated(50)));
    else
        QVERIFY(makeSimulatorProject(file, QString(), omit, fixture == QLatin1String("design")));
    // A copy taken before the check is compared byte for byte afterwards.
    QVERIFY(QFile::copy(file, path(QStringLiteral("pristine"))));

    ModalAnswerer answerer;
    // Clicks btnOK on any box within 3000 ms, so a failing check does not block the test.
    answerer.answerWith(ModalAnswerer::clickObject(QStringLiteral("btnOK")), 3000);
    bool passed = false;
    {
        // The reader lives in its own scope, so the file is closed before it is compared with the
        // copy.
        CDataBaseSimulator reader(file, CDataBaseSimulator::ReadOnly);
        passed = reader.checkTables();
    }
    // A passing check and an empty expected message must go together, and a box must appear only
    // when the check fails.
    QCOMPARE(passed, message.isEmpty());
    QCOMPARE(answerer.answered(), !message.isEmpty());
    if (!message.isEmpty()) {
        // The box must show both the title Error and the row's message among its texts.
        const QStringList texts = boxTexts(answerer.seenText());
        QVERIFY2(texts.contains(QStringLiteral("Error")), qPrintable(answerer.seenText()));
        QVERIFY2(texts.contains(message), qPrintable(answerer.seenText()));
    }
    // Checking a file never changes it.
    QVERIFY(sameBytes(file, path(QStringLiteral("pristine"))));
}

void TestSimulatorProject::readHostAndDevice_data()
{
    QTest::addColumn<QString>("rowsSql");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("device");

    QTest::newRow("one row") << QString() << true << "192.168.1.50" << "7";
    QTest::newRow("first of two rows")
        << "INSERT INTO ProjectEx VALUES ('10.0.0.2', '8');" << true << "192.168.1.50" << "7";
    QTest::newRow("no row keeps the arguments")
        << "DELETE FROM ProjectEx;" << false << "kept host" << "kept device";
    // A NULL host reads as an empty string and the integer 12 reads as the text 12.
    QTest::newRow("numbers read as text")
        << "DELETE FROM ProjectEx; INSERT INTO ProjectEx VALUES (NULL, 12);" << true << QString()
        << "12";
}

void TestSimulatorProject::readHostAndDevice()
{
    QFETCH(QString, rowsSql);
    QFETCH(bool, ok);
    QFETCH(QString, host);
    QFETCH(QString, device);

    const QString file = path(QStringLiteral("Hall.KRB"));
    QVERIFY(makeSimulatorProject(file, rowsSql));
    CDataBaseSimulator reader(file, CDataBaseSimulator::ReadOnly);
    // The preset values show whether the call wrote its outputs; in the no-row case they must
    // survive.
    QString readHost = QStringLiteral("kept host");
    QString readDevice = QStringLiteral("kept device");
    QCOMPARE(reader.readHostAndDevice(readHost, readDevice), ok);
    QCOMPARE(readHost, host);
    QCOMPARE(readDevice, device);
}

void TestSimulatorProject::updatesSetEveryRow_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("rows");

    // Each update rewrites its column in every row of the two-row fixture and leaves the other
    // column alone.
    QTest::newRow("host") << true << "172.16.0.4" << "172.16.0.4|7\n172.16.0.4|8\n";
    QTest::newRow("device") << false << "12" << "192.168.1.50|12\n10.0.0.2|12\n";
    // The value is bound as a parameter, so it is stored literally and the Project table still
    // exists afterwards.
    QTest::newRow("quote is bound") << false << "1'; DROP TABLE Project;--"
                                    << "192.168.1.50|1'; DROP TABLE Project;--\n"
                                       "10.0.0.2|1'; DROP TABLE Project;--\n";
}

void TestSimulatorProject::updatesSetEveryRow()
{
    QFETCH(bool, host);
    QFETCH(QString, value);
    QFETCH(QString, rows);

    const QString file = path(QStringLiteral("touchctrl.db"));
    QVERIFY(makeSimulatorProject(file, QStringLiteral("INSERT INTO ProjectEx VALUES ('10.0.0.2', '8');")));
    {
        // Opened without ReadOnly, so the updates can write to the file.
        CDataBaseSimulator copy(file);
        if (host)
            copy.updateHostIP(value);
        else
            copy.updateDeviceID(value);
        // Closing before the sqlite3 tool reads the file makes sure the updates are on disk.
        copy.close();
    }
    QCOMPARE(sqlite3(file, QStringLiteral("SELECT * FROM ProjectEx;")).output, rows);
    // The count query succeeds with 0 only if the Project table was not dropped.
    QCOMPARE(sqlite3(file, QStringLiteral("SELECT count(*) FROM Project;")).output,
             QStringLiteral("0\n"));
}

// Pages become folders named by page ID, with the page image as <page>_1.png and object images
// under obj/ as <object>_<n>.png, numbered in image order.
void TestSimulatorProject::exportPageImages_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("contents"); // "file=bytes" for each image file

    QTest::newRow("pages of type 1 and 3")
        << QString::fromLatin1(kTwoPagesSql)
        << QStringList{"1/", "1/1_1.png", "1/obj/", "1/obj/5_1.png", "1/obj/5_2.png",
                       "2/", "2/2_1.png", "2/obj/"}
        << QStringList{"1/1_1.png=P1", "1/obj/5_1.png=x", "1/obj/5_2.png=y", "2/2_1.png=P2"};
    // For a page of type 2, objects are matched on General's third column. Object 7, with 3 there,
    // is exported; object 8, with 3 only in its second column, is not. Its images, ordered 2 then
    // 4, become 7_1 and 7_2.
    QTest::newRow("page of type 2 through SPageID, other page's object left out")
        << QStringLiteral("INSERT INTO SetOfPages VALUES (3, 2);"
                          "INSERT INTO General VALUES (7, 0, 3), (8, 3, 0);"
                          "INSERT INTO ImageList VALUES (3, 0, X'5033'), (7, 4, X'62'), "
                          "(7, 2, X'61'), (8, 1, X'7a');")
        << QStringList{"3/", "3/3_1.png", "3/obj/", "3/obj/7_1.png", "3/obj/7_2.png"}
        << QStringList{"3/3_1.png=P3", "3/obj/7_1.png=a", "3/obj/7_2.png=b"};
    // Images in order are 5/1 a, 6/2 b and 5/3 c. Numbering restarts whenever the object changes,
    // so c is written again as 5_1 over a, and 6's image is 6_1.
    QTest::newRow("images not in a run restart the number")
        << QStringLiteral("INSERT INTO SetOfPages VALUES (1, 1);"
                          "INSERT INTO General VALUES (5, 1, 0), (6, 1, 0);"
                          "INSERT INTO ImageList VALUES (1, 0, X'5031'), (5, 1, X'61'), "
                          "(6, 2, X'62'), (5, 3, X'63');")
        << QStringList{"1/", "1/1_1.png", "1/obj/", "1/obj/5_1.png", "1/obj/6_1.png"}
        << QStringList{"1/1_1.png=P1", "1/obj/5_1.png=c", "1/obj/6_1.png=b"};
    // Page 4 has no image and gets no folder at all, while an empty image blob still gives an
    // empty file.
    QTest::newRow("page without image and empty image")
        << QStringLiteral("INSERT INTO SetOfPages VALUES (1, 1), (4, 1);"
                          "INSERT INTO ImageList VALUES (1, 0, X'');")
        << QStringList{"1/", "1/1_1.png", "1/obj/"} << QStringList{"1/1_1.png="};
}

void TestSimulatorProject::exportPageImages()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, contents);

    const QString file = path(QStringLiteral("Hall.KRB"));
    QVERIFY(makeSimulatorProject(file, sql));
    const QString pictures = path(QStringLiteral("Pic/"));
    QVERIFY(QDir().mkpath(pictures));
    {
        // The reader is scoped so the file is closed before the tree is inspected.
        CDataBaseSimulator reader(file, CDataBaseSimulator::ReadOnly);
        QVERIFY(reader.exportPageImages(pictures));
    }
    QCOMPARE(treeOf(pictures), tree);
    for (const QString &entry : contents) {
        // Each entry splits at its first '=', and the rest is the expected content compared as
        // Latin-1 bytes.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        QCOMPARE(FileContent::bytesOf(pictures + name), entry.section(QLatin1Char('='), 1).toLatin1());
    }
}

// Without a SetOfPages table the export fails and writes nothing into the folder.
void TestSimulatorProject::exportWithoutPagesFails()
{
    const QString file = path(QStringLiteral("Hall.KRB"));
    QVERIFY(makeSimulatorProject(file, QString(), {QStringLiteral("SetOfPages")}));
    const QString pictures = path(QStringLiteral("Pic/"));
    QVERIFY(QDir().mkpath(pictures));
    CDataBaseSimulator reader(file, CDataBaseSimulator::ReadOnly);
    QVERIFY(!reader.exportPageImages(pictures));
    QCOMPARE(treeOf(pictures), QStringList());
}

QTEST_MAIN(TestSimulatorProject)
#include "tst_simulatorproject.moc"
