// Initial values of the program-wide records and of the input and output
// records, and their texts in both catalogues.

#include "app/cappstatus.h"
#include "app/cdatainput.h"
#include "app/cdatamatrixoutput.h"
#include "app/cdlgopenpjtprogress.h"
#include "app/cdlgprogress.h"
#include "app/cdlgsavepjtprogress.h"
#include "app/cplanmgr.h"
#include "app/cprojectmodified.h"
#include "app/ctreewidgetsignalmgr.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

class TestDataRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void appStatusStartsBeforeAnyDeviceReply();
    void projectModifiedStartsClearAndClears();
    void newInputHasDefaults();
    void newOutputHasDefaults();
    void outputsShareOneFormatAfterAssignment();
    void textsInCatalogue_data();
    void textsInCatalogue();
};

void TestDataRecords::initTestCase()
{
    // Q_INIT_RESOURCE registers the resource set named corvexa, which holds the ":/english" and
    // ":/chinese" catalogue paths used below; without it translator.load fails and every row of
    // textsInCatalogue stops at its QVERIFY.
    Q_INIT_RESOURCE(corvexa);
}

void TestDataRecords::appStatusStartsBeforeAnyDeviceReply()
{
    // A default-constructed status is checked field by field, so a changed default fails at the
    // field that moved. The fields compared through load() are read with their atomic accessor.
    // Together the values describe the state before any device has answered: view 0, wall 1, no
    // splice card and device family 0.
    const CAppStatus status;
    QCOMPARE(status.currentView, 0);
    QCOMPARE(status.currentWall, 1);
    QCOMPARE(status.planPreviewMode, false);
    QCOMPARE(status.hideNoVideoInputs, false);
    QCOMPARE(status.pollSendCode, false);
    QCOMPARE(status.globalGroupUse, false);
    QCOMPARE(status.spliceCardPresent.load(), false);   // no wall or window command goes out
    QCOMPARE(status.portLimit.load(), 289);
    QCOMPARE(status.copiedInputPort, 0);                 // paste not offered
    QCOMPARE(status.matrixPlanRight, true);
    QCOMPARE(status.jointPlanRight, true);
    QCOMPARE(status.deviceAnswered.load(), false);
    QCOMPARE(status.deviceFamily.load(), 0);
}

void TestDataRecords::projectModifiedStartsClearAndClears()
{
    // any() must be false on a new record and true once flags are set. After clear(), each of the
    // six flags is checked on its own rather than through any(), so a flag that clear() misses is
    // named in the failure.
    CProjectModified modified;
    QVERIFY(!modified.any());

    modified.inputsModified = true;
    modified.outputsModified = true;
    modified.wallsModified = true;
    modified.groupsModified = true;
    modified.matrixPlansModified = true;
    modified.jointPlansModified = true;
    QVERIFY(modified.any());
    modified.clear();
    QVERIFY(!modified.inputsModified);
    QVERIFY(!modified.outputsModified);
    QVERIFY(!modified.wallsModified);
    QVERIFY(!modified.groupsModified);
    QVERIFY(!modified.matrixPlansModified);
    QVERIFY(!modified.jointPlansModified);

    // Any one flag alone counts as a modified project.
    modified.jointPlansModified = true;
    QVERIFY(modified.any());
}

void TestDataRecords::newInputHasDefaults()
{
    const CDataInput input;
    QCOMPARE(input.name, QStringLiteral("NoName"));
    QCOMPARE(input.port, 0);
    QCOMPARE(input.cardType, 0);
    QCOMPARE(input.mcuVersion, QStringLiteral("Ver0.0"));
    QCOMPARE(input.fpgaVersion, QStringLiteral("Ver0.0"));
    QCOMPARE(input.resolution, QStringLiteral("noinput"));
    QCOMPARE(input.temperature, 0.0f);
    // The seven picture settings are gathered into one list so that one comparison covers them
    // all. Brightness, contrast, saturation and sharpness start at 50, and the red, green and blue
    // values start at 128.
    const QList<int> picture{input.bright, input.contrast, input.saturation, input.sharp,
                             input.red, input.green, input.blue};
    QCOMPARE(picture, (QList<int>{50, 50, 50, 50, 128, 128, 128}));
    QCOMPARE(input.textColor, QColor(Qt::black));
    // A record built without arguments has no QObject parent, so nothing deletes it automatically
    // and its creator must.
    QVERIFY(!input.parent());
}

void TestDataRecords::newOutputHasDefaults()
{
    // Unlike an input record, an output record starts with empty name, version and resolution
    // strings rather than placeholder texts.
    const CDataMatrixOutput output;
    QCOMPARE(output.outputPort, 0);
    QCOMPARE(output.inputPort, 0);
    QCOMPARE(output.previewInputPort, 0);
    QCOMPARE(output.cardType, 0);
    QVERIFY(output.name.isEmpty());
    QVERIFY(output.fpgaVersion.isEmpty());
    QVERIFY(output.mcuVersion.isEmpty());
    QVERIFY(output.resolution.isEmpty());
    QCOMPARE(output.temperature, 0.0f);
    QCOMPARE(output.currentColor, QColor(199, 221, 235));
    QCOMPARE(output.previewColor, QColor(235, 245, 251));
    // With no translator installed, the family is the untranslated source text. The catalogue rows
    // of textsInCatalogue show that a loaded catalogue replaces it, the English one included.
    QCOMPARE(output.font.family(), QStringLiteral("song typeface"));
    QCOMPARE(output.font.pointSize(), 12);
    QCOMPARE(output.font.weight(), 50);
    QCOMPARE(output.font.italic(), false);
    // textFormat is a pointer that the constructor must allocate, and it must carry the same
    // family and point size as the font field.
    QVERIFY(output.textFormat);
    QCOMPARE(output.textFormat->font().family(), QStringLiteral("song typeface"));
    QCOMPARE(output.textFormat->font().pointSize(), 12);
    const QList<int> picture{output.bright, output.contrast, output.saturation, output.sharp,
                             output.red, output.green, output.blue};
    QCOMPARE(picture, (QList<int>{50, 50, 50, 50, 128, 128, 128}));
    QCOMPARE(output.audioState, 1);
}

void TestDataRecords::outputsShareOneFormatAfterAssignment()
{
    // A scanned record uses the registered record's format object; it must
    // outlive the record that made it.
    auto *registered = new CDataMatrixOutput;
    CDataMatrixOutput scanned;
    // Copying the pointer leaves both records on one format object. The size change below is made
    // through the registered record and read back through the scanned one.
    scanned.textFormat = registered->textFormat;
    registered->textFormat->setFontPointSize(20);
    delete registered;
    // Reading 20 after the delete shows two things: the two records shared one object rather than
    // copies, and that object was not destroyed with the record that created it.
    QCOMPARE(scanned.textFormat->fontPointSize(), 20.0);
}

void TestDataRecords::textsInCatalogue_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("noSignal");
    QTest::addColumn<QString>("outputFont");
    QTest::addColumn<QString>("unknownPort");
    QTest::addColumn<QString>("wall");
    QTest::addColumn<QString>("dialogTitle");

    // Each row gives a catalogue path and the texts expected while it is installed. These are the
    // default input name, the no-signal resolution, the output font family, the name shown for an
    // unregistered port, the default name of wall 3, and the title shared by three progress
    // dialogs.
    QTest::newRow("english") << ":/english" << "NoName" << "noinput" << "SimSun"
                             << "Error, uninitialized" << "Wall3" << "Save";
    QTest::newRow("chinese") << ":/chinese" << QStringLiteral("无名称") << QStringLiteral("无输入")
                             << QStringLiteral("宋体") << QStringLiteral("错误，未初始化")
                             << QStringLiteral("墙3") << QStringLiteral("保存");
}

void TestDataRecords::textsInCatalogue()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, input);
    QFETCH(QString, noSignal);
    QFETCH(QString, outputFont);
    QFETCH(QString, unknownPort);
    QFETCH(QString, wall);
    QFETCH(QString, dialogTitle);

    // The translator is installed before any record or dialog is built. Every text is copied into
    // a local before the translator is removed, so the comparisons afterwards do not depend on
    // whether an object reads its text again later.
    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    QCoreApplication::installTranslator(&translator);

    const CDataInput record;
    const CDataMatrixOutput output;
    const CTreeWidgetSignalMgr registry;
    const QString seenName = record.name;
    const QString seenResolution = record.resolution;
    const QString seenFont = output.font.family();
    // Port 7 was never registered in this fresh registry, so the lookup must give the catalogue's
    // text for an unknown port.
    const QString seenUnknown = registry.getNameByPort(7);
    const QString seenWall = CPlanMgr::defaultWallName(3);
    const CDlgSavePjtProgress save;
    const CDlgOpenPjtProgress open;
    const CDlgProgress plan;
    // The save and open dialogs keep their title in a label named lblTitle_2, and the plan
    // progress dialog keeps it in one named m_pLabTitle. All three must show the same translated
    // title.
    const QStringList seenTitles{
        save.findChild<QLabel *>(QStringLiteral("lblTitle_2"))->text(),
        open.findChild<QLabel *>(QStringLiteral("lblTitle_2"))->text(),
        plan.findChild<QLabel *>(QStringLiteral("m_pLabTitle"))->text()};
    // The translator is removed before the comparisons so that the next data row starts again from
    // the source texts.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(seenName, input);
    QCOMPARE(seenResolution, noSignal);
    QCOMPARE(seenFont, outputFont);
    QCOMPARE(seenUnknown, unknownPort);
    QCOMPARE(seenWall, wall);
    QCOMPARE(seenTitles, (QStringList{dialogTitle, dialogTitle, dialogTitle}));
}

QTEST_MAIN(TestDataRecords)
#include "tst_datarecords.moc"
